/*
 * Answers geometry questions with dot products (*) and cross products (^), keeping no state
 * between calls. The quad and triangle hit tests break down into edge against face, and each of
 * those takes the same path: face normal, side test of the two ends, meeting point with the plane,
 * then point in polygon. The early steps guard the later ones, so their order matters.
 */
#include "render3d/LUMathUtil.h"

#include <cmath>

namespace {

// An absolute bound shared by three different quantities: a product of two lengths, n·d, and the
// distance of a cosine from 1. Changing it moves all three tests.
constexpr float kTolerance = 1e-5f;
constexpr float kPi = 3.14159265358979323846f;
// The square of the sine of 0.00001 degree.
constexpr double kParallelSine2 = 3.0461740439614215e-14;

// p lies inside the convex polygon v[0..N-1] or on its edges: for every edge, p and the
// corner after the edge are not on opposite sides of it.
template <int N>
bool IsPointWithinCxPoligon(const wxLU3DVector& p, const wxLU3DVector* const (&v)[N])
{
    for (int i = 0; i < N; ++i) {
        const wxLU3DVector& a = *v[i];
        const wxLU3DVector& b = *v[(i + 1) % N];
        const wxLU3DVector& c = *v[(i + 2) % N];
        const wxLU3DVector e = b - a;
        // Both cross products are taken with the same edge, so reversing the winding flips both
        // signs and leaves the product alone. For the unit square and p (0.5, 2), the top edge
        // from (1, 1) to (0, 1) gives 1 and -1, product -1: outside. On an edge the product is 0,
        // which passes.
        if (((p - a) ^ e) * ((c - a) ^ e) < 0.0f)
            return false;
    }
    return true;
}

// The segment a-b passes through the flat polygon through p0 with normal n, whose points
// `within` recognises. A segment without a single meeting point with the plane (one running
// along it, within the tolerance) does not pass through; neither does any segment when the
// normal is zero, which is a polygon without area.
template <class Within>
bool IsSegmentThroughPolygon(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& a,
                             const wxLU3DVector& b, Within within)
{
    // The intersection below treats a-b as an endless line, so without this test a segment
    // stopping short of the polygon would count as a hit.
    if (!wxLUMathUtil::IsPenetratedPlane(p0, n, a, b))
        return false;
    wxLU3DVector x;
    // x is set only when the intersection succeeds, so it has to come before within.
    return wxLUMathUtil::GetIntersectionFromPlaneAndLine(p0, n, a, b - a, x) && within(x);
}

}  // namespace

float wxLUMathUtil::DEG_TO_RAD(float degrees)
{
    return static_cast<float>(degrees * 0.017453292519943295);
}

float wxLUMathUtil::RAD_TO_DEG(float radians)
{
    return static_cast<float>(radians * 57.29577951308232);
}

void wxLUMathUtil::GetNormalFrom3Vertex(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                        wxLU3DVector& out)
{
    // (0,0,0), (1,0,0), (1,1,0) give (1,0,0) ^ (0,1,0) = (0,0,1).
    out = ((b - a) ^ (c - b)).GetNormal();
}

void wxLUMathUtil::GetNormalFrom4Vertex(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                        const wxLU3DVector& d, wxLU3DVector& out)
{
    wxLU3DVector n1, n2, n3, n4;
    GetNormalFrom3Vertex(a, b, c, n1);
    GetNormalFrom3Vertex(a, c, d, n2);
    GetNormalFrom3Vertex(b, c, d, n3);
    GetNormalFrom3Vertex(b, d, a, n4);
    // n1 and n2 belong to the split along a-c, n3 and n4 to the one along b-d. The dot product of
    // two unit normals is the cosine of the fold between the halves, so the larger one marks the
    // flatter split; a tie takes b-d.
    if (n1 * n2 > n3 * n4)
        out = (n1 + n2).GetNormal();
    else
        out = (n3 + n4).GetNormal();
}

float wxLUMathUtil::GetRadianFrom2Vector(const wxLU3DVector& u, const wxLU3DVector& v)
{
    const float x = std::sqrt(u.GetLength2() * v.GetLength2());
    // The bound is on the product of the lengths: two vectors of length 0.001 give 1e-6 and count
    // as zero.
    if (x < kTolerance)
        return 0.0f;
    const float c = (u * v) / x;
    // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN; such values
    // answer 0 or π.
    if (c >= 1.0f)
        return 0.0f;
    // NaN fails both comparisons and would otherwise come out as π; this way it stays NaN.
    if (c > -1.0f || std::isnan(c))
        return std::acos(c);
    return kPi;
}

bool wxLUMathUtil::GetIntersectionFromPlaneAndLine(const wxLU3DVector& p0, const wxLU3DVector& n,
                                                   const wxLU3DVector& l0, const wxLU3DVector& d, wxLU3DVector& out)
{
    const float den = n * d;
    // den grows with the lengths of n and d, so a very short d counts as parallel whatever its
    // direction.
    if (std::fabs(den) < kTolerance)
        return false;
    // t counts in lengths of d. With n (0,0,1), p0 at z 2, l0 at z 0 and d (0,0,4), t is 2 / 4 =
    // 0.5 and the point lies at z 2.
    const float t = (n * (p0 - l0)) / den;
    out = l0 + d * t;
    return true;
}

bool wxLUMathUtil::IsOnSameLine(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c)
{
    const wxLU3DVector ab = b - a;
    const wxLU3DVector bc = c - b;
    const float d1 = ab.GetLength();
    const float d2 = bc.GetLength();
    if (d1 == 0.0f || d2 == 0.0f)
        return true;
    // The cosine is 1 straight on and -1 when doubling back. The tolerance admits a bend of about
    // 0.26 degree, far more than IsParallel does.
    return std::fabs((ab * bc) / (d1 * d2) - 1.0f) < kTolerance;
}

bool wxLUMathUtil::IsParallel(const wxLU3DVector& u, const wxLU3DVector& v)
{
    const wxLU3DVector w = u ^ v;
    const double uu = u * u;
    const double vv = v * v;
    const double ww = w * w;
    // |w|² is |u|²|v|² times the squared sine, so the comparison needs no division or root.
    // Opposite vectors pass it too and are rejected by the sign of u * v. A zero vector counts as
    // parallel to any finite one.
    return uu * kParallelSine2 * vv >= ww && u * v >= 0.0f;
}

float wxLUMathUtil::GetDistancePlaneAndPoint(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& q)
{
    return std::fabs(n.GetNormal() * (q - p0));
}

int wxLUMathUtil::GetPlaneAndPointSideJudge(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& q)
{
    // Only the sign is used, so n need not be a unit vector, and no tolerance widens the plane.
    const float s = n * (q - p0);
    if (s > 0.0f)
        return 1;
    if (s < 0.0f)
        return -1;
    return 0;
}

bool wxLUMathUtil::IsPenetratedPlane(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& a,
                                     const wxLU3DVector& b)
{
    const int sa = GetPlaneAndPointSideJudge(p0, n, a);
    // A zero normal ends here as well; IsSegmentThroughPolygon relies on its intersection step to
    // turn that case down.
    if (sa == 0)
        return true;
    const int sb = GetPlaneAndPointSideJudge(p0, n, b);
    if (sb == 0)
        return true;
    return sb == -sa;
}

bool wxLUMathUtil::IsPointWithinTriangle(const wxLU3DVector& p, const wxLU3DVector& a, const wxLU3DVector& b,
                                         const wxLU3DVector& c)
{
    const wxLU3DVector* const corners[3] = {&a, &b, &c};
    return IsPointWithinCxPoligon<3>(p, corners);
}

bool wxLUMathUtil::IsPointWithinQuad(const wxLU3DVector& p, const wxLU3DVector& a, const wxLU3DVector& b,
                                     const wxLU3DVector& c, const wxLU3DVector& d)
{
    // The corners must follow one another around the outline, since neighbours in this array are
    // taken as edges.
    const wxLU3DVector* const corners[4] = {&a, &b, &c, &d};
    return IsPointWithinCxPoligon<4>(p, corners);
}

bool wxLUMathUtil::IsPenetratedQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                    const wxLU3DVector& q3, const wxLU3DVector& a, const wxLU3DVector& b)
{
    wxLU3DVector n;
    // With a unit normal, the parallel tolerance measures how far the segment travels across the
    // plane: under 1e-5 in all, it does not pass through.
    GetNormalFrom3Vertex(q0, q1, q2, n);
    return IsSegmentThroughPolygon(q0, n, a, b,
                                   [&](const wxLU3DVector& x) { return IsPointWithinQuad(x, q0, q1, q2, q3); });
}

bool wxLUMathUtil::IsPenetratedTriangle(const wxLU3DVector& t0, const wxLU3DVector& t1, const wxLU3DVector& t2,
                                        const wxLU3DVector& a, const wxLU3DVector& b)
{
    wxLU3DVector n;
    GetNormalFrom3Vertex(t0, t1, t2, n);
    return IsSegmentThroughPolygon(t0, n, a, b,
                                   [&](const wxLU3DVector& x) { return IsPointWithinTriangle(x, t0, t1, t2); });
}

bool wxLUMathUtil::IsHitQuadAndQuad(const wxLU3DVector& a0, const wxLU3DVector& a1, const wxLU3DVector& a2,
                                    const wxLU3DVector& a3, const wxLU3DVector& b0, const wxLU3DVector& b1,
                                    const wxLU3DVector& b2, const wxLU3DVector& b3)
{
    // Both directions are needed: a small quad can pierce the middle of a large one whose own
    // edges all miss it. The first crossing found ends the search.
    return IsPenetratedQuad(a0, a1, a2, a3, b0, b1) || IsPenetratedQuad(a0, a1, a2, a3, b1, b2) ||
           IsPenetratedQuad(a0, a1, a2, a3, b2, b3) || IsPenetratedQuad(a0, a1, a2, a3, b3, b0) ||
           IsPenetratedQuad(b0, b1, b2, b3, a0, a1) || IsPenetratedQuad(b0, b1, b2, b3, a1, a2) ||
           IsPenetratedQuad(b0, b1, b2, b3, a2, a3) || IsPenetratedQuad(b0, b1, b2, b3, a3, a0);
}

bool wxLUMathUtil::IsHitTriangleAndQuad(const wxLU3DVector& t0, const wxLU3DVector& t1, const wxLU3DVector& t2,
                                        const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                        const wxLU3DVector& q3)
{
    // The three triangle edges go against the quad, then the four quad edges against the triangle,
    // each loop closed by its last corner back to the first.
    return IsPenetratedQuad(q0, q1, q2, q3, t0, t1) || IsPenetratedQuad(q0, q1, q2, q3, t1, t2) ||
           IsPenetratedQuad(q0, q1, q2, q3, t2, t0) || IsPenetratedTriangle(t0, t1, t2, q0, q1) ||
           IsPenetratedTriangle(t0, t1, t2, q1, q2) || IsPenetratedTriangle(t0, t1, t2, q2, q3) ||
           IsPenetratedTriangle(t0, t1, t2, q3, q0);
}
