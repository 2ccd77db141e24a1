#pragma once
// The test frame of the shell's panel tests: a real frame with a status bar and a menu bar holding
// a check entry "Show Grid" (cid_grid_disp), which records every menu command it receives (a
// recording stand-in for the view), with mouse helpers.

#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"

#include <vector>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace shell_test {

using quillo_test::PumpEvents;

class CShellFrameTest : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "shell test", wxPoint(0, 0), wxSize(900, 600));
        auto* edit = new wxMenu;
        edit->AppendCheckItem(cid_grid_disp, "Show Grid");
        auto* bar = new wxMenuBar;
        bar->Append(edit, "Edit");
        frame->SetMenuBar(bar);
        frame->CreateStatusBar();
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    void Show()
    {
        frame->Show();
        frame->Layout();
        PumpEvents(150);
    }
    static void MoveTo(const wxPoint& p)
    {
        wxUIActionSimulator().MouseMove(p);
        PumpEvents(60);
    }
    static void Mouse(bool down)
    {
        wxUIActionSimulator sim;
        down ? sim.MouseDown() : sim.MouseUp();
        PumpEvents(60);
    }
    // A click in the middle of the window; the pointer then moves away, so that the next click
    // is not taken for a double click.
    static void Click(const wxWindow* window)
    {
        const wxRect r = window->GetScreenRect();
        MoveTo(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
        Mouse(true);
        Mouse(false);
    }

    wxFrame* frame = nullptr;
    std::vector<int> commands;
};

}  // namespace shell_test
