// Tracks of a page: matching placements from frame to frame, depths and events, for pages of
// many objects, and the writing of those events into a movie of real rectangles.

#include "publish/movie/SwfPublish.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"

#include "model/items/LuShapeItems.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 100;

// objects items of one shape each; the odd ones move one pixel a frame. With reversed, each
// frame lists them in the opposite order of the frame before, the matching's worst case.
struct SPage {
    std::vector<std::shared_ptr<luSwfShape>> shapes;
    std::vector<std::shared_ptr<CLuObj>> items;

    explicit SPage(int objects)
    {
        for (int i = 0; i < objects; ++i) {
            auto shape = std::make_shared<luSwfRectangle>(0, 0, 200, 200);
            shape->SetSolidFill({uint8_t(i), 0, 0, 255});
            shapes.push_back(shape);
            items.push_back(CLuRectItem::New());
        }
    }

    void Fill(CSwfPublish& publisher, bool reversed) const
    {
        publisher.FramePlacements().clear();
        for (int f = 0; f < kFrames; ++f) {
            auto list = std::make_shared<TFramePlacements>();
            for (size_t n = 0; n < shapes.size(); ++n) {
                const size_t i = reversed && f % 2 ? shapes.size() - 1 - n : n;
                auto placement = std::make_shared<CShapeModify>(shapes[i]);
                placement->SetPrimitive(nullptr, items[i]);
                placement->matrix[2] = float(i % 2 ? 20 * f : 0);
                list->push_back(placement);
            }
            publisher.FramePlacements().push_back(list);
        }
    }
};

void Tracks(benchmark::State& state, bool reversed)
{
    const SPage page(static_cast<int>(state.range(0)));
    CSwfPublish publisher(-1, -1, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        page.Fill(publisher, reversed);
        luSwfMovie movie(false, false, 0, 80);
        TShapeItems tracks;
        TAddObjItems events;
        state.ResumeTiming();
        benchmark::DoNotOptimize(publisher.CreatePageItems(movie, tracks, 0, events, 0));
    }
    state.SetItemsProcessed(state.iterations() * kFrames * state.range(0));
}

void BM_CreatePageItems(benchmark::State& state)
{
    Tracks(state, false);
}
BENCHMARK(BM_CreatePageItems)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CreatePageItemsReversedOrder(benchmark::State& state)
{
    Tracks(state, true);
}
BENCHMARK(BM_CreatePageItemsReversedOrder)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Definitions and placements of a page of 100 frames written into a movie.
void BM_WhiteDefinesAndPurgeMovie(benchmark::State& state)
{
    const SPage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CSwfPublish publisher(-1, -1, nullptr);
        page.Fill(publisher, false);
        luSwfMovie movie(false, false, 0, 80);
        TShapeItems tracks;
        TAddObjItems events;
        for (const auto& placement : *publisher.FramePlacements().front())
            CSwfPublish::AddModifyItem(events, 0, placement, addObjItem::define, 0);
        publisher.CreatePageItems(movie, tracks, 0, events, 0);
        for (const auto& shape : page.shapes)
            shape->InitWrite();
        state.ResumeTiming();
        publisher.WhiteDefines(movie, events, -1);
        benchmark::DoNotOptimize(publisher.PurgeMovie(movie, events));
    }
    state.SetItemsProcessed(state.iterations() * kFrames * state.range(0));
}
BENCHMARK(BM_WhiteDefinesAndPurgeMovie)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
