// Speed of boundfx's effects, which run once per letter and frame: the seeded random order
// (one shuffle of the whole text per letter) and whole frames of a text under a bouncing and
// a sliding effect.

#include "effects/SfxRandom.h"
#include "plugins/boundfx/BoundFxEffects.h"

#include <benchmark/benchmark.h>
#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <numeric>

namespace {

// One letter's entry in a random order of count letters.
void BM_ShuffleEntry(benchmark::State& state)
{
    const int count = int(state.range(0));
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lulib::shuffle(1234, index, count));
        index = (index + 1) % count;
    }
}
BENCHMARK(BM_ShuffleEntry)->Arg(10)->Arg(100)->Arg(1000);

// The same entry with every draw from a fresh copy of the seeded engine, for comparison with
// the replayed outputs of lulib::mtrand.
void BM_ShuffleEntryCopyingTheEngine(benchmark::State& state)
{
    const int count = int(state.range(0));
    int index = 0;
    for (auto _ : state) {
        const boost::random::mt19937 seeded(1234u);
        std::vector<int> list(count);
        std::iota(list.begin(), list.end(), 0);
        for (int i = 1; i < count; ++i) {
            boost::random::mt19937 engine = seeded;
            std::swap(list[i], list[boost::random::uniform_int_distribution<int>(0, i)(engine)]);
        }
        benchmark::DoNotOptimize(list[index]);
        index = (index + 1) % count;
    }
}
BENCHMARK(BM_ShuffleEntryCopyingTheEngine)->Arg(10)->Arg(100)->Arg(1000);

// Every letter of a text of range(0) letters for one frame.
void Frame(benchmark::State& state, unsigned effectIndex, std::map<int, double> unit)
{
    const wxLUEffect& effect = *NBoundFx::Effects()[effectIndex];
    const int count = int(state.range(0));
    wxLUEffectTypes::Properties_t p;
    p.letterCount = count;
    p.length = 100;
    p.pageSize = luwx::geom::CSizeI(640, 480);
    p.itemProps = {{0x2112, 100}, {0x2113, 80}, {0x3001, 200}};
    p.sfxProps = std::move(unit);
    int frame = 0;
    for (auto _ : state) {
        p.frame = frame;
        p.time = frame / 100.0;
        for (int i = 0; i < count; ++i) {
            p.letterIndex = i;
            p.matrix = luwx::geom::C2DMatrix(12, 0, 20.0 + 12 * i, 0, 18, 40);
            wxLUEffectTypes::Recipes_t recipes;
            effect.GetRecipe(p, recipes);
            benchmark::DoNotOptimize(recipes.items.data());
        }
        frame = (frame + 1) % 100;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// "Fall in and bounce": random order, bounces.
void BM_FrameFallInAndBounce(benchmark::State& state)
{
    Frame(state, 8, {});
}
BENCHMARK(BM_FrameFallInAndBounce)->Arg(20)->Arg(200);

// "Slide-in" with a random order and the out-and-back path.
void BM_FrameSlideInRandom(benchmark::State& state)
{
    Frame(state, 0, {{0x9010, 100}, {0x9021, 2}, {0x9020, 0}, {0x9016, 200}});
}
BENCHMARK(BM_FrameSlideInRandom)->Arg(20)->Arg(200);

}  // namespace
