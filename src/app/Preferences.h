#pragma once
// The Preferences dialog and the one-time question about automatic update checks.

class wxWindow;

namespace NPreferences {

// The three switches in a dialog; written back on OK only. Answers the dialog's result.
int ShowPreferencesDialog(wxWindow* parent);

// While the question is due: asks whether to check for updates automatically, stores the
// answer and that the question was asked. Does nothing afterwards.
void AskAutomaticReleaseCheck();

}  // namespace NPreferences
