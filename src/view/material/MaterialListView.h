#pragma once
// The browser of ready-made material, document templates and photo-album templates installed beside
// the program: thumbnail lists that map each thumbnail to the file it stands for, the list of
// categories of one big category, and the tab strip of big categories. A material is inserted by
// activating it (the list sends command cid_insert_parts to its parent) or by dragging it.
//
// Layout beside the executable (the folder GetModuleDir names):
//   material/<big category>/<category>/thumbnail/<name>.<ext>  ->  .../image/<name>.<ext>,
//       or .../image/<name>.qloc when the category's folder name ends with "movie"
//   template/thumbnail/<name>.<ext>                             ->  template/doc/<name>.qlot
//   digicam/<type>/thumbnail/<name>.<ext>                       ->  digicam/<type>/doc/<name>.qlod
// Big categories and categories may hold title.txt: its first line names them; a second line
// "background" (any case) makes a big category's materials page backgrounds.
//
// These files come from outside: thumbnails that are no image, unreadable or binary title
// files, very long lines and names that are no valid text are skipped or labelled by default,
// never fatal.

#include "resources/CommandIds.h"
#include "toolbox/Seam.h"
#include "widgets/vocabulary/MyFileDataObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <wx/listctrl.h>
#include <wx/panel.h>

class wxImageList;
class wxNotebook;
class wxBookCtrlEvent;

namespace NMaterialListView {

// One big category: its folder and whether its materials become page backgrounds.
struct SCategoryInfo {
    wxString folder;
    bool background = false;
};

// The parts type of a list: how its materials are inserted.
class SPartsTypeKeeper {
public:
    int GetPartsType() const { return m_partsType; }
    void SetPartsType(int type) { m_partsType = type; }

private:
    int m_partsType = pt_Item;
};

// The command the material list sends when a material is activated.
constexpr int kInsertPartsCommand = cid_insert_parts;
// Longest title line kept, in characters.
constexpr size_t kMaxTitleLength = 256;

// The lines of a title file: read with its byte-order mark (UTF-8, UTF-16 or UTF-32, either
// order), else as UTF-8. None when the file is missing, unreadable, binary or no valid text.
// Lines are cut at kMaxTitleLength characters; only the first `lines` are returned.
std::optional<std::vector<wxString>> ReadTitleFile(const wxString& path, size_t lines = 2);

// Whether the space key is held down; the material list ignores activation then. Tests set
// their own answer; none restores the keyboard's. Answers the query it replaced.
using TSpaceHeldQuery = std::function<bool()>;
TSpaceHeldQuery SetSpaceHeldQuery(TSpaceHeldQuery query);
using CScopedSpaceHeldQuery = lulib::TScopedSeam<TSpaceHeldQuery, &SetSpaceHeldQuery>;
bool IsSpaceHeld();

}  // namespace NMaterialListView

// The "material" folder beside the executable, or empty when there is none.
wxString GetMaterialFolderPath();

class CFileThumbListView : public wxListView, public NMaterialListView::SPartsTypeKeeper {
public:
    // A thumbnail width or height of 0 or less becomes 48.
    CFileThumbListView(const wxSize& thumbnailSize, wxWindow* parent, wxWindowID id,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL,
                       const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    ~CFileThumbListView() override;

    // Fills the list from the folder's "thumbnail" folder; with showNames each entry is
    // labelled with the name of the file it stands for.
    virtual void ModifyView(const wxString& folder, bool showNames);
    virtual void DeleteAll();
    virtual wxSize GetThumbnailSize() const { return m_thumbnailSize; }
    virtual void SetThumbnailSize(const wxSize& size);
    // The path the entry stands for, or none.
    virtual std::optional<wxString> GetItemDataString(long index) const;
    // The file a thumbnail (full path) stands for; empty here.
    virtual wxString convertThumbToActualityPath(const wxString& thumbnail) const;

    wxImageList* GetThumbnails() const { return m_images.get(); }

private:
    std::unique_ptr<wxImageList> m_images;
    wxSize m_thumbnailSize;
    std::vector<wxString> m_paths;  // by entry index
};

class CMaterialListView : public CFileThumbListView {
public:
    CMaterialListView(const wxSize& thumbnailSize, wxWindow* parent, wxWindowID id,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL | wxBORDER_NONE,
                      const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);

    wxString convertThumbToActualityPath(const wxString& thumbnail) const override;
    // What a drag of the entry carries: its path, data type 1 and the list's parts type; none
    // for an entry without a path.
    std::unique_ptr<CMyFileDataObject> NewDragData(long index) const;
    // Sends the insert command for the entry, as activating it does.
    void ActivateEntry(long index);

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnActivated(wxListEvent& event);

    bool m_dragArmed = false;
};

class CTemplateListView : public CFileThumbListView {
public:
    using CFileThumbListView::CFileThumbListView;
    wxString convertThumbToActualityPath(const wxString& thumbnail) const override;
};

class CDigicamTemplateListView : public CFileThumbListView {
public:
    using CFileThumbListView::CFileThumbListView;
    wxString convertThumbToActualityPath(const wxString& thumbnail) const override;
};

// The categories of one big category; selecting one fills the material list.
class CMaterialCategoryListView : public wxListView, public NMaterialListView::SPartsTypeKeeper {
public:
    CMaterialCategoryListView(CMaterialListView* materials, wxWindow* parent, wxWindowID id,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxLC_LIST | wxLC_SINGLE_SEL,
                              const wxValidator& validator = wxDefaultValidator,
                              const wxString& name = wxListCtrlNameStr);

    virtual CMaterialListView* GetMaterialListView() const { return m_materials; }
    virtual void ModifyView(const NMaterialListView::SCategoryInfo& info);
    virtual void DeleteAll();
    // The folder of the entry, or none.
    std::optional<wxString> GetFolder(long index) const;

private:
    void OnSelected(wxListEvent& event);

    CMaterialListView* m_materials;  // not owned
    long m_highlighted = -1;
    std::vector<wxString> m_folders;  // by entry index
};

// The big categories as a tab strip over the one category list, refilled on each tab change.
// The tabs' pages are empty placeholders: the category list below them serves every tab.
class CMaterialBigCategoryTab : public wxPanel {
public:
    CMaterialBigCategoryTab(CMaterialListView* materials, wxWindow* parent, wxWindowID id,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                            const wxString& name = wxPanelNameStr);

    // Appends a tab with the title; selects it with select or when none is selected.
    void AddPage(const wxString& title, bool select, int imageIndex = -1);
    // Builds the tabs from the material folder.
    void ModifyTab();

    wxNotebook* GetTabs() const { return m_tabs; }
    CMaterialCategoryListView* GetCategoryList() const { return m_categories; }
    const std::vector<NMaterialListView::SCategoryInfo>& GetCategories() const { return m_infos; }
    const wxArrayString& GetTitles() const { return m_titles; }

private:
    void OnPageChanged(wxBookCtrlEvent& event);

    wxNotebook* m_tabs = nullptr;
    CMaterialCategoryListView* m_categories = nullptr;
    bool m_ready = false;
    wxArrayString m_titles;
    std::vector<NMaterialListView::SCategoryInfo> m_infos;
};
