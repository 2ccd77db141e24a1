#pragma once
// The plain arithmetic of the editing stage, kept apart from any window so that it can be
// checked without one: the world rectangle around a page and the size automatic fit keeps
// visible, the grid lines over the world, the vertical scroll of a wheel turn, the drawing
// tools that edit rather than create, the corner order of rectangle models, the place of a
// keyboard-invoked menu, and the kind of a straight line by its unscaled size.
//
// None of these fails: a grid step of 0 or less gives no lines, a screen scale of 0 or less
// counts as 1.

#include "resources/CommandIds.h"
#include "toolbox/Geometry.h"

#include <optional>
#include <vector>
#include <wx/gdicmn.h>

namespace NStage {

using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeI;

// The page and three page widths and heights on every side: (−3w, −3h, 7w, 7h).
CRectF WorldRectForPage(const CSizeI& pageSize);
// The page size plus 50 each way; (100, 100) without a page owner.
wxSize SizeToFit(const std::optional<CSizeI>& pageSize);

// The grid over the world rectangle as pairs of segment ends, vertical lines first, each on a
// multiple of the step (measured from the page's top-left corner, the world origin). A step of
// 0 or less in either direction gives no lines at all.
std::vector<CPointF> GridSegments(const CRectF& world, double stepX, double stepY);

// How far (world units) one wheel event moves the vertical scroll position: the rotation in
// notches (rotation ÷ delta; a delta of 0 or less counts the rotation itself as notches),
// divided by the screen scale (0 or less counts as 1), times 5, truncated toward zero. A
// positive answer scrolls up (the position decreases by it).
int WheelScrollStep(int rotation, int delta, float screenScale);

// Where a context menu opens on a window of the given client size: the click's client
// position, or for a menu asked for from the keyboard the window's centre (halves truncated).
wxPoint ContextMenuPosition(const wxPoint& clientPosition, bool fromKeyboard, const wxSize& clientSize);

// The four corners of r: top-left, top-right, bottom-right, bottom-left.
std::vector<CPointF> RectangleCorners(const CRectF& r);
// A quad strip filling the band between rectangles a and b: a0, b0, a1, b1, a2, b2, a3, b3,
// a0, b0, the corners in the order of RectangleCorners.
std::vector<CPointF> RectangleEdgeStrip(const CRectF& a, const CRectF& b);
// The shade around a page of the given size: the band from the page out to ±1 000 000.
std::vector<CPointF> ShadeStrip(double pageWidth, double pageHeight);

// The orientation kind of a straight line by its unscaled size, the first handle its end
// glyphs start from: 1 (vertical, width ≤ 1), 3 (horizontal, height ≤ 1), 0 (slanted).
int LineOrientationKind(double width, double height);
// The handle numbers that show a straight line's end glyphs: from first (when not 0), else
// from 2 with the line flip or 0 without, in steps of 4 below 8.
std::vector<int> LineHandleNumbers(bool lineFlip, int first);

}  // namespace NStage
