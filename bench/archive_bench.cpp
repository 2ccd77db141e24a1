// Speed of the archive: a component bag of many small objects, each named twice (a full body
// and a back-reference), written to and read from memory; and one picture through the PNG
// codec.

#include "model/archive/LuArchive.h"
#include "model/store/LuNullObject.h"
#include "model/store/LuPartOfDoc.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

namespace {

std::shared_ptr<CLuPartOfDoc> BagOf(int objects)
{
    LuObjVector all;
    for (int i = 0; i < objects; ++i)
        all.push_back(CLuNullObject::New());
    const LuObjVector again(all);
    all.insert(all.end(), again.begin(), again.end());
    auto bag = CLuPartOfDoc::New();
    bag->Add(&all);
    return bag;
}

std::vector<char> Written(ILuObj& top)
{
    wxMemoryOutputStream out;
    {
        CLuArchive ar(out);
        // clang-format off
        ar & top;
        // clang-format on
    }
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

static void BM_WriteBag(benchmark::State& state)
{
    const auto bag = BagOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Written(*bag));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_WriteBag)->Arg(1000)->Arg(10000);

static void BM_ReadBag(benchmark::State& state)
{
    const auto bytes = Written(*BagOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        CLuArchive ar(in);
        auto bag = CLuPartOfDoc::New();
        // clang-format off
        ar & *bag;
        // clang-format on
        benchmark::DoNotOptimize(bag);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ReadBag)->Arg(1000)->Arg(10000);

static void BM_PictureRoundTrip(benchmark::State& state)
{
    wxImage picture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.SetRGB(x, y, x, y, (x * y) & 255);
    for (auto _ : state) {
        wxMemoryOutputStream out;
        {
            CLuArchive ar(out);
            wxImage shared = picture;
            // clang-format off
            ar & shared;
            // clang-format on
        }
        std::vector<char> bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        wxMemoryInputStream in(bytes.data(), bytes.size());
        CLuArchive ar(in);
        wxImage read;
        // clang-format off
        ar & read;
        // clang-format on
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_PictureRoundTrip);
