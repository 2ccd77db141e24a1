// The interaction entry dialog in a real window: which rows each event and action choice
// shows, loading and reading back every kind of interaction, and OK kept disabled while the
// dialog would give an interaction that cannot play.

#include "EditViewKit.h"
#include "support/GuiTestKit.h"
#include "commands/KeyTable.h"
#include "commands/dialogs/ScriptUnitDlg.h"
#include "model/owners/LuLibrarySymbols.h"

namespace {

using namespace quillo_test;
using namespace NScriptUnitObj;
using Ids = SDlgEditScriptSettingControlTypes;

// Fixture with a document of the first page plus two more, whose known ids 7002 and 7003 let tests
// name a page directly. Tests open a dialog through Open, drive its controls by id, and read the
// result back with GetScriptUnit.
class ScriptUnitDlg : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // Has to come before a dialog is opened: the tests rely on key 65 being found in the table
        // and key 7 not.
        NKeyTable::InstallKeyNames();
        for (int i = 2; i <= 3; ++i) {
            auto page = CLuPage::New();
            page->Init();
            page->Set(NPropId::ip_Title, wxString::Format("Page%d", i));
            page->Set(NPropId::ip_ObjectId, 7000 + i);
            doc.Root()->PushBackPage(page);
        }
    }
    // Puts back the table that was installed before the test gave the commands' own.
    const NLuCommand::CScopedKeyNameTable restoreKeyNames{nullptr};

    // The dialog made and shown over no parent, with the entry loaded when one is given.
    template <class Dialog>
    std::unique_ptr<Dialog> Open(const CScriptUnit* entry = nullptr, std::shared_ptr<CLuPageOwner> owner = nullptr)
    {
        // Owner and entry are handed over before Prepare, and a null entry opens the dialog as for
        // a new interaction. The dialog is shown without a modal loop, so the test goes on at
        // once; pending events are pumped first so that the controls have settled when they are
        // read. The caller owns the dialog, which goes away with the pointer.
        auto dialog = std::make_unique<Dialog>();
        dialog->SetPageOwner(owner ? owner : std::shared_ptr<CLuPageOwner>(doc.Root()));
        dialog->SetScriptUnit(entry);
        dialog->Prepare(nullptr);
        dialog->Show();
        PumpEvents(30);
        return dialog;
    }

    CScriptUnit Entry(const SScriptAction& action, const SScriptEvent& event) const
    {
        return CScriptUnit(doc.Root(), action, event);
    }

    // Outlives the dialogs that use its pages, since those are locals of the test bodies and are
    // destroyed before the fixture.
    CDocumentWithView doc;
};

bool OkEnabled(wxWindow* dialog)
{
    return dialog->FindWindow(wxID_OK)->IsEnabled();
}

// Whether the control is there and shown.
bool Shown(wxWindow* dialog, int id)
{
    // A control the dialog lacks counts as not shown, so a test that needs it to be absent must
    // check FindWindow for null itself. IsShown reads the control's own flag, so the answer does
    // not depend on whether the dialog is on the screen.
    wxWindow* control = dialog->FindWindow(id);
    return control && control->IsShown();
}

TEST_F(ScriptUnitDlg, EachChoiceShowsOnlyTheRowsItNeeds)
{
    // Both dialogs stay open through the loops, so a combination is reached from the one before
    // it. This also catches a row that fails to hide again, such as the URL rows when the action
    // goes from 4 to 5.
    auto pageDialog = Open<CDlgScriptUnitPage>();
    auto itemDialog = Open<CDlgScriptUnitItem>();
    for (int action = 0; action < 7; ++action) {
        for (int event = 0; event < 4; ++event) {
            SCOPED_TRACE(testing::Message() << "event " << event << ", action " << action);
            Choose(pageDialog.get(), Ids::id_EventType, event);
            Choose(pageDialog.get(), Ids::id_ActionType, action);
            EXPECT_EQ(Shown(pageDialog.get(), Ids::id_FrameCount), event == 2);
            EXPECT_EQ(Shown(pageDialog.get(), Ids::id_KeyCode), event == 3);
            EXPECT_EQ(pageDialog->IsRowShown(Ids::id_KeyCode), event == 3);
            EXPECT_EQ(Shown(pageDialog.get(), Ids::id_AbsPage), action == 0);
            EXPECT_EQ(Shown(pageDialog.get(), Ids::id_BrowserTarget), action == 4);
            EXPECT_EQ(Shown(pageDialog.get(), Ids::id_BrowserURL), action == 4);
            // The item dialog has three events (click, roll over, roll out), so choice 3, the page
            // dialog's key event, is left out for it.
            if (event < 3) {
                Choose(itemDialog.get(), Ids::id_EventType, event);
                Choose(itemDialog.get(), Ids::id_ActionType, action);
                EXPECT_EQ(itemDialog->FindWindow(Ids::id_FrameCount), nullptr);
                EXPECT_EQ(itemDialog->FindWindow(Ids::id_KeyCode), nullptr);
                EXPECT_EQ(Shown(itemDialog.get(), Ids::id_AbsPage), action == 0);
                EXPECT_EQ(Shown(itemDialog.get(), Ids::id_BrowserTarget), action == 4);
                EXPECT_EQ(Shown(itemDialog.get(), Ids::id_BrowserURL), action == 4);
            }
        }
    }
    // A shown row gets room: the dialog grows with the URL rows.
    Choose(pageDialog.get(), Ids::id_ActionType, 5);
    // Action 5 needs no extra row and action 4 shows two. The loops left the event at 3 for both
    // measurements, so the difference in height comes from the action alone.
    const int withoutRows = pageDialog->GetSize().y;
    Choose(pageDialog.get(), Ids::id_ActionType, 4);
    EXPECT_GT(pageDialog->GetSize().y, withoutRows);
    // One at a time on the screen: both stand at the same place.
    itemDialog->Hide();
    Choose(pageDialog.get(), Ids::id_EventType, 3);
    PumpEvents(400);
    EXPECT_TRUE(SaveScreenshot(pageDialog.get(), "script_unit_page_url.png"));
    pageDialog->Hide();
    itemDialog->Show();
    Choose(itemDialog.get(), Ids::id_ActionType, 4);
    PumpEvents(400);
    EXPECT_TRUE(SaveScreenshot(itemDialog.get(), "script_unit_item_url.png"));
}

void ExpectSame(const CScriptUnit& expected, const CScriptUnit& actual)
{
    // Field by field with EXPECT, so one run reports all the fields that differ.
    EXPECT_EQ(actual.GetAction().code, expected.GetAction().code);
    EXPECT_EQ(actual.GetAction().number, expected.GetAction().number);
    EXPECT_EQ(actual.GetAction().text, expected.GetAction().text);
    EXPECT_EQ(actual.GetAction().object, expected.GetAction().object);
    EXPECT_EQ(actual.GetEvent().code, expected.GetEvent().code);
    EXPECT_EQ(actual.GetEvent().number, expected.GetEvent().number);
    EXPECT_EQ(actual.GetEvent().text, expected.GetEvent().text);
    EXPECT_EQ(actual.GetEvent().condition, expected.GetEvent().condition);
}

TEST_F(ScriptUnitDlg, EveryActionAndEventReadsBackAsItWasLoaded)
{
    // The URL and target are user text and come back as typed, with no cut and no escaping.
    const wxString url = wxString::FromUTF8("http://example.org/ä?q=\"a\"&r='b'\\n") + wxString('x', 600);
    // One action for each of the seven choices; the three relative moves differ only in their
    // number. Page 7003 is the last page, so a dialog that ignored the entry and stayed on the
    // first page would be noticed.
    const SScriptAction actions[] = {
        SScriptAction::AbsolutePage(7003),
        SScriptAction::RelativePage(0),
        SScriptAction::RelativePage(-1),
        SScriptAction::RelativePage(1),
        SScriptAction::Browse("my frame", url),
        SScriptAction::Stop(),
        SScriptAction::Play(),
    };
    // The frame must not be 0, because a stored frame 0 loads as the top of the page and would not
    // show the frame choice. The key must be one the table names, or OK would be disabled.
    const SScriptEvent pageEvents[] = {SScriptEvent::OnEndOfPage(""), SScriptEvent::OnTopOfPage(""),
                                       SScriptEvent::OnFrame(7, ""), SScriptEvent::OnKey(65, "")};
    const SScriptEvent itemEvents[] = {SScriptEvent::OnClick(""), SScriptEvent::OnRollOver(""),
                                       SScriptEvent::OnRollOut("")};
    // Every action with every event of both dialogs.
    for (size_t a = 0; a < std::size(actions); ++a) {
        for (const SScriptEvent& event : pageEvents) {
            const CScriptUnit entry = Entry(actions[a], event);
            SCOPED_TRACE(entry.ToString(doc.Root()).utf8_string());
            auto dialog = Open<CDlgScriptUnitPage>(&entry);
            EXPECT_TRUE(OkEnabled(dialog.get()));
            ExpectSame(entry, dialog->GetScriptUnit());
        }
        for (const SScriptEvent& event : itemEvents) {
            const CScriptUnit entry = Entry(actions[a], event);
            SCOPED_TRACE(entry.ToString(doc.Root()).utf8_string());
            auto dialog = Open<CDlgScriptUnitItem>(&entry);
            ExpectSame(entry, dialog->GetScriptUnit());
        }
    }
}

TEST_F(ScriptUnitDlg, AFrameThatIsNoNumberIsTheTopOfThePage)
{
    // Each of these texts is stored as a frame event with number 0. Loading that entry again
    // selects choice 1, the top of the page, instead of choice 2, the frame.
    for (const char* typed : {"0", "x", ""}) {
        SCOPED_TRACE(typed);
        auto dialog = Open<CDlgScriptUnitPage>();
        Choose(dialog.get(), Ids::id_EventType, 2);
        dialog->SetControlString(Ids::id_FrameCount, typed);
        const CScriptUnit stored = dialog->GetScriptUnit();
        EXPECT_EQ(stored.GetEvent().code, et_Frame);
        EXPECT_EQ(stored.GetEvent().number, 0);
        auto again = Open<CDlgScriptUnitPage>(&stored);
        EXPECT_EQ(again->GetEventChoice(), 1);
    }
    auto dialog = Open<CDlgScriptUnitPage>();
    Choose(dialog.get(), Ids::id_EventType, 2);
    // Leading digits count and the text after them is dropped, giving 12.
    dialog->SetControlString(Ids::id_FrameCount, "12 frames");
    EXPECT_EQ(dialog->GetScriptUnit().GetEvent().number, 12);
}

TEST_F(ScriptUnitDlg, ANewEntryStartsOnTheFirstPageWithTheUrlPreset)
{
    auto dialog = Open<CDlgScriptUnitPage>();
    EXPECT_EQ(dialog->GetControlString(Ids::id_BrowserURL), "http://");
    EXPECT_EQ(dialog->GetControlString(Ids::id_BrowserTarget), "");
    EXPECT_EQ(dialog->GetComboSel(Ids::id_AbsPage), 0);
    EXPECT_EQ(dialog->GetComboSel(Ids::id_KeyCode), 0);
    EXPECT_EQ(dialog->GetActionChoice(), 0);
    EXPECT_EQ(dialog->GetEventChoice(), 0);
    EXPECT_TRUE(OkEnabled(dialog.get()));
    // Row 0 of the page list stands for the first page, and what is stored is that page's object
    // id, not the row.
    EXPECT_EQ(dialog->GetScriptUnit().GetAction().number, doc.FirstPage()->Get(NPropId::ip_ObjectId));
}

TEST_F(ScriptUnitDlg, AnUnknownActionLoadsAsAMoveToTheChosenPage)
{
    const CScriptUnit entry = Entry(SScriptAction::UserScript("gotoAndPlay(3);"), SScriptEvent::OnClick(""));
    auto dialog = Open<CDlgScriptUnitItem>(&entry);
    EXPECT_EQ(dialog->GetActionChoice(), 0);
    // Rows follow the order of the pages, so row 1 is the second page, 7002. The entry read back
    // is a plain page move; the script it was loaded with is gone.
    Pick(dialog.get(), Ids::id_AbsPage, 1);
    const SScriptAction stored = dialog->GetScriptUnit().GetAction();
    EXPECT_EQ(stored.code, ea_AbsolutePage);
    EXPECT_EQ(stored.number, 7002);
}

TEST_F(ScriptUnitDlg, OkStaysDisabledUntilAMissingPageOrKeyIsChosen)
{
    struct SCase {
        const char* what;
        CScriptUnit entry;
        int pick;  // the combo box that makes it whole
    } cases[] = {
        {"a page that is gone", Entry(SScriptAction::AbsolutePage(9999), SScriptEvent::OnEndOfPage("")),
         Ids::id_AbsPage},
        {"a key the table does not name", Entry(SScriptAction::Stop(), SScriptEvent::OnKey(7, "")), Ids::id_KeyCode},
    };
    for (SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = Open<CDlgScriptUnitPage>(&c.entry);
        // With no row to match the stored page or key, the box is left without a selection (-1)
        // instead of falling back to row 0, which would silently change the entry.
        EXPECT_EQ(dialog->GetComboSel(c.pick), -1);
        EXPECT_FALSE(OkEnabled(dialog.get()));
        // The default button does not close it either.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        // A disabled button takes no clicks, so the event is sent to its handler by hand. As a
        // command event it travels up to the dialog, which must refuse it and stay open.
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        EXPECT_TRUE(dialog->IsShown());
        Pick(dialog.get(), c.pick, 2);
        EXPECT_TRUE(OkEnabled(dialog.get()));
    }
    // A key event with no key, and a move to a page when the owner has none.
    auto dialog = Open<CDlgScriptUnitPage>();
    // The key is cleared while the end-of-page event is chosen. It blocks OK once the key event
    // needs it, and stops mattering when the event goes back to 0.
    Pick(dialog.get(), Ids::id_KeyCode, -1);
    Choose(dialog.get(), Ids::id_EventType, 3);
    EXPECT_FALSE(OkEnabled(dialog.get()));
    Choose(dialog.get(), Ids::id_EventType, 0);
    EXPECT_TRUE(OkEnabled(dialog.get()));

    // An empty clip as owner leaves the starting action, a move to a page, with no page to choose.
    // Action 5, the stop, needs none, so OK comes back.
    auto noPages = Open<CDlgScriptUnitItem>(nullptr, CLuMovieClip::New());
    EXPECT_FALSE(OkEnabled(noPages.get()));
    Choose(noPages.get(), Ids::id_ActionType, 5);
    EXPECT_TRUE(OkEnabled(noPages.get()));
}

}  // namespace
