// The 3D engine's geometry helpers: angles, face normals, lines meeting planes, points in convex
// polygons, and segments and selection sides against scene polygons.

#include "render3d/LUMathUtil.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lu_math_util_test {

using V = wxLU3DVector;
using M = wxLUMathUtil;

namespace {

const float kPi = 3.14159265358979f;

}  // namespace

TEST(LUMathUtil, DegreesAndRadians)
{
    EXPECT_EQ(M::DEG_TO_RAD(180), 3.1415927f);
    EXPECT_EQ(M::RAD_TO_DEG(1), 57.29578f);
    EXPECT_EQ(M::DEG_TO_RAD(-90), -kPi / 2);
    EXPECT_FLOAT_EQ(M::RAD_TO_DEG(M::DEG_TO_RAD(33)), 33);
}

TEST(LUMathUtil, FaceNormals)
{
    struct Case {
        V a, b, c;
        V normal;
    };
    const Case triangles[] = {
        {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 0, 1)},   // counter-clockwise seen from +z
        {V(0, 0, 0), V(1, 1, 0), V(1, 0, 0), V(0, 0, -1)},  // clockwise
        {V(0, 0, 2), V(0, 3, 2), V(0, 3, 7), V(1, 0, 0)},
        {V(0, 0, 0), V(1, 1, 1), V(2, 2, 2), V(0, 0, 0)},  // collinear
        {V(1, 1, 1), V(1, 1, 1), V(2, 0, 0), V(0, 0, 0)},  // repeated corner
    };
    for (const Case& t : triangles) {
        V n(9, 9, 9, 9);
        M::GetNormalFrom3Vertex(t.a, t.b, t.c, n);
        EXPECT_TRUE(VectorNear(n, t.normal)) << t.a << t.b << t.c;
    }

    V n;
    M::GetNormalFrom4Vertex(V(0, 0, 0), V(2, 0, 0), V(2, 1, 0), V(0, 1, 0), n);
    EXPECT_TRUE(VectorNear(n, V(0, 0, 1)));

    // A folded quad. Along a-c the halves have the normals (0, 0, 1) and (1, -1, 1)/√3, which
    // agree by 1/√3; along b-d (1, 0, 1)/√2 and (0, -1, 1)/√2 agree by only 1/2. So the a-c
    // halves are averaged: (1/√3, -1/√3, 1 + 1/√3), normalised.
    M::GetNormalFrom4Vertex(V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 1), n);
    const float k = 1 / std::sqrt(3.0f);
    EXPECT_TRUE(VectorNear(n, V(k, -k, 1 + k).GetNormal(), 1e-6));
}

TEST(LUMathUtil, AngleBetweenVectors)
{
    struct Case {
        V u, v;
        float angle;
    };
    const Case cases[] = {
        {V(1, 0, 0), V(0, 2, 0), kPi / 2}, {V(1, 0, 0), V(-3, 0, 0), 3.1415927f}, {V(1, 0, 0), V(5, 0, 0), 0},
        {V(1, 0, 0), V(0, 0, 0), 0},       {V(1e-3f, 0, 0), V(0, 1e-3f, 0), 0},  // too short to have a direction
        {V(1, 1, 0), V(1, 0, 0), kPi / 4},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(M::GetRadianFrom2Vector(c.u, c.v), c.angle) << c.u << c.v;
}

TEST(LUMathUtil, LineMeetsPlane)
{
    V out(7, 7, 7, 7);
    EXPECT_TRUE(M::GetIntersectionFromPlaneAndLine(V(0, 0, 0), V(0, 0, 1), V(0, 0, 5), V(0, 0, -1), out));
    EXPECT_TRUE(VectorNear(out, V(0, 0, 0, 1)));
    // behind the line's point as well
    EXPECT_TRUE(M::GetIntersectionFromPlaneAndLine(V(0, 0, 3), V(0, 0, 2), V(1, 2, 5), V(1, 0, 1), out));
    EXPECT_TRUE(VectorNear(out, V(-1, 2, 3, 1)));

    out = V(7, 7, 7, 7);
    EXPECT_FALSE(M::GetIntersectionFromPlaneAndLine(V(0, 0, 0), V(0, 0, 1), V(0, 0, 5), V(1, 0, 0), out));
    EXPECT_FALSE(M::GetIntersectionFromPlaneAndLine(V(0, 0, 0), V(0, 0, 1), V(0, 0, 5), V(1, 0, 0.5e-5f), out));
    EXPECT_TRUE(VectorNear(out, V(7, 7, 7, 7), 0));  // not written
}

TEST(LUMathUtil, StraightOnAndSameDirection)
{
    EXPECT_TRUE(M::IsOnSameLine(V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)));
    EXPECT_FALSE(M::IsOnSameLine(V(0, 0, 0), V(2, 0, 0), V(1, 0, 0)));  // doubles back
    EXPECT_FALSE(M::IsOnSameLine(V(0, 0, 0), V(1, 0, 0), V(2, 0.1f, 0)));
    EXPECT_TRUE(M::IsOnSameLine(V(0, 0, 0), V(0, 0, 0), V(5, 1, 0)));  // a repeated point
    EXPECT_TRUE(M::IsOnSameLine(V(3, 1, 0), V(5, 1, 0), V(5, 1, 0)));

    struct Case {
        V u, v;
        bool parallel;
    };
    const Case cases[] = {
        {V(1, 0, 0), V(5, 0, 0), true},      {V(1, 0, 0), V(-1, 0, 0), false},
        {V(1, 0, 0), V(1, 1e-7f, 0), true},   // 0.0000057 degree apart
        {V(1, 0, 0), V(1, 1e-6f, 0), false},  // 0.000057 degree apart
        {V(0, 2, 2), V(0, 3, 3), true},      {V(1, 0, 0), V(0, 1, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::IsParallel(c.u, c.v), c.parallel) << c.u << c.v;
}

TEST(LUMathUtil, PointsAgainstAPlane)
{
    struct Case {
        V p0, n, q;
        float distance;
        int side;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {V(0, 0, 0), V(0, 0, 2), V(0, 0, -3), 3, -1},   {V(0, 0, 0), V(0, 0, 2), V(5, 6, 4), 4, 1},
        {V(1, 1, 1), V(1, 1, 0), V(2, 0, 7), 0, 0},     {V(0, 0, 0), V(0, 0, 0), V(1, 2, 3), 0, 0},  // no normal
        {V(0, 0, 0), V(0, 0, 1), V(0, 0, nan), nan, 0},
    };
    for (const Case& c : cases) {
        const float d = M::GetDistancePlaneAndPoint(c.p0, c.n, c.q);
        if (std::isnan(c.distance))
            EXPECT_TRUE(std::isnan(d));
        else
            EXPECT_FLOAT_EQ(d, c.distance) << c.q;
        EXPECT_EQ(M::GetPlaneAndPointSideJudge(c.p0, c.n, c.q), c.side) << c.q;
    }

    struct Segment {
        V a, b;
        bool meets;
    };
    const Segment segments[] = {
        {V(0, 0, 1), V(0, 0, -1), true},   {V(0, 0, 0), V(0, 0, 1), true},  // an end on the plane
        {V(0, 0, 1), V(0, 0, 0), true},    {V(0, 0, 1), V(0, 0, 2), false},
        {V(0, 0, -1), V(5, 5, -2), false}, {V(0, 0, 0), V(5, 5, 0), true},  // lying in the plane
    };
    for (const Segment& s : segments)
        EXPECT_EQ(M::IsPenetratedPlane(V(0, 0, 0), V(0, 0, 1), s.a, s.b), s.meets) << s.a << s.b;
}

TEST(LUMathUtil, PointsInConvexPolygons)
{
    struct Case {
        V p;
        bool inTriangle;
        bool inQuad;
    };
    // the triangle (0, 0), (1, 0), (0, 1) and the square (0, 0)..(1, 1)
    const Case cases[] = {
        {V(0.5f, 0.5f, 0), true, true},  // on the triangle's long edge
        {V(0.2f, 0.2f, 0), true, true},  {V(1, 1, 0), false, true},         {V(0.5f, 0, 0), true, true},  // on an edge
        {V(0, 0, 0), true, true},                                                                         // a corner
        {V(0.8f, 0.8f, 0), false, true}, {V(-0.1f, 0.5f, 0), false, false}, {V(1.5f, 0.5f, 0), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::IsPointWithinTriangle(c.p, V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)), c.inTriangle) << c.p;
        EXPECT_EQ(M::IsPointWithinTriangle(c.p, V(0, 1, 0), V(1, 0, 0), V(0, 0, 0)), c.inTriangle) << c.p;
        EXPECT_EQ(M::IsPointWithinQuad(c.p, V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)), c.inQuad) << c.p;
        EXPECT_EQ(M::IsPointWithinQuad(c.p, V(0, 1, 0), V(1, 1, 0), V(1, 0, 0), V(0, 0, 0)), c.inQuad) << c.p;
    }
    // corners on one line reject nothing
    EXPECT_TRUE(M::IsPointWithinTriangle(V(50, -7, 3), V(0, 0, 0), V(1, 1, 0), V(2, 2, 0)));
}

TEST(LUMathUtil, SegmentsThroughQuadsAndTriangles)
{
    const V s0(0, 0, 0), s1(1, 0, 0), s2(1, 1, 0), s3(0, 1, 0);  // unit square at z = 0
    struct Case {
        V a, b;
        bool throughSquare;
        bool throughTriangle;  // the square's lower-right half s0, s1, s2
    };
    const Case cases[] = {
        {V(0.5f, 0.5f, -1), V(0.5f, 0.5f, 1), true, true},
        {V(0.7f, 0.2f, 1), V(0.7f, 0.2f, -1), true, true},
        {V(0.2f, 0.7f, -1), V(0.2f, 0.7f, 1), true, false},
        {V(1.5f, 0.5f, -1), V(1.5f, 0.5f, 1), false, false},  // beside the square
        {V(0.5f, 0.5f, 1), V(0.5f, 0.5f, 2), false, false},   // short of its plane
        {V(0.5f, 0.5f, 0), V(0.5f, 0.5f, 2), true, true},     // ending on it
        {V(-1, -1, -1), V(2, 2, 1), true, true},              // slanting through the centre
        // running along the plane, even across the polygon, is not passing through
        {V(0.5f, 0.2f, 0), V(3, 0.2f, 0), false, false},
        {V(-1, 0.5f, 0), V(3, 0.5f, 0), false, false},
        {V(5, 5, 0), V(6, 5, 0), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::IsPenetratedQuad(s0, s1, s2, s3, c.a, c.b), c.throughSquare) << c.a << c.b;
        EXPECT_EQ(M::IsPenetratedTriangle(s0, s1, s2, c.a, c.b), c.throughTriangle) << c.a << c.b;
    }

    // A segment lying in the plane far from a polygon around the origin does not pass
    // through it: the origin stands in for no meeting point.
    EXPECT_FALSE(M::IsPenetratedQuad(V(-1, -1, 0), V(1, -1, 0), V(1, 1, 0), V(-1, 1, 0), V(5, 5, 0), V(6, 5, 0)));
    EXPECT_FALSE(M::IsPenetratedTriangle(V(-1, -1, 0), V(1, -1, 0), V(0, 1, 0), V(5, 5, 0), V(6, 5, 0)));

    // A triangle without area has no plane and is passed through by nothing, wherever the
    // segment and the origin are.
    EXPECT_FALSE(M::IsPenetratedTriangle(V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(5, 5, -1), V(5, 5, 1)));
    EXPECT_FALSE(M::IsPenetratedTriangle(V(-1, 0, 0), V(0, 0, 0), V(1, 0, 0), V(7, 3, -1), V(8, 4, 1)));
    EXPECT_FALSE(M::IsPenetratedQuad(V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, 0, 0), V(1, 0, -1), V(1, 0, 1)));
}

// The selection box's sides stand upright on the screen: quads from a near to a far depth
// above the rectangle's edges. They hit scene polygons lying at one depth that they cut.
TEST(LUMathUtil, SelectionSidesAgainstScenePolygons)
{
    const float nearZ = -100, farZ = 100;
    // the side above the line x = 2 from y = -5 to y = 5
    const V n0(2, -5, nearZ), n1(2, 5, nearZ), f1(2, 5, farZ), f0(2, -5, farZ);

    // a triangle straddling x = 2 at depth 10
    EXPECT_TRUE(M::IsHitTriangleAndQuad(V(0, 0, 10), V(4, 0, 10), V(0, 3, 10), n0, n1, f1, f0));
    // left of it
    EXPECT_FALSE(M::IsHitTriangleAndQuad(V(0, 0, 10), V(1, 0, 10), V(0, 3, 10), n0, n1, f1, f0));
    // straddling x = 2, but beyond the side's end at y = 5
    EXPECT_FALSE(M::IsHitTriangleAndQuad(V(0, 6, 10), V(4, 6, 10), V(0, 9, 10), n0, n1, f1, f0));
    // a big triangle that the side cuts without any triangle edge crossing it: the side's
    // own edges at x = 2, y = ±5 pass through the triangle
    EXPECT_TRUE(M::IsHitTriangleAndQuad(V(-100, -100, 10), V(100, -100, 10), V(0, 100, 10), n0, n1, f1, f0));

    const V q0(0, 0, 10), q1(4, 0, 10), q2(4, 4, 10), q3(0, 4, 10);
    EXPECT_TRUE(M::IsHitQuadAndQuad(q0, q1, q2, q3, n0, n1, f1, f0));
    EXPECT_TRUE(M::IsHitQuadAndQuad(n0, n1, f1, f0, q0, q1, q2, q3));
    EXPECT_FALSE(M::IsHitQuadAndQuad(V(3, 0, 10), V(4, 0, 10), V(4, 4, 10), V(3, 4, 10), n0, n1, f1, f0));
    // one quad inside another in the same plane, no edge crossing: no hit
    EXPECT_FALSE(M::IsHitQuadAndQuad(q0, q1, q2, q3, V(1, 1, 10), V(2, 1, 10), V(2, 2, 10), V(1, 2, 10)));
}

}  // namespace lu_math_util_test
