#pragma once
// The pen, direct-selection, convert-anchor and line-end gestures of the stage: what the
// controller keeps between their events (SPenEdit) and what it asks of the window for them
// (IStagePen: cursors, the shapes of a path being drawn, the selected anchor's handles, the
// drag shapes of a point or line end). The gestures themselves are CStageController members
// (StagePen.cpp); each finished gesture submits at most one command.

#include "canvas/PenPath.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class ILuObj;

namespace NStageInput {

using CPointF = luwx::geom::CPointF;

// The pen edit state: see the pen states of CStageController (0 idle, 1 drawing a path,
// 2 insertion armed, 3 deletion armed, 4 a point of the selected path under the pointer,
// 5 that point being dragged).
struct SPenEdit {
    // The point of the armed insertion's segment start, of the deletion, or under the pointer.
    int index = 0;
    // The armed insertion's split parameter (99 on a straight segment) and the pointer minus
    // the item position.
    double param = 99.0;
    CPointF offset;
    // The first anchor of the path being drawn.
    CPointF start;
    // The handle slot under the pointer (1 … 4), 0 for none, and the slots shown.
    int hoveredSlot = 0;
    NPenPath::SHandleSlots slots;
};

// Which point glyphs of the selected pen item show light green (under the pointer) rather than
// green: the four control slots, then the anchors in path order.
struct SPointLights {
    std::array<bool, 4> slots{};
    std::vector<bool> anchors;
};

// What one hover step over the points found: the control slot (1 … 4) or the anchor (1 … n)
// under the pointer, 0 for none; and whether a glyph changed colour.
struct SPointHover {
    int slot = 0;
    int anchor = 0;
    bool changed = false;
};

// One hover step over the shown control slots, then the anchors (page points). The first glyph
// that changes colour stops the hit tests of the rest, which are only turned back, and a change
// among the slots leaves the anchors for the next step: moving from one point straight onto a
// later one lights the second an event later. A point found also ends the search (the rest are
// turned back), so at most one glyph is lit and a slot is never paired with another anchor.
SPointHover PointHoverStep(const NPenPath::SHandleSlots& slots, const std::vector<CPointF>& anchors, const CPointF& p,
                           double screenScale, SPointLights& lights);

// The line flip of a straight line or of a motion unit (its own); false for anything else.
bool LineFlipOf(const std::shared_ptr<ILuObj>& object);

// The window side of the pen gestures.
class IStagePen {
public:
    virtual ~IStagePen() = default;
    // The pen cursor: 1 plain, 2 over a segment (adds), 3 over an anchor (deletes).
    virtual void SetPenCursor(int n) = 0;
    // A new path: every pen shape dropped, an anchor mark at the first anchor.
    virtual void StartPath(const CPointF& first) = 0;
    // The piece of a new anchor, kept until the path ends; the pulled handles dropped.
    virtual void AddPiece(const std::vector<CPointF>& vertices) = 0;
    // The handles being pulled and their piece, in place of the last ones shown.
    virtual void ShowPulledHandles(const std::vector<CPointF>& vertices) = 0;
    // The selected anchor's handle lines and the control glyphs of the four slots.
    virtual void ShowAnchorSelection(const std::vector<std::vector<CPointF>>& lines,
                                     const std::array<CPointF, 4>& slots) = 0;
    // One drag step of a point: its line and control glyphs, in place of the last ones.
    virtual void ShowPointDrag(const NPenPath::SDragShape& shape) = 0;
    // One drag step of a line end: the line from s to e, in place of the last one.
    virtual void ShowLineDrag(const CPointF& s, const CPointF& e) = 0;
    // The selected anchor's handles and glyphs gone.
    virtual void ResetAnchorSelection() = 0;
    // The path line and anchor glyphs of the selected pen item, built again.
    virtual void RefreshPenHandles() = 0;
    // The point glyphs' lights as shown; none while no anchor glyph is shown (the points are
    // then found all the same, and nothing is lit).
    virtual std::optional<SPointLights> PointLights() const = 0;
    // Each point glyph green, or light green where lit; the change is shown.
    virtual void SetPointLights(const SPointLights& lights) = 0;
};

}  // namespace NStageInput
