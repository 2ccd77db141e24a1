// Speed of writing a movie through the SWF writers: F frames of N placements of a few reused
// shapes (rectangles, ovals, polygons with solid and gradient fills), uncompressed, as the
// publisher does it: definitions once, a placement per shape and frame, then the file.

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfPolygon.h"
#include "swfwriters/SwfShape.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::shared_ptr<luSwfShape>> Shapes()
{
    std::vector<std::shared_ptr<luSwfShape>> shapes;
    auto rect = std::make_shared<luSwfRectangle>(0, 0, 2000, 1000);
    rect->SetSolidFill({255, 0, 0, 255});
    shapes.push_back(rect);
    auto oval = std::make_shared<luSwfOval>(-1000, -500, 1000, 500);
    oval->SetLinearFill({{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}}, -50, 0, 50, 0);
    shapes.push_back(oval);
    std::vector<wxPoint> star;
    for (int i = 0; i < 10; ++i)
        star.emplace_back((i % 2 ? 400 : 1000) * (i % 4 < 2 ? 1 : -1), (i * 197) % 1000);
    auto polygon = std::make_shared<luSwfPolygon>(star);
    polygon->SetRadialFill({{0, {0, 255, 0, 255}}, {255, {0, 0, 0, 255}}}, 0, 0, 50);
    shapes.push_back(polygon);
    return shapes;
}

void BM_WriteMovie(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const int placements = static_cast<int>(state.range(1));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto shapes = Shapes();
        luSwfMovie movie(false, false, 0, 90);
        for (int f = 0; f < frames; ++f) {
            luSwfFrame* frame = movie.Frame(f);
            for (int p = 0; p < placements; ++p) {
                luSwfShape& shape = *shapes[static_cast<size_t>(p) % shapes.size()];
                const float m[9] = {1, 0, float(20 * (p % 40) + f), 0, 1, float(20 * (p / 40) + f), 0, 0, 1};
                shape.SetMatrix(m);
                shape.SetDepth(static_cast<uint16_t>(p + 1));
                shape.SetPlaceAsModify(f > 0);
                frame->AddObject(shapes[static_cast<size_t>(p) % shapes.size()], f);
            }
        }
        bytes = movie.WriteMovieBytes().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * frames * placements);
}

}  // namespace

BENCHMARK(BM_WriteMovie)->Args({50, 100})->Args({100, 100})->Args({50, 200})->Unit(benchmark::kMillisecond);
