// Colour arithmetic: conversion rounding and clamping per channel, blends that do not clamp on the
// way, and packed colours with red in the low byte.

#include "toolbox/ColourMath.h"

#include <cmath>
#include <gtest/gtest.h>

using luwx::colour_cal::CTmpColour;

TEST(CTmpColour, ConversionRoundsAndClampsEachChannel)
{
    struct Case {
        CTmpColour in;
        int r, g, b;
    };
    const Case cases[] = {
        {CTmpColour(100, 200, 300), 100, 200, 255},
        {CTmpColour(-5, 0.5, 254.5), 0, 1, 255},
        {CTmpColour(254.49, 0.49, std::nan("")), 254, 0, 0},
    };
    for (const auto& c : cases) {
        const wxColour out = c.in;
        EXPECT_EQ(out, wxColour(c.r, c.g, c.b, 255)) << c.in.red << " " << c.in.green << " " << c.in.blue;
    }
}

TEST(CTmpColour, BlendsWithoutClampingOnTheWay)
{
    using namespace luwx::colour_cal;
    const wxColour a(100, 50, 0, 10), b(0, 50, 201);
    const wxColour mid = a * 0.5 + b * 0.5;
    EXPECT_EQ(mid, wxColour(50, 50, 101));  // 100.5 rounds up; alpha is not carried

    // out of range in between, back in range at the end
    CTmpColour t(a);
    t *= 4;  // red 400
    t += CTmpColour(-200, 0, 0);
    EXPECT_EQ(wxColour(t * 0.5), wxColour(100, 100, 0));
    EXPECT_EQ(wxColour(2 * CTmpColour(1, 2, 3)), wxColour(2, 4, 6));
}

TEST(ColourPacking, RedInTheLowByteAlphaInTheHigh)
{
    // 0x78 << 24 | 0x56 << 16 | 0x34 << 8 | 0x12
    EXPECT_EQ(luwx::IntFromRGBA(0x12, 0x34, 0x56, 0x78), 0x78563412);
    // clamped per component: red 255, green 0, blue 128, alpha 255 -> 0xFF80_00FF
    EXPECT_EQ(luwx::IntFromRGBA(300, -1, 128, 255), static_cast<int>(0xFF8000FFu));
    EXPECT_EQ(luwx::IntFromWxColour(wxColour(1, 2, 3)), static_cast<int>(0xFF030201u));
    EXPECT_EQ(luwx::IntFromWxColour(wxColour(1, 2, 3), 0), 0x030201);
    EXPECT_EQ(luwx::RGBFromColour(wxColour(1, 2, 3, 4)), 0x030201);

    const int packed = static_cast<int>(0x80C0FF10u);  // alpha 0x80, blue 0xC0, green 0xFF, red 0x10
    const luwx::SRGBA parts = luwx::RGBAFromInt(packed);
    EXPECT_EQ(parts.red, 0x10);
    EXPECT_EQ(parts.green, 0xFF);
    EXPECT_EQ(parts.blue, 0xC0);
    EXPECT_EQ(parts.alpha, 0x80);
    EXPECT_EQ(luwx::WxColourFromInt(packed), wxColour(0x10, 0xFF, 0xC0, 255));
    const auto [colour, alpha] = luwx::WxColourAndAlphaFromInt(packed);
    EXPECT_EQ(colour, wxColour(0x10, 0xFF, 0xC0, 255));
    EXPECT_EQ(alpha, 0x80);

    // and back
    EXPECT_EQ(luwx::IntFromWxColour(colour, alpha), packed);
}
