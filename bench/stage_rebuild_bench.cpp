// Speed of the editing stage's rebuild on Mesa's software renderer: a page of 500 mixed shape
// items composed, placed in an off-screen scrolled scene with the shade, the grid and the
// selection handles, and flushed; once with nothing selected and once with one item selected.
// The stage redraws a page on every edit, so the goal is one frame, 16 ms.

#include "canvas/MainCanvasImpl.h"
#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "view/MainView.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <wx/docview.h>
#include <wx/init.h>

namespace {

constexpr int ItemCount = 500;

// Size, position and angle step through i with different multipliers and moduli, so the items are
// spread out yet identical on every run. For i = 10 the size is 30 × 20, the position (370, 130)
// and the rotation 40. Width stays within 20 to 79, height within 10 to 59.
template <class Item>
std::shared_ptr<Item> Placed(int i)
{
    auto item = Item::New();
    item->Set(NPropId::ip_SizeF_X, 20.0 + (i * 7) % 60);
    item->Set(NPropId::ip_SizeF_Y, 10.0 + (i * 11) % 50);
    item->Set(NPropId::ip_PositionF_X, static_cast<double>((i * 37) % 550));
    item->Set(NPropId::ip_PositionF_Y, static_cast<double>((i * 53) % 400));
    item->Set(NPropId::ip_Rotation, static_cast<double>((i * 13) % 90));
    auto fill = CLuColorSolid::New();
    // From i = 254 the product needs more than 24 bits and spills into the top byte; the OR holds
    // that byte at 0xFF for any i.
    fill->Set(NPropId::ip_ColorValue, int(0xFF000000u | unsigned(i * 0x10305)));
    item->SetColorAt(0, fill);
    return item;
}

// The kind follows i % 5, so 500 items give 100 of each. The straight lines take one fixed size
// and get no rotation or fill here.
std::shared_ptr<CLuItem> MixedItem(int i)
{
    switch (i % 5) {
    case 0:
        return Placed<CLuRectItem>(i);
    case 1:
        return Placed<CLuOvalItem>(i);
    case 2:
        return Placed<CLuStarPolygonItem>(i);
    case 3:
        return Placed<CLuRegPolygonItem>(i);
    default: {
        auto line = CLuStraightItem::New();
        line->Set(NPropId::ip_SizeF_X, 40.0);
        line->Set(NPropId::ip_SizeF_Y, 25.0);
        line->Set(NPropId::ip_PositionF_X, static_cast<double>((i * 29) % 550));
        line->Set(NPropId::ip_PositionF_Y, static_cast<double>((i * 31) % 400));
        return line;
    }
    }
}

// A document of one 550 × 400 page of mixed items, its view with the grid shown, and an
// off-screen stage of 800 × 600.
struct SStage {
    SStage()
    {
        // The template registers itself with the manager, which then owns it, so the bare new
        // needs no delete. As the only template, it is picked by CreateDocument without asking the
        // user.
        new wxDocTemplate(&manager, "Quillo Document", "*.qlo", "", "qlo", "CQuilloDocument", "CMainView",
                          wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CMainView));
        doc = dynamic_cast<CQuilloDocument*>(manager.CreateDocument("", wxDOC_NEW));
        view = doc ? dynamic_cast<CMainView*>(doc->GetFirstView()) : nullptr;
        // On this return root and page stay null, so a null view is the sign that the stage can't
        // be used.
        if (!view)
            return;
        root = doc->GetDocRoot();
        root->Set(NPropId::ip_PageSize_X, 550);
        root->Set(NPropId::ip_PageSize_Y, 400);
        page = root->GetPageAt(0);
        for (int i = 0; i < ItemCount; ++i)
            page->PushBackItem(MixedItem(i));
        view->SetBoolStatus(CMainView::id_ShowGrid, true);
        canvas->ChangeViewSize(wxSize(800, 600));
        canvas->AutoScaleOn(wxSize(600, 450), false);
    }
    ~SStage()
    {
        // Members are destroyed only after this body has run; without the reset, impl would
        // outlive the documents closed below.
        impl.reset();
        // Clearing the modified flag keeps the close from asking whether to save.
        if (doc)
            doc->Modify(false);
        manager.CloseDocuments(true);
    }

    // Declared first, so destroyed last. It owns the document and, through it, the view; doc and
    // view are plain pointers that dangle once the documents are closed.
    wxDocManager manager;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    std::shared_ptr<CLuDocRoot> root;
    std::shared_ptr<CLuPage> page;
    // Built by its initializer before the constructor body runs, which is why the body can already
    // size and scale it.
    std::unique_ptr<wxLU3DScrolledWindowCanvas> canvas =
        std::make_unique<wxLU3DScrolledWindowCanvas>(new wxLU3DGLRasterOperator(wxSize(800, 600)), nullptr);
    std::unique_ptr<CMainCanvas::CImpl> impl = std::make_unique<CMainCanvas::CImpl>();
};

// Built on the first call and shared by the benchmarks, so the setup stays outside the timed
// loops. The toolkit is declared first because the stage needs wxWidgets running from its
// construction to its destruction.
SStage& Stage()
{
    static wxInitializer toolkit;
    static SStage stage;
    return stage;
}

void RebuildLoop(benchmark::State& state, bool selected)
{
    SStage& s = Stage();
    if (!s.view) {
        state.SkipWithError("no document view");
        return;
    }
    // The selection lives in the shared view and outlasts a run, so both cases set it explicitly.
    if (selected)
        s.view->SingleSelectObject({{0}, {0}, {0}});
    else
        s.view->SingleSelectObject({{0}, {0}});
    for (auto _ : state)
        s.impl->Rebuild(*s.canvas, s.view, s.root, s.page, 0, 32767, false);
    state.counters["primitives"] = static_cast<double>(s.impl->m_primitives.size());
}

void BM_StageRebuild(benchmark::State& state)
{
    RebuildLoop(state, false);
}
BENCHMARK(BM_StageRebuild)->Unit(benchmark::kMillisecond);

void BM_StageRebuildWithSelection(benchmark::State& state)
{
    RebuildLoop(state, true);
}
BENCHMARK(BM_StageRebuildWithSelection)->Unit(benchmark::kMillisecond);

// Uses neither the canvas nor impl, so comparing it with BM_StageRebuild shows what the work
// beyond composing costs. List and info are made anew in each pass, and their construction and
// destruction are timed too.
void BM_StageComposeOnly(benchmark::State& state)
{
    SStage& s = Stage();
    s.view->SingleSelectObject({{0}, {0}});
    for (auto _ : state) {
        NImageBuilder::CPrimitiveList list;
        NImageBuilder::CInfoForUI info(s.view->Data(), s.root, s.page, 0, 32767);
        info.SetStatusByView(s.view);
        info.SetSelectionByView(s.view);
        info.Build(&list);
    }
}
BENCHMARK(BM_StageComposeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
