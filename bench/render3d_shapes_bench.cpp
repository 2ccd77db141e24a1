// Speed of building the engine's picture and outline shapes, which runs whenever a page's
// pictures or filled items change: cutting a picture into bordered tiles, building a
// texture's raster, cutting ears off an outline, and tessellating an outline with a hole.

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DPolygonShape.h"
#include "render3d/LU3DTexture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    for (int i = 0; i < width * height * 3; ++i)
        rgb[i] = static_cast<unsigned char>(i * 7);
    return image;
}

// A star of the given number of points: every other corner pushed inwards.
wxLU3DPolygonShape::PointArray Star(int corners, float cx, float cy, float outer, float inner)
{
    wxLU3DPolygonShape::PointArray points;
    for (int i = 0; i < corners; ++i) {
        const double a = 2.0 * M_PI * i / corners;
        const float r = i % 2 ? inner : outer;
        points.push_back(std::make_shared<wxLU3DVector>(cx + r * static_cast<float>(std::cos(a)),
                                                        cy + r * static_cast<float>(std::sin(a)), 0.0f));
    }
    return points;
}

}  // namespace

// A 1920 × 1080 picture into 256 × 256 tiles with borders of 8.
static void BM_TilePicture(benchmark::State& state)
{
    const wxImage image = Picture(1920, 1080);
    for (auto _ : state) {
        wxLU3DBillBoardShape shape;
        benchmark::DoNotOptimize(shape.CreateFrom(image, 0, 0, 256, 256, 8, 0, 0, 1, 1, 0));
    }
}
BENCHMARK(BM_TilePicture)->Unit(benchmark::kMillisecond);

// The padded raster of a 1000 × 700 picture with alpha (1024 × 1024 texels).
static void BM_TextureRaster(benchmark::State& state)
{
    const wxImage image = Picture(1000, 700);
    wxLU3DTexture texture;
    texture.CreateFrom(image);
    for (auto _ : state)
        benchmark::DoNotOptimize(texture.CreateRasterDataWithAlpha(wxSize(1024, 1024), image));
}
BENCHMARK(BM_TextureRaster)->Unit(benchmark::kMillisecond);

// Ear clipping of a star outline with the given number of corners.
static void BM_EarClipping(benchmark::State& state)
{
    const auto points = Star(static_cast<int>(state.range(0)), 0, 0, 100, 60);
    for (auto _ : state) {
        wxLU3DPolygonShape shape;
        benchmark::DoNotOptimize(shape.CreateFrom(points, false));
    }
}
BENCHMARK(BM_EarClipping)->Arg(16)->Arg(64)->Arg(256);

// A star with a star-shaped hole through the GLU tessellator.
static void BM_TessellateWithHole(benchmark::State& state)
{
    auto points = Star(static_cast<int>(state.range(0)), 0, 0, 100, 60);
    auto hole = Star(static_cast<int>(state.range(0)), 0, 0, 40, 20);
    hole.front()->SetMove(true);
    points.insert(points.end(), hole.begin(), hole.end());
    for (auto _ : state) {
        wxLU3DMultiPolygonShape shape;
        benchmark::DoNotOptimize(shape.CreateFrom(points));
    }
}
BENCHMARK(BM_TessellateWithHole)->Arg(16)->Arg(64)->Arg(256);
