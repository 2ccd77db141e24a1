// Models kept from one frame to the next: which primitives would make the very models an
// earlier one made, and the placing of a frame that takes those over.
//
// A primitive may take over the models of the one at its place in the previous frame only
// when it is of exactly the same kind and every input of that kind's Create3DModel is equal:
// placement, fill (colours, gradient, thickness), the points or radii, the picture, the
// letter's font and text, hit-testing and mask flags. Kinds not listed here are always
// placed afresh. Frames with masks are placed afresh whole, since a mask changes the models
// of its shape; so are zooming canvases, whose line scale and screen-independent models
// follow the zoom at the time of placing.

#include "composer/FillStyle.h"
#include "composer/CachedCast.h"
#include "composer/MediaPrimitives.h"
#include "composer/ModelKeeper.h"
#include "composer/PageImage.h"
#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"

#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "render3d/LU3DVector.h"

#include <typeinfo>

namespace NImageBuilder {

namespace {

bool SameMatrix(const luwx::geom::C2DMatrix& a, const luwx::geom::C2DMatrix& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(a.at(r, c) == b.at(r, c)))
                return false;
    return true;
}

bool SameFill(const CFillStyle* a, const CFillStyle* b)
{
    if (!a || !b)
        return a == b;
    if (typeid(*a) != typeid(*b) || !(a->GetThickness() == b->GetThickness()))
        return false;
    if (const auto* solid = dynamic_cast<const CFillStyleSolid*>(a))
        return solid->GetColour() == static_cast<const CFillStyleSolid*>(b)->GetColour();
    const auto* gradient = dynamic_cast<const CFillStyleGrad*>(a);
    if (!gradient)
        return false;
    // Fill styles of one gradient share one list of stops.
    const auto* other = static_cast<const CFillStyleGrad*>(b);
    if (gradient->GetSharedStops() != other->GetSharedStops() && gradient->GetStops() != other->GetStops())
        return false;
    if (const auto* linear = dynamic_cast<const CFillStyleGradL*>(a))
        return linear->GetAngle() == static_cast<const CFillStyleGradL*>(b)->GetAngle();
    return typeid(*a) == typeid(CFillStyleGradC);
}

// What every listed kind reads through CBasicShape and CPrimitive.
bool SameShape(const CBasicShape& a, const CBasicShape& b)
{
    return SameMatrix(a.GetMatrix(), b.GetMatrix()) && SameFill(a.GetFillStyle().get(), b.GetFillStyle().get()) &&
           a.IsIndependOnScreenScale() == b.IsIndependOnScreenScale() && a.IsInteractive() == b.IsInteractive() &&
           a.IsAsUI() == b.IsAsUI() && a.GetMergeMask() == b.GetMergeMask() && a.GetShowMasked() == b.GetShowMasked() &&
           a.GetHeadOfMask() == b.GetHeadOfMask();
}

bool SamePoints(const CManyPointsShape& a, const CManyPointsShape& b)
{
    const auto& p = a.GetPoints();
    const auto& q = b.GetPoints();
    if (p.size() != q.size())
        return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == q[i])  // one point object, or both unset
            continue;
        if (!p[i] || !q[i]) {
            if (p[i] != q[i])
                return false;
            continue;
        }
        if (p[i]->code != q[i]->code || !(p[i]->p2.x == q[i]->p2.x) || !(p[i]->p2.y == q[i]->p2.y))
            return false;
    }
    // A circular gradient is centred by the shape.
    if (dynamic_cast<const CFillStyleGradC*>(a.GetFillStyle().get())) {
        const auto c = a.GetConcentricFillCenter(), d = b.GetConcentricFillCenter();
        return c.x == d.x && c.y == d.y;
    }
    return true;
}

bool SameLetter(const CLetter& a, const CLetter& b)
{
    return a.GetText() == b.GetText() && a.GetPixelSize() == b.GetPixelSize() && a.IsBold() == b.IsBold() &&
           a.IsItalic() == b.IsItalic() && a.GetFaceName() == b.GetFaceName() &&
           a.GetBackgroundARGB() == b.GetBackgroundARGB();
}

bool HasMask(const CPrimitiveList& primitives)
{
    for (const auto& primitive : primitives)
        if (CachedCast<const CEndOfMask>(primitive.get()))
            return true;
    return false;
}

}  // namespace

bool Makes3DModelLike(const CPrimitive& a, const CPrimitive& b)
{
    const std::type_info& kind = typeid(a);
    if (kind != typeid(b))
        return false;
    if (kind == typeid(CConvexPolygon) || kind == typeid(CQStrip) || kind == typeid(CTriangleFan) ||
        kind == typeid(CLineList) || kind == typeid(CLineStrip) || kind == typeid(CBezierStrip)) {
        const auto& p = static_cast<const CManyPointsShape&>(a);
        const auto& q = static_cast<const CManyPointsShape&>(b);
        return SameShape(p, q) && SamePoints(p, q);
    }
    if (kind == typeid(COval)) {
        const auto& p = static_cast<const COval&>(a);
        const auto& q = static_cast<const COval&>(b);
        return SameShape(p, q) && p.GetRadii().x == q.GetRadii().x && p.GetRadii().y == q.GetRadii().y;
    }
    if (kind == typeid(CImage)) {
        const auto& p = static_cast<const CImage&>(a);
        const auto& q = static_cast<const CImage&>(b);
        // The same picture data, not merely equal pixels.
        return SameShape(p, q) && p.GetImage().IsOk() && p.GetImage().IsSameAs(q.GetImage());
    }
    if (kind == typeid(CLetter)) {
        const auto& p = static_cast<const CLetter&>(a);
        const auto& q = static_cast<const CLetter&>(b);
        return SameShape(p, q) && SameLetter(p, q);
    }
    return false;
}

void PlacePrimitivesAfter(CPrimitiveList& primitives, CPrimitiveList& previous, wxLU3DCanvas* canvas)
{
    const bool keep =
        canvas && !dynamic_cast<wxLU3DScrolledWindowCanvas*>(canvas) && !HasMask(primitives) && !HasMask(previous);
    std::vector<bool> taken(primitives.size(), false);
    if (keep) {
        const std::size_t n = std::min(primitives.size(), previous.size());
        for (std::size_t k = 0; k < n; ++k) {
            CPrimitive& now = *primitives[k];
            CPrimitive& before = *previous[k];
            const auto& keeper = before.GetModelKeeper();
            if (!keeper || keeper->GetCanvas() != canvas || !Makes3DModelLike(now, before))
                continue;
            now.TakeModelsOf(before);
            taken[k] = true;
        }
    }
    ReleasePrimitives(previous, canvas);
    if (canvas)
        canvas->SetTextsToCome(DifferentLetters(primitives));
    int depth = 0;
    for (std::size_t k = 0; k < primitives.size(); ++k) {
        ++depth;
        if (!taken[k])
            primitives[k]->Create3DModel(canvas, wxLU3DVector(0, 0, float(depth), 1));
    }
    if (canvas)
        canvas->ModifyWorld();
}

}  // namespace NImageBuilder
