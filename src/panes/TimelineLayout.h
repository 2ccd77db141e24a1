#pragma once
// The timeline's geometry on plain values: the metrics, the rows and their rectangles, the
// world size, the row under a height, the item, unit and folder bars, the mask columns and
// the mask bar's end, the frame ruler, the page-end shade, and the scroll arithmetic of zoom
// and wheel. The painter (TLItemPainter.h) reads the model into these values; the canvas
// places what they compute. Nothing here touches a window or the model.
//
// The timeline world is in integer pixels, x to the right, y downwards: the frame ruler
// across the top (y 0 to 22), then one row per item that is not folded away, item 0 first.
// The left 140 pixels of a row are the title column; frame f starts at x = 140 + f * ppf.
//
// Documents are outside data: starts, lengths and row counts of any size give bounded
// rectangles (every coordinate within +-kCoordinateLimit) and never overflow.

#include <optional>
#include <utility>
#include <vector>
#include <wx/gdicmn.h>

namespace NTimelineLayout {

// Largest world width whatever the screen.
constexpr int kMaxWorldWidthCap = 16384;
// Every coordinate and size the layout answers lies within +- this.
constexpr int kCoordinateLimit = 1 << 26;

enum EMetrics {
    em_ItemBarHeight = 0,
    em_UnitBarHeight = 1,
    em_UnitGap = 2,
    em_BarTopMargin = 4,
    em_RowBottomMargin = 5,
    em_TitleColumnWidth = 8,
    em_RulerHeight = 9,
    em_TailFrames = 10,
    em_MaxWorldWidth = 11,
    em_MaskIconWidth = 12,
    em_MaskColumnGap = 13,
    em_MaskEndHeight = 14,
    em_EyeIconWidth = 15,
    em_EyeGap = 16,
    em_FolderIconWidth = 17,
    em_FolderIndentGap = 18,
};

// The picture sizes the metrics follow; the defaults are those of the shipped pictures.
struct SPictureSizes {
    int itemBarHeight = 16;
    int unitBarHeight = 8;
    int maskIconWidth = 16;
    int eyeIconWidth = 20;
    int folderIconWidth = 16;
};

// The metric of the code for a screen of that width; codes 3, 6, 7 answer their fixed values
// (4, 2, 2) and a code outside 0..18 answers 1.
int Metric(int code, int screenWidth, const SPictureSizes& pictures = SPictureSizes());
// Four screen widths, at most kMaxWorldWidthCap (and at least 1).
int MaxWorldWidth(int screenWidth);

// One item as the layout sees it.
struct SRow {
    int start = 0;          // ip_StartFrame
    int life = 1;           // ip_LifeTime, the stored value
    bool dieAtEnd = false;  // ip_DieAtEndOfPage
    int units = 0;          // unit rows shown below the item bar
    bool folded = false;    // inside a folder (depth above 0) with ip_ShowInTL false
};

// 2 + item bar + 2 + 4, and unit gap + unit bar for each unit row (24 and 10 with the shipped
// pictures).
int RowHeight(int units);

// The rows of a page, with the row rectangles worked out once.
class CRows {
public:
    CRows() = default;
    CRows(std::vector<SRow> rows, double ppf);

    int Count() const { return static_cast<int>(m_rows.size()); }
    const SRow& At(int index) const { return m_rows[static_cast<size_t>(index)]; }
    double PPF() const { return m_ppf; }

    // The row of the item: (0, y, width, height) with y below the rows before it that are not
    // folded; a folded item answers the rectangle it would have. (0, 0, 1, 1) for an index
    // out of range.
    wxRect RowRect(int index) const;
    // The top of the row that would follow the item's: the bottom of its row when shown.
    int RowEnd(int index) const;
    // The row under y: (index, top, bottom); a y above the first row gives row 0, below the
    // last the last. (0, 0, 1) without rows.
    struct SRowSpan {
        int index, top, bottom;
        bool operator==(const SRowSpan& o) const { return index == o.index && top == o.top && bottom == o.bottom; }
    };
    SRowSpan RowAtHeight(int y) const;
    // The extent of the world with folded rows counted, the width capped at maxWidth; an item
    // that dies at the end of the page counts with one frame.
    wxSize WorldSize(int maxWidth) const { return WorldSizeAt(m_ppf, maxWidth); }
    wxSize WorldSizeAt(double ppf, int maxWidth) const;
    // Whether the world at ppfIn (one level further in) still fits maxWidth.
    bool FitsAt(double ppfIn, int maxWidth) const;

private:
    std::vector<SRow> m_rows;
    std::vector<int> m_tops;  // row tops, one more entry than rows (the end)
    double m_ppf = 8.0;
};

// The world size without a page.
inline wxSize NoPageWorldSize()
{
    return wxSize(1, 1);
}

// ---- bars ----

// The life bar in the row: from nearest(140 + R.x + ppf * start) to nearest(... + ppf * life)
// inclusive, at R.y + 2, 16 high; life = max(F - start, 1) for an item that dies at the end
// of a page of F frames.
wxRect ItemBar(const wxRect& row, const SRow& item, int pageFrames, double ppf);
// The whole unit row r over the item's stored life: R.y + 20 + 10 r, 8 high.
wxRect UnitRow(const wxRect& row, const SRow& item, int unitRow, double ppf);
// A unit's bar on its unit row for the frame range [min, max): truncated x and width, no
// extra pixel; a range with max <= min is 0 wide at min.
wxRect UnitBar(const wxRect& unitRow, int min, int max, double ppf);
// The frame range of an item: [start, max(start + 1, pageFrames)) when it dies at the end of
// the page, else [start, start + life).
std::pair<int, int> ItemRange(const SRow& item, int pageFrames);

// The span a folder stores for its contents (each a start and a life): the smallest start and
// the largest end minus it; (0, 1) for an empty folder.
std::pair<int, int> FolderSpan(const std::vector<std::pair<int, int>>& contents);
// The folder's bar from its own bar and its contents' bars: x from the leftmost content, to
// the rightmost content's right edge; the folder's own bar when empty.
wxRect FolderBar(const wxRect& ownBar, const std::vector<wxRect>& contentBars);

// ---- masks ----

// The rows a mask covers: its head and the last masked row (TailOfMasked), inclusive.
struct SMaskRange {
    int head;
    int tailOfMasked;
};
// How many mask ranges cover each of count rows, and the largest of them (0 without masks).
struct SMaskWrap {
    std::vector<int> counts;
    int max = 0;
};
SMaskWrap MaskWrapCounts(int count, const std::vector<SMaskRange>& masks);
// (pitch, indent) for n mask columns: (19, 23 + 19 n) with the shipped pictures.
std::pair<int, int> MaskPitchAndIndent(int columns);
// The title's x: the mask indent, the folder indents of the depth, and a folder's icon.
int TitleX(int maskColumns, int folderDepth, bool isFolder);
// Where a mask's bar and its end marker end: one pixel below the bottom of the row of its
// last masked item (rows folded away count nothing), whatever the head's unit rows.
int MaskBarEnd(const CRows& rows, int tailOfMasked);

// ---- ruler and page end ----

struct SRuler {
    int span;    // ticks for frames 0, step, 2 step ... below span
    int step;    // frames between ticks
    int offset;  // x of frame 0
};
// The ruler of the zoom: span truncated((maxWidth - 140) / ppf), step nearest(8 / ppf) (at
// least 1), offset 140.
SRuler RulerFor(double ppf, int maxWidth);
struct STick {
    int frame;
    int x;
    bool isLong;    // every fifth tick
    bool labelled;  // every other long tick: 0, 10 step, 20 step ...
    bool operator==(const STick& o) const
    {
        return frame == o.frame && x == o.x && isLong == o.isLong && labelled == o.labelled;
    }
};
std::vector<STick> RulerTicks(const SRuler& ruler, double ppf);
// A label of that width centred on the tick: x - width / 2, the half truncated.
inline int LabelX(int tickX, int textWidth)
{
    return tickX - textWidth / 2;
}
// The x from which the frames past the page's end are shaded: nearest(frames * ppf + 140).
int PageEndX(int pageFrames, double ppf);

// ---- scrolling ----

// The horizontal scroll position after a zoom from oldPPF to newPPF that keeps the first
// visible frame: (h / old) in single precision, times new.
float ZoomScrollH(float h, double oldPPF, double newPPF);
// The vertical position after a wheel turn: v - trunc((rotation / screenScale) * 2.5).
float WheelScrollV(float v, int rotation, double screenScale);

}  // namespace NTimelineLayout
