#pragma once
// What the tests of the started program read off its screen: the stage's top row, the white
// page on it, the centre of a patch of one colour, and a file's bytes for comparing saves.

#include "support/GuiTestKit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/image.h>

namespace quillo_test {

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A screenshot written by SaveScreenArea, loaded back.
inline wxImage LoadShot(const std::string& shot)
{
    wxImage image;
    image.LoadFile(wxString::FromUTF8(ScreenshotPath(shot)), wxBITMAP_TYPE_PNG);
    return image;
}

// The page on screen: the white area of the stage around the window point, found on a
// screenshot of the window.
inline wxRect WhitePageAround(const std::string& shot, const wxPoint& inside)
{
    const wxImage image = LoadShot(shot);
    if (!image.IsOk())
        return {};
    auto white = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == 255 &&
               image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
    };
    int left = inside.x, right = inside.x, top = inside.y, bottom = inside.y;
    while (white(left - 1, inside.y))
        --left;
    while (white(right + 1, inside.y))
        ++right;
    while (white(inside.x, top - 1))
        --top;
    while (white(inside.x, bottom + 1))
        ++bottom;
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The first row of the stage's grey background (#CCCCCC, four rows of it) in column x of a
// screenshot of the window; 0 when there is none.
inline int StageTop(const std::string& shot, int x)
{
    const wxImage image = LoadShot(shot);
    if (!image.IsOk())
        return 0;
    auto grey = [&](int y) {
        return y < image.GetHeight() && image.GetRed(x, y) == 0xCC && image.GetGreen(x, y) == 0xCC &&
               image.GetBlue(x, y) == 0xCC;
    };
    for (int y = 0; y + 3 < image.GetHeight(); ++y)
        if (grey(y) && grey(y + 1) && grey(y + 2) && grey(y + 3))
            return y;
    return 0;
}

// The centre of the pixels of exactly that colour left of maxX and below minY in a screenshot
// of the window, counting a pixel only when those 3 pixels up-left and down-right share it;
// wxDefaultPosition when there are none.
inline wxPoint CentreOfColourBelow(const std::string& shot, const wxColour& colour, int maxX, int minY)
{
    const wxImage image = LoadShot(shot);
    if (!image.IsOk())
        return wxDefaultPosition;
    auto is = [&](int x, int y) {
        return x >= 0 && y >= minY && x < std::min(maxX, image.GetWidth()) && y < image.GetHeight() &&
               image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
               image.GetBlue(x, y) == colour.Blue();
    };
    long sx = 0, sy = 0, n = 0;
    for (int y = minY; y < image.GetHeight(); ++y)
        for (int x = 0; x < maxX; ++x)
            if (is(x, y) && is(x - 3, y - 3) && is(x + 3, y + 3))
                sx += x, sy += y, ++n;
    return n ? wxPoint(int(sx / n), int(sy / n)) : wxDefaultPosition;
}

}  // namespace quillo_test
