// The eight emphasis effects on a 20 x 30 letter: the letter itself at the ends of whole
// cycles, each motion's peak and direction, and Shiver's jitter rebuilt from the engine.

#include "VibFxTestKit.h"
#include "plugins/vibfx/VibrationEffects.h"

#include <boost/random/mersenne_twister.hpp>

namespace vibration_effects_test {

using namespace vibfx_test;

namespace {

enum { kPopOut = 0, kTilt = 1, kSway = 2, kShake = 3, kRotate = 4, kSpin = 5, kShiver = 6, kBlur = 7 };

const C2DMatrix kLetter = BoxMatrix(50, 60, 20, 30);

}  // namespace

TEST(VibrationEffects, EndsOfWholeCyclesDrawTheLetterItself)
{
    const struct {
        int effect;
        std::map<int, double> props;
    } cases[] = {
        {kPopOut, {}}, {kPopOut, {{0x9051, 4}, {0x9052, 0}}},
        {kTilt, {}},   {kTilt, {{0x2120, 90}}},
        {kSway, {}},   {kSway, {{0x9053, 1}}},
        {kShake, {}},  {kShake, {{0x9062, 3}, {0x9051, 4}}},
    };
    for (const auto& c : cases)
        for (double n : {1.0, 2.0, 5.0})
            for (double t : {0.0, 1.0}) {
                auto props = c.props;
                props[0x9050] = n;
                SCOPED_TRACE(testing::Message() << "effect " << c.effect << " n " << n << " t " << t);
                ExpectMatrixNear(MatrixOf(EffectAt(c.effect), Letter(0, 1, t, props)), kLetter, 1e-9);
            }
    for (double t : {0.0, 1.0}) {
        const auto blur = CopyOf(EffectAt(kBlur), Letter(0, 1, t, {{0x9050, 3}}));
        ASSERT_TRUE(blur.blur);
        EXPECT_FALSE(blur.matrix);
        EXPECT_NEAR(blur.blur->blurX, 0, 1e-9);
        EXPECT_NEAR(blur.blur->blurY, 0, 1e-9);
    }
}

TEST(VibrationEffects, OnlyLettersWithinTheUnitAreDrawn)
{
    for (int effect = kPopOut; effect <= kBlur; ++effect) {
        for (int phase : {-1, 1}) {
            Properties_t p = Letter(-1, 0, 0.3);
            p.phase = phase;
            EXPECT_TRUE(RecipesOf(EffectAt(effect), p).empty()) << effect << " phase " << phase;
        }
        EXPECT_TRUE(RecipesOf(EffectAt(effect), Letter(0, 1, 1.01)).empty()) << effect;
        // Before the unit the letter is drawn as at its first frame.
        EXPECT_EQ(RecipesOf(EffectAt(effect), Letter(0, 1, -0.5)).size(), 1u) << effect;
    }
}

TEST(VibrationEffects, PopOutPeaksAtTheLevelsFactorAtAQuarterCycle)
{
    const struct {
        double level, n, t;
        int direction;
        double width, height;
    } cases[] = {
        {4, 1, 0.25, 2, 20 * 5.0, 30 * 5.0},
        {4, 2, 0.125, 2, 20 * 5.0, 30 * 5.0},
        {4, 1, 0.25, 0, 20 * 5.0, 30},
        {4, 1, 0.25, 1, 20, 30 * 5.0},
        {9, 1, 0.25, 2, 20 * 5.0, 30 * 5.0},
        {4, 1, 0.75, 2, 20 / 1.8, 30 / 1.8},
        {-1, 1, 0.25, 2, 20 * 1.1958, 30 * 1.1958},
    };
    for (const auto& c : cases) {
        const C2DMatrix m = MatrixOf(
            EffectAt(kPopOut), Letter(0, 1, c.t, {{0x9051, c.level}, {0x9050, c.n}, {0x9052, double(c.direction)}}));
        const double tolerance = c.level == -1 ? 1e-3 : 1e-12 * c.width;
        EXPECT_NEAR(m.at(0, 0), c.width, tolerance) << "level " << c.level << " n " << c.n << " t " << c.t;
        EXPECT_NEAR(m.at(1, 1), c.height, tolerance * 1.5) << "level " << c.level << " n " << c.n << " t " << c.t;
        EXPECT_EQ(m.GetTrans(), kLetter.GetTrans());
    }
}

TEST(VibrationEffects, ShakeMovesByAShareOfThePageDiagonalAlongItsClockDirection)
{
    // The 400 x 300 page has a diagonal of 500.
    const struct {
        std::optional<double> level;
        double clock;
        CPointF moved;
    } cases[] = {
        {2, 3, {25, 0}},  {7, 3, {25, 0}}, {std::nullopt, 3, {25, 0}}, {-1, 3, {25, 0}},
        {2, 0, {0, -25}}, {2, 6, {0, 25}}, {2, 9, {-25, 0}},           {0, 3, {5, 0}},
        {1, 3, {11, 0}},  {3, 3, {56, 0}}, {4, 3, {125, 0}},
    };
    for (const auto& c : cases) {
        std::map<int, double> props = {{0x9062, c.clock}};
        if (c.level)
            props[0x9051] = *c.level;
        const C2DMatrix m = MatrixOf(EffectAt(kShake), Letter(0, 1, 0.25, props));
        const CPointF moved = m.GetTrans() - kLetter.GetTrans();
        EXPECT_NEAR(moved.x, c.moved.x, 1e-9) << "level " << (c.level ? *c.level : -99) << " clock " << c.clock;
        EXPECT_NEAR(moved.y, c.moved.y, 1e-9) << "level " << (c.level ? *c.level : -99) << " clock " << c.clock;
        EXPECT_EQ(m.at(0, 0), 20);
        EXPECT_EQ(m.at(1, 1), 30);
    }
}

TEST(VibrationEffects, RotateTurnsWholeTurnsTheWayItsSettingSays)
{
    // A full turn at the end.
    ExpectMatrixNear(MatrixOf(EffectAt(kRotate), Letter(0, 1, 1.0, {{0x9054, 1}})), kLetter, 1e-9);
    // A quarter of the way: the letter's x axis (20, 0) turned to (0, -20), or to (0, 20) for
    // setting 0; an absent setting turns the way 1 does.
    const struct {
        std::optional<double> way;
        double xAxisY;
    } cases[] = {{std::nullopt, -20}, {1, -20}, {2, -20}, {0, 20}};
    for (const auto& c : cases) {
        std::map<int, double> props;
        if (c.way)
            props[0x9099] = *c.way;
        const C2DMatrix m = MatrixOf(EffectAt(kRotate), Letter(0, 1, 0.25, props));
        EXPECT_NEAR(m.at(0, 0), 0, 1e-9);
        EXPECT_NEAR(m.at(1, 0), c.xAxisY, 1e-9) << (c.way ? *c.way : -1);
        EXPECT_EQ(m.GetTrans(), kLetter.GetTrans());
    }
}

TEST(VibrationEffects, SpinFlipsTheLetterAlongItsClockAxisHalfWayThroughATurn)
{
    const struct {
        double clock;
        C2DMatrix flipped;
    } cases[] = {
        {0, C2DMatrix(-20, 0, 50, 0, 30, 60)},  // turning about the 12 o'clock axis: mirrored
        {3, C2DMatrix(20, 0, 50, 0, -30, 60)},  // about the 3 o'clock axis: upside down
    };
    for (const auto& c : cases)
        ExpectMatrixNear(MatrixOf(EffectAt(kSpin), Letter(0, 1, 0.5, {{0x9063, c.clock}})), c.flipped, 1e-9);
    ExpectMatrixNear(MatrixOf(EffectAt(kSpin), Letter(0, 1, 1.0)), kLetter, 1e-9);
}

TEST(VibrationEffects, BlurKeepsToItsDirectionAndPeaksAtTheLevelsFactor)
{
    const struct {
        std::optional<double> direction;
        double blurX, blurY;  // at the peak, level 4: (4 - 1) times the letter's extents
    } cases[] = {{0, 60, 0}, {1, 0, 90}, {2, 60, 90}, {std::nullopt, 60, 90}};
    for (const auto& c : cases) {
        std::map<int, double> props = {{0x9051, 4}};
        if (c.direction)
            props[0x9052] = *c.direction;
        const auto peak = CopyOf(EffectAt(kBlur), Letter(0, 1, 0.25, props));
        ASSERT_TRUE(peak.blur);
        EXPECT_NEAR(peak.blur->blurX, c.blurX, 1e-9);
        EXPECT_NEAR(peak.blur->blurY, c.blurY, 1e-9);
        for (double t = 0; t <= 1; t += 1.0 / 64) {
            const auto blur = CopyOf(EffectAt(kBlur), Letter(0, 1, t, props)).blur;
            ASSERT_TRUE(blur);
            EXPECT_GE(blur->blurX, 0);
            EXPECT_GE(blur->blurY, 0);
            if (c.direction == 0.0) {
                EXPECT_EQ(blur->blurY, 0) << t;
            }
            if (c.direction == 1.0) {
                EXPECT_EQ(blur->blurX, 0) << t;
            }
        }
    }
}

TEST(ShiverEffect, SameItemLetterLengthAndTimeGiveTheSameJitter)
{
    Properties_t p = Letter(2, 5, 0.3);
    p.itemProps = {{0x2112, 10}, {0x2113, 20}, {0x3000, 3}, {0x3001, 40}, {0x7010, 7}};
    const C2DMatrix first = MatrixOf(EffectAt(kShiver), p);
    ExpectMatrixNear(MatrixOf(EffectAt(kShiver), p), first, 0);
    Properties_t otherLetter = p;
    otherLetter.letterIndex = 3;
    EXPECT_NE(MatrixOf(EffectAt(kShiver), otherLetter).at(0, 0), first.at(0, 0));
}

TEST(ShiverEffect, JitterIsBuiltFromTheEnginesSuccessiveOutputs)
{
    // Item at (10, 20), starting at frame 3, 40 frames long, effect id 7; letter 2, unit length
    // 10, time 0.3. Seed: 661*10 + 811*20 + 947*3 + 1153*40 + 1823*7 + 2221*2 + 2371*10 +
    // 7001*0.3 = 6610 + 16220 + 2841 + 46120 + 12761 + 4442 + 23710 + 2100.3 = 114804.3 -> 114804.
    Properties_t p = Letter(2, 5, 0.3);
    p.length = 10;
    p.itemProps = {{0x2112, 10}, {0x2113, 20}, {0x3000, 3}, {0x3001, 40}, {0x7010, 7}};
    EXPECT_EQ(CRandom().GetSfxRandomSeed(p), 114804);

    for (bool together : {true, false}) {
        SCOPED_TRACE(together ? "sync on: five draws" : "sync off: six draws");
        p.sfxProps = {{0x909B, together ? 1.0 : 0.0}};
        boost::random::mt19937 engine(114804u);
        const auto u1 = [&] {
            const double first = engine() / 4294967295.0;
            return first - engine() / 4294967295.0;
        };
        const double r1 = u1();
        const double r2 = together ? 0 : u1();
        const double r3 = u1(), r4 = u1(), r5 = u1(), r6 = u1();
        // Strength 1 of 4: (1/4)^2 of 0.9 for size, of 1 for the others.
        const double size = 0.9 / 16, other = 1.0 / 16;
        const double sx = 1 / (1 + size * r1);
        const double sy = together ? sx : 1 / (1 + size * r2);
        C2DMatrix jitter;
        jitter.Scale(sx, sy).Rotate(other * r3 * kPi / 4).Shear(other * r4 * kPi / 2).Translate(r5 * other, other * r6);
        ExpectMatrixNear(MatrixOf(EffectAt(kShiver), p), kLetter * jitter, 1e-12);
    }
}

}  // namespace vibration_effects_test
