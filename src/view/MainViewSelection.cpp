// The view's selection: readers, the changing operations, the selection of an object after an
// edit, and the scope that tells the view once that the selection changed.

#include "view/MainView.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"

#include <algorithm>

using namespace NSelection;

namespace {

// Holds the selection as nested maps, from library entry to page to timeline item, with paths as
// keys. Readers turn paths into objects at each call, so the maps hold positions and not the
// objects. Changing operations edit the maps in place, mostly inside a CPageIconInvalidator scope,
// and selecting by object walks the library until it meets that object. CSelectionUpdater copies
// the state first and at the end of its scope calls OnUpdate once if anything differs.
template <class Container>
void Add(Container* objects, const std::shared_ptr<ILuObj>& object)
{
    if (object)
        objects->insert(objects->end(), object);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Readers: a level counts only below a single selected entry of the level above.

const PageMap* CMainView::GetSelection_PageOwner() const
{
    // The pointer leads into m_selection itself, so it must be fetched again after the owner level
    // changes.
    return m_selection.size() == 1 ? &m_selection.begin()->second : nullptr;
}

PageMap* CMainView::_GetSelection_PageOwner()
{
    return m_selection.size() == 1 ? &m_selection.begin()->second : nullptr;
}

const ItemMap* CMainView::GetSelection_Page() const
{
    const PageMap* pages = GetSelection_PageOwner();
    return pages && pages->size() == 1 ? &pages->begin()->second : nullptr;
}

ItemMap* CMainView::_GetSelection_Page()
{
    PageMap* pages = _GetSelection_PageOwner();
    return pages && pages->size() == 1 ? &pages->begin()->second : nullptr;
}

const C_MV::CSU_Item* CMainView::GetSelection_Item() const
{
    const ItemMap* items = GetSelection_Page();
    return items && items->size() == 1 ? &items->begin()->second : nullptr;
}

std::shared_ptr<CLuPageOwner> CMainView::GetSingleSelectedPageOwner() const
{
    // Null when no entry or several entries are selected; the callers use this as their test for
    // one usable owner.
    const Path* owner = OnlyKey(m_selection);
    return owner ? PageOwnerAt(Data(), *owner) : nullptr;
}

std::shared_ptr<CLuPage> CMainView::GetSingleSelectedPage() const
{
    const PageMap* pages = GetSelection_PageOwner();
    const Path* page = pages ? OnlyKey(*pages) : nullptr;
    return page ? PageAt(GetSingleSelectedPageOwner(), *page) : nullptr;
}

int CMainView::GetSelectedPageIndex() const
{
    const PageMap* pages = GetSelection_PageOwner();
    const Path* page = pages ? OnlyKey(*pages) : nullptr;
    // No single page gives -1 and an empty path counts as page 0. Otherwise the result counts from
    // 0: path {3} gives 3, which RebuildMainCanvas shows as 4.
    if (!page)
        return -1;
    return page->empty() ? 0 : page->front();
}

int CMainView::GetPageCount() const
{
    const auto owner = GetSingleSelectedPageOwner();
    return owner ? owner->GetPageCount() : 0;
}

// Adds the selected objects of the pane to the container and returns their common parent: the
// root, the owner or the page. The parent comes back even when nothing is selected below it. Paths
// that lead to no object are left out by Add. An unknown pane adds nothing and returns null.
template <class Container>
std::shared_ptr<ILuObj> CMainView::CollectActive(int pane, Container* objects) const
{
    const auto root = Data();
    switch (pane) {
    case NImageBuilder::IViewStatus::pane_Library:
        for (const auto& entry : m_selection)
            Add(objects, LibraryObjAt(root, entry.first));
        return root;
    case NImageBuilder::IViewStatus::pane_Pages: {
        const auto owner = GetSingleSelectedPageOwner();
        if (const PageMap* pages = GetSelection_PageOwner())
            for (const auto& entry : *pages)
                Add(objects, PageAt(owner, entry.first));
        return owner;
    }
    case NImageBuilder::IViewStatus::pane_Timeline: {
        const auto page = GetSingleSelectedPage();
        if (const ItemMap* items = GetSelection_Page())
            for (const auto& entry : *items)
                Add(objects, TimelineObjAt(page, entry.first));
        return page;
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<ILuObj> CMainView::GetActiveObj(int pane, std::vector<std::shared_ptr<ILuObj>>* objects) const
{
    return CollectActive(pane, objects);
}

std::shared_ptr<ILuObj> CMainView::GetActiveObj(int pane, ObjSet* objects) const
{
    return CollectActive(pane, objects);
}

std::optional<PathList> CMainView::GetParentSelPath(int pane) const
{
    // Gives the path of whatever contains the pane's entries. With page 0 of entry 2 selected, the
    // timeline gets {{2}, {0}}. An empty list is a real answer, the library's, while nullopt means
    // that no single parent is selected.
    switch (pane) {
    case NImageBuilder::IViewStatus::pane_Library:
        return PathList{};
    case NImageBuilder::IViewStatus::pane_Pages:
        if (const Path* owner = OnlyKey(m_selection))
            return PathList{*owner};
        return std::nullopt;
    case NImageBuilder::IViewStatus::pane_Timeline: {
        const Path* owner = OnlyKey(m_selection);
        const Path* page = owner ? OnlyKey(m_selection.begin()->second) : nullptr;
        if (page)
            return PathList{*owner, *page};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool CMainView::IsObjectSelected(const PathList& paths) const
{
    // An entry counts at the first level even among several selected, but a deeper one needs a
    // single selection above it. With entries 1 and 2 selected, {{1}} is selected and {{1}, {3}}
    // is not. Paths of more than three levels are never selected.
    if (paths.empty() || !m_selection.count(paths[0]))
        return false;
    if (paths.size() == 1)
        return true;
    const PageMap* pages = GetSelection_PageOwner();
    if (!pages || !pages->count(paths[1]))
        return false;
    if (paths.size() == 2)
        return true;
    const ItemMap* items = GetSelection_Page();
    if (!items || !items->count(paths[2]))
        return false;
    return paths.size() == 3;
}

bool CMainView::IsDrawingPadSelected(const OwnerMap& map, const std::shared_ptr<CLuDocRoot>& root)
{
    // Reads the map passed in rather than m_selection, so it can also be asked about another state
    // of the selection. The class and IsDrawingPad must both agree.
    const Path* owner = OnlyKey(map);
    const auto pad = owner ? std::dynamic_pointer_cast<CLuDrawingPad>(PageOwnerAt(root, *owner)) : nullptr;
    return pad && pad->IsDrawingPad();
}

// ---------------------------------------------------------------------------------------------
// Changing operations

void CMainView::SingleSelectObject(const PathList& paths)
{
    if (paths.empty())
        return;
    // Must stand before the first change, as it notes the selected pages now and compares them on
    // return.
    CPageIconInvalidator icons(*this);
    const bool ownerChanged = SingleSelect(m_selection, paths[0]);
    const auto owner = m_selection.find(paths[0]);
    if (owner != m_selection.end()) {
        if (paths.size() == 1) {
            // The first page is chosen only when the owner changed, so selecting the same owner
            // again keeps the pages already selected in it.
            if (ownerChanged)
                SingleSelect(owner->second, Path{0});
        } else {
            SingleSelect(owner->second, paths[1]);
            const auto page = owner->second.find(paths[1]);
            if (paths.size() >= 3 && page != owner->second.end())
                SingleSelect(page->second, paths[2]);
        }
    }
    SetPaneByLevel(paths.size());
}

void CMainView::SelectLastLevel(const PathList& paths, bool toggle)
{
    if (paths.empty())
        return;
    CPageIconInvalidator icons(*this);
    // Generic because the maps of the three levels differ in type. An empty path leaves its level
    // as it is.
    auto apply = [&](auto& map, const Path& path) {
        if (path.empty())
            return;
        if (toggle)
            Toggle(map, path);
        else
            MultiSelect(map, path);
    };
    if (paths.size() == 1) {
        apply(m_selection, paths[0]);
    } else {
        // Levels above the last are made single, as a deeper level counts only below one selected
        // entry. Toggling {{0}, {1}, {4}} selects owner 0 and page 1 alone and then toggles item 4
        // among that page's items.
        SingleSelect(m_selection, paths[0]);
        const auto owner = m_selection.find(paths[0]);
        if (owner != m_selection.end()) {
            if (paths.size() == 2) {
                apply(owner->second, paths[1]);
            } else {
                SingleSelect(owner->second, paths[1]);
                const auto page = owner->second.find(paths[1]);
                if (page != owner->second.end())
                    apply(page->second, paths[2]);
            }
        }
    }
    SetPaneByLevel(paths.size());
}

void CMainView::ToggleSelectObject(const PathList& paths)
{
    SelectLastLevel(paths, true);
}

void CMainView::MultiSelectObject(const PathList& paths)
{
    SelectLastLevel(paths, false);
}

void CMainView::SetContinuousSelectObject(const PathList& paths, int& from, int& to) const
{
    if (paths.size() != 2)
        return;
    const ItemMap* items = GetSelection_Page();
    if (!items)
        return;
    // Widens the range to take in the rows already selected: with rows 2 and 7 selected, a range
    // of 4 to 4 becomes 2 to 7. Only paths of one step are rows of the page itself, so deeper
    // items do not stretch it.
    for (const auto& entry : *items)
        if (entry.first.size() == 1) {
            from = std::min(from, entry.first.front());
            to = std::max(to, entry.first.front());
        }
}

void CMainView::ContinuousSelectObject(const PathList& paths, int from, int to)
{
    ItemMap* items = _GetSelection_Page();
    if (paths.size() != 2 || !items)
        return;
    // from and to are copies here, so the caller's values stay as they were.
    SetContinuousSelectObject(paths, from, to);
    for (int row = from; row <= to; ++row)
        MultiSelect(*items, Path{row});
    // paths has two levels at this point, so this is pane 2, the same one ForceSingleSelect_Item
    // sets for a timeline item.
    SetLastClickPane(static_cast<int>(std::min<size_t>(paths.size(), 2)));
}

void CMainView::SelectSinglePage(int index, bool relative)
{
    PageMap* pages = _GetSelection_PageOwner();
    const Path* page = pages ? OnlyKey(*pages) : nullptr;
    const auto owner = GetSingleSelectedPageOwner();
    if (!page || page->empty() || !owner)
        return;
    // A relative index is a step from the current page: on page 3, -1 leads to page 2. A target
    // outside the owner's pages leaves the selection alone.
    if (relative)
        index += page->front();
    if (index < 0 || index >= owner->GetPageCount())
        return;
    // Lives until the function returns, so the view is told after the page has been scrolled into
    // sight. The inner block ends sooner, which drops the old page's thumbnail before that update.
    CSelectionUpdater scope(this);
    {
        CPageIconInvalidator icons(*this);
        MakeSingle(*pages, Path{index});
    }
    if (IMainFrameLink* frame = GetMainFrame())
        frame->EnsurePaneEntryVisible(NImageBuilder::IViewStatus::pane_Pages, index);
}

void CMainView::SelectAllPageOwners(bool select)
{
    const auto root = Data();
    if (!root)
        return;
    const int count = LibraryEntryCount(*root);
    if (count > 1) {
        OwnerMap selected;
        // Each entry gets an empty page map, so no page stays selected below it. With select
        // false, the map stays empty and the whole selection is cleared.
        if (select)
            for (int k = 0; k < count; ++k)
                selected[{k}];
        // The map is replaced only if its keys differ, but the panes are repainted either way.
        if (!SameKeys(selected, m_selection)) {
            CPageIconInvalidator icons(*this);
            m_selection = std::move(selected);
        }
        for (int pane = 0; pane < 3; ++pane)
            SafeRefreshSelectorWnd(pane, true);
    } else if (select && !GetSingleSelectedPageOwner()) {
        // With a single library entry there is nothing to select in bulk, so the root is selected
        // unless an owner already is. Deselecting does nothing in this case.
        ForceSingleSelect_PageOwner(root, true);
    }
}

void CMainView::SelectAllPages(bool select)
{
    PageMap* pages = _GetSelection_PageOwner();
    const auto owner = GetSingleSelectedPageOwner();
    if (!pages || !owner)
        return;
    {
        CPageIconInvalidator icons(*this);
        // Clearing first also discards the items selected on each page, as they are stored below
        // it. The block ends before the refreshes, so stale thumbnails are gone by then.
        pages->clear();
        if (select)
            for (int i = 0; i < owner->GetPageCount(); ++i)
                (*pages)[{i}];
    }
    SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Pages, true);
    SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Timeline, true);
}

void CMainView::SelectAllTLItems(bool select)
{
    ItemMap* items = _GetSelection_Page();
    const auto page = GetSingleSelectedPage();
    if (!items || !page)
        return;
    *items = select ? CreateSelectedState(page, page->GetItemCount(), true) : ItemMap{};
    // Only items change here and not the selected pages, so no CPageIconInvalidator is needed.
    SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Timeline, true);
}

void CMainView::SelectTLItems(const NLuCommand::LuObjSet& objects)
{
    // Replaces the item selection and adds nothing to it. Without a single selected page, nothing
    // happens.
    ItemMap* items = _GetSelection_Page();
    if (items)
        *items = ItemsOf(GetSingleSelectedPage(), objects, false);
}

void CMainView::SelectTLItems2(const NLuCommand::LuObjSet& objects)
{
    ItemMap* items = _GetSelection_Page();
    if (items)
        *items = ItemsOf(GetSingleSelectedPage(), objects, true);
}

// ---------------------------------------------------------------------------------------------
// Selecting an object wherever it is

void CMainView::ForceSingleSelect(const std::shared_ptr<ILuObj>& object, bool changePane)
{
    if (!object)
        return;
    // The search below writes into the live selection, so both the nested maps and the last
    // clicked pane are copied to allow a full return.
    const OwnerMap before = m_selection;
    const int paneBefore = m_lastClickPane;
    const bool found = ForceSingleSelect_PageOwner(object, changePane);
    if (!found) {
        // The search overwrote the levels with every entry it tried; a miss changes nothing.
        CPageIconInvalidator icons(*this);
        m_selection = before;
        m_lastClickPane = paneBefore;
    }
    UpdatePaneLayout(NImageBuilder::IViewStatus::pane_Library);
    UpdatePaneLayout(NImageBuilder::IViewStatus::pane_Pages);
    RebuildCanvasesForItems(false);
    if (found)
        RebuildPropertyPane(false);
    for (int pane = 0; pane < 3; ++pane)
        SafeRefreshSelectorWnd(pane, true);
}

bool CMainView::ForceSingleSelect_PageOwner(const std::shared_ptr<ILuObj>& object, bool changePane)
{
    CPageIconInvalidator icons(*this);
    const auto root = Data();
    // Searches depth first: each entry, then its pages, then the items of each page. LibraryObjAt
    // returning null marks the end of the library. After a miss the selection is left on the last
    // entry tried, so the caller has to restore it, as ForceSingleSelect does.
    for (int k = 0;; ++k) {
        const auto entry = LibraryObjAt(root, {k});
        if (!entry)
            return false;
        // Selected before it is compared, because the page search below writes into the map of
        // this one entry.
        MakeSingle(m_selection, Path{k});
        if (entry.get() == object.get()) {
            SingleSelectObject({{k}, {0}});
            // Has to follow SingleSelectObject, which sets the pane itself from a path of two
            // levels.
            if (changePane)
                SetLastClickPane(0);
            return true;
        }
        if (const auto owner = std::dynamic_pointer_cast<CLuPageOwner>(entry))
            if (ForceSingleSelect_Page(object, owner, m_selection.begin()->second, changePane))
                return true;
    }
}

bool CMainView::ForceSingleSelect_Page(const std::shared_ptr<ILuObj>& object,
                                       const std::shared_ptr<CLuPageOwner>& owner, PageMap& pages, bool changePane)
{
    for (int i = 0;; ++i) {
        const auto page = PageAt(owner, {i});
        if (!page)
            return false;
        // Made single before the items are searched, so that pages.begin() is this page's item
        // map.
        MakeSingle(pages, Path{i});
        if (page.get() == object.get()) {
            if (changePane)
                SetLastClickPane(1);
            return true;
        }
        if (ForceSingleSelect_Item(object, page, pages.begin()->second, changePane))
            return true;
    }
}

bool CMainView::ForceSingleSelect_Item(const std::shared_ptr<ILuObj>& object, const std::shared_ptr<CLuPage>& page,
                                       ItemMap& items, bool changePane)
{
    const Path path = TimelineObjPointer(page, object);
    // An empty path means the object is not on this page, and the items are then left untouched.
    if (path.empty())
        return false;
    MakeSingle(items, path);
    if (changePane)
        SetLastClickPane(2);
    return true;
}

// ---------------------------------------------------------------------------------------------
// CSelectionUpdater

void CSelectionUpdater::Set(CMainView* view)
{
    // A null view makes the scope inert. Calling Set again takes a new starting point, and changes
    // made before it are no longer reported.
    m_view = view;
    if (view) {
        m_before = view->m_selection;
        m_paneBefore = view->m_lastClickPane;
    }
}

CSelectionUpdater::~CSelectionUpdater()
{
    // Compares the end states only, so a selection that was changed and changed back causes no
    // update. OnUpdate receives this object while the old selection is still held, which lets it
    // ask IsPageOwnerChanged and IsPageChanged. The view must still exist here.
    if (m_view && (!SameKeys(m_before, m_view->m_selection) || m_paneBefore != m_view->m_lastClickPane))
        m_view->OnUpdate(nullptr, this);
}

namespace {

// 0 same, 1 changed, 2 both hold one owner and one page (the caller decides).
int CompareOwners(const OwnerMap& before, const OwnerMap& after)
{
    const bool oneBefore = before.size() == 1, oneAfter = after.size() == 1;
    if (oneBefore != oneAfter)
        return 1;
    // None or several owners on both sides count as the same, since neither state has one owner to
    // show: going from two selected entries to three gives 0.
    if (!oneBefore)
        return 0;
    const bool pageBefore = before.begin()->second.size() == 1, pageAfter = after.begin()->second.size() == 1;
    if (pageBefore != pageAfter)
        return 1;
    return pageBefore ? 2 : 0;
}

}  // namespace

bool CSelectionUpdater::IsPageOwnerChanged() const
{
    if (!m_view)
        return false;
    const OwnerMap& after = m_view->m_selection;
    const int compared = CompareOwners(m_before, after);
    // When both sides have one owner and one page, the owners' paths decide. Otherwise gaining or
    // losing a single owner or a single page counts as a change, so going from one page to three
    // in the same owner gives true.
    return compared == 2 ? m_before.begin()->first != after.begin()->first : compared == 1;
}

bool CSelectionUpdater::IsPageChanged() const
{
    if (!m_view)
        return false;
    const OwnerMap& after = m_view->m_selection;
    const int compared = CompareOwners(m_before, after);
    if (compared != 2)
        return compared == 1;
    // Both keys are compared, since page numbers repeat between owners: moving from page 0 of
    // entry 1 to page 0 of entry 2 is a change of page.
    return m_before.begin()->first != after.begin()->first ||
           m_before.begin()->second.begin()->first != after.begin()->second.begin()->first;
}
