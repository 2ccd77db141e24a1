// Effect recipes turned into primitives: what each kind makes, how copies are placed, coloured,
// blurred and faded, how masks open and close, and what hostile recipes get (nothing).

#include "composer/SfxRecipes.h"

#include "ComposerTestKit.h"
#include "composer/Calculators.h"
#include "composer/PointShapes.h"
#include "composer/Primitive.h"
#include "composer/SfxProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

using namespace NImageBuilder;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using Recipe = wxLUEffectTypes::Recipe_t;

namespace {

// Feeds lists of recipes to CSfxRecipes and checks the primitives that come out. Small functions
// make a recipe (Shape, Kind, Letter) and others return a changed one (With, Masking, Coloured),
// so a case reads as one expression. Apply runs them over a source box, using the box's frame as
// the call's matrix, and returns the primitives together with the masks still open. Describe turns
// that result into a line of text for cases about kinds and order, while Only picks out the single
// shape whose matrix, fill or blur a test examines.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A letter primitive as the recipes see one: a basic shape that is not polygon-like.
class CFakeLetter : public CBasicShape {
public:
    // Built without an item. Since it is not polygon-like it cannot open a mask, which the masking
    // cases rely on.
    explicit CFakeLetter(const CSfxRecipes::SLetter& letter_) : CBasicShape(nullptr), letter(letter_) {}
    std::shared_ptr<CPrimitive> Clone() const override { return std::make_shared<CFakeLetter>(*this); }
    CSfxRecipes::SLetter letter;
};

class CRecipesWithLetters : public CSfxRecipes {
protected:
    // Replaces real letter drawing, so the tests need no font and can read the letter values as
    // they stand after the recipe was checked.
    std::shared_ptr<CPrimitive> MakeLetter(const SLetter& letter) const override
    {
        return std::make_shared<CFakeLetter>(letter);
    }
};

std::shared_ptr<std::vector<CPointF>> Points(std::vector<CPointF> points)
{
    return std::make_shared<std::vector<CPointF>>(std::move(points));
}

// Three points are the fewest a shape recipe may have; two are refused further down.
const std::vector<CPointF> kTriangle = {{0, 0}, {10, 0}, {0, 10}};

Recipe Shape(int kind, std::vector<CPointF> points = kTriangle)
{
    Recipe recipe;
    recipe.kind = kind;
    recipe.points = Points(std::move(points));
    return recipe;
}

// Carries no points, matrix or colour, which is enough for a copy or an end of mask. For a polygon
// the missing points make it a recipe to be dropped.
Recipe Kind(int kind)
{
    Recipe recipe;
    recipe.kind = kind;
    return recipe;
}

// Letters need a matrix, unlike shapes and copies, so leaving it out gives one of the refused
// cases.
Recipe Letter(wchar_t character, int size = 20, bool withMatrix = true)
{
    Recipe recipe;
    recipe.kind = wxLUEffectTypes::rk_Letter;
    recipe.letter = std::make_shared<wxLUEffectTypes::LetterRecipe_t>();
    recipe.letter->character = character;
    recipe.letter->pixelSize = size;
    recipe.letter->faceName = L"DejaVu Sans";
    if (withMatrix)
        recipe.matrix = std::make_shared<C2DMatrix>();
    return recipe;
}

// Works on a copy of the recipe. Points, matrix and colour are held by shared pointers, so a
// change should put in a new object and not write through the old one, which the caller's recipe
// still shares.
template <class F>
Recipe With(Recipe recipe, F change)
{
    change(recipe);
    return recipe;
}

Recipe Masking(Recipe recipe, bool merge = false)
{
    recipe.maskBegin = true;
    recipe.maskMerge = merge;
    return recipe;
}

// Fill kinds are 0 for solid, 1 for linear and 2 for circular. Colours are packed with red in the
// lowest byte, so 0x0000FF is red, and the angle is in radians.
Recipe Coloured(Recipe recipe, int fillKind, std::vector<std::uint32_t> colours, double angle = 0)
{
    recipe.colour = std::make_shared<wxLUEffectTypes::ColourRecipe_t>();
    recipe.colour->fillKind = fillKind;
    recipe.colour->colours = std::move(colours);
    recipe.colour->angle = angle;
    return recipe;
}

// The item's own primitive for the calls: a box centred on (100, 50), 20 x 10 unless told,
// filled red.
std::shared_ptr<CManyPointsShape> SourceBox(double halfWidth = 10, double halfHeight = 5)
{
    const double w = halfWidth;
    const double h = halfHeight;
    // The points lie around the origin and the placement is in the matrix, so a test can tell a
    // changed matrix from changed points.
    auto box = std::dynamic_pointer_cast<CManyPointsShape>(
        CConvexPolygon::FromRecipe(Points({{-w, -h}, {w, -h}, {w, h}, {-w, h}})));
    C2DMatrix placement;
    placement.Translate(100, 50);
    box->SetMatrix(placement);
    box->SetFillStyle(CFillStyleSolid::New(CColour(255, 0, 0)));
    return box;
}

// Open masks are kept apart from the primitives because a mask may stay open when a call ends and
// be closed later.
struct SApplied {
    CPrimitiveList temp;
    CSfxOpenMasks masks;
};

SApplied Apply(const std::vector<Recipe>& recipes, const CPrimitiveList& source = {SourceBox()})
{
    CRecipesWithLetters applier;
    applier.recipes.items = recipes;
    wxLUEffectTypes::Properties_t properties;
    // The frame comes from the first source primitive. Copies are placed relative to it, so the
    // matrix and the source have to belong together.
    properties.matrix = CSfxProperties::FrameOf(source.empty() ? nullptr : source.front());
    SApplied applied;
    applier.AddPrimitive(source, applied.temp, properties, applied.masks);
    return applied;
}

// The made primitives as words, end markers with the position of the shape they close, then
// the number of masks left open: "Polygon End>0 | 0".
std::string Describe(const SApplied& applied)
{
    std::ostringstream out;
    for (const auto& p : applied.temp) {
        if (auto end = std::dynamic_pointer_cast<CEndOfMask>(p)) {
            out << "End>";
            bool found = false;
            // Looks the closed shape up by pointer, which proves that the marker names a primitive
            // of this same list. A question mark would mean it names something outside it.
            for (std::size_t i = 0; i < applied.temp.size(); ++i)
                if (applied.temp[i] == end->GetShape()) {
                    out << i;
                    found = true;
                }
            if (!found)
                out << "?";
        } else if (std::dynamic_pointer_cast<CFakeLetter>(p)) {
            out << "Letter";
        } else if (std::dynamic_pointer_cast<CQStrip>(p)) {
            out << "Strip";
        } else if (std::dynamic_pointer_cast<CTriangleFan>(p)) {
            out << "Fan";
        } else if (std::dynamic_pointer_cast<CConvexPolygon>(p)) {
            out << "Polygon";
        } else {
            out << "Other";
        }
        out << " ";
    }
    out << "| " << applied.masks.size();
    return out.str();
}

// Null when nothing was made, so callers have to check before using the shape.
std::shared_ptr<CBasicShape> Only(const SApplied& applied)
{
    EXPECT_EQ(applied.temp.size(), 1u);
    return applied.temp.empty() ? nullptr : std::dynamic_pointer_cast<CBasicShape>(applied.temp.front());
}

bool MatrixNear(const C2DMatrix& a, const C2DMatrix& b)
{
    // Written as a negated "less than" so that NaN counts as different: every comparison with NaN
    // is false, and a plain "greater than" would let it pass.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(a.at(r, c) - b.at(r, c)) < 1e-9))
                return false;
    return true;
}

}  // namespace

TEST(SfxRecipes, MakeWhatEachKindAsksAndOpenAndCloseMasks)
{
    const Recipe polygon = Shape(wxLUEffectTypes::rk_Polygon);
    const Recipe end = Kind(wxLUEffectTypes::rk_EndOfMask);
    // In the nested case the first end closes the fan at position 1, the second the polygon at 0,
    // and the third finds nothing open and adds nothing. A masking letter is drawn as usual but
    // opens no mask, so the end after it adds nothing either.
    const struct {
        const char* what;
        std::vector<Recipe> recipes;
        const char* made;
    } cases[] = {
        {"each shape kind",
         {polygon, Shape(wxLUEffectTypes::rk_QuadStrip), Shape(wxLUEffectTypes::rk_TriangleFan)},
         "Polygon Strip Fan | 0"},
        {"a copy of the source", {Kind(wxLUEffectTypes::rk_Copy)}, "Polygon | 0"},
        {"a letter", {Letter(L'a')}, "Letter | 0"},
        {"end of mask with none open adds nothing", {end, polygon}, "Polygon | 0"},
        {"a mask left open", {Masking(polygon), polygon}, "Polygon Polygon | 1"},
        {"nested masks close innermost first",
         {Masking(polygon), Masking(Shape(wxLUEffectTypes::rk_TriangleFan)), end, end, end},
         "Polygon Fan End>1 End>0 | 0"},
        {"a copy opens a mask", {Masking(Kind(wxLUEffectTypes::rk_Copy)), end}, "Polygon End>0 | 0"},
        {"a letter never opens a mask", {Masking(Letter(L'a')), end}, "Letter | 0"},
        {"an unknown kind adds nothing", {Kind(0), Kind(2), Shape(0x2004), polygon}, "Polygon | 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The number after the bar is checked along with the shapes, so a mask left open by
        // mistake fails the case too.
        EXPECT_EQ(Describe(Apply(c.recipes)), c.made);
    }
}

TEST(SfxRecipes, DropHostileRecipesAndKeepTheRest)
{
    const Recipe polygon = Shape(wxLUEffectTypes::rk_Polygon);
    // The bad value goes into the third entry, the horizontal shift, and the rest is the identity.
    // That one entry is enough to refuse the recipe.
    const auto setMatrix = [](double entry) {
        return [entry](Recipe& r) { r.matrix = std::make_shared<C2DMatrix>(1, 0, entry, 0, 1, 0); };
    };
    // The letter codes cover both ends of the surrogate range D800 to DFFF and the first value
    // past Unicode's last code point, 10FFFF. They rely on a wchar_t of 32 bits.
    const struct {
        const char* what;
        Recipe recipe;
    } dropped[] = {
        {"no points", Kind(wxLUEffectTypes::rk_Polygon)},
        {"two points of a polygon", Shape(wxLUEffectTypes::rk_Polygon, {{0, 0}, {1, 1}})},
        {"two points of a strip", Shape(wxLUEffectTypes::rk_QuadStrip, {{0, 0}, {1, 1}})},
        {"two points of a fan", Shape(wxLUEffectTypes::rk_TriangleFan, {{0, 0}, {1, 1}})},
        {"a point not a number", Shape(wxLUEffectTypes::rk_Polygon, {{0, 0}, {kNaN, 1}, {2, 0}})},
        {"an infinite point", Shape(wxLUEffectTypes::rk_QuadStrip, {{0, 0}, {1, kInf}, {2, 0}})},
        {"a matrix entry not a number", With(polygon, setMatrix(kNaN))},
        {"an infinite matrix entry on a copy", With(Kind(wxLUEffectTypes::rk_Copy), setMatrix(-kInf))},
        {"alpha not a number", With(polygon, [](Recipe& r) { r.alpha = kNaN; })},
        {"an infinite gradient angle", Coloured(polygon, 1, {0xFF, 0xFF00}, kInf)},
        {"a letter without its matrix", Letter(L'a', 20, false)},
        {"a letter without its part", With(Letter(L'a'), [](Recipe& r) { r.letter.reset(); })},
        {"a letter of character 0", Letter(L'\0')},
        {"a letter of a surrogate", Letter(static_cast<wchar_t>(0xD800))},
        {"a letter of the last surrogate", Letter(static_cast<wchar_t>(0xDFFF))},
        {"a letter beyond Unicode", Letter(static_cast<wchar_t>(0x110000))},
        {"a letter of a negative code", Letter(static_cast<wchar_t>(-1))},
    };
    for (const auto& c : dropped) {
        SCOPED_TRACE(c.what);
        // The bad recipe stands before a good one, so a single polygon shows both that it was
        // dropped and that the call went on.
        EXPECT_EQ(Describe(Apply({c.recipe, polygon})), "Polygon | 0");
    }

    // A tiny box's frame undone, then scaled by the recipe: the placement overflows.
    const Recipe huge = With(Kind(wxLUEffectTypes::rk_Copy),
                             [](Recipe& r) { r.matrix = std::make_shared<C2DMatrix>(1e305, 0, 0, 0, 1e305, 0); });
    // The box is 2e-4 wide, so undoing its frame multiplies by 5000; 1e305 times that passes the
    // largest double, about 1.8e308. The recipe's own entries are finite, so the product has to be
    // checked as well.
    EXPECT_EQ(Describe(Apply({huge, polygon}, {SourceBox(1e-4, 1e-4)})), "Polygon | 0");
    // Here the undone frame divides by 20 and 10, and the result stays finite.
    EXPECT_EQ(Describe(Apply({huge, polygon})), "Polygon Polygon | 0") << "the same recipe over a larger box";
}

TEST(SfxRecipes, DrawNothingForACallBeyondTheCaps)
{
    const Recipe polygon = Shape(wxLUEffectTypes::rk_Polygon);
    // Exactly the limit is still accepted. Comparing the first word is enough, since going over it
    // leaves no polygon at all.
    EXPECT_EQ(Describe(Apply(std::vector<Recipe>(CSfxRecipes::kMaxRecipes, polygon))).substr(0, 8), "Polygon ");
    // One recipe more and the whole call is refused, not just the surplus.
    EXPECT_EQ(Describe(Apply(std::vector<Recipe>(CSfxRecipes::kMaxRecipes + 1, polygon))), "| 0");

    // Filled to the limit with one repeated point; the two changed below keep the polygon from
    // shrinking to a single spot.
    std::vector<CPointF> many(CSfxRecipes::kMaxPoints, CPointF(1, 1));
    many[0] = CPointF(0, 0);
    many[1] = CPointF(5, 0);
    EXPECT_EQ(Describe(Apply({Shape(wxLUEffectTypes::rk_Polygon, many)})), "Polygon | 0");
    many.push_back(CPointF(2, 2));
    // The sound polygon in front disappears too. Going over a limit voids the call, whereas a
    // malformed recipe costs just itself.
    EXPECT_EQ(Describe(Apply({polygon, Shape(wxLUEffectTypes::rk_Polygon, many)})), "| 0");
}

TEST(SfxRecipes, ACopyKeepsItsPlaceInTheFrameThatTheRecipeMoves)
{
    const auto source = SourceBox();
    const C2DMatrix frame = CSfxProperties::FrameOf(source);
    // The frame of a 20 x 10 box at (100, 50): the unit square scaled to the box, centred on it.
    EXPECT_TRUE(MatrixNear(frame, C2DMatrix(20, 0, 100, 0, 10, 50)));

    // With the frame itself as the recipe's matrix, undoing and applying it cancel out, so the
    // copy keeps the source's matrix.
    const auto inPlace = Only(Apply(
        {With(Kind(wxLUEffectTypes::rk_Copy), [&](Recipe& r) { r.matrix = std::make_shared<C2DMatrix>(frame); })}));
    ASSERT_TRUE(inPlace);
    EXPECT_TRUE(MatrixNear(inPlace->GetMatrix(), source->GetMatrix()));
    EXPECT_NE(inPlace, source) << "a clone, not the source";

    // An identity matrix leaves just the undone frame, which brings the box down to the unit
    // square: corner (-10, -5) is placed at (90, 45) and then becomes (-0.5, -0.5).
    const auto unit = Only(
        Apply({With(Kind(wxLUEffectTypes::rk_Copy), [](Recipe& r) { r.matrix = std::make_shared<C2DMatrix>(); })}));
    ASSERT_TRUE(unit);
    std::vector<CPointF> placed;
    // The matrix is applied to the points because the change of size sits in the matrix.
    for (const auto& p : quillo_test::PointsOf(unit))
        placed.push_back(unit->GetMatrix() * p);
    EXPECT_TRUE(quillo_test::PointsNear({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, placed, 1e-12));

    C2DMatrix moved;
    moved.Translate(7, -3);
    const auto shape = Only(Apply(
        {With(Shape(wxLUEffectTypes::rk_Polygon), [&](Recipe& r) { r.matrix = std::make_shared<C2DMatrix>(moved); })}));
    ASSERT_TRUE(shape);
    // A new shape has no earlier placement, so the call's frame plays no part.
    EXPECT_TRUE(MatrixNear(shape->GetMatrix(), moved)) << "a new shape is placed by the recipe outright";
}

TEST(SfxRecipes, ColourBlurAndAlphaFollowTheRecipe)
{
    const Recipe polygon = Shape(wxLUEffectTypes::rk_Polygon);
    // Accepts null, which Only returns when nothing was made: the check then fails and the odd
    // colour keeps the test running.
    const auto solidOf = [](const std::shared_ptr<CBasicShape>& shape) {
        auto solid = shape ? std::dynamic_pointer_cast<CFillStyleSolid>(shape->GetFillStyle()) : nullptr;
        EXPECT_TRUE(solid);
        return solid ? solid->GetColour() : CColour(1, 2, 3, 4);
    };
    const CColour black(0, 0, 0, 255);
    EXPECT_EQ(solidOf(Only(Apply({polygon}))), black) << "a new shape without a colour";
    // A gradient needs two colours. Fills that cannot be made fall back to opaque black, and the
    // shape is still drawn.
    EXPECT_EQ(solidOf(Only(Apply({Coloured(polygon, 1, {0x0000FF})}))), black) << "a linear fill of one colour";
    EXPECT_EQ(solidOf(Only(Apply({Coloured(polygon, 0, {})}))), black) << "a solid fill of no colour";
    EXPECT_EQ(solidOf(Only(Apply({Coloured(polygon, 7, {1, 2})}))), black) << "an unknown fill kind";
    // The top byte 0x80 is ignored and the rest read as blue, green, red.
    EXPECT_EQ(solidOf(Only(Apply({Coloured(polygon, 0, {0x80FF0000})}))), CColour(0, 0, 255, 255))
        << "packed colours are opaque: alpha comes from the recipe";
    EXPECT_EQ(solidOf(Only(Apply({Kind(wxLUEffectTypes::rk_Copy)}))), CColour(255, 0, 0))
        << "a copy keeps its own fill";
    EXPECT_EQ(solidOf(Only(Apply({With(polygon, [](Recipe& r) { r.alpha = -1; })}))), CColour(0, 0, 0, 0))
        << "alpha below 0 counts as 0";
    // The recipe's alpha fades the fill the copy brought along: 255 x 0.5 = 127.5, rounded to 128.
    EXPECT_EQ(solidOf(Only(Apply({With(Kind(wxLUEffectTypes::rk_Copy), [](Recipe& r) { r.alpha = 0.5; })}))),
              CColour(255, 0, 0, 128));

    const auto gradient =
        Only(Apply({With(Coloured(polygon, 1, {0x0000FF, 0x00FF00}, 0.25), [](Recipe& r) { r.alpha = 0.5; })}));
    const auto linear = gradient ? std::dynamic_pointer_cast<CFillStyleGradL>(gradient->GetFillStyle()) : nullptr;
    ASSERT_TRUE(linear);
    EXPECT_DOUBLE_EQ(linear->GetAngle(), 0.25);
    ASSERT_EQ(linear->GetStops().size(), 2u);
    // The recipe's alpha reaches both stops of the gradient alike, and the angle above is kept in
    // radians as given.
    EXPECT_EQ(linear->GetStops()[0].second, CColour(255, 0, 0, 128));
    EXPECT_EQ(linear->GetStops()[1].second, CColour(0, 255, 0, 128));
    const auto circular = Only(Apply({Coloured(polygon, 2, {0, 0xFFFFFF})}));
    EXPECT_TRUE(circular && std::dynamic_pointer_cast<CFillStyleGradC>(circular->GetFillStyle()));

    // Radii are held to 0 to 255 and passes to 0 to 31, so 300, -5 and 40 become 255, 0 and 31.
    // NaN becomes 0 and infinity 255: odd blur values are brought into range, while the same
    // values in a matrix or alpha drop the recipe. The blur stays enabled even with no passes.
    const struct {
        double x, y;
        int passes;
        CBlur held;
    } blurs[] = {
        {4, 6, 3, {true, 4, 6, 3}},
        {300, -5, 40, {true, 255, 0, 31}},
        {kNaN, kInf, -2, {true, 0, 255, 0}},
    };
    for (const auto& b : blurs) {
        SCOPED_TRACE(b.x);
        const auto blurred = Only(Apply({With(polygon, [&](Recipe& r) {
            r.blur = std::make_shared<wxLUEffectTypes::BlurRecipe_t>();
            r.blur->blurX = b.x;
            r.blur->blurY = b.y;
            r.blur->passes = b.passes;
        })}));
        ASSERT_TRUE(blurred);
        EXPECT_EQ(blurred->GetBlur(), b.held);
    }
}

TEST(SfxRecipes, CheckLettersAndHoldTheirSize)
{
    // Sizes are held to 1 to 1600 instead of being refused: 5000 gives 1600, while 0 and -3 give
    // 1. The last two characters are accepted boundaries, the highest Unicode code point and the
    // first one after the surrogates.
    const struct {
        wchar_t character;
        int size;
        int held;
    } accepted[] = {{L'a', 20, 20},
                    {L'a', 5000, 1600},
                    {L'a', -3, 1},
                    {static_cast<wchar_t>(0x10FFFF), 0, 1},
                    {static_cast<wchar_t>(0xE000), 1600, 1600}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.size);
        const auto made = Apply({Letter(c.character, c.size)});
        // Stops this test before front() is called on an empty list.
        ASSERT_EQ(made.temp.size(), 1u);
        const auto letter = std::dynamic_pointer_cast<CFakeLetter>(made.temp.front());
        ASSERT_TRUE(letter);
        EXPECT_EQ(letter->letter.character, c.character);
        EXPECT_EQ(letter->letter.pixelSize, c.held);
        // The recipe gives the name as wide text; the letter holds it as narrow text.
        EXPECT_EQ(letter->letter.faceName, "DejaVu Sans");
        EXPECT_EQ(letter->GetSolidColour(), CColour(0, 0, 0, 255)) << "a letter without a colour is black";
    }
}

TEST(SfxRecipes, DeepCopiesCloseTheCopiedMasks)
{
    const auto mask = SourceBox();
    const auto other = SourceBox();
    // The marker comes after another shape and names the mask by pointer, so its target cannot be
    // taken from the entry before it.
    const CPrimitiveList source = {mask, other, CEndOfMask::New(mask)};
    // Starts with an entry to show that the target list is replaced and not appended to: three
    // primitives come out, not four.
    CPrimitiveList copy = {other};
    CopyPrimitives(source, copy);
    ASSERT_EQ(copy.size(), 3u);
    const auto end = std::dynamic_pointer_cast<CEndOfMask>(copy[2]);
    ASSERT_TRUE(end);
    // Cloning a marker alone would keep it on the source's mask, so CopyPrimitives has to match
    // originals with their copies.
    EXPECT_EQ(end->GetShape(), copy[0]);
    // The mask itself is cloned, so changing the copy's fill or matrix leaves the source alone.
    EXPECT_NE(copy[0], mask);
    EXPECT_EQ(std::dynamic_pointer_cast<CEndOfMask>(source[2])->GetShape(), mask) << "the source is untouched";
}
