#pragma once
// Geometry questions of the 3D engine: face normals, angles, planes against points, lines and
// segments, points in convex polygons, and the segment tests behind pick rays and selection
// boxes.
//
// A plane is a point on it and a normal (p0, n); a line is a point and a direction (l0, d),
// unbounded both ways; a segment is its two ends (a, b). Only x, y and z of the arguments are
// read, vectors made here have w 1, and the arithmetic is single precision unless a function
// says otherwise.

#include "render3d/LU3DVector.h"

class wxLUMathUtil {
public:
    // Degrees to radians and back, multiplied in double precision.
    static float DEG_TO_RAD(float degrees);
    static float RAD_TO_DEG(float radians);

    // The unit normal of the triangle a, b, c: towards the side from which the corners run
    // counter-clockwise (right-handed). Collinear corners give (0, 0, 0).
    static void GetNormalFrom3Vertex(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                     wxLU3DVector& out);
    // The unit normal of the quad a, b, c, d, from the split along whichever diagonal gives
    // the two halves that agree better.
    static void GetNormalFrom4Vertex(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                     const wxLU3DVector& d, wxLU3DVector& out);
    // The angle between u and v, 0..π; 0 when either is (nearly) zero.
    static float GetRadianFrom2Vector(const wxLU3DVector& u, const wxLU3DVector& v);
    // Where the line meets the plane, behind l0 as well as ahead of it. False, and out left as
    // it is, when the line runs parallel to the plane (|n·d| < 1e-5).
    static bool GetIntersectionFromPlaneAndLine(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& l0,
                                                const wxLU3DVector& d, wxLU3DVector& out);
    // b continues the direction from a straight on to c (a repeated point counts as straight);
    // a c that doubles back along the line does not.
    static bool IsOnSameLine(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c);
    // u and v point the same way, within 0.00001 degree; opposite directions do not.
    static bool IsParallel(const wxLU3DVector& u, const wxLU3DVector& v);
    // The distance of q from the plane, never negative; 0 for a zero normal.
    static float GetDistancePlaneAndPoint(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& q);
    // 1 on the side n points to, -1 on the other side, 0 on the plane (and for NaN).
    static int GetPlaneAndPointSideJudge(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& q);
    // The segment a-b meets the plane; a segment touching or lying in the plane does.
    static bool IsPenetratedPlane(const wxLU3DVector& p0, const wxLU3DVector& n, const wxLU3DVector& a,
                                  const wxLU3DVector& b);
    // p, taken to lie in the polygon's plane, is inside the convex polygon or on its edges;
    // either winding. A polygon whose corners are collinear rejects no point.
    static bool IsPointWithinTriangle(const wxLU3DVector& p, const wxLU3DVector& a, const wxLU3DVector& b,
                                      const wxLU3DVector& c);
    static bool IsPointWithinQuad(const wxLU3DVector& p, const wxLU3DVector& a, const wxLU3DVector& b,
                                  const wxLU3DVector& c, const wxLU3DVector& d);
    // The segment a-b passes through the convex quad or the triangle, whose plane is that of
    // its first three corners. A segment running along that plane (within the tolerance of
    // GetIntersectionFromPlaneAndLine) does not pass through, and nothing passes through a
    // polygon whose first three corners lie on one line.
    static bool IsPenetratedQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                 const wxLU3DVector& q3, const wxLU3DVector& a, const wxLU3DVector& b);
    static bool IsPenetratedTriangle(const wxLU3DVector& t0, const wxLU3DVector& t1, const wxLU3DVector& t2,
                                     const wxLU3DVector& a, const wxLU3DVector& b);
    // An edge of either quad passes through the other. A quad lying wholly inside the other,
    // with no edge crossing, does not hit.
    static bool IsHitQuadAndQuad(const wxLU3DVector& a0, const wxLU3DVector& a1, const wxLU3DVector& a2,
                                 const wxLU3DVector& a3, const wxLU3DVector& b0, const wxLU3DVector& b1,
                                 const wxLU3DVector& b2, const wxLU3DVector& b3);
    // An edge of the triangle passes through the quad or an edge of the quad through the
    // triangle.
    static bool IsHitTriangleAndQuad(const wxLU3DVector& t0, const wxLU3DVector& t1, const wxLU3DVector& t2,
                                     const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                     const wxLU3DVector& q3);
};
