#pragma once
// The mouse and key handling of the stage, kept apart from the window so that it can be driven
// with constructed events. CStageController holds the gesture state (press record, current
// drag, pen state) and routes every event by drawing tool; it reaches the window only through
// IStagePort (capture, key state, zoom, pixel to page point, hit tests, overlays, flush), the
// document and selection only through IStageDocument, and the drag tools only through
// IStageDragFactory. Each finished gesture submits at most one command, so it is one undo step.
//
// Tools are the view's drawing-tool values (cid_tool_select_object selection ...
// cid_tool_starpolygon star); what a press does with each is the tool's row in
// widgets/vocabulary/DrawingTools.h. "Command" in the gestures (copy drag, toggle click) is the
// Ctrl key on this platform (wxMouseEvent::CmdDown).
//
// The controller's parts: the gestures in StageController.cpp, the pen paths, anchors and line
// ends in StagePen.cpp (StagePen.h).

#include "canvas/StagePen.h"
#include "commands/ReplaceItems.h"
#include "resources/CommandIds.h"
#include "toolbox/Geometry.h"
#include "widgets/vocabulary/DrawTool.h"
#include "widgets/vocabulary/LeftClicks.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class CLuItem;
class ILuObj;

namespace NStageInput {

using CPointF = luwx::geom::CPointF;
using Handles = std::array<CPointF, 8>;
using ObjPtr = std::shared_ptr<ILuObj>;

// What the window under the pointer holds.
struct SHit {
    // Something that counts as an object was hit (locked items do not count).
    bool hit = false;
    // The item or motion unit hit; none when the hit was on something else.
    ObjPtr object;
};

// A drag tool: a shape being drawn, or a change of the selection being dragged.
class IStageDrag {
public:
    virtual ~IStageDrag() = default;
    // Draws a new item (rectangle, oval ...), as opposed to changing the selection.
    virtual bool IsCreate() const = 0;
    // A plain move of the selection (the only drag a Ctrl release copies).
    virtual bool IsMove() const { return false; }
    // Shift as last seen: squares, circles, 45° moves, 15° turns.
    virtual void SetConstrain(bool constrain) = 0;
    // The point after the tool's own grid snapping.
    virtual CPointF Snap(const CPointF& p) const = 0;
    // Whether the pointer went beyond the drag threshold from the start (screen pixels).
    virtual bool IsMoved(const CPointF& p, double screenScale) const = 0;
    // Creation: the new item for the release point; none when the drag was too small.
    virtual std::shared_ptr<CLuItem> NewItem(const CPointF&) { return nullptr; }
    // The id of the command that inserts the new item (its undo name).
    virtual long EventId() const { return 0; }
    // Modification: the end of the drag, then the change it makes to each selected item.
    virtual void SetEndPoint(const CPointF&) {}
    virtual const NLuCommand::IItemModifier* Modifier() const { return nullptr; }
    // A move: end minus start, Shift turning it onto the nearest multiple of 45°.
    virtual CPointF GetMovingVector(const CPointF& end, bool /*shift*/) const { return end; }
    // The outlines to show for the pointer at p (page units): the shape being drawn, or the
    // frame of each selected object as the drag would change it.
    virtual std::vector<std::vector<CPointF>> Outlines(const CPointF& p, const std::vector<ObjPtr>& selected) const = 0;
    // The pen: an anchor added at p, and the newest anchor's handles pulled towards p (commit
    // stores them); the vertices to show. Nothing for other tools.
    virtual std::vector<CPointF> AddPenAnchor(const CPointF&) { return {}; }
    virtual std::vector<CPointF> PullPenHandles(const CPointF&, bool) { return {}; }
    // The pen: the newest anchor taken back (the press of a double click that ends the path).
    virtual void DropLastPenAnchor() {}
};

// Makes the drag tools.
class IStageDragFactory {
public:
    virtual ~IStageDragFactory() = default;
    // The creation tool of a shape tool, started at p; none for any other tool.
    virtual std::shared_ptr<IStageDrag> NewCreate(long tool, const CPointF& p) = 0;
    // The move of the selection from start.
    virtual std::shared_ptr<IStageDrag> NewMove(const CPointF& start, const Handles& handles) = 0;
    // The rotate, shear, stretch or scale of handle i from p.
    virtual std::shared_ptr<IStageDrag> NewFromHandle(const CPointF& p, int handle, const Handles& handles) = 0;
    // The move by a fixed offset (arrow keys).
    virtual std::shared_ptr<IStageDrag> NewNudge(const CPointF& offset) = 0;
    // The drag of handle point i alone (a line's end, a pen point); none when not offered.
    virtual std::shared_ptr<IStageDrag> NewLine(const CPointF&, int, const Handles&) { return nullptr; }
};

// The stage window, as the controller uses it.
class IStagePort {
public:
    virtual ~IStagePort() = default;
    virtual bool HasCapture() const = 0;
    virtual void CaptureMouse() = 0;
    // Releases the capture when the window holds it.
    virtual void ReleaseMouse() = 0;
    virtual void SetFocus() = 0;
    // Screen pixels per page unit.
    virtual double GetScreenScale() const = 0;
    // Shows what changed in the scene.
    virtual void Flush() = 0;
    // The key state now (WXK_SPACE, WXK_CONTROL).
    virtual bool IsKeyHeld(wxKeyCode key) const = 0;
    // The rubber band: on, it follows the pointer from its anchor and the window holds the
    // capture; off, it is gone and the capture released.
    virtual bool IsRectSelectMode() const = 0;
    virtual void SetRectSelectMode(bool on) = 0;
    // Anchors the band at the pixel (drawn again from there).
    virtual void SetBandAnchor(const wxPoint& pixel) = 0;
    virtual wxPoint BandAnchor() const = 0;
    // The band is done: the window drops its model.
    virtual void FinishBand(wxMouseEvent& event) = 0;
    // The pointer's position in window pixels now, and a pixel as a page point.
    virtual wxPoint PointerPixel() const = 0;
    virtual CPointF ToWorld(const wxPoint& pixel) const = 0;
    // The object under the pixel (topmost model; locked items count as nothing hit).
    virtual SHit HitTest(const wxPoint& pixel) = 0;
    // The unlocked objects whose models lie under the band, in drawing order.
    virtual std::vector<ObjPtr> ObjectsInBand(const wxRect& band) = 0;
    // The selection handle points; none while the selection shows no handles.
    virtual std::optional<Handles> HandlePoints() const = 0;
    // The drag outline of the tool at the page point; false when nothing was drawn.
    virtual bool DrawDragShapes(IStageDrag& drag, const CPointF& p) = 0;
    virtual void ResetDragShapes() = 0;
    // Hover highlight of the selection handles.
    virtual void UpdateHandleHover(const CPointF& p) = 0;
    // Opens the text item under the pixel; false when there is none.
    virtual bool EditTextAt(const wxPoint& pixel) = 0;
    // Scrolls so that the page point becomes the scroll position.
    virtual void ScrollTo(const CPointF& p) = 0;
    // The eyedropper at the pixel.
    virtual void PickColour(const wxPoint& pixel) = 0;
    // The paint bucket at the page point; the seed stack is the pencil's stroke list, empty
    // afterwards.
    virtual void FillBucket(const CPointF&, std::vector<CPointF>& stack) { stack.clear(); }
    virtual void ShowMessage(const wxString& text) = 0;
    // The pen gestures' shapes and cursors; none for a window that shows none.
    virtual IStagePen* Pen() { return nullptr; }
};

// The document and its view, as the controller uses them.
class IStageDocument {
public:
    virtual ~IStageDocument() = default;
    virtual long GetTool() const = 0;
    virtual void SetTool(long tool) = 0;
    virtual bool IsDrawRepeat() const = 0;
    // Opens a selection-change scope: the panes are told once when it is dropped.
    virtual std::shared_ptr<void> SelectionScope() = 0;
    virtual int GetLastClickPane() const = 0;
    virtual void SetLastClickPane(int pane) = 0;
    virtual bool HasSinglePage() const = 0;
    // The selected timeline objects.
    virtual std::vector<ObjPtr> Selected() const = 0;
    // Whether the object is a straight line or a motion unit of one.
    virtual bool IsStraightLine(const ObjPtr& object) const = 0;
    // A left press on an object's row: alone, toggled (Ctrl) or a range to it (Shift); none
    // selects the page with no timeline object.
    virtual void SelectOnPress(const ObjPtr& object, bool toggle, bool range) = 0;
    virtual void SelectSingle(const ObjPtr& object) = 0;
    // A right press: an unselected object alone, a selected one keeps the selection, none
    // empties the timeline selection.
    virtual void SelectOnRightPress(const ObjPtr& object) = 0;
    // Adds the object to the selection.
    virtual void AddToSelection(const ObjPtr& object) = 0;
    // The commands; each is one undo step. False when nothing was submitted.
    virtual bool SubmitNew(long id, const std::shared_ptr<CLuItem>& item) = 0;
    virtual bool SubmitReplace(long id, const NLuCommand::IItemModifier& modifier) = 0;
    virtual bool SubmitCopy(const CPointF& offset) = 0;
    // Whether copying the selection would put a second video on its page.
    virtual bool CopyWouldDuplicateVideo() const = 0;
};

// The gesture state machine of the stage.
class CStageController {
public:
    CStageController(IStagePort& port, IStageDocument* document, IStageDragFactory& drags);

    // The document side goes away with the view (null: every handler declines).
    void SetDocument(IStageDocument* document) { m_doc = document; }

    // Every mouse event with its page point; false when the event is to go on to the engine.
    bool DoMouseEvent(wxMouseEvent& event, const CPointF& p);
    bool DoLeftDownMouse(wxMouseEvent& event, const CPointF& p);
    bool DoLeftDownToCreate(wxMouseEvent& event, const CPointF& p);
    bool DoLeftDownToModify(wxMouseEvent& event, const CPointF& p);
    bool DoLeftDraggingMouse(wxMouseEvent& event, const CPointF& p, bool fromMouse);
    bool DoLeftUpMouse(wxMouseEvent& event, const CPointF& p);
    bool DoMovingMouse(wxMouseEvent& event, const CPointF& p);
    bool DoLeftDClickMouse(wxMouseEvent& event, const CPointF& p);
    bool DoRightDownMouse(wxMouseEvent& event, const CPointF& p);
    bool DoLeftUpToCreate(wxMouseEvent& event, const CPointF& p);
    bool DoLeftUpToSelect(wxMouseEvent& event, const CPointF& p);
    bool DoLeftUpToSelect2(wxMouseEvent& event, const CPointF& p);
    bool DoLeftUpToModify(wxMouseEvent& event, const CPointF& p);
    // A lost capture abandons the gesture: no command, no item, no band; the stroke starts
    // afresh.
    void OnMouseCaptureLost();
    // Any key makes the stage the pane the keys act on (as a press does); Escape ends a pen path;
    // arrows nudge the selection (Shift: 10); Ctrl passes keys on.
    // The event is skipped when it is to go on.
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    // Repeats the drag step at the pointer with the Shift state given.
    void ShiftDraggingMouse(bool shift);
    bool EndPenDrawing();

    // --- pen paths, anchors and line ends (StagePen.cpp) ---
    // The pen's press by pen state: a new path, an anchor added or the path closed on its
    // first anchor, an armed insertion or deletion (one command each).
    bool DoLeftDownToCreatePen(wxMouseEvent& event, const CPointF& p);
    // The pen's hover over the single selected pen item: arms deletion (state 3) or insertion
    // (state 2) and shows the matching cursor.
    bool DoMovingPen(const CPointF& p);
    // The hover of the direct-selection and convert tools: the control slot or anchor of the
    // single selected pen item under p (state 4), its glyph lit light green. False for any
    // other tool (whose hover is the selection handles'); true without a document.
    bool InModifyModeDirectSelect(const CPointF& p);
    // The direct-selection and convert presses on the selected object.
    bool DoLeftDownToModifyPen(wxMouseEvent& event, const CPointF& p, const ObjPtr& object);
    bool DoLeftDownToSwitchPoint(wxMouseEvent& event, const CPointF& p, const ObjPtr& object);
    // A press with a modify tool on a selected straight line (or motion unit of one): an end
    // grabbed, else a selection click whose inside test is the band around the line.
    bool DoLeftDownToModifyLine(wxMouseEvent& event, const CPointF& p, bool lineFlip);
    // The release of a pen-point or line-end drag: its one command.
    bool DoLeftUpToModifyPen(wxMouseEvent& event, const CPointF& p);
    const SPenEdit& PenEdit() const { return m_pen; }

    IStageDrag* Dragging() const { return m_pDragging.get(); }
    NPenPath::EPenState PenState() const { return m_nPenState; }
    // The stroke of the pencil (also the bucket's seed stack) and its counter.
    std::vector<CPointF>& StrokePoints() { return m_vPoints; }
    int& StrokeCount() { return m_nPointNum; }

private:
    IStageDrag* DraggingToCreate() const;
    IStageDrag* DraggingToModify() const;
    CPointF Snap(const CPointF& p) const { return m_pDragging ? m_pDragging->Snap(p) : p; }
    bool InSelectionFrame(const CPointF& p) const;
    // The press that selects (the inside test given): hit test, press record, selection.
    bool SelectionClick(wxMouseEvent& event, const CPointF& p, bool inside);
    // The pen drag step and release while a path is drawn; false when not the pen's.
    bool DoLeftDraggingPen(wxMouseEvent& event, const CPointF& p);
    bool DoLeftUpPen(wxMouseEvent& event, const CPointF& p);
    // A drag of a pen point or line end is under way.
    bool IsPointGesture() const;
    // Selects anchor index of the pen item: slots, handle lines and glyphs.
    void SelectAnchor(const ObjPtr& object, bool own);

    IStagePort& m_port;
    IStageDocument* m_doc;
    IStageDragFactory& m_drags;
    CLeftClicks m_clicks;
    std::shared_ptr<IStageDrag> m_pDragging;
    bool m_bDownOnObject = false;
    bool m_bDownInSelection = false;
    std::optional<wxPoint> m_oDownPixel;
    std::optional<CPointF> m_oDownPoint;
    NPenPath::EPenState m_nPenState = NPenPath::pen_Idle;
    bool m_bControlDown = false;
    bool m_bMouseDrag = false;
    std::vector<CPointF> m_vPoints;
    int m_nPointNum = 0;
    SPenEdit m_pen;
};

// --- handles ---
// Whether p lies closer than 7 screen pixels to the handle (scale below 1e-10 counts as it).
bool IsHandleHit(const CPointF& handle, const CPointF& p, double screenScale);
// The first handle 0 ... 7 under p.
std::optional<int> HandleNumberFromPoint(const std::optional<Handles>& handles, const CPointF& p, double screenScale);
// The end handle of a straight line under p: 0 then 4, or 2 then 6 when the line is flipped.
std::optional<int> LineHandleNumberFromPoint(const std::optional<Handles>& handles, const CPointF& p,
                                             double screenScale, bool flipped);
// One hover step over the eight handles: hovered[i] is whether handle i shows grey. The first
// handle that changes colour stops the hit tests of the rest, which are only turned back; so
// moving from one handle onto another greys the second one an event later. True when a
// colour changed.
bool HoverStep(const Handles& handles, const CPointF& p, double screenScale, std::array<bool, 8>& hovered);
// The offset, in page units, of the outline drawn beside the black one: one screen pixel.
double OutlineOffset(double screenScale);

// --- eyedropper ---
// The colour at page point p of an image of the visible stage whose top-left pixel shows page
// point origin: solid with alpha, opaque unless the pixel is transparent at 128. None when p
// lies outside the image.
std::optional<PICKER_COLOR_INFO> PickedColour(const wxImage& image, const CPointF& origin, const CPointF& p);
// Puts the picked colour into the options: the edge colour when its eyedropper box is checked;
// the fill colour (and the bucket's, solid) when the fill box is. A point outside the image
// changes nothing; without a valid image fill, edge and bucket become white.
void ApplyEyedropper(IDrawTool& options, const wxImage& image, const CPointF& origin, const CPointF& p);

}  // namespace NStageInput
