// Speed of the 3D engine's value arithmetic on its hot paths: hit tests and depth sorts take
// every vertex into scene coordinates through its model's world matrix, then test triangles
// against the pick ray or the selection box's sides.

#include "render3d/LU3DMatrix.h"
#include "render3d/LUMathUtil.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

wxLU3DMatrix WorldMatrix()
{
    wxLU3DMatrix move;
    move.LoadTranslate(wxLU3DVector(120, -40, 7));
    wxLU3DMatrix turn;
    turn.LoadRotate(0.3f, wxLU3DVector(0, 0, 1));
    wxLU3DMatrix scale;
    scale.LoadScale(wxLU3DVector(1.5f, 0.75f, 1));
    return move * turn * scale;
}

std::vector<wxLU3DVector> Outline(int count)
{
    std::vector<wxLU3DVector> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(static_cast<float>(i % 97), static_cast<float>(i % 89), 0.0f);
    return points;
}

}  // namespace

static void BM_MatrixTimesVertices(benchmark::State& state)
{
    const wxLU3DMatrix world = WorldMatrix();
    const std::vector<wxLU3DVector> points = Outline(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const wxLU3DVector& p : points)
            benchmark::DoNotOptimize(world * p);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MatrixTimesVertices)->Arg(1000);

static void BM_MatrixProduct(benchmark::State& state)
{
    const wxLU3DMatrix a = WorldMatrix();
    wxLU3DMatrix b = a;
    for (auto _ : state) {
        b = a * b;
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_MatrixProduct);

static void BM_Inverse(benchmark::State& state)
{
    const wxLU3DMatrix a = WorldMatrix();
    wxLU3DMatrix out;
    for (auto _ : state) {
        a.GetInverse(out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Inverse);

// A pick ray against a fan of triangles in scene coordinates, as a polygon answers a click.
static void BM_PickFan(benchmark::State& state)
{
    const wxLU3DMatrix world = WorldMatrix();
    const std::vector<wxLU3DVector> points = Outline(static_cast<int>(state.range(0)));
    const wxLU3DVector origin(5000, 5000, -16383.5f);
    const wxLU3DVector direction(0, 0, -1);
    for (auto _ : state) {
        const wxLU3DVector v0 = world * points[0];
        for (std::size_t i = 2; i < points.size(); ++i) {
            const wxLU3DVector a = world * points[i - 1];
            const wxLU3DVector b = world * points[i];
            wxLU3DVector normal, x;
            wxLUMathUtil::GetNormalFrom3Vertex(v0, a, b, normal);
            if (wxLUMathUtil::GetIntersectionFromPlaneAndLine(v0, normal, origin, direction, x))
                benchmark::DoNotOptimize(wxLUMathUtil::IsPointWithinTriangle(x, v0, a, b));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PickFan)->Arg(1000);

// A selection box's side against a fan of triangles.
static void BM_BoxSideAgainstFan(benchmark::State& state)
{
    const std::vector<wxLU3DVector> points = Outline(static_cast<int>(state.range(0)));
    const wxLU3DVector n0(50, -5, 0), n1(50, 500, 0), f1(50, 500, 32767), f0(50, -5, 32767);
    for (auto _ : state)
        for (std::size_t i = 2; i < points.size(); ++i)
            benchmark::DoNotOptimize(
                wxLUMathUtil::IsHitTriangleAndQuad(points[0], points[i - 1], points[i], n0, n1, f1, f0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoxSideAgainstFan)->Arg(1000);
