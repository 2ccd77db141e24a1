// Speed of property reads and writes on the object store: the frame composer reads a dozen
// values per item and frame, the property panel and animation address them by id.

#include "model/store/LuObj.h"
#include "model/store/LuTagSets.h"

#include <benchmark/benchmark.h>

using namespace NPropId;

namespace {

// A shape-like object: the declared ids of a polygon item, with its geometry stored.
class CBenchObj : public lulib::inherit<CLuObj> {
public:
    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return LuNew<CBenchObj>(); }
    const std::set<int>& Tags() const override { return NDeclaredTags::PolygonItemBase(); }
};

std::shared_ptr<CBenchObj> MakeShape()
{
    auto obj = LuNew<CBenchObj>();
    obj->Set(ip_Title, "Rectangle 1");
    obj->Set(ip_StartFrame, 10);
    obj->Set(ip_LifeTime, 120);
    obj->Set(ip_SizeF_X, 200);
    obj->Set(ip_SizeF_Y, 80.5);
    obj->Set(ip_PositionF_X, 320);
    obj->Set(ip_PositionF_Y, 240);
    obj->Set(ip_Rotation, 30);
    obj->Set(ip_Alpha, 128);
    obj->Set(ip_Thickness, 2);
    obj->Set(ip_ShowInView, true);
    return obj;
}

}  // namespace

static void BM_GetStoredDouble(benchmark::State& state)
{
    const auto obj = MakeShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(obj->Get(ip_PositionF_X));
}
BENCHMARK(BM_GetStoredDouble);

static void BM_GetDefaultBool(benchmark::State& state)
{
    const auto obj = MakeShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(obj->Get(ip_DieAtEndOfPage));
}
BENCHMARK(BM_GetDefaultBool);

static void BM_GetUndeclaredInt(benchmark::State& state)
{
    const auto obj = MakeShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(obj->Get(ip_AlphaUI));
}
BENCHMARK(BM_GetUndeclaredInt);

static void BM_GetText(benchmark::State& state)
{
    const auto obj = MakeShape();
    for (auto _ : state)
        benchmark::DoNotOptimize(obj->Get(ip_Title));
}
BENCHMARK(BM_GetText);

// What the composer reads of one item for one frame.
static void BM_ItemFrameReads(benchmark::State& state)
{
    const auto obj = MakeShape();
    for (auto _ : state) {
        benchmark::DoNotOptimize(obj->Get(ip_StartFrame));
        benchmark::DoNotOptimize(obj->Get(ip_LifeTime));
        benchmark::DoNotOptimize(obj->Get(ip_DieAtEndOfPage));
        benchmark::DoNotOptimize(obj->Get(ip_ToBePublished));
        benchmark::DoNotOptimize(obj->Get(ip_ShowInView));
        benchmark::DoNotOptimize(obj->Get(ip_Alpha));
        benchmark::DoNotOptimize(obj->Get(ip_SizeF_X));
        benchmark::DoNotOptimize(obj->Get(ip_SizeF_Y));
        benchmark::DoNotOptimize(obj->Get(ip_PositionF_X));
        benchmark::DoNotOptimize(obj->Get(ip_PositionF_Y));
        benchmark::DoNotOptimize(obj->Get(ip_Rotation));
        benchmark::DoNotOptimize(obj->Get(ip_Shearing));
        benchmark::DoNotOptimize(obj->Get(ip_IsFlip));
        benchmark::DoNotOptimize(obj->Get(ip_Thickness));
    }
}
BENCHMARK(BM_ItemFrameReads);

static void BM_SetDouble(benchmark::State& state)
{
    const auto obj = MakeShape();
    double x = 0;
    for (auto _ : state) {
        obj->Set(ip_PositionF_X, x);
        x = x > 5000 ? 0 : x + 0.37;
    }
}
BENCHMARK(BM_SetDouble);

static void BM_SetText(benchmark::State& state)
{
    const auto obj = MakeShape();
    const wxString title = "Rectangle 12";
    for (auto _ : state)
        obj->Set(ip_Title, title);
}
BENCHMARK(BM_SetText);

// By id only, as animation and the property panel do.
static void BM_TagFromIdGet(benchmark::State& state)
{
    const std::shared_ptr<ILuObj> obj = MakeShape();
    const int ids[] = {ip_PositionF_X.Id(), ip_LifeTime.Id(), ip_ShowInView.Id(), ip_Alpha.Id()};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TagFromId(ids[i])->Get(obj));
        i = (i + 1) % 4;
    }
}
BENCHMARK(BM_TagFromIdGet);

static void BM_CopyMaps(benchmark::State& state)
{
    const auto obj = MakeShape();
    for (int i = 0; i < 50; ++i)
        obj->SetPointInList(i, -i, true);
    const auto target = LuNew<CBenchObj>();
    for (auto _ : state)
        obj->CopyMapsTo(target);
}
BENCHMARK(BM_CopyMaps);
