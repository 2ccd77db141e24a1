// The Preferences dialog writes its three switches on OK only, and the one-time question about
// automatic update checks stores its answer and never comes again.

#include "app/Preferences.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/PrefMan.h"

#include <wx/checkbox.h>
#include <wx/fileconf.h>

namespace S = NLocDependString;

namespace {

// Runs the real dialog and question against a throwaway configuration file, so each test starts
// with nothing stored. A handler set up beforehand works the modal dialog from inside, since the
// call that shows it returns only once it is closed. The tests then read the switches back through
// CPrefMan, which shows what was stored rather than what the boxes displayed.
class Preferences : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // Set hands back the configuration that was current before, which the caller then owns and
        // must delete.
        delete wxConfigBase::Set(
            new wxFileConfig("QuilloTest", "", (scratch / "q.conf").string(), "", wxCONFIG_USE_LOCAL_FILE));
    }
    void TearDown() override
    {
        // Deleting a wxFileConfig writes out its pending changes, so it goes while the scratch
        // folder, a member, still exists.
        delete wxConfigBase::Set(nullptr);
        CGuiTest::TearDown();
    }
    // Shows the dialog, flips every check box, then presses the button.
    int FlipAllAndPress(int button)
    {
        std::vector<wxString> labels;
        quillo_test::CWhileModal act([&](wxDialog* dialog) {
            for (wxWindow* child : dialog->GetChildren())
                if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
                    labels.push_back(box->GetLabel());
                    box->SetValue(!box->GetValue());
                }
            quillo_test::PumpEvents(50);
            if (button == wxID_OK)
                quillo_test::SaveScreenshot(dialog, "Preferences.png");
            quillo_test::PressButton(dialog, button);
        });
        const int result = NPreferences::ShowPreferencesDialog(nullptr);
        // Pins the number and order of the boxes, so a box added to the dialog fails here.
        EXPECT_EQ(labels, (std::vector<wxString>{S::di_preferences_html_on_pub, S::di_preferences_timeline_on_large,
                                                 S::di_preference_ckeck_new_release}));
        return result;
    }
    static std::vector<bool> Switches()
    {
        return {CPrefMan::GetPreference(CPrefMan::prefPublishWithHtml),
                CPrefMan::GetPreference(CPrefMan::prefTimelineOnLarge),
                CPrefMan::GetPreference(CPrefMan::prefCheckUpdates)};
    }

    quillo_test::CScratchDir scratch;
};

}  // namespace

TEST_F(Preferences, CancelAfterChangingTheBoxesStoresNothingAndOkStoresThem)
{
    EXPECT_EQ(FlipAllAndPress(wxID_CANCEL), wxID_CANCEL);
    // With nothing stored these are the defaults; had Cancel stored the flipped boxes, they would
    // read false, true, true.
    EXPECT_EQ(Switches(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/Preferences/publish with html"));

    EXPECT_EQ(FlipAllAndPress(wxID_OK), wxID_OK);
    // The dialog opened from the defaults again, so one flip of true, false, false gives this.
    EXPECT_EQ(Switches(), (std::vector<bool>{false, true, true}));
}

TEST_F(Preferences, TheUpdateQuestionIsAskedOnceAndItsAnswerKept)
{
    const struct {
        int answer;
        bool checks;
    } cases[] = {{wxID_NO, false}, {wxID_YES, true}};
    for (const auto& c : cases) {
        // Asking clears this switch, so each round sets it again.
        CPrefMan::SetPreference(CPrefMan::prefAskCheckUpdates, true);
        {
            quillo_test::CMessageBoxAnswerer answer(c.answer);
            NPreferences::AskAutomaticReleaseCheck();
            ASSERT_EQ(answer.messages.size(), 1u);
            EXPECT_EQ(answer.messages[0], S::msg_use_automatic_update_check);
        }
        EXPECT_FALSE(CPrefMan::GetPreference(CPrefMan::prefAskCheckUpdates));
        EXPECT_EQ(CPrefMan::GetPreference(CPrefMan::prefCheckUpdates), c.checks);
        // Not asked again.
        quillo_test::CMessageBoxAnswerer again(wxID_YES);
        // In the No round, a second question answered Yes would also turn the update checks on.
        NPreferences::AskAutomaticReleaseCheck();
        EXPECT_TRUE(again.messages.empty());
        EXPECT_EQ(CPrefMan::GetPreference(CPrefMan::prefCheckUpdates), c.checks);
    }
}
