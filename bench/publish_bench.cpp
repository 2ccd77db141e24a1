// The whole publish run of a generated document (compose every frame, make and reuse shapes,
// track, write the file) against composing the same frames alone, in one run: the counters
// give both times and their ratio. Pages, frames per page and items per page are doubled in
// turn, so the growth of the run shows. Shapes only: no display is needed.
//
// Every item is on the stage from the page's first frame to its last, so each frame holds the
// same number of items whatever the frame count: doubling the frames doubles the work asked
// for (the generator's items start anywhere in frames 0 to 60, so a page of 10 frames would
// show few of them and one of 20 about four times as many). The counter "primitives" is the
// number of primitives one pass composes.

#include "publish/SwfPublish.h"

#include "composer/BuildContext.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/DocumentGenerator.h"
#include "swfwriters/SwfWriters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

std::shared_ptr<CLuDocRoot> MakeDocument(int pages, int frames, int items)
{
    auto root = quillo_test::CDocumentGenerator(31).MakeShapesDocument(pages, items);
    for (int p = 0; p < root->GetPageCount(); ++p) {
        auto page = root->GetPageAt(p);
        page->Set(NPropId::ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
        for (int i = 0; i < page->GetItemCount(); ++i) {
            const auto item = page->GetItemAt(i);
            item->Set(NPropId::ip_StartFrame, 0);
            item->Set(NPropId::ip_LifeTime, std::max(item->Get(NPropId::ip_LifeTime), frames));
        }
    }
    root->Set(NPropId::ip_EnableLadingPage, false);
    return root;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time of the process so far, in milliseconds: waits for the disk (the written
// file is synced before it replaces the old one) do not count.
double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// Arguments: pages, frames per page, items per page.
void BM_PublishAgainstCompose(benchmark::State& state)
{
    StartSwfWriters();
    const int pages = int(state.range(0)), frames = int(state.range(1)), items = int(state.range(2));
    const auto root = MakeDocument(pages, frames, items);
    const std::string path = (std::filesystem::temp_directory_path() / "quillo_publish_bench.swf").string();
    double composeMs = 0, publishMs = 0, composeCpu = 0, publishCpu = 0;
    size_t primitives = 0;
    for (auto _ : state) {
        const double c0 = CpuMilliseconds();
        const auto t0 = std::chrono::steady_clock::now();
        for (int p = 0; p < pages; ++p)
            for (int f = 0; f < frames; ++f) {
                NImageBuilder::CInfo info(root, root, root->GetPageAt(p), f, 1, true);
                NImageBuilder::CPrimitiveList list;
                info.Update(&list);
                primitives += list.size();
            }
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = CpuMilliseconds();
        CSwfPublish publish(-1, -1, nullptr);
        if (!publish.Publish(path, root, root, 90, 0, nullptr))
            state.SkipWithError("publish failed");
        const auto t2 = std::chrono::steady_clock::now();
        const double c2 = CpuMilliseconds();
        composeCpu += c1 - c0;
        publishCpu += c2 - c1;
        composeMs += Milliseconds(t1 - t0);
        publishMs += Milliseconds(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["compose_ms"] = composeMs / n;
    state.counters["publish_ms"] = publishMs / n;
    state.counters["ratio"] = composeMs > 0 ? publishMs / composeMs : 0;
    state.counters["compose_cpu_ms"] = composeCpu / n;
    state.counters["publish_cpu_ms"] = publishCpu / n;
    state.counters["cpu_ratio"] = composeCpu > 0 ? publishCpu / composeCpu : 0;
    state.counters["primitives"] = double(primitives) / n;
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_PublishAgainstCompose)
    ->Args({2, 10, 20})
    ->Args({4, 10, 20})
    ->Args({2, 20, 20})
    ->Args({2, 10, 40})
    ->Unit(benchmark::kMillisecond);
