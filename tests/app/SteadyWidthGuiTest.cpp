// The document window in this process at 860 x 645 and larger: editing a movie clip named with
// 120 characters or a flip animation changes neither the window's size nor its columns' widths;
// the title strips shorten the name with "..." and wrap the flip controls to a second row, so
// that every control of a strip lies inside it.

#include "DocShellKit.h"
#include "PaneFitDocumentKit.h"
#include "app/MainFrame.h"
#include "app/PaneTitlePanel.h"
#include "panes/LibraryPane.h"
#include "support/GuiTestKit.h"
#include "view/MainView.h"

#include <sstream>
#include <wx/uiaction.h>

namespace steady_width_gui_test {

using quillo_test::PumpEvents;

namespace {

const wxString kClipName = "Clip" + wxString('n', 112) + "-end";  // 120 characters

// The window's size and its columns' widths.
struct SWidths {
    wxSize window;
    int material = 0, middle = 0, info = 0;
    bool operator==(const SWidths& o) const
    {
        return window == o.window && material == o.material && middle == o.middle && info == o.info;
    }
};

std::ostream& operator<<(std::ostream& out, const SWidths& w)
{
    return out << "window " << w.window.x << " x " << w.window.y << ": " << w.material << " | " << w.middle << " | "
               << w.info;
}

class SteadyWidth : public shell_test::COpenedWindowTest {
protected:
    void WriteDocument(const std::string& path) override { quillo_test::WritePaneFitDocument(path, kClipName); }

    // Entry k of the library clicked, as the user chooses what to edit.
    void ClickLibraryEntry(int k)
    {
        auto* library = dynamic_cast<wxScrolledWindow*>(frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Library));
        ASSERT_TRUE(library);
        const wxRect entry = CLibraryPainter(view).GetObjectRect(k, library->GetVirtualSize());
        const wxPoint at = library->ClientToScreen(
            library->CalcScrolledPosition(entry.GetPosition() + wxPoint(entry.width / 2, entry.height / 3)));
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        PumpEvents(60);
        sim.MouseClick();
        PumpEvents(500);
        sim.MouseMove(at + wxPoint(0, 300));  // the next click is no double click
        PumpEvents(30);
    }
    SWidths Widths() const
    {
        return SWidths{frame->GetSize(), frame->m_materialColumn->GetSize().x,
                       frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Timeline)->GetSize().x,
                       frame->m_infoColumn->GetSize().x};
    }
    static void ExpectEveryControlInside(wxWindow* strip, const std::string& what)
    {
        const wxSize room = strip->GetClientSize();
        for (wxWindow* child : strip->GetChildren()) {
            if (!child->IsShown())
                continue;
            const wxRect r = child->GetRect();
            EXPECT_LE(r.GetRight(), room.x - 1) << what << ": " << child->GetClassInfo()->GetClassName() << " at "
                                                << r.x << " + " << r.width << " in a strip " << room.x << " wide";
            EXPECT_LE(r.GetBottom(), room.y - 1) << what << ": " << child->GetClassInfo()->GetClassName();
        }
    }
};

TEST_F(SteadyWidth, ALongClipNameAndAFlipAnimationLeaveTheWindowAndItsColumnsAsWideAtEverySize)
{
    for (const wxSize size : {wxSize(860, 645), wxSize(1024, 768), wxSize(1280, 960)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        frame->SetSize(size);
        PumpEvents(300);
        ClickLibraryEntry(0);
        const SWidths opened = Widths();
        ASSERT_EQ(opened.window, size);

        ClickLibraryEntry(2);
        ASSERT_EQ(view->GetEditDocType(), CMainView::ed_MovieClip);
        EXPECT_EQ(Widths(), opened) << "editing the clip";
        CPageListTitlePanel* pages = frame->m_pageListTitle;
        EXPECT_EQ(pages->GetTitleText(), "> " + kClipName);
        EXPECT_TRUE(pages->GetShownTitle().StartsWith("> Clip")) << pages->GetShownTitle();
        EXPECT_TRUE(pages->GetShownTitle().Contains("...")) << pages->GetShownTitle();
        ExpectEveryControlInside(pages, "the page pane's strip");
        if (size.x == 860) {
            EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "steady-width-clip.png"));
        }

        ClickLibraryEntry(1);
        ASSERT_EQ(view->GetEditDocType(), CMainView::ed_FlipAnimation);
        EXPECT_EQ(Widths(), opened) << "editing the flip animation";
        CMainViewTitlePanel* editing = frame->m_mainViewTitle;
        EXPECT_TRUE(editing->GetFlipSizer()->AreAnyItemsShown());
        ExpectEveryControlInside(editing, "the editing window's strip");
        if (size.x == 860) {
            EXPECT_TRUE(editing->IsFlipRowWrapped()) << "one row cannot hold the flip controls at this width";
            EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "steady-width-flip.png"));
        }
    }
}

TEST_F(SteadyWidth, TheFlipControlsGoBackToTheFirstRowWhenItHoldsThemAndLeaveWithTheFlipAnimation)
{
    ClickLibraryEntry(1);
    CMainViewTitlePanel* editing = frame->m_mainViewTitle;
    ASSERT_TRUE(editing->IsFlipRowWrapped());
    const int wrappedHeight = editing->GetSize().y;

    // Wide enough for one row: the strip is one background high again.
    frame->SetSize(1800, 645);
    PumpEvents(400);
    EXPECT_FALSE(editing->IsFlipRowWrapped());
    EXPECT_LT(editing->GetSize().y, wrappedHeight);
    ExpectEveryControlInside(editing, "one row");

    frame->SetSize(860, 645);
    PumpEvents(400);
    EXPECT_TRUE(editing->IsFlipRowWrapped());
    EXPECT_EQ(editing->GetSize().y, wrappedHeight);

    // The document edited again: no flip controls, no second row.
    ClickLibraryEntry(0);
    EXPECT_FALSE(editing->GetFlipSizer()->AreAnyItemsShown());
    EXPECT_FALSE(editing->IsFlipRowWrapped());
    EXPECT_LT(editing->GetSize().y, wrappedHeight);
}

}  // namespace

}  // namespace steady_width_gui_test
