#pragma once
// The handle glyphs of the editing stage: small pictures at a constant size on screen that
// mark what the mouse can grab (the eight handles of the selection frame, the ends of a
// straight line, the anchors and control points of a pen path), and the makers that place
// them in a scene.
//
// A glyph is a list of units, each one quad strip in one colour, in glyph coordinates: screen
// pixels from the placing point, x to the right and y downward. The run glyphs (rotate, shear,
// stretch, line end) are made of their pictures, one unit per horizontal run of one colour;
// the square glyphs (scale, anchor) and the control point are given as vertices. The tables
// are built on first use and kept.
//
// A maker adds one model per unit to the canvas at depth −2, translated to the point and
// turned by the glyph's angle, coloured, and returns them in unit order. It does not record
// them anywhere, does not make them keep their size on screen and leaves them hit-testable:
// the caller does those steps.

#include "render3d/LU3DColor.h"
#include "toolbox/Geometry.h"

#include <array>
#include <vector>

class wxLU3DCanvas;
class wxLU3DModel;

namespace NHandleModelMakers {

using luwx::geom::CPointF;
using Handles = std::array<CPointF, 8>;

struct SHandleShapeUnit {
    wxLU3DColor colour;
    std::vector<CPointF> points;
};
using HandleShape = std::vector<SHandleShapeUnit>;

// Depth of the glyphs on the stage.
constexpr float GlyphZ = -2.0f;

const HandleShape& RotateHandleUnitShape();
const HandleShape& ShearHandleUnitShape();
const HandleShape& RescaleHandleUnitShape();
const HandleShape& ResizeHandleUnitShape();
const HandleShape& RepointHandleUnitShape();
const HandleShape& RemoveAnchorPointShape();
const HandleShape& RemoveHandlePointShape();

// The glyph of selection handle n (0 rotate, 1 and 7 shear, 3 and 5 stretch, any other the
// scale glyph) and its angle in radians worked out from the eight handle points: the rotate
// glyph turns with the edge from handle 0 to 2, shear and stretch glyphs lie along or across
// their edge, the scale glyph stays upright (and reads no point).
const HandleShape& HandleGlyph(int number);
double HandleGlyphAngle(const Handles& points, int number);

// Units of a picture: one row per line, 'W' white, 'K' black, any other character no unit;
// (originX, originY) is the column and row of the placing point (from 0).
HandleShape ShapeFromPicture(const std::vector<const char*>& rows, int originX, int originY);

// The models of the glyph at the point, turned by angle radians (see the header comment).
std::vector<wxLU3DModel*> PlaceGlyph(wxLU3DCanvas* canvas, const HandleShape& glyph, const CPointF& point,
                                     double angle);

std::vector<wxLU3DModel*> CreateHandleModel(wxLU3DCanvas* canvas, const CPointF& point, const Handles& points,
                                            int number);
// The line-end glyph, not turned; points and number are not read.
std::vector<wxLU3DModel*> CreateLineHandleModel(wxLU3DCanvas* canvas, const CPointF& point, const Handles& points,
                                                int number);
std::vector<wxLU3DModel*> CreateAnchorPointModel(wxLU3DCanvas* canvas, const CPointF& point);
std::vector<wxLU3DModel*> CreateHandlePointModel(wxLU3DCanvas* canvas, const CPointF& point);

}  // namespace NHandleModelMakers
