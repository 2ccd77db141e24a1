#pragma once
// The arithmetic of pen paths and straight-line ends on the stage, free of windows: the
// nodes of a pen item read in item units, the segment hit test, the hover over a selected
// path, inserting an anchor (a de Casteljau split for curves) and deleting one, re-fitting
// the item to its path, the point edits of the direct-selection and convert tools, the control
// slots and drag shapes they show, and the geometry of a line whose end is dragged.
//
// Nodes are read and written through the item's Bézier list (hundredths of item units); page
// points are the item matrix applied to item points. Every edit works on the object it is
// given (the command's copy of the item) and answers whether it changed it; an item whose
// matrix cannot be inverted, an index outside the path, or an object that is not a pen item
// leaves everything unchanged.

#include "toolbox/Geometry.h"
#include "toolbox/Matrix.h"

#include <array>
#include <optional>
#include <vector>

class CLuObj;

namespace NPenPath {

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

// Codes of a node's place in the path.
enum ENodeCode { code_Middle = 0, code_First = 1, code_Last = 2 };

// One node in item units; a control that is absent keeps its coordinates unused.
struct SNode {
    CPointF in;
    bool inPresent = false;
    CPointF anchor;
    // Set for an anchor made without handles.
    bool anchorFlag = true;
    CPointF out;
    bool outPresent = false;
    int code = code_Middle;
};
using Nodes = std::vector<SNode>;

// The item's nodes; none for an object without a Bézier list.
Nodes ReadNodes(const CLuObj& item);
// Replaces the item's list by the nodes.
void WriteNodes(CLuObj& item, const Nodes& nodes);

// Whether the segment from a to b is curved (either control of it present) and its point at t.
bool IsCurved(const SNode& a, const SNode& b);
CPointF SegmentPoint(const SNode& a, const SNode& b, double t);
// The ten parameters 0.1 ... 1.0 made by adding 0.1 up from 0.
const std::array<double, 10>& SampleSteps();
// The path as the pen tool samples it: each anchor, the ten curve points after it when its
// segment is curved, the last anchor at the end.
std::vector<CPointF> SamplePath(const Nodes& nodes);
// The box of the samples, its bounds taken in single precision; empty for none.
luwx::geom::CRectF SampleBox(const std::vector<CPointF>& samples);
// The nodes mapped onto the page by the matrix.
Nodes ToPage(const Nodes& nodes, const C2DMatrix& m);

// Whether p lies closer than 2.1 screen pixels to the segment from a to b (page points; a scale
// of 0 or less counts as 1). A segment of zero length is measured from a.
bool IsNearPointAndLine(const CPointF& p, const CPointF& a, const CPointF& b, double screenScale);

// The states of the stage's pen and point tools. From pen_InsertAnchor on the pointer is over
// the selected path.
enum EPenState {
    pen_Idle = 0,
    // A path is being drawn.
    pen_Drawing = 1,
    // A press inserts an anchor on the segment under the pointer.
    pen_InsertAnchor = 2,
    // A press deletes the anchor under the pointer.
    pen_DeleteAnchor = 3,
    // A point tool is over an anchor or handle of the selected path.
    pen_OverPoint = 4,
    // An anchor or handle is being dragged.
    pen_DraggingPoint = 5,
};

// What the pen's next click on the selected path will do.
struct SPenHover {
    // pen_DeleteAnchor the anchor at index; pen_InsertAnchor on the segment starting at index;
    // pen_Idle nothing.
    EPenState state = pen_Idle;
    int index = 0;
    // The split parameter, 99 for a straight segment.
    double param = 99.0;
    // The pointer minus the item position (page units).
    CPointF offset;
};
SPenHover HoverPen(const Nodes& nodes, const C2DMatrix& m, const CPointF& p, double screenScale);

// Inserts an anchor into the segment that starts at index (from 1): offset is the click minus
// the item position in page units; t the split parameter of a curved segment.
bool AddAnchorPoint(CLuObj& item, int index, double t, const CPointF& offset);
// Removes the anchor at index and re-fits the item; never below two anchors.
bool DeleteAnchorPoint(CLuObj& item, int index);
// Moves size, position and points so that the item's box is its path's box again and the path
// stays where it is on the page; nothing while both corners moved by 0.1 units or less.
bool RefitToPath(CLuObj& item);

// What a direct-selection drag moved.
enum EPointPart { part_Anchor = 0, part_PreviousOut = 1, part_In = 2, part_Out = 3, part_NextIn = 4 };
// The nodes with node index (from 1) edited for the page point: the anchor moved (its present
// controls with it), or a control put there with the opposite present control turned straight
// away from it, its length kept (unchanged while the control lies on the anchor). None when
// the drag changes nothing or the matrix cannot be inverted.
std::optional<Nodes> MovedPoint(const Nodes& nodes, const C2DMatrix& m, int index, int part, const CPointF& p);
// The node at index given the in-control under the page point and the out-control mirrored
// through the anchor, both present.
std::optional<Nodes> PulledHandles(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p);
// The node at index made a corner: both controls absent, coordinates kept.
std::optional<Nodes> Cornered(const Nodes& nodes, int index);
// Writes the nodes into the item and re-fits it.
bool ApplyNodes(CLuObj& item, const Nodes& nodes);

// The control points shown for the anchor at index (page points): slot 1 the previous
// anchor's out-control, 2 and 3 its own in- and out-control (only with own), 4 the next
// anchor's in-control. A slot without a control is absent at (−3000, −3000).
struct SHandleSlots {
    std::array<CPointF, 4> points;
    std::array<bool, 4> absent{{true, true, true, true}};
};
SHandleSlots HandleSlots(const Nodes& nodes, const C2DMatrix& m, int index, bool own);
// The handle lines shown with a selected anchor: I → W → O (with own), Wp → Op, Wn → In.
std::vector<std::vector<CPointF>> SelectionLines(const Nodes& nodes, const C2DMatrix& m, int index, bool own);

// One drag step's shapes: one line through the vertices and a control glyph at each glyph point.
struct SDragShape {
    std::vector<CPointF> vertices;
    std::vector<CPointF> glyphs;
};
// The anchor at index dragged to p.
SDragShape AnchorDragShape(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p);
// Its in-control (slot 2) or out-control (slot 3) dragged to p; nothing for the other slots.
SDragShape HandleDragShape(const Nodes& nodes, const C2DMatrix& m, int index, int slot, const CPointF& p);
// Symmetric handles pulled from the anchor, the in-control at p.
SDragShape ConvertDragShape(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p);

// --- straight lines ---
// What a line whose ends are s (fixed) and e (moving) gets: the box between them, its centre,
// the line flip (the line rising to the right on the page, exclusive-or the item's flip) and
// the length.
struct SLineEnds {
    CSizeF size;
    CPointF pos;
    bool lineFlip = false;
    double length = 0;
};
SLineEnds LineEndGeometry(const CPointF& s, const CPointF& e, bool flip);

}  // namespace NPenPath
