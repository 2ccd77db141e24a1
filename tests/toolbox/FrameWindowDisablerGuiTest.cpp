// The document-window guard on a real display: two document frames, each with a text box, and
// the frame that a guard came from getting the front and the keyboard back when it ends.

#include "support/GuiTestKit.h"
#include "toolbox/FrameWindowDisabler.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

using quillo_test::PumpEvents;
using quillo_test::PumpEventsUntil;

namespace {

// The hidden parent frame with two overlapping document frames "first" and "second" (made in
// that order, so that the second is the last of its children), each holding a text box.
class FrameGuard : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        hidden = new wxFrame(nullptr, wxID_ANY, "hidden parent");
        first = new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "first", wxPoint(20, 20), wxSize(300, 200));
        second = new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "second", wxPoint(120, 80), wxSize(300, 200));
        firstText = new wxTextCtrl(first, wxID_ANY, "one");
        secondText = new wxTextCtrl(second, wxID_ANY, "two");
        first->Show();
        second->Show();
        CFrameWindowDisabler::SetHiddenParentFrame(hidden);
        PumpEvents(100);
    }
    void TearDown() override
    {
        CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
        hidden->Destroy();
        PumpEvents(50);
        CGuiTest::TearDown();
    }

    // Gives the frame the display's keyboard and the text box the frame's.
    static bool TypeInto(wxDocChildFrame* frame, wxTextCtrl* text)
    {
        if (!quillo_test::FocusTopLevel(frame))
            return false;
        text->SetFocus();
        return PumpEventsUntil([&] { return wxWindow::FindFocus() == text; }, 5000);
    }

    wxFrame* hidden = nullptr;
    wxDocChildFrame* first = nullptr;
    wxDocChildFrame* second = nullptr;
    wxTextCtrl* firstText = nullptr;
    wxTextCtrl* secondText = nullptr;
};

}  // namespace

TEST_F(FrameGuard, GivesTheFrontAndTheKeyboardBackToTheFrameItCameFrom)
{
    const struct {
        const char* name;
        bool typingInFirst;                 // else in the second
        std::function<wxWindow*()> opener;  // the window the dialog is opened over
    } cases[] = {
        {"no opener, the first has the keyboard", true, []() -> wxWindow* { return nullptr; }},
        {"the opener is the first frame", true, [this]() -> wxWindow* { return first; }},
        {"the opener is a control of the first, the second has the keyboard", false,
         [this]() -> wxWindow* { return firstText; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.typingInFirst ? TypeInto(first, firstText) : TypeInto(second, secondText));
        {
            CFrameWindowDisabler guard(c.opener());
            EXPECT_EQ(guard.GetReturnFrame(), first);
            EXPECT_FALSE(first->IsEnabled());
            EXPECT_FALSE(second->IsEnabled());
        }
        EXPECT_TRUE(first->IsEnabled());
        EXPECT_TRUE(second->IsEnabled());
        // Its text box, the only thing in it that takes the keyboard.
        EXPECT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == firstText; }, 5000))
            << "the keyboard is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetLabel() : "nothing");
        if (c.typingInFirst)
            quillo_test::SaveScreenArea(wxRect(0, 0, 460, 320), "frame-guard-first-back.png");
    }
}

TEST_F(FrameGuard, AGuardInsideAnotherGivesNothingBackItself)
{
    ASSERT_TRUE(TypeInto(first, firstText));
    CFrameWindowDisabler outer(first);
    {
        CFrameWindowDisabler inner(first);
        EXPECT_EQ(inner.GetReturnFrame(), nullptr);  // the outer guard disabled the frames
    }
    EXPECT_FALSE(first->IsEnabled()) << "still the outer guard's";
    EXPECT_EQ(outer.GetReturnFrame(), first);
}

TEST_F(FrameGuard, AFrameThatWentAwayMeanwhileIsLeftAlone)
{
    ASSERT_TRUE(TypeInto(first, firstText));
    {
        CFrameWindowDisabler guard(first);
        delete first;
        first = nullptr;
        EXPECT_EQ(guard.GetReturnFrame(), nullptr);
    }
    EXPECT_TRUE(second->IsEnabled());
}
