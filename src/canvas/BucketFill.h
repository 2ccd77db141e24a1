#pragma once
// The paint bucket's scan-line seed fill and the picture it leaves. The fill works on an RGB
// buffer (three bytes a pixel, rows from the top, as a wxImage holds its data): from a seed it
// paints the 4-connected pixels whose every channel lies within the tolerance of the seed's
// colour, span by span, recognising painted pixels by their colour. A fill whose span reaches
// the buffer's first or last column, or a seed in column 0, is abandoned. Everything outside
// the buffer counts as a boundary; coordinates are ints, so buffers of any width work.
//
// The seed stack is the caller's (the stage shares it with the pencil's stroke); a fill
// empties it and its span list before and after it runs, abandoned or not.

#include "toolbox/Geometry.h"

#include <optional>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace NBucketFill {

using CPointF = luwx::geom::CPointF;

// One painted span: row y from column x0 to column x1, both painted.
struct SSpan {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
    bool operator==(const SSpan& o) const { return y == o.y && x0 == o.x0 && x1 == o.x1; }
};

struct SRgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const SRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The buffer the fill paints in: width × height pixels of three bytes.
struct SRgbBuffer {
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
};

// Columns and rows of the buffer that are never painted: the fill stays strictly between them.
struct SClip {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The fill state of one press.
class CScanLineFill {
public:
    // tolerance is taken per channel and limited to 0 … 255.
    CScanLineFill(SRgbBuffer buffer, std::vector<CPointF>& stack, SRgb fill, SRgb seedColour, int tolerance,
                  std::optional<SClip> clip);

    // Runs the fill from the seeds on the stack; false when it is abandoned.
    bool FillMain();
    // Takes the next seed: painted seeds on top are dropped with the first unpainted one,
    // which is returned (the bottom one when all were painted).
    wxPoint GetStackPt();
    // Paints the span through the seed; false when it reaches the first or last column.
    bool LinePaint(const wxPoint& pt);
    // The painted spans next to row y, then one seed for each unpainted run beside the span
    // just painted on row y.
    void SetPaintedLine(int y);
    void ScanLineMain(int y);

    const std::vector<SSpan>& Spans() const { return m_fillLines; }
    std::vector<SSpan> TakeSpans() { return std::move(m_fillLines); }

private:
    // Pixel (x, y) inside the buffer and of a colour within the bounds.
    bool IsFillable(int x, int y) const;
    bool IsPainted(int x, int y) const;
    void Paint(int x, int y);
    void ScanRow(int row, const std::vector<SSpan>& painted);

    SRgbBuffer m_image;
    std::vector<CPointF>& m_stack;
    SRgb m_fillColour;
    SRgb m_fillLow;
    SRgb m_fillHigh;
    std::optional<SClip> m_clip;
    std::vector<SSpan> m_fillLines;
    std::vector<SSpan> m_paintedBelow;
    std::vector<SSpan> m_paintedAbove;
    int m_nSpanStart = 0;
    int m_nSpanEnd = 0;
};

// Fills from the seed in the buffer (painting it) and answers the painted spans, or none when
// the fill was abandoned or the seed lies outside the buffer. The seed colour is the buffer's
// pixel at the seed. The stack is emptied before and after.
std::optional<std::vector<SSpan>> Fill(SRgbBuffer buffer, const wxPoint& seed, SRgb fill, int tolerance,
                                       const std::optional<SClip>& clip, std::vector<CPointF>& stack);

// The box of the spans together with the seed pixel.
struct SBox {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};
SBox SpanBox(const std::vector<SSpan>& spans, const wxPoint& seed);

// The picture of the fill: (maxX − minX + 2) × (maxY − minY + 2) pixels, the spans in the fill
// colour at (x − minX, y − minY), the rest in the mask colour: black, or white for a black
// fill. Its last column and row are therefore always transparent.
wxImage SpanImage(const std::vector<SSpan>& spans, const SBox& box, SRgb fill);

// The centre of the new item for a press at page point p on pixel seed of the working image:
// the picture's top-left pixel on the working image's pixel (minX, minY), its centre pixel
// (w div 2 + 1, h div 2 + 1), each coordinate truncated toward zero.
wxPoint ItemPosition(const CPointF& p, const wxPoint& seed, const SBox& box);

// The largest area the bucket renders, in page units.
inline constexpr int kAreaLeft = -3840, kAreaTop = -2880, kAreaWidth = 8960, kAreaHeight = 6720;

// The work area for the stage's world rectangle (left, top, width, height; truncated toward
// zero) cut to the fixed area above; at a screen scale below 0.25 the fixed area itself.
wxRect WorkArea(double screenScale, double left, double top, double width, double height);

// The page clip of a press at page point p on a page of that size, for a work area whose
// top-left is (left, top): only when p lies strictly inside the page.
std::optional<SClip> PageClip(const CPointF& p, const wxSize& pageSize, int left, int top);

}  // namespace NBucketFill
