// The editing stage's plain arithmetic: world and fit size around a page, grid lines, wheel
// scrolling, keyboard menu position, rectangle strips and straight-line kinds.

#include "canvas/StageGeometry.h"

#include <gtest/gtest.h>

using namespace NStage;

TEST(StageGeometry, PageGivesWorldOfThreePagesEachSideAndFitSizeWithMargin)
{
    const CRectF world = WorldRectForPage(CSizeI(550, 400));
    EXPECT_EQ(world, CRectF(-1650, -1200, 3850, 2800));
    EXPECT_EQ(SizeToFit(CSizeI(550, 400)), wxSize(600, 450));
    EXPECT_EQ(SizeToFit(std::nullopt), wxSize(100, 100));
}

TEST(StageGeometry, GridLinesLieOnMultiplesOfTheStepFromThePageCorner)
{
    const CRectF world = WorldRectForPage(CSizeI(550, 400));
    const std::vector<CPointF> lines = GridSegments(world, 20, 20);
    ASSERT_FALSE(lines.empty());
    // The first vertical line: the multiple of 20 at or left of −1650, over the world's height.
    EXPECT_EQ(lines[0], CPointF(-1660, -1200));
    EXPECT_EQ(lines[1], CPointF(-1660, 1600));
    bool sawPageCorner = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const bool vertical = lines[i].x == lines[i + 1].x;
        const double at = vertical ? lines[i].x : lines[i].y;
        EXPECT_EQ(std::fmod(at, 20.0), 0.0) << i;
        sawPageCorner = sawPageCorner || at == 0.0;
    }
    EXPECT_TRUE(sawPageCorner);
}

TEST(StageGeometry, GridStepOfZeroOrLessDrawsNoLinesInsteadOfLoopingForever)
{
    const CRectF world = WorldRectForPage(CSizeI(550, 400));
    for (const auto& [x, y] : {std::pair{0.0, 20.0}, {20.0, 0.0}, {-5.0, 20.0}, {20.0, -1.0}})
        EXPECT_TRUE(GridSegments(world, x, y).empty()) << x << " × " << y;
}

TEST(StageGeometry, WheelScrollsByNotchesOverScreenScaleTimesFiveTruncated)
{
    struct {
        int rotation, delta;
        float scale;
        int step;
    } cases[] = {
        {120, 120, 2.0f, 2},                     // 2.5 truncated
        {120, 120, 8.0f, 0},                     // 0.625: no movement
        {120, 120, 0.0f, 5},                     // scale 0 counts as 1
        {120, 120, -3.0f, 5},                    // so does a negative scale
        {-240, 120, 2.0f, -5}, {1, 0, 2.0f, 2},  // no delta: the rotation is in notches already
        {60, 120, 1.0f, 2},                      // half a notch of a fine wheel
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelScrollStep(c.rotation, c.delta, c.scale), c.step)
            << c.rotation << "/" << c.delta << " at " << c.scale;
}

TEST(StageGeometry, KeyboardMenuOpensAtTheWindowCentreAndAClickMenuWhereClicked)
{
    EXPECT_EQ(ContextMenuPosition(wxDefaultPosition, true, wxSize(300, 201)), wxPoint(150, 100));
    EXPECT_EQ(ContextMenuPosition(wxPoint(12, 34), false, wxSize(300, 201)), wxPoint(12, 34));
}

TEST(StageGeometry, RectangleEdgeStripAlternatesCornersAndClosesOnTheFirstTwo)
{
    const CRectF outer(-10, -20, 120, 90);
    const CRectF inner(0, 0, 100, 50);
    const std::vector<CPointF> expected = {{-10, -20}, {0, 0},    {110, -20}, {100, 0},   {110, 70},
                                           {100, 50},  {-10, 70}, {0, 50},    {-10, -20}, {0, 0}};
    EXPECT_EQ(RectangleEdgeStrip(outer, inner), expected);
    const std::vector<CPointF> shade = ShadeStrip(550, 400);
    ASSERT_EQ(shade.size(), 10u);
    EXPECT_EQ(shade[0], CPointF(0, 0));
    EXPECT_EQ(shade[1], CPointF(-1000000, -1000000));
    EXPECT_EQ(shade[4], CPointF(550, 400));
    EXPECT_EQ(shade[5], CPointF(1000000, 1000000));
}

TEST(StageGeometry, StraightLineKindPicksWhereItsEndGlyphsStand)
{
    struct {
        double w, h;
        bool flip;
        int kind;
        std::vector<int> handles;
    } cases[] = {
        {0.5, 120, false, 1, {1, 5}}, {1.0, 80, false, 1, {1, 5}},  // a width of 1 still counts as vertical
        {120, 0, false, 3, {3, 7}},   {80, 0.5, true, 3, {3, 7}},   // the flip does not move them
        {120, 80, false, 0, {0, 4}},  {80, 60, true, 0, {2, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineOrientationKind(c.w, c.h), c.kind) << c.w << " × " << c.h;
        EXPECT_EQ(LineHandleNumbers(c.flip, c.kind), c.handles) << c.w << " × " << c.h;
    }
}
