// Gradient fills of shapes: primitives far larger than the shape carrying the gradient as
// smoothly shaded vertex colours, drawn only where the shape itself covers.

#include "render3d/LU3DContinuousPrimitive.h"
#include "render3d/LU3DShape.h"
#include "render3d/LUMathUtil.h"

#include <cmath>

namespace {

wxLU3DMatrix Translation(float x, float y, float z)
{
    wxLU3DMatrix m;
    m.LoadTranslate(wxLU3DVector(x, y, z));
    return m;
}

std::shared_ptr<wxLU3DVertex> ColouredVertex(const wxLU3DVector& position, const wxLU3DColor& colour)
{
    auto vertex = std::make_shared<wxLU3DVertex>(position);
    vertex->SetColor(colour);
    return vertex;
}

}  // namespace

void wxLU3DShape::SetGradationColorWithoutLighting(SHAPE_GRADATION_KIND kind, const wxLU3DVector& start,
                                                   const wxLU3DColor& startColour, const wxLU3DVector& end,
                                                   const wxLU3DColor& endColour)
{
    SetShadeMode(SHADE_SMOOTH);
    SetStencilKind(STENCIL_SELF_CLIPPED_GRADATION);
    ForgetNotes();

    // The gradient is laid out along the local −y direction from start, then turned about
    // start onto the direction from start to end.
    const wxLU3DVector d = end - start;
    const float len = d.GetLength();
    const wxLU3DVector q(start.X(), start.Y() - len, start.Z(), 1.0f);
    const wxLU3DVector u = q - start;
    const float angle = wxLUMathUtil::GetRadianFrom2Vector(d, u);
    const wxLU3DVector axis = u ^ d;
    wxLU3DMatrix rotation;
    rotation.LoadRotate(angle, axis);
    const wxLU3DMatrix M =
        Translation(start.X(), start.Y(), start.Z()) * rotation * Translation(-start.X(), -start.Y(), -start.Z());

    // Far enough to cover the shape wherever the gradient starts and ends.
    wxLU3DRect box = GetBoudingBox();
    box.ExpandRect(start);
    box.ExpandRect(end);
    const float e = box.GetDiagonalLength();

    PrimitiveArray& gradation = GetGradationPrimitiveArray();
    const bool first = gradation.empty();
    if (kind == GRADATION_LINEAR) {
        auto strip = std::make_shared<wxLU3DQuadStripPrimitive>(this);
        const float x0 = start.X() - e, x1 = start.X() + e, z = start.Z();
        const struct {
            float y;
            const wxLU3DColor& colour;
        } rows[4] = {
            {q.Y() - e, endColour}, {q.Y(), endColour}, {start.Y(), startColour}, {start.Y() + e, startColour}};
        for (const auto& row : rows) {
            strip->GetVertexArray().push_back(ColouredVertex(M * wxLU3DVector(x0, row.y, z), row.colour));
            strip->GetVertexArray().push_back(ColouredVertex(M * wxLU3DVector(x1, row.y, z), row.colour));
        }
        gradation.push_back(strip);
        if (first)
            m_linear.reset(new SLinearGradient{start, end, startColour, endColour, strip.get()});
    } else if (kind == GRADATION_RADIAL) {
        constexpr int n = GRADATION_ELLIPSE_VERTEX_POINT_NUM;
        const double step = 2.0 * M_PI / n;
        wxLU3DMatrix discScale, ringScale;
        discScale.LoadScale(wxLU3DVector(len, len, 1.0f));
        ringScale.LoadScale(wxLU3DVector(e, e, 1.0f));
        const wxLU3DMatrix centre = M * Translation(start.X(), start.Y(), 0.0f);
        const wxLU3DMatrix M2 = centre * discScale;
        const wxLU3DMatrix M3 = centre * ringScale;

        auto disc = std::make_shared<wxLU3DTriangleFanPrimitive>(this);
        auto ring = std::make_shared<wxLU3DQuadStripPrimitive>(this);
        auto& fan = disc->GetVertexArray();
        auto& band = ring->GetVertexArray();
        fan.push_back(ColouredVertex(M * start, startColour));
        for (int k = 0; k < n; ++k) {
            const wxLU3DVector unit(static_cast<float>(std::cos(k * step)), static_cast<float>(std::sin(k * step)),
                                    start.Z(), 1.0f);
            auto rim = ColouredVertex(M2 * unit, endColour);
            fan.push_back(rim);
            band.push_back(rim);
            band.push_back(ColouredVertex(M3 * unit, endColour));
        }
        fan.push_back(fan[1]);
        band.push_back(band[0]);
        band.push_back(band[1]);
        gradation.push_back(disc);
        gradation.push_back(ring);
    }
}
