// The generic dialog builder in real modal dialogs: where the items sit, what the validators
// move in and out, what they refuse (and the message they show), Enter in a text field as OK,
// and a screenshot of every kind.

#include "widgets/ColorPickerDialog.h"
#include "widgets/ColourTestKit.h"
#include "widgets/GenDialog.h"
#include "toolbox/WindowUtils.h"
#include "widgets/LuSpinCtrl.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using luwx::CGenDialog;
using quillo_test::ClickOn;
using quillo_test::PumpEvents;

namespace {

class GenDialog : public quillo_test::CColourGuiTest {
protected:
    void SetUp() override
    {
        CColourGuiTest::SetUp();
        m_messageBox.emplace([this](const wxString& text, long style) {
            messages.push_back(text);
            EXPECT_TRUE(style & wxOK);
            return wxOK;
        });
    }
    void TearDown() override
    {
        m_messageBox.reset();
        CColourGuiTest::TearDown();
    }

    // Shows the dialog, runs the action inside its modal loop and answers how it ended
    // (wxID_ABORT when the action left it open).
    int Run(CGenDialog& dialog, std::function<void(wxDialog*)> action)
    {
        quillo_test::CWhileModal answer([action](wxDialog* shown) {
            action(shown);
            PumpEvents(50);
            if (shown->IsModal())
                shown->EndModal(wxID_ABORT);
        });
        return dialog.ShowModal(frame);
    }

    static void Press(wxWindow* dialog, int id) { quillo_test::PressButton(dialog, id); }
    template <class T>
    static T* Control(wxWindow* dialog, int id)
    {
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }
    static wxGBPosition Cell(wxWindow* dialog, wxWindow* control)
    {
        auto* grid = dynamic_cast<wxGridBagSizer*>(dialog->GetSizer());
        return grid ? grid->GetItemPosition(control) : wxGBPosition(-1, -1);
    }
    static wxGBSpan Span(wxWindow* dialog, wxWindow* control)
    {
        auto* grid = dynamic_cast<wxGridBagSizer*>(dialog->GetSizer());
        return grid ? grid->GetItemSpan(control) : wxGBSpan(0, 0);
    }

    std::vector<wxString> messages;

private:
    std::optional<luwx::GenDialogDetail::CScopedMessageBox> m_messageBox;
};

}  // namespace

TEST_F(GenDialog, DoubleFieldShowsTwoDecimalsAndRefusesWhatAFixedPointNumberCannotHold)
{
    double value = 1.5;
    CGenDialog dialog;
    dialog << "Scale" << CGenDialog::DoubleWithTextCtrl("Factor", &value);
    const int result = Run(dialog, [&](wxDialog* shown) {
        auto* box = Control<wxTextCtrl>(shown, 32766);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValue(), "1.50");
        EXPECT_TRUE(box->GetWindowStyleFlag() & wxTE_RIGHT);
        for (const char* refused : {"40000", "32768", "-32768.01", "nan", "inf"}) {
            messages.clear();
            box->SetValue(refused);
            box->SetInsertionPoint(0);
            Press(shown, wxID_OK);
            EXPECT_TRUE(shown->IsModal()) << refused;
            EXPECT_EQ(messages, std::vector<wxString>{"The value is out of the permitted range."}) << refused;
            long from = -1, to = -1;
            box->GetSelection(&from, &to);
            EXPECT_EQ(from, 0) << refused;
            EXPECT_EQ(to, box->GetLastPosition()) << refused << ": the whole text is selected for correction";
            EXPECT_EQ(value, 1.5) << refused;
        }
        messages.clear();
        box->SetValue("-32768");
        Press(shown, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(value, -32768.0);
}

TEST_F(GenDialog, EnterInATextFieldConfirmsTheDialogAsOkDoesAfterTheFieldsAreValidated)
{
    // Typed for real into the text field: the keyboard's Return and the keypad's Enter.
    for (const int key : {int(WXK_RETURN), int(WXK_NUMPAD_ENTER)}) {
        wxString name = "old";
        double factor = 1.5;
        CGenDialog dialog;
        dialog << "Enter" << CGenDialog::StringWithTextCtrl("Name", &name)
               << CGenDialog::DoubleWithTextCtrl("Factor", &factor);
        messages.clear();
        bool keptOpenOnARefusedValue = false;
        const int result = Run(dialog, [&](wxDialog* shown) {
            auto* text = Control<wxTextCtrl>(shown, 32766);
            auto* number = Control<wxTextCtrl>(shown, 32765);
            ASSERT_TRUE(text && number);
            ASSERT_TRUE(quillo_test::FocusTopLevel(shown));
            wxUIActionSimulator sim;
            // A factor out of range: Enter runs the validators, which refuse it and keep the
            // dialog open.
            number->SetValue("40000");
            text->SetFocus();
            PumpEvents(50);
            text->SelectAll();
            sim.Text("new");
            sim.Char(key);
            for (wxStopWatch watch; messages.empty() && watch.Time() < 3000;)
                PumpEvents(20);
            keptOpenOnARefusedValue = shown->IsModal();
            number->SetValue("2");
            text->SetFocus();
            PumpEvents(50);
            sim.Char(key);
            for (wxStopWatch watch; shown->IsModal() && watch.Time() < 3000;)
                PumpEvents(20);
        });
        EXPECT_TRUE(keptOpenOnARefusedValue) << key;
        EXPECT_EQ(messages, std::vector<wxString>{"The value is out of the permitted range."}) << key;
        EXPECT_EQ(result, wxID_OK) << key;
        EXPECT_EQ(name, "new") << key;
        EXPECT_EQ(factor, 2.0) << key;
    }
}

TEST_F(GenDialog, NumbersThatDoNotParseReadAsTheirLeadingNumberOrZero)
{
    struct SCase {
        const char* text;
        double asDouble;
        int asInt;
    };
    for (const SCase& c :
         {SCase{"abc", 0.0, 0}, SCase{"12.5kg", 12.5, 12}, SCase{"0x1F", 0.0, 31}, SCase{"", 0.0, 0}}) {
        double d = 7;
        int i = 7;
        CGenDialog dialog;
        dialog << CGenDialog::DoubleWithTextCtrl("D", &d) << CGenDialog::IntWithTextCtrl("I", &i);
        const int result = Run(dialog, [&](wxDialog* shown) {
            Control<wxTextCtrl>(shown, 32766)->SetValue(c.text);
            Control<wxTextCtrl>(shown, 32765)->SetValue(c.text);
            Press(shown, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK) << c.text;
        EXPECT_EQ(d, c.asDouble) << c.text;
        EXPECT_EQ(i, c.asInt) << c.text;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(GenDialog, MinMaxFieldIsASpinControlThatOpensClampedAndNeverHandsBackATypedZero)
{
    int value = 250;
    CGenDialog dialog;
    dialog << "Spin field" << CGenDialog::IntWithTextCtrl("Count", CGenDialog::MinMaxValidator(&value, 1, 100));
    bool stayedOpen = false;
    const int result = Run(dialog, [&](wxDialog* shown) {
        auto* spin = Control<luwx::CLuSpinCtrl>(shown, 32766);
        ASSERT_NE(spin, nullptr) << "a spin control, not a text box";
        EXPECT_EQ(spin->GetValue(), 100);
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 100);
        // Typed for real: the native control has its own say over what it holds.
        ASSERT_TRUE(quillo_test::FocusTopLevel(shown));
        spin->SetFocus();
        PumpEvents(50);
        wxUIActionSimulator sim;
        for (int i = 0; i < 4; ++i)
            sim.Char(WXK_BACK);
        sim.Char(WXK_DELETE);
        sim.Char('0');
        PumpEvents(100);
        EXPECT_EQ(spin->GetStringValue(), "0");
        ClickOn(shown->FindWindow(wxID_OK));
        PumpEvents(200);
        stayedOpen = shown->IsModal();
    });
    EXPECT_TRUE(messages.empty()) << "the spin field refuses silently";
    EXPECT_NE(value, 0);
    if (stayedOpen) {
        EXPECT_EQ(result, wxID_ABORT);
        EXPECT_EQ(value, 250);
    } else {
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(value, 1) << "GTK's spin button clamps the typed 0 to its minimum";
    }
    std::cout << "typed 0 in a 1..100 spin field: " << (stayedOpen ? "dialog stayed open" : "clamped to 1")
              << std::endl;
}

TEST_F(GenDialog, MinMaxDoubleFieldOpensClampedAndKeepsAFractionTheUserLeftAlone)
{
    // The native spin control shows whole numbers and clamps what it is given to its range.
    struct SCase {
        double start;
        const char* shown;
        const char* typed;  // nullptr: left alone
        double after;
    };
    for (const SCase& c : {SCase{250.0, "10", nullptr, 10.9}, SCase{2.5, "2", nullptr, 2.5},
                           SCase{-4.0, "0", nullptr, 0.0}, SCase{2.5, "2", "7", 7.0}, SCase{2.5, "2", "12", 10.0}}) {
        double value = c.start;
        CGenDialog dialog;
        dialog << CGenDialog::DoubleWithTextCtrl("Size", CGenDialog::MinMaxValidatorF(&value, 0.0, 10.9));
        const int result = Run(dialog, [&](wxDialog* shown) {
            auto* spin = Control<luwx::CLuSpinCtrl>(shown, 32766);
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->GetMax(), 10) << "the arrows' range is the truncated one";
            EXPECT_EQ(spin->GetStringValue(), c.shown) << c.start;
            if (c.typed)
                spin->SetValue(wxString(c.typed));
            Press(shown, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(value, c.after) << c.start << " " << (c.typed ? c.typed : "-");
    }
}

TEST_F(GenDialog, ItemsSitOnTheirRowsWithDescendingIdsAndTheDialogFollowsItsButtons)
{
    wxString name = "pad";
    bool check = true;
    int count = 3;
    CGenDialog dialog;  // no title
    dialog << CGenDialog::StringWithTextCtrl("Name", &name) << CGenDialog::Spacer()
           << CGenDialog::IntWithTextCtrl("Count", &count) << CGenDialog::BoolCheckBox("Again", &check);
    const int result = Run(dialog, [&](wxDialog* shown) {
        EXPECT_EQ(shown->GetTitle(), "Quillo3") << "captioned with the application name";
        EXPECT_TRUE(shown->GetWindowStyleFlag() & wxCLOSE_BOX) << "Cancel is there, so is the close box";
        auto* text = Control<wxTextCtrl>(shown, 32766);
        auto* number = Control<wxTextCtrl>(shown, 32764);  // 32765 went to the spacer
        auto* box = Control<wxCheckBox>(shown, 32763);
        ASSERT_TRUE(text && number && box);
        EXPECT_EQ(shown->FindWindow(32765), nullptr);
        EXPECT_EQ(Cell(shown, text), wxGBPosition(1, 2));
        EXPECT_EQ(Cell(shown, number), wxGBPosition(3, 2));
        EXPECT_EQ(Cell(shown, box), wxGBPosition(4, 1));
        EXPECT_EQ(Span(shown, box), wxGBSpan(1, 2)) << "a check box spans both columns";
        EXPECT_FALSE(text->GetWindowStyleFlag() & wxTE_RIGHT);
        EXPECT_TRUE(number->GetWindowStyleFlag() & wxTE_RIGHT);
        EXPECT_EQ(text->GetValue(), "pad");
        EXPECT_EQ(number->GetValue(), "3");
        EXPECT_TRUE(box->GetValue());
        text->SetValue("book");
        box->SetValue(false);
        EXPECT_EQ(shown->GetMinSize(), shown->GetSize());
        Press(shown, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(name, "pad") << "Cancel hands nothing back";
    EXPECT_TRUE(check);

    CGenDialog okOnly;
    okOnly << "Notice" << CGenDialog::MultiLineStaticText("First line\nsecond line");
    okOnly.SetStdButtonFlags(wxOK);
    EXPECT_EQ(Run(okOnly,
                  [&](wxDialog* shown) {
                      EXPECT_EQ(shown->GetTitle(), "Notice");
                      EXPECT_FALSE(shown->GetWindowStyleFlag() & wxCLOSE_BOX);
                      EXPECT_EQ(shown->FindWindow(wxID_CANCEL), nullptr);
                      Press(shown, wxID_OK);
                  }),
              wxID_OK);
}

TEST_F(GenDialog, ChoicesAndColourHandTheirValuesBackOnOk)
{
    int listed = 1, radio = 2;
    wxColour colour(0, 0, 255);
    CGenDialog dialog;
    dialog << CGenDialog::IntWithDropDownList("Kind", &listed, luwx::ArrayStringMaker("A", "B", "C"))
           << CGenDialog::IntWithRadioBox("Where", luwx::ArrayStringMaker("Left", "Centre", "Right"), false, 3, &radio)
           << CGenDialog::SolidColourWithColorPicker("Colour", &colour);
    const int result = Run(dialog, [&](wxDialog* shown) {
        if (wxDynamicCast(shown, CColorPickerDialog)) {
            ClickOn(shown->FindWindow(CColorPickerDialog::ID_COLOR_BUTTON_START + 39));  // black
            return;
        }
        auto* list = Control<wxChoice>(shown, 32766);
        auto* buttons = Control<wxRadioBox>(shown, 32765);
        auto* swatch = Control<CColorPickerButton>(shown, 32764);
        ASSERT_TRUE(list && buttons && swatch);
        EXPECT_EQ(list->GetSelection(), 1);
        EXPECT_EQ(buttons->GetSelection(), 2);
        EXPECT_EQ(swatch->GetSize(), wxSize(60, 20));
        EXPECT_EQ(swatch->GetName(), "button");
        EXPECT_EQ(swatch->GetColor(), wxColour(0, 0, 255));
        list->SetSelection(2);
        buttons->SetSelection(0);
        ClickOn(swatch);  // the palette, answered below
        PumpEvents(100);
        EXPECT_EQ(swatch->GetColor(), *wxBLACK);
        Press(shown, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(colour, *wxBLACK);
}

TEST_F(GenDialog, EveryItemKindLooksRightOnScreen)
{
    wxString name = "Flip book";
    int frames = 24, quality = 1, where = 0, width = 40;
    double scale = 1.25;
    bool again = false;
    wxColour colour(220, 40, 40);
    CGenDialog dialog;
    dialog << "Every item" << CGenDialog::MultiLineStaticText("Items of every kind,\non two lines.")
           << CGenDialog::StringWithTextCtrl("Name", &name) << CGenDialog::IntWithTextCtrl("Frames", &frames)
           << CGenDialog::DoubleWithTextCtrl("Scale", &scale)
           << CGenDialog::IntWithTextCtrl("Width", CGenDialog::MinMaxValidator(&width, 1, 100)) << CGenDialog::Spacer()
           << CGenDialog::IntWithDropDownList("Quality", &quality, luwx::ArrayStringMaker("Low", "Medium", "High"))
           << CGenDialog::IntWithRadioBox("Align", luwx::ArrayStringMaker("Left", "Centre", "Right"), false, 3, &where)
           << CGenDialog::SolidColourWithColorPicker("Colour", &colour)
           << CGenDialog::BoolCheckBox("Do not show this again", &again);
    Run(dialog, [&](wxDialog* shown) {
        PumpEvents(200);
        EXPECT_TRUE(quillo_test::SaveScreenshot(shown, "widgets-gen-dialog.png"));
        Press(shown, wxID_CANCEL);
    });
}
