// Reading and writing controls as text: text boxes trimmed, spin controls by leading number, check
// boxes as one or zero, lists by index, other windows left alone.

#include "support/GuiTestKit.h"
#include "toolbox/WindowUtils.h"
#include "widgets/ControlStrings.h"
#include "widgets/LuSpinCtrl.h"
#include "widgets/LuTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

using luwx::GetStringFromControl;
using luwx::UpdateControlByString;
using quillo_test::PumpEvents;

namespace {

class ControlStrings : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "control strings", wxPoint(0, 0), wxSize(420, 480));
        panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        const wxArrayString items = luwx::ArrayStringMaker("Linear", "Ease in", "Ease out");
        box = new luwx::CLuTextCtrl(panel, wxID_ANY, "");
        spin =
            new luwx::CLuSpinCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, -50, 500, 0);
        plainSpin = new wxSpinCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
        check = new wxCheckBox(panel, wxID_ANY, "Loop");
        check3 = new wxCheckBox(panel, wxID_ANY, "Mixed", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        combo = new wxComboBox(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, items, wxCB_READONLY);
        choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
        list = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 90), items);
        label = new wxStaticText(panel, wxID_ANY, "label");
        for (wxWindow* w :
             std::initializer_list<wxWindow*>{box, spin, plainSpin, check, check3, combo, choice, list, label})
            sizer->Add(w, 0, wxALL | wxEXPAND, 2);
        panel->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        PumpEvents(100);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    luwx::CLuTextCtrl* box = nullptr;
    luwx::CLuSpinCtrl* spin = nullptr;
    wxSpinCtrl* plainSpin = nullptr;
    wxCheckBox* check = nullptr;
    wxCheckBox* check3 = nullptr;
    wxComboBox* combo = nullptr;
    wxChoice* choice = nullptr;
    wxListBox* list = nullptr;
    wxStaticText* label = nullptr;
};

std::optional<wxString> Text(const char* text)
{
    return wxString(text);
}

}  // namespace

TEST_F(ControlStrings, TextBoxTakesTheTextAndGivesItTrimmed)
{
    int changes = 0;
    box->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });
    UpdateControlByString(box, "  Star (2) ");
    EXPECT_EQ(box->GetValue(), "  Star (2) ");
    EXPECT_EQ(changes, 1);  // handlers hear of the change
    EXPECT_EQ(GetStringFromControl(box), Text("Star (2)"));
    UpdateControlByString(box, "");
    EXPECT_EQ(GetStringFromControl(box), Text(""));  // empty is still a value
}

TEST_F(ControlStrings, SpinControlsTakeTheLeadingNumber)
{
    UpdateControlByString(spin, "120px");
    EXPECT_EQ(spin->GetValue(), 120);
    EXPECT_EQ(GetStringFromControl(spin), Text("120"));
    UpdateControlByString(spin, "-7");
    EXPECT_EQ(GetStringFromControl(spin), Text("-7"));
    spin->SetValue("  ");
    EXPECT_EQ(GetStringFromControl(spin), std::nullopt);  // blank: no value

    UpdateControlByString(plainSpin, "42");
    EXPECT_EQ(plainSpin->GetValue(), 42);
    EXPECT_EQ(GetStringFromControl(plainSpin), std::nullopt);  // only the program's own spin control is read
}

TEST_F(ControlStrings, CheckBoxesReadOnlyAsOneOrZero)
{
    UpdateControlByString(check3, "2");
    EXPECT_EQ(check3->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(GetStringFromControl(check3), Text("1"));
    UpdateControlByString(check3, "0");
    EXPECT_EQ(check3->Get3StateValue(), wxCHK_UNCHECKED);
    UpdateControlByString(check3, "x");  // no number: 0
    EXPECT_EQ(check3->Get3StateValue(), wxCHK_UNCHECKED);
    UpdateControlByString(check3, "");
    EXPECT_EQ(check3->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(GetStringFromControl(check3), Text("0"));

    // A two-state box has no undetermined state: the empty text unchecks it.
    UpdateControlByString(check, "1");
    EXPECT_TRUE(check->IsChecked());
    UpdateControlByString(check, "");
    EXPECT_FALSE(check->IsChecked());
    EXPECT_EQ(GetStringFromControl(check), Text("0"));
}

TEST_F(ControlStrings, ListsSelectByIndex)
{
    UpdateControlByString(choice, "2");
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_EQ(GetStringFromControl(choice), Text("2"));
    UpdateControlByString(choice, "");  // the empty text selects the first item
    EXPECT_EQ(choice->GetSelection(), 0);

    UpdateControlByString(combo, "1");
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_EQ(GetStringFromControl(combo), Text("1"));
    UpdateControlByString(combo, "");  // a combo box loses its selection
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(GetStringFromControl(combo), Text(""));

    UpdateControlByString(list, "1");
    EXPECT_EQ(GetStringFromControl(list), Text("1"));
    UpdateControlByString(list, "-1");
    EXPECT_EQ(GetStringFromControl(list), Text(""));

    // Indexes the list does not have leave the selection as it was.
    UpdateControlByString(choice, "1");
    UpdateControlByString(choice, "7");
    UpdateControlByString(choice, "-4");
    EXPECT_EQ(choice->GetSelection(), 1);
    UpdateControlByString(combo, "3");
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
}

TEST_F(ControlStrings, OtherWindowsAreLeftAlone)
{
    UpdateControlByString(label, "changed");
    EXPECT_EQ(label->GetLabel(), "label");
    EXPECT_EQ(GetStringFromControl(label), std::nullopt);
    UpdateControlByString(nullptr, "1");
    EXPECT_EQ(GetStringFromControl(nullptr), std::nullopt);
}

TEST_F(ControlStrings, ControlsOnScreen)
{
    // A screenshot taken before (as another test may have done) must not stand in for the
    // next one: the second shows what the screen shows then.
    ASSERT_TRUE(quillo_test::SaveScreenArea(wxRect(0, 0, 200, 100), "widgets-controls-before.png"));
    UpdateControlByString(box, "Quillo text box");
    UpdateControlByString(spin, "24");
    UpdateControlByString(plainSpin, "7");
    UpdateControlByString(check, "1");
    UpdateControlByString(check3, "");
    UpdateControlByString(combo, "1");
    UpdateControlByString(choice, "2");
    UpdateControlByString(list, "0");
    frame->Refresh();
    PumpEvents(300);
    ASSERT_TRUE(quillo_test::SaveScreenshot(frame, "widgets-controls.png"));

    // The picture shows the controls, not an empty frame: the text box row has dark pixels
    // (its letters) on the light background.
    wxImage shot(wxString::FromUTF8(quillo_test::ScreenshotPath("widgets-controls.png")), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    const wxRect row = box->GetScreenRect().Intersect(frame->GetScreenRect());
    const wxPoint origin = frame->GetScreenPosition();
    int dark = 0;
    for (int y = row.y - origin.y; y < row.GetBottom() - origin.y; ++y)
        for (int x = row.x - origin.x; x < row.GetRight() - origin.x; ++x)
            dark += shot.GetRed(x, y) < 100 ? 1 : 0;
    EXPECT_GT(dark, 50);
}
