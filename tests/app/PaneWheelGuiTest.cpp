// The wheel in the scrolled panes of a document window at 860 x 645, turned with the real
// pointer: over a field of the property panel or the tool column, and beside the fields, it
// scrolls the pane and leaves the field's value alone; a field clicked into takes the wheel.

#include "DocShellKit.h"
#include "PaneFitDocumentKit.h"
#include "app/MainFrame.h"
#include "app/MainViewPanel.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "panes/PropertyCanvas.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "view/MainView.h"
#include "widgets/LuSpinCtrl.h"

#include <cstdlib>
#include <string>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;
using quillo_test::PumpEventsUntil;

namespace {

const int kEdgeWidthTag = 0x6200;  // "Width of Edge"

// Turns the wheel with the display's own pointer over the screen point: button 4 away from the
// user, 5 towards. (The move is not waited for: a pointer already there would never report it.)
void TurnWheel(const wxPoint& at, bool down, int notches)
{
    const std::string command = "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                                " click --repeat " + std::to_string(notches) + " --delay 40 " + (down ? "5" : "4") +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    PumpEvents(250);
}

// Where a field's text lies on screen, away from its arrows.
wxPoint InTheText(wxWindow* field)
{
    const wxRect r = field->GetScreenRect();
    return wxPoint(r.x + 12, r.y + r.height / 2);
}

int ViewTop(wxWindow* pane)
{
    return dynamic_cast<wxScrollHelperBase*>(pane)->GetViewStart().y;
}

int LowestTop(wxWindow* pane)
{
    return pane->GetScrollRange(wxVERTICAL) - pane->GetScrollThumb(wxVERTICAL);
}

// Scrolls the pane so that the field shows in its middle (as far as the pane goes).
void ShowInTheMiddle(wxWindow* pane, wxWindow* field)
{
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(pane);
    int perUnitX = 0, perUnitY = 0;
    scrolled->GetScrollPixelsPerUnit(&perUnitX, &perUnitY);
    const int fieldTop = scrolled->CalcUnscrolledPosition(field->GetPosition()).y;
    const int top = (fieldTop - pane->GetClientSize().y / 2) / std::max(1, perUnitY);
    scrolled->Scroll(-1, std::clamp(top, 0, LowestTop(pane)));
    PumpEvents(150);
}

class PaneWheel : public shell_test::COpenedWindowTest {
protected:
    void WriteDocument(const std::string& path) override { quillo_test::WritePaneFitDocument(path); }

    void SelectRectangle()
    {
        {
            CSelectionUpdater scope(view);
            view->SingleSelectObject({{0}, {0}, {quillo_test::pf_Rectangle}});
        }
        PumpEvents(200);
    }
    size_t Steps() const { return doc->GetCommandProcessor()->GetCommands().size(); }
    double EdgeWidth() const
    {
        return view->GetSingleSelectedPage()->GetItemAt(quillo_test::pf_Rectangle)->Get(NPropId::ip_Thickness);
    }
    static void ClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        PumpEvents(60);
        sim.MouseClick();
        PumpEvents(200);
    }
    // A wheel turn over the field: the pane moves that way, the field keeps its value and does
    // not take the focus.
    void ExpectTheWheelScrollsThePaneOverTheField(wxWindow* pane, luwx::CLuSpinCtrl* field, const std::string& what)
    {
        ASSERT_GT(LowestTop(pane), 0) << what << ": the pane scrolls at this size";
        ShowInTheMiddle(pane, field);
        const int before = ViewTop(pane);
        const wxString value = field->GetStringValue();
        const bool down = before < LowestTop(pane);
        TurnWheel(InTheText(field), down, 2);
        EXPECT_TRUE(PumpEventsUntil([&] { return ViewTop(pane) != before; }, 3000)) << what << ": the pane stays";
        if (down)
            EXPECT_GT(ViewTop(pane), before) << what;
        else
            EXPECT_LT(ViewTop(pane), before) << what;
        EXPECT_EQ(field->GetStringValue(), value) << what;
        EXPECT_NE(wxWindow::FindFocus(), field) << what << ": the field took the focus";
    }
};

TEST_F(PaneWheel, AWheelTurnOverASpinBoxOfThePropertyPanelScrollsThePanelAndLeavesTheValue)
{
    SelectRectangle();
    auto* edge = dynamic_cast<luwx::CLuSpinCtrl*>(panel->ControlOfTag(kEdgeWidthTag));
    ASSERT_TRUE(edge) << "the rectangle's Width of Edge";
    const double width = EdgeWidth();
    ExpectTheWheelScrollsThePaneOverTheField(panel, edge, "the property panel");
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "pane-wheel-panel.png"));

    // Beside the fields, over the panel's own background, the same.
    ShowInTheMiddle(panel, edge);
    const int before = ViewTop(panel);
    const bool down = before < LowestTop(panel);
    TurnWheel(wxPoint(panel->GetScreenRect().x + 3, InTheText(edge).y), down, 2);
    EXPECT_TRUE(PumpEventsUntil([&] { return ViewTop(panel) != before; }, 3000)) << "the panel stays";

    // The next click elsewhere in the panel commits nothing: the field was never changed.
    ShowInTheMiddle(panel, edge);
    const wxRect r = panel->GetScreenRect();
    ClickAt(wxPoint(r.x + 4, r.y + r.height - 4));
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(EdgeWidth(), width);
}

TEST_F(PaneWheel, ASpinBoxClickedIntoTakesTheWheelAndThePanelStays)
{
    SelectRectangle();
    auto* edge = dynamic_cast<luwx::CLuSpinCtrl*>(panel->ControlOfTag(kEdgeWidthTag));
    ASSERT_TRUE(edge);
    ShowInTheMiddle(panel, edge);
    // On a display of a busy machine, a click into the field was seen to leave no window with the
    // focus, even seconds later (the pane's scroll reaches the toolkit's layout only at its next
    // frame, and the test display has no window manager to keep the window focused). The window is
    // then given the focus again and the field clicked again where it now lies.
    bool focused = false;
    for (int click = 0; click < 3 && !focused; ++click) {
        if (click > 0)
            quillo_test::FocusTopLevel(frame);
        ClickAt(InTheText(edge));
        focused = PumpEventsUntil([&] { return wxWindow::FindFocus() == edge; }, 2000);
    }
    ASSERT_TRUE(focused) << "the click gave the field the focus; the window is " << (frame->IsActive() ? "" : "not ")
                         << "active";
    const int before = ViewTop(panel);
    const int value = edge->GetValue();
    TurnWheel(InTheText(edge), false, 2);
    EXPECT_TRUE(PumpEventsUntil([&] { return edge->GetValue() > value; }, 3000)) << edge->GetValue();
    EXPECT_EQ(ViewTop(panel), before);
}

TEST_F(PaneWheel, AWheelTurnOverASpinBoxOfTheToolColumnScrollsTheColumnAndLeavesTheValue)
{
    // The star tool's options hold spin boxes.
    wxCommandEvent star(wxEVT_MENU, cid_tool_starpolygon);
    frame->GetEventHandler()->ProcessEvent(star);
    CMainViewPanel* column = frame->m_mainViewPanel;
    ASSERT_TRUE(PumpEventsUntil([&] { return column->IsScrolling(); }, 3000)) << "the column scrolls at this size";
    luwx::CLuSpinCtrl* field = nullptr;
    ASSERT_TRUE(PumpEventsUntil(
        [&] {
            for (wxWindow* child : column->GetChildren())
                if (auto* spin = dynamic_cast<luwx::CLuSpinCtrl*>(child); spin && spin->IsShown())
                    field = spin;
            return field != nullptr;
        },
        3000))
        << "a spin box among the star's options";
    ExpectTheWheelScrollsThePaneOverTheField(column, field, "the tool column");
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "pane-wheel-tool-column.png"));
}

}  // namespace
