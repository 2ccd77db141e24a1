// Pen paths and line ends without a window: the segment hit test, inserting and deleting
// anchors, re-fitting, the anchor tools' edits and drag shapes, the pen creation tool, line ends.

#include "canvas/PenPath.h"
#include "canvas/PenTools.h"
#include "canvas/SelectionHitTest.h"
#include "canvas/StageController.h"

#include "../commands/CommandTestKit.h"
#include "../commands/PlacedItemKit.h"
#include "commands/ReplaceItems.h"
#include "composer/PointShapes.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include "canvas/PenTestKit.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NPenPath;
using namespace quillo_test;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

// Reads size, position and matrix through the item's geometry interface. It returns a reference,
// so calling it again after an edit shows the edited state of the same item.
ILuGeometry& G(const std::shared_ptr<CLuPenItem>& pen)
{
    return Geometry(pen);
}

// The matrix arguments run row by row, so the offsets are the third and the sixth.
// Translation(100, 100) takes the item-frame point (-50, 0) to the page point (50, 100).
C2DMatrix Translation(double x, double y)
{
    return C2DMatrix(1, 0, x, 0, 1, y);
}

}  // namespace

// --- the segment hit test ---

TEST(PenPath, SegmentToleranceIsTwoPointOnePixelsMeasuredToTheNearestPartOfTheSegment)
{
    // The distances are in the points' own units and the limit is 2.1 / scale. For the diagonal
    // from (0, 0) to (100, 100), (60, 40) lies 20 / √2 = 14.1 away and is far, while (51, 49) lies
    // 1.41 away and is near.
    struct Row {
        double scale;
        CPointF p, a, b;
        bool near;
    } rows[] = {
        // 2.1 pixels at scale 2 are 1.05 units; at 0.5, 4.2; a scale of 0 counts as 1.
        {2, {50, 1.04}, {0, 0}, {100, 0}, true},
        {2, {50, 1.06}, {0, 0}, {100, 0}, false},
        {0.5, {50, -4.19}, {0, 0}, {100, 0}, true},
        {0.5, {50, 4.21}, {0, 0}, {100, 0}, false},
        {0, {50, 2.09}, {0, 0}, {100, 0}, true},
        {0, {50, 2.11}, {0, 0}, {100, 0}, false},
        // 2 pixels above and below a horizontal segment are near, 2.2 not.
        {1, {30, -2}, {0, 0}, {100, 0}, true},
        {1, {30, 2}, {0, 0}, {100, 0}, true},
        {1, {30, 2.2}, {0, 0}, {100, 0}, false},
        // Vertical and slanted segments.
        {1, {2, 50}, {0, 0}, {0, 100}, true},
        {1, {60, 40}, {0, 0}, {100, 100}, false},
        {1, {51, 49}, {0, 0}, {100, 100}, true},
        // Beyond an end the distance is to that end: 1.5 from the line, 2.12 from the end.
        {1, {-1.5, 1.5}, {0, 0}, {100, 0}, false},
        {1, {101.5, 1.5}, {0, 0}, {100, 0}, false},
        {1, {101, 1}, {0, 0}, {100, 0}, true},
        // The ends themselves.
        {1, {0, 0}, {0, 0}, {100, 0}, true},
        {1, {100, 0}, {0, 0}, {100, 0}, true},
        // A segment of zero length is measured to its point.
        {1, {6, 5}, {5, 5}, {5, 5}, true},
        {1, {5, 7.2}, {5, 5}, {5, 5}, false},
        {1, {50, 5}, {5, 5}, {5, 5}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsNearPointAndLine(r.p, r.a, r.b, r.scale), r.near)
            << "scale " << r.scale << " p (" << r.p.x << ", " << r.p.y << ")";
}

TEST(PenPath, HoverArmsDeletionOnlyFromThreeAnchorsAndInsertionOnTheSegmentUnderThePointer)
{
    // The item's origin is at (100, 100) on the page, so the anchors at x = -50, 0 and 50 are
    // under the page points x = 50, 100 and 150. HoverPen gets its pointer in page coordinates.
    const C2DMatrix m = Translation(100, 100);
    const Nodes two{Node({-50, 0}), Node({50, 0})};
    const Nodes three{Node({-50, 0}), Node({0, 0}), Node({50, 0})};
    // Two anchors: the anchor is not offered, its segment is (straight: parameter 99).
    SPenHover h = HoverPen(two, m, CPointF(52, 101), 1);
    // The pointer is only 2.2 units from the anchor at page (50, 100), which would be close enough
    // to delete it, but a path of two anchors must keep both. The hover falls through to state 2,
    // insertion.
    EXPECT_EQ(h.state, 2);
    EXPECT_EQ(h.index, 1);
    EXPECT_EQ(h.param, 99.0);
    // The offset is the pointer less the item position: 52 - 100 and 101 - 100. AddAnchorPoint
    // takes its click in this same form.
    EXPECT_POINT(h.offset, -48, 1, 1e-12);
    // Three anchors: within 7 pixels of the middle one deletes it.
    h = HoverPen(three, m, CPointF(104, 104), 1);
    // State 3 offers deletion. The pointer is 4·√2 = 5.7 units from the middle anchor, inside the
    // 7 pixels, and the anchor is reported by its number counted from 1.
    EXPECT_EQ(h.state, 3);
    EXPECT_EQ(h.index, 2);
    // At zoom 2 the same point is 11.3 pixels away: the segment it lies beside is not near.
    EXPECT_EQ(HoverPen(three, m, CPointF(104, 104), 2).state, 0);
    // Past the middle, on the second segment.
    h = HoverPen(three, m, CPointF(130, 100), 1);
    // (130, 100) is 30 units from the middle anchor and 20 from the last, so neither is offered
    // for deletion. Segments also count from 1: segment 2 runs from the second anchor to the
    // third.
    EXPECT_EQ(h.state, 2);
    EXPECT_EQ(h.index, 2);
    // A curved segment gives the parameter of the first chord near the pointer.
    const Nodes curved{Node({0, 0}, {}, CPointF(0, 100)), Node({100, 0}, CPointF(100, 100))};
    // The pointer is placed exactly on the curve at one of the sampling steps, so the distance to
    // the nearby chords is practically zero and the check is about which parameter comes back.
    const CPointF mid = SegmentPoint(curved[0], curved[1], SampleSteps()[4]);
    h = HoverPen(curved, C2DMatrix(), mid, 1);
    EXPECT_EQ(h.state, 2);
    EXPECT_NEAR(h.param, 0.5, 1e-9);
}

// --- inserting ---

TEST(PenPath, InsertingIntoAStraightSegmentAddsAHandlelessCornerAtTheClickAndLeavesTheNeighbours)
{
    // Turned a quarter: the click offset is mapped back into the item's frame.
    auto pen = PenItem({200, 100}, {100, 0}, {Node({-50, 0}), Node({50, 0})}, M_PI / 2);
    const Nodes before = ReadNodes(*pen);
    // A quarter turn takes (x, y) to (-y, x), so the click offset (-1, 10) on the page is (10, 1)
    // in the item's frame. The parameter 99 is what the hover reports for a straight segment; it
    // lies outside 0 … 1 and is no position on a curve.
    ASSERT_TRUE(AddAnchorPoint(*pen, 1, 99.0, CPointF(-1, 10)));
    const Nodes after = ReadNodes(*pen);
    ASSERT_EQ(after.size(), 3u);
    // The new anchor takes the click itself and not its foot on the segment: y is 1 although the
    // old segment runs along y = 0.
    EXPECT_POINT(after[1].anchor, 10, 1, 1e-9);
    EXPECT_TRUE(after[1].anchorFlag);
    EXPECT_FALSE(after[1].inPresent);
    EXPECT_FALSE(after[1].outPresent);
    EXPECT_EQ(after[1].code, code_Middle);
    // The insertion shifts the old second anchor from index 1 to index 2, so after[2] is compared
    // with before[1]. The comparison is exact: an insertion that re-based the neighbours would
    // fail here.
    for (int i : {0, 2}) {
        const SNode& was = before[i == 0 ? 0 : 1];
        EXPECT_EQ(after[i].anchor, was.anchor);
        EXPECT_EQ(after[i].code, was.code);
        EXPECT_EQ(after[i].anchorFlag, was.anchorFlag);
    }
}

TEST(PenPath, SplittingACubicAtItsCurvePointKeepsTheCurveAndGivesTheRebuiltNeighboursCodeZero)
{
    // The first anchor has an out-control and the second an in-control. With both facing controls
    // present the segment is a cubic.
    const Nodes nodes{Node({-50, 0}, {}, CPointF(-30, 40)), Node({50, 0}, CPointF(30, 40))};
    auto pen = PenItem({300, 200}, {100, 30}, nodes);
    const Nodes original = ReadNodes(*pen);
    const double t = SampleSteps()[2];
    // SegmentPoint works in the item's frame. This item is not turned, so the same coordinates
    // also serve as the offset from its position that AddAnchorPoint expects.
    const CPointF curvePoint = SegmentPoint(original[0], original[1], t);
    // The click is the curve point, as an offset from the item position.
    ASSERT_TRUE(AddAnchorPoint(*pen, 1, t, curvePoint));
    const Nodes split = ReadNodes(*pen);
    ASSERT_EQ(split.size(), 3u);
    // Splitting a cubic shortens the facing control of both neighbours, so both are rebuilt, and a
    // rebuilt anchor gets code_Middle even at the end of the path. Position in the list, not the
    // code, therefore tells which anchor is first or last.
    EXPECT_EQ(split[0].code, code_Middle);
    EXPECT_EQ(split[2].code, code_Middle);
    EXPECT_FALSE(split[0].anchorFlag);
    EXPECT_TRUE(split[1].inPresent && split[1].outPresent);
    // Sampled before and after: equal within the hundredths the store keeps.
    for (int k = 0; k <= 20; ++k) {
        // The two new pieces each run over 0 … 1, so u has to be rescaled before they are sampled.
        // If t were 0.3, u = 0.65 of the old curve would be the second piece at 0.35 / 0.7 = 0.5.
        const double u = k / 20.0;
        const CPointF want = SegmentPoint(original[0], original[1], u);
        const CPointF got =
            u <= t ? SegmentPoint(split[0], split[1], u / t) : SegmentPoint(split[1], split[2], (u - t) / (1 - t));
        EXPECT_NEAR(got.x, want.x, 0.01) << u;
        EXPECT_NEAR(got.y, want.y, 0.01) << u;
    }
}

TEST(PenPath, SplittingAQuadraticKeepsTheHalfOnTheControlSideAndMakesTheOtherCubic)
{
    const double t = SampleSteps()[3];
    // A quadratic has one control, which may belong to either end of the segment. The two rows put
    // it on the second and on the first anchor, because that decides which half comes out exact
    // and which neighbour is rebuilt.
    struct Row {
        const char* name;
        Nodes nodes;
        // Whether the exact half is the one before the new anchor (and the anchor after it the
        // one rebuilt).
        bool exactBefore;
    } rows[] = {
        {"through the next anchor's in-control", {Node({-50, 0}), Node({50, 0}, CPointF(0, 60))}, true},
        {"through the first anchor's out-control", {Node({-50, 0}, {}, CPointF(0, 60)), Node({50, 0})}, false},
    };
    for (const Row& r : rows) {
        auto pen = PenItem({0, 0}, {100, 30}, r.nodes);
        const Nodes original = ReadNodes(*pen);
        const CPointF curvePoint = SegmentPoint(original[0], original[1], t);
        ASSERT_TRUE(AddAnchorPoint(*pen, 1, t, curvePoint)) << r.name;
        const Nodes split = ReadNodes(*pen);
        ASSERT_EQ(split.size(), 3u) << r.name;
        // The neighbour on the rebuilt side gets code_Middle, as in the cubic split. The one on
        // the exact side is left alone and keeps its end code, code_First or code_Last.
        EXPECT_EQ(split[r.exactBefore ? 2 : 0].code, code_Middle) << r.name;
        EXPECT_EQ(split[r.exactBefore ? 0 : 2].code, r.exactBefore ? code_First : code_Last) << r.name;
        for (int k = 0; k <= 10; ++k) {
            const double v = k / 10.0;
            // v runs over the exact half alone and is mapped back to the undivided curve: 0 … t
            // when that half comes first, t … 1 when it comes second. The other half is not
            // sampled here.
            const double u = r.exactBefore ? v * t : t + v * (1 - t);
            const CPointF want = SegmentPoint(original[0], original[1], u);
            const CPointF got =
                r.exactBefore ? SegmentPoint(split[0], split[1], v) : SegmentPoint(split[1], split[2], v);
            EXPECT_NEAR(got.x, want.x, 0.01) << r.name << " " << v;
            EXPECT_NEAR(got.y, want.y, 0.01) << r.name << " " << v;
        }
    }
}

TEST(PenPath, InsertingLeavesThePathAloneForAnIndexOutsideItOrAnObjectThatIsNoPen)
{
    auto pen = PenItem({0, 0}, {100, 0}, {Node({-50, 0}), Node({50, 0})});
    // Two anchors have one segment, number 1. Indexes 0 and 2 test the refusal just below and just
    // above the valid range, and the path must keep its two anchors after both.
    EXPECT_FALSE(AddAnchorPoint(*pen, 0, 0.5, CPointF(0, 0)));
    EXPECT_FALSE(AddAnchorPoint(*pen, 2, 0.5, CPointF(0, 0)));
    EXPECT_EQ(ReadNodes(*pen).size(), 2u);
    auto line = CLuStraightItem::New();
    EXPECT_FALSE(AddAnchorPoint(*line, 1, 0.5, CPointF(0, 0)));
}

// --- deleting and re-fitting ---

TEST(PenPath, DeletingAnInteriorPointThatKeepsTheBoxChangesNothingElse)
{
    // The box moves by 0.1 at most: the middle anchor lies 0.05 beyond the others' box, whose
    // corners move by 0.025 each.
    auto pen = PenItem({100, 100}, {100, 20.05}, {Node({-50, -10}), Node({0, 10.05}), Node({50, 10})});
    // The size is read before the deletion because the remaining anchors span only 20 in height
    // while the item is 20.05 high. A re-fit would show up as a changed size.
    const CSizeF size = G(pen).GetSize();
    ASSERT_TRUE(DeleteAnchorPoint(*pen, 2));
    EXPECT_EQ(G(pen).GetSize(), size);
    EXPECT_EQ(G(pen).GetPos(), CPointF(100, 100));
    const Nodes after = ReadNodes(*pen);
    ASSERT_EQ(after.size(), 2u);
    // The anchors keep their coordinates to the last digit. Had the item been centred on the new
    // box, they would have moved by 0.025 in y.
    EXPECT_POINT(after[0].anchor, -50, -10, 1e-12);
    EXPECT_POINT(after[1].anchor, 50, 10, 1e-12);
}

TEST(PenPath, DeletingAnEndRecentresTheItemAndThePathStaysPutOnThePage)
{
    auto pen = PenItem({100, 100}, {100, 20},
                       {Node({-50, -10}), Node({0, 10}, CPointF(-10, 10), CPointF(10, 10)), Node({50, -10})});
    // The page positions are recorded first because the deletion changes both the item position
    // and the local coordinates. Only their combination, the place on the page, has to stay the
    // same.
    const auto pageBefore = PageAnchors(pen);
    ASSERT_TRUE(DeleteAnchorPoint(*pen, 3));
    // The rest spans x −50 … 0 and y −10 … 10 (the quadratic stays inside): centre (−25, 0).
    EXPECT_EQ(G(pen).GetSize(), CSizeF(50, 20));
    // The position moves by the new box's centre, (-25, 0): 100 - 25 = 75. Every remaining local
    // coordinate is shifted by the opposite amount, which cancels out on the page.
    EXPECT_EQ(G(pen).GetPos(), CPointF(75, 100));
    const Nodes after = ReadNodes(*pen);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_POINT(after[0].anchor, -25, -10, 1e-12);
    EXPECT_POINT(after[1].anchor, 25, 10, 1e-12);
    EXPECT_POINT(after[1].in, 15, 10, 1e-12);
    // The controls are re-based with their anchor, here from x = 10 to x = 35. This out-control
    // lies beyond the half width of 25: with no segment after the last anchor it shapes no curve
    // and does not widen the box.
    EXPECT_POINT(after[1].out, 35, 10, 1e-12);
    const auto pageAfter = PageAnchors(pen);
    EXPECT_POINT(pageAfter[0], pageBefore[0].x, pageBefore[0].y, 1e-9);
    EXPECT_POINT(pageAfter[1], pageBefore[1].x, pageBefore[1].y, 1e-9);
}

TEST(PenPath, DeletingTheFirstPointKeepsTheNewFirstPointsCodeAndNeverGoesBelowTwo)
{
    auto pen = PenItem({0, 0}, {100, 0}, {Node({-50, 0}), Node({0, 0}), Node({50, 0})});
    ASSERT_TRUE(DeleteAnchorPoint(*pen, 1));
    Nodes after = ReadNodes(*pen);
    ASSERT_EQ(after.size(), 2u);
    // The second anchor moves up to first place without being given a new code, so the path now
    // starts with code_Middle.
    EXPECT_EQ(after[0].code, code_Middle);
    EXPECT_EQ(after[1].code, code_Last);
    // Index 1 is valid, so this refusal comes from the count: two anchors are the least a path
    // keeps.
    EXPECT_FALSE(DeleteAnchorPoint(*pen, 1));
    // Here the count would allow a deletion, but index 4 is past the last of three anchors.
    EXPECT_FALSE(DeleteAnchorPoint(*PenItem({0, 0}, {100, 0}, {Node({-50, 0}), Node({0, 0}), Node({50, 0})}), 4));
    EXPECT_EQ(ReadNodes(*pen).size(), 2u);
}

// --- the anchor tools' edits ---

TEST(PenPath, DraggingTheRightHandAnchorThirtyUnitsWidensTheItemAndRebasesEveryPoint)
{
    auto pen = PenItem({200, 100}, {100, 20}, {Node({-50, 0}), Node({0, -10}), Node({50, 10})});
    const auto pageBefore = PageAnchors(pen);
    // The target is a page point: (280, 110) is (80, 10) in the frame of an item at (200, 100),
    // and the anchor came from (50, 10). MovedPoint returns a changed list and leaves the item
    // alone until ApplyNodes writes it and fits the box.
    const auto moved = MovedPoint(ReadNodes(*pen), G(pen).GetMatrix(), 3, part_Anchor, CPointF(280, 110));
    ASSERT_TRUE(moved);
    ASSERT_TRUE(ApplyNodes(*pen, *moved));
    // The anchors now span x -50 … 80 and y -10 … 10, giving 130 by 20. The centre lies at x = 15
    // of the old frame, which moves the item from 200 to 215.
    EXPECT_EQ(G(pen).GetSize(), CSizeF(130, 20));
    EXPECT_EQ(G(pen).GetPos(), CPointF(215, 100));
    const auto pageAfter = PageAnchors(pen);
    EXPECT_POINT(pageAfter[0], pageBefore[0].x, pageBefore[0].y, 1e-9);
    EXPECT_POINT(pageAfter[1], pageBefore[1].x, pageBefore[1].y, 1e-9);
    EXPECT_POINT(pageAfter[2], 280, 110, 1e-9);
}

TEST(PenPath, AnchorAndHandleDragsMoveControlsAsTheToolsPromise)
{
    const C2DMatrix m = Translation(100, 100);
    // A smooth anchor at the origin: in-control 10 long, out-control 20 long.
    const Nodes nodes{Node({-50, 0}), Node({0, 0}, CPointF(-10, 0), CPointF(20, 0)), Node({50, 0})};
    // The anchor: both controls follow it.
    auto a = MovedPoint(nodes, m, 2, part_Anchor, CPointF(105, 103));
    ASSERT_TRUE(a);
    // The page point (105, 103) is (5, 3) in the item's frame. The anchor moved by that much from
    // the origin, and the controls shift by the same amount and keep their lengths.
    EXPECT_POINT((*a)[1].anchor, 5, 3, 1e-12);
    EXPECT_POINT((*a)[1].in, -5, 3, 1e-12);
    EXPECT_POINT((*a)[1].out, 25, 3, 1e-12);
    // The in-control: the out-control turns away from it and stays 20 long.
    auto in = MovedPoint(nodes, m, 2, part_In, CPointF(100, 93));
    ASSERT_TRUE(in);
    EXPECT_POINT((*in)[1].in, 0, -7, 1e-12);
    // The dragged control now points along (0, -1), so the opposite one points along (0, 1) with
    // its own length: (0, 20), not the mirror image (0, 7).
    EXPECT_POINT((*in)[1].out, 0, 20, 1e-12);
    // The out-control onto the anchor itself: the in-control stays as it was.
    auto onto = MovedPoint(nodes, m, 2, part_Out, CPointF(100, 100));
    ASSERT_TRUE(onto);
    EXPECT_POINT((*onto)[1].out, 0, 0, 1e-12);
    // A control lying on its anchor has no direction, so there is nothing to turn the opposite
    // control away from.
    EXPECT_POINT((*onto)[1].in, -10, 0, 1e-12);
    // A neighbour's control changes nothing.
    EXPECT_FALSE(MovedPoint(nodes, m, 2, part_PreviousOut, CPointF(0, 0)));
    // Neighbours' controls are shown beside the selected anchor, but dragging them is no edit of
    // it. The empty result tells the caller to make no change.
    EXPECT_FALSE(MovedPoint(nodes, m, 2, part_NextIn, CPointF(0, 0)));
    // No inverse: nothing.
    EXPECT_FALSE(MovedPoint(nodes, C2DMatrix(0, 0, 100, 0, 1, 100), 2, part_Anchor, CPointF(105, 103)));
}

TEST(PenPath, ConvertPullsSymmetricHandlesAndACornerDropsThemKeepingTheirCoordinates)
{
    const Nodes nodes{Node({-50, 0}), Node({0, 0}), Node({50, 0})};
    const auto pulled = PulledHandles(nodes, Translation(100, 100), 2, CPointF(110, 105));
    ASSERT_TRUE(pulled);
    // The pointer's place in the item's frame, (110 - 100, 105 - 100), becomes the in-control, and
    // the out-control is its mirror image through the anchor. The creation tool does it the other
    // way round: there the pulled handle is the out-control.
    EXPECT_POINT((*pulled)[1].in, 10, 5, 1e-12);
    EXPECT_POINT((*pulled)[1].out, -10, -5, 1e-12);
    EXPECT_TRUE((*pulled)[1].inPresent && (*pulled)[1].outPresent);
    const auto corner = Cornered(*pulled, 2);
    ASSERT_TRUE(corner);
    EXPECT_FALSE((*corner)[1].inPresent || (*corner)[1].outPresent);
    // Making a corner clears the presence flags and leaves the coordinates. Code that reads a
    // control must therefore check its flag first, since the numbers alone still look like a
    // handle.
    EXPECT_POINT((*corner)[1].in, 10, 5, 1e-12);
    EXPECT_EQ((*corner)[1].code, (*pulled)[1].code);
}

TEST(PenPath, SlotsHoldTheNeighboursFacingControlsAndPlaceholdersAtTheEnds)
{
    const C2DMatrix m = Translation(10, 20);
    const Nodes nodes{Node({0, 0}, {}, CPointF(5, 5)), Node({10, 0}, CPointF(8, 3), CPointF(12, 3)),
                      Node({20, 0}, CPointF(15, 5))};
    const CPointF none(-3000, -3000);
    // The four slots are the previous anchor's out-control, the anchor's own in- and out-control,
    // and the next anchor's in-control. Points are on the page: the first anchor's out-control (5,
    // 5) becomes (15, 25) with the offset (10, 20). An absent slot holds the placeholder point.
    struct Row {
        int index;
        bool own;
        std::array<bool, 4> absent;
        std::array<CPointF, 4> points;
    } rows[] = {
        {1, true, {{true, true, false, false}}, {{none, none, CPointF(15, 25), CPointF(18, 23)}}},
        {3, true, {{false, false, true, true}}, {{CPointF(22, 23), CPointF(25, 25), none, none}}},
        {2,
         true,
         {{false, false, false, false}},
         {{CPointF(15, 25), CPointF(18, 23), CPointF(22, 23), CPointF(25, 25)}}},
        // The convert tool shows only the neighbours' controls.
        {2, false, {{false, true, true, false}}, {{CPointF(15, 25), none, none, CPointF(25, 25)}}},
    };
    for (const Row& r : rows) {
        const SHandleSlots slots = HandleSlots(nodes, m, r.index, r.own);
        EXPECT_EQ(slots.absent, r.absent) << r.index;
        EXPECT_EQ(slots.points, r.points) << r.index;
    }
    // The first anchor shows no previous-neighbour line, the last no next-neighbour line.
    EXPECT_EQ(SelectionLines(nodes, m, 1, true).size(), 2u);
    EXPECT_EQ(SelectionLines(nodes, m, 3, true).size(), 2u);
    // The middle anchor has a neighbour on both sides and so gets one line more than either end.
    EXPECT_EQ(SelectionLines(nodes, m, 2, true).size(), 3u);
}

TEST(PenPath, DragShapesOfTheThreeVersionsRunThroughTheNeighboursAndTheDraggedHandles)
{
    // A corner, a smooth anchor at (10, 0), a corner; the page is the item frame.
    const Nodes nodes{Node({0, 0}), Node({10, 0}, CPointF(5, 5), CPointF(15, 5)), Node({20, 0})};
    const C2DMatrix m;
    // The control point goes between the two end points in the argument order. Both neighbours
    // here are corners, so each segment has a single control and is a quadratic.
    const auto quad = [](CPointF a, CPointF c, CPointF b, double t) {
        return NImageBuilder::GetBezierCurve3Point(a, c, b, t);
    };
    // The ASSERT leaves only this lambda, not the test. It has to come before the loop, which
    // would otherwise read past the end of a shorter result.
    const auto expect = [](const std::vector<CPointF>& got, const std::vector<CPointF>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " vertex " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " vertex " << i;
        }
    };
    // The expected outline is one unbroken line: the previous anchor, the samples up to the
    // dragged anchor w, the handle line, w again, then the samples to the next anchor. The handle
    // list runs in, w, out, w, so drawing the handles brings the line back to w before the next
    // segment starts.
    const auto build = [&](CPointF w, CPointF in, CPointF out, std::vector<CPointF> handles) {
        std::vector<CPointF> v{CPointF(0, 0)};
        for (double t : SampleSteps())
            v.push_back(quad(CPointF(0, 0), in, w, t));
        v.insert(v.end(), handles.begin(), handles.end());
        v.push_back(w);
        for (double t : SampleSteps())
            v.push_back(quad(w, out, CPointF(20, 0), t));
        return v;
    };
    // The anchor to (10, 10): both controls 10 lower.
    SDragShape s = AnchorDragShape(nodes, m, 2, CPointF(10, 10));
    // The anchor goes from (10, 0) to (10, 10), so the controls go from (5, 5) and (15, 5) to (5,
    // 15) and (15, 15), and both adjoining curves are sampled with these moved points.
    expect(s.vertices, build({10, 10}, {5, 15}, {15, 15}, {{5, 15}, {10, 10}, {15, 15}, {10, 10}}), "anchor");
    expect(s.glyphs, {{5, 15}, {15, 15}}, "anchor glyphs");
    // The in-control to (10, −5): the out-control turns straight down, |(5, 5)| long.
    const double r = std::sqrt(50.0);
    s = HandleDragShape(nodes, m, 2, part_In, CPointF(10, -5));
    expect(s.vertices, build({10, 0}, {10, -5}, {10, r}, {{10, -5}, {10, 0}, {10, r}, {10, 0}}), "handle");
    expect(s.glyphs, {{10, -5}, {10, r}}, "handle glyphs");
    EXPECT_TRUE(HandleDragShape(nodes, m, 2, part_PreviousOut, CPointF(1, 1)).vertices.empty());
    // Convert at (12, 3): in-control there, out-control mirrored to (8, −3).
    s = ConvertDragShape(nodes, m, 2, CPointF(12, 3));
    // The mirror point is twice the anchor less the pointer: (20 - 12, 0 - 3) = (8, -3).
    expect(s.vertices, build({10, 0}, {12, 3}, {8, -3}, {{12, 3}, {10, 0}, {8, -3}, {10, 0}}), "convert");
    expect(s.glyphs, {{12, 3}, {8, -3}}, "convert glyphs");
    // A first anchor has no previous segment: the shape starts with its handle line.
    s = ConvertDragShape(nodes, m, 1, CPointF(2, 2));
    ASSERT_FALSE(s.vertices.empty());
    EXPECT_EQ(s.vertices.front(), CPointF(2, 2));
}

// --- the command's copy ---

TEST(PenPath, AnchorEditsChangeOnlyTheCommandsCopyAndUndoGivesTheBytesBack)
{
    quillo_test::CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    auto pen = PenItem({200, 100}, {100, 20}, {Node({-50, 0}), Node({0, -10}), Node({50, 10})});
    page->PushBackItem(pen);
    const Nodes live = ReadNodes(*pen);
    // Three kinds of edit go through the same command: deleting the middle anchor, inserting
    // halfway along the first segment ((-25, -5) is the middle of (-50, 0) and (0, -10)), and a
    // drag given as a function of nodes and matrix.
    const CPenAnchorDelete remove(2);
    const CPenAnchorInsert insert(1, 99.0, CPointF(-25, -5));
    const CPenNodesEdit widen(
        [](const Nodes& n, const C2DMatrix& m) { return MovedPoint(n, m, 3, part_Anchor, CPointF(280, 110)); });
    const NLuCommand::IItemModifier* edits[] = {&remove, &insert, &widen};
    for (const auto* edit : edits) {
        auto* command =
            new NLuCommand::CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_modify_by_mouse, page, {pen}, *edit);
        // The live item is untouched until the command runs, and after it.
        EXPECT_EQ(ReadNodes(*pen).size(), live.size());
        fixture.Doc()->Modify(false);
        // The helper ends with an undo, so each round leaves the page as it was and the next
        // command can again be built on the same item.
        EXPECT_TRUE(quillo_test::DoUndoRedoUndo(*fixture.Doc(), command));
        // Pointers are compared here: undo puts the original object back on the page, not an equal
        // copy.
        EXPECT_EQ(page->GetItemAt(0), pen);
        EXPECT_EQ(ReadNodes(*pen).size(), live.size());
        EXPECT_EQ(G(pen).GetPos(), CPointF(200, 100));
    }
    // A done edit marks the document modified.
    fixture.Doc()->Modify(false);
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(
        new NLuCommand::CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_modify_by_mouse, page, {pen}, remove)));
    EXPECT_TRUE(fixture.Doc()->IsModified());
    // After the command has run the page holds the changed copy, so the anchors are read from the
    // page's item. The pen variable still refers to the original with its three anchors.
    EXPECT_EQ(ReadNodes(*page->GetItemAt(0)).size(), 2u);
}

// --- the pen creation tool ---

TEST(PenCreate, TwoClicksMakeAStraightPathCentredOnItsBox)
{
    CDraggingToCreatePen tool(nullptr, CPointF(0, 0));
    tool.GetPoints(CPointF(100, 0), -3);
    const auto item = tool.NewItem(CPointF(1, 1));
    ASSERT_TRUE(item);
    auto& g = dynamic_cast<ILuGeometry&>(*item);
    // The store keeps sizes of at least 1.
    EXPECT_EQ(g.GetSize(), CSizeF(100, 1));
    // The anchors (0, 0) and (100, 0) have their centre at (50, 0). Raising the height to 1 does
    // not shift the position.
    EXPECT_EQ(g.GetPos(), CPointF(50, 0));
    const auto* list = item->GetBezierPoints();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // These are the raw stored points: p1 the in-control, p2 the anchor, p3 the out-control, each
    // with its flag. Coordinates are whole hundredths from the item's centre, so the first
    // anchor's -50 is stored as -5000. Controls that were not pulled are stored as zeros with the
    // flag set.
    struct Want {
        double ix, iy;
        bool fi;
        double ax, ay;
        bool fa;
        double ox, oy;
        bool fo;
        int code;
    } want[] = {{0, 0, true, -5000, 0, true, 0, 0, true, 1}, {0, 0, true, 5000, 0, true, 0, 0, true, 2}};
    for (size_t i = 0; i < 2; ++i) {
        const BezierPoint& p = *(*list)[i];
        const Want& w = want[i];
        EXPECT_EQ(p.p1.x, w.ix);
        EXPECT_EQ(p.p1.y, w.iy);
        EXPECT_EQ(p.p1.flag, w.fi);
        EXPECT_EQ(p.p2.x, w.ax);
        EXPECT_EQ(p.p2.y, w.ay);
        EXPECT_EQ(p.p2.flag, w.fa);
        EXPECT_EQ(p.p3.x, w.ox);
        EXPECT_EQ(p.p3.y, w.oy);
        EXPECT_EQ(p.p3.flag, w.fo);
        EXPECT_EQ(p.code, w.code);
    }
    // Making the item resets the tool's count. When no item comes out the count stays, as the test
    // with coinciding anchors shows.
    EXPECT_EQ(tool.PointNum(), 0);
}

TEST(PenCreate, TheFirstAnchorsPulledHandleIsKeptAndWrittenRelativeToTheCentre)
{
    CDraggingToCreatePen tool(nullptr, CPointF(0, 0));
    // Dragged to (10, 0) and released there.
    const auto handle = tool.GetDragHandlePoints(CPointF(10, 0), -3, true);
    // A first anchor has no segment before it, so there are no curve samples, just three points:
    // the pulled handle at x = 10 first and its mirror image at x = -10 last.
    ASSERT_EQ(handle.size(), 3u);
    EXPECT_EQ(handle[0]->X(), 10);
    EXPECT_EQ(handle[2]->X(), -10);
    tool.GetPoints(CPointF(100, 0), -3);
    const auto item = tool.NewItem(CPointF(1, 1));
    ASSERT_TRUE(item);
    const Nodes nodes = ReadNodes(*item);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].anchor, CPointF(-50, 0));
    EXPECT_FALSE(nodes[0].anchorFlag);
    EXPECT_TRUE(nodes[0].outPresent);
    // The centre is (50, 0), so the anchor at 0 is written as -50 and the handle at 10 as -40. The
    // mirrored in-handle was shown during the drag but is not kept, since no segment leads into
    // the first anchor.
    EXPECT_EQ(nodes[0].out, CPointF(-40, 0));
    EXPECT_FALSE(nodes[0].inPresent);
    EXPECT_EQ(nodes[0].code, code_First);
}

TEST(PenCreate, PulledHandlesOfALaterAnchorAreMirroredAndShiftKeepsAnglesAtFortyFiveDegrees)
{
    CDraggingToCreatePen tool(nullptr, CPointF(0, 0));
    tool.SetConstrain(true);
    tool.GetPoints(CPointF(100, 3), -3);
    ASSERT_EQ(tool.Curves().size(), 2u);
    // From (0, 0) to (100, 3) the angle is 1.7 degrees. The nearest multiple of 45 is 0, so the
    // anchor is put on the horizontal.
    EXPECT_EQ(tool.Curves()[1].anchor, CPointF(100, 0));
    // The constraint must be off for the next step: the handle from (100, 0) to (130, 20) stands
    // at 33.7 degrees and would be turned.
    tool.SetConstrain(false);
    // The handle pulled to (130, 20): out there, in at (70, −20); 11 piece samples, then B, h, m.
    const auto v = tool.GetDragHandlePoints(CPointF(130, 20), -3, true);
    ASSERT_EQ(v.size(), 14u);
    EXPECT_EQ(CPointF(v[11]->X(), v[11]->Y()), CPointF(100, 0));
    EXPECT_EQ(CPointF(v[12]->X(), v[12]->Y()), CPointF(130, 20));
    EXPECT_EQ(CPointF(v[13]->X(), v[13]->Y()), CPointF(70, -20));
    tool.GetPoints(CPointF(200, 0), -3);
    const auto item = tool.NewItem(CPointF(1, 1));
    ASSERT_TRUE(item);
    const Nodes nodes = ReadNodes(*item);
    ASSERT_EQ(nodes.size(), 3u);
    const CPointF c = dynamic_cast<ILuGeometry&>(*item).GetPos();
    // Nodes are relative to the item's centre, so the position is added to get back to the drawn
    // coordinates. Rounding to the stored hundredths can be off by 0.005, which the limit of 0.006
    // just allows.
    EXPECT_POINT(nodes[1].in + c, 70, -20, 0.006);
    EXPECT_POINT(nodes[1].out + c, 130, 20, 0.006);
    EXPECT_EQ(nodes[1].code, code_Middle);
}

TEST(PenCreate, OneAnchorOrTwoThatCoincideMakeNoItemAndANewToolStartsCounting)
{
    CDraggingToCreatePen alone(nullptr, CPointF(5, 5));
    EXPECT_FALSE(alone.NewItem(CPointF(1, 1)));
    CDraggingToCreatePen closed(nullptr, CPointF(5, 5));
    closed.GetPoints(CPointF(5, 5), -3);
    // Two anchors on the same spot have no extent, so no item is made although the number of
    // anchors would be enough.
    EXPECT_FALSE(closed.NewItem(CPointF(1, 1)));
    EXPECT_EQ(closed.PointNum(), 2);
    // The next path records its first anchor: the counter is the tool's own.
    CDraggingToCreatePen next(nullptr, CPointF(0, 0));
    EXPECT_EQ(next.PointNum(), 0);
    next.GetPoints(CPointF(10, 0), -3);
    // The constructor's point is the first anchor and the first GetPoints adds the second,
    // whatever state the earlier tools were left in.
    EXPECT_EQ(next.Curves().size(), 2u);
    EXPECT_EQ(next.Curves().front().anchor, CPointF(0, 0));
}

// --- line ends ---

TEST(LineEnds, GripsAreTheEndsOfTheDiagonalAndAShortLineGrabsTheFirst)
{
    using NStageInput::LineHandleNumberFromPoint;
    // Handles of the box (0, 0) … (100, 50), clockwise from the top left.
    const NStageInput::Handles h{{{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}, {50, 50}, {0, 50}, {0, 25}}};
    EXPECT_EQ(LineHandleNumberFromPoint(h, {3, 3}, 1, false), 0);
    EXPECT_EQ(LineHandleNumberFromPoint(h, {97, 47}, 1, false), 4);
    // (97, 3) is close to handle 2, but an unflipped line runs from handle 0 to handle 4 and has
    // no end there. With the flip the ends are handles 2 and 6, so the same point grabs one.
    EXPECT_EQ(LineHandleNumberFromPoint(h, {97, 3}, 1, false), std::nullopt);
    EXPECT_EQ(LineHandleNumberFromPoint(h, {97, 3}, 1, true), 2);
    EXPECT_EQ(LineHandleNumberFromPoint(h, {3, 47}, 1, true), 6);
    // A line 4 units long: both ends within 7 pixels, the first wins.
    const NStageInput::Handles s{{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}}};
    // The point (2, 2) is 2.8 units from both ends, so distance cannot decide and the order of
    // testing does: handle 0 before 4, or with the flip handle 2 before 6.
    EXPECT_EQ(LineHandleNumberFromPoint(s, {2, 2}, 1, false), 0);
    EXPECT_EQ(LineHandleNumberFromPoint(s, {2, 2}, 1, true), 2);
}

TEST(LineEnds, TheBandReachesFiveUnitsEachSideWhateverTheZoom)
{
    // The points beside the slanted line are offset at right angles to it: (4/√2, -4/√2) is 4
    // units long and inside, and the same with 6 is outside.
    struct Row {
        CPointF a, b, p;
        bool inside;
    } rows[] = {
        {{0, 0}, {100, 0}, {50, 4}, true},
        {{0, 0}, {100, 0}, {50, -6}, false},
        {{0, 0}, {0, 100}, {-4, 50}, true},
        {{0, 0}, {0, 100}, {6, 50}, false},
        {{0, 0}, {100, 100}, {50 + 4 / std::sqrt(2.0), 50 - 4 / std::sqrt(2.0)}, true},
        {{0, 0}, {100, 100}, {50 - 6 / std::sqrt(2.0), 50 + 6 / std::sqrt(2.0)}, false},
        // Boundary included; beyond the short sides outside.
        {{0, 0}, {100, 0}, {50, 5}, true},
        {{0, 0}, {100, 0}, {-1, 0}, false},
    };
    // The stage tests a line by the handle points of its box: the ends are handles 0 and 4.
    for (const Row& r : rows) {
        const CPointF m = (r.a + r.b) / 2.0;
        // The box is built from its corner r.a to the opposite corner r.b, with the middles of the
        // sides between. For a horizontal or vertical line several handles coincide, and the test
        // must still find the band from the two ends.
        const NStageInput::Handles h{
            {r.a, {m.x, r.a.y}, {r.b.x, r.a.y}, {r.b.x, m.y}, r.b, {m.x, r.b.y}, {r.a.x, r.b.y}, {r.a.x, m.y}}};
        EXPECT_EQ(IsPointInLinePolygon(h.begin(), h.end(), r.p, false), r.inside) << r.p.x << ", " << r.p.y;
    }
}

TEST(LineEnds, AnEndDragGivesBoxCentreFlipAndLengthWithTheItemsFlipInverting)
{
    const CPointF s(100, 100);
    // An end to the right and below, or to the left and above, gives no flip; the other two
    // quadrants do. The item's own flip inverts that: (70, 140) gives true without it and false
    // with it.
    struct Row {
        CPointF e;
        bool flip;
        bool lineFlip;
    } rows[] = {
        {{130, 140}, false, false},
        {{70, 140}, false, true},
        {{70, 60}, false, false},
        {{130, 60}, false, true},
        {{130, 140}, true, true},
        {{70, 140}, true, false},
        {{70, 60}, true, true},
        {{130, 60}, true, false},
        // Straight above or beside: the flip's own value.
        {{100, 60}, false, false},
        {{130, 100}, true, true},
    };
    for (const Row& r : rows) {
        const SLineEnds ends = LineEndGeometry(s, r.e, r.flip);
        EXPECT_EQ(ends.lineFlip, r.lineFlip) << r.e.x << ", " << r.e.y << " flip " << r.flip;
    }
    const SLineEnds ends = LineEndGeometry(s, CPointF(130, 140), false);
    // The offset (30, 40) gives the box, its middle gives the position (115, 120), and the length
    // is √(900 + 1600) = 50.
    EXPECT_EQ(ends.size, CSizeF(30, 40));
    EXPECT_EQ(ends.pos, CPointF(115, 120));
    EXPECT_EQ(ends.length, 50);
    const SLineEnds zero = LineEndGeometry(s, s, false);
    EXPECT_EQ(zero.size, CSizeF(0, 0));
    EXPECT_EQ(zero.length, 0);
}

TEST(LineEnds, TheEndDragWritesOnlyTheCommandsCopyAndShiftDoesNotBendIt)
{
    quillo_test::CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    auto line = CLuStraightItem::New();
    auto& g = dynamic_cast<ILuGeometry&>(*line);
    g.SetSize(CSizeF(100, 0));
    g.SetPos(CPointF(150, 100));
    page->PushBackItem(line);
    // The end at handle 0 (100, 100) dragged to (170, 160) with Shift: the tool does not bend it.
    const NStageInput::Handles h{
        {{100, 100}, {150, 100}, {200, 100}, {200, 100}, {200, 100}, {150, 100}, {100, 100}, {100, 100}}};
    // The drag starts at handle 0, so the end that stays is the opposite one, handle 4 at (200,
    // 100). GetStayPoint passes it on to the edit below.
    auto drag = CDraggingFromRectPoint::NewLine(CPointF(100, 100), 0, h);
    drag->SetConstrain(true);
    EXPECT_EQ(drag->Snap(CPointF(170, 161), nullptr), CPointF(170, 161));
    const CLineEndEdit edit(drag->GetStayPoint(), CPointF(170, 161));
    auto* command =
        new NLuCommand::CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_modify_by_mouse, page, {line}, edit);
    EXPECT_EQ(g.GetPos(), CPointF(150, 100));
    std::string afterDo;
    EXPECT_TRUE(quillo_test::DoUndoRedoUndo(*fixture.Doc(), command, &afterDo));
    // The helper leaves the command undone. It is redone so that the page holds the changed copy
    // the next checks read.
    ASSERT_TRUE(fixture.History().Redo());
    auto& copy = dynamic_cast<ILuGeometry&>(*page->GetItemAt(0));
    // From the fixed end (200, 100) to (170, 161) is 30 across and 61 down, with the centre at
    // (185, 130.5). The two offsets have opposite signs, so the line is flipped, and its length is
    // √(900 + 3721) = 67.98.
    EXPECT_EQ(copy.GetSize(), CSizeF(30, 61));
    EXPECT_EQ(copy.GetPos(), CPointF(185, 130.5));
    EXPECT_TRUE(copy.GetLineFlip());
    EXPECT_NEAR(page->GetItemAt(0)->Get(NPropId::ip_StrLineLength), std::hypot(30.0, 61.0), 1e-4);
}

TEST(LineEnds, TheEndDragOfALinesMotionUnitChangesTheUnitsCopyAndLeavesTheLineItself)
{
    quillo_test::CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    auto line = CLuStraightItem::New();
    auto& g = dynamic_cast<ILuGeometry&>(*line);
    g.SetSize(CSizeF(100, 20));
    g.SetPos(CPointF(150, 100));
    page->PushBackItem(line);
    const auto unit = quillo_test::AddMove(*line, 300, 200);
    // The unit's end moved from its fixed end (350, 210) to (330, 260): it now rises to the right.
    const CLineEndEdit edit(CPointF(350, 210), CPointF(330, 260));
    // The command is given the motion unit and not the line, yet what changes on the page is the
    // line's copy, which holds the edited unit.
    auto* command =
        new NLuCommand::CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_modify_by_mouse, page, {unit}, edit);
    EXPECT_TRUE(quillo_test::DoUndoRedoUndo(*fixture.Doc(), command));
    ASSERT_TRUE(fixture.History().Redo());
    const auto copy = page->GetItemAt(0);
    // The line inside the copy keeps its own position; the edit has gone to the motion unit alone.
    EXPECT_EQ(dynamic_cast<ILuGeometry&>(*copy).GetPos(), CPointF(150, 100));
    auto& item = dynamic_cast<CLuGeometryItem&>(*copy);
    ASSERT_EQ(item.GetMoveUnitCount(), 1);
    auto& moved = dynamic_cast<ILuGeometry&>(*item.GetMoveUnitAt(0));
    // From (350, 210) to (330, 260) is 20 across and 50 down, centred on (340, 235). Going left
    // while going down gives the flip.
    EXPECT_EQ(moved.GetSize(), CSizeF(20, 50));
    EXPECT_EQ(moved.GetPos(), CPointF(340, 235));
    EXPECT_TRUE(moved.GetLineFlip());
}
