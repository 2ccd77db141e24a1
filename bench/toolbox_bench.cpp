// Speed of the small toolbox helpers that sit on hot paths (easing runs per item and frame).

#include "toolbox/Easing.h"
#include "toolbox/StrConv.h"

#include <benchmark/benchmark.h>

static void BM_CalcWeight(benchmark::State& state)
{
    double t = 0;
    for (auto _ : state) {
        for (int s = 0; s < 3; ++s)
            for (int e = 0; e < 3; ++e)
                benchmark::DoNotOptimize(lulib::calc_weight(s, e, t));
        t = t >= 1 ? 0 : t + 0.001;
    }
}
BENCHMARK(BM_CalcWeight);

static void BM_StrToInt(benchmark::State& state)
{
    const wxString text = "  -0x7FFFabc";
    for (auto _ : state)
        benchmark::DoNotOptimize(luwx::StrToInt(text));
}
BENCHMARK(BM_StrToInt);
