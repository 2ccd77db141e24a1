// The stage's pen gestures: drawing a path click by click, inserting and deleting anchors of the
// selected path, the direct-selection and convert drags of its points, and the drags of a straight
// line's ends. Every edit of an existing item is one replace command (cid_nomenu_modify_by_mouse)
// whose modifier changes the command's copy; nothing is written into the live item before it.

#include "canvas/StageController.h"

#include "canvas/PenTools.h"
#include "canvas/SelectionHitTest.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <cmath>

namespace NStageInput {

namespace {

// A drag of one point: a line end (the fixed end known) or a pen point (the part of the node
// known). It follows the point tool of the factory for snapping and the drag threshold.
class CPointGesture : public IStageDrag {
public:
    enum EKind { kind_LineEnd, kind_PenPoint, kind_Convert };

    // The tracker may be null, since the factory can refuse a tool. Points then go unsnapped and
    // the gesture measures its own drag threshold.
    CPointGesture(std::shared_ptr<IStageDrag> tracker, EKind kind, const CPointF& start)
        : m_tracker(std::move(tracker)), m_kind(kind), m_start(start)
    {
    }

    bool IsCreate() const override { return false; }
    void SetConstrain(bool constrain) override
    {
        if (m_tracker)
            m_tracker->SetConstrain(constrain);
    }
    CPointF Snap(const CPointF& p) const override { return m_tracker ? m_tracker->Snap(p) : p; }
    bool IsMoved(const CPointF& p, double screenScale) const override
    {
        if (m_tracker)
            return m_tracker->IsMoved(p, screenScale);
        // The distance is scaled to the screen before it is compared: 3 world units count as a
        // drag at scale 1 but not at scale 0.5, where they make 1.5.
        return (p - m_start).GetNorm() * screenScale > 2;
    }
    // Gives no outlines because DoLeftDraggingPen draws the feedback of point drags through the
    // stage's pen.
    std::vector<std::vector<CPointF>> Outlines(const CPointF&, const std::vector<ObjPtr>&) const override { return {}; }

    EKind Kind() const { return m_kind; }
    // The fixed end of a line.
    CPointF stay;
    // The pen point's node index, the part dragged (NPenPath::EPointPart) and the item.
    int index = 0;
    // Holds part_Anchor or a hovered slot number from 1 to 4, copied over unchanged. The slot
    // numbers and the EPointPart values must therefore keep matching.
    int part = 0;
    ObjPtr object;

private:
    std::shared_ptr<IStageDrag> m_tracker;
    EKind m_kind;
    CPointF m_start;
};

// The single selected pen item with its nodes and matrix.
struct SPenItem {
    std::shared_ptr<CLuPenItem> pen;
    NPenPath::Nodes nodes;
    luwx::geom::C2DMatrix matrix;
};

// Gives nothing for a null object or one that is not a pen item, so callers can pass any selected
// object. The pointer is moved into the result last, because the nodes and the matrix are read
// through it first.
std::optional<SPenItem> PenOf(const ObjPtr& object)
{
    auto pen = std::dynamic_pointer_cast<CLuPenItem>(object);
    if (!pen)
        return std::nullopt;
    SPenItem item;
    item.nodes = NPenPath::ReadNodes(*pen);
    item.matrix = dynamic_cast<ILuGeometry&>(*pen).GetMatrix();
    item.pen = std::move(pen);
    return item;
}

}  // namespace

// False for a null object and for one without geometry.
bool LineFlipOf(const std::shared_ptr<ILuObj>& object)
{
    const auto geometry = std::dynamic_pointer_cast<ILuGeometry>(object);
    return geometry && geometry->GetLineFlip();
}

bool CStageController::IsPointGesture() const
{
    return dynamic_cast<const CPointGesture*>(m_pDragging.get()) != nullptr;
}

// The ordinary press shared by the pen and line tools when no point is grabbed. It records what
// was hit and where, for the steps that follow. A press inside the selection leaves the selection
// as it is; any other press lets the document select by the hit object and the modifier keys.
bool CStageController::SelectionClick(wxMouseEvent& event, const CPointF& p, bool inside)
{
    const SHit hit = m_port.HitTest(event.GetPosition());
    m_bDownOnObject = hit.hit;
    m_bDownInSelection = inside;
    m_oDownPixel = event.GetPosition();
    m_oDownPoint = p;
    if (!inside && m_doc)
        m_doc->SelectOnPress(hit.object, event.CmdDown(), event.ShiftDown());
    m_port.CaptureMouse();
    return true;
}

// --- drawing a path ---

bool CStageController::DoLeftDownToCreatePen(wxMouseEvent& event, const CPointF& p)
{
    IStagePen* pen = m_port.Pen();
    // The state decides what a press means. Idle starts a path, Drawing adds an anchor or closes
    // the path, and the insert and delete states edit the selected path at the place the last
    // hover found.
    switch (m_nPenState) {
    case NPenPath::pen_Idle: {
        if (m_doc) {
            const auto scope = m_doc->SelectionScope();
            m_doc->SelectOnPress(nullptr, false, false);
        }
        m_pDragging = m_drags.NewCreate(cid_tool_pen, p);
        // Without a tool the press is still taken, but the state stays idle and the mouse is not
        // captured.
        if (!m_pDragging)
            return true;
        m_nPenState = NPenPath::pen_Drawing;
        // The snapped start is kept because later presses are compared with it to recognise the
        // closing click.
        m_pen.start = m_pDragging->Snap(p);
        if (pen)
            pen->StartPath(m_pen.start);
        m_port.CaptureMouse();
        m_port.Flush();
        return true;
    }
    case NPenPath::pen_Drawing: {
        IStageDrag* tool = DraggingToCreate();
        if (event.ControlDown() || !tool)
            return true;
        // Closing adds the stored start rather than p, so the last anchor falls exactly on the
        // first even when the click was slightly off. The state returns to idle before the
        // creation is finished, and the drag is dropped only afterwards, since the tool holding
        // the path is still needed until then.
        if (IsHandleHit(m_pen.start, p, m_port.GetScreenScale())) {
            // Closed on the first anchor: the path ends here.
            tool->AddPenAnchor(m_pen.start);
            m_nPenState = NPenPath::pen_Idle;
            DoLeftUpToCreate(event, m_pen.start);
            m_pDragging.reset();
            m_port.SetRectSelectMode(false);
            return true;
        }
        const auto vertices = tool->AddPenAnchor(p);
        if (pen)
            pen->AddPiece(vertices);
        m_port.CaptureMouse();
        m_port.Flush();
        return true;
    }
    case NPenPath::pen_InsertAnchor:
        // Index, parameter and offset come from the last DoMovingPen and are not worked out again
        // from the press, so a hover must have come first.
        if (m_doc)
            m_doc->SubmitReplace(cid_nomenu_modify_by_mouse, CPenAnchorInsert(m_pen.index, m_pen.param, m_pen.offset));
        if (pen)
            pen->RefreshPenHandles();
        return true;
    case NPenPath::pen_DeleteAnchor:
        if (m_doc)
            m_doc->SubmitReplace(cid_nomenu_modify_by_mouse, CPenAnchorDelete(m_pen.index));
        if (pen)
            pen->RefreshPenHandles();
        return true;
    default:
        return true;
    }
}

bool CStageController::DoLeftDraggingPen(wxMouseEvent&, const CPointF& p)
{
    // Three kinds of drag are handled in turn: a point gesture, a single straight line moved
    // whole, and the handles of the anchor just placed. False means that none of them applies and
    // nothing has been drawn.
    if (auto* gesture = dynamic_cast<CPointGesture*>(m_pDragging.get())) {
        // The live item stays as it is: each step only shows where the drag would put it.
        const CPointF q = gesture->Snap(p);
        IStagePen* pen = m_port.Pen();
        const auto item = PenOf(gesture->object);
        // The kind must be tested before the part. A convert gesture never sets its part, so
        // testing the part first could draw it as an anchor or handle drag. A line end needs no
        // pen item, which is why its branch does not ask for one.
        if (pen && gesture->Kind() == CPointGesture::kind_LineEnd)
            pen->ShowLineDrag(gesture->stay, q);
        else if (pen && item && gesture->Kind() == CPointGesture::kind_Convert)
            pen->ShowPointDrag(NPenPath::ConvertDragShape(item->nodes, item->matrix, gesture->index, q));
        else if (pen && item && gesture->part == NPenPath::part_Anchor)
            pen->ShowPointDrag(NPenPath::AnchorDragShape(item->nodes, item->matrix, gesture->index, q));
        else if (pen && item)
            pen->ShowPointDrag(NPenPath::HandleDragShape(item->nodes, item->matrix, gesture->index, gesture->part, q));
        m_port.Flush();
        return true;
    }
    if (!m_doc)
        return false;
    if (m_pDragging && m_pDragging->IsMove()) {
        // A straight line moved whole shows as the line, not as its frame.
        const auto selected = m_doc->Selected();
        IStagePen* pen = m_port.Pen();
        if (selected.size() != 1 || !m_doc->IsStraightLine(selected.front()) || !pen)
            return false;
        const auto outlines = m_pDragging->Outlines(m_pDragging->Snap(p), selected);
        // The corners are read by index below, so anything but one outline of four points is
        // turned away.
        if (outlines.size() != 1 || outlines.front().size() != 4)
            return false;
        // The frame's corners run top-left, top-right, bottom-right, bottom-left.
        const auto& c = outlines.front();
        // The flip selects the other diagonal of the frame. For a 40 by 20 frame about the origin
        // the line runs from (-20, -10) to (20, 10), and flipped from (20, -10) to (-20, 10).
        if (LineFlipOf(selected.front()))
            pen->ShowLineDrag(c[1], c[3]);
        else
            pen->ShowLineDrag(c[0], c[2]);
        m_port.Flush();
        return true;
    }
    if (NDrawingTools::PressOf(m_doc->GetTool()) != NDrawingTools::EPress::DrawPen)
        return false;
    IStageDrag* tool = DraggingToCreate();
    if (m_nPenState != NPenPath::pen_Drawing || !tool)
        return true;
    // Control is the key that ends the path on release, so no handles are pulled while it is held.
    if (m_port.IsKeyHeld(WXK_CONTROL))
        return true;
    const auto vertices = tool->PullPenHandles(tool->Snap(p), true);
    if (IStagePen* pen = m_port.Pen())
        pen->ShowPulledHandles(vertices);
    m_port.Flush();
    return true;
}

bool CStageController::DoLeftUpPen(wxMouseEvent& event, const CPointF& p)
{
    // Answering false here leaves the mouse captured and the state at Drawing.
    if (m_nPenState == NPenPath::pen_Drawing && event.ControlDown())
        return false;  // the path ends as any creation does
    if (IStageDrag* tool = DraggingToCreate(); tool && m_nPenState == NPenPath::pen_Drawing) {
        const auto vertices = tool->PullPenHandles(tool->Snap(p), false);
        if (IStagePen* pen = m_port.Pen()) {
            // The pulled handles are cleared before the finished piece is added, so the temporary
            // lines do not stay on top of it.
            pen->ShowPulledHandles({});
            pen->AddPiece(vertices);
        }
        m_port.Flush();
    }
    m_port.ReleaseMouse();
    return true;
}

// Sets up the next press. Over the single selected pen item it stores the state and the place to
// insert or delete, which DoLeftDownToCreatePen then uses. While a path is being drawn this test
// is skipped; otherwise passing over an item would replace the Drawing state and break off the
// path.
bool CStageController::DoMovingPen(const CPointF& p)
{
    IStagePen* pen = m_port.Pen();
    const auto selected = m_doc ? m_doc->Selected() : std::vector<ObjPtr>();
    if (selected.size() == 1 && m_nPenState != NPenPath::pen_Drawing) {
        if (const auto item = PenOf(selected.front())) {
            const NPenPath::SPenHover hover = NPenPath::HoverPen(item->nodes, item->matrix, p, m_port.GetScreenScale());
            if (hover.state != NPenPath::pen_Idle) {
                m_nPenState = hover.state;
                m_pen.index = hover.index;
                m_pen.param = hover.param;
                m_pen.offset = hover.offset;
                if (pen)
                    pen->SetPenCursor(hover.state == NPenPath::pen_DeleteAnchor ? 3 : 2);
                return true;
            }
        }
    }
    // Depends on the order of the enum: pen_InsertAnchor and every later value fall back to idle.
    // pen_Drawing must stay below it, or each mouse move would end the path in progress.
    if (m_nPenState >= NPenPath::pen_InsertAnchor)
        m_nPenState = NPenPath::pen_Idle;
    if (pen)
        pen->SetPenCursor(1);
    return true;
}

// --- the anchor tools ---

SPointHover PointHoverStep(const NPenPath::SHandleSlots& slots, const std::vector<CPointF>& anchors, const CPointF& p,
                           double screenScale, SPointLights& lights)
{
    // Slots are tested before anchors, so a handle wins over an anchor beneath it. The lights are
    // updated in place and at most one point is hit per step. Once a light has changed, no further
    // point can be hit: when the pointer goes from slot 2 to slot 3, this step puts out 2 and
    // reports nothing, and the next one lights 3.
    SPointHover hover;
    bool found = false;
    // Lights the point when it is the first one hit; true when it is.
    const auto step = [&](const CPointF& point, bool& lit) {
        const bool hit = !hover.changed && !found && IsHandleHit(point, p, screenScale);
        found = found || hit;
        // Only a difference counts as a change, so resting on a lit point reports the hit without
        // asking for a redraw.
        if (lit != hit) {
            lit = hit;
            hover.changed = true;
        }
        return hit;
    };
    // Slots are reported from 1, leaving 0 for none. An absent slot is passed over before the hit
    // test, and its light is left alone.
    for (size_t i = 0; i < 4; ++i)
        if (!slots.absent[i] && step(slots.points[i], lights.slots[i]))
            hover.slot = static_cast<int>(i) + 1;
    // After a change among the slots the anchors wait for the next step, and their lights stay as
    // they were.
    if (hover.changed)
        return hover;
    // Brings the lights to one per anchor, new ones unlit, so the indexing below stays in range
    // when the path has gained or lost nodes.
    lights.anchors.resize(anchors.size(), false);
    for (size_t j = 0; j < anchors.size(); ++j) {
        // A vector<bool> element cannot bind to a bool reference, so the light is copied out and
        // written back after the step.
        bool lit = lights.anchors[j];
        if (step(anchors[j], lit))
            hover.anchor = static_cast<int>(j) + 1;
        lights.anchors[j] = lit;
    }
    return hover;
}

// The hover step of the tools that edit pen points. It finds the slot or anchor under the pointer
// and leaves it in the state, which the press handlers rely on. False means that the current tool
// does not edit points; true alone does not mean that a point was found.
bool CStageController::InModifyModeDirectSelect(const CPointF& p)
{
    if (!m_doc)
        return true;
    if (!NDrawingTools::EditsPenPoints(m_doc->GetTool()))
        return false;
    // A point being dragged keeps its state to the release.
    if (m_nPenState == NPenPath::pen_DraggingPoint)
        return true;
    // State and slot are cleared on each move and set again only by a hit. The anchor index is
    // kept, because the slots tested below belong to that anchor.
    m_nPenState = NPenPath::pen_Idle;
    m_pen.hoveredSlot = 0;
    const auto selected = m_doc->Selected();
    const auto item = selected.size() == 1 ? PenOf(selected.front()) : std::nullopt;
    if (!item)
        return true;
    IStagePen* pen = m_port.Pen();
    // Points whose glyphs are not shown (yet) are found all the same; nothing is lit then.
    const std::optional<SPointLights> shown = pen ? pen->PointLights() : std::nullopt;
    SPointLights lights = shown ? *shown : SPointLights{{}, std::vector<bool>(item->nodes.size(), false)};
    std::vector<CPointF> anchors;
    for (const NPenPath::SNode& node : item->nodes)
        anchors.push_back(item->matrix * node.anchor);
    const SPointHover hover = PointHoverStep(m_pen.slots, anchors, p, m_port.GetScreenScale(), lights);
    if (hover.slot > 0) {
        // The anchor selected by the press stays: the slot belongs to it.
        m_nPenState = NPenPath::pen_OverPoint;
        m_pen.hoveredSlot = hover.slot;
    } else if (hover.anchor > 0) {
        m_nPenState = NPenPath::pen_OverPoint;
        // Anchor indices count from 1, so 0 can stand for no anchor.
        m_pen.index = hover.anchor;
    }
    // A value in shown implies that pen is not null, so pen is used without a test of its own.
    if (hover.changed && shown)
        pen->SetPointLights(lights);
    return true;
}

// Works on the anchor in m_pen.index, which must be set first. The slots are stored for the next
// hover to test as well as shown, so the handles a user sees are the ones that can be grabbed. An
// object that is not a pen item changes nothing.
void CStageController::SelectAnchor(const ObjPtr& object, bool own)
{
    const auto item = PenOf(object);
    if (!item)
        return;
    m_pen.slots = NPenPath::HandleSlots(item->nodes, item->matrix, m_pen.index, own);
    if (IStagePen* pen = m_port.Pen())
        pen->ShowAnchorSelection(NPenPath::SelectionLines(item->nodes, item->matrix, m_pen.index, own),
                                 m_pen.slots.points);
}

bool CStageController::DoLeftDownToModifyPen(wxMouseEvent& event, const CPointF& p, const ObjPtr& object)
{
    const auto handles = m_port.HandlePoints();
    // The press trusts the state of the last hover instead of testing p again. Without a hovered
    // point it forgets the anchor and becomes an ordinary selection press, and with Cmd down it
    // counts as outside the frame.
    if (!std::dynamic_pointer_cast<CLuPenItem>(object) || m_nPenState != NPenPath::pen_OverPoint) {
        m_pen.index = 0;
        return SelectionClick(event, p, !event.CmdDown() && InSelectionFrame(p));
    }
    // Set before anything else, because this state stops InModifyModeDirectSelect from clearing
    // the slot or choosing another anchor during the drag.
    m_nPenState = NPenPath::pen_DraggingPoint;
    int part = NPenPath::part_Anchor;
    if (m_pen.hoveredSlot > 0) {
        // A slot press keeps the selected anchor and drags one of its handles; an anchor press
        // selects that anchor and drags it.
        part = m_pen.hoveredSlot;
        m_oDownPixel = event.GetPosition();
        m_oDownPoint = p;
    } else {
        if (m_pen.index <= 0)
            return true;
        SelectAnchor(object, true);
    }
    // Without handle points no drag starts.
    if (!handles)
        return true;
    // The line tool made here serves only as a tracker for snapping, constraint and threshold. The
    // edit itself is built from the gesture on release, so the handle number 1 does not say which
    // point moves.
    auto gesture = std::make_shared<CPointGesture>(m_drags.NewLine(p, 1, *handles), CPointGesture::kind_PenPoint, p);
    gesture->index = m_pen.index;
    gesture->part = part;
    gesture->object = object;
    m_pDragging = gesture;
    m_port.CaptureMouse();
    m_port.Flush();
    return true;
}

bool CStageController::DoLeftDownToSwitchPoint(wxMouseEvent& event, const CPointF& p, const ObjPtr& object)
{
    const auto item = PenOf(object);
    if (!item || m_nPenState != NPenPath::pen_OverPoint) {
        m_pen.index = 0;
        return SelectionClick(event, p, !event.CmdDown() && InSelectionFrame(p));
    }
    m_nPenState = NPenPath::pen_DraggingPoint;
    const auto handles = m_port.HandlePoints();
    if (m_pen.index <= 0 || !handles)
        return true;
    // The corner is shown as drag feedback; the release commits it.
    SelectAnchor(object, false);
    // The anchor's own position is passed as the target, so the preview changes the handles and
    // leaves the anchor in place. The index counts from 1, hence nodes[index - 1]: index 1 reads
    // nodes[0].
    if (const auto corner = NPenPath::Cornered(item->nodes, m_pen.index))
        if (IStagePen* pen = m_port.Pen())
            pen->ShowPointDrag(NPenPath::AnchorDragShape(*corner, item->matrix, m_pen.index,
                                                         item->matrix * item->nodes[m_pen.index - 1].anchor));
    auto gesture = std::make_shared<CPointGesture>(m_drags.NewLine(p, 1, *handles), CPointGesture::kind_Convert, p);
    gesture->index = m_pen.index;
    gesture->object = object;
    m_pDragging = gesture;
    m_port.CaptureMouse();
    m_port.Flush();
    return true;
}

// --- line ends ---

bool CStageController::DoLeftDownToModifyLine(wxMouseEvent& event, const CPointF& p, bool lineFlip)
{
    const auto handles = m_port.HandlePoints();
    if (const auto grip = LineHandleNumberFromPoint(handles, p, m_port.GetScreenScale(), lineFlip)) {
        auto gesture =
            std::make_shared<CPointGesture>(m_drags.NewLine(p, *grip, *handles), CPointGesture::kind_LineEnd, p);
        // The eight handles run round the frame, so the opposite one is four further on: grip 1
        // keeps handle 5, and grip 6 keeps (6 + 4) % 8 = 2.
        gesture->stay = (*handles)[static_cast<size_t>((*grip + 4) % 8)];
        m_pDragging = gesture;
        m_port.CaptureMouse();
        return true;
    }
    // Without handle points, or with Cmd down, the press counts as outside the line.
    const bool inside =
        !event.CmdDown() && handles && IsPointInLinePolygon(handles->begin(), handles->end(), p, lineFlip);
    return SelectionClick(event, p, inside);
}

// --- the release of a point drag ---

bool CStageController::DoLeftUpToModifyPen(wxMouseEvent& event, const CPointF& p)
{
    // Answers false when the current drag is not a point gesture, before anything has been
    // changed.
    auto* gesture = dynamic_cast<CPointGesture*>(m_pDragging.get());
    if (!gesture)
        return false;
    // Without the mouse capture the gesture counts as not moved, so a drag that lost it moves no
    // point.
    const bool moved = m_port.HasCapture() && gesture->IsMoved(p, m_port.GetScreenScale());
    // True when Cmd is up. Holding it at release drops a line-end or pen-point edit and makes a
    // convert drag end as a plain corner.
    const bool command = !event.CmdDown();
    const CPointF end = gesture->Snap(p);
    // A point of the direct-selection tool pressed without a drag stays selected, its handles
    // shown for the next press.
    const bool keepsSelection = gesture->Kind() == CPointGesture::kind_PenPoint && !(moved && command);
    if (m_doc) {
        const int index = gesture->index;
        switch (gesture->Kind()) {
        case CPointGesture::kind_LineEnd:
            if (moved && command)
                m_doc->SubmitReplace(cid_nomenu_modify_by_mouse, CLineEndEdit(gesture->stay, end));
            break;
        case CPointGesture::kind_PenPoint:
            // The replace is given no object, so the edit is submitted only while exactly one
            // object is selected. Index, part and end are captured by value, which keeps the edit
            // independent of the gesture.
            if (moved && command && m_doc->Selected().size() == 1) {
                const int part = gesture->part;
                m_doc->SubmitReplace(
                    cid_nomenu_modify_by_mouse,
                    CPenNodesEdit([index, part, end](const NPenPath::Nodes& n, const luwx::geom::C2DMatrix& m) {
                        return NPenPath::MovedPoint(n, m, index, part, end);
                    }));
            }
            break;
        case CPointGesture::kind_Convert:
            // Unlike the other kinds, a convert commits even without a drag: a plain press makes
            // the point a corner, and a drag pulls new handles towards the end point.
            if (m_doc->Selected().size() == 1) {
                const bool pull = moved && command;
                m_doc->SubmitReplace(
                    cid_nomenu_modify_by_mouse,
                    CPenNodesEdit([index, pull, end](const NPenPath::Nodes& n, const luwx::geom::C2DMatrix& m) {
                        return pull ? NPenPath::PulledHandles(n, m, index, end) : NPenPath::Cornered(n, index);
                    }));
            }
            break;
        }
    }
    m_port.ReleaseMouse();
    m_port.ResetDragShapes();
    if (IStagePen* pen = m_port.Pen()) {
        if (!keepsSelection)
            pen->ResetAnchorSelection();
        pen->RefreshPenHandles();
    }
    m_pen.hoveredSlot = 0;
    // When the point stays selected its slots stay too, so the next hover can find the handles
    // still on show. Otherwise they are emptied, or the hover would go on testing handles that are
    // no longer shown.
    if (!keepsSelection)
        m_pen.slots = NPenPath::SHandleSlots();
    m_port.Flush();
    return true;
}

}  // namespace NStageInput
