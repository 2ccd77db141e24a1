// Shrinking and scaling pictures: area averages weighted by alpha, masks turned into alpha,
// uniform pictures kept uniform, and growth or empty targets refused.

#include "toolbox/ImageRescale.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using luwx::RescaleImage;

namespace {

struct SPixel {
    int r, g, b, a;
};

// A picture from its pixels row by row; with an alpha plane when withAlpha is set.
wxImage MakeImage(int w, int h, const std::vector<SPixel>& pixels, bool withAlpha = false)
{
    wxImage image(w, h, false);
    if (withAlpha)
        image.InitAlpha();
    for (int i = 0; i < w * h; ++i) {
        image.SetRGB(i % w, i / w, pixels[i].r, pixels[i].g, pixels[i].b);
        if (withAlpha)
            image.SetAlpha(i % w, i / w, pixels[i].a);
    }
    return image;
}

wxImage Uniform(int w, int h, SPixel p, bool withAlpha)
{
    return MakeImage(w, h, std::vector<SPixel>(size_t(w) * h, p), withAlpha);
}

void ExpectPixel(const wxImage& image, int x, int y, SPixel expected)
{
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(x, y), expected.r) << "at " << x << "," << y;
    EXPECT_EQ(image.GetGreen(x, y), expected.g) << "at " << x << "," << y;
    EXPECT_EQ(image.GetBlue(x, y), expected.b) << "at " << x << "," << y;
    if (image.HasAlpha()) {
        EXPECT_EQ(image.GetAlpha(x, y), expected.a) << "at " << x << "," << y;
    }
}

}  // namespace

TEST(RescaleImage, RefusesGrowthAndEmptyTargetsAndCopiesSameSize)
{
    const wxImage source = Uniform(10, 10, {1, 2, 3, 255}, false);
    for (const wxSize& size : {wxSize(11, 10), wxSize(10, 11), wxSize(0, 5), wxSize(5, 0), wxSize(-1, 5)})
        EXPECT_FALSE(RescaleImage(source, size).IsOk()) << size.x << "x" << size.y;
    EXPECT_FALSE(RescaleImage(wxImage(), wxSize(1, 1)).IsOk());

    wxImage same = RescaleImage(source, wxSize(10, 10));
    ASSERT_TRUE(same.IsOk());
    EXPECT_EQ(same.GetSize(), wxSize(10, 10));
    EXPECT_EQ(std::memcmp(same.GetData(), source.GetData(), 300), 0);
    same.GetData()[0] = 99;  // its own buffer
    EXPECT_EQ(source.GetRed(0, 0), 1);

    // called directly, the variants refuse what they cannot do instead of reading past the end
    EXPECT_FALSE(luwx::RescaleImageSolid(source, wxSize(11, 10)).IsOk());
    EXPECT_FALSE(luwx::RescaleImageWithAlpha(source, wxSize(0, 1)).IsOk());
    EXPECT_FALSE(luwx::RescaleImageWithMask(wxImage(), wxSize(1, 1)).IsOk());
}

TEST(RescaleImage, SolidAveragesTheCoveredArea)
{
    // 4x1 to 2x1: pairs averaged and truncated, (0 + 100) / 2 = 50, (200 + 255) / 2 = 227.5
    const wxImage four = MakeImage(4, 1, {{0, 1, 9, 0}, {100, 2, 9, 0}, {200, 3, 9, 0}, {255, 4, 9, 0}});
    const wxImage two = RescaleImage(four, wxSize(2, 1));
    EXPECT_FALSE(two.HasAlpha());
    ExpectPixel(two, 0, 0, {50, 1, 9, 0});
    ExpectPixel(two, 1, 0, {227, 3, 9, 0});

    // 3x1 to 2x1, step 1.5: the first takes columns 0 and 1 with weights 1 and 0.5, the second
    // columns 1 and 2 with 0.5 and 1 (each divided by 1.5).
    //   red   30, 60, 90: (30 + 30) / 1.5 = 40,     (30 + 90) / 1.5 = 80
    //   green 10, 20, 31: (10 + 10) / 1.5 = 13.3,   (10 + 31) / 1.5 = 27.3
    const wxImage three = MakeImage(3, 1, {{30, 10, 0, 0}, {60, 20, 0, 0}, {90, 31, 0, 0}});
    const wxImage shrunk = RescaleImage(three, wxSize(2, 1));
    ExpectPixel(shrunk, 0, 0, {40, 13, 0, 0});
    ExpectPixel(shrunk, 1, 0, {80, 27, 0, 0});
    // the same along the rows
    const wxImage column = MakeImage(1, 3, {{30, 10, 0, 0}, {60, 20, 0, 0}, {90, 31, 0, 0}});
    const wxImage shrunkColumn = RescaleImage(column, wxSize(1, 2));
    ExpectPixel(shrunkColumn, 0, 0, {40, 13, 0, 0});
    ExpectPixel(shrunkColumn, 0, 1, {80, 27, 0, 0});

    // both axes at once: (0 + 10 + 20 + 31) / 4 = 15.25
    const wxImage square = MakeImage(2, 2, {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}, {31, 0, 0, 0}});
    ExpectPixel(RescaleImage(square, wxSize(1, 1)), 0, 0, {15, 0, 0, 0});
}

TEST(RescaleImage, AlphaWeightsTheColours)
{
    // a transparent green pixel adds no colour; the alpha is the mean, 255 / 2 = 127.5
    const wxImage half = MakeImage(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 0}}, true);
    const wxImage one = RescaleImage(half, wxSize(1, 1));
    ASSERT_TRUE(one.HasAlpha());
    ExpectPixel(one, 0, 0, {255, 0, 0, 127});

    // weights 255 and 85, sum 340: red 200·255/340 = 150, blue 100·85/340 = 25, alpha 340/2
    const wxImage mixed = MakeImage(2, 1, {{200, 0, 0, 255}, {0, 0, 100, 85}}, true);
    ExpectPixel(RescaleImage(mixed, wxSize(1, 1)), 0, 0, {150, 0, 25, 170});

    // nothing opaque: transparent black
    const wxImage clear = MakeImage(2, 2, {{9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}}, true);
    ExpectPixel(RescaleImage(clear, wxSize(1, 1)), 0, 0, {0, 0, 0, 0});
}

TEST(RescaleImage, MaskBecomesAlpha)
{
    wxImage masked = MakeImage(4, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {90, 60, 30, 0}});
    masked.SetMaskColour(0, 0, 0);
    const wxImage two = RescaleImage(masked, wxSize(2, 1));
    ASSERT_TRUE(two.IsOk());
    EXPECT_TRUE(two.HasAlpha());
    EXPECT_FALSE(two.HasMask());
    ExpectPixel(two, 0, 0, {0, 0, 0, 0});       // only mask pixels: transparent black
    ExpectPixel(two, 1, 0, {90, 60, 30, 127});  // the mask pixel adds no colour
}

TEST(RescaleImage, UniformPicturesStayUniform)
{
    struct Case {
        int w, h, outW, outH;
    };
    const Case cases[] = {
        {30, 21, 10, 7},   // 3:1
        {70, 49, 30, 21},  // 7:3
        {1024, 768, 341, 256}, {97, 13, 89, 5}, {5, 5, 1, 1},
    };
    const SPixel colours[] = {{255, 255, 255, 255}, {1, 128, 254, 200}, {0, 0, 0, 1}};
    for (const auto& c : cases) {
        for (const SPixel& p : colours) {
            for (bool withAlpha : {false, true}) {
                SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " to " << c.outW << "x" << c.outH << " alpha "
                                                  << withAlpha << " colour " << p.r);
                const wxImage out = RescaleImage(Uniform(c.w, c.h, p, withAlpha), wxSize(c.outW, c.outH));
                ASSERT_TRUE(out.IsOk());
                ASSERT_EQ(out.GetSize(), wxSize(c.outW, c.outH));
                const SPixel expected{p.r, p.g, p.b, withAlpha ? p.a : 255};
                int wrong = 0;
                for (int y = 0; y < c.outH; ++y)
                    for (int x = 0; x < c.outW; ++x)
                        wrong += out.GetRed(x, y) != expected.r || out.GetGreen(x, y) != expected.g ||
                                 out.GetBlue(x, y) != expected.b || (withAlpha && out.GetAlpha(x, y) != expected.a);
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(ConvertMaskToAlpha, MaskColourExactlyBecomesTransparent)
{
    wxImage image = MakeImage(3, 1, {{255, 0, 255, 0}, {255, 0, 254, 0}, {0, 0, 0, 0}});
    image.SetMaskColour(255, 0, 255);
    const wxImage converted = luwx::ConvertMaskToAlpha(image);
    ASSERT_TRUE(converted.HasAlpha());
    EXPECT_FALSE(converted.HasMask());
    ExpectPixel(converted, 0, 0, {255, 0, 255, 0});
    ExpectPixel(converted, 1, 0, {255, 0, 254, 255});
    ExpectPixel(converted, 2, 0, {0, 0, 0, 255});
    EXPECT_TRUE(image.HasMask());  // the source is left alone
    EXPECT_FALSE(image.HasAlpha());

    // without a mask nothing is transparent, black included
    const wxImage opaque = luwx::ConvertMaskToAlpha(MakeImage(2, 1, {{0, 0, 0, 0}, {5, 5, 5, 0}}));
    ASSERT_TRUE(opaque.HasAlpha());
    EXPECT_EQ(opaque.GetAlpha(0, 0), 255);
    EXPECT_EQ(opaque.GetAlpha(1, 0), 255);
    EXPECT_FALSE(luwx::ConvertMaskToAlpha(wxImage()).IsOk());
}

TEST(ScaleImage, SamplesToAnySizeAndRefusesEmptyOnes)
{
    const wxImage source = Uniform(4, 2, {10, 20, 30, 255}, false);
    const wxImage bigger = luwx::ScaleImage(source, 9, 5);
    ASSERT_TRUE(bigger.IsOk());
    EXPECT_EQ(bigger.GetSize(), wxSize(9, 5));
    ExpectPixel(bigger, 8, 4, {10, 20, 30, 255});
    EXPECT_FALSE(luwx::ScaleImage(source, 0, 5).IsOk());
    EXPECT_FALSE(luwx::ScaleImage(wxImage(), 2, 2).IsOk());
}
