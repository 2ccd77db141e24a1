// The modification tools: move, line end point, rotate, shear, stretch and scale.

#include "canvas/DraggingPoint.h"

#include "composer/Calculators.h"
#include "model/items/LuGeometry.h"

#include <cmath>

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CRectF;

namespace {

// Extents this small count as none in the snapping of stretch, shear and scale.
constexpr double kTinyExtent = 0.01;

double Dot(const CPointF& a, const CPointF& b)
{
    return a.x * b.x + a.y * b.y;
}

// The linear map with the columns a and b.
C2DMatrix Columns(const CPointF& a, const CPointF& b)
{
    // The arguments go in row by row, so a fills the first column and b the second; the zeros
    // leave the map without a translation.
    return C2DMatrix(a.x, b.x, 0, a.y, b.y, 0);
}

// The linear map taking a to a2 and b to b2; empty when a and b are parallel.
std::optional<C2DMatrix> MapColumns(const CPointF& a2, const CPointF& b2, const CPointF& a, const CPointF& b)
{
    // Solves M * [a b] = [a2 b2], so M = [a2 b2] * inverse of [a b]. With a = (2, 0), a2 = (3, 0)
    // and b = b2 = (0, 1), x is multiplied by 1.5 and y is kept.
    const C2DMatrix from = Columns(a, b);
    const double det = from.Det();
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    return Columns(a2, b2) * from.Inv();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CDraggingToModify

bool CDraggingToModify::Modify(const std::shared_ptr<CLuObj>& object) const
{
    // Fails without touching the object when it has no geometry interface or when no end point is
    // set yet. A true result means a matrix was set, even if the tool gave back the one the item
    // already had.
    auto geometry = std::dynamic_pointer_cast<ILuGeometry>(object);
    if (!geometry || !m_end)
        return false;
    geometry->SetMatrix(GetModifyMatrix(*geometry, *m_end));
    return true;
}

// Takes the extremes of the four corners, which have the even indices, so a turned or sheared
// frame gives its upright bounding box.
CRectF CDraggingToModify::GetHandleBoundingRect() const
{
    double left = m_h[0].x, right = left, top = m_h[0].y, bottom = top;
    for (int i = 2; i < 8; i += 2) {
        left = std::min(left, m_h[i].x);
        right = std::max(right, m_h[i].x);
        top = std::min(top, m_h[i].y);
        bottom = std::max(bottom, m_h[i].y);
    }
    return CRectF(left, top, right - left, bottom - top);
}

// The last guard before a matrix reaches an item: a result that is not finite is dropped and the
// item keeps its present matrix.
C2DMatrix CDraggingToModify::KeepFinite(const ILuGeometry& item, const C2DMatrix& result)
{
    return NImageBuilder::IsFinite(result) ? result : item.GetMatrix();
}

// Applies x after the item's own matrix with c as the fixed point: c goes to the origin, x acts, c
// goes back. The order of the three steps matters. With c = (10, 0) and x doubling, a point at
// (15, 0) passes through (5, 0) and (10, 0) to (20, 0).
C2DMatrix CDraggingToModify::AboutPoint(const ILuGeometry& item, const CPointF& c, const C2DMatrix& x)
{
    C2DMatrix m = item.GetMatrix();
    m.Translate(-c.x, -c.y);
    m.lmul(x);
    m.Translate(c);
    return KeepFinite(item, m);
}

// ---------------------------------------------------------------------------------------
// Move

CPointF CDraggingToMove::GetMovingVector(const CPointF& p, bool constrain) const
{
    CPointF v = p - m_start;
    // A zero vector has no direction and would end in 0 / tan(0), which is NaN, so it leaves
    // before the angle is taken.
    if (!constrain || v == CPointF())
        return v;
    const double a = GetApproximateValue(v.Atan2(), kHalfTurn / 4);
    // The larger coordinate is kept and the other derived from the angle, so the division or
    // tangent stays clear of its poles. When the angle comes out as 45 degrees, (10, 7) becomes
    // (10, 10).
    if (std::fabs(v.x) > std::fabs(v.y))
        v.y = v.x * std::tan(a);
    else
        v.x = v.y / std::tan(a);
    return v;
}

C2DMatrix CDraggingToMove::GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const
{
    C2DMatrix m = item.GetMatrix();
    m.Translate(GetMovingVector(p, m_constrain));
    return KeepFinite(item, m);
}

// Snaps the frame, not the pointer. On each axis the left, centre and right (or top, centre and
// bottom) each offer the displacement that puts them on a grid line, and the one nearest to the
// real drag wins. With grid 10, left 3, right 16 and a drag of 5, the offers are 7, 0.5 and 4, so
// the frame moves by 4 and its right side lands on 20.
CPointF CDraggingToMove::SnapCore(const CPointF& p, const wxSize& grid) const
{
    const CRectF r = GetHandleBoundingRect();
    const CPointF d = p - m_start;
    CNearestTo bx(d.x);
    for (double x : {r.Left(), r.Center().x, r.Right()})
        bx(GetApproximateValue2(d.x + x, grid.GetWidth()) - x);
    CNearestTo by(d.y);
    for (double y : {r.Top(), r.Center().y, r.Bottom()})
        by(GetApproximateValue2(d.y + y, grid.GetHeight()) - y);
    return m_start + CPointF(bx.BestOr(d.x), by.BestOr(d.y));
}

// ---------------------------------------------------------------------------------------
// Handle tools

std::shared_ptr<CDraggingFromRectPoint> CDraggingFromRectPoint::New(const CPointF& start, int n, const Handles& handles)
{
    // The handle opposite to n, which the shear, stretch and scale tools hold fixed: 3 gives 7 and
    // 7 gives 3. The second remainder brings a negative result of the first back into 0 to 7, as
    // the array of handles needs.
    const int k = (((n + 4) % 8) + 8) % 8;
    switch (n) {
    case 0:
        return std::make_shared<CDraggingToRotate>(start, handles);
    case 1:
    case 7:
        return std::make_shared<CDraggingToShear>(start, handles, k);
    case 3:
    case 5:
        return std::make_shared<CDraggingToStretch>(start, handles, k);
    default:
        return std::make_shared<CDraggingToScale>(start, handles, k);
    }
}

std::shared_ptr<CDraggingFromRectPoint> CDraggingFromRectPoint::NewLine(const CPointF& start, int n,
                                                                        const Handles& handles)
{
    return std::make_shared<CDraggingToPoint>(start, handles, n);
}

// Line end point.

CPointF CDraggingToPoint::SnapCore(const CPointF& p, const wxSize& grid) const
{
    return GetApproximateValuePoint(p, grid);
}

// The pointer has no influence here: Modify sets the matrix the item already has.
C2DMatrix CDraggingToPoint::GetModifyMatrix(const ILuGeometry& item, const CPointF&) const
{
    return item.GetMatrix();
}

double CDraggingToPoint::ScaleValue(const CPointF& p) const
{
    // Distances are measured from handle m_n; when the drag starts exactly on it there is no base
    // to divide by, and 1 stands for no change.
    const double from = (m_start - H(m_n)).GetNorm();
    if (from == 0)
        return 1;
    return (p - H(m_n)).GetNorm() / from;
}

// Rotation.

C2DMatrix CDraggingToRotate::GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const
{
    // The midpoint of two opposite corners is the centre of the frame. The angle is the pointer's
    // turn around it since the start, so grabbing beside the handle causes no jump.
    const CPointF c = (H(0) + H(4)) / 2.0;
    double theta = (p - c).Atan2() - (m_start - c).Atan2();
    // Three offers compete: the turn itself on a 15 degree step, or either edge of the turned
    // frame on such a step. With the first edge at 10 degrees and a turn of 7, that edge offers 5,
    // which brings it to 15, and this beats an offer of 0.
    if (m_constrain) {
        const double alpha = (H(2) - H(0)).Atan2();
        const double beta = (H(6) - H(0)).Atan2();
        CNearestTo nearest(theta);
        nearest(GetApproximateValue(theta, kHalfTurn / 12));
        nearest(GetApproximateValue2(theta + alpha, kHalfTurn / 12) - alpha);
        nearest(GetApproximateValue2(theta + beta, kHalfTurn / 12) - beta);
        theta = nearest.BestOr(theta);
    }
    if (theta == 0 || !std::isfinite(theta))
        return item.GetMatrix();
    C2DMatrix x;
    x.Rotate(theta);
    return AboutPoint(item, c, x);
}

// Shear.

double CDraggingToShear::ShearValue(const CPointF& p) const
{
    // The drag is projected on e, half of the fixed edge, and given in units of its length: 1
    // means the grabbed edge slides by half an edge. Movement across the edge has no effect.
    const CPointF e = H(m_k + 1) - H(m_k);
    const double e2 = e.GetNorm2();
    if (e2 == 0)
        return 0;
    return Dot(p - m_start, e) / e2;
}

C2DMatrix CDraggingToShear::GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const
{
    const CPointF s = H(m_k);
    const CPointF e = H(m_k + 1) - s;
    const CPointF g = H(m_k + 4) - s;
    double t = ShearValue(p);
    if (m_constrain) {
        // The angle between the sheared g and the edge is brought to a 15 degree step, then t is
        // solved so that g + e * t points in direction phi. With e = (10, 0), g = (0, -20) and t =
        // 0.9, the angle of about -66 degrees goes to -60 and t becomes about 1.155.
        const CPointF q = g + e * t;
        const double phi = GetApproximateValueForShear(q.Atan2() - e.Atan2(), kHalfTurn / 12) + e.Atan2();
        const double sigma = std::sin(phi), gamma = std::cos(phi);
        const double a = sigma * e.x - gamma * e.y;
        // Zero means phi runs along the edge, which no t can reach; the unconstrained t then
        // stays.
        if (a != 0)
            t = -(sigma * g.x - gamma * g.y) / a;
    }
    if (t == 0 || !std::isfinite(t))
        return item.GetMatrix();
    // Mapping e to itself keeps the whole fixed edge in place while g leans over.
    const auto x = MapColumns(g + e * t, e, g, e);
    return x ? AboutPoint(item, s, *x) : item.GetMatrix();
}

CPointF CDraggingToShear::SnapCore(const CPointF& p, const wxSize& grid) const
{
    const CPointF e = H(m_k + 1) - H(m_k);
    if (std::fabs(e.x) <= kTinyExtent && std::fabs(e.y) <= kTinyExtent)
        return p;
    const double t = ShearValue(p);
    // Both ends of the grabbed edge are tried. Each coordinate's way to the grid, divided by the
    // same coordinate of e, is a candidate t: an end at x = 13 with e.x = 10 that should reach 20
    // offers 0.7.
    const CPointF d3 = GetApproximateValuePoint(H(m_k + 3) + e * t, grid) - H(m_k + 3);
    const CPointF d5 = GetApproximateValuePoint(H(m_k + 5) + e * t, grid) - H(m_k + 5);
    CNearestTo nearest(t);
    if (std::fabs(e.x) > kTinyExtent)
        nearest(d3.x / e.x)(d5.x / e.x);
    if (std::fabs(e.y) > kTinyExtent)
        nearest(d3.y / e.y)(d5.y / e.y);
    // Built so that ShearValue of the returned point gives the chosen t again.
    return m_start + e * nearest.BestOr(t);
}

// Stretch.

double CDraggingToStretch::ScaleValue(const CPointF& p) const
{
    const CPointF s = H(m_k);
    const CPointF from = m_start - s;
    const double from2 = from.GetNorm2();
    if (from2 == 0)
        return 1;
    // Projection on the line from the fixed handle to the start, so sideways movement is ignored:
    // from (0, 0) with start (20, 0), the pointer (30, 5) gives 1.5. A pointer beyond the fixed
    // handle gives a negative factor, which mirrors the item.
    return Dot(p - s, from) / from2;
}

C2DMatrix CDraggingToStretch::GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const
{
    const CPointF s = H(m_k);
    const CPointF u = H(m_k + 4) - s;
    const CPointF v = H(m_k + 1) - s;
    const double t = ScaleValue(p);
    if (t == 1 || !std::isfinite(t))
        return item.GetMatrix();
    // Only u, the direction across the frame, is scaled; v lies along the fixed edge and maps to
    // itself.
    const auto x = MapColumns(u * t, v, u, v);
    return x ? AboutPoint(item, s, *x) : item.GetMatrix();
}

CPointF CDraggingToStretch::SnapCore(const CPointF& p, const wxSize& grid) const
{
    const CPointF s = H(m_k);
    const CPointF u = H(m_k + 4) - s;
    if (m_start == s || (std::fabs(u.x) <= kTinyExtent && std::fabs(u.y) <= kTinyExtent))
        return p;
    const double t = ScaleValue(p);
    // The ends of the fixed edge plus u * t are the ends of the moving edge, so the distance from
    // the fixed end to the snapped place, divided by u, is a factor.
    const CPointF d1 = GetApproximateValuePoint(H(m_k + 1) + u * t, grid) - H(m_k + 1);
    const CPointF d7 = GetApproximateValuePoint(H(m_k + 7) + u * t, grid) - H(m_k + 7);
    CNearestTo nearest(t);
    if (std::fabs(u.x) > kTinyExtent) {
        // A distance near zero would offer a factor near zero and flatten the item, so it is left
        // out.
        if (std::fabs(d1.x) > kTinyExtent)
            nearest(d1.x / u.x);
        if (std::fabs(d7.x) > kTinyExtent)
            nearest(d7.x / u.x);
    }
    if (std::fabs(u.y) > kTinyExtent) {
        if (std::fabs(d1.y) > kTinyExtent)
            nearest(d1.y / u.y);
        if (std::fabs(d7.y) > kTinyExtent)
            nearest(d7.y / u.y);
    }
    if (!nearest.Best())
        return p;
    return s + (m_start - s) * *nearest.Best();
}

// Scale.

double CDraggingToScale::ScaleValue(const CPointF& p) const
{
    const CPointF s = H(m_k);
    const double from = (m_start - s).GetNorm();
    if (from == 0)
        return 1;
    // A ratio of distances is not negative, so this tool's uniform scaling does not mirror.
    return (p - s).GetNorm() / from;
}

C2DMatrix CDraggingToScale::GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const
{
    const CPointF s = H(m_k);
    // Without the constraint both directions share one factor; with it, the two edges get separate
    // factors.
    if (!m_constrain) {
        const double f = ScaleValue(p);
        if (f == 1 || !std::isfinite(f))
            return item.GetMatrix();
        C2DMatrix x;
        x.Scale(f, f);
        return AboutPoint(item, s, x);
    }
    // The drag is added to the diagonal, so the corner follows the pointer and keeps its offset
    // from the grab point. Writing d as a * lm.x + b * lm.y gives the factors: for a = (20, 0), b
    // = (0, 10) and a drag of (10, -5), d = (30, 5) and the factors are 1.5 and 0.5.
    const CPointF d = (p - m_start) + (H(m_k + 4) - s);
    const CPointF a = H(m_k + 2) - s;
    const CPointF b = H(m_k + 6) - s;
    const C2DMatrix ab = Columns(a, b);
    const double det = ab.Det();
    if (det == 0 || !std::isfinite(det))
        return item.GetMatrix();
    const CPointF lm = ab.Inv() * d;
    const auto x = MapColumns(a * lm.x, b * lm.y, a, b);
    return x ? AboutPoint(item, s, *x) : item.GetMatrix();
}

CPointF CDraggingToScale::SnapCore(const CPointF& p, const wxSize& grid) const
{
    const CPointF s = H(m_k);
    const CPointF grabbed = H(m_k + 4);
    // With separate factors the corner can meet a grid line on both axes at once, so x and y are
    // snapped independently.
    if (m_constrain) {
        const CPointF d = p - m_start;
        const double x = GetApproximateValue2(grabbed.x + d.x, grid.GetWidth()) - grabbed.x;
        const double y = GetApproximateValue2(grabbed.y + d.y, grid.GetHeight()) - grabbed.y;
        return m_start + CPointF(x, y);
    }
    // One factor moves both coordinates, so each axis offers its own and the nearest to l wins.
    // With s = (0, 0), g = (20, 15) and l = 1.3, lines at x = 30 and y = 20 offer 1.5 and about
    // 1.33; the second is taken.
    const double l = ScaleValue(p);
    const CPointF g = grabbed - s;
    CNearestTo nearest(l);
    // A direction in which the grabbed corner and the stay corner (nearly) agree cannot put
    // the corner on a grid line by scaling: it offers no factor.
    if (std::fabs(g.x) > kTinyExtent)
        nearest((GetApproximateValue2(l * g.x + s.x, grid.GetWidth()) - s.x) / g.x);
    if (std::fabs(g.y) > kTinyExtent)
        nearest((GetApproximateValue2(l * g.y + s.y, grid.GetHeight()) - s.y) / g.y);
    if (!nearest.Best())
        return p;
    return s + (m_start - s) * *nearest.Best();
}
