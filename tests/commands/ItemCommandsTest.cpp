// New and pasted items: where they go, their titles, what the view selects and rebuilds, the
// library symbols a paste brings, and exact undo over a table of small documents.

#include "commands/ItemCommands.h"

#include "PlacedItemKit.h"
#include "model/clipboard/LuDataObjects.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;

namespace {

// The objects a copy of these puts on the clipboard (buried copies).
std::shared_ptr<LuObjVector> Clipboard(const LuObjVector& objects)
{
    return CLuDataObject_Item(std::make_shared<LuObjVector>(objects)).Objects();
}

std::shared_ptr<CLuRectItem> Loose(const wxString& title)
{
    auto rect = CLuRectItem::New();
    rect->Set(ip_Title, title);
    return rect;
}

// The page's items as the clipboard would hold them after a copy.
std::shared_ptr<LuObjVector> PageOnClipboard(const CDocumentWithView& fixture)
{
    LuObjVector items;
    for (int i = 0; i < fixture.FirstPage()->GetItemCount(); ++i)
        items.push_back(fixture.FirstPage()->GetItemAt(i));
    return Clipboard(items);
}

}  // namespace

// A new item goes to index 0 whatever the list holds, titled by the owner's rule; the view
// selects it after do and the page after undo, and rebuilds the timeline rows both ways.
TEST(ItemCommands, ANewItemGoesToTheHeadAndIsSelectedThenThePage)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    PlaceRect(*page, "X");
    PlaceRect(*page, "Rectangle1");
    auto rect = CLuRectItem::New();

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(new CNewItem(fixture.Doc(), cid_item_newrect, page, rect)));
    ASSERT_TRUE(fixture.History().Undo());

    EXPECT_EQ(rect->Get(ip_Title), "Rectangle2");
    ASSERT_EQ(fixture.Hints().size(), 2u);
    const std::shared_ptr<ILuObj> expectedSelection[] = {rect, page};
    for (size_t i = 0; i < 2; ++i) {
        const SHint& hint = fixture.Hints()[i];
        EXPECT_EQ(hint.cmdId, cid_item_newrect);
        EXPECT_EQ(hint.objToSelect, expectedSelection[i]) << i;
        EXPECT_TRUE(hint.tlItemListCountChanged) << i;
        EXPECT_EQ(hint.changeLastClickPane, hint.done) << i;
        EXPECT_FALSE(hint.libraryItemCountChanged) << i;
    }
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"X", "Rectangle1"}));
    ASSERT_TRUE(fixture.History().Redo());
    EXPECT_EQ(page->GetItemAt(0), rect);
}

// Pasting A, B, C onto a page holding X gives A, B, C, X as copies (objects of other kinds on
// the clipboard are skipped), the page is selected after do and after undo, undo gives X
// alone; the clipboard keeps its objects unchanged, and a second paste of it gives a second,
// independent set of copies with fresh titles.
TEST(ItemCommands, PastedItemsGoToTheHeadInClipboardOrderAsFreshCopiesEachTime)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    PlaceRect(*page, "X");
    const auto clipboard = Clipboard({Loose("A"), CLuPage::New(), Loose("B"), MakeClip("Clip"), Loose("C")});
    const LuObjVector clipboardObjects = *clipboard;

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(new CPasteItem(fixture.Doc(), page, clipboard)));
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"A", "B", "C", "X"}));
    std::vector<std::shared_ptr<CLuItem>> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(page->GetItemAt(i));

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(new CPasteItem(fixture.Doc(), page, clipboard)));
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"A(2)", "B(2)", "C(2)", "A", "B", "C", "X"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page->GetItemAt(3 + i), first[i]) << i;
        EXPECT_NE(page->GetItemAt(i), first[i]) << i;
    }
    EXPECT_EQ(*clipboard, clipboardObjects);
    for (const auto& object : clipboardObjects) {
        if (auto item = std::dynamic_pointer_cast<CLuItem>(object)) {
            EXPECT_FALSE(page->GetItemIndex(item)) << item->Get(ip_Title);
        }
    }
    EXPECT_EQ(clipboardObjects[0]->Get(ip_Title), "A");

    ASSERT_TRUE(fixture.History().Undo());
    ASSERT_TRUE(fixture.History().Undo());
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"X"}));
    for (const auto& hint : fixture.Hints()) {
        EXPECT_EQ(hint.cmdId, CPasteItem::kCmdId);
        EXPECT_EQ(hint.objToSelect, std::shared_ptr<ILuObj>(page));
        EXPECT_TRUE(hint.tlItemListCountChanged);
        EXPECT_FALSE(hint.changeLastClickPane);
    }
}

// An item paste adds the movie clips and drawing pads its copies use that the library lacks
// (the symbols those use too) at the head of the library, and undo takes them out again; a
// symbol the library holds is not added twice. The view is told the library changed, after do
// and after undo, exactly when the paste brings a symbol.
TEST(ItemCommands, APasteAddsTheMissingSymbolsItUsesToTheLibraryAndUndoRemovesThem)
{
    enum EClipboard { kClipMissing, kClipPresent, kNoSymbol };
    const struct {
        const char* what;
        EClipboard clipboard;
        size_t added;
    } cases[] = {
        {"an instance of a clip the library lacks", kClipMissing, 3},
        {"an instance of a clip the library holds", kClipPresent, 0},
        {"a plain shape", kNoSymbol, 0},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto root = fixture.Root();
        root->PushBackLibraryItem(MakeClip("Kept"));
        // The clip shows an inner clip and a drawing pad on its page.
        auto clip = MakeClip("Outer");
        auto inner = MakeClip("Inner");
        PlaceClip(*clip->GetPageAt(0), inner, "Inner-1");
        auto pad = CLuDrawingPad::New();
        pad->PushBackPage(CLuPage::New());
        auto padItem = CLuDrawingPadItem::New();
        padItem->SetDrawingPad(pad);
        clip->GetPageAt(0)->PushBackItem(padItem);
        if (c.clipboard == kClipPresent) {
            root->PushBackLibraryItem(clip);
            root->PushBackLibraryItem(inner);
            root->PushBackLibraryItem(pad);
        }

        auto instance = CLuMovieClipItem::New();
        instance->SetMovieClip(clip);
        const auto clipboard = c.clipboard == kNoSymbol ? Clipboard({Loose("Shape")}) : Clipboard({instance});
        const auto before = Library(*root);

        std::string afterDo;
        ASSERT_TRUE(
            DoUndoRedoUndo(*fixture.Doc(), new CPasteItem(fixture.Doc(), fixture.FirstPage(), clipboard), &afterDo))
            << c.what;
        EXPECT_EQ(Library(*root), before) << c.what;

        ASSERT_TRUE(fixture.History().Redo());
        const auto after = Library(*root);
        ASSERT_EQ(after.size(), before.size() + c.added) << c.what;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin() + c.added)) << c.what;
        if (c.added) {
            const std::set<std::shared_ptr<ILuObj>> added(after.begin(), after.begin() + c.added);
            EXPECT_EQ(added, (std::set<std::shared_ptr<ILuObj>>{clip, inner, pad})) << c.what;
        }
        for (const auto& hint : fixture.Hints())
            EXPECT_EQ(hint.libraryItemCountChanged, c.added != 0) << c.what << (hint.done ? " do" : " undo");
    }
}

// Exact undo of a new item and of a paste of the page's own items, over small documents.
TEST(ItemCommands, NewAndPasteUndoByteForByte)
{
    for (const auto& document : SmallDocuments()) {
        {
            CDocumentWithView fixture;
            document.build(fixture);
            auto text = CLuTextItem::New();
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(),
                                       new CNewItem(fixture.Doc(), cid_item_newtext, fixture.FirstPage(), text)))
                << document.what;
        }
        {
            CDocumentWithView fixture;
            document.build(fixture);
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(),
                                       new CPasteItem(fixture.Doc(), fixture.FirstPage(), PageOnClipboard(fixture))))
                << document.what;
        }
    }
}
