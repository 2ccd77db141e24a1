// The Preferences dialog and the one-time update-check question.

#include "app/Preferences.h"

#include "resources/LocDependString.h"
#include "toolbox/PrefMan.h"
#include "toolbox/WindowUtils.h"
#include "widgets/GenDialog.h"

namespace S = NLocDependString;

namespace {

// One switch held by the dialog: read when made, written back on OK.
struct SPrefUnitB {
    // In these initialisers the name which means the parameter, so value can be read from it
    // although the member of that name is declared later and set second.
    explicit SPrefUnitB(CPrefMan::EPreferenceBool which) : value(CPrefMan::GetPreference(which)), which(which) {}
    void Store() const { CPrefMan::SetPreference(which, value); }

    bool value;
    CPrefMan::EPreferenceBool which;
};

}  // namespace

namespace NPreferences {

int ShowPreferencesDialog(wxWindow* parent)
{
    // Each unit is a local copy declared ahead of the dialog, which is given the addresses of
    // their values, so the copies outlive it and a result other than wxID_OK leaves the stored
    // preferences as they were.
    SPrefUnitB html(CPrefMan::prefPublishWithHtml);
    SPrefUnitB timeline(CPrefMan::prefTimelineOnLarge);
    SPrefUnitB updates(CPrefMan::prefCheckUpdates);
    luwx::CGenDialog dialog;
    dialog << S::dt_preferences << luwx::CGenDialog::BoolCheckBox(S::di_preferences_html_on_pub, &html.value)
           << luwx::CGenDialog::BoolCheckBox(S::di_preferences_timeline_on_large, &timeline.value)
           << luwx::CGenDialog::BoolCheckBox(S::di_preference_ckeck_new_release, &updates.value);
    const int result = dialog.ShowModal(parent);
    if (result == wxID_OK) {
        html.Store();
        timeline.Store();
        updates.Store();
    }
    return result;
}

void AskAutomaticReleaseCheck()
{
    if (!CPrefMan::GetPreference(CPrefMan::prefAskCheckUpdates))
        return;
    const int answer = luwx::MessageBox(S::msg_use_automatic_update_check, wxYES_NO | wxICON_QUESTION | wxCENTRE);
    // Cleared whatever the answer, but only once the box has returned; until then the question
    // stays due.
    CPrefMan::SetPreference(CPrefMan::prefAskCheckUpdates, false);
    // Any answer but wxYES stores false, replacing a true set earlier through the preferences
    // dialog, which edits the same switch.
    CPrefMan::SetPreference(CPrefMan::prefCheckUpdates, answer == wxYES);
}

}  // namespace NPreferences
