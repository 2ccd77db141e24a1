// The text item dialog in a real window, typed into and styled through the keyboard and mouse
// of the test display: what the item holds after OK, what a mixed selection shows, when Bold is
// offered, styling at the caret, and the edit variant.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "model/items/LuTextItem.h"
#include "model/store/PropId.h"
#include "toolbox/WindowUtils.h"
#include "view/dialogs/FontStyleQuery.h"
#include "view/dialogs/NewTextDialog.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ColorPickerDialog.h"
#include "widgets/LuSpinCtrl.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>

using namespace NPropId;
using quillo_test::ClickOn;
using quillo_test::CWhileModal;
using quillo_test::PumpEvents;

namespace {

// Arguments reach the shell as they stand, so callers quote what needs quoting. The call waits for
// xdotool to end, then pumps events so that the window has handled the input before the test looks
// at it.
void Xdotool(const std::string& arguments)
{
    std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str());
    PumpEvents(150);
}

// The text stands in single quotes, so spaces and shell characters arrive literally, but the text
// itself must not hold a single quote. The delay is 40 ms between keystrokes.
void TypeText(const std::string& text)
{
    Xdotool("type --delay 40 '" + text + "'");
}

// Takes one or more xdotool key names separated by spaces and presses them in order: "Home
// shift+Right" goes to the line start, then selects one letter.
void Keys(const std::string& keys)
{
    Xdotool("key --clearmodifiers " + keys);
}

// Picks red in the palette that the colour button opens.
bool AnswerPalette(wxDialog* dialog)
{
    // False tells the callback that this is some other dialog, so one callback can serve both the
    // text dialog and the palette opened from it.
    if (!wxDynamicCast(dialog, CColorPickerDialog))
        return false;
    // The result confirms the choice of button: the test later expects the colour button to hold
    // *wxRED.
    wxWindow* red = dialog->FindWindow(CColorPickerDialog::ID_COLOR_BUTTON_START + 24);
    EXPECT_NE(red, nullptr);
    if (red)
        ClickOn(red);
    // True even if the button was missing, because the dialog was still a palette and must not be
    // handled as the text dialog.
    return true;
}

// Chooses a face in the face list as a choice from its drop-down list arrives.
void ChooseFace(CTextDialogBase2* dialog, const wxString& face)
{
    wxComboBox* list = dialog->GetFaceList();
    // Selecting from code sends no event in wxWidgets, so the dialog would not notice the new face
    // without the event built below. A failed assertion leaves this helper but not its caller.
    ASSERT_TRUE(list->SetStringSelection(face)) << face;
    wxCommandEvent chosen(wxEVT_COMBOBOX, CTextDialogBase2::id_FaceList);
    chosen.SetEventObject(list);
    chosen.SetString(face);
    chosen.SetInt(list->GetSelection());
    // Handled synchronously, so the dialog has reacted to the face when this call returns.
    list->GetEventHandler()->ProcessEvent(chosen);
    PumpEvents(50);
}

// Types a size into the size box as the user would.
void TypeSize(CTextDialogBase2* dialog, int points)
{
    ClickOn(dialog->GetSizeCtrl());
    PumpEvents(100);
    // Selects the old number so that the typed digits replace it instead of being added to it. The
    // focus stays in the size box afterwards, so callers must go back to the contents before
    // typing text.
    Keys("ctrl+a");
    TypeText(std::to_string(points));
}

// Brings the dialog to the front of the keyboard focus first, since xdotool's keys go to the
// focused window. The click may also move the caret and drop a selection, so callers set these
// with Home, End or ctrl+a afterwards.
void FocusContents(CTextDialogBase2* dialog)
{
    quillo_test::FocusTopLevel(dialog);
    ClickOn(dialog->GetContents());
    PumpEvents(100);
}

// Gives each test a small shown frame as the parent for the dialog. The base class is set up
// before the frame and torn down after it.
class TextDialog : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "text dialog parent", wxPoint(0, 0), wxSize(300, 200));
        frame->Show();
        PumpEvents(50);
    }
    void TearDown() override
    {
        // Also covers a test that ended before its own reset, so a fake style query cannot reach
        // the next test.
        IFontStyleQuery::SetCurrent(nullptr);
        frame->Destroy();
        // Destroy puts off deleting a top-level window until events are handled, so this pump lets
        // the frame go before the base class is torn down.
        PumpEvents(20);
        CGuiTest::TearDown();
    }

    // Belongs to wxWidgets: it is released through Destroy and must not be deleted directly.
    wxFrame* frame = nullptr;
};

// Null for a dialog of another type, which is why the callbacks assert the result before using it.
CTextDialogBase2* AsTextDialog(wxDialog* dialog)
{
    return dynamic_cast<CTextDialogBase2*>(dialog);
}

}  // namespace

TEST_F(TextDialog, TypedLettersComeOutBoldRedAndAtTheChosenSize)
{
    // Starts at a value the test does not expect, so a callback that stops early also fails the
    // check after the dialog closes.
    wxCheckBoxState boldShown = wxCHK_UNDETERMINED;
    // Must exist before DoDialog is called, because DoDialog blocks until the dialog closes and
    // the callback does its work in the meantime.
    CWhileModal run(
        [&](wxDialog* dialog) {
            // The callback is entered again for the palette that the colour button opens. That
            // inner call picks red and leaves the rest to the outer one.
            if (AnswerPalette(dialog))
                return;
            CTextDialogBase2* text = AsTextDialog(dialog);
            ASSERT_NE(text, nullptr);
            FocusContents(text);
            TypeText("Hi");
            Keys("ctrl+a");
            // Clicking the box, the size field and the colour button takes the focus from the
            // contents, yet the selection made by ctrl+a is still what they style: both letters
            // are checked below.
            ClickOn(text->GetBoldBox());
            PumpEvents(100);
            TypeSize(text, 24);
            ClickOn(text->GetColourButton());
            PumpEvents(200);
            // Back in the text, the selection shows what it became.
            text->OnSelectionChanged();
            boldShown = text->GetBoldBox()->Get3StateValue();
            EXPECT_EQ(text->GetSizeCtrl()->GetValue(), 24);
            EXPECT_EQ(text->GetColourButton()->GetColor(), *wxRED);
            text->GetContents()->SetFocus();
            // Drops the selection, so the screenshot shows the letters without the highlight.
            Keys("End");
            PumpEvents(300);
            EXPECT_TRUE(quillo_test::SaveScreenshot(text, "text_dialog_styled.png"));
            quillo_test::PressButton(text, wxID_OK);
        },
        15000);
    const auto item = NNewTextDialog2::DoDialog(frame);
    EXPECT_EQ(boldShown, wxCHK_CHECKED);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 2);
    const char expected[] = "Hi";
    for (int i = 0; i < 2; ++i) {
        const auto letter = item->GetLetterAt(i);
        EXPECT_EQ(letter->Get(ip_LetterCharCode), expected[i]);
        // Bold is 1 in the stored style.
        EXPECT_EQ(letter->Get(ip_LetterFontStyle), 1) << i;
        // Letters store their height in pixels while the size box works in points, hence the
        // conversion of 24.
        EXPECT_EQ(letter->Get(ip_LetterFontHeight), luwx::PixelFromPoint(24)) << i;
        // Red sits in the lowest byte of a stored colour, so 0x0000FF is red and not blue.
        EXPECT_EQ(letter->Get(ip_ForeColor), 0x0000FF) << i;
        EXPECT_EQ(letter->Get(ip_Alpha), 255) << i;
    }
    // The new item's top-left corner is the page origin.
    EXPECT_EQ(item->Get(ip_PositionF_X) * 2, item->Get(ip_SizeF_X));
    EXPECT_EQ(item->Get(ip_PositionF_Y) * 2, item->Get(ip_SizeF_Y));
    // A size of 0 would pass the two checks above, as 0 * 2 equals 0, so the width is checked by
    // itself.
    EXPECT_GT(item->Get(ip_SizeF_X), 1);

    // Saved on a page and opened again, the item is there as built.
    quillo_test::CScratchDir dir;
    const wxString file = wxString::FromUTF8((dir / "text.qlo").string());
    CQuilloDocument saved;
    // The document shares the item rather than taking it away, so it can still be compared with
    // the reopened one below.
    saved.GetDocRoot()->GetPageAt(0)->InsertItemAt(0, item);
    ASSERT_TRUE(saved.OnSaveDocument(file));
    CQuilloDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(file));
    // The page hands out its items by a base type. The cast gives null if the file brought back
    // another kind of item.
    const auto back = std::dynamic_pointer_cast<CLuTextItem>(opened.GetDocRoot()->GetPageAt(0)->GetItemAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Get(ip_PositionF_X), item->Get(ip_PositionF_X));
    EXPECT_EQ(back->Get(ip_SizeF_Y), item->Get(ip_SizeF_Y));
    ASSERT_EQ(back->GetLetterCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto a = item->GetLetterAt(i), b = back->GetLetterAt(i);
        EXPECT_EQ(b->Get(ip_LetterCharCode), a->Get(ip_LetterCharCode));
        EXPECT_EQ(b->Get(ip_LetterFontName), a->Get(ip_LetterFontName));
        EXPECT_EQ(b->Get(ip_LetterFontStyle), 1);
        EXPECT_EQ(b->Get(ip_LetterFontHeight), a->Get(ip_LetterFontHeight));
        EXPECT_EQ(b->Get(ip_ForeColor), 0x0000FF);
        EXPECT_EQ(b->Get(ip_PositionF_X), a->Get(ip_PositionF_X));
        EXPECT_EQ(b->Get(ip_PositionF_Y), a->Get(ip_PositionF_Y));
    }
    // Clears the modified flags, so neither document counts as having unsaved changes when it goes
    // out of scope.
    saved.Modify(false);
    opened.Modify(false);
}

TEST_F(TextDialog, AMixedSelectionLeavesFaceBoldAndSizeUndetermined)
{
    CWhileModal run(
        [&](wxDialog* dialog) {
            CTextDialogBase2* text = AsTextDialog(dialog);
            ASSERT_NE(text, nullptr);
            FocusContents(text);
            TypeText("ab");
            // "a" in another face, bold and bigger.
            Keys("Home shift+Right");
            // Face, bold and size are applied to the selected "a" alone. "b" keeps the defaults,
            // which makes the later selection of both letters mixed in all three.
            ChooseFace(text, "DejaVu Serif");
            ClickOn(text->GetBoldBox());
            PumpEvents(100);
            TypeSize(text, 40);
            // TypeSize left the focus in the size box, where ctrl+a would select the number
            // instead of the letters.
            FocusContents(text);
            Keys("ctrl+a");
            EXPECT_EQ(text->GetFaceList()->GetSelection(), wxNOT_FOUND);
            // The box has its own text besides the list index, so having no selected entry does
            // not by itself prove that the old face name is gone.
            EXPECT_EQ(text->GetFaceList()->GetValue(), "");
            EXPECT_EQ(text->GetBoldBox()->Get3StateValue(), wxCHK_UNDETERMINED);
            // The string is read because an undetermined size shows as an empty field, which an
            // integer value could not express.
            EXPECT_EQ(text->GetSizeCtrl()->GetStringValue(), "");
            // One letter alone is determined again.
            Keys("End shift+Left");
            // The selected letter is "b", which was not styled, so the box goes from undetermined
            // to unchecked rather than checked.
            EXPECT_EQ(text->GetBoldBox()->Get3StateValue(), wxCHK_UNCHECKED);
            EXPECT_FALSE(text->GetSizeCtrl()->GetStringValue().empty());
            quillo_test::PressButton(text, wxID_CANCEL);
        },
        15000);
    // Cancel gives no item even though letters were typed and styled.
    EXPECT_EQ(NNewTextDialog2::DoDialog(frame), nullptr);
}

TEST_F(TextDialog, AFaceWithoutABoldStyleDisablesBold)
{
    // Through the style query, with a fake that knows no bold face.
    struct CNoBold : IFontStyleQuery {
        // Answers the same for whatever face is asked about, so this part does not depend on the
        // fonts installed.
        int AvailableStyles(const wxString&) override { return style_Italic; }
    };
    IFontStyleQuery::SetCurrent(std::make_shared<CNoBold>());
    {
        // The inner block ends this helper before the second one is created further down, so the
        // two do not wait for a dialog at the same time.
        CWhileModal fake([&](wxDialog* dialog) {
            CTextDialogBase2* text = AsTextDialog(dialog);
            ASSERT_NE(text, nullptr);
            // Nothing is typed here, so the boxes are brought up to date by a direct call.
            text->OnSelectionChanged();
            EXPECT_FALSE(text->GetBoldBox()->IsEnabled());
            EXPECT_TRUE(text->GetItalicBox()->IsEnabled());
            quillo_test::PressButton(text, wxID_CANCEL);
        });
        NNewTextDialog2::DoDialog(frame);
    }
    // The fake has to be gone before the second dialog, which expects Bold to be enabled at first.
    IFontStyleQuery::SetCurrent(nullptr);

    // The system's answer for the faces installed here.
    CFontconfigStyleQuery system;
    EXPECT_EQ(system.AvailableStyles("DejaVu Sans"), IFontStyleQuery::style_Bold | IFontStyleQuery::style_Italic);
    EXPECT_EQ(system.AvailableStyles("No Such Face Anywhere"), 0);
    const wxString regularOnly = "DejaVu Math TeX Gyre";
    // An unknown face and a face with just a regular style both give 0, so the face list decides
    // between them. The test goes on if the answer is 0 and the exact name, case included, is
    // listed.
    if (system.AvailableStyles(regularOnly) != 0 ||
        CTextDialogBase2::FaceNames().Index(regularOnly, true) == wxNOT_FOUND) {
        // Leaves the test at this point; the checks made above still count.
        GTEST_SKIP() << "no regular-only face is installed (fonts-dejavu-extra gives one)";
    }
    CWhileModal real([&](wxDialog* dialog) {
        CTextDialogBase2* text = AsTextDialog(dialog);
        ASSERT_NE(text, nullptr);
        FocusContents(text);
        TypeText("x");
        Keys("ctrl+a");
        // Shows that Bold was offered before the change, so its disabling below comes from the
        // chosen face.
        EXPECT_TRUE(text->GetBoldBox()->IsEnabled());
        ChooseFace(text, regularOnly);
        EXPECT_FALSE(text->GetBoldBox()->IsEnabled());
        EXPECT_FALSE(text->GetItalicBox()->IsEnabled());
        quillo_test::PressButton(text, wxID_CANCEL);
    });
    NNewTextDialog2::DoDialog(frame);
}

TEST_F(TextDialog, ASizeChosenAtTheCaretStylesOnlyTheNextTypedLetter)
{
    // The size in points that the dialog offers by itself, read before the test changes it.
    int before = 0;
    CWhileModal run(
        [&](wxDialog* dialog) {
            CTextDialogBase2* text = AsTextDialog(dialog);
            ASSERT_NE(text, nullptr);
            FocusContents(text);
            TypeText("ab");
            before = text->GetSizeCtrl()->GetValue();
            // No letter is typed between this choice and the next caret move, and "a" and "b" must
            // keep their size through it.
            TypeSize(text, 40);
            FocusContents(text);
            Keys("End");
            TypeSize(text, 40);
            // Sets the focus without a click, since a click could move the caret away from where
            // the size was chosen.
            text->GetContents()->SetFocus();
            PumpEvents(100);
            TypeText("c");
            quillo_test::PressButton(text, wxID_OK);
        },
        15000);
    const auto item = NNewTextDialog2::DoDialog(frame);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 3);
    // If the default were 40 already, the height checks below could not tell styled letters from
    // unstyled ones.
    EXPECT_NE(before, 40);
    EXPECT_EQ(item->GetLetterAt(0)->Get(ip_LetterFontHeight), luwx::PixelFromPoint(before));
    EXPECT_EQ(item->GetLetterAt(1)->Get(ip_LetterFontHeight), luwx::PixelFromPoint(before));
    EXPECT_EQ(item->GetLetterAt(2)->Get(ip_LetterCharCode), 'c');
    EXPECT_EQ(item->GetLetterAt(2)->Get(ip_LetterFontHeight), luwx::PixelFromPoint(40));
}

TEST_F(TextDialog, EmptyContentsAndCancelBuildNothingAndReturnStartsANewLine)
{
    {
        // Presses OK with nothing typed. The result is null, the same as after Cancel.
        CWhileModal empty([](wxDialog* dialog) { quillo_test::PressButton(dialog, wxID_OK); });
        EXPECT_EQ(NNewTextDialog2::DoDialog(frame), nullptr);
    }

    CWhileModal lines(
        [&](wxDialog* dialog) {
            CTextDialogBase2* text = AsTextDialog(dialog);
            ASSERT_NE(text, nullptr);
            FocusContents(text);
            TypeText("A");
            Keys("Return");
            TypeText("B");
            EXPECT_TRUE(dialog->IsModal());  // Return did not press OK
            quillo_test::PressButton(text, wxID_OK);
        },
        15000);
    const auto item = NNewTextDialog2::DoDialog(frame);
    ASSERT_NE(item, nullptr);
    // The line break counts as a letter: "A", line feed and "B" make three.
    ASSERT_EQ(item->GetLetterCount(), 3);
    EXPECT_EQ(item->GetLetterAt(1)->Get(ip_LetterCharCode), 10);
    // Vertical positions grow downwards, so the greater value puts "B" below "A".
    EXPECT_GT(item->GetLetterAt(2)->Get(ip_PositionF_Y), item->GetLetterAt(0)->Get(ip_PositionF_Y));
}

TEST_F(TextDialog, EditingShowsTheLettersAndReturnsACopyWithTheSameLook)
{
    auto edited = CLuTextItem::New();
    edited->Set(ip_PositionF_X, 200.0);
    // A width that does not come from measuring the letters, so finding 77 in the copy shows that
    // the box was kept and not worked out again.
    edited->Set(ip_SizeF_X, 77.0);
    const struct {
        char code;
        const char* face;
        // Heights are in pixels as stored. The colours have red in the low byte, which makes "O"
        // green and "k" red.
        int style, height, colour;
    } letters[] = {{'O', "DejaVu Serif", 2, luwx::PixelFromPoint(20), 0x00FF00},
                   {'k', "DejaVu Sans", 1, luwx::PixelFromPoint(12), 0x0000FF}};
    for (const auto& l : letters) {
        auto letter = CLuLetter::New();
        letter->Set(ip_LetterCharCode, int(l.code));
        letter->Set(ip_LetterFontName, wxString(l.face));
        letter->Set(ip_LetterFontStyle, l.style);
        letter->Set(ip_LetterFontHeight, l.height);
        letter->Set(ip_ForeColor, l.colour);
        // Differs from the 255 that the dialog gives its letters, so the checks at the end can
        // tell the copy's letters from the originals.
        letter->Set(ip_Alpha, 40.0);
        edited->PushBackLetter(letter);
    }
    wxString shown;
    CWhileModal run([&](wxDialog* dialog) {
        CTextDialogBase2* text = AsTextDialog(dialog);
        ASSERT_NE(text, nullptr);
        shown = text->GetContents()->GetValue();
        EXPECT_EQ(dialog->GetTitle(), "Edit Text Item");
        // The caret stands after the last letter and shows its style.
        EXPECT_EQ(text->GetBoldBox()->Get3StateValue(), wxCHK_CHECKED);
        // The letter stores PixelFromPoint(12), so this also checks that the pixel height turns
        // back into the same number of points.
        EXPECT_EQ(text->GetSizeCtrl()->GetValue(), 12);
        EXPECT_EQ(text->GetColourButton()->GetColor(), *wxRED);
        PumpEvents(300);
        EXPECT_TRUE(quillo_test::SaveScreenshot(text, "text_dialog_edit.png"));
        quillo_test::PressButton(text, wxID_OK);
    });
    const auto copy = NNewTextDialog2::DoDialog(frame, edited);
    EXPECT_EQ(shown, "Ok");
    ASSERT_NE(copy, nullptr);
    // Compares pointers: the dialog must return a new item, not the one passed in.
    EXPECT_NE(copy, edited);
    EXPECT_EQ(copy->Get(ip_PositionF_X), 200);
    EXPECT_EQ(copy->Get(ip_SizeF_X), 77);
    ASSERT_EQ(copy->GetLetterCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto letter = copy->GetLetterAt(i);
        EXPECT_EQ(letter->Get(ip_LetterCharCode), letters[i].code);
        EXPECT_EQ(letter->Get(ip_LetterFontName), letters[i].face);
        EXPECT_EQ(letter->Get(ip_LetterFontStyle), letters[i].style);
        EXPECT_EQ(letter->Get(ip_LetterFontHeight), letters[i].height);
        EXPECT_EQ(letter->Get(ip_ForeColor), letters[i].colour);
        EXPECT_EQ(letter->Get(ip_Alpha), 255);
        EXPECT_EQ(edited->GetLetterAt(i)->Get(ip_Alpha), 40);
    }
}

TEST_F(TextDialog, TenThousandPastedCharactersBecomeAnItem)
{
    // Every hundredth character is a line feed and the others run through the alphabet: index 99
    // is a line feed, and index 5000 is "i", since 5000 % 26 is 8.
    wxString pasted;
    for (int i = 0; i < 10000; ++i)
        pasted += (i % 100 == 99) ? wxUniChar('\n') : wxUniChar('a' + i % 26);
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        // The clipboard takes ownership of the data object, so it is not deleted here. The block
        // then closes the clipboard, which must happen before the dialog can open it to paste.
        wxTheClipboard->SetData(new wxTextDataObject(pasted));
    }
    CWhileModal run(
        [&](wxDialog* dialog) {
            CTextDialogBase2* text = AsTextDialog(dialog);
            ASSERT_NE(text, nullptr);
            FocusContents(text);
            Keys("ctrl+v");
            PumpEvents(300);
            quillo_test::PressButton(text, wxID_OK);
        },
        20000);
    const auto item = NNewTextDialog2::DoDialog(frame);
    {
        // Emptied before the assertions, which could end the test and leave the pasted text
        // behind.
        wxClipboardLocker locker;
        if (!!locker)
            wxTheClipboard->Clear();
    }
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 10000);
    // Samples the first and last letters, the first line feed and one from the middle.
    for (int i : {0, 99, 5000, 9999}) {
        const auto letter = item->GetLetterAt(i);
        EXPECT_EQ(letter->Get(ip_LetterCharCode), int(pasted[size_t(i)].GetValue())) << i;
        EXPECT_GE(letter->Get(ip_LetterFontHeight), 1);
        EXPECT_LE(letter->Get(ip_LetterFontHeight), 1000);
    }
}
