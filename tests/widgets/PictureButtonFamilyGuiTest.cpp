// The picture-button variants in a real window under a real mouse: checked looks, a capture
// taken away mid-press, the drop button and the zoom display with their menus.

#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "widgets/MyBitmapButton.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;

namespace {

constexpr int kGrid = cid_grid_disp;

wxBitmap Plain(unsigned char r)
{
    wxImage image(24, 24);
    image.SetRGB(wxRect(0, 0, 24, 24), r, 0, 0);
    return wxBitmap(image);
}

int RedOf(const wxStaticBitmapBase* button)
{
    return button->GetBitmap().ConvertToImage().GetRed(12, 12);
}

// A frame whose menu bar has the check entry "Show Grid" sharing its id with the buttons.
class PictureButtonFamily : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "picture button family", wxPoint(0, 0), wxSize(320, 200));
        auto* menu = new wxMenu;
        menu->AppendCheckItem(kGrid, "Show Grid");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "Edit");
        frame->SetMenuBar(bar);
        panel = new wxPanel(frame);
        frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.IsChecked()); }, kGrid);
        frame->Show();
        MoveTo(wxPoint(300, 180));
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    template <typename T>
    T* Looks(T* button)
    {
        button->SetBitmapOver(Plain(60));
        button->SetBitmapPush(Plain(120));
        button->SetBitmapDisable(Plain(200));
        button->UpdateBitmap();
        PumpEvents(60);
        return button;
    }
    static wxPoint Centre(const wxWindow* w) { return w->GetScreenRect().GetPosition() + wxPoint(12, 6); }
    void MoveTo(const wxPoint& p)
    {
        wxUIActionSimulator().MouseMove(p);
        PumpEvents(80);
    }
    void Mouse(bool down)
    {
        wxUIActionSimulator sim;
        down ? sim.MouseDown() : sim.MouseUp();
        PumpEvents(80);
    }
    // Records each opening of a pop-up menu on the window and closes the menu soon after with
    // Escape (the menu runs a loop of its own until then); a screenshot is taken while it is
    // open when a name is given.
    void WatchMenus(wxWindow* window, std::string screenshot = {})
    {
        window->Bind(wxEVT_MENU_OPEN, [this, screenshot](wxMenuEvent& e) {
            menusOpened.push_back(e.GetMenu());
            closer.Bind(wxEVT_TIMER, [this, screenshot](wxTimerEvent&) {
                if (!screenshot.empty())
                    quillo_test::SaveScreenArea(wxRect(frame->GetScreenPosition(), wxSize(320, 420)), screenshot);
                wxUIActionSimulator().Char(WXK_ESCAPE);
            });
            closer.StartOnce(300);
            e.Skip();
        });
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    std::vector<bool> commands;
    std::vector<wxMenu*> menusOpened;
    wxTimer closer;
};

}  // namespace

TEST_F(PictureButtonFamily, CheckedButtonsShowTheirCheckedLooks)
{
    auto* plain = Looks(new CMyBitmapButton(frame, panel, kGrid, Plain(10), wxPoint(10, 10)));
    plain->SetChecked(true);
    plain->UpdateBitmap();
    EXPECT_EQ(RedOf(plain), 120) << "a checked plain button shows pressed";

    auto* special = Looks(new CSpecialCheckImageBitmapButton(frame, panel, kGrid, Plain(10)));
    special->Move(60, 10);
    special->SetCheckedBitmaps(Plain(30), Plain(90), Plain(150));
    PumpEvents(60);
    MoveTo(Centre(special));
    EXPECT_EQ(RedOf(special), 60) << "unchecked and over";
    // A click toggles the menu entry; the idle update carries the new state back to the button.
    Mouse(true);
    Mouse(false);
    ASSERT_EQ(commands, std::vector<bool>{true});
    frame->Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(frame->GetMenuBar()->IsChecked(kGrid)); }, kGrid);
    special->UpdateWindowUI();
    EXPECT_TRUE(special->IsChecked());
    EXPECT_EQ(RedOf(special), 90) << "checked and over";
    Mouse(true);
    EXPECT_EQ(RedOf(special), 150) << "checked and pressed";
    MoveTo(Centre(special) + wxPoint(100, 60));
    EXPECT_EQ(RedOf(special), 90) << "checked, held and left";
    Mouse(false);
    EXPECT_EQ(RedOf(special), 30) << "checked, released outside";
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(PictureButtonFamily, ACaptureLostMidPressSendsNothing)
{
    auto* button = Looks(new CMyBitmapButton(frame, panel, kGrid, Plain(10), wxPoint(10, 10)));
    PumpEvents(60);
    MoveTo(Centre(button));
    Mouse(true);
    ASSERT_TRUE(button->HasCapture());
    // What the toolkit does when the display server breaks the grab (another client took the
    // pointer): the grab ends and the window holding the capture is told it lost it.
    button->GTKReleaseMouseAndNotify();
    PumpEvents(60);
    EXPECT_FALSE(button->HasCapture());
    EXPECT_EQ(RedOf(button), 10) << "back to the normal look";
    Mouse(false);
    EXPECT_TRUE(commands.empty());
}

TEST_F(PictureButtonFamily, DropButtonOpensItsMenuUnlessThePreparingStepSaysNo)
{
    bool allow = true;
    int prepared = 0;
    auto* menu = new wxMenu;
    menu->Append(cid_zoomout, "Zoom Out");
    auto* drop = Looks(new CDropMenuBitmapButton(menu, frame, panel, kGrid, Plain(10), [&](wxMenu* m, wxWindow* w) {
        ++prepared;
        EXPECT_EQ(m, menu);
        EXPECT_NE(w, nullptr);
        return allow;
    }));
    drop->Move(10, 10);
    WatchMenus(drop);
    PumpEvents(60);
    MoveTo(Centre(drop));
    Mouse(true);
    Mouse(false);
    PumpEvents(500);
    EXPECT_EQ(menusOpened, std::vector<wxMenu*>{menu});
    EXPECT_TRUE(commands.empty()) << "the menu opens instead of the command";

    allow = false;
    MoveTo(Centre(drop) + wxPoint(1, 0));
    Mouse(true);
    Mouse(false);
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(menusOpened.size(), 1u);
    EXPECT_EQ(commands, std::vector<bool>{true}) << "refused: an ordinary picture button";
}

TEST_F(PictureButtonFamily, ZoomDisplayOpensItsMenuOnlyOnAReleaseInside)
{
    wxMenu menu;
    menu.Append(cid_zoomout, "Zoom Out");
    menu.Append(cid_zoomin, "Zoom In");
    auto* display = new CDropMenuStaticBitmap(&menu, panel, wxID_ANY);
    wxImage field(48, 13);
    field.SetRGB(wxRect(0, 0, 48, 13), 250, 250, 250);
    display->SetBitmapAndText("100%", field);
    display->Move(20, 20);
    WatchMenus(display, "widgets-zoom-display-menu.png");
    int paints = 0;
    display->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    PumpEvents(100);

    MoveTo(Centre(display));
    Mouse(true);
    EXPECT_TRUE(display->HasCapture());
    MoveTo(Centre(display) + wxPoint(150, 100));
    Mouse(false);
    EXPECT_FALSE(display->HasCapture());
    EXPECT_TRUE(menusOpened.empty());

    // A capture taken away between press and release: no menu either.
    MoveTo(Centre(display));
    Mouse(true);
    ASSERT_TRUE(display->HasCapture());
    display->GTKReleaseMouseAndNotify();  // as when the display server breaks the grab
    Mouse(false);
    PumpEvents(300);
    EXPECT_TRUE(menusOpened.empty());

    MoveTo(Centre(display) + wxPoint(1, 0));
    Mouse(true);
    Mouse(false);
    PumpEvents(500);
    EXPECT_EQ(menusOpened, std::vector<wxMenu*>{&menu});
    EXPECT_FALSE(display->HasCapture());

    // The same text again draws nothing.
    PumpEvents(100);
    paints = 0;
    display->SetBitmapAndText("100%", field);
    PumpEvents(100);
    EXPECT_EQ(paints, 0);
    display->SetBitmapAndText("50%", field);
    PumpEvents(100);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(display->GetText(), "50%");
}
