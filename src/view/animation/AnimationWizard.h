#pragma once
// "Add Animation": the kind dialog (appear, move, disappear, emphasis), the question whether
// to replace the item's animation of that kind or add another one, the preset dialog, and the
// change it submits; with Shift held, the older motion dialog instead. Every dialog runs
// through the modal runner, so tests answer for the user.

#include "view/animation/AnimationHost.h"
#include "view/animation/AnimationDialog.h"

#include <wx/dialog.h>

class IModalRunner;

// The kind dialog; its modal result is the type number of the pressed button, or wxID_CANCEL.
class CAniWiz0Dlg : public wxDialog, public CAnimationTypeHolder {
public:
    // category: that of the unit being replaced (1 fade, 2 motion, 3 effect), 0 when adding.
    CAniWiz0Dlg(wxWindow* parent, int category);
    // Disables the child of that id, when there is one.
    void DisableDialogItem(int id);
    // Whether the kind button of that type number takes clicks.
    bool IsKindEnabled(int typeNum) const;

private:
    wxWindow* NewBitmapButton(int typeNum);
    void OnEventButton(wxCommandEvent& event);

    int m_category;
    wxDECLARE_EVENT_TABLE();
};

// Asks whether to replace the item's animations for appear (or disappear) or add another;
// answers wxID_OK (replace), wxID_YES (add another), wxID_BACKWARD or wxID_CANCEL.
int AddOrReplaceMessageBox(wxWindow* parent, bool appear, IModalRunner& runner);

// Modes of NewAnimationDialog.
enum { wm_Add = 0, wm_Change = 1 };

// Runs the wizard; in change mode the one selected animation unit is replaced.
void NewAnimationDialog(IAnimationHost& host, IModalRunner& runner, int mode);

// The command "Add Animation": the wizard, or with Shift held the older motion dialog.
void OnCommandItemDynamicEffect(IAnimationHost& host, IModalRunner& runner, bool shiftDown);
