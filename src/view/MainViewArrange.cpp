// The view's arrangement commands: stacking order, grouping and ungrouping, masks, timeline
// folders, the action and variable editors, alignment and original size, the colour change
// from the property panel, and the selection queries they and other commands use.

#include "resources/CommandIds.h"
#include "view/MainView.h"

#include "commands/ItemCommands.h"
#include "commands/ItemPosition.h"
#include "commands/PageItemCommands.h"
#include "commands/ReplaceItems.h"
#include "commands/dialogs/EditVariableSettings.h"
#include "commands/dialogs/ScriptSettingDlg.h"
#include "commands/TieItems.h"
#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuPage.h"
#include "model/units/LuObjOwned.h"
#include "model/units/LuUnitOwners.h"
#include "resources/LocDependString.h"
#include "view/StackingOrder.h"
#include "widgets/ColorPickerButton.h"

#include <algorithm>

namespace S = NLocDependString;
using NLuCommand::LuObjSet;

namespace {

// An empty container gives true, so the callers in this file test for emptiness themselves. A null
// pointer in the container gives false, because the cast of null is null.
template <class T, class Container>
bool AllAre(const Container& objects)
{
    return std::all_of(objects.begin(), objects.end(),
                       [](const auto& object) { return dynamic_cast<const T*>(object.get()) != nullptr; });
}

// Asks the object for each of three owner interfaces. An object that lacks an interface counts as
// having no units of that kind, and a single unit of any kind is enough for true.
bool HasAnimationUnits(const ILuObj& object)
{
    const auto* moves = dynamic_cast<const ILuMoveUnitOwner*>(&object);
    const auto* effects = dynamic_cast<const ILuSfxUnitOwner*>(&object);
    const auto* alphas = dynamic_cast<const ILuAlphaUnitOwner*>(&object);
    return (moves && moves->GetMoveUnitCount() > 0) || (effects && effects->GetSfxUnitCount() > 0) ||
           (alphas && alphas->GetAlphaUnitCount() > 0);
}

// Whether the geometry items of the selection can be grouped without losing animation: one
// start, one length, no animation units.
bool GroupKeepsAnimations(const std::vector<std::shared_ptr<ILuObj>>& objects)
{
    // The first geometry item sets the reference start and length, and each later one is compared
    // with it. Items with start 0 and lengths 10 and 12 give false even when neither has an
    // animation unit.
    bool first = true;
    int start = 0, count = 0;
    for (const auto& object : objects) {
        const auto* item = dynamic_cast<const CLuGeometryItem*>(object.get());
        // Objects that are not geometry items have no say, so a selection without any geometry
        // item gives true.
        if (!item)
            continue;
        if (first) {
            start = item->GetStart();
            count = item->GetFrameCount();
            first = false;
        } else if (item->GetStart() != start || item->GetFrameCount() != count) {
            return false;
        }
        // Runs for the first item too, so a single item with units already gives false.
        if (HasAnimationUnits(*item))
            return false;
    }
    return true;
}

// The colour packed as the model keeps it: red | green << 8 | blue << 16 | alpha << 24.
int PackColour(const wxColour& colour, std::uint8_t alpha)
{
    // An unset wxColour falls back to black. The colour's own alpha is ignored; only the alpha
    // argument counts.
    const wxColour c = colour.IsOk() ? colour : *wxBLACK;
    // Each component is widened to 32 bits unsigned before the shift, since an alpha of 128 or
    // more shifted by 24 would not fit a signed int. Red 255, green 128, blue 0 and alpha 255 give
    // 0xFF0080FF.
    const std::uint32_t packed = std::uint32_t(c.Red()) | std::uint32_t(c.Green()) << 8 |
                                 std::uint32_t(c.Blue()) << 16 | std::uint32_t(alpha) << 24;
    // An alpha of 128 or more sets the top bit, so the returned int is negative; 0xFF0080FF
    // becomes -16744193. Compare or unpack such values as unsigned.
    return static_cast<int>(packed);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Selection queries

std::vector<NSelection::Path> CMainView::SelectedItemPaths() const
{
    // A path with one element names a whole item by its row index, and a longer path names
    // something inside that item. Without a selection map the result is empty, so callers need no
    // null test.
    std::vector<NSelection::Path> paths;
    if (const NSelection::ItemMap* items = GetSelection_Page())
        for (const auto& entry : *items)
            paths.push_back(entry.first);
    return paths;
}

// Casting a null pointer gives null, so one test on the result covers both the lack of a single
// selected page and a page that is no item owner.
std::shared_ptr<ILuItemOwner> CMainView::TimelineOwner() const
{
    return std::dynamic_pointer_cast<ILuItemOwner>(GetSingleSelectedPage());
}

// Names the timeline pane outright instead of using the pane clicked last. The list may hold
// animation units as well as items, so callers cast each object before use. The shared pointers
// keep the objects alive while a caller works with the list.
std::vector<std::shared_ptr<ILuObj>> CMainView::TimelineSelection() const
{
    std::vector<std::shared_ptr<ILuObj>> objects;
    GetActiveObj(NImageBuilder::IViewStatus::pane_Timeline, &objects);
    return objects;
}

// One locked item is enough for true. Objects that are not a CLuItem are passed over, and an empty
// selection gives false.
bool CMainView::IsLockedItemSelected() const
{
    const auto objects = TimelineSelection();
    return std::any_of(objects.begin(), objects.end(), [](const auto& object) {
        const auto* item = dynamic_cast<const CLuItem*>(object.get());
        return item && item->IsLocked();
    });
}

bool CMainView::IsSelectedAndAllGeometryItem() const
{
    const auto objects = TimelineSelection();
    return !objects.empty() && AllAre<CLuGeometryItem>(objects);
}

// Asks for the ILuGeometry interface rather than the CLuGeometryItem class, so it fits commands
// that need only position and size.
bool CMainView::IsSelectedAndAllGeometryObject() const
{
    const auto objects = TimelineSelection();
    return !objects.empty() && AllAre<ILuGeometry>(objects);
}

// An owned object, such as an animation unit, is replaced by its owner before the geometry test.
// Two units of one item therefore give that item once. The result may be empty but is never a null
// pointer.
std::shared_ptr<LuObjSet> CMainView::GetSelectedGeoItem() const
{
    auto result = std::make_shared<LuObjSet>();
    for (const auto& object : TimelineSelection()) {
        std::shared_ptr<ILuObj> item = object;
        if (const auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get()))
            item = owned->GetOwnerObj();
        if (std::dynamic_pointer_cast<CLuGeometryItem>(item))
            result->insert(item);
    }
    return result;
}

// Collects four bits: 1 for an ordinary item, 2 for an object owned by an ordinary item, 4 for a
// mask, 8 for an object owned by a mask. An ordinary item selected with a unit of a mask gives 1 |
// 8 = 9. Zero means that nothing relevant is selected.
int CMainView::GetMaskSelectionState() const
{
    int state = 0;
    for (const auto& object : TimelineSelection()) {
        if (const auto* item = dynamic_cast<const CLuItem*>(object.get())) {
            state |= item->IsMask() ? 4 : 1;
        } else if (const auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get())) {
            if (const auto owner = std::dynamic_pointer_cast<CLuItem>(owned->GetOwnerObj()))
                state |= owner->IsMask() ? 8 : 2;
        }
    }
    return state;
}

// ---------------------------------------------------------------------------------------------
// Stacking order

bool CMainView::CanModifyPriority(int delta) const
{
    // The page supplies the item count that the check needs, so without a page the answer is
    // false.
    const auto owner = TimelineOwner();
    return owner && NStackingOrder::CanModifyPriority(SelectedItemPaths(), owner->GetItemCount(), delta);
}

bool CMainView::CanModifyPriorityContinuous() const
{
    return NStackingOrder::CanModifyPriorityContinuous(SelectedItemPaths());
}

void CMainView::DoModifyPriority(int id)
{
    // Declared first and so destroyed last: its scope spans both the submitted command and the
    // reselection at the end, and the early return as well.
    CSelectionUpdater scope(this);
    const int delta = NStackingOrder::GetPriorityDelta(id);
    const auto owner = TimelineOwner();
    const auto paths = SelectedItemPaths();
    if (delta == 0 || !owner || paths.empty())
        return;
    // Worked out from the row indices as they stand before the command, so it must come before
    // Submit.
    const auto order =
        NStackingOrder::ModifyPriorityOrder(owner->GetItemCount(), NStackingOrder::SelectedItemIndices(paths), delta);
    // Remembers the objects rather than their paths. Paths hold row indices, which refer to other
    // items once the order has changed, so the selection is restored by object afterwards.
    const auto selected = TimelineSelection();
    const LuObjSet moved(selected.begin(), selected.end());
    Submit(new NLuCommand::CModifyPriority(GetDocument(), id, owner, order));
    SelectTLItems(moved);
}

void CMainView::OnCommandItemPriorityFrontBack(wxCommandEvent& event)
{
    DoModifyPriority(event.GetId());
}

void CMainView::OnUpdateItemPriorityFrontBack(wxUpdateUIEvent& event)
{
    // Gets the delta from the command id through the same function as DoModifyPriority, so the
    // enabler and the command judge the same move.
    event.Enable(!IsLockedItemSelected() && CanModifyPriority(NStackingOrder::GetPriorityDelta(event.GetId())));
}

void CMainView::OnCommandItemPriorityContinuous(wxCommandEvent&)
{
    // The new order is computed from the page's item count and the selected row indices, so both
    // must be present before anything is submitted.
    const auto owner = TimelineOwner();
    const auto paths = SelectedItemPaths();
    if (!owner || paths.empty())
        return;
    Submit(new NLuCommand::CModifyPriority(
        GetDocument(), cid_item_priority_continuous, owner,
        NStackingOrder::GatherOrder(owner->GetItemCount(), NStackingOrder::SelectedItemIndices(paths))));
}

void CMainView::OnUpdateItemPriorityContinuous(wxUpdateUIEvent& event)
{
    event.Enable(!IsLockedItemSelected() && CanModifyPriorityContinuous());
}

void CMainView::OnCommandItemPriorityInvert(wxCommandEvent&)
{
    const auto owner = TimelineOwner();
    const auto paths = SelectedItemPaths();
    // The same test that the enabler uses, so the rule for what can be inverted lives in one
    // place.
    if (!owner || !NStackingOrder::CanInvert(paths))
        return;
    Submit(new NLuCommand::CModifyPriority(
        GetDocument(), cid_item_priority_invert, owner,
        NStackingOrder::InvertOrder(owner->GetItemCount(), NStackingOrder::SelectedItemIndices(paths))));
}

void CMainView::OnUpdateItemPriorityInvert(wxUpdateUIEvent& event)
{
    event.Enable(!IsLockedItemSelected() && NStackingOrder::CanInvert(SelectedItemPaths()));
}

// ---------------------------------------------------------------------------------------------
// Grouping and masks

void CMainView::OnCommandItemTie(wxCommandEvent&)
{
    const auto objects = TimelineSelection();
    if (objects.empty())
        return;
    wxWindow* parent = DocumentWindow();
    // Video is refused before the question about animations, so the user is not asked to accept a
    // loss for a grouping that cannot happen.
    if (std::any_of(objects.begin(), objects.end(),
                    [](const auto& object) { return dynamic_cast<const CLuVideoItem*>(object.get()); })) {
        Prompts().ShowMessage(parent, S::msg_video_cannot_be_tied);
        return;
    }
    // The question appears only when something would be lost. Two items that start at frames 0 and
    // 5 bring it up even without animation units. Answering no leaves the document untouched.
    if (!GroupKeepsAnimations(objects) && !Prompts().AskYesNo(parent, S::msg_inform_tieitems_deletes_animations))
        return;
    const auto page = TimelineOwner();
    if (!page)
        return;
    if (auto tied = CLuTiedItem::New())
        Submit(new NLuCommand::CTieItems(GetDocument(), page, tied, objects));
}

void CMainView::OnUpdateItemTie(wxUpdateUIEvent& event)
{
    event.Enable(IsSelectedAndAllGeometryItem() && !IsLockedItemSelected());
}

void CMainView::OnCommandItemUntie(wxCommandEvent&)
{
    const auto objects = TimelineSelection();
    const auto owner = TimelineOwner();
    // Every selected object must be a tied item; a mixed selection does nothing. This test also
    // rejects null pointers, which the dereference below relies on.
    if (objects.empty() || !owner || !AllAre<CLuTiedItem>(objects))
        return;
    const bool animated =
        std::any_of(objects.begin(), objects.end(), [](const auto& object) { return HasAnimationUnits(*object); });
    if (animated && !Prompts().AskYesNo(DocumentWindow(), S::msg_deform_tieitems_deletes_animations))
        return;
    Submit(new NLuCommand::CUntieItems(GetDocument(), owner, objects));
}

void CMainView::OnUpdateItemUntie(wxUpdateUIEvent& event)
{
    const auto objects = TimelineSelection();
    // The emptiness test is needed because AllAre is true for an empty list.
    event.Enable(!objects.empty() && !IsLockedItemSelected() && AllAre<CLuTiedItem>(objects));
}

void CMainView::OnCommandItemMakeMask(wxCommandEvent&)
{
    const auto objects = TimelineSelection();
    // LuCanBeMask and the command both take a set, so the order of the selection plays no part.
    const LuObjSet set(objects.begin(), objects.end());
    const auto owner = TimelineOwner();
    if (set.empty() || !owner)
        return;
    if (LuCanBeMask(set))
        Submit(new NLuCommand::CMakeMaskItems(GetDocument(), owner, set));
    else
        Prompts().Bell();
}

void CMainView::OnUpdateItemMakeMask(wxUpdateUIEvent& event)
{
    const auto objects = TimelineSelection();
    const LuObjSet set(objects.begin(), objects.end());
    event.Enable(!set.empty() && !IsLockedItemSelected() && TimelineOwner() && LuCanBeMask(set));
}

// ---------------------------------------------------------------------------------------------
// Folders

int CMainView::GetUniqueFolderNumber(const std::shared_ptr<ILuItemOwner>& owner)
{
    // Both the new folder command and the copying of folders draw their numbers from here.
    return NStackingOrder::GetUniqueFolderNumber(owner);
}

void CMainView::OnCommandTLFolderAdd(wxCommandEvent&)
{
    const auto page = GetSingleSelectedPage();
    if (!page)
        return;
    auto folder = CLuFolderItem::New();
    if (!folder)
        return;
    // Items name their folder by this number, so two folders sharing one would have their contents
    // mixed up. It is chosen while the new folder is still outside the page.
    folder->SetSelfFolderNumber(GetUniqueFolderNumber(page));
    folder->Set(NPropId::ip_StartFrame, 0);
    folder->Set(NPropId::ip_LifeTime, 1);
    Submit(new NLuCommand::CNewItem(GetDocument(), cid_item_newfolder, page, folder));
}

void CMainView::OnUpdateTLFolderAdd(wxUpdateUIEvent& event)
{
    IMainFrameLink* frame = GetMainFrame();
    const ITimelinePane* timeline = frame ? frame->GetTimeline() : nullptr;
    event.Enable(timeline && timeline->IsTimelineShown());
}

void CMainView::OnCommandTLAllFolders(wxCommandEvent& event)
{
    IMainFrameLink* frame = GetMainFrame();
    // Serves both folder commands: the open-all id passes true and any other id passes false.
    if (ITimelinePane* timeline = frame ? frame->GetTimeline() : nullptr)
        timeline->SetAllFolderProperties(event.GetId() == cid_tl_folders_open_all);
}

void CMainView::OnUpdateTLAllFolders(wxUpdateUIEvent& event)
{
    IMainFrameLink* frame = GetMainFrame();
    const ITimelinePane* timeline = frame ? frame->GetTimeline() : nullptr;
    // The loop below stops at the first folder it finds, since one is enough to enable the
    // commands.
    bool hasFolder = false;
    if (const auto owner = TimelineOwner())
        for (int i = 0; i < owner->GetItemCount() && !hasFolder; ++i)
            hasFolder = std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(i)) != nullptr;
    event.Enable(timeline && timeline->IsTimelineShown() && hasFolder);
}

// Widens the caller's set in place: each folder in it brings in the rows of its range. Folders
// that do not belong to this owner are skipped.
void CMainView::AddObjInFolder(const std::shared_ptr<ILuObj>& ownerObj, const std::shared_ptr<LuObjSet>& objects) const
{
    const auto owner = std::dynamic_pointer_cast<ILuItemOwner>(ownerObj);
    if (!owner || !objects || objects->empty())
        return;
    // The folders are gathered first, so that the set is not being walked while items are inserted
    // into it.
    std::vector<std::shared_ptr<CLuItem>> folders;
    for (const auto& object : *objects)
        if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(object))
            folders.push_back(folder);
    for (const auto& folder : folders) {
        const auto index = owner->GetItemIndex(folder);
        if (!index)
            continue;
        // This is the index of the last row in the folder, not one past it. A folder at row 2 with
        // end 5 adds rows 2, 3, 4 and 5; with end 2 it adds nothing.
        const int last = CFolderRangeInfo::GetFolderEndNumber(owner.get(), folder);
        if (*index >= last)
            continue;  // an empty folder
        for (int i = *index; i <= last; ++i)
            if (const auto item = owner->GetItemAt(i))
                objects->insert(item);
    }
}

// ---------------------------------------------------------------------------------------------
// Action editors

void CMainView::OnCommandPageEditScript(wxCommandEvent&)
{
    EditScriptSettings(*this, CDlgEditScriptSetting::kind_Pages);
}

void CMainView::OnUpdatePageEditScript(wxUpdateUIEvent& event)
{
    // The pages of one owner selected in the page pane.
    ObjSet pages;
    GetActiveObj(NImageBuilder::IViewStatus::pane_Pages, &pages);
    event.Enable(GetSingleSelectedPageOwner() && !pages.empty());
}

namespace {

// Null is refused along with masks, folders and anything that DoesVideoItemExist reports, so
// callers may pass the result of a failed cast.
bool CanBeWithScriptAction_One(const std::shared_ptr<CLuItem>& item)
{
    if (!item || item->IsMask() || std::dynamic_pointer_cast<CLuFolderItem>(item))
        return false;
    return !CMainView::DoesVideoItemExist(item.get());
}

// An object that is not a CLuItem turns into null in the cast and so refuses the whole selection.
// An empty list gives true, hence the separate test in the enabler.
bool CanBeWithScriptAction(const std::vector<std::shared_ptr<ILuObj>>& objects)
{
    return std::all_of(objects.begin(), objects.end(), [](const auto& object) {
        return CanBeWithScriptAction_One(std::dynamic_pointer_cast<CLuItem>(object));
    });
}

}  // namespace

// The leading :: in the call selects the free function. Without it the name would resolve to this
// member.
void CMainView::EditVarSettings()
{
    Handled("EditVarSettings");
    ::EditVarSettings(*this);
}

void CMainView::OnCommandItemEditScript(wxCommandEvent&)
{
    EditScriptSettings(*this, CDlgEditScriptSetting::kind_Items);
}

void CMainView::OnUpdateItemEditScript(wxUpdateUIEvent& event)
{
    const auto objects = TimelineSelection();
    event.Enable(!objects.empty() && CanBeWithScriptAction(objects) && !IsLockedItemSelected());
}

// ---------------------------------------------------------------------------------------------
// Alignment and size

void CMainView::OnCommandItemPosition(wxCommandEvent& event)
{
    const auto page = GetSingleSelectedPage();
    auto objects = std::make_shared<LuObjVector>(TimelineSelection());
    if (!page || objects->empty())
        return;
    // The command id is passed on unchanged and tells the command which alignment was chosen, so
    // one handler serves the whole set.
    Submit(
        new NLuCommand::CChangeItemPosition(GetDocument(), GetSingleSelectedPageOwner(), page, event.GetId(), objects));
}

void CMainView::OnUpdateItemPosition(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // The number of objects each command needs: one to centre on the page, three for equal
    // spacing, because two objects leave a single gap with nothing to match it, and two for the
    // rest.
    const size_t needed = id == cid_item_position_vcenter_page || id == cid_item_position_hcenter_page ? 1
                          : id == cid_item_position_heqspace || id == cid_item_position_veqspace       ? 3
                                                                                                       : 2;
    const auto objects = TimelineSelection();
    event.Enable(TimelineOwner() && objects.size() >= needed && AllAre<ILuGeometry>(objects));
}

void CMainView::OnCommandItemResize(wxCommandEvent& event)
{
    const auto page = GetSingleSelectedPage();
    auto objects = std::make_shared<LuObjVector>(TimelineSelection());
    if (!page || objects->empty())
        return;
    Submit(new NLuCommand::CChangeItemSize(GetDocument(), page, event.GetId(), objects));
}

void CMainView::OnUpdateItemResize(wxUpdateUIEvent& event)
{
    const auto objects = TimelineSelection();
    // True for an empty selection too, so emptiness is tested below. An object without the
    // ILuGeometry interface makes it false.
    const bool fixed = std::all_of(objects.begin(), objects.end(), [](const auto& object) {
        const auto* geometry = dynamic_cast<const ILuGeometry*>(object.get());
        return geometry && geometry->IsFixedSize();
    });
    event.Enable(TimelineOwner() && !objects.empty() && fixed);
}

// ---------------------------------------------------------------------------------------------
// Colour

std::shared_ptr<CLuColorBase> CMainView::CLuColorFromColorInfo(const PICKER_COLOR_INFO& info)
{
    // Builds a new colour object for each call. A type outside these cases ends in null, which the
    // caller must test for.
    switch (info.type) {
    case PICKER_COLOR_INFO::SOLID:
    case PICKER_COLOR_INFO::SOLID_ALPHA: {
        auto solid = CLuColorSolid::New();
        // A plain solid colour is made opaque whatever info.alpha holds: with an alpha of 64
        // there, SOLID stores 255 and SOLID_ALPHA stores 64.
        const std::uint8_t alpha = info.type == PICKER_COLOR_INFO::SOLID ? 255 : info.alpha;
        solid->Set(NPropId::ip_ColorValue, PackColour(info.colour, alpha));
        return solid;
    }
    case PICKER_COLOR_INFO::LINEAR: {
        auto linear = CLuColorGradL::New();
        // The factor is 180 / pi: the picker gives the angle in radians and the gradient takes
        // degrees, so pi / 2 arrives as 90.
        linear->SetColor(PackColour(info.colour, info.alpha), PackColour(info.colour2, info.alpha2),
                         info.radian * 57.29577951308232);
        return linear;
    }
    case PICKER_COLOR_INFO::CIRCLE: {
        auto circular = CLuColorGradC::New();
        circular->SetColor(PackColour(info.colour, info.alpha), PackColour(info.colour2, info.alpha2));
        return circular;
    }
    }
    return nullptr;
}

void CMainView::DoChangeColorCommand(int colourIndex, const PICKER_COLOR_INFO& info)
{
    const auto page = TimelineOwner();
    const auto selected = TimelineSelection();
    if (!page || selected.empty())
        return;
    // One colour object serves all the selected objects in a single command. A null colour, from a
    // type not handled above, submits nothing.
    if (const auto fill = CLuColorFromColorInfo(info))
        Submit(new NLuCommand::CChangeColor(
            GetDocument(), page, std::make_shared<LuObjSet>(selected.begin(), selected.end()), fill, colourIndex));
}
