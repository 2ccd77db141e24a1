// Stacking order, recolouring, background and pre-scene items and edited-item swaps: what each
// leaves on the page both ways, what the view selects, refusals that change nothing, and
// exact undo.

#include "commands/PageItemCommands.h"

#include "PlacedItemKit.h"
#include "commands/GenericCommands.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSoundItem.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

namespace page_item_commands_test {

using namespace NLuCommand;
using namespace quillo_test;

namespace {

// Builds wxString elements so that EXPECT_EQ can compare the result directly with what Titles
// returns.
std::vector<wxString> V(std::initializer_list<const char*> titles)
{
    std::vector<wxString> v;
    for (const char* t : titles)
        v.emplace_back(t);
    return v;
}

// A page holding A, B and C.
struct SAbc : CDocumentWithView {
    // Items are appended, so A has index 0, B index 1 and C index 2. The orders passed to
    // CModifyPriority below count on these indices.
    SAbc()
    {
        for (const char* title : {"A", "B", "C"})
            PlaceRect(*FirstPage(), title);
    }
};

// A picture as the view makes backgrounds: from the first frame on, for good.
std::shared_ptr<CLuImageItem> NewPicture(int width = 4)
{
    // The width is the only thing a caller varies. A background test gives the new picture width 6
    // against the old one's 4, so the two also differ in content.
    auto picture = CLuImageItem::New();
    picture->SetImageAndSize(wxImage(width, 4));
    picture->SetStart(0);
    picture->SetFrameCount(32767);
    return picture;
}

}  // namespace

// Entry i of the order is the place that item i moves to, not the item to take from. With {1, 2,
// 0}, A goes to 1, B to 2 and C to 0, which gives C, A, B; read the other way round it would give
// B, C, A.
TEST(ModifyPriority, RotatesItemsAndUndoPutsThemBack)
{
    SAbc f;
    std::string afterDo;
    ASSERT_TRUE(DoUndoRedoUndo(
        *f.Doc(), new CModifyPriority(f.Doc(), cid_nomenu_change_timeline_order, f.FirstPage(), {1, 2, 0}), &afterDo));
    // DoUndoRedoUndo ends on an undo, so the original order is expected here, and a further redo
    // is needed to look at the done state.
    EXPECT_EQ(V({"A", "B", "C"}), Titles(*f.FirstPage()));
    ASSERT_TRUE(f.History().Redo());
    EXPECT_EQ(V({"C", "A", "B"}), Titles(*f.FirstPage()));
    // The last hint now belongs to the redo. Reordering reports a changed timeline list but names
    // no object to select.
    EXPECT_TRUE(f.Hints().back().tlItemListCountChanged);
    EXPECT_TRUE(f.Hints().back().changeLastClickPane);
    EXPECT_FALSE(f.Hints().back().objToSelect);
}

// An order that moves nothing still counts as a performed command: it can be undone and it marks
// the document, although the items stay where they were.
TEST(ModifyPriority, AnIdentityOrderIsStoredAndMarksTheDocument)
{
    SAbc f;
    ASSERT_TRUE(f.Doc()->SubmitCommand(new CModifyPriority(f.Doc(), cid_item_priority_head, f.FirstPage(), {0, 1, 2})));
    EXPECT_TRUE(f.History().CanUndo());
    EXPECT_TRUE(f.Doc()->IsModified());
    EXPECT_EQ(V({"A", "B", "C"}), Titles(*f.FirstPage()));
}

// Three items allow the targets 0 to 2, each used once. In {1, 1, 0} both A and B would land on 1
// and place 2 would stay empty, so the whole order is refused rather than partly applied.
TEST(ModifyPriority, OrdersThatNameNoItemOrRepeatATargetChangeNothing)
{
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"an index beyond the items", {3, 1, 2, 0}},
        {"a negative index", {-1, 1, 2}},
        {"a repeated target", {1, 1, 0}},
        {"two items sent to one place", {2, 2, 1}},
    };
    for (const auto& [what, order] : cases) {
        SCOPED_TRACE(what);
        // Each case gets a fresh document, so the history, the modified flag and the hints can
        // only come from that one order.
        SAbc f;
        const std::string before = ArchiveBytes(*f.Doc());
        EXPECT_FALSE(f.Doc()->SubmitCommand(
            new CModifyPriority(f.Doc(), cid_nomenu_change_timeline_order, f.FirstPage(), order)));
        EXPECT_EQ(before, ArchiveBytes(*f.Doc()));
        EXPECT_FALSE(f.History().CanUndo());
        EXPECT_FALSE(f.Doc()->IsModified());
        EXPECT_TRUE(f.Hints().empty());
    }
}

// The sound has no colour, so it must stay the same object at index 1, while the rectangle at
// index 0 gives way to a copy. Undo can then put the untouched original back.
TEST(ChangeColor, ReplacesOnlyColouredItemsByRecolouredCopies)
{
    CDocumentWithView f;
    auto rect = PlaceRect(*f.FirstPage(), "Rect");
    auto sound = CLuSoundItem::New();
    f.FirstPage()->PushBackItem(sound);
    const auto fill = CLuColorSolid::New();
    const auto selection = std::make_shared<LuObjSet>(LuObjSet{rect, sound});

    ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), new CChangeColor(f.Doc(), f.FirstPage(), selection, fill, 0)));
    // Pointer equality is meant: undo brings back the original rectangle itself, not an equal one.
    EXPECT_EQ(rect, f.FirstPage()->GetItemAt(0));
    ASSERT_TRUE(f.History().Redo());
    const auto copy = std::dynamic_pointer_cast<CLuRectItem>(f.FirstPage()->GetItemAt(0));
    ASSERT_TRUE(copy);
    EXPECT_NE(rect, copy);
    // The copy holds the very fill object that was passed in, and the original keeps its own
    // colour.
    EXPECT_EQ(fill, copy->GetColorAt(0));
    EXPECT_NE(fill, rect->GetColorAt(0));
    EXPECT_EQ(sound, f.FirstPage()->GetItemAt(1));
}

// Each selected object fails for a different reason: the sound is on the page but has no colour,
// and the rectangle has a colour but is not on the page. Neither leaves anything to replace.
TEST(ChangeColor, ASelectionWithoutColouredItemsGivesNoCommand)
{
    CDocumentWithView f;
    auto sound = CLuSoundItem::New();
    f.FirstPage()->PushBackItem(sound);
    auto elsewhere = CLuRectItem::New();  // coloured, but on no page
    const auto selection = std::make_shared<LuObjSet>(LuObjSet{sound, elsewhere});
    // The command is only queried and not submitted, so it can live on the stack.
    const CChangeColor command(f.Doc(), f.FirstPage(), selection, CLuColorSolid::New(), 0);
    EXPECT_FALSE(command.HasSomeEffect());
}

// A null item means removing the background. Doing so on a page without one is still stored as a
// step, and its undo selects the page.
TEST(BackgroundItem, RemovingAnEmptyBackgroundIsStoredAndLeavesItEmpty)
{
    CDocumentWithView f;
    ASSERT_TRUE(
        f.Doc()->SubmitCommand(new CBackgroundItem(f.Doc(), cid_page_delete_background, f.FirstPage(), nullptr)));
    EXPECT_TRUE(f.History().CanUndo());
    EXPECT_FALSE(f.FirstPage()->GetBackground());
    ASSERT_TRUE(f.History().Undo());
    EXPECT_FALSE(f.FirstPage()->GetBackground());
    EXPECT_EQ(AsLuObj(f.FirstPage()), f.Hints().back().objToSelect);
}

TEST(BackgroundItem, UndoSelectsTheItemItTookFromTheTimelineOtherwiseThePage)
{
    for (const bool fromTimeline : {true, false}) {
        SCOPED_TRACE(fromTimeline ? "from the timeline" : "a new item");
        SAbc f;
        f.FirstPage()->SetBackground(NewPicture());
        const auto old = f.FirstPage()->GetBackground();
        auto picture = NewPicture(6);
        // The list is now A, picture, B, C. The command has to take the picture out of it, and
        // undo has to put it back at index 1.
        if (fromTimeline)
            f.FirstPage()->InsertItemAt(1, picture);
        ASSERT_TRUE(
            DoUndoRedoUndo(*f.Doc(), new CBackgroundItem(f.Doc(), cid_nomenu_paste_item, f.FirstPage(), picture)));
        EXPECT_EQ(old, f.FirstPage()->GetBackground());
        const auto expected = fromTimeline ? AsLuObj(picture) : AsLuObj(f.FirstPage());
        EXPECT_EQ(expected, f.Hints().back().objToSelect);
        // Undo changes the number of timeline items only if the picture came from there.
        EXPECT_EQ(fromTimeline, f.Hints().back().tlItemListCountChanged);
        ASSERT_TRUE(f.History().Redo());
        EXPECT_EQ(picture, f.FirstPage()->GetBackground());
        // Both rounds end with the same titles: the picture has left the list in one and was not
        // in it in the other.
        EXPECT_EQ(V({"A", "B", "C"}), Titles(*f.FirstPage()));
        EXPECT_EQ(AsLuObj(f.FirstPage()), f.Hints().back().objToSelect);
    }
}

TEST(PresceneItem, IsPerformedAndAnnouncedButNeverStored)
{
    SAbc f;
    // This stored command gives the history one entry, against which the pre-scene commands can be
    // shown to add none.
    ASSERT_TRUE(f.Doc()->SubmitCommand(
        new CModifyPriority(f.Doc(), cid_nomenu_change_timeline_order, f.FirstPage(), {1, 0, 2})));
    // Clearing the flag left by the reordering makes the later IsModified check speak for the
    // pre-scene commands alone.
    f.Doc()->Modify(false);
    const size_t hints = f.Hints().size();
    const auto first = NewPicture();
    const auto second = NewPicture();
    f.Doc()->SubmitCommand(new CPresceneItem(f.Doc(), kPresceneCommandId, f.FirstPage(), first));
    f.Doc()->SubmitCommand(new CPresceneItem(f.Doc(), kPresceneCommandId, f.FirstPage(), second));
    EXPECT_EQ(second, f.FirstPage()->GetPrescene());
    EXPECT_TRUE(f.Doc()->IsModified());
    ASSERT_EQ(hints + 2, f.Hints().size());
    EXPECT_EQ(kPresceneCommandId, f.Hints().back().cmdId);
    EXPECT_EQ(1u, f.History().GetCommands().GetCount());

    // Undo goes straight to the reordering and leaves the second pre-scene item in place, since
    // the history knows nothing of it.
    ASSERT_TRUE(f.History().Undo());
    EXPECT_EQ(V({"A", "B", "C"}), Titles(*f.FirstPage()));
    EXPECT_EQ(second, f.FirstPage()->GetPrescene());
    EXPECT_FALSE(f.History().CanUndo());
}

TEST(ReplaceItemOnPage, UndoPutsTheVeryOldItemBackSelected)
{
    SAbc f;
    const auto old = f.FirstPage()->GetItemAt(1);
    // The edit is made on a copy, so the item on the page keeps its title until the command swaps
    // the two.
    auto edited = LuCreateCopy(old);
    edited->Set(NPropId::ip_Title, wxString("B edited"));
    ASSERT_TRUE(
        DoUndoRedoUndo(*f.Doc(), new CReplaceItemOnPage(f.Doc(), f.FirstPage(), edited, old, cid_item_edit_text)));
    EXPECT_EQ(old, f.FirstPage()->GetItemAt(1));
    EXPECT_EQ(AsLuObj(old), f.Hints().back().objToSelect);
    ASSERT_TRUE(f.History().Redo());
    EXPECT_EQ(edited, f.FirstPage()->GetItemAt(1));
    EXPECT_EQ(AsLuObj(edited), f.Hints().back().objToSelect);
}

// The item to be replaced is on no page, so the command finds no index to put the new one at and
// is refused.
TEST(ReplaceItemOnPage, AMissingItemChangesNothing)
{
    SAbc f;
    const auto stranger = CLuRectItem::New();
    const std::string before = ArchiveBytes(*f.Doc());
    EXPECT_FALSE(f.Doc()->SubmitCommand(
        new CReplaceItemOnPage(f.Doc(), f.FirstPage(), CLuRectItem::New(), stranger, cid_item_edit_dyntext)));
    EXPECT_EQ(before, ArchiveBytes(*f.Doc()));
    EXPECT_FALSE(f.History().CanUndo());
    EXPECT_TRUE(f.Hints().empty());
}

TEST(PageItemCommands, UndoExactlyOverSmallDocuments)
{
    for (const auto& document : SmallDocuments()) {
        SCOPED_TRACE(document.what);
        // Every command runs on a newly built copy of the document, which gives nine independent
        // runs for the three documents.
        for (int which = 0; which < 3; ++which) {
            CDocumentWithView f;
            document.build(f);
            const auto page = f.FirstPage();
            wxCommand* command = nullptr;
            if (which == 0) {
                // One of the documents has three items, so this order covers only its first two.
                // An order shorter than the list is accepted.
                command = new CModifyPriority(f.Doc(), cid_item_priority_tail, page, {1, 0});
            } else if (which == 1) {
                LuObjSet all;
                for (int i = 0; i < page->GetItemCount(); ++i)
                    all.insert(page->GetItemAt(i));
                auto fill = CLuColorGradL::New();
                command = new CChangeColor(f.Doc(), page, std::make_shared<LuObjSet>(all), fill, 0);
            } else {
                // The picture is not in the timeline, so this run covers the new-item path of the
                // background command.
                command = new CBackgroundItem(f.Doc(), cid_nomenu_paste_item, page, NewPicture());
            }
            EXPECT_TRUE(DoUndoRedoUndo(*f.Doc(), command)) << "command " << which;
        }
    }
}

}  // namespace page_item_commands_test
