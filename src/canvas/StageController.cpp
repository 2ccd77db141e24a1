// The stage's gesture state machine and the handle geometry it uses.

#include "canvas/StageController.h"

#include "canvas/SelectionHitTest.h"
#include "canvas/StageGeometry.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <algorithm>
#include <cmath>

namespace NStageInput {

using NDrawingTools::EPress;

// --- handles ---

bool IsHandleHit(const CPointF& handle, const CPointF& p, double screenScale)
{
    // The floor of 1e-10 keeps the division finite for a zero or negative scale. The 7 pixels
    // become page units: at scale 2 the radius is 3.5, at 0.5 it is 14, so a handle is equally
    // easy to grab at every zoom. The test compares squares and is strict, so a point exactly on
    // the circle misses.
    const double s = std::max(screenScale, 1e-10);
    const double r = 7.0 / s;
    const double dx = p.x - handle.x;
    const double dy = p.y - handle.y;
    return dx * dx + dy * dy < r * r;
}

std::optional<int> HandleNumberFromPoint(const std::optional<Handles>& handles, const CPointF& p, double screenScale)
{
    if (!handles)
        return std::nullopt;
    // Where the circles of several handles overlap, as on a small box, the lowest number wins.
    for (int i = 0; i < 8; ++i)
        if (IsHandleHit((*handles)[static_cast<size_t>(i)], p, screenScale))
            return i;
    return std::nullopt;
}

std::optional<int> LineHandleNumberFromPoint(const std::optional<Handles>& handles, const CPointF& p,
                                             double screenScale, bool flipped)
{
    if (!handles)
        return std::nullopt;
    // A line runs along one diagonal of its box, so just that diagonal's two corners count as
    // ends. IsPointInLinePolygon picks its ends by the same flip rule, and the two must agree.
    for (int i : flipped ? std::array<int, 2>{{2, 6}} : std::array<int, 2>{{0, 4}})
        if (IsHandleHit((*handles)[static_cast<size_t>(i)], p, screenScale))
            return i;
    return std::nullopt;
}

bool HoverStep(const Handles& handles, const CPointF& p, double screenScale, std::array<bool, 8>& hovered)
{
    bool changed = false;
    for (size_t i = 0; i < 8; ++i) {
        // Once something has changed, grey is false for the remaining handles. Going from handle 1
        // to handle 5, this call turns 1 off and skips the test of 5, which lights on the next
        // call. Going from 5 to 1, handle 1 lights first and 5 is turned off in the same call.
        const bool grey = !changed && IsHandleHit(handles[i], p, screenScale);
        if (hovered[i] != grey) {
            hovered[i] = grey;
            changed = true;
        }
    }
    return changed;
}

double OutlineOffset(double screenScale)
{
    // A zero scale gives no offset instead of a division by zero; at scale 4 the offset is 0.25
    // page units.
    return screenScale == 0 ? 0.0 : 1.0 / screenScale;
}

// --- eyedropper ---

std::optional<PICKER_COLOR_INFO> PickedColour(const wxImage& image, const CPointF& origin, const CPointF& p)
{
    if (!image.IsOk())
        return std::nullopt;
    // Truncation goes towards zero, so a point up to one unit left of or above the origin still
    // reads column or row 0: -0.4 becomes 0, while -1.2 becomes -1 and is refused below.
    const double dx = std::trunc(p.x - origin.x);
    const double dy = std::trunc(p.y - origin.y);
    // The range is checked while the values are still doubles, because converting an out-of-range
    // double to int is undefined. The negated form also refuses NaN, for which every comparison is
    // false.
    if (!(dx >= 0 && dy >= 0 && dx < image.GetWidth() && dy < image.GetHeight()))
        return std::nullopt;
    const int x = static_cast<int>(dx);
    const int y = static_cast<int>(dy);
    PICKER_COLOR_INFO colour;
    colour.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    colour.colour = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    // HasAlpha comes first because GetAlpha needs an alpha channel. An alpha of 127 is below the
    // threshold and is kept as 127; 128 or more is reported as 255.
    colour.alpha = image.HasAlpha() && image.IsTransparent(x, y, 128) ? image.GetAlpha(x, y) : 255;
    colour.radian = 1.0f;
    return colour;
}

void ApplyEyedropper(IDrawTool& options, const wxImage& image, const CPointF& origin, const CPointF& p)
{
    // This branch comes before the check boxes are read, so all three colours turn white whichever
    // eyedropper is on.
    if (!image.IsOk()) {
        PICKER_COLOR_INFO white;
        white.type = PICKER_COLOR_INFO::SOLID;
        white.colour = wxColour(255, 255, 255);
        white.alpha = 255;
        white.radian = 1.0f;
        for (int id : {IDrawTool::FILL_COLOR, IDrawTool::EDGE_COLOR, IDrawTool::BUCKET_COLOR})
            options.SetColor(id, white);
        return;
    }
    auto colour = PickedColour(image, origin, p);
    if (!colour)
        return;
    if (options.IsChecked(IDrawTool::EDGE_EYEDROPPER))
        options.SetColor(IDrawTool::EDGE_COLOR, *colour);
    if (options.IsChecked(IDrawTool::FILL_EYEDROPPER)) {
        options.SetColor(IDrawTool::FILL_COLOR, *colour);
        // The same structure is reused for the bucket, so its type may change only after the edge
        // and fill colours have been set with SOLID_ALPHA. The alpha value itself stays as picked.
        colour->type = PICKER_COLOR_INFO::SOLID;
        options.SetColor(IDrawTool::BUCKET_COLOR, *colour);
    }
}

// --- the controller ---

CStageController::CStageController(IStagePort& port, IStageDocument* document, IStageDragFactory& drags)
    : m_port(port), m_doc(document), m_drags(drags)
{
}

// This and DraggingToModify split m_pDragging by kind: at most one of them answers non-null, and
// both answer null without a drag. The pointer is borrowed and is valid only until m_pDragging is
// reset or replaced.
IStageDrag* CStageController::DraggingToCreate() const
{
    return m_pDragging && m_pDragging->IsCreate() ? m_pDragging.get() : nullptr;
}

IStageDrag* CStageController::DraggingToModify() const
{
    return m_pDragging && !m_pDragging->IsCreate() ? m_pDragging.get() : nullptr;
}

bool CStageController::InSelectionFrame(const CPointF& p) const
{
    const auto handles = m_port.HandlePoints();
    return handles && IsPointInPolygon(handles->begin(), handles->end(), p);
}

bool CStageController::DoMouseEvent(wxMouseEvent& event, const CPointF& p)
{
    const bool noButton = !event.ButtonIsDown(wxMOUSE_BTN_ANY);
    const long tool = m_doc ? m_doc->GetTool() : cid_tool_select_object;
    if (event.Moving() && noButton && !m_port.IsRectSelectMode() && !m_port.HasCapture() && !m_pDragging &&
        (!m_doc || NDrawingTools::IsModifyTool(tool))) {
        // The direct-selection tools light the pen points instead.
        if (!InModifyModeDirectSelect(p))
            m_port.UpdateHandleHover(p);
    }
    // A double click is the stage's double click whichever way the toolkit reported it (in
    // place of its second press, or after it); every other press is a press.
    const CLeftClicks::SStep click = m_clicks.Read(event);
    if (click.doubleClick) {
        // A double click after its own press: that press added an anchor on the spot of the
        // click before it, which the double click ends the path with.
        if (!click.press && m_nPenState == NPenPath::pen_Drawing && !event.ControlDown())
            if (IStageDrag* tool = DraggingToCreate())
                tool->DropLastPenAnchor();
        return DoLeftDClickMouse(event, p);
    }
    // With Space held the press is declined before it can change focus, selection or capture, and
    // the event goes on.
    if (click.press)
        return m_port.IsKeyHeld(WXK_SPACE) ? false : DoLeftDownMouse(event, p);
    if (click.release)
        return DoLeftUpMouse(event, p);
    if (event.RightDown())
        return DoRightDownMouse(event, p);
    // The capture is required here, so a drag whose press was declined without capturing does
    // nothing.
    if (event.Dragging() && event.LeftIsDown() && m_port.HasCapture())
        return DoLeftDraggingMouse(event, p, true);
    if (event.Moving() && noButton)
        return DoMovingMouse(event, p);
    return false;
}

bool CStageController::DoLeftDownMouse(wxMouseEvent& event, const CPointF& p)
{
    m_port.SetFocus();
    m_port.SetRectSelectMode(false);
    if (!m_doc)
        return false;
    // The scope lives until the function returns, so the pane change and whatever the press does
    // to the selection are announced together when it is dropped.
    std::shared_ptr<void> scope;
    if (m_doc->GetLastClickPane() != 2) {
        scope = m_doc->SelectionScope();
        m_doc->SetLastClickPane(2);
    }
    if (!m_doc->HasSinglePage())
        return false;
    const long tool = m_doc->GetTool();
    // The order of the routes matters: creating tools leave first, then a single straight line
    // goes to its own handler whichever modify tool is active, and only then are pen points
    // considered.
    if (!NDrawingTools::IsModifyTool(tool))
        return DoLeftDownToCreate(event, p);
    const auto selected = m_doc->Selected();
    if (selected.size() == 1 && m_doc->IsStraightLine(selected.front()))
        return DoLeftDownToModifyLine(event, p, LineFlipOf(selected.front()));
    if (selected.size() == 1 && NDrawingTools::EditsPenPoints(tool)) {
        // A press on a shown point keeps its glyphs (and its light) for the drag; otherwise
        // the path's glyphs are built for the selection.
        IStagePen* pen = m_port.Pen();
        if (pen && !(m_nPenState == NPenPath::pen_OverPoint && pen->PointLights()))
            pen->RefreshPenHandles();
        return NDrawingTools::PressOf(tool) == EPress::MovePoints ? DoLeftDownToModifyPen(event, p, selected.front())
                                                                  : DoLeftDownToSwitchPoint(event, p, selected.front());
    }
    return DoLeftDownToModify(event, p);
}

bool CStageController::DoLeftDownToCreate(wxMouseEvent& event, const CPointF& p)
{
    if (!m_doc)
        return false;
    const long tool = m_doc->GetTool();
    switch (NDrawingTools::PressOf(tool)) {
    case EPress::DrawShape:
        // The previous stroke is dropped at the press, since m_vPoints outlives a gesture and also
        // serves as the bucket's seed stack.
        if (tool == cid_tool_pencil) {
            m_vPoints.clear();
            m_nPointNum = 0;
        }
        m_pDragging = m_drags.NewCreate(tool, p);
        if (m_pDragging)
            m_pDragging->SetConstrain(event.ShiftDown());
        break;
    case EPress::PickColour:
        m_port.PickColour(event.GetPosition());
        break;
    case EPress::FillArea:
        m_port.FillBucket(p, m_vPoints);
        break;
    case EPress::DrawPen:
        return DoLeftDownToCreatePen(event, p);
    default:
        return false;
    }
    // Shape, eyedropper and bucket presses all end here, even when the factory gave no tool;
    // DoLeftUpMouse releases the capture for each of them. The pen has returned through its own
    // handler, and the default case declines without capturing.
    m_port.CaptureMouse();
    return true;
}

bool CStageController::DoLeftDownToModify(wxMouseEvent& event, const CPointF& p)
{
    const auto handles = m_port.HandlePoints();
    // Handles are tested before the frame because they lie on its border, where a press would
    // otherwise count as one inside the selection. A handle number is returned only when handles
    // exist, so dereferencing them here is valid.
    if (const auto handle = HandleNumberFromPoint(handles, p, m_port.GetScreenScale())) {
        m_pDragging = m_drags.NewFromHandle(p, *handle, *handles);
        // Shift already held at the press constrains from the start.
        if (m_pDragging)
            m_pDragging->SetConstrain(event.ShiftDown());
        m_port.CaptureMouse();
        return true;
    }
    // With Ctrl held the press is reported as outside, even within the frame.
    return SelectionClick(event, p, !event.CmdDown() && InSelectionFrame(p));
}

bool CStageController::DoLeftDraggingMouse(wxMouseEvent& event, const CPointF& p, bool fromMouse)
{
    if (!m_doc)
        return false;
    const EPress press = NDrawingTools::PressOf(m_doc->GetTool());
    if (press == EPress::PickColour || press == EPress::FillArea || !m_port.HasCapture() || m_port.IsKeyHeld(WXK_SPACE))
        return false;
    // The pen is asked first because a path being drawn is also held in m_pDragging and would
    // otherwise be treated as an ordinary shape drag below.
    if (DoLeftDraggingPen(event, p))
        return true;
    if (m_pDragging) {
        m_bControlDown = m_port.IsKeyHeld(WXK_CONTROL);
        m_bMouseDrag = fromMouse;
        const bool drawn = m_port.DrawDragShapes(*m_pDragging, Snap(p));
        m_port.Flush();
        return drawn;
    }
    // The press hit neither an object nor the selection, so the first drag step starts the band.
    // It is anchored where the button went down, not where the pointer is now; later steps leave
    // at the mode test, so the anchor does not move.
    if (!m_bDownOnObject && !m_bDownInSelection) {
        if (m_port.IsRectSelectMode())
            return false;
        m_port.SetRectSelectMode(true);
        m_port.SetBandAnchor(m_oDownPixel ? *m_oDownPixel : event.GetPosition());
        return false;
    }
    const auto handles = m_port.HandlePoints();
    if (!handles)
        return false;
    // The first step only makes the move tool; outlines are drawn from the next step on. It starts
    // at the recorded press point: for a press at (100, 100) and a first step at (104, 100), those
    // 4 units already belong to the move.
    m_pDragging = m_drags.NewMove(m_oDownPoint ? *m_oDownPoint : p, *handles);
    if (m_pDragging)
        m_pDragging->SetConstrain(event.ShiftDown());
    return true;
}

bool CStageController::DoLeftUpMouse(wxMouseEvent& event, const CPointF& p)
{
    if (!m_doc)
        return false;
    const EPress press = NDrawingTools::PressOf(m_doc->GetTool());
    if (press == EPress::PickColour || press == EPress::FillArea) {
        // The bucket works once and gives way to the selection tool; the eyedropper stays active.
        if (press == EPress::FillArea)
            m_doc->SetTool(cid_tool_select_object);
        m_port.ReleaseMouse();
        m_port.SetRectSelectMode(false);
        return true;
    }
    // A release the pen takes must skip the clean-up below, which would drop the drag tool and the
    // pen state while the path may still be growing.
    if (press == EPress::DrawPen && DoLeftUpPen(event, p))
        return true;
    bool result;
    if (IsPointGesture())
        result = DoLeftUpToModifyPen(event, p);
    else if (DraggingToModify())
        result = DoLeftUpToModify(event, p);
    else if (DraggingToCreate())
        result = DoLeftUpToCreate(event, p);
    else if (m_port.IsRectSelectMode())
        result = DoLeftUpToSelect(event, p);
    else
        result = DoLeftUpToSelect2(event, p);
    // The clean-up has to follow the handlers: DoLeftUpToModify needs the capture and the drag
    // tool, DoLeftUpToSelect the band's anchor. A handler may already have released the mouse; the
    // port releases only a capture it holds, so the second call does nothing.
    m_port.ReleaseMouse();
    m_pDragging.reset();
    m_nPenState = NPenPath::pen_Idle;
    m_port.SetRectSelectMode(false);
    return result;
}

bool CStageController::DoMovingMouse(wxMouseEvent&, const CPointF& p)
{
    if (!m_doc)
        return false;
    if (NDrawingTools::PressOf(m_doc->GetTool()) == EPress::DrawPen)
        return DoMovingPen(p);
    return true;
}

bool CStageController::DoLeftDClickMouse(wxMouseEvent& event, const CPointF& p)
{
    if (m_nPenState == NPenPath::pen_Drawing)
        return EndPenDrawing();
    m_port.SetRectSelectMode(false);
    if (m_doc && m_port.EditTextAt(event.GetPosition()))
        return true;
    m_port.ScrollTo(p);
    return true;
}

bool CStageController::DoRightDownMouse(wxMouseEvent& event, const CPointF& p)
{
    // A right press ends the path and keeps what was drawn, leaving the selection alone. The tool
    // is reset only afterwards, because DoLeftUpToCreate takes it from m_pDragging.
    if (m_nPenState == NPenPath::pen_Drawing) {
        m_nPenState = NPenPath::pen_Idle;
        DoLeftUpToCreate(event, p);
        m_pDragging.reset();
        return false;
    }
    m_vPoints.clear();
    m_port.SetRectSelectMode(false);
    const bool inside = InSelectionFrame(p);
    const SHit hit = m_port.HitTest(event.GetPosition());
    // The selection changes only for a press outside the frame that hit an object or nothing at
    // all; with nothing hit, the null object empties it. A hit that carries no object leaves it as
    // it is.
    if ((!hit.hit || hit.object) && !inside && m_doc) {
        const auto scope = m_doc->SelectionScope();
        m_doc->SelectOnRightPress(hit.object);
    }
    return true;
}

bool CStageController::DoLeftUpToCreate(wxMouseEvent&, const CPointF& p)
{
    IStageDrag* tool = DraggingToCreate();
    if (!tool || !m_doc)
        return false;
    // Without an item, because the drag was too small, only the drag shapes are cleared: the tool
    // stays selected and no command is submitted.
    if (const auto item = tool->NewItem(tool->Snap(p))) {
        if (!m_doc->HasSinglePage())
            return false;  // the drag shapes stay until the next reset
        m_doc->SubmitNew(tool->EventId(), item);
        m_vPoints.clear();
        m_nPointNum = 0;
        if (!m_doc->IsDrawRepeat())
            m_doc->SetTool(cid_tool_select_object);
    }
    m_port.ResetDragShapes();
    m_port.Flush();
    return false;
}

bool CStageController::DoLeftUpToSelect(wxMouseEvent& event, const CPointF&)
{
    // wxRect orders the two corners itself, so the band may be dragged in any direction: from (80,
    // 60) to (20, 10) it still starts at (20, 10).
    const wxRect band(m_port.BandAnchor(), event.GetPosition());
    if (m_doc) {
        const auto scope = m_doc->SelectionScope();
        // The objects are added to what is already selected, under one scope, so the panes are
        // told once however many there are.
        for (const ObjPtr& object : m_port.ObjectsInBand(band))
            m_doc->AddToSelection(object);
    }
    m_port.FinishBand(event);
    return true;
}

bool CStageController::DoLeftUpToSelect2(wxMouseEvent& event, const CPointF&)
{
    // This release follows a press that led to neither a drag nor a band. It narrows a multiple
    // selection to the object clicked, which the press could not do without spoiling a drag of the
    // whole selection. Shift and Ctrl clicks keep what the press selected.
    if (!m_doc || event.ShiftDown() || event.CmdDown())
        return false;
    const SHit hit = m_port.HitTest(event.GetPosition());
    if (!hit.hit)
        return false;
    const auto scope = m_doc->SelectionScope();
    m_doc->SelectSingle(hit.object);
    return true;
}

bool CStageController::DoLeftUpToModify(wxMouseEvent& event, const CPointF& p)
{
    IStageDrag* tool = DraggingToModify();
    bool refusedCopy = false;
    // The threshold is tested on the raw point, before snapping, so a slight tremble during a
    // click submits no command.
    if (m_doc && m_port.HasCapture() && tool && tool->IsMoved(p, m_port.GetScreenScale())) {
        const CPointF end = tool->Snap(p);
        // Ctrl counts as it is at the release, not at the press. A plain release modifies the
        // selection; with Ctrl a move submits a copy, and any other drag submits nothing.
        if (!event.CmdDown()) {
            // The end point has to be set before the modifier is fetched, since the modifier
            // describes the change for that end.
            tool->SetEndPoint(end);
            if (const NLuCommand::IItemModifier* modifier = tool->Modifier())
                m_doc->SubmitReplace(cid_nomenu_modify_by_mouse, *modifier);
        } else if (tool->IsMove()) {
            if (m_doc->CopyWouldDuplicateVideo())
                refusedCopy = true;
            else
                m_doc->SubmitCopy(tool->GetMovingVector(end, event.ShiftDown()));
        }
    }
    m_port.ReleaseMouse();
    m_port.ResetDragShapes();
    m_port.Flush();
    // The message waits until the capture is released and the outlines are gone, so it does not
    // appear in the middle of a gesture.
    if (refusedCopy)
        m_port.ShowMessage(NLocDependString::msg_e_duplicate_video_on_page);
    return true;
}

void CStageController::OnMouseCaptureLost()
{
    m_port.ReleaseMouse();
    // The tool is dropped without going through DoLeftUpToCreate, so a pen path under way yields
    // no item here, unlike in EndPenDrawing.
    m_pDragging.reset();
    m_nPenState = NPenPath::pen_Idle;
    m_vPoints.clear();
    m_nPointNum = 0;
    m_port.SetRectSelectMode(false);
    m_port.ResetDragShapes();
    m_port.Flush();
}

void CStageController::OnKeyDown(wxKeyEvent& event)
{
    // Pressing Shift sends a key event of its own, so a running drag takes on the constraint at
    // once, without waiting for the mouse to move.
    ShiftDraggingMouse(event.ShiftDown());
    if (!m_doc)
        return;
    // A key typed on the stage acts on its items, as after a press on it: Select All selects the
    // page's items even when another pane was clicked last, or none (the window has just opened).
    if (m_doc->GetLastClickPane() != 2) {
        // This scope closes with the block, so the panes learn of the change before the key is
        // handled or passed on.
        const std::shared_ptr<void> scope = m_doc->SelectionScope();
        m_doc->SetLastClickPane(2);
    }
    if (event.ControlDown()) {
        event.Skip();
        return;
    }
    CPointF offset;
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        // Escape finishes the path rather than discarding it: with two distinct anchors or more,
        // the item is still created.
        EndPenDrawing();
        event.Skip();
        return;
    case WXK_LEFT:
        offset = CPointF(-1, 0);
        break;
    case WXK_UP:
        offset = CPointF(0, -1);
        break;
    case WXK_RIGHT:
        offset = CPointF(1, 0);
        break;
    case WXK_DOWN:
        offset = CPointF(0, 1);
        break;
    default:
        event.Skip();
        return;
    }
    if (event.ShiftDown())
        offset = CPointF(offset.x * 10, offset.y * 10);
    // Without a single page there is nothing to move on, and the key goes on. A nudge keeps
    // it: passed on, an arrow key would move the keyboard focus off the stage.
    if (m_doc->HasSinglePage() && !m_doc->Selected().empty()) {
        // The nudge is a temporary drag tool that never enters m_pDragging, so it does not disturb
        // a gesture. It must outlive the use of its modifier, which is a plain pointer. Each key
        // event submits its own command, so a held arrow key can leave many undo steps.
        if (const auto nudge = m_drags.NewNudge(offset))
            if (const NLuCommand::IItemModifier* modifier = nudge->Modifier())
                m_doc->SubmitReplace(cid_nomenu_fine_tune_item, *modifier);
        m_port.Flush();
        return;
    }
    event.Skip();
}

void CStageController::OnKeyUp(wxKeyEvent& event)
{
    // Letting go of Shift lifts the constraint from a running drag straight away.
    ShiftDraggingMouse(event.ShiftDown());
    event.Skip();
}

void CStageController::ShiftDraggingMouse(bool shift)
{
    if (!m_pDragging)
        return;
    m_pDragging->SetConstrain(shift);
    const wxPoint pixel = m_port.PointerPixel();
    // The event is built by hand and handed directly to the drag step, so m_clicks never sees it
    // as a click. The usual conditions still hold there: without the capture, or with Space held,
    // nothing is redrawn.
    wxMouseEvent event(wxEVT_NULL);
    event.SetPosition(pixel);
    event.SetShiftDown(shift);
    event.SetLeftDown(true);
    DoLeftDraggingMouse(event, m_port.ToWorld(pixel), false);
}

bool CStageController::EndPenDrawing()
{
    // With no path under way there is nothing to end, and the caller gets true.
    if (m_nPenState != NPenPath::pen_Drawing)
        return true;
    m_nPenState = NPenPath::pen_Idle;
    wxMouseEvent event(wxEVT_NULL);
    // Escape brings no pointer position, so a fixed point is passed. The tool must still be in
    // m_pDragging for this call; it is reset right after, whether or not an item came out.
    const bool result = DoLeftUpToCreate(event, CPointF(1, 1));
    m_pDragging.reset();
    m_port.SetRectSelectMode(false);
    return result;
}

}  // namespace NStageInput
