// Property rows made as real windows on a panel: their window classes and enabled states, the
// 64-character text box typed into through the display (the bell rung once per refused key,
// whatever the script), the submission of an edited control as one undo step or none, and the
// value read from choices, list boxes, labels and plain buttons.

#include "ViewTestKit.h"

#include "support/GuiTestKit.h"
#include "view/PropertyControls.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/LuSpinCtrl.h"

#include <X11/Xlib.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <wx/stopwatch.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace quillo_test;

namespace {

class PropertyRowsTest : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_NE(d.view, nullptr);
        d.view->SetPrompts(&prompts);
        window = new wxFrame(nullptr, wxID_ANY, "property rows under test", wxDefaultPosition, wxSize(520, 420));
        panel = new wxPanel(window);
        sizer = new wxFlexGridSizer(3, 3, 3);
        panel->SetSizer(sizer);
    }
    void TearDown() override
    {
        window->Destroy();
        PumpEvents(30);
        d.view->SetPrompts(nullptr);
        CGuiTest::TearDown();
    }
    // The windows of the tag's row, made on the panel; a label without text makes none.
    std::vector<wxWindow*> MakeRow(int id, bool readOnly)
    {
        std::vector<std::shared_ptr<C_MV::CCtrlGenerator>> list;
        d.view->GetPropertyControl(id, readOnly, list);
        std::vector<wxWindow*> windows;
        for (const auto& generator : list) {
            wxWindow* made = generator->Generate(panel);
            windows.push_back(made);
            if (made)
                sizer->Add(made, 0, wxALIGN_CENTER_VERTICAL);
            else
                sizer->AddSpacer(1);
        }
        for (size_t i = list.size(); i < 3; ++i)
            sizer->AddSpacer(1);
        return windows;
    }
    size_t HistoryLength() const { return d.doc->GetCommandProcessor()->GetCommands().GetCount(); }

    CViewTestManager m;
    CViewedDocument d{m.manager};
    CAnsweringPrompts prompts;
    wxFrame* window = nullptr;
    wxPanel* panel = nullptr;
    wxFlexGridSizer* sizer = nullptr;
};

std::string ClassOf(wxWindow* window)
{
    if (!window)
        return "none";
    if (dynamic_cast<CTextCtrlWithLengthLimit*>(window))
        return "text";
    if (dynamic_cast<luwx::CLuSpinCtrl*>(window))
        return "spin";
    if (dynamic_cast<CColorPickerButton*>(window))
        return "colour";
    if (dynamic_cast<wxCheckBox*>(window))
        return "check";
    if (dynamic_cast<wxComboBox*>(window))
        return "combo";
    if (dynamic_cast<wxStaticText*>(window))
        return "label";
    return "other";
}

// "class+" for an enabled window, "class-" for a disabled one.
std::string RowText(const std::vector<wxWindow*>& row)
{
    std::string text;
    for (wxWindow* window : row)
        text += (text.empty() ? "" : " ") + ClassOf(window) + (window ? (window->IsEnabled() ? "+" : "-") : "");
    return text;
}

TEST_F(PropertyRowsTest, RowsOnARealPanelHaveTheirWindowClassesAndEnabledStates)
{
    struct Case {
        int id;
        bool readOnly;
        const char* row;
    };
    const Case cases[] = {
        {0x2110, false, "label+ spin+ label+"},
        {0x2110, true, "label+ text- label+"},
        {0x3000, false, "label+ spin+ none"},
        {0x2011, false, "check+"},
        {0x2011, true, "check-"},
        {0x2000, false, "label+ text+"},
        {0x2003, false, "label+ colour+"},
        {0x2003, true, "label+ colour-"},
        {0x4210, true, "label+ combo+"},
    };
    std::vector<std::vector<wxWindow*>> rows;
    for (const Case& c : cases)
        rows.push_back(MakeRow(c.id, c.readOnly));
    window->Show();
    panel->Layout();
    PumpEvents(100);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(RowText(rows[i]), cases[i].row) << std::hex << cases[i].id << (cases[i].readOnly ? " read-only" : "");

    auto* readOnlyNumber = dynamic_cast<CTextCtrlWithLengthLimit*>(rows[1][1]);
    ASSERT_NE(readOnlyNumber, nullptr);
    EXPECT_FALSE(readOnlyNumber->IsEditable());
    EXPECT_EQ(readOnlyNumber->GetMaxLength(), 64u);
    EXPECT_EQ(dynamic_cast<luwx::CLuSpinCtrl*>(rows[0][1])->GetMax(), 2880);
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(rows[3][0])->Is3State(), true);
    EXPECT_EQ(dynamic_cast<wxComboBox*>(rows[8][1])->GetCount(), 6u);
    EXPECT_EQ(rows[6][1]->GetSize(), wxSize(60, 20));
    SaveScreenshot(window, "property_rows.png");
}

// Puts the letters of a text that the display's keyboard map lacks onto spare key codes for as
// long as it lives, and gives those key codes back their former keysyms when it goes, also when
// an assertion ends the test early. xdotool maps a letter it cannot find onto a spare key only
// while it types it, and a busy toolkit may read the key after that mapping is gone and lose the
// letter; with every letter already in the map, xdotool changes nothing and each key keeps its
// letter until the toolkit has read it.
class CLettersOnSpareKeys {
public:
    explicit CLettersOnSpareKeys(const std::string& letters)
    {
        const wxDisplayInfo info = wxGetDisplayInfo();
        if (info.type != wxDisplayX11 || !info.dpy) {
            ADD_FAILURE() << "the keys are typed through an X display";
            return;
        }
        display = static_cast<Display*>(info.dpy);
        int lowest = 0, highest = 0;
        XDisplayKeycodes(display, &lowest, &highest);
        KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(lowest), highest - lowest + 1, &perCode);
        const auto isSpare = [&](int code) {
            for (int i = 0; i < perCode; ++i)
                if (map[(code - lowest) * perCode + i] != NoSymbol)
                    return false;
            return true;
        };
        std::set<KeySym> placed;
        int code = highest;
        for (const wxUniChar letter : wxString::FromUTF8(letters)) {
            // Latin-1 letters have keysyms of their own code; any other letter has its Unicode keysym.
            const unsigned long value = letter.GetValue();
            const KeySym keysym = value < 0x100 ? value : 0x01000000 | value;
            if (placed.count(keysym) || XKeysymToKeycode(display, keysym) != 0)
                continue;
            while (code >= lowest && !isSpare(code))
                --code;
            if (code < lowest) {
                ADD_FAILURE() << "no spare key code left for U+" << std::hex << value;
                break;
            }
            const KeySym* former = map + (code - lowest) * perCode;
            changed.push_back({static_cast<KeyCode>(code), std::vector<KeySym>(former, former + perCode)});
            std::vector<KeySym> keysyms(perCode, NoSymbol);
            keysyms[0] = keysym;
            XChangeKeyboardMapping(display, code, perCode, keysyms.data(), 1);
            placed.insert(keysym);
            --code;
        }
        XFree(map);
        // The server holds the new mapping before any key typed after this can reach it.
        XSync(display, False);
    }
    ~CLettersOnSpareKeys()
    {
        for (auto& key : changed)
            XChangeKeyboardMapping(display, key.code, perCode, key.former.data(), 1);
        if (display)
            XSync(display, False);
    }
    CLettersOnSpareKeys(const CLettersOnSpareKeys&) = delete;
    CLettersOnSpareKeys& operator=(const CLettersOnSpareKeys&) = delete;

private:
    struct ChangedKey {
        KeyCode code;
        std::vector<KeySym> former;
    };
    Display* display = nullptr;
    int perCode = 0;
    std::vector<ChangedKey> changed;
};

// Types through the display into the focused window; xdotool runs beside the event loop. Letters
// beyond the keyboard map need a CLettersOnSpareKeys around the typing. A UTF-8 locale makes
// xdotool read such letters as letters.
void XType(const std::string& text)
{
    const std::filesystem::path done =
        std::filesystem::temp_directory_path() / ("quillo-xtype-" + std::to_string(::getpid()));
    std::filesystem::remove(done);
    const std::string command =
        "(LC_ALL=C.UTF-8 xdotool type --delay 40 '" + text + "' >/dev/null 2>&1; touch '" + done.string() + "') &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    wxStopWatch watch;
    while (!std::filesystem::exists(done) && watch.Time() < 10000)
        PumpEvents(10);
    PumpEvents(150);
    std::filesystem::remove(done);
}
void XKey(const std::string& keys)
{
    const std::string command = "xdotool key --delay 15 " + keys + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    PumpEvents(100);
}

TEST_F(PropertyRowsTest, TheTextBoxTakesSixtyFourCharactersOfAnyScriptAndRingsForEachRefusedKey)
{
    const auto row = MakeRow(0x2000, false);
    auto* text = dynamic_cast<CTextCtrlWithLengthLimit*>(row[1]);
    ASSERT_NE(text, nullptr);
    text->SetMinSize(wxSize(460, -1));
    window->Show();
    panel->Layout();
    ASSERT_TRUE(FocusTopLevel(window));
    text->SetFocus();
    const CLettersOnSpareKeys letters("éàüжλ");
    PumpEvents(50);

    std::string seventy;
    for (int i = 0; i < 70; ++i)
        seventy += static_cast<char>('0' + i % 10);
    XType(seventy);
    EXPECT_EQ(text->GetValue().utf8_string(), seventy.substr(0, 64));
    EXPECT_EQ(prompts.bells, 6);

    XType("éàü");
    EXPECT_EQ(text->GetValue().length(), 64u);
    EXPECT_EQ(prompts.bells, 9) << "accented letters are refused like any other";
    // Letters whose codes lie above 300, which a filter by key code would let through.
    XType("жλ");
    EXPECT_EQ(text->wxTextCtrl::GetValue().length(), 64u);
    EXPECT_EQ(prompts.bells, 11);

    // Left, then Backspace: the character before the last goes; a new letter fits again.
    XKey("Left BackSpace");
    const std::string expected = seventy.substr(0, 62) + seventy.substr(63, 1);
    EXPECT_EQ(text->GetValue().utf8_string(), expected);
    XKey("End");
    XType("é");
    EXPECT_EQ(text->GetValue().utf8_string(), expected + "é");
    EXPECT_EQ(prompts.bells, 11);
    SaveScreenshot(window, "property_text_full.png");

    // Pasted text is read cut to the limit.
    text->ChangeValue(wxString(seventy) + seventy);
    EXPECT_EQ(text->GetValue().length(), 64u);
}

// A validator that refuses every value without showing anything itself.
class CRefusingValidator : public wxValidator {
public:
    wxObject* Clone() const override { return new CRefusingValidator; }
    bool Validate(wxWindow*) override { return false; }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
};

TEST_F(PropertyRowsTest, AnEditIsOneUndoStepAndAnEditThatChangesNothingIsNone)
{
    const auto page = d.Root()->GetPageAt(0);
    auto item = NewItem();
    item->Set(NPropId::ip_Title, wxString("Box"));
    page->PushBackItem(item);
    auto objects = std::make_shared<NLuCommand::LuObjSet>(NLuCommand::LuObjSet{item});
    const auto titleRow = MakeRow(0x2000, false);
    const auto widthRow = MakeRow(0x2110, false);
    auto* title = dynamic_cast<wxTextCtrl*>(titleRow[1]);
    auto* width = dynamic_cast<luwx::CLuSpinCtrl*>(widthRow[1]);
    ASSERT_TRUE(title && width);
    window->Show();
    PumpEvents(50);
    const size_t history = HistoryLength();

    title->ChangeValue("  Box ");  // trimmed: the same title
    title->MarkDirty();
    EXPECT_FALSE(d.view->SubmitPropertyChangeCommand(title, 0x2000, page, objects, false));
    title->ChangeValue("Lid");
    title->DiscardEdits();
    EXPECT_FALSE(d.view->SubmitPropertyChangeCommand(title, 0x2000, page, objects, false)) << "not marked as edited";
    width->SetValue(static_cast<int>(item->Get(NPropId::ip_SizeF_X)));
    EXPECT_FALSE(d.view->SubmitPropertyChangeCommand(width, 0x2110, page, objects, false));
    EXPECT_EQ(HistoryLength(), history);

    title->MarkDirty();
    EXPECT_TRUE(d.view->SubmitPropertyChangeCommand(title, 0x2000, page, objects, false));
    EXPECT_EQ(HistoryLength(), history + 1);
    EXPECT_EQ(item->Get(NPropId::ip_Title), "Lid");
    d.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(item->Get(NPropId::ip_Title), "Box");

    title->SetValidator(CRefusingValidator());
    title->MarkDirty();
    EXPECT_FALSE(d.view->SubmitPropertyChangeCommand(title, 0x2000, page, objects, false));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Invalid value.\nFailed to change it."});
    EXPECT_EQ(item->Get(NPropId::ip_Title), "Box");
}

TEST_F(PropertyRowsTest, ChoicesAndListBoxesAreReadByTheirIndexAndLabelsAndPlainButtonsGiveNothing)
{
    const auto root = d.Root();
    auto objects = std::make_shared<NLuCommand::LuObjSet>(NLuCommand::LuObjSet{root});
    const wxArrayString versions(4, std::array<wxString, 4>{"6", "7", "8", "9"}.data());
    auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, versions);
    auto* list = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, versions);
    sizer->Add(choice);
    sizer->Add(list);
    window->Show();
    PumpEvents(50);

    // Each kind read as the panel reads it, and its value submitted as the row's change.
    struct SRow {
        const char* kind;
        wxControlWithItems* control;
        int index;
    };
    for (const SRow& row : {SRow{"choice", choice, 2}, SRow{"list box", list, 1}, SRow{"choice", choice, 3}}) {
        row.control->SetSelection(row.index);
        EXPECT_EQ(NPropertyControls::GetStringFromControlEx(row.control), wxString::Format("%d", row.index))
            << row.kind;
        EXPECT_TRUE(d.view->SubmitPropertyChangeCommand(row.control, 0x4210, root, objects, false)) << row.kind;
        EXPECT_EQ(root->Get(NPropId::ip_FlashVersion), row.index) << row.kind;
    }
    list->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(NPropertyControls::GetStringFromControlEx(list), wxString()) << "nothing selected";

    auto* label = new wxStaticText(panel, wxID_ANY, "12");
    auto* button = new wxButton(panel, wxID_ANY, "34");
    for (wxWindow* none : {static_cast<wxWindow*>(label), static_cast<wxWindow*>(button)})
        EXPECT_EQ(NPropertyControls::GetStringFromControlEx(none), std::nullopt);
    EXPECT_FALSE(d.view->SubmitPropertyChangeCommand(label, 0x4210, root, objects, false));
    EXPECT_EQ(root->Get(NPropId::ip_FlashVersion), 3);
}

}  // namespace
