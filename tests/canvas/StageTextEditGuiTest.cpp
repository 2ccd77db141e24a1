// The stage with the view's text edits: a double click on a text item selects it alone and
// edits it in its dialog (answered through the view's modal runner), and the page point under
// the stage's centre, where the image dialog drops its pictures.

#include "canvas/StageTestKit.h"
#include "view/AnimationHostKit.h"

#include "model/items/LuTextItem.h"
#include "view/dialogs/NewTextDialog.h"

#include <gtest/gtest.h>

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
