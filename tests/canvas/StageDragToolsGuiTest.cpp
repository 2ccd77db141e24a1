// The stage with its own drag tools, driven through its real mouse dispatch by xdotool: a
// rectangle drawn by dragging, and a corner handle scaling the selected item, one undo step each;
// and the drag each drawing tool gets from the stage's drag factory.

#include "canvas/StageTestKit.h"

#include "canvas/MainCanvasImpl.h"
#include "canvas/StageDragTools.h"
#include "canvas/StageController.h"
#include "model/items/LuGeometry.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <gtest/gtest.h>

using namespace quillo_test;
using namespace NStageInput;

namespace {

// The tests compute what they expect from the page positions of the pixels the mouse really
// visits, then compare that with the item's geometry after the drag. Each of the two mouse tests
// ends by undoing once and checking that nothing is left to undo, which shows the gesture made a
// single command.
class StageDragToolsGuiTest : public TStageGuiTest<CMainCanvas> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        OpenStage("stage drag tools test", {RedRect(275, 200, 100, 60)});
        page = root->GetPageAt(0);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(200);
    }
    // Converts back from a screen pixel, so that rounding a page point to a whole pixel does not
    // enter the expected sizes.
    CPointF PageOf(const wxPoint& screen) const
    {
        const wxRealPoint p = stage->GetLogicalPosition(stage->ScreenToClient(screen));
        return CPointF(p.x, p.y);
    }
    // Gives null when the item has no ILuGeometry; the callers dereference the result without a
    // check.
    std::shared_ptr<ILuGeometry> Geometry(int i) const
    {
        return std::dynamic_pointer_cast<ILuGeometry>(page->GetItemAt(i));
    }

    std::shared_ptr<CLuPage> page;
};

}  // namespace

TEST_F(StageDragToolsGuiTest, RectangleToolDragDrawsOneRectangleOfTheDraggedSizeAsOneUndoStep)
{
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
    // The press lands outside the existing rectangle, which covers x 225 to 325 and y 170 to 230.
    const wxPoint from = ScreenOf(100, 300), to = from + wxPoint(100, 60);
    const CPointF a = PageOf(from), b = PageOf(to);
    Drag(from, to, "", "stage-tools-rect.png");
    ASSERT_EQ(page->GetItemCount(), 2);
    // The new item is expected at index 0, ahead of the one made in SetUp.
    const auto item = std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(0));
    ASSERT_TRUE(item);
    const auto drawn = Geometry(0);
    EXPECT_NEAR(drawn->GetSize().x, b.x - a.x, 1e-4);
    EXPECT_NEAR(drawn->GetSize().y, b.y - a.y, 1e-4);
    // GetPos is the centre of the item, hence the midpoint of the drag.
    EXPECT_NEAR(drawn->GetPos().x, (a.x + b.x) / 2, 1e-4);
    EXPECT_NEAR(drawn->GetPos().y, (a.y + b.y) / 2, 1e-4);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
}

TEST_F(StageDragToolsGuiTest, CornerHandleDragScalesTheSelectedItemAboutTheOppositeCornerAsOneUndoStep)
{
    Xdotool("mousemove " + At(ScreenOf(275, 200)) + " click 1");
    PumpEvents(600);
    ASSERT_TRUE(stage->Impl().m_handlePoints);
    // A copy, because the corner h[0] from before the drag is still needed as the fixed point
    // afterwards.
    const Handles h = *stage->Impl().m_handlePoints;
    const wxPoint grab = ScreenOf(h[4].x, h[4].y);
    const CPointF start = PageOf(grab), end = PageOf(grab + wxPoint(50, 30));
    Drag(grab, grab + wxPoint(50, 30), "", "stage-tools-scale.png");

    ASSERT_EQ(page->GetItemCount(), 1);
    // The scale is the ratio of the distances from the fixed corner. With h[0] at (225, 170), a
    // drag from (325, 230) to (375, 260) gives 1.5, so 100 x 60 becomes 150 x 90.
    const double f = (end - h[0]).GetNorm() / (start - h[0]).GetNorm();
    const auto scaled = Geometry(0);
    EXPECT_NEAR(scaled->GetSize().x, 100 * f, 0.01);
    EXPECT_NEAR(scaled->GetSize().y, 60 * f, 0.01);
    EXPECT_NEAR(scaled->GetPos().x - scaled->GetSize().x / 2, h[0].x, 0.01);
    EXPECT_NEAR(scaled->GetPos().y - scaled->GetSize().y / 2, h[0].y, 0.01);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_NEAR(Geometry(0)->GetSize().x, 100, 0.01);
    EXPECT_NEAR(Geometry(0)->GetPos().x, 275, 0.01);
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
}

TEST_F(StageDragToolsGuiTest, EveryDrawingToolThatDrawsGetsTheDragThatInsertsItsNewItemAndNoOtherToolADrag)
{
    std::vector<CPointF> strokePoints;
    int strokeCount = 0;
    CStageDragTools drags([this] { return view; }, strokePoints, strokeCount);
    for (const NDrawingTools::SDrawingTool& tool : NDrawingTools::All()) {
        const auto drag = drags.NewCreate(tool.id, CPointF(100, 100));
        // Only these two press kinds should yield a drag; the check below works both ways, so an
        // unexpected drag fails as well as a lacking one.
        const bool draws =
            tool.press == NDrawingTools::EPress::DrawShape || tool.press == NDrawingTools::EPress::DrawPen;
        ASSERT_EQ(drag != nullptr, draws) << tool.id;
        if (!drag)
            continue;
        EXPECT_TRUE(drag->IsCreate()) << tool.id;
        EXPECT_EQ(drag->EventId(), tool.newItem) << tool.id;
    }
    // An id passed outside the table loop must give null, not some default drag.
    EXPECT_EQ(drags.NewCreate(cid_draw_last, CPointF(100, 100)), nullptr);
}
