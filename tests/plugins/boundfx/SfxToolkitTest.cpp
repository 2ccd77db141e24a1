// The effects' shared toolkit: letter order and progress, zoom and angle, seeded random orders
// against Boost's own engine and distribution, seeds mixed from values, the recipe records.

#include "BoundFxTestKit.h"
#include "effects/SfxRandom.h"
#include "effects/SfxUtils.h"
#include "plugins/boundfx/BoundEffect.h"
#include "plugins/boundfx/SfxCommonBase.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <climits>
#include <limits>
#include <numeric>

namespace sfx_toolkit_test {

using namespace boundfx_test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// An adjustable effect reads every toolkit setting from its unit.
const CBoundEffectIn kAdjustable;

// A draw as the random orders define it, written out with Boost's own parts: a fresh engine
// seeded with the unsigned seed, one uniform integer of 0..n-1.
int ReferenceDraw(int seed, int n)
{
    boost::random::mt19937 engine(static_cast<std::uint32_t>(seed));
    return boost::random::uniform_int_distribution<int>(0, n - 1)(engine);
}

std::vector<int> ReferenceOrder(int seed, int count)
{
    std::vector<int> list(count);
    std::iota(list.begin(), list.end(), 0);
    for (int i = 1; i < count; ++i)
        std::swap(list[i], list[ReferenceDraw(seed, i + 1)]);
    return list;
}

}  // namespace

TEST(SfxToolkit, LetterProgressFollowsScatterAndOrderPosition)
{
    struct SCase {
        double scatter;  // percent
        int order;
        int index;
        int count;
        double time;
        double progress;
    };
    const SCase cases[] = {
        // Scatter 0: every letter moves with the unit.
        {0, 0, 0, 3, 0.3, 0.3},
        {0, 0, 1, 3, 0.3, 0.3},
        {0, 0, 2, 3, 0.7, 0.7},
        // Scatter 1 with 4 letters: windows a quarter long, one after the other.
        {100, 0, 1, 4, 0.3, 0.2},
        {100, 0, 0, 4, 0.3, 1.2},
        {100, 0, 2, 4, 0.3, -0.8},
        // Reverse order: letter 3 of 4 moves first.
        {100, 1, 3, 4, 0.3, 1.2},
        // No letter: the unit's progress.
        {100, 0, -1, 0, 0.3, 0.3},
    };
    for (const SCase& c : cases) {
        const auto p = Letter(c.index, c.count, c.time, {{0x9030, c.scatter}, {0x9021, double(c.order)}});
        EXPECT_NEAR(kAdjustable.GetItemTime(p), c.progress, 1e-12)
            << "scatter " << c.scatter << " index " << c.index << " of " << c.count;
    }
}

TEST(SfxToolkit, OrderPositionIsTheIndexCountedFromTheEndInReverse)
{
    EXPECT_EQ(kAdjustable.ItemIndex(Letter(0, 5, 0, {{0x9021, 1}})), 4);
    EXPECT_EQ(kAdjustable.ItemIndex(Letter(4, 5, 0, {{0x9021, 1}})), 0);
    EXPECT_EQ(kAdjustable.ItemIndex(Letter(2, 5, 0, {{0x9021, 0}})), 2);
    // Any other order value is normal order.
    EXPECT_EQ(kAdjustable.ItemIndex(Letter(2, 5, 0, {{0x9021, 7}})), 2);
    // Random order takes the seeded order of the unit's seed.
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(kAdjustable.ItemIndex(Letter(index, 5, 0, {{0x9021, 2}, {0x9040, 77}})),
                  ReferenceOrder(77, 5)[index]);
    // Extreme host values stay defined.
    EXPECT_EQ(kAdjustable.ItemIndex(Letter(INT_MIN, INT_MAX, 0, {{0x9021, 1}})), INT_MAX);
}

TEST(SfxToolkit, ZoomRunsFromOneAtRestToTheFullZoomNeverNearerZeroThanAThousandth)
{
    for (double x : {0.0, 0.3, 1.0, 2.0})
        EXPECT_DOUBLE_EQ(kAdjustable.ZoomScale(Letter(0, 1, 0, {{0x9016, 100}}), x), 1.0) << x;
    EXPECT_DOUBLE_EQ(kAdjustable.ZoomScale(Letter(0, 1, 0, {{0x9016, 0}}), 1), 0.001);
    EXPECT_DOUBLE_EQ(kAdjustable.ZoomScale(Letter(0, 1, 0, {{0x9016, 200}}), 1), 2);
    EXPECT_DOUBLE_EQ(kAdjustable.ZoomScale(Letter(0, 1, 0, {{0x9016, 200}}), 0.5), 4.0 / 3);
    EXPECT_DOUBLE_EQ(kAdjustable.ZoomScale(Letter(0, 1, 0, {{0x9016, 200}}), 0), 1);
}

TEST(SfxToolkit, AngleRunsFromTheFirstLetterToTheLast)
{
    const std::map<int, double> angles = {{0x9000, 30}, {0x9001, 90}};
    EXPECT_DOUBLE_EQ(kAdjustable.GetAngle(Letter(0, 1, 0, angles)), 30 * kPi / 180);
    EXPECT_DOUBLE_EQ(kAdjustable.GetAngle(Letter(-1, 0, 0, angles)), 90 * kPi / 180);
    EXPECT_DOUBLE_EQ(kAdjustable.GetAngle(Letter(1, 3, 0, angles)), 60 * kPi / 180);
    EXPECT_DOUBLE_EQ(kAdjustable.GetAngle(Letter(2, 3, 0, angles)), 90 * kPi / 180);
}

TEST(SfxToolkit, EscapeFromZeroPushesSmallValuesOutKeepingTheirSign)
{
    EXPECT_EQ(EscapeFromZero(0.001, 0.0), 0.001);
    EXPECT_EQ(EscapeFromZero(0.001, 0.0005), 0.001);
    EXPECT_EQ(EscapeFromZero(0.001, -0.0005), -0.001);
    EXPECT_EQ(EscapeFromZero(-0.001, -0.0005), -0.001);
    EXPECT_EQ(EscapeFromZero(0.001, 2.0), 2.0);
    EXPECT_EQ(EscapeFromZero(0.001, -2.0), -2.0);
}

TEST(SfxToolkit, IntegerPropertiesRoundHalvesUpAndSaturate)
{
    const struct {
        double stored;
        int read;
    } cases[] = {{1.5, 2}, {-1.5, -1}, {2.49, 2}, {1e300, INT_MAX}, {-kInf, INT_MIN}, {kNaN, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(kAdjustable.GetPropNumI(Letter(0, 1, 0, {{0x9021, c.stored}}), 0x9021, 5), c.read) << c.stored;
    EXPECT_EQ(kAdjustable.GetPropNumI(Letter(0, 1, 0), 0x9021, 5), 5);
}

TEST(SfxRandom, TheEngineIsTheStandardMersenneTwister)
{
    boost::random::mt19937 engine(5489u);
    EXPECT_EQ(engine(), 3499211612u);
}

TEST(SfxRandom, EveryDrawComesFromTheSeededStateAsBoostDrawsIt)
{
    for (int seed : {0, 1, 5489, -1, -123456789, INT_MIN, INT_MAX}) {
        lulib::mtrand random(seed);
        for (int n : {2, 7, 100, 360, 1 << 30}) {
            EXPECT_EQ(random(n), ReferenceDraw(seed, n)) << "seed " << seed << " n " << n;
            EXPECT_EQ(random(n), ReferenceDraw(seed, n)) << "again, seed " << seed << " n " << n;
        }
        EXPECT_EQ(random(1), 0);
        EXPECT_EQ(random(0), 0);
        EXPECT_EQ(random(-5), 0);
    }
}

TEST(SfxRandom, ShuffledOrdersMatchTheReferenceForEverySeedAndCount)
{
    for (int seed : {0, 42, -1, -987654, INT_MIN})
        for (int count : {1, 2, 7, 100}) {
            const auto expected = ReferenceOrder(seed, count);
            for (int index = 0; index < count; ++index)
                ASSERT_EQ(lulib::shuffle(seed, index, count), expected[index])
                    << "seed " << seed << " count " << count << " index " << index;
        }
}

TEST(SfxRandom, IndexesOutsideTheOrderGiveZero)
{
    for (int index : {-1, INT_MIN, 7, 8, INT_MAX})
        EXPECT_EQ(lulib::shuffle(42, index, 7), 0) << index;
    EXPECT_EQ(lulib::shuffle(42, 0, 0), 0);
    EXPECT_EQ(lulib::shuffle(42, 0, -3), 0);
}

TEST(SfxSeeds, ValuesInRangeTruncateAndOthersReduceModuloTwoToThe32)
{
    const struct {
        double value;
        int seed;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {2147483647.5, INT_MAX},
        {-2147483648.9, INT_MIN},
        {2147483648.0, INT_MIN},      // 2^31 wraps to -2^31
        {3221225472.0, -1073741824},  // 3 * 2^30 wraps to -2^30
        {4294967296.0 + 5, 5},        // 2^32 + 5
        {-4294967296.0 - 5.5, -5},    // -(2^32 + 5.5) truncates to -(2^32 + 5)
        // 1823 * 0x465E7B30 = 2152228403920 = 501 * 2^32 + 449788624
        {1823.0 * 0x465E7B30, 449788624},
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NSfxUtils::SeedFromValue(c.value), c.seed) << c.value;
}

TEST(SfxSeeds, APresetSeedDependsOnPlaceSpanEffectAppearFlagAndUnitLengthOnly)
{
    Properties_t base = Letter(0, 3, 0.5);
    base.itemProps = {{0x2112, 10}, {0x2113, 20}, {0x3000, 3}, {0x3001, 40}};
    base.length = 12;
    // 661 * 10 + 811 * 20 + 947 * 3 + 1153 * 40 + 2221 + 2371 * 12
    EXPECT_EQ(PresetSeed(base, true), 6610 + 16220 + 2841 + 46120 + 2221 + 28452);
    EXPECT_EQ(PresetSeed(base, false), PresetSeed(base, true) - 2221);

    const int seed = PresetSeed(base, true);
    for (int id : {0x2112, 0x2113, 0x3000, 0x3001, 0x7010}) {
        Properties_t changed = base;
        changed.itemProps[id] += 1;
        EXPECT_NE(PresetSeed(changed, true), seed) << std::hex << id;
    }
    Properties_t longer = base;
    longer.length = 13;
    EXPECT_NE(PresetSeed(longer, true), seed);

    // Nothing of the unit, the frame or the letter takes part.
    Properties_t other = base;
    other.sfxProps = {{0x9090, 4}, {0x9095, 0}, {0x9040, 99}};
    other.time = 0.9;
    other.frame = 7;
    other.letterIndex = 2;
    other.matrix = BoxMatrix(1, 2, 3, 4);
    EXPECT_EQ(PresetSeed(other, true), seed);
}

TEST(SfxSeeds, AnEffectIdTimesItsFactorGivesTheSameDefinedSeedEveryTime)
{
    Properties_t p = Letter(0, 3, 0.5);
    p.itemProps = {{0x7010, double(0x465693A6)}};
    p.length = 0;
    const int seed = PresetSeed(p, false);
    EXPECT_EQ(seed, NSfxUtils::SeedFromValue(1823.0 * 0x465693A6));
    EXPECT_EQ(PresetSeed(p, false), seed);
}

TEST(RecipeRecords, ADefaultRecipeDrawsNothingAndACopySharesItsSubRecords)
{
    const wxLUEffectTypes::Recipe_t blank;
    EXPECT_EQ(blank.kind, 0);
    EXPECT_EQ(blank.alpha, 1.0);
    EXPECT_FALSE(blank.maskBegin || blank.maskMerge);
    EXPECT_FALSE(blank.points || blank.matrix || blank.colour || blank.blur || blank.letter || blank.reserved0 ||
                 blank.reserved1);
    EXPECT_EQ(wxLUEffectTypes::BlurRecipe_t().passes, 2);

    wxLUEffectTypes::Recipe_t first;
    first.matrix = std::make_shared<C2DMatrix>(BoxMatrix(1, 2, 3, 4));
    first.numbers[1] = 2.5;
    wxLUEffectTypes::Recipe_t copy = first;
    EXPECT_EQ(copy.matrix, first.matrix);
    copy.numbers[1] = 7;
    EXPECT_EQ(first.numbers[1], 2.5);
    copy.matrix->Translate(10, 0);
    EXPECT_EQ(first.matrix->GetTrans().x, 11);
    copy.matrix = std::make_shared<C2DMatrix>();
    EXPECT_EQ(first.matrix->GetTrans().x, 11);
}

}  // namespace sfx_toolkit_test
