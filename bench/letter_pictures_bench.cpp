// A page of 4,096 different letters 1,600 high, the most different letters a page may show,
// opened as the program opens it on Mesa's software renderer: the file read through the
// document manager, the page composed and placed on an off-screen stage that compiles its
// display lists, and the stage drawn once; and the same page exported to video as the export
// does it (every frame drawn by the composer's frame renderer and encoded to .mov), and sixteen
// such pages of 4,000 letters exported the same way.
//
// Needs a display for the toolkit's fonts (run under Xvfb, as tools/test-env.sh starts one).
// Counters: the bytes of the stage's letter pictures (letter_pictures_mib), the resident
// memory after the draw (rss_mib) and the peak resident memory of the process (peak_rss_mib);
// for the export, the most letter pictures a canvas held. Run each alone
// (--benchmark_filter) for a peak of its own.

#include "BenchDisplay.h"
#include "canvas/MainCanvasImpl.h"
#include "document/QuilloDocument.h"
#include "publish/video/BmpToVideo.h"
#include "publish/video/ComposerFrameRenderer.h"
#include "publish/video/VideoFrameSource.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "support/LetterPages.h"
#include "support/PeakMemory.h"
#include "view/MainView.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <wx/docview.h>
#include <wx/wfstream.h>

namespace {

std::string DataPath(const char* file)
{
    const char* dir = std::getenv("QUILLO_SOURCE_DIR");
    return std::string(dir && *dir ? dir : QUILLO_SOURCE_DIR) + "/tests/document/data/" + file;
}

// A figure of the process's status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char* field)
{
    return static_cast<double>(quillo_test::StatusKibibytes(::getpid(), field)) / 1024.0;
}

// Every frame of the document drawn by the composer's frame renderer and encoded to .mov at
// path, as the export does it; the frames, or -1 when the video could not be written.
int ExportEveryFrame(CQuilloDocument& doc, const std::string& path)
{
    CComposerFrameRenderer renderer;
    CDocumentFrameSource source(doc.GetDocRoot(), renderer);
    CBmpToVideo encoder;
    if (!encoder.SetOutputFile(wxString::FromUTF8(path), 12, source.GetFrameSize(), 1'000'000))
        return -1;
    CRgbaImage image;
    int frames = 0;
    while (DrawNextOpaqueFrame(source, &image)) {
        if (!encoder.HandOverFrame(&image))
            return -1;
        ++frames;
    }
    return encoder.CloseVideo() ? frames : -1;
}

void BM_OpenLettersAtTheBoundToADrawnStage(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    wxDocManager manager;
    new wxDocTemplate(&manager, "Quillo Document", "*.qlo", "", "qlo", "CQuilloDocument", "CMainView",
                      wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CMainView));
    const std::string path = DataPath("doc-letters-4096-distinct-height-1600.qlo");
    double pictures = 0, rss = 0;
    for (auto _ : state) {
        auto* doc = dynamic_cast<CQuilloDocument*>(manager.CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
        auto* view = doc ? dynamic_cast<CMainView*>(doc->GetFirstView()) : nullptr;
        if (!view) {
            state.SkipWithError("the document did not open");
            return;
        }
        const auto root = doc->GetDocRoot();
        wxLU3DScrolledWindowCanvas canvas(new wxLU3DGLRasterOperator(wxSize(800, 600)), nullptr);
        canvas.ChangeViewSize(wxSize(800, 600));
        canvas.SetCompilesLists(true);
        auto stage = std::make_unique<CMainCanvas::CImpl>();
        stage->Rebuild(canvas, view, root, root->GetPageAt(0), 0, 32767, false);
        canvas.ModifyWorld();
        canvas.Draw(false);
        pictures = static_cast<double>(canvas.GetTextPictureBytes()) / (1 << 20);
        rss = StatusMiB("VmRSS");
        stage.reset();
        doc->Modify(false);
        manager.CloseDocuments(true);
    }
    state.counters["letter_pictures_mib"] = pictures;
    state.counters["rss_mib"] = rss;
    state.counters["peak_rss_mib"] = StatusMiB("VmHWM");
}

void BM_ExportLettersAtTheBoundToVideo(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    CQuilloDocument doc;
    {
        wxFileInputStream in(wxString::FromUTF8(DataPath("doc-letters-4096-distinct-height-1600.qlo")));
        doc.ReadRoot(in);
    }
    const std::string video = (std::filesystem::temp_directory_path() / "quillo-letters-bench.mov").string();
    int frames = 0;
    for (auto _ : state) {
        frames = ExportEveryFrame(doc, video);
        if (frames < 0) {
            state.SkipWithError("export failed");
            break;
        }
    }
    std::filesystem::remove(video);
    state.counters["frames"] = frames;
    state.counters["most_letter_pictures_mib"] =
        static_cast<double>(wxLU3DCanvas::GetMostTextPictureBytes()) / (1 << 20);
    state.counters["peak_rss_mib"] = StatusMiB("VmHWM");
}

// Sixteen pages of 4,000 different letters each (quillo_test::WriteLetterPages), every frame
// exported to .mov as the export does it. Beside the peak, the resident memory and the heap the
// allocator holds once the export's renderer is gone (rss_after_mib, heap_held_mib).
void BM_ExportSixteenPagesOfLettersToVideo(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string path = (std::filesystem::temp_directory_path() / "quillo-letters-16-bench.qlo").string();
    if (!quillo_test::WriteLetterPages(DataPath(quillo_test::kLettersAtTheBound), path, 16)) {
        state.SkipWithError("document not written");
        return;
    }
    CQuilloDocument doc;
    {
        wxFileInputStream in(wxString::FromUTF8(path));
        doc.ReadRoot(in);
    }
    std::filesystem::remove(path);
    const std::string video = (std::filesystem::temp_directory_path() / "quillo-letters-16-bench.mov").string();
    const double before = StatusMiB("VmRSS");
    int frames = 0;
    for (auto _ : state) {
        frames = ExportEveryFrame(doc, video);
        if (frames < 0) {
            state.SkipWithError("export failed");
            break;
        }
    }
    std::filesystem::remove(video);
    const struct mallinfo2 heap = mallinfo2();
    state.counters["frames"] = frames;
    state.counters["most_letter_pictures_mib"] =
        static_cast<double>(wxLU3DCanvas::GetMostTextPictureBytes()) / (1 << 20);
    state.counters["rss_before_mib"] = before;
    state.counters["peak_rss_mib"] = StatusMiB("VmHWM");
    state.counters["rss_after_mib"] = StatusMiB("VmRSS");
    state.counters["heap_held_mib"] = static_cast<double>(heap.arena + heap.hblkhd) / (1 << 20);
    state.counters["heap_used_mib"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_OpenLettersAtTheBoundToADrawnStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportLettersAtTheBoundToVideo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSixteenPagesOfLettersToVideo)->Unit(benchmark::kMillisecond)->Iterations(1);
