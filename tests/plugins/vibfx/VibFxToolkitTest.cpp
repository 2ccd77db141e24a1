// What vibfx adds to the effect toolkit: readers with their defaults, clamped and square-root
// maps, peak factors by level, and Shiver's walking draws against Boost's own engine.

#include "VibFxTestKit.h"
#include "effects/SfxRandom.h"
#include "effects/SfxUtils.h"
#include "plugins/vibfx/VibFxUtils.h"

#include <boost/random/mersenne_twister.hpp>
#include <climits>
#include <limits>

using namespace vibfx_test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(VibFxToolkit, WholeNumbersRoundHalvesUpAndSaturate)
{
    const struct {
        std::optional<double> stored;
        int read;
    } cases[] = {
        {std::nullopt, 7}, {2.0, 2},         {2.5, 3},          {-2.5, -2},
        {-2.6, -3},        {1e300, INT_MAX}, {-1e300, INT_MIN}, {kNaN, INT_MIN},
    };
    for (const auto& c : cases) {
        Properties_t p;
        if (c.stored)
            p.sfxProps[0x9051] = *c.stored;
        EXPECT_EQ(NSfxUtils::GetPropNumI(p, 0x9051, 7), c.read) << (c.stored ? *c.stored : -99);
    }
}

TEST(VibFxToolkit, ItemSizeAndPositionDefaultToHalfThePageInWholeUnits)
{
    const struct {
        int pageWidth, pageHeight;
        std::map<int, double> item;
        std::pair<double, double> size, position;
    } cases[] = {
        {400, 300, {}, {200, 150}, {200, 150}},
        {401, 301, {}, {200, 150}, {200, 150}},
        {-5, 7, {}, {-2, 3}, {-2, 3}},
        {400, 300, {{0x2110, 90}, {0x2113, 80}}, {90, 150}, {200, 80}},
        {400, 300, {{0x2110, 90}, {0x2111, 40}, {0x2112, 120}, {0x2113, 80}}, {90, 40}, {120, 80}},
    };
    for (const auto& c : cases) {
        Properties_t p;
        p.pageSize = luwx::geom::CSizeI(c.pageWidth, c.pageHeight);
        p.itemProps = c.item;
        EXPECT_EQ(NSfxUtils::GetItemSize(p), c.size) << c.pageWidth;
        EXPECT_EQ(NSfxUtils::GetItemPosition(p), c.position) << c.pageWidth;
    }
}

TEST(VibFxToolkit, ClampedMapsStayBetweenTheirEndValuesAndStepWhereTheEndsMeet)
{
    const struct {
        double x0, y0, x1, y1, x, y;
    } cases[] = {
        {0.5, 1, 1, 0, 0, 1}, {0.5, 1, 1, 0, 0.75, 0.5}, {0.5, 1, 1, 0, 1, 0}, {0.5, 1, 1, 0, 3, 0},
        {-1, 0, 8, 2, -5, 0}, {-1, 0, 8, 2, 3.5, 1},     {-1, 0, 8, 2, 80, 2}, {2, 5, 2, 9, 1.9, 5},
        {2, 5, 2, 9, 2, 9},   {2, 9, 2, 5, 7, 9},
    };
    for (const auto& c : cases) {
        const lulib::linearmap_lim map(c.x0, c.y0, c.x1, c.y1);
        const lulib::linearmap& asBase = map;
        EXPECT_DOUBLE_EQ(asBase(c.x), c.y) << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1 << " at " << c.x;
    }
}

TEST(VibFxToolkit, SquareMapSquaredMeetsBothEndsAndGrowsQuadratically)
{
    const lulib::squaremap map(0, 0, 4, 0.9);
    const struct {
        double x, squared;
    } cases[] = {{0, 0}, {1, 0.9 / 16}, {2, 0.9 / 4}, {4, 0.9}, {8, 3.6}, {-4, 0.9}};
    for (const auto& c : cases)
        EXPECT_NEAR(map(c.x) * map(c.x), c.squared, 1e-15) << c.x;
}

TEST(VibFxToolkit, PeakFactorsByLevelTopOutAtFourAndTreatANegativeLevelAsZero)
{
    const struct {
        double lnTop;
        double byLevel[5];  // levels 0 to 4
    } bases[] = {
        {std::log(5.0), {1.1958, 1.4300, 1.9830, 3.0284, 5}},
        {std::log(4.0), {1.1665, 1.3608, 1.8035, 2.5971, 4}},
        {std::log(8.0), {1.2599, 1.5874, 2.4219, 4.1855, 8}},
    };
    const struct {
        std::optional<double> stored;
        int row;
    } levels[] = {{0, 0}, {1, 1}, {2, 2},     {std::nullopt, 2}, {3, 3},      {4, 4},
                  {5, 4}, {9, 4}, {1e300, 4}, {-1, 0},           {-1e300, 0}, {kNaN, 0}};
    for (const auto& base : bases)
        for (const auto& level : levels) {
            Properties_t p;
            if (level.stored)
                p.sfxProps[0x9051] = *level.stored;
            const double h = NVibFx::PeakFactor(base.lnTop, NVibFx::Level(p));
            const double expected = base.byLevel[level.row];
            EXPECT_NEAR(h, expected, level.row == 4 ? 1e-12 : 5e-5)
                << "top " << std::exp(base.lnTop) << " level " << (level.stored ? *level.stored : -99);
        }
    EXPECT_DOUBLE_EQ(NVibFx::LnFive(), std::log(5.0));
    EXPECT_DOUBLE_EQ(NVibFx::LnFour(), std::log(4.0));
    EXPECT_DOUBLE_EQ(NVibFx::LnEight(), std::log(8.0));
}

TEST(VibFxToolkit, WalkingDrawsAreTheEngineOutputsOverTwoToTheThirtyTwoMinusOne)
{
    for (int seed : {0, 1, 114804, -7, INT_MIN}) {
        boost::random::mt19937 engine(static_cast<std::uint32_t>(seed));
        lulib::mtrand random(seed);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(random.u01(), engine() / 4294967295.0) << seed;
        // u1: the first u01 minus the second.
        for (int i = 0; i < 5; ++i) {
            const double first = engine() / 4294967295.0;
            EXPECT_EQ(random.u1(), first - engine() / 4294967295.0) << seed;
        }
    }
}

TEST(VibFxToolkit, WalkingDrawsLeaveTheSeededDrawsOfTheCallOperatorAlone)
{
    lulib::mtrand fresh(5489);
    const int first = fresh(1000);
    lulib::mtrand walked(5489);
    walked.u01();
    walked.u1();
    EXPECT_EQ(walked(1000), first);
    // And the call operator does not move the walk: u01 still starts at the first output.
    lulib::mtrand drawn(5489);
    drawn(1000);
    EXPECT_EQ(drawn.u01(), 3499211612.0 / 4294967295.0);
}
