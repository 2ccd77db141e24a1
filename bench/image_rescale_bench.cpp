// Speed of the area-averaging shrink: a screen-sized picture placed into a movie at a third of
// its size, solid and with an alpha plane.

#include "toolbox/ImageRescale.h"

#include <benchmark/benchmark.h>

namespace {

wxImage Picture(bool withAlpha)
{
    wxImage image(1024, 768, false);
    unsigned char* rgb = image.GetData();
    for (int i = 0; i < 1024 * 768 * 3; ++i)
        rgb[i] = static_cast<unsigned char>(i * 7 + i / 3071);
    if (withAlpha) {
        image.InitAlpha();
        unsigned char* alpha = image.GetAlpha();
        for (int i = 0; i < 1024 * 768; ++i)
            alpha[i] = static_cast<unsigned char>(i % 5 == 0 ? 0 : i * 13);
    }
    return image;
}

// Argument 0: a solid picture; 1: with an alpha plane.
void BM_ShrinkThreeToOne(benchmark::State& state)
{
    const wxImage source = Picture(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(luwx::RescaleImage(source, wxSize(341, 256)));
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_ShrinkThreeToOne)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
