// The radial effects: "Slide-in" straight and out and back, the growing letters of "Fade in by
// character", the per-letter throws of "Scatter in", the tilted "Slide-in by character".

#include "BoundFxTestKit.h"
#include "plugins/boundfx/RadialPresets.h"

namespace radial_effect_test {

using namespace boundfx_test;

namespace {

enum { kSlideIn = 0, kFadeInByCharacter = 12, kScatterIn = 14, kSlideInByCharacter = 15 };

const std::map<int, double> kSlide = {{0x9010, 100}, {0x9000, 0}, {0x9001, 0}, {0x9016, 100}, {0x6001, 0}};

}  // namespace

TEST(RadialEffect, SlideInStartsAwayAndTransparentAndEndsInPlaceAndOpaque)
{
    const auto start = RecipeOf(EffectAt(kSlideIn), Letter(0, 1, 0.0, kSlide));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->kind, 1);
    ExpectMatrixNear(*start->matrix, BoxMatrix(150, 60, 20, 30), 1e-9);
    EXPECT_NEAR(start->alpha, 0, 1e-12);

    const auto end = RecipeOf(EffectAt(kSlideIn), Letter(0, 1, 1.0, kSlide));
    ASSERT_TRUE(end);
    ExpectMatrixNear(*end->matrix, BoxMatrix(50, 60, 20, 30), 1e-9);
    EXPECT_NEAR(end->alpha, 1, 1e-12);
}

TEST(RadialEffect, OutAndBackIsFarthestHalfWayWhileTheZoomStillGrows)
{
    std::map<int, double> props = kSlide;
    props[0x9020] = 0;
    props[0x9016] = 200;
    const auto half = RecipeOf(EffectAt(kSlideIn), Letter(0, 1, 0.5, props));
    ASSERT_TRUE(half);
    const auto place = PlacementOf(*half);
    // D * ZoomScale(0.5) / ZoomScale(1) = 100 * (4/3) / 2 along the direction, scaled by 4/3.
    EXPECT_NEAR(place.centre.x, 50 + 200.0 / 3, 1e-9);
    EXPECT_NEAR(place.centre.y, 60, 1e-9);
    EXPECT_NEAR(place.width, 20 * 4.0 / 3, 1e-9);
    EXPECT_NEAR(place.height, 30 * 4.0 / 3, 1e-9);

    // Fully displaced it is back in place, at the full zoom.
    const auto full = RecipeOf(EffectAt(kSlideIn), Letter(0, 1, 0.0, props));
    ASSERT_TRUE(full);
    EXPECT_NEAR(PlacementOf(*full).centre.x, 50, 1e-9);
    EXPECT_NEAR(PlacementOf(*full).width, 40, 1e-9);
}

TEST(RadialEffect, FadeInByCharacterGrowsFromItsStepsStartingSize)
{
    const struct {
        double step;
        double startScale;
    } cases[] = {{0, 0.7225}, {1, 0.85}, {2, 0.92}, {3, 1 / 0.92}, {4, 1 / 0.85}, {5, 1 / 0.7225}, {9, 0.7225}};
    for (const auto& c : cases) {
        const auto start = RecipeOf(EffectAt(kFadeInByCharacter), Letter(0, 1, 0.0, {{0x9094, c.step}}));
        ASSERT_TRUE(start);
        EXPECT_NEAR(PlacementOf(*start).width, 20 * c.startScale, 1e-9) << "step " << c.step;
        EXPECT_NEAR(PlacementOf(*start).alpha, 0, 1e-12);
    }
    // Without a step the unit reads step 1.
    EXPECT_NEAR(PlacementOf(*RecipeOf(EffectAt(kFadeInByCharacter), Letter(0, 1, 0.0))).width, 17, 1e-9);
}

TEST(RadialEffect, ScatterInDrawsOneDirectionAndSpinPerLetterPlace)
{
    const auto& scatter = dynamic_cast<const CSfx_S_Chaos&>(EffectAt(kScatterIn));
    const auto a = Letter(0, 2, 0.3, {}, BoxMatrix(70, 40, 10, 10));
    const auto b = Letter(1, 2, 0.6, {}, BoxMatrix(70, 40, 30, 20));
    EXPECT_EQ(scatter.GetAngle(a), scatter.GetAngle(b));
    EXPECT_EQ(scatter.GetSfxRotation(a), scatter.GetSfxRotation(b));

    for (double cx : {0.0, 12.5, 70.0, 333.0}) {
        const auto p = Letter(0, 1, 0, {}, BoxMatrix(cx, 40, 10, 10));
        const double angle = std::fabs(scatter.GetAngle(p)) * 180 / kPi;
        const double spin = std::fabs(scatter.GetSfxRotation(p)) * 180 / kPi;
        EXPECT_TRUE(angle >= 1000 - 1e-9 && angle < 1360) << angle;
        EXPECT_TRUE(spin >= 300 - 1e-9 && spin < 420) << spin;
        EXPECT_EQ(CSfx_S_Chaos::AngleSeed(cx, 40, true), CSfx_S_Chaos::AngleSeed(cx, 40, false) + 1);
        EXPECT_EQ(CSfx_S_Chaos::SpinSeed(cx, 40, true), CSfx_S_Chaos::SpinSeed(cx, 40, false) + 1);
    }
    // 883 * 70 + 947 * 40 + 1 and 353 * 70 + 607 * 40 + 1.
    EXPECT_EQ(CSfx_S_Chaos::AngleSeed(70, 40, true), 99691);
    EXPECT_EQ(CSfx_S_Chaos::SpinSeed(70, 40, true), 48991);
}

TEST(RadialEffect, SlideInByCharacterWithDirectionStepFourComesFromSixtyDegreesBelowTheHorizontal)
{
    const auto start = RecipeOf(EffectAt(kSlideInByCharacter), Letter(0, 1, 0.0, {{0x9096, 4}}));
    ASSERT_TRUE(start);
    const auto centre = PlacementOf(*start).centre;
    const double dx = centre.x - 50;
    const double dy = centre.y - 60;
    EXPECT_GT(dx, 0);
    EXPECT_NEAR(std::atan2(dy, dx) * 180 / kPi, 60, 1e-9);
    // The default distance step is a quarter of the 400-wide page.
    EXPECT_NEAR(std::hypot(dx, dy), 100, 1e-9);
}

}  // namespace radial_effect_test
