// The int range of the timeline's drags and the time drag's arithmetic: unit clamps, the
// allowed starts and ends fixed at the press, shift rounding and the feedback of a motion.

#include "panes/IntRange.h"
#include "panes/TimelineDrag.h"

#include <climits>
#include <gtest/gtest.h>

using namespace NTimelineDrag;

TEST(IntRange, OperationsKeepEmptinessSticky)
{
    EXPECT_TRUE(CIntRange().IsEmpty());
    EXPECT_TRUE(CIntRange(5, 5).IsEmpty());
    CIntRange r(10, 40);
    EXPECT_EQ(r.GetSize(), 30);
    r.SetMax(10);
    EXPECT_TRUE(r.IsEmpty());
    r.SetMax(40);
    EXPECT_TRUE(r.IsEmpty()) << "emptiness stays until Set";
    EXPECT_EQ(r.GetSize(), 0);
    r.Set(10, 40);
    EXPECT_FALSE(r.IsEmpty());

    CIntRange sized(10, 40);
    sized.SetMinSize(9);
    sized.ShiftMin(50);
    EXPECT_EQ(sized.GetMin(), 31);  // max - min size
    sized.ShiftMax(-50);
    EXPECT_EQ(sized.GetMax(), 40);  // min + min size
    sized.SetMinSize(-3);
    EXPECT_EQ(sized.GetMinSize(), 0);

    EXPECT_EQ(CIntRange(10, 40).ShiftOf(5), CIntRange(15, 45));
    EXPECT_EQ(CIntRange(10, 40).Nearest(3), std::optional<int>(10));
    EXPECT_EQ(CIntRange(10, 40).Nearest(77), std::optional<int>(39));
    EXPECT_FALSE(CIntRange().Nearest(3));

    CIntRange a(10, 40);
    a &= CIntRange(20, 60);
    EXPECT_EQ(a, CIntRange(20, 40));
    a &= CIntRange();
    EXPECT_TRUE(a.IsEmpty());
    CIntRange hull;
    hull |= CIntRange(20, 30);
    hull |= CIntRange(5, 8);
    EXPECT_EQ(hull, CIntRange(5, 30));
    hull |= CIntRange();
    EXPECT_EQ(hull, CIntRange(5, 30));
    EXPECT_EQ(CIntRange(3, 1), CIntRange());

    CIntRange edge(INT_MAX - 2, INT_MAX);
    edge.Shift(10);
    EXPECT_EQ(edge.GetMax(), INT_MAX);  // saturated, no overflow
}

TEST(TimelineDrag, UnitClampsSetTheSmallestSpan)
{
    CIntRange motion;
    ClampByMoveUnits(motion, std::make_pair(20, 30));
    EXPECT_EQ(motion, CIntRange(20, 30));
    ClampByMoveUnits(motion, std::nullopt);
    EXPECT_EQ(motion, CIntRange(20, 30));

    CIntRange fades;
    ClampByAlphaUnits(fades, 40, {{0, 5, 0, true}, {35, 40, 0, false}});
    EXPECT_EQ(fades.GetMinSize(), 9);

    CIntRange effects;
    ClampBySfxUnits(effects, 40, {{0, 10, 1}, {30, 40, kDisappear}});
    EXPECT_EQ(effects.GetMinSize(), 20);
    CIntRange appearOnly;
    ClampBySfxUnits(appearOnly, 40, {{0, 10, 1}});
    EXPECT_EQ(appearOnly.GetMinSize(), 40 - (40 - 10 + 1));
}

TEST(TimelineDrag, StartRangesKeepTheUnitsAndOneFrame)
{
    const CIntRange item(10, 40);
    // No units: the left end reaches back to frame 0 and up to the end.
    SRanges plain = StartRanges(item, 0, 100, CIntRange(), dm_Start, false);
    EXPECT_TRUE(plain.startEdge);
    EXPECT_EQ(plain.start, CIntRange(0, 40));
    EXPECT_EQ(plain.end, CIntRange(40, 41));
    // A motion unit from frame 20: the start stays at or before 19; the whole bar is free.
    SRanges motion = StartRanges(item, 0, 100, CIntRange(20, 30), dm_Start, false);
    EXPECT_EQ(motion.start, CIntRange(0, 20));
    SRanges body = StartRanges(item, 0, 100, CIntRange(20, 30), dm_Body, false);
    EXPECT_EQ(body.start, CIntRange(0, 70));
    EXPECT_EQ(body.end, CIntRange(30, 100));
    // Fades needing 9 frames: the end of [10, 50) stays at or after 20.
    CIntRange fades;
    fades.SetMinSize(9);
    SRanges end = StartRanges(CIntRange(10, 50), 0, 100, fades, dm_End, false);
    EXPECT_EQ(end.start, CIntRange(10, 11));
    EXPECT_EQ(end.end, CIntRange(20, 100));
    // An item living to the page's end moves whole from its start edge.
    SRanges dying = StartRanges(CIntRange(10, 100), 0, 160, CIntRange(), dm_Start, true);
    EXPECT_EQ(dying.start, CIntRange(0, 70));
    // Without a span: [0, 1); another code leaves both ranges empty.
    EXPECT_EQ(StartRanges(std::nullopt, 0, 100, CIntRange(), dm_Body, false).current, CIntRange(0, 1));
    EXPECT_TRUE(StartRanges(item, 0, 100, CIntRange(), 0, false).start.IsEmpty());
}

TEST(TimelineDrag, MotionsRoundToTheNearestFrameAndStayInTheAllowedFrames)
{
    EXPECT_EQ(ShiftFrames(3, 8.0), 0);
    EXPECT_EQ(ShiftFrames(4, 8.0), 1);
    EXPECT_EQ(ShiftFrames(-4, 8.0), 0);
    EXPECT_EQ(ShiftFrames(-5, 8.0), -1);

    const CIntRange item(10, 40);
    const wxRect bar(220, 25, 241, 16);
    const SRanges ranges = StartRanges(item, 0, 100, CIntRange(), dm_Start, false);
    const auto left = TimeFeedback(item, dm_Start, -40, 8.0, ranges, bar);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->current, CIntRange(5, 40));
    EXPECT_EQ(left->rect, wxRect(180, 25, 281, 16));
    EXPECT_FALSE(TimeFeedback(item, dm_Start, 35 * 8, 8.0, ranges, bar)) << "past the end: nothing new";

    const SRanges whole = StartRanges(item, 0, 100, CIntRange(), dm_Body, false);
    const auto moved = TimeFeedback(item, dm_Body, 1000 * 8, 8.0, whole, bar);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->current, CIntRange(69, 99)) << "start and end each clamped into their range";
}
