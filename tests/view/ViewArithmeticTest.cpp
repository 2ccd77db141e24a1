// The arithmetic behind the view's display commands: fixed magnifications and the same-scale
// rule, zoom steps, timeline zoom levels, grid opacity, the page-number field and the flip
// playback interval.

#include "resources/CommandIds.h"
#include "view/ViewArithmetic.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ViewArithmetic, ZoomStepsGoToTheNearestFixedScaleBeyondAndStopAtTheEnds)
{
    struct Case {
        bool in;
        double from, to;
    };
    // From 0.3 the neighbours are 0.5 and 0.25, and a value already on a fixed scale goes on to
    // the next. Beyond the ends, stepping further out changes nothing, so 9 stays 9 and 0.1 stays
    // 0.1, but stepping back from 9 lands on 8.
    const Case cases[] = {
        {true, 0.3, 0.5}, {false, 0.3, 0.25}, {true, 8, 8},          {true, 9, 9},        {false, 0.1, 0.1},
        {true, 1, 2},     {false, 1, 0.5},    {false, 0.125, 0.125}, {true, 0.125, 0.25}, {false, 9, 8},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NZoomInOutAdjust::ZoomTarget(c.in, c.from), c.to)
            << (c.in ? "in from " : "out from ") << c.from;
}

TEST(ViewArithmetic, ScalesWithinATenthCountAsTheSameExceptZero)
{
    struct Case {
        double a, b;
        bool same;
    };
    // The limit itself no longer counts as the same: 0.9 against 1 differs, 0.91 does not. Zero
    // matches zero alone, however small the other scale is.
    const Case cases[] = {
        {1.05, 1, true},  {1.12, 1, false}, {1, 1.1111111111111112, false},
        {0.9, 1, false},  {0.91, 1, true},  {0, 0, true},
        {0, 1e-9, false}, {8, 8, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegardSameScale(c.a, c.b), c.same) << c.a << " " << c.b;
        // The same pair the other way round, as the order of the arguments must not matter.
        EXPECT_EQ(RegardSameScale(c.b, c.a), c.same) << c.b << " " << c.a;
    }
    // The canvas holds its zoom as a float: 1.1 read back is not exactly 1.1.
    EXPECT_NE(WidenedScale(1.1), 1.1);
    // A power of two is exact in a float, so 0.5 survives the widening unchanged.
    EXPECT_EQ(WidenedScale(0.5), 0.5);
}

TEST(ViewArithmetic, FixedMagnificationsByCommand)
{
    // Indexed by the distance from cid_magnify_first, so the table needs one entry for each
    // command up to cid_magnify_last, in the order of the ids.
    const double expected[] = {1, 0.125, 0.25, 0.5, 1, 2, 4, 8, 1};
    for (int id = cid_magnify_first; id <= cid_magnify_last; ++id)
        EXPECT_DOUBLE_EQ(GetMagnifyScale(id), expected[id - cid_magnify_first]) << id;
    EXPECT_DOUBLE_EQ(GetMagnifyScale(cid_view_magnify_fit), 1);
}

TEST(CTimeLineRatio, PixelsPerFrameByLevelAndClampedMoves)
{
    // A higher level shows more frames in the same width: level 0 gives a frame 8 pixels, level 7
    // just 0.04.
    const double ppf[] = {8, 4, 1.6, 0.8, 0.4, 0.16, 0.08, 0.04};
    for (int level = 0; level <= 7; ++level)
        EXPECT_DOUBLE_EQ(CTimeLineRatio(level).GetPPF(), ppf[level]) << level;

    struct Move {
        int level, moveTo, stored;
    };
    // Targets outside 0 to 7 end at the nearer limit: from level 3, a move to 8 stores 7 and a
    // move to -1 stores 0.
    for (const Move& m : {Move{3, -1, 0}, Move{3, 8, 7}, Move{3, 5, 5}, Move{0, -100, 0}, Move{7, 1000, 7}}) {
        CTimeLineRatio ratio(m.level);
        ratio.MoveAbs(m.moveTo);
        EXPECT_EQ(ratio.GetLevel(), m.stored) << m.moveTo;
    }
    CTimeLineRatio top(7), bottom(0);
    EXPECT_FALSE(top.CanMoveRel(1));
    EXPECT_TRUE(top.CanMoveRel(-7));
    EXPECT_FALSE(bottom.CanMoveRel(-1));
    EXPECT_DOUBLE_EQ(bottom.GetPPF(2), 1.6);
    // A relative move past the end is also held at the limit, even when CanMoveRel was not asked
    // first.
    bottom.MoveRel(-1);
    EXPECT_EQ(bottom.GetLevel(), 0);
}

TEST(ViewArithmetic, GridOpacityRoundsHalvesUpBothWays)
{
    // 51 of 255 is exactly 20 percent. The rounding shows in the next line, where half of 255 is
    // 127.5 and becomes 128.
    EXPECT_EQ(GridAlphaToPercent(51), 20);
    EXPECT_EQ(GridPercentToAlpha(50), 128);
    EXPECT_EQ(GridPercentToAlpha(20), 51);
    EXPECT_EQ(GridAlphaToPercent(0), 0);
    EXPECT_EQ(GridAlphaToPercent(255), 100);
    EXPECT_EQ(GridPercentToAlpha(100), 255);
}

TEST(ViewArithmetic, ThePageFieldIsClampedToThePagesAndWrittenBack)
{
    struct Case {
        long typed;
        int pages;
        long field;
        int page;
    };
    // The field counts pages from 1 and the page index from 0. With 5 pages, 99 is written back as
    // 5 and goes to index 4, while 0 and -3 become 1 and index 0.
    const Case cases[] = {
        {0, 5, 1, 0}, {99, 5, 5, 4}, {1, 5, 1, 0}, {-3, 5, 1, 0}, {3, 5, 3, 2}, {5, 5, 5, 4}, {6, 5, 5, 4},
    };
    for (const Case& c : cases) {
        const SPageJump jump = PageJumpTarget(c.typed, c.pages);
        EXPECT_EQ(jump.field, c.field) << c.typed;
        EXPECT_EQ(jump.page, c.page) << c.typed;
    }
}

TEST(ViewArithmetic, FlipIntervalIsTheTruncatedHundredfoldPageTimeAndNeedsAPositiveRate)
{
    EXPECT_EQ(FlipIntervalMs(2, 12), 16);  // 2 / 12 * 100 = 16.67
    EXPECT_EQ(FlipIntervalMs(1, 12), 8);   // a page owner that is no drawing pad: one frame
    EXPECT_EQ(FlipIntervalMs(1, 30), 3);
    // NaN compares false with everything, so a plain test for zero or less would let it through,
    // and an infinite rate would give an interval of 0. These rates give no interval at all.
    const double bad[] = {0, -12, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (const double fps : bad)
        EXPECT_FALSE(FlipIntervalMs(2, fps).has_value()) << fps;
    EXPECT_FALSE(FlipIntervalMs(0, 12).has_value());  // no time at all: nothing to play
}

}  // namespace
