// The line of a pen path on the stage: anchors, the ten samples of a curved segment, the last
// anchor once more; one point gives one vertex and an empty path nothing.

#include "canvas/MainCanvasImpl.h"
#include "composer/PointShapes.h"
#include "model/store/LuObjTypes.h"

#include <gtest/gtest.h>

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;

namespace {

// A Bézier point with its anchor and optional controls, in item units (stored in hundredths).
std::shared_ptr<BezierPoint> Point(CPointF anchor, std::optional<CPointF> in = {}, std::optional<CPointF> out = {})
{
    // p1 holds the incoming control, p2 the anchor and p3 the outgoing control. An anchor at (10,
    // 0) is stored as (1000, 0), and PathLine brings it back to item units.
    auto p = std::make_shared<BezierPoint>();
    p->p2 = ListPoint(anchor.x * 100, anchor.y * 100, true);
    // A missing control is stored as (0, 0) with the third argument true. The flag is needed
    // because (0, 0) is also a valid control position.
    p->p1 = ListPoint(in ? in->x * 100 : 0, in ? in->y * 100 : 0, !in);
    p->p3 = ListPoint(out ? out->x * 100 : 0, out ? out->y * 100 : 0, !out);
    return p;
}

void ExpectNear(const CPointF& a, const CPointF& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}

}  // namespace

TEST(PenPathLine, StraightThenCubicSegmentGivesAnchorAnchorTenSamplesLastAnchor)
{
    // Item at (100, 200): the matrix moves every point by that.
    const C2DMatrix matrix(1, 0, 100, 0, 1, 200);
    // The first segment has no control on either side and stays straight. The second has the
    // middle point's outgoing control and the last point's incoming one, which makes it cubic.
    const std::vector<std::shared_ptr<BezierPoint>> path = {
        Point({0, 0}), Point({10, 0}, std::nullopt, CPointF(15, -5)), Point({30, 10}, CPointF(25, 15))};
    const NPenPath::SPathLine line = NPenPath::PathLine(path, matrix);

    // 13 is two anchors, ten samples and the last anchor again. The assertion also protects the
    // indexing below.
    ASSERT_EQ(line.vertices.size(), 13u);
    ExpectNear(line.vertices[0], {100, 200}, "first anchor");
    ExpectNear(line.vertices[1], {110, 200}, "second anchor");
    for (int i = 0; i < 10; ++i) {
        // Samples run from t = 0.1 to 1.0. The start at t = 0 is left out because the anchor at
        // index 1 already covers it. The expected control points are moved by the matrix too: (15,
        // -5) becomes (115, 195).
        const double t = 0.1 * (i + 1);
        const CPointF expected = NImageBuilder::GetBezierCurve4Point({110, 200}, {115, 195}, {125, 215}, {130, 210}, t);
        EXPECT_NEAR(line.vertices[2 + i].x, expected.x, 1e-6) << i;
        EXPECT_NEAR(line.vertices[2 + i].y, expected.y, 1e-6) << i;
    }
    ExpectNear(line.vertices[11], {130, 210}, "the tenth sample ends on the last anchor");
    ExpectNear(line.vertices[12], {130, 210}, "last anchor");
    // Anchors are listed once each, without samples or the repeated end.
    ASSERT_EQ(line.anchors.size(), 3u);
    ExpectNear(line.anchors[2], {130, 210}, "last anchor");
}

TEST(PenPathLine, OneControlMakesAQuadraticAndNoneAStraightSegment)
{
    const std::vector<std::shared_ptr<BezierPoint>> path = {Point({0, 0}), Point({20, 0}, CPointF(10, 10)),
                                                            Point({40, 0})};
    const NPenPath::SPathLine line = NPenPath::PathLine(path, C2DMatrix());
    ASSERT_EQ(line.vertices.size(), 1u + 10u + 1u + 1u);
    // Samples start at index 1 with t = 0.1, so index 5 is t = 0.5: half of (10, 10) plus a
    // quarter of (20, 0) gives (10, 5).
    const CPointF middle = NImageBuilder::GetBezierCurve3Point({0, 0}, {10, 10}, {20, 0}, 0.5);
    EXPECT_NEAR(line.vertices[5].x, middle.x, 1e-6);
    EXPECT_NEAR(line.vertices[5].y, middle.y, 1e-6);
    ExpectNear(line.vertices[11], {20, 0}, "straight segment starts at its anchor");
    ExpectNear(line.vertices[12], {40, 0}, "and adds nothing before the end");
}

TEST(PenPathLine, OnePointGivesOneVertexAndAnEmptyPathNothing)
{
    // With a single point the closing anchor is not added a second time.
    const NPenPath::SPathLine one = NPenPath::PathLine({Point({3, 4})}, C2DMatrix());
    ASSERT_EQ(one.vertices.size(), 1u);
    ASSERT_EQ(one.anchors.size(), 1u);
    ExpectNear(one.vertices[0], {3, 4}, "the point");
    const NPenPath::SPathLine none = NPenPath::PathLine({}, C2DMatrix());
    EXPECT_TRUE(none.vertices.empty());
    EXPECT_TRUE(none.anchors.empty());
}
