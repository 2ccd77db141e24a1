#include "toolbox/GetGlyphOutline.h"

#include "toolbox/FontFaceCache.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <wx/font.h>

namespace {

struct SVec {
    double x, y;
};

SVec Lerp(SVec a, SVec b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The point of the cubic's blossom at (u, v, w): B(t, t, t) is the curve at t, and
// B(a, a, a), B(a, a, b), B(a, b, b), B(b, b, b) are the control points of its piece [a, b].
SVec Blossom(const SVec (&p)[4], double u, double v, double w)
{
    const SVec q0 = Lerp(p[0], p[1], u), q1 = Lerp(p[1], p[2], u), q2 = Lerp(p[2], p[3], u);
    const SVec r0 = Lerp(q0, q1, v), r1 = Lerp(q1, q2, v);
    return Lerp(r0, r1, w);
}

// Feeds FreeType's outline walk into one glyph path. Source coordinates are font units times
// 64 with y upwards; every point leaves scaled to points with y downwards.
class COutlineBuilder {
public:
    COutlineBuilder(CGlyphPath& path, double scale, double tolerance)
        : m_Path(path), m_Scale(scale / 64.0), m_Tolerance(tolerance * 64.0)
    {
    }

    static FT_Outline_Funcs Funcs()
    {
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* self) { return Self(self).MoveTo(*to); };
        funcs.line_to = [](const FT_Vector* to, void* self) { return Self(self).LineTo(*to); };
        funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* self) {
            return Self(self).ConicTo(*c, *to);
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* self) {
            return Self(self).CubicTo(*c1, *c2, *to);
        };
        return funcs;
    }

    // Ends the last contour; call once the walk is over.
    void Finish() { CloseContour(); }

private:
    static COutlineBuilder& Self(void* self) { return *static_cast<COutlineBuilder*>(self); }
    static SVec Vec(const FT_Vector& v) { return {static_cast<double>(v.x), static_cast<double>(v.y)}; }

    CGlyphPathPoints::SPoint Out(SVec v) const
    {
        return {static_cast<float>(v.x * m_Scale), static_cast<float>(-v.y * m_Scale)};
    }

    int MoveTo(const FT_Vector& to)
    {
        CloseContour();
        m_ContourStart = m_Path.m_Elements.size();
        m_Open = true;
        Append(glyphpath_new, {});
        m_Current = Vec(to);
        return 0;
    }

    // FreeType closes every contour with a segment back to its start; when the contour already
    // ends there, that segment has no length and is left out.
    int LineTo(const FT_Vector& to)
    {
        const SVec end = Vec(to);
        if (end.x != m_Current.x || end.y != m_Current.y)
            Segment(glyphpath_line, {Out(m_Current), Out(end)}, end);
        return 0;
    }

    int ConicTo(const FT_Vector& control, const FT_Vector& to)
    {
        const SVec c = Vec(control), end = Vec(to);
        if (end.x == m_Current.x && end.y == m_Current.y && c.x == end.x && c.y == end.y)
            return 0;
        Segment(glyphpath_curve, {Out(m_Current), Out(c), Out(end)}, end);
        return 0;
    }

    // A cubic is cut into n pieces of equal parameter length, each replaced by the quadratic
    // whose control point is (3 (c1 + c2) - start - end) / 4. That quadratic strays from its
    // piece by at most sqrt(3) / 36 times the piece's third difference |end - 3 c2 + 3 c1 - start|,
    // and cutting into n pieces divides the third difference by n^3.
    int CubicTo(const FT_Vector& control1, const FT_Vector& control2, const FT_Vector& to)
    {
        const SVec p[4] = {m_Current, Vec(control1), Vec(control2), Vec(to)};
        const double dx = p[3].x - 3 * p[2].x + 3 * p[1].x - p[0].x;
        const double dy = p[3].y - 3 * p[2].y + 3 * p[1].y - p[0].y;
        const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
        int pieces = 1;
        if (error > m_Tolerance)
            pieces = static_cast<int>(std::ceil(std::cbrt(error / m_Tolerance)));
        pieces = std::clamp(pieces, 1, 256);

        SVec start = p[0];
        for (int i = 0; i < pieces; ++i) {
            const double a = static_cast<double>(i) / pieces;
            const double b = static_cast<double>(i + 1) / pieces;
            const SVec c1 = Blossom(p, a, a, b), c2 = Blossom(p, a, b, b);
            const SVec end = i + 1 == pieces ? p[3] : Blossom(p, b, b, b);
            const SVec control = {(3 * (c1.x + c2.x) - start.x - end.x) / 4, (3 * (c1.y + c2.y) - start.y - end.y) / 4};
            if (end.x != start.x || end.y != start.y || control.x != start.x || control.y != start.y)
                Segment(glyphpath_curve, {Out(start), Out(control), Out(end)}, end);
            start = end;
        }
        return 0;
    }

    void Segment(int kind, std::initializer_list<CGlyphPathPoints::SPoint> points, SVec end)
    {
        Append(kind, points);
        m_Current = end;
    }

    void Append(int kind, std::initializer_list<CGlyphPathPoints::SPoint> points)
    {
        CGlyphPathPoints element;
        element.m_Kind = kind;
        std::copy(points.begin(), points.end(), element.m_Points);
        m_Path.m_Elements.push_back(element);
    }

    // A contour left with no segment at all (a lone point) is dropped.
    void CloseContour()
    {
        if (!m_Open)
            return;
        m_Open = false;
        if (m_Path.m_Elements.size() == m_ContourStart + 1)
            m_Path.m_Elements.pop_back();
        else
            Append(glyphpath_close, {});
    }

    CGlyphPath& m_Path;
    const double m_Scale;
    const double m_Tolerance;
    SVec m_Current{0, 0};
    size_t m_ContourStart = 0;
    bool m_Open = false;
};

// Control characters take no room and have no shape.
bool IsControl(wxUint32 code)
{
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

CGetGlyphOutline::CGetGlyphOutline(const wxFont& font, const wxString& text)
    : CGetGlyphOutline(SGlyphFont::FromFont(font), text)
{
}

CGetGlyphOutline::CGetGlyphOutline(const SGlyphFont& font, const wxString& text)
{
    if (!std::isfinite(font.pointSize) || font.pointSize <= 0) {
        m_Status = glyphstatus_bad_size;
        return;
    }

    CFontFaceCache& cache = CFontFaceCache::Instance();
    const auto lock = cache.Lock();
    const SFontFace* chosen = nullptr;
    m_Status = cache.Find(font, chosen);
    if (m_Status != 0)
        return;
    m_Family = chosen->family;
    m_FaceFound = chosen->faceFound;

    const FT_Face face = chosen->face;
    const double unitsPerEm = face->units_per_EM;
    const double scale = font.pointSize / unitsPerEm;
    m_Ascent = std::abs(static_cast<double>(face->ascender)) * scale;
    m_Descent = std::abs(static_cast<double>(face->descender)) * scale;

    // Synthetic bold widens each glyph by a 24th of the em, as FreeType's own emboldening does.
    const FT_Pos emboldenBy = chosen->embolden ? static_cast<FT_Pos>(face->units_per_EM) * 64 / 24 : 0;
    const FT_Outline_Funcs funcs = COutlineBuilder::Funcs();

    double penX = 0;  // font units
    FT_UInt previous = 0;
    for (const wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        if (IsControl(code))
            continue;
        // A character the font lacks shows the font's missing-glyph shape (glyph 0).
        const FT_UInt glyph = FT_Get_Char_Index(face, code);
        if (previous != 0 && glyph != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kerning) == 0)
                penX += static_cast<double>(kerning.x);
        }
        previous = glyph;

        m_GlyphPaths.push_back(
            std::make_unique<CGlyphPath>(static_cast<std::uint16_t>(glyph), static_cast<float>(penX * scale), 0.0f));
        CGlyphPath& path = *m_GlyphPaths.back();

        m_Status = FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        if (m_Status != 0)
            return;
        const FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
            m_Status = glyphstatus_no_outline;
            return;
        }
        double advance = slot->linearHoriAdvance / 65536.0;  // one pixel is one font unit
        if (emboldenBy) {
            FT_Outline_EmboldenXY(&slot->outline, emboldenBy, emboldenBy);
            advance += emboldenBy / 64.0;
        }
        if (chosen->transformed) {
            FT_Matrix matrix = chosen->matrix;
            FT_Outline_Transform(&slot->outline, &matrix);
            advance *= chosen->matrix.xx / 65536.0;
        }

        COutlineBuilder builder(path, scale, kCurveTolerance * unitsPerEm);
        m_Status = FT_Outline_Decompose(&slot->outline, &funcs, &builder);
        builder.Finish();
        if (m_Status != 0)
            return;
        penX += advance;
    }
}
