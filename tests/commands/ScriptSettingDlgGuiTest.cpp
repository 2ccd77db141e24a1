// The interaction list of selected items and pages in a real window: what it starts with, the
// list buttons and their enabling, entries added and edited through the entry dialog, and the
// one undoable command that OK submits.

#include "EditViewKit.h"
#include "PlacedItemKit.h"
#include "commands/KeyTable.h"
#include "commands/dialogs/ScriptSettingDlg.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"

#include <wx/listbox.h>

namespace {

using namespace quillo_test;
using namespace NScriptUnitObj;
using Ids = SDlgEditScriptSettingControlTypes;

class ScriptSettingDlg : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        NKeyTable::InstallKeyNames();
    }
    // Puts back the table that was installed before the test gave the commands' own.
    const NLuCommand::CScopedKeyNameTable restoreKeyNames{nullptr};

    CDocumentWithView doc;
    CFakeEditView view{doc};
};

// Appends a unit of the action and event to the owner.
void AddUnit(ILuScriptUnitOwner& owner, int action, int event, int eventNumber = 0)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(NPropId::ip_ScriptType, action);
    unit->Set(NPropId::ip_ScriptTrigger, event);
    unit->Set(NPropId::ip_ScriptTriggerParamI, eventNumber);
    owner.InsertScriptUnitAt(owner.GetScriptUnitCount(), unit);
}

// (action, trigger, trigger number) of each of the owner's units, in order.
std::vector<std::tuple<int, int, int>> Units(const ILuScriptUnitOwner& owner)
{
    std::vector<std::tuple<int, int, int>> units;
    for (int i = 0; i < owner.GetScriptUnitCount(); ++i) {
        const auto unit = owner.GetScriptUnitAt(i);
        units.emplace_back(unit->Get(NPropId::ip_ScriptType), unit->Get(NPropId::ip_ScriptTrigger),
                           unit->Get(NPropId::ip_ScriptTriggerParamI));
    }
    return units;
}

wxListBox* ListOf(wxDialog* dialog)
{
    return wxDynamicCast(dialog->FindWindow(Ids::id_List), wxListBox);
}

bool Enabled(wxDialog* dialog, int id)
{
    return dialog->FindWindow(id)->IsEnabled();
}

TEST_F(ScriptSettingDlg, ItemsWithDifferentInteractionsStartEmptyAndOkRemovesThemAll)
{
    auto a = PlaceRect(*doc.FirstPage(), "A");
    auto b = PlaceRect(*doc.FirstPage(), "B");
    AddJump(*a, doc.FirstPage()->Get(NPropId::ip_ObjectId));
    AddUnit(*b, ea_Stop, et_RollOver);
    view.timeline = {a, b};
    const std::string before = ArchiveBytes(*doc.Doc());

    int rows = -1;
    {
        CWhileModal modal([&](wxDialog* dialog) {
            rows = ListOf(dialog)->GetCount();
            PressButton(dialog, wxID_CANCEL);
        });
        EditScriptSettings(view, CDlgEditScriptSetting::kind_Items);
    }
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(view.submitted.empty());

    {
        // Without a single selected page there is nothing to apply the list to.
        view.page = nullptr;
        CWhileModal modal([&](wxDialog* dialog) { PressButton(dialog, wxID_OK); });
        EditScriptSettings(view, CDlgEditScriptSetting::kind_Items);
        EXPECT_TRUE(view.submitted.empty());
        view.page = doc.FirstPage();
    }
    {
        CWhileModal modal([&](wxDialog* dialog) { ClickOn(dialog->FindWindow(wxID_OK)); });
        EditScriptSettings(view, CDlgEditScriptSetting::kind_Items);
    }
    ASSERT_EQ(view.submitted, std::vector<long>{cid_item_edit_script});
    EXPECT_EQ(doc.Hints().back().cmdId, cid_item_edit_script);
    // The page holds changed copies in place of both items.
    EXPECT_EQ(doc.FirstPage()->GetItemAt(0)->GetScriptUnitCount(), 0);
    EXPECT_EQ(doc.FirstPage()->GetItemAt(1)->GetScriptUnitCount(), 0);
    ASSERT_TRUE(doc.History().Undo());
    EXPECT_TRUE(SameBytes("undo", before, ArchiveBytes(*doc.Doc())));
    EXPECT_EQ(Units(*doc.FirstPage()->GetItemAt(1)),
              (std::vector<std::tuple<int, int, int>>{{ea_Stop, et_RollOver, 0}}));
}

TEST_F(ScriptSettingDlg, UpAndDownMoveTheSelectedRowAndKeepItSelected)
{
    auto a = PlaceRect(*doc.FirstPage(), "A");
    AddJump(*a, doc.FirstPage()->Get(NPropId::ip_ObjectId));
    AddUnit(*a, ea_Stop, et_RollOver);
    AddUnit(*a, ea_Play, et_RollOut);
    // A selected motion of the item stands for the item.
    view.timeline = {AddMove(*a, 50, 60)};

    std::vector<std::string> failures;
    const auto check = [&](bool ok, const char* what) {
        if (!ok)
            failures.push_back(what);
    };
    {
        CWhileModal modal([&](wxDialog* dialog) {
            wxListBox* list = ListOf(dialog);
            check(list->GetCount() == 3, "the item's three interactions are listed");
            PumpEvents(30);
            check(!Enabled(dialog, Ids::id_Edit) && !Enabled(dialog, Ids::id_Remove), "no row: Edit, Delete disabled");
            list->SetSelection(0);
            PumpEvents(30);
            check(!Enabled(dialog, Ids::id_Up) && Enabled(dialog, Ids::id_Down), "first row: Up disabled");
            PressButton(dialog, Ids::id_Down);
            check(list->GetSelection() == 1, "the moved row stays selected after Down");
            list->SetSelection(2);
            PumpEvents(30);
            check(Enabled(dialog, Ids::id_Up) && !Enabled(dialog, Ids::id_Down), "last row: Down disabled");
            PressButton(dialog, Ids::id_Up);
            check(list->GetSelection() == 1, "the moved row stays selected after Up");
            PumpEvents(300);
            check(SaveScreenshot(dialog, "script_setting_items.png"), "screenshot");
            PressButton(dialog, wxID_OK);
        });
        EditScriptSettings(view, CDlgEditScriptSetting::kind_Items);
    }
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    ASSERT_EQ(view.submitted, std::vector<long>{cid_item_edit_script});
    const int page = doc.FirstPage()->Get(NPropId::ip_ObjectId);
    // Jump, stop, play became stop, jump, play, then stop, play, jump; moved entries keep
    // what they held (the jump has no trigger).
    EXPECT_EQ(Units(*doc.FirstPage()->GetItemAt(0)),
              (std::vector<std::tuple<int, int, int>>{
                  {ea_Stop, et_RollOver, 0}, {ea_Play, et_RollOut, 0}, {ea_AbsolutePage, 0, 0}}));
    EXPECT_EQ(JumpOf(*doc.FirstPage()->GetItemAt(0), 2), page);
}

TEST_F(ScriptSettingDlg, PagesGetEntriesAddedAndEditedInTheEntryDialog)
{
    auto second = CLuPage::New();
    second->Init();
    second->Set(NPropId::ip_ObjectId, 7002);
    doc.Root()->PushBackPage(second);
    for (const auto& page : {doc.FirstPage(), second})
        AddUnit(*page, ea_Stop, et_EndOfPage);
    view.pages = {doc.FirstPage(), second};
    const std::string before = ArchiveBytes(*doc.Doc());

    int entryDialogs = 0;
    std::vector<wxString> rowTexts;
    {
        CWhileModal modal([&](wxDialog* dialog) {
            if (auto* entry = dynamic_cast<CDlgScriptUnit*>(dialog)) {
                if (entryDialogs++ == 0) {
                    // Add: play when "B" is pressed.
                    Choose(dialog, Ids::id_EventType, 3);
                    entry->SetComboSel(Ids::id_KeyCode, 16);
                    Choose(dialog, Ids::id_ActionType, 6);
                } else {
                    // Edit of the first row: the stop at the end of the page becomes a move
                    // to the next page.
                    if (entry->GetActionChoice() == 5 && entry->GetEventChoice() == 0)
                        Choose(dialog, Ids::id_ActionType, 3);
                }
                PressButton(dialog, wxID_OK);
                return;
            }
            wxListBox* list = ListOf(dialog);
            PressButton(dialog, Ids::id_Add);
            list->SetSelection(0);
            PressButton(dialog, Ids::id_Edit);
            for (unsigned i = 0; i < list->GetCount(); ++i)
                rowTexts.push_back(list->GetString(i));
            PressButton(dialog, wxID_OK);
        });
        EditScriptSettings(view, CDlgEditScriptSetting::kind_Pages);
    }
    EXPECT_EQ(entryDialogs, 2);
    EXPECT_EQ(rowTexts, (std::vector<wxString>{"When reached the end of page Move to next page",
                                               "Pressed 'B' on keyboard Replay"}));
    ASSERT_EQ(view.submitted, std::vector<long>{cid_page_edit_script});
    const std::vector<std::tuple<int, int, int>> expected = {{ea_RelativePage, et_EndOfPage, 0},
                                                             {ea_Play, et_KeyPress, 66}};
    EXPECT_EQ(Units(*doc.Root()->GetPageAt(0)), expected);
    EXPECT_EQ(Units(*doc.Root()->GetPageAt(1)), expected);
    ASSERT_TRUE(doc.History().Undo());
    EXPECT_TRUE(SameBytes("undo", before, ArchiveBytes(*doc.Doc())));
}

}  // namespace
