// The view's pane rebuilds and refreshes, the layout and scrolling of the list panes, and the
// cache of scaled page icons.

#include "view/MainView.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "toolbox/ImageRescale.h"
#include "view/ViewServices.h"

#include <algorithm>
#include <wx/window.h>

using namespace NSelection;

// Rebuilds and refreshes the panes from the current selection, and keeps a cache of page
// thumbnails. The frame, its panes and the canvas are fetched anew on each call, and a step whose
// target is absent is skipped. Thumbnails are made on demand by GetIconCache and dropped when a
// page is edited, leaves the selection or no longer exists. CPageIconInvalidator covers the second
// case: it notes the selected pages when a scope opens and compares them when it closes.
void CMainView::RebuildCanvasesForItems(bool fit)
{
    RebuildItemList();
    RebuildMainCanvas(fit);
    RebuildPropertyPane(false);
}

void CMainView::RebuildItemList()
{
    if (IMainFrameLink* frame = GetMainFrame();
        frame && frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Timeline))
        frame->RebuildTimelineItems();
}

void CMainView::RebuildMainCanvas(bool fit)
{
    // The whole page length: the canvas shows one frame of it at a time.
    constexpr int kFrameCount = 32767;
    // Owner and page are null when the selection has no single one, and the canvas is rebuilt with
    // them all the same. The title below is set only when there is one page.
    if (IEditCanvas* canvas = GetMainCanvas())
        canvas->Rebuild(GetSingleSelectedPageOwner(), GetSingleSelectedPage(), 0, kFrameCount, fit);
    IMainFrameLink* frame = GetMainFrame();
    if (!frame)
        return;
    if (const auto page = GetSingleSelectedPage())
        if (ITitleStrip* strip = frame->GetEditTitleStrip()) {
            strip->SetTitle(page->Get(NPropId::ip_Title));
            // The jump box of a flip animation shows the number of the page shown, however
            // it was reached (a click, the strip's buttons, playback, a jump).
            if (GetEditDocType() == ed_FlipAnimation && strip->GetValue() != GetSelectedPageIndex() + 1)
                strip->SetValue(GetSelectedPageIndex() + 1);
        }
    if (ITitleStrip* strip = frame->GetPageTitleStrip())
        strip->SetupPageListPanel(*this);
}

void CMainView::RebuildPropertyPane(bool force)
{
    IMainFrameLink* frame = GetMainFrame();
    IPropertyPanel* panel = frame ? frame->GetPropertyPanel() : nullptr;
    if (!panel)
        return;
    // A forced rebuild first gives the panel an empty set, so the rebuild below starts from an
    // empty panel even if the active objects are the same as before.
    if (force)
        panel->Rebuild({});
    std::vector<std::shared_ptr<ILuObj>> active;
    GetActiveObj(&active);
    // Runs before the panel is filled, so the rebuild already sees the document type that goes
    // with the selection.
    SetDocType();
    panel->Rebuild(NLuCommand::LuObjSet(active.begin(), active.end()));
}

void CMainView::DiscardPropertyPane()
{
    IMainFrameLink* frame = GetMainFrame();
    if (IPropertyPanel* panel = frame ? frame->GetPropertyPanel() : nullptr)
        panel->Discard();
}

// The erase argument is ignored: the pane is always refreshed with its background erased. A pane
// without a window is skipped, so callers may loop over pane numbers without checking.
void CMainView::SafeRefreshSelectorWnd(int pane, bool /*erase*/)
{
    IMainFrameLink* frame = GetMainFrame();
    if (wxWindow* window = frame ? frame->GetPaneWindow(pane) : nullptr)
        window->Refresh(true);
}

void CMainView::RefreshDocumentWindow()
{
    if (wxWindow* window = DocumentWindow())
        window->Refresh(true);
}

void CMainView::UpdatePaneLayout(int pane)
{
    if (IMainFrameLink* frame = GetMainFrame())
        frame->UpdatePaneLayout(pane);
}

void CMainView::EnsureVisibleLastPage()
{
    // Entries count from 0: with 5 pages in the single selected owner, the one scrolled to is 4.
    // After adding a page, call this once the command has run, as the count is read here.
    if (IMainFrameLink* frame = GetMainFrame())
        frame->EnsurePaneEntryVisible(NImageBuilder::IViewStatus::pane_Pages, GetPageCount() - 1);
}

void CMainView::EnsureVisibleLastMC()
{
    IMainFrameLink* frame = GetMainFrame();
    const auto root = Data();
    if (frame && root)
        frame->EnsurePaneEntryVisible(NImageBuilder::IViewStatus::pane_Library, LibraryEntryCount(*root) - 1);
}

void CMainView::EnsureVisibleDocument()
{
    if (IMainFrameLink* frame = GetMainFrame())
        frame->EnsurePaneEntryVisible(NImageBuilder::IViewStatus::pane_Library, 0);
}

// ---------------------------------------------------------------------------------------------
// Page icons

const wxImage* CMainView::GetIconCache(const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page,
                                       const wxSize& renderSize, const wxSize& iconSize, bool readBack)
{
    if (!page)
        return nullptr;
    // The key is a weak pointer, so the cache does not keep a deleted page alive; GC_IconCache
    // removes what such a page leaves behind.
    const std::weak_ptr<ILuObj> key = std::shared_ptr<ILuObj>(page);
    if (const auto found = m_iconCache.find(key); found != m_iconCache.end() && found->second.IsOk())
        return &found->second;
    // Lets the service bring the page's own icon up to date before it is read below. Without the
    // service, the icon the page already has is used.
    if (const auto& update = ViewServices().updatePageIcon)
        update(Data(), owner, page, renderSize, readBack);
    const wxImage* icon = page->GetIcon();
    if (!icon || !icon->IsOk())
        return nullptr;
    // The icon pointer refers to the picture held by the page, so the thumbnail is made before
    // SetIcon below can replace that picture.
    const wxImage thumbnail = ResizeImageToFit(*icon, iconSize);
    SetIconCache(page, thumbnail);
    // A page of the document is shown only as this thumbnail, and its own icon keeps no more:
    // a page of 2,880 × 2,880 held 24 MB for a picture shown 48 pixels wide, and every page
    // shown in the pane kept one. A symbol's page keeps its icon whole, as the stage shows the
    // symbol as that picture.
    if (owner && owner == std::static_pointer_cast<CLuPageOwner>(Data()) && thumbnail.IsOk())
        page->SetIcon(thumbnail);
    // Looked up again so that the result points at the image in the cache and not at the local
    // thumbnail. Callers must not keep the pointer past a call that drops or replaces the entry.
    const auto found = m_iconCache.find(key);
    return found != m_iconCache.end() && found->second.IsOk() ? &found->second : nullptr;
}

void CMainView::SetIconCache(const std::shared_ptr<ILuObj>& object, const wxImage& image)
{
    if (object)
        m_iconCache[object] = image;
}

void CMainView::InvalidateIconCache(const std::shared_ptr<ILuObj>& object)
{
    if (object)
        m_iconCache.erase(object);
    // Runs for a null object too, so such a call still sweeps out the entries of deleted pages.
    GC_IconCache();
}

// Works in two passes: the selected pages lose both their own icon and their thumbnail, then a
// thumbnail goes if its page has lost its own icon by another route.
void CMainView::DropEditedPageIcons()
{
    bool dropped = false;
    NImageBuilder::IViewStatus::ObjSet edited;
    GetActiveObj(NImageBuilder::IViewStatus::pane_Pages, &edited);
    for (const auto& object : edited) {
        if (const auto page = std::dynamic_pointer_cast<CLuPage>(object)) {
            page->InvalidateIcon();
            dropped |= m_iconCache.erase(std::weak_ptr<ILuObj>(object)) > 0;
        }
    }
    for (auto entry = m_iconCache.begin(); entry != m_iconCache.end();) {
        // An entry whose page is gone locks to null and is passed over here; GC_IconCache below
        // removes it.
        const auto page = std::dynamic_pointer_cast<CLuPage>(entry->first.lock());
        if (page && !page->GetIcon()) {
            entry = m_iconCache.erase(entry);
            dropped = true;
        } else {
            ++entry;
        }
    }
    GC_IconCache();
    // Both panes can show page icons, so both are repainted, but only if a thumbnail was really
    // dropped.
    if (dropped) {
        SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Pages, true);
        SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Library, true);
    }
}

void CMainView::GC_IconCache()
{
    // erase returns the entry after the erased one, so the loop never steps from an iterator that
    // is no longer valid.
    for (auto entry = m_iconCache.begin(); entry != m_iconCache.end();)
        entry = entry->first.expired() ? m_iconCache.erase(entry) : std::next(entry);
}

wxImage CMainView::GetPageImage(const std::shared_ptr<CLuPage>& page, const wxSize& size, const wxPoint& origin,
                                bool readBack) const
{
    // Builds a fresh picture without touching the icon cache. An empty image comes back when there
    // is no single owner, no service or a size that is not positive, so callers should test IsOk.
    const auto owner = GetSingleSelectedPageOwner();
    const auto& build = ViewServices().getPageImage;
    if (!owner || !build || size.x <= 0 || size.y <= 0)
        return {};
    return build(Data(), owner, page, size, origin, readBack);
}

CPageIconInvalidator::CPageIconInvalidator(CMainView& view)
    : m_view(view), m_before(std::make_shared<NImageBuilder::IViewStatus::ObjSet>())
{
    view.GetActiveObj(NImageBuilder::IViewStatus::pane_Pages, m_before.get());
}

CPageIconInvalidator::~CPageIconInvalidator()
{
    // Pages that were selected before and are not now lose their thumbnail. With A and B before
    // and B and C after, only A is dropped. The view must outlive this object.
    NImageBuilder::IViewStatus::ObjSet after;
    m_view.GetActiveObj(NImageBuilder::IViewStatus::pane_Pages, &after);
    for (const auto& page : *m_before)
        if (!after.count(page))
            m_view.InvalidateIconCache(page);
}
