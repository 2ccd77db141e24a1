#include "toolbox/FontFaceCache.h"

#include <cmath>
#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* AsFc(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

// Names that stand for a kind of face rather than one family; fontconfig's configuration
// turns them into its preferred family of that kind, so asking for one is never a fallback.
bool IsGenericFamily(const wxString& name)
{
    static const char* const generic[] = {"sans-serif", "sans",      "serif",   "monospace",
                                          "mono",       "system-ui", "cursive", "fantasy"};
    for (const char* g : generic)
        if (name.IsSameAs(g, false))
            return true;
    return false;
}

// Family names compare as fontconfig compares them: blanks and case do not count.
bool SameFamily(const FcChar8* a, const FcChar8* b)
{
    const auto squeeze = [](const FcChar8* text) {
        std::string out;
        for (; *text; ++text)
            if (*text != ' ')
                out += static_cast<char>(*text);
        return out;
    };
    return FcStrCmpIgnoreCase(AsFc(squeeze(a).c_str()), AsFc(squeeze(b).c_str())) == 0;
}

FT_Fixed ToFixed(double value)
{
    return static_cast<FT_Fixed>(std::lround(value * 65536.0));
}

}  // namespace

CFontFaceCache& CFontFaceCache::Instance()
{
    static CFontFaceCache cache;
    return cache;
}

CFontFaceCache::~CFontFaceCache()
{
    for (auto& entry : m_Faces)
        FT_Done_Face(entry.second);
    if (m_Library)
        FT_Done_FreeType(m_Library);
    for (FcConfig* config : m_Configs)
        FcConfigDestroy(config);
}

int CFontFaceCache::Find(const SGlyphFont& request, const SFontFace*& out)
{
    if (!m_Library) {
        const FT_Error error = FT_Init_FreeType(&m_Library);
        if (error) {
            m_Library = nullptr;
            return error;
        }
    }

    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return glyphstatus_no_font;
    const auto key = std::make_tuple(config, request.face, request.bold, request.italic);
    const auto known = m_Matches.find(key);
    if (known != m_Matches.end()) {
        out = &known->second;
        return 0;
    }

    // Failures are not remembered: the font may be installed before the next attempt.
    SFontFace chosen;
    std::string file;
    int index = 0;
    int status = Match(config, request, chosen, file, index);
    if (status == 0)
        status = Open(file, index, chosen.face);
    if (status != 0)
        return status;
    if (m_Configs.insert(config).second)
        FcConfigReference(config);
    out = &m_Matches.emplace(key, chosen).first->second;
    return 0;
}

int CFontFaceCache::Match(FcConfig* config, const SGlyphFont& request, SFontFace& out, std::string& file,
                          int& index) const
{
    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return glyphstatus_no_font;
    const wxScopedCharBuffer face = request.face.utf8_str();
    if (!request.face.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(face.data()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
        return glyphstatus_no_font;
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;

    out.faceFound = request.face.empty() || IsGenericFamily(request.face);
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (i == 0)
            out.family = wxString::FromUTF8(reinterpret_cast<const char*>(family));
        if (!request.face.empty() && SameFamily(family, AsFc(face.data())))
            out.faceFound = true;
    }

    // Where the family lacks the weight or slant asked for, fontconfig's configuration asks
    // for a synthetic one, as every other program on the desktop draws it.
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
        out.embolden = embolden == FcTrue;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) {
        out.transformed = true;
        out.matrix = {ToFixed(matrix->xx), ToFixed(matrix->xy), ToFixed(matrix->yx), ToFixed(matrix->yy)};
    }
    return 0;
}

int CFontFaceCache::Open(const std::string& file, int index, FT_Face& out)
{
    const auto key = std::make_pair(file, index);
    const auto known = m_Faces.find(key);
    if (known != m_Faces.end()) {
        out = known->second;
        return 0;
    }

    FT_Face face = nullptr;
    FT_Error error = FT_New_Face(m_Library, file.c_str(), index, &face);
    if (error)
        return error;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return glyphstatus_no_outline;
    }
    error = FT_Set_Pixel_Sizes(face, face->units_per_EM, face->units_per_EM);
    if (error) {
        FT_Done_Face(face);
        return error;
    }
    m_Faces.emplace(key, face);
    out = face;
    return 0;
}
