#include "widgets/ControlStrings.h"

#include "toolbox/StrConv.h"
#include "widgets/LuSpinCtrl.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace luwx {

// Kinds are told apart with the language's own cast: the toolkit's class records skip some
// bases (a choice is recorded as a plain control, not as a control with items).

namespace {

// -1 (no selection) and the items' own indexes can be selected; anything else would trip the
// toolkit's index check.
bool IsSelectableIndex(const wxItemContainerImmutable& items, int index)
{
    return index == wxNOT_FOUND || (index >= 0 && static_cast<unsigned>(index) < items.GetCount());
}

void Select(wxControlWithItems& items, int index)
{
    if (IsSelectableIndex(items, index))
        items.SetSelection(index);
}

wxString SelectionText(int index)
{
    return index == wxNOT_FOUND ? wxString() : wxString::Format("%d", index);
}

}  // namespace

void UpdateControlByString(wxWindow* window, const wxString& text)
{
    if (!window)
        return;
    if (auto* box = dynamic_cast<wxTextCtrl*>(window)) {
        box->SetValue(text);
    } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
        if (auto* luSpin = dynamic_cast<CLuSpinCtrl*>(window)) {
            luSpin->SetValueNoSel(Atoi(text));
        } else {
            spin->SetValue(Atoi(text));
            spin->SetValue(text);
        }
    } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
        if (text.empty())
            check->Set3StateValue(check->Is3State() ? wxCHK_UNDETERMINED : wxCHK_UNCHECKED);
        else
            check->SetValue(Atoi(text) != 0);
    } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
        Select(*combo, text.empty() ? wxNOT_FOUND : Atoi(text));
    } else if (auto* items = dynamic_cast<wxControlWithItems*>(window)) {
        Select(*items, Atoi(text));
    }
}

std::optional<wxString> GetStringFromControl(wxWindow* window)
{
    if (!window)
        return std::nullopt;
    if (auto* box = dynamic_cast<wxTextCtrl*>(window)) {
        wxString value = box->GetValue();
        return value.Trim(true).Trim(false);
    }
    if (auto* spin = dynamic_cast<CLuSpinCtrl*>(window)) {
        const wxString value = spin->GetStringValue();
        if (IsBlank(value))
            return std::nullopt;
        return value;
    }
    if (auto* check = dynamic_cast<wxCheckBox*>(window))
        return wxString(check->Get3StateValue() == wxCHK_CHECKED ? "1" : "0");
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        return SelectionText(combo->GetSelection());
    if (auto* items = dynamic_cast<wxControlWithItems*>(window))
        return SelectionText(items->GetSelection());
    return std::nullopt;
}

}  // namespace luwx
