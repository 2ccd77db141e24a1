// Speed of the composer's per-item work: every item of every frame asks its transition, and
// every shape makes its interior and edge band from a calculator.

#include "composer/BuildContext.h"
#include "composer/PointShapes.h"

#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"

#include <benchmark/benchmark.h>

using namespace NImageBuilder;
using namespace NPropId;

namespace {

const CInfo kInfo(nullptr, nullptr, nullptr, 0, 1, true);

template <class Item>
std::shared_ptr<Item> Shape()
{
    auto item = Item::New();
    item->Set(ip_SizeF_X, 200.0);
    item->Set(ip_SizeF_Y, 100.0);
    item->Set(ip_Rotation, 30.0);
    item->Set(ip_Shearing, 10.0);
    item->Set(ip_Thickness, 6.0);
    item->Set(ip_ApexCount, 12);
    return item;
}

}  // namespace

// An item with 20 move keys and 4 fades, asked at a frame inside its last key.
static void BM_TransitionOfAnimatedItem(benchmark::State& state)
{
    auto item = Shape<CLuRectItem>();
    item->Set(ip_LifeTime, 1000);
    for (int i = 0; i < 20; ++i) {
        auto unit = CLuMoveUnit::New();
        item->InsertMoveUnitAt(i, unit);
        unit->Set(ip_StartFrame, 1 + 10 * i);
        unit->Set(ip_LifeTime, 10);
        unit->Set(ip_PositionF_X, 10.0 * i);
        unit->SetSpecialMoveId(i % 2 ? 1 : 10);
    }
    for (int i = 0; i < 4; ++i) {
        auto fade = CLuAlphaUnit::New();
        item->InsertAlphaUnitAt(i, fade);
        fade->Set(ip_StartFrame, 50 * i);
        fade->Set(ip_LifeTime, 20);
    }
    const CInfo info(nullptr, nullptr, nullptr, 195, 1, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(info.GetMatrix(item));
        benchmark::DoNotOptimize(info.GetAlpha1(item));
    }
}
BENCHMARK(BM_TransitionOfAnimatedItem);

static void BM_OvalInteriorAndBand(benchmark::State& state)
{
    const auto item = Shape<CLuOvalItem>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CQStrip::OvalInner(item, &kInfo));
        benchmark::DoNotOptimize(CQStrip::OvalEdge(item, &kInfo));
    }
}
BENCHMARK(BM_OvalInteriorAndBand);

static void BM_StarInteriorAndBand(benchmark::State& state)
{
    const auto item = Shape<CLuStarPolygonItem>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CTriangleFan::StarPolygonInner(item, &kInfo));
        benchmark::DoNotOptimize(CQStrip::StarPolygonEdge(item, &kInfo));
    }
}
BENCHMARK(BM_StarInteriorAndBand);

static void BM_RectInteriorAndBand(benchmark::State& state)
{
    const auto item = Shape<CLuRectItem>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CConvexPolygon::RectInner(item, &kInfo));
        benchmark::DoNotOptimize(CQStrip::RectEdge(item, &kInfo));
    }
}
BENCHMARK(BM_RectInteriorAndBand);
