// The handle glyph tables and their angles: each run glyph painted back from its units gives
// exactly its picture, with the unit counts and colours the stage's design gives; the square
// glyphs' vertices; the off-centre control point; angles of a plain and a turned frame.

#include "canvas/HandleModelMakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace handle_glyph_test {

using namespace NHandleModelMakers;

namespace {

constexpr double kPi = 3.14159265358979323846;

// One glyph as text: W is a white pixel, K a black one and '-' a pixel the glyph leaves unpainted.
// The table is held as a function, so it is fetched only when the test calls it.
struct SPicture {
    const char* name;
    const HandleShape& (*table)();
    // The picture's cells count from 0, while unit coordinates count from the placing point, which
    // is the centre of this cell. For shear, with origin (4, 5), the top row therefore starts at y
    // = 0 - 5 - 0.5 = -5.5.
    int originX, originY;  // column and row of the placing point
    std::vector<std::string> rows;
    // A unit is one horizontal run of a single colour, so units is white plus black. The line end
    // rows hold 1, 3, 5, 5, 5, 3 and 1 runs, which makes 23: 15 white and 8 black.
    int units, white, black;
};

const std::vector<SPicture>& Pictures()
{
    static const std::vector<SPicture> pictures = {
        {"rotate",
         RotateHandleUnitShape,
         8,
         8,
         {"---------WKW--", "------WWWWKKW-", "----WWWKKKKKKW", "----WKKWWWKKW-", "---WKWW--WKW--", "--WKW--WWWW---",
          "--WKW-WKKKW---", "-WKW-WKWWWKW--", "-WKW-WKWWWKW--", "WWKWWWKWWWKW--", "KKKKKWWKKKW---", "WKKKW--WWW----",
          "-WKW----------", "--W-----------"},
         65,
         42,
         23},
        {"shear",
         ShearHandleUnitShape,
         4,
         5,
         {"----W----", "---WKW---", "--WKKKW--", "-WKKWKKW-", "WKKWWWKKW", "WWWWWWWWW", "WKKWWWKKW", "-WKKWKKW-",
          "--WKKKW--", "---WKW---", "----W----"},
         35,
         23,
         12},
        {"stretch",
         RescaleHandleUnitShape,
         4,
         5,
         {"----W----", "---WKW---", "--WKKKW--", "-WKKKKKW-", "WKKKKKKKW", "WWWWWWWWW", "WKKKKKKKW", "-WKKKKKW-",
          "--WKKKW--", "---WKW---", "----W----"},
         27,
         19,
         8},
        {"line end",
         RepointHandleUnitShape,
         3,
         3,
         {"--WWW--", "-WKKKW-", "WKWWWKW", "WKWWWKW", "WKWWWKW", "-WKKKW-", "--WWW--"},
         23,
         15,
         8},
    };
    return pictures;
}

// A colour other than opaque white or black gives '?', a letter found in no picture, so the
// comparison of the repainted rows fails on it.
char Letter(const wxLU3DColor& c)
{
    if (c == wxLU3DColor(1, 1, 1, 1))
        return 'W';
    if (c == wxLU3DColor(0, 0, 0, 1))
        return 'K';
    return '?';
}

bool Near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// The frame (0, 0, 100, 50) turned by the angle about the origin: corners and edge middles
// clockwise from the top-left.
Handles Frame(double angle)
{
    // The index is the handle number: even numbers are corners, odd ones edge middles. With y
    // growing downwards a positive angle turns clockwise: a quarter turn takes (100, 0) to (0,
    // 100).
    const CPointF plain[8] = {{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}, {50, 50}, {0, 50}, {0, 25}};
    Handles points;
    for (int i = 0; i < 8; ++i)
        points[i] = CPointF(plain[i].x * std::cos(angle) - plain[i].y * std::sin(angle),
                            plain[i].x * std::sin(angle) + plain[i].y * std::cos(angle));
    return points;
}

}  // namespace

TEST(HandleGlyphs, EveryRunGlyphPaintsBackItsPictureOneMaximalRunPerUnitInReadingOrder)
{
    for (const SPicture& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        const HandleShape& shape = picture.table();
        const int height = static_cast<int>(picture.rows.size());
        const int width = static_cast<int>(picture.rows[0].size());
        // Starts blank, so a pixel that no unit paints stays '-' and must be '-' in the picture as
        // well.
        std::vector<std::string> painted(height, std::string(width, '-'));
        int white = 0, black = 0;
        // Both start before the first cell, so a first unit at row 0, column 0 still passes the
        // order check.
        int lastRow = -1, lastRight = -1;
        for (const SHandleShapeUnit& unit : shape) {
            // Stops the test before the four corners are indexed below.
            ASSERT_EQ(unit.points.size(), 4u);
            const CPointF& tl = unit.points[0];
            // (left, top), (left, bottom), (right, top), (right, bottom), one pixel high.
            ASSERT_TRUE(Near(unit.points[1].x, tl.x) && Near(unit.points[1].y, tl.y + 1));
            ASSERT_TRUE(Near(unit.points[2].y, tl.y) && Near(unit.points[3].y, tl.y + 1));
            ASSERT_TRUE(Near(unit.points[3].x, unit.points[2].x));
            // Pixel n covers n - 0.5 to n + 0.5, so half a pixel is added to a left or top edge
            // and taken from a right edge to reach the pixel's centre. The first W of rotate, in
            // column 9, runs from x = 0.5 to 1.5: both edges give 1, and adding the origin 8 gives
            // column 9.
            const int row = static_cast<int>(std::lround(tl.y + 0.5)) + picture.originY;
            const int first = static_cast<int>(std::lround(tl.x + 0.5)) + picture.originX;
            const int last = static_cast<int>(std::lround(unit.points[2].x - 0.5)) + picture.originX;
            // Must come before the painting loop, which indexes the rows with these values.
            ASSERT_TRUE(row >= 0 && row < height && first >= 0 && last < width && first <= last);
            ASSERT_TRUE(row > lastRow || (row == lastRow && first > lastRight)) << "order at row " << row;
            const char letter = Letter(unit.colour);
            (letter == 'W' ? white : black) += 1;
            for (int x = first; x <= last; ++x) {
                ASSERT_EQ(painted[row][x], '-') << "overlap at " << x << "," << row;
                painted[row][x] = letter;
            }
            // Maximal: the run does not continue into a neighbour of the same colour.
            if (first > 0) {
                // Compared with the expected picture, not the painted one, because the units to
                // the right have not been painted yet.
                EXPECT_NE(picture.rows[row][first - 1], letter) << row;
            }
            if (last + 1 < width) {
                EXPECT_NE(picture.rows[row][last + 1], letter) << row;
            }
            lastRow = row;
            lastRight = last;
        }
        EXPECT_EQ(painted, picture.rows);
        EXPECT_EQ(static_cast<int>(shape.size()), picture.units);
        EXPECT_EQ(white, picture.white);
        EXPECT_EQ(black, picture.black);
    }
}

TEST(HandleGlyphs, SquareGlyphsAreAWhiteFrameARingAndAWhiteCentre)
{
    // The points alternate between the outer square at 4.5 and the inner one at 3.5, corner by
    // corner, and the first pair is repeated to close the band. Halves are exact in binary, so the
    // vertices can be compared with plain equality.
    const std::vector<CPointF> frame = {{4.5, 4.5},   {3.5, 3.5},  {-4.5, 4.5}, {-3.5, 3.5}, {-4.5, -4.5},
                                        {-3.5, -3.5}, {4.5, -4.5}, {3.5, -3.5}, {4.5, 4.5},  {3.5, 3.5}};
    // Fills the band from 1.5 to 3.5, so it meets the frame and the centre without gap or overlap.
    // Here the inner point of each pair comes first.
    const std::vector<CPointF> ring = {{1.5, 1.5},   {3.5, 3.5},  {-1.5, 1.5}, {-3.5, 3.5}, {-1.5, -1.5},
                                       {-3.5, -3.5}, {1.5, -1.5}, {3.5, -3.5}, {1.5, 1.5},  {3.5, 3.5}};
    const std::vector<CPointF> centre = {{1.5, 1.5}, {-1.5, 1.5}, {1.5, -1.5}, {-1.5, -1.5}};
    struct {
        const char* name;
        const HandleShape& shape;
        // The one thing that differs between the two glyphs: black for scale, green for anchor.
        wxLU3DColor ringColour;
    } glyphs[] = {{"scale", ResizeHandleUnitShape(), {0, 0, 0, 1}}, {"anchor", RemoveAnchorPointShape(), {0, 1, 0, 1}}};
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.name);
        ASSERT_EQ(g.shape.size(), 3u);
        EXPECT_EQ(g.shape[0].points, frame);
        EXPECT_EQ(g.shape[1].points, ring);
        EXPECT_EQ(g.shape[2].points, centre);
        EXPECT_TRUE(g.shape[0].colour == wxLU3DColor(1, 1, 1, 1));
        EXPECT_TRUE(g.shape[1].colour == g.ringColour);
        EXPECT_TRUE(g.shape[2].colour == wxLU3DColor(1, 1, 1, 1));
    }
}

TEST(HandleGlyphs, ControlPointGlyphLiesRightOfAndBelowItsPoint)
{
    const HandleShape& shape = RemoveHandlePointShape();
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_TRUE(shape[0].colour == wxLU3DColor(0, 1, 0, 1));
    // A square of side 3 that spans x from 0 to 3 and y from -0.5 to 2.5, so it is not centred on
    // the point.
    const std::vector<CPointF> square = {{3, 2.5}, {0, 2.5}, {3, -0.5}, {0, -0.5}};
    EXPECT_EQ(shape[0].points, square);
}

TEST(HandleGlyphs, AnglesFollowTheFrameEdgesAndScaleGlyphsStayUpright)
{
    struct {
        double frame;
        // Indexed by handle number, in radians kept within one turn: handle 1 goes from 3π/2 to 2π
        // in the quarter turn, which is written as 0.
        double angles[8];
    } cases[] = {
        // Unturned: rotate upright, shear along its edge, stretch across it.
        {0, {0, 3 * kPi / 2, 0, kPi / 2, 0, kPi, 0, kPi}},
        // Turned a quarter: rotate and stretch/shear turn with it, scale glyphs do not.
        {kPi / 2, {kPi / 2, 0, 0, kPi, 0, 3 * kPi / 2, 0, 3 * kPi / 2}},
    };
    for (const auto& c : cases) {
        const Handles points = Frame(c.frame);
        for (int n = 0; n < 8; ++n) {
            // Equal as turns: the same cosine and sine.
            const double angle = HandleGlyphAngle(points, n);
            // Cosine and sine are both needed: the cosine alone would take π/2 for 3π/2.
            EXPECT_NEAR(std::cos(angle), std::cos(c.angles[n]), 1e-9) << "frame " << c.frame << " handle " << n;
            EXPECT_NEAR(std::sin(angle), std::sin(c.angles[n]), 1e-9) << "frame " << c.frame << " handle " << n;
        }
    }
    // A number outside 0..7 is the upright scale glyph.
    EXPECT_EQ(HandleGlyphAngle(Frame(1.0), 9), 0.0);
    // Addresses are compared, so HandleGlyph must return a reference to the very table its maker
    // function returns, not an equal copy.
    EXPECT_EQ(&HandleGlyph(9), &ResizeHandleUnitShape());
    EXPECT_EQ(&HandleGlyph(0), &RotateHandleUnitShape());
    EXPECT_EQ(&HandleGlyph(7), &ShearHandleUnitShape());
    EXPECT_EQ(&HandleGlyph(3), &RescaleHandleUnitShape());
}

}  // namespace handle_glyph_test
