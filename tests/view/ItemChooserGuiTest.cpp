// The add-item and new-library choosers and the dynamic text dialog in real windows: what
// they answer for each choice, that the document window is disabled while a chooser runs,
// and the fields of the dynamic text items they build.

#include "model/items/LuDynamicTextItem.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "support/GuiTestKit.h"
#include "toolbox/FrameWindowDisabler.h"
#include "view/dialogs/AddItemDialog.h"
#include "view/dialogs/NewDynamicTextDialog.h"
#include "widgets/ColorPickerButton.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

using namespace NPropId;
using quillo_test::ClickOn;
using quillo_test::CWhileModal;
using quillo_test::PumpEvents;

namespace {

// Runs the add-item and new-library choosers and the dynamic text dialog modally and answers them
// from inside. A CWhileModal made before the blocking call gets a callback that reads and works
// the open dialog, then presses the button that ends it. What the callback sees goes into locals
// captured by reference, which the test checks once ShowModal or DoDialog has returned. The
// fixture supplies the document frame used as parent, and a hidden frame that CFrameWindowDisabler
// must know while the dialogs run.
class Choosers : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        hidden = new wxFrame(nullptr, wxID_ANY, "hidden parent");
        // The document frame is a child of the hidden one, so destroying the hidden frame in
        // TearDown takes this one with it. It needs no document or view, as only its window is
        // used.
        document =
            new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "document", wxPoint(20, 20), wxSize(300, 200));
        document->Show();
        CFrameWindowDisabler::SetHiddenParentFrame(hidden);
        PumpEvents(50);
    }
    void TearDown() override
    {
        // The disabler is told to forget the frame before the frame goes, so that it holds no
        // pointer to a destroyed window.
        CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
        hidden->Destroy();
        // Destroy on a top-level window puts off the deletion until events are handled, so the
        // loop runs before the base class tears down.
        PumpEvents(20);
        CGuiTest::TearDown();
    }

    // Searches direct children only and answers the first radio box, or null when there is none.
    wxRadioBox* RadioOf(wxDialog* dialog)
    {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* radio = wxDynamicCast(child, wxRadioBox))
                return radio;
        return nullptr;
    }

    wxFrame* hidden = nullptr;
    wxDocChildFrame* document = nullptr;
};

}  // namespace

// Each row opens one chooser and gives the row to pick, the button to press and the expected
// answer. Picking row 2 and cancelling must still answer 0, so a pick counts only with OK.
TEST_F(Choosers, AnswerTheChosenRowOnOKAndNothingOnCancel)
{
    const struct {
        const char* what;
        bool library;
        int row;  // -1: leave untouched
        int button;
        int result, selection;
    } cases[] = {
        {"add item, OK untouched: image", false, -1, wxID_OK, wxID_OK, 0},
        {"add item, Video then Cancel", false, 2, wxID_CANCEL, wxID_CANCEL, 0},
        {"new library, Flip Animation then OK", true, 2, wxID_OK, wxID_OK, 2},
        {"new library, Drawing Pad then OK", true, 1, wxID_OK, wxID_OK, 1},
    };
    for (const auto& c : cases) {
        // Starts as false, so the check after the call fails if the callback never ran.
        bool disabledWhileShown = false;
        wxString title;
        CWhileModal run([&](wxDialog* dialog) {
            title = dialog->GetTitle();
            disabledWhileShown = !document->IsEnabled();
            wxRadioBox* radio = RadioOf(dialog);
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->GetSelection(), 0);
            if (c.row >= 0) {
                // Setting the selection from code sends no radio box event, so the dialog has to
                // take the row from the box itself.
                radio->SetSelection(c.row);
                PumpEvents(50);
            }
            if (std::string(c.what).find("Flip") != std::string::npos) {
                PumpEvents(200);
                EXPECT_TRUE(quillo_test::SaveScreenshot(dialog, "new_library_chooser.png"));
            }
            quillo_test::PressButton(dialog, c.button);
        });
        // The selection starts at -1, which no case expects, so the 0 of an untouched chooser has
        // to come from the dialog.
        int result = 0, selection = -1;
        if (c.library) {
            CAddLibraryDialog dialog;
            result = dialog.ShowModal(document);
            selection = dialog.GetItemSelection();
        } else {
            CAddItemDialog dialog;
            result = dialog.ShowModal(document);
            selection = dialog.GetItemSelection();
        }
        EXPECT_EQ(title, c.library ? "New Library" : "Add Item") << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(selection, c.selection) << c.what;
        EXPECT_TRUE(disabledWhileShown) << c.what;
        EXPECT_TRUE(document->IsEnabled()) << c.what;
    }
}

TEST_F(Choosers, ANewAddressItemHasTheFixedFieldsOfItsKind)
{
    wxString title;
    std::shared_ptr<CLuDynamicTextItem> item;
    {
        CWhileModal run([&](wxDialog* dialog) {
            title = dialog->GetTitle();
            PumpEvents(200);
            EXPECT_TRUE(quillo_test::SaveScreenshot(dialog, "dynamic_text_address.png"));
            quillo_test::PressButton(dialog, wxID_OK);
        });
        item = NNewDynamicTextDialog::DoDialog(document, 1);
    }
    EXPECT_EQ(title, "New - Address Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Get(ip_DynVarName), "_atena");
    EXPECT_EQ(item->Get(ip_DynVarType), 1);
    // The item's own font name and the font name of its letter are separate fields: here "gothic"
    // and "Arial".
    EXPECT_EQ(item->Get(ip_DynFontName), "gothic");
    EXPECT_EQ(item->Get(ip_PositionF_X), 100);
    EXPECT_EQ(item->Get(ip_PositionF_Y), 50);
    EXPECT_EQ(item->Get(ip_SizeF_X), 200);
    EXPECT_EQ(item->Get(ip_SizeF_Y), 100);
    EXPECT_EQ(item->Get(ip_OrgSizeF_X), 200);
    EXPECT_EQ(item->Get(ip_OrgSizeF_Y), 100);
    const auto letter = item->GetLetter();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Get(ip_LetterFontName), "Arial");
    // The letter's offset is minus half the item's size: 200 / 2 gives -100 across and 100 / 2
    // gives -50 down.
    EXPECT_EQ(letter->Get(ip_PositionF_X), -100);
    EXPECT_EQ(letter->Get(ip_PositionF_Y), -50);
    EXPECT_EQ(letter->Get(ip_LetterFontHeight), 16);
    EXPECT_EQ(letter->Get(ip_LetterFontStyle), 0);
    EXPECT_EQ(letter->Get(ip_ForeColor), 0);
    EXPECT_EQ(letter->Get(ip_Alpha), 255);

    CWhileModal cancel([](wxDialog* dialog) { quillo_test::PressButton(dialog, wxID_CANCEL); });
    EXPECT_EQ(NNewDynamicTextDialog::DoDialog(document, 2), nullptr);
}

TEST_F(Choosers, TheThirdFontEntryAndTheStylesRoundTripThroughTheEditDialog)
{
    std::shared_ptr<CLuDynamicTextItem> made;
    {
        CWhileModal choose([&](wxDialog* dialog) {
            auto* d = dynamic_cast<CDynamicTextDialogBase*>(dialog);
            // A failed ASSERT inside the callback leaves only the callback, so the test goes on
            // after the dialog call.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->GetFontList()->GetCount(), 3u);
            quillo_test::FocusTopLevel(dialog);
            d->GetFontList()->SetSelection(2);  // "Mincho"
            ClickOn(d->GetBoldBox());
            PumpEvents(100);
            d->GetColourButton()->SetColor(wxColour(0, 0, 255));
            quillo_test::PressButton(dialog, wxID_OK);
        });
        made = NNewDynamicTextDialog::DoDialog(document, 2);
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Get(ip_DynFontName), "Mincho");
    EXPECT_EQ(made->Get(ip_DynVarName), "_message");
    // The font picked in the list goes to the item alone; the letter keeps "Arial".
    EXPECT_EQ(made->GetLetter()->Get(ip_LetterFontName), "Arial");
    EXPECT_EQ(made->GetLetter()->Get(ip_LetterFontStyle), 1);
    // Colours are stored with blue in the high byte: wxColour(0, 0, 255) becomes 255 << 16, which
    // is 0xFF0000.
    EXPECT_EQ(made->GetLetter()->Get(ip_ForeColor), 0xFF0000);

    // Placed and sized on the page since, with an animation: editing keeps all of it.
    made->Set(ip_PositionF_X, 321.0);
    made->Set(ip_SizeF_X, 50.0);
    // 75 differs from both the size of 50 and the 200 of a new item, so the checks below can tell
    // where the edited value came from.
    made->Set(ip_OrgSizeF_X, 75.0);
    made->InsertAlphaUnitAt(0, CLuAlphaUnit::New());
    const auto letterBefore = made->GetLetter();
    wxString shownFont, title;
    // Neither checked nor unchecked, so only a value read from the dialog can pass.
    wxCheckBoxState shownBold = wxCHK_UNDETERMINED;
    CWhileModal reopen([&](wxDialog* dialog) {
        auto* d = dynamic_cast<CDynamicTextDialogBase*>(dialog);
        ASSERT_NE(d, nullptr);
        title = dialog->GetTitle();
        shownFont = d->GetFontList()->GetStringSelection();
        shownBold = d->GetBoldBox()->Get3StateValue();
        EXPECT_EQ(d->GetVarNameField(), nullptr);  // only plain variable fields show the name
        quillo_test::PressButton(dialog, wxID_OK);
    });
    // Given an item instead of a kind number, DoDialog opens for editing and answers a new item.
    const auto edited = NNewDynamicTextDialog::DoDialog(document, made);
    EXPECT_EQ(title, "Edit - Message Item");
    EXPECT_EQ(shownFont, "Mincho");
    EXPECT_EQ(shownBold, wxCHK_CHECKED);
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, made);
    EXPECT_EQ(edited->Get(ip_DynFontName), "Mincho");
    EXPECT_EQ(edited->GetLetter()->Get(ip_LetterFontName), "Arial");
    EXPECT_EQ(edited->GetLetter()->Get(ip_ForeColor), 0xFF0000);
    EXPECT_EQ(edited->Get(ip_PositionF_X), 321);
    EXPECT_EQ(edited->Get(ip_SizeF_X), 50);
    // The original size is not carried over: 75 becomes the 200 by 100 of a new item, while
    // position, size and the alpha unit stay.
    EXPECT_EQ(edited->Get(ip_OrgSizeF_X), 200);
    EXPECT_EQ(edited->Get(ip_OrgSizeF_Y), 100);
    EXPECT_EQ(edited->GetAlphaUnitCount(), 1);
    // The edited item is untouched.
    EXPECT_EQ(made->GetLetter(), letterBefore);
    EXPECT_EQ(made->Get(ip_OrgSizeF_X), 75);
}

TEST_F(Choosers, APlainVariableFieldShowsKeepsAndStoresItsVariableName)
{
    auto item = CLuDynamicTextItem::New();
    item->Set(ip_DynVarType, 0);
    item->Set(ip_DynVarName, wxString("score"));
    // An untouched field keeps its name, and a typed one loses the blanks at both ends: "
    // total_points " is stored as "total_points".
    const struct {
        const char* typed;  // nullptr: leave the field as shown
        const char* stored;
    } cases[] = {{nullptr, "score"}, {"  total_points ", "total_points"}, {"", ""}};
    for (const auto& c : cases) {
        wxString shown, title;
        CWhileModal run([&](wxDialog* dialog) {
            auto* d = dynamic_cast<CDynamicTextDialogBase*>(dialog);
            ASSERT_NE(d, nullptr);
            title = dialog->GetTitle();
            ASSERT_NE(d->GetVarNameField(), nullptr);
            shown = d->GetVarNameField()->GetValue();
            if (c.typed) {
                quillo_test::FocusTopLevel(dialog);
                // The click puts the keyboard focus in the field, since the keys below go to
                // whichever window has it.
                ClickOn(d->GetVarNameField());
                PumpEvents(50);
                std::system("xdotool key --clearmodifiers ctrl+a BackSpace >/dev/null 2>&1");
                // With no characters to type, the field is left as the BackSpace cleared it.
                if (*c.typed)
                    std::system(("xdotool type --delay 20 '" + std::string(c.typed) + "' >/dev/null 2>&1").c_str());
                // The keys come from another process through the window system, so they must be
                // handled before OK reads the field.
                PumpEvents(150);
            }
            quillo_test::PressButton(dialog, wxID_OK);
        });
        const auto edited = NNewDynamicTextDialog::DoDialog(document, item);
        EXPECT_EQ(title, "Edit - Variable item");
        EXPECT_EQ(shown, "score");
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->Get(ip_DynVarName), c.stored) << (c.typed ? c.typed : "(untouched)");
        // Every pass edits the same item, so it must still hold "score" for the next one to show
        // it.
        EXPECT_EQ(item->Get(ip_DynVarName), "score");
    }
}
