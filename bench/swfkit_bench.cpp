// Speed of encoding a movie of many shapes: the bit packing of shape records, placements
// and the container's optional zlib pass; and of a movie laid out as a publish writes one,
// from memory and to a file.

#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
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
            SCurvedEdge{-a, ah, -b, 0},
            SCurvedEdge{-b, 0, -a, -ah},
            SCurvedEdge{-a, -ah, 0, -bh},
            SCurvedEdge{0, -bh, a, -ah},
            SCurvedEdge{a, -ah, b, 0},
            SCurvedEdge{b, 0, a, ah},
            SCurvedEdge{a, ah, 0, bh},
            SCurvedEdge{0, bh, -a, ah}};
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
        movie.Add(
            std::make_shared<CDefineShape3>(id, SRect{0, 0, w, h}, std::vector<SFillStyle>{fill}, Oval(0, 0, w, h)));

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

// A polygon of the given corners around (cx, cy), as the composer's shapes reach the kit: a
// path of the origin and one line per side.
std::shared_ptr<const std::vector<SPathEntry>> Polygon(int cx, int cy, int radius, int corners, int seed)
{
    auto path = std::make_shared<std::vector<SPathEntry>>();
    int px = cx + radius, py = cy;
    path->push_back({SPathEntry::kMove, px, py});
    for (int k = 1; k <= corners; ++k) {
        const double a = 6.283185307179586 * k / corners;
        const int r = radius - (k * seed) % (radius / 4 + 1);
        const int x = k == corners ? cx + radius : cx + static_cast<int>(r * std::cos(a));
        const int y = k == corners ? cy : cy + static_cast<int>(r * std::sin(a));
        path->push_back({SPathEntry::kLine, x - px, y - py});
        px = x, py = y;
    }
    return path;
}

// What a publish of 2 pages of 10 frames and 20 items writes: every item a new definition
// in every frame (a polygon of about 40 sides, solid fill), placed with a matrix, an alpha and
// the empty blur, and the one of the frame before removed.
CMovieContainer PublishLike(int frames, int items, bool compressed)
{
    CMovieContainer movie(compressed, 90);
    movie.SetFrameSize(SRect{0, 0, 11000, 8000});
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < items; ++i) {
            const int id = movie.NewIdentifier();
            const int radius = 300 + (i * 97 + f * 31) % 1500;
            const int cx = 1000 + (i * 523) % 9000, cy = 1000 + (i * 331) % 6000;
            if (f > 0)
                movie.Add(std::make_shared<CRemoveObject>(id - items, 1 + i));
            movie.Add(std::make_shared<CDefineShape3>(
                id, SRect{cx - radius, cy - radius, cx + radius, cy + radius},
                std::vector<SFillStyle>{SFillStyle::Solid(SColor{uint8_t(i * 11), uint8_t(f * 7), 160, 255})},
                Polygon(cx, cy, radius, 32 + (i + f) % 16, i + f), SFillStyle::Solid(SColor{}), true));
            SPlacement place;
            place.characterId = id;
            place.depth = 1 + i;
            place.matrix = SMatrix{};
            place.matrix->translateX = (i * 211 + f * 13) % 2000;
            place.matrix->translateY = (i * 157 + f * 17) % 2000;
            place.colorTransform = SColorTransform{};
            place.colorTransform->alphaMult = ((i * 40 + f) % 256) / 255.0;
            movie.Add(std::make_shared<CPlaceObject3>(place, SBlurFilter{0, 0, 1}));
        }
        movie.Add(std::make_shared<CShowFrame>());
    }
    return movie;
}

// Arguments: frames, compressed, written to a file (through the temporary file, synced).
void BM_EncodePublishLike(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const CMovieContainer movie = PublishLike(frames, 40, state.range(1) != 0);
    const bool toFile = state.range(2) != 0;
    const auto path = std::filesystem::temp_directory_path() / "quillo_swfkit_bench.swf";
    for (auto _ : state) {
        if (toFile) {
            movie.EncodeToFile(path);
        } else {
            const auto file = movie.Encode();
            benchmark::DoNotOptimize(file.data());
        }
    }
    state.counters["records"] = static_cast<double>(movie.Records().size());
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_EncodePublishLike)->ArgsProduct({{20}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeManyShapes)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
