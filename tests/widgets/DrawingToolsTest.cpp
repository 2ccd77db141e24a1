// The rows of the drawing tools: one per tool id and none for any other id, what a press
// does with each tool, and the new-item command and Items-menu shape each tool stands for.

#include "widgets/vocabulary/DrawingTools.h"

#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <set>

using namespace NDrawingTools;

TEST(DrawingTools, EveryToolIdHasOneRowAndAnyOtherIdNoneButTheSelectionToolsFallback)
{
    std::set<long> seen;
    for (const SDrawingTool& tool : All())
        EXPECT_TRUE(seen.insert(tool.id).second) << tool.id << " has two rows";
    for (long id = cid_draw_tool - 1; id <= cid_draw_last + 1; ++id) {
        const bool isTool = id >= cid_tool_select_object && id <= cid_tool_starpolygon;
        const SDrawingTool* tool = Find(id);
        ASSERT_EQ(tool != nullptr, isTool) << id;
        EXPECT_EQ(Of(id).id, isTool ? id : long(cid_tool_select_object)) << id;
        if (!isTool) {
            EXPECT_EQ(PressOf(id), EPress::Nothing) << id;
        }
    }
    EXPECT_EQ(seen.size(), size_t(cid_tool_starpolygon - cid_tool_select_object + 1));
}

TEST(DrawingTools, OnlySelectionTextDirectSelectionAndConvertAnchorToolsModify)
{
    for (long tool = cid_tool_select_object; tool <= cid_tool_starpolygon; ++tool) {
        const bool modify = tool == cid_tool_select_object || tool == cid_tool_text ||
                            tool == cid_tool_direct_select_object || tool == cid_tool_point_switch_object;
        EXPECT_EQ(IsModifyTool(tool), modify) << tool;
    }
}

TEST(DrawingTools, ThePenPointToolsEditPenPointsAndThePenShowsThemToo)
{
    struct SCase {
        long tool;
        bool edits, shows;
    };
    const SCase cases[] = {
        {cid_tool_direct_select_object, true, true},
        {cid_tool_point_switch_object, true, true},
        {cid_tool_pen, false, true},  // draws a path: its points show, no point is edited
        {cid_tool_select_object, false, false},
        {cid_tool_pencil, false, false},
        {cid_draw_last, false, false},  // no tool
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(EditsPenPoints(c.tool), c.edits) << c.tool;
        EXPECT_EQ(ShowsPenPoints(c.tool), c.shows) << c.tool;
    }
}

namespace {

template <class TItem>
bool IsA(const std::shared_ptr<CLuGeometryItem>& item)
{
    return std::dynamic_pointer_cast<TItem>(item) != nullptr;
}

}  // namespace

TEST(DrawingTools, EachNewItemCommandLeadsBackToItsToolAndTheItemsMenuShapesMakeTheirItem)
{
    struct SCase {
        long command, tool;
        // The item the Items menu's command puts on the page; none: the command picks the tool.
        bool (*isShape)(const std::shared_ptr<CLuGeometryItem>&);
    };
    const SCase cases[] = {
        {cid_item_newrect, cid_tool_rect, &IsA<CLuRectItem>},
        {cid_item_newcircle, cid_tool_oval, &IsA<CLuOvalItem>},
        {cid_item_regpolygon, cid_tool_regpolygon, &IsA<CLuRegPolygonItem>},
        {cid_item_starpolygon, cid_tool_starpolygon, &IsA<CLuStarPolygonItem>},
        {cid_item_newline, cid_tool_line, &IsA<CLuStraightItem>},
        {cid_item_newpencil, cid_tool_pencil, nullptr},
        {cid_item_newpen, cid_tool_pen, nullptr},
        {cid_item_newtext, cid_tool_text, nullptr},
    };
    for (const SCase& c : cases) {
        const SDrawingTool* tool = FindByNewItem(c.command);
        ASSERT_TRUE(tool) << c.command;
        EXPECT_EQ(tool->id, c.tool) << c.command;
        ASSERT_EQ(tool->newShape != nullptr, c.isShape != nullptr) << c.command;
        if (c.isShape) {
            EXPECT_TRUE(c.isShape(tool->newShape())) << c.command;
        }
    }
    // The tools that draw nothing stand for no command, and no command stands for two tools.
    EXPECT_EQ(FindByNewItem(0), nullptr);
    EXPECT_EQ(FindByNewItem(cid_item_newimage), nullptr);
    std::set<long> commands;
    for (const SDrawingTool& tool : All())
        if (tool.newItem) {
            EXPECT_TRUE(commands.insert(tool.newItem).second) << tool.newItem;
        }
}
