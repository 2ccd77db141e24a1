// Pencil, pen and Bézier strokes: line strips through the recorded points or along the Bézier
// paths, and the folding of a pending path scale into the stored points.

#include "composer/BuildContext.h"
#include "composer/Calculators.h"
#include "composer/PointShapes.h"

#include "model/items/LuLineItems.h"
#include "model/store/PropId.h"

#include <cmath>
#include <optional>

namespace NImageBuilder {

using namespace NPropId;
using luwx::geom::CPointF;

CPointF GetBezierCurve3Point(const CPointF& p0, const CPointF& p1, const CPointF& p2, double t)
{
    const double u = 1 - t;
    return CPointF(u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x, u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y);
}

CPointF GetBezierCurve4Point(const CPointF& p0, const CPointF& p1, const CPointF& p2, const CPointF& p3, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return CPointF(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

namespace {

// One axis of the pending scale: 0 and values that are no finite number count as 1.
double PendingScale(const std::shared_ptr<CLuGeometryItem>& item, const TTag<double>& tag)
{
    const double s = item->Get(tag);
    return (std::isfinite(s) && s != 0) ? s : 1.0;
}

struct SStrokeScale {
    double sx, sy;
    CPointF Of(const ListPoint& p) const { return CPointF(p.x / 100 * sx, p.y / 100 * sy); }
    bool IsIdentity() const { return sx == 1.0 && sy == 1.0; }
};

// The common start: the strip placed by the calculator, and the scale in force.
template <class Strip>
std::shared_ptr<Strip> StartStroke(CPencilCalculator& calculator, const std::shared_ptr<CLuGeometryItem>& item,
                                   const CInfo* info, SStrokeScale& scale)
{
    auto strip = std::make_shared<Strip>(item, info);
    calculator.Init(info, item, item->Get(ip_LineWidth));
    strip->SetMatrix(calculator.GetShapeMatrix());
    strip->SetConcentricFillCenter(calculator.GetCenter());
    scale = {PendingScale(item, ip_PencilItemScale_X), PendingScale(item, ip_PencilItemScale_Y)};
    return strip;
}

// The common end: the scale folded into the stored path, the stroke colour, the scale reset.
std::shared_ptr<CPrimitive> FinishStroke(const std::shared_ptr<CManyPointsShape>& strip,
                                         const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                                         const SStrokeScale& scale, bool bezierPath)
{
    if (!scale.IsIdentity()) {
        if (bezierPath) {
            CLuObj::bezier_list_t copy;
            if (auto* list = item->GetBezierPoints())
                copy = *list;
            item->ClearBezierPoints();
            for (const auto& p : copy)
                item->SetBezierPoints(scale.Of(p->p1), p->p1.flag, scale.Of(p->p2), p->p2.flag, scale.Of(p->p3),
                                      p->p3.flag, p->code);
        } else {
            CLuObj::point_list_t copy;
            if (auto* list = item->GetPointFromList())
                copy = *list;
            item->ClearPointInList();
            for (const auto& p : copy) {
                const CPointF q = scale.Of(*p);
                item->SetPointInList(q.x, q.y, p->flag);
            }
        }
    }
    strip->SetFillStyle(item, info, 0, item->Get(ip_LineWidth));
    item->SetPencilItemScale(CPointF(1, 1));
    return strip;
}

// The pieces of a Bézier path as the pen and the Bézier stroke walk them. emit(point, code,
// isAnchorOfPiece) receives every point; a break (code 2) is reported through onBreak and
// leaves the running anchor as it was.
template <class Emit, class Break>
void WalkBezierPath(const CLuObj::bezier_list_t& path, const SStrokeScale& scale, bool breaks, Emit emit, Break onBreak)
{
    if (path.empty())
        return;
    CPointF a = scale.Of(path[0]->p2), c = scale.Of(path[0]->p3);
    bool q = path[0]->p3.flag;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const BezierPoint& node = *path[i];
        if (breaks && node.code == 2) {
            onBreak();
            continue;
        }
        const CPointF h = scale.Of(node.p1), b = scale.Of(node.p2);
        const bool u = node.p1.flag;
        emit(a, node.code, true);
        if (!(q && u)) {
            double t = 0.1;
            for (int k = 0; k < 10; ++k, t += 0.1) {
                CPointF p;
                if (!q && !u)
                    p = GetBezierCurve4Point(a, c, h, b, t);
                else if (!q)
                    p = GetBezierCurve3Point(a, c, b, t);
                else
                    p = GetBezierCurve3Point(a, h, b, t);
                emit(p, 0, false);
            }
        }
        a = b;
        c = scale.Of(node.p3);
        q = node.p3.flag;
    }
    emit(a, path.back()->code, true);
}

}  // namespace

std::shared_ptr<CPrimitive> CLineStrip::Pencil(const std::shared_ptr<CLuPencilItem>& item, const CInfo* info)
{
    CPencilCalculator calculator;
    return FillByCalculator(calculator, item, info);
}

std::shared_ptr<CPrimitive> CLineStrip::Pen(const std::shared_ptr<CLuPenItem>& item, const CInfo* info)
{
    CPencilCalculator calculator;
    return BezierByCalculator(calculator, item, info);
}

std::shared_ptr<CPrimitive> CBezierStrip::Bezier(const std::shared_ptr<CLuBezierItem>& item, const CInfo* info)
{
    CPencilCalculator calculator;
    return BezierByCalculator(calculator, item, info);
}

std::shared_ptr<CPrimitive> CLineStrip::FillByCalculator(CPencilCalculator& calculator,
                                                         const std::shared_ptr<CLuGeometryItem>& item,
                                                         const CInfo* info)
{
    SStrokeScale scale{};
    auto strip = StartStroke<CLineStrip>(calculator, item, info, scale);
    if (auto* list = item->GetPointFromList()) {
        CPointVector points;
        points.reserve(list->size());
        for (const auto& p : *list)
            points.push_back(scale.Of(*p));
        AppendPoints(strip->GetPoints(), points);
    }
    return FinishStroke(strip, item, info, scale, false);
}

std::shared_ptr<CPrimitive> CLineStrip::BezierByCalculator(CPencilCalculator& calculator,
                                                           const std::shared_ptr<CLuGeometryItem>& item,
                                                           const CInfo* info)
{
    SStrokeScale scale{};
    auto strip = StartStroke<CLineStrip>(calculator, item, info, scale);
    if (auto* path = item->GetBezierPoints())
        WalkBezierPath(
            *path, scale, false, [&](const CPointF& p, int, bool) { SetOnePoint(strip->GetPoints(), p, 0); }, [] {});
    return FinishStroke(strip, item, info, scale, true);
}

std::shared_ptr<CPrimitive> CBezierStrip::BezierByCalculator(CPencilCalculator& calculator,
                                                             const std::shared_ptr<CLuGeometryItem>& item,
                                                             const CInfo* info)
{
    SStrokeScale scale{};
    auto strip = StartStroke<CBezierStrip>(calculator, item, info, scale);
    auto& points = strip->GetPoints();
    std::optional<CPointF> last;
    if (auto* path = item->GetBezierPoints())
        WalkBezierPath(
            *path, scale, true,
            [&](const CPointF& p, int code, bool anchor) {
                if (last && last->x == p.x && last->y == p.y)
                    return;
                SetOnePoint(points, p, anchor ? code : 0);
                last = p;
            },
            [&] { SetOnePoint(points, CPointF(0, 0), 2); });
    return FinishStroke(strip, item, info, scale, true);
}

}  // namespace NImageBuilder
