// Splitter strips dragged by a real mouse in a test frame: the neighbours share the distance
// moved, the far one stops at 1 pixel, later resizes keep the ratio, a hidden neighbour hides
// the strip, and a capture taken away ends the drag quietly.

#include "ShellTestKit.h"
#include "app/SizerMovingPanel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <wx/panel.h>

using namespace shell_test;

namespace {

wxPanel* Pane(wxWindow* parent, const wxColour& colour)
{
    auto* pane = new wxPanel(parent);
    pane->SetBackgroundColour(colour);
    pane->SetMinSize(wxSize(1, 1));
    return pane;
}

// A column of three panes; the strip sits between the first two.
class SplitterStrips : public CShellFrameTest {
protected:
    void SetUp() override
    {
        CShellFrameTest::SetUp();
        column = new wxBoxSizer(wxVERTICAL);
        above = Pane(frame, *wxRED);
        below = Pane(frame, *wxGREEN);
        last = Pane(frame, *wxBLUE);
        strip = new CSizerVerticalMovingPanel(column, above, below, true, frame);
        column->Add(above, 200, wxEXPAND);
        column->Add(strip, 0, wxEXPAND);
        column->Add(below, 200, wxEXPAND);
        column->Add(last, 100, wxEXPAND);
        frame->SetSizer(column);
        Show();
    }
    // Drags from the strip's middle by the distance, in steps as a hand would.
    void Drag(wxWindow* grip, const wxPoint& by)
    {
        const wxRect r = grip->GetScreenRect();
        const wxPoint from = r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
        MoveTo(from);
        Mouse(true);
        for (int step = 1; step <= 5; ++step)
            MoveTo(from + wxPoint(by.x * step / 5, by.y * step / 5));
        Mouse(false);
        PumpEvents(100);
    }

    wxBoxSizer* column = nullptr;
    wxPanel *above = nullptr, *below = nullptr, *last = nullptr;
    CSizerVerticalMovingPanel* strip = nullptr;
};

}  // namespace

TEST_F(SplitterStrips, DraggingShiftsTheSpaceBetweenTheTwoNeighbours)
{
    const int a = above->GetSize().y, b = below->GetSize().y, c = last->GetSize().y;
    Drag(strip, wxPoint(0, 50));
    EXPECT_NEAR(above->GetSize().y, a + 50, 1);
    EXPECT_NEAR(below->GetSize().y, b - 50, 1);
    EXPECT_NEAR(last->GetSize().y, c, 1) << "the pane outside the pair keeps its share";
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "app-splitter-after-drag.png"));

    Drag(strip, wxPoint(0, -80));
    EXPECT_NEAR(above->GetSize().y, a - 30, 1);
    EXPECT_FALSE(strip->HasCapture());
}

TEST_F(SplitterStrips, DraggingPastTheFarNeighbourStopsAtOnePixel)
{
    const int pair = above->GetSize().y + below->GetSize().y;
    Drag(strip, wxPoint(0, 1000));
    EXPECT_NEAR(below->GetSize().y, 1, 1);
    EXPECT_NEAR(above->GetSize().y, pair - 1, 1);
    Drag(strip, wxPoint(0, -2000));
    EXPECT_NEAR(above->GetSize().y, 1, 1);
}

TEST_F(SplitterStrips, AfterADragAResizeScalesEveryPaneByOneFactor)
{
    Drag(strip, wxPoint(0, 40));
    const double a = above->GetSize().y, b = below->GetSize().y, c = last->GetSize().y;
    const int spare = frame->GetClientSize().y - int(a + b + c);
    frame->SetClientSize(frame->GetClientSize().x, int(a + b + c) * 2 + spare);
    frame->Layout();
    PumpEvents(100);
    for (const auto& [pane, before] : {std::pair<wxWindow*, double>{above, a}, {below, b}, {last, c}})
        EXPECT_NEAR(pane->GetSize().y / before, 2.0, 2.0 / before) << before;
}

TEST_F(SplitterStrips, HidingANeighbourHidesTheStripAndShowingItShowsIt)
{
    EXPECT_FALSE(strip->UpdateShowHide()) << "both shown: nothing changes";
    below->Hide();
    EXPECT_TRUE(strip->UpdateShowHide());
    EXPECT_FALSE(strip->IsShown());
    EXPECT_FALSE(strip->UpdateShowHide());
    below->Show();
    EXPECT_TRUE(strip->UpdateShowHide());
    EXPECT_TRUE(strip->IsShown());
}

TEST_F(SplitterStrips, ACaptureTakenAwayEndsTheDragQuietly)
{
    const int a = above->GetSize().y;
    const wxRect r = strip->GetScreenRect();
    const wxPoint from = r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
    MoveTo(from);
    Mouse(true);
    ASSERT_TRUE(strip->HasCapture());
    strip->GTKReleaseMouseAndNotify();  // as when the display server breaks the grab
    MoveTo(from + wxPoint(0, 60));
    Mouse(false);
    EXPECT_FALSE(strip->HasCapture());
    EXPECT_NEAR(above->GetSize().y, a, 1) << "moves after the loss do nothing";
}

TEST_F(SplitterStrips, AStripBetweenColumnsSharesTheirWidths)
{
    // Two columns in a row, each headed by a title pane.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    wxPanel* leftTitle = Pane(frame, *wxLIGHT_GREY);
    left->Add(leftTitle, 0, wxEXPAND);
    left->Add(Pane(frame, *wxCYAN), 1, wxEXPAND);
    right->Add(Pane(frame, *wxLIGHT_GREY), 0, wxEXPAND);
    right->Add(Pane(frame, *wxYELLOW), 1, wxEXPAND);
    auto* between = new CSizerHorizontalMovingPanel(row, left, right, true, frame);
    row->Add(left, 200, wxEXPAND);
    row->Add(between, 0, wxEXPAND);
    row->Add(right, 800, wxEXPAND);
    column->Add(row, 100, wxEXPAND);
    frame->Layout();
    PumpEvents(100);

    const int l = left->GetSize().x, r = right->GetSize().x;
    Drag(between, wxPoint(40, 0));
    EXPECT_NEAR(left->GetSize().x, l + 40, 1);
    EXPECT_NEAR(right->GetSize().x, r - 40, 1);

    leftTitle->Hide();
    EXPECT_TRUE(between->UpdateShowHide()) << "it looks at the first item of each column";
    EXPECT_FALSE(between->IsShown());
}
