/*
 * Builds and measures shapes that are either a list of points in shape-local pixels or an ellipse
 * kept as two radii. SetPoints, PrepareRectPoints and PreparePoints end in AppendPoints, which
 * takes the point objects from a per-thread memo when the same coordinates were made lately, or
 * makes a new block and files it there. Point objects are thus shared between shapes, their clones
 * and the memo, so a point is changed by putting a new object in its slot. The factories hand out
 * a shape only when its placement and numbers are finite, and an empty pointer otherwise.
 */
#include "composer/PointShapes.h"

#include "composer/BuildContext.h"
#include "composer/Calculators.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

using namespace NPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace NImageBuilder {

namespace {

// Fewest points a recipe primitive is made of.
constexpr std::size_t kMinFillPoints = 3;
constexpr std::size_t kMinLinePoints = 2;

// Common body of the FromRecipe factories: no item and no info stand behind the shape, so the
// caller's points are its only content. A null list, a list that is too short and a non-finite
// coordinate all give an empty pointer.
template <class Shape>
std::shared_ptr<Shape> RecipeShape(const std::shared_ptr<CPointVector>& points, std::size_t fewest)
{
    if (!points || points->size() < fewest)
        return nullptr;
    auto shape = std::make_shared<Shape>(nullptr, nullptr);
    CManyPointsShape::SetPoints(shape->GetPoints(), *points);
    return shape->IsFinite() ? shape : nullptr;
}

// Point lists made lately on this thread, found again by their coordinates. Building a page
// again (the next frame, a redraw) makes mostly the same lists in shape-local coordinates; the
// points made before are handed out again, shared as the copies of a shape share theirs, which
// saves making and freeing them and lets the model reuse compare them by address. A list is
// handed out only when every point still holds exactly (bit for bit) what a fresh one would.
// Lists are kept in two generations: a generation that has reached kMemoLists lists or
// kMemoPoints points becomes the old one, and what the old one held and nobody asked for again
// is dropped; so are lists above kMemoPoints points.
class CPointListMemo {
public:
    static constexpr std::size_t kMemoLists = 4096;
    static constexpr std::size_t kMemoPoints = 65536;

    // One memo per thread, made at the first call, so lookups need no lock.
    static CPointListMemo& OfThisThread()
    {
        thread_local CPointListMemo memo;
        return memo;
    }

    // The points made before for these coordinates, or null.
    const CBezierPointVector* Find(std::uint64_t key, const CPointF* first, std::size_t count)
    {
        // An equal key does not prove equal points, so Holds decides. When it says no, the old
        // generation is not searched; the caller makes fresh points, and its Add overwrites this
        // slot.
        if (auto found = m_current.find(key); found != m_current.end())
            return Holds(found->second, first, count) ? &found->second : nullptr;
        auto old = m_previous.find(key);
        if (old == m_previous.end() || !Holds(old->second, first, count))
            return nullptr;
        // The list is moved out and its entry erased before Add runs, because Add may start a new
        // generation and replace m_previous, which would leave the iterator dangling.
        CBezierPointVector points = std::move(old->second);
        m_previous.erase(old);
        return Add(key, std::move(points));
    }

    // Files the list under its key, replacing one already there. The returned pointer is meant for
    // use at once, since a later Add can drop the list; null means the list was too long to keep.
    const CBezierPointVector* Add(std::uint64_t key, CBezierPointVector points)
    {
        if (points.size() > kMemoPoints)
            return nullptr;
        // With 60000 points held, a list of 6000 would make 66000, above 65536, so a new
        // generation starts with that list alone. A list of exactly 65536 still fits into an empty
        // generation.
        if (m_current.size() >= kMemoLists || m_currentPoints + points.size() > kMemoPoints) {
            m_previous = std::move(m_current);
            // A moved-from map is valid but its content is unspecified, so it is emptied
            // explicitly.
            m_current.clear();
            m_currentPoints = 0;
        }
        m_currentPoints += points.size();
        auto& slot = m_current[key];
        slot = std::move(points);
        return &slot;
    }

    // The count starts the key and each coordinate is mixed in turn, so both length and order
    // matter.
    static std::uint64_t KeyOf(const CPointF* first, std::size_t count)
    {
        std::uint64_t key = count;
        for (std::size_t i = 0; i < count; ++i)
            key = Mix(Mix(key ^ Bits(first[i].x)) ^ Bits(first[i].y));
        return key;
    }

private:
    // Comparing bits rather than doubles keeps 0.0 and -0.0 apart, which == would not, and lets a
    // NaN match the same NaN.
    static std::uint64_t Bits(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return bits;
    }

    // The shifts bring high bits down to the low ones. Doubles such as 1.0 or 2.0 have only zeros
    // in their low bits, and multiplying alone would leave them zero. The product wraps modulo
    // 2^64, which is well defined for unsigned numbers.
    static std::uint64_t Mix(std::uint64_t h)
    {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

    // Must agree with how a new BezierPoint leaves p1 and p3; if those defaults changed, Holds
    // would refuse every list and nothing would be reused.
    static bool IsUnset(const ListPoint& p) { return Bits(p.x) == 0 && Bits(p.y) == 0 && p.flag; }

    // Whether the points are exactly what AppendPoints makes of the coordinates.
    static bool Holds(const CBezierPointVector& points, const CPointF* first, std::size_t count)
    {
        if (points.size() != count)
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const BezierPoint* p = points[i].get();
            // Codes and control points are compared too, so a list whose points were altered after
            // filing is not handed out as a fresh one.
            if (!p || Bits(p->p2.x) != Bits(first[i].x) || Bits(p->p2.y) != Bits(first[i].y) || !p->p2.flag ||
                p->code != 0 || !IsUnset(p->p1) || !IsUnset(p->p3))
                return false;
        }
        return true;
    }

    std::unordered_map<std::uint64_t, CBezierPointVector> m_current, m_previous;
    std::size_t m_currentPoints = 0;
};

}  // namespace

// Rectangle helpers.

CSizeF CalcRectEdge(const std::shared_ptr<ILuGeometry>& geometry, double thickness, const CInfo* info)
{
    // With a thickness of 4 and a shear of 60 degrees the cosine is 0.5, so the half widths are 4
    // across and 2 down; without shear both are 2.
    const double shear = info->GetMFactor(geometry).shear;
    return CSizeF(std::fabs(thickness / std::cos(shear)) * 0.5, std::fabs(thickness) * 0.5);
}

C2DMatrix CalcMatrixForRect(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info)
{
    return ShapePlacement(info->GetVarGeomScale(geometry), info->GetMFactor(geometry));
}

// CManyPointsShape.

CManyPointsShape::CManyPointsShape(const std::shared_ptr<CLuObj>& item, const CInfo* info)
    : CPolygonLikeShape(item, info)
{
}

// The pointers are copied, not the points. m_concentricFillCenter stays unset, so a copy answers
// the middle of its bounding box until a centre is set again.
CManyPointsShape::CManyPointsShape(const CManyPointsShape& source)
    : CPolygonLikeShape(source), m_points(source.m_points)
{
}

void CManyPointsShape::SetOnePoint(CBezierPointVector& points, const CPointF& p, bezierCode code)
{
    points.emplace_back();
    SetOnePoint(points.back(), p, code);
}

// Makes a new object instead of writing into the old one, which other shapes or the memo may still
// hold.
void CManyPointsShape::SetOnePoint(std::shared_ptr<BezierPoint>& slot, const CPointF& p, bezierCode code)
{
    auto point = std::make_shared<BezierPoint>();
    point->p2.SetPt(p, true);
    point->code = code;
    slot = std::move(point);
}

void CManyPointsShape::AppendPoints(CBezierPointVector& points, const CPointF* first, std::size_t count)
{
    if (count == 0)
        return;
    auto& memo = CPointListMemo::OfThisThread();
    const std::uint64_t key = CPointListMemo::KeyOf(first, count);
    if (const CBezierPointVector* known = memo.Find(key, first, count)) {
        points.insert(points.end(), known->begin(), known->end());
        return;
    }
    // Each pointer made from this block owns the whole block while pointing at one element, so the
    // block lives until the last of its points is let go.
    const std::shared_ptr<BezierPoint[]> block(new BezierPoint[count]);
    points.reserve(points.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        BezierPoint& point = block[i];
        point.p2.SetPt(first[i], true);
        point.code = 0;
        points.emplace_back(block, &point);
    }
    // Only the points just added are filed, not those the caller already had in the vector.
    memo.Add(key, CBezierPointVector(points.end() - static_cast<std::ptrdiff_t>(count), points.end()));
}

void CManyPointsShape::AppendPoints(CBezierPointVector& points, std::initializer_list<CPointF> list)
{
    AppendPoints(points, list.begin(), list.size());
}

void CManyPointsShape::AppendPoints(CBezierPointVector& points, const CPointVector& list)
{
    AppendPoints(points, list.data(), list.size());
}

void CManyPointsShape::SetPoints(CBezierPointVector& points, const CPointVector& list)
{
    points.clear();
    AppendPoints(points, list);
}

bool CManyPointsShape::PrepareRectPoints(const std::shared_ptr<CLuRectItem>& item, const CInfo* info, bool inner)
{
    const CSizeF size = info->GetSize(item);
    const double hw = size.x * 0.5, hh = size.y * 0.5;
    const CSizeF edge = CalcRectEdge(item, item->Get(ip_Thickness), info);
    const double px = inner ? hw - edge.x : hw + edge.x;
    const double py = inner ? hh - edge.y : hh + edge.y;
    const C2DMatrix placement = CalcMatrixForRect(item, info);
    // Written as !(px > 0) so that NaN fails as well. A 100 by 40 box with thickness 4 and no
    // shear gives (48, 18) inside and (52, 22) outside; with thickness 40 the inner py is 0 and
    // there is no interior.
    if (!(px > 0) || !(py > 0) || !std::isfinite(px) || !std::isfinite(py) || !NImageBuilder::IsFinite(placement))
        return false;
    SetMatrix(placement);
    AppendPoints(m_points, {CPointF(px, py), CPointF(-px, py), CPointF(-px, -py), CPointF(px, -py)});
    return true;
}

// Unlike PrepareRectPoints, a false answer can come after placement, centre and points were set,
// so such a shape is to be dropped. Points are appended, so the shape should start empty.
bool CManyPointsShape::PreparePoints(const CCalculatorBase* calculator, bool ordered)
{
    if (!calculator->IsFinite())
        return false;
    SetMatrix(calculator->GetShapeMatrix());
    m_concentricFillCenter = calculator->GetCenter();
    const int n = calculator->GetNofPoints();
    CPointVector points;
    points.reserve(std::max(n, 0));
    if (ordered) {
        for (int i = 0; i < n; ++i)
            points.push_back(calculator->GetPoint(i));
    } else {
        // Takes one point from each end per step: six points give 0, 5, 1, 4, 2, 3. With five, the
        // pairs give 0, 4, 1, 3 and the middle point 2 is added last.
        for (int i = 0; i < n / 2; ++i) {
            points.push_back(calculator->GetPoint(i));
            points.push_back(calculator->GetPoint(n - 1 - i));
        }
        if (n % 2 != 0)
            points.push_back(calculator->GetPoint(n / 2));
    }
    AppendPoints(m_points, points);
    return m_points.size() > 2 && IsFinite();
}

CPointVector CManyPointsShape::GetMainPoints() const
{
    CPointVector out;
    out.reserve(m_points.size());
    for (const auto& p : m_points)
        out.emplace_back(p->p2.x, p->p2.y);
    return out;
}

// An empty list passes when the placement is finite. Every slot must hold a point, as in the other
// loops over m_points here.
bool CManyPointsShape::IsFinite() const
{
    if (!NImageBuilder::IsFinite(GetMatrix()))
        return false;
    return std::all_of(m_points.begin(), m_points.end(),
                       [](const auto& p) { return std::isfinite(p->p2.x) && std::isfinite(p->p2.y); });
}

std::shared_ptr<CPrimitive> CManyPointsShape::IfFinite(const std::shared_ptr<CManyPointsShape>& shape)
{
    if (!shape || !shape->IsFinite())
        return nullptr;
    return shape;
}

CRectF CManyPointsShape::GetBoundingRect() const
{
    if (m_points.empty())
        return CRectF(0, 0, 0, 0);
    // Starts from the first point rather than an empty box at the origin, which would pull (0, 0)
    // into the result.
    CRectF box(CPointF(m_points.front()->p2.x, m_points.front()->p2.y), CSizeF());
    for (const auto& p : m_points)
        box |= CPointF(p->p2.x, p->p2.y);
    return box;
}

// Projects each point on the unit vector of the angle and returns the least and greatest distance
// along it. For (0, 0), (10, 0) and (10, 5), angle 0 gives 0 to 10. An empty list gets a plain 0
// to 1 instead of the infinities the search starts from.
std::pair<double, double> CManyPointsShape::GetFillPoint_GradL(double angle) const
{
    if (m_points.empty())
        return {0.0, 1.0};
    const double c = std::cos(angle), s = std::sin(angle);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (const auto& p : m_points) {
        const double along = p->p2.x * c + p->p2.y * s;
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
    }
    return {lowest, highest};
}

// Compares squared distances and takes one root at the end: (3, 4) and (1, 1) around the origin
// give 25 and 2, hence 5. No points give 0.
double CManyPointsShape::GetCoveringRadius(const CPointF& centre) const
{
    double farthest = 0;
    for (const auto& p : m_points)
        farthest = std::max(farthest, (CPointF(p->p2.x, p->p2.y) - centre).GetNorm2());
    return std::sqrt(farthest);
}

CPointF CManyPointsShape::GetConcentricFillCenter() const
{
    return m_concentricFillCenter ? *m_concentricFillCenter : GetBoundingRect().Center();
}

// COval.

COval::COval(const std::shared_ptr<CLuObj>& item, const CInfo* info) : CPolygonLikeShape(item, info) {}

std::shared_ptr<CPrimitive> COval::Oval(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info)
{
    auto oval = std::make_shared<COval>(item, info);
    const CSizeF size = info->GetSize(item);
    oval->SetMatrixBy(item, info);
    oval->m_radii = size * 0.5;
    oval->SetFillStyle(item, info, 0);
    // Checked last, on the finished shape. A zero size passes, as only non-finite numbers are
    // refused.
    if (!NImageBuilder::IsFinite(oval->GetMatrix()) || !std::isfinite(oval->m_radii.x) ||
        !std::isfinite(oval->m_radii.y))
        return nullptr;
    return oval;
}

std::shared_ptr<CPrimitive> COval::Clone() const
{
    return std::make_shared<COval>(*this);
}

CRectF COval::GetBoundingRect() const
{
    return CRectF(-m_radii.x, -m_radii.y, 2 * m_radii.x, 2 * m_radii.y);
}

std::pair<double, double> COval::GetFillPoint_GradL(double angle) const
{
    // The ellipse's reach along the angle, found without sampling its outline: radii 3 and 4 at 45
    // degrees give the root of 4.5 + 8, about 3.54, to either side of the centre.
    const double e = std::hypot(m_radii.x * std::cos(angle), m_radii.y * std::sin(angle));
    return {-e, e};
}

double COval::GetCoveringRadius(const CPointF&) const
{
    return std::max(std::fabs(m_radii.x), std::fabs(m_radii.y));
}

CPointF COval::GetConcentricFillCenter() const
{
    return GetBoundingRect().Center();
}

// Copies and recipes of the point-list kinds.

std::shared_ptr<CPrimitive> CConvexPolygon::Clone() const
{
    // The clone shares the point objects through the base copy constructor but has its own list,
    // so replacing a slot in one leaves the other as it was.
    return std::make_shared<CConvexPolygon>(*this);
}

std::shared_ptr<CPrimitive> CConvexPolygon::FromRecipe(const std::shared_ptr<CPointVector>& points)
{
    return RecipeShape<CConvexPolygon>(points, kMinFillPoints);
}

std::shared_ptr<CPrimitive> CQStrip::Clone() const
{
    return std::make_shared<CQStrip>(*this);
}

std::shared_ptr<CPrimitive> CQStrip::FromRecipe(const std::shared_ptr<CPointVector>& points)
{
    return RecipeShape<CQStrip>(points, kMinFillPoints);
}

std::shared_ptr<CPrimitive> CQStrip::Strip(const CPointVector& points, const std::shared_ptr<CFillStyle>& fill)
{
    // RecipeShape wants a shared list, hence the copy; the fill is set only once the points have
    // passed its checks.
    auto strip = RecipeShape<CQStrip>(std::make_shared<CPointVector>(points), kMinFillPoints);
    if (strip)
        strip->SetFillStyle(fill);
    return strip;
}

std::shared_ptr<CPrimitive> CTriangleFan::Clone() const
{
    return std::make_shared<CTriangleFan>(*this);
}

std::shared_ptr<CPrimitive> CTriangleFan::FromRecipe(const std::shared_ptr<CPointVector>& points)
{
    return RecipeShape<CTriangleFan>(points, kMinFillPoints);
}

std::shared_ptr<CPrimitive> CLineStrip::Clone() const
{
    return std::make_shared<CLineStrip>(*this);
}

std::shared_ptr<CPrimitive> CLineStrip::FromRecipe(const std::shared_ptr<CPointVector>& points)
{
    return RecipeShape<CLineStrip>(points, kMinLinePoints);
}

std::shared_ptr<CPrimitive> CBezierStrip::Clone() const
{
    return std::make_shared<CBezierStrip>(*this);
}

std::shared_ptr<CPrimitive> CBezierStrip::FromRecipe(const std::shared_ptr<CPointVector>& points)
{
    return RecipeShape<CBezierStrip>(points, kMinLinePoints);
}

std::shared_ptr<CPrimitive> CLineList::Clone() const
{
    return std::make_shared<CLineList>(*this);
}

std::shared_ptr<CPrimitive> CLineList::FromRecipe(const std::shared_ptr<CPointVector>& points)
{
    return RecipeShape<CLineList>(points, kMinLinePoints);
}

std::shared_ptr<CPrimitive> CPolyLine::Clone() const
{
    // The close, strip and smooth flags are copied along with the points.
    return std::make_shared<CPolyLine>(*this);
}

std::shared_ptr<CPrimitive> CPolyLine::FromRecipe(const std::shared_ptr<CPointVector>& points, bool closeLast,
                                                  bool strip, bool smooth)
{
    auto line = RecipeShape<CPolyLine>(points, kMinLinePoints);
    if (!line)
        return nullptr;
    // All three flags start as true, so each is set from its argument, false ones included.
    line->CloseLast(closeLast);
    line->Strip(strip);
    line->Smooth(smooth);
    return line;
}

// The head is dropped and GetHeadOfMask stays empty, so code that sets a mask head through the
// base class has no effect on a polyline.
void CPolyLine::SetHeadOfMask(const std::shared_ptr<CLuItem>&) {}

std::shared_ptr<CLuItem> CPolyLine::GetHeadOfMask() const
{
    return nullptr;
}

}  // namespace NImageBuilder
