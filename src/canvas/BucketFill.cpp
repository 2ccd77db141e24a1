// The paint bucket's scan-line seed fill, the picture of the painted spans and where it goes.

#include "canvas/BucketFill.h"

#include <algorithm>
#include <cstring>

namespace NBucketFill {

namespace {

unsigned char Lower(unsigned char v, int k)
{
    return static_cast<unsigned char>(std::max(int(v) - k, 0));
}

unsigned char Upper(unsigned char v, int k)
{
    return static_cast<unsigned char>(std::min(int(v) + k, 255));
}

bool Inside(const SRgbBuffer& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

const unsigned char* PixelAt(const SRgbBuffer& image, int x, int y)
{
    return image.data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 3;
}

}  // namespace

CScanLineFill::CScanLineFill(SRgbBuffer buffer, std::vector<CPointF>& stack, SRgb fill, SRgb seedColour, int tolerance,
                             std::optional<SClip> clip)
    : m_image(buffer), m_stack(stack), m_fillColour(fill), m_clip(clip)
{
    const int k = std::clamp(tolerance, 0, 255);
    m_fillLow = {Lower(seedColour.r, k), Lower(seedColour.g, k), Lower(seedColour.b, k)};
    m_fillHigh = {Upper(seedColour.r, k), Upper(seedColour.g, k), Upper(seedColour.b, k)};
}

bool CScanLineFill::IsFillable(int x, int y) const
{
    if (!Inside(m_image, x, y))
        return false;
    const unsigned char* p = PixelAt(m_image, x, y);
    return p[0] >= m_fillLow.r && p[0] <= m_fillHigh.r && p[1] >= m_fillLow.g && p[1] <= m_fillHigh.g &&
           p[2] >= m_fillLow.b && p[2] <= m_fillHigh.b;
}

bool CScanLineFill::IsPainted(int x, int y) const
{
    if (!Inside(m_image, x, y))
        return false;
    const unsigned char* p = PixelAt(m_image, x, y);
    return p[0] == m_fillColour.r && p[1] == m_fillColour.g && p[2] == m_fillColour.b;
}

void CScanLineFill::Paint(int x, int y)
{
    auto* p = const_cast<unsigned char*>(PixelAt(m_image, x, y));
    p[0] = m_fillColour.r;
    p[1] = m_fillColour.g;
    p[2] = m_fillColour.b;
}

bool CScanLineFill::FillMain()
{
    while (!m_stack.empty()) {
        const wxPoint pt = GetStackPt();
        if (!LinePaint(pt))
            return false;
        SetPaintedLine(pt.y);
        ScanLineMain(pt.y);
        m_paintedBelow.clear();
        m_paintedAbove.clear();
    }
    return true;
}

wxPoint CScanLineFill::GetStackPt()
{
    std::size_t k = m_stack.size();
    wxPoint last;
    while (k > 0) {
        --k;
        last = wxPoint(static_cast<int>(m_stack[k].x), static_cast<int>(m_stack[k].y));
        if (!IsPainted(last.x, last.y))
            break;
    }
    m_stack.resize(k);
    return last;
}

bool CScanLineFill::LinePaint(const wxPoint& pt)
{
    const int x = pt.x;
    const int y = pt.y;
    // Column 0 and anything left or right of the buffer: the area runs off the image.
    if (x <= 0 || x >= m_image.width)
        return false;
    int start = x;
    for (int i = x; i >= 0; --i) {
        if (m_clip && i == m_clip->left)
            break;
        if (!IsFillable(i, y))
            break;
        start = i;
        Paint(i, y);
    }
    if (start == 0)
        return false;
    int end = x;
    for (int j = x + 1;; ++j) {
        if (j >= m_image.width)
            return false;
        if (m_clip && j == m_clip->right)
            break;
        if (!IsFillable(j, y))
            break;
        end = j;
        Paint(j, y);
    }
    m_fillLines.push_back({y, start, end});
    m_nSpanStart = start;
    m_nSpanEnd = end;
    return true;
}

void CScanLineFill::SetPaintedLine(int y)
{
    for (const SSpan& span : m_fillLines) {
        if (span.y == y + 1)
            m_paintedBelow.push_back(span);
        else if (span.y == y - 1)
            m_paintedAbove.push_back(span);
    }
}

void CScanLineFill::ScanRow(int row, const std::vector<SSpan>& painted)
{
    // Rows outside the buffer are boundaries.
    if (row < 0 || row >= m_image.height)
        return;
    const int s = m_nSpanStart;
    const int e = m_nSpanEnd;
    bool run = false;
    for (int j = s; j <= e; ++j) {
        if (IsFillable(j, row)) {
            const auto inside = std::find_if(painted.begin(), painted.end(),
                                             [j](const SSpan& span) { return span.x0 <= j && j <= span.x1; });
            if (inside != painted.end()) {
                j = inside->x1;
                run = false;
            } else {
                run = true;
            }
        } else if (run) {
            m_stack.emplace_back(j - 1, row);
            run = false;
        }
    }
    if (run)
        m_stack.emplace_back(e, row);
}

void CScanLineFill::ScanLineMain(int y)
{
    if (!(m_clip && y - 1 == m_clip->top))
        ScanRow(y - 1, m_paintedAbove);
    if (!(m_clip && y + 1 == m_clip->bottom))
        ScanRow(y + 1, m_paintedBelow);
}

std::optional<std::vector<SSpan>> Fill(SRgbBuffer buffer, const wxPoint& seed, SRgb fill, int tolerance,
                                       const std::optional<SClip>& clip, std::vector<CPointF>& stack)
{
    stack.clear();
    if (!buffer.data || !Inside(buffer, seed.x, seed.y))
        return std::nullopt;
    const unsigned char* p = PixelAt(buffer, seed.x, seed.y);
    CScanLineFill fill_(buffer, stack, fill, SRgb{p[0], p[1], p[2]}, tolerance, clip);
    stack.emplace_back(seed.x, seed.y);
    const bool done = fill_.FillMain();
    stack.clear();
    if (!done)
        return std::nullopt;
    return fill_.TakeSpans();
}

SBox SpanBox(const std::vector<SSpan>& spans, const wxPoint& seed)
{
    SBox box{seed.x, seed.y, seed.x, seed.y};
    for (const SSpan& span : spans) {
        box.minY = std::min(box.minY, span.y);
        box.maxY = std::max(box.maxY, span.y);
        box.minX = std::min(box.minX, span.x0);
        box.maxX = std::max(box.maxX, span.x1);
    }
    return box;
}

wxImage SpanImage(const std::vector<SSpan>& spans, const SBox& box, SRgb fill)
{
    const int w = box.maxX - box.minX;
    const int h = box.maxY - box.minY;
    wxImage out(w + 2, h + 2, true);
    unsigned char* data = out.GetData();
    const std::size_t bytes = static_cast<std::size_t>(w + 2) * static_cast<std::size_t>(h + 2) * 3;
    const bool black = fill == SRgb{0, 0, 0};
    if (black)
        std::memset(data, 0xFF, bytes);
    for (const SSpan& span : spans)
        for (int x = span.x0; x <= span.x1; ++x) {
            unsigned char* p = data + (static_cast<std::size_t>(span.y - box.minY) * (w + 2) + (x - box.minX)) * 3;
            p[0] = fill.r;
            p[1] = fill.g;
            p[2] = fill.b;
        }
    if (black)
        out.SetMaskColour(255, 255, 255);
    else
        out.SetMaskColour(0, 0, 0);
    return out;
}

wxPoint ItemPosition(const CPointF& p, const wxPoint& seed, const SBox& box)
{
    const int w = box.maxX - box.minX;
    const int h = box.maxY - box.minY;
    return wxPoint(static_cast<int>(p.x - (seed.x - box.minX) + w / 2 + 1),
                   static_cast<int>(p.y - (seed.y - box.minY) + h / 2 + 1));
}

wxRect WorkArea(double screenScale, double left, double top, double width, double height)
{
    const wxRect fixed(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
    if (screenScale < 0.25)
        return fixed;
    wxRect world(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
    if (world.width <= 0 || world.height <= 0 || !world.Intersects(fixed))
        return wxRect();
    return world.Intersect(fixed);
}

std::optional<SClip> PageClip(const CPointF& p, const wxSize& pageSize, int left, int top)
{
    if (p.x > 0 && p.x < pageSize.x && p.y > 0 && p.y < pageSize.y)
        return SClip{-left, -top, pageSize.x - left, pageSize.y - top};
    return std::nullopt;
}

}  // namespace NBucketFill
