#include "render3d/LU3DPolygonShape.h"

#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DTextMeasure.h"
#include "toolbox/GetGlyphOutline.h"

#include <cmath>

namespace {

// Outlines are read at this size and scaled to the font's afterwards.
constexpr double kOutlineSize = 1024.0;

// The points of one quadratic segment: 8 steps from p0 (left out) through control to p2.
constexpr int kCurveSteps = 8;

}  // namespace

wxLU3DTextPolygonShape& wxLU3DTextPolygonShape::operator=(const wxLU3DTextPolygonShape& other)
{
    wxLU3DTessellatedPolygonShape::operator=(other);
    return *this;
}

bool wxLU3DTextPolygonShape::CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text)
{
    m_font = font;
    m_colour = colour;
    m_text = text;
    if (text.empty())
        return true;
    if (!font.IsOk())
        return false;
    CLU3DTextMeasure measure(font);
    double x = 0.0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wchar_t c = static_cast<wchar_t>((*it).GetValue());
        if (!createOneChar(font, c, x))
            return false;
        x += measure.Extent(wxString(c)).x;
    }
    for (const auto& primitive : GetPrimitiveArray())
        primitive->SetFlatShadingColorWithoutLighting(colour);
    return true;
}

bool wxLU3DTextPolygonShape::createOneChar(const wxFont& font, wchar_t c, double x)
{
    m_points.clear();
    ContourList contours;

    SGlyphFont glyphFont = SGlyphFont::FromFont(font);
    glyphFont.pointSize = kOutlineSize;
    const CGetGlyphOutline outline(glyphFont, wxString(c));
    if (outline.m_Status != 0)
        return false;
    const double ascent = outline.GetAscent();

    auto addPoint = [&](double px, double py) {
        m_points.push_back(std::make_shared<wxLU3DVector>(static_cast<float>(px), static_cast<float>(py), 0.0f, 1.0f));
        contours.back()->push_back(static_cast<int>(m_points.size() - 1));
    };
    for (const auto& glyph : outline.m_GlyphPaths) {
        const double ox = glyph->m_X, oy = glyph->m_Y + ascent;
        bool newContour = true;
        double cx = 0.0, cy = 0.0;  // the current point
        for (const CGlyphPathPoints& element : glyph->m_Elements) {
            const auto& pt = element.m_Points;
            if (newContour) {
                contours.push_back(std::make_shared<Contour>());
                if (element.m_Kind == glyphpath_line || element.m_Kind == glyphpath_curve) {
                    cx = ox + pt[0].x;
                    cy = oy + pt[0].y;
                    addPoint(cx, cy);
                    newContour = false;
                }
            }
            switch (element.m_Kind) {
            case glyphpath_line:
                cx = ox + pt[1].x;
                cy = oy + pt[1].y;
                addPoint(cx, cy);
                break;
            case glyphpath_curve: {
                const double x1 = ox + pt[1].x, y1 = oy + pt[1].y;
                const double x2 = ox + pt[2].x, y2 = oy + pt[2].y;
                for (int step = 1; step <= kCurveSteps; ++step) {
                    const double t = static_cast<double>(step) / kCurveSteps, u = 1.0 - t;
                    addPoint(u * u * cx + 2 * t * u * x1 + t * t * x2, u * u * cy + 2 * t * u * y1 + t * t * y2);
                }
                cx = x2;
                cy = y2;
                break;
            }
            case glyphpath_new:
            case glyphpath_close:
                newContour = true;
                break;
            default:
                break;
            }
        }
    }

    if (!tesselate(contours)) {
        m_points.clear();
        return false;
    }
    // The toolkit gives the font's line height: the outline's ascent and descent at the
    // outline size span it, which sets the scale from outline units to the font's pixels.
    const double lineUnits = outline.GetAscent() + outline.GetDescent();
    const double scale = lineUnits > 0.0 ? std::abs(CLU3DTextMeasure(font).Extent(wxString(c)).y) / lineUnits : 0.0;
    for (const auto& point : m_points) {
        point->SetValue(static_cast<float>(point->X() * scale + x), static_cast<float>(point->Y() * scale),
                        static_cast<float>(point->Z() * scale), point->W());
    }
    m_points.clear();
    return true;
}

bool wxLU3DTextPolygonShape::tesselate(const ContourList& contours)
{
    return Tessellate(contours, STessSettings());
}
