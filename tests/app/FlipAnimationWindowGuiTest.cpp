// A flip animation's pages in a real document window, clicked in the library and page panes:
// the property panel offers the clicked page's rows (its onion-skin switch among them) and the
// jump box of the editing window's strip shows, and goes to, the page number.

#include "app/AppShell.h"
#include "DocShellKit.h"
#include "app/MainFrame.h"
#include "app/PaneTitlePanel.h"
#include "canvas/MainCanvas.h"
#include "FlipDocumentKit.h"
#include "canvas/StageTestKit.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "panes/LibraryPane.h"
#include "panes/PagePane.h"
#include "panes/PropertyCanvas.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "support/ScreenFinder.h"
#include "view/MainView.h"
#include "widgets/LuSpinCtrl.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <wx/checkbox.h>
#include <wx/uiaction.h>

namespace flip_animation_window_gui_test {

using quillo_test::PumpEvents;

namespace {

using quillo_test::kFlipCircleX;

struct SRgb {
    int r, g, b;
    bool operator==(const SRgb& o) const
    {
        return std::abs(r - o.r) <= 2 && std::abs(g - o.g) <= 2 && std::abs(b - o.b) <= 2;
    }
};
std::ostream& operator<<(std::ostream& out, const SRgb& c)
{
    return out << c.r << "," << c.g << "," << c.b;
}

class FlipAnimationWindow : public shell_test::COpenedWindowTest {
protected:
    void WriteDocument(const std::string& path) override { quillo_test::WriteFlipDocument(path); }
    void SetUp() override
    {
        COpenedWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        flip = std::dynamic_pointer_cast<CLuDrawingPad>(view->Data()->GetLibraryItemAt(0));
        ASSERT_TRUE(flip);
    }

    static void ClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        PumpEvents(60);
        sim.MouseClick();
        PumpEvents(300);
        sim.MouseMove(screen + wxPoint(0, 300));  // the next click is no double click
        PumpEvents(30);
    }
    // The middle of a list pane's entry on the screen.
    static wxPoint EntryOnScreen(wxWindow* window, const wxRect& logical)
    {
        auto* pane = dynamic_cast<wxScrolledWindow*>(window);
        const wxPoint client =
            pane->CalcScrolledPosition(logical.GetPosition() + wxPoint(logical.width / 2, logical.height / 3));
        return pane->ClientToScreen(client);
    }
    // The library entry after the document (the flip animation), then page i of its pages.
    void OpenFlip()
    {
        wxWindow* library = frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Library);
        ClickAt(EntryOnScreen(library, CLibraryPainter(view).GetObjectRect(1, library->GetVirtualSize())));
        ASSERT_EQ(view->GetEditDocType(), CMainView::ed_FlipAnimation);
    }
    void ClickPage(int i)
    {
        wxWindow* pages = frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Pages);
        ClickAt(EntryOnScreen(pages, CPagePainter(view).GetObjectRect(i, pages->GetVirtualSize())));
        ASSERT_EQ(view->GetSelectedPageIndex(), i);
    }
    void ClickButton(int id)
    {
        wxWindow* button = frame->m_mainViewTitle->FindWindow(id);
        ASSERT_TRUE(button && button->IsShownOnScreen()) << id;
        const wxRect r = button->GetScreenRect();
        ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    }
    luwx::CLuSpinCtrl* JumpBox() const { return frame->m_mainViewTitle->GetJumpBox(); }

    // The stage's pixel at page point (x, 200), read from the screen.
    SRgb Probe(double x)
    {
        auto* stage = dynamic_cast<CMainCanvas*>(frame->m_mainCanvas);
        EXPECT_TRUE(stage);
        if (!stage)
            return {};
        stage->Refresh();
        PumpEvents(200);
        const wxPoint p = stage->ClientToScreen(quillo_test::StagePixelOf(*stage, x, 200));
        const std::string shot = "flip-window-probe.png";
        EXPECT_TRUE(quillo_test::SaveScreenArea(wxRect(p, wxSize(1, 1)), shot));
        const wxImage image = quillo_test::LoadShot(shot);
        return image.IsOk() ? SRgb{image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)} : SRgb{};
    }

    std::shared_ptr<CLuDrawingPad> flip;
};

}  // namespace

// Over white, red at alpha a gives green and blue (255·(255 − a) + 127) div 255: 127 → 128.

TEST_F(FlipAnimationWindow, AClickedPageOffersItsRowsAndItsShowPreSceneBoxTurnsTheOnionSkinOffAndOn)
{
    OpenFlip();
    // The first page (already shown when the flip animation was opened, so nothing is rebuilt
    // on the stage), then the third: each offers a flip page's rows.
    wxCheckBox* showPre = nullptr;
    for (int i : {0, 2}) {
        ClickPage(i);
        wxWindow* title = panel->ControlOfTag(NPropId::ip_Title.Id());
        showPre = dynamic_cast<wxCheckBox*>(panel->ControlOfTag(NPropId::ip_ShowPreScene.Id()));
        ASSERT_TRUE(title && title->IsShownOnScreen()) << "the title row of page " << i + 1;
        ASSERT_TRUE(showPre && showPre->IsShownOnScreen()) << "the show pre-scene row of page " << i + 1;
        EXPECT_TRUE(showPre->GetValue()) << i;
        EXPECT_EQ(panel->ControlOfTag(NPropId::ip_LifeTime.Id()), nullptr) << "a flip page has no life time of its own";
        // Inside the window, wide enough to be read.
        const wxRect shown = panel->GetScreenRect().Intersect(frame->GetScreenRect());
        EXPECT_GE(shown.width, 100) << "the panel is " << panel->GetSize().x << " wide at "
                                    << panel->GetScreenPosition().x;
        EXPECT_TRUE(shown.Contains(showPre->GetScreenPosition() + wxPoint(8, 8))) << i;
    }
    EXPECT_EQ(Probe(kFlipCircleX[1]), (SRgb{255, 128, 128}));
    quillo_test::SaveScreenshot(frame, "flip-window-page3-panel.png");

    // Off: one step, the ghosts go; on again: they come back.
    const auto page = flip->GetPageAt(2);
    const wxRect box = showPre->GetScreenRect();
    ClickAt(wxPoint(box.x + 8, box.y + box.height / 2));
    EXPECT_FALSE(page->Get(NPropId::ip_ShowPreScene));
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), 1u);
    EXPECT_EQ(Probe(kFlipCircleX[1]), (SRgb{255, 255, 255}));
    EXPECT_EQ(Probe(kFlipCircleX[2]), (SRgb{255, 0, 0}));
    quillo_test::SaveScreenshot(frame, "flip-window-page3-onion-off.png");
    showPre = dynamic_cast<wxCheckBox*>(panel->ControlOfTag(NPropId::ip_ShowPreScene.Id()));
    ASSERT_TRUE(showPre);
    EXPECT_FALSE(showPre->GetValue());
    ClickAt(wxPoint(box.x + 8, box.y + box.height / 2));
    EXPECT_TRUE(page->Get(NPropId::ip_ShowPreScene));
    EXPECT_EQ(Probe(kFlipCircleX[1]), (SRgb{255, 128, 128}));
}

TEST_F(FlipAnimationWindow, TheJumpBoxShowsTheCurrentPageAndGoesToTheNumberTyped)
{
    OpenFlip();
    EXPECT_EQ(JumpBox()->GetValue(), 1);
    ClickPage(2);
    EXPECT_EQ(JumpBox()->GetValue(), 3);
    // Head, next, tail, previous: the box follows.
    const struct {
        int button, page;
    } steps[] = {{cid_flipbook_head, 0}, {cid_flipbook_next, 1}, {cid_flipbook_tail, 2}, {cid_flipbook_prev, 1}};
    for (const auto& step : steps) {
        ClickButton(step.button);
        EXPECT_EQ(view->GetSelectedPageIndex(), step.page) << step.button;
        EXPECT_EQ(JumpBox()->GetValue(), step.page + 1) << step.button;
    }
    // A number typed with Enter goes there; one past the last goes to the last and says so.
    for (const auto& [typed, page] : {std::pair<const char*, int>{"1", 0}, {"3", 2}, {"9", 2}}) {
        const wxRect r = JumpBox()->GetScreenRect();
        ClickAt(wxPoint(r.x + 10, r.y + r.height / 2));
        JumpBox()->SetSelection(-1, -1);
        wxUIActionSimulator().Text(typed);
        PumpEvents(100);
        wxUIActionSimulator().Char(WXK_RETURN);
        PumpEvents(300);
        EXPECT_EQ(view->GetSelectedPageIndex(), page) << typed;
        EXPECT_EQ(JumpBox()->GetValue(), page + 1) << typed;
    }
    quillo_test::SaveScreenshot(frame, "flip-window-jump-box.png");
}

}  // namespace flip_animation_window_gui_test
