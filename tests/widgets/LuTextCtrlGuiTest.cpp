// The text control in a real window: single-line boxes that never scroll, Return and keypad Enter
// send text enter, deletes count as edits, raw key codes act like the keys.

#include "support/GuiTestKit.h"
#include "toolbox/ClipboardUtils.h"
#include "widgets/LuTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

using luwx::CLuTextCtrl;
using quillo_test::PumpEvents;

namespace {

class LuTextCtrl : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "text box test", wxPoint(0, 0), wxSize(360, 240));
        panel = new wxPanel(frame);
        // The caller asks for no Enter processing.
        box = new CLuTextCtrl(panel, wxID_ANY, "Quillo", wxPoint(10, 10), wxSize(200, -1));
        panel->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ++textEnters; });
        frame->Show();
        PumpEvents(100);
        ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
        box->SetFocus();
        PumpEvents(50);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents(100);
    }
    // A character event as a keyboard that sends raw codes for special keys would deliver it.
    void SendChar(wxTextCtrl* target, int code)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_uniChar = code;
        event.SetEventObject(target);
        event.SetId(target->GetId());
        target->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CLuTextCtrl* box = nullptr;
    int textEnters = 0;
};

}  // namespace

TEST_F(LuTextCtrl, SingleLineBoxesNeverScrollAndAllProcessEnter)
{
    const long single = box->GetWindowStyleFlag();
    EXPECT_TRUE(single & wxTE_PROCESS_ENTER);

    auto* scrolling = new CLuTextCtrl(panel, wxID_ANY, "", wxPoint(10, 50), wxDefaultSize, wxVSCROLL | wxHSCROLL);
    const long style = scrolling->GetWindowStyleFlag();
    EXPECT_FALSE(style & wxVSCROLL);
    EXPECT_FALSE(style & wxHSCROLL);
    EXPECT_TRUE(style & wxTE_NO_VSCROLL);
    EXPECT_TRUE(style & wxTE_PROCESS_ENTER);

    auto* multi = new CLuTextCtrl(panel, wxID_ANY, "", wxPoint(10, 90), wxSize(200, 60), wxTE_MULTILINE | wxVSCROLL);
    EXPECT_TRUE(multi->GetWindowStyleFlag() & wxVSCROLL);
    EXPECT_TRUE(multi->GetWindowStyleFlag() & wxTE_PROCESS_ENTER);

    // Made in two steps, the box follows the same rules.
    auto* twoStep = new CLuTextCtrl;
    ASSERT_TRUE(twoStep->Create(panel, wxID_ANY, "", wxPoint(10, 160), wxDefaultSize, wxVSCROLL));
    EXPECT_FALSE(twoStep->GetWindowStyleFlag() & wxVSCROLL);
    EXPECT_TRUE(twoStep->GetWindowStyleFlag() & (wxTE_NO_VSCROLL | wxTE_PROCESS_ENTER));
}

TEST_F(LuTextCtrl, ReturnAndKeypadEnterSendTextEnter)
{
    Key(WXK_NUMPAD_ENTER);
    EXPECT_EQ(textEnters, 1);
    Key(WXK_RETURN);
    EXPECT_EQ(textEnters, 2);
    EXPECT_EQ(box->GetValue(), "Quillo");
}

TEST_F(LuTextCtrl, DeletingCountsAsAnEditEvenWithNothingToDelete)
{
    box->SetValue("");
    box->DiscardEdits();
    Key(WXK_BACK);
    EXPECT_TRUE(box->IsModified());

    box->SetValue("ab");
    box->DiscardEdits();
    box->SetInsertionPointEnd();
    Key(WXK_DELETE);
    EXPECT_TRUE(box->IsModified());
    EXPECT_EQ(box->GetValue(), "ab");
    Key(WXK_BACK);
    EXPECT_EQ(box->GetValue(), "a");
}

TEST_F(LuTextCtrl, ControlCharactersAreNotTakenForSpecialKeys)
{
    // Ctrl+C arrives as character 3, the raw code of the keypad Enter on some keyboards: it
    // must still copy, not end the edit.
    box->SetSelection(0, 3);
    Key('C', wxMOD_CONTROL);
    EXPECT_EQ(textEnters, 0);
    luwx::CClipboardLocker locker;
    luwx::CDataObjectGetter<wxTextDataObject> copied(wxTheClipboard);
    ASSERT_TRUE(copied.HasData());
    EXPECT_EQ(copied.GetDataObject().GetText(), "Qui");
}

TEST_F(LuTextCtrl, RawCodesOfSpecialKeysActLikeThem)
{
    box->DiscardEdits();
    SendChar(box, 3);  // keypad Enter
    EXPECT_EQ(textEnters, 1);
    EXPECT_TRUE(box->IsModified());

    box->SetInsertionPoint(3);
    SendChar(box, 28);  // left
    EXPECT_EQ(box->GetInsertionPoint(), 2);
    SendChar(box, 29);  // right
    SendChar(box, 29);
    EXPECT_EQ(box->GetInsertionPoint(), 4);
    SendChar(box, 30);  // up: the start of a single line
    EXPECT_EQ(box->GetInsertionPoint(), 0);
    SendChar(box, 28);  // no further left than the start
    EXPECT_EQ(box->GetInsertionPoint(), 0);
    SendChar(box, 31);  // down: its end
    EXPECT_EQ(box->GetInsertionPoint(), 6);
    EXPECT_EQ(box->GetValue(), "Quillo");

    auto* lines =
        new CLuTextCtrl(panel, wxID_ANY, "first line\nab\nthird", wxPoint(10, 60), wxSize(200, 90), wxTE_MULTILINE);
    lines->SetInsertionPoint(lines->XYToPosition(7, 0));
    SendChar(lines, 31);  // down into a shorter line: its end
    EXPECT_EQ(lines->GetInsertionPoint(), lines->XYToPosition(2, 1));
    SendChar(lines, 31);
    EXPECT_EQ(lines->GetInsertionPoint(), lines->XYToPosition(2, 2));
    SendChar(lines, 30);
    SendChar(lines, 30);
    EXPECT_EQ(lines->GetInsertionPoint(), lines->XYToPosition(2, 0));
    SendChar(lines, 30);  // above the first line: the very start
    EXPECT_EQ(lines->GetInsertionPoint(), 0);
}
