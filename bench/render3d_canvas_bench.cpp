// Speed of the off-screen canvas on Mesa's software renderer, the engine's share of a page
// image or video frame: flushing a scene of flat models (display lists, matrices, the depth
// sort) and drawing it, with and without reading the picture back.

#include "render3d/LU3DModel.h"
#include "render3d/LU3DRasterCanvas.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int ModelCount = 500;
const wxSize CanvasSize(640, 480);

// ModelCount coloured quads spread over the canvas at different depths.
std::vector<wxLU3DModel*> AddModels(wxLU3DCanvas& canvas)
{
    std::vector<wxLU3DModel*> models;
    for (int i = 0; i < ModelCount; ++i) {
        const float x = static_cast<float>((i * 37) % 600) - 320.0f;
        const float y = static_cast<float>((i * 53) % 440) - 240.0f;
        const float z = static_cast<float>(i);
        wxLU3DModel* model = canvas.AddPolygonModel(wxLU3DVector(x, y, z), wxLU3DVector(x + 40, y, z),
                                                    wxLU3DVector(x + 40, y + 40, z), wxLU3DVector(x, y + 40, z));
        canvas.SetModelColor(model, wxLU3DColor((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 1.0f));
        canvas.SetModelPosition(model, wxLU3DVector(1.0f, 2.0f, 0.0f));
        models.push_back(model);
    }
    return models;
}

void BM_AddAndFlushFlatModels(benchmark::State& state)
{
    wxLU3DGLRasterCanvas canvas(CanvasSize);
    for (auto _ : state) {
        const std::vector<wxLU3DModel*> models = AddModels(canvas);
        canvas.ModifyWorld();
        state.PauseTiming();
        for (wxLU3DModel* model : models)
            canvas.RemoveModel(model);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddAndFlushFlatModels)->Unit(benchmark::kMillisecond);

void BM_DrawFlatModels(benchmark::State& state)
{
    wxLU3DGLRasterCanvas canvas(CanvasSize);
    AddModels(canvas);
    canvas.ModifyWorld();
    for (auto _ : state) {
        canvas.Draw(false);
        glFinish();
    }
}
BENCHMARK(BM_DrawFlatModels)->Unit(benchmark::kMillisecond);

void BM_PictureOfFlatModels(benchmark::State& state)
{
    wxLU3DGLRasterCanvas canvas(CanvasSize);
    AddModels(canvas);
    canvas.ModifyWorld();
    const wxLU3DRect all(-320.0f, -240.0f, 0.0f, 640.0f, 480.0f, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.GetImage(all, state.range(0) != 0));
}
BENCHMARK(BM_PictureOfFlatModels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
