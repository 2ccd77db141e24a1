// Shapes as records: the rectangle's and oval's outlines, fills and gradient matrices, the
// polygons with their closing edges and sub-paths, bitmap fills and the no-shape object.

#include "WriterTestKit.h"

#include "swfwriters/SwfPolygon.h"
#include "swfwriters/SwfShape.h"

#include "swfkit/DefineBits.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

// The DefineShape3 of the shape, written into a fresh SWF 9 movie.
std::shared_ptr<CDefineShape3> Definition(luSwfShape& shape, TSwfRecords* all = nullptr)
{
    // The movie lives only for this call. The caller keeps the definition through its shared
    // pointer, and since every call starts a new movie, ids from one call say nothing about those
    // of another.
    luSwfMovie movie(false, false, 0, 90);
    TSwfRecords records;
    shape.WriteDefine(records, movie, 0);
    // Hands back the other records written along with the shape, such as the picture a bitmap fill
    // needs, so that a test can check their order.
    if (all)
        *all = records;
    return OnlyRecord<CDefineShape3>(records);
}

// Turns a record into one line of text, so that a whole path can be compared in one expectation
// and a failure is readable. Edges print relative distances, a curve its control point and then
// its anchor from there; a move prints an absolute position.
std::string Describe(const TShapeRecord& record)
{
    if (const auto* e = std::get_if<SStraightEdge>(&record))
        return "line " + std::to_string(e->dx) + " " + std::to_string(e->dy);
    if (const auto* c = std::get_if<SCurvedEdge>(&record))
        return "curve " + std::to_string(c->controlDx) + " " + std::to_string(c->controlDy) + " " +
               std::to_string(c->anchorDx) + " " + std::to_string(c->anchorDy);
    // The edge kinds have to be tried first: std::get throws when the variant holds another
    // alternative.
    const auto& s = std::get<SStyleChange>(record);
    std::string text = "move";
    if (s.moveTo)
        text += " " + std::to_string(s.moveTo->x) + " " + std::to_string(s.moveTo->y);
    // The two fill slots are printed apart because the shapes differ in them: rectangles and
    // polygons fill through slot 1, the oval through slot 0. A slot that is not set prints
    // nothing, which differs from a slot set to 0.
    if (s.fillStyle0)
        text += " fill0=" + std::to_string(*s.fillStyle0);
    if (s.fillStyle1)
        text += " fill1=" + std::to_string(*s.fillStyle1);
    // Prints only how many styles the new list holds; their contents do not show in the text, so a
    // test that cares about them must look at the record.
    if (s.newFillStyles)
        text += " new styles " + std::to_string(s.newFillStyles->size());
    return text;
}

std::vector<std::string> Describe(const std::vector<TShapeRecord>& records)
{
    std::vector<std::string> text;
    for (const auto& r : records)
        text.push_back(Describe(r));
    return text;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(SwfShape, TheRectangleIsAMoveToItsCornerAndFourSides)
{
    // Coordinates are in twips, 20 to a pixel, so this is 100 x 50 pixels.
    luSwfRectangle rect(0, 0, 2000, 1000);
    const auto shape = Definition(rect);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ShapeId(), 1);
    EXPECT_EQ(shape->Bounds().xMax, 2000);
    EXPECT_EQ(shape->Bounds().yMax, 1000);
    // The fourth side is written out as well: the distances add up to zero, which brings the path
    // back to its corner.
    EXPECT_EQ(Describe(shape->Records()),
              (Lines{"move 0 0 fill1=1", "line 2000 0", "line 0 1000", "line -2000 0", "line 0 -1000"}));
    ASSERT_EQ(shape->FillStyles().size(), 1u);
    EXPECT_EQ(shape->FillStyles()[0].type, EFillType::Solid);
    EXPECT_EQ(shape->FillStyles()[0].color, (SColor{0, 0, 0, 255}));  // opaque black until set
}

TEST(SwfShape, TheOvalIsEightTruncatedCurvesThatCloseExactly)
{
    // The arguments are two opposite corners, not a position and a size.
    luSwfOval oval(-1000, -500, 1000, 500);
    const auto shape = Definition(oval);
    ASSERT_NE(shape, nullptr);
    // W = 2000, H = 1000: start (−1000 + 1707, −500 + 853.5) → (707, 353); aW = 293, aH = 146.5 → 146,
    // bW = 414, bH = 207.
    EXPECT_EQ(Describe(shape->Records()),
              (Lines{"move 707 353 fill0=1", "curve -293 146 -414 0", "curve -414 0 -293 -146",
                     "curve -293 -146 0 -207", "curve 0 -207 293 -146", "curve 293 -146 414 0", "curve 414 0 293 146",
                     "curve 293 146 0 207", "curve 0 207 -293 146"}));

    // An odd size: the truncated products still add up to a closed path.
    luSwfOval odd(0, 0, 333, 777);
    int x = 0, y = 0;
    for (const auto& r : Definition(odd)->Records())
        if (const auto* c = std::get_if<SCurvedEdge>(&r)) {
            x += c->controlDx + c->anchorDx;
            y += c->controlDy + c->anchorDy;
        }
    // Every truncated distance occurs equally often with either sign, so the rounding cancels out.
    // In the oval above, x has -293 and 293 four times each and -414 and 414 twice each. The
    // starting move plays no part in the sum, as it is a position.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(SwfShape, ANewSolidColourIsWrittenAgainUnderANewIdInTheNextFrame)
{
    luSwfMovie movie(false, false, 0, 90);
    auto rect = std::make_shared<luSwfRectangle>(0, 0, 200, 100);
    // The result tells whether the colour changed. A new rectangle is opaque black, so red counts
    // as a change.
    EXPECT_TRUE(rect->SetSolidFill(SColor{255, 0, 0, 255}));
    movie.Frame(0)->AddObject(rect, 0);

    EXPECT_FALSE(rect->SetSolidFill(SColor{255, 0, 0, 255}));
    movie.Frame(1)->AddObject(rect, 1);
    // The same red leaves the definition of frame 0 in force, and this frame only places it again.
    EXPECT_EQ(TagsOf(movie.Frame(1)->Records()), (std::vector<int>{kTagPlaceObject3}));

    EXPECT_TRUE(rect->SetSolidFill(SColor{255, 0, 0, 128}));  // alpha alone differs
    movie.Frame(2)->AddObject(rect, 2);
    const TSwfRecords& records = movie.Frame(2)->Records();
    // The definition has to come before the placement that refers to its id.
    ASSERT_EQ(TagsOf(records), (std::vector<int>{kTagDefineShape3, kTagPlaceObject3}));
    const auto shape = std::dynamic_pointer_cast<CDefineShape3>(records[0]);
    EXPECT_EQ(shape->ShapeId(), 2);
    EXPECT_EQ(shape->FillStyles()[0].color, (SColor{255, 0, 0, 128}));
    // A character id stands for one definition throughout an SWF file, so the changed shape gets
    // id 2 and the placement must name that one instead of 1.
    EXPECT_EQ(std::dynamic_pointer_cast<CPlaceObject3>(records[1])->Placement().characterId, 2);
}

TEST(SwfShape, GradientMatricesMapTheGradientSquareOntoThePixels)
{
    struct Case {
        const char* name;
        bool linear;
        double a, b, c, d;  // linear: x1, y1, x2, y2; radial: cx, cy, radius
        SMatrix expected;
    };
    // Linear: s = length × 20 / 32768, turned by the angle, centred between the points.
    // Radial: s = radius × 20 / 16384 around the centre.
    const double s100 = 2000.0 / 32768;
    // The shorter gradient: 50 pixels x 20 = 1000 twips.
    const double s50 = 1000.0 / 32768;
    // The fill's points are in pixels, the translations in twips. The turned case has its centre
    // at (10, 35), hence 200 and 700; at 90° the cosine clears both scales and the sine leaves s50
    // and -s50 in the skews. The radial case has no use for d.
    const Case cases[] = {
        {"linear (0, 0) to (100, 0)", true, 0, 0, 100, 0, SMatrix{s100, s100, 0, 0, 1000, 0}},
        {"linear (10, 10) to (10, 60), turned 90°", true, 10, 10, 10, 60, SMatrix{0, 0, s50, -s50, 200, 700}},
        {"radial at (50, 40) of radius 100", false, 50, 40, 100, 0,
         SMatrix{2000.0 / 16384, 2000.0 / 16384, 0, 0, 1000, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        luSwfRectangle rect(0, 0, 2000, 2000);
        const std::vector<SGradientRecord> stops{{0, SColor{255, 0, 0, 255}}, {255, SColor{0, 0, 255, 255}}};
        if (c.linear)
            rect.SetLinearFill(stops, c.a, c.b, c.c, c.d);
        else
            rect.SetRadialFill(stops, c.a, c.b, c.c);
        // Taken as a copy, because the pointer returned by Definition is gone at the end of this
        // statement and a reference could outlive the shape.
        const SFillStyle fill = Definition(rect)->FillStyles().at(0);
        EXPECT_EQ(fill.type, c.linear ? EFillType::LinearGradient : EFillType::RadialGradient);
        EXPECT_EQ(fill.gradient.size(), 2u);
        // Scales and skews get a tolerance since the cosine of 90° comes out in doubles as about
        // 6e-17, not 0.
        EXPECT_NEAR(fill.matrix.scaleX, c.expected.scaleX, 1e-12);
        EXPECT_NEAR(fill.matrix.scaleY, c.expected.scaleY, 1e-12);
        EXPECT_NEAR(fill.matrix.rotateSkew0, c.expected.rotateSkew0, 1e-12);
        EXPECT_NEAR(fill.matrix.rotateSkew1, c.expected.rotateSkew1, 1e-12);
        EXPECT_EQ(fill.matrix.translateX, c.expected.translateX);
        EXPECT_EQ(fill.matrix.translateY, c.expected.translateY);
    }
}

TEST(SwfShape, AlphaIsPlacedAsAnAlphaMultiplier)
{
    for (const int alpha : {255, 128, 0}) {
        SCOPED_TRACE(alpha);
        // At target 70 the placement is a CPlaceObject2, while the movies at 90 in these tests
        // place with CPlaceObject3.
        luSwfMovie movie(false, false, 0, 70);
        auto rect = std::make_shared<luSwfRectangle>(0, 0, 20, 20);
        rect->SetAlpha(alpha);
        // The matrix is stored row by row: scales at indexes 0 and 4, translations at 2 and 5. The
        // fractions show how translations become whole twips: 100.4 gives 100 and -40.6 gives -41,
        // where plain truncation would give -40.
        const float m[9] = {2, 0, 100.4f, 0, 0.5f, -40.6f, 0, 0, 1};
        rect->SetMatrix(m);
        movie.Frame(0)->AddObject(rect, 0);
        const SPlacement& p = OnlyRecord<CPlaceObject2>(movie.Frame(0)->Records())->Placement();
        // The transform is written even for alpha 255, with a multiplier of exactly 1; 128 gives
        // about 0.502.
        ASSERT_TRUE(p.colorTransform);
        EXPECT_DOUBLE_EQ(p.colorTransform->alphaMult, alpha / 255.0);
        EXPECT_EQ(p.colorTransform->redMult, 1.0);
        EXPECT_EQ(p.matrix->scaleX, 2);
        EXPECT_EQ(p.matrix->scaleY, 0.5);
        EXPECT_EQ(p.matrix->translateX, 100);
        EXPECT_EQ(p.matrix->translateY, -41);
    }
}

TEST(SwfPolygon, APolygonGetsItsClosingEdgeOnlyWhenItsLastPointIsNotItsFirst)
{
    const std::vector<wxPoint> open{{0, 0}, {100, 0}, {100, 50}};
    const std::vector<wxPoint> closed{{0, 0}, {100, 0}, {100, 50}, {0, 0}};
    const Lines expected{"move 0 0 fill1=1", "line 100 0", "line 0 50", "line -100 -50"};
    for (const auto* points : {&open, &closed}) {
        luSwfPolygon polygon(*points);
        // The starting move counts as an entry, so both lists end up with one move and three
        // edges. For the open list the third edge is the added one, from (100, 50) back by (-100,
        // -50).
        EXPECT_EQ(polygon.Entries().size(), 4u);
        const auto shape = Definition(polygon);
        EXPECT_EQ(Describe(shape->Records()), expected);
        EXPECT_EQ(shape->Bounds().xMax, 100);
        EXPECT_EQ(shape->Bounds().yMax, 50);
    }
}

TEST(SwfPolygon, AWrittenDefinitionKeepsItsPathWhenThePolygonChangesAfterwards)
{
    luSwfPolygon polygon(std::vector<wxPoint>{{0, 0}, {100, 0}, {100, 50}});
    const auto shape = Definition(polygon);
    // Copied before the edits below, so three holders of the same path exist: the written record,
    // the polygon and the copy. No edit of one may show in another.
    luSwfPolygon copy = polygon;
    polygon.AddStraightLine(7, 7);
    polygon.SetOrigin(-5, -5);
    copy.OffsetBoundsDelta(3, 3);
    EXPECT_EQ(Describe(shape->Records()), (Lines{"move 0 0 fill1=1", "line 100 0", "line 0 50", "line -100 -50"}));
    EXPECT_EQ(Describe(polygon.CreateFSShape()).back(), "line 7 7");
    // Edges are relative, so a new origin changes the move alone; the copy's offset likewise shows
    // in its move.
    EXPECT_EQ(Describe(polygon.CreateFSShape()).front(), "move -5 -5 fill1=1");
    EXPECT_EQ(Describe(copy.CreateFSShape()).front(), "move 3 3 fill1=1");
    // Still the move and three edges: the line added to the original did not reach the copy.
    EXPECT_EQ(copy.Entries().size(), 4u);
}

// No points give a move to (0, 0), a single point a move to it. Closing must not add an edge of
// zero length in either case, with or without groups of five.
TEST(SwfPolygon, FewerThanTwoPointsGiveAnEmptyPath)
{
    struct Case {
        std::vector<wxPoint> points;
        bool fiveGroups;
        Lines records;
    };
    const Case cases[] = {
        {{}, false, {"move 0 0 fill1=1"}},
        {{}, true, {"move 0 0 fill1=1"}},
        {{{30, 40}}, false, {"move 30 40 fill1=1"}},
        {{{30, 40}}, true, {"move 30 40 fill1=1"}},
    };
    for (const Case& c : cases) {
        auto polygon = c.fiveGroups ? luSwfPolygon(c.points, true) : luSwfPolygon(c.points);
        EXPECT_EQ(Describe(Definition(polygon)->Records()), c.records);
    }
}

TEST(SwfPolygon, APolygonMadeThroughPointsEqualsTheOneMadeOfTheirList)
{
    const std::vector<std::vector<wxPoint>> lists{
        {},
        {{30, 40}},
        {{5, 5}, {5, 5}},
        {{0, 0}, {100, 0}, {100, 50}},
        {{0, 0}, {100, 0}, {100, 50}, {0, 0}},
        {{-20, 7}, {-40, -90}, {60, 12}, {60, 12}, {-3, 250}},
        {{2147483000, 0}, {-2147483000, 10}, {0, -2147483000}},
    };
    for (const auto& points : lists) {
        luSwfPolygon listed(points);
        // Through takes a count and a function that returns the point at an index, so a caller
        // need not build a list first. The list constructor serves as the reference here.
        const auto through = luSwfPolygon::Through(points.size(), [&points](size_t i) { return points[i]; });
        // Stops the test on a difference in length, as the loop below indexes both lists by the
        // size of one.
        ASSERT_EQ(through->Entries().size(), listed.Entries().size()) << points.size() << " points";
        for (size_t i = 0; i < listed.Entries().size(); ++i) {
            const auto &a = through->Entries()[i], &b = listed.Entries()[i];
            EXPECT_TRUE(a.kind == b.kind && a.x == b.x && a.y == b.y && a.controlX == b.controlX &&
                        a.controlY == b.controlY)
                << "entry " << i << " of " << points.size();
        }
        const auto &a = through->GetBounds(), &b = listed.GetBounds();
        EXPECT_TRUE(a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax);
        EXPECT_EQ(Describe(Definition(*through)->Records()), Describe(Definition(listed)->Records()));
    }
}

TEST(SwfPolygon, GroupsOfFivePointsAreSubPathsFilledEachOnItsOwn)
{
    // Two squares side by side, each five points long because its first point is repeated at its
    // end; no closing edge is therefore added to either.
    const std::vector<wxPoint> points{{0, 0},  {10, 0}, {10, 10}, {0, 10},  {0, 0},
                                      {20, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}};
    luSwfPolygon polygon(points, true);
    const auto shape = Definition(polygon);
    // The sixth point starts a new sub-path with a move instead of a line from the first square.
    // That move brings a style list of its own with one fill, and fill1=1 then refers to this new
    // list.
    EXPECT_EQ(Describe(shape->Records()),
              (Lines{"move 0 0 fill1=1", "line 10 0", "line 0 10", "line -10 0", "line 0 -10",
                     "move 20 0 fill1=1 new styles 1", "line 10 0", "line 0 10", "line -10 0", "line 0 -10"}));
    EXPECT_EQ(shape->Bounds().xMax, 30);
    // The glyph form (no fill style) moves without new styles.
    EXPECT_EQ(Describe(polygon.CreateFSShape()[5]), "move 20 0");
}

TEST(SwfPolygon, OpenContoursCloseEachAtItsOwnEnd)
{
    // Two open corners, closed once for the whole path.
    luSwfPolygon whole(0, 0);
    whole.AddStraightLine(100, 0);
    whole.AddStraightLine(0, 100);
    // Takes an absolute position and starts a second contour, while the lines and curves around it
    // take distances.
    whole.AddRecChange(200, 0);
    whole.AddStraightLine(100, 0);
    whole.AddStraightLine(0, 0);  // ignored
    whole.AddCurvedLine(0, 50, 0, 50);
    // The argument is the index of the first edge to look at; entry 0 is the starting move. Both
    // contours have travelled (100, 100) from their own starts, so each gets a line of (-100,
    // -100), the first one inserted before the second move.
    whole.MakePolygonClosedExactly(1);
    const Lines expected{"move 0 0 fill1=1", "line 100 0", "line 0 100",      "line -100 -100",
                         "move 200 0",       "line 100 0", "curve 0 50 0 50", "line -100 -100"};
    EXPECT_EQ(Describe(whole.CreateFSShape()), expected);

    // As glyph outlines do it: each contour closed at its end from its first edge, then the
    // whole path once more, which finds nothing left to close.
    luSwfPolygon glyph(0, 0);
    glyph.AddStraightLine(100, 0);
    glyph.AddStraightLine(0, 100);
    glyph.MakePolygonClosedExactly(1);
    glyph.AddRecChange(200, 0);
    // Read after the move was added: move, two lines, closing line and move make 5, the index of
    // the next edge. Read earlier, it would point at the move itself.
    const int second = static_cast<int>(glyph.Entries().size());
    glyph.AddStraightLine(100, 0);
    glyph.AddCurvedLine(0, 50, 0, 50);
    glyph.MakePolygonClosedExactly(second);
    glyph.MakePolygonClosedExactly(1);
    EXPECT_EQ(Describe(glyph.CreateFSShape()), expected);

    glyph.CalculateAndSetBounds();
    EXPECT_EQ(glyph.GetBounds().xMax, 300);
    EXPECT_EQ(glyph.GetBounds().yMax, 100);
    // Shifts the bounds and the path together: xMin 0 - 10, yMax 100 + 5, and the second contour's
    // move at entry 4 from (200, 0) to (190, 5).
    glyph.OffsetBoundsDelta(-10, 5);
    EXPECT_EQ(glyph.GetBounds().xMin, -10);
    EXPECT_EQ(glyph.GetBounds().yMax, 105);
    EXPECT_EQ(Describe(glyph.CreateFSShape()[4]), "move 190 5");
}

TEST(SwfShape, BitmapFillsDefineTheirPictureFirstAndStretchOrTile)
{
    struct Case {
        bool repeat;
        bool alpha;
        EFillType type;
        SMatrix matrix;
    };
    // Bounds (200, 100)–(2200, 1100) over a 100 × 50 picture: stretched, 2000 / 100 and 1000 / 50
    // twips per picture pixel from the corner; tiled, 20 twips per pixel from the origin.
    const Case cases[] = {
        {false, false, EFillType::ClippedBitmap, SMatrix{20, 20, 0, 0, 200, 100}},
        {true, true, EFillType::RepeatingBitmap, SMatrix{20, 20, 0, 0, 0, 0}},
    };
    // Both cases arrive at a scale of 20, so the fill type and the translation are what tell
    // stretching from tiling.
    for (const Case& c : cases) {
        luSwfRectangle rect(200, 100, 2200, 1100);
        std::optional<std::vector<uint8_t>> alpha;
        if (c.alpha)
            alpha = std::vector<uint8_t>{0x78, 0x9C};
        // The given bitmap id comes back as the result and is the one the fill refers to. An alpha
        // channel turns the picture's record from DefineBitsJPEG2 into DefineBitsJPEG3.
        EXPECT_EQ(rect.SetBitmapFillJpeg(7, 100, 50, {0xFF, 0xD8}, alpha, c.repeat), 7);
        TSwfRecords records;
        const auto shape = Definition(rect, &records);
        ASSERT_EQ(TagsOf(records),
                  (std::vector<int>{c.alpha ? kTagDefineBitsJPEG3 : kTagDefineBitsJPEG2, kTagDefineShape3}));
        const SFillStyle& fill = shape->FillStyles().at(0);
        EXPECT_EQ(fill.type, c.type);
        EXPECT_EQ(fill.bitmapId, 7);
        EXPECT_EQ(fill.matrix.scaleX, c.matrix.scaleX);
        EXPECT_EQ(fill.matrix.scaleY, c.matrix.scaleY);
        EXPECT_EQ(fill.matrix.translateX, c.matrix.translateX);
        EXPECT_EQ(fill.matrix.translateY, c.matrix.translateY);
        // The picture is handed out once.
        TSwfRecords again;
        // Writing the definition above has already used up the picture, so a second request
        // returns false and adds no record.
        EXPECT_FALSE(rect.FillShapeHeader(again));
        EXPECT_TRUE(again.empty());
    }
}

// The same object is added to two frames and then removed. Only the first add writes something;
// the removal leaves no record either, since there is no placement to undo.
TEST(SwfShape, ANoShapeWritesItsRecordOnceUnderAnIdOfItsOwnAndIsNeverPlaced)
{
    luSwfMovie movie(false, false, 0, 90);
    auto label = std::make_shared<luSwfNoShape>(std::make_shared<CFrameLabel>("start"));
    movie.Frame(0)->AddObject(label, 0);
    movie.Frame(1)->AddObject(label, 1);
    movie.Frame(1)->RemoveObject(label);
    EXPECT_EQ(TagsOf(movie.Frame(0)->Records()), (std::vector<int>{kTagFrameLabel}));
    EXPECT_TRUE(movie.Frame(1)->Records().empty());
    EXPECT_EQ(label->GetCharacterId(), 1);
    // The next free id is 2, so adding the object a second time did not use up another one.
    EXPECT_EQ(movie.GetNewID(), 2);
}
