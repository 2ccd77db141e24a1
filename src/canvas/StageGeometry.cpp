// The editing stage's arithmetic; see StageGeometry.h.

#include "canvas/StageGeometry.h"

#include "resources/CommandIds.h"

#include <cmath>

namespace NStage {

// A page of 100 by 50 gives left -300, top -150, width 700 and height 350. The right edge is then
// 400, three page widths beyond the page's own.
CRectF WorldRectForPage(const CSizeI& pageSize)
{
    const double w = pageSize.x;
    const double h = pageSize.y;
    return CRectF(-3.0 * w, -3.0 * h, 7.0 * w, 7.0 * h);
}

wxSize SizeToFit(const std::optional<CSizeI>& pageSize)
{
    if (!pageSize)
        return wxSize(100, 100);
    return wxSize(pageSize->x + 50, pageSize->y + 50);
}

std::vector<CPointF> GridSegments(const CRectF& world, double stepX, double stepY)
{
    std::vector<CPointF> points;
    // Written as a negated comparison so that a NaN step is refused too. A step of 0 would keep
    // the loops below from ever advancing.
    if (!(stepX > 0.0) || !(stepY > 0.0))
        return points;
    // Two points per line, plus 4 for the extra closing line each way. A 700 by 350 world with
    // steps of 10 counts 105 and reserves 214, which the 71 vertical and 36 horizontal lines fill
    // exactly.
    const double count = std::floor(world.Width() / stepX + world.Height() / stepY);
    if (count > 0.0)
        points.reserve(static_cast<size_t>(2.0 * count) + 4);
    for (double x = world.Left(); x <= world.Right(); x += stepX) {
        // Rounds down to a multiple of the step, so the first line can fall just outside the
        // world: x = -305 with step 10 gives -310.
        const double at = stepX * std::floor(x / stepX);
        points.emplace_back(at, world.Top());
        points.emplace_back(at, world.Bottom());
    }
    for (double y = world.Top(); y <= world.Bottom(); y += stepY) {
        const double at = stepY * std::floor(y / stepY);
        points.emplace_back(world.Left(), at);
        points.emplace_back(world.Right(), at);
    }
    return points;
}

int WheelScrollStep(int rotation, int delta, float screenScale)
{
    // Dividing as floats keeps part notches: rotation 60 with delta 120 is 0.5, which at scale 1
    // becomes 2.5 and is truncated to 2.
    const float notches =
        delta > 0 ? static_cast<float>(rotation) / static_cast<float>(delta) : static_cast<float>(rotation);
    const float scale = screenScale > 0.0f ? screenScale : 1.0f;
    const double step = static_cast<double>(notches / scale) * 5.0;
    return static_cast<int>(std::trunc(step));
}

wxPoint ContextMenuPosition(const wxPoint& clientPosition, bool fromKeyboard, const wxSize& clientSize)
{
    if (fromKeyboard)
        return wxPoint(clientSize.x / 2, clientSize.y / 2);
    return clientPosition;
}

std::vector<CPointF> RectangleCorners(const CRectF& r)
{
    return {CPointF(r.Left(), r.Top()), CPointF(r.Right(), r.Top()), CPointF(r.Right(), r.Bottom()),
            CPointF(r.Left(), r.Bottom())};
}

std::vector<CPointF> RectangleEdgeStrip(const CRectF& a, const CRectF& b)
{
    const std::vector<CPointF> inner = RectangleCorners(a);
    const std::vector<CPointF> outer = RectangleCorners(b);
    std::vector<CPointF> strip;
    strip.reserve(10);
    for (int i = 0; i < 4; ++i) {
        strip.push_back(inner[i]);
        strip.push_back(outer[i]);
    }
    // Repeating the first pair closes the band; without it the left side would stay open.
    strip.push_back(inner[0]);
    strip.push_back(outer[0]);
    return strip;
}

std::vector<CPointF> ShadeStrip(double pageWidth, double pageHeight)
{
    return RectangleEdgeStrip(CRectF(0.0, 0.0, pageWidth, pageHeight),
                              CRectF(-1000000.0, -1000000.0, 2000000.0, 2000000.0));
}

// Width is tested first, so a line with both sizes at 1 or less counts as vertical.
int LineOrientationKind(double width, double height)
{
    if (width <= 1.0)
        return 1;
    return height > 1.0 ? 0 : 3;
}

std::vector<int> LineHandleNumbers(bool lineFlip, int first)
{
    std::vector<int> numbers;
    // First 1 gives 1 and 5, first 3 gives 3 and 7, and the line flip alone gives 2 and 6. A first
    // below 0 or above 7 gives none.
    for (int n = first != 0 ? first : (lineFlip ? 2 : 0); n >= 0 && n < 8; n += 4)
        numbers.push_back(n);
    return numbers;
}

}  // namespace NStage
