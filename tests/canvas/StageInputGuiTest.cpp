// The stage's gestures with real input on the test display: xdotool drags, clicks and keys on
// the real OpenGL stage of a document, each gesture checked in the document and its undo steps.
// A small translating move and rectangle drag stand in for the drawing tools.

#include "canvas/StageTestKit.h"

#include "canvas/MainCanvasImpl.h"
#include "canvas/StageController.h"
#include "render3d/LU3DModel.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quillo_test;
using namespace NStageInput;

namespace {

// A drag from start that translates the selected items by the pointer's offset, or draws a
// rectangle between start and the pointer; beyond 2 screen pixels in x or y it counts as moved.
class CTestDrag : public IStageDrag, public NLuCommand::IItemModifier {
public:
    // The end starts at the start, so a drag that never gets SetEndPoint translates by zero.
    CTestDrag(const CPointF& start, bool create) : m_start(start), m_end(start), m_create(create) {}
    bool IsCreate() const override { return m_create; }
    bool IsMove() const override { return !m_create; }
    void SetConstrain(bool) override {}
    CPointF Snap(const CPointF& p) const override { return p; }
    // Page distances times the scale s give screen pixels, and the comparison is strict: at scale
    // 1 a drag from x 200 to 202 gives 2 and does not count, 203 does.
    bool IsMoved(const CPointF& p, double s) const override
    {
        return std::abs(p.x - m_start.x) * s > 2 || std::abs(p.y - m_start.y) * s > 2;
    }
    // RedRect wants a centre and a size, so the midpoint and absolute differences serve a drag in
    // any direction: (100, 300) to (200, 360) gives a 100 x 60 item centred at (150, 330).
    std::shared_ptr<CLuItem> NewItem(const CPointF& p) override
    {
        return RedRect((p.x + m_start.x) / 2, (p.y + m_start.y) / 2, std::abs(p.x - m_start.x),
                       std::abs(p.y - m_start.y));
    }
    long EventId() const override { return cid_item_newrect; }
    void SetEndPoint(const CPointF& p) override { m_end = p; }
    const NLuCommand::IItemModifier* Modifier() const override { return this; }
    // Adds the whole offset to the item's current position, so a second call on the same object
    // would shift it again. Objects that are not items are refused with false.
    bool Modify(const std::shared_ptr<CLuObj>& object) const override
    {
        const auto item = std::dynamic_pointer_cast<CLuItem>(object);
        if (!item)
            return false;
        item->Set(NPropId::ip_PositionF_X, item->Get(NPropId::ip_PositionF_X) + m_end.x - m_start.x);
        item->Set(NPropId::ip_PositionF_Y, item->Get(NPropId::ip_PositionF_Y) + m_end.y - m_start.y);
        return true;
    }
    CPointF GetMovingVector(const CPointF& end, bool) const override { return end - m_start; }
    // Works from the pointer position p passed in, not from m_end, and changes no item, so it can
    // be asked for at any point of the drag.
    std::vector<std::vector<CPointF>> Outlines(const CPointF& p, const std::vector<ObjPtr>& selected) const override
    {
        std::vector<std::vector<CPointF>> outlines;
        const auto box = [](double l, double t, double r, double b) {
            return std::vector<CPointF>{CPointF(l, t), CPointF(r, t), CPointF(r, b), CPointF(l, b)};
        };
        if (m_create) {
            outlines.push_back(box(m_start.x, m_start.y, p.x, p.y));
            return outlines;
        }
        // An item's position is its centre, hence the half sizes around the shifted point;
        // selected objects that are not items get no outline.
        for (const auto& object : selected)
            if (const auto item = std::dynamic_pointer_cast<CLuItem>(object)) {
                const double x = item->Get(NPropId::ip_PositionF_X) + p.x - m_start.x;
                const double y = item->Get(NPropId::ip_PositionF_Y) + p.y - m_start.y;
                const double w = item->Get(NPropId::ip_SizeF_X) / 2;
                const double h = item->Get(NPropId::ip_SizeF_Y) / 2;
                outlines.push_back(box(x - w, y - h, x + w, y + h));
            }
        return outlines;
    }

private:
    CPointF m_start;
    CPointF m_end;
    bool m_create;
};

class CTestDrags : public IStageDragFactory {
public:
    std::shared_ptr<IStageDrag> NewCreate(long tool, const CPointF& p) override
    {
        // Any tool but the rectangle tool gets no drag object.
        return tool == cid_tool_rect ? std::make_shared<CTestDrag>(p, true) : nullptr;
    }
    std::shared_ptr<IStageDrag> NewMove(const CPointF& start, const Handles&) override
    {
        return std::make_shared<CTestDrag>(start, false);
    }
    std::shared_ptr<IStageDrag> NewFromHandle(const CPointF&, int, const Handles&) override { return nullptr; }
    std::shared_ptr<IStageDrag> NewNudge(const CPointF& offset) override
    {
        // With the start at the origin, the end point is itself the offset that Modify adds.
        auto drag = std::make_shared<CTestDrag>(CPointF(0, 0), false);
        drag->SetEndPoint(offset);
        return drag;
    }
};

class StageInputGuiTest : public TStageGuiTest<CMainCanvas> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        OpenStage("stage input test", {RedRect(200, 200, 100, 60), RedRect(400, 200, 60, 60)});
        page = root->GetPageAt(0);
        // The stage gets a plain pointer; the factory is a member of the fixture, so it is still
        // there when TearDown destroys the frame with its stage.
        stage->SetDragFactory(&drags);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        // At scale 1 a screen pixel is one page unit, so the tests can read drag lengths as page
        // distances. ScreenOf depends on scale and scroll, so both are settled before a test asks
        // it for a point.
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(200);
    }

    // Looks the item up by index on every call, so checks after a command or an undo read whatever
    // object the page holds then.
    std::shared_ptr<CLuItem> Item(int i) const { return page->GetItemAt(i); }
    double X(int i) const { return Item(i)->Get(NPropId::ip_PositionF_X); }

    CTestDrags drags;
    std::shared_ptr<CLuPage> page;
};

}  // namespace

TEST_F(StageInputGuiTest, RectangleDragMakesOneItemWhereTheDragWasAsOneUndoStep)
{
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
    Drag(ScreenOf(100, 300), ScreenOf(200, 360), "", "stage-drag-create.png");
    ASSERT_EQ(page->GetItemCount(), 3);
    // The new item takes index 0 and moves the two others up. Its size is exact because the
    // pointer's half-pixel shift is the same at both ends; only the position needs a tolerance.
    EXPECT_DOUBLE_EQ(Item(0)->Get(NPropId::ip_SizeF_X), 100);
    EXPECT_DOUBLE_EQ(Item(0)->Get(NPropId::ip_SizeF_Y), 60);
    // Centred under the drag, within the half pixel of the pointer's hot spot.
    EXPECT_NEAR(Item(0)->Get(NPropId::ip_PositionF_X), 150, 0.5);
    EXPECT_NEAR(Item(0)->Get(NPropId::ip_PositionF_Y), 330, 0.5);
    EXPECT_EQ(view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItemCount(), 2);
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
}

TEST_F(StageInputGuiTest, ClickThenDragMovesTheItemAndATinyDragChangesNothing)
{
    Xdotool("mousemove " + At(ScreenOf(200, 200)) + " click 1");
    // Waits past the double-click time, so that the press of the next drag is not taken for the
    // second half of a double click.
    PumpEvents(600);
    std::vector<std::shared_ptr<ILuObj>> selected;
    view->GetActiveObj(2, &selected);
    ASSERT_EQ(selected.size(), 1u);

    // Two pixels at scale 1 is just within the limit of IsMoved, so the gesture must leave the
    // document unmodified.
    Drag(ScreenOf(200, 200), ScreenOf(202, 200));
    EXPECT_DOUBLE_EQ(X(0), 200);
    EXPECT_FALSE(doc->IsModified());

    Drag(ScreenOf(200, 200), ScreenOf(240, 200), "", "stage-drag-move.png");
    EXPECT_DOUBLE_EQ(X(0), 240);
    EXPECT_DOUBLE_EQ(X(1), 400);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_DOUBLE_EQ(X(0), 200);
    // One undo empties the history, which also shows that the tiny drag before left no step.
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
}

TEST_F(StageInputGuiTest, CtrlDragCopiesAndLeavesTheOriginalInPlace)
{
    // Ctrl toggles the pressed item into the (empty) selection, and the drag copies it.
    Drag(ScreenOf(200, 200), ScreenOf(240, 220), "ctrl");
    ASSERT_EQ(page->GetItemCount(), 3);
    // The copy is at index 0, moved by (40, 20), and the original is now at index 1.
    EXPECT_DOUBLE_EQ(X(0), 240);
    EXPECT_DOUBLE_EQ(Item(0)->Get(NPropId::ip_PositionF_Y), 220);
    EXPECT_DOUBLE_EQ(X(1), 200);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItemCount(), 2);
}

TEST_F(StageInputGuiTest, ArrowKeysNudgeTheSelectionByOneAndShiftByTen)
{
    Xdotool("mousemove " + At(ScreenOf(200, 200)) + " click 1");
    PumpEvents(600);
    // Key presses go to the window that has the focus, so the frame and then the stage must have
    // it before xdotool sends them.
    ASSERT_TRUE(FocusTopLevel(frame));
    stage->SetFocus();
    PumpEvents(100);
    Xdotool("key Right");
    EXPECT_DOUBLE_EQ(X(0), 201);
    Xdotool("key shift+Right");
    EXPECT_DOUBLE_EQ(X(0), 211);
    // Two steps, undone one by one.
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_DOUBLE_EQ(X(0), 201);
}

TEST_F(StageInputGuiTest, BandFromEmptyStageSelectsBothItemsAndALockedItemIsLeftOut)
{
    // The band starts left of and above both items and encloses them: they span x 150 to 250 and
    // 370 to 430, both y 170 to 230.
    Drag(ScreenOf(120, 120), ScreenOf(450, 260), "", "stage-band.png");
    std::vector<std::shared_ptr<ILuObj>> selected;
    view->GetActiveObj(2, &selected);
    EXPECT_EQ(selected.size(), 2u);

    Item(1)->Set(NPropId::ip_LockedEdit, true);
    // Drops the selection of the first band, so that the empty result below comes from the second
    // one alone.
    view->SelectSinglePage(0, false);
    view->RebuildMainCanvas(false);
    PumpEvents(200);
    // This band encloses only the locked item; starting at x 350 it stays clear of the other,
    // which ends at 250.
    Drag(ScreenOf(350, 120), ScreenOf(450, 260));
    selected.clear();
    view->GetActiveObj(2, &selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(StageInputGuiTest, HoveredHandleTurnsGreyAndTheNextOneAMotionLater)
{
    view->SingleSelectObject({{0}, {0}, {0}});
    view->RebuildMainCanvas(false);
    PumpEvents(200);
    // True if at least one model of the handle has the hover colour. Comparing floats with ==
    // works here because 0.5 is exact in binary. The handle's entry must not be null, which the
    // assertion below checks for handle 3.
    const auto grey = [this](int handle) {
        const auto& keeper = stage->Impl().m_apHandleModels[static_cast<size_t>(handle)];
        bool any = false;
        for (wxLU3DModel* model : keeper->GetModels())
            if (const wxLU3DColor* c = stage->GetModelColor(model))
                any = any || (c->GetRed() == 0.5f && c->GetGreen() == 0.5f && c->GetBlue() == 0.5f);
        return any;
    };
    ASSERT_TRUE(stage->Impl().m_apHandleModels[3]);
    // The item spans x 150 to 250 and y 170 to 230, so this point is by the middle of its right
    // edge, where handle 3 stands.
    Xdotool("mousemove " + At(ScreenOf(252, 201)));
    EXPECT_TRUE(grey(3));
    EXPECT_TRUE(SaveScreenshot(frame, "stage-hover.png"));
    // By the middle of the bottom edge, at handle 5. This first motion only takes the grey off
    // handle 3.
    Xdotool("mousemove " + At(ScreenOf(201, 231)));
    EXPECT_FALSE(grey(3));
    EXPECT_FALSE(grey(5));
    // One pixel further, because a pointer sent to where it already is produces no motion, and
    // handle 5 turns grey only on a second one.
    Xdotool("mousemove " + At(ScreenOf(202, 231)));
    EXPECT_TRUE(grey(5));
}
