// Pencil, pen and Bézier strokes: their points, the curves, and how a build consumes the
// item's pending path scale.

#include "ComposerTestKit.h"

#include "composer/BuildContext.h"
#include "composer/PointShapes.h"
#include "model/items/LuLineItems.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

namespace stroke_test {

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using quillo_test::PointsNear;
using quillo_test::PointsOf;

namespace {

// Every build in these tests shares this context. Its root and page are null, so a stroke can draw
// only on what its own item holds.
const CInfo kInfo(nullptr, nullptr, nullptr, 0, 1, true);

// The scale is left pending on the item until a build consumes it; (1, 1) leaves the points as
// they were set.
template <class Item>
std::shared_ptr<Item> Stroke(double sx, double sy)
{
    auto item = Item::New();
    item->Set(ip_SizeF_X, 100.0);
    item->Set(ip_SizeF_Y, 100.0);
    item->SetPencilItemScale(CPointF(sx, sy));
    return item;
}

// Reads the raw list in hundredths of a pixel, so a point set at (10, 5) comes back as (1000,
// 500). An item with no list gives an empty result.
std::vector<CPointF> StoredPencil(const std::shared_ptr<CLuObj>& item)
{
    std::vector<CPointF> points;
    if (auto* list = item->GetPointFromList())
        for (const auto& p : *list)
            points.emplace_back(p->x, p->y);
    return points;
}

// Takes only p2, the anchor of each node, and leaves the handles out.
std::vector<CPointF> StoredAnchors(const std::shared_ptr<CLuObj>& item)
{
    std::vector<CPointF> points;
    if (auto* list = item->GetBezierPoints())
        for (const auto& p : *list)
            points.emplace_back(p->p2.x, p->p2.y);
    return points;
}

CPointF ScaleOf(const std::shared_ptr<CLuObj>& item)
{
    return CPointF(item->Get(ip_PencilItemScale_X), item->Get(ip_PencilItemScale_Y));
}

// A path node at the anchor (pixels) with both handles on it and unused.
void AddStraightNode(const std::shared_ptr<CLuObj>& item, CPointF anchor, int code = 0)
{
    // The order is handle before, anchor, handle after, each followed by its flag; false on a
    // handle makes it bend the curve.
    item->SetBezierPoints(anchor, true, anchor, true, anchor, true, code);
}

}  // namespace

TEST(Stroke, BezierCurvesGiveTheirMidpoints)
{
    // At 0.5 the cubic weighs its points 1, 3, 3, 1 over 8, so y is (30 + 30) / 8 = 7.5. The
    // quadratic weighs them 1, 2, 1 over 4, so y is 20 / 4 = 5.
    const auto cubic = GetBezierCurve4Point(CPointF(0, 0), CPointF(0, 10), CPointF(10, 10), CPointF(10, 0), 0.5);
    const auto quadratic = GetBezierCurve3Point(CPointF(0, 0), CPointF(5, 10), CPointF(10, 0), 0.5);
    EXPECT_TRUE(PointsNear({{5, 7.5}, {5, 5}}, {cubic, quadratic}, 1e-12));
}

// Folding must also reset the scale to (1, 1). Otherwise a second build would apply it again, and
// the x of 10 drawn at 20 would move to 40.
TEST(Stroke, PencilIsDrawnWithItsScaleWhichIsThenFoldedIntoTheStoredPoints)
{
    struct SCase {
        const char* what;
        CPointF scale;
        std::vector<CPointF> drawn;   // pixels
        std::vector<CPointF> stored;  // hundredths afterwards
    };
    // In the second case 1000 × 1.0005 is 1000.5, stored as 1001. The next build therefore draws
    // 10.01 instead of 10.005, which is why the repeat is compared within 0.006.
    const std::vector<SCase> cases = {
        {"twice as wide", {2, 1}, {{20, 5}, {40, 0}}, {{2000, 500}, {4000, 0}}},
        {"a scale just above 1 is still folded", {1.0005, 1}, {{10.005, 5}, {20.01, 0}}, {{1001, 500}, {2001, 0}}},
        {"no pending scale (0, as a new item stores)", {0, 0}, {{10, 5}, {20, 0}}, {{1000, 500}, {2000, 0}}},
        {"a scale that is no number counts as 1", {std::nan(""), 1}, {{10, 5}, {20, 0}}, {{1000, 500}, {2000, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Stroke<CLuPencilItem>(c.scale.x, c.scale.y);
        item->SetPointInList(10, 5, true);
        item->SetPointInList(20, 0, true);
        // The build changes the item, so the stored points and the scale are read only after it.
        const auto stroke = CLineStrip::Pencil(item, &kInfo);
        EXPECT_TRUE(PointsNear(c.drawn, PointsOf(stroke), 1e-4));  // the store keeps 16.16 fixed point
        EXPECT_TRUE(PointsNear(c.stored, StoredPencil(item), 0));
        EXPECT_TRUE(PointsNear({{1, 1}}, {ScaleOf(item)}, 0));
        // A second build draws the same stroke from the folded points.
        EXPECT_TRUE(PointsNear(c.drawn, PointsOf(CLineStrip::Pencil(item, &kInfo)), 0.006));
    }
}

TEST(Stroke, PenAndBezierItemsNeverGivenAScaleKeepTheirPoints)
{
    // Made with New because Stroke would set a scale. If an unset scale of 0 were used as a
    // factor, every anchor would collapse to (0, 0).
    auto pen = CLuPenItem::New();
    auto bezier = CLuBezierItem::New();
    for (const std::shared_ptr<CLuObj>& item : {std::shared_ptr<CLuObj>(pen), std::shared_ptr<CLuObj>(bezier)}) {
        AddStraightNode(item, CPointF(10, 20));
        AddStraightNode(item, CPointF(30, 40));
    }
    EXPECT_TRUE(PointsNear({{10, 20}, {30, 40}}, PointsOf(CLineStrip::Pen(pen, &kInfo)), 0));
    EXPECT_TRUE(PointsNear({{10, 20}, {30, 40}}, PointsOf(CBezierStrip::Bezier(bezier, &kInfo)), 0));
    // Read after both builds, to show that they left the stored anchors unchanged.
    EXPECT_TRUE(PointsNear({{1000, 2000}, {3000, 4000}}, StoredAnchors(pen), 0));
    EXPECT_TRUE(PointsNear({{1000, 2000}, {3000, 4000}}, StoredAnchors(bezier), 0));
}

TEST(Stroke, PenPiecesAreStraightOrTenCurvePointsAndKeepTheRepeatedAnchor)
{
    auto straight = Stroke<CLuPenItem>(1, 1);
    AddStraightNode(straight, CPointF(0, 0));
    AddStraightNode(straight, CPointF(10, 0));
    EXPECT_EQ(2u, PointsOf(CLineStrip::Pen(straight, &kInfo)).size());

    // The two handles facing each other are in use, so the piece is a curve. Points 0 to 10 lie at
    // tenths of the way along, and point 11 is the end anchor again, 12 in all.
    auto cubic = Stroke<CLuPenItem>(1, 1);
    cubic->SetBezierPoints(CPointF(0, 0), true, CPointF(0, 0), true, CPointF(0, 10), false, 0);
    cubic->SetBezierPoints(CPointF(10, 10), false, CPointF(10, 0), true, CPointF(10, 0), true, 0);
    const auto points = PointsOf(CLineStrip::Pen(cubic, &kInfo));
    // Stops the test here on a wrong count, since the next check indexes up to 11.
    ASSERT_EQ(12u, points.size());
    EXPECT_TRUE(PointsNear({{0, 0}, {5, 7.5}, {10, 0}, {10, 0}}, {points[0], points[5], points[10], points[11]}, 1e-9));
}

TEST(Stroke, BezierDropsRepeatsMarksBreaksAndCarriesTheCodes)
{
    // The codes all differ, so each one in the result can be traced to its node. A piece takes the
    // code of the node it ends at, so node 0's code 1 never appears.
    auto item = Stroke<CLuBezierItem>(1, 1);
    AddStraightNode(item, CPointF(0, 0), 1);
    AddStraightNode(item, CPointF(0, 0), 3);  // the same point again: dropped
    AddStraightNode(item, CPointF(10, 0), 4);
    AddStraightNode(item, CPointF(99, 99), 2);  // a break
    AddStraightNode(item, CPointF(20, 0), 5);
    const auto strip = std::dynamic_pointer_cast<CManyPointsShape>(CBezierStrip::Bezier(item, &kInfo));
    ASSERT_TRUE(strip);
    std::vector<CPointF> points;
    std::vector<int> codes;
    for (const auto& p : strip->GetPoints()) {
        points.emplace_back(p->p2.x, p->p2.y);
        codes.push_back(p->code);
    }
    // Piece 1 starts at (0, 0) with node 1's code 3; piece 2 would start at (0, 0) again with
    // code 4 (a repeat: dropped); node 3 is a break; piece 4 starts where piece 2 ended,
    // (10, 0), with code 5; the last anchor (20, 0) carries the last node's code 5.
    EXPECT_TRUE(PointsNear({{0, 0}, {0, 0}, {10, 0}, {20, 0}}, points, 0));
    // The 2 marks the break, whose entry sits at (0, 0) and not at its node's (99, 99).
    EXPECT_EQ((std::vector<int>{3, 2, 5, 5}), codes);
}

}  // namespace stroke_test
