// Window utilities on a real display: message boxes captioned with the application name over
// disabled document frames, destroyed parents forgotten, modal centring and freezing.

#include "support/GuiTestKit.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

using quillo_test::PumpEvents;

namespace {

// Stands in for the user at every modal dialog: records what was shown and answers with the
// given id without showing anything (wxID_NONE lets the dialog show itself).
class CDialogAnswerer : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> onEnter;
    int shown = 0;

    CDialogAnswerer() { Register(); }
    ~CDialogAnswerer() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        return onEnter ? onEnter(dialog) : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

wxString MessageOf(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    return box ? box->GetMessage() : wxString("(not a message box)");
}

// The application's windows as the message box finds them: a hidden parent frame holding two
// document frames (one already disabled by someone else) and a frame that is no document.
class MessageBox : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        hidden = new wxFrame(nullptr, wxID_ANY, "hidden parent");
        docA = new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "A", wxPoint(20, 20), wxSize(200, 120));
        docB = new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "B", wxPoint(240, 20), wxSize(200, 120));
        other = new wxFrame(hidden, wxID_ANY, "palette", wxPoint(460, 20), wxSize(120, 120));
        for (wxFrame* f : {static_cast<wxFrame*>(docA), static_cast<wxFrame*>(docB), other})
            f->Show();
        docB->Disable();
        CFrameWindowDisabler::SetHiddenParentFrame(hidden);
        PumpEvents(100);
    }
    void TearDown() override
    {
        CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
        hidden->Destroy();
        PumpEvents(50);
        CGuiTest::TearDown();
    }

    wxFrame* hidden = nullptr;
    wxDocChildFrame* docA = nullptr;
    wxDocChildFrame* docB = nullptr;
    wxFrame* other = nullptr;
};

}  // namespace

TEST_F(MessageBox, IsCaptionedWithTheAppNameAndHoldsDocumentFramesDisabled)
{
    CDialogAnswerer user;
    bool aEnabled = true, bEnabled = true, otherEnabled = false;
    wxString title, message;
    user.onEnter = [&](wxDialog* dialog) {
        title = dialog->GetTitle();
        message = MessageOf(dialog);
        aEnabled = docA->IsEnabled();
        bEnabled = docB->IsEnabled();
        otherEnabled = other->IsEnabled();
        return wxID_NO;
    };
    EXPECT_EQ(luwx::MessageBox("Save the changes?", wxYES_NO | wxICON_QUESTION), wxNO);
    EXPECT_EQ(user.shown, 1);
    EXPECT_EQ(title, "Quillo3");
    EXPECT_EQ(message, "Save the changes?");
    EXPECT_FALSE(aEnabled);
    EXPECT_FALSE(bEnabled);
    EXPECT_TRUE(otherEnabled);  // not a document window
    // Afterwards only the frame the box disabled is enabled again.
    EXPECT_TRUE(docA->IsEnabled());
    EXPECT_FALSE(docB->IsEnabled());
    EXPECT_TRUE(other->IsEnabled());
}

TEST_F(MessageBox, AnswersWithTheToolkitsCodes)
{
    CDialogAnswerer user;
    const struct {
        long style;
        int id;
        int code;
    } cases[] = {
        {wxYES_NO, wxID_YES, wxYES},
        {wxYES_NO | wxCANCEL, wxID_CANCEL, wxCANCEL},
        {wxOK, wxID_OK, wxOK},
        {wxOK | wxCANCEL, wxID_CANCEL, wxCANCEL},
    };
    for (const auto& c : cases) {
        user.onEnter = [&](wxDialog*) { return c.id; };
        EXPECT_EQ(luwx::MessageBox("Question", c.style), c.code);
    }
}

TEST_F(MessageBox, ShowsARealDialogThatTheKeyboardCloses)
{
    // The test display has no window manager to give the box the keyboard focus: xdotool
    // focuses the window titled with the application's name, then presses Return there.
    CDialogAnswerer user;
    bool shot = false;
    int pressed = -1;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        shot = quillo_test::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "toolbox-message-box.png");
        const std::string command = "xdotool search --pid " + std::to_string(::getpid()) +
                                    " --onlyvisible --name '^Quillo3$' windowfocus --sync key Return";
        pressed = std::system(command.c_str());
    });
    user.onEnter = [&](wxDialog*) {
        closer.StartOnce(500);
        return wxID_NONE;  // let it show
    };
    EXPECT_EQ(luwx::MessageBox("A real message box.\nReturn answers Yes.", wxYES_NO), wxYES);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(docA->IsEnabled());
}

TEST_F(MessageBox, FindsNoDocumentFramesWithoutTheHiddenParent)
{
    CDialogAnswerer user;
    bool aEnabled = false;
    user.onEnter = [&](wxDialog*) {
        aEnabled = docA->IsEnabled();
        return wxID_OK;
    };
    CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
    EXPECT_EQ(luwx::MessageBox("Nothing to disable"), wxOK);
    EXPECT_TRUE(aEnabled);
}

TEST_F(MessageBox, ForgetsAHiddenParentThatWasDestroyed)
{
    wxFrame* gone = new wxFrame(nullptr, wxID_ANY, "short-lived");
    new wxDocChildFrame(nullptr, nullptr, gone, wxID_ANY, "doc");
    CFrameWindowDisabler::SetHiddenParentFrame(gone);
    EXPECT_EQ(CFrameWindowDisabler::GetHiddenParentFrame(), gone);
    delete gone;
    EXPECT_EQ(CFrameWindowDisabler::GetHiddenParentFrame(), nullptr);
    CDialogAnswerer user;
    EXPECT_EQ(luwx::MessageBox("Still fine"), wxOK);
}

TEST_F(MessageBox, DisablerSkipsAFrameDestroyedMeanwhile)
{
    {
        CFrameWindowDisabler disabler;
        EXPECT_FALSE(docA->IsEnabled());
        delete docA;
        docA = nullptr;
    }
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_FALSE(docB->IsEnabled());
}

namespace {

class ModalDialogSetting : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(ModalDialogSetting, CentresTheDialogOnTheScreenWhenAsked)
{
    wxDialog dialog(nullptr, wxID_ANY, "Settings", wxPoint(5, 7), wxSize(300, 200));
    luwx::LUModalDialogSetting(&dialog, false);
    EXPECT_EQ(dialog.GetPosition(), wxPoint(5, 7));

    luwx::LUModalDialogSetting(&dialog, true);
    const wxRect screen = wxDisplay(&dialog).GetClientArea();
    const wxRect placed = dialog.GetRect();
    EXPECT_NEAR(placed.x + placed.width / 2, screen.x + screen.width / 2, 1);
    EXPECT_NEAR(placed.y + placed.height / 2, screen.y + screen.height / 2, 1);

    luwx::LUModalDialogSetting(nullptr, true);  // nothing to do
}

namespace {

class FreezeAndThaw : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(FreezeAndThaw, FreezesForItsScope)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "frozen");
    wxWindow* pane = new wxWindow(frame, wxID_ANY);
    frame->Show();
    {
        luwx::CFreezeAndThaw outer(pane);
        EXPECT_TRUE(pane->IsFrozen());
        {
            luwx::CFreezeAndThaw inner(pane);
        }
        EXPECT_TRUE(pane->IsFrozen());
    }
    EXPECT_FALSE(pane->IsFrozen());
    {
        luwx::CFreezeAndThaw nothing(nullptr);
    }
    {
        // A window that goes away while frozen is not thawed afterwards.
        wxWindow* shortLived = new wxWindow(frame, wxID_ANY);
        luwx::CFreezeAndThaw guard(shortLived);
        shortLived->Destroy();
    }
    frame->Destroy();
    PumpEvents(20);
}

TEST(PointPixelOnScreen, UsesTheScreensResolution)
{
    const int dpi = wxScreenDC().GetPPI().x;
    EXPECT_EQ(luwx::PixelFromPoint(12), luwx::detail::PixelFromPointAt(12, dpi));
    EXPECT_EQ(luwx::PointFromPixel(48), luwx::detail::PointFromPixelAt(48, dpi));
    EXPECT_EQ(luwx::PointFromPixel(luwx::PixelFromPoint(72)), 72);
}
