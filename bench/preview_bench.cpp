// F5 to first frame: the time from a preview's start (the viewer asked to show a published
// movie, as F5 does once the movie is written) to the moment the page reports the movie's
// first drawn frame to the window and its "Loading…" text goes. The player is first made ready
// as when a document window opens (BM_PlayerReady, the time that takes); then come the first
// preview, later previews and About boxes, in that order, in one process. Needs a display (run
// under Xvfb) and Ruffle's files (npm ci).

#include "publish/preview/PlayerView.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewDlg.h"
#include "publish/preview/SwfViewer.h"
#include "resources/embedded/OtherFileResource.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/webview.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

wxFrame* s_parent = nullptr;
fs::path s_folder;

// Ends each preview window once its page reports the first frame (or after a minute).
class CFirstFrameWatch : public wxModalDialogHook {
public:
    CFirstFrameWatch() { Register(); }
    ~CFirstFrameWatch() override { Unregister(); }

    Clock::time_point firstFrame;
    bool seen = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
        if (!window || !window->GetWebView())
            return wxID_NONE;
        window->GetWebView()->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, [this, dialog](wxWebViewEvent& event) {
            event.Skip();
            if (event.GetString() != CSwfViewDlg::kFirstFrame || seen)
                return;
            firstFrame = Clock::now();
            seen = true;
            dialog->CallAfter([dialog] { dialog->EndModal(wxID_OK); });
        });
        m_guard.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        m_guard.StartOnce(60000);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_guard.Stop(); }

private:
    wxTimer m_guard;
};

wxString WriteMovie(const std::string& name)
{
    const NOtherFileResource::SFileBytes about = NOtherFileResource::GetAboutSwf();
    const fs::path path = s_folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(about.bytes), about.length);
    return wxString::FromUTF8(path.string());
}

// Seconds from the start to the first frame of one preview (or About box); false when the
// page never reported it.
bool TimeFirstFrame(bool aboutBox, double* seconds)
{
    const wxString movie = WriteMovie(aboutBox ? "about.swf" : "published.swf");
    CFirstFrameWatch watch;
    const Clock::time_point start = Clock::now();
    if (aboutBox)
        CSwfViewer().PreviewAboutBox(s_parent, movie, NOtherFileResource::GetAboutSwfSize(), {});
    else
        CSwfViewer().PreviewWithPlayer(s_parent, movie, NOtherFileResource::GetAboutSwfSize(), 24.0f, 0xFFFFFF, true);
    *seconds = std::chrono::duration<double>(watch.firstFrame - start).count();
    return watch.seen;
}

void RunPreviews(benchmark::State& state, bool aboutBox)
{
    for (auto _ : state) {
        double seconds = 0;
        if (!TimeFirstFrame(aboutBox, &seconds)) {
            state.SkipWithError("the page reported no first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// Making the kept player view and compiling its player, as when the first document window
// opens.
void BM_PlayerReady(benchmark::State& state)
{
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        NPlayerView::Prepare();
        while (!NPlayerView::PlayerReady() && Clock::now() - start < std::chrono::seconds(120))
            wxTheApp->Yield(), wxMilliSleep(5);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!NPlayerView::PlayerReady())
            state.SkipWithError("the player did not get ready");
    }
}
BENCHMARK(BM_PlayerReady)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstPreview(benchmark::State& state)
{
    RunPreviews(state, false);
}
BENCHMARK(BM_FirstPreview)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterPreview(benchmark::State& state)
{
    RunPreviews(state, false);
}
BENCHMARK(BM_LaterPreview)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AboutBox(benchmark::State& state)
{
    RunPreviews(state, true);
}
BENCHMARK(BM_AboutBox)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The web engine reports the language of the locale; Ruffle cannot take "C".
    setenv("LANG", "C.UTF-8", 1);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "preview_bench needs a display (run it under Xvfb)\n");
        return 1;
    }
    NPreviewScheme::SetRuffleFolder(QUILLO_RUFFLE_DIR);
    if (!NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder())) {
        std::fprintf(stderr, "preview_bench finds no Ruffle files in %s\n",
                     NPreviewScheme::RuffleFolder().utf8_string().c_str());
        return 1;
    }
    s_folder = fs::temp_directory_path() / ("quillo-preview-bench-" + std::to_string(::getpid()));
    fs::create_directories(s_folder);
    s_parent = new wxFrame(nullptr, wxID_ANY, "Preview parent", wxPoint(0, 0), wxSize(300, 200));
    s_parent->Show();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    NPlayerView::Release();
    s_parent->Destroy();
    fs::remove_all(s_folder);
    wxEntryCleanup();
    return 0;
}
