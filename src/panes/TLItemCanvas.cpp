// The timeline pane's window; see TLItemCanvas.h.

#include "panes/TLItemCanvas.h"

#include "commands/ChangeProperties.h"
#include "commands/ModifyPriorityInFolders.h"
#include "commands/ModifyTimeLine.h"
#include "composer/ModelKeeper.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuItemOwner.h"
#include "model/store/PropId.h"
#include "panes/TLItemPainter.h"
#include "panes/TimelineLayout.h"
#include "panes/TimelinePictures.h"
#include "panes/TimelineOrder.h"
#include "render3d/LU3DColor.h"
#include "render3d/LU3DModel.h"
#include "view/MainView.h"
#include "view/TimelineClicks.h"
#include "widgets/vocabulary/MenuCreator.h"
#include "view/ViewArithmetic.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <wx/menu.h>
#include <wx/settings.h>

// Shows the timeline's rows, ruler and end-of-page marks as groups of models and turns mouse input
// on them into selection changes and commands. Short-lived CTLItemPainter objects make the models,
// and m_keepers ties each row's models to its object, so that a hit model leads back to the
// object. A press acts on an icon, starts a selection band or sets up m_drag; motion only updates
// the drag and its feedback rectangle; the release submits the change. Every rebuild sets the
// world rectangle before it adds models.
CTLItemCanvas* CTLItemCanvas::New(wxWindow* parent, wxWindowID id)
{
    auto* canvas = new CTLItemCanvas(parent, id);
    // Room for the ruler, kMinVisibleRows rows and the horizontal scroll bar, so that the pane
    // cannot be squeezed until no row shows.
    const int rows = NTimelineLayout::Metric(NTimelineLayout::em_RulerHeight, wxGetDisplaySize().x) +
                     kMinVisibleRows * NTimelineLayout::RowHeight(0) +
                     wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, canvas);
    // (Its scroll bars need far less.)
    canvas->SetMinSize(wxSize(wxDefaultCoord, rows));
    return canvas;
}

CTLItemCanvas::CTLItemCanvas(wxWindow* parent, wxWindowID id) : CGL2DCanvas(parent, id)
{
    AutoScaleOff(true);
    // One unit square until UpdateWorldRect first measures the rows.
    SetWorldRectF(CRectF(0, 0, 1, 1));
    // The rows start at the top left: scroll positions measure the view's left and top edges.
    SetHScrollThumbAlign(HSCROLL_ALIGN_LEFT);
    SetVScrollThumbAlign(VSCROLL_ALIGN_TOP);
    Bind(wxEVT_MOUSEWHEEL, &CTLItemCanvas::OnMouseWheel, this);
}

CTLItemCanvas::~CTLItemCanvas()
{
    // The keepers were made with a pointer to this canvas, so they are released while it is still
    // whole.
    m_endPage.reset();
    m_ruler.reset();
    m_keepers.clear();
}

void CTLItemCanvas::AddModelForRuler(wxLU3DModel* model)
{
    // Made on first use: a null m_ruler means that no ruler is drawn, which RebuildItems tests to
    // decide whether to make one.
    if (!m_ruler)
        m_ruler = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    m_ruler->AddModel(model);
}

void CTLItemCanvas::AddModelForEndPage(wxLU3DModel* model)
{
    if (!m_endPage)
        m_endPage = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    m_endPage->AddModel(model);
}

void CTLItemCanvas::SetModelsFor(const ObjPtr& object, const KeeperPtr& keeper)
{
    // A second call for the same object replaces its keeper. Null objects are not stored, because
    // FindObjectOfModel returns null for "no object".
    if (object)
        m_keepers[object] = keeper;
}

CTLItemCanvas::ObjPtr CTLItemCanvas::FindObjectOfModel(wxLU3DModel* model) const
{
    if (!model)
        return nullptr;
    // A model of the ruler, the end-of-page marks or the drag feedback is in none of these
    // keepers, so it gives null even though it exists.
    for (const auto& [object, keeper] : m_keepers)
        if (keeper && keeper->IsMember(model))
            return object;
    return nullptr;
}

void CTLItemCanvas::DropRows()
{
    // The ruler stays, since it does not depend on the rows; callers that change the scale or the
    // page reset it themselves.
    m_keepers.clear();
    m_endPage.reset();
}

void CTLItemCanvas::UpdateWorldRect()
{
    const wxSize size = CTLItemPainter(GetView()).GetWorldSize();
    const CRectF wanted(0, 0, size.x, size.y);
    const CRectF current = GetWorldRectF();
    // With an unchanged size the scroll position needs no saving and restoring, so nothing is
    // touched.
    if (wanted.Left() == current.Left() && wanted.Top() == current.Top() && wanted.Width() == current.Width() &&
        wanted.Height() == current.Height())
        return;
    // Read before the world rectangle changes and put back after it, so that a rebuild does not
    // make the view jump. The alignments are set again first, because the positions are measured
    // against them.
    const float h = GetScrollHPos();
    const float v = GetScrollVPos();
    SetWorldRect(wxRealPoint(wanted.Left(), wanted.Top()), wxRealPoint(wanted.Right(), wanted.Bottom()), false);
    SetHScrollThumbAlign(HSCROLL_ALIGN_LEFT);
    SetVScrollThumbAlign(VSCROLL_ALIGN_TOP);
    SetCanvasScrollPos(h, v, false);
}

void CTLItemCanvas::RebuildItems()
{
    DropRows();
    UpdateWorldRect();
    CTLItemPainter painter(GetView());
    painter.AddModelsTo(*this);
    // Without an owner there is no timeline to measure, so the ruler goes. Otherwise an existing
    // ruler is kept, and one is made only when there is none.
    if (!painter.GetOwner())
        m_ruler.reset();
    else if (!m_ruler)
        painter.AddRulerModelsTo(*this);
    ModifyWorld();
}

// Unlike RebuildItems, this drops the ruler as well and makes it again along with the rows.
void CTLItemCanvas::RebuildAll()
{
    m_ruler.reset();
    DropRows();
    UpdateWorldRect();
    CTLItemPainter painter(GetView());
    painter.AddModelsTo(*this);
    painter.AddRulerModelsTo(*this);
    ModifyWorld();
}

void CTLItemCanvas::RebuildRulers()
{
    m_ruler.reset();
    m_endPage.reset();
    UpdateWorldRect();
    CTLItemPainter painter(GetView());
    painter.AddRulerModelsTo(*this);
    // The kept rows are still valid, so they are made only when there are none.
    if (m_keepers.empty())
        painter.AddModelsTo(*this);
    // Adding the rows above may already have made the end-of-page marks; making them again would
    // draw them twice.
    if (!m_endPage || m_endPage->GetModels().empty())
        painter.AddEndOfPageModelsTo(*this);
    ModifyWorld();
}

void CTLItemCanvas::ChangeTLRatio(int level)
{
    CMainView* view = GetView();
    if (!view)
        return;
    // The old scroll position and the scale on both sides of the change are all needed to work out
    // the new position, so they are read around SetTimeLineRatio.
    const float h = GetScrollHPos();
    const double before = view->GetPPFOnTL();
    view->SetTimeLineRatio(level);
    const double after = view->GetPPFOnTL();
    m_ruler.reset();
    DropRows();
    UpdateWorldRect();
    // Must follow UpdateWorldRect, which puts the old scroll position back when the world's size
    // changes.
    SetCanvasScrollHPos(NTimelineLayout::ZoomScrollH(h, before, after), true);
    CTLItemPainter painter(view);
    painter.AddModelsTo(*this);
    painter.AddRulerModelsTo(*this);
    ModifyWorld();
}

bool CTLItemCanvas::CanTLZoomIn() const
{
    return CTLItemPainter(const_cast<CTLItemCanvas*>(this)->GetView()).CanChangeTLRatio();
}

std::pair<int, CTLItemCanvas::ObjPtr> CTLItemCanvas::HitAt(const wxPoint& window)
{
    // A model carries its hit code as custom data. The code can be valid while the object is null,
    // when the model belongs to no row.
    wxLU3DModel* model = GetHitModel(window.x, window.y);
    if (!model)
        return {NTLItemImage::hc_None, nullptr};
    return {model->GetCustomData(), FindObjectOfModel(model)};
}

namespace {

// Locked, or a unit of a locked item.
bool IsLockedObject(const std::shared_ptr<ILuObj>& object)
{
    const auto item = LuGetItemObjectOf(object);
    return item && item->Get(NPropId::ip_LockedEdit);
}

bool Contains(const std::vector<std::shared_ptr<ILuObj>>& objects, const std::shared_ptr<ILuObj>& object)
{
    // Objects are compared by address, and null is never contained.
    return object &&
           std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == object.get(); });
}

}  // namespace

bool CTLItemCanvas::DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical)
{
    if (!HasCapture() && m_drag) {
        // The capture was lost mid-drag: nothing is submitted.
        m_drag.reset();
        ModifyWorld();
    }
    if (!GetView())
        return false;
    // Each click acts once, the second of a double click too (a second click on an eye acts
    // again); the timeline gives a double click no meaning of its own.
    const CLeftClicks::SStep click = m_clicks.Read(event);
    if (click.press) {
        SetFocus();
        return DoLeftDownMouse(event);
    }
    if (click.doubleClick)
        return true;
    if (click.release)
        return DoLeftUpMouse(event);
    if (event.Dragging() && HasCapture()) {
        if (m_drag) {
            DoDragMouse(logical);
            return false;
        }
        // Captured with neither a drag nor a band, as after a Shift press inside a multiple
        // selection: the first motion gives the capture back.
        if (!IsRectSelectMode()) {
            ReleaseMouse();
            return true;
        }
    }
    return false;
}

// Decides what a press means, in this order: icons, modifier keys, locked or fixed rows,
// selection, and last a drag or a band. The selection has to change before the drag is set up,
// because only a selected object may be dragged.
bool CTLItemCanvas::DoLeftDownMouse(wxMouseEvent& event)
{
    // Clears a band left over from an earlier press that never saw its release.
    SetRectSelectMode(false);
    CMainView* view = GetView();
    if (!view)
        return false;
    const auto [code, object] = HitAt(event.GetPosition());
    // Eye and folder icons act at once and never select or drag, whatever the modifiers.
    if (code >= NTLItemImage::hc_EyeShown && code <= NTLItemImage::hc_EyeLocked) {
        // The step goes from the item's state, not from the picture under the pointer: a second
        // click that comes before the row is drawn again still takes the next step.
        int state = code;
        if (const auto item = std::dynamic_pointer_cast<CLuItem>(object))
            state =
                NTLItemImage::EyeIcon(item->Get(NPropId::ip_ShowInView), item->Get(NPropId::ip_LockedEdit), false).code;
        const NTimelineOrder::SEye eye = NTimelineOrder::EyeClick(state);
        SetEyeProperties(object, eye.show, eye.lock);
        return true;
    }
    if (code == NTLItemImage::hc_FolderOpen || code == NTLItemImage::hc_FolderClosed) {
        SetFolderProperties(object, code == NTLItemImage::hc_FolderClosed);
        return true;
    }
    const auto selected = NTimelineClicks::SelectedObjects(*view);
    // A press on one of several selected objects must not reduce the selection to that object, or
    // the group could not be dragged together.
    const bool insideMultiple = selected.size() >= 2 && Contains(selected, object);
    if (event.ShiftDown() || event.CmdDown()) {
        if (insideMultiple) {
            if (!HasCapture())
                CaptureMouse();
            return true;
        }
        // The modifiers matter again at the release, where CompleteBand reads them to choose
        // between toggling, adding and a range.
        return StartBand(event);
    }
    if (!insideMultiple) {
        // A locked object is neither selected nor dragged; the press is used up here and starts no
        // band either.
        if (object && IsLockedObject(object))
            return true;
        const int docType = view->GetEditDocType();
        // While a drawing pad or flip animation is edited, a press on these parts of a row is
        // swallowed before it can select or drag.
        if (code >= NTLItemImage::hc_Start && code <= NTLItemImage::hc_MaskEnd &&
            (docType == CMainView::ed_DrawingPad || docType == CMainView::ed_FlipAnimation))
            return true;
        NTimelineClicks::OnLeftDown(view, NTimelineClicks::SelectAction(event), object);
    }
    const bool timed = dynamic_cast<const ILuLifeTimeKeeper*>(object.get()) != nullptr;
    // The selection is read afresh, since the call above may have changed it. An object without a
    // life time, or one that did not become selected, gives a band instead of a drag.
    if (!insideMultiple && !(timed && Contains(NTimelineClicks::SelectedObjects(*view), object)))
        return StartBand(event);
    if (!object)
        return StartBand(event);

    // A time drag of the pressed object.
    wxLU3DModel* model = GetHitModel(event.GetX(), event.GetY());
    // The start is kept in world coordinates, like the positions that DoDragMouse receives, so the
    // distances stay right if the view scrolls.
    const wxRealPoint world = GetLogicalPosition(event.GetPosition());
    m_drag = std::make_shared<CDragInfo>(model, object, wxPoint(static_cast<int>(world.x), static_cast<int>(world.y)));
    // The hit code serves as the kind of drag as well, so its values are compared directly with
    // the NTimelineDrag constants later.
    m_drag->kind = code;
    CTLItemPainter painter(view);
    const auto span = painter.GetTLItemObjectRange(object);
    const auto* keeper = dynamic_cast<const ILuLifeTimeKeeper*>(object.get());
    const LuFramePair occupiable = keeper->GetOccupiableTime2(painter.GetPageFrameCount());
    // The body drag is set up without the span of the object's units, so for it the range stays as
    // default built.
    CIntRange units;
    if (code != NTimelineDrag::dm_Body)
        units = painter.GetUnitSpan(object);
    const auto* item = dynamic_cast<const CLuItem*>(object.get());
    m_drag->ranges = NTimelineDrag::StartRanges(
        span ? std::optional<CIntRange>(CIntRange(span->first, span->second)) : std::nullopt, occupiable.first,
        occupiable.second, units, code, item && item->Get(NPropId::ip_DieAtEndOfPage));
    // With the capture, motion and release keep coming when the pointer leaves the window.
    if (!HasCapture())
        CaptureMouse();
    return true;
}

bool CTLItemCanvas::StartBand(wxMouseEvent& event)
{
    // Window coordinates, unlike the drag's start, because CompleteBand tests the models against a
    // rectangle in the window.
    m_bandStart = event.GetPosition();
    SetRectSelectMode(true);
    wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonDown(event);
    return true;
}

// Works out what a release would do and shows it; nothing is submitted here. The results are left
// in m_drag: the mask depth, the target row or the current time range.
void CTLItemCanvas::DoDragMouse(const wxRealPoint& world)
{
    if (m_drag && m_drag->kind == NTimelineDrag::dm_Mask)
        UpdateMaskDrag(world);
    if (!m_drag || m_drag->kind == 0 || m_drag->kind == NTimelineDrag::dm_Mask)
        return;
    // Order or time: decided anew on every motion; a unit is never reordered.
    const double dx = m_drag->start.x - world.x;
    const double dy = m_drag->start.y - world.y;
    const int threshold = CTLItemPainter::GetMetrics(NTimelineLayout::em_ItemBarHeight) / 2 +
                          CTLItemPainter::GetMetrics(NTimelineLayout::em_BarTopMargin);
    // The threshold is half a bar plus its top margin: with a bar of 18 and a margin of 2 it is
    // 11. A move of 12 down and 5 across then reorders, while 12 down and 20 across stays a time
    // drag.
    if (std::abs(dy) > threshold && std::abs(dy) > std::abs(dx) && dynamic_cast<const CLuItem*>(m_drag->object.get())) {
        UpdateOrderDrag(world);
        return;
    }
    // DoLeftUpMouse picks the ending by this target, so a drag that returns from reordering to
    // time must clear it.
    m_drag->orderTarget.reset();
    CTLItemPainter painter(GetView());
    const auto bar = painter.GetTLItemObjectRect(m_drag->object);
    const auto span = painter.GetTLItemObjectRange(m_drag->object);
    if (!bar || !span)
        return;
    const auto feedback = NTimelineDrag::TimeFeedback(CIntRange(span->first, span->second), m_drag->kind,
                                                      world.x - m_drag->start.x, painter.GetPPF(), m_drag->ranges, *bar,
                                                      CTLItemPainter::GetMetrics(NTimelineLayout::em_TitleColumnWidth));
    if (!feedback)
        return;
    // EndTimeDrag submits exactly this range, so what is shown and what is committed agree.
    m_drag->ranges.current = feedback->current;
    ShowFeedback(feedback->rect);
}

// Draws the drag's rectangle, in the default colour when none is given. Needs a live m_drag.
void CTLItemCanvas::ShowFeedback(const wxRect& rect, const wxLU3DColor* colour)
{
    // Many motions lead to the same rectangle; they make no new model and cause no redraw.
    if (m_drag->feedback && *m_drag->feedback == rect)
        return;
    m_drag->feedback = rect;
    // The new keeper takes the place of the former one, so only one feedback rectangle is kept at
    // a time.
    m_drag->feedbackKeeper = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    if (wxLU3DModel* model = AddRectangle(rect, 0.0f)) {
        SetModelColor(model, colour ? *colour : wxLU3DColor(1.0f, 1.0f, 0.9f, 0.9f));
        // The rectangle lies under the pointer and would otherwise be hit instead of the row
        // beneath it.
        HitTestOff(model);
        m_drag->feedbackKeeper->AddModel(model);
    }
    ModifyWorld();
}

// Finishes whichever action the press began. The drag is ended before the band is looked at, and
// the capture is given back on every path that returns.
bool CTLItemCanvas::DoLeftUpMouse(wxMouseEvent& event)
{
    CMainView* view = GetView();
    if (IsPanKeyDown()) {
        // The release belongs to the engine's hand scrolling.
        if (HasCapture())
            ReleaseMouse();
        return false;
    }
    std::vector<ObjPtr> before;
    if (HasCapture() && m_drag) {
        // Taken before the command is submitted, because carrying it out may rebuild the rows and
        // disturb the selection; Reselect restores it below.
        before = NTimelineClicks::SelectedObjects(*view);
        if (m_drag->kind == NTimelineDrag::dm_Mask) {
            EndMaskDrag();
        } else if (m_drag->kind != 0) {
            if (m_drag->orderTarget)
                EndOrderDrag();
            else
                EndTimeDrag();
            // Set for time and order drags only; after a mask drag the selection is left as the
            // command leaves it.
            m_dragEnded = true;
        }
        // Dropped before the capture is released, so that DoMouseEvent does not later find a drag
        // without a capture and take it for lost. The feedback rectangle goes with it.
        m_drag.reset();
        ModifyWorld();
        if (HasCapture())
            ReleaseMouse();
    }
    if (IsRectSelectMode()) {
        // The band is evaluated while the band mode is still on; the engine's own handler then
        // ends it on its side.
        CompleteBand(event);
        wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonUp(event);
        SetRectSelectMode(false);
    } else if (m_dragEnded) {
        Reselect(before);
        wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonUp(event);
        SetRectSelectMode(false);
        m_dragEnded = false;
    }
    // Also covers a press that captured the mouse without starting a drag or a band.
    if (HasCapture())
        ReleaseMouse();
    return true;
}

void CTLItemCanvas::EndTimeDrag()
{
    CMainView* view = GetView();
    const auto* keeper = dynamic_cast<const ILuLifeTimeKeeper*>(m_drag->object.get());
    if (!view || !keeper || m_drag->ranges.current.IsEmpty())
        return;
    // The command takes shifts, not positions. Frames 10 to 20 dragged to 15 to 25 give 5 and 5;
    // pulling only the end to 30 gives 0 and 10.
    const int dStart = m_drag->ranges.current.GetMin() - keeper->GetAbsStart();
    const int dEnd = m_drag->ranges.current.GetMax() - keeper->GetAbsEnd();
    auto objects = std::make_shared<LuObjVector>();
    // The shifts found for the dragged item apply to all selected items, whereas an animation unit
    // is changed alone.
    if (dynamic_cast<const CLuItem*>(m_drag->object.get()))
        *objects = NTimelineClicks::SelectedItems(*view);
    else
        objects->push_back(m_drag->object);
    CTLItemPainter painter(view);
    view->Submit(new NLuCommand::CModifyTimeLine2(view->GetDocument(), painter.GetOwner(), objects, dStart, dEnd));
}

// Finds the row the dragged bar now lies over and shows where it would land: a thin strip between
// rows, or a full-height bar over a folder that would take it in.
void CTLItemCanvas::UpdateOrderDrag(const wxRealPoint& world)
{
    CTLItemPainter painter(GetView());
    const auto owner = painter.GetOwner();
    const auto item = std::dynamic_pointer_cast<CLuItem>(m_drag->object);
    if (!owner || !item)
        return;
    const std::optional<int> index = owner->GetItemIndex(item);
    const auto bar = painter.GetTLItemObjectRect(m_drag->object);
    if (!index || !bar)
        return;
    const int current = *index;
    const int dy = NTimelineDrag::ShiftFrames(world.y - m_drag->start.y, 1.0);
    // The search starts from the middle of the item's own bar, not from the pointer, so it does
    // not matter where the bar was gripped. A bar at y 40 with height 18 has its middle at (80 +
    // 17) / 2 = 48; moved down by 30 it looks for the row at 78.
    const auto target = painter.GetObjectRectAtHeigt(dy + (2 * bar->y + bar->height - 1) / 2);
    m_drag->orderTarget = target.index;
    const auto span = painter.GetTLItemObjectRange(m_drag->object);
    if (!span)
        return;
    wxLU3DColor colour(1.0f, 1.0f, 0.9f, 0.9f);
    const double ppf = painter.GetPPF();
    // Reordering leaves the time alone, so any shift from an earlier time drag in the same gesture
    // is taken back.
    m_drag->ranges.current = CIntRange(span->first, span->second);
    // The rectangle keeps the item's own place in time: frames 10 to 20 at 4 pixels a frame start
    // 40 pixels right of the title column and are 41 wide.
    wxRect f(static_cast<int>(std::trunc(span->first * ppf)) +
                 CTLItemPainter::GetMetrics(NTimelineLayout::em_TitleColumnWidth),
             bar->y, static_cast<int>(std::trunc((static_cast<double>(span->second) - span->first) * ppf + 1.0)),
             bar->height);
    if (target.index != current) {
        // Moving up, the item lands above the target row, so the strip marks its top edge; moving
        // down, it lands below, so the strip marks the bottom edge. Over its own row the plain bar
        // is shown.
        const int line = current >= target.index ? target.top : target.bottom;
        f.y = line - 5;
        f.height = 6;
        // A drop on a folder goes into it rather than beside it, so the whole row is covered, in
        // another colour.
        if (std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(target.index))) {
            colour = wxLU3DColor(1.0f, 0.0f, 0.0f, 0.9f);
            f.y = target.top;
            f.height = bar->height + 1;
        }
    }
    ShowFeedback(f, &colour);
}

// Turns the row found by UpdateOrderDrag into a new item order plus new folder places, and submits
// both as one command. The folder an item ends up in follows from the target row and the row above
// it.
void CTLItemCanvas::EndOrderDrag()
{
    CMainView* view = GetView();
    CTLItemPainter painter(view);
    const auto owner = painter.GetOwner();
    const auto item = std::dynamic_pointer_cast<CLuItem>(m_drag->object);
    if (!view || !owner || !item || !m_drag->orderTarget)
        return;
    const std::optional<int> fromIndex = owner->GetItemIndex(item);
    if (!fromIndex)
        return;
    const int count = owner->GetItemCount();
    const int from = *fromIndex;
    int to = *m_drag->orderTarget;
    if (to < 0 || to >= count)
        return;
    std::vector<int> sel;
    for (const auto& object : NTimelineClicks::SelectedObjects(*view))
        if (const auto selectedItem = std::dynamic_pointer_cast<CLuItem>(object))
            if (const auto index = owner->GetItemIndex(selectedItem))
                sel.push_back(*index);
    const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(item);
    // For a folder this is the index of the last row inside it; for any other item it is the
    // item's own.
    const int last = folder ? painter.GetUseFolderEndNumber(owner, folder) : from;
    if (folder && from < to && to <= last)
        return;  // a folder dropped inside its own contents

    // Where the dragged item is to lie; a dragged folder's contents follow it by delta.
    using SPlace = NLuCommand::CModifyPriorityInFolders::SPlace;
    std::vector<SPlace> places;
    const int oldDepth = item->GetFolderDepth();
    // Starts at the top level with the item's own visibility, and the cases below fill in the
    // rest. As long as delta is unset, a dragged folder's contents get no new places.
    SPlace place{item, 0, 0, item->Get(NPropId::ip_ShowInTL)};
    std::optional<int> delta;
    const auto targetFolder = std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(to));
    // One level below the folder, tied to it by its number, and visible in the timeline only if
    // the folder is open. An item of depth 0 put into a folder of depth 1 gets depth 2, so delta
    // is 1 - 0 + 1 = 2.
    auto intoFolder = [&](const std::shared_ptr<CLuItem>& f) {
        place.depth = f->GetFolderDepth() + 1;
        place.number = f->Get(NPropId::ip_FolderSelfNumber);
        place.showInTL = f->Get(NPropId::ip_FolderSelfOpened);
        delta = f->GetFolderDepth() - oldDepth + 1;
    };
    auto topLevel = [&] {
        place.depth = 0;
        place.number = 0;
        delta = -oldDepth;
    };
    if (targetFolder) {
        if (targetFolder == folder)
            return;
        intoFolder(targetFolder);
        // Dragged up onto a folder, the item goes just below the folder's row instead of taking
        // its place: from row 5 onto a folder at row 2 it goes to row 3.
        if (from > to)
            ++to;
    } else if (to > 0 && to < count - 1) {
        const auto above = owner->GetItemAt(to - 1);
        const auto at = owner->GetItemAt(to);
        const bool aboveIsFolder = std::dynamic_pointer_cast<CLuFolderItem>(above) != nullptr;
        // A row at the top level at the target means the gap lies outside every folder.
        if (!above || !at || at->GetFolderDepth() <= 0) {
            topLevel();
        } else if (above->GetFolderDepth() > 0) {
            // With a folder nested directly above the gap the item becomes its content; with a
            // plain item above, it joins the folder which that item is in.
            if (aboveIsFolder) {
                intoFolder(above);
            } else {
                place.depth = above->GetFolderDepth();
                place.number = above->GetFolderNumber();
                delta = above->GetFolderDepth() - oldDepth;
            }
        } else if (aboveIsFolder) {
            // A top-level folder above a row of greater depth: the gap is right below the folder's
            // heading, so the item goes into that folder.
            intoFolder(above);
        } else {
            topLevel();
        }
    } else {
        // Dropped on the first or last row, unless that is a folder, the item belongs to no
        // folder.
        place.depth = 0;
        place.number = 0;
    }
    places.push_back(place);
    // Contents keep their folder numbers and move only in depth, never below 0. A folder taken
    // from depth 2 to the top level has delta -2, so an item of depth 3 inside it gets depth 1.
    if (folder && delta)
        for (int i = from + 1; i <= last && i < count; ++i)
            if (const auto inside = owner->GetItemAt(i))
                places.push_back(
                    {inside, std::max(0, inside->GetFolderDepth() + *delta), inside->GetFolderNumber(), false});
    to = std::min(to, count - 1);
    std::vector<int> order = NTimelineOrder::OrderVector(from, to, sel, count);
    view->Submit(
        new NLuCommand::CModifyPriorityInFolders(view->GetDocument(), owner, std::move(order), std::move(places)));
    // Done after the command, since the item's index is a different one by then.
    NTimelineClicks::SingleSelectItem(view, item, true);
}

// Lets the lower end of a mask follow the pointer row by row. The depth found goes into
// m_drag->maskDepth, which EndMaskDrag reads.
void CTLItemCanvas::UpdateMaskDrag(const wxRealPoint& world)
{
    CTLItemPainter painter(GetView());
    const auto owner = painter.GetOwner();
    const auto item = std::dynamic_pointer_cast<CLuItem>(m_drag->object);
    const std::optional<int> index = owner && item ? owner->GetItemIndex(item) : std::nullopt;
    if (!index)
        return;
    const CMaskRangeInfo mask = painter.GetMaskRangeInfo(*index);
    if (!mask)
        return;
    const int dy = NTimelineDrag::ShiftFrames(world.y - m_drag->start.y, 1.0);
    const wxRect tail = painter.GetObjectRect(mask.TailOfMasked());
    // Measured from the bottom of the last masked row, not from the pointer: a row at y 100 with
    // height 18 ends at 117, and a pull of 25 aims at 142.
    const long long target = static_cast<long long>(dy) + tail.y + tail.height - 1;
    const int count = owner->GetItemCount();
    // The search begins at the first masked row, so the mask can be shortened to that row but no
    // further.
    int q = mask.HeadOfMasked();
    if (q >= count)
        return;
    const int depth = item->GetFolderDepth();
    int lastY = 0, lastH = 0;
    const int margin = CTLItemPainter::GetMetrics(NTimelineLayout::em_RowBottomMargin);
    while (q < count) {
        const auto row = owner->GetItemAt(q);
        // Rows hidden in a closed folder have no visible bar to aim at and are passed over, except
        // the last row, which must be able to end the search.
        if (row && !row->Get(NPropId::ip_ShowInTL) && q < count - 1) {
            ++q;
            continue;
        }
        const wxRect r = painter.GetObjectRect(q);
        lastY = r.y;
        lastH = r.height;
        const auto next = owner->GetItemAt(q + 1);
        // Stops at the last row, at the row the pull reaches, or before a row of lesser depth than
        // the mask's own, so that a mask inside a folder does not reach out of it.
        if (q == count - 1 || target < r.y + r.height - 1 + margin || !next || next->GetFolderDepth() < depth)
            break;
        ++q;
    }
    // Counts the rows from the mask's head to q, both included: a head at row 3 and q at row 5
    // give 3.
    const int newDepth = q - mask.HeadOfMask() + 1;
    if (m_drag->maskDepth == newDepth)
        return;
    m_drag->maskDepth = newDepth;
    auto [pitch, indent] = NTimelineLayout::MaskPitchAndIndent(painter.GetMaskWrapCount(mask.HeadOfMask()));
    // Inside a folder the marker moves right by one icon and gap for each level, like the row's
    // own icon; the depth is capped at 1000 to keep the product in range.
    if (depth > 0)
        indent += (CTLItemPainter::GetMetrics(NTimelineLayout::em_FolderIconWidth) +
                   CTLItemPainter::GetMetrics(NTimelineLayout::em_FolderIndentGap)) *
                  std::min(depth, 1000);
    const int height = CTLItemPainter::GetMetrics(NTimelineLayout::em_MaskEndHeight);
    ShowFeedback(wxRect(indent - pitch, lastY + lastH - 1 - height,
                        CTLItemPainter::GetMetrics(NTimelineLayout::em_MaskIconWidth), height));
    // Repeated here because ShowFeedback makes a new model whenever the rectangle changes.
    if (m_drag->feedbackKeeper)
        for (wxLU3DModel* model : m_drag->feedbackKeeper->GetModels())
            FollowOnHScroll(model);
}

void CTLItemCanvas::EndMaskDrag()
{
    CMainView* view = GetView();
    CTLItemPainter painter(view);
    const auto owner = painter.GetOwner();
    const auto item = std::dynamic_pointer_cast<CLuItem>(m_drag->object);
    // No motion, or a return to the old depth, submits nothing, so a mere click leaves no undo
    // step.
    if (!view || !owner || !item || !m_drag->maskDepth || *m_drag->maskDepth == item->GetMaskDepth())
        return;
    const std::optional<int> index = owner->GetItemIndex(item);
    if (!index)
        return;
    // One entry for each row: folders give the end of their contents, mask heads their depth, and
    // the other rows keep the default values.
    std::vector<NTimelineOrder::SMaskRow> rows(static_cast<size_t>(owner->GetItemCount()));
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const auto row = owner->GetItemAt(i);
        if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(row))
            rows[static_cast<size_t>(i)].folderEnd = painter.GetUseFolderEndNumber(owner, folder);
        else if (row && owner->IsHeadOfMask(i))
            rows[static_cast<size_t>(i)].maskDepth = row->GetMaskDepth();
    }
    const int count = NTimelineOrder::MaskDepthCount(*index, *m_drag->maskDepth, rows);
    // Only the dragged mask is changed, even when other items are selected.
    auto targets = std::make_shared<NLuCommand::LuObjSet>();
    targets->insert(item);
    view->Submit(new NLuCommand::CChangeProperties(view->GetDocument(), std::dynamic_pointer_cast<ILuObj>(owner),
                                                   targets, NPropId::ip_MaskDepth.Id(), wxString::Format("%d", count),
                                                   false));
}

// Applies the finished band to the rows it touches. Toggling and adding act on each object as it
// is found; a range is collected first and selected as a whole at the end.
void CTLItemCanvas::CompleteBand(const wxMouseEvent& event)
{
    CMainView* view = GetView();
    CTLItemPainter painter(view);
    const auto parent = painter.GetParentSelPath();
    const auto owner = painter.GetOwner();
    if (!view || !parent || !owner)
        return;
    const wxPoint end = event.GetPosition();
    // Sorted corners, so that a band drawn up or to the left works like one drawn down to the
    // right.
    const wxRect band(wxPoint(std::min(m_bandStart.x, end.x), std::min(m_bandStart.y, end.y)),
                      wxPoint(std::max(m_bandStart.x, end.x), std::max(m_bandStart.y, end.y)));
    // The modifiers held at the release count here, not those at the press.
    const int action = NTimelineClicks::SelectAction(event);
    CSelectionUpdater updater(view);
    std::set<NSelection::Path> seen;
    std::vector<NSelection::Path> collected;
    const KeeperMap keepers = m_keepers;  // the view may rebuild the rows while selecting
    for (const auto& [object, keeper] : keepers) {
        if (!object || !keeper || IsLockedObject(object))
            continue;
        for (wxLU3DModel* model : keeper->GetModels()) {
            if (!IsHitRect(band, model, false))
                continue;
            const NSelection::Path path = NSelection::TimelineObjPointer(owner, object);
            // One object may own several models inside the band. Without this check it would be
            // toggled once for each of them, and two hits would cancel out.
            if (path.empty() || !seen.insert(path).second)
                continue;
            NSelection::PathList full = *parent;
            full.push_back(path);
            if (action == NTimelineClicks::sa_Toggle)
                view->ToggleSelectObject(full);
            else if (action == NTimelineClicks::sa_Single)
                view->MultiSelectObject(full);
            else
                collected.push_back(path);
        }
    }
    if (action != NTimelineClicks::sa_Range)
        return;
    int first = -1, last = -1;
    for (const NSelection::Path& path : collected) {
        NSelection::PathList full = *parent;
        full.push_back(path);
        // A path of one step is a row, whose index can form a range; a longer path is a unit
        // inside a row and is selected directly. Rows 2, 5 and 4 give the range 2 to 5, which
        // takes in row 3 as well.
        if (path.size() == 1) {
            first = first < 0 ? path[0] : std::min(first, path[0]);
            last = std::max(last, path[0]);
        } else {
            view->MultiSelectObject(full);
        }
    }
    if (first < 0)
        return;
    view->SetContinuousSelectObject(*parent, first, last);
    for (int i = std::max(first, 0); i <= last && i < owner->GetItemCount(); ++i) {
        const auto item = owner->GetItemAt(i);
        // Locked rows within the range are passed over, as they are when hit by the band itself.
        if (!item || item->Get(NPropId::ip_LockedEdit))
            continue;
        NSelection::PathList full = *parent;
        full.push_back({i});
        view->MultiSelectObject(full);
    }
}

// Adds the objects to the selection again after a drag. Paths are worked out anew from the
// objects, because the command may have changed the row order and with it the indexes.
void CTLItemCanvas::Reselect(const std::vector<ObjPtr>& objects)
{
    CMainView* view = GetView();
    CTLItemPainter painter(view);
    const auto parent = painter.GetParentSelPath();
    const auto owner = painter.GetOwner();
    if (!view || !parent || !owner)
        return;
    CSelectionUpdater updater(view);
    for (const ObjPtr& object : objects) {
        if (!object || IsLockedObject(object))
            continue;
        const NSelection::Path path = NSelection::TimelineObjPointer(owner, object);
        // An object that no longer has a place on the timeline is left out.
        if (path.empty())
            continue;
        NSelection::PathList full = *parent;
        full.push_back(path);
        view->MultiSelectObject(full);
    }
}

void CTLItemCanvas::SetEyeProperties(const ObjPtr& object, bool show, bool lock)
{
    CMainView* view = GetView();
    if (!view || !object)
        return;
    CTLItemPainter painter(view);
    const auto owner = std::dynamic_pointer_cast<ILuObj>(painter.GetOwner());
    if (!owner)
        return;
    auto targets = std::make_shared<NLuCommand::LuObjSet>();
    const NLuCommand::LuObjSet selected = painter.SelectedSet();
    // A click on the eye of a selected object acts on the whole selection; on any other it acts on
    // that object alone and leaves the selection out of it.
    if (selected.count(object))
        *targets = selected;
    else
        targets->insert(object);
    // A folder's contents are shown or hidden with it, inside the same command, so that undo
    // brings them back; they are never locked with it.
    auto shown = std::make_shared<NLuCommand::LuObjSet>(*targets);
    if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(object)) {
        auto contents = std::make_shared<NLuCommand::LuObjSet>();
        contents->insert(folder);
        view->AddObjInFolder(owner, contents);
        shown->insert(contents->begin(), contents->end());
    }
    // Locked objects do not stay selected. The targets were copied before this, so clearing the
    // selection does not empty them.
    if (show && lock)
        painter.SetNoSelectedItem();
    auto* document = view->GetDocument();
    // The two properties go out separately because their targets differ: the lock reaches only the
    // clicked or selected objects, the visibility a clicked folder's contents too.
    view->Submit(new NLuCommand::CChangeProperties(document, owner, targets, NPropId::ip_LockedEdit.Id(),
                                                   lock ? "1" : "0", false));
    view->Submit(new NLuCommand::CChangeProperties(document, owner, shown, NPropId::ip_ShowInView.Id(),
                                                   show ? "1" : "0", false));
}

void CTLItemCanvas::SetFolderProperties(const ObjPtr& object, bool open)
{
    const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(object);
    if (!folder)
        return;
    CTLItemPainter painter(GetView());
    const auto owner = painter.GetOwner();
    const std::optional<int> index = owner ? owner->GetItemIndex(folder) : std::nullopt;
    if (!index)
        return;
    // The rows are changed in a local copy and handed back in one go. The clicked folder's flag is
    // set first, and SetFolderRows then works on the rows with it in place.
    std::vector<NTimelineOrder::SFolderRow> rows = painter.GetFolderRows();
    rows[static_cast<size_t>(*index)].opened = open;
    NTimelineOrder::SetFolderRows(rows, *index, open);
    painter.SetFolderRows(rows);
    RebuildItems();
    RebuildAll();
}

void CTLItemCanvas::SetAllFolderProperties(bool open)
{
    CTLItemPainter painter(GetView());
    const auto owner = painter.GetOwner();
    if (!owner)
        return;
    std::vector<NTimelineOrder::SFolderRow> rows = painter.GetFolderRows();
    // The rows do not know their items, so the painter is asked for the last row of each folder
    // through this callback.
    NTimelineOrder::SetAllFolders(rows, open, [&](int i) {
        return painter.GetUseFolderEndNumber(owner, std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(i)));
    });
    painter.SetFolderRows(rows);
    RebuildItems();
    RebuildAll();
}

bool CTLItemCanvas::DoContextMenu(wxContextMenuEvent&, const wxPoint& client)
{
    CMainView* view = GetView();
    if (!view)
        return false;
    SetRectSelectMode(false);
    // The selection is settled first, so that the menu applies to what lies under the pointer;
    // with nothing selected a separate menu appears.
    NTimelineClicks::OnRightDown(view, HitAt(client).second);
    if (NTimelineClicks::SelectedObjects(*view).empty()) {
        wxMenu menu;
        NMenuCreator::ItemTLItemCanvasNoSelected(&menu);
        PopupMenu(&menu, client);
        return true;
    }
    return CTLItemPainter::DoPopupMenu(view, this, client);
}

bool CTLItemCanvas::PopupItemMenu(wxWindow* window, const wxPoint& client)
{
    return CTLItemPainter::DoPopupMenu(GetView(), window, client);
}

void CTLItemCanvas::OnMouseEvents(wxMouseEvent& event)
{
    // Wheel events arriving by this way are taken out before the base class sees them, so the
    // pane's own vertical scrolling is used here as well.
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        OnMouseWheel(event);
        return;
    }
    CGL2DCanvas::OnMouseEvents(event);
}

void CTLItemCanvas::OnMouseWheel(wxMouseEvent& event)
{
    const float v = NTimelineLayout::WheelScrollV(GetScrollVPos(), event.GetWheelRotation(), GetScreenScale());
    SetCanvasScrollVPos(v, true);
    // Marks the event as handled, so that no further handler scrolls for the same turn of the
    // wheel.
    event.Skip(false);
}
