// Thumbnail lists of material and templates, the category list and the big-category tabs.

#include "view/material/MaterialListView.h"

#include "model/archive/LuArchive.h"
#include "resources/LocDependString.h"
#include "toolbox/LogDisabler.h"
#include "toolbox/PictureHeader.h"
#include "toolbox/StrConv.h"

#include <wx/dir.h>
#include <wx/dnd.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/strconv.h>
#include <wx/utils.h>

namespace S = NLocDependString;

namespace {

// Stands in for a thumbnail side that is zero or negative.
constexpr int kDefaultThumbnail = 48;
// Title files are a line or two; anything much larger is not one.
constexpr size_t kMaxTitleFileBytes = 64 * 1024;
// 64 MiB, handed to DecodeFile as its last limit. The value is widened to 64 bits before the
// shift.
constexpr uint64_t kMaxThumbnailBytes = uint64_t(64) << 20;
const wxColour kListBackground(228, 236, 246);
const wxColour kHighlightBackground(0, 0, 246);

// The seam is built on first use, so it is ready even if another unit reaches it during static
// initialisation.
lulib::TSeam<NMaterialListView::TSpaceHeldQuery>& SpaceHeldQuery()
{
    static lulib::TSeam<NMaterialListView::TSpaceHeldQuery> seam;
    return seam;
}

// Compares without regard to case, so "JPG" passes. ModifyView asks this before it tries to decode
// a file.
bool IsThumbnailExtension(const wxString& extension)
{
    static const char* const known[] = {"bmp", "jpg", "jpeg", "gif", "png", "xpm"};
    const wxString lower = extension.Lower();
    for (const char* ext : known)
        if (lower == ext)
            return true;
    return false;
}

// The entries of a folder in the order the file system lists them, files or folders.
std::vector<wxString> ListFolder(const wxString& folder, int flags)
{
    std::vector<wxString> names;
    // wxDir logs an error for a folder it cannot open. Callers get an empty list instead, and the
    // user sees no message.
    luwx::CLogDisabler quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, flags); more; more = dir.GetNext(&name)) {
        // A name the system could not turn into text comes back empty or mangled: skipped.
        const wxString path = wxFileName(folder, name).GetFullPath();
        if (name.empty() || !(wxFileName::FileExists(path) || wxFileName::DirExists(path)))
            continue;
        names.push_back(name);
    }
    return names;
}

wxString Join(const wxString& folder, const wxString& name)
{
    return wxFileName(folder, name).GetFullPath();
}

// The thumbnail's folder replaced by `replacement` beside it; the name kept, its extension
// replaced when one is given.
wxString BesideThumbnails(const wxString& thumbnail, const wxString& replacement, const wxString& extension)
{
    // For example, x/cat/t/a.png with replacement "r" and no extension becomes x/cat/r/a.png. A
    // path without any folder has nothing to replace and gives an empty string.
    wxFileName name(thumbnail);
    if (name.GetDirCount() == 0)
        return wxString();
    name.RemoveLastDir();
    name.AppendDir(replacement);
    if (!extension.empty())
        name.SetExt(extension);
    return name.GetFullPath();
}

// The flag tells a valid empty title from a failure, as both return empty text. Empty text is
// accepted from up to 4 bytes, because the longest byte order mark alone is that long; from more
// bytes it means the conversion failed.
wxString DecodeTitle(const std::vector<unsigned char>& bytes, bool* ok)
{
    *ok = false;
    // The size is compared first, so that a file shorter than the mark is not read past its end.
    auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    const char* data = reinterpret_cast<const char*>(bytes.data());
    // The UTF-32 marks must be tried before the UTF-16 ones: FF FE 00 00 also begins with FF FE
    // and would otherwise be read as UTF-16 text starting with a 0. Without a mark the bytes are
    // taken as UTF-8.
    wxString text;
    if (startsWith({0xFF, 0xFE, 0x00, 0x00}))
        text = wxString(data + 4, wxMBConvUTF32LE(), bytes.size() - 4);
    else if (startsWith({0x00, 0x00, 0xFE, 0xFF}))
        text = wxString(data + 4, wxMBConvUTF32BE(), bytes.size() - 4);
    else if (startsWith({0xFF, 0xFE}))
        text = wxString(data + 2, wxMBConvUTF16LE(), bytes.size() - 2);
    else if (startsWith({0xFE, 0xFF}))
        text = wxString(data + 2, wxMBConvUTF16BE(), bytes.size() - 2);
    else if (startsWith({0xEF, 0xBB, 0xBF}))
        text = wxString::FromUTF8(data + 3, bytes.size() - 3);
    else
        text = wxString::FromUTF8(data, bytes.size());
    // A failed conversion gives nothing back; text holding a 0 is no title file.
    if (text.empty() && bytes.size() > 4)
        return wxString();
    if (text.find(wxUniChar(0)) != wxString::npos)
        return wxString();
    *ok = true;
    return text;
}

}  // namespace

namespace NMaterialListView {

// Empty when the file is absent, unreadable or not text. Otherwise, for a line count above 0,
// there is at least one entry, since an empty file yields one empty line. Callers use the
// difference to choose between a blank title and a substitute.
std::optional<std::vector<wxString>> ReadTitleFile(const wxString& path, size_t lines)
{
    luwx::CLogDisabler quiet;
    if (!wxFileName::FileExists(path))
        return std::nullopt;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return std::nullopt;
    // At most this many bytes are read; the rest of a longer file is ignored.
    std::vector<unsigned char> bytes(kMaxTitleFileBytes);
    const size_t read = file.Read(bytes.data(), bytes.size());
    if (file.Error())
        return std::nullopt;
    // Cut to what was read. The zero bytes left in the buffer would otherwise make DecodeTitle
    // reject the text.
    bytes.resize(read);
    bool ok = false;
    const wxString text = DecodeTitle(bytes, &ok);
    if (!ok)
        return std::nullopt;
    std::vector<wxString> result;
    size_t start = 0;
    // "Flowers\r\nbackground" gives "Flowers" and then "background". Since start may equal the
    // length, a text ending in a line feed yields a last empty line if there is still room for it.
    while (result.size() < lines && start <= text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.substr(start, end - start);
        if (line.EndsWith("\r"))
            line.RemoveLast();
        // Cut after the carriage return is gone, so that it does not count towards the length.
        if (line.length() > kMaxTitleLength)
            line.Truncate(kMaxTitleLength);
        result.push_back(line);
        if (end == text.length())
            break;
        start = end + 1;
    }
    return result;
}

TSpaceHeldQuery SetSpaceHeldQuery(TSpaceHeldQuery query)
{
    return SpaceHeldQuery().Set(std::move(query));
}

bool IsSpaceHeld()
{
    // A query that has been set replaces the keyboard; without one the real key state is asked.
    if (const auto& query = SpaceHeldQuery().Get())
        return query();
    return wxGetKeyState(WXK_SPACE);
}

}  // namespace NMaterialListView

// An empty answer means that the folder does not exist, which ModifyTab takes as having no
// categories to show.
wxString GetMaterialFolderPath()
{
    const wxString folder = Join(luwx::GetModuleDir(), S::rs_dir_material);
    return wxFileName::DirExists(folder) ? folder : wxString();
}

// ---- thumbnail lists

CFileThumbListView::CFileThumbListView(const wxSize& thumbnailSize, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style, const wxValidator& validator,
                                       const wxString& name)
    : wxListView(parent, id, pos, size, style, validator, name)
{
    SetThumbnailSize(thumbnailSize);
}

CFileThumbListView::~CFileThumbListView()
{
    // Runs before the members are destroyed, so the control lets go of the image list while
    // m_images still holds it.
    DeleteAll();
}

void CFileThumbListView::SetThumbnailSize(const wxSize& size)
{
    // Each side falls back on its own: (0, 60) becomes (48, 60). Items already in the list keep
    // their pictures until the next ModifyView.
    m_thumbnailSize = wxSize(size.x > 0 ? size.x : kDefaultThumbnail, size.y > 0 ? size.y : kDefaultThumbnail);
}

void CFileThumbListView::DeleteAll()
{
    DeleteAllItems();
    m_paths.clear();
    // SetImageList does not take ownership, so the control must be detached before the images are
    // released. The other order would leave it with a dangling pointer.
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_images.reset();
}

// Refills the list from the thumbnail folder inside the given folder. Files that are not pictures
// or cannot be decoded are skipped, and a missing thumbnail folder leaves the list empty.
void CFileThumbListView::ModifyView(const wxString& folder, bool showNames)
{
    DeleteAll();
    const wxString thumbnails = Join(folder, S::rs_dir_thumnail);
    if (!wxFileName::DirExists(thumbnails))
        return;
    luwx::CLogDisabler quiet;
    const auto fits = [](const NPictureHeader::SPictureSize& size) {
        return size.Pixels() <= CLuArchive::PictureBudget();
    };
    for (const wxString& name : ListFolder(thumbnails, wxDIR_FILES)) {
        const wxString path = Join(thumbnails, name);
        if (!IsThumbnailExtension(wxFileName(path).GetExt()))
            continue;
        // Read as every picture file is: its first picture only, and none past the budget.
        const wxSize largest(2 * m_thumbnailSize.x, 2 * m_thumbnailSize.y);
        wxImage image = NPictureHeader::DecodeFile(std::string(path.fn_str()), fits, largest, kMaxThumbnailBytes).image;
        if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
            continue;
        // Created with the first picture that decodes, at the current thumbnail size. DeleteAll
        // dropped the previous one, so a changed size takes effect here.
        if (!m_images) {
            m_images = std::make_unique<wxImageList>(m_thumbnailSize.x, m_thumbnailSize.y, true);
            SetImageList(m_images.get(), wxIMAGE_LIST_NORMAL);
        }
        // All bitmaps of an image list share one size, so the picture is stretched to it without
        // keeping its proportions: 640 by 480 becomes 48 by 48 at the default size.
        image.Rescale(m_thumbnailSize.x, m_thumbnailSize.y, wxIMAGE_QUALITY_HIGH);
        const int imageIndex = m_images->Add(wxBitmap(image));
        // Counted from the paths kept so far, so skipped files leave no gaps. The item data holds
        // this index, and GetItemDataString finds the path through it rather than through the row.
        const long index = long(m_paths.size());
        const wxString stands = convertThumbToActualityPath(path);
        InsertItem(index, showNames ? wxFileName(stands).GetName() : wxString(), imageIndex);
        SetItemData(index, index);
        // An empty path is stored too; leaving it out would shift the index of later items.
        m_paths.push_back(stands);
    }
}

std::optional<wxString> CFileThumbListView::GetItemDataString(long index) const
{
    // Callers may pass -1 for no selection. An item whose path is empty is answered the same way,
    // as having no data.
    if (index < 0 || index >= GetItemCount())
        return std::nullopt;
    const size_t at = size_t(GetItemData(index));
    if (at >= m_paths.size() || m_paths[at].empty())
        return std::nullopt;
    return m_paths[at];
}

wxString CFileThumbListView::convertThumbToActualityPath(const wxString&) const
{
    // In this base class a thumbnail stands for no file, so GetItemDataString answers empty until
    // a derived class overrides this.
    return wxString();
}

CMaterialListView::CMaterialListView(const wxSize& thumbnailSize, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : CFileThumbListView(thumbnailSize, parent, id, pos, size, style, validator, name)
{
    Bind(wxEVT_LEFT_DOWN, &CMaterialListView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CMaterialListView::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CMaterialListView::OnMotion, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CMaterialListView::OnActivated, this);
}

wxString CMaterialListView::convertThumbToActualityPath(const wxString& thumbnail) const
{
    // The category folder is the one that holds the thumbnail folder.
    wxFileName name(thumbnail);
    const wxArrayString dirs = name.GetDirs();
    // The last folder of the path holds the thumbnails and the one before it is the category. In a
    // category such as "SkyMovie" the item gets the part extension, while elsewhere it keeps the
    // extension of its thumbnail.
    const wxString category = dirs.size() >= 2 ? dirs[dirs.size() - 2] : wxString();
    const bool movie = category.length() >= 5 && category.Right(5).Lower() == "movie";
    return BesideThumbnails(thumbnail, S::rs_dir_image, movie ? S::rs_quillo_part_ext2 : wxString());
}

std::unique_ptr<CMyFileDataObject> CMaterialListView::NewDragData(long index) const
{
    const auto path = GetItemDataString(index);
    if (!path)
        return nullptr;
    auto data = std::make_unique<CMyFileDataObject>(CMyFileDataObject::dt_Parts);
    data->AddFile(*path);
    // A drag carries one of two types: whatever is not background travels as an item.
    data->SetPartsType(GetPartsType() == NMaterialListView::pt_Background ? NMaterialListView::pt_Background
                                                                          : NMaterialListView::pt_Item);
    return data;
}

void CMaterialListView::ActivateEntry(long index)
{
    // An activation while Space is held inserts nothing.
    if (NMaterialListView::IsSpaceHeld())
        return;
    const auto path = GetItemDataString(index);
    // The comparison relies on the order of the enumerators: types after pt_Background are not
    // inserted.
    if (!path || GetPartsType() > NMaterialListView::pt_Background || !GetParent())
        return;
    // The event carries its own copy of the path: a refill of the list does not touch it.
    wxCommandEvent insert(wxEVT_MENU, NMaterialListView::kInsertPartsCommand);
    insert.SetEventObject(this);
    insert.SetString(*path);
    insert.SetExtraLong(GetPartsType());
    // ProcessEvent handles the command before it returns, so an event on the stack is enough. As a
    // command event it can also travel up from the parent to the windows above.
    GetParent()->GetEventHandler()->ProcessEvent(insert);
}

void CMaterialListView::OnActivated(wxListEvent& event)
{
    ActivateEntry(event.GetIndex());
    event.Skip();
}

void CMaterialListView::OnLeftDown(wxMouseEvent& event)
{
    // A press arms one drag, which OnMotion starts at the first movement. Without a press seen by
    // this list, movement drags nothing.
    m_dragArmed = true;
    event.Skip();
}

void CMaterialListView::OnLeftUp(wxMouseEvent& event)
{
    m_dragArmed = false;
    event.Skip();
}

void CMaterialListView::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!m_dragArmed)
        return;
    // Disarmed before the drag starts, because DoDragDrop runs until the drop and the list may
    // never see the button released. A later movement would then start a second drag.
    m_dragArmed = false;
    // GetFirstSelected gives -1 when nothing is selected; NewDragData then returns null and no
    // drag begins.
    auto data = NewDragData(GetFirstSelected());
    if (!data)
        return;
    // The source refers to the data without owning it, so data must live until DoDragDrop returns.
    wxDropSource source(*data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

wxString CTemplateListView::convertThumbToActualityPath(const wxString& thumbnail) const
{
    // The document has the name of its thumbnail and sits in a folder beside the thumbnail folder;
    // only the extension differs from the digicam list.
    return BesideThumbnails(thumbnail, S::rs_dir_doc, S::rs_quillo_tmp_ext2);
}

wxString CDigicamTemplateListView::convertThumbToActualityPath(const wxString& thumbnail) const
{
    return BesideThumbnails(thumbnail, S::rs_dir_doc, S::rs_quillo_digicam_ext2);
}

// ---- categories

CMaterialCategoryListView::CMaterialCategoryListView(CMaterialListView* materials, wxWindow* parent, wxWindowID id,
                                                     const wxPoint& pos, const wxSize& size, long style,
                                                     const wxValidator& validator, const wxString& name)
    : wxListView(parent, id, pos, size, style, validator, name), m_materials(materials)
{
    // The material list is not owned and may be null, so it is checked before use. When given, it
    // must outlive this list.
    SetBackgroundColour(kListBackground);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CMaterialCategoryListView::OnSelected, this);
}

void CMaterialCategoryListView::DeleteAll()
{
    DeleteAllItems();
    m_folders.clear();
    // Without this reset, selecting row 0 after a refill could look like a repeat of the old
    // highlight, and OnSelected would return without loading the material.
    m_highlighted = -1;
}

std::optional<wxString> CMaterialCategoryListView::GetFolder(long index) const
{
    // Here the row itself is the index into m_folders, so the rows must stay in the order they
    // were inserted.
    if (index < 0 || size_t(index) >= m_folders.size())
        return std::nullopt;
    return m_folders[size_t(index)];
}

void CMaterialCategoryListView::ModifyView(const NMaterialListView::SCategoryInfo& info)
{
    DeleteAll();
    if (m_materials)
        m_materials->DeleteAll();
    // Set before a row is selected, because OnSelected passes this type on to the material list.
    SetPartsType(info.background ? NMaterialListView::pt_Background : NMaterialListView::pt_Item);
    if (!wxFileName::DirExists(info.folder))
        return;
    for (const wxString& name : ListFolder(info.folder, wxDIR_DIRS)) {
        const wxString folder = Join(info.folder, name);
        const auto title = NMaterialListView::ReadTitleFile(Join(folder, "title.txt"), 1);
        // A missing or unreadable title file gives the untitled label, while a file whose first
        // line is empty gives an empty one.
        const wxString label = title ? (title->empty() ? wxString() : title->front()) : S::rs_category_untitled;
        const long index = long(m_folders.size());
        InsertItem(index, label);
        m_folders.push_back(folder);
    }
    // Selecting the first row raises the selection event, and its handler fills the material list.
    // If there are no categories, that list stays empty.
    if (GetItemCount() > 0)
        Select(0);
}

void CMaterialCategoryListView::OnSelected(wxListEvent& event)
{
    event.Skip();
    const long row = event.GetIndex();
    // Selecting the highlighted row again would only decode the same thumbnails once more.
    if (row == m_highlighted)
        return;
    // The colours are set by hand, so the old row must be changed back here. They mark the
    // category whose material is shown, even if the row later loses its selection.
    if (m_highlighted >= 0 && m_highlighted < GetItemCount()) {
        SetItemTextColour(m_highlighted, *wxBLACK);
        SetItemBackgroundColour(m_highlighted, kListBackground);
    }
    SetItemTextColour(row, *wxWHITE);
    SetItemBackgroundColour(row, kHighlightBackground);
    m_highlighted = row;
    Layout();
    const auto folder = GetFolder(row);
    if (m_materials && folder)
        m_materials->ModifyView(*folder, false);
    if (m_materials)
        m_materials->SetPartsType(GetPartsType());
}

// ---- big categories

CMaterialBigCategoryTab::CMaterialBigCategoryTab(CMaterialListView* materials, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size, long style,
                                                 const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    SetBackgroundColour(kListBackground);
    // The notebook and the list are children of this panel, which destroys them; the pointers do
    // not own them.
    m_tabs = new wxNotebook(this, wxID_ANY);
    m_tabs->SetBackgroundColour(kListBackground);
    m_categories = new CMaterialCategoryListView(materials, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxLC_LIST | wxLC_SINGLE_SEL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 keeps the tabs at their own height, and the category list takes the remaining
    // space.
    sizer->Add(m_tabs, 0, wxEXPAND);
    sizer->Add(m_categories, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CMaterialBigCategoryTab::OnPageChanged, this);
    ModifyTab();
    if (!m_infos.empty()) {
        // ChangeSelection sends no page event, so the categories of the first tab are filled in
        // directly.
        m_tabs->ChangeSelection(0);
        m_categories->ModifyView(m_infos.front());
    }
    // Until this is set OnPageChanged ignores events, so building the tabs does not fill the
    // category list.
    m_ready = true;
}

namespace {

// A tab's empty page: it shows nothing, so Tab passes it by (from the tabs to the category list).
class CPlaceholderPage : public wxPanel {
public:
    explicit CPlaceholderPage(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1))
    {
        m_container.DisableSelfFocus();
    }
};

}  // namespace

void CMaterialBigCategoryTab::AddPage(const wxString& title, bool select, int imageIndex)
{
    // An empty page of no height: the tab strip only names the big categories.
    auto* placeholder = new CPlaceholderPage(m_tabs);
    placeholder->SetMinSize(wxSize(1, 1));
    // Menu codes are removed from the page's label, so "&Food" becomes "Food"; the tab itself gets
    // the title unchanged.
    placeholder->SetLabel(wxStripMenuCodes(title));
    m_titles.push_back(title);
    // Asked before the page is added, since a notebook may select its first page by itself.
    const bool none = m_tabs->GetSelection() == wxNOT_FOUND;
    m_tabs->AddPage(placeholder, title, false, imageIndex);
    if (select || none)
        m_tabs->ChangeSelection(m_tabs->GetPageCount() - 1);
}

// Rebuilds the tabs with m_titles and m_infos in the same order, because OnPageChanged uses the
// page number as an index into m_infos. It does not refill the category list.
void CMaterialBigCategoryTab::ModifyTab()
{
    m_tabs->DeleteAllPages();
    m_titles.clear();
    m_infos.clear();
    const wxString material = GetMaterialFolderPath();
    if (material.empty())
        return;
    int untitled = 0;
    for (const wxString& name : ListFolder(material, wxDIR_DIRS)) {
        NMaterialListView::SCategoryInfo info;
        info.folder = Join(material, name);
        wxString title;
        if (const auto lines = NMaterialListView::ReadTitleFile(Join(info.folder, "title.txt"))) {
            if (!lines->empty())
                title = (*lines)[0];
            // Spaces and case do not matter in the second line: " Background " marks the category
            // as background too.
            info.background = lines->size() > 1 && (*lines)[1].Strip(wxString::both).Lower() == "background";
        }
        // The number counts only folders without a title: with a titled folder between two
        // untitled ones, these get 0 and 1.
        if (title.empty())
            title = wxString::Format(S::rs_category, untitled++);
        AddPage(title, false);
        m_infos.push_back(info);
    }
}

void CMaterialBigCategoryTab::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    const int page = event.GetSelection();
    // Page events travel up through parent windows, so those of another notebook are ignored. The
    // range check covers a page that was added without an entry in m_infos.
    if (!m_ready || event.GetEventObject() != m_tabs || page == event.GetOldSelection() || page < 0 ||
        size_t(page) >= m_infos.size())
        return;
    m_categories->ModifyView(m_infos[size_t(page)]);
}
