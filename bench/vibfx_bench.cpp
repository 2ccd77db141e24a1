// Speed of vibfx's effects, which run once per letter and frame: a whole frame of a text under
// a pulsing, a shivering (one engine seeding per letter) and a sliding effect, and the mask a
// stripe effect opens once per item and frame.

#include "plugins/vibfx/VibFxEffects.h"

#include <benchmark/benchmark.h>

namespace {

wxLUEffectTypes::Properties_t LetterCall(int index, int count, double time)
{
    wxLUEffectTypes::Properties_t p;
    p.letterIndex = index;
    p.letterCount = count;
    p.length = 40;
    p.frame = int(time * 40);
    p.time = time;
    p.pageSize = luwx::geom::CSizeI(640, 480);
    p.itemProps = {{0x2110, 300}, {0x2111, 40}, {0x2112, 320}, {0x2113, 240}, {0x3001, 60}, {0x7010, 0x46623CD2}};
    p.matrix = luwx::geom::C2DMatrix(20, 0, 200 + 22 * index, 0, 30, 240);
    return p;
}

// Every letter of a text of range(0) letters in one frame, under the effect at range(1).
void BM_Frame(benchmark::State& state)
{
    const int count = int(state.range(0));
    const wxLUEffect& effect = *NVibFx::Effects().at(std::size_t(state.range(1)));
    const wxLUEffectTypes::Properties_t first = LetterCall(0, count, 0.37);
    for (auto _ : state) {
        wxLUEffectTypes::Properties_t p = first;
        for (int i = 0; i < count; ++i) {
            p.letterIndex = i;
            wxLUEffectTypes::Recipes_t recipes;
            effect.GetRecipe(p, recipes);
            benchmark::DoNotOptimize(recipes.items.data());
        }
    }
    state.SetLabel(std::string(wxString(effect.GetName()).utf8_str()));
}
// Pop-out, Shiver, Slide-fade in right.
BENCHMARK(BM_Frame)->Args({20, 0})->Args({200, 0})->Args({20, 6})->Args({200, 6})->Args({20, 14})->Args({200, 14});

// The mask "Shade in from the right" opens before the letters, by density.
void BM_ShadeMask(benchmark::State& state)
{
    const wxLUEffect& effect = *NVibFx::Effects().at(23);
    wxLUEffectTypes::Properties_t p = LetterCall(-1, 0, 0.37);
    p.phase = -1;
    p.sfxProps[0x9069] = double(state.range(0));
    for (auto _ : state) {
        wxLUEffectTypes::Recipes_t recipes;
        effect.GetRecipe(p, recipes);
        benchmark::DoNotOptimize(recipes.items.data());
    }
}
BENCHMARK(BM_ShadeMask)->Arg(0)->Arg(4);

}  // namespace
