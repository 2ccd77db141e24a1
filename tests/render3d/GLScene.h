#pragma once
// A world with one model for off-screen drawing tests, whose shapes are drawn unlit and
// unculled as the canvas adds them, and test pictures whose every pixel differs from its
// neighbours, so that a shifted or stretched copy shows.

#include "GLTestContext.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DWorld.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// Mesa's surfaceless platform is part of the build environment: a missing context is a fault.
#define REQUIRE_GL(context) ASSERT_TRUE((context).Ok()) << "no off-screen OpenGL context"

struct SScene {
    wxLU3DWorld world;
    wxLU3DModel model{&world, nullptr};

    // A new shape of the given class on the model, unlit and unculled; not yet in the model's
    // shape list (drawing needs only the back pointer).
    template <typename Shape = wxLU3DShape>
    std::shared_ptr<Shape> Make()
    {
        auto shape = std::make_shared<Shape>(&model);
        shape->AddFlag(wxLU3DShape::NoLighting);
        shape->SetCullFlag(false);
        return shape;
    }
    std::shared_ptr<wxLU3DShape> Shape() { return Make<wxLU3DShape>(); }
};

// The pixel as the test context reads it back: 0xAABBGGRR.
constexpr std::uint32_t Rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255)
{
    return r | (g << 8) | (b << 16) | (std::uint32_t(a) << 24);
}

// A picture whose pixel (x, y) has a colour of its own within any 85 × 85 block.
inline wxImage PatternImage(int width, int height, bool withAlpha = false)
{
    wxImage image(width, height);
    if (withAlpha)
        image.SetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            image.SetRGB(x, y, (x * 3) & 0xFF, (y * 3) & 0xFF, ((x / 85) * 40 + (y / 85) * 90 + 20) & 0xFF);
            if (withAlpha)
                image.SetAlpha(x, y, static_cast<unsigned char>((x + y) & 0xFF));
        }
    return image;
}

inline std::uint32_t ImagePixel(const wxImage& image, int x, int y)
{
    const unsigned a = image.HasAlpha() ? image.GetAlpha(x, y) : 255u;
    return Rgba(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), a);
}
