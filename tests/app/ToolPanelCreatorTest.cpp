// The tool strip's rules without a window: the size of a background strip, the slices above and
// below a centred control, and the drawing-tool recipes.

#include "app/ToolPanelCreator.h"

#include <gtest/gtest.h>

using namespace NToolPanelCreator;

TEST(ToolPanelCreator, BackgroundStripSizeTakesThePicturesWhereStretchedOrUnsized)
{
    const wxSize picture(2, 35);
    struct SCase {
        bool hStretch;
        int width;
        bool vStretch;
        int height;
        wxSize expected;
    };
    const SCase cases[] = {
        {false, 8, false, -1, wxSize(8, 35)},     // a gap of 8
        {true, 8, false, -1, wxSize(2, 35)},      // stretching ignores the width
        {false, -1, false, -1, wxSize(2, 35)},    // unsized: the picture's own
        {false, 100, true, 7, wxSize(100, 35)},   // vertical stretching ignores the height
        {false, 0, false, 10, wxSize(0, 10)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ExpandImageSize(picture, c.hStretch, c.width, c.vStretch, c.height), c.expected)
            << c.hStretch << " " << c.width << " " << c.vStretch << " " << c.height;
}

TEST(ToolPanelCreator, CentringSlicesGiveTheOddRowBelowAndNoneWhereTheControlCovers)
{
    struct SCase {
        int picture, control, top, bottom;
    };
    const SCase cases[] = {
        {36, 36, 0, 0},   // as high as the picture: no slices
        {36, 40, 0, 0},   // higher
        {36, 20, 8, 8},   // even difference
        {36, 21, 7, 8},   // odd difference: the extra row below
        {36, 35, 0, 1},
        {20, 0, 10, 10},
    };
    for (const SCase& c : cases) {
        const SSlices slices = VCenterSlices(c.picture, c.control);
        EXPECT_EQ(slices.top, c.top) << c.picture << " over " << c.control;
        EXPECT_EQ(slices.bottom, c.bottom) << c.picture << " over " << c.control;
    }
}

TEST(ToolPanelCreator, EveryToolHasItsRecipeAndAnyOtherIdGetsTheSelectionTool)
{
    struct SCase {
        long asked, id;
        const char* tooltip;
    };
    const SCase cases[] = {
        {8348, 8348, "Select"},     {8349, 8349, "Text"},         {8350, 8350, "Rectangle"},
        {8351, 8351, "Circle"},     {8352, 8352, "Pencil"},       {8353, 8353, "Line"},
        {8354, 8354, "Pen"},        {8355, 8355, "Direct Select"}, {8356, 8356, "Convert Anchor Point"},
        {8357, 8357, "Paint Bucket"}, {8358, 8358, "Eyedropper"}, {8359, 8359, "Polygon"},
        {8360, 8360, "Star"},
        // Unknown ids, asked before and after the selection tool itself.
        {9999, 8348, "Select"},     {8347, 8348, "Select"},       {0, 8348, "Select"},
    };
    for (const SCase& c : cases) {
        const CBitmapButtonRecipe& recipe = CBitmapButtonAdder::GetButtonRecipe(c.asked);
        EXPECT_EQ(recipe.id, c.id) << c.asked;
        EXPECT_EQ(recipe.tooltip, c.tooltip) << c.asked;
        EXPECT_TRUE(recipe.normal.IsOk() && recipe.push.IsOk() && recipe.disable.IsOk() && recipe.over.IsOk());
    }
    EXPECT_EQ(CBitmapButtonAdder::GetButtonRecipe(8358).longhelp, "Eye dropper");
}
