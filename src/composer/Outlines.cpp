// Edge bands, straight lines, outline polylines and the selection indicators.

#include "composer/BuildContext.h"
#include "composer/CachedCast.h"
#include "composer/Calculators.h"
#include "composer/PointShapes.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"

#include <algorithm>
#include <cmath>

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace NImageBuilder {

namespace {

CPointF FlipX(const CPointF& p)
{
    return CPointF(-p.x, p.y);
}

CPointF FlipY(const CPointF& p)
{
    return CPointF(p.x, -p.y);
}

std::shared_ptr<CFillStyle> OpaqueBlack()
{
    return CFillStyleSolid::New(CColour(0, 0, 0));
}

std::shared_ptr<CLuColorBase> ColourAt(const std::shared_ptr<CLuPolygonItemBase>& item, int index)
{
    return item->GetColorAt(index);
}

}  // namespace

// Bands.

std::shared_ptr<CPrimitive> CQStrip::RectEdge(const std::shared_ptr<CLuRectItem>& item, const CInfo* info)
{
    const double t = item->Get(ip_Thickness);
    if (t == 0)
        return nullptr;
    const auto fill = CreateFillStyleFor(item, info, ColourAt(item, 1));
    return RectEdgeCore(item, info, t, fill);
}

std::shared_ptr<CPrimitive> CQStrip::RectEdgeCore(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info,
                                                  double width, const std::shared_ptr<CFillStyle>& fill)
{
    auto strip = std::make_shared<CQStrip>(CachedPointerCast<CLuObj>(geometry), info);
    const CSizeF size = info->GetOrgSize(geometry);
    const double hw = size.x * 0.5, hh = size.y * 0.5;
    strip->SetMatrix(CalcMatrixForRect(geometry, info));
    const CSizeF edge = CalcRectEdge(geometry, width, info);
    const CPointF outer(hw + edge.x, hh + edge.y);
    const CPointF inner(std::max(hw - edge.x, 0.0), std::max(hh - edge.y, 0.0));
    AppendPoints(strip->GetPoints(),
                 {inner, outer, FlipX(inner), FlipX(outer), -inner, -outer, FlipY(inner), FlipY(outer), inner, outer});
    strip->SetFillStyle(fill);
    return IfFinite(strip);
}

std::shared_ptr<CPrimitive> CQStrip::EdgeByCalculator(CCalculatorBase* calculator,
                                                      const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info)
{
    const double d = item->Get(ip_Thickness) * 0.5;
    if (!(d > 0))
        return nullptr;
    calculator->Init(info, item, d);
    if (!calculator->IsFinite())
        return nullptr;
    auto strip = std::make_shared<CQStrip>(item, info);
    strip->SetMatrix(calculator->GetShapeMatrix());
    strip->SetConcentricFillCenter(calculator->GetCenter());
    const int n = calculator->GetNofPoints();
    CPointVector points;
    points.reserve(2 * std::max(n, 0) + 2);
    for (int i = 0; i <= n; ++i) {
        points.push_back(calculator->GetPoint(i, false));
        points.push_back(calculator->GetPoint(i, true));
    }
    AppendPoints(strip->GetPoints(), points);
    strip->SetFillStyle(item, info, 1);
    return IfFinite(strip);
}

std::shared_ptr<CPrimitive> CQStrip::OvalEdge(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info)
{
    COvalCalculator calculator;
    return EdgeByCalculator(&calculator, item, info);
}

std::shared_ptr<CPrimitive> CQStrip::RegPolygonEdge(const std::shared_ptr<CLuRegPolygonItem>& item, const CInfo* info)
{
    CRegPolygonCalculator calculator;
    return EdgeByCalculator(&calculator, item, info);
}

std::shared_ptr<CPrimitive> CQStrip::StarPolygonEdge(const std::shared_ptr<CLuStarPolygonItem>& item, const CInfo* info)
{
    CStarPolygonEdgeCalculator calculator;
    return EdgeByCalculator(&calculator, item, info);
}

std::shared_ptr<CPrimitive> CQStrip::SelectedIndicator(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info)
{
    return RectEdgeCore(geometry, info, 3.0, OpaqueBlack());
}

std::shared_ptr<CPrimitive> CQStrip::BoundRect(const CRectF& rect, double width,
                                               const std::shared_ptr<CFillStyle>& fill)
{
    CRectF r = rect;
    r.Normalize();
    const CPointF d(width, width);
    const CPointF topLeft = r.origin, topRight = r.TopRight(), bottomRight = r.BottomRight(),
                  bottomLeft = r.BottomLeft();
    auto strip = std::make_shared<CQStrip>(nullptr, nullptr);
    auto& points = strip->GetPoints();
    points.reserve(10);
    for (const CPointF& p : {topLeft, topLeft - d, topRight, topRight + FlipY(d), bottomRight, bottomRight + d,
                             bottomLeft, bottomLeft + FlipX(d), topLeft, topLeft - d})
        SetOnePoint(points, p, 0);
    strip->SetFillStyle(fill);
    return IfFinite(strip);
}

// Straight lines.

std::shared_ptr<CPrimitive> CLineList::StraightLine(const std::shared_ptr<CLuStraightItem>& item, const CInfo* info)
{
    const double w = item->Get(ip_LineWidth);
    if (w == 0)
        return nullptr;
    const auto fill = CreateFillStyleFor(item, info, ColourAt(item, 0), w);
    return StraightLineCore(item, info, w, fill);
}

std::shared_ptr<CPrimitive> CLineList::StraightLineCore(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info,
                                                        double width, const std::shared_ptr<CFillStyle>& fill)
{
    auto list = std::make_shared<CLineList>(CachedPointerCast<CLuObj>(geometry), info);
    const CSizeF size = info->GetOrgSize(geometry);
    list->SetMatrix(CalcMatrixForRect(geometry, info));
    const double w = size.x, h = size.y;
    const double hw = w * 0.5, hh = h * 0.5, s = width * 0.5;
    CPointF p, q;
    if (w <= 1) {  // vertical
        p = CPointF(hw + s, hh);
        q = CPointF(hw + s, -hh);
    } else if (h <= 1) {  // horizontal
        p = CPointF(hw, hh + s);
        q = CPointF(-hw, hh + s);
    } else {
        // (b, c): the half-width offset perpendicular to the diagonal.
        const double k = -w / h;
        const double b = std::sqrt(width * width * 0.25 / (1 + k * k));
        const double c = k * b;
        p = CPointF(hw + b, hh + c);
        q = CPointF(b - hw, c - hh);
    }
    if (info->GetLineFlip(geometry))
        AppendPoints(list->GetPoints(), {FlipY(p), FlipY(q), FlipX(p), FlipX(q)});
    else
        AppendPoints(list->GetPoints(), {p, q, -p, -q});
    list->SetFillStyle(fill);
    return IfFinite(list);
}

// Outline polylines.

std::shared_ptr<CPrimitive> CPolyLine::RectCore(const std::shared_ptr<CLuRectItem>& item, const CInfo* info, bool inner)
{
    auto line = std::make_shared<CPolyLine>(item, info);
    if (!line->PrepareRectPoints(item, info, inner))
        return nullptr;
    return line;
}

std::shared_ptr<CPrimitive> CPolyLine::RectInner(const std::shared_ptr<CLuRectItem>& item, const CInfo* info)
{
    return RectCore(item, info, true);
}

std::shared_ptr<CPrimitive> CPolyLine::RectOuter(const std::shared_ptr<CLuRectItem>& item, const CInfo* info)
{
    return RectCore(item, info, false);
}

std::shared_ptr<CPrimitive> CPolyLine::OuterByCalculator(CCalculatorBase* calculator,
                                                         const std::shared_ptr<CLuGeometryItem>& item,
                                                         const CInfo* info)
{
    auto line = std::make_shared<CPolyLine>(item, info);
    calculator->Init(info, item, item->Get(ip_Thickness) * 0.5);
    if (!line->PreparePoints(calculator, true))
        return nullptr;
    return line;
}

std::shared_ptr<CPrimitive> CPolyLine::OvalOuter(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info)
{
    COvalCalculator calculator;
    return OuterByCalculator(&calculator, item, info);
}

std::shared_ptr<CPrimitive> CPolyLine::RegPolygonOuter(const std::shared_ptr<CLuRegPolygonItem>& item,
                                                       const CInfo* info)
{
    CRegPolygonCalculator calculator;
    return OuterByCalculator(&calculator, item, info);
}

std::shared_ptr<CPrimitive> CPolyLine::StarPolygonOuter(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                        const CInfo* info)
{
    CStarPolygonEdgeCalculator calculator;
    return OuterByCalculator(&calculator, item, info);
}

// Selection indicators.

std::shared_ptr<CPrimitive> CPolyLine::SelectedIndicator(const std::shared_ptr<ILuGeometry>& geometry,
                                                         const CInfo* info)
{
    auto line = std::make_shared<CPolyLine>(std::dynamic_pointer_cast<CLuObj>(geometry), info);
    const CSizeF size = info->GetOrgSize(geometry);
    line->SetMatrixBy(geometry, info);
    const double hw = size.x / 2, hh = size.y / 2;
    auto& points = line->GetPoints();
    for (const CPointF& p : {CPointF(hw, hh), CPointF(-hw, hh), CPointF(-hw, -hh), CPointF(hw, -hh)})
        SetOnePoint(points, p, 0);
    line->SetFillStyle(OpaqueBlack());
    return IfFinite(line);
}

std::shared_ptr<CPrimitive> CPolyLine::SelectedIndicatorLine(const std::shared_ptr<ILuGeometry>& geometry,
                                                             const CInfo* info)
{
    std::shared_ptr<CLuObj> item = std::dynamic_pointer_cast<CLuStraightItem>(geometry);
    if (!item)
        item = std::dynamic_pointer_cast<CLuMoveUnit>(geometry);
    auto line = std::make_shared<CPolyLine>(item, info);
    const bool flipped = info->GetLineFlip(geometry);
    const CSizeF size = info->GetOrgSize(geometry);
    line->SetMatrixBy(geometry, info);
    CPointF half(size.x / 2, size.y / 2);
    if (size.x <= 1)
        half = CPointF(0, size.y / 2);
    else if (size.y <= 1)
        half = CPointF(size.x / 2, 0);
    auto& points = line->GetPoints();
    if (flipped) {
        SetOnePoint(points, FlipY(half), 0);
        SetOnePoint(points, FlipX(half), 0);
    } else {
        SetOnePoint(points, half, 0);
        SetOnePoint(points, -half, 0);
    }
    line->SetFillStyle(OpaqueBlack());
    return IfFinite(line);
}

}  // namespace NImageBuilder
