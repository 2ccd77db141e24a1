// The filled interiors of rectangles, ovals, regular polygons and stars, and the placeholder
// box of items drawn without a shape of their own.

#include "composer/BuildContext.h"
#include "composer/Calculators.h"
#include "composer/PointShapes.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace NImageBuilder {

namespace {

// Shared path of the strip and fan fills: make the shape, set the calculator to the wanted
// outline, let the shape take its points from it, then give it the item's fill. Init must come
// before PreparePoints, which reads the calculator. When no points can be prepared the answer is
// null, so callers must allow for a missing interior.
template <class Shape>
std::shared_ptr<CPrimitive> FillByCalculatorOf(CCalculatorBase* calculator,
                                               const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                                               bool inner, bool ordered)
{
    auto shape = std::make_shared<Shape>(item, info);
    const double t = item->Get(ip_Thickness);
    // The sign picks the edge of the border the fill reaches, half the thickness away from the
    // item's outline. A thickness of 6 gives -3 for the inner fill and +3 for the outer one; at 0
    // the two coincide.
    calculator->Init(info, item, (inner ? -0.5 : 0.5) * t);
    if (!shape->PreparePoints(calculator, ordered))
        return nullptr;
    shape->SetFillStyle(item, info, 0);
    return shape;
}

// Rectangles need no calculator: PrepareRectPoints gets the inner flag itself. As with the other
// fills, a failure gives null before any fill is set.
std::shared_ptr<CPrimitive> Rect(const std::shared_ptr<CLuRectItem>& item, const CInfo* info, bool inner)
{
    auto polygon = std::make_shared<CConvexPolygon>(item, info);
    if (!polygon->PrepareRectPoints(item, info, inner))
        return nullptr;
    polygon->SetFillStyle(item, info, 0);
    return polygon;
}

}  // namespace

std::shared_ptr<CPrimitive> CConvexPolygon::RectInner(const std::shared_ptr<CLuRectItem>& item, const CInfo* info)
{
    return Rect(item, info, true);
}

std::shared_ptr<CPrimitive> CConvexPolygon::RectOuter(const std::shared_ptr<CLuRectItem>& item, const CInfo* info)
{
    return Rect(item, info, false);
}

// The placeholder is built around the origin and put in place by the matrix alone, so its points
// depend on the size and not on the position.
std::shared_ptr<CPrimitive> CConvexPolygon::RawRect(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info)
{
    auto polygon = std::make_shared<CConvexPolygon>(item, info);
    // A fixed-size item keeps its original size; the others take the size that info gives for
    // them.
    const CSizeF size = item->IsFixedSize() ? item->GetOrgSize() : info->GetSize(item);
    polygon->SetMatrixBy(item, info);
    const double hw = size.x / 2, hh = size.y / 2;
    auto& points = polygon->GetPoints();
    // The corners follow the perimeter without crossing, as a convex polygon needs. A size of 100
    // by 40 gives (50, 20), (-50, 20), (-50, -20) and (50, -20).
    SetOnePoint(points, CPointF(hw, hh), 0);
    SetOnePoint(points, CPointF(-hw, hh), 0);
    SetOnePoint(points, CPointF(-hw, -hh), 0);
    SetOnePoint(points, CPointF(hw, -hh), 0);
    // A constant fill: the item's own fill settings play no part in the placeholder.
    polygon->SetFillStyle(CFillStyleSolid::New(CColour(64, 64, 64, 16)));
    return IfFinite(polygon);
}

std::shared_ptr<CPrimitive> CQStrip::FillByCalculator(CCalculatorBase* calculator,
                                                      const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                                                      bool inner)
{
    return FillByCalculatorOf<CQStrip>(calculator, item, info, inner, false);
}

std::shared_ptr<CPrimitive> CQStrip::OvalInner(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info)
{
    // The calculator lives on the stack until this call returns, so the finished shape must not
    // hold on to it.
    COvalCalculator calculator;
    return FillByCalculator(&calculator, item, info, true);
}

std::shared_ptr<CPrimitive> CQStrip::OvalOuter(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info)
{
    COvalCalculator calculator;
    return FillByCalculator(&calculator, item, info, false);
}

std::shared_ptr<CPrimitive> CQStrip::RegPolygonInner(const std::shared_ptr<CLuRegPolygonItem>& item, const CInfo* info)
{
    CRegPolygonCalculator calculator;
    return FillByCalculator(&calculator, item, info, true);
}

std::shared_ptr<CPrimitive> CQStrip::RegPolygonOuter(const std::shared_ptr<CLuRegPolygonItem>& item, const CInfo* info)
{
    CRegPolygonCalculator calculator;
    return FillByCalculator(&calculator, item, info, false);
}

std::shared_ptr<CPrimitive> CTriangleFan::FillByCalculator(CCalculatorBase* calculator,
                                                           const std::shared_ptr<CLuGeometryItem>& item,
                                                           const CInfo* info, bool inner)
{
    // The fan asks for ordered points where the strip above passes false; the rest of the path is
    // the same for both.
    return FillByCalculatorOf<CTriangleFan>(calculator, item, info, inner, true);
}

std::shared_ptr<CPrimitive> CTriangleFan::StarPolygonInner(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                           const CInfo* info)
{
    CStarPolygonFillCalculator calculator;
    return FillByCalculator(&calculator, item, info, true);
}

std::shared_ptr<CPrimitive> CTriangleFan::StarPolygonOuter(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                           const CInfo* info)
{
    CStarPolygonFillCalculator calculator;
    return FillByCalculator(&calculator, item, info, false);
}

}  // namespace NImageBuilder
