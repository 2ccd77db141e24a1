// The picture button without a frame, under a real mouse: its looks for normal, over, pressed
// and disabled, and the one click event it sends its parent.

#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "widgets/MyBitmapButton.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;

namespace {

wxBitmap Plain(unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(24, 24);
    image.SetRGB(wxRect(0, 0, 24, 24), r, g, b);
    return wxBitmap(image);
}

class MyBitmapButton : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "picture button test", wxPoint(0, 0), wxSize(200, 120));
        panel = new wxPanel(frame);
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { clicks.push_back(e.GetId()); });
        button = new CMyBitmapButton(nullptr, panel, 777, normal, wxPoint(40, 30));
        frame->Show();
        wxUIActionSimulator().MouseMove(150, 100);
        PumpEvents(100);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    // The red channel of the picture shown, which tells the looks apart.
    int Shown() const { return button->GetBitmap().ConvertToImage().GetRed(12, 12); }
    wxPoint Centre() const { return button->GetScreenRect().GetPosition() + wxPoint(12, 12); }
    void MoveTo(const wxPoint& p)
    {
        wxUIActionSimulator().MouseMove(p);
        PumpEvents(80);
    }
    void Mouse(bool down)
    {
        wxUIActionSimulator sim;
        if (down)
            sim.MouseDown();
        else
            sim.MouseUp();
        PumpEvents(80);
    }
    void GiveAllLooks()
    {
        button->SetBitmapOver(over);
        button->SetBitmapPush(push);
        button->SetBitmapDisable(disable);
        button->UpdateBitmap();
    }

    const wxBitmap normal = Plain(10, 0, 0), over = Plain(60, 0, 0), push = Plain(120, 0, 0),
                   disable = Plain(200, 0, 0);
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CMyBitmapButton* button = nullptr;
    std::vector<int> clicks;
};

}  // namespace

TEST_F(MyBitmapButton, ShowsItsOnePictureForEveryLookUntilGivenTheOthers)
{
    MoveTo(Centre());
    EXPECT_EQ(Shown(), 10);
    Mouse(true);
    EXPECT_EQ(Shown(), 10);
    Mouse(false);
    EXPECT_EQ(clicks, std::vector<int>{777});
}

TEST_F(MyBitmapButton, FollowsTheMouseAndSendsOneClickToItsParent)
{
    GiveAllLooks();
    EXPECT_EQ(Shown(), 10);
    MoveTo(Centre());
    EXPECT_EQ(Shown(), 60) << "over";
    Mouse(true);
    EXPECT_EQ(Shown(), 120) << "pressed";
    EXPECT_TRUE(clicks.empty());
    Mouse(false);
    EXPECT_EQ(Shown(), 60) << "over again after the release";
    EXPECT_EQ(clicks, std::vector<int>{777});
    MoveTo(wxPoint(150, 100) + frame->GetScreenPosition());
    EXPECT_EQ(Shown(), 10) << "left";
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "widgets-picture-button.png"));
}

TEST_F(MyBitmapButton, AReleaseOutsideSendsNothingAndADisabledButtonIgnoresTheMouse)
{
    GiveAllLooks();
    MoveTo(Centre());
    Mouse(true);
    MoveTo(Centre() + wxPoint(80, 40));
    EXPECT_EQ(Shown(), 60) << "held and left: the over look";
    Mouse(false);
    EXPECT_EQ(Shown(), 10);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->HasCapture());

    button->Enable(false);
    EXPECT_EQ(Shown(), 200);
    MoveTo(Centre());
    Mouse(true);
    Mouse(false);
    EXPECT_EQ(Shown(), 200);
    EXPECT_TRUE(clicks.empty());
    button->Enable(true);
    EXPECT_EQ(Shown(), 200) << "enabling keeps the look until the mouse next enters or leaves";
    MoveTo(Centre() + wxPoint(80, 40));
    EXPECT_EQ(Shown(), 10);
}

TEST_F(MyBitmapButton, WithAFrameAClickIsTheMenuCommandAndTheFrameDecidesItsState)
{
    constexpr int kGrid = cid_grid_disp;
    auto* menu = new wxMenu;
    menu->AppendCheckItem(kGrid, "Show grid");
    auto* bar = new wxMenuBar;
    bar->Append(menu, "View");
    frame->SetMenuBar(bar);
    frame->CreateStatusBar();
    std::vector<bool> commands;  // the check state each command carried
    frame->Bind(
        wxEVT_MENU, [&](wxCommandEvent& e) { commands.push_back(e.IsChecked()); }, kGrid);
    bool allowed = true;
    frame->Bind(
        wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) { e.Enable(allowed); }, kGrid);

    auto* owned = new CMyBitmapButton(frame, panel, kGrid, normal, wxPoint(100, 30));
    owned->SetBitmapOver(over);
    owned->SetBitmapPush(push);
    owned->SetBitmapDisable(disable);
    owned->SetLongHelp("Shows the grid");
    PumpEvents(80);
    EXPECT_EQ(owned->GetFrame(), frame);
    const wxPoint centre = owned->GetScreenRect().GetPosition() + wxPoint(12, 12);
    for (int i = 0; i < 2; ++i) {
        MoveTo(centre + wxPoint(i, 0));
        Mouse(true);
        Mouse(false);
    }
    EXPECT_EQ(commands, (std::vector<bool>{true, false})) << "the check entry toggles and its state travels";
    EXPECT_TRUE(clicks.empty()) << "nothing reaches the parent when there is a frame";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Shows the grid");

    // The frame's update handler disables the button; the command is not sent any more.
    allowed = false;
    owned->UpdateWindowUI();
    EXPECT_FALSE(owned->IsButtonEnabled());
    EXPECT_EQ(owned->GetBitmap().ConvertToImage().GetRed(12, 12), 200);
    Mouse(true);
    Mouse(false);
    EXPECT_EQ(commands.size(), 2u);
    MoveTo(centre + wxPoint(60, 50));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "");
}

// A tool whose command runs a modal dialog (as the text tool does): the pointer moves while its
// frame is disabled, so the button hears nothing of it. Once the dialog is gone the button shows
// the over look and its help only when the pointer is back on it.
TEST_F(MyBitmapButton, AfterACommandThatRanADialogTheLookAndTheHelpFollowThePointer)
{
    constexpr int kText = cid_tool_text;
    frame->CreateStatusBar();
    auto* tool = new CMyBitmapButton(frame, panel, kText, normal, wxPoint(100, 30));
    tool->SetBitmapOver(over);
    tool->SetBitmapPush(push);
    tool->SetBitmapDisable(disable);
    tool->SetLongHelp("New Texts");
    PumpEvents(80);
    const wxPoint onTool = tool->GetScreenRect().GetPosition() + wxPoint(12, 12);
    const wxRect dialogArea(wxPoint(400, 300), wxSize(200, 120));
    wxPoint pointerEnd;  // where the pointer is when the dialog closes
    frame->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent&) {
            wxDialog dialog(frame, wxID_ANY, "text dialog", dialogArea.GetPosition(), dialogArea.GetSize());
            dialog.ShowModal();
        },
        kText);
    quillo_test::CWhileModal act([&](wxDialog* dialog) {
        wxUIActionSimulator().MouseMove(pointerEnd);
        PumpEvents(150);
        dialog->EndModal(wxID_CANCEL);
    });

    const struct {
        const char* what;
        wxPoint end;
        int look;
        const char* help;
    } cases[] = {
        {"the pointer left for the dialog", wxPoint(500, 360), 10, ""},
        {"the pointer came back to the tool", onTool, 60, "New Texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pointerEnd = c.end;
        MoveTo(onTool);
        Mouse(true);
        Mouse(false);
        PumpEvents(150);
        EXPECT_EQ(act.opened.size(), size_t(&c - cases + 1)) << "the command ran its dialog";
        EXPECT_EQ(tool->GetBitmap().ConvertToImage().GetRed(12, 12), c.look);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), c.help);
    }
}

// Two quick clicks on a tool button come as the toolkit delivers them: the second press as a
// double click, or the press and then the double click (which carries its press's time). Each
// click sends its one click either way, and so does a real double click of the display.
TEST_F(MyBitmapButton, TwoQuickClicksSendTwoClicksHoweverTheDoubleClickComes)
{
    struct SEvent {
        wxEventType type;
        long time;
    };
    struct SCase {
        const char* how;
        std::vector<SEvent> events;
    } cases[] = {
        {"double click in place of the second press",
         {{wxEVT_LEFT_DOWN, 1000}, {wxEVT_LEFT_UP, 1050}, {wxEVT_LEFT_DCLICK, 1120}, {wxEVT_LEFT_UP, 1170}}},
        {"double click after the second press",
         {{wxEVT_LEFT_DOWN, 3000},
          {wxEVT_LEFT_UP, 3050},
          {wxEVT_LEFT_DOWN, 3120},
          {wxEVT_LEFT_DCLICK, 3120},
          {wxEVT_LEFT_UP, 3170}}},
    };
    MoveTo(Centre());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        clicks.clear();
        for (const SEvent& e : c.events) {
            wxMouseEvent event(e.type);
            event.SetPosition(wxPoint(12, 12));
            event.SetLeftDown(e.type != wxEVT_LEFT_UP);
            event.SetTimestamp(e.time);
            event.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(event);
        }
        EXPECT_EQ(clicks, (std::vector<int>{777, 777}));
        EXPECT_FALSE(button->HasCapture());
    }
    clicks.clear();
    wxUIActionSimulator().MouseDblClick();
    EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return clicks.size() >= 2; }, 5000));
    EXPECT_EQ(clicks, (std::vector<int>{777, 777}));
}
