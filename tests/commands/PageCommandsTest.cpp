// New, deleted, moved, pasted and replaced pages: titles and kinds of new pages, what the
// view selects after do and undo, pasted pages with their ids, jumps and library symbols,
// and exact undo over small documents.

#include "commands/PageCommands.h"

#include "PlacedItemKit.h"
#include "model/clipboard/LuDataObjects.h"
#include "resources/CommandIds.h"

#include <functional>
#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;

namespace {

std::shared_ptr<CLuPage> AddPage(ILuPageOwner& owner, const wxString& title)
{
    auto page = CLuPage::New();
    page->Init();
    page->Set(ip_Title, title);
    owner.PushBackPage(page);
    return page;
}

std::vector<std::shared_ptr<CLuPage>> Pages(const ILuPageOwner& owner)
{
    std::vector<std::shared_ptr<CLuPage>> pages;
    for (int i = 0; i < owner.GetPageCount(); ++i)
        pages.push_back(owner.GetPageAt(i));
    return pages;
}

// The root's five pages "Page1" ... "Page5", with ids.
std::vector<std::shared_ptr<CLuPage>> FivePages(const CDocumentWithView& fixture)
{
    for (int i = 2; i <= 5; ++i)
        fixture.Root()->SetNewId(AddPage(*fixture.Root(), wxString::Format("Page%d", i)));
    return Pages(*fixture.Root());
}

// The objects a copy of these puts on the clipboard (buried copies).
std::shared_ptr<LuObjVector> PagesOnClipboard(const LuObjVector& pages)
{
    return CLuDataObject_Page(std::make_shared<LuObjVector>(pages)).Objects();
}

class CPageModifier : public IPageModifier {
public:
    explicit CPageModifier(std::function<bool(CLuPage&)> modify) : m_modify(std::move(modify)) {}
    bool Modify(const std::shared_ptr<CLuPage>& page) const override { return m_modify(*page); }

private:
    std::function<bool(CLuPage&)> m_modify;
};

// Appends "*" to the title of the pages titled so; changes nothing else.
CPageModifier MarkPagesTitled(const wxString& title)
{
    return CPageModifier([title](CLuPage& page) {
        if (page.Get(ip_Title) != title)
            return false;
        page.Set(ip_Title, title + "*");
        return true;
    });
}

}  // namespace

// A new page of 100 frames goes last with the next page id, titled one above the highest
// number of its word among the owner's titles: "Page" in the document and in movie clips
// (kind 0), "Exposure" in flip animations (kind 4) and drawing pads (kind 3). It is selected
// after do, the owner after undo.
TEST(PageCommands, ANewPageIsTitledAndMarkedByItsOwner)
{
    enum EOwner { kDocument, kClip, kFlipAnimation, kDrawingPad };
    const struct {
        EOwner owner;
        std::vector<const char*> titles;
        const char* expected;
        int kind;
    } cases[] = {
        {kDocument, {}, "Page2", CLuPage::pk_Ordinary},
        {kClip, {"Page1", "Page7"}, "Page8", CLuPage::pk_Ordinary},
        {kFlipAnimation, {"Exposure1"}, "Exposure2", CLuPage::pk_FlipAnimation},
        {kDrawingPad, {"Exposure1"}, "Exposure2", CLuPage::pk_DrawingPad},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto root = fixture.Root();
        std::shared_ptr<ILuPageOwner> owner = root;
        if (c.owner == kClip) {
            owner = CLuMovieClip::New();
        } else if (c.owner != kDocument) {
            auto pad = CLuDrawingPad::New();
            pad->SetDrawingPad(c.owner == kDrawingPad);
            owner = pad;
        }
        if (c.owner != kDocument)
            root->PushBackLibraryItem(std::dynamic_pointer_cast<ILuObj>(owner));
        for (const char* title : c.titles)
            AddPage(*owner, title);
        const int id = root->Get(ip_NewObject_Id);
        const auto pages = Pages(*owner);

        auto* command = new CNewPage(fixture.Doc(), owner);
        const auto page = command->GetTarget();
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << c.expected;
        EXPECT_EQ(Pages(*owner), pages) << c.expected;
        ASSERT_TRUE(fixture.History().Redo());

        EXPECT_EQ(owner->GetPageAt(owner->GetPageCount() - 1), page) << c.expected;
        EXPECT_EQ(page->Get(ip_Title), c.expected);
        EXPECT_EQ(page->GetPageKind(), c.kind) << c.expected;
        EXPECT_EQ(page->Get(ip_LifeTime), 100) << c.expected;
        EXPECT_EQ(page->Get(ip_ObjectId), id) << c.expected;
        const auto& hints = fixture.Hints();
        EXPECT_EQ(hints[0].objToSelect, std::shared_ptr<ILuObj>(page)) << c.expected;
        EXPECT_EQ(hints[1].objToSelect, std::dynamic_pointer_cast<ILuObj>(owner)) << c.expected;
        EXPECT_TRUE(hints[0].pageListCountChanged && hints[1].pageListCountChanged) << c.expected;
        EXPECT_TRUE(hints[0].changeLastClickPane && !hints[1].changeLastClickPane) << c.expected;
    }
}

// After a delete the page before the lowest deleted one is selected (the new first page
// when page 0 went, nothing when no page is left); after undo the lowest deleted page, back
// in its place.
TEST(PageCommands, DeletedPagesSelectTheirNeighbourThenThemselves)
{
    const struct {
        std::set<int> indices;
        int afterDo;  // -1: nothing
        int afterUndo;
    } cases[] = {
        {{2, 3}, 1, 2},
        {{0}, 1, 0},
        {{0, 1, 2, 3, 4}, -1, 0},
    };
    for (const auto& c : cases) {
        const std::string row = ::testing::PrintToString(c.indices);
        CDocumentWithView fixture;
        const auto pages = FivePages(fixture);

        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CDeletePage(fixture.Doc(), fixture.Root(), c.indices))) << row;
        EXPECT_EQ(Pages(*fixture.Root()), pages) << row;

        const auto& hints = fixture.Hints();
        const std::shared_ptr<ILuObj> none;
        EXPECT_EQ(hints[0].objToSelect, c.afterDo < 0 ? none : pages[c.afterDo]) << row;
        EXPECT_EQ(hints[2].objToSelect, hints[0].objToSelect) << row;
        EXPECT_EQ(hints[1].objToSelect, std::shared_ptr<ILuObj>(pages[c.afterUndo])) << row;
        EXPECT_TRUE(hints[0].pageListCountChanged && hints[0].valueOnPageListChanged &&
                    hints[0].valueOnTLItemListChanged)
            << row;
    }
}

// Moving page 4 to index 1 shifts pages 1 to 3 on; undo gives the old order back. The moved
// page is selected where it is: at 1 after do, at 4 after undo.
TEST(PageCommands, AMovedPageGoesBackOnUndo)
{
    CDocumentWithView fixture;
    const auto pages = FivePages(fixture);

    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CMovePage(fixture.Doc(), fixture.Root(), 4, 1, cid_page_replace)));
    EXPECT_EQ(Pages(*fixture.Root()), pages);
    ASSERT_TRUE(fixture.History().Redo());
    EXPECT_EQ(Pages(*fixture.Root()), (std::vector{pages[0], pages[4], pages[1], pages[2], pages[3]}));

    const auto& hints = fixture.Hints();
    EXPECT_EQ(hints[0].cmdId, cid_page_replace);
    EXPECT_EQ(hints[0].objToSelect, std::shared_ptr<ILuObj>(pages[4]));
    EXPECT_EQ(hints[1].objToSelect, std::shared_ptr<ILuObj>(pages[4]));
    EXPECT_TRUE(hints[1].pageListCountChanged && hints[1].changeLastClickPane);
}

// Pasted pages follow the owner's pages with unique titles ("Page1" becomes "Page1(2)") and
// fresh ids, their jumps to each other following; the owner's last page is selected after do
// and after undo.
TEST(PageCommands, PastedPagesGetUniqueTitlesAndFreshIdsAndKeepTheirJumps)
{
    CDocumentWithView fixture;
    const auto root = fixture.Root();
    const auto first = root->GetPageAt(0);
    auto p = CLuPage::New();
    p->Set(ip_Title, "Page1");
    p->Set(ip_ObjectId, 7);
    auto q = CLuPage::New();
    q->Set(ip_Title, "Other");
    q->Set(ip_ObjectId, 8);
    AddJump(*p, 8);
    AddJump(*PlaceRect(*q, "Button"), 7);
    const auto clipboard = PagesOnClipboard({p, PlaceRect(*CLuPage::New(), "Not a page"), q});
    const int next = root->Get(ip_NewObject_Id);

    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CPastePage(fixture.Doc(), root, clipboard)));
    ASSERT_TRUE(fixture.History().Redo());
    ASSERT_EQ(root->GetPageCount(), 3);
    EXPECT_EQ(root->GetPageAt(0), first);
    const auto pastedP = root->GetPageAt(1);
    const auto pastedQ = root->GetPageAt(2);
    EXPECT_EQ(pastedP->Get(ip_Title), "Page1(2)");
    EXPECT_EQ(pastedQ->Get(ip_Title), "Other");
    EXPECT_EQ(pastedP->Get(ip_ObjectId), next);
    EXPECT_EQ(pastedQ->Get(ip_ObjectId), next + 1);
    EXPECT_EQ(pastedP->GetScriptUnitAt(0)->Get(ip_ScriptParamI), next + 1);
    EXPECT_EQ(pastedQ->GetItemAt(0)->GetScriptUnitAt(0)->Get(ip_ScriptParamI), next);
    EXPECT_EQ(p->Get(ip_ObjectId), 7);

    const auto& hints = fixture.Hints();
    EXPECT_EQ(hints[0].objToSelect, std::shared_ptr<ILuObj>(pastedQ));
    EXPECT_EQ(hints[1].objToSelect, std::shared_ptr<ILuObj>(first));
    EXPECT_TRUE(hints[1].pageListCountChanged);
}

// A pasted page that places a clip the library lacks brings the clip to the library's head,
// and undo takes it out; a clip already there is not added. The library pane is told after
// do and after undo exactly when the paste brings a symbol.
TEST(PageCommands, APastedPageBringsTheClipsItPlacesThatTheLibraryLacks)
{
    enum EClip { kMissing, kPresent, kNone };
    for (const EClip clip : {kMissing, kPresent, kNone}) {
        CDocumentWithView fixture;
        const auto root = fixture.Root();
        root->PushBackLibraryItem(MakeClip("Known"));
        const auto placed = MakeClip("Placed");
        if (clip == kPresent)
            root->PushBackLibraryItem(placed);
        auto page = CLuPage::New();
        page->Set(ip_Title, "Pasted");
        if (clip == kNone)
            PlaceRect(*page, "Shape");
        else
            PlaceClip(*page, placed, "Instance");
        const auto before = Library(*root);

        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CPastePage(fixture.Doc(), root, PagesOnClipboard({page}))))
            << clip;
        EXPECT_EQ(Library(*root), before) << clip;
        ASSERT_TRUE(fixture.History().Redo());
        auto expected = before;
        if (clip == kMissing)
            expected.insert(expected.begin(), placed);
        EXPECT_EQ(Library(*root), expected) << clip;
        for (const auto& hint : fixture.Hints())
            EXPECT_EQ(hint.libraryItemCountChanged, clip == kMissing) << clip << (hint.done ? " do" : " undo");
    }
}

// The generic replacement swaps in changed copies of the owner's selected pages only; a
// modifier that changes none makes an empty command that the document refuses.
TEST(PageCommands, AGenericReplacementTakesOnlyThePagesItsModifierChanged)
{
    for (const wxString title : {"Page2", "Nowhere"}) {
        CDocumentWithView fixture;
        const auto pages = FivePages(fixture);
        auto clip = MakeClip("Clip");
        fixture.Root()->PushBackLibraryItem(clip);
        clip->GetPageAt(0)->Set(ip_Title, "Page2");
        const LuObjSet selection = {pages[0], pages[1], clip->GetPageAt(0), PlaceRect(*pages[0], "Item")};
        const std::string before = ArchiveBytes(*fixture.Doc());

        auto* command = new CReplacePagesGen(fixture.Doc(), cid_page_edit_script, fixture.Root(), selection,
                                             MarkPagesTitled(title));
        if (title == "Nowhere") {
            EXPECT_TRUE(command->GetReplacements().empty());
            EXPECT_FALSE(fixture.Doc()->SubmitCommand(command));
            EXPECT_FALSE(fixture.History().CanUndo());
            EXPECT_EQ(ArchiveBytes(*fixture.Doc()), before);
            continue;
        }
        ASSERT_EQ(command->GetReplacements().size(), 1u);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command));
        EXPECT_EQ(Pages(*fixture.Root()), pages);
        ASSERT_TRUE(fixture.History().Redo());
        EXPECT_EQ(fixture.Root()->GetPageAt(1)->Get(ip_Title), "Page2*");
        EXPECT_EQ(pages[1]->Get(ip_Title), "Page2");
        EXPECT_EQ(clip->GetPageAt(0)->Get(ip_Title), "Page2");
        const SHint& hint = fixture.Hints().back();
        EXPECT_TRUE(hint.valueOnPageOwnerListChanged && hint.pageReplaced && hint.changeLastClickPane);
        EXPECT_EQ(hint.objToSelect, nullptr);
    }
}

// Exact undo of every page command over the small documents, each with a second page.
TEST(PageCommands, PageCommandsUndoByteForByte)
{
    const std::vector<std::pair<const char*, std::function<wxCommand*(const CDocumentWithView&)>>> commands = {
        {"new", [](const CDocumentWithView& f) { return new CNewPage(f.Doc(), f.Root()); }},
        {"delete", [](const CDocumentWithView& f) { return new CDeletePage(f.Doc(), f.Root(), {0}); }},
        {"move",
         [](const CDocumentWithView& f) { return new CMovePage(f.Doc(), f.Root(), 1, 0, cid_page_move_prior); }},
        {"paste",
         [](const CDocumentWithView& f) {
             return new CPastePage(f.Doc(), f.Root(), PagesOnClipboard({f.FirstPage()}));
         }},
        {"replace",
         [](const CDocumentWithView& f) {
             return new CReplacePagesGen(f.Doc(), cid_page_edit_script, f.Root(), {f.FirstPage()},
                                         MarkPagesTitled("Page1"));
         }},
    };
    for (const auto& document : SmallDocuments()) {
        for (const auto& [what, make] : commands) {
            CDocumentWithView fixture;
            document.build(fixture);
            fixture.Root()->SetNewId(AddPage(*fixture.Root(), "Second"));
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), make(fixture))) << document.what << ": " << what;
        }
    }
}
