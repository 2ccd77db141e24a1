// The timeline's click rules; see TimelineClicks.h.

#include "view/TimelineClicks.h"

#include "model/items/LuItem.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuPage.h"
#include "view/MainView.h"

#include <algorithm>
#include <wx/event.h>

namespace NTimelineClicks {

namespace {

constexpr int kTimeline = 2;

std::shared_ptr<ILuItemOwner> Owner(const CMainView& view)
{
    return view.GetSingleSelectedPage();
}

NSelection::PathList With(NSelection::PathList parent, const NSelection::Path& object)
{
    parent.push_back(object);
    return parent;
}

}  // namespace

int SelectAction(const wxMouseEvent& event)
{
    if (event.CmdDown())
        return sa_Toggle;
    return event.ShiftDown() ? sa_Range : sa_Single;
}

std::vector<std::shared_ptr<ILuObj>> SelectedObjects(const CMainView& view)
{
    std::vector<std::shared_ptr<ILuObj>> objects;
    const auto owner = Owner(view);
    const NSelection::ItemMap* items = view.GetSelection_Page();
    if (!owner || !items)
        return objects;
    for (const auto& [path, ignored] : *items)
        if (auto object = NSelection::TimelineObjAt(owner, path))
            objects.push_back(std::move(object));
    return objects;
}

std::vector<std::shared_ptr<ILuObj>> SelectedItems(const CMainView& view)
{
    std::vector<std::shared_ptr<ILuObj>> items;
    for (auto& object : SelectedObjects(view))
        if (dynamic_cast<const CLuItem*>(object.get()))
            items.push_back(std::move(object));
    return items;
}

void OnLeftDown(CMainView* view, int action, const std::shared_ptr<ILuObj>& object)
{
    const auto parent = view ? view->GetParentSelPath(kTimeline) : std::nullopt;
    if (!parent)
        return;
    CSelectionUpdater updater(view);
    view->SetLastClickPane(kTimeline);
    const auto owner = Owner(*view);
    if (!owner)
        return;
    if (!object) {
        view->SingleSelectObject(With(*parent, {}));
        return;
    }
    if (action == sa_Range) {
        ContinuousSelect(*view, *parent, object);
        return;
    }
    const NSelection::Path path = NSelection::TimelineObjPointer(owner, object);
    if (path.empty())
        return;
    if (action == sa_Toggle)
        view->ToggleSelectObject(With(*parent, path));
    else
        view->SingleSelectObject(With(*parent, path));
}

void SingleSelectItem(CMainView* view, const std::shared_ptr<ILuObj>& object, bool notify)
{
    const auto parent = view ? view->GetParentSelPath(kTimeline) : std::nullopt;
    if (!parent)
        return;
    view->SetLastClickPane(kTimeline);
    const auto owner = Owner(*view);
    if (!owner)
        return;
    std::unique_ptr<CSelectionUpdater> updater;
    if (notify)
        updater = std::make_unique<CSelectionUpdater>(view);
    if (!object) {
        view->SingleSelectObject(With(*parent, {}));
        return;
    }
    const NSelection::Path path = NSelection::TimelineObjPointer(owner, object);
    if (!path.empty())
        view->SingleSelectObject(With(*parent, path));
}

void OnRightDown(CMainView* view, const std::shared_ptr<ILuObj>& object)
{
    const auto parent = view ? view->GetParentSelPath(kTimeline) : std::nullopt;
    if (!parent)
        return;
    CSelectionUpdater updater(view);
    const auto owner = Owner(*view);
    if (!owner)
        return;
    if (!object) {
        view->SingleSelectObject(With(*parent, {}));
        return;
    }
    const NSelection::Path path = NSelection::TimelineObjPointer(owner, object);
    if (path.empty())
        return;
    const NSelection::PathList full = With(*parent, path);
    if (!view->IsObjectSelected(full))
        view->SingleSelectObject(full);
}

void ContinuousSelect(CMainView& view, const NSelection::PathList& parent, const std::shared_ptr<ILuObj>& object)
{
    const auto owner = Owner(view);
    if (!owner)
        return;
    const auto selected = SelectedObjects(view);
    auto in = [&](const std::shared_ptr<ILuObj>& item, bool withClicked) {
        return std::any_of(selected.begin(), selected.end(), [&](const auto& o) { return o.get() == item.get(); }) ||
               (withClicked && object && item.get() == object.get());
    };
    int first = -1, last = -1;
    for (int i = owner->GetItemCount() - 1; i >= 0; --i) {
        const std::shared_ptr<ILuObj> item = owner->GetItemAt(i);
        if (item && in(item, true)) {
            first = first < 0 ? i : std::min(first, i);
            last = std::max(last, i);
        }
    }
    if (first < 0)
        return;
    for (int d = first; d <= last; ++d) {
        const std::shared_ptr<ILuObj> item = owner->GetItemAt(d);
        if (item && !in(item, false))
            view.ToggleSelectObject(With(parent, {d}));
    }
}

}  // namespace NTimelineClicks
