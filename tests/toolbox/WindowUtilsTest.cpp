// Window utilities without a window: point-to-pixel conversion at the screen's resolution and the
// string list maker.

#include "toolbox/WindowUtils.h"

#include <gtest/gtest.h>

using luwx::detail::PixelFromPointAt;
using luwx::detail::PointFromPixelAt;

TEST(PointPixel, ConvertsAtTheScreensResolution)
{
    struct SCase {
        int dpi, points, pixels;
    };
    const SCase cases[] = {
        {72, 12, 12},   {96, 12, 16},  {96, 9, 12},  {96, 0, 0},
        {96, -12, -16}, {144, 10, 20}, {120, 7, 12},  // 11.67 rounds up
        {0, 12, 12},    {-30, 12, 12},                // no resolution reported: 72 dots per inch
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelFromPointAt(c.points, c.dpi), c.pixels) << c.dpi << " dpi, " << c.points << " pt";
    }
    EXPECT_EQ(PointFromPixelAt(16, 96), 12);
    EXPECT_EQ(PointFromPixelAt(30, 96), 23);    // 22.5 rounds upwards
    EXPECT_EQ(PointFromPixelAt(-30, 96), -22);  // so does -22.5
    EXPECT_EQ(PointFromPixelAt(40, 0), 40);
}

TEST(ArrayStringMaker, KeepsTheGivenOrder)
{
    const wxArrayString array = luwx::ArrayStringMaker("Left", wxString("Centre"), "Right");
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0], "Left");
    EXPECT_EQ(array[1], "Centre");
    EXPECT_EQ(array[2], "Right");
    EXPECT_EQ(luwx::ArrayStringMaker("a", "b", "c", "d", "e", "f", "g").size(), 7u);
}
