// Easing curves and linear maps: every curve runs from 0 to 1 with worked values; easing settings
// outside 0..2 once overflowed or took another pair's curve.

#include "toolbox/Easing.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using lulib::calc_weight;

TEST(CalcWeight, EveryCurveRunsFromZeroToOne)
{
    // Settings 0 to 2 on both sides give nine curves, each checked at its ends and at a hundred
    // steps between.
    for (int start = 0; start <= 2; ++start) {
        for (int end = 0; end <= 2; ++end) {
            EXPECT_NEAR(calc_weight(start, end, 0.0), 0.0, 1e-12) << start << "," << end;
            EXPECT_NEAR(calc_weight(start, end, 1.0), 1.0, 1e-12) << start << "," << end;
            double previous = 0;
            for (int i = 1; i <= 100; ++i) {  // and rises all the way
                const double w = calc_weight(start, end, i / 100.0);
                // The small allowance absorbs rounding; it also means that a flat stretch passes
                // and only a real fall fails.
                EXPECT_GE(w, previous - 1e-12) << start << "," << end << " at " << i;
                previous = w;
            }
        }
    }
}

TEST(CalcWeight, WorkedValues)
{
    // The exponent in the expected values of the curves that pair setting 2 with 0 or 1.
    const double r = 1 / std::sqrt(2.0);
    struct Case {
        int start, end;
        double t, expected;
    };
    // Swapping start and end mirrors the curve, so at t = 0.5 the two weights add up to 1: (0, 1)
    // gives 0.5 * 0.5 = 0.25 and (1, 0) gives 0.75. The last rows guard against packing the pair
    // into one number: with 16 * start + end, (1, -15) would give 1 like (0, 1), (0, 17) would
    // give 17 like (1, 1), and INT_MAX would overflow.
    const Case cases[] = {
        {1, 1, 0.3, 0.3},
        {0, 1, 0.5, 0.25},
        {1, 0, 0.5, 0.75},
        {0, 0, 0.5, 0.5},
        {2, 2, 0.5, 0.5},
        {2, 2, 0.25, 1.0 / 3.0},
        {0, 2, 0.5, 1 - std::pow(0.75, r)},
        {1, 2, 0.5, 1 - std::pow(0.5, r)},
        {2, 0, 0.5, std::pow(0.75, r)},
        {2, 1, 0.5, std::pow(0.5, r)},
        {3, 0, 0.37, 0.37},  // unknown settings leave t as it is
        {-1, 1, 0.37, 0.37},
        {1, -15, 0.37, 0.37},  // not read as (0, 1)
        {0, 17, 0.37, 0.37},   // nor as (1, 1)
        {INT_MAX, INT_MAX, 0.37, 0.37},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(calc_weight(c.start, c.end, c.t), c.expected, 1e-12) << c.start << "," << c.end << "," << c.t;
}

TEST(LinearMap, ExtrapolatesAndSteps)
{
    // The line passes through (0, 10) and (2, 20), a slope of 5. It is not clamped to that span:
    // at 4 it gives 10 + 5 * 4 = 30.
    const lulib::linearmap line(0, 10, 2, 20);
    EXPECT_DOUBLE_EQ(line(1), 15);
    EXPECT_DOUBLE_EQ(line(4), 30);
    EXPECT_DOUBLE_EQ(line(-2), 0);

    // Both points have x = 5, so there is no slope to divide out. The map becomes a step that
    // takes the second value, 3, below 5 and the first, 8, from 5 on.
    const lulib::linearmap step(5, 8, 5, 3);
    EXPECT_DOUBLE_EQ(step(4), 3);
    EXPECT_DOUBLE_EQ(step(5), 8);
    EXPECT_DOUBLE_EQ(step(6), 8);
}

TEST(IncrementalRange, TracksMinimumAndMaximum)
{
    lulib::incremental_range<double> range;
    // A range that nothing was added to has extent 0, so callers need no special case for it.
    EXPECT_EQ(range.extent(), 0);
    range.add(3);
    range.add(-1);
    EXPECT_EQ(range.min(), -1);
    EXPECT_EQ(range.max(), 3);
    EXPECT_EQ(range.extent(), 4);
}
