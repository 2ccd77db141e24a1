// The photo wizard, its pages and the photo list.

#include "app/PhotoWizard.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/AppShell.h"
#include "app/DigiCamAlbumCreator.h"
#include "app/DocManager.h"
#include "app/PhotoReader.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "toolbox/PrefMan.h"
#include "toolbox/UserFolders.h"
#include "toolbox/WindowUtils.h"

namespace S = NLocDependString;

namespace NPhotoWizard {

// Draws the picture onto a solid background, scales it so that its longer side fills that side of
// the box, and pads the rest. The result has the size tw x th whatever the picture's shape, so
// AddPhoto can put it straight into an image list of one fixed size. A picture or box without area
// gives an image that is not Ok.
wxImage FitThumbnail(const wxImage& image, int tw, int th, const wxColour& background)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0)
        return wxImage();
    // Flattened onto the background, with its mask or transparency.
    wxBitmap flat(w, h, 24);
    {
        wxMemoryDC dc(flat);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.DrawBitmap(wxBitmap(image), 0, 0, true);
    }
    // The memory DC went out of scope above, so the bitmap is no longer selected into it when its
    // pixels are read.
    wxImage picture = flat.ConvertToImage();
    float nw, nh, ox = 0, oy = 0;
    // Worked for an 88 x 88 box: a 256 x 128 picture becomes 88 x 44 with oy = 22, and a 128 x 256
    // one becomes 44 x 88 with ox = 22. A square picture takes the first branch with both offsets
    // 0.
    if (float(w) / float(h) >= 1.0f) {
        nw = float(tw);
        nh = float(tw) / float(w) * float(h);
        oy = (float(th) - nh) * 0.5f;
    } else {
        nw = float(th) / float(h) * float(w);
        nh = float(th);
        ox = (float(tw) - nw) * 0.5f;
    }
    // The cut toward zero can leave no side at all: 1000 x 4 in a box 88 wide gives a height of
    // 0.352, thus 0. Rescale needs at least one pixel each way.
    picture.Rescale(std::max(1, int(nw)), std::max(1, int(nh)), wxIMAGE_QUALITY_NORMAL);
    // Resize does not scale: it sets the picture at the offset on a tw x th canvas and fills the
    // margins with the background, so they match the flattened parts.
    picture.Resize(wxSize(tw, th), wxPoint(int(ox), int(oy)), background.Red(), background.Green(), background.Blue());
    return picture;
}

// Compares with the same strings that label the type page's radio buttons, since the chosen label
// itself is what travels through the wizard as the album type. A new type needs its label and its
// folder here.
wxString TypeFolder(const wxString& albumType)
{
    if (albumType == S::di_choice_type_slideshow)
        return S::rs_dir_slideshow;
    if (albumType == S::di_choice_type_mobile_album)
        return S::rs_dir_mobile_album;
    if (albumType == S::di_choice_type_mobile_slideshow)
        return S::rs_dir_mobile_slideshow;
    // The plain album comes here, and so does a type that matches none of the labels.
    return S::rs_dir_album;
}

// Runs the wizard, builds an album from its answers and moves that album into a new document.
// False when the wizard is cancelled, when no album or document comes about, or when the transfer
// throws; only the last of these shows a message here.
bool CreateDigiCamAlbum(wxWindow* parent)
{
    CDigiCamAlbumWizard wizard(parent, wxID_ANY, wxString());
    wizard.SetTitle(S::dt_choice_photo_template);
    luwx::LUModalDialogSetting(&wizard, true);
    if (!wizard.RunIt())
        return false;
    // RunIt has returned, but the wizard and its pages live until the end of this function, so
    // their answers can still be read.
    wxArrayString photos;
    wizard.GetPhotoFiles(photos);
    CDigiCamAlbumCreator creator;
    auto album = creator.CreateAlbum(wizard.GetTemplateFilePath(), photos, wizard.GetAlbumType());
    if (!album)
        return false;
    auto* manager = CQuilloApp::CLuDocManager::Get();
    // Without a manager, or with a document of another class, doc is null and the album is dropped
    // by its owner on return.
    auto* doc = manager ? dynamic_cast<CQuilloDocument*>(manager->CreateDocument(wxEmptyString, wxDOC_NEW)) : nullptr;
    if (!doc)
        return false;
    // Photos that together pass the picture budget are the one reason an album says.
    bool pastBudget = false;
    // Measured now because the album is gone by the time the failure message is put together. When
    // the measuring itself fails, pastBudget stays false and the message gives no reason.
    try {
        pastBudget = CLuArchive::PicturePixels(album.get(), {}) > CLuArchive::PictureBudget();
    } catch (CLuArchive::failed_to_archive) {
    }
    // The document keeps its own root: the album is carried over through the archive. Once
    // written there the album's photos go, and the document reads the written bytes in place,
    // so that the photos are held decoded once and written once at any time.
    try {
        wxMemoryOutputStream out;
        {
            // The inner block ends the archive's life before the stream's buffer is read.
            CLuArchive ar(out);
            // clang-format off
            ar & *album;
            // clang-format on
        }
        album.reset();
        const wxStreamBuffer* written = out.GetOutputStreamBuffer();
        // The input stream reads out's buffer without owning it, so out has to outlive it and must
        // not be written meanwhile. The length comes from the stream, as the buffer may be larger
        // than what was written.
        wxMemoryInputStream in(static_cast<const char*>(written->GetBufferStart()), size_t(out.GetLength()));
        doc->ReadRoot(in);
    } catch (...) {
        // Whatever was thrown while writing or reading ends here, with the new document already
        // open and perhaps half filled.
        wxString message = S::msg_e_failed_to_create_album;
        if (pastBudget)
            message << "\n" << CQuilloDocument::PicturesPastBudgetText();
        luwx::MessageBox(message, wxOK | wxICON_EXCLAMATION | wxCENTRE);
        // Marked unmodified first, so that closing the views does not ask to save a failed album.
        // Deleting the last view of a wxWidgets document deletes the document too: doc must not be
        // used after that.
        doc->Modify(false);
        doc->DeleteAllViews();
        return false;
    }
    // Set after ReadRoot, so that the user's preference has the last word over what was read.
    doc->GetDocRoot()->Set(NPropId::ip_CreateHTML, CPrefMan::GetPreference(CPrefMan::prefPublishWithHtml));
    // The album exists in no file yet; the mark makes closing the document offer to save it.
    doc->Modify(true);
    doc->UpdateAllViews();
    return true;
}

}  // namespace NPhotoWizard

// ---- photo list ----

CDigicamFileListView::CDigicamFileListView(const wxSize& thumbnail, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style), m_thumb(thumbnail), m_images(thumbnail.x, thumbnail.y, true, 1)
{
    // SetImageList leaves the ownership with m_images, a member, unlike AssignImageList.
    SetImageList(&m_images, wxIMAGE_LIST_NORMAL);
}

// Frees the path that each item owns, then takes the image list away from the control: m_images is
// destroyed before the wxListCtrl base, which would otherwise still point to it.
CDigicamFileListView::~CDigicamFileListView()
{
    // From the end, so that a deletion does not shift the indexes still to come.
    for (long i = GetItemCount() - 1; i >= 0; --i)
        DeletePhoto(i);
    ClearAll();
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

// Appends one photo with its thumbnail, its name without folder and extension, and its full path
// as item data. A photo that cannot be read is reported at once and leaves the list unchanged.
bool CDigicamFileListView::AddPhoto(const wxString& path)
{
    // Read at the thumbnail's size: the photo at full size is gone before the next one comes.
    wxString refusal;
    const wxImage image = NPhotoReader::ReadFitted(path, m_thumb, &refusal);
    if (!image.IsOk()) {
        // An empty refusal means a file that could not be read or is no picture; it gets the
        // general text.
        luwx::MessageBox(refusal.empty() ? wxString(S::msg_e_failed_to_file_unsupport) : refusal,
                         wxOK | wxICON_EXCLAMATION | wxCENTRE);
        return false;
    }
    const wxImage thumb =
        NPhotoWizard::FitThumbnail(image, m_thumb.x, m_thumb.y, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_images.Add(wxBitmap(thumb));
    // The item count serves as the image's index too. That holds because an image is added with
    // each item and DeletePhoto removes both and closes the gap: with items and images 0 to 2, the
    // next of each is 3.
    const long index = GetItemCount();
    const long at = InsertItem(index, wxFileName(path).GetName(), static_cast<int>(index));
    // The item owns this string from here on, and DeletePhoto frees it. Removing an item by
    // another way, such as DeleteItem alone, would leak the path.
    SetItemPtrData(at, reinterpret_cast<wxUIntPtr>(new wxString(path)));
    return true;
}

// The item's place in m_images, or -1 when the item cannot be read. It need not equal the item's
// index once photos have been swapped.
int CDigicamFileListView::GetImageIndex(long index) const
{
    wxListItem item;
    item.SetId(index);
    item.SetMask(wxLIST_MASK_IMAGE);
    return GetItem(item) ? item.GetImage() : -1;
}

// Removes the item, its path and its thumbnail, and renumbers the images of the remaining items.
// An index out of range does nothing.
void CDigicamFileListView::DeletePhoto(long index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // Asked before the item goes, as nothing else records which image was its own.
    const int image = GetImageIndex(index);
    if (image >= 0)
        m_images.Remove(image);
    delete reinterpret_cast<wxString*>(GetItemData(index));
    // Cleared before DeleteItem, so that nothing run by the deletion finds a pointer to the freed
    // path.
    SetItemPtrData(index, 0);
    DeleteItem(index);
    if (image < 0)
        return;
    // Removing an image moves the later ones down by one: after image 1 goes, items showing 2 and
    // 3 must show 1 and 2, while 0 stays. Swaps can put a higher image on an earlier item, so the
    // whole list is walked, not just the items after index.
    for (long i = 0; i < GetItemCount(); ++i) {
        const int other = GetImageIndex(i);
        if (other > image)
            SetItemImage(i, other - 1);
    }
}

// A copy of the item's path; empty for an index out of range or an item without a path.
wxString CDigicamFileListView::GetItemDataString(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxString();
    const auto* path = reinterpret_cast<const wxString*>(GetItemData(index));
    return path ? *path : wxString();
}

// Swaps two items whole: text, image, path pointer and selection. The pointers change places
// without being copied or freed, so each path still has one owner.
bool CDigicamFileListView::Replace(long a, long b)
{
    if (a < 0 || b < 0 || a >= GetItemCount() || b >= GetItemCount())
        return false;
    wxListItem first, second;
    auto read = [this](wxListItem& item, long index) {
        item.SetId(index);
        item.SetMask(wxLIST_MASK_STATE | wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_DATA);
        item.SetStateMask(wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        return GetItem(item);
    };
    // Both are read before either is written; otherwise the first write would destroy what the
    // second needs.
    if (!read(first, a) || !read(second, b))
        return false;
    first.SetId(b);
    second.SetId(a);
    return SetItem(first) && SetItem(second);
}

// ---- type page ----

CSelectDigicamViewTypePage::CSelectDigicamViewTypePage(wxWizard* parent) : wxWizardPageSimple(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, S::rs_digicam_viewtype_select_mes), 0, wxALL, 4);
    const wxString labels[] = {S::di_choice_type_album, S::di_choice_type_slideshow, S::di_choice_type_mobile_album,
                               S::di_choice_type_mobile_slideshow};
    const int borders[] = {wxLEFT | wxTOP, wxLEFT, wxLEFT | wxTOP, wxLEFT};
    for (int i = 0; i < 4; ++i) {
        // wxRB_GROUP on the first button opens the group and the other three join it, so that
        // choosing one clears the rest.
        m_buttons[i] =
            new wxRadioButton(this, wxID_ANY, labels[i], wxDefaultPosition, wxSize(10, 20), i == 0 ? wxRB_GROUP : 0);
        sizer->Add(m_buttons[i], 0, wxEXPAND | borders[i], 10);
    }
    // SetValue sends no event, so m_type is set by hand to match the button.
    m_buttons[0]->SetValue(true);
    m_type = m_buttons[0]->GetLabel();
    SetSizerAndFit(sizer);
    Bind(wxEVT_RADIOBUTTON, &CSelectDigicamViewTypePage::OnRadio, this);
}

void CSelectDigicamViewTypePage::OnRadio(wxCommandEvent&)
{
    // The first label stands unless one of the other three buttons is on, so m_type always names
    // one of the four types.
    m_type = m_buttons[0]->GetLabel();
    for (int i : {1, 2, 3})
        if (m_buttons[i]->GetValue()) {
            m_type = m_buttons[i]->GetLabel();
            break;
        }
}

// Selects the type by its label, as a click would. SetValue sends no event, so the handler is
// called directly to bring m_type along; an unknown label changes nothing.
void CSelectDigicamViewTypePage::Choose(const wxString& type)
{
    for (wxRadioButton* button : m_buttons)
        if (button->GetLabel() == type) {
            button->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
            event.SetEventObject(button);
            OnRadio(event);
        }
}

// ---- template page ----

CSelectDigicamAlbumTemplatePage::CSelectDigicamAlbumTemplatePage(wxWizard* parent) : wxWizardPageSimple(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, S::rs_digicam_template_select_mes), 0, wxALL, 4);
    // Built without a folder for now: the type is not chosen yet, and CreateTemplatePageContents
    // puts in the real list when the page is reached.
    m_list = CSelectTemplateDialog::MakeTemplateList()(this, wxString(), "qlod");
    sizer->Add(m_list.list, 1, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);
}

// Rebuilds the list for the type's folder, which also drops any earlier selection. Without the
// data folder the list is made for an empty path.
void CSelectDigicamAlbumTemplatePage::CreateTemplatePageContents(const wxString& albumType)
{
    const wxString digicam = NAppShell::FindDataFile(S::rs_dir_digicam);
    m_folder = digicam.empty() ? wxString() : digicam + wxFILE_SEP_PATH + NPhotoWizard::TypeFolder(albumType);
    // A fresh list for the folder, in the old one's place.
    auto fresh = CSelectTemplateDialog::MakeTemplateList()(this, m_folder, "qlod");
    // The sizer takes the new list into the old one's slot, with its flags and border, before the
    // old window is destroyed; Layout then gives the new one its size.
    GetSizer()->Replace(m_list.list, fresh.list);
    m_list.list->Destroy();
    m_list = fresh;
    Layout();
}

// Empty unless exactly one template is selected; OnUpdateForward relies on that to hold the wizard
// on this page.
wxString CSelectDigicamAlbumTemplatePage::GetSelectedTemplateFolderPath() const
{
    if (!m_list.list || m_list.list->GetSelectedItemCount() != 1 || !m_list.pathOf)
        return wxString();
    return m_list.pathOf(m_list.list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// ---- photo page ----

CSelectDigicamAlbumFilesPage::CSelectDigicamAlbumFilesPage(wxWizard* parent) : wxWizardPageSimple(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, S::rs_digicam_photo_add_mes), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxButton(this, idAdd, S::dt_add_digicam_photo), 0, wxALIGN_CENTER | wxALL, 4);
    top->Add(new wxButton(this, idRemove, S::dt_del_digicam_photo), 0, wxALIGN_CENTER | wxALL, 4);
    sizer->Add(top, 0);
    m_list = new CDigicamFileListView(wxSize(88, 88), this, wxID_ANY, wxDefaultPosition, wxSize(520, 120), wxLC_ICON);
    sizer->Add(m_list, 1, wxALIGN_CENTER | wxALL, 4);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    // At least 30 x 24; this theme's button frame needs more room for the arrow text.
    for (int id : {idLeft, idRight}) {
        auto* arrow = new wxButton(this, id, id == idLeft ? S::dt_left_digicam_photo : S::dt_right_digicam_photo,
                                   wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        arrow->SetMinSize(wxSize(std::max(30, arrow->GetBestSize().x), std::max(24, arrow->GetBestSize().y)));
        arrows->Add(arrow, 0, wxALL, 4);
    }
    sizer->Add(arrows, 0);
    SetSizerAndFit(sizer);
    // Events of the child buttons rise to the page, so one handler serves them all and tells them
    // apart by id.
    Bind(wxEVT_BUTTON, &CSelectDigicamAlbumFilesPage::OnButton, this);
    Bind(wxEVT_UPDATE_UI, &CSelectDigicamAlbumFilesPage::OnUpdateButton, this);
}

int CSelectDigicamAlbumFilesPage::GetPhotoNum() const
{
    return m_list ? m_list->GetItemCount() : 0;
}

// Appends the paths in the order shown, so moving a photo with the arrows changes its place in
// what the album is built from.
void CSelectDigicamAlbumFilesPage::GetPhotoFiles(wxArrayString& files) const
{
    for (long i = 0; m_list && i < m_list->GetItemCount(); ++i) {
        const wxString path = m_list->GetItemDataString(i);
        if (!path.empty())
            files.Add(path);
    }
}

void CSelectDigicamAlbumFilesPage::AddPhotos(wxArrayString paths)
{
    // Plain character order, which is case-sensitive and does not read numbers: "B" comes before
    // "a", and "p10" before "p2". The sorting covers this batch, taken by value; it goes after the
    // photos already listed.
    std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    wxBusyCursor busy;
    for (const wxString& path : paths)
        m_list->AddPhoto(path);
}

// An arrow needs exactly one selected photo with a neighbour on its side: of three photos, the
// first can go only right and the last only left. With nothing selected, first is -1, and the
// count check keeps the arrows off.
bool CSelectDigicamAlbumFilesPage::IsButtonEnabled(int id) const
{
    const int selected = m_list->GetSelectedItemCount();
    const long first = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    switch (id) {
    case idRemove:
        return selected > 0;
    case idLeft:
        return selected == 1 && first > 0;
    case idRight:
        return selected == 1 && first < m_list->GetItemCount() - 1;
    default:
        return true;
    }
}

void CSelectDigicamAlbumFilesPage::OnUpdateButton(wxUpdateUIEvent& event)
{
    // The range test needs the ids from idRemove to idRight to be consecutive.
    if (event.GetId() >= idRemove && event.GetId() <= idRight)
        event.Enable(IsButtonEnabled(event.GetId()));
}

void CSelectDigicamAlbumFilesPage::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case idAdd: {
        // The chooser opens where the desktop keeps the user's pictures, not in the folder the
        // program was started from.
        wxFileDialog dialog(this, S::rs_image_file_caption, luwx::GetUserPicturesDir(), wxEmptyString,
                            S::rs_image_file_sel2, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
        luwx::LUModalDialogSetting(&dialog, true);
        if (dialog.ShowModal() == wxID_OK) {
            wxArrayString paths;
            dialog.GetPaths(paths);
            AddPhotos(paths);
        }
        m_list->ArrangeOriginal(0);
        break;
    }
    case idRemove: {
        // Gathered first and deleted from the highest down. With 1 and 3 selected, deleting 1
        // first would turn 3 into 2, and the wrong photo would go.
        std::vector<long> selected;
        for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
             i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            selected.push_back(i);
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            m_list->DeletePhoto(*it);
        m_list->ArrangeOriginal(0);
        break;
    }
    case idLeft:
    case idRight: {
        // Checked again here, as the buttons' state is refreshed by update events and may lag
        // behind the selection.
        if (m_list->GetSelectedItemCount() != 1)
            break;
        const long d = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        const long n = event.GetId() == idLeft ? d - 1 : d + 1;
        if (n < 0 || n >= m_list->GetItemCount())
            break;
        m_list->Replace(d, n);
        // The selection and focus are put on the photo's new place, so pressing the same arrow
        // again moves the same photo on.
        m_list->SetItemState(d, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->SetItemState(n, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        break;
    }
    default:
        break;
    }
}

// ---- wizard ----

CDigiCamAlbumWizard::CDigiCamAlbumWizard(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxWizard(parent, id, title)
{
    m_typePage = new CSelectDigicamViewTypePage(this);
    GetPageAreaSizer()->Add(m_typePage);
    m_templatePage = new CSelectDigicamAlbumTemplatePage(this);
    // Chain links two pages both ways, giving the order type, template, photos for Next and Back.
    wxWizardPageSimple::Chain(m_typePage, m_templatePage);
    m_photoPage = new CSelectDigicamAlbumFilesPage(this);
    wxWizardPageSimple::Chain(m_templatePage, m_photoPage);
    GetPageAreaSizer()->Add(m_templatePage);
    GetPageAreaSizer()->Add(m_photoPage);
    // Bound for wxID_FORWARD alone, the id of the wizard's Next button, which is also its Finish
    // button on the last page.
    Bind(wxEVT_UPDATE_UI, &CDigiCamAlbumWizard::OnUpdateForward, this, wxID_FORWARD);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CDigiCamAlbumWizard::OnPageChange, this);
}

bool CDigiCamAlbumWizard::RunIt()
{
    return RunWizard(m_typePage);
}

wxString CDigiCamAlbumWizard::GetTemplateFilePath() const
{
    return m_templatePage->GetSelectedTemplateFolderPath();
}

void CDigiCamAlbumWizard::GetPhotoFiles(wxArrayString& files) const
{
    m_photoPage->GetPhotoFiles(files);
}

void CDigiCamAlbumWizard::OnPageChange(wxWizardEvent& event)
{
    event.Skip();
    // This event comes after the change, so the current page is the one just entered. The
    // templates are rebuilt only when it is entered going forward; coming back from the photos
    // keeps the list and its selection.
    if (GetCurrentPage() == m_templatePage && event.GetDirection()) {
        m_type = m_typePage->GetType();
        m_templatePage->CreateTemplatePageContents(m_type);
    }
}

// Keeps the user on a page until it has its answer: one template, then at least one photo. The
// type page has a choice from the start, so it never blocks.
void CDigiCamAlbumWizard::OnUpdateForward(wxUpdateUIEvent& event)
{
    wxWizardPage* page = GetCurrentPage();
    if (page == m_templatePage) {
        event.Enable(!m_templatePage->GetSelectedTemplateFolderPath().empty());
    } else if (page == m_photoPage) {
        event.SetText(S::dt_digicam_done);
        event.Enable(m_photoPage->GetPhotoNum() > 0);
    } else {
        event.Enable(true);
    }
}
