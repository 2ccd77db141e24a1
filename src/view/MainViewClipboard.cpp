// Cut, copy, paste and delete of the view: what they act on follows the pane clicked last
// (library symbols, pages, or timeline items and their animation units); paste takes whatever
// the clipboard holds. Also the checks that keep a movie clip or drawing pad from containing
// itself.

#include "resources/CommandIds.h"
#include "view/MainView.h"

#include "commands/DeleteTLItem.h"
#include "commands/ItemCommands.h"
#include "commands/LibraryCommands.h"
#include "commands/PageCommands.h"
#include "commands/SfxCommands.h"
#include "document/QuilloDocument.h"
#include "model/clipboard/LuDataObjects.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "resources/LocDependString.h"
#include "toolbox/ClipboardUtils.h"
#include "toolbox/LogDisabler.h"
#include "toolbox/PictureHeader.h"
#include "toolbox/WxFormat.h"
#include "view/StackingOrder.h"

#include <algorithm>
#include <set>
#include <wx/clipbrd.h>
#include <wx/log.h>

namespace S = NLocDependString;
using NSelection::ItemMap;
using NSelection::Path;

namespace {

// Clones the objects in their given order, so that later edits to the originals do not reach what
// is on the clipboard. Objects that do not offer ILuCreateCopy are left out, and the list can be
// shorter than the selection or empty.
std::shared_ptr<LuObjVector> CopiesOf(const std::vector<std::shared_ptr<ILuObj>>& objects)
{
    auto list = std::make_shared<LuObjVector>();
    for (const auto& object : objects)
        if (auto* copier = dynamic_cast<ILuCreateCopy*>(object.get()))
            list->push_back(copier->CreateCopy());
    return list;
}

// Takes ownership of data. The clipboard owns it after SetData, and when the clipboard cannot be
// opened it is deleted here. Either way the caller must not touch the pointer again.
void PutOnClipboard(wxDataObject* data)
{
    luwx::CClipboardLocker clipboard;
    if (clipboard.IsOpen())
        wxTheClipboard->SetData(data);
    else
        delete data;
}

}  // namespace

// Classifies a timeline selection: 1 for whole items only, 2 for parts of one single item, 3 for
// whole items together with parts of those same items, and 0 for nothing or a mixture that cannot
// be copied.
int CMainView::CalcCopyPasteTypeForItemOrEffect(const ItemMap& items)
{
    // The first set collects the row of every item touched by the selection, the second only the
    // rows selected as a whole.
    std::set<int> all, whole;
    for (const auto& entry : items) {
        // An empty path names no item, yet it still counts in items.size() below, so {} together
        // with {2} gives 3 and not 1.
        if (entry.first.empty())
            continue;
        all.insert(entry.first.front());
        if (entry.first.size() == 1)
            whole.insert(entry.first.front());
    }
    if (all.empty())
        return 0;
    // Each touched item is itself selected. Paths {2} and {5} give two whole rows for two entries,
    // so 1. Paths {2} and {2, 0} give one whole row for two entries, so 3.
    if (whole == all)
        return whole.size() == items.size() ? 1 : 3;
    // Paths {2, 0} and {2, 1} touch only row 2 and select no whole item, so 2.
    if (whole.empty() && all.size() == 1)
        return 2;
    // Left over are parts spread over several items, as in {2, 0} and {5, 0}, and a whole item
    // with a part of another, as in {2} and {5, 0}.
    return 0;
}

// Looks at the first selected entry only. Its row must be above 0 because symbols start at row 1;
// DoDeleteLibraryItem turns row n into symbol n - 1.
bool CMainView::CanCopyCutDelete_LibraryItem() const
{
    const auto& owners = GetSelectionMap();
    return !owners.empty() && !owners.begin()->first.empty() && owners.begin()->first.front() > 0;
}

// Also looks up the page behind the first selected row, so a path that no longer leads to a page
// does not enable the commands.
bool CMainView::CanCopyCutDelete_Page() const
{
    const auto owner = GetSingleSelectedPageOwner();
    const NSelection::PageMap* pages = GetSelection_PageOwner();
    return owner && pages && !pages->empty() && !pages->begin()->first.empty() &&
           owner->GetPageAt(pages->begin()->first.front()) != nullptr;
}

bool CMainView::CanCopyCut_ItemOrEffect() const
{
    const ItemMap* items = GetSelection_Page();
    return items && !items->empty() && CalcCopyPasteTypeForItemOrEffect(*items) != 0;
}

// Asks nothing about the shape of the selection, so a mixture that cannot be copied can still be
// deleted. A locked item rules it out.
bool CMainView::CanDelete_ItemOrEffect() const
{
    const ItemMap* items = GetSelection_Page();
    return items && !items->empty() && !IsLockedItemSelected();
}

// For the library and the pages the command makes no difference. In the timeline, Cut needs a
// selection that can be copied and holds no locked item, Delete needs only the second, and Copy
// only the first.
bool CMainView::CanCopyCutDelete(int commandId) const
{
    switch (GetLastClickPane()) {
    case NImageBuilder::IViewStatus::pane_Library:
        return CanCopyCutDelete_LibraryItem();
    case NImageBuilder::IViewStatus::pane_Pages:
        return CanCopyCutDelete_Page();
    case NImageBuilder::IViewStatus::pane_Timeline:
        if (commandId == wxID_CUT)
            return !IsLockedItemSelected() && CanCopyCut_ItemOrEffect();
        if (commandId == wxID_DELETE)
            return CanDelete_ItemOrEffect();
        return CanCopyCut_ItemOrEffect();
    default:
        return false;
    }
}

// A folder may be copied only when it is the sole selected object. DoCopyItemOrEffect copies the
// first folder it meets with its contents and stops there, so anything selected beside it would be
// left behind.
bool CMainView::CanCopyFolderItemAlone() const
{
    const auto objects = TimelineSelection();
    return objects.size() < 2 || std::none_of(objects.begin(), objects.end(), [](const auto& object) {
               return dynamic_cast<const CLuFolderItem*>(object.get()) != nullptr;
           });
}

// --- copy ---

void CMainView::DoCopy()
{
    switch (GetLastClickPane()) {
    case NImageBuilder::IViewStatus::pane_Library:
        DoCopyLibraryItem();
        break;
    case NImageBuilder::IViewStatus::pane_Pages:
        DoCopyPage();
        break;
    case NImageBuilder::IViewStatus::pane_Timeline:
        DoCopyItemOrEffect();
        break;
    default:
        break;
    }
}

void CMainView::DoCopyLibraryItem()
{
    std::vector<std::shared_ptr<ILuObj>> objects;
    GetActiveObj(NImageBuilder::IViewStatus::pane_Library, &objects);
    const auto root = Data();
    // The library selection can include the document itself, which is not a symbol. One such entry
    // refuses the whole copy. Both sides are compared as ILuObj pointers, so that they point to
    // the same base part of the object.
    if (objects.empty() || std::any_of(objects.begin(), objects.end(), [&root](const auto& object) {
            return object.get() == static_cast<const ILuObj*>(root.get());
        })) {
        Prompts().Bell();
        return;
    }
    PutOnClipboard(new CLuDataObject_Library(CopiesOf(objects)));
}

void CMainView::DoCopyPage()
{
    std::vector<std::shared_ptr<ILuObj>> objects;
    GetActiveObj(NImageBuilder::IViewStatus::pane_Pages, &objects);
    if (objects.empty()) {
        Prompts().Bell();
        return;
    }
    PutOnClipboard(new CLuDataObject_Page(CopiesOf(objects)));
}

// Appends a copy of the folder and then, in page order, copies of its contents, calling itself for
// inner folders. nextNumber is shared by the whole recursion, so each copied folder gets a number
// of its own. Starting at 7, the outer folder becomes 7 and its first inner folder 8; direct
// children of the outer one refer to 7, those of the inner one to 8.
void CMainView::DoCopyFolderItem(const std::shared_ptr<ILuItemOwner>& owner,
                                 const std::shared_ptr<CLuFolderItem>& folder, LuObjVector& list,
                                 int parentFolderNumber, int& nextNumber)
{
    const int number = nextNumber++;
    auto copy = LuCreateCopy<CLuFolderItem>(folder);
    copy->SetSelfFolderNumber(number);
    // The outermost call passes 0, and the copy then keeps whatever folder number it was created
    // with.
    if (parentFolderNumber >= 1)
        copy->Set(NPropId::ip_FolderNumber, parentFolderNumber);
    list.push_back(copy);
    // Read from the original folder, because the items on the page still refer to its old number
    // and not to the one just given to the copy.
    const int self = folder->Get(NPropId::ip_FolderSelfNumber);
    // Direct contents lie exactly one level below the folder. Together with the number this picks
    // only its own children; deeper levels are left to the recursive calls.
    const int depth = folder->GetFolderDepth() + 1;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const auto item = owner->GetItemAt(i);
        if (!item || item->GetFolderNumber() != self || item->GetFolderDepth() != depth)
            continue;
        if (const auto inner = std::dynamic_pointer_cast<CLuFolderItem>(item)) {
            DoCopyFolderItem(owner, inner, list, number, nextNumber);
        } else {
            auto child = LuCreateCopy<CLuItem>(item);
            // Points the copy at the folder's new number. With the old one it would no longer
            // belong to the copied folder.
            child->Set(NPropId::ip_FolderNumber, number);
            list.push_back(child);
        }
    }
}

void CMainView::DoCopyItemOrEffect()
{
    const auto owner = TimelineOwner();
    const ItemMap* items = GetSelection_Page();
    const auto objects = TimelineSelection();
    if (!owner || !items || items->empty() || objects.empty())
        return;
    // Type 0 falls to the default branch and leaves the clipboard as it was.
    switch (CalcCopyPasteTypeForItemOrEffect(*items)) {
    case 2:
        PutOnClipboard(new CLuDataObject_Effect(CopiesOf(objects)));
        break;
    case 1:
        // A folder goes to the clipboard with everything in it, and the function returns. Without
        // a folder, control drops into the next case and copies the items one by one.
        for (const auto& object : objects)
            if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(object)) {
                auto list = std::make_shared<LuObjVector>();
                // Numbering starts from one that GetUniqueFolderNumber gives for this page, and
                // DoCopyFolderItem counts up from there.
                int next = GetUniqueFolderNumber(owner);
                DoCopyFolderItem(owner, folder, *list, 0, next);
                PutOnClipboard(new CLuDataObject_Item(list));
                return;
            }
        [[fallthrough]];
    case 3: {
        std::vector<std::shared_ptr<ILuObj>> whole;
        // In type 3 the selection also lists parts of the chosen items. They are dropped here, so
        // the list holds items only.
        std::copy_if(objects.begin(), objects.end(), std::back_inserter(whole),
                     [](const auto& object) { return dynamic_cast<const CLuItem*>(object.get()) != nullptr; });
        PutOnClipboard(new CLuDataObject_Item(CopiesOf(whole)));
        break;
    }
    default:
        break;
    }
}

// --- paste ---

void CMainView::DoPaste()
{
    // Keeps the clipboard open until the function returns, since the data objects below read from
    // it.
    luwx::CClipboardLocker clipboard;
    if (!clipboard.IsOpen()) {
        wxLogError("%s", S::msg_d_failed_openclipboard);
        return;
    }
    // The formats are tried in turn and the first object that tests true is pasted, with the
    // program's own formats ahead of files and pictures. A name declared in one condition stays in
    // scope in the branches after it, which is how the last branch can still test files.
    if (CLuDataObject_Effect effect(*wxTheClipboard); effect)
        DoPaste(effect);
    else if (CLuDataObject_Item item(*wxTheClipboard); item)
        DoPaste(item);
    else if (CLuDataObject_Page page(*wxTheClipboard); page)
        DoPaste(page);
    else if (CLuDataObject_Library library(*wxTheClipboard); library)
        DoPaste(library);
    else if (const auto files = luwx::GetCopiedFiles(); files && !files->paths.empty())
        DoPasteFiles(files->paths);
    else if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
        // The PNG bytes themselves: the toolkit's bitmap object would decode them on arrival.
        wxCustomDataObject png{wxDataFormat(wxDF_BITMAP)};
        if (wxTheClipboard->GetData(png) && png.GetSize() > 0) {
            // The buffer belongs to the data object, so the bytes are copied into a vector before
            // they are passed on.
            const auto* bytes = static_cast<const char*>(png.GetData());
            DoPastePicture(std::vector<char>(bytes, bytes + png.GetSize()));
        }
    } else if (files) {
        // Copied files, none of them on this computer (or a list that names nothing).
        Prompts().Bell();
        Prompts().ShowMessage(GetDialogParent(), S::msg_e_pasted_files_not_local);
    }
}

// Every selected object must be a geometry item. One that is not, even among several that are,
// refuses the paste with a bell before anything is taken from the data object.
void CMainView::DoPaste(CLuDataObject_Effect& data)
{
    const ItemMap* items = GetSelection_Page();
    const auto objects = TimelineSelection();
    if (!items || items->empty() || objects.empty() ||
        !std::all_of(objects.begin(), objects.end(), [](const auto& object) {
            return dynamic_cast<const CLuGeometryItem*>(object.get()) != nullptr;
        })) {
        Prompts().Bell();
        return;
    }
    const auto units = data.Detach();
    if (!units || units->empty())
        return;
    auto selected = std::make_shared<LuObjVector>(objects.begin(), objects.end());
    Submit(new NLuCommand::CPasteEffect(GetDocument(), TimelineOwner(), selected, units));
}

void CMainView::DoPaste(CLuDataObject_Item& data)
{
    const auto page = GetSingleSelectedPage();
    if (!page) {
        Prompts().Bell();
        return;
    }
    const auto objects = data.Detach();
    if (!objects || objects->empty())
        return;
    // The recursion and video checks take a plain vector, while the command gets the original
    // shared list.
    const std::vector<std::shared_ptr<ILuObj>> list(objects->begin(), objects->end());
    if (RefusedAsRecursive(list, S::msg_e_pasteitem_recursive_movieclip))
        return;
    // Refused only when both sides have a video. Pasting a video onto a page without one passes
    // this test.
    if (DoesVideoItemExist(dynamic_cast<const ILuVideoHolder*>(page.get())) && DoesVideoItemExistV(list)) {
        Prompts().ShowMessage(GetDialogParent(), S::msg_e_duplicate_video_on_page);
        return;
    }
    Submit(new NLuCommand::CPasteItem(GetDocument(), page, objects));
}

// The target is the owner of the pages, not a page, so an owner must be selected but the page
// itself need not be.
void CMainView::DoPaste(CLuDataObject_Page& data)
{
    const auto owner = GetSingleSelectedPageOwner();
    if (!owner) {
        Prompts().Bell();
        return;
    }
    const auto objects = data.Detach();
    if (!objects || objects->empty())
        return;
    const std::vector<std::shared_ptr<ILuObj>> list(objects->begin(), objects->end());
    if (RefusedAsRecursive(list, S::msg_e_pastepage_recursive_movieclip))
        return;
    Submit(new NLuCommand::CPastePage(GetDocument(), owner, objects));
    EnsureVisibleLastPage();
}

// Pastes into the document root, so no page or owner has to be selected.
void CMainView::DoPaste(CLuDataObject_Library& data)
{
    const auto objects = data.Detach();
    if (!objects || objects->empty())
        return;
    Submit(new NLuCommand::CPasteLibraryItem(GetDocument(), Data(), objects));
    EnsureVisibleLastMC();
}

// The checks run from cheap to costly: the header, then the document's limits, then the decoding.
// Each failure shows its message and leaves the page unchanged.
void CMainView::DoPastePicture(std::vector<char> png)
{
    const auto page = GetSingleSelectedPage();
    if (!page) {
        Prompts().Bell();
        return;
    }
    // Offered as a PNG: whatever else the bytes hold, or a PNG its decoder cannot read, is
    // damaged.
    const auto picture = NPictureHeader::Read(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    if (!picture || picture->format != NPictureHeader::EFormat::kPng) {
        Prompts().ShowMessage(GetDialogParent(), S::msg_e_pasted_picture_damaged);
        return;
    }
    // The pixel count comes from the header, so a picture the document turns down is never
    // decoded. A value means refusal and holds the message; without a document there is no
    // refusal.
    if (const auto refusal = GetDocument() ? GetDocument()->NewPictureRefusal(picture->Pixels()) : std::nullopt) {
        Prompts().ShowMessage(GetDialogParent(), *refusal);
        return;
    }
    wxImage image;
    {
        // Silences the log for the decoding only, as the inner braces end its life there. A
        // failure shows up as an invalid image and is reported just below.
        luwx::CLogDisabler quiet;
        image = NPictureHeader::Decode(png, *picture);
    }
    if (!image.IsOk()) {
        Prompts().ShowMessage(GetDialogParent(), S::msg_e_pasted_picture_damaged);
        return;
    }
    // The point is half the picture's size: a picture of 200 by 100 is added at (100, 50).
    const AddResult result =
        AddImageAsItem(page, wxPoint(image.GetWidth() / 2, image.GetHeight() / 2), image, cid_nomenu_paste_item);
    // A message is shown only for a result that holds text. An empty text passes without one.
    if (result && !result->empty())
        Prompts().ShowMessage(GetDialogParent(), *result);
}

void CMainView::DoPasteFiles(const wxArrayString& paths)
{
    const auto page = GetSingleSelectedPage();
    if (!page) {
        Prompts().Bell();
        Prompts().ShowMessage(GetDialogParent(), S::msg_e_you_must_select_page);
        return;
    }
    AddFilesObjectAsItem(page, NewItemPoint(), paths, 0);
}

// --- delete ---

void CMainView::DoDelete()
{
    switch (GetLastClickPane()) {
    case NImageBuilder::IViewStatus::pane_Library:
        DoDeleteLibraryItem();
        break;
    case NImageBuilder::IViewStatus::pane_Pages:
        DoDeletePage();
        break;
    case NImageBuilder::IViewStatus::pane_Timeline:
        DoDeleteTLItem();
        break;
    default:
        break;
    }
}

void CMainView::DoDeleteTLItem()
{
    const auto owner = TimelineOwner();
    const ItemMap* items = GetSelection_Page();
    // Checked here as well as by the enablers: an accelerator may come before the update query.
    if (!owner || !items || items->empty() || IsLockedItemSelected())
        return;
    // A set, so a row selected directly and also reached through its folder is listed once.
    NLuCommand::CDeleteTLItem::RowPathSet paths;
    for (const auto& entry : *items) {
        paths.insert(entry.first);
        if (entry.first.empty())
            continue;
        const int index = entry.first.front();
        // Deleting a folder takes its contents along. The end index is included: a folder at row 3
        // with end 6 adds rows 3, 4, 5 and 6.
        if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(index)))
            for (int k = index, end = NSelection::FolderEndIndex(owner, folder); k <= end; ++k)
                paths.insert(Path{k});
    }
    Submit(new NLuCommand::CDeleteTLItem(GetDocument(), owner, paths));
}

void CMainView::DoDeletePage()
{
    const auto owner = GetSingleSelectedPageOwner();
    const NSelection::PageMap* pages = GetSelection_PageOwner();
    if (!owner || !pages)
        return;
    // Only the first element of each path matters here, so several paths into the same page give
    // one index.
    std::set<int> indices;
    for (const auto& entry : *pages)
        if (!entry.first.empty())
            indices.insert(entry.first.front());
    if (!indices.empty())
        Submit(new NLuCommand::CDeletePage(GetDocument(), owner, indices));
}

// Returns false when there is nothing to delete, and true when the request was dealt with. That
// includes the case where a symbol is still in use and only a message was shown.
bool CMainView::DoDeleteLibraryItem()
{
    const auto root = Data();
    if (!root)
        return false;
    // Holds library indices, one less than the selected rows: row 1 is symbol 0. Row 0 is no
    // symbol and is left out.
    std::set<int> doomed;
    for (const auto& entry : GetSelectionMap())
        if (!entry.first.empty() && entry.first.front() > 0)
            doomed.insert(entry.first.front() - 1);
    if (doomed.empty())
        return false;

    // Pages are counted from 0 in the model and from 1 in the message, so index 0 reads as page 1.
    // A page without a title gets the placeholder for unnamed objects.
    const auto pageTitle = [](int index, const std::shared_ptr<CLuPage>& page) {
        const wxString title = page->Get(NPropId::ip_Title);
        return lulib::wx_format(S::rs_pagetitle_format, index + 1, title.empty() ? S::rs_unnamed_obj : title);
    };
    // Searches the pages of every remaining owner for a use of the doomed symbols; index -1 stands
    // for the document's own pages. Owners that are doomed themselves are skipped, so a clip used
    // only inside another clip can be deleted together with it.
    for (int owner = root->GetLibraryItemCount() - 1; owner >= -1; --owner) {
        if (doomed.count(owner))
            continue;
        // The document is known to be a page owner. A library symbol may not be one, and then it
        // has no pages to search.
        const auto scanned = owner < 0 ? std::static_pointer_cast<CLuPageOwner>(root)
                                       : std::dynamic_pointer_cast<CLuPageOwner>(root->GetLibraryItemAt(owner));
        if (!scanned)
            continue;
        for (int p = scanned->GetPageCount() - 1; p >= 0; --p) {
            const auto page = scanned->GetPageAt(p);
            // A null page starts the loop at -1, so its body does not run.
            for (int i = page ? page->GetItemCount() - 1 : -1; i >= 0; --i) {
                const auto item = page->GetItemAt(i);
                for (int d : doomed) {
                    const auto symbol = root->GetLibraryItemAt(d);
                    bool used = false;
                    wxString message;
                    // A symbol that is neither a movie clip nor a drawing pad leaves used at false
                    // and so does not hold up the deletion.
                    if (const auto clip = std::dynamic_pointer_cast<CLuMovieClip>(symbol)) {
                        const auto* holder = dynamic_cast<const ILuMovieClipHolder*>(item.get());
                        // Starts empty for each item and symbol, so nothing recorded in one query
                        // affects the next.
                        ILuMovieClipHolder::Visited visited;
                        used = holder && holder->HasMovieClip(clip, visited);
                        message = S::msg_e_movieclip_is_used;
                    } else if (const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(symbol)) {
                        const auto* holder = dynamic_cast<const ILuDrawingPadHolder*>(item.get());
                        ILuDrawingPadHolder::Visited visited;
                        used = holder && holder->HasDrawingPad(pad, visited);
                        message = S::msg_e_drawingpad_is_used;
                    }
                    if (!used)
                        continue;
                    const wxString ownerTitle = owner < 0 ? S::rs_document : scanned->Get(NPropId::ip_Title);
                    Prompts().ShowMessage(GetDialogParent(),
                                          lulib::wx_format(message, symbol->Get(NPropId::ip_Title), ownerTitle,
                                                           pageTitle(p, page), item->Get(NPropId::ip_Title)));
                    // The first use found ends the whole request: none of the selected symbols is
                    // deleted, not even those that are unused.
                    return true;
                }
            }
        }
    }
    Submit(new NLuCommand::CDeleteLibraryItem(GetDocument(), root, doomed));
    return true;
}

// --- recursion checks ---

bool CMainView::RefusedAsRecursive(const std::vector<std::shared_ptr<ILuObj>>& objects, const wxString& clipMessage)
{
    // Shows the message itself, so a caller only has to stop when the result is true. The movie
    // clip check comes first, and its wording is supplied by the caller because pasting items and
    // pasting pages are described differently.
    if (CheckRecursiveMovieclipV(*this, objects)) {
        Prompts().ShowMessage(GetDialogParent(), clipMessage);
        return true;
    }
    if (CheckRecursiveDrawingPadV(*this, objects)) {
        // The check above succeeds only while a CLuDrawingPad is being edited. IsDrawingPad then
        // decides whether the message speaks of a drawing pad or a flipbook.
        const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(GetSingleSelectedPageOwner());
        Prompts().ShowMessage(GetDialogParent(),
                              pad && pad->IsDrawingPad() ? S::msg_e_recursive_drawingpad : S::msg_e_recursive_flipbook);
        return true;
    }
    return false;
}

// True when the holder contains the movie clip whose pages are being edited. With clip A open, an
// item that shows clip B is refused if B contains A. The answer is false when something other than
// a movie clip is open or the holder is null.
bool CMainView::CheckRecursiveMovieclip(const CMainView& view, const ILuMovieClipHolder* holder)
{
    const auto edited = std::dynamic_pointer_cast<CLuMovieClip>(view.GetSingleSelectedPageOwner());
    if (!edited || !holder)
        return false;
    ILuMovieClipHolder::Visited visited;
    return holder->HasMovieClip(edited, visited);
}

// An object that holds no movie clips becomes a null holder in the cast and counts as harmless.
// One that fails the check is enough for true.
bool CMainView::CheckRecursiveMovieclipV(const CMainView& view, const std::vector<std::shared_ptr<ILuObj>>& objects)
{
    return std::any_of(objects.begin(), objects.end(), [&view](const auto& object) {
        return CheckRecursiveMovieclip(view, dynamic_cast<const ILuMovieClipHolder*>(object.get()));
    });
}

// The same test for an open drawing pad, with its own holder interface and visited record.
bool CMainView::CheckRecursiveDrawingPad(const CMainView& view, const ILuDrawingPadHolder* holder)
{
    const auto edited = std::dynamic_pointer_cast<CLuDrawingPad>(view.GetSingleSelectedPageOwner());
    if (!edited || !holder)
        return false;
    ILuDrawingPadHolder::Visited visited;
    return holder->HasDrawingPad(edited, visited);
}

bool CMainView::CheckRecursiveDrawingPadV(const CMainView& view, const std::vector<std::shared_ptr<ILuObj>>& objects)
{
    return std::any_of(objects.begin(), objects.end(), [&view](const auto& object) {
        return CheckRecursiveDrawingPad(view, dynamic_cast<const ILuDrawingPadHolder*>(object.get()));
    });
}

// --- the command table's handlers ---

void CMainView::OnUpdateCopy(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete(wxID_COPY) && CanCopyFolderItemAlone());
}

void CMainView::OnCommandCopy(wxCommandEvent&)
{
    // Repeats the enabler's conditions, so the command does nothing when it arrives while they do
    // not hold.
    if (CanCopyCutDelete(wxID_COPY) && CanCopyFolderItemAlone())
        DoCopy();
}

// Cut follows the rule of Copy: what it deletes, it has put on the clipboard.
void CMainView::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete(wxID_CUT) && CanCopyFolderItemAlone());
}

void CMainView::OnCommandCut(wxCommandEvent&)
{
    if (!CanCopyCutDelete(wxID_CUT) || !CanCopyFolderItemAlone())
        return;
    // The copy has to come first, because the deletion removes the very objects it reads.
    DoCopy();
    DoDelete();
}

// Sets no state, so Paste is not greyed out from here. DoPaste finds out for itself whether the
// clipboard holds something usable.
void CMainView::OnUpdatePaste(wxUpdateUIEvent&) {}

void CMainView::OnCommandPaste(wxCommandEvent&)
{
    luwx::CLogDisabler silence;
    DoPaste();
}

void CMainView::OnUpdateDelete(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete(wxID_DELETE));
}

void CMainView::OnCommandDelete(wxCommandEvent&)
{
    // Needs no test here, because each delete routine checks its own selection before it submits
    // anything.
    DoDelete();
}

void CMainView::OnUpdateItemDelete(wxUpdateUIEvent& event)
{
    event.Enable(!IsLockedItemSelected() && CanDelete_ItemOrEffect());
}

void CMainView::OnCommandItemDelete(wxCommandEvent&)
{
    // Goes straight to the timeline, whichever pane was clicked last, unlike the general Delete
    // command.
    DoDeleteTLItem();
}

void CMainView::OnUpdateLibraryItemDelete(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete_LibraryItem());
}

void CMainView::OnCommandLibraryItemDelete(wxCommandEvent&)
{
    // The result is not needed here, since a refusal has already been shown to the user.
    DoDeleteLibraryItem();
}

void CMainView::OnUpdatePageDelete(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete_Page());
}

void CMainView::OnCommandPageDelete(wxCommandEvent&)
{
    // Deletes the selected pages without regard to the pane clicked last.
    DoDeletePage();
}
