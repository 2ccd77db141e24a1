// The appear and disappear effects by their progress (1 far from rest, 0 at rest): fading,
// zoom, blur, the spinning fades, the slides' stages and where the slides end.

#include "VibFxTestKit.h"

#include <optional>

namespace in_or_out_effects_test {

using namespace vibfx_test;

namespace {

enum {
    kFadeInBack = 8,
    kFadeInFront = 9,
    kFadeOutBack = 10,
    kFadeOutFront = 11,
    kSpinIn = 12,
    kSpinOut = 13,
    kSlideInRight = 14,
    kSlideInLeft = 15,
    kSlideOutRight = 16,
    kSlideOutLeft = 17,
    kBlurIn = 18,
    kBlurOut = 19,
    kBlurSlideIn = 20,
    kBlurSlideOut = 21,
};

const C2DMatrix kLetter = BoxMatrix(50, 60, 20, 30);

// tan 30 degrees: the lean at the default energy 3.
const double kTan30 = std::tan(kPi / 6);

}  // namespace

TEST(InOrOutEffects, FadingAppearEffectsAreTransparentFarFromRestAndOpaqueFromHalfWay)
{
    // With the default (linear) easing an appear effect's progress is 1 - time.
    const struct {
        std::optional<double> fade;
        double time;
        double alpha;
    } cases[] = {
        {std::nullopt, 0, 0},
        {1, 0, 0},
        {std::nullopt, 0.25, 0.5},
        {std::nullopt, 0.5, 1},
        {std::nullopt, 0.9, 1},
        {0, 0, 1},
        {0, 0.25, 1},
    };
    for (int effect : {kFadeInBack, kFadeInFront, kSpinIn, kBlurIn})
        for (const auto& c : cases) {
            std::map<int, double> props;
            if (c.fade)
                props[0x9060] = *c.fade;
            EXPECT_NEAR(CopyOf(EffectAt(effect), Letter(0, 1, c.time, props)).alpha, c.alpha, 1e-12)
                << "effect " << effect << " fade " << (c.fade ? *c.fade : -1) << " time " << c.time;
        }
}

TEST(InOrOutEffects, DisappearEffectsDrawTheLetterUnchangedAtTheirStart)
{
    for (int effect : {kFadeOutBack, kFadeOutFront, kSpinOut, kSlideOutRight, kSlideOutLeft, kBlurSlideOut}) {
        const auto recipe = CopyOf(EffectAt(effect), Letter(0, 1, 0));
        ASSERT_TRUE(recipe.matrix) << effect;
        ExpectMatrixNear(*recipe.matrix, kLetter, 1e-9);
        EXPECT_EQ(recipe.alpha, 1) << effect;
    }
    const auto blur = CopyOf(EffectAt(kBlurOut), Letter(0, 1, 0)).blur;
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->blurX, 0);
    EXPECT_EQ(blur->blurY, 0);
}

TEST(InOrOutEffects, ZoomFadesRunBetweenTheLetterAndTheirLevelsSize)
{
    // Level 4: the peak factor 8 and its counterpart 1 / (2 - 1/8) = 8/15.
    const struct {
        int effect;
        double time;
        double scale;
    } cases[] = {
        {kFadeInFront, 0, 8}, {kFadeInFront, 1, 1}, {kFadeInBack, 0, 8.0 / 15}, {kFadeInBack, 1, 1},
        {kFadeOutBack, 0, 1}, {kFadeOutBack, 1, 8}, {kFadeOutFront, 0, 1},      {kFadeOutFront, 1, 8.0 / 15},
    };
    for (const auto& c : cases) {
        const C2DMatrix m = MatrixOf(EffectAt(c.effect), Letter(0, 1, c.time, {{0x9051, 4}}));
        EXPECT_NEAR(m.at(0, 0), 20 * c.scale, 1e-9) << "effect " << c.effect << " time " << c.time;
        EXPECT_NEAR(m.at(1, 1), 30 * c.scale, 1e-9) << "effect " << c.effect << " time " << c.time;
        EXPECT_EQ(m.GetTrans(), kLetter.GetTrans());
    }
    EXPECT_NEAR(8.0 / 15, 0.5333, 1e-4);
}

TEST(InOrOutEffects, ZoomFadesWithATurnTurnTheSameWayAsTimeRuns)
{
    // One turn over the unit: a quarter of the way through, the letter's x axis points along
    // +y (a quarter turn) for the appear and the disappear effects alike; -y for -360.
    const struct {
        double turn;
        double xAxisY;
    } cases[] = {{360, 20}, {-360, -20}};
    for (const auto& c : cases)
        for (int effect : {kFadeInBack, kFadeOutBack, kFadeInFront, kFadeOutFront}) {
            const C2DMatrix m = MatrixOf(EffectAt(effect), Letter(0, 1, 0.25, {{0x2120, c.turn}, {0x9051, 0}}));
            const double length = std::hypot(m.at(0, 0), m.at(1, 0));
            EXPECT_NEAR(m.at(1, 0) / length, c.xAxisY / 20, 1e-9) << "effect " << effect << " turn " << c.turn;
        }
}

TEST(InOrOutEffects, BlurFadesBlurByTheZoomTheyWouldHave)
{
    // Level 4, far from rest: (8 - 1) times the letter's 20 x 30 along the chosen direction.
    const struct {
        int effect;
        double time;
        std::optional<double> direction;
        double blurX, blurY;
    } cases[] = {
        {kBlurIn, 0, std::nullopt, 140, 210}, {kBlurIn, 0, 0, 140, 0},    {kBlurIn, 0, 1, 0, 210},
        {kBlurIn, 1, std::nullopt, 0, 0},     {kBlurOut, 1, 2, 140, 210},
    };
    for (const auto& c : cases) {
        std::map<int, double> props = {{0x9051, 4}};
        if (c.direction)
            props[0x9052] = *c.direction;
        const auto recipe = CopyOf(EffectAt(c.effect), Letter(0, 1, c.time, props));
        EXPECT_FALSE(recipe.matrix);
        ASSERT_TRUE(recipe.blur);
        EXPECT_NEAR(recipe.blur->blurX, c.blurX, 1e-9) << c.effect << " time " << c.time;
        EXPECT_NEAR(recipe.blur->blurY, c.blurY, 1e-9) << c.effect << " time " << c.time;
    }
}

TEST(InOrOutEffects, SpinningFadesAreEdgeOnFarFromRestAboutTheChosenAxis)
{
    const struct {
        int effect;
        double time;
        std::optional<double> axis;
        double scaleX, scaleY;
    } cases[] = {
        {kSpinIn, 0, std::nullopt, 0, 1}, {kSpinIn, 0, 1, 1, 0}, {kSpinOut, 1, 0, 0, 1}, {kSpinIn, 1, 0, 1, 1},
        {kSpinOut, 1.0 / 1.5, 0, -1, 1},  // c = cos(0.75 * 2/3 * 2 pi) = -1
    };
    for (const auto& c : cases) {
        std::map<int, double> props;
        if (c.axis)
            props[0x9053] = *c.axis;
        const C2DMatrix m = MatrixOf(EffectAt(c.effect), Letter(0, 1, c.time, props));
        EXPECT_NEAR(m.at(0, 0), 20 * c.scaleX, 1e-9) << c.effect << " time " << c.time;
        EXPECT_NEAR(m.at(1, 1), 30 * c.scaleY, 1e-9) << c.effect << " time " << c.time;
    }
}

TEST(InOrOutEffects, SlideLeansInStagesBoundedAtThreeSeventhsAndFourSevenths)
{
    // "Slide-fade out right" runs its progress with the time. The lean shows in the matrix as
    // the x shift per unit of y, 30 * -tan(angle) for the 30 high letter.
    const struct {
        std::optional<double> energy;
        double time;
        double angle;  // degrees
    } cases[] = {
        {std::nullopt, 0, 0},
        {std::nullopt, 3.0 / 7, -30},
        {std::nullopt, 4.0 / 7, 30},
        {std::nullopt, 0.8, 30},
        {std::nullopt, 1, 30},
        {0, 0.5, 0},
        {0, 1, 0},
        {4, 4.0 / 7, -40},
        {4, 16.0 / 21, 40},
    };
    for (const auto& c : cases) {
        std::map<int, double> props;
        if (c.energy)
            props[0x9068] = *c.energy;
        const C2DMatrix m = MatrixOf(EffectAt(kSlideOutRight), Letter(0, 1, c.time, props));
        EXPECT_NEAR(m.at(0, 1), -30 * std::tan(c.angle * kPi / 180), 1e-6)
            << "energy " << (c.energy ? *c.energy : -1) << " time " << c.time;
    }
    // Up to the first bound the letter only leans, its bottom edge in place: its centre moves
    // by half its height times the tangent.
    const C2DMatrix leaning = MatrixOf(EffectAt(kSlideOutRight), Letter(0, 1, 3.0 / 7));
    Properties_t sized = Letter(0, 1, 3.0 / 7);
    sized.itemProps = {{0x2111, 40}};
    const C2DMatrix leaningSized = MatrixOf(EffectAt(kSlideOutRight), sized);
    EXPECT_NEAR(leaning.GetTrans().x, 50 - 0.5 * 150 * kTan30, 1e-6) << "item height: half the page's 300";
    EXPECT_NEAR(leaningSized.GetTrans().x, 50 - 0.5 * 40 * kTan30, 1e-6);
}

TEST(InOrOutEffects, SlidesEndBeyondThePageEdgeAtTheLeanedPoint)
{
    // Item 90 x 40 at (120, 80) on a 400 wide page; letter centre (50, 60). The leaned point is
    // ox = 50 + 0.5 * 40 * tan(Shear1): +30 degrees to the right, -30 to the left, 0 at energy 0.
    // Right: moved by 400 + 45 - 120 = 325. Left: by -45 - 120 = -165.
    const double lean = 0.5 * 40 * kTan30;
    const struct {
        int effect;
        double time;  // p = 1
        std::optional<double> energy;
        double x;
    } cases[] = {
        {kSlideOutRight, 1, 0, 50 + 325}, {kSlideOutRight, 1, std::nullopt, 50 + lean + 325},
        {kSlideInRight, 0, 0, 50 + 325},  {kSlideInRight, 0, std::nullopt, 50 + lean + 325},
        {kSlideOutLeft, 1, 0, 50 - 165},  {kSlideOutLeft, 1, std::nullopt, 50 - lean - 165},
        {kSlideInLeft, 0, 0, 50 - 165},   {kSlideInLeft, 0, std::nullopt, 50 - lean - 165},
    };
    for (const auto& c : cases) {
        Properties_t p = Letter(0, 1, c.time);
        if (c.energy)
            p.sfxProps[0x9068] = *c.energy;
        p.itemProps = {{0x2110, 90}, {0x2111, 40}, {0x2112, 120}, {0x2113, 80}};
        const auto recipe = CopyOf(EffectAt(c.effect), p);
        ASSERT_TRUE(recipe.matrix);
        EXPECT_NEAR(recipe.matrix->GetTrans().x, c.x, 1e-9) << c.effect << " energy " << (c.energy ? *c.energy : -1);
        EXPECT_NEAR(recipe.matrix->GetTrans().y, 60, 1e-9);
        EXPECT_EQ(recipe.alpha, 1) << "slides do not fade";
    }
}

TEST(InOrOutEffects, BlurSlidesMoveBlurredTowardTheirSide)
{
    // Item 90 wide at x 120, page 400 wide: side 0 ends at 50 + 400 + 45 - 120, side 1 at
    // 50 - 45 - 120, any other side at the point (0, 0). Level 2 far from rest: the blur is
    // (2.4219 - 1) times the letter's width of 20; half way, with k = 1/2.4219 - 1, it is
    // 20 * (1 / (1 + k/2) - 1) = 8.3106.
    const struct {
        int effect;
        double time;
        std::optional<double> side;
        CPointF at;
        double blurX;
    } cases[] = {
        {kBlurSlideIn, 0, std::nullopt, {375, 60}, 28.438},
        {kBlurSlideIn, 0, 1, {-115, 60}, 28.438},
        {kBlurSlideIn, 0, 2, {0, 0}, 28.438},
        {kBlurSlideIn, 0.5, 2, {25, 30}, 8.3106},
        {kBlurSlideOut, 1, 0, {375, 60}, 28.438},
        {kBlurSlideIn, 1, 0, {50, 60}, 0},
    };
    for (const auto& c : cases) {
        Properties_t p = Letter(0, 1, c.time);
        if (c.side)
            p.sfxProps[0x9098] = *c.side;
        p.itemProps = {{0x2110, 90}, {0x2112, 120}};
        const auto recipe = CopyOf(EffectAt(c.effect), p);
        ASSERT_TRUE(recipe.matrix && recipe.blur);
        EXPECT_NEAR(recipe.matrix->GetTrans().x, c.at.x, 1e-9) << c.effect << " time " << c.time;
        EXPECT_NEAR(recipe.matrix->GetTrans().y, c.at.y, 1e-9) << c.effect << " time " << c.time;
        EXPECT_EQ(recipe.matrix->at(0, 0), 20);
        if (c.blurX == 0) {
            EXPECT_NEAR(recipe.blur->blurX, 0, 1e-12);
        } else {
            EXPECT_NEAR(recipe.blur->blurX, c.blurX, 1e-3);
        }
        EXPECT_EQ(recipe.blur->blurY, 0);
    }
}

TEST(InOrOutEffects, NothingIsDrawnPastTheEndOrBeforeAndAfterTheLetters)
{
    for (int effect = kFadeInBack; effect <= kBlurSlideOut; ++effect) {
        // Progress above 1: before the unit for an appear effect, after it for a disappear one.
        const double time = EffectAt(effect).GetEffectType() == 1 ? -0.1 : 1.1;
        EXPECT_TRUE(RecipesOf(EffectAt(effect), Letter(0, 1, time)).empty()) << effect;
        for (int phase : {-1, 1}) {
            Properties_t p = Letter(-1, 0, 0.3);
            p.phase = phase;
            EXPECT_TRUE(RecipesOf(EffectAt(effect), p).empty()) << effect << " phase " << phase;
        }
    }
}

}  // namespace in_or_out_effects_test
