// The template chooser and its stand-in thumbnail list.

#include "app/TemplateDialog.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/AppShell.h"
#include "resources/LocDependString.h"

namespace S = NLocDependString;

namespace {

constexpr int kThumb = 88;

// The thumbnail fitted into kThumb x kThumb, centred on white.
wxBitmap Thumbnail(const wxString& path)
{
    wxImage image;
    wxImage canvas(kThumb, kThumb);
    canvas.SetRGB(wxRect(0, 0, kThumb, kThumb), 255, 255, 255);
    {
        wxLogNull quiet;
        if (image.LoadFile(path) && image.GetWidth() > 0 && image.GetHeight() > 0) {
            const double scale = std::min(double(kThumb) / image.GetWidth(), double(kThumb) / image.GetHeight());
            const int w = std::max(1, int(image.GetWidth() * scale));
            const int h = std::max(1, int(image.GetHeight() * scale));
            image.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
            canvas.Paste(image, (kThumb - w) / 2, (kThumb - h) / 2);
        }
    }
    return wxBitmap(canvas);
}

// The list shown until the shared template list view is wired in: every picture of
// "<folder>/thumbnail", carrying "<folder>/doc/<base name>.<extension>".
CSelectTemplateDialog::STemplateList PlainTemplateList(wxWindow* parent, const wxString& folder,
                                                       const wxString& extension)
{
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(520, 220),
                                wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL);
    auto* images = new wxImageList(kThumb, kThumb);
    auto paths = std::make_shared<std::vector<wxString>>();
    wxArrayString thumbnails;
    const wxString thumbFolder = folder + wxFILE_SEP_PATH + "thumbnail";
    if (!folder.empty() && wxDir::Exists(thumbFolder))
        wxDir::GetAllFiles(thumbFolder, &thumbnails, wxEmptyString, wxDIR_FILES);
    thumbnails.Sort();
    for (const wxString& thumb : thumbnails) {
        const wxString name = wxFileName(thumb).GetName();
        const int image = images->Add(Thumbnail(thumb));
        list->InsertItem(static_cast<long>(paths->size()), name, image);
        paths->push_back(folder + wxFILE_SEP_PATH + "doc" + wxFILE_SEP_PATH + name + "." + extension);
    }
    list->AssignImageList(images, wxIMAGE_LIST_NORMAL);
    return {list, [paths](long index) {
                return index >= 0 && static_cast<size_t>(index) < paths->size() ? (*paths)[index] : wxString();
            }};
}

}  // namespace

std::function<CSelectTemplateDialog::STemplateList(wxWindow*, const wxString&, const wxString&)>&
CSelectTemplateDialog::MakeTemplateList()
{
    static std::function<STemplateList(wxWindow*, const wxString&, const wxString&)> make = &PlainTemplateList;
    return make;
}

wxString CSelectTemplateDialog::TemplateFolder()
{
    return NAppShell::FindDataFile(S::rs_dir_template);
}

CSelectTemplateDialog::CSelectTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_list = MakeTemplateList()(this, TemplateFolder(), S::rs_quillo_tmp_ext2);
    sizer->Add(new wxStaticText(this, wxID_ANY, S::rs_template_select_mes), 0, wxALL, 4);
    sizer->Add(m_list.list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
               wxEXPAND | wxALL, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
    sizer->SetSizeHints(this);
    Fit();
    Bind(wxEVT_UPDATE_UI, &CSelectTemplateDialog::OnUpdateOK, this, wxID_OK);
    m_list.list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CSelectTemplateDialog::OnActivated, this);
}

wxString CSelectTemplateDialog::GetSelectedTemplateFolderPath() const
{
    if (!m_list.list || m_list.list->GetSelectedItemCount() != 1)
        return wxString();
    const long index = m_list.list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return m_list.pathOf ? m_list.pathOf(index) : wxString();
}

void CSelectTemplateDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(m_list.list && m_list.list->GetSelectedItemCount() == 1);
}

void CSelectTemplateDialog::OnActivated(wxListEvent&)
{
    EndModal(wxID_OK);
}
