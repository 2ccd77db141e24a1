// Speed of video export: a generated document's frames drawn and encoded as the export dialog
// does it, against encoding the same frames already drawn (the ratio is what drawing adds), a
// page of twenty playing movie clips against one of twenty still squares of their size, and
// plain encoding of 640 × 480 frames to .mov.

#include "../tests/publish/ExportTestKit.h"

#include "publish/video/BmpToVideo.h"
#include "publish/video/ComposerFrameRenderer.h"
#include "publish/video/VideoFrameSource.h"

#include "model/items/LuSymbolItems.h"
#include "model/owners/LuLibrarySymbols.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

using namespace quillo_test;

namespace {

const std::string kVideoPath = (std::filesystem::temp_directory_path() / "quillo-video-export-bench.mov").string();

// The squares document at 640 × 480 with twenty more squares on each page; with more than
// one page pair, its two pages (5 and 7 frames) come again with their moving square.
SSquaresDocument GeneratedDocument(int pagePairs)
{
    SSquaresDocument document;
    document.root->SetSize({640, 480});
    for (int i = 1; i < pagePairs; ++i)
        for (int frames : {5, 7})
            document.AddPage(frames);
    for (int p = 0; p < document.root->GetPageCount(); ++p) {
        const auto page = document.root->GetPageAt(p);
        for (int i = 0; i < 20; ++i)
            document.Square(page, page->GetFrameCount(), 30 + 29 * i, 200 + 9 * i, 0x102030 * (i + 1));
    }
    return document;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The processor time of the whole process so far (every thread), in seconds.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

// Each iteration exports the document (the composer draws every frame, the encoder encodes it)
// and then encodes the same frames drawn beforehand. The argument is the number of page pairs:
// 1 gives 12 frames, where what an export does once (making its canvas) weighs most, 5 gives
// 60 frames. The iteration time is the export's; "ratio" is export / encode (goal: at most
// 1.3), in wall time; "cpu_ratio" is the same in processor time of all threads (the encoder
// works on a thread of its own).
static void BM_ExportAgainstEncodingOnly(benchmark::State& state)
{
    const SSquaresDocument document = GeneratedDocument(int(state.range(0)));
    const double rate = 12;
    std::vector<CRgbaImage> drawn;
    {
        CComposerFrameRenderer renderer;
        CDocumentFrameSource source(document.root, renderer);
        CRgbaImage image;
        while (DrawNextOpaqueFrame(source, &image))
            drawn.push_back(image);
    }
    double exportSeconds = 0, encodeSeconds = 0, exportCpu = 0, encodeCpu = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        {
            CComposerFrameRenderer renderer;
            CDocumentFrameSource source(document.root, renderer);
            CBmpToVideo encoder;
            encoder.SetOutputFile(kVideoPath, rate, source.GetFrameSize(), 1'000'000);
            CRgbaImage image;
            while (DrawNextOpaqueFrame(source, &image))
                encoder.HandOverFrame(&image);
            if (!encoder.CloseVideo())
                state.SkipWithError("export failed");
        }
        const double exported = Seconds(start);
        exportCpu += CpuSeconds() - cpu;
        // The drawn frames are handed over as the export hands its own, without a copy: the
        // copies are made before the clock starts.
        std::vector<CRgbaImage> frames = drawn;
        start = std::chrono::steady_clock::now();
        cpu = CpuSeconds();
        {
            CBmpToVideo encoder;
            encoder.SetOutputFile(kVideoPath, rate, drawn.front().GetSize(), 1'000'000);
            for (auto& image : frames)
                encoder.HandOverFrame(&image);
            if (!encoder.CloseVideo())
                state.SkipWithError("encoding failed");
        }
        encodeSeconds += Seconds(start);
        encodeCpu += CpuSeconds() - cpu;
        exportSeconds += exported;
        state.SetIterationTime(exported);
    }
    state.counters["encode_ms"] = benchmark::Counter(encodeSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = encodeSeconds > 0 ? exportSeconds / encodeSeconds : 0;
    state.counters["export_cpu_ms"] = benchmark::Counter(exportCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["encode_cpu_ms"] = benchmark::Counter(encodeCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ratio"] = encodeCpu > 0 ? exportCpu / encodeCpu : 0;
    state.SetItemsProcessed(state.iterations() * drawn.size());
    std::remove(kVideoPath.c_str());
}
BENCHMARK(BM_ExportAgainstEncodingOnly)
    ->Arg(1)
    ->Arg(5)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

namespace {

// A page of 24 frames at 640 × 480 with twenty 60 × 60 items in four rows: squares that stand
// still, or movie clips of one symbol whose two pages (six frames each) each hold one square
// filling the page, in two colours.
SSquaresDocument TwentyItemsPage(bool clips)
{
    using namespace NPropId;
    SSquaresDocument document;
    document.root->SetSize({640, 480});
    while (document.root->GetPageCount() > 0)
        document.root->RemovePageAt(0);
    auto page = CLuPage::New();
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(24);
    document.root->PushBackPage(page);
    auto clip = CLuMovieClip::New();
    clip->SetSize({60, 60});
    for (int colour : {kRed, kBlue}) {
        auto symbolPage = CLuPage::New();
        symbolPage->Set(ip_AutomaticLifeTime, false);
        symbolPage->SetFrameCount(6);
        clip->PushBackPage(symbolPage);
        auto whole = document.Square(symbolPage, 6, 30, 30, colour);
        whole->Set(ip_SizeF_X, 60.0);
        whole->Set(ip_SizeF_Y, 60.0);
    }
    document.root->PushBackLibraryItem(clip);
    for (int i = 0; i < 20; ++i) {
        const double x = 80 + 120 * (i % 5), y = 60 + 120 * (i / 5);
        if (!clips) {
            auto square = document.Square(page, 24, x, y, 0x102030 * (i + 1));
            square->Set(ip_SizeF_X, 60.0);
            square->Set(ip_SizeF_Y, 60.0);
            continue;
        }
        auto item = CLuMovieClipItem::New();
        item->SetMovieClip(clip);
        item->Set(ip_PositionF_X, x);
        item->Set(ip_PositionF_Y, y);
        item->Set(ip_SizeF_X, 60.0);
        item->Set(ip_SizeF_Y, 60.0);
        item->Set(ip_StartFrame, i % 4);  // the clips play out of step
        item->Set(ip_LifeTime, 24 - i % 4);
        page->PushBackItem(item);
    }
    document.root->NotifyDocRoot();
    return document;
}

// The document drawn and encoded as the export does it; its seconds on the clock.
double ExportSeconds(const SSquaresDocument& document)
{
    const auto start = std::chrono::steady_clock::now();
    CComposerFrameRenderer renderer;
    CDocumentFrameSource source(document.root, renderer);
    CBmpToVideo encoder;
    encoder.SetOutputFile(kVideoPath, 24, source.GetFrameSize(), 1'000'000);
    CRgbaImage image;
    while (DrawNextOpaqueFrame(source, &image))
        encoder.HandOverFrame(&image);
    encoder.CloseVideo();
    return Seconds(start);
}

}  // namespace

// Each iteration exports the page of twenty playing clips, then the page of twenty still
// squares. The iteration time is the clips' export; "ratio" is clips / squares (goal: at most
// 2), "squares_ms" the squares' export.
static void BM_ExportTwentyClipsAgainstTwentyShapes(benchmark::State& state)
{
    const SSquaresDocument clips = TwentyItemsPage(true);
    const SSquaresDocument squares = TwentyItemsPage(false);
    double clipSeconds = 0, squareSeconds = 0;
    for (auto _ : state) {
        const double seconds = ExportSeconds(clips);
        clipSeconds += seconds;
        squareSeconds += ExportSeconds(squares);
        state.SetIterationTime(seconds);
    }
    state.counters["squares_ms"] = benchmark::Counter(squareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = squareSeconds > 0 ? clipSeconds / squareSeconds : 0;
    std::remove(kVideoPath.c_str());
}
BENCHMARK(BM_ExportTwentyClipsAgainstTwentyShapes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Thirty 640 × 480 frames of a moving bar to .mov.
static void BM_EncodeMov640x480(benchmark::State& state)
{
    std::vector<CRgbaImage> frames;
    for (int i = 0; i < 30; ++i) {
        CRgbaImage image({640, 480}, 0xFF203040u);
        for (int y = 0; y < 480; ++y)
            for (int x = 20 * i; x < 20 * i + 40; ++x)
                image.GetPixel(x, y)[0] = 255;
        frames.push_back(image);
    }
    for (auto _ : state) {
        CBmpToVideo encoder;
        encoder.SetOutputFile(kVideoPath, 30, {640, 480}, 2'000'000);
        for (const auto& image : frames)
            encoder.AddFrame(image);
        if (!encoder.CloseVideo())
            state.SkipWithError("encoding failed");
    }
    state.SetItemsProcessed(state.iterations() * frames.size());
    std::remove(kVideoPath.c_str());
}
// The encoder works on a thread of its own: the processor time counts every thread.
BENCHMARK(BM_EncodeMov640x480)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
