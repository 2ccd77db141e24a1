// Numeric casts: doubles to the nearest integer with halves up and saturation at both ends, and
// comparisons that are right across signedness.

#include "toolbox/Cast.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using lulib::cast::nearest_cast;
using lulib::comp_t_detail::compare;

TEST(NearestCast, DoubleToIntRoundsHalvesUpAndSaturates)
{
    struct Case {
        double in;
        int out;
    };
    // Halves go towards positive infinity, as floor(x + 0.5) gives: -2.5 becomes floor(-2.0) = -2,
    // while -2.6 becomes floor(-2.1) = -3. NaN is expected at the lower limit, like minus infinity
    // would be. That limit is spelled -2147483647 - 1 because 2147483648 does not fit an int.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -2},
        {-2.6, -3},
        {0.49999, 0},
        {1e10, 2147483647},
        {2147483646.6, 2147483647},
        {-1e10, -2147483647 - 1},
        {-2147483648.0, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest_cast<int>(c.in), c.out) << "from " << c.in;
}

TEST(NearestCast, ToUnsignedByteSaturatesAtBothEnds)
{
    struct Case {
        double in;
        int out;
    };
    const Case cases[] = {
        {254.5, 255}, {254.4, 254}, {-0.4, 0}, {-300, 0}, {1000, 255}, {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest_cast<uint8_t>(c.in), c.out) << "from " << c.in;

    // Integer arguments saturate too instead of keeping their low byte: 70000 gives 255, not 70000
    // mod 256 = 112.
    EXPECT_EQ(nearest_cast<uint8_t>(-5), 0);
    EXPECT_EQ(nearest_cast<uint8_t>(0), 0);
    EXPECT_EQ(nearest_cast<uint8_t>(128), 128);
    EXPECT_EQ(nearest_cast<uint8_t>(255), 255);
    EXPECT_EQ(nearest_cast<uint8_t>(70000), 255);
}

TEST(Compare, IsRightAcrossSignedness)
{
    // The built-in operators would convert -1 to the largest unsigned long and find it greater
    // than 0UL; compare must go by the mathematical values.
    EXPECT_EQ(compare(-1, 0UL), -1);
    EXPECT_EQ(compare(4294967295UL, -1), 1);
    EXPECT_EQ(compare(3, 3UL), 0);
    EXPECT_EQ(compare(uint8_t(200), -1), 1);
    EXPECT_EQ(compare(-1, uint8_t(0)), -1);
    EXPECT_EQ(compare(7, 9), -1);
    EXPECT_EQ(compare(9, 7), 1);
}
