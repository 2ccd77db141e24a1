// The timeline's layout of a 500-row page: reading the items into rows, the row rectangles,
// world size, bars and the row under the mouse, as every rebuild and zoom does them.

#include "model/items/LuShapeItems.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "panes/TLItemPainter.h"
#include "panes/TimelineLayout.h"

#include <benchmark/benchmark.h>

namespace {

namespace L = NTimelineLayout;

std::shared_ptr<CLuPage> PageOfRows(int rows)
{
    auto page = CLuPage::New();
    page->Init();
    for (int i = 0; i < rows; ++i) {
        auto item = CLuRectItem::New();
        item->Init();
        item->Set(NPropId::ip_StartFrame, (i * 7) % 200);
        item->Set(NPropId::ip_LifeTime, 10 + (i * 13) % 50);
        if (i % 5 == 0) {
            item->AppendNewMoveUnit(8);
            item->Set(NPropId::ip_ShowMoves, true);
        }
        page->PushBackItem(item);
    }
    return page;
}

void BM_ReadRowsFromTheModel(benchmark::State& state)
{
    const auto page = PageOfRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<L::SRow> rows;
        rows.reserve(static_cast<size_t>(page->GetItemCount()));
        for (int i = 0; i < page->GetItemCount(); ++i)
            rows.push_back(TimelineRowOf(*page->GetItemAt(i)));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ReadRowsFromTheModel)->Arg(500);

void BM_LayOutEveryRowAndBar(benchmark::State& state)
{
    const auto page = PageOfRows(static_cast<int>(state.range(0)));
    std::vector<L::SRow> rows;
    for (int i = 0; i < page->GetItemCount(); ++i)
        rows.push_back(TimelineRowOf(*page->GetItemAt(i)));
    for (auto _ : state) {
        const L::CRows layout(rows, 8.0);
        int sum = 0;
        for (int i = 0; i < layout.Count(); ++i)
            sum += L::ItemBar(layout.RowRect(i), layout.At(i), 100, 8.0).width;
        sum += layout.WorldSize(L::MaxWorldWidth(1600)).y;
        sum += layout.RowAtHeight(10000).index;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LayOutEveryRowAndBar)->Arg(500);

void BM_RulerTicks(benchmark::State& state)
{
    for (auto _ : state) {
        const auto ticks = L::RulerTicks(L::RulerFor(8.0, L::MaxWorldWidth(1600)), 8.0);
        benchmark::DoNotOptimize(ticks.data());
    }
}
BENCHMARK(BM_RulerTicks);

}  // namespace
