// Opening and closing a large document as the program's windows do: through the document
// manager, the document template and the main view, the file opened by the document object
// and the document taken apart when its last view closes.
//
// Two uses:
//   - Google Benchmark (no arguments beyond its own): the time to open the shapes-100x1500
//     document beside the time to close its window while a second window stays open, and the
//     ratio of the two ("close_over_open").
//   - "--make FILE" writes the document; "--open-save-close FILE SAVED" is one whole run of
//     the program on it: open, save to SAVED, close the window, exit normally. Timed as a
//     whole process against a plain copy of the file by tools/bench-document-process.sh.
//
// Files go to $QUILLO_BENCH_DIR, else the current folder.

#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/owners/LuDocRoot.h"
#include "support/DocumentGenerator.h"
#include "toolbox/SafeFileOutput.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/wfstream.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kSeed = 20261212;  // the seed of document_io_bench: the same document

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The shapes-100x1500 document: 100 pages of 1500 shapes, each with a move and a fade-in.
bool MakeDocument(const std::string& path)
{
    const auto root = quillo_test::CDocumentGenerator(kSeed).MakeShapesDocument(100, 1500);
    CSafeFileOutput output(path);
    if (!output.IsOk())
        return false;
    {
        wxBufferedOutputStream buffered(output.Stream(), CQuilloDocument::kFileBufferSize);
        try {
            CLuArchive ar(buffered);
            // clang-format off
            ar & *root;
            // clang-format on
        } catch (CLuArchive::failed_to_archive) {
            return false;
        }
        if (!buffered.Close())
            return false;
    }
    return output.Commit();
}

// A view as the main view is to its document, without the windows: the main view's own part
// of a close only detaches its frame, and linking it would load every library of the program
// (the web view, video, OpenGL) into each run.
class CDocumentView : public wxView {
public:
    void OnDraw(wxDC*) override {}
    bool OnClose(bool) override
    {
        wxDocument* doc = GetDocument();
        return !(doc && doc->GetViews().GetCount() == 1 && !doc->Close());
    }

private:
    wxDECLARE_DYNAMIC_CLASS(CDocumentView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CDocumentView, wxView);

// The program's document manager and template: documents of CQuilloDocument, each shown by
// one view.
class CWindows {
public:
    CWindows()
    {
        new wxDocTemplate(&m_manager, "Quillo Document", "*.qlo", "", "qlo", "Quillo Doc", "Quillo View",
                          wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CDocumentView));
    }
    ~CWindows() { m_manager.CloseDocuments(true); }

    CQuilloDocument* Open(const std::string& path)
    {
        return dynamic_cast<CQuilloDocument*>(m_manager.CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
    }
    CQuilloDocument* New()
    {
        return dynamic_cast<CQuilloDocument*>(m_manager.CreateDocument(wxEmptyString, wxDOC_NEW));
    }

    // What closing the document's window does: the view closes (asking its document to close,
    // as the last view), is deactivated and deleted, and the document goes with its last view.
    static bool Close(CQuilloDocument* doc)
    {
        wxView* view = doc->GetFirstView();
        if (!view || !view->Close(false))
            return false;
        view->Activate(false);
        delete view;
        return true;
    }

    size_t Count() const { return m_manager.GetDocumentsVector().size(); }

private:
    wxDocManager m_manager{0, false};
};

// One run of the program on the file: open, save under another name, close, exit normally.
int OpenSaveClose(const std::string& path, const std::string& saved)
{
    wxInitializer wx;
    CWindows windows;
    CQuilloDocument* doc = windows.Open(path);
    if (!doc) {
        std::fprintf(stderr, "could not open %s\n", path.c_str());
        return 1;
    }
    if (!doc->OnSaveDocument(wxString::FromUTF8(saved))) {
        std::fprintf(stderr, "could not save %s\n", saved.c_str());
        return 1;
    }
    if (!CWindows::Close(doc) || windows.Count() != 0) {
        std::fprintf(stderr, "the window did not close\n");
        return 1;
    }
    return 0;
}

std::string DocumentPath()
{
    const char* dir = std::getenv("QUILLO_BENCH_DIR");
    const std::string path = std::string(dir && *dir ? dir : ".") + "/bench-shapes-100x1500.qlo";
    struct stat st;
    if (stat(path.c_str(), &st) != 0 && !MakeDocument(path))
        std::abort();
    return path;
}

// Opens the document while a second window stays open, then closes it; times both.
void OpenAndCloseOneOfTwo(benchmark::State& state)
{
    const std::string path = DocumentPath();
    CWindows windows;
    if (!windows.New()) {
        state.SkipWithError("no second window");
        return;
    }
    double open = 0, close = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        CQuilloDocument* doc = windows.Open(path);
        const double o = Seconds(start);
        if (!doc) {
            state.SkipWithError("the document did not open");
            return;
        }
        start = Clock::now();
        if (!CWindows::Close(doc)) {
            state.SkipWithError("the window did not close");
            return;
        }
        const double c = Seconds(start);
        if (windows.Count() != 1) {
            state.SkipWithError("the other window closed too");
            return;
        }
        open += o;
        close += c;
        state.SetIterationTime(o + c);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / n * 1000;
    state.counters["close_ms"] = close / n * 1000;
    state.counters["close_over_open"] = close / open;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        wxInitializer wx;
        return MakeDocument(argv[2]) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--open-save-close") == 0)
        return OpenSaveClose(argv[2], argv[3]);
    wxInitializer wx;
    benchmark::RegisterBenchmark("OpenAndCloseOneOfTwo/shapes-100x1500", OpenAndCloseOneOfTwo)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
