// The paint bucket's fill on the working image of a 550 x 400 page: its world is 3850 x 2800
// pixels with the page at (1650, 1200).

#include "canvas/BucketFill.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace NBucketFill;

namespace {

constexpr int W = 3850, H = 2800;

// White everywhere; with framed, black first and last columns, so that a fill of the open
// background covers nearly the whole image instead of running off it.
std::vector<unsigned char> World(bool framed)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(W) * H * 3, 0xFF);
    if (framed)
        for (int y = 0; y < H; ++y)
            for (int x : {0, W - 1})
                for (int c = 0; c < 3; ++c)
                    bytes[(static_cast<std::size_t>(y) * W + x) * 3 + c] = 0;
    return bytes;
}

// A press on the page's open background: the page clip keeps the fill on the page.
void BM_BucketFillPageBackground(benchmark::State& state)
{
    const std::vector<unsigned char> world = World(false);
    std::vector<CPointF> stack;
    for (auto _ : state) {
        std::vector<unsigned char> image = world;
        const auto spans =
            Fill({image.data(), W, H}, {1900, 1400}, {0, 0, 255}, 8, SClip{1650, 1200, 2200, 1600}, stack);
        benchmark::DoNotOptimize(spans);
    }
}
BENCHMARK(BM_BucketFillPageBackground)->Unit(benchmark::kMillisecond);

// The whole world but its first and last columns, without a clip: the largest fill there is.
void BM_BucketFillWholeWorld(benchmark::State& state)
{
    const std::vector<unsigned char> world = World(true);
    std::vector<CPointF> stack;
    for (auto _ : state) {
        std::vector<unsigned char> image = world;
        const auto spans = Fill({image.data(), W, H}, {100, 100}, {0, 0, 255}, 8, std::nullopt, stack);
        benchmark::DoNotOptimize(spans);
    }
}
BENCHMARK(BM_BucketFillWholeWorld)->Unit(benchmark::kMillisecond);

}  // namespace
