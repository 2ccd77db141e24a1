// The animation wizard's steps and the kind dialog.

#include "view/animation/AnimationWizard.h"

#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/WindowUtils.h"
#include "view/animation/AnimationModifier.h"
#include "view/animation/MotionDialogs.h"
#include "view/ViewSeams.h"
#include "widgets/ChoiceMBox.h"
#include "widgets/MyBitmapButton.h"

#include "model/units/LuObjOwned.h"

#include <wx/intl.h>
#include <wx/sizer.h>

using namespace NLocDependString;
using S = SAnimationSettingInfo;

// The range is written in numbers and covers the four kind ids, 6099 to 6102, so renumbering the
// kinds means changing it too. Closing the dialog is left to wxDialog.
wxBEGIN_EVENT_TABLE(CAniWiz0Dlg, wxDialog)
    EVT_COMMAND_RANGE(6099, 6103, wxEVT_BUTTON, CAniWiz0Dlg::OnEventButton)
wxEND_EVENT_TABLE()

CAniWiz0Dlg::CAniWiz0Dlg(wxWindow* parent, int category)
    : wxDialog(parent, wxID_ANY, dt_animation_type, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_category(category)
{
    // The buttons have to exist before the switch below, since DisableDialogItem() finds them by
    // id among the dialog's children.
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(NewBitmapButton(S::type_Appear));
    first->Add(NewBitmapButton(S::type_Disappear));
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    second->Add(NewBitmapButton(S::type_Move));
    second->Add(NewBitmapButton(S::type_Emphasis));
    rows->Add(first);
    rows->Add(second);
    SetSizerAndFit(rows);

    // Leaves open the kinds that fit the unit being replaced: a fade can become appear or
    // disappear, a motion stays a motion, and category 3 allows all but motion. Category 0 leaves
    // all four enabled.
    switch (category) {
    case ILuAnimationUnitType::ac_Alpha:
        DisableDialogItem(S::type_Move);
        DisableDialogItem(S::type_Emphasis);
        break;
    case ILuAnimationUnitType::ac_Move:
        DisableDialogItem(S::type_Appear);
        DisableDialogItem(S::type_Disappear);
        DisableDialogItem(S::type_Emphasis);
        break;
    case 3:
        DisableDialogItem(S::type_Move);
        break;
    default:
        break;
    }
}

wxWindow* CAniWiz0Dlg::NewBitmapButton(int typeNum)
{
    // Each kind has four consecutive pictures, counted from the lowest kind id: emphasis starts at
    // 0, appear at 4, move at 8 and disappear at 12.
    const int base = typeNum >= S::type_Emphasis && typeNum <= S::type_Disappear ? 4 * (typeNum - S::type_Emphasis) : 0;
    auto picture = [base](int offset) { return wxBitmap(NPngFileResource::AniWiz0Buttons(base + offset)); };
    auto* button =
        new CMyBitmapButton(nullptr, this, typeNum, picture(1), wxDefaultPosition, wxDefaultSize, 0, "button");
    button->SetBitmapNormal(picture(1));
    button->SetBitmapPush(picture(2));
    button->SetBitmapOver(picture(0));
    button->SetBitmapDisable(picture(3));
    button->UpdateBitmap();
    return button;
}

void CAniWiz0Dlg::DisableDialogItem(int id)
{
    if (wxWindow* child = FindWindow(id))
        child->Enable(false);
}

// Asks the bitmap button for its own state; an id without such a button answers false.
bool CAniWiz0Dlg::IsKindEnabled(int typeNum) const
{
    const auto* button = dynamic_cast<const CMyBitmapButton*>(FindWindow(typeNum));
    return button && button->IsButtonEnabled();
}

void CAniWiz0Dlg::OnEventButton(wxCommandEvent& event)
{
    // The pressed button's id becomes the dialog's result. Outside a modal run it is just stored,
    // because EndModal() needs a running modal loop.
    if (IsModal())
        EndModal(event.GetId());
    else
        SetReturnCode(event.GetId());
}

int AddOrReplaceMessageBox(wxWindow* parent, bool appear, IModalRunner& runner)
{
    wxString message = msg_anime_add_or_change;
    // A plain text replacement, not a format call, so other percent signs in a translated message
    // do no harm.
    message.Replace("%s", appear ? dt_anime_add_in : dt_anime_add_out);
    luwx::CSingleChoiceMBox box(parent, message, rs_quillo_app, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    box.AppendChoice(dt_anime_replace, wxID_OK, true);
    box.AppendChoice(dt_anime_new, wxID_YES);
    box.AppendChoice(wxGetTranslation("< &Back"), wxID_BACKWARD, false, wxALIGN_RIGHT);
    box.Fit();
    luwx::LUModalDialogSetting(&box, true);
    return runner.Run(box);
}

// Runs the dialogs as a small state machine, so that Back can return to an earlier step. Each pass
// builds its dialog anew, and nothing is submitted before the preset dialog ends with OK.
void NewAnimationDialog(IAnimationHost& host, IModalRunner& runner, int mode)
{
    std::shared_ptr<ILuAnimationUnitType> unit;
    if (mode == wm_Change) {
        // The category is taken from a unit only when exactly one object is active; otherwise it
        // stays 0 and the kind dialog offers everything.
        const auto active = host.GetActiveObjects();
        if (active.size() == 1)
            unit = std::dynamic_pointer_cast<ILuAnimationUnitType>(active.front());
    }
    const int category = unit ? unit->GetAnimationUnitTypeCategory() : 0;
    wxWindow* parent = host.GetDialogParent();

    enum EStep { kind, question, preset };
    EStep step = kind;
    int k = 0;
    int targetMode = mode;
    bool asked = false;
    for (;;) {
        if (step == kind) {
            CAniWiz0Dlg dialog(parent, category);
            luwx::LUModalDialogSetting(&dialog, true);
            const int result = runner.Run(dialog);
            // wxID_CANCEL lies outside the range of kind ids, so closing the dialog ends the
            // wizard here.
            if (result < S::type_Emphasis || result > S::type_Disappear)
                return;
            k = result;
            // A new kind drops the answer given for an earlier one; otherwise a "replace" chosen
            // before going back would carry over.
            targetMode = mode;
            asked = false;
            step = question;
        } else if (step == question) {
            // Set in advance, so that both continue statements lead to the preset dialog; Back
            // below overrides it.
            step = preset;
            if (mode != wm_Add || (k != S::type_Appear && k != S::type_Disappear))
                continue;
            if (!GetAnimationUnitToReplace(host, k))
                continue;
            switch (AddOrReplaceMessageBox(parent, k == S::type_Appear, runner)) {
            case wxID_YES:
                targetMode = tm_Add;
                asked = true;
                break;
            case wxID_OK:
                targetMode = tm_ReplaceOfKind;
                asked = true;
                break;
            case wxID_BACKWARD:
                step = kind;
                break;
            default:
                return;
            }
        } else {
            CAnimationDialog dialog(parent, true, k, 0, host.GetPublishSwfVersion());
            luwx::LUModalDialogSetting(&dialog, true);
            const int result = runner.Run(dialog);
            if (result == wxID_OK) {
                if (const auto* info = dialog.GetSelectedInfo())
                    AddOrChangeAnimation(host, info->GetId(), dialog.GetExtraParam(), targetMode, k);
                return;
            }
            if (result != wxID_BACKWARD)
                return;
            // Back leads to the dialog seen last: the question if it was answered in this round,
            // otherwise the kind dialog, as for a motion.
            step = asked ? question : kind;
        }
    }
}

void OnCommandItemDynamicEffect(IAnimationHost& host, IModalRunner& runner, bool shiftDown)
{
    if (shiftDown)
        RunLegacyAnimationDialogs(host, runner);
    else
        NewAnimationDialog(host, runner, wm_Add);
}
