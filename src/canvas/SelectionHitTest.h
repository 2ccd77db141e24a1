#pragma once
// Whether a press on the stage falls on the selection: inside the box of the eight handle
// points, or inside the band 5 page units wide on each side of a selected straight line.

#include "toolbox/Geometry.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace NSelectionHit {

// False when x lies strictly on different sides of the lines P-Q and Q-R; a point on one of
// the lines never fails.
inline bool PassesSideTest(const luwx::geom::CPointF& P, const luwx::geom::CPointF& Q, const luwx::geom::CPointF& R,
                           const luwx::geom::CPointF& x)
{
    const auto a = P - x, b = Q - x, c = R - x;
    const double ab = a.x * b.y - a.y * b.x;
    const double bc = b.x * c.y - b.y * c.x;
    return !(ab * bc < 0);
}

// Ends closer than this make a line of no length: its band is the disc of the band's width
// around its end.
constexpr double kPointLineEpsilon = 1e-9;
constexpr double kLineBandHalfWidth = 5.0;

}  // namespace NSelectionHit

// Every run of three consecutive points passes the side test; ranges of fewer than three
// points hold every point. The eight handle points of a box (corners and edge middles in
// order) test the whole convex box, its edges included.
template <class It>
bool IsPointInPolygon(It first, It last, const luwx::geom::CPointF& p)
{
    std::vector<luwx::geom::CPointF> points(first, last);
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        if (!NSelectionHit::PassesSideTest(points[i], points[i + 1], points[i + 2], p))
            return false;
    }
    return true;
}

// Within the band around the straight line between the handle points 0 and 4 (2 and 6 when
// the line is flipped), 5 page units on each side and no farther than its ends.
template <class It>
bool IsPointInLinePolygon(It first, It last, const luwx::geom::CPointF& p, bool flip)
{
    using luwx::geom::CPointF;
    const std::vector<CPointF> points(first, last);
    if (points.size() < 8)
        return false;
    const CPointF A = points[flip ? 2 : 0];
    const CPointF B = points[flip ? 6 : 4];
    if ((B - A).GetNorm() < NSelectionHit::kPointLineEpsilon)
        return (p - A).GetNorm() <= NSelectionHit::kLineBandHalfWidth;

    const float dx = static_cast<float>(B.x - A.x);
    const float dy = static_cast<float>(B.y - A.y);
    CPointF n;
    if (dx == 0) {
        n = CPointF(5, 0);
    } else if (dy != 0) {
        const float r = -dx / dy;
        const float g = std::sqrt(25.0f / (r * r + 1));
        n = CPointF(g, r * g);
    } else {
        n = CPointF(0, 5);
    }
    const CPointF band[7] = {A - n, A, A + n, B + n, B, B - n, A - n};
    for (int i = 0; i + 2 < 7; ++i) {
        if (!NSelectionHit::PassesSideTest(band[i], band[i + 1], band[i + 2], p))
            return false;
    }
    return true;
}
