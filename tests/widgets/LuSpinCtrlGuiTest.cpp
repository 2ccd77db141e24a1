// The spin control in a real window: only number characters taken, modified against the text last
// seen, arrows and focus, and Tab and keypad Enter reported as text enter.

#include "support/GuiTestKit.h"
#include "toolbox/AutoDeleteEventHandler.h"
#include "widgets/LuSpinCtrl.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using luwx::CLuSpinCtrl;
using quillo_test::PumpEvents;
using quillo_test::PumpEventsUntil;

namespace {

constexpr int kSpinId = 4201;

// A frame with a spin control (range -100..100, starting at 5) and a text box after it, and
// a record of the events that reach the panel.
class LuSpinCtrl : public quillo_test::CGuiTest {
protected:
    void Make(long style)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "spin control test", wxPoint(0, 0), wxSize(360, 200));
        panel = new wxPanel(frame);
        spin = new CLuSpinCtrl(panel, kSpinId, wxEmptyString, wxPoint(10, 10), wxDefaultSize, style, -100, 100, 5);
        next = new wxTextCtrl(panel, wxID_ANY, "next", wxPoint(10, 70), wxSize(150, -1));
        panel->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { ++spinEventsAtParent; });
        panel->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) { textEnterIds.push_back(e.GetId()); });
        frame->Show();
        PumpEvents(100);
        ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
        spin->SetFocus();
        PumpEvents(50);
    }
    void SetUp() override
    {
        CGuiTest::SetUp();
        Make(wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    void Type(const char* text)
    {
        wxUIActionSimulator sim;
        sim.Text(text);
        PumpEvents(100);
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents(100);
    }
    void SelectAll() { spin->SetSelection(-1, -1); }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CLuSpinCtrl* spin = nullptr;
    wxTextCtrl* next = nullptr;
    int spinEventsAtParent = 0;
    std::vector<int> textEnterIds;
};

}  // namespace

TEST_F(LuSpinCtrl, TakesOnlyTheCharactersOfANumber)
{
    wxString passed;  // the characters that get past the control's own key handling
    spin->Bind(wxEVT_CHAR, [&](wxKeyEvent& e) {
        passed << wxUniChar(e.GetUnicodeKey());
        e.Skip();
    });
    SelectAll();
    Type("-12a.b+x3");
    EXPECT_EQ(passed, "-12.+3");
    // The native number box itself places a sign only in front and no decimal point in a
    // whole number.
    EXPECT_EQ(spin->GetStringValue(), "-123");
}

TEST_F(LuSpinCtrl, SetValueNoSelShowsTheNumberUnselectedAndTheArrowsStepFromIt)
{
    SelectAll();
    spin->SetValueNoSel(42);
    EXPECT_EQ(spin->GetStringValue(), "42");
    EXPECT_EQ(spin->GetValue(), 42);
    Type("7");  // nothing selected: typing adds to the text instead of replacing it
    EXPECT_EQ(spin->GetStringValue(), "427");

    spin->SetValueNoSel(5);
    Key(WXK_UP);
    EXPECT_EQ(spin->GetValue(), 6);
    EXPECT_EQ(spin->GetStringValue(), "6");
}

TEST_F(LuSpinCtrl, IsModifiedComparesWithTheTextLastSeen)
{
    // A control never asked compares with the empty text: any text after an edit is a change.
    spin->SetSelection(1, 1);
    Type("3");
    EXPECT_EQ(spin->GetStringValue(), "53");
    EXPECT_TRUE(spin->IsModified());
    EXPECT_TRUE(spin->IsModified());  // asking does not take the change in

    spin->SetModified(false);
    EXPECT_FALSE(spin->IsModified());  // not edited: "53" is now the text last seen

    Type("1");
    EXPECT_TRUE(spin->IsModified());
    Key(WXK_BACK);  // back to the text last seen
    EXPECT_EQ(spin->GetStringValue(), "53");
    EXPECT_FALSE(spin->IsModified());

    spin->SetModified(true);  // marked, but the text is the one last seen
    EXPECT_FALSE(spin->IsModified());
}

TEST_F(LuSpinCtrl, UntouchedControlIsNotModified)
{
    EXPECT_FALSE(spin->IsModified());  // remembers "5"
    spin->SetValueNoSel(9);            // the program's own change is no edit
    EXPECT_FALSE(spin->IsModified());
    EXPECT_EQ(spin->GetStringValue(), "9");
}

TEST_F(LuSpinCtrl, ArrowsTakeTheFocusAndKeepTheSpinEventFromTheParent)
{
    EXPECT_FALSE(spin->IsModified());
    next->SetFocus();
    PumpEvents(50);
    const wxRect area = spin->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(area.GetRight() - 6, area.y + area.height / 2);  // the "+" arrow
    PumpEvents(30);
    sim.MouseClick();
    // On a busy display the click's focus and step may come a little after it.
    PumpEventsUntil([&] { return wxWindow::FindFocus() == spin && spin->GetValue() == 6; }, 5000);
    EXPECT_EQ(wxWindow::FindFocus(), spin);
    EXPECT_EQ(spin->GetValue(), 6);
    EXPECT_TRUE(spin->IsModified());
    EXPECT_EQ(spinEventsAtParent, 0);
}

TEST_F(LuSpinCtrl, FocusMovedAwayAfterTypingStaysAway)
{
    Key(WXK_END);
    Type("1");
    next->SetFocus();  // the typed text is taken as the value on the way out
    PumpEvents(200);
    EXPECT_EQ(wxWindow::FindFocus(), next);
    EXPECT_EQ(spin->GetValue(), 51);
    EXPECT_EQ(spinEventsAtParent, 0);
}

TEST_F(LuSpinCtrl, TabMovesOnAndReportsTheEditAsTextEnter)
{
    Key(WXK_END);
    Type("0");
    Key(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), next);
    ASSERT_EQ(textEnterIds.size(), 1u);
    EXPECT_EQ(textEnterIds[0], kSpinId);
    EXPECT_EQ(spin->GetValue(), 50);

    textEnterIds.clear();
    Key(WXK_TAB, wxMOD_SHIFT);  // from the box back into the spin control
    EXPECT_EQ(wxWindow::FindFocus(), spin);
    Key(WXK_TAB, wxMOD_SHIFT);  // and backwards out of it
    EXPECT_NE(wxWindow::FindFocus(), spin);
    EXPECT_EQ(textEnterIds.size(), 1u);
}

TEST_F(LuSpinCtrl, KeypadEnterSendsTextEnter)
{
    Key(WXK_NUMPAD_ENTER);
    Key(WXK_RETURN);
    EXPECT_EQ(textEnterIds, (std::vector<int>{kSpinId, kSpinId}));
}

TEST_F(LuSpinCtrl, WithoutProcessEnterTabOnlyMovesTheFocus)
{
    frame->Destroy();
    PumpEvents(30);
    Make(wxSP_ARROW_KEYS);
    Key(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), next);
    EXPECT_TRUE(textEnterIds.empty());
}

namespace {

// The property panel's way of watching a spin control: a handler pushed onto its text part
// that leaves by itself when the control is destroyed.
class CWatcher : public luwx::CAutoDeleteEventHandler {
public:
    CWatcher(int& focusLosses, int& destroyed) : m_focusLosses(focusLosses), m_destroyed(destroyed)
    {
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            ++m_focusLosses;
            e.Skip();
        });
    }

protected:
    void OnDestroy(wxWindow*) override { ++m_destroyed; }

private:
    int& m_focusLosses;
    int& m_destroyed;
};

}  // namespace

TEST_F(LuSpinCtrl, PushedHandlersSeeTheTextsFocusLossAndLeaveCleanly)
{
    int focusLosses = 0, destroyed = 0;
    spin->PushEventHandler(new CWatcher(focusLosses, destroyed));
    int lossesAtPanel = 0;
    spin->Bind(wxEVT_KILL_FOCUS, [&](wxFocusEvent& e) {
        ++lossesAtPanel;
        e.Skip();
    });
    next->SetFocus();
    PumpEvents(100);
    EXPECT_EQ(focusLosses, 1);

    spin->Destroy();  // both the watcher and the control's own key handler come off
    EXPECT_EQ(destroyed, 1);

    // The same when the control is deleted outright, with the watcher still in front.
    auto* other = new CLuSpinCtrl(panel, wxID_ANY);
    other->PushEventHandler(new CWatcher(focusLosses, destroyed));
    delete other;
    EXPECT_EQ(destroyed, 2);
    wxTheApp->ProcessIdle();
}

TEST_F(LuSpinCtrl, IsMadeByClassNameInTwoSteps)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("luwx::CLuSpinCtrl"));
    auto* twoStep = wxDynamicCast(made.get(), CLuSpinCtrl);
    ASSERT_NE(twoStep, nullptr);
    EXPECT_TRUE(twoStep->IsKindOf(wxCLASSINFO(wxSpinCtrl)));
    EXPECT_EQ(CLuSpinCtrl::Name(), "CLuSpinCtrl");

    // Not created yet: no text, so it counts as modified and cannot be marked.
    EXPECT_TRUE(twoStep->IsModified());
    twoStep->SetModified(false);
    EXPECT_TRUE(twoStep->IsModified());

    made.release();
    ASSERT_TRUE(twoStep->Create(panel, wxID_ANY, wxEmptyString, wxPoint(10, 120), wxDefaultSize, wxSP_ARROW_KEYS, 0, 10,
                                3, CLuSpinCtrl::Name()));
    EXPECT_EQ(twoStep->GetName(), "CLuSpinCtrl");
    EXPECT_EQ(twoStep->GetStringValue(), "3");
    EXPECT_FALSE(twoStep->IsModified());
    twoStep->SetFocus();
    PumpEvents(50);
    twoStep->SetSelection(-1, -1);
    Type("q8");  // the two-step control filters typing too
    EXPECT_EQ(twoStep->GetStringValue(), "8");
    EXPECT_TRUE(twoStep->IsModified());
}
