// The SWF export of composed frames through the test frame loop (compose, hash, make or reuse
// the SWF object, place, write the movie) against composing the same frames alone, with pages,
// frames and items doubled in turn. The counters tell definitions made against placements
// written, so the reuse of shapes across frames shows. Shapes only: no display is needed.

#include "composer/BuildContext.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "support/SwfFrameLoop.h"

#include <benchmark/benchmark.h>

using namespace NImageBuilder;
using namespace NPropId;

namespace {

// pages × items: rectangles, gradient ovals, stars and pen strokes, every other one moving
// across the frames, all alive on every frame.
std::shared_ptr<CLuDocRoot> MakeDocument(int pages, int items, int frames)
{
    auto root = CLuDocRoot::New();
    root->SetSize({640, 480});
    for (int p = 0; p < pages; ++p) {
        auto page = CLuPage::New();
        for (int i = 0; i < items; ++i) {
            std::shared_ptr<CLuGeometryItem> item;
            switch (i % 4) {
            case 0:
                item = CLuRectItem::New();
                break;
            case 1: {
                auto oval = CLuOvalItem::New();
                auto grad = CLuColorGradC::New();
                grad->SetColor(int(0xFF00FFFFu), int(0xFFFF0000u));
                oval->SetColorAt(0, grad);
                item = oval;
                break;
            }
            case 2:
                item = CLuStarPolygonItem::New();
                break;
            default: {
                auto pen = CLuPenItem::New();
                for (int k = 0; k < 4; ++k) {
                    const luwx::geom::CPointF at(-30 + 20 * k, k % 2 ? 15 : -15);
                    pen->SetBezierPoints(at, true, at, true, at, true, k);
                }
                pen->Set(ip_LineWidth, 4.0);
                item = pen;
                break;
            }
            }
            item->Set(ip_PositionF_X, double(20 + (i * 37) % 600));
            item->Set(ip_PositionF_Y, double(20 + (i * 53) % 440));
            item->Set(ip_SizeF_X, 40.0 + i % 7);
            item->Set(ip_SizeF_Y, 30.0 + i % 5);
            item->Set(ip_LifeTime, frames);
            if (i % 2 && frames > 1)
                if (auto move = item->AppendNewMoveUnit(frames - 1)) {
                    move->Set(ip_PositionF_X, double(600 - (i * 37) % 600));
                    move->Set(ip_PositionF_Y, double(20 + (i * 53) % 440));
                    move->Set(ip_SizeF_X, 40.0 + i % 7);
                    move->Set(ip_SizeF_Y, 30.0 + i % 5);
                }
            page->PushBackItem(item);
        }
        root->PushBackPage(page);
    }
    return root;
}

// Arguments: pages, frames per page, items per page.
void BM_ComposeFramesAlone(benchmark::State& state)
{
    const int pages = int(state.range(0)), frames = int(state.range(1)), items = int(state.range(2));
    const auto root = MakeDocument(pages, items, frames);
    for (auto _ : state) {
        for (int p = 0; p < pages; ++p)
            for (int f = 0; f < frames; ++f) {
                CInfo info(root, root, root->GetPageAt(p), f, 1, true);
                CPrimitiveList list;
                info.Update(&list);
                benchmark::DoNotOptimize(list.size());
            }
    }
    state.counters["frames"] = pages * frames;
}

void BM_ExportAndWriteFrames(benchmark::State& state)
{
    const int pages = int(state.range(0)), frames = int(state.range(1)), items = int(state.range(2));
    const auto root = MakeDocument(pages, items, frames);
    quillo_test::CSwfFrameLoop::SCounts counts;
    size_t bytes = 0;
    for (auto _ : state) {
        quillo_test::CSwfFrameLoop loop(root, 90);
        for (int p = 0; p < pages; ++p)
            loop.PublishPage(root->GetPageAt(p), frames);
        bytes = loop.Write().size();
        counts = loop.Counts();
    }
    state.counters["frames"] = pages * frames;
    state.counters["definitions"] = counts.objectsMade;
    state.counters["placements"] = counts.placedNew + counts.placedModified;
    state.counters["reused"] = counts.objectsReused;
    state.counters["bytes"] = double(bytes);
}

void Shapes(benchmark::internal::Benchmark* b)
{
    b->Args({1, 10, 40})->Args({2, 10, 40})->Args({1, 20, 40})->Args({1, 10, 80})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ComposeFramesAlone)->Apply(Shapes);
BENCHMARK(BM_ExportAndWriteFrames)->Apply(Shapes);
