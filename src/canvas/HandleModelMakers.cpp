// The handle glyphs and their makers; see HandleModelMakers.h.

#include "canvas/HandleModelMakers.h"

#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/Wx3DHelper.h"

#include <cmath>
#include <cstring>

namespace NHandleModelMakers {

namespace {

const wxLU3DColor kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const wxLU3DColor kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kGreen(0.0f, 1.0f, 0.0f, 1.0f);
constexpr double kHalfPi = 1.5707963267948966;

// A square glyph: white 9 × 9 frame, a two-pixel ring in the ring colour, white centre.
HandleShape SquareGlyph(const wxLU3DColor& ring)
{
    // Each strip lists its vertices in pairs across its width, and the two ring strips repeat
    // their first pair at the end to close the loop. The units meet at 3.5 and 1.5 without
    // overlapping, which matters because they all lie at one depth.
    HandleShape shape;
    shape.push_back({kWhite,
                     {{4.5, 4.5},
                      {3.5, 3.5},
                      {-4.5, 4.5},
                      {-3.5, 3.5},
                      {-4.5, -4.5},
                      {-3.5, -3.5},
                      {4.5, -4.5},
                      {3.5, -3.5},
                      {4.5, 4.5},
                      {3.5, 3.5}}});
    shape.push_back({ring,
                     {{1.5, 1.5},
                      {3.5, 3.5},
                      {-1.5, 1.5},
                      {-3.5, 3.5},
                      {-1.5, -1.5},
                      {-3.5, -3.5},
                      {1.5, -1.5},
                      {3.5, -3.5},
                      {1.5, 1.5},
                      {3.5, 3.5}}});
    shape.push_back({kWhite, {{1.5, 1.5}, {-1.5, 1.5}, {1.5, -1.5}, {-1.5, -1.5}}});
    return shape;
}

// As y points downward here, a growing angle turns clockwise on screen.
double Atan2(const CPointF& v)
{
    return std::atan2(v.y, v.x);
}

}  // namespace

// Each row is cut into runs of equal characters, and a 'W' or 'K' run becomes one quad. Rows may
// differ in length but must be terminated strings.
HandleShape ShapeFromPicture(const std::vector<const char*>& rows, int originX, int originY)
{
    HandleShape shape;
    for (size_t row = 0; row < rows.size(); ++row) {
        const char* line = rows[row];
        const int length = static_cast<int>(std::strlen(line));
        // The cast comes before the subtraction because row is unsigned: 0 - 3 would wrap round
        // instead of giving -3.
        const double y = static_cast<double>(row) - originY;
        for (int start = 0; start < length;) {
            const char c = line[start];
            int end = start;
            while (end + 1 < length && line[end + 1] == c)
                ++end;
            if (c == 'W' || c == 'K') {
                // A cell is centred on whole coordinates, hence the half pixel on both sides. For
                // the row "--WWW--" with origin column 3, the run covers columns 2 to 4 and
                // reaches from -1.5 to 1.5.
                const double left = start - originX - 0.5;
                const double right = end - originX + 0.5;
                // Quad strip order: the two left vertices, then the two right ones. Going round
                // the outline instead would twist the quad.
                shape.push_back({c == 'W' ? kWhite : kBlack,
                                 {{left, y - 0.5}, {left, y + 0.5}, {right, y - 0.5}, {right, y + 0.5}}});
            }
            start = end + 1;
        }
    }
    return shape;
}

const HandleShape& RotateHandleUnitShape()
{
    // The origin (8, 8) is the middle of the small ring in the picture, not of the whole picture,
    // so the ring sits on the handle and the arc swings around it when the glyph is turned.
    static const HandleShape shape =
        ShapeFromPicture({"---------WKW--", "------WWWWKKW-", "----WWWKKKKKKW", "----WKKWWWKKW-", "---WKWW--WKW--",
                          "--WKW--WWWW---", "--WKW-WKKKW---", "-WKW-WKWWWKW--", "-WKW-WKWWWKW--", "WWKWWWKWWWKW--",
                          "KKKKKWWKKKW---", "WKKKW--WWW----", "-WKW----------", "--W-----------"},
                         8, 8);
    return shape;
}

const HandleShape& ShearHandleUnitShape()
{
    // Drawn upright, 9 wide and 11 high, with the origin in the middle cell. HandleGlyphAngle
    // counts on the arrows pointing up and down.
    static const HandleShape shape =
        ShapeFromPicture({"----W----", "---WKW---", "--WKKKW--", "-WKKWKKW-", "WKKWWWKKW", "WWWWWWWWW", "WKKWWWKKW",
                          "-WKKWKKW-", "--WKKKW--", "---WKW---", "----W----"},
                         4, 5);
    return shape;
}

const HandleShape& RescaleHandleUnitShape()
{
    // Must keep the same upright position as the shear picture, since both get the quarter turn in
    // HandleGlyphAngle.
    static const HandleShape shape =
        ShapeFromPicture({"----W----", "---WKW---", "--WKKKW--", "-WKKKKKW-", "WKKKKKKKW", "WWWWWWWWW", "WKKKKKKKW",
                          "-WKKKKKW-", "--WKKKW--", "---WKW---", "----W----"},
                         4, 5);
    return shape;
}

const HandleShape& ResizeHandleUnitShape()
{
    static const HandleShape shape = SquareGlyph(kBlack);
    return shape;
}

const HandleShape& RepointHandleUnitShape()
{
    static const HandleShape shape =
        ShapeFromPicture({"--WWW--", "-WKKKW-", "WKWWWKW", "WKWWWKW", "WKWWWKW", "-WKKKW-", "--WWW--"}, 3, 3);
    return shape;
}

const HandleShape& RemoveAnchorPointShape()
{
    static const HandleShape shape = SquareGlyph(kGreen);
    return shape;
}

const HandleShape& RemoveHandlePointShape()
{
    // The square reaches from 0 to 3 in x and from -0.5 to 2.5 in y, so it is not centred on the
    // placing point.
    static const HandleShape shape = {{kGreen, {{3.0, 2.5}, {0.0, 2.5}, {3.0, -0.5}, {0.0, -0.5}}}};
    return shape;
}

// The grouping of numbers matches CDraggingFromRectPoint::New and HandleGlyphAngle; a change in
// one needs the same change in the others, or a handle shows a glyph that does not fit its tool or
// its angle.
const HandleShape& HandleGlyph(int number)
{
    switch (number) {
    case 0:
        return RotateHandleUnitShape();
    case 1:
    case 7:
        return ShearHandleUnitShape();
    case 3:
    case 5:
        return RescaleHandleUnitShape();
    default:
        return ResizeHandleUnitShape();
    }
}

double HandleGlyphAngle(const Handles& p, int number)
{
    switch (number) {
    case 0:
        return Atan2(p[2] - p[0]);
    case 1:
    case 7:
        // Takes the direction between the two neighbouring corners; adding 7 instead of
        // subtracting 1 keeps the index from going negative for 0. The quarter turn lays the
        // upright arrows along the edge. Which corner comes first does not show, as the picture
        // looks the same after a half turn.
        return Atan2(p[(number + 7) % 8] - p[(number + 1) % 8]) + kHalfPi;
    case 3:
    case 5:
        // The direction from the opposite handle to this one, plus a quarter turn for the upright
        // picture: on an unturned frame with handle 3 to the right of 7 the angle is 0 + 90
        // degrees, and the arrows point left and right.
        return Atan2(p[number] - p[(number + 4) % 8]) + kHalfPi;
    default:
        return 0.0;
    }
}

std::vector<wxLU3DModel*> PlaceGlyph(wxLU3DCanvas* canvas, const HandleShape& glyph, const CPointF& point, double angle)
{
    std::vector<wxLU3DModel*> models;
    // Without a canvas the list is empty, which looks to the caller like a glyph with no units.
    if (!canvas)
        return models;
    wxLU3DMatrix translate;
    translate.LoadTranslate(wxLU3DVector(static_cast<float>(point.x), static_cast<float>(point.y), GlyphZ));
    wxLU3DMatrix rotate;
    rotate.LoadRotate(static_cast<float>(angle), wxLU3DVector(0.0f, 0.0f, 1.0f));
    // The glyph is turned about its own origin first and then moved. In the other order the
    // placing point itself would swing around the scene's origin.
    const wxLU3DMatrix matrix = translate * rotate;
    for (const SHandleShapeUnit& unit : glyph) {
        // A fresh array for each unit keeps the strips separate. The vertices are given depth 0,
        // and GlyphZ comes in through the matrix.
        wxLU3DCanvas::PointArray vertices;
        lulib::wx3dhelper::push_back_vertex add(&vertices, 0.0f);
        for (const CPointF& p : unit.points)
            add(p);
        wxLU3DModel* model = canvas->AddQuadStripModel(vertices);
        // A unit whose model could not be made is skipped, so the result can be shorter than the
        // glyph and an index in it need not match the unit's index.
        if (!model)
            continue;
        canvas->SetModelColor(model, unit.colour);
        canvas->SetModelMatrix(model, matrix);
        models.push_back(model);
    }
    return models;
}

std::vector<wxLU3DModel*> CreateHandleModel(wxLU3DCanvas* canvas, const CPointF& point, const Handles& points,
                                            int number)
{
    // The point only places the glyph, while the eight handles only decide its angle, so both must
    // come from the same state of the frame.
    return PlaceGlyph(canvas, HandleGlyph(number), point, HandleGlyphAngle(points, number));
}

// The parameter list equals that of CreateHandleModel, so one function type fits both makers.
std::vector<wxLU3DModel*> CreateLineHandleModel(wxLU3DCanvas* canvas, const CPointF& point, const Handles&, int)
{
    return PlaceGlyph(canvas, RepointHandleUnitShape(), point, 0.0);
}

std::vector<wxLU3DModel*> CreateAnchorPointModel(wxLU3DCanvas* canvas, const CPointF& point)
{
    return PlaceGlyph(canvas, RemoveAnchorPointShape(), point, 0.0);
}

std::vector<wxLU3DModel*> CreateHandlePointModel(wxLU3DCanvas* canvas, const CPointF& point)
{
    return PlaceGlyph(canvas, RemoveHandlePointShape(), point, 0.0);
}

}  // namespace NHandleModelMakers
