// The bound effects: the worked bounce of "Bound-in", letters outside their windows, where the
// squash falls, the presets' directions and orders, single hops, letters without extent.

#include "BoundFxTestKit.h"
#include "plugins/boundfx/BoundEffect.h"
#include "plugins/boundfx/BoundPresets.h"

#include <limits>

namespace bound_effect_test {

using namespace boundfx_test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const CBoundEffectIn kBoundIn;
const CBoundEffectOut kBoundOut;

// Effect indexes in the module's list.
enum { kBoundInIndex = 2, kBoundOutIndex = 3, kFadeOutUpward = 6, kLineUp = 19, kZoomIn = 17, kZoomOut = 25 };

// The worked example: distance 100 along angle 0, restitution 50 %, crush 10 %, zoom 200 %,
// alpha 40 %.
const std::map<int, double> kWorked = {{0x9010, 100}, {0x9000, 0},   {0x9001, 0}, {0x9033, 50},
                                       {0x9034, 10},  {0x9016, 200}, {0x6001, 40}};

double PowerAt(const CBoundEffect& effect, const Properties_t& p)
{
    double phase = 0;
    double power = 0;
    effect.GetPhase(p, phase, power);
    return power;
}

}  // namespace

TEST(BoundEffect, BoundInStartsAtTheTopOfTheFirstHopAndEndsOnTheLettersOwnPlace)
{
    const auto start = RecipeOf(EffectAt(kBoundInIndex), Letter(0, 1, 0.0, kWorked));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->kind, 1);
    // Twice the 20 x 30 box (full zoom), 100 to the right of (50, 60).
    ExpectMatrixNear(*start->matrix, BoxMatrix(150, 60, 40, 60), 1e-9);
    EXPECT_NEAR(start->alpha, 0.4, 1e-12);

    const auto end = RecipeOf(EffectAt(kBoundInIndex), Letter(0, 1, 1.0, kWorked));
    ASSERT_TRUE(end);
    ExpectMatrixNear(*end->matrix, BoxMatrix(50, 60, 20, 30), 1e-9);
    EXPECT_DOUBLE_EQ(end->alpha, 1);
}

TEST(BoundEffect, LettersOutsideTheirWindowsAndCallsAroundTheLettersDrawNothing)
{
    const std::map<int, double> oneAfterAnother = {{0x9030, 100}, {0x9010, 100}};
    struct SCase {
        int effect;
        int phase;
        int index;
        double time;
    };
    const SCase cases[] = {
        {kBoundOutIndex, 0, 0, 0.9},  // left its place already: tau 1.8
        {kBoundInIndex, 0, 1, 0.1},   // not come in yet
        {kBoundInIndex, -1, -1, 0.5},
        {kBoundInIndex, 1, -1, 0.5},
    };
    for (const SCase& c : cases) {
        Properties_t p = Letter(c.index, 2, c.time, oneAfterAnother);
        p.phase = c.phase;
        if (c.index < 0)
            p.letterCount = 0;
        Recipes_t recipes;
        EXPECT_TRUE(EffectAt(c.effect).GetRecipe(p, recipes)) << c.effect;
        EXPECT_TRUE(recipes.items.empty()) << c.effect << " phase " << c.phase << " index " << c.index;
    }
}

TEST(BoundEffect, CrushAndRestitutionStayInsideTheirRanges)
{
    const struct {
        double stored;
        double crush;
        double restitution;
    } cases[] = {{200, 0.999, 0.999}, {0, 0, 0.001}, {-50, 0, 0.001}, {30, 0.3, 0.3}, {kNaN, 0, 0.001}};
    for (const auto& c : cases) {
        const auto p = Letter(0, 1, 0, {{0x9034, c.stored}, {0x9033, c.stored}});
        EXPECT_DOUBLE_EQ(kBoundIn.GetCrush(p), c.crush) << c.stored;
        EXPECT_DOUBLE_EQ(kBoundIn.GetResti(p), c.restitution) << c.stored;
    }
    EXPECT_DOUBLE_EQ(kBoundIn.GetCrush(Letter(0, 1, 0)), 0.1);
    EXPECT_DOUBLE_EQ(kBoundIn.GetResti(Letter(0, 1, 0)), 0.5);
}

TEST(BoundEffect, EndPhaseOneSquashesAtTheStartOfAHopAndZeroAndTwoAtItsEnd)
{
    // Bound-in reads the selector as it is; Bound-out counts the other way round.
    const struct {
        const CBoundEffect& effect;
        int stored;
        int endPhase;
    } selectors[] = {{kBoundIn, 0, 0},  {kBoundIn, 1, 1},  {kBoundIn, 2, 2},
                     {kBoundOut, 0, 0}, {kBoundOut, 1, 2}, {kBoundOut, 2, 1}};
    for (const auto& s : selectors) {
        SCOPED_TRACE(testing::Message() << (s.effect.IsToAppear() ? "in" : "out") << " selector " << s.stored);
        std::map<int, double> props = kWorked;
        props[0x9016] = 100;  // no zoom: a letter in flight keeps its width
        props[s.effect.IsToAppear() ? 0x9035 : 0x9036] = s.stored;
        ASSERT_EQ(s.effect.GetEndPhase(Letter(0, 1, 0, props)), s.endPhase);
        bool squashed = false;
        for (int step = 0; step <= 400; ++step) {
            const auto p = Letter(0, 1, step / 400.0, props);
            const auto recipe = RecipeOf(s.effect, p);
            ASSERT_TRUE(recipe);
            if (PlacementOf(*recipe).width > 20 - 1e-9)
                continue;
            squashed = true;
            double phase = 0;
            double power = 0;
            s.effect.GetPhase(p, phase, power);
            if (s.endPhase == 1)
                EXPECT_LT(phase, 0.1) << "time " << p.time;
            else
                EXPECT_GT(phase, 0.9) << "time " << p.time;
        }
        EXPECT_TRUE(squashed);
    }
}

TEST(BoundEffect, LineUpTopAndBottomBringsEvenLettersFromAboveAndOddLettersFromBelow)
{
    for (int index = 0; index < 4; ++index) {
        double highest = 60;
        double lowest = 60;
        for (int step = 0; step <= 100; ++step) {
            const auto recipe = RecipeOf(EffectAt(kLineUp), Letter(index, 4, step / 100.0));
            if (!recipe)
                continue;
            const auto place = PlacementOf(*recipe);
            EXPECT_NEAR(place.centre.x, 50, 1e-9);
            highest = std::min(highest, place.centre.y);
            lowest = std::max(lowest, place.centre.y);
        }
        if (index % 2 == 0)
            EXPECT_LT(highest, 30) << "letter " << index;
        else
            EXPECT_GT(lowest, 90) << "letter " << index;
    }
}

TEST(BoundEffect, ZoomInComesFromTheRightInNormalOrderAndZoomOutLeavesToTheLeft)
{
    // Early on, the first letter moves and the last has not started.
    const auto inFirst = RecipeOf(EffectAt(kZoomIn), Letter(0, 3, 0.05));
    const auto inLast = RecipeOf(EffectAt(kZoomIn), Letter(2, 3, 0.05));
    ASSERT_TRUE(inFirst);
    EXPECT_GT(PlacementOf(*inFirst).centre.x, 50 + 1);
    EXPECT_NEAR(PlacementOf(*inFirst).centre.y, 60, 1e-9);
    EXPECT_FALSE(inLast) << "not come in yet";

    const auto outFirst = RecipeOf(EffectAt(kZoomOut), Letter(0, 3, 0.05));
    const auto outLast = RecipeOf(EffectAt(kZoomOut), Letter(2, 3, 0.05));
    ASSERT_TRUE(outFirst && outLast);
    EXPECT_LT(PlacementOf(*outFirst).centre.x, 50 - 1e-3);
    ExpectMatrixNear(*outLast->matrix, BoxMatrix(50, 60, 20, 30), 1e-9);
}

TEST(BoundEffect, WithoutRestitutionAPresetMakesOneHopWhileAdjustableEffectsKeepAThousandth)
{
    const auto& zoomIn = dynamic_cast<const CBoundEffect&>(EffectAt(kZoomIn));
    const auto& fadeOutUpward = dynamic_cast<const CBoundEffect&>(EffectAt(kFadeOutUpward));
    for (int step = 0; step <= 1000; ++step) {
        const double time = step / 1000.0;
        EXPECT_EQ(PowerAt(zoomIn, Letter(0, 1, time)), 0) << time;
        EXPECT_EQ(PowerAt(fadeOutUpward, Letter(0, 1, time)), 0) << time;
    }
    // Restitution 0 % reads as 0.1 %: just before rest the letter is in its second hop.
    EXPECT_EQ(PowerAt(kBoundIn, Letter(0, 1, 0.999, {{0x9033, 0}})), 1);
}

TEST(BoundEffect, ALetterWithoutExtentIsNotSquashedAndStaysFinite)
{
    for (const C2DMatrix& box : {BoxMatrix(50, 60, 0, 30), BoxMatrix(50, 60, 20, 0), BoxMatrix(50, 60, 0, 0)}) {
        for (int step = 0; step <= 200; ++step) {
            const auto recipe = RecipeOf(kBoundIn, Letter(0, 1, step / 200.0, kWorked, box));
            ASSERT_TRUE(recipe) << "time " << step / 200.0;
            // Contact would pull the letter back behind its place along the direction (+x).
            EXPECT_GE(PlacementOf(*recipe).centre.x, 50) << "time " << step / 200.0;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_TRUE(std::isfinite(recipe->matrix->at(r, c)));
        }
    }
}

}  // namespace bound_effect_test
