// The stage with the view's text edits: a double click on a text item selects it alone and
// edits it in its dialog (answered through the view's modal runner), and the page point under
// the stage's centre, where the image dialog drops its pictures.

#include "canvas/StageTestKit.h"
#include "view/AnimationHostKit.h"

#include "model/items/LuTextItem.h"
#include "view/dialogs/NewTextDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/settings.h>

using namespace quillo_test;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

class StageTextEdit : public TStageGuiTest<CMainCanvas> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        CScriptedRunner typing;
        typing.Then(TypeIntoTextDialog("HHHH"));
        text = NNewTextDialog2::DoDialog(nullptr, typing);
        ASSERT_TRUE(text);
        text->SetPos(CPointF(200, 200));
        // Large, so that the double click lands on a letter's stroke.
        text->SetSize(CSizeF(text->GetOrgSize().width() * 4, text->GetOrgSize().height() * 4));
        OpenStage("stage text edit", {text, RedRect(450, 200, 60, 60)});
        view->SetModalRunner(&runner);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(200);
    }
    void TearDown() override
    {
        if (view)
            view->SetModalRunner(nullptr);
        TStageGuiTest::TearDown();
    }
    void DoubleClick(double x, double y)
    {
        Xdotool("mousemove " + At(ScreenOf(x, y)) + " click --repeat 2 --delay 80 1");
        PumpEvents(300);
    }

    CScriptedRunner runner;
    std::shared_ptr<CLuTextItem> text;
};

TEST_F(StageTextEdit, DoubleClickOnATextItemSelectsItAloneAndEditsItInItsDialog)
{
    runner.Then(TypeIntoTextDialog("Bye"));
    SaveScreenshot(frame, "stage_text_before_edit.png");
    // Page point of the left stroke of the first H.
    const double left = 200 - text->GetSize().width() / 2;
    DoubleClick(left + text->GetSize().width() / 16, 200);
    ASSERT_EQ(runner.met.size(), 1u);
    const auto edited = std::dynamic_pointer_cast<CLuTextItem>(root->GetPageAt(0)->GetItemAt(0));
    ASSERT_TRUE(edited);
    EXPECT_NE(edited, text);
    EXPECT_EQ(Dump(view->GetSelectionMap()), "o[0] p[0] t[0]");
    PumpEvents(200);
    SaveScreenshot(frame, "stage_text_after_edit.png");

    // On a shape or on the empty stage no dialog opens.
    DoubleClick(450, 200);
    DoubleClick(300, 350);
    EXPECT_EQ(runner.met.size(), 1u);
}

// The two clicks of a double click come as the toolkit delivers them: a press, a release and a
// double click in place of the second press, or the second press as well before the double
// click (the double click carries its press's time). Either way the text's editor opens once;
// two clicks that are no double click open nothing.
TEST_F(StageTextEdit, ADoubleClickOnATextOpensItsEditorOnceHoweverTheToolkitDeliversIt)
{
    struct SEvent {
        wxEventType type;
        long time;
    };
    struct SCase {
        const char* how;
        std::vector<SEvent> events;
        size_t editors;
    } cases[] = {
        {"double click in place of the second press",
         {{wxEVT_LEFT_DOWN, 1000}, {wxEVT_LEFT_UP, 1050}, {wxEVT_LEFT_DCLICK, 1120}, {wxEVT_LEFT_UP, 1170}},
         1},
        {"double click after the second press",
         {{wxEVT_LEFT_DOWN, 3000},
          {wxEVT_LEFT_UP, 3050},
          {wxEVT_LEFT_DOWN, 3120},
          {wxEVT_LEFT_DCLICK, 3120},
          {wxEVT_LEFT_UP, 3170}},
         1},
        {"two clicks, no double click",
         {{wxEVT_LEFT_DOWN, 5000}, {wxEVT_LEFT_UP, 5050}, {wxEVT_LEFT_DOWN, 5600}, {wxEVT_LEFT_UP, 5650}},
         0},
    };
    const double left = 200 - text->GetSize().width() / 2;
    const wxPoint at = PixelOf(left + text->GetSize().width() / 16, 200);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        view->SelectSinglePage(0, false);
        PumpEvents(50);
        // No step: each editor is cancelled.
        const size_t before = runner.met.size();
        for (const SEvent& e : c.events) {
            wxMouseEvent event(e.type);
            event.SetPosition(at);
            event.SetLeftDown(e.type != wxEVT_LEFT_UP);
            event.SetTimestamp(e.time);
            event.SetEventObject(stage);
            stage->GetEventHandler()->ProcessEvent(event);
        }
        EXPECT_EQ(runner.met.size() - before, c.editors);
        EXPECT_FALSE(stage->HasCapture());
    }
}

// Real double clicks from the display's pointer, the second click 120 and 300 ms after the
// first (the desktop's double-click time is 400 ms): each opens the editor.
TEST_F(StageTextEdit, ADoubleClickWithinTheDesktopsDoubleClickTimeOpensTheEditor)
{
    const double left = 200 - text->GetSize().width() / 2;
    const wxPoint screen = ScreenOf(left + text->GetSize().width() / 16, 200);
    ASSERT_GT(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 300);
    for (const int delay : {120, 300}) {
        SCOPED_TRACE(delay);
        view->SelectSinglePage(0, false);
        const size_t before = runner.met.size();
        Xdotool("mousemove " + At(screen) + " click --repeat 2 --delay " + std::to_string(delay) + " 1");
        EXPECT_TRUE(PumpEventsUntil([&] { return runner.met.size() > before; }, 5000));
        // Past the double-click time, so that the next pair starts afresh.
        Xdotool("mousemove " + At(screen + wxPoint(40, 40)));
        PumpEvents(450);
    }
}

TEST_F(StageTextEdit, TheStageTellsThePagePointUnderItsCentre)
{
    const auto centre = stage->EditCanvas().GetCentreWorldPosition();
    ASSERT_TRUE(centre);
    const wxSize client = stage->GetClientSize();
    const wxPoint pixel = PixelOf(centre->x, centre->y);
    EXPECT_NEAR(pixel.x, client.x / 2, 1);
    EXPECT_NEAR(pixel.y, client.y / 2, 1);
}

}  // namespace
