// The view's arrangement commands through its command table: stacking, gathering and
// inverting with the selection following, grouping and ungrouping with their questions and
// refusals, masks, folders, alignment enabling, colour changes, and a piece of work end to
// end: bring to front, recolour, align, group, through the archive and back by undo.

#include "ViewTestKit.h"

#include "commands/CommandTestKit.h"

#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuVideoItem.h"
#include "resources/CommandIds.h"
#include "widgets/ColorPickerButton.h"

#include <cmath>
#include <gtest/gtest.h>
#include <wx/mstream.h>

using namespace quillo_test;

namespace {

// Drives the arrangement commands by menu id against a small page and checks page order, enabled
// state, prompts and undo. Pages are filled through their own methods rather than by commands, so
// the setup adds nothing to the undo history and an undo takes back the last command. Index 0 is
// the front of the stack, and a selection is a set of row paths: one number names an item, three
// name a unit within it. Rows shift as commands run, so tests usually select again before the next
// command. The answer to questions is set through prompts.yes, and the texts shown pile up in
// prompts until a test clears them.
class ArrangeTest : public CViewTest {
protected:
    // Plain rectangles named I0 ... on the page, in that order.
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto item = CLuRectItem::New();
            item->Init();
            item->Set(NPropId::ip_Title, wxString::Format("I%d", i));
            page->PushBackItem(item);
        }
    }
    // Joins the selected paths with single spaces in the selection map's own order, so rows 3 and
    // 4 read "[3] [4]" and an empty selection gives an empty string.
    std::string SelectedRows() const
    {
        std::string text;
        for (const auto& entry : *d.view->GetSelection_Page())
            text += (text.empty() ? "" : " ") + PathText(entry.first);
        return text;
    }
    // The whole document as archive bytes, so two states can be compared in full and not just by
    // titles.
    std::string Bytes() const { return ArchiveBytes(*d.doc); }
};

TEST_F(ArrangeTest, StackingCommandsReorderThePageAndTheSelectionFollows)
{
    struct Case {
        const char* what;
        int count;
        std::initializer_list<NSelection::Path> selected;
        int id;
        const char* titles;
        const char* selectedAfter;  // nullptr: not checked
    };
    // "backward" moves the block at rows 2 and 3 one place back, so I4 slips in before it and the
    // rows become 3 and 4. "gather" leaves I1 where it is and draws I4 up behind it. "invert"
    // reverses the selected items among the places they already hold: rows 1 and 4 swap while I2
    // and I3 between them stay. The unit path {1, 0, 0} does not count as a further item there.
    const Case cases[] = {
        {"backward", 7, {{2}, {3}}, cid_item_priority_back, "I0,I1,I4,I2,I3,I5,I6", "[3] [4]"},
        {"to the front packs", 6, {{1}, {4}}, cid_item_priority_head, "I1,I4,I0,I2,I3,I5", "[0] [1]"},
        {"gather", 6, {{1}, {4}}, cid_item_priority_continuous, "I0,I1,I4,I2,I3,I5", nullptr},
        {"invert four", 6, {{1}, {2}, {3}, {4}}, cid_item_priority_invert, "I0,I4,I3,I2,I1,I5", nullptr},
        {"invert with a unit selected",
         6,
         {{1}, {1, 0, 0}, {4}},
         cid_item_priority_invert,
         "I0,I4,I2,I3,I1,I5",
         nullptr},
    };
    for (const Case& c : cases) {
        page->RemoveAllItems();
        AddItems(c.count);
        // The path {1, 0, 0} in the last case needs a unit on item 1 to point at. The plain invert
        // case gets the unit too, without effect on its order.
        if (c.id == cid_item_priority_invert)
            std::static_pointer_cast<CLuRectItem>(page->GetItemAt(1))->AppendNewMoveUnit(10);
        SelectRows(c.selected);
        const std::string before = Titles();
        EXPECT_TRUE(Enabled(c.id)) << c.what;
        SendMenu(*d.view, c.id);
        EXPECT_EQ(Titles(), c.titles) << c.what;
        if (c.selectedAfter) {
            EXPECT_EQ(SelectedRows(), c.selectedAfter) << c.what;
        }
        // One undo has to restore the whole order, so a command that moves several items must be a
        // single entry in the history.
        d.doc->GetCommandProcessor()->Undo();
        EXPECT_EQ(Titles(), before) << c.what << " undone";
    }
}

TEST_F(ArrangeTest, StackingEnablersRefuseWhatWouldChangeNothingAndLockedItems)
{
    AddItems(4);
    std::static_pointer_cast<CLuRectItem>(page->GetItemAt(0))->AppendNewMoveUnit(10);
    struct Case {
        const char* what;
        std::initializer_list<NSelection::Path> selected;
        const char* enabled;  // cid_item_priority_head cid_item_priority_front cid_item_priority_back
                              // cid_item_priority_tail cid_item_priority_continuous cid_item_priority_invert
    };
    // The front item alone can go back or to the tail, but not further forward, and gathering or
    // inverting needs a second item: "001100". With rows 0 and 2, moving to the head still changes
    // something, because I2 would close up behind I0. Adding an item's own unit to it turns off
    // even the two backward commands.
    const Case cases[] = {
        {"the front item", {{0}}, "001100"},
        {"two apart", {{0}, {2}}, "111111"},
        {"an item and its own unit", {{0}, {0, 0, 0}}, "000000"},
        {"nothing", {}, "000000"},
    };
    // The order must match the digits of the enabled strings, since the loop below reads both with
    // the same index.
    const int ids[] = {cid_item_priority_head, cid_item_priority_front,      cid_item_priority_back,
                       cid_item_priority_tail, cid_item_priority_continuous, cid_item_priority_invert};
    for (const Case& c : cases) {
        SelectRows(c.selected);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Enabled(ids[k]), c.enabled[k] == '1') << c.what << " " << ids[k];
    }
    // Rows 0 and 2 allowed all six commands above, so the lock on I2 is the one difference: a
    // single locked item in the selection disables them all.
    page->GetItemAt(2)->Set(NPropId::ip_Locked, true);
    SelectRows({{0}, {2}});
    for (const int id : ids)
        EXPECT_FALSE(Enabled(id)) << "locked " << id;
}

TEST_F(ArrangeTest, GroupingAsksBeforeLosingAnimationAndRefusesVideo)
{
    AddItems(3);
    // A start frame set on one member is enough animation to bring up the question.
    page->GetItemAt(1)->Set(NPropId::ip_StartFrame, 5);
    SelectRows({{0}, {1}});
    EXPECT_TRUE(Enabled(cid_item_tie));
    prompts.yes = false;
    SendMenu(*d.view, cid_item_tie);
    EXPECT_EQ(prompts.questions,
              std::vector<std::string>{"Animation settings will be lost by grouping.\nAre you sure?"});
    EXPECT_EQ(page->GetItemCount(), 3) << "No leaves the page as it was";
    prompts.yes = true;
    // The question comes up again here; both copies are dropped by the clear before the ungrouping
    // check.
    SendMenu(*d.view, cid_item_tie);
    ASSERT_EQ(page->GetItemCount(), 2);
    const auto tied = std::dynamic_pointer_cast<CLuTiedItem>(page->GetItemAt(0));
    ASSERT_NE(tied, nullptr);
    EXPECT_EQ(tied->GetItemCount(), 2);

    SelectRows({{0}});
    EXPECT_TRUE(Enabled(cid_item_untie));
    // The unit is put on the group itself, which is what makes ungrouping ask.
    tied->AppendNewMoveUnit(10);
    prompts.questions.clear();
    prompts.yes = false;
    SendMenu(*d.view, cid_item_untie);
    EXPECT_EQ(prompts.questions,
              std::vector<std::string>{"When the group is unpicked, the setting of animation is lost.\nAre you sure?"});
    EXPECT_EQ(page->GetItemCount(), 2) << "No keeps the group";
    // The refused ungrouping left no command behind, so the last entry is the grouping and this
    // undo dissolves the group. The group made next is a new one without the unit.
    d.doc->GetCommandProcessor()->Undo();  // back to the three items, then group them again unanimated
    SelectRows({{0}, {1}});
    prompts.yes = true;
    SendMenu(*d.view, cid_item_tie);
    SelectRows({{0}});
    // I1 has its start frame back after the undo, so regrouping asked once more. Without this
    // clear, that question would fail the check for an empty list.
    prompts.questions.clear();
    SendMenu(*d.view, cid_item_untie);
    EXPECT_TRUE(prompts.questions.empty()) << "a group without animation is ungrouped without asking";
    EXPECT_EQ(page->GetItemCount(), 3);

    auto video = CLuVideoItem::New();
    page->PushBackItem(video);
    // Row 3 is the video, placed behind the three ungrouped rectangles. The refusal is a message
    // and not a question, so prompts.yes has no say in it.
    SelectRows({{0}, {3}});
    SendMenu(*d.view, cid_item_tie);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Videos cannot be grouped."});
    EXPECT_EQ(page->GetItemCount(), 4);
}

TEST_F(ArrangeTest, MasksFoldersAndAlignmentNeedTheRightSelection)
{
    AddItems(3);
    SelectRows({{1}});
    EXPECT_TRUE(Enabled(cid_item_makemask));
    SendMenu(*d.view, cid_item_makemask);
    EXPECT_TRUE(page->GetItemAt(1)->IsMask());
    SelectRows({{1}});
    EXPECT_FALSE(Enabled(cid_item_makemask)) << "already a mask";

    // Alignment: centring on the page needs one object, equal spacing three, the others two.
    struct Case {
        int id;
        bool one, two, three;
    };
    // Row 1 is a mask by now, and the selection of all three rows still counts as three objects
    // for equal spacing.
    for (const Case& c :
         {Case{cid_item_position_vcenter_page, true, true, true}, Case{cid_item_position_left, false, true, true},
          Case{cid_item_position_heqspace, false, false, true}}) {
        SelectRows({{0}});
        EXPECT_EQ(Enabled(c.id), c.one) << c.id;
        SelectRows({{0}, {2}});
        EXPECT_EQ(Enabled(c.id), c.two) << c.id;
        SelectRows({{0}, {1}, {2}});
        EXPECT_EQ(Enabled(c.id), c.three) << c.id;
    }
    SelectRows({{0}});
    EXPECT_FALSE(Enabled(cid_item_resize_restore)) << "a rectangle has no original size";

    // Folders: numbers 1 and 5 on the page give the new one 6, at frame 0 for one frame.
    for (const int number : {1, 5}) {
        auto folder = CLuFolderItem::New();
        folder->SetSelfFolderNumber(number);
        page->PushBackItem(folder);
    }
    EXPECT_TRUE(Enabled(cid_item_newfolder));
    EXPECT_TRUE(Enabled(cid_tl_folders_open_all));
    SendMenu(*d.view, cid_item_newfolder);
    const auto added = std::dynamic_pointer_cast<CLuFolderItem>(page->GetItemAt(0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Get(NPropId::ip_FolderSelfNumber), 6);
    EXPECT_EQ(added->Get(NPropId::ip_StartFrame), 0);
    EXPECT_EQ(added->Get(NPropId::ip_LifeTime), 1);
    // Empties the log, so that the next Take returns just what closing the folders wrote.
    d.frame->log.Take();
    SendMenu(*d.view, cid_tl_folders_close_all);
    EXPECT_EQ(d.frame->log.Take(), std::vector<std::string>{"folders closed"});
    // With the timeline hidden, both folder commands that were enabled above are disabled, though
    // the page is unchanged.
    d.frame->timeline.shown = false;
    EXPECT_FALSE(Enabled(cid_item_newfolder));
    EXPECT_FALSE(Enabled(cid_tl_folders_open_all));
}

TEST_F(ArrangeTest, AFolderInAPropertyChangeBringsItsContentsAlong)
{
    // I0, folder 3 holding I1 and I2, then I3 outside it; an empty folder 4 at the end.
    AddItems(4);
    auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(3);
    page->InsertItemAt(1, folder);
    // Inserting the folder at index 1 pushed I1 and I2 to indexes 2 and 3. Membership rests on the
    // folder's number in the item, with depth 1 for one level down.
    for (const int i : {2, 3}) {
        page->GetItemAt(i)->Set(NPropId::ip_FolderNumber, 3);
        page->GetItemAt(i)->Set(NPropId::ip_FolderDepth, 1);
    }
    auto empty = CLuFolderItem::New();
    empty->SetSelfFolderNumber(4);
    page->PushBackItem(empty);
    ASSERT_EQ(Titles().substr(0, 3), "I0,");

    // The set is extended in place: three objects go in, and folder 3 adds I1 and I2 to make five.
    // The empty folder adds nothing, and I0 stays as a plain item.
    auto objects = std::make_shared<NLuCommand::LuObjSet>(NLuCommand::LuObjSet{folder, page->GetItemAt(0), empty});
    d.view->AddObjInFolder(page, objects);
    const NLuCommand::LuObjSet expected{page->GetItemAt(0), folder, page->GetItemAt(2), page->GetItemAt(3), empty};
    EXPECT_TRUE(*objects == expected) << objects->size() << " objects";
    EXPECT_EQ(objects->count(page->GetItemAt(4)), 0u) << "I3 lies outside the folder";
}

TEST_F(ArrangeTest, ColourDescriptionsBecomeFills)
{
    PICKER_COLOR_INFO solid;
    solid.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    solid.colour = wxColour(0x11, 0x22, 0x33);
    solid.alpha = 0x80;
    const auto fill = std::dynamic_pointer_cast<CLuColorSolid>(CMainView::CLuColorFromColorInfo(solid));
    ASSERT_NE(fill, nullptr);
    // Alpha is the top byte, followed by blue, green and red: 0x80, 0x33, 0x22, 0x11.
    EXPECT_EQ(static_cast<std::uint32_t>(fill->Get(NPropId::ip_ColorValue)), 0x80332211u);
    solid.type = PICKER_COLOR_INFO::SOLID;
    EXPECT_EQ(
        static_cast<std::uint32_t>(std::dynamic_pointer_cast<CLuColorSolid>(CMainView::CLuColorFromColorInfo(solid))
                                       ->Get(NPropId::ip_ColorValue)),
        0xFF332211u)
        << "kind 0 is opaque whatever the alpha";

    PICKER_COLOR_INFO linear;
    linear.type = PICKER_COLOR_INFO::LINEAR;
    linear.colour = *wxRED;
    linear.colour2 = *wxBLUE;
    // The picker gives the angle in radians and the fill keeps degrees, so π/2 becomes 90. The
    // tolerance below covers the rounding to float.
    linear.radian = static_cast<float>(M_PI / 2);
    const auto gradient = std::dynamic_pointer_cast<CLuColorGradL>(CMainView::CLuColorFromColorInfo(linear));
    ASSERT_NE(gradient, nullptr);
    EXPECT_NEAR(gradient->Get(NPropId::ip_Rotation), 90.0, 1e-3);
    // A kind the conversion does not handle yields a null fill, so callers must check the result.
    linear.type = static_cast<PICKER_COLOR_INFO::TYPE>(7);
    EXPECT_EQ(CMainView::CLuColorFromColorInfo(linear), nullptr);
}

// Rectangles C (front), A and B: bring A and B to the front, give them a vertical gradient,
// align their left edges and group them; the archive holds the group at the front, and undoing
// the four steps gives the first bytes back.
TEST_F(ArrangeTest, APieceOfWorkFromStackingToGroupingSurvivesTheArchiveAndUndoesToTheStart)
{
    // Page order is C, A, B. The differing positions give the left alignment something to change.
    const std::pair<const char*, double> rects[] = {{"C", 300}, {"A", 100}, {"B", 180}};
    for (auto [title, x] : rects) {
        auto item = CLuRectItem::New();
        item->Init();
        item->Set(NPropId::ip_Title, wxString(title));
        item->SetPos({x, x});
        page->PushBackItem(item);
    }
    // Taken before the first command, as the state the four undos must reach.
    const std::string original = Bytes();

    SelectRows({{1}, {2}});
    SendMenu(*d.view, cid_item_priority_head);
    EXPECT_EQ(Titles(), "A,B,C");
    PICKER_COLOR_INFO linear;
    linear.type = PICKER_COLOR_INFO::LINEAR;
    linear.colour = *wxRED;
    linear.colour2 = *wxBLUE;
    linear.radian = static_cast<float>(M_PI / 2);
    SelectRows({{0}, {1}});
    d.view->DoChangeColorCommand(0, linear);
    SelectRows({{0}, {1}});
    SendMenu(*d.view, cid_item_position_left);
    SelectRows({{0}, {1}});
    SendMenu(*d.view, cid_item_tie);
    // Stacking, colour, alignment and grouping are one entry apiece. The undo loop at the end
    // relies on this count.
    EXPECT_EQ(d.doc->GetCommandProcessor()->GetCommands().GetCount(), 4u);

    // Through the archive into a document of its own.
    const std::string saved = Bytes();
    auto* copy = dynamic_cast<CQuilloDocument*>(m.manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(copy, nullptr);
    // The stream reads from the string's own buffer without copying it, so saved must outlive the
    // reading.
    wxMemoryInputStream in(saved.data(), saved.size());
    copy->ReadRoot(in);
    const auto reread = copy->GetDocRoot()->GetPageAt(0);
    ASSERT_EQ(reread->GetItemCount(), 2);
    const auto group = std::dynamic_pointer_cast<CLuTiedItem>(reread->GetItemAt(0));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetItemCount(), 2);
    // The left edges are compared with each other and not with a fixed number, so the test does
    // not settle which position the alignment picks.
    std::vector<double> lefts;
    for (int i = 0; i < 2; ++i) {
        const auto member = std::dynamic_pointer_cast<CLuRectItem>(group->GetItemAt(i));
        ASSERT_NE(member, nullptr);
        const auto fill = std::dynamic_pointer_cast<CLuColorGradL>(member->GetColorAt(0));
        ASSERT_NE(fill, nullptr) << i;
        EXPECT_NEAR(fill->Get(NPropId::ip_Rotation), 90.0, 1e-3);
        lefts.push_back(member->GetBoundingRect().Left());
    }
    EXPECT_NEAR(lefts[0], lefts[1], 1e-6);
    EXPECT_EQ(reread->GetItemAt(1)->Get(NPropId::ip_Title), "C");
    // Marks the copy as unmodified, so that closing it does not ask about saving.
    copy->Modify(false);

    // Undoes in reverse: the group, the alignment, the colours, then the stacking. Comparing bytes
    // also catches a leftover fill or position that the titles would not show.
    for (int i = 0; i < 4; ++i)
        d.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(Bytes(), original);
}

}  // namespace
