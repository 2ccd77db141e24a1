// The view's side of the property panel: the controls of a row, the submission of an edited
// control as one "Change Property", and the command that commits the panel's pending edits.

#include "view/MainView.h"

#include "commands/ChangeProperties.h"
#include "resources/LocDependString.h"
#include "view/PropertyControls.h"

#include <wx/textctrl.h>

// Links the property panel to the document's commands. An edited control passes a row of checks,
// and the first that fails ends the submission with false; only a failed validator shows a
// message. What passes becomes one CChangeProperties command for the whole set of objects.
void CMainView::GetPropertyControl(const int& id, bool readOnly, std::vector<std::shared_ptr<CCtrlGenerator>>& list)
{
    NPropertyControls::GetPropertyControl(id, readOnly, list, &Prompts());
}

bool CMainView::SubmitPropertyChangeCommand(wxWindow* control, const int& id, const std::shared_ptr<ILuObj>& owner,
                                            const std::shared_ptr<NLuCommand::LuObjSet>& objects, bool selectAtFirstDo)
{
    if (!control || !objects)
        return false;
    if (wxValidator* validator = control->GetValidator(); validator && !validator->Validate(control->GetParent())) {
        Prompts().ShowMessage(DocumentWindow(), NLocDependString::msg_e_failed_invalid_value);
        return false;
    }
    // A text control the user has not modified submits nothing, so merely leaving a field makes no
    // command.
    if (auto* text = dynamic_cast<wxTextCtrl*>(control); text && !text->IsModified())
        return false;
    const auto value = NPropertyControls::GetStringFromControlEx(control);
    if (!value)
        return false;
    auto command =
        std::make_unique<NLuCommand::CChangeProperties>(GetDocument(), owner, objects, id, *value, selectAtFirstDo);
    // The command itself decides whether the value changes anything; if not, the unique_ptr
    // deletes it here.
    if (!command->SomethingToDo())
        return false;
    // release hands the raw pointer over to Submit, so the command must not be used after this.
    return Submit(command.release());
}

void CMainView::OnCommandSubmitProperties(wxCommandEvent&)
{
    IMainFrameLink* frame = GetMainFrame();
    if (IPropertyPanel* panel = frame ? frame->GetPropertyPanel() : nullptr)
        panel->SubmitChanges(false);
}

void CMainView::OnUpdateSubmitProperties(wxUpdateUIEvent& event)
{
    IMainFrameLink* frame = GetMainFrame();
    const IPropertyPanel* panel = frame ? frame->GetPropertyPanel() : nullptr;
    event.Enable(panel && panel->IsModified());
}
