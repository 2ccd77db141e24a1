// The tool strip's rules without a window: the size of a background strip, the slices above and
// below a centred control, and the drawing-tool recipes.

#include "app/ToolPanelCreator.h"
#include "resources/CommandIds.h"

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
        {false, 8, false, -1, wxSize(8, 35)},    // a gap of 8
        {true, 8, false, -1, wxSize(2, 35)},     // stretching ignores the width
        {false, -1, false, -1, wxSize(2, 35)},   // unsized: the picture's own
        {false, 100, true, 7, wxSize(100, 35)},  // vertical stretching ignores the height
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
        {36, 36, 0, 0},  // as high as the picture: no slices
        {36, 40, 0, 0},  // higher
        {36, 20, 8, 8},  // even difference
        {36, 21, 7, 8},  // odd difference: the extra row below
        {36, 35, 0, 1}, {20, 0, 10, 10},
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
        {cid_tool_select_object, cid_tool_select_object, "Select"},
        {cid_tool_text, cid_tool_text, "Text"},
        {cid_tool_rect, cid_tool_rect, "Rectangle"},
        {cid_tool_oval, cid_tool_oval, "Circle"},
        {cid_tool_pencil, cid_tool_pencil, "Pencil"},
        {cid_tool_line, cid_tool_line, "Line"},
        {cid_tool_pen, cid_tool_pen, "Pen"},
        {cid_tool_direct_select_object, cid_tool_direct_select_object, "Direct Select"},
        {cid_tool_point_switch_object, cid_tool_point_switch_object, "Convert Anchor Point"},
        {cid_tool_bucket, cid_tool_bucket, "Paint Bucket"},
        {cid_tool_eyedropper, cid_tool_eyedropper, "Eyedropper"},
        {cid_tool_regpolygon, cid_tool_regpolygon, "Polygon"},
        {cid_tool_starpolygon, cid_tool_starpolygon, "Star"},
        // Unknown ids, asked before and after the selection tool itself.
        {9999, cid_tool_select_object, "Select"},
        {cid_draw_tool, cid_tool_select_object, "Select"},
        {0, cid_tool_select_object, "Select"},
    };
    for (const SCase& c : cases) {
        const CBitmapButtonRecipe& recipe = CBitmapButtonAdder::GetButtonRecipe(c.asked);
        EXPECT_EQ(recipe.id, c.id) << c.asked;
        EXPECT_EQ(recipe.tooltip, c.tooltip) << c.asked;
        EXPECT_TRUE(recipe.normal.IsOk() && recipe.push.IsOk() && recipe.disable.IsOk() && recipe.over.IsOk());
    }
    EXPECT_EQ(CBitmapButtonAdder::GetButtonRecipe(cid_tool_eyedropper).longhelp, "Eye dropper");
}
