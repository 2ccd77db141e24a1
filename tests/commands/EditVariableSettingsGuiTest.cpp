// The variable editor in a real window: nothing submitted without a change, new variables
// with ids from the clock, rows edited in place through the unit dialog, how values are
// shown, the undoable "Set Variables" command that OK submits, and a width that shows the
// whole title.

#include "EditViewKit.h"
#include "commands/dialogs/EditVariableSettings.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"

#include <optional>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

using namespace quillo_test;
using namespace NEditVariableSettings;

using Row = std::tuple<wxString, int, double>;

// Runs the variable editor on a real document with the main view faked. A test fills the document
// root with Give, calls EditVarSettings, which stays modal, and drives it from a CWhileModal
// callback. That callback receives both the editor and the unit dialog opened over it, and
// VariableDialog tells them apart. Afterwards the test compares Variables(), the submitted command
// ids and the undo history, all reached through the shared doc and view.
class EditVariables : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // The fake view reports this set as the library pane's selection but returns a null active
        // object for that pane, so the root is reachable there only through the selection.
        view.library = {doc.Root()};
        // A fixed clock makes the ids of new variables predictable. The value still fits the
        // signed int in which ids are held.
        m_clock.emplace([] { return 1800000000u; });
    }
    void TearDown() override
    {
        m_clock.reset();
        CGuiTest::TearDown();
    }

    // Writes straight to the model without a command, so the undo history stays empty and a test
    // can tell what the dialog itself submitted.
    void Give(const std::vector<Row>& rows)
    {
        for (const auto& [name, id, value] : rows) {
            auto variable = CLuVariable::New();
            variable->Set(NPropId::ip_VariableName, name);
            variable->Set(NPropId::ip_VariableId, id);
            variable->Set(NPropId::ip_VariableDefaultValue, value);
            // Inserting at the current count appends, so variable i is also row i of the dialog's
            // list.
            doc.Root()->InsertVariableAt(doc.Root()->GetVariableCount(), variable);
        }
    }
    // Copies names, ids and values out of the model, so a list taken before a command stays
    // comparable after it.
    std::vector<Row> Variables() const
    {
        std::vector<Row> rows;
        for (int i = 0; i < doc.Root()->GetVariableCount(); ++i) {
            const auto v = doc.Root()->GetVariableAt(i);
            rows.emplace_back(v->Get(NPropId::ip_VariableName), v->Get(NPropId::ip_VariableId),
                              v->Get(NPropId::ip_VariableDefaultValue));
        }
        return rows;
    }

    CDocumentWithView doc;
    // Declared after doc because it keeps a reference to it; members are destroyed in reverse
    // order.
    CFakeEditView view{doc};

private:
    // Optional so that the clock is replaced only between SetUp and TearDown, not from the
    // fixture's construction.
    std::optional<CScopedClock> m_clock;
};

// Gives null for the unit dialog, which is how the callbacks know which of the two dialogs is
// asking.
CDialog* VariableDialog(wxDialog* dialog)
{
    return dynamic_cast<CDialog*>(dialog);
}

// Uses a tool of the dialog's tool bar as a click on it would.
void UseTool(wxDialog* dialog, int id)
{
    wxToolBar* tools = VariableDialog(dialog)->GetToolBar();
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(tools);
    // The handler runs inside this call. When Add or Edit opens the unit dialog, the callback is
    // entered again and answers it before UseTool returns, so callers can read the list straight
    // away.
    tools->GetEventHandler()->ProcessEvent(event);
    PumpEvents(20);
}

bool ToolEnabled(wxDialog* dialog, int id)
{
    // Lets pending events run first, so that the state read reflects a selection made just before.
    PumpEvents(30);
    return VariableDialog(dialog)->GetToolBar()->GetToolEnabled(id);
}

void SelectRow(wxDialog* dialog, long row)
{
    VariableDialog(dialog)->GetListCtrl()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The rows as the list shows them: name and value.
std::vector<std::pair<wxString, wxString>> Shown(wxDialog* dialog)
{
    wxListCtrl* list = VariableDialog(dialog)->GetListCtrl();
    std::vector<std::pair<wxString, wxString>> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

// The text fields of the unit dialog: name, then value.
std::vector<wxTextCtrl*> Fields(wxDialog* dialog)
{
    std::vector<wxTextCtrl*> fields;
    // Children come in creation order, and that order is what makes the first field the name and
    // the second the value.
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = wxDynamicCast(child, wxTextCtrl))
            fields.push_back(text);
    return fields;
}

// Answers the unit dialog with the name and value, or cancels it when the name is null.
void Answer(wxDialog* dialog, const char* name, const char* value)
{
    if (!name) {
        PressButton(dialog, wxID_CANCEL);
        return;
    }
    const auto fields = Fields(dialog);
    ASSERT_EQ(fields.size(), 2u);
    // The name may hold non-ASCII letters such as those of "Größe" and needs decoding; the values
    // are plain ASCII digits.
    fields[0]->SetValue(wxString::FromUTF8(name));
    fields[1]->SetValue(value);
    PressButton(dialog, wxID_OK);
}

TEST_F(EditVariables, OkWithoutAChangeOrAfterAddingAndDeletingSubmitsNothing)
{
    Give({{"score", 40000, 0.0}});
    {
        CWhileModal modal([](wxDialog* dialog) { PressButton(dialog, wxID_OK); });
        EditVarSettings(view);
    }
    bool disabledWithoutRow = false, enabledWithRow = false;
    {
        CWhileModal modal([&](wxDialog* dialog) {
            if (!VariableDialog(dialog))
                return Answer(dialog, "tmp", "1");
            // Read before any row is selected: both tools must be off, not just one.
            disabledWithoutRow = !ToolEnabled(dialog, id_Remove) && !ToolEnabled(dialog, id_Edit);
            UseTool(dialog, id_Add);
            // "score" is row 0, so the variable just added is row 1. Removing it brings the list
            // back to its starting content, which must count as no change.
            SelectRow(dialog, 1);
            enabledWithRow = ToolEnabled(dialog, id_Remove) && ToolEnabled(dialog, id_Edit);
            UseTool(dialog, id_Remove);
            PressButton(dialog, wxID_OK);
        });
        EditVarSettings(view);
    }
    EXPECT_TRUE(disabledWithoutRow);
    EXPECT_TRUE(enabledWithRow);
    EXPECT_TRUE(view.submitted.empty());
    EXPECT_TRUE(doc.History().GetCommands().empty());
}

TEST_F(EditVariables, TheDialogIsWideEnoughForItsWholeTitleInABoldCaption)
{
    int width = 0, least = 0, titleText = 0;
    wxString title;
    {
        CWhileModal modal([&](wxDialog* dialog) {
            title = dialog->GetTitle();
            width = dialog->GetSize().x;
            least = VariableDialog(dialog)->TitleWidth();
            // Captions are often drawn bold and so wider than the dialog's own font, hence the
            // measurement in bold.
            const wxFont bold = dialog->GetFont().Bold();
            dialog->GetTextExtent(title, &titleText, nullptr, nullptr, nullptr, &bold);
            PressButton(dialog, wxID_CANCEL);
        });
        EditVarSettings(view);
    }
    EXPECT_EQ(title, "Edit Variable Name and Default Value");
    EXPECT_GT(least, titleText) << "room beside the title for the caption's buttons";
    EXPECT_GE(width, least);
}

TEST_F(EditVariables, AddedVariablesGetConsecutiveIdsAndUndoBringsTheOldListBack)
{
    Give({{"score", 40000, 0.0}});
    const std::vector<Row> before = Variables();
    std::vector<std::pair<wxString, wxString>> shown;
    {
        // One answer per Add, taken in turn through asked. The values cover a whole number, a
        // fraction that 16.16 can't hold exactly, and a negative one that it can.
        const char* answers[][2] = {{"lives", "3"}, {"speed", "0.1"}, {"Größe", "-2.25"}};
        int asked = 0;
        CWhileModal modal([&](wxDialog* dialog) {
            if (!VariableDialog(dialog)) {
                Answer(dialog, answers[asked][0], answers[asked][1]);
                ++asked;
                return;
            }
            for (int i = 0; i < 3; ++i)
                UseTool(dialog, id_Add);
            shown = Shown(dialog);
            PumpEvents(300);
            EXPECT_TRUE(SaveScreenshot(dialog, "variables.png"));
            PressButton(dialog, wxID_OK);
        });
        EditVarSettings(view);
    }
    // The list shows whole values without decimals and others with three.
    const std::vector<std::pair<wxString, wxString>> expectedShown = {
        {"score", "0"}, {"lives", "3"}, {"speed", "0.100"}, {wxString::FromUTF8("Größe"), "-2.250"}};
    EXPECT_EQ(shown, expectedShown);
    // Three additions make a single command, so one undo takes them all back.
    ASSERT_EQ(view.submitted, std::vector<long>{cid_nomenu_variables});
    const auto after = Variables();
    ASSERT_EQ(after.size(), 4u);
    // The clock stands still, so the second and third ids can't come from the time alone: they
    // have to count on from the ids already taken.
    EXPECT_EQ(std::get<1>(after[1]), 1800000000);
    EXPECT_EQ(std::get<1>(after[2]), 1800000001);
    EXPECT_EQ(std::get<1>(after[3]), 1800000002);
    // 0.1 * 65536 is 6553.6, which is no whole number, so the stored value may be off by up to one
    // step of 1/65536. -2.25 gives exactly -147456 and is compared without tolerance.
    EXPECT_NEAR(std::get<2>(after[2]), 0.1, 1.0 / 65536);
    EXPECT_EQ(std::get<2>(after[3]), -2.25);

    ASSERT_TRUE(doc.History().Undo());
    EXPECT_EQ(Variables(), before);
    ASSERT_TRUE(doc.History().Redo());
    EXPECT_EQ(Variables(), after);
}

TEST_F(EditVariables, EditOpensTheRowAndReplacesItInPlaceKeepingItsId)
{
    // 0.1 is held as the nearest 16.16 number, which the field shows as 0.10.
    Give({{"a", 40000, 1.0}, {"b", 40001, 2.5}, {"c", 40002, 0.1}});
    // Read back from the model because the stored value is only near 0.1, and the final comparison
    // is exact.
    const double c = std::get<2>(Variables()[2]);
    std::vector<wxString> offered;
    std::vector<std::pair<wxString, wxString>> afterCancel;
    {
        int asked = 0;
        CWhileModal modal([&](wxDialog* dialog) {
            if (!VariableDialog(dialog)) {
                for (wxTextCtrl* field : Fields(dialog))
                    offered.push_back(field->GetValue());
                // Step 0 renames and revalues "b", step 1 cancels, and step 2 accepts "c"
                // untouched.
                const int step = asked++;
                if (step == 0)
                    Answer(dialog, "bee", "7");
                else if (step == 1)
                    Answer(dialog, nullptr, nullptr);
                else
                    PressButton(dialog, wxID_OK);
                return;
            }
            SelectRow(dialog, 1);
            UseTool(dialog, id_Edit);
            // No new selection is made before this second Edit: the replaced row has to stay
            // selected, and its fields must offer "bee" and 7.00.
            UseTool(dialog, id_Edit);
            afterCancel = Shown(dialog);
            SelectRow(dialog, 2);
            UseTool(dialog, id_Edit);
            PressButton(dialog, wxID_OK);
        });
        EditVarSettings(view);
    }
    // The fields show two decimals even for whole values, unlike the list.
    EXPECT_EQ(offered, (std::vector<wxString>{"b", "2.50", "bee", "7.00", "c", "0.10"}));
    EXPECT_EQ(afterCancel, (std::vector<std::pair<wxString, wxString>>{{"a", "1"}, {"bee", "7"}, {"c", "0.100"}}));
    ASSERT_EQ(view.submitted, std::vector<long>{cid_nomenu_variables});
    // The untouched value keeps its precision.
    EXPECT_EQ(Variables(), (std::vector<Row>{{"a", 40000, 1.0}, {"bee", 40001, 7.0}, {"c", 40002, c}}));
}

}  // namespace
