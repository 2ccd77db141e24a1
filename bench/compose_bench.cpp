// One frame of a busy page composed and drawn by the frame renderer: 500 items of rectangles,
// gradient ovals, pencil strokes, texts and pictures, one canvas kept across frames. The build
// and the drawing are timed apart. Texts need the toolkit's display (run under Xvfb); without
// one the texts are left out and the run says so. The renderer keeps the models of items that
// did not change since the previous frame: the whole-frame benchmark draws one frame again and
// again (all kept), the moving one a run of frames in which every tenth item moves.

#include "BenchDisplay.h"
#include "composer/BuildContext.h"
#include "composer/PageImage.h"
#include "composer/Primitive.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/units/LuMoveUnit.h"
#include "model/store/PropId.h"
#include "render3d/LU3DRasterCanvas.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

using namespace NImageBuilder;
using namespace NPropId;

namespace {

template <class Item>
std::shared_ptr<Item> Place(const std::shared_ptr<Item>& item, int i)
{
    item->Set(ip_PositionF_X, double(20 + (i * 37) % 600));
    item->Set(ip_PositionF_Y, double(20 + (i * 53) % 440));
    return item;
}

constexpr int MovingFrames = 100;

// With moving, every tenth item (one rectangle in two) moves 100 pixels right over the
// page's MovingFrames frames.
std::shared_ptr<CLuDocRoot> BusyDocument(bool texts, bool moving = false)
{
    auto root = CLuDocRoot::New();
    root->SetSize({640, 480});
    auto page = CLuPage::New();
    root->PushBackPage(page);
    if (moving) {
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(MovingFrames);
    }
    wxImage picture(64, 48);
    picture.SetRGB(wxRect(0, 0, 64, 48), 200, 120, 40);
    for (int i = 0; i < 500; ++i) {
        switch (i % 5) {
        case 0: {
            auto rect = Place(CLuRectItem::New(), i);
            rect->Set(ip_SizeF_X, 40.0);
            rect->Set(ip_SizeF_Y, 30.0);
            if (moving && i % 10 == 0) {
                auto move = CLuMoveUnit::New();
                rect->InsertMoveUnitAt(0, move);
                move->Set(ip_StartFrame, 0);
                move->Set(ip_LifeTime, MovingFrames);
                move->Set(ip_SizeF_X, 40.0);
                move->Set(ip_SizeF_Y, 30.0);
                move->Set(ip_PositionF_X, rect->Get(ip_PositionF_X) + 100.0);
                move->Set(ip_PositionF_Y, rect->Get(ip_PositionF_Y));
            }
            page->PushBackItem(rect);
            break;
        }
        case 1: {
            auto oval = Place(CLuOvalItem::New(), i);
            oval->Set(ip_SizeF_X, 50.0);
            oval->Set(ip_SizeF_Y, 30.0);
            auto gradient = CLuColorGradL::New();
            gradient->SetColor(int(0xFF0000FFu), int(0xFFFF0000u), 30);
            oval->SetColorAt(0, gradient);
            page->PushBackItem(oval);
            break;
        }
        case 2: {
            auto pencil = Place(CLuPencilItem::New(), i);
            pencil->Set(ip_SizeF_X, 40.0);
            pencil->Set(ip_SizeF_Y, 40.0);
            for (int k = 0; k < 20; ++k)
                pencil->SetPointInList(-20 + 2 * k, (k % 4) * 5 - 10, true);
            page->PushBackItem(pencil);
            break;
        }
        case 3:
            if (texts) {
                auto text = Place(CLuTextItem::New(), i);
                for (int k = 0; k < 4; ++k) {
                    auto letter = CLuLetter::New();
                    letter->Set(ip_LetterCharCode, int('a' + k));
                    letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
                    letter->Set(ip_LetterFontHeight, 16);
                    letter->Set(ip_PositionF_X, 12.0 * k);
                    text->PushBackLetter(letter);
                }
                page->PushBackItem(text);
            }
            break;
        default: {
            auto image = Place(CLuImageItem::New(), i);
            image->SetImageAndSize(picture);
            page->PushBackItem(image);
            break;
        }
        }
    }
    if (moving)  // every item lives through the run
        for (int i = 0; const auto item = page->GetItemAt(i); ++i)
            item->Set(ip_LifeTime, MovingFrames);
    return root;
}

// The busy document's page, with or without texts as the display allows.
struct BusyPage {
    explicit BusyPage(bool moving = false)
        : texts(HaveDisplay()), root(BusyDocument(texts, moving)), page(root->GetPageAt(0))
    {
    }
    bool texts;
    std::shared_ptr<CLuDocRoot> root;
    decltype(root->GetPageAt(0)) page;
};

void BM_ComposeFrame(benchmark::State& state)
{
    const BusyPage busy;
    const auto& [texts, root, page] = busy;
    if (!texts)
        state.SetLabel("no display: texts left out");
    CPrimitiveList list;
    for (auto _ : state) {
        CInfo info(root, root, page, 0, 1, true);
        info.Update(&list);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);

void BM_DrawComposedFrame(benchmark::State& state)
{
    const BusyPage busy;
    const auto& [texts, root, page] = busy;
    wxLU3DGLRasterCanvas canvas(wxSize(640, 480));
    CInfo info(root, root, page, 0, 1, true);
    for (auto _ : state) {
        state.PauseTiming();
        CPrimitiveList list;
        info.Update(&list);
        state.ResumeTiming();
        PlacePrimitives(list, &canvas);
        benchmark::DoNotOptimize(canvas.GetImage(wxRealPoint(0, 0), wxRealPoint(640, 480), false));
        ReleasePrimitives(list, &canvas);  // the models go with their primitives, as between two frames
    }
}
BENCHMARK(BM_DrawComposedFrame)->Unit(benchmark::kMillisecond);

// The drawing and read-back alone: the frame's models are placed once and drawn again and
// again.
void BM_DrawPlacedFrame(benchmark::State& state)
{
    const BusyPage busy;
    const auto& [texts, root, page] = busy;
    wxLU3DGLRasterCanvas canvas(wxSize(640, 480));
    CInfo info(root, root, page, 0, 1, true);
    CPrimitiveList list;
    info.Update(&list);
    PlacePrimitives(list, &canvas);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.GetImage(wxRealPoint(0, 0), wxRealPoint(640, 480), false));
    ReleasePrimitives(list, &canvas);
}
BENCHMARK(BM_DrawPlacedFrame)->Unit(benchmark::kMillisecond);

void BM_FrameRendererWholeFrame(benchmark::State& state)
{
    const BusyPage busy;
    const auto& [texts, root, page] = busy;
    CFrameRenderer renderer;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.RenderFrame(root, root, page, 0, wxSize(640, 480)));
}
BENCHMARK(BM_FrameRendererWholeFrame)->Unit(benchmark::kMillisecond);

void BM_FrameRendererMovingFrames(benchmark::State& state)
{
    const BusyPage busy(true);
    const auto& [texts, root, page] = busy;
    CFrameRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.RenderFrame(root, root, page, frame, wxSize(640, 480)));
        frame = (frame + 1) % MovingFrames;
    }
    state.counters["primitives"] = double(renderer.GetPlacedPrimitives().size());
}
BENCHMARK(BM_FrameRendererMovingFrames)->Unit(benchmark::kMillisecond);

}  // namespace
