// The 2D value types: rectangles with signed edges, unions and toolkit conversions, and point and
// size arithmetic, norms and angles.

#include "toolbox/Geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>

using namespace luwx::geom;

namespace luwx::geom::__detail {
// The printers stand in the namespace of the templates so that argument-dependent lookup finds
// them when GoogleTest prints a failed comparison. Width and height are printed with their sign,
// which keeps a reversed rectangle recognisable.
template <class T>
std::ostream& operator<<(std::ostream& os, const TRect<T>& r)
{
    return os << "(" << r.Left() << ", " << r.Top() << ", " << r.Width() << ", " << r.Height() << ")";
}
template <class T>
std::ostream& operator<<(std::ostream& os, const TXYValue<T>& v)
{
    return os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace luwx::geom::__detail

// An empty class need not add any bytes to a type that derives from it.
static_assert(std::is_empty_v<CPSRTypeKeeper>);
// These values may be copied as plain bytes; a user-written copy constructor or a virtual function
// would break that.
static_assert(std::is_trivially_copyable_v<CRectF> && std::is_trivially_copyable_v<CPointF>);
// A fractional size must not turn into a toolkit size at all; the int types convert on request
// only, so that the toolkit's operators never compete with ours.
static_assert(!std::is_constructible_v<wxSize, CSizeF> && std::is_constructible_v<wxSize, CSizeI>);
static_assert(!std::is_constructible_v<wxRect, CRectF> && std::is_constructible_v<wxRect, CRectI>);
// Being constructible but not convertible is what makes a conversion explicit: is_convertible
// tests the implicit form only.
static_assert(!std::is_convertible_v<CSizeI, wxSize> && !std::is_convertible_v<CPointF, wxRealPoint>);
// A point difference is a vector; it becomes a size only when asked to.
static_assert(!std::is_convertible_v<CPointF, CSizeF>);

TEST(Rect, SignedEdgesAndTheAbsFamily)
{
    struct Case {
        CRectF rect;
        double right, bottom, absLeft, absRight, absTop, absBottom, absWidth, absHeight;
        CPointF center;
        CRectF normalized;
    };
    // Right is left plus signed width, here 10 + -4 = 6, so it can lie left of Left. The Abs
    // values order the two edges, 6 and 10, and the centre is 10 + -4 / 2 = 8 either way.
    const Case cases[] = {
        // negative width: the rectangle reaches left of its origin
        {CRectF(10, 10, -4, 6), 6, 16, 6, 10, 10, 16, 4, 6, CPointF(8, 13), CRectF(6, 10, 4, 6)},
        // width exactly 0: both Abs edges are the left edge
        {CRectF(10, 10, 0, 5), 10, 15, 10, 10, 10, 15, 0, 5, CPointF(10, 12.5), CRectF(10, 10, 0, 5)},
        {CRectF(1, 2, 3, 4), 4, 6, 1, 4, 2, 6, 3, 4, CPointF(2.5, 4), CRectF(1, 2, 3, 4)},
        // both negative: extends left and upwards
        {CRectF(0, 0, -2, -8), -2, -8, -2, 0, -8, 0, 2, 8, CPointF(-1, -4), CRectF(-2, -8, 2, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect);
        EXPECT_EQ(c.rect.Right(), c.right);
        EXPECT_EQ(c.rect.Bottom(), c.bottom);
        EXPECT_EQ(c.rect.AbsLeft(), c.absLeft);
        EXPECT_EQ(c.rect.AbsRight(), c.absRight);
        EXPECT_EQ(c.rect.AbsTop(), c.absTop);
        EXPECT_EQ(c.rect.AbsBottom(), c.absBottom);
        EXPECT_EQ(c.rect.AbsWidth(), c.absWidth);
        EXPECT_EQ(c.rect.AbsHeight(), c.absHeight);
        EXPECT_EQ(c.rect.Center(), c.center);
        // Normalize changes the rectangle it is called on, so it works on a copy of the constant
        // case.
        CRectF r = c.rect;
        EXPECT_EQ(r.Normalize(), c.normalized);
        EXPECT_EQ(r, c.normalized);  // in place as well as returned
    }
}

TEST(Rect, ApexFollowsTheSignedEdges)
{
    // The corners are numbered from the origin by way of the top right. With a width of -4 the
    // "right" corners are at x = 6, left of the origin.
    const CRectF r(10, 10, -4, 6);
    EXPECT_EQ(r.Apex(1), CPointF(6, 10));
    EXPECT_EQ(r.Apex(2), CPointF(6, 16));
    EXPECT_EQ(r.Apex(3), CPointF(10, 16));
    EXPECT_EQ(r.Apex(1), r.TopRight());
    EXPECT_EQ(r.Apex(2), r.BottomRight());
    EXPECT_EQ(r.Apex(3), r.BottomLeft());
    // Index 0 and indexes outside 0 to 3 give the origin corner.
    for (int i : {0, 4, -1, 100})
        EXPECT_EQ(r.Apex(i), CPointF(10, 10)) << i;
}

TEST(Rect, UnionIsNormalisedAndCountsZeroSizeAsItsOrigin)
{
    struct Case {
        CRectF a, b, expected;
    };
    // A rectangle of zero size is not skipped as empty: its origin counts, so (0,0,0,0) with
    // (5,5,1,1) spans 0 to 6. Reversed rectangles are put in order first: (10,10,-4,6) covers x 6
    // to 10 and y 10 to 16. The row that joins a rectangle with itself shows that equal inputs are
    // normalised as well.
    const Case cases[] = {
        {CRectF(0, 0, 0, 0), CRectF(5, 5, 1, 1), CRectF(0, 0, 6, 6)},
        {CRectF(5, 5, 1, 1), CRectF(0, 0, 0, 0), CRectF(0, 0, 6, 6)},
        {CRectF(10, 10, -4, 6), CRectF(0, 0, 1, 1), CRectF(0, 0, 10, 16)},
        {CRectF(1, 1, 2, 2), CRectF(5, 0, 1, 1), CRectF(1, 0, 5, 3)},
        {CRectF(0, 0, 10, 10), CRectF(2, 2, 1, 1), CRectF(0, 0, 10, 10)},
        {CRectF(10, 10, -4, 6), CRectF(10, 10, -4, 6), CRectF(6, 10, 4, 6)},
        {CRectF(0, 0, -3, -3), CRectF(-1, -1, -1, -1), CRectF(-3, -3, 3, 3)},
    };
    for (const auto& c : cases) {
        CRectF r = c.a;
        r |= c.b;
        EXPECT_EQ(r, c.expected) << c.a << " | " << c.b;
    }

    CRectF box(1, 1, 2, 2);
    // The box covers 1 to 3 on both axes; the point stretches x to -1..3 and y to 1..5, hence 4 by
    // 4.
    box |= CPointF(-1, 5);
    EXPECT_EQ(box, CRectF(-1, 1, 4, 4));
    // A default rectangle already contains the point (0, 0). To bound a set of points alone, start
    // from the first point and not from a default rectangle.
    CRectF fromDefault;
    fromDefault |= CPointF(3, 4);
    EXPECT_EQ(fromDefault, CRectF(0, 0, 3, 4));
}

TEST(Rect, ConstructionAndToolkitConversion)
{
    // The first point is the origin and the size is the signed difference, 2 - 5 = -3 by 7 - 5 =
    // 2; nothing is normalised.
    EXPECT_EQ(CRectF(CPointF(5, 5), CPointF(2, 7)), CRectF(5, 5, -3, 2));
    EXPECT_EQ(CRectF(CPointF(1, 2), CSizeF(3, 4)), CRectF(1, 2, 3, 4));
    EXPECT_EQ(CRectF(), CRectF(0, 0, 0, 0));
    EXPECT_EQ(CRectF(wxRect(1, -2, 30, 40)), CRectF(1, -2, 30, 40));

    const CRectI ri(3, 4, -5, 6);
    EXPECT_EQ(ri.Right(), -2);
    EXPECT_EQ(ri.Bottom(), 10);
    // The negative width passes through to the toolkit unchanged, so code that needs a positive
    // one has to normalise before converting.
    const wxRect wr(ri);
    EXPECT_EQ(wr, wxRect(3, 4, -5, 6));
}

TEST(PointAndSize, Arithmetic)
{
    // Integer division truncates towards zero: -7 / 2 is -3 and not -4, so results are symmetric
    // around zero.
    EXPECT_EQ(__detail::TXYValue<int>(-7, 7) / 2, __detail::TXYValue<int>(-3, 3));
    EXPECT_EQ(CSizeI(9, -9) / 4, CSizeI(2, -2));
    EXPECT_EQ(CPointF(1, 2) + CPointF(3, 5), CPointF(4, 7));
    EXPECT_EQ(CPointF(1, 2) - CPointF(3, 5), CPointF(-2, -3));
    EXPECT_EQ(-CPointF(1, -2), CPointF(-1, 2));
    EXPECT_EQ(CPointF(1, 2) * 3, CPointF(3, 6));
    EXPECT_EQ(0.5 * CPointF(1, 2), CPointF(0.5, 1));
    EXPECT_EQ(CPointF(1, 2) + CSizeF(10, 20), CPointF(11, 22));
    EXPECT_EQ(abs(CSizeF(-2, 3)), CSizeF(2, 3));
    EXPECT_EQ(abs(CSizeF(2, -0.5)), CSizeF(2, 0.5));

    CSizeF s(4, 5);
    // width() gives access to the stored value, so assigning to it changes the size itself.
    s.width() = 7;
    EXPECT_EQ(s, CSizeF(7, 5));
    EXPECT_EQ(s.height(), 5);
}

TEST(PointAndSize, NormsAnglesAndConversions)
{
    // GetNorm2 is the squared length, 9 + 16 = 25, while GetNorm takes the root.
    EXPECT_EQ(CPointF(3, 4).GetNorm2(), 25);
    EXPECT_EQ(CPointF(-3, 4).GetNorm(), 5);
    EXPECT_DOUBLE_EQ(CPointF(0, 1).Atan2(), M_PI / 2);
    EXPECT_DOUBLE_EQ(CPointF(-1, 0).Atan2(), M_PI);
    EXPECT_DOUBLE_EQ(CPointF(1, -1).Atan2(), -M_PI / 4);

    const wxRealPoint rp(CPointF(1.5, -2.5));
    EXPECT_EQ(rp, wxRealPoint(1.5, -2.5));
    const wxSize ws(CSizeI(640, 480));
    EXPECT_EQ(ws, wxSize(640, 480));
}

TEST(NormSpecVector, ScalesToLengthAndGivesZeroADirection)
{
    struct Case {
        CPointF v;
        double length;
        CPointF expected;
    };
    // The vector is scaled by length / norm: (3, 4) has norm 5, so length 10 doubles it. A zero
    // vector has no direction and would divide by zero; it is given the positive y axis instead. A
    // negative length reverses the direction.
    const Case cases[] = {
        {CPointF(0, 0), 5, CPointF(0, 5)},
        {CPointF(3, 4), 10, CPointF(6, 8)},
        {CPointF(-2, 0), 1, CPointF(-1, 0)},
        {CPointF(0, 7), -2, CPointF(0, -2)},
    };
    for (const auto& c : cases) {
        const CPointF r = NormSpecVector(c.v, c.length);
        EXPECT_NEAR(r.x, c.expected.x, 1e-12) << c.v;
        EXPECT_NEAR(r.y, c.expected.y, 1e-12) << c.v;
    }
}
