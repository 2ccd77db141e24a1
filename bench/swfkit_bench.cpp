// Speed of encoding a movie of many shapes: the bit packing of shape records, placements
// and the container's optional zlib pass.

#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace NSwfKit;

namespace {

// An oval of eight curved edges inside (x, y, x + w, y + h), as the shape writers draw one.
std::vector<TShapeRecord> Oval(int x, int y, int w, int h)
{
    const int a = static_cast<int>(0.1465 * w), b = static_cast<int>(0.207 * w);
    const int ah = static_cast<int>(0.1465 * h), bh = static_cast<int>(0.207 * h);
    SStyleChange start;
    start.moveTo = SStyleChange::SPoint{x + static_cast<int>(0.8535 * w), y + static_cast<int>(0.8535 * h)};
    start.fillStyle0 = 1;
    return {start,
            SCurvedEdge{-a, ah, -b, 0},  SCurvedEdge{-b, 0, -a, -ah}, SCurvedEdge{-a, -ah, 0, -bh},
            SCurvedEdge{0, -bh, a, -ah}, SCurvedEdge{a, -ah, b, 0},   SCurvedEdge{b, 0, a, ah},
            SCurvedEdge{a, ah, 0, bh},   SCurvedEdge{0, bh, -a, ah}};
}

// shapes definitions, each placed in its own frame with a matrix and an alpha, then moved
// once more in the next frame.
CMovieContainer ManyShapes(int shapes, bool compressed)
{
    CMovieContainer movie(compressed, 90);
    movie.SetFrameSize(SRect{0, 0, 11000, 8000});
    for (int i = 0; i < shapes; ++i) {
        const int id = movie.NewIdentifier();
        const int w = 200 + (i * 37) % 4000, h = 200 + (i * 53) % 3000;
        SMatrix gradient;
        gradient.scaleX = gradient.scaleY = w / 32768.0;
        gradient.translateX = w / 2;
        const SFillStyle fill = (i % 2) ? SFillStyle::Solid(SColor{uint8_t(i), 80, 160, 255})
                                        : SFillStyle::RadialGradient(gradient, {{0, SColor{255, 255, 255, 255}},
                                                                                {255, SColor{uint8_t(i), 0, 0, 255}}});
        movie.Add(std::make_shared<CDefineShape3>(id, SRect{0, 0, w, h}, std::vector<SFillStyle>{fill}, Oval(0, 0, w, h)));

        SPlacement place;
        place.characterId = id;
        place.depth = 1 + i % 500;
        place.matrix = SMatrix{};
        place.matrix->translateX = (i * 211) % 11000;
        place.matrix->translateY = (i * 157) % 8000;
        place.colorTransform = SColorTransform{};
        place.colorTransform->alphaMult = (i % 256) / 255.0;
        movie.Add(std::make_shared<CPlaceObject3>(place, SBlurFilter{0, 0, 1}));
        movie.Add(std::make_shared<CShowFrame>());

        SPlacement move;
        move.mode = EPlaceMode::Modify;
        move.depth = place.depth;
        move.matrix = place.matrix;
        move.matrix->translateX += 20;
        movie.Add(std::make_shared<CPlaceObject3>(move, SBlurFilter{0, 0, 1}));
    }
    movie.Add(std::make_shared<CShowFrame>());
    return movie;
}

void BM_EncodeManyShapes(benchmark::State& state)
{
    const CMovieContainer movie = ManyShapes(static_cast<int>(state.range(0)), state.range(1) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        const auto file = movie.Encode();
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EncodeManyShapes)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
