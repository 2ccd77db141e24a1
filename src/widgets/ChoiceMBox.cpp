#include "widgets/ChoiceMBox.h"

#include "toolbox/WindowUtils.h"

#include <wx/button.h>
#include <wx/intl.h>

namespace luwx {

namespace {
// The blank around the message and between the rows.
constexpr int kGap = 7;
}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSingleChoiceMBox, wxDialog);

wxBEGIN_EVENT_TABLE(CSingleChoiceMBox, wxDialog)
    EVT_BUTTON(wxID_ANY, CSingleChoiceMBox::OnButton)
wxEND_EVENT_TABLE()

CSingleChoiceMBox::CSingleChoiceMBox(wxWindow* parent, const wxString& message, const wxString& caption, long style,
                                     const wxPoint& pos)
{
    Create(parent, message, caption, style, pos);
}

bool CSingleChoiceMBox::Create(wxWindow* parent, const wxString& message, const wxString& caption, long style,
                               const wxPoint& pos)
{
    if (!wxDialog::Create(parent, wxID_ANY, caption, pos, wxDefaultSize, style, wxDialogNameStr))
        return false;

    m_sizer = new wxBoxSizer(wxVERTICAL);
    m_sizer->Add(kGap, kGap);
    m_sizer->Add(CreateTextSizer(message), 0, wxEXPAND);
    m_sizer->Add(kGap, kGap);
    SetSizer(m_sizer);
    m_sizer->SetSizeHints(this);
    Fit();

    const bool centre = (style & wxCENTRE) != 0;
    if (centre)
        CentreOnParent(wxBOTH);
    LUModalDialogSetting(this, centre);
    return true;
}

void CSingleChoiceMBox::AppendChoice(const wxString& label, int id, bool isDefault, int flags)
{
    if (!m_sizer)
        return;
    auto* button = new wxButton(this, id, label);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(kGap, kGap);
    // A sizer refuses alignment along its own direction (the toolkit asserts), and there it
    // would mean nothing anyway: the row takes the horizontal part of the flags, the button in
    // the row the vertical part.
    row->Add(button, 1, flags & ~(wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL));
    row->Add(kGap, kGap);
    m_sizer->Add(row, 1, flags & ~(wxALIGN_BOTTOM | wxALIGN_CENTRE_VERTICAL));
    m_sizer->Add(kGap, kGap);
    if (isDefault) {
        button->SetFocus();
        SetDefaultItem(button);
    }
    m_sizer->SetSizeHints(this);
    Fit();
}

void CSingleChoiceMBox::AppendChoice(const wxString& label, int id, bool isDefault)
{
    const bool plainCancel = id == wxID_CANCEL && label == wxGetTranslation("Cancel");
    AppendChoice(label, id, isDefault, plainCancel ? int(wxALIGN_RIGHT) : int(wxEXPAND));
}

int CSingleChoiceMBox::AppendChoice2(const wxString& label, bool isDefault)
{
    // Before Create there is nowhere to put the button: no id is handed out for it.
    if (!m_sizer)
        return kNoAutoId;
    for (int id = kFirstAutoId; id <= kLastAutoId; ++id) {
        bool used = false;
        for (const wxWindow* child : GetChildren())
            used = used || child->GetId() == id;
        if (!used) {
            AppendChoice(label, id, isDefault);
            return id;
        }
    }
    return kNoAutoId;
}

int CSingleChoiceMBox::GetSelection() const
{
    return m_selection.value_or(-1);
}

wxString CSingleChoiceMBox::GetStringSelection() const
{
    return wxString();
}

void CSingleChoiceMBox::OnButton(wxCommandEvent& event)
{
    m_selection = event.GetId();
    if (IsModal())
        EndModal(event.GetId());
    else
        Hide();
}

}  // namespace luwx
