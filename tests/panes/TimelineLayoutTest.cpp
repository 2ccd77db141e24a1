// The timeline's geometry on plain values: metrics, rows, world size, bars, folder spans,
// mask columns and bar ends, the ruler, the page-end shade, and the zoom and wheel scrolling.

#include "panes/TimelineLayout.h"

#include <climits>
#include <gtest/gtest.h>

using namespace NTimelineLayout;

namespace {

SRow Item(int start, int life, int units = 0, bool dieAtEnd = false, bool folded = false)
{
    SRow row;
    row.start = start;
    row.life = life;
    row.units = units;
    row.dieAtEnd = dieAtEnd;
    row.folded = folded;
    return row;
}

bool Bounded(const wxRect& r)
{
    // The far edges are summed as long long, because x + width of two large ints could overflow
    // before the comparison sees it.
    auto in = [](long long v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; };
    return in(r.x) && in(r.y) && in(r.width) && in(r.height) && in(static_cast<long long>(r.x) + r.width) &&
           in(static_cast<long long>(r.y) + r.height);
}

}  // namespace

TEST(TimelineLayout, MetricsFollowThePicturesAndTheScreen)
{
    // The world's width limit is four screens, 1600 * 4 = 6400, until 16384 stops it: 5000 * 4
    // would be 20000.
    struct Case {
        int code;
        int screen;
        int expected;
    } cases[] = {
        {em_ItemBarHeight, 1600, 16},
        {em_UnitBarHeight, 1600, 8},
        {em_TitleColumnWidth, 1600, 140},
        {em_RulerHeight, 1600, 23},
        {em_TailFrames, 1600, 30},
        {em_MaxWorldWidth, 5000, 16384},
        {em_MaxWorldWidth, 1600, 6400},
        {em_MaskIconWidth, 1600, 16},
        {em_EyeIconWidth, 1600, 20},
        {em_FolderIconWidth, 1600, 16},
        {3, 1600, 4},
        {6, 1600, 2},
        {19, 1600, 1},
        {-1, 1600, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Metric(c.code, c.screen), c.expected) << "code " << c.code << " screen " << c.screen;
    EXPECT_EQ(RowHeight(0), 24);
    // Each unit row adds its 8 pixel bar and 2 pixels of gap: 24 + 2 * 10 = 44.
    EXPECT_EQ(RowHeight(2), 44);
}

TEST(TimelineLayout, RowsWithoutAPageOrItemsAnswerTheEmptyValues)
{
    const CRows none;
    EXPECT_EQ(none.RowRect(0), wxRect(0, 0, 1, 1));
    EXPECT_EQ(none.RowAtHeight(50), (CRows::SRowSpan{0, 0, 1}));
    EXPECT_EQ(none.WorldSize(6400), wxSize(0, 18));
    EXPECT_EQ(NoPageWorldSize(), wxSize(1, 1));
}

TEST(TimelineLayout, TheFirstRowAndItsUnitRowsSetTheRectangles)
{
    // A row's width is (start + life + 30 tail frames) * 8 + the 140 title column, so row 0 gets
    // 40 * 8 + 140 = 460. The tops add up from the ruler's 23: 23 + 24 = 47, then 47 + 44 = 91.
    const CRows rows({Item(0, 10), Item(0, 10, 2), Item(5, 20)}, 8.0);
    EXPECT_EQ(rows.RowRect(0), wxRect(0, 23, 460, 24));
    EXPECT_EQ(rows.RowRect(1), wxRect(0, 47, 460, 44));
    EXPECT_EQ(rows.RowRect(2), wxRect(0, 91, (5 + 20 + 30) * 8 + 140, 24));
    EXPECT_EQ(rows.RowRect(3), wxRect(0, 0, 1, 1));
    EXPECT_EQ(rows.RowRect(-1), wxRect(0, 0, 1, 1));
    EXPECT_EQ(rows.WorldSize(6400), wxSize(579, 115 + 16 + 2 - 1));
}

TEST(TimelineLayout, FoldedRowsLeaveTheRectanglesButNotTheWorldHeight)
{
    // A folder at 0 holding a folded item at 1, then an item at 2.
    const CRows rows({Item(0, 10), Item(0, 10, 0, false, true), Item(0, 10)}, 8.0);
    // A folded row does not push the next one down, so rows 1 and 2 share the top 47 and a
    // rectangle alone does not tell whether its row is visible.
    EXPECT_EQ(rows.RowRect(1), wxRect(0, 47, 460, 24));  // the rectangle it would have
    EXPECT_EQ(rows.RowRect(2), wxRect(0, 47, 460, 24));
    // Heights outside the rows go to the nearest end: 0 lies on the ruler yet answers row 0, and
    // 500 answers the last row. Height 50 lies in the rectangles of rows 1 and 2, and the unfolded
    // one wins.
    struct Case {
        int y;
        CRows::SRowSpan expected;
    } cases[] = {
        {0, {0, 23, 47}},
        {40, {0, 23, 47}},
        {50, {2, 47, 71}},
        {500, {2, 47, 71}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows.RowAtHeight(c.y), c.expected) << "y " << c.y;
    EXPECT_EQ(rows.WorldSize(6400).y, 23 + 72 + 16 + 2 - 1);
    // Below the rows a folded last row is still the answer, as a span of no height.
    const CRows lastFolded({Item(0, 10), Item(0, 10, 0, false, true)}, 8.0);
    EXPECT_EQ(lastFolded.RowAtHeight(500), (CRows::SRowSpan{1, 47, 47}));
}

TEST(TimelineLayout, TheWorldWidthIsCappedAndCountsDieAtEndItemsAsOneFrame)
{
    const CRows rows({Item(0, 10, 0, true), Item(0, 5000)}, 8.0);
    EXPECT_EQ(rows.WorldSize(MaxWorldWidth(5000)).x, 16384);
    EXPECT_EQ(rows.WorldSize(MaxWorldWidth(1600)).x, 6400);
    // The world counts this item as one frame, 387 pixels, while its row keeps the stored 100
    // frames, so the row's rectangle is wider than the world.
    const CRows dying({Item(0, 100, 0, true)}, 8.0);
    EXPECT_EQ(dying.WorldSize(6400).x, (0 + 1 + 30) * 8 + 140 - 1);
    EXPECT_EQ(dying.RowRect(0).width, (0 + 100 + 30) * 8 + 140);  // the stored life
    EXPECT_TRUE(CRows({Item(0, 100)}, 8.0).FitsAt(8.0, 6400));
    // FitsAt measures at the zoom it is given, not the one the rows were built with: at 4.0 these
    // rows take 4260 pixels and would fit, at 8.0 they take 8380.
    EXPECT_FALSE(CRows({Item(0, 1000)}, 4.0).FitsAt(8.0, 6400));
}

TEST(TimelineLayout, OutsideDataGivesBoundedRectanglesAndACappedWorld)
{
    // Here start + life passes INT_MAX, so the sum must be made wider than int and limited before
    // it reaches a wxRect. The two rows added next cover the negative side, including a life and a
    // unit count below 0.
    std::vector<SRow> many(5000, Item(INT_MAX - 5, INT_MAX, 3));
    many.push_back(Item(INT_MIN, 0));
    many.push_back(Item(-5, -20, -4, true));
    const CRows rows(many, 8.0);
    for (int i : {0, 4999, 5000, 5001})
        EXPECT_TRUE(Bounded(rows.RowRect(i))) << "row " << i;
    const wxSize world = rows.WorldSize(MaxWorldWidth(1600));
    EXPECT_EQ(world.x, 6400);
    EXPECT_GT(world.y, 0);
    EXPECT_LE(world.y, kCoordinateLimit);
    for (int i : {0, 5000, 5001}) {
        EXPECT_TRUE(Bounded(ItemBar(rows.RowRect(i), rows.At(i), 100, 8.0))) << "bar " << i;
        EXPECT_TRUE(Bounded(UnitRow(rows.RowRect(i), rows.At(i), 2, 8.0))) << "unit row " << i;
    }
    EXPECT_TRUE(Bounded(UnitBar(wxRect(0, 0, 1, 8), INT_MIN, INT_MAX, 8.0)));
    EXPECT_EQ(rows.RowAtHeight(INT_MAX).index, 5001);
    // The end saturates at INT_MAX instead of wrapping to a negative frame.
    EXPECT_EQ(ItemRange(Item(INT_MAX, INT_MAX), 10).second, INT_MAX);
}

TEST(TimelineLayout, BarsSpanTheirFrames)
{
    const wxRect row(0, 23, 460, 24);
    // A bar's x is 140 + start * 8 and its width the frames * 8 + 1; living to the end from frame
    // 5 of 100 gives 95 * 8 + 1 = 761. In the last case frame 1 lies at 140.5 and rounds up to
    // 141, where frame 2 lies too, so just the extra pixel is left.
    struct Case {
        SRow item;
        int pageFrames;
        double ppf;
        wxRect expected;
    } cases[] = {
        {Item(0, 10), 100, 8.0, wxRect(140, 25, 81, 16)},             // one pixel wider than the span
        {Item(5, 10, 0, true), 100, 8.0, wxRect(180, 25, 761, 16)},   // to the page's end
        {Item(120, 10, 0, true), 100, 8.0, wxRect(1100, 25, 9, 16)},  // past the end: one frame
        {Item(3, 0), 100, 8.0, wxRect(164, 25, 1, 16)},               // a life of 0
        {Item(1, 1), 100, 0.5, wxRect(141, 25, 1, 16)},               // nearest, halves up
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemBar(row, c.item, c.pageFrames, c.ppf), c.expected) << c.item.start << "+" << c.item.life;
    EXPECT_EQ(UnitRow(row, Item(0, 10), 0, 8.0), wxRect(140, 43, 81, 8));
    EXPECT_EQ(UnitRow(row, Item(0, 10), 1, 8.0), wxRect(140, 53, 81, 8));
    // Unlike the item's bar, a unit's bar has no extra pixel: (6 - 2) * 8 = 32.
    EXPECT_EQ(UnitBar(wxRect(140, 53, 81, 8), 2, 6, 8.0), wxRect(156, 53, 32, 8));
    EXPECT_EQ(UnitBar(wxRect(140, 53, 81, 8), 6, 6, 8.0), wxRect(188, 53, 0, 8));  // empty range
    EXPECT_EQ(ItemRange(Item(5, 10), 100), std::make_pair(5, 15));
    EXPECT_EQ(ItemRange(Item(120, 10, 0, true), 100), std::make_pair(120, 121));
}

TEST(TimelineLayout, AFolderSpansItsContents)
{
    // The pairs are start and life, not start and end: the contents end at 40 and 70, so the
    // folder lives 70 - 5 = 65 frames.
    EXPECT_EQ(FolderSpan({{5, 35}, {10, 60}}), std::make_pair(5, 65));
    EXPECT_EQ(FolderSpan({}), std::make_pair(0, 1));
    const wxRect own(140, 25, 9, 16);
    EXPECT_EQ(FolderBar(own, {}), own);
    // Only the horizontal extent comes from the contents, 701 - 180 = 521; the folder's own x of
    // 140 does not widen it.
    EXPECT_EQ(FolderBar(own, {wxRect(180, 49, 281, 16), wxRect(220, 73, 481, 16)}), wxRect(180, 25, 521, 16));
}

TEST(TimelineLayout, MaskRangesCountOnTheRowsTheyCover)
{
    const SMaskWrap none = MaskWrapCounts(4, {});
    EXPECT_EQ(none.max, 0);
    EXPECT_EQ(none.counts, std::vector<int>(4, 0));
    // Ranges include both ends, so {0, 3} counts on four rows, and an end past the rows is cut at
    // the last one: {4, 99} counts on rows 4 and 5.
    const SMaskWrap wrap = MaskWrapCounts(6, {{0, 3}, {2, 4}, {4, 99}});
    EXPECT_EQ(wrap.counts, (std::vector<int>{1, 1, 2, 2, 2, 1}));
    EXPECT_EQ(wrap.max, 2);
    EXPECT_EQ(MaskPitchAndIndent(0), std::make_pair(19, 23));
    EXPECT_EQ(MaskPitchAndIndent(2), std::make_pair(19, 61));
    // A mask head at folder depth 1 with one column: its column at 42, its title at 61.
    EXPECT_EQ(TitleX(1, 1, false) - 19 - 19, 23);
    EXPECT_EQ(TitleX(1, 0, false) - 19, 23);
    EXPECT_EQ(TitleX(0, 1, true), 23 + 19 + 16);
}

TEST(TimelineLayout, AMaskBarEndsOnePixelBelowItsLastMaskedRow)
{
    // One mask over two rows: the head at 0, masked rows 1 and 2 (tail of masked 2): the sum
    // of the head's row and rows 0..2, 24 + 72 = 96.
    const CRows plain({Item(0, 10), Item(0, 10), Item(0, 10), Item(0, 10)}, 8.0);
    EXPECT_EQ(MaskBarEnd(plain, 2), 96);
    // Two mask items over two rows (tail of masked 3): below row 3, not a row above it.
    EXPECT_EQ(MaskBarEnd(plain, 3), plain.RowRect(3).GetBottom() + 2);
    EXPECT_EQ(MaskBarEnd(plain, 3), 120);
    // A head showing two unit rows moves its own row, not the end below the masked rows.
    const CRows units({Item(0, 10, 2), Item(0, 10), Item(0, 10)}, 8.0);
    EXPECT_EQ(MaskBarEnd(units, 2), units.RowRect(2).GetBottom() + 2);
    // The ruler's 23, the head's 44, two masked rows of 24 and one pixel make 116.
    EXPECT_EQ(MaskBarEnd(units, 2), 23 + 44 + 48 + 1);
    // A folded last masked row counts nothing.
    const CRows folded({Item(0, 10), Item(0, 10), Item(0, 10, 0, false, true)}, 8.0);
    EXPECT_EQ(MaskBarEnd(folded, 2), 23 + 48 + 1);
}

TEST(TimelineLayout, TheRulerLabelsEveryTenthTickAtEveryZoom)
{
    // The step is the number of frames that fills 8 pixels, 8 / 1.6 = 5 and 8 / 0.04 = 200, so
    // labels stand 80 pixels apart at each of these zooms.
    struct Case {
        double ppf;
        int step;
        std::vector<int> labels;
    } cases[] = {
        {8.0, 1, {0, 10, 20}},
        {4.0, 2, {0, 20, 40}},
        {1.6, 5, {0, 50, 100}},
        {0.04, 200, {0, 2000, 4000}},
    };
    for (const Case& c : cases) {
        const SRuler ruler = RulerFor(c.ppf, 6400);
        EXPECT_EQ(ruler.step, c.step) << c.ppf;
        EXPECT_EQ(ruler.offset, 140);
        EXPECT_EQ(ruler.span, static_cast<int>((6400 - 140) / c.ppf));
        std::vector<int> labels;
        for (const STick& tick : RulerTicks(ruler, c.ppf)) {
            EXPECT_EQ(tick.x % 8, 140 % 8) << "ticks 8 pixels apart at " << c.ppf;
            if (tick.labelled && labels.size() < 3)
                labels.push_back(tick.frame);
        }
        EXPECT_EQ(labels, c.labels) << c.ppf;
    }
    const std::vector<STick> ticks = RulerTicks(RulerFor(8.0, 6400), 8.0);
    EXPECT_EQ(ticks[0], (STick{0, 140, true, true}));
    EXPECT_EQ(ticks[1], (STick{1, 148, false, false}));
    EXPECT_EQ(ticks[5], (STick{5, 180, true, false}));
    // The label is centred on its tick: 220 - 12 / 2 = 214.
    EXPECT_EQ(LabelX(220, 12), 214);
}

TEST(TimelineLayout, ThePageEndShadeStartsAfterTheLastFrame)
{
    EXPECT_EQ(PageEndX(100, 4.0), 540);
    EXPECT_EQ(PageEndX(3, 0.16), 140);  // 140.48
}

TEST(TimelineLayout, ZoomKeepsTheFirstFrameAndTheWheelScrollsByTwoAndAHalf)
{
    EXPECT_FLOAT_EQ(ZoomScrollH(400.0f, 8.0, 4.0), 200.0f);  // frame 50 stays first
    EXPECT_FLOAT_EQ(ZoomScrollH(200.0f, 4.0, 8.0), 400.0f);
    // The scroll is divided by the old zoom and multiplied by the new one; the first frame may be
    // a fraction, here 100 / 1.6 = 62.5.
    EXPECT_FLOAT_EQ(ZoomScrollH(100.0f, 1.6, 0.8), 50.0f);
    // A wheel turn of -120 scrolls down by 120 * 2.5 = 300, divided by the last argument, so 2.0
    // leaves 150.
    EXPECT_FLOAT_EQ(WheelScrollV(0.0f, -120, 1.0), 300.0f);
    EXPECT_FLOAT_EQ(WheelScrollV(0.0f, -120, 2.0), 150.0f);
    EXPECT_FLOAT_EQ(WheelScrollV(500.0f, 120, 1.0), 200.0f);
}
