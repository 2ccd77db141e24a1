// The list panes in a real window with synthetic mouse events: selection on release only,
// Shift and Ctrl clicks, the right click, one hint per event, the add marks, the page move with
// its insertion point and a lost capture, and the scrollable area after a resize.

#include "PanesKit.h"
#include "resources/CommandIds.h"

#include <wx/settings.h>

using namespace quillo_test;

namespace {

// A page pane whose release first selects page 3 itself, before the default handling selects
// the page under the pointer: two selection operations in one event.
class CTwiceCanvas : public CPageCanvas {
public:
    using CPageCanvas::CPageCanvas;
    std::optional<bool> OnEndDrag(wxMouseEvent& event, const wxPoint& logical) override
    {
        if (CMainView* view = GetView())
            view->SingleSelectObject(NSelection::PathList{{0}, {3}});
        return CPageCanvas::OnEndDrag(event, logical);
    }
};

}  // namespace

TEST_F(CPanesTest, APageIsSelectedOnReleaseNotOnPress)
{
    ASSERT_EQ(Selection(), "o[0] p[0]");
    EXPECT_FALSE(Mouse(frame->pages, wxEVT_LEFT_DOWN, PageAt(2)));
    EXPECT_EQ(Selection(), "o[0] p[0]");
    EXPECT_EQ(TakeHints(frame->log), 0);
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(2)));
    EXPECT_EQ(Selection(), "o[0] p[2]");
    EXPECT_EQ(TakeHints(frame->log), 1);
    EXPECT_FALSE(frame->pages->HasCapture());
}

TEST_F(CPanesTest, ShiftClickIsHandledButChangesNothing)
{
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1), false, true));
    EXPECT_TRUE(Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(1), false, true));
    EXPECT_EQ(Selection(), "o[0] p[0]");
    EXPECT_EQ(TakeHints(frame->log), 0);
}

TEST_F(CPanesTest, CtrlClickTogglesAPageAndOnEmptySpaceChangesNoPage)
{
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1), true));
    EXPECT_EQ(Selection(), "o[0] p[0] p[1]");
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(0), true));
    EXPECT_EQ(Selection(), "o[0] p[1]");
    // Below the pages: the parent path with an empty index path, handled.
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(0) + wxPoint(0, 50), true));
    EXPECT_EQ(Selection(), "o[0] p[1]");
    // A plain click on empty space is not handled and changes nothing.
    EXPECT_FALSE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(0) + wxPoint(0, 50)));
    EXPECT_EQ(Selection(), "o[0] p[1]");
}

TEST_F(CPanesTest, RightReleaseSelectsThePageAloneUnlessAModifierIsHeld)
{
    Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1), true);
    Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(2), true);
    ASSERT_EQ(Selection(), "o[0] p[0] p[1] p[2]");
    frame->log.Take();
    // The release is left to the toolkit (not handled) either way.
    EXPECT_FALSE(Mouse(frame->pages, wxEVT_RIGHT_UP, PageAt(3), true));
    EXPECT_FALSE(Mouse(frame->pages, wxEVT_RIGHT_UP, PageAt(3), false, true));
    EXPECT_EQ(Selection(), "o[0] p[0] p[1] p[2]");
    EXPECT_EQ(TakeHints(frame->log), 0);
    EXPECT_FALSE(Mouse(frame->pages, wxEVT_RIGHT_UP, PageAt(1)));
    EXPECT_EQ(Selection(), "o[0] p[1]");
    EXPECT_EQ(TakeHints(frame->log), 1);
}

TEST_F(CPanesTest, TwoSelectionOperationsInOneEventSendOneHint)
{
    frame->pages->Destroy();
    frame->pages = new CTwiceCanvas(frame, 10051);
    frame->log.Take();
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1)));
    EXPECT_EQ(Selection(), "o[0] p[1]");
    EXPECT_EQ(TakeHints(frame->log), 1);
}

TEST_F(CPanesTest, ALibraryEntryIsSelectedOnReleaseAndTheAddMarksSendTheirCommands)
{
    std::vector<int> commands;
    for (int id : {cid_library_new, cid_page_new})
        frame->Bind(
            wxEVT_MENU, [&commands](wxCommandEvent& e) { commands.push_back(e.GetId()); }, id);
    EXPECT_FALSE(Mouse(frame->library, wxEVT_LEFT_DOWN, EntryAt(1)));
    EXPECT_EQ(Selection(), "o[0] p[0]");
    EXPECT_TRUE(Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(1)));
    EXPECT_EQ(Selection(), "o[1] p[0]");
    EXPECT_EQ(TakeHints(frame->log), 1);
    // The movie clip has one page: the page pane's add mark is cell 1.
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1)));
    // The library's add mark follows the folder (entry 4): entry 5.
    EXPECT_TRUE(Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(5)));
    EXPECT_EQ(commands, (std::vector<int>{cid_page_new, cid_library_new}));
    EXPECT_EQ(Selection(), "o[1] p[0]");
    EXPECT_EQ(TakeHints(frame->log), 0);
}

TEST_F(CPanesTest, DraggingAPageMovesItAndALostCaptureMovesNothing)
{
    EXPECT_FALSE(Mouse(frame->pages, wxEVT_LEFT_DOWN, PageAt(0)));
    EXPECT_TRUE(frame->pages->HasCapture());
    Mouse(frame->pages, wxEVT_MOTION, PageAt(1));
    Mouse(frame->pages, wxEVT_MOTION, PageAt(2));
    EXPECT_EQ(frame->pages->GetInsertionPoint(), std::optional<int>(3));
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(2)));
    EXPECT_EQ(PageOrder(), "Stage Credits Intro Outro");
    EXPECT_EQ(doc->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Replace Pages");
    EXPECT_FALSE(frame->pages->GetInsertionPoint());

    // Beyond the last page, then the capture is taken away.
    Mouse(frame->pages, wxEVT_LEFT_DOWN, PageAt(3));
    Mouse(frame->pages, wxEVT_MOTION, PageAt(1));
    EXPECT_EQ(frame->pages->GetInsertionPoint(), std::optional<int>(1));
    frame->pages->ReleaseMouse();
    wxMouseCaptureLostEvent lost(frame->pages->GetId());
    lost.SetEventObject(frame->pages);
    frame->pages->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(frame->pages->GetInsertionPoint());
    // The release that follows is a plain click.
    Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1));
    EXPECT_EQ(PageOrder(), "Stage Credits Intro Outro");
    EXPECT_EQ(Selection(), "o[0] p[1]");
}

TEST_F(CPanesTest, ReturningToTheStartPageSelectsItAndMovesNothing)
{
    Mouse(frame->pages, wxEVT_LEFT_DOWN, PageAt(1));
    Mouse(frame->pages, wxEVT_MOTION, PageAt(3) + wxPoint(200, 0));  // beyond the last page
    EXPECT_EQ(frame->pages->GetInsertionPoint(), std::optional<int>(4));
    Mouse(frame->pages, wxEVT_MOTION, PageAt(1));
    EXPECT_FALSE(frame->pages->GetInsertionPoint());
    EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1)));
    EXPECT_EQ(PageOrder(), "Intro Stage Credits Outro");
    EXPECT_EQ(Selection(), "o[0] p[1]");
}

TEST_F(CPanesTest, ResizingThePagePaneRecomputesItsScrollableArea)
{
    const int bar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, frame->pages);
    frame->pages->SetSize(200, 100);
    PumpEvents(100);
    // Four pages end at x 359; the pane scrolls sideways only.
    EXPECT_EQ(CPagePainter(view).GetWorldSize(), wxSize(359, 100 - bar));
    EXPECT_EQ(frame->pages->GetVirtualSize(), wxSize(359, 100));
    frame->pages->SetSize(600, 120);
    PumpEvents(100);
    EXPECT_EQ(CPagePainter(view).GetWorldSize(), wxSize(600, 120 - bar));
    EXPECT_EQ(frame->pages->GetVirtualSize(), wxSize(600, 120));
}

TEST_F(CPanesTest, DraggingTheDocumentBannerStartsNoDragAndTheReleaseSelectsIt)
{
    Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(1));
    ASSERT_EQ(Selection(), "o[1] p[0]");
    const wxPoint banner(100, 20);
    EXPECT_FALSE(Mouse(frame->library, wxEVT_LEFT_DOWN, banner));
    // Far past the drag threshold: a drag would block here in the toolkit's loop.
    EXPECT_FALSE(Mouse(frame->library, wxEVT_MOTION, banner + wxPoint(60, 200)));
    EXPECT_FALSE(Mouse(frame->library, wxEVT_MOTION, banner + wxPoint(90, 300)));
    EXPECT_TRUE(Mouse(frame->library, wxEVT_LEFT_UP, banner));
    EXPECT_EQ(Selection(), "o[0] p[0]");
}

// A quick second click comes as a double click, in place of its press or after it, as the
// toolkit happens to deliver it. Either way it is a click of its own: on a page its press starts
// a move (the second press was once lost, and the page stayed), and with Ctrl held each of the
// two clicks toggles a page or a library entry.
TEST_F(CPanesTest, AQuickSecondClickOnAPageOrALibraryEntryActsAsAClickHoweverTheDoubleClickComes)
{
    struct SOrder {
        const char* how;
        bool pressBeforeDoubleClick;
    } orders[] = {{"double click in place of the second press", false}, {"double click after the second press", true}};
    // The second click's press as the toolkit delivers it.
    const auto secondPress = [&](CListCanvas* pane, const wxPoint& at, bool pressFirst, bool control) {
        if (pressFirst)
            Mouse(pane, wxEVT_LEFT_DOWN, at, control);
        wxMouseEvent dclick = MouseEvent(wxEVT_LEFT_DCLICK, control);
        dclick.SetLeftDown(true);
        pane->DoMouseEvent(dclick, wxRealPoint(at.x, at.y));
    };
    for (const SOrder& o : orders) {
        SCOPED_TRACE(o.how);
        // The second click drags page 1 onto page 3.
        Mouse(frame->pages, wxEVT_LEFT_DOWN, PageAt(1));
        Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(1));
        ASSERT_EQ(Selection(), "o[0] p[1]");
        secondPress(frame->pages, PageAt(1), o.pressBeforeDoubleClick, false);
        EXPECT_TRUE(frame->pages->HasCapture());
        Mouse(frame->pages, wxEVT_MOTION, PageAt(2));
        Mouse(frame->pages, wxEVT_MOTION, PageAt(3));
        EXPECT_TRUE(Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(3)));
        EXPECT_EQ(PageOrder(), "Intro Credits Outro Stage");
        ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
        ASSERT_EQ(PageOrder(), "Intro Stage Credits Outro");
        EXPECT_FALSE(frame->pages->HasCapture());

        // Ctrl and two quick clicks on page 2: added, then taken away.
        view->SingleSelectObject(NSelection::PathList{{0}, {0}});
        Mouse(frame->pages, wxEVT_LEFT_DOWN, PageAt(2), true);
        Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(2), true);
        EXPECT_EQ(Selection(), "o[0] p[0] p[2]");
        secondPress(frame->pages, PageAt(2), o.pressBeforeDoubleClick, true);
        Mouse(frame->pages, wxEVT_LEFT_UP, PageAt(2), true);
        EXPECT_EQ(Selection(), "o[0] p[0]");
        EXPECT_FALSE(frame->pages->HasCapture());

        // The same on a library entry: selected alone by a plain double click, taken away and
        // added again by a Ctrl one.
        Mouse(frame->library, wxEVT_LEFT_DOWN, EntryAt(2));
        Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(2));
        secondPress(frame->library, EntryAt(2), o.pressBeforeDoubleClick, false);
        Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(2));
        EXPECT_EQ(Selection(), "o[2] p[0]");
        Mouse(frame->library, wxEVT_LEFT_DOWN, EntryAt(2), true);
        Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(2), true);
        EXPECT_EQ(Selection(), "");
        secondPress(frame->library, EntryAt(2), o.pressBeforeDoubleClick, true);
        Mouse(frame->library, wxEVT_LEFT_UP, EntryAt(2), true);
        EXPECT_EQ(Selection(), "o[2]");
        view->SingleSelectObject(NSelection::PathList{{0}, {0}});
    }
}
