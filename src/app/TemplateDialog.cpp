// The template chooser over the shared thumbnail list.

#include "app/TemplateDialog.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/AppShell.h"
#include "resources/LocDependString.h"
#include "view/material/MaterialListView.h"

namespace S = NLocDependString;

namespace {

// The shared thumbnail list of the template folder: one entry per picture of its "thumbnail"
// folder, named after and carrying the template file beside it ("doc/<name>.<extension>");
// album templates ("qlod") have a list of their own.
CSelectTemplateDialog::STemplateList ThumbnailTemplateList(wxWindow* parent, const wxString& folder,
                                                           const wxString& extension)
{
    // The picture size is that of one thumbnail, the other size that of the whole list window.
    const wxSize thumbnail(88, 88), size(520, 220);
    const long style = wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL;
    CFileThumbListView* list = nullptr;
    if (extension == S::rs_quillo_digicam_ext2)
        list = new CDigicamTemplateListView(thumbnail, parent, wxID_ANY, wxDefaultPosition, size, style);
    else
        list = new CTemplateListView(thumbnail, parent, wxID_ANY, wxDefaultPosition, size, style);
    // With an empty folder path the list stays as it was constructed, so the dialog can still open
    // and be cancelled.
    if (!folder.empty())
        list->ModifyView(folder, true);
    // The lambda holds a plain pointer to the list, so it may be called only while that window
    // lives. An entry that carries no string answers an empty path.
    return {list, [list](long index) { return list->GetItemDataString(index).value_or(wxString()); }};
}

}  // namespace

std::function<CSelectTemplateDialog::STemplateList(wxWindow*, const wxString&, const wxString&)>&
CSelectTemplateDialog::MakeTemplateList()
{
    // The function object is made on the first call and handed out by reference: assigning to the
    // result changes the list of each dialog constructed afterwards, while an existing dialog
    // keeps the list it has.
    static std::function<STemplateList(wxWindow*, const wxString&, const wxString&)> make = &ThumbnailTemplateList;
    return make;
}

wxString CSelectTemplateDialog::TemplateFolder()
{
    return NAppShell::FindDataFile(S::rs_dir_template);
}

CSelectTemplateDialog::CSelectTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // A replacement maker must answer a real list window created as a child of this dialog,
    // because it is put into the sizer and bound to below.
    m_list = MakeTemplateList()(this, TemplateFolder(), S::rs_quillo_tmp_ext2);
    sizer->Add(new wxStaticText(this, wxID_ANY, S::rs_template_select_mes), 0, wxALL, 4);
    sizer->Add(m_list.list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND | wxALL,
               4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
    // This fits the dialog to its contents and makes that its minimum size, so the size given to
    // the constructor does not last.
    sizer->SetSizeHints(this);
    Fit();
    Bind(wxEVT_UPDATE_UI, &CSelectTemplateDialog::OnUpdateOK, this, wxID_OK);
    m_list.list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CSelectTemplateDialog::OnActivated, this);
}

wxString CSelectTemplateDialog::GetSelectedTemplateFolderPath() const
{
    if (!m_list.list || m_list.list->GetSelectedItemCount() != 1)
        return wxString();
    // Starting from -1 includes entry 0 in the search, and the count tested above guarantees that
    // a selected entry is found.
    const long index = m_list.list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return m_list.pathOf ? m_list.pathOf(index) : wxString();
}

void CSelectTemplateDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(m_list.list && m_list.list->GetSelectedItemCount() == 1);
}

void CSelectTemplateDialog::OnActivated(wxListEvent&)
{
    // Ends the modal loop directly instead of going through the OK button, so it is valid only
    // while the dialog runs under ShowModal.
    EndModal(wxID_OK);
}
