// The preview's scheme answering a real web view: each file arrives whole with its type, a
// refused address fails, and a large movie is sent from where it lies, never held whole by the
// program.

#include "publish/preview/PreviewScheme.h"
#include "support/GuiTestKit.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/webview.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
const std::string kPage = "<!DOCTYPE html><html><body>player</body></html>";

class PreviewSchemeGui : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Scheme", wxPoint(0, 0), wxSize(300, 200));
        view = wxWebView::New(frame, wxID_ANY);
        ASSERT_NE(view, nullptr);
        NPreviewScheme::PrepareWebView(view);
        frame->Show();
    }
    void TearDown() override
    {
        NPreviewScheme::Serve({});
        if (frame)
            frame->Destroy();
        PumpEvents(50);
        CGuiTest::TearDown();
    }

    // What the page gets for the address: "<Content-Type> <length>", or "failed".
    std::string Fetch(const std::string& address)
    {
        view->RunScript("window.quilloGot = undefined; fetch('" + address +
                        "').then(function (r) { return r.arrayBuffer().then(function (b) {"
                        "  window.quilloGot = r.headers.get('Content-Type') + ' ' + b.byteLength; }); })"
                        ".catch(function () { window.quilloGot = 'failed'; });");
        // The toolkit's loop runs without the pauses of PumpEvents, as the program's does: the
        // engine takes a file a piece per turn of it.
        wxString got;
        for (wxStopWatch watch; watch.Time() < 120000;) {
            for (int turn = 0; turn < 200; ++turn)
                wxTheApp->Yield(true);
            if (view->RunScript("String(window.quilloGot)", &got) && got != "undefined")
                break;
        }
        return got.utf8_string();
    }

    wxFrame* frame = nullptr;
    wxWebView* view = nullptr;
    const NPreviewScheme::CScopedPlayerPage page{kPage};
    CScratchDir dir;
};

// Found fault: the scheme read each file whole into memory before handing it to the engine, so
// the preview of a document holding a 2-hour sound held its 317 MB movie once more (and up to
// twice while it grew).
TEST_F(PreviewSchemeGui, EachFileArrivesWithItsTypeAndALargeMovieIsNotHeldByTheProgram)
{
    const uint64_t movieBytes = 256 * kMiB;
    fs::create_directories(dir / "preview-1");
    std::ofstream(dir / "preview-1" / "player.wasm", std::ios::binary) << std::string("\0asm\1\0\0\0", 8);
    std::ofstream(dir / "preview-1" / "info.txt") << "a movie";
    std::ofstream(dir / "secret.txt") << "not served";
    std::ofstream(dir / "movie.swf", std::ios::binary) << "FWS";
    fs::resize_file(dir / "movie.swf", movieBytes);  // a hole: no disk, no page cache to speak of
    NPreviewScheme::Serve({wxString::FromUTF8(dir.Path().string()), "preview-1", "movie.swf", wxString()});

    view->LoadURL(NPreviewScheme::kPlayerPageAddress);
    wxString body;
    ASSERT_TRUE(PumpEventsUntil(
        [&] { return view->RunScript("document.body ? document.body.textContent : ''", &body) && body == "player"; },
        60000));

    const struct {
        const char* path;
        std::string got;
    } cases[] = {
        {"", "text/html; charset=utf-8 " + std::to_string(kPage.size())},
        {"preview-1/player.wasm", "application/wasm 8"},
        {"preview-1/info.txt", "text/plain; charset=utf-8 7"},
        {"secret.txt", "failed"},
        {"preview-1/../secret.txt", "failed"},
        {"preview-1/missing.txt", "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Fetch(std::string(NPreviewScheme::kPlayerPageAddress) + c.path), c.got);
    }

    const CPeakSince serving(::getpid());
    EXPECT_EQ(Fetch(NPreviewScheme::AddressOf("movie.swf").utf8_string()),
              "application/x-shockwave-flash " + std::to_string(movieBytes));
    const uint64_t growth = serving.GrowthKibibytes() * 1024 / kMiB;
    std::cout << movieBytes / kMiB << " MiB movie served: peak of the program +" << growth << " MiB\n";
    if (!serving.Reset())
        GTEST_SKIP() << serving.Why();
    // The engine reads the file ahead of its page as fast as it is handed over, so the peak
    // follows the machine's load (+23 to +116 MiB for this movie on a busy machine of two
    // processors): the bound is three quarters of the movie, which a movie held whole passes.
    EXPECT_LE(growth, movieBytes / kMiB * 3 / 4);
}

}  // namespace
