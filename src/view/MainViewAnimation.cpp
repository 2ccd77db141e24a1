// Animation units and text edits from the view: motions, effects and fades for the selected
// geometry items (through the animation host the dialogs share), "Add Animation", the two
// commands of an animation button's popup menu in the property panel, changing the selected
// animation unit, and editing the selected text item or dynamic text field in its dialog.

#include "resources/CommandIds.h"
#include "view/MainView.h"

#include "commands/PageItemCommands.h"
#include "document/QuilloDocument.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuObjOwned.h"
#include "view/animation/AnimationHost.h"
#include "view/animation/AnimationWizard.h"
#include "view/dialogs/NewDynamicTextDialog.h"
#include "view/dialogs/NewTextDialog.h"

#include <algorithm>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

using luwx::geom::CSizeF;

namespace {

// The page size effects are laid out for when no single page owner is selected.
constexpr int kDefaultEffectPageSide = 100;

// The view as the animation dialogs and the submit helpers see it.
class CViewAnimationHost : public IAnimationHost {
public:
    // The host only borrows the view. The handlers below build it on their stack for a single
    // call, so nothing may keep a pointer to it after that call returns.
    explicit CViewAnimationHost(CMainView& view) : m_view(view) {}

    wxWindow* GetDialogParent() override { return m_view.GetDialogParent(); }
    CQuilloDocument* GetDocument() override { return m_view.GetDocument(); }
    // Turns the timeline selection into the geometry items behind it. A selected object that has
    // an owner is replaced by that owner, and whatever is then not a geometry item is dropped.
    // With two units of item A selected, the result holds A once. Items stay in the order in which
    // they were first met.
    std::vector<std::shared_ptr<CLuGeometryItem>> GetSelectedGeoItems() override
    {
        std::vector<std::shared_ptr<CLuGeometryItem>> items;
        for (const auto& object : Timeline()) {
            std::shared_ptr<ILuObj> owner = object;
            if (const auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get()))
                owner = owned->GetOwnerObj();
            auto item = std::dynamic_pointer_cast<CLuGeometryItem>(owner);
            if (item && std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(item);
        }
        return items;
    }
    std::vector<std::shared_ptr<ILuObj>> GetActiveObjects() override
    {
        std::vector<std::shared_ptr<ILuObj>> objects;
        m_view.GetActiveObj(&objects);
        return objects;
    }
    std::shared_ptr<NLuCommand::LuObjSet> GetTimelineSelection() override
    {
        // The list is kept in a local because both iterators of the range must come from the same
        // vector; calling Timeline() twice would mix two temporaries.
        const auto objects = Timeline();
        return std::make_shared<NLuCommand::LuObjSet>(objects.begin(), objects.end());
    }
    std::shared_ptr<ILuItemOwner> GetItemOwner() override
    {
        // The cast passes null on, so the result is null both without a single selected page and
        // when that page is not an item owner.
        return std::dynamic_pointer_cast<ILuItemOwner>(m_view.GetSingleSelectedPage());
    }
    std::optional<wxSize> GetPageSize() override
    {
        // A value is returned on both paths: without a single selected page owner the fallback
        // square of 100 by 100 is used, not an empty optional.
        const auto owner = m_view.GetSingleSelectedPageOwner();
        if (!owner)
            return wxSize(kDefaultEffectPageSide, kDefaultEffectPageSide);
        const auto size = owner->GetSize();
        return wxSize(size.width(), size.height());
    }
    int GetMaskSelectionState() override { return m_view.GetMaskSelectionState(); }
    int GetPublishSwfVersion() override
    {
        return m_view.GetDocument() ? m_view.GetDocument()->GetPublishSwfVersion() : 0;
    }
    bool Submit(wxCommand* command) override { return m_view.Submit(command); }

private:
    // Names the timeline pane explicitly, whereas GetActiveObjects leaves the choice of pane to
    // the view. The two lists can therefore differ, and callers must pick the one they mean.
    std::vector<std::shared_ptr<ILuObj>> Timeline() const
    {
        std::vector<std::shared_ptr<ILuObj>> objects;
        m_view.GetActiveObj(NImageBuilder::IViewStatus::pane_Timeline, &objects);
        return objects;
    }

    CMainView& m_view;
};

// A popup command of an animation button, posted again to the view with the animation's
// position, so that it runs once the popup menu has closed.
class CAnimationPositionEvent : public wxCommandEvent {
public:
    // Copying the base event keeps its type and id, which is what brings the posted copy back to
    // the same handler.
    CAnimationPositionEvent(const wxCommandEvent& event, int position) : wxCommandEvent(event), m_position(position)
    {
        // The menu may be gone by the time the copy is handled.
        SetEventObject(nullptr);
    }
    // A clone must keep the derived type. The inherited Clone would produce a plain
    // wxCommandEvent, and CommandPropCommon would then no longer find the position.
    wxEvent* Clone() const override { return new CAnimationPositionEvent(*this); }
    int Position() const { return m_position; }

private:
    int m_position;
};

// The new object's size keeps the old one's scale over their unscaled sizes; a side whose old
// unscaled size is 0 gives 0.
void KeepScale(ILuGeometry& newer, const ILuGeometry& older)
{
    // For example, an old object of 200 by 50 with an unscaled size of 100 by 50 has the scales 2
    // and 1. A new unscaled size of 150 by 60 then becomes 300 by 60.
    const CSizeF size = older.GetSize();
    const CSizeF org = older.GetOrgSize();
    const CSizeF newOrg = newer.GetOrgSize();
    const double rx = org.width() != 0 ? size.width() / org.width() : 0.0;
    const double ry = org.height() != 0 ? size.height() / org.height() : 0.0;
    newer.SetSize(CSizeF(rx * newOrg.width(), ry * newOrg.height()));
}

// Scale kept over the item and over its motion units paired by position, as far as both
// items have them.
void KeepScaleWithUnits(CLuGeometryItem& newer, const CLuGeometryItem& older)
{
    KeepScale(newer, older);
    const LuMoveUnitVector* newUnits = newer.GetMoveUnitVector();
    const LuMoveUnitVector* oldUnits = older.GetMoveUnitVector();
    if (!newUnits || !oldUnits)
        return;
    // Pairs go by index, and a null entry still uses up its position. With three new units and two
    // old ones, the third new unit keeps the size it already has.
    for (size_t k = 0; k < newUnits->size() && k < oldUnits->size(); ++k)
        if ((*newUnits)[k] && (*oldUnits)[k])
            KeepScale(*(*newUnits)[k], *(*oldUnits)[k]);
}

// The dialog of each kind of text object.
std::shared_ptr<CLuTextItem> EditInDialog(wxWindow* parent, const std::shared_ptr<CLuTextItem>& item,
                                          IModalRunner& runner, const NTakenOnOk::Taker<CLuTextItem>& take)
{
    return NNewTextDialog2::DoDialog(parent, item, runner, take);
}

// EditSelected is a template and relies on overload resolution between these two functions, so a
// further kind of text object needs its own overload here.
std::shared_ptr<CLuDynamicTextItem> EditInDialog(wxWindow* parent, const std::shared_ptr<CLuDynamicTextItem>& item,
                                                 IModalRunner& runner,
                                                 const NTakenOnOk::Taker<CLuDynamicTextItem>& take)
{
    return NNewDynamicTextDialog::DoDialog(parent, item, runner, take);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Motions, effects and fades

void CMainView::AddMove(const NLuCommand::IMoveStraightModifier* modifier, const std::shared_ptr<ILuObj>& target)
{
    if (!modifier)
        return;
    CViewAnimationHost host(*this);
    NAddMotionCommand::AddMove(host, *modifier, target);
}

void CMainView::AddSFX(int effectId, const std::vector<int>& params, const std::shared_ptr<ILuObj>& target, int)
{
    CViewAnimationHost host(*this);
    NAddMotionCommand::AddSFX(host, effectId, params, target);
}

void CMainView::OnCommandeItemDE_FadeIn(wxCommandEvent&)
{
    CViewAnimationHost host(*this);
    // The flag is the only thing that separates fading in from fading out; both handlers pass no
    // target object of their own.
    NAddMotionCommand::AddFade(host, true, nullptr);
}

void CMainView::OnCommandItemDE_FadeOut(wxCommandEvent&)
{
    CViewAnimationHost host(*this);
    NAddMotionCommand::AddFade(host, false, nullptr);
}

void CMainView::OnUpdateModifyItem(wxUpdateUIEvent& event)
{
    event.Enable(!IsLockedItemSelected() && IsSelectedAndAllGeometryItem());
}

void CMainView::OnCommandItemDynamicEffect(wxCommandEvent&)
{
    // The leading :: in the call below is needed: without it the lookup would stop at this member
    // function, which has the same name. The Shift key is read at the moment the command runs.
    CViewAnimationHost host(*this);
    ::OnCommandItemDynamicEffect(host, ModalRunner(), wxGetKeyState(WXK_SHIFT));
}

void CMainView::OnUpdateItemDynamicEffect(wxUpdateUIEvent& event)
{
    const int type = GetEditDocType();
    event.Enable(!IsLockedItemSelected() && !GetSelectedGeoItem()->empty() && type != ed_DrawingPad &&
                 type != ed_FlipAnimation);
}

// ---------------------------------------------------------------------------------------------
// The popup menu of an animation button

std::optional<int> CMainView::AnimationIndexFromEvent(const wxCommandEvent& event)
{
    const auto* menu = wxDynamicCast(event.GetEventObject(), wxMenu);
    const wxWindow* window = menu ? menu->GetWindow() : nullptr;
    if (!window)
        return std::nullopt;
    // Button ids are taken to run on from id_FirstAnimationButton in the order of the animations,
    // so an id two above it gives position 2. A window with some other id can give a negative or
    // too large number, which the caller has to check.
    return window->GetId() - id_FirstAnimationButton;
}

// Runs twice for one menu command. The first pass gets the menu's own event, queues a copy with
// the position and returns null, so the calling handler stops. The second pass gets that copy and
// looks up the unit. On success item is set to the unit's owner.
std::shared_ptr<CLuObj> CMainView::CommandPropCommon(wxCommandEvent& event, std::shared_ptr<CLuGeometryItem>& item)
{
    const auto* posted = dynamic_cast<const CAnimationPositionEvent*>(&event);
    if (!posted) {
        // The position has to be worked out now, while the event still refers to its menu.
        // QueueEvent takes ownership of the new event.
        if (const auto position = AnimationIndexFromEvent(event))
            QueueEvent(new CAnimationPositionEvent(event, *position));
        return nullptr;
    }
    CViewAnimationHost host(*this);
    // The selection is read only on the second pass, since it may have changed while the event was
    // queued. The position is meaningful for one item alone, so any other number of items ends the
    // command.
    const auto items = host.GetSelectedGeoItems();
    if (items.size() != 1 || !items.front())
        return nullptr;
    const auto units = items.front()->GetAnimationUnits(false);
    const int position = posted->Position();
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. The upper bound is checked against the units as they are now.
    if (!units || position < 0 || size_t(position) >= units->size())
        return nullptr;
    auto unit = std::dynamic_pointer_cast<CLuObj>((*units)[size_t(position)]);
    // item is filled only together with a non-null unit, so callers need to test the unit alone.
    if (unit)
        item = items.front();
    return unit;
}

void CMainView::OnCommandPropSelectAnimation(wxCommandEvent& event)
{
    std::shared_ptr<CLuGeometryItem> item;
    const auto unit = CommandPropCommon(event, item);
    if (!unit)
        return;
    wxBusyCursor busy;
    ForceSingleSelect(unit, true);
}

void CMainView::OnCommandPropDeleteAnimation(wxCommandEvent& event)
{
    std::shared_ptr<CLuGeometryItem> item;
    const auto unit = CommandPropCommon(event, item);
    if (!unit)
        return;
    wxBusyCursor busy;
    wxWindow* frame = DocumentWindow();
    // Optional because there may be no document window to freeze. Being a local, the lock lasts
    // until the function returns, so the deletion, both selection changes and the scrolling back
    // happen without repainting in between.
    std::optional<wxWindowUpdateLocker> frozen;
    if (frame)
        frozen.emplace(frame);
    IMainFrameLink* link = GetMainFrame();
    auto* scrolled = link ? dynamic_cast<wxScrollHelper*>(link->GetPropertyPanel()) : nullptr;
    // Read before the selection changes, so that the panel can be put back where the user had it.
    // GetViewStart and Scroll both count in scroll units, so the value needs no conversion.
    const wxPoint start = scrolled ? scrolled->GetViewStart() : wxPoint();
    // DoDeleteTLItem takes no argument and works on the selection, so the unit must be the only
    // thing selected first. Afterwards the owning item is selected, as the unit is gone.
    ForceSingleSelect(unit, true);
    DoDeleteTLItem();
    ForceSingleSelect(item, true);
    if (scrolled)
        scrolled->Scroll(start);
}

// ---------------------------------------------------------------------------------------------
// Text edits

template <class Item>
std::shared_ptr<Item> CMainView::SingleSelectedTextObject() const
{
    // Both the page selection and the timeline selection must hold exactly one entry. An object of
    // another type gives null through the cast, so callers need a single test.
    const NSelection::PageMap* pages = GetSelection_PageOwner();
    if (!pages || pages->size() != 1)
        return nullptr;
    const auto objects = TimelineSelection();
    return objects.size() == 1 ? std::dynamic_pointer_cast<Item>(objects.front()) : nullptr;
}

namespace {

template <class Item>
void EditSelected(CMainView& view, const std::shared_ptr<Item>& old, long commandId)
{
    // The lambda below captures page and old by reference. That holds only while the dialog is
    // modal and the callback is not kept after EditInDialog returns.
    const auto page = view.GetSingleSelectedPage();
    if (!old || !page)
        return;
    // The edited copy goes to the gate from the dialog's OK: one the document refuses keeps the
    // dialog open with the user's edit.
    EditInDialog(view.GetDialogParent(), old, view.ModalRunner(),
                 [&view, &page, &old, commandId](const std::shared_ptr<Item>& edited, wxWindow& dialog) {
                     // The scale is applied before the command is built, so the replacement goes
                     // in at its final size. It is computed from the old item and the new unscaled
                     // size, so pressing OK again after a refusal does not multiply it up.
                     KeepScaleWithUnits(*edited, *old);
                     return view.SubmitFromDialog(
                         new NLuCommand::CReplaceItemOnPage(view.GetDocument(), page, edited, old, commandId), dialog);
                 });
}

}  // namespace

void CMainView::EditSelectedText()
{
    EditSelected(*this, SingleSelectedTextObject<CLuTextItem>(), cid_item_edit_text);
}

void CMainView::EditSelectedDynamicText()
{
    EditSelected(*this, SingleSelectedTextObject<CLuDynamicTextItem>(), cid_item_edit_dyntext);
}

void CMainView::ChangeSelectedAnimation()
{
    Handled("ChangeSelectedAnimation");
    CViewAnimationHost host(*this);
    // wm_Change selects changing over adding. The unit itself is not passed, so the dialog has to
    // find it through the host.
    NewAnimationDialog(host, ModalRunner(), wm_Change);
}

void CMainView::OnCommandItemEditText(wxCommandEvent&)
{
    EditSelectedText();
}

void CMainView::OnUpdateItemEditText(wxUpdateUIEvent& event)
{
    // Uses the same lookup as EditSelectedText, so the command is enabled under the selection rule
    // that the edit itself applies.
    event.Enable(SingleSelectedTextObject<CLuTextItem>() != nullptr);
}

void CMainView::OnCommandItemEditDynText(wxCommandEvent&)
{
    EditSelectedDynamicText();
}

void CMainView::OnUpdateItemEditDynText(wxUpdateUIEvent& event)
{
    event.Enable(SingleSelectedTextObject<CLuDynamicTextItem>() != nullptr);
}
