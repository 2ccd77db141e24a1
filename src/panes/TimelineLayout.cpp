// The timeline's geometry on plain values; see TimelineLayout.h.

#include "panes/TimelineLayout.h"

#include "toolbox/Cast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace NTimelineLayout {

namespace {

const SPictureSizes kPictures;

// The screen width is passed as 0, so em_MaxWorldWidth would answer 1 here; callers needing that
// limit receive it as maxWidth.
int M(int code)
{
    return Metric(code, 0, kPictures);
}

// A single coordinate or size is kept within half the limit, so that a position plus a size
// stays within it.
constexpr int kHalf = kCoordinateLimit / 2;

// A pixel value brought into the layout's bounds; NaN gives 0.
int Bounded(double v)
{
    // std::clamp would pass NaN through, and casting NaN to int is undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -static_cast<double>(kHalf), static_cast<double>(kHalf)));
}

int BoundedNearest(double v)
{
    return std::clamp(lulib::cast::nearest_cast<int>(v), -kHalf, kHalf);
}

int BoundedSum(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, -kHalf, kHalf));
}

// The width a row takes in the world: truncated((start + life + 30) * ppf + 140).
int RowWidth(double start, double life, double ppf)
{
    return Bounded((start + life + M(em_TailFrames)) * ppf + M(em_TitleColumnWidth));
}

// x and right edge (inclusive) of a span of frames in a row.
std::pair<int, int> SpanPixels(const wxRect& row, double start, double life, double ppf)
{
    // The right edge is rounded from the unrounded left, so the two roundings do not add up.
    // Keeping it at x or beyond makes the inclusive width at least 1, even for a zero or negative
    // life.
    const double left = M(em_TitleColumnWidth) + row.x + ppf * start;
    const int x = BoundedNearest(left);
    const int right = BoundedNearest(left + ppf * std::max(life, 0.0));
    return {x, std::max(right, x)};
}

}  // namespace

int Metric(int code, int screenWidth, const SPictureSizes& pictures)
{
    // Only em_MaxWorldWidth depends on the screen width. The bar heights and icon widths follow
    // the pictures, and the rest are fixed.
    switch (code) {
    case em_ItemBarHeight:
        return pictures.itemBarHeight;
    case em_UnitBarHeight:
        return pictures.unitBarHeight;
    case em_UnitGap:
        return 2;
    case 3:
        return 4;
    case em_BarTopMargin:
        return 2;
    case em_RowBottomMargin:
        return 4;
    case 6:
    case 7:
        return 2;
    case em_TitleColumnWidth:
        return 140;
    case em_RulerHeight:
        return 23;
    case em_TailFrames:
        return 30;
    case em_MaxWorldWidth:
        return MaxWorldWidth(screenWidth);
    case em_MaskIconWidth:
        return pictures.maskIconWidth;
    case em_MaskColumnGap:
        return 3;
    case em_MaskEndHeight:
        return 4;
    case em_EyeIconWidth:
        return pictures.eyeIconWidth;
    case em_EyeGap:
        return 3;
    case em_FolderIconWidth:
        return pictures.folderIconWidth;
    case em_FolderIndentGap:
        return 3;
    default:
        return 1;
    }
}

int MaxWorldWidth(int screenWidth)
{
    // Widened before multiplying so that a huge width cannot overflow. A width of 1920 gives 7680,
    // 5120 is cut to 16384, and zero or less gives 1.
    const std::int64_t four = 4 * static_cast<std::int64_t>(screenWidth);
    return static_cast<int>(std::clamp<std::int64_t>(four, 1, kMaxWorldWidthCap));
}

int RowHeight(int units)
{
    // Negative counts are taken as 0. With the default pictures, three unit rows give 24 + 3 * 10
    // = 54.
    const std::int64_t unitRows = std::max(units, 0);
    return BoundedSum(M(em_ItemBarHeight) + 2 * M(em_BarTopMargin) + M(em_RowBottomMargin) +
                      unitRows * (M(em_UnitBarHeight) + M(em_UnitGap)));
}

// ---- rows ----

CRows::CRows(std::vector<SRow> rows, double ppf) : m_rows(std::move(rows)), m_ppf(ppf)
{
    // The extra last entry lets RowEnd read index + 1 for the last row too.
    m_tops.reserve(m_rows.size() + 1);
    std::int64_t y = M(em_RulerHeight);
    for (const SRow& row : m_rows) {
        m_tops.push_back(BoundedSum(y));
        // A folded row takes no height, so the next row shares its top. A row with one unit, a
        // folded row and a plain row give the tops 23, 57, 57 and the end 81.
        if (!row.folded)
            y += RowHeight(row.units);
    }
    m_tops.push_back(BoundedSum(y));
}

wxRect CRows::RowRect(int index) const
{
    if (index < 0 || index >= Count())
        return wxRect(0, 0, 1, 1);
    const SRow& row = At(index);
    // The width uses the stored life even for an item that dies at the page's end; WorldSizeAt
    // counts one frame for such an item.
    return wxRect(0, m_tops[static_cast<size_t>(index)], RowWidth(row.start, row.life, m_ppf), RowHeight(row.units));
}

int CRows::RowEnd(int index) const
{
    if (Count() == 0)
        return M(em_RulerHeight);
    // An index out of range answers for the nearest row. For a folded row the result equals its
    // own top.
    index = std::clamp(index, 0, Count() - 1);
    return m_tops[static_cast<size_t>(index) + 1];
}

CRows::SRowSpan CRows::RowAtHeight(int y) const
{
    const int count = Count();
    if (count == 0)
        return {0, 0, 1};
    for (int i = 0; i < count; ++i) {
        const int top = m_tops[static_cast<size_t>(i)];
        const bool last = i == count - 1;
        // Folded rows cannot be hit, except that a folded last row is answered with zero height
        // when no earlier row took y.
        if (At(i).folded) {
            if (last)
                return {i, top, top};
            continue;
        }
        const int h = RowHeight(At(i).units);
        // The bottom counts as part of the row: with a first row from 23 to 47, y 47 still gives
        // row 0 and 48 goes on to the next. A y above the rows gives a negative distance, so the
        // first shown row takes it.
        if (static_cast<std::int64_t>(h) >= static_cast<std::int64_t>(y) - top || last)
            return {i, top, BoundedSum(static_cast<std::int64_t>(top) + h)};
    }
    return {count - 1, m_tops.back(), m_tops.back()};
}

wxSize CRows::WorldSizeAt(double ppf, int maxWidth) const
{
    int right = 1;
    std::int64_t bottom = 1;
    // Heights are summed afresh because m_tops leaves out folded rows, which count here.
    std::int64_t y = M(em_RulerHeight);
    for (const SRow& row : m_rows) {
        const int h = RowHeight(row.units);
        const int w = RowWidth(row.start, row.dieAtEnd ? 1 : row.life, ppf);
        // A start far below zero can make the width negative. Such a row does not widen the world
        // but still pushes later rows down.
        if (w > 0 && h > 0) {
            right = std::max(right, w);
            bottom = std::max(bottom, y + h);
        }
        y += h;
    }
    // One row with start 0, life 30 and no units at ppf 8 is 60 * 8 + 140 = 620 wide and ends at
    // 47, so the world is 619 by 64, unless maxWidth is smaller.
    const int width = std::min(right - 1, maxWidth);
    return wxSize(width, BoundedSum(bottom + M(em_ItemBarHeight) + M(em_BarTopMargin) - 1));
}

bool CRows::FitsAt(double ppfIn, int maxWidth) const
{
    // Must measure widths as WorldSizeAt does, but without its cap, or the zoom check and the real
    // world would disagree.
    int right = 1;
    for (const SRow& row : m_rows)
        right = std::max(right, RowWidth(row.start, row.dieAtEnd ? 1 : row.life, ppfIn));
    return maxWidth >= right - 1;
}

// ---- bars ----

wxRect ItemBar(const wxRect& row, const SRow& item, int pageFrames, double ppf)
{
    // The subtraction is done in double to avoid int overflow. An item starting at or past the
    // page's end still gets one frame.
    const double life = item.dieAtEnd ? std::max(static_cast<double>(pageFrames) - item.start, 1.0) : item.life;
    const auto [x, right] = SpanPixels(row, item.start, life, ppf);
    // The right edge is inclusive, hence the extra pixel: start 10 and life 20 at ppf 8 give x
    // 220, right 380 and width 161.
    return wxRect(x, BoundedSum(static_cast<std::int64_t>(row.y) + M(em_BarTopMargin)), right - x + 1,
                  M(em_ItemBarHeight));
}

wxRect UnitRow(const wxRect& row, const SRow& item, int unitRow, double ppf)
{
    // dieAtEnd is ignored here, so the unit row can differ in length from the bar that ItemBar
    // gives.
    const auto [x, right] = SpanPixels(row, item.start, item.life, ppf);
    const std::int64_t y = static_cast<std::int64_t>(row.y) + M(em_BarTopMargin) + M(em_ItemBarHeight) + M(em_UnitGap) +
                           static_cast<std::int64_t>(std::max(unitRow, 0)) * (M(em_UnitGap) + M(em_UnitBarHeight));
    return wxRect(x, BoundedSum(y), right - x + 1, M(em_UnitBarHeight));
}

wxRect UnitBar(const wxRect& unitRow, int min, int max, double ppf)
{
    const double size = std::max(static_cast<double>(max) - min, 0.0);
    // min and max are page frames, not frames relative to the item, as x is measured from the
    // title column. The unit row supplies only y and height. Frames 10 to 15 at ppf 8 give x 220
    // and width 40.
    return wxRect(Bounded(M(em_TitleColumnWidth) + static_cast<double>(min) * ppf), unitRow.y, Bounded(size * ppf),
                  unitRow.height);
}

std::pair<int, int> ItemRange(const SRow& item, int pageFrames)
{
    const std::int64_t start = item.start;
    // Added in 64 bits and then clamped, because a stored start plus life may exceed int.
    const std::int64_t end = item.dieAtEnd ? std::max<std::int64_t>(start + 1, pageFrames) : start + item.life;
    return {item.start, static_cast<int>(std::clamp<std::int64_t>(end, INT32_MIN, INT32_MAX))};
}

std::pair<int, int> FolderSpan(const std::vector<std::pair<int, int>>& contents)
{
    if (contents.empty())
        return {0, 1};
    std::int64_t s = contents.front().first;
    std::int64_t e = s + contents.front().second;
    // Each pair is a start and a length, not an end: (5, 10) and (2, 4) span 2 to 15 and give (2,
    // 13).
    for (const auto& [start, life] : contents) {
        s = std::min<std::int64_t>(s, start);
        e = std::max<std::int64_t>(e, static_cast<std::int64_t>(start) + life);
    }
    return {static_cast<int>(s), static_cast<int>(std::clamp<std::int64_t>(e - s, INT32_MIN, INT32_MAX))};
}

wxRect FolderBar(const wxRect& ownBar, const std::vector<wxRect>& contentBars)
{
    if (contentBars.empty())
        return ownBar;
    int left = contentBars.front().x;
    // Right edges are inclusive, so 1 is taken off here and added back to the width. Bars at 220
    // of width 81 and at 260 of width 161 give 220 to 420, width 201.
    int right = contentBars.front().x + contentBars.front().width - 1;
    for (const wxRect& bar : contentBars) {
        left = std::min(left, bar.x);
        right = std::max(right, bar.x + bar.width - 1);
    }
    return wxRect(left, ownBar.y, right - left + 1, ownBar.height);
}

// ---- masks ----

SMaskWrap MaskWrapCounts(int count, const std::vector<SMaskRange>& masks)
{
    SMaskWrap wrap;
    wrap.counts.assign(static_cast<size_t>(std::max(count, 0)), 0);
    for (const SMaskRange& mask : masks) {
        // Ranges are cut to the existing rows, so a stray head or tail cannot index outside
        // counts. For five rows, masks 0 to 2 and 1 to 3 give 1, 2, 2, 1, 0 and a maximum of 2.
        const int first = std::max(mask.head, 0);
        const int last = std::min(mask.tailOfMasked, count - 1);
        for (int i = first; i <= last; ++i)
            ++wrap.counts[static_cast<size_t>(i)];
    }
    for (int c : wrap.counts)
        wrap.max = std::max(wrap.max, c);
    return wrap;
}

std::pair<int, int> MaskPitchAndIndent(int columns)
{
    const int pitch = M(em_MaskIconWidth) + M(em_MaskColumnGap);
    return {pitch, M(em_EyeIconWidth) + M(em_EyeGap) + std::max(columns, 0) * pitch};
}

int TitleX(int maskColumns, int folderDepth, bool isFolder)
{
    int x = MaskPitchAndIndent(maskColumns).second;
    // The cap on the depth keeps the product small. One mask column, depth 2 and a folder give 42
    // + 38 + 16 = 96.
    if (folderDepth > 0)
        x += std::min(folderDepth, 1000) * (M(em_FolderIconWidth) + M(em_FolderIndentGap));
    if (isFolder)
        x += M(em_FolderIconWidth);
    return x;
}

int MaskBarEnd(const CRows& rows, int tailOfMasked)
{
    // RowEnd clamps the index, so a tail past the last row ends the bar at the last row.
    return rows.RowEnd(tailOfMasked) + 1;
}

// ---- ruler and page end ----

SRuler RulerFor(double ppf, int maxWidth)
{
    SRuler ruler;
    ruler.offset = M(em_TitleColumnWidth);
    // A zoom that is not positive gives span 0 and so no ticks. At ppf 8 and maxWidth 7680 the
    // span is 942.
    ruler.span = ppf > 0 ? Bounded((maxWidth - ruler.offset) / ppf) : 0;
    // Aims at ticks about 8 pixels apart: ppf 0.5 gives step 16, while a large ppf would round to
    // 0 and is held at 1.
    ruler.step = ppf > 0 ? std::max(BoundedNearest(8.0 / ppf), 1) : 1;
    return ruler;
}

std::vector<STick> RulerTicks(const SRuler& ruler, double ppf)
{
    std::vector<STick> ticks;
    // A step of zero or less would never reach the span, and the loop would not end.
    if (ruler.step <= 0)
        return ticks;
    bool label = true;
    for (std::int64_t f = 0; f < ruler.span; f += ruler.step) {
        STick tick;
        tick.frame = static_cast<int>(f);
        tick.x = Bounded(ruler.offset + static_cast<double>(f) * ppf);
        // f is a multiple of the step, so the division gives the tick's index. At step 1, frames
        // 0, 5, 10 and 15 are long, and the toggle labels 0 and 10.
        tick.isLong = (f / ruler.step) % 5 == 0;
        tick.labelled = false;
        if (tick.isLong) {
            tick.labelled = label;
            label = !label;
        }
        ticks.push_back(tick);
    }
    return ticks;
}

int PageEndX(int pageFrames, double ppf)
{
    // Uses the same rounding as the bar edges, so in a row at x 0 the shade starts on the last
    // pixel of an item that dies at the page's end.
    return BoundedNearest(static_cast<double>(pageFrames) * ppf + M(em_TitleColumnWidth));
}

// ---- scrolling ----

float ZoomScrollH(float h, double oldPPF, double newPPF)
{
    // Without a usable old zoom there is no frame to keep, so the position stays. Otherwise h 400
    // going from ppf 8 to 4 is frame 50 and gives 200.
    if (!(oldPPF > 0))
        return h;
    const float frames = static_cast<float>(h / oldPPF);
    return static_cast<float>(frames * newPPF);
}

float WheelScrollV(float v, int rotation, double screenScale)
{
    if (!(screenScale > 0))
        screenScale = 1;
    // A positive rotation lowers the position: 120 at scale 1 takes off 300. The result is not
    // limited to the world and may be negative.
    return v - static_cast<float>(std::trunc(rotation / screenScale * 2.5));
}

}  // namespace NTimelineLayout
