// The choice box in a real window: full-width rows in append order, the cancel button, the id a
// pressed button answers, automatic ids and creation by name.

#include "support/GuiTestKit.h"
#include "widgets/ChoiceMBox.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using luwx::CSingleChoiceMBox;
using quillo_test::ClickOn;
using quillo_test::CWhileModal;
using quillo_test::PumpEvents;

namespace {

// Gives each test a shown 500 x 400 frame to own its box. The boxes live on the test body's stack,
// so they are gone before TearDown destroys the frame.
class ChoiceMBox : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "choice box owner", wxPoint(0, 0), wxSize(500, 400));
        frame->Show();
        PumpEvents(50);
    }
    void TearDown() override
    {
        // Destroy may put off the deletion until the event loop is idle, so events are pumped
        // before the base fixture is torn down.
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    // Answers null both for a missing id and for a window that is not a button.
    wxButton* ButtonOf(wxDialog& box, int id) { return dynamic_cast<wxButton*>(box.FindWindow(id)); }

    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(ChoiceMBox, ChoicesAreFullWidthRowsInAppendOrderFramedBySevenPixels)
{
    CSingleChoiceMBox box(frame, "The page already has an animation.\nWhat should happen to it?", "Choose one");
    box.AppendChoice("Replace the existing animation", 101);
    box.AppendChoice("Add it as a new animation", 102, true);
    box.AppendChoice("Keep the page as it is", 103);
    box.Show();
    PumpEvents(150);

    const wxSize client = box.GetClientSize();
    std::vector<wxRect> rects;
    for (int id : {101, 102, 103}) {
        wxButton* button = ButtonOf(box, id);
        ASSERT_NE(button, nullptr) << id;
        rects.push_back(button->GetRect());
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].x, 7);
        // GetRight is inclusive (x + width - 1). In a client area 300 pixels wide, a margin of 7
        // puts the last button column at 292.
        EXPECT_EQ(rects[i].GetRight(), client.x - 7 - 1);
        if (i > 0) {
            // GetBottom is inclusive too. A row ending at 74 has its first free pixel at 75, and
            // after the gap of 7 the next row starts at 82.
            EXPECT_EQ(rects[i].y, rects[i - 1].GetBottom() + 1 + 7);
        }
    }
    EXPECT_EQ(rects.back().GetBottom(), client.y - 7 - 1);
    EXPECT_EQ(box.GetDefaultItem(), ButtonOf(box, 102));
    EXPECT_EQ(box.GetSelection(), -1);
    EXPECT_EQ(box.GetStringSelection(), "");

    EXPECT_TRUE(quillo_test::SaveScreenshot(&box, "widgets-choice-box.png"));
    box.Hide();
}

TEST_F(ChoiceMBox, CancelWithTheToolkitLabelKeepsItsWidthOnTheRight)
{
    CSingleChoiceMBox box(frame, "A rather long question that makes the box wide enough to see alignment",
                          "Cancel row");
    box.AppendChoice("Do it", 201);
    box.AppendChoice(wxGetTranslation("Cancel"), wxID_CANCEL);
    // The same id under another label is an ordinary answer and stretches.
    box.AppendChoice("Stop", wxID_CANCEL + 1000);
    box.Show();
    PumpEvents(150);

    const int right = box.GetClientSize().x - 7 - 1;
    const wxRect doIt = ButtonOf(box, 201)->GetRect();
    const wxRect cancel = ButtonOf(box, wxID_CANCEL)->GetRect();
    EXPECT_EQ(doIt.x, 7);
    EXPECT_EQ(cancel.GetRight(), right);
    EXPECT_GT(cancel.x, 7);
    // "Do it" takes the full width because its row stretches, while the cancel button does not, so
    // it must come out narrower.
    EXPECT_LT(cancel.width, doIt.width);
    EXPECT_EQ(ButtonOf(box, wxID_CANCEL + 1000)->GetRect().x, 7);
    box.Hide();
}

TEST_F(ChoiceMBox, PressingAButtonAnswersItsIdFromTheModalCallAndTheSelection)
{
    CSingleChoiceMBox box(frame, "Which one?", "Press the second");
    box.AppendChoice("First", 301);
    box.AppendChoice("Second", 302);
    box.AppendChoice("Third", 303);
    EXPECT_EQ(box.GetSelection(), -1);

    // This must exist before ShowModal, which blocks until the box is ended. The click is made
    // from inside the modal loop.
    CWhileModal clicker([&](wxDialog* dialog) { ClickOn(dialog->FindWindow(302)); });
    EXPECT_EQ(box.ShowModal(), 302);
    EXPECT_EQ(box.GetSelection(), 302);
}

TEST_F(ChoiceMBox, ClosingWithoutAButtonLeavesTheSelectionUnset)
{
    CSingleChoiceMBox box(frame, "Which one?", "Close it");
    box.AppendChoice("Only", 401);
    // Ending the dialog directly bypasses its buttons, so ShowModal answers wxID_CANCEL while the
    // selection keeps its starting value of -1.
    CWhileModal closer([](wxDialog* dialog) { dialog->EndModal(wxID_CANCEL); });
    EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(box.GetSelection(), -1);
}

TEST_F(ChoiceMBox, AutomaticIdsTakeTheFirstFreeOneAndRunOutAt6999)
{
    CSingleChoiceMBox box(frame, "Ids", "Automatic ids");
    box.AppendChoice("Taken by hand", 6000);
    EXPECT_EQ(box.AppendChoice2("A"), 6001);
    EXPECT_EQ(box.AppendChoice2("B", true), 6002);
    ASSERT_NE(ButtonOf(box, 6002), nullptr);
    EXPECT_EQ(ButtonOf(box, 6002)->GetLabel(), "B");
    EXPECT_EQ(box.GetDefaultItem(), ButtonOf(box, 6002));

    // Fill every remaining id with plain children; the box then has none to give.
    for (int id = 6003; id <= 6997; ++id)
        new wxWindow(&box, id, wxPoint(0, 0), wxSize(1, 1));
    // Ids 6000 to 6997 are now all taken. The count is read after the fill, so it shows that the
    // next call adds no child. The 6999 it answers therefore means failure and is not the id of a
    // new button.
    const size_t children = box.GetChildren().size();
    EXPECT_EQ(box.AppendChoice2("none left"), 6999);
    EXPECT_EQ(box.GetChildren().size(), children);
}

TEST_F(ChoiceMBox, IsCreatableByNameAndAppendsNothingBeforeCreate)
{
    // The name is looked up in the toolkit's run-time class table, which gives null for a class
    // that is not registered. The object has no window yet.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("CSingleChoiceMBox"));
    auto* box = dynamic_cast<CSingleChoiceMBox*>(object.get());
    ASSERT_NE(box, nullptr);
    box->AppendChoice("nowhere", 501);
    EXPECT_EQ(box->AppendChoice2("nowhere"), 6999);
    EXPECT_EQ(box->GetSelection(), -1);
}

TEST_F(ChoiceMBox, AButtonOfABoxShownWithoutModalLoopAnswersAndHidesIt)
{
    CSingleChoiceMBox box(frame, "Which one?", "Not modal");
    box.AppendChoice("Only", 601);
    box.Show();
    PumpEvents(50);
    // The event is handed straight to the handler. ProcessEvent returns when the handling is done,
    // so the checks need no pumping.
    wxCommandEvent press(wxEVT_BUTTON, 601);
    press.SetEventObject(box.FindWindow(601));
    box.FindWindow(601)->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(box.GetSelection(), 601);
    // There is no modal loop to end here, so the press has to hide the box.
    EXPECT_FALSE(box.IsShown());
}
