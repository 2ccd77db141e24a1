// The stripe-mask effects: their recipes by phase, the density tables, and what the mask covers
// of a 100 x 50 item, tested on a grid of points against the strip's placed triangles.

#include "VibFxTestKit.h"

#include <functional>
#include <limits>

using namespace vibfx_test;

namespace {

enum {
    kShadeInDown = 22,
    kShadeInFromRight = 23,
    kShadeInFromLeft = 24,
    kShadeInUp = 25,
    kShadeOutUp = 26,
    kShadeOutToRight = 27,
    kShadeOutToLeft = 28,
    kShadeOutDown = 29,
    kSliceIn = 30,
    kSliceOut = 31,
};

// The item: 100 x 50 centred at (200, 150).
const C2DMatrix kItem = BoxMatrix(200, 150, 100, 50);

// The call before the letters at the time, with the unit's properties.
Properties_t BeforeLetters(double time, std::map<int, double> props = {})
{
    Properties_t p = Letter(-1, 0, time, std::move(props), kItem);
    p.phase = -1;
    return p;
}

// The mask recipe of the call before the letters.
Recipe_t MaskOf(int effect, const Properties_t& p)
{
    const auto recipes = RecipesOf(EffectAt(effect), p);
    EXPECT_EQ(recipes.size(), 1u);
    return recipes.empty() ? Recipe_t{} : recipes.front();
}

// Strictly inside the triangle (a degenerate one holds nothing).
bool InTriangle(const CPointF& p, const CPointF& a, const CPointF& b, const CPointF& c)
{
    const auto cross = [](const CPointF& o, const CPointF& u, const CPointF& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// Whether the mask covers the page point: the quad strip drawn as two triangles per quad
// (points 2i, 2i+1, 2i+2 and 2i+1, 2i+3, 2i+2), each point placed by the recipe's matrix.
bool Covers(const Recipe_t& mask, const CPointF& point)
{
    std::vector<CPointF> placed;
    for (const CPointF& q : *mask.points)
        placed.push_back(*mask.matrix * q);
    for (std::size_t i = 0; i + 3 < placed.size(); i += 2)
        if (InTriangle(point, placed[i], placed[i + 1], placed[i + 2]) ||
            InTriangle(point, placed[i + 1], placed[i + 3], placed[i + 2]))
            return true;
    return false;
}

using Coverage = std::function<bool(double u, double v)>;

// Checks the mask on a grid over the item's unit square (u to the right, v downward): a point
// is covered exactly when expected says so. Returns the number of points that differ.
int Mismatches(const Recipe_t& mask, const Coverage& expected)
{
    int wrong = 0;
    const int columns = 400, rows = 40;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const double u = -0.5 + (i + 0.5) / columns;
            const double v = -0.5 + (j + 0.5) / rows;
            if (Covers(mask, kItem * CPointF(u, v)) != expected(u, v))
                ++wrong;
        }
    return wrong;
}

// Half the thinnest stripe at density 2: (0.5 * 1/7) / (7 + 0.6) / 2.
const double kSliver = 0.5 / 7 / 7.6 / 2;

const Coverage kNothing = [](double, double) { return false; };
const Coverage kAll = [](double, double) { return true; };
const Coverage kRightSliver = [](double u, double) { return u > 0.5 - kSliver; };
const Coverage kLeftSliver = [](double u, double) { return u < -0.5 + kSliver; };
const Coverage kTopSliver = [](double, double v) { return v < -0.5 + kSliver; };
const Coverage kBottomSliver = [](double, double v) { return v > 0.5 - kSliver; };

}  // namespace

TEST(MaskEffects, OpenTheMaskBeforeTheLettersDrawThemUnchangedAndCloseItAfter)
{
    for (int effect = kShadeInDown; effect <= kSliceOut; ++effect) {
        SCOPED_TRACE(effect);
        const Recipe_t mask = MaskOf(effect, BeforeLetters(0.4));
        EXPECT_EQ(mask.kind, 0x2002);
        EXPECT_TRUE(mask.maskBegin);
        EXPECT_FALSE(mask.maskMerge);
        EXPECT_TRUE(mask.points && mask.matrix);

        for (double time : {0.4, 1.5}) {
            const auto letter = RecipesOf(EffectAt(effect), Letter(3, 5, time, {}, kItem));
            ASSERT_EQ(letter.size(), 1u);
            EXPECT_EQ(letter.front().kind, 1);
            EXPECT_FALSE(letter.front().matrix);
            EXPECT_FALSE(letter.front().blur);
            EXPECT_EQ(letter.front().alpha, 1);
        }

        Properties_t after = BeforeLetters(0.4);
        after.phase = 1;
        const auto close = RecipesOf(EffectAt(effect), after);
        ASSERT_EQ(close.size(), 1u);
        EXPECT_EQ(close.front().kind, 0x1001);

        for (int phase : {-2, 2}) {
            Properties_t other = BeforeLetters(0.4);
            other.phase = phase;
            EXPECT_TRUE(RecipesOf(EffectAt(effect), other).empty()) << "phase " << phase;
        }
    }
}

TEST(MaskEffects, DensityPicksTheNumberOfStripesAndSlicesWithinTheTables)
{
    const struct {
        std::optional<double> density;
        std::size_t stripes, slices;
    } cases[] = {
        {-1, 3, 2},  {0, 3, 2},   {1, 5, 3},   {2, 7, 6},   {std::nullopt, 7, 6},
        {3, 10, 10}, {4, 15, 16}, {5, 15, 16}, {9, 15, 16}, {std::numeric_limits<double>::quiet_NaN(), 3, 2},
    };
    for (const auto& c : cases) {
        std::map<int, double> props;
        if (c.density)
            props[0x9069] = *c.density;
        const auto p = BeforeLetters(0.4, props);
        EXPECT_EQ(MaskOf(kShadeInFromRight, p).points->size(), 4 * (c.stripes + 1)) << (c.density ? *c.density : -99);
        EXPECT_EQ(MaskOf(kSliceIn, p).points->size(), 8 * c.slices) << (c.density ? *c.density : -99);
    }
}

TEST(MaskEffects, ShadesSweepAcrossTheItemFromTheSideTheirNamesSay)
{
    const struct {
        int effect;
        double time;
        Coverage covered;
        const char* what;
    } cases[] = {
        {kShadeInFromRight, 0, kRightSliver, "in from the right, start"},
        {kShadeInFromRight, 1, kAll, "in from the right, end"},
        {kShadeInDown, 0, kTopSliver, "in downward, start"},
        {kShadeInDown, 1, kAll, "in downward, end"},
        {kShadeInFromLeft, 0, kLeftSliver, "in from the left, start"},
        {kShadeInUp, 0, kBottomSliver, "in upward, start"},
        {kShadeOutToRight, 0, kAll, "out to the right, start"},
        {kShadeOutToRight, 1, kRightSliver, "out to the right, end"},
        {kShadeOutUp, 1, kTopSliver, "out upward, end"},
        {kShadeOutToLeft, 1, kLeftSliver, "out to the left, end"},
        {kShadeOutDown, 1, kBottomSliver, "out downward, end"},
        {kShadeOutDown, 0, kAll, "out downward, start"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mismatches(MaskOf(c.effect, BeforeLetters(c.time)), c.covered), 0) << c.what;
}

TEST(MaskEffects, HalfWayTheSolidBandStartsAtTheEnteringSide)
{
    // For an appear effect the sweep is f = v (2 - v) with v = 1 - time, so f = 0.5 at time
    // sqrt(0.5). Then the pattern sits unshifted: the solid band covers from 0.5 - (7.5/7)/7.6/2
    // on, and every stripe i < 7 a band of width (i + 0.5)/7/7.6 around i/7 - 0.5.
    const double time = std::sqrt(0.5);
    const Coverage stripes = [](double u, double) {
        for (int i = 0; i < 7; ++i) {
            const double half = (i + 0.5) / 7 / 7.6 / 2;
            if (std::fabs(u - (i / 7.0 - 0.5)) < half)
                return true;
        }
        return u > 0.5 - 7.5 / 7 / 7.6 / 2;
    };
    EXPECT_EQ(Mismatches(MaskOf(kShadeInFromRight, BeforeLetters(time)), stripes), 0);
}

TEST(MaskEffects, SlicesComeInFromBothSidesAndTurnAQuarterForVerticalSlices)
{
    const struct {
        int effect;
        double time;
        Coverage covered;
        const char* what;
    } ends[] = {
        {kSliceIn, 0, kNothing, "in, start"},
        {kSliceIn, 1, kAll, "in, end"},
        {kSliceOut, 0, kAll, "out, start"},
        {kSliceOut, 1, kNothing, "out, end"},
    };
    for (const auto& c : ends)
        for (double orientation : {0.0, 1.0})
            EXPECT_EQ(Mismatches(MaskOf(c.effect, BeforeLetters(c.time, {{0x9053, orientation}})), c.covered), 0)
                << c.what << " orientation " << orientation;

    // Half way into "Slice in" the sweep is f = 0.75: of the six slices, the odd ones cover from
    // the left to 0.5 - f, the even ones from f - 0.5 to the right.
    const auto horizontal = [](double u, double v) {
        const int slice = int(std::floor((v + 0.5) * 6));
        return slice % 2 == 1 ? u < -0.25 : u > 0.25;
    };
    EXPECT_EQ(Mismatches(MaskOf(kSliceIn, BeforeLetters(0.5)), horizontal), 0);
    // Turned a quarter turn, the item's point (u, v) shows what the unturned pattern shows at
    // (v, -u).
    const auto vertical = [&](double u, double v) { return horizontal(v, -u); };
    EXPECT_EQ(Mismatches(MaskOf(kSliceIn, BeforeLetters(0.5, {{0x9053, 1}})), vertical), 0);
}
