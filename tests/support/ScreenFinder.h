#pragma once
// Finding what a test clicks on a screenshot of the program's window rather than at fixed
// places: the stage's grey, the white page on it, and areas of one colour. Header only.

#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace quillo_test {

// The screenshot of that name under the screenshot folder; not Ok when it cannot be read.
inline wxImage LoadShot(const std::string& shot)
{
    wxImage image;
    image.LoadFile(wxString::FromUTF8(ScreenshotPath(shot)), wxBITMAP_TYPE_PNG);
    return image;
}

// A window's picture as the display server shows it (ImageMagick's import), saved as the
// screenshot of that name and read back; not Ok when it could not be taken.
inline wxImage ShotOfWindow(unsigned long window, const std::string& shot)
{
    CommandOutput("import -window " + std::to_string(window) + " '" + ScreenshotPath(shot) + "' 2>/dev/null");
    return LoadShot(shot);
}

// Whether two pictures are of one size and alike in every pixel.
inline bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// The window's picture once the program is idle and two pictures taken in turn, each after a
// wait for idle, are alike: a page that fills and draws itself after it is shown (thumbnails
// read, the focus placed) has done so. Saved as the screenshot of that name; not Ok when the
// picture did not hold still within the time.
inline wxImage ShotOnceStill(CQuilloLaunch& program, unsigned long window, const std::string& shot,
                             int milliseconds = kProgramWaitMilliseconds)
{
    wxImage last, still;
    PumpEventsUntil(
        [&] {
            program.WaitIdle();
            const wxImage now = ShotOfWindow(window, shot);
            if (SamePixels(last, now))
                still = now;
            last = now;
            return still.IsOk();
        },
        milliseconds);
    return still;
}

inline bool PixelIs(const wxImage& image, int x, int y, const wxColour& colour)
{
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == colour.Red() &&
           image.GetGreen(x, y) == colour.Green() && image.GetBlue(x, y) == colour.Blue();
}

// The page on screen: the white area of the stage around the point.
inline wxRect WhitePageAround(const wxImage& image, const wxPoint& inside)
{
    const wxColour white(255, 255, 255);
    if (!PixelIs(image, inside.x, inside.y, white))
        return {};
    int left = inside.x, right = inside.x, top = inside.y, bottom = inside.y;
    while (PixelIs(image, left - 1, inside.y, white))
        --left;
    while (PixelIs(image, right + 1, inside.y, white))
        ++right;
    while (PixelIs(image, inside.x, top - 1, white))
        --top;
    while (PixelIs(image, inside.x, bottom + 1, white))
        ++bottom;
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}
inline wxRect WhitePageAround(const std::string& shot, const wxPoint& inside)
{
    return WhitePageAround(LoadShot(shot), inside);
}

// The first row of the stage's grey background (#CCCCCC, four rows of it) in column x; 0 when
// there is none.
inline int StageTop(const wxImage& image, int x)
{
    const wxColour grey(0xCC, 0xCC, 0xCC);
    for (int y = 0; y + 3 < image.GetHeight(); ++y)
        if (PixelIs(image, x, y, grey) && PixelIs(image, x, y + 1, grey) && PixelIs(image, x, y + 2, grey) &&
            PixelIs(image, x, y + 3, grey))
            return y;
    return 0;
}
inline int StageTop(const std::string& shot, int x)
{
    return StageTop(LoadShot(shot), x);
}

// Where the tool column beside the stage begins in the window: the stage's grey begins one
// column width (its buttons and, while it scrolls, its scroll bar's room) to its right. Looks
// along the row 60 pixels under the stage's top; 0 when there is no grey there.
inline int ToolColumnLeft(const wxImage& image, int stageTop)
{
    const wxColour grey(0xCC, 0xCC, 0xCC);
    for (int x = 0; image.IsOk() && x + 3 < image.GetWidth(); ++x)
        if (PixelIs(image, x, stageTop + 60, grey) && PixelIs(image, x + 3, stageTop + 60, grey))
            return x - 92;
    return 0;
}
inline int ToolColumnLeft(const std::string& shot, int stageTop)
{
    return ToolColumnLeft(LoadShot(shot), stageTop);
}

// The centre of the pixels of exactly that colour inside the area, counting a pixel only when
// those 3 pixels up-left and down-right share it (so lines and anti-aliased edges do not
// count); wxDefaultPosition when there are none.
inline wxPoint CentreOfColourIn(const wxImage& image, const wxColour& colour, const wxRect& area)
{
    const wxRect within = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    auto is = [&](int x, int y) { return within.Contains(x, y) && PixelIs(image, x, y, colour); };
    long sx = 0, sy = 0, n = 0;
    for (int y = within.y; y < within.GetBottom() + 1; ++y)
        for (int x = within.x; x < within.GetRight() + 1; ++x)
            if (is(x, y) && is(x - 3, y - 3) && is(x + 3, y + 3))
                sx += x, sy += y, ++n;
    return n ? wxPoint(int(sx / n), int(sy / n)) : wxDefaultPosition;
}

// The same left of maxX and below minY in a screenshot.
inline wxPoint CentreOfColourBelow(const std::string& shot, const wxColour& colour, int maxX, int minY)
{
    const wxImage image = LoadShot(shot);
    if (!image.IsOk())
        return wxDefaultPosition;
    return CentreOfColourIn(image, colour, wxRect(0, minY, std::max(0, maxX), std::max(0, image.GetHeight() - minY)));
}

// The box of the pixels of exactly that colour inside the area; empty when there are none.
inline wxRect BoxOfColourIn(const wxImage& image, const wxColour& colour, const wxRect& area)
{
    const wxRect within = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    wxRect box;
    for (int y = within.y; y < within.GetBottom() + 1; ++y)
        for (int x = within.x; x < within.GetRight() + 1; ++x)
            if (PixelIs(image, x, y, colour))
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// The stage as shown in the window picture: from the first grey row in column x down to the
// picture's foot, and from that column out left and right as far as the grey row runs.
inline wxRect StageArea(const wxImage& image, int x)
{
    const int top = StageTop(image, x);
    if (!top)
        return {};
    const wxColour grey(0xCC, 0xCC, 0xCC);
    int left = x, right = x;
    while (PixelIs(image, left - 1, top, grey))
        --left;
    while (PixelIs(image, right + 1, top, grey))
        ++right;
    int bottom = top;
    while (PixelIs(image, x, bottom + 1, grey) || PixelIs(image, x, bottom + 1, wxColour(255, 255, 255)))
        ++bottom;
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The list panes' background (the library's and the page pane's).
inline bool IsListBackground(const wxImage& image, int x, int y)
{
    return PixelIs(image, x, y, wxColour(228, 236, 246));
}

// The library pane's top-left in a picture of the document window: where the list background
// starts in the window's right quarter.
inline std::optional<wxPoint> LibraryCorner(const wxImage& shot)
{
    for (int y = 0; y < shot.GetHeight() / 2; ++y)
        for (int x = shot.GetWidth() * 3 / 4; x < shot.GetWidth(); ++x)
            if (IsListBackground(shot, x, y)) {
                while (x > 0 && IsListBackground(shot, x - 1, y))
                    --x;
                return wxPoint(x, y);
            }
    return std::nullopt;
}

// The last row of the library pane below its corner: where its background ends in the column
// two pixels right of the corner.
inline int LibraryBottom(const wxImage& shot, const wxPoint& corner)
{
    int bottom = corner.y;
    while (bottom + 1 < shot.GetHeight() && IsListBackground(shot, corner.x + 2, bottom + 1))
        ++bottom;
    return bottom;
}

}  // namespace quillo_test
