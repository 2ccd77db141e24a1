#include "commands/dialogs/DialogCommon.h"

#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"
#include "widgets/LuWindow.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textentry.h>

wxBEGIN_EVENT_TABLE(CDialogCommon, wxDialog)
    EVT_INIT_DIALOG(CDialogCommon::OnInitDialog)
wxEND_EVENT_TABLE()

wxSizer* CDialogCommon::NewSizer()
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->AddSpacer(8);
    outer->Add(inner, 1, wxEXPAND);
    outer->AddSpacer(8);
    SetSizer(outer);
    return inner;
}

wxString CDialogCommon::GetControlString(int id) const
{
    const wxWindow* child = FindWindow(id);
    if (!child)
        return wxString();
    if (const auto* entry = dynamic_cast<const wxTextEntry*>(child))
        return entry->GetValue();
    return child->GetLabel();
}

void CDialogCommon::SetComboSel(int id, int index)
{
    if (auto* combo = wxDynamicCast(FindWindow(id), wxComboBox))
        combo->SetSelection(index);
}

int CDialogCommon::GetComboSel(int id) const
{
    const auto* combo = wxDynamicCast(FindWindow(id), wxComboBox);
    return combo ? combo->GetSelection() : 0;
}

void CDialogCommon::SetControlString(int id, const wxString& text)
{
    wxWindow* child = FindWindow(id);
    if (!child)
        return;
    if (auto* entry = dynamic_cast<wxTextEntry*>(child))
        entry->ChangeValue(text);
    else
        child->SetLabel(text);
}

int CDialogCommon::GetControlInt(int id) const
{
    return wxAtoi(GetControlString(id));
}

void CDialogCommon::SetControlInt(int id, int value)
{
    SetControlString(id, lulib::wx_format(NLocDependString::rs_num, value));
}

void CDialogCommon::Prepare(wxWindow* parent)
{
    Create(parent, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    luwx::SetCompositedWindow(this, true);
    wxSizer* inner = NewSizer();
    PrepareCore(inner);
    PostPrepare(inner);
}

void CDialogCommon::PostPrepare(wxSizer* sizer)
{
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    sizer->AddSpacer(8);
    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        sizer->Add(buttons, 0, wxEXPAND);
    sizer->AddSpacer(8);
    GetSizer()->Fit(this);
    SetMinSize(GetSize());
}

void CDialogCommon::OnInitDialog(wxInitDialogEvent& event)
{
    wxDialog::OnInitDialog(event);
}

int CDialogCommon::ShowModal(wxWindow* parent)
{
    Prepare(parent);
    CFrameWindowDisabler disabler(parent);
    luwx::LUModalDialogSetting(this, true);
    return wxDialog::ShowModal();
}
