// The command base: undo names of the command ids, what Do and Undo tell the document and its
// views (and when they keep quiet), the set of objects handed out once after the first do,
// and the page-icon reset.

#include "CommandTestKit.h"
#include "ScriptedCommand.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using quillo_test::CDocumentWithView;
using quillo_test::CScriptedCommand;

TEST(CommandBase, NamesEachCommandByItsIdAndLeavesUnknownIdsUnnamed)
{
    const struct {
        long id;
        const char* name;
    } cases[] = {
        {cid_prescene, "New Page"},
        {cid_page_new, "New Page"},
        {cid_nomenu_change_properties, "Change Property"},
        {cid_add_item, "Add Item"},
        {cid_item_position_right, "Right End"},
        {cid_item_position_first, ""},
        {cid_item_position_last, ""},
        {0, ""},
        {-cid_prescene, ""},
        {cid_change_current_page, ""},
    };
    CDocumentWithView fixture;
    for (const auto& c : cases) {
        EXPECT_EQ(NLuCommand::GetCommandString(c.id), c.name) << c.id;
        CScriptedCommand command(fixture.Doc(), {c.id});
        EXPECT_EQ(command.GetName(), c.name) << c.id;
        EXPECT_TRUE(command.CanUndo());
    }
}

TEST(CommandBase, ReachesItsDocumentAndTheDocumentRoot)
{
    CDocumentWithView fixture;
    CScriptedCommand command(fixture.Doc(), {cid_nomenu_change_properties});
    EXPECT_EQ(command.Doc(), fixture.Doc());
    EXPECT_EQ(command.Data(), fixture.Root());
    EXPECT_EQ(command.GetCmdId(), cid_nomenu_change_properties);
}

TEST(CommandBase, TellsTheViewsDoneAfterDoAndRedoAndNotDoneAfterUndo)
{
    CDocumentWithView fixture;
    auto* command = new CScriptedCommand(fixture.Doc(), {cid_nomenu_change_properties});
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(command));
    fixture.Doc()->Modify(false);
    ASSERT_TRUE(fixture.History().Undo());
    EXPECT_TRUE(fixture.Doc()->IsModified());
    fixture.Doc()->Modify(false);
    ASSERT_TRUE(fixture.History().Redo());
    EXPECT_TRUE(fixture.Doc()->IsModified());

    ASSERT_EQ(fixture.Hints().size(), 3u);
    const bool expected[] = {true, false, true};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fixture.Hints()[i].done, expected[i]) << i;
        EXPECT_EQ(fixture.Hints()[i].command, command) << i;
        // The scripted command answers IsPageReplaced with the flag it was asked with.
        EXPECT_EQ(fixture.Hints()[i].pageReplaced, expected[i]) << i;
        // Every other query keeps the base's answer.
        EXPECT_FALSE(fixture.Hints()[i].objToSelect);
        EXPECT_FALSE(fixture.Hints()[i].objsToSelectJustAfter);
        EXPECT_FALSE(fixture.Hints()[i].propertyPaneRebuild || fixture.Hints()[i].libraryItemCountChanged ||
                     fixture.Hints()[i].valueOnTLItemListChanged || fixture.Hints()[i].changeLastClickPane);
    }
}

// What a first do that answers false leaves behind: only the pre-scene command marks the
// document and tells the views whatever it answers.
TEST(CommandBase, ADoThatChangesNothingStaysQuietUnlessItIsThePreSceneCommand)
{
    const struct {
        long id;
        bool doAnswer;
        bool modified;
        bool told;
        bool kept;
    } cases[] = {
        {cid_nomenu_change_properties, false, false, false, false},
        {cid_prescene, false, true, true, false},
        {cid_prescene, true, true, true, true},
        {cid_nomenu_change_properties, true, true, true, true},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        auto* command = new CScriptedCommand(fixture.Doc(), {c.id, true, c.doAnswer});
        const auto token = command->Token();
        EXPECT_EQ(fixture.Doc()->SubmitCommand(command), c.doAnswer) << c.id << " " << c.doAnswer;
        EXPECT_EQ(fixture.Doc()->IsModified(), c.modified) << c.id << " " << c.doAnswer;
        EXPECT_EQ(fixture.Hints().size(), c.told ? 1u : 0u) << c.id << " " << c.doAnswer;
        EXPECT_EQ(!token.expired(), c.kept) << c.id << " " << c.doAnswer;
    }
}

TEST(CommandBase, AnUndoThatChangesNothingStaysQuietAndKeepsTheCommand)
{
    CDocumentWithView fixture;
    auto* command = new CScriptedCommand(fixture.Doc(), {cid_prescene, true, true, false});
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(command));
    fixture.Doc()->Modify(false);

    EXPECT_FALSE(fixture.History().Undo());
    EXPECT_FALSE(fixture.Doc()->IsModified());
    EXPECT_EQ(fixture.Hints().size(), 1u);
    EXPECT_EQ(fixture.History().GetCurrentCommand(), command);
}

namespace {

class CSelectsOnce : public NLuCommand::CCommandWithObjsToSelectJustAfter {
public:
    explicit CSelectsOnce(const std::shared_ptr<ILuObj>& object) { ObjsToSelect().insert(object); }
};

}  // namespace

TEST(CommandBase, HandsOutTheObjectsToSelectJustAfterOnce)
{
    const std::shared_ptr<ILuObj> rect = CLuRectItem::New();
    CSelectsOnce command(rect);
    const auto first = command.Impl();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, NLuCommand::LuObjSet{rect});
    EXPECT_FALSE(command.Impl());
}

TEST(CommandBase, InvalidatesTheIconOfAPageAndOfNothingElse)
{
    const wxImage icon(4, 3);
    auto page = CLuPage::New();
    page->SetIcon(icon);
    EXPECT_TRUE(InvalidateImageIcon(page));
    EXPECT_EQ(page->GetIcon(), nullptr);

    page->SetIcon(icon);
    EXPECT_TRUE(InvalidateImageIcon(std::shared_ptr<ILuItemOwner>(page)));
    EXPECT_EQ(page->GetIcon(), nullptr);

    page->SetIcon(icon);
    EXPECT_TRUE(InvalidateImageIcon(std::shared_ptr<ILuObj>(page)));
    EXPECT_EQ(page->GetIcon(), nullptr);

    EXPECT_FALSE(InvalidateImageIcon(std::shared_ptr<ILuObj>(CLuRectItem::New())));
    EXPECT_FALSE(InvalidateImageIcon(std::shared_ptr<ILuItemOwner>(CLuTiedItem::New())));
    EXPECT_FALSE(InvalidateImageIcon(std::shared_ptr<ILuObj>()));
    EXPECT_FALSE(InvalidateImageIcon(std::shared_ptr<CLuPage>()));
}
