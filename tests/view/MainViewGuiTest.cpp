// The main view made by the real document template: its defaults and statuses, what is being
// edited, the calls it makes on every kind of update hint (against a frame that logs them),
// the page-icon cache, the tool cursors, and the command table reached by synthetic events.

#include "ViewTestKit.h"

#include "commands/ChangeProperties.h"
#include "commands/CommandBase.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "widgets/vocabulary/ToolResourceCache.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

using namespace quillo_test;
using Calls = std::vector<std::string>;

namespace {

// A command whose view queries the test chooses; do and undo change nothing in the model.
class CHintCommand : public NLuCommand::CCommandBase {
public:
    // Each value is its own bit, so a test can join several and every query below tests just one
    // of them: f_PageCount | f_TLCount is 12, which answers yes to both count queries and no to
    // the rest.
    enum EFlag {
        f_PropertyPane = 1,
        f_LibraryCount = 2,
        f_PageCount = 4,
        f_TLCount = 8,
        f_OwnerValues = 16,
        f_PageValues = 32,
        f_TLValues = 64,
        f_PageReplaced = 128,
    };
    CHintCommand(CQuilloDocument* doc, int flags, std::shared_ptr<ILuObj> select = nullptr,
                 NLuCommand::LuObjSet justAfter = {})
        : CCommandBase(doc, cid_nomenu_change_properties),
          m_flags(flags),
          m_select(std::move(select)),
          m_justAfter(std::move(justAfter))
    {
    }
    // Do and undo report success without touching the model, so whatever the frame logs after a
    // submit comes from the view reacting to the answers below, not from changed data.
    bool DoCore() override { return true; }
    bool UndoCore() override { return true; }
    // The argument is ignored here and in the queries below, so an undo gets the same answers as
    // the submit did. The inactive-view test relies on that when it undoes its command.
    std::shared_ptr<ILuObj> ObjToSelect(bool) override { return m_select; }
    std::shared_ptr<NLuCommand::LuObjSet> GetObjsToSelectJustAfter() override
    {
        // An empty set is reported as a null pointer, not as an empty set. Otherwise the caller
        // gets a fresh copy on each call and cannot alter m_justAfter.
        return m_justAfter.empty() ? nullptr : std::make_shared<NLuCommand::LuObjSet>(m_justAfter);
    }
    bool ChangeLastClickPane(bool) const override { return true; }
    bool ShouldPropertyPaneRebuild(bool) const override { return m_flags & f_PropertyPane; }
    bool IsLibraryItemCountChanged(bool) const override { return m_flags & f_LibraryCount; }
    bool IsPageListCountChanged(bool) const override { return m_flags & f_PageCount; }
    bool IsTLItemListCountChanged(bool) const override { return m_flags & f_TLCount; }
    bool IsValueOnPageOwnerListChanged(bool) const override { return m_flags & f_OwnerValues; }
    bool IsValueOnPageListChanged(bool) const override { return m_flags & f_PageValues; }
    bool IsValueOnTLItemListChanged(bool) const override { return m_flags & f_TLValues; }
    bool IsPageReplaced(bool) const override { return m_flags & f_PageReplaced; }

private:
    int m_flags;
    std::shared_ptr<ILuObj> m_select;
    NLuCommand::LuObjSet m_justAfter;
};

class MainViewTest : public ::testing::Test {
protected:
    // The view is asserted first because the lines after it reach through the document. The second
    // page gives the tests something to step to, and the log is emptied so that each test sees
    // just the calls it causes.
    void SetUp() override
    {
        ASSERT_NE(d.view, nullptr);
        d.Root()->PushBackPage(NewPage("Page2"));
        d.frame->log.Take();
    }
    // Tests assign their own lambdas to the hooks in ViewServices(), and those capture local
    // variables by reference. The hooks outlive the test, so they must be put back before the next
    // one runs.
    void TearDown() override { ResetViewServices(); }

    // The order of these two members matters: the document is built from the manager, and since
    // members are destroyed in reverse order it also goes before the manager does.
    CViewTestManager m;
    CViewedDocument d{m.manager};
};

// The calls of a full canvas rebuild while Page1 is edited and its zoom is left alone. Cases where
// the page is fitted to the window log "canvas Page1 fit" instead and therefore write the list
// out.
const Calls kCanvases = {"timeline", "canvas Page1", "title Page1", "page strip", "panel 1"};

// Joins the lists end to end and keeps their order, since the log is compared by position.
// Join({{"discard"}, kCanvases}) gives 1 + 5 = 6 entries.
Calls Join(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(MainViewTest, AFreshViewHoldsItsDefaults)
{
    CMainView& v = *d.view;
    EXPECT_EQ(v.GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
    EXPECT_EQ(v.GetLongStatus(1234), 0);
    // The first element spells out std::pair and so fixes the type of the list; the braces after
    // it are converted to that type.
    for (auto [id, value] : {std::pair{cid_view_mv_masked, true},
                             {cid_view_mv_mask_edge, true},
                             {cid_grid_disp, false},
                             {cid_drawmode_continuous, false},
                             {cid_grid_snap, false},
                             {1, true}})
        EXPECT_EQ(v.GetBoolStatus(id), value) << id;
    EXPECT_EQ(v.GetLastClickPane(), 0);
    EXPECT_EQ(Dump(v.GetSelectionMap()), "o[0] p[0]");
    EXPECT_EQ(v.GetDocument(), d.doc);
    EXPECT_EQ(m.manager.GetCurrentView(), &v);
    EXPECT_EQ(v.GetCanvasScreenScale(), 2.0);
    // The scale is the frame's: 2.0 comes from the recording frame, and without a frame the view
    // falls back to 1.0 instead of reaching through a null pointer.
    v.SetFrame(nullptr);
    EXPECT_EQ(v.GetMainFrame(), nullptr);
    EXPECT_EQ(v.GetCanvasScreenScale(), 1.0);
    v.SetFrame(d.frame);
}

TEST_F(MainViewTest, StatusesStoreOnlyChangesAndPanesOutsideTheThreeCountAsTheLibrary)
{
    CMainView& v = *d.view;
    // Setting a status to the value it already has by default returns false and stores no entry,
    // which is why the map is still empty on the next line.
    EXPECT_FALSE(v.SetBoolStatus(cid_grid_disp, false));
    EXPECT_TRUE(v.Status().bools.IsEmpty());
    EXPECT_TRUE(v.SetBoolStatus(cid_grid_disp, true));
    EXPECT_TRUE(v.GetBoolStatus(cid_grid_disp));
    // Nothing is stored for this id yet, so the toggle has to start from its default. That default
    // is true, and the first toggle must therefore give false.
    v.Status().ToggleBool(cid_view_mv_masked);
    EXPECT_FALSE(v.GetBoolStatus(cid_view_mv_masked));
    EXPECT_FALSE(v.SetLongStatus(cid_draw_tool, cid_tool_select_object));
    EXPECT_TRUE(v.SetLongStatus(cid_draw_tool, cid_tool_pencil));
    // The order of the pairs matters. -1 follows a stored 2, so reading 0 afterwards shows that a
    // pane out of range is stored as 0 and does not just leave the previous pane in place.
    for (auto [pane, stored] : {std::pair{7, 0}, {2, 2}, {-1, 0}, {1, 1}}) {
        v.SetLastClickPane(pane);
        EXPECT_EQ(v.GetLastClickPane(), stored) << pane;
    }
}

TEST_F(MainViewTest, ToolCursorsComeFromTheOneCacheOncePerPicture)
{
    CMainView& v = *d.view;
    // The cache is shared by the whole process, so cursors left by earlier tests would spoil the
    // count checked further down.
    CToolResourceCache::Get().Clear();
    v.SetLongStatus(cid_draw_tool, cid_tool_pencil);
    // The address is kept, not a copy. Finding the same address after switching away and back
    // proves that the cursor was taken from the cache and not built again.
    const wxCursor* pencil = d.frame->canvas.lastCursor;
    v.SetLongStatus(cid_draw_tool, cid_tool_select_object);
    // The selection tool uses the stock cursor, which takes no place in the cache and so is
    // missing from the count of three.
    EXPECT_EQ(d.frame->canvas.lastCursor, wxSTANDARD_CURSOR);
    v.SetLongStatus(cid_draw_tool, cid_tool_pencil);
    EXPECT_EQ(d.frame->canvas.lastCursor, pencil);
    // The rectangle stands first and last, so its second use must add nothing. Four tool changes
    // add two cursors to the pencil's one.
    for (long tool : {cid_tool_rect, cid_tool_starpolygon, cid_tool_pen, cid_tool_rect})
        v.SetLongStatus(cid_draw_tool, tool);
    // The pencil, the shared picture 0 of rectangle and star, the pen.
    EXPECT_EQ(CToolResourceCache::Get().CursorCount(), 3u);
    // This check has to come before Clear(), because the pointer refers to a cursor the cache
    // holds and must not be used once the cache is emptied.
    EXPECT_TRUE(pencil->IsOk());
    CToolResourceCache::Get().Clear();
    EXPECT_EQ(CToolResourceCache::Get().CursorCount(), 0u);
}

TEST_F(MainViewTest, EditDocTypeFollowsTheSingleSelectedOwner)
{
    // The document itself is owner 0, so the clip, the drawing pad and the flip animation become
    // owners 1, 2 and 3, and the expected type is the index plus one.
    AddClipPadAndFlip(*d.Root());
    struct Case {
        NSelection::OwnerMap selection;
        int type;
    };
    // The first two cases show that a selected page under the owner makes no difference. The last
    // three give 0: two owners at once, no owner, and index 9, which no owner has.
    const Case cases[] = {
        {{{{0}, {{{0}, {}}}}}, 1},   {{{{0}, {}}}, 1}, {{{{1}, {}}}, 2}, {{{{2}, {}}}, 3}, {{{{3}, {}}}, 4},
        {{{{0}, {}}, {{1}, {}}}, 0}, {{}, 0},          {{{{9}, {}}}, 0},
    };
    for (const auto& c : cases) {
        d.view->_GetSelectionMap() = c.selection;
        EXPECT_EQ(d.view->GetEditDocType(), c.type) << c.type;
    }
}

TEST_F(MainViewTest, EveryHintKindMakesItsCallsInOrder)
{
    CMainView& v = *d.view;
    struct Case {
        const char* what;
        std::function<void()> send;
        Calls calls;
    };
    // A hint that is neither null nor a frame-creation hint. It gets the plain update with a
    // window refresh put between the panes and the canvases.
    wxObject otherHint;
    CFrameCreationUpdater created;
    const Calls panes = {"refresh pane 0", "refresh pane 1", "refresh pane 2"};
    // The inner lambda runs later, from the loop, when the parameter of this outer call is gone,
    // so flags is captured by copy. The remaining captures are locals and members that live as
    // long as the loop.
    auto submit = [&](int flags) { return [&, flags] { v.Submit(new CHintCommand(d.doc, flags)); }; };
    // A list opens with "discard" in every case but the page step, where the entry is made visible
    // first. Compare the last case with the page count: a replaced page makes the same three calls
    // and then rebuilds the canvases as well.
    const Case cases[] = {
        {"the plain update", [&] { v.OnUpdate(nullptr, nullptr); }, Join({{"discard"}, panes, kCanvases})},
        {"the frame was made", [&] { v.OnUpdate(nullptr, &created); },
         Join({{"discard"}, panes, {"timeline", "canvas Page1 fit", "title Page1", "page strip", "panel 1"}})},
        {"another hint", [&] { v.OnUpdate(nullptr, &otherHint); },
         Join({{"discard"}, panes, {"refresh window"}, kCanvases})},
        {"a page step",
         [&] { v.SelectSinglePage(1, false); },
         {"visible 1 1", "discard", "timeline", "canvas Page2 fit", "title Page2", "page strip", "panel 1",
          "refresh window"}},
        {"the property pane",
         submit(CHintCommand::f_PropertyPane),
         {"discard", "panel 0", "panel 1", "refresh window"}},
        {"the library count", submit(CHintCommand::f_LibraryCount), {"discard", "layout 0", "panel 1"}},
        {"the page count", submit(CHintCommand::f_PageCount), {"discard", "layout 1", "panel 1"}},
        {"the timeline count", submit(CHintCommand::f_TLCount), Join({{"discard"}, kCanvases})},
        {"owner values", submit(CHintCommand::f_OwnerValues), {"discard", "refresh pane 0"}},
        {"page values", submit(CHintCommand::f_PageValues), {"discard", "refresh pane 1"}},
        {"timeline values", submit(CHintCommand::f_TLValues), Join({{"discard"}, kCanvases})},
        {"a replaced page", submit(CHintCommand::f_PageReplaced),
         Join({{"discard", "layout 1", "panel 1"}, kCanvases})},
    };
    for (const auto& c : cases) {
        // The page step leaves Page2 selected, and the cases after it expect Page1 in their canvas
        // calls, so selection and pane are set back before each case.
        v._GetSelectionMap() = {{{0}, {{{0}, {}}}}};
        v.SetLastClickPane(0);
        // Emptied after the resets and right before sending, so nothing the resets may log is
        // counted as part of the case.
        d.frame->log.Take();
        c.send();
        EXPECT_EQ(d.frame->log.Take(), c.calls) << c.what;
    }
}

TEST_F(MainViewTest, AnOwnerChangeLaysOutThePagePaneAndHidesItOnlyForADrawingPad)
{
    const auto clip = NewSymbol<CLuMovieClip>({"A"});
    const auto pad = NewSymbol<CLuDrawingPad>({"X"});
    pad->SetDrawingPad(true);
    d.Root()->PushBackLibraryItem(clip);
    d.Root()->PushBackLibraryItem(pad);
    // The two symbols follow the document in the order they were pushed, so the clip is entry 1
    // with page A and the pad is entry 2 with page X.
    for (auto [entry, title, show] : {std::tuple{1, "A", "show 8221 on"}, {2, "X", "show 8221 off"}}) {
        d.frame->log.Take();
        {
            // The inner block destroys the updater before the log is read, so calls made when its
            // scope ends are part of what is compared.
            CSelectionUpdater scope(d.view);
            d.view->SingleSelectObject({{entry}});
        }
        // Made a std::string because the expected calls are put together with +, which does not
        // work on two character pointers.
        const std::string page = title;
        // The order is part of the check: the new owner's canvases come first, then the layout of
        // the page pane, then its being shown or hidden, and the refresh of the window last.
        EXPECT_EQ(d.frame->log.Take(), (Calls{"discard", "timeline", "canvas " + page + " fit", "title " + page,
                                              "page strip", "panel 1", "layout 1", show, "refresh window"}))
            << title;
    }
}

TEST_F(MainViewTest, TheActiveViewSelectsWhatACommandNamesAndAnInactiveOneKeepsItsSelection)
{
    const auto page = d.Root()->GetPageAt(0);
    const auto first = NewItem(), second = NewItem(), third = NewItem();
    for (const auto& item : {first, second, third})
        page->PushBackItem(item);

    // Objects named by the just-after set are selected together with the entries under them, hence
    // t[0,0,0] and t[0,1,0] beside t[0]. The second item, t[1], was not named and stays out.
    d.view->Submit(new CHintCommand(d.doc, 0, nullptr, {first, third}));
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[0] t[0,0,0] t[0,1,0] t[2] t[2,0,0] t[2,1,0]");

    // A command that names its object through ObjToSelect replaces the earlier selection with that
    // one item, without the entries under it, and moves the last-clicked pane to 2.
    d.view->Submit(new CHintCommand(d.doc, 0, second));
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[1]");
    EXPECT_EQ(d.view->GetLastClickPane(), 2);

    // Another document's view becomes the current one; undo in the first rebuilds its panes
    // but leaves its selection (the page pane's parent path is selected again, which sets
    // the pane).
    d.view->Submit(new CHintCommand(d.doc, CHintCommand::f_PageCount | CHintCommand::f_TLCount, third));
    CViewedDocument other(m.manager);
    ASSERT_NE(m.manager.GetCurrentView(), d.view);
    // Page 1 is selected by hand, away from the item the command names. If the undo selected that
    // item after all, the dump below would show page 0 and t[2] instead of p[1].
    d.view->_GetSelectionMap() = {{{0}, {{{1}, {}}}}};
    d.view->SetLastClickPane(1);
    d.frame->log.Take();
    ASSERT_TRUE(d.doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[1]");
    const Calls canvases = {"timeline", "canvas Page2", "title Page2", "page strip", "panel 1"};
    // Set against the hint table, the page count gives "discard", "layout 1" and "panel 1", and
    // the timeline count gives the closing run of canvases. The second "discard" and the first run
    // come from the parent path being selected again in between.
    EXPECT_EQ(d.frame->log.Take(), Join({{"discard", "layout 1", "discard"}, canvases, {"panel 1"}, canvases}));
}

TEST_F(MainViewTest, TheIconCacheRendersOnceAndDropsDeselectedAndDeletedPages)
{
    int renders = 0;
    ViewServices().updatePageIcon = [&renders](const std::shared_ptr<CLuDocRoot>&, const std::shared_ptr<CLuPageOwner>&,
                                               const std::shared_ptr<CLuPage>& page, const wxSize& size, bool) {
        if (page->GetIcon() && page->GetIcon()->IsOk())
            return;
        ++renders;
        page->SetIcon(wxImage(size));
    };
    CMainView& v = *d.view;
    const auto root = d.Root();
    const auto page = root->GetPageAt(0);
    // The 200 x 100 icon is fitted into a 50 x 50 box with its proportions kept: the factor is 50
    // / 200 = 0.25, which gives 50 x 25.
    const wxImage* icon = v.GetIconCache(root, page, wxSize(200, 100), wxSize(50, 50), false);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetSize(), wxSize(50, 25));
    // The same address comes back, so the second request made neither a new drawing nor a new
    // scaled copy.
    EXPECT_EQ(v.GetIconCache(root, page, wxSize(200, 100), wxSize(50, 50), false), icon);
    EXPECT_EQ(renders, 1);

    // Selecting page 1 deselects page 0, which drops its scaled copy from the view's cache. The
    // page keeps its own icon, so the next request scales again without rendering.
    v.SingleSelectObject({{0}, {1}});
    EXPECT_EQ(v.IconCacheSize(), 0u);
    EXPECT_NE(v.GetIconCache(root, page, wxSize(200, 100), wxSize(50, 50), false), nullptr);
    EXPECT_EQ(renders, 1) << "a new scaled copy of the page's own icon";

    {
        // The inner block ends the test's own pointer to the page after it has left the document.
        // Its cache entry is not dropped at that moment: the size is still 2, one for the first
        // page and one for this one.
        auto doomed = NewPage("Doomed");
        root->PushBackPage(doomed);
        EXPECT_NE(v.GetIconCache(root, doomed, wxSize(20, 10), wxSize(50, 50), false), nullptr);
        root->RemovePage(doomed);
    }
    EXPECT_EQ(v.IconCacheSize(), 2u);
    // With no page named, the call clears out the entry of the deleted page and keeps that of the
    // living one, so 2 becomes 1.
    v.InvalidateIconCache(nullptr);
    EXPECT_EQ(v.IconCacheSize(), 1u);

    // Without a renderer, a page that has no icon of its own leaves nothing to scale. The result
    // is null, not a blank image, so callers have to check for it.
    ViewServices().updatePageIcon = nullptr;
    EXPECT_EQ(v.GetIconCache(root, NewPage("never drawn"), wxSize(20, 10), wxSize(50, 50), false), nullptr);
}

// An edit of an item on the page being edited, and its undo: that page's thumbnail is drawn
// again and the page and library panes repaint; the thumbnail of another page is kept.
TEST_F(MainViewTest, TheEditedPagesThumbnailFollowsEachEditAndItsUndo)
{
    // Keyed by plain address, which is sound here because edited and other hold both pages until
    // the test ends.
    std::map<const CLuPage*, int> renders;
    ViewServices().updatePageIcon = [&renders](const std::shared_ptr<CLuDocRoot>&, const std::shared_ptr<CLuPageOwner>&,
                                               const std::shared_ptr<CLuPage>& page, const wxSize& size, bool) {
        if (page->GetIcon() && page->GetIcon()->IsOk())
            return;
        ++renders[page.get()];
        page->SetIcon(wxImage(size));
    };
    CMainView& v = *d.view;
    const auto root = d.Root();
    const auto edited = root->GetPageAt(0), other = root->GetPageAt(1);
    const auto item = NewItem();
    edited->PushBackItem(item);
    // Asking for the icons is what triggers a drawing, so the lambda requests both first and reads
    // the counters afterwards, edited page first.
    const auto thumbnails = [&] {
        EXPECT_NE(v.GetIconCache(root, edited, wxSize(200, 100), wxSize(50, 50), false), nullptr);
        EXPECT_NE(v.GetIconCache(root, other, wxSize(200, 100), wxSize(50, 50), false), nullptr);
        return std::vector<int>{renders[edited.get()], renders[other.get()]};
    };
    ASSERT_EQ(thumbnails(), (std::vector<int>{1, 1}));
    ASSERT_EQ(Dump(v.GetSelectionMap()), "o[0] p[0]");

    d.frame->log.Take();
    auto targets = std::make_shared<NLuCommand::LuObjSet>();
    targets->insert(item);
    // A real property command, unlike CHintCommand, so the view has to work out from the changed
    // item which page's thumbnail is out of date.
    v.Submit(new NLuCommand::CChangeProperties(d.doc, nullptr, targets, NPropId::ip_PositionF_X.Id(), "123", true));
    const Calls afterEdit = d.frame->log.Take();
    // The two pane refreshes are looked up one by one, which leaves their order and the other
    // calls of the edit open.
    EXPECT_NE(std::find(afterEdit.begin(), afterEdit.end(), "refresh pane 1"), afterEdit.end());
    EXPECT_NE(std::find(afterEdit.begin(), afterEdit.end(), "refresh pane 0"), afterEdit.end());
    // The renderer skips pages with a valid icon, so a count of 2 shows that the page's own icon
    // was dropped too, not merely the scaled copy in the view. The other page stays at 1.
    EXPECT_EQ(thumbnails(), (std::vector<int>{2, 1}));

    ASSERT_TRUE(d.doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(thumbnails(), (std::vector<int>{3, 1}));
}

TEST_F(MainViewTest, TheCanvasOfSeveralPagesHasNoPageAndLeavesTheTitle)
{
    // Two pages of one owner are selected, so no single page is being edited. The canvas is logged
    // with "-", and the timeline, title and panel calls of a normal rebuild are absent.
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}, {{1}, {}}}}};
    d.view->RebuildMainCanvas(false);
    EXPECT_EQ(d.frame->log.Take(), (Calls{"canvas -", "page strip"}));
    d.view->SafeRefreshSelectorWnd(1, false);
    // Pane 5 does not exist, and the call leaves no trace in the log, which holds just the refresh
    // of pane 1.
    d.view->SafeRefreshSelectorWnd(5, true);
    EXPECT_EQ(d.frame->log.Take(), (Calls{"refresh pane 1"}));
}

TEST_F(MainViewTest, PageImagesNeedASingleOwnerAndASize)
{
    const auto page = d.Root()->GetPageAt(0);
    EXPECT_EQ(d.view->GetPageImage(page, wxSize(30, 20), wxPoint(), false).GetSize(), wxSize(30, 20));
    EXPECT_FALSE(d.view->GetPageImage(page, wxSize(0, 20), wxPoint(), false).IsOk());
    // The page and the size are those of the first call, which gave a picture, so the missing
    // owner alone makes this one fail.
    d.view->_GetSelectionMap() = {};
    EXPECT_FALSE(d.view->GetPageImage(page, wxSize(30, 20), wxPoint(), false).IsOk());
}

// --- the command table ---

struct SRow {
    const char* kind;
    int first, last;
    const char* handler;
};
// Each QV_ROW line of the included table becomes one initializer here. The # operator turns kind
// and handler into text, so a handler's name can be compared with what LastHandled() reports.
const SRow kRows[] = {
#define QV_ROW(kind, first, last, handler) {#kind, first, last, #handler},
#include "view/MainViewCommandTable.inc"
#undef QV_ROW
};

// Builds the event class that belongs to the kind and hands it straight to the view. The result is
// that of ProcessEvent: true if a handler took the event.
bool Send(CMainView& view, const std::string& kind, int id)
{
    if (kind == "UPDATE") {
        wxUpdateUIEvent event(id);
        return view.ProcessEvent(event);
    }
    if (kind == "TIMER") {
        // The timer is never started and has no owner; it only lends its id to the event.
        wxTimer timer(nullptr, id);
        wxTimerEvent event(timer);
        return view.ProcessEvent(event);
    }
    // Any kind other than BUTTON and TEXT is sent as a menu command, and TEXT means Enter pressed
    // in a text field, not every change of the text. A new kind in the table needs its own branch
    // here.
    const wxEventType type = kind == "BUTTON" ? wxEVT_BUTTON : kind == "TEXT" ? wxEVT_TEXT_ENTER : wxEVT_MENU;
    wxCommandEvent event(type, id);
    return view.ProcessEvent(event);
}

TEST_F(MainViewTest, EveryRowOfTheCommandTableReachesItsHandler)
{
    // Fixes the size of the table, so a row added or lost by accident is noticed. Change the
    // number together with the table.
    ASSERT_EQ(std::size(kRows), 162u);
    ViewServices().uploadToSharvo = nullptr;  // its sign-in dialog would wait for a user
    ViewServices().askVideoExport = nullptr;  // so would the Export Video dialog
    ViewServices().previewSwf = nullptr;      // and the preview player
    // The file choosers answer "cancelled"; the settings dialogs (grid, actions) are
    // cancelled as soon as they show.
    CAnsweringPrompts prompts;
    // The view keeps a pointer to this local object, so it is taken back at the end of the test,
    // before the object goes out of scope.
    d.view->SetPrompts(&prompts);
    // The component file choosers are native: Escape typed into them cancels them.
    CWhileModal cancel([](wxDialog* dialog) {
        if (dynamic_cast<wxFileDialog*>(dialog))
            wxUIActionSimulator().Char(WXK_ESCAPE);
        else
            dialog->EndModal(wxID_CANCEL);
    });
    for (const SRow& row : kRows)
        for (int id = row.first; id <= row.last; ++id) {
            // Both ends of a row's range are tried, and the selection is set anew for every id,
            // since a handler that ran before may have changed it.
            d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
            EXPECT_TRUE(Send(*d.view, row.kind, id)) << row.kind << " " << id;
            EXPECT_EQ(d.view->LastHandled(), row.handler) << row.kind << " " << id;
        }
    d.view->SetPrompts(nullptr);
}

TEST_F(MainViewTest, IdsOutsideTheTableAreLeftToOthers)
{
    const std::pair<const char*, int> unhandled[] = {
        {"UPDATE", cid_sharvo}, {"UPDATE", cid_select_animation}, {"UPDATE", cid_delete_animation},
        {"TIMER", 1001},        {"MENU", cid_view_statusbar},     {"BUTTON", cid_itemde_fadein},
    };
    // The event must come back unhandled, so that other handlers in the chain can still get it.
    for (auto [kind, id] : unhandled)
        EXPECT_FALSE(Send(*d.view, kind, id)) << kind << " " << id;
}

TEST_F(MainViewTest, ModeUpdatesEnableByWhatIsEdited)
{
    AddClipPadAndFlip(*d.Root());
    // Columns: nothing single, the document, a clip, a drawing pad, a flip animation.
    const NSelection::OwnerMap selections[] = {{}, {{{0}, {}}}, {{{1}, {}}}, {{{2}, {}}}, {{{3}, {}}}};
    // Each string has one character per column above, 1 for enabled. "01101" reads: off with
    // nothing single, on for the document, on for a clip, off for a drawing pad, on for a flip
    // animation.
    const std::pair<int, const char*> rows[] = {
        {cid_mode_document, "01000"},    {cid_swf_clippreview, "00101"}, {cid_drawingpad_preview, "00010"},
        {cid_flipbook_preview, "00001"}, {cid_swf_preview, "01111"},     {cid_swf_convert, "01111"},
        {cid_swf_pagepreview, "01101"},  {cid_goback_home, "11111"},
    };
    for (auto [id, enabled] : rows)
        for (int s = 0; s < 5; ++s) {
            d.view->_GetSelectionMap() = selections[s];
            // The answer is stored in the event itself, so each check needs a new one; a reused
            // event would carry over the state of the previous column.
            wxUpdateUIEvent event(id);
            d.view->ProcessEvent(event);
            EXPECT_EQ(event.GetEnabled(), enabled[s] == '1') << id << " column " << s;
        }
}

TEST_F(MainViewTest, GoingHomeSelectsTheDocumentAndShowsItsEntry)
{
    d.Root()->PushBackLibraryItem(NewSymbol<CLuMovieClip>({"A"}));
    // Starts inside the clip at entry 1, so that going home has to change the owner and not merely
    // the page.
    d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
    wxCommandEvent event(wxEVT_MENU, CMainView::id_GoHome);
    d.view->ProcessEvent(event);
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0]");
    EXPECT_EQ(d.frame->log.calls.back(), "visible 0 0");
}

}  // namespace
