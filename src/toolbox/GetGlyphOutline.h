#pragma once
// Outlines and positions of the glyphs of a text in an installed font. The SWF font writer
// embeds them as glyph shapes and the 3D text builder turns them into polygons.
//
// Coordinates are in points at the requested size: x to the right, y downwards, each glyph's
// origin on the base line (so parts above the base line have negative y). Element points are
// relative to their glyph's origin, glyph positions relative to the start of the text.

#include "toolbox/GlyphFont.h"

#include <cstdint>
#include <memory>
#include <vector>
#include <wx/string.h>

// The kind of a path element.
enum EGlyphPathKind {
    glyphpath_new = 1,    // a new contour begins
    glyphpath_line = 2,   // straight segment: start, end
    glyphpath_curve = 3,  // quadratic segment: start, control point, end
    glyphpath_close = 4,  // the contour is closed
};

// One element of a glyph's outline; points the kind does not use are zero.
class CGlyphPathPoints {
public:
    struct SPoint {
        float x = 0;
        float y = 0;
    };

    int m_Kind = 0;
    SPoint m_Points[3];
};

// One glyph of a text: its id in the font, its position and its outline.
class CGlyphPath {
public:
    CGlyphPath(std::uint16_t glyphId, float x, float y) : m_GlyphId(glyphId), m_X(x), m_Y(y) {}
    virtual ~CGlyphPath() = default;

    std::uint16_t m_GlyphId;
    float m_X;
    float m_Y;
    std::vector<CGlyphPathPoints> m_Elements;  // contours in the font's order
};

// Lays a text out in a font and outlines every glyph; the constructor does all the work.
// Callers read m_Status and use the glyph paths only when it is 0. On failure the list is
// empty or holds the glyphs up to the one that failed; nothing is thrown.
class CGetGlyphOutline {
public:
    CGetGlyphOutline(const SGlyphFont& font, const wxString& text);
    CGetGlyphOutline(const wxFont& font, const wxString& text);
    virtual ~CGetGlyphOutline() = default;

    CGetGlyphOutline(const CGetGlyphOutline&) = delete;
    CGetGlyphOutline& operator=(const CGetGlyphOutline&) = delete;

    // The font's ascent and descent at the requested size, both non-negative.
    double GetAscent() const { return m_Ascent; }
    double GetDescent() const { return m_Descent; }

    // Cubic segments (CFF fonts) become quadratic ones that stay within this fraction of the
    // em of the true curve: a quarter unit when the em is 1024 units.
    static constexpr double kCurveTolerance = 1.0 / 4096;

    int m_Status = 0;
    std::vector<std::unique_ptr<CGlyphPath>> m_GlyphPaths;  // one per glyph, in text order

    // The family of the font the outlines come from. m_FaceFound is false when no installed
    // font has the requested name; fontconfig's nearest substitute (for a name it knows
    // nothing about, the default sans face) stands in.
    wxString m_Family;
    bool m_FaceFound = false;

private:
    double m_Ascent = 0;
    double m_Descent = 0;
};
