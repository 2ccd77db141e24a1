// Documents whose many items share one part, opened as the program opens them, on Mesa's
// software renderer: the file read through the document manager, the first page composed and
// placed on an off-screen stage, and every item's length asked as the timeline asks it. The
// documents are the three kept beside the document tests: 1000 rectangles naming one gradient
// of 16384 stops, 1000 sound items sharing one WAV, one text naming one letter 16384 times.
// Then the page icons of 64 pages that share one background group of 4000 rectangles (drawn once
// into a picture in one run, or each icon drawing the group), the walk of a library that
// names one movie clip 65536 times, and one text naming one letter 16384 and 65536 times (or
// holding 4096 copies of it, each in its own colour, the most a page may show) opened
// onto a stage that compiles its display lists and readies them, as the window's does.
//
// Needs a display for the toolkit's fonts (run under Xvfb, as tools/test-env.sh starts one).
// Counters: resident memory after the open (rss_mib) and the stage's primitives.

#include "BenchDisplay.h"
#include "canvas/MainCanvasImpl.h"
#include "composer/PageImage.h"
#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuLetter.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "support/ItemKit.h"
#include "view/MainView.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/wfstream.h>

using namespace NPropId;

namespace {

std::string DataPath(const char* file)
{
    const char* dir = std::getenv("QUILLO_SOURCE_DIR");
    return std::string(dir && *dir ? dir : QUILLO_SOURCE_DIR) + "/tests/document/data/" + file;
}

// The resident memory of this process now, in MiB.
double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct SManager {
    SManager()
    {
        new wxDocTemplate(&manager, "Quillo Document", "*.qlo", "", "qlo", "CQuilloDocument", "CMainView",
                          wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CMainView));
    }
    ~SManager() { manager.CloseDocuments(true); }
    wxDocManager manager;
};

// Opens the document and places its first page on an off-screen stage (readied for drawing
// with display lists when compileLists is set, as the window's stage is).
void OpenOnStage(benchmark::State& state, const std::string& path, bool compileLists)
{
    SManager windows;
    size_t primitives = 0;
    double rss = 0;
    for (auto _ : state) {
        auto* doc =
            dynamic_cast<CQuilloDocument*>(windows.manager.CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
        auto* view = doc ? dynamic_cast<CMainView*>(doc->GetFirstView()) : nullptr;
        if (!view) {
            state.SkipWithError("the document did not open");
            return;
        }
        const auto root = doc->GetDocRoot();
        const auto page = root->GetPageAt(0);
        wxLU3DScrolledWindowCanvas canvas(new wxLU3DGLRasterOperator(wxSize(800, 600)), nullptr);
        canvas.ChangeViewSize(wxSize(800, 600));
        canvas.SetCompilesLists(compileLists);
        auto stage = std::make_unique<CMainCanvas::CImpl>();
        stage->Rebuild(canvas, view, root, page, 0, 32767, false);
        if (compileLists)
            canvas.ModifyWorld();
        int frames = 0;
        for (int i = 0; i < page->GetItemCount(); ++i)
            frames += page->GetItemAt(i)->Get(ip_LifeTime);
        benchmark::DoNotOptimize(frames);
        primitives = stage->m_primitives.size();
        rss = ResidentMiB();
        stage.reset();
        doc->Modify(false);
        windows.manager.CloseDocuments(true);
    }
    state.counters["primitives"] = static_cast<double>(primitives);
    state.counters["rss_mib"] = rss;
}

void BM_OpenSharedParts(benchmark::State& state, const char* file)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    OpenOnStage(state, DataPath(file), false);
}

// One text naming one letter as often as the argument says (from 16384 to 65536, the most a
// list holds): the kept document of 16384 uses with its letter named again, written to a
// temporary file; or as many copies of the letter, each in a colour of its own.
void BM_OpenOneLetterUsedOften(benchmark::State& state, bool eachItsOwnColour)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const int uses = static_cast<int>(state.range(0));
    // Named as a document, so that the document manager opens it as one.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quillo-letters-" + std::to_string(uses) + "-" + std::to_string(::getpid()) + ".qlo"))
                                 .string();
    {
        CQuilloDocument doc;
        wxFileInputStream in(wxString::FromUTF8(DataPath("doc-letters-16384-shared.qlo")));
        doc.ReadRoot(in);
        const auto text = std::dynamic_pointer_cast<CLuTextItem>(doc.GetDocRoot()->GetPageAt(0)->GetItemAt(0));
        if (!text) {
            state.SkipWithError("the kept document holds no text");
            return;
        }
        const auto letter = text->GetLetterAt(0);
        if (!eachItsOwnColour) {
            while (text->GetLetterCount() < uses)
                text->PushBackLetter(letter);
        } else {
            // The letter in as many colours as the text has letters: no two share a picture.
            const auto coloured = LuObjCast<CLuTextItem>(text->CreateCopyExceptLetters());
            for (int i = 0; i < uses; ++i) {
                const auto copy = LuObjCast<CLuLetter>(letter->CreateCopy());
                copy->Set(ip_ForeColor, i * 255);
                coloured->PushBackLetter(copy);
            }
            const auto page = doc.GetDocRoot()->GetPageAt(0);
            page->RemoveItemAt(0);
            page->InsertItemAt(0, coloured);
        }
        wxFileOutputStream out(wxString::FromUTF8(path));
        doc.WriteRoot(out);
    }
    OpenOnStage(state, path, true);
    wxRemoveFile(wxString::FromUTF8(path));
}

// Pages that share one background group of rectangles, each drawn into its icon: all in one
// run that composes the background once (as a pane's paint draws them), or each on its own.
void BM_PageIconsOfASharedBackground(benchmark::State& state, bool oneRun)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const int pages = static_cast<int>(state.range(0));
    const auto root = CLuDocRoot::New();
    const auto group = quillo_test::RectangleGrid(4000);
    for (int p = 0; p < pages; ++p) {
        auto page = p < root->GetPageCount() ? root->GetPageAt(p) : CLuPage::New();
        if (p >= root->GetPageCount())
            root->PushBackPage(page);
        page->SetBackground(group);
    }
    int composed = 0, pictures = 0;
    for (auto _ : state) {
        std::optional<NImageBuilder::CSharedBackgrounds> run;
        if (oneRun)
            run.emplace();
        for (int p = 0; p < pages; ++p)
            NImageBuilder::ForceUpdatePageIcon(root, root, root->GetPageAt(p), luwx::geom::CSizeF(80, 60), false);
        composed = run ? run->GetComposedCount() : pages;
        pictures = run ? run->GetPictureCount() : 0;
    }
    state.counters["backgrounds_composed"] = composed;
    state.counters["background_pictures"] = pictures;
    state.counters["icons_per_s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A library that names one movie clip of 6358 rectangles 65536 times: the walk that hands the
// root to every page, item and library symbol.
void BM_WalkOfALibraryNamingOneClip(benchmark::State& state)
{
    const auto root = CLuDocRoot::New();
    auto clip = CLuMovieClip::New();
    auto page = CLuPage::New();
    for (int i = 0; i < 6358; ++i)
        page->PushBackItem(CLuRectItem::New());
    clip->PushBackPage(page);
    for (int i = 0; i < 65536; ++i)
        root->PushBackLibraryItem(clip);
    for (auto _ : state)
        root->NotifyDocRoot();
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenSharedParts, gradient_16384_stops_1000_rects, "doc-stops-1000-rects-shared-gradient-16384.qlo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSharedParts, sounds_1000_one_wav, "doc-sounds-1000-shared-wav.qlo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSharedParts, letters_16384_one_letter, "doc-letters-16384-shared.qlo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkOfALibraryNamingOneClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenOneLetterUsedOften, one_colour, false)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenOneLetterUsedOften, each_its_own_colour, true)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageIconsOfASharedBackground, one_run, true)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageIconsOfASharedBackground, each_alone, false)->Arg(64)->Unit(benchmark::kMillisecond);
