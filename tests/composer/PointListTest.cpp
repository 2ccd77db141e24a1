// Point lists of shapes: built again with the same coordinates they share the points made
// before, bit for bit equal or not at all, and a point changed in place is never handed out.

#include "composer/PageImage.h"
#include "composer/PointShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace NImageBuilder;
using luwx::geom::CPointF;

namespace {

CBezierPointVector Made(const CPointVector& coordinates)
{
    CBezierPointVector points;
    CManyPointsShape::AppendPoints(points, coordinates);
    return points;
}

}  // namespace

TEST(PointList, TheSameCoordinatesShareThePointsMadeBeforeAndOthersGetTheirOwn)
{
    const CPointVector square{{-7.25, -3.5}, {7.25, -3.5}, {7.25, 3.5}, {-7.25, 3.5}};
    const auto first = Made(square);
    ASSERT_EQ(4u, first.size());
    for (std::size_t i = 0; i < square.size(); ++i) {
        ASSERT_TRUE(first[i]);
        EXPECT_EQ(square[i].x, first[i]->p2.x);
        EXPECT_EQ(square[i].y, first[i]->p2.y);
        EXPECT_TRUE(first[i]->p2.flag);
        EXPECT_EQ(0, first[i]->code);
    }
    EXPECT_EQ(first, Made(square));  // the very point objects

    // A list that differs anywhere, in length or by the sign of a zero, has points of its own.
    struct Case {
        const char* what;
        CPointVector coordinates;
    };
    const Case others[] = {
        {"a longer list", {{-7.25, -3.5}, {7.25, -3.5}, {7.25, 3.5}, {-7.25, 3.5}, {-7.25, -3.5}}},
        {"one coordinate", {{-7.25, -3.5}, {7.25, -3.5}, {7.25, 3.25}, {-7.25, 3.5}}},
        {"the order", {{7.25, -3.5}, {-7.25, -3.5}, {7.25, 3.5}, {-7.25, 3.5}}},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.what);
        const auto points = Made(c.coordinates);
        ASSERT_EQ(c.coordinates.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NE(first[std::min(i, first.size() - 1)], points[i]);
            EXPECT_EQ(c.coordinates[i].x, points[i]->p2.x);
            EXPECT_EQ(c.coordinates[i].y, points[i]->p2.y);
        }
    }
    const auto zero = Made({{0.0, 1}, {2, 3}});
    const auto negativeZero = Made({{-0.0, 1}, {2, 3}});
    EXPECT_NE(zero[0], negativeZero[0]);
    EXPECT_TRUE(std::signbit(negativeZero[0]->p2.x));
    EXPECT_FALSE(std::signbit(zero[0]->p2.x));
}

TEST(PointList, APointChangedInPlaceIsNotHandedOutAgain)
{
    const CPointVector line{{1.5, 2.5}, {3.5, 4.5}, {5.5, 6.5}};
    // Each way a shared point may have been changed since it was made.
    struct Case {
        const char* what;
        void (*change)(BezierPoint&);
    };
    const Case cases[] = {
        {"the main point", [](BezierPoint& p) { p.p2.x = 9; }},
        {"its flag", [](BezierPoint& p) { p.p2.flag = false; }},
        {"the code", [](BezierPoint& p) { p.code = 2; }},
        {"a control point", [](BezierPoint& p) { p.p3.y = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto changed = Made(line);
        c.change(*changed[1]);
        const auto again = Made(line);
        ASSERT_EQ(3u, again.size());
        EXPECT_NE(changed[1], again[1]);
        EXPECT_EQ(3.5, again[1]->p2.x);
        EXPECT_EQ(4.5, again[1]->p2.y);
        EXPECT_TRUE(again[1]->p2.flag);
        EXPECT_EQ(0, again[1]->code);
        EXPECT_EQ(0, again[1]->p3.y);
        EXPECT_EQ(again, Made(line));  // the fresh points are the ones shared from now on
    }
}

TEST(PointList, ShapesBuiltAgainFromRecipesHoldEqualPointsThatTheModelReuseTakesForTheSame)
{
    const auto points = std::make_shared<CPointVector>(CPointVector{{0, 0}, {10, 0}, {10, 5}});
    const auto a = CConvexPolygon::FromRecipe(points);
    const auto b = CConvexPolygon::FromRecipe(points);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(static_cast<CManyPointsShape&>(*a).GetPoints(), static_cast<CManyPointsShape&>(*b).GetPoints());
    EXPECT_TRUE(Makes3DModelLike(*a, *b));
    // A different point list is compared point by point.
    const auto c = CConvexPolygon::FromRecipe(std::make_shared<CPointVector>(CPointVector{{0, 0}, {10, 0}, {10, 6}}));
    EXPECT_FALSE(Makes3DModelLike(*a, *c));
}
