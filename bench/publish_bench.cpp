// The whole publish run of a generated document (compose every frame, make and reuse shapes,
// track, write the file) against composing the same frames alone, in one run: the counters
// give both times and their ratio. The realistic document's letters are measured at the
// screen's resolution, so it needs a display (xvfb-run); the rest does not.
//
// BM_PublishAgainstCompose: every item changes size in every frame, so every primitive of
// every frame is a shape of its own. Pages, frames per page and items per page are doubled in
// turn, so the growth of the run shows.
//
// Every item is on the stage from the page's first frame to its last, so each frame holds the
// same number of items whatever the frame count: doubling the frames doubles the work asked
// for (the generator's items start anywhere in frames 0 to 60, so a page of 10 frames would
// show few of them and one of 20 about four times as many). The counter "primitives" is the
// number of primitives one pass composes.
//
// BM_PublishRealisticDocument: a document of a fixed size as people make them (see
// CRealisticDocument): most items move or fade and keep their shapes, a few change size. The
// same document with every item resizing in every frame cannot be published: each frame's new
// shapes take depths of their own, and the movie runs out of its 65535 depths.

#include "publish/movie/SwfPublish.h"

#include "composer/BuildContext.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "support/DocumentGenerator.h"
#include "support/StartAfresh.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfWriters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <wx/image.h>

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

// The realistic document: kPages pages of kFrames frames, each of kItems items. Item 0 of
// every page shows one 256 x 256 picture and item 1 one movie clip of 30 frames (the same
// picture and clip on every page); then, by place on the page, one item in ten is a text of
// 20 to 32 letters, one in twenty a shape that changes size while it moves, one in ten a shape
// that stays as it is, and the rest shapes that move, fade or both, keeping their shapes. Every
// item but the still ones moves or fades (85 %), 5 % change size. Items enter in the page's
// first 20 frames and stay to its end.
constexpr int kPages = 10, kFrames = 120, kItems = 300;

using NPropId::ip_LifeTime;
using NPropId::ip_PositionF_X;
using NPropId::ip_PositionF_Y;
using NPropId::ip_SizeF_X;
using NPropId::ip_SizeF_Y;
using NPropId::ip_StartFrame;

class CRealisticDocument {
public:
    CRealisticDocument() : m_numbers(70) {}

    std::shared_ptr<CLuDocRoot> Make()
    {
        auto root = CLuDocRoot::New();
        root->Init();
        while (root->GetPageCount() > 0)
            root->RemovePageAt(0);
        root->Set(NPropId::ip_EnableLadingPage, false);
        const wxImage picture = Picture();
        const auto clip = Clip(*root);
        for (int p = 0; p < kPages; ++p) {
            auto page = NewPage(*root, kFrames);
            for (int i = 0; i < kItems; ++i)
                page->PushBackItem(Item(i, picture, clip));
            root->PushBackPage(page);
        }
        root->NotifyDocRoot();
        return root;
    }

private:
    static std::shared_ptr<CLuPage> NewPage(CLuDocRoot& root, int frames)
    {
        auto page = CLuPage::New();
        page->Init();
        root.SetNewId(page);
        page->Set(NPropId::ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
        return page;
    }

    wxImage Picture()
    {
        wxImage picture(256, 256);
        const unsigned base = m_numbers.Colour();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                picture.SetRGB(x, y, static_cast<unsigned char>((base >> 16) + x),
                               static_cast<unsigned char>((base >> 8) + y),
                               static_cast<unsigned char>(base + x * y / 64));
        return picture;
    }

    // A clip of one page of 30 frames: three shapes turning about and crossing it.
    std::shared_ptr<CLuMovieClip> Clip(CLuDocRoot& root)
    {
        auto clip = CLuMovieClip::New();
        clip->SetSize({120, 90});
        auto page = NewPage(root, 30);
        for (int i = 0; i < 3; ++i) {
            auto shape = Shape(i);
            Span(*shape, 0, 30);
            shape->Set(ip_PositionF_X, 20.0 + 40 * i);
            shape->Set(ip_PositionF_Y, 45.0);
            shape->Set(ip_SizeF_X, 30.0);
            shape->Set(ip_SizeF_Y, 20.0);
            if (auto move = shape->AppendNewMoveUnit(29)) {
                move->Set(ip_PositionF_X, 100.0 - 40 * i);
                move->Set(NPropId::ip_Rotation, 180.0);
            }
            page->PushBackItem(shape);
        }
        clip->PushBackPage(page);
        root.PushBackLibraryItem(clip);
        return clip;
    }

    std::shared_ptr<CLuGeometryItemWithAlpha> Shape(int kind)
    {
        std::shared_ptr<CLuGeometryItemWithAlpha> shape;
        switch (kind % 4) {
        case 0:
            shape = CLuRectItem::New();
            break;
        case 1:
            shape = CLuOvalItem::New();
            break;
        case 2: {
            auto star = CLuStarPolygonItem::New();
            star->Set(NPropId::ip_ApexCount, m_numbers.Between(5, 8));
            shape = star;
            break;
        }
        default: {
            auto polygon = CLuRegPolygonItem::New();
            polygon->Set(NPropId::ip_ApexCount, m_numbers.Between(3, 8));
            shape = polygon;
            break;
        }
        }
        if (auto* colours = dynamic_cast<CLuColorOwner*>(shape.get()))
            for (int c = 0; c < colours->GetColorCount(); ++c)
                colours->GetColorAt(c)->Set(NPropId::ip_ColorValue, static_cast<int>(0xFF000000u | m_numbers.Colour()));
        return shape;
    }

    std::shared_ptr<CLuGeometryItemWithAlpha> Text()
    {
        auto text = CLuTextItem::New();
        static const char* const kFonts[] = {"DejaVu Sans", "DejaVu Serif"};
        const wxString font = kFonts[m_numbers.Below(2)];
        const int letters = m_numbers.Between(20, 32);
        const int height = m_numbers.Between(12, 36);
        const unsigned colour = 0xFF000000u | m_numbers.Colour();
        for (int i = 0; i < letters; ++i) {
            auto letter = CLuLetter::New();
            letter->Set(NPropId::ip_LetterCharCode, i % 6 == 5 ? ' ' : 'a' + m_numbers.Below(26));
            letter->Set(NPropId::ip_LetterFontName, font);
            letter->Set(NPropId::ip_LetterFontHeight, height);
            letter->Set(NPropId::ip_ForeColor, static_cast<int>(colour));
            letter->Set(NPropId::ip_PositionF_X, (i - letters / 2) * height * 0.5);
            letter->Set(NPropId::ip_PositionF_Y, 0.0);
            text->PushBackLetter(letter);
        }
        text->Set(NPropId::ip_OrgSizeF_X, letters * height * 0.5);
        text->Set(NPropId::ip_OrgSizeF_Y, height * 1.25);
        return text;
    }

    static void Span(CLuGeometryItemWithAlpha& item, int start, int frames)
    {
        item.Set(ip_StartFrame, start);
        item.Set(ip_LifeTime, frames);
    }

    std::shared_ptr<CLuGeometryItemWithAlpha> Item(int index, const wxImage& picture,
                                                   const std::shared_ptr<CLuMovieClip>& clip)
    {
        std::shared_ptr<CLuGeometryItemWithAlpha> item;
        bool resizes = false, moves = true, fades = false;
        if (index == 0) {
            auto image = CLuImageItem::New();
            image->SetImageAndSize(picture);
            item = image;
        } else if (index == 1) {
            auto symbol = CLuMovieClipItem::New();
            symbol->SetMovieClip(clip);
            symbol->Set(ip_SizeF_X, 120.0);
            symbol->Set(ip_SizeF_Y, 90.0);
            item = symbol;
        } else if (index % 10 == 3) {
            item = Text();
            fades = true;
        } else {
            item = Shape(m_numbers.Below(4));
            item->Set(ip_SizeF_X, m_numbers.Eighths(8, 160));
            item->Set(ip_SizeF_Y, m_numbers.Eighths(8, 160));
            if (index % 20 == 10) {
                resizes = true;
            } else if (index % 10 == 5) {
                moves = false;
            } else {
                const int kind = m_numbers.Below(3);
                moves = kind != 1;
                fades = kind != 0;
            }
        }
        const int start = m_numbers.Between(0, 20);
        const int life = kFrames - start;
        Span(*item, start, life);
        item->Set(ip_PositionF_X, m_numbers.Eighths(0, 640));
        item->Set(ip_PositionF_Y, m_numbers.Eighths(0, 480));
        if (moves) {
            // A resizing item changes size over its whole life, so in every frame; a mover
            // crosses the stage in one or two moves and then stands.
            const int first = resizes ? life - 1 : m_numbers.Between(20, life / 2);
            for (int frames : {first, resizes ? 0 : m_numbers.Between(0, life - 1 - first)}) {
                if (frames <= 0)
                    continue;
                const auto move = item->AppendNewMoveUnit(frames);
                move->Set(ip_PositionF_X, m_numbers.Eighths(0, 640));
                move->Set(ip_PositionF_Y, m_numbers.Eighths(0, 480));
                if (resizes) {
                    move->Set(ip_SizeF_X, item->Get(ip_SizeF_X) * 1.5 + 8);
                    move->Set(ip_SizeF_Y, item->Get(ip_SizeF_Y) * 0.75 + 8);
                }
            }
        }
        if (fades) {
            item->AppendNewAlphaUnit(m_numbers.Between(5, 20), true);
            item->AppendNewAlphaUnit(m_numbers.Between(5, 20), false);
        }
        Span(*item, start, life);
        return item;
    }

    quillo_test::CSeededNumbers m_numbers;
};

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

// Composes every frame of the pages, then publishes the document, once per iteration.
void MeasurePublishAgainstCompose(benchmark::State& state, const std::shared_ptr<CLuDocRoot>& root)
{
    StartSwfWriters();
    const std::string path = (std::filesystem::temp_directory_path() / "quillo_publish_bench.swf").string();
    double composeMs = 0, publishMs = 0, composeCpu = 0, publishCpu = 0;
    size_t primitives = 0;
    for (auto _ : state) {
        const double c0 = CpuMilliseconds();
        const auto t0 = std::chrono::steady_clock::now();
        for (int p = 0; p < root->GetPageCount(); ++p) {
            const auto page = root->GetPageAt(p);
            for (int f = 0; f < page->GetFrameCount(); ++f) {
                NImageBuilder::CInfo info(root, root, page, f, 1, true);
                NImageBuilder::CPrimitiveList list;
                info.Update(&list);
                primitives += list.size();
            }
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
    std::error_code ignored;
    state.counters["file_kb"] = double(std::filesystem::file_size(path, ignored)) / 1024;
    std::filesystem::remove(path, ignored);
}

// Arguments: pages, frames per page, items per page.
void BM_PublishAgainstCompose(benchmark::State& state)
{
    MeasurePublishAgainstCompose(state, MakeDocument(int(state.range(0)), int(state.range(1)), int(state.range(2))));
}

void BM_PublishRealisticDocument(benchmark::State& state)
{
    // Letters are measured at the screen's resolution.
    if (!quillo_test::StartToolkitOnce()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    MeasurePublishAgainstCompose(state, CRealisticDocument().Make());
}

// Matching a page's placements into tracks when no object continues from one frame to the next,
// so every track of the frame before ends: each frame shows new shapes (as letters that change
// size every frame do), or, with a third argument of 1, one shape shared by every placement,
// each made of another item than the frame before's. Arguments: objects per frame, frames,
// shared.
void BM_MatchTracksThatAllEnd(benchmark::State& state)
{
    const int perFrame = int(state.range(0));
    const int frames = int(state.range(1));
    const bool shared = state.range(2) != 0;
    const auto one = std::make_shared<luSwfRectangle>(0, 0, 20, 20);
    const std::shared_ptr<CLuObj> items[2] = {CLuRectItem::New(), CLuRectItem::New()};
    for (auto _ : state) {
        state.PauseTiming();
        auto publisher = std::make_unique<CSwfPublish>(-1, -1, nullptr);
        luSwfMovie movie(false, false, 0, 80);
        movie.nextHolderDepth = 1;
        for (int f = 0; f < frames; ++f) {
            auto list = std::make_shared<TFramePlacements>();
            for (int i = 0; i < perFrame; ++i) {
                auto placement =
                    std::make_shared<CShapeModify>(shared ? one : std::make_shared<luSwfRectangle>(0, 0, 20, 20));
                if (shared)
                    placement->SetPrimitive(nullptr, items[f % 2]);
                list->push_back(placement);
            }
            publisher->FramePlacements().push_back(list);
        }
        TShapeItems tracks;
        TAddObjItems events;
        state.ResumeTiming();
        if (!publisher->CreatePageItems(movie, tracks, 0, events, 0))
            state.SkipWithError("the page did not fit");
        state.PauseTiming();
        events.clear();
        tracks.clear();
        publisher.reset();
        state.ResumeTiming();
    }
    state.counters["tracks"] = double(perFrame) * frames;
}

}  // namespace

BENCHMARK(BM_PublishAgainstCompose)
    ->Args({2, 10, 20})
    ->Args({4, 10, 20})
    ->Args({2, 20, 20})
    ->Args({2, 10, 40})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MatchTracksThatAllEnd)
    ->Args({1000, 8, 0})
    ->Args({4000, 8, 0})
    ->Args({1000, 8, 1})
    ->Args({4000, 8, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PublishRealisticDocument)->Iterations(2)->Unit(benchmark::kMillisecond);
