// The document window at the size documents open with (860 x 645), in this process: for the
// document, a rectangle, a text and a flip animation every control of the property panel lies
// inside the panel's width and the panel never scrolls sideways; the timeline shows its first
// three rows, the library's entries lie inside their pane, and every pane inside the window.

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "DocShellKit.h"
#include "PaneFitDocumentKit.h"
#include "panes/LibraryPane.h"
#include "panes/PropertyCanvas.h"
#include "panes/TLItemPainter.h"
#include "support/GuiTestKit.h"
#include "view/MainView.h"

#include <filesystem>
#include <sstream>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;

namespace {

// Measures the panes of a really opened document window against the client areas that hold them.
// The base fixture opens what WriteDocument wrote and supplies the frame, view and panel used
// here. SelectItem and ClickFlipInLibrary change what the property panel describes and pump events
// so that it can rebuild, and only then does ExpectEveryControlInsideThePanel measure it. The
// second test changes nothing and compares the rectangles the painters report, and those of the
// frame's children, with the visible sizes.
class PaneFit : public shell_test::COpenedWindowTest {
protected:
    void WriteDocument(const std::string& path) override { quillo_test::WritePaneFitDocument(path); }

    void SelectItem(int index)
    {
        {
            // The inner braces end the updater's life before events are pumped, so the selection
            // change is complete when the panel reacts to it.
            CSelectionUpdater scope(view);
            // Only the last index varies. It counts items in the order WritePaneFitDocument pushes
            // them onto its page, so 2 reaches the placed flip animation.
            view->SingleSelectObject({{0}, {0}, {index}});
        }
        PumpEvents(200);
    }
    // The flip animation clicked in the library.
    void ClickFlipInLibrary()
    {
        auto* library = dynamic_cast<wxScrolledWindow*>(frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Library));
        ASSERT_TRUE(library);
        // Entry 0 is the document, so the flip animation is entry 1. The rectangle is in
        // unscrolled coordinates; it has to pass through CalcScrolledPosition and then
        // ClientToScreen, because the simulator moves the pointer in screen coordinates.
        const wxRect entry = CLibraryPainter(view).GetObjectRect(1, library->GetVirtualSize());
        const wxPoint at = library->ClientToScreen(
            library->CalcScrolledPosition(entry.GetPosition() + wxPoint(entry.width / 2, entry.height / 3)));
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        PumpEvents(60);
        sim.MouseClick();
        PumpEvents(400);
        // Takes the pointer off the entry, so that hovering there does not affect what is measured
        // or captured next.
        sim.MouseMove(at + wxPoint(0, 300));
        PumpEvents(30);
    }
    wxString Heading() const
    {
        auto* heading = dynamic_cast<wxStaticText*>(panel->FindWindow(CPropertyCanvas::id_Heading));
        // A missing heading gives an empty text, which fails the caller's check instead of
        // crashing. Line breaks become spaces so that a wrapped heading still matches "1 ".
        wxString text = heading ? heading->GetLabel() : wxString();
        text.Replace("\n", " ");
        return text;
    }
    // Every shown control of the panel lies inside its width.
    void ExpectEveryControlInsideThePanel(const std::string& what)
    {
        const int width = panel->GetClientSize().x;
        EXPECT_LE(panel->GetVirtualSize().x, width) << what << ": the panel would scroll sideways";
        int shown = 0;
        for (wxWindow* child : panel->GetChildren()) {
            if (!child->IsShown())
                continue;
            ++shown;
            const wxRect r = child->GetRect();
            EXPECT_GE(r.x, 0) << what << ": " << child->GetClassInfo()->GetClassName() << " '" << child->GetLabel()
                              << "'";
            // GetRight is the last pixel covered, not the one after it: a control at 10 that is 90
            // wide ends at 99 and just fits a panel 100 wide.
            EXPECT_LE(r.GetRight(), width - 1)
                << what << ": " << child->GetClassInfo()->GetClassName() << " '" << child->GetLabel() << "' at " << r.x
                << " + " << r.width << " in a panel " << width << " wide";
        }
        // Keeps the loop from passing on an empty or hardly filled panel.
        EXPECT_GE(shown, 4) << what;
    }
};

TEST_F(PaneFit, EveryControlOfThePropertyPanelLiesInsideItsWidth)
{
    ExpectEveryControlInsideThePanel("the document");
    SelectItem(quillo_test::pf_Rectangle);
    EXPECT_TRUE(Heading().Contains("1 ")) << Heading();
    ExpectEveryControlInsideThePanel("the rectangle");
    EXPECT_TRUE(panel->FindWindow(CPropertyCanvas::id_AddAnimation)) << "the rectangle offers Add Animation";
    SelectItem(quillo_test::pf_Text);
    ExpectEveryControlInsideThePanel("the text");
    SelectItem(quillo_test::pf_Flip);
    ExpectEveryControlInsideThePanel("the flip animation's item");
    ClickFlipInLibrary();
    // These two checks prove that the click reached the library entry; otherwise the measurement
    // below could be of the placed item's panel again.
    EXPECT_EQ(view->GetEditDocType(), CMainView::ed_FlipAnimation);
    EXPECT_EQ(view->GetLastClickPane(), NImageBuilder::IViewStatus::pane_Library);
    ExpectEveryControlInsideThePanel("the flip animation");
    EXPECT_TRUE(quillo_test::SaveScreenshot(panel, "pane-fit-flip-panel.png"));
}

TEST_F(PaneFit, TheTimelineShowsThreeRowsAndTheLibraryItsEntriesInsideItsPane)
{
    wxWindow* timeline = frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Timeline);
    ASSERT_TRUE(timeline && timeline->IsShownOnScreen());
    CTLItemPainter painter(view);
    // Rows count from 0, so 2 is the third.
    EXPECT_LE(painter.GetObjectRect(2).GetBottom(), timeline->GetClientSize().y - 1)
        << "the third row ends at " << painter.GetObjectRect(2).GetBottom() << " in a timeline "
        << timeline->GetClientSize().y << " high";

    auto* library = dynamic_cast<wxScrolledWindow*>(frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Library));
    ASSERT_TRUE(library);
    const wxSize area = library->GetVirtualSize();
    EXPECT_LE(area.x, library->GetClientSize().x) << "the library would scroll sideways";
    CLibraryPainter entries(view);
    for (int k = 0; k <= 2; ++k)  // the document, the flip animation, and the add mark after it
        EXPECT_LE(entries.GetObjectRect(k, area).GetRight(), library->GetClientSize().x - 1) << "entry " << k;

    // Every pane inside the window.
    const wxSize client = frame->GetClientSize();
    for (wxWindow* child : frame->GetChildren()) {
        // Top-level children are placed on the screen rather than in the frame, and the status bar
        // lies outside the frame's client area, so neither can be held to this bound.
        if (!child->IsShown() || child->IsTopLevel() || wxDynamicCast(child, wxStatusBar))
            continue;
        const wxRect r = child->GetRect();
        EXPECT_LE(r.GetRight(), client.x - 1)
            << child->GetClassInfo()->GetClassName() << " at " << r.x << " + " << r.width;
        EXPECT_LE(r.GetBottom(), client.y - 1)
            << child->GetClassInfo()->GetClassName() << " at " << r.y << " + " << r.height;
    }
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "pane-fit-window.png"));
}

}  // namespace
