// The view's selection: the three levels and their single-above rule, the changing operations
// from a known selection, the hints a selection scope sends, and the selection of an object
// after an edit, including the search that finds nothing.

#include "ViewTestKit.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace quillo_test;
using NSelection::OwnerMap;
using NSelection::PathList;

namespace {

// Takes the calls recorded since the last Take and adds one for each named "discard"; other calls
// count as 0. Because the log is read through Take, a caller that wants the hints of one operation
// must take the log just before it.
int SelectionHints(CCallLog& log)
{
    int hints = 0;
    for (const auto& call : log.Take())
        hints += call == "discard";
    return hints;
}

// The document: pages Page1 ... Page4, four items on Page1 (the third locked, each with a
// motion and an alpha unit), a movie clip with pages A and B, and a drawing pad with page X.
class SelectionTest : public ::testing::Test {
protected:
    // Ends by taking the log, so that calls recorded while the document was being built are not
    // counted in a test's hints.
    void SetUp() override
    {
        ASSERT_NE(d.view, nullptr);
        const auto root = d.Root();
        AddPages(*root, {"Page2", "Page3", "Page4"});
        // The pointers are kept in items because the tests compare selected objects by identity.
        // Index i is also the first number of the item's timeline path, so the locked item is
        // t[2].
        for (int i = 0; i < 4; ++i)
            root->GetPageAt(0)->PushBackItem(items[i] = NewItem(i == 2));
        // Owner path {0} is the document itself and library entries start at {1}. In push order
        // the clip therefore becomes o[1] and the pad o[2], which the expected texts below rely
        // on.
        clip = NewSymbol<CLuMovieClip>({"A", "B"});
        pad = NewSymbol<CLuDrawingPad>({"X"});
        pad->SetDrawingPad(true);
        root->PushBackLibraryItem(clip);
        root->PushBackLibraryItem(pad);
        d.frame->log.Take();
    }

    // Must stay declared before d, whose initializer uses m.manager; members are built in
    // declaration order and destroyed in reverse.
    CViewTestManager m;
    CViewedDocument d{m.manager};
    std::shared_ptr<CLuRectItem> items[4];
    std::shared_ptr<CLuMovieClip> clip;
    std::shared_ptr<CLuDrawingPad> pad;
};

TEST_F(SelectionTest, OperationsFromAKnownSelectionGiveTheExpectedLevelsPaneAndHints)
{
    // One operation with the full state before it and after it. The state is the selection map
    // plus the last clicked pane, and both are set afresh for each case, so cases do not depend on
    // their order.
    struct Case {
        const char* what;
        // Nested maps: owner path, then page path, then row path. {{{1}, {{{1}, {{{0}, {}}}}}}} is
        // owner 1, page 1, row 0, which Dump writes as "o[1] p[1] t[0]".
        OwnerMap before;
        int paneBefore;
        std::function<void(CMainView&)> op;
        const char* after;
        int pane;
        int hints;  // selection hints sent by the operation
    };
    const OwnerMap initial = {{{0}, {{{0}, {}}}}};
    const OwnerMap clipWithPageAndRow = {{{1}, {{{1}, {{{0}, {}}}}}}};
    // Two owners with a page still stored under the first. The map can hold this, but the levels
    // below several owners are not acted on, so select all rows leaves it as it is.
    const OwnerMap twoOwners = {{{0}, {{{1}, {}}}}, {{1}, {}}};
    const OwnerMap pageWithRows = {{{0}, {{{0}, {{{1}, {}}, {{3}, {}}}}}}};
    // In these cases the pane after a selecting call follows the number of paths given: one path
    // gives pane 0, two give pane 1, three give pane 2. The scope cases and the page steps set or
    // keep the pane in their own way.
    const Case cases[] = {
        {"single-selecting the owner already selected keeps its pages and rows", clipWithPageAndRow, 0,
         [](CMainView& v) { v.SingleSelectObject({{1}}); }, "o[1] p[1] t[0]", 0, 0},
        {"single-selecting another owner selects it with its page 0", initial, 1,
         [](CMainView& v) { v.SingleSelectObject({{2}}); }, "o[2] p[0]", 0, 0},
        {"a negative page path leaves the owner with no page", initial, 0,
         [](CMainView& v) {
             // The second path is present but negative, so the page level is emptied while the
             // pane still moves from 0 to 1, as for any two-path call here.
             v.SingleSelectObject({{0}, {-1}});
         },
         "o[0]", 1, 0},
        {"toggling a row from the first selection selects the page alone with it", initial, 0,
         [](CMainView& v) {
             // Page 0 was selected and the path names page 1. The toggle does not add page 1
             // beside page 0: it replaces it, giving "o[0] p[1] t[3]".
             v.ToggleSelectObject({{0}, {1}, {3}});
         },
         "o[0] p[1] t[3]", 2, 0},
        {"toggling the same row again unselects it",
         {{{0}, {{{1}, {{{3}, {}}}}}}},
         2,
         [](CMainView& v) {
             // The path matches the selected row exactly, so just the row goes. Its page stays
             // selected and the pane stays 2.
             v.ToggleSelectObject({{0}, {1}, {3}});
         },
         "o[0] p[1]",
         2,
         0},
        {"multi-selecting adds a page and never removes one",
         {{{0}, {{{0}, {}}, {{2}, {}}}}},
         1,
         [](CMainView& v) {
             // Page 2 is already selected and must survive this call; a toggle would have removed
             // it. The next call then adds page 3 beside pages 0 and 2.
             v.MultiSelectObject({{0}, {2}});
             v.MultiSelectObject({{0}, {3}});
         },
         "o[0] p[0] p[2] p[3]",
         1,
         0},
        {"the range widens to the selected rows", pageWithRows, 2,
         [](CMainView& v) {
             // The requested range is row 2 to row 2, but rows 1 and 3 are already selected. The
             // range stretches to the lowest and highest of them, so 1, 2 and 3 end up selected.
             v.ContinuousSelectObject({{0}, {0}}, 2, 2);
         },
         "o[0] p[0] t[1] t[2] t[3]", 2, 0},
        {"selecting a single page empties its rows and hints", pageWithRows, 2,
         [](CMainView& v) { v.SelectSinglePage(0, false); }, "o[0] p[0]", 2, 1},
        {"selecting the single page already selected with no rows sends no hint", initial, 0,
         [](CMainView& v) { v.SelectSinglePage(0, false); }, "o[0] p[0]", 0, 0},
        {"a relative page step moves to the next page", initial, 1, [](CMainView& v) { v.SelectSinglePage(1, true); },
         "o[0] p[1]", 1, 1},
        {"a page step past the end changes nothing",
         {{{0}, {{{3}, {}}}}},
         1,
         [](CMainView& v) { v.SelectSinglePage(1, true); },
         "o[0] p[3]",
         1,
         0},
        {"select all in the library selects every entry without pages", initial, 0,
         [](CMainView& v) { v.SelectAllPageOwners(true); }, "o[0] o[1] o[2]", 0, 0},
        {"select all pages selects every page of the owner", initial, 1, [](CMainView& v) { v.SelectAllPages(true); },
         "o[0] p[0] p[1] p[2] p[3]", 1, 0},
        {"select all rows leaves out the locked item and its units", initial, 2,
         [](CMainView& v) { v.SelectAllTLItems(true); },
         "o[0] p[0] t[0] t[0,0,0] t[0,1,0] t[1] t[1,0,0] t[1,1,0] t[3] t[3,0,0] t[3,1,0]", 2, 0},
        {"select all rows does nothing below two owners", twoOwners, 0, [](CMainView& v) { v.SelectAllTLItems(true); },
         "o[0] p[1] o[1]", 0, 0},
        {"a scope that changes only the pane sends one hint", initial, 0,
         [](CMainView& v) {
             // The hint is sent when the scope object is destroyed at the end of the lambda, so
             // the change has to happen while it is alive. Here the map stays the same and the
             // pane goes from 0 to 2, which is enough for one hint.
             CSelectionUpdater scope(&v);
             v.SetLastClickPane(2);
         },
         "o[0] p[0]", 2, 1},
        {"a scope that changes nothing sends none", initial, 1,
         [](CMainView& v) {
             // The call selects what is already selected and the pane was already 1, so the state
             // at the end of the scope equals the state at its start.
             CSelectionUpdater scope(&v);
             v.SingleSelectObject({{0}, {0}});
         },
         "o[0] p[0]", 1, 0},
        {"nested scopes each send their own hint", initial, 0,
         [](CMainView& v) {
             // The outer scope starts from page 0 and pane 0. The inner one ends after page 1 is
             // selected and sends the first hint. Setting the pane back to 0 does not restore the
             // outer start, since the page still differs, so the second hint follows.
             CSelectionUpdater outer(&v);
             {
                 CSelectionUpdater inner(&v);
                 v.SingleSelectObject({{0}, {1}});
             }
             v.SetLastClickPane(0);
         },
         "o[0] p[1]", 0, 2},
    };
    for (const auto& c : cases) {
        // Written straight into the map, past the operations under test, so a case can start from
        // states that no single operation has to be able to produce.
        d.view->_GetSelectionMap() = c.before;
        d.view->SetLastClickPane(c.paneBefore);
        // Taken after the starting state is set and right before the operation, so that the count
        // below belongs to the operation alone.
        d.frame->log.Take();
        c.op(*d.view);
        EXPECT_EQ(Dump(d.view->GetSelectionMap()), c.after) << c.what;
        EXPECT_EQ(d.view->GetLastClickPane(), c.pane) << c.what;
        EXPECT_EQ(SelectionHints(d.frame->log), c.hints) << c.what;
    }
}

TEST_F(SelectionTest, ReadersCountALevelOnlyBelowASingleSelectionAbove)
{
    struct Case {
        const char* what;
        OwnerMap selection;
        // The first page's title tells the owners apart: "Page1" means the document and "A" the
        // clip.
        const char* owner;  // page title of the single owner's first page, or "-"
        const char* page;
        // The index comes from the selected path and is not checked against the pages that exist:
        // it is 5 for the clip, which has two pages, and 0 below an owner that does not exist.
        // Without a single page it is -1.
        int pageIndex;
        bool itemSingle;
        // One path per level, from the owner down. The answer depends on the map and not on the
        // objects: owner {9} counts as selected although the library has no such entry. An empty
        // list or a fourth level gives false.
        PathList asked;
        bool selected;
    };
    const Case cases[] = {
        {"the first selection", {{{0}, {{{0}, {}}}}}, "Page1", "Page1", 0, false, {{0}, {0}}, true},
        {"two pages: no single page", {{{0}, {{{1}, {}}, {{3}, {}}}}}, "Page1", "-", -1, false, {{0}, {3}}, true},
        {"two owners: the pages under them do not count",
         {{{0}, {{{1}, {}}}}, {{1}, {}}},
         "-",
         "-",
         -1,
         false,
         {{0}, {1}},
         false},
        {"one row of the single page", {{{0}, {{{0}, {{{2}, {}}}}}}}, "Page1", "Page1", 0, true, {{0}, {0}, {2}}, true},
        {"a path longer than three levels",
         {{{0}, {{{0}, {{{2}, {}}}}}}},
         "Page1",
         "Page1",
         0,
         true,
         {{0}, {0}, {2}, {0}},
         false},
        {"an owner path past the library", {{{9}, {{{0}, {}}}}}, "-", "-", 0, false, {{9}}, true},
        {"a page path past the owner's pages", {{{1}, {{{5}, {}}}}}, "A", "-", 5, false, {{1}, {4}}, false},
        {"an empty list", {{{0}, {{{0}, {}}}}}, "Page1", "Page1", 0, false, {}, false},
    };
    for (const auto& c : cases) {
        d.view->_GetSelectionMap() = c.selection;
        const auto owner = d.view->GetSingleSelectedPageOwner();
        EXPECT_EQ(owner ? TitleOf(owner->GetPageAt(0)) : "-", c.owner) << c.what;
        EXPECT_EQ(TitleOf(d.view->GetSingleSelectedPage()), c.page) << c.what;
        EXPECT_EQ(d.view->GetSelectedPageIndex(), c.pageIndex) << c.what;
        EXPECT_EQ(d.view->GetSelection_Item() != nullptr, c.itemSingle) << c.what;
        EXPECT_EQ(d.view->IsObjectSelected(c.asked), c.selected) << c.what;
    }
}

TEST_F(SelectionTest, SelectAllInALibraryOfTheDocumentAloneSelectsItOnlyWithoutASingleOwner)
{
    // Removes from the end, so the indices still to be visited stay valid. With two entries, i
    // takes the values 1 and 0 inside the loop.
    for (int i = d.Root()->GetLibraryItemCount(); i-- > 0;)
        d.Root()->RemoveLibraryItemAt(i);
    // The document is already the single owner, so page 2 must survive; falling back to page 0
    // here would lose the user's page.
    d.view->_GetSelectionMap() = {{{0}, {{{2}, {}}}}};
    d.view->SelectAllPageOwners(true);
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[2]");

    // With no owner selected, the same call has to select the document together with its page 0.
    d.view->_GetSelectionMap() = {};
    d.view->SelectAllPageOwners(true);
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0]");
}

TEST_F(SelectionTest, ActiveObjectsComeInPaneOrderWithThePaneOwner)
{
    // The rows are listed out of order on purpose. They come back sorted by path: {1}, then {1, 1,
    // 0}, which is item 1's alpha unit 0, then {3}.
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {{{3}, {}}, {{1, 1, 0}, {}}, {{1}, {}}}}}}};
    std::vector<std::shared_ptr<ILuObj>> objects;
    EXPECT_EQ(d.view->GetActiveObj(2, &objects), d.Root()->GetPageAt(0));
    const std::vector<std::shared_ptr<ILuObj>> expected = {items[1], items[1]->GetAlphaUnitAt(0), items[3]};
    EXPECT_EQ(objects, expected);

    objects.clear();
    // Pane 0 lists the selected owners. The result is the object that contains them, the document,
    // which here is also one of the listed objects.
    d.view->_GetSelectionMap() = {{{0}, {}}, {{2}, {}}};
    EXPECT_EQ(d.view->GetActiveObj(0, &objects), d.Root());
    EXPECT_EQ(objects, (std::vector<std::shared_ptr<ILuObj>>{d.Root(), pad}));
    objects.clear();
    // A pane number that has no level of the selection behind it gives null and adds no objects.
    EXPECT_EQ(d.view->GetActiveObj(7, &objects), nullptr);
    EXPECT_TRUE(objects.empty());
}

TEST_F(SelectionTest, ForceSingleSelectFindsTheFirstMatchAndRestoresTheSelectionOnAMiss)
{
    const auto clipPageB = clip->GetPageAt(1);
    struct Case {
        const char* what;
        std::shared_ptr<ILuObj> object;
        // Decides the pane. With true, the pane follows the level of the object found: 0 for a
        // symbol, 1 for a page, 2 for an item or unit. With false, the symbol case ends at pane 1
        // instead of 0.
        bool changePane;
        const char* after;
        int pane;
    };
    const Case cases[] = {
        {"a library symbol: its page 0, pane 0", clip, true, "o[1] p[0]", 0},
        {"a library symbol without changing the pane sets pane 1", pad, false, "o[2] p[0]", 1},
        {"a page of a symbol", clipPageB, true, "o[1] p[1]", 1},
        {"an item of the document's first page", items[3], true, "o[0] p[0] t[3]", 2},
        {"a unit", items[1]->GetMoveUnitAt(0), true, "o[0] p[0] t[1,0,0]", 2},
        {"an object found nowhere: the selection stays", CLuRectItem::New(), true, "o[0] p[2] t[1]", 2},
    };
    for (const auto& c : cases) {
        // The start differs from each successful result, so a search that left the selection alone
        // would fail those cases. It is also what the object found nowhere must leave behind, with
        // pane 2.
        d.view->_GetSelectionMap() = {{{0}, {{{2}, {{{1}, {}}}}}}};
        d.view->SetLastClickPane(2);
        d.view->ForceSingleSelect(c.object, c.changePane);
        EXPECT_EQ(Dump(d.view->GetSelectionMap()), c.after) << c.what;
        EXPECT_EQ(d.view->GetLastClickPane(), c.pane) << c.what;
    }
}

TEST_F(SelectionTest, SelectingCommandObjectsTakesTheirUnitsAndPathsResolveBothWays)
{
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    // Items 0 and 3 each bring their motion {n, 0, 0} and their alpha unit {n, 1, 0}. The clip is
    // a library symbol and not a row of this page, so it adds nothing.
    d.view->SelectTLItems2({items[0], items[3], clip});
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[0] t[0,0,0] t[0,1,0] t[3] t[3,0,0] t[3,1,0]");
    // Replaces the earlier rows and takes the item without its units, unlike the call above.
    d.view->SelectTLItems({items[1]});
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[1]");

    const auto page = d.Root()->GetPageAt(0);
    const std::shared_ptr<ILuObj> unit = items[2]->GetAlphaUnitAt(0);
    // The three numbers are the item index, the kind of unit (0 for a motion, 1 for alpha) and the
    // index within that kind. Item 2's first alpha unit is therefore {2, 1, 0}.
    EXPECT_EQ(NSelection::TimelineObjPointer(page, unit), (NSelection::Path{2, 1, 0}));
    EXPECT_EQ(NSelection::TimelineObjAt(page, {2, 1, 0}), unit);
    // Each path breaks one rule: empty, negative, past the four items, two numbers instead of one
    // or three, a kind of 2 or 7, and an alpha index of 1 where the item has one alpha unit.
    for (const NSelection::Path& path :
         std::vector<NSelection::Path>{{}, {-1}, {4}, {0, 1}, {0, 2, 0}, {0, 1, 1}, {0, 7, 0}})
        EXPECT_EQ(NSelection::TimelineObjAt(page, path), nullptr) << PathText(path);
    EXPECT_TRUE(NSelection::TimelineObjPointer(page, clip).empty());
}

TEST_F(SelectionTest, PathsOfAnItemDeletedElsewhereGiveNothing)
{
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {{{3}, {}}, {{3, 0, 0}, {}}}}}}};
    // With four items, removing index 3 leaves both selected paths, the item and its motion,
    // pointing past the end. The map is not changed here, so resolving the paths must skip them.
    d.Root()->GetPageAt(0)->RemoveItemAt(3);
    std::vector<std::shared_ptr<ILuObj>> objects;
    d.view->GetActiveObj(2, &objects);
    EXPECT_TRUE(objects.empty());
    d.view->_GetSelectionMap() = {{{2}, {{{0}, {}}}}};
    // Owner path {2} is library index 1, the pad. Once it is gone the path has no entry, and both
    // the owner and the edit type must report nothing.
    d.Root()->RemoveLibraryItemAt(1);
    EXPECT_EQ(d.view->GetSingleSelectedPageOwner(), nullptr);
    EXPECT_EQ(d.view->GetEditDocType(), CMainView::ed_None);
}

}  // namespace
