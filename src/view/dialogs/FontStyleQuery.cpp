// The bold and italic styles of a face, from fontconfig.

#include "view/dialogs/FontStyleQuery.h"

#include <fontconfig/fontconfig.h>

namespace {

// Answers, through fontconfig, which styles a face has and which family a face name resolves to.
// Installed holds an optional replacement query, and Current prefers it over a fontconfig query
// built on the first call. The functions that create fontconfig objects also destroy them before
// returning.
std::shared_ptr<IFontStyleQuery>& Installed()
{
    static std::shared_ptr<IFontStyleQuery> query;
    return query;
}

}  // namespace

IFontStyleQuery& IFontStyleQuery::Current()
{
    static CFontconfigStyleQuery system;
    if (const auto& query = Installed())
        return *query;
    return system;
}

void IFontStyleQuery::SetCurrent(std::shared_ptr<IFontStyleQuery> query)
{
    Installed() = std::move(query);
}

int CFontconfigStyleQuery::AvailableStyles(const wxString& face)
{
    if (face.empty() || !FcInit())
        return 0;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return 0;
    const wxScopedCharBuffer name = face.utf8_str();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
    // With only weight and slant requested, the list holds distinct pairs of these, not one entry
    // per font file.
    FcObjectSet* objects = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fonts = objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    int styles = 0;
    if (fonts) {
        // Bits add up over separate fonts: a regular, a bold and an italic font give 1 | 2 = 3,
        // even without a bold italic one.
        for (int i = 0; i < fonts->nfont; ++i) {
            int weight = 0, slant = 0;
            if (FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch &&
                weight >= FC_WEIGHT_BOLD)
                styles |= style_Bold;
            if (FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant) == FcResultMatch && slant != FC_SLANT_ROMAN)
                styles |= style_Italic;
        }
        FcFontSetDestroy(fonts);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return styles;
}

wxString ResolveFaceName(const wxString& face)
{
    if (face.empty() || !FcInit())
        return face;
    const wxScopedCharBuffer name = face.utf8_str();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.data()));
    if (!pattern)
        return face;
    // Both substitutions must come before FcFontMatch: the first applies the configured aliases,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    wxString resolved = face;
    FcChar8* family = nullptr;
    // The family string belongs to match, so it is copied before match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
        resolved = wxString::FromUTF8(reinterpret_cast<const char*>(family));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return resolved.empty() ? face : resolved;
}
