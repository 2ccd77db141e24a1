#pragma once
// Installed fonts chosen through fontconfig and opened once per process with FreeType.
//
// Outlines are asked for one character at a time while a movie is written, so both the
// fontconfig match and the opened FreeType face are kept for the life of the process. The cache
// owns the FreeType library and every face it opened and releases them when the process ends.

#include "toolbox/GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <wx/string.h>

// A font ready for outlining. Each face is opened with one pixel per font unit, so FreeType's
// 26.6 coordinates are font units times 64 and nothing is lost to rounding at small sizes.
struct SFontFace {
    FT_Face face = nullptr;
    wxString family;         // the chosen font's (first) family name
    bool faceFound = false;  // false when no installed font has the requested name
    bool embolden = false;   // bold was asked for and the family has no bold face
    bool transformed = false;
    FT_Matrix matrix{};  // a slant fontconfig asks for when the family has no italic face
};

class CFontFaceCache {
public:
    static CFontFaceCache& Instance();

    CFontFaceCache(const CFontFaceCache&) = delete;
    CFontFaceCache& operator=(const CFontFaceCache&) = delete;

    // FreeType faces must not be used by two threads at once: hold this while using a face.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_Mutex); }

    // The font for the request: 0 on success, otherwise a FreeType error or a glyph-outline
    // status code, and `out` is left alone. The caller holds the lock; the face stays valid
    // for the life of the process.
    int Find(const SGlyphFont& request, const SFontFace*& out);

private:
    CFontFaceCache() = default;
    ~CFontFaceCache();

    int Match(FcConfig* config, const SGlyphFont& request, SFontFace& out, std::string& file, int& index) const;
    int Open(const std::string& file, int index, FT_Face& out);

    std::mutex m_Mutex;
    FT_Library m_Library = nullptr;
    // Every fontconfig configuration seen, each held by a reference so that its address stays
    // its own while matches made under it are kept.
    std::set<FcConfig*> m_Configs;
    // Keyed by the fontconfig configuration as well: a new configuration may choose differently.
    std::map<std::tuple<FcConfig*, wxString, bool, bool>, SFontFace> m_Matches;
    std::map<std::pair<std::string, int>, FT_Face> m_Faces;
};
