// The kept player view on the display: previews and the About box play through the one view
// whose player was compiled beforehand, and a view whose content process died is made again.

#include "PreviewPageKit.h"
#include "publish/preview/PlayerView.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewDlg.h"
#include "publish/preview/SwfViewer.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/UserFolders.h"
#include "resources/embedded/OtherFileResource.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "swfplayer/HandMadeMovies.h"
#include "widgets/DialogPositioner.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>
#include <wx/stopwatch.h>
#include <wx/weakref.h>
#include <wx/webview.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// The stage size of the movie Ruffle plays in the page ("none" before there is one).
const char kStageSize[] = R"((function () {
  var p = document.querySelector('ruffle-object, ruffle-embed');
  var meta = p && p.ruffle(1).metadata;
  return meta ? meta.width + 'x' + meta.height : 'none';
})())";

// Pumps events until the condition holds; whether it did at the last look. The guard only ends
// a hang.
bool PumpUntil(const std::function<bool()>& condition)
{
    return PumpEventsUntil(condition, kStallMilliseconds);
}

// The web engine's content processes among this process's descendants.
std::vector<pid_t> WebProcesses()
{
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, std::string> names;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size())
            continue;
        const pid_t pid = std::stoi(name);
        names[pid] = line.substr(open + 1, close - open - 1);
        parents[pid] = std::stoi(line.substr(close + 4));  // after ") S "
    }
    std::vector<pid_t> found;
    for (const auto& [pid, name] : names) {
        bool ours = false;
        for (pid_t up = parents[pid]; up > 1 && !ours; up = parents.count(up) ? parents[up] : 0)
            ours = up == ::getpid();
        if (ours && name.rfind("WebKitWebProces", 0) == 0)
            found.push_back(pid);
    }
    return found;
}

class KeptPlayerView : public CPreviewWindowTest {
protected:
    KeptPlayerView() : CPreviewWindowTest("quillo-keptview") {}

    // What one window showed: its web view, whether its loading text went (the page's
    // first-frame report), and the movie's stage size then.
    struct SShown {
        wxWebView* view = nullptr;
        bool firstFrame = false;
        wxString stage;
        int attempt = 0;   // the player's attempt the window ended on
        wxString failure;  // what the window said in place of the movie
    };

    SShown Show(const std::function<void()>& open, const std::string& screenshot)
    {
        SShown shown;
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
                ASSERT_NE(window, nullptr);
                shown.firstFrame = WaitForTheFirstFrame(window);
                shown.view = window->GetWebView();
                shown.attempt = window->GetAttempt();
                shown.failure = window->GetFailure();
                if (!shown.firstFrame && expectFirstFrame)
                    ADD_FAILURE() << "no first frame: " << window->GetFailure()
                                  << "; the page: " << PageDiagnosis(shown.view);
                ReadScript(shown.view, kStageSize, &shown.stage);
                if (!screenshot.empty())
                    SaveScreenshot(dialog, screenshot);
                dialog->EndModal(wxID_OK);
            },
            50000);
        open();
        return shown;
    }

    SShown Preview(const std::string& screenshot = {}, wxWindow* parent = nullptr)
    {
        const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
        return Show(
            [&] {
                CSwfViewer().PreviewWithPlayer(parent ? parent : frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true);
            },
            screenshot);
    }

    bool expectFirstFrame = true;  // a missing first frame fails the test

    SShown AboutBox()
    {
        const NOtherFileResource::SFileBytes about = NOtherFileResource::GetAboutSwf();
        const wxString path = WriteMovie("about.swf", std::vector<uint8_t>(about.bytes, about.bytes + about.length));
        return Show([&] { CSwfViewer().PreviewAboutBox(frame, path, NOtherFileResource::GetAboutSwfSize(), {}); }, {});
    }

    // On a loaded machine the player now and then fails by itself: Ruffle panics or traps, or its
    // web process crashes. Each such failure makes the view again, as it should, so a test that
    // counts the views it made allows one more view for each failure of the player's own logged
    // since it began to count (`from`), less those it caused itself (`ownCaused`). A player page
    // that did not settle earns nothing: the program's own fault (a page that never says it is
    // ready) is logged the same way.
    void ExpectViewsMade(int made, int caused, size_t from, int ownCaused = 0)
    {
        const auto own = std::count_if(playerLog.begin() + from, playerLog.end(), [](const wxString& line) {
            return line.Contains("panicked at") || line.Contains("RuntimeError") ||
                   line.Contains("web process crashed") || line.Contains("past its memory limit");
        });
        const int seen = NPlayerView::ViewsMade() - made;
        EXPECT_GE(seen, caused);
        EXPECT_LE(seen, caused + std::max<int>(0, own - ownCaused)) << "views made with " << own << " failures logged";
    }

    // The player's log since the test began, each line also on the standard error.
    std::vector<wxString> playerLog;

private:
    const NPlayerView::CScopedPlayerLog m_logged{[this](const wxString& line) {
        playerLog.push_back(line);
        std::cerr << line << std::endl;
    }};

protected:
    // The kept view made (again if need be) and its player compiled; where its page stood when not.
    bool PlayerReady()
    {
        NPlayerView::Prepare();
        if (PumpUntil([] { return NPlayerView::PlayerReady(); }))
            return true;
        wxWebView* view = NPlayerView::KeptView();
        ADD_FAILURE() << "no player; the kept view: " << (view ? PageDiagnosis(view) : wxString("none"));
        return false;
    }
};

TEST_F(KeptPlayerView, TwoPreviewsAndTheAboutBoxEachShowTheirFirstFrameThroughTheOneKeptView)
{
    ASSERT_TRUE(PlayerReady());
    wxWebView* const kept = NPlayerView::KeptView();
    const int made = NPlayerView::ViewsMade();
    const struct {
        const char* window;
        std::function<SShown()> show;
        const char* stage;  // the player movie's stage, or the About movie's
    } cases[] = {
        {"first preview", [&] { return Preview(); }, "800x600"},
        {"second preview", [&] { return Preview("kept-view-second-preview.png"); }, "800x600"},
        {"about box", [&] { return AboutBox(); }, "480x270"},
        {"preview after the about box", [&] { return Preview(); }, "800x600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const SShown shown = c.show();
        EXPECT_EQ(shown.view, kept);
        EXPECT_TRUE(shown.firstFrame);
        EXPECT_EQ(shown.stage, c.stage);
        // Back in its hidden window, its movie stopped.
        ASSERT_EQ(NPlayerView::KeptView(), kept);
        EXPECT_FALSE(kept->GetParent()->IsShown());
        EXPECT_TRUE(PumpUntil([&] {
            wxString stage;
            ReadScript(kept, kStageSize, &stage);
            return stage == "none";
        }));
    }
    EXPECT_EQ(NPlayerView::ViewsMade(), made);
    EXPECT_TRUE(messages.empty());
}

// Whether a rehearsal's folder lies anywhere in the program's temporary folder.
bool RehearsalFolderLeft()
{
    std::error_code ignored;
    const fs::path temp(luwx::GetUserTempDir().utf8_string());
    for (fs::recursive_directory_iterator it(temp, ignored), end; it != end; it.increment(ignored))
        if (it->path().filename() == "quillo-rehearsal")
            return true;
    return false;
}

// Once its player has been compiled, and before anything asks for it, the kept view plays the
// preview of the About movie once: with a program window shown, on the screen in a window of one
// pixel, transparent and taking no input; with none, hidden. Either way its page draws
// (hidden, it gets frames from its own timers), so the rehearsal ends soon after its player has
// read its movie and fetched every file the movie asks for, rather than at its longest while,
// gives the page its own frames back, and leaves neither player nor folder behind. A preview
// asked for while it plays cuts it short and shows its own movie.
TEST_F(KeptPlayerView, TheViewRehearsesOncePlayerIsReadyAndAPreviewCutsTheRehearsalShort)
{
    // A longest while that no machine, however busy, takes to draw the rehearsal's frames.
    const int longest = 120000;
    const NPlayerView::CScopedRehearsalLongest longer(longest);
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front ? "a window shown" : "no window shown");
        NPlayerView::Release();
        frame->Show(front);
        const size_t from = playerLog.size();
        ASSERT_TRUE(PlayerReady());
        wxStopWatch rehearsal;
        EXPECT_TRUE(NPlayerView::Rehearsing());
        wxWebView* view = NPlayerView::KeptView();
        // It goes on the screen once its page is ready for it.
        if (front)
            PumpUntil([&] { return dynamic_cast<wxPopupWindow*>(view->GetParent()) || !NPlayerView::Rehearsing(); });
        auto* stage = dynamic_cast<wxPopupWindow*>(view->GetParent());
        EXPECT_EQ(stage != nullptr, front);
        if (stage) {
            EXPECT_TRUE(stage->IsShown());
            EXPECT_EQ(stage->GetSize(), wxSize(1, 1));
            EXPECT_FALSE(view->IsEnabled());
        }
        ASSERT_TRUE(PumpUntil([] { return !NPlayerView::Rehearsing(); }));
        EXPECT_LT(rehearsal.Time(), longest / 2) << "the rehearsal waited for frames until its longest while";
        EXPECT_TRUE(std::any_of(playerLog.begin() + from, playerLog.end(), [](const wxString& line) {
            return line.Contains("Loading SWF file ./preview.swf");
        })) << "the rehearsal played the preview player";
        // It ends once its player has every file it asked for: one taken away while it still
        // fetched said so for each file left.
        for (size_t i = from; i < playerLog.size(); ++i)
            EXPECT_FALSE(playerLog[i].Contains("ERROR")) << playerLog[i];
        EXPECT_FALSE(view->GetParent()->IsShown());
        EXPECT_TRUE(view->IsEnabled());
        wxString frames, stageSize;
        EXPECT_TRUE(PumpUntil([&] {
            ReadScript(view, kStageSize, &stageSize);
            return stageSize == "none";
        }));
        ReadScript(view,
                   "window.requestAnimationFrame === window.quilloFrames.request && "
                   "window.cancelAnimationFrame === window.quilloFrames.cancel",
                   &frames);
        EXPECT_EQ(frames, "true") << "the page has its own frames back";
        EXPECT_FALSE(RehearsalFolderLeft());
    }
    frame->Show();

    // A preview asked for as the rehearsal begins.
    NPlayerView::Release();
    ASSERT_TRUE(PlayerReady());
    EXPECT_TRUE(NPlayerView::Rehearsing());
    const SShown shown = Preview("kept-view-rehearsal-cut-short.png");
    EXPECT_TRUE(shown.firstFrame);
    EXPECT_EQ(shown.attempt, 1);
    EXPECT_EQ(shown.failure, "");
    EXPECT_FALSE(NPlayerView::Rehearsing());
    EXPECT_TRUE(PumpUntil([] { return !RehearsalFolderLeft(); }));
}

// Found fault: a player made in a hidden page asks for its first frame, which waits. When the page
// is shown, the player asks for another, and when it is hidden again it cancels only that one: the
// first stays waiting after the player has gone, and the engine calls it as soon as the page is
// shown again, into the player's freed code ("closure invoked recursively or after being
// dropped"). Seen after a preview closed at once, while it still said "Loading…": the player
// page's own player went while hidden, and the rehearsal showed the page.
TEST_F(KeptPlayerView, APlayerTakenAwayWhileThePageIsHiddenLeavesNoFrameToFailWhenItIsShown)
{
    NPlayerView::Release();
    ASSERT_TRUE(PlayerReady());
    ASSERT_TRUE(PumpUntil([] { return !NPlayerView::Rehearsing(); }));
    wxWebView* const kept = NPlayerView::KeptView();
    const size_t from = playerLog.size();

    // A player made in the hidden page reads an empty movie, then its page is stopped as a
    // preview's is when its window closes.
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "Hidden borrower");
    wxWebView* view = NPlayerView::Borrow(hidden);
    ASSERT_EQ(view, kept);
    view->RunScript(R"((function () {
      var p = window.RufflePlayer.newest().createPlayer();
      document.body.appendChild(p);
      window.quilloTestRead = false;
      p.addEventListener('loadeddata', function () { window.quilloTestRead = true; });
      p.load({data: [70, 87, 83, 10, 17, 0, 0, 0, 0, 0, 12, 1, 0, 64, 0, 0, 0]});
    })())");
    EXPECT_TRUE(PumpUntil([&] {
        wxString read;
        ReadScript(view, "window.quilloTestRead", &read);
        return read == "true";
    }));
    // The page seen shown and hidden again before the player drew (a preview window that opened
    // and closed at once), as far as the player can tell.
    view->RunScript(R"((function () {
      function seen(hidden) {
        Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return hidden; }});
        Object.defineProperty(document, 'visibilityState',
                              {configurable: true, get: function () { return hidden ? 'hidden' : 'visible'; }});
        document.dispatchEvent(new Event('visibilitychange'));
      }
      seen(false);
      seen(true);
      delete document.hidden;
      delete document.visibilityState;
    })())");
    NPlayerView::GiveBack(view, NPlayerView::EGiveBack::shown);
    hidden->Destroy();
    NPlayerView::Prepare();
    EXPECT_TRUE(PumpUntil([&] {
        wxString players;
        ReadScript(view, "document.querySelectorAll('ruffle-player').length", &players);
        return players == "0";
    }));

    // The page shown again draws its frames with no player left to call.
    auto* shown = new wxFrame(nullptr, wxID_ANY, "Shown borrower", wxPoint(0, 0), wxSize(400, 300));
    ASSERT_EQ(NPlayerView::Borrow(shown), kept);
    kept->SetSize(shown->GetClientSize());
    shown->Show();
    EXPECT_TRUE(PumpUntil([&] {
        wxString state;
        ReadScript(kept, "document.visibilityState", &state);
        return state == "visible";
    }));
    PumpEvents(1000);
    NPlayerView::GiveBack(kept, NPlayerView::EGiveBack::shown);
    shown->Destroy();
    NPlayerView::Prepare();
    for (size_t i = from; i < playerLog.size(); ++i)
        EXPECT_FALSE(playerLog[i].Contains("player error")) << playerLog[i];
}

// The player compiles under the test's own log, whatever a test before it in the same run
// compiled, and the log is seen to hold the compile (Ruffle says when its WebAssembly is ready).
TEST_F(KeptPlayerView, ThePlayerIsServedEachFileWithItsTypeAndCompilesWithoutAWordAboutIt)
{
    NPlayerView::Release();
    const int made = NPlayerView::ViewsMade();
    std::vector<wxString> log;
    const NPlayerView::CScopedPlayerLog logged([&](const wxString& line) { log.push_back(line); });
    ASSERT_TRUE(PlayerReady());
    EXPECT_GT(NPlayerView::ViewsMade(), made) << "a player compiled under the log";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const wxString& line) { return line.Contains("WASM module has been initialized"); }))
        << log.size() << " lines logged";
    for (const wxString& line : log)
        EXPECT_FALSE(line.Contains("MIME") || line.Contains("instantiateStreaming")) << line;
    // The type of each kind of file the scheme serves, as the page's scripts read it.
    wxWebView* view = NPlayerView::KeptView();
    const std::string wasm = [] {
        for (const auto& entry : fs::directory_iterator(SourceDir() / "node_modules" / "@ruffle-rs" / "ruffle"))
            if (entry.path().extension() == ".wasm")
                return entry.path().filename().string();
        return std::string();
    }();
    ASSERT_FALSE(wasm.empty());
    const struct {
        std::string address;
        const char* type;
    } files[] = {
        {"/ruffle/" + wasm, "application/wasm"},
        {"/ruffle/ruffle.js", "text/javascript; charset=utf-8"},
        {"/", "text/html; charset=utf-8"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.address);
        view->RunScript("window.quilloType = ''; fetch('" + file.address +
                        "').then(function (r) { window.quilloType = r.status + ' ' + r.headers.get('Content-Type'); "
                        "}, function (e) { window.quilloType = 'failed: ' + e; }); 'asked'");
        wxString type;
        EXPECT_TRUE(PumpUntil([&] { return ReadScript(view, "window.quilloType", &type) && !type.empty(); }));
        EXPECT_EQ(type, wxString("200 ") + file.type);
    }
}

// A preview asked for while the view is being made (a key the program handled as the view's web
// process started) takes that view: making it waits on nothing the program's events could run in.
TEST_F(KeptPlayerView, APreviewAskedForWhileTheViewIsBeingMadeTakesThatView)
{
    NPlayerView::Release();
    const int made = NPlayerView::ViewsMade();
    wxWebView* borrowed = nullptr;
    bool asked = false;
    wxTheApp->CallAfter([&] {
        asked = true;
        borrowed = NPlayerView::Borrow(frame);
    });
    NPlayerView::Prepare();
    EXPECT_FALSE(asked) << "the program's events ran while the view was being made";
    ASSERT_TRUE(PumpUntil([&] { return asked; }));
    EXPECT_EQ(NPlayerView::ViewsMade(), made + 1);
    EXPECT_NE(borrowed, nullptr);
    EXPECT_EQ(borrowed, NPlayerView::KeptView());
    NPlayerView::GiveBack(borrowed, NPlayerView::EGiveBack::failed);
    NPlayerView::Release();
}

TEST_F(KeptPlayerView, AViewWhoseContentProcessWasKilledIsMadeAgainAndPlays)
{
    ASSERT_TRUE(PlayerReady());
    const int made = NPlayerView::ViewsMade();
    const size_t from = playerLog.size();
    const std::vector<pid_t> processes = WebProcesses();
    ASSERT_FALSE(processes.empty()) << "no content process of the web engine";
    for (const pid_t pid : processes)
        ::kill(pid, SIGKILL);
    EXPECT_TRUE(PumpUntil([&] { return NPlayerView::ViewsMade() > made && NPlayerView::PlayerReady(); }));
    // The kill is logged as a crash.
    ExpectViewsMade(made, 1, from, 1);
    EXPECT_GE(std::count_if(playerLog.begin() + from, playerLog.end(),
                            [](const wxString& l) { return l.Contains("web process crashed"); }),
              1);

    const SShown shown = Preview("kept-view-after-a-dead-content-process.png");
    EXPECT_EQ(shown.view, NPlayerView::KeptView());
    EXPECT_TRUE(shown.firstFrame);
    EXPECT_EQ(shown.stage, "800x600");
    ExpectViewsMade(made, 1, from, 1);
}

// Found fault: a preview whose page's content process died stayed blank until its window
// closed. The borrowed view now loads the page again itself, and is made again once given back.
TEST_F(KeptPlayerView, APreviewWhoseContentProcessDiesLoadsItsPageAgainAndPlays)
{
    ASSERT_TRUE(PlayerReady());
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    bool firstFrame = false, again = false;
    wxString stage;
    CWhileModal answer(
        [&](wxDialog* dialog) {
            auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
            ASSERT_NE(window, nullptr);
            firstFrame = WaitForTheFirstFrame(window);
            wxWebView* view = window->GetWebView();
            wxString before, now;
            ReadScript(view, "performance.timeOrigin", &before);
            for (const pid_t pid : WebProcesses())
                ::kill(pid, SIGKILL);
            // A new page (not the dead one) whose player shows the movie's stage.
            again = WaitWhileThePageProgresses(view, [&] {
                now.clear();
                stage.clear();
                ReadScript(view, "performance.timeOrigin", &now);
                ReadScript(view, kStageSize, &stage);
                return !now.empty() && now != before && stage == "800x600";
            });
            if (!again)
                ADD_FAILURE() << "the page did not come back: " << PageDiagnosis(view);
            dialog->EndModal(wxID_OK);
        },
        50000);
    CSwfViewer().PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true);
    EXPECT_TRUE(firstFrame);
    EXPECT_TRUE(again);
    EXPECT_EQ(stage, "800x600");
    // Given back, the view that lost its process is made again and gets ready.
    EXPECT_TRUE(PlayerReady());
}

// Found fault: on a busy machine the engine now and then never finished compiling the player,
// and the kept view waited for ever: no preview played until the program started again. A player
// page that does not settle in time has its content process ended and is made again.
TEST_F(KeptPlayerView, APlayerPageThatNeverSettlesIsMadeAgainAndThenPlays)
{
    // A player whose movie never loads, and which says so once it was asked.
    const fs::path stuck = folder / "stuck-ruffle";
    fs::create_directories(stuck);
    std::ofstream(stuck / "ruffle.js")
        << "window.RufflePlayer.newest = function () { return { createPlayer: function () {"
           "  var e = document.createElement('div');"
           "  e.load = function () { window.quilloAsked = true; return new Promise(function () {}); };"
           "  return e; } }; };";
    std::optional<NPreviewScheme::CScopedRuffleFolder> stuckRuffle(std::in_place, wxString::FromUTF8(stuck.string()));
    {
        const NPlayerView::CScopedSettleTimeout shortened(1500);
        NPlayerView::Prepare();
        ASSERT_TRUE(PumpUntil([] {
            wxString asked;
            wxWebView* view = NPlayerView::KeptView();
            return view && ReadScript(view, "window.quilloAsked === true", &asked) && asked == "true";
        }));
    }
    const int made = NPlayerView::ViewsMade();
    const size_t from = playerLog.size();
    // The real player for the view made next, with the usual while.
    stuckRuffle.reset();
    EXPECT_TRUE(PumpUntil([] { return NPlayerView::PlayerReady(); }));
    // The stuck page's end is logged as one that did not settle.
    EXPECT_EQ(std::count_if(playerLog.begin() + from, playerLog.end(),
                            [](const wxString& l) { return l.Contains("did not settle"); }),
              1);
    ExpectViewsMade(made, 1, from);

    const SShown shown = Preview();
    EXPECT_EQ(shown.view, NPlayerView::KeptView());
    EXPECT_TRUE(shown.firstFrame);
    EXPECT_EQ(shown.stage, "800x600");
}

// Found fault: a preview whose player panicked (now and then on a loaded machine) left Ruffle
// broken in the kept view, and every later preview showed "Ruffle is panicking!" until the
// program started again. A view whose preview never showed its movie, or whose player panicked,
// is made again once given back.
// A preview closed while it still says "Loading…" leaves its player to finish reading the movie
// and keeps the view, so the next preview does not start over in a new web process; a player
// that panicked leaves Ruffle broken, and its view is made again.
TEST_F(KeptPlayerView, AViewWhosePreviewWasClosedWhileLoadingIsKeptAndOneWhosePlayerPanickedIsMadeAgain)
{
    const struct {
        const char* preview;
        bool waitForTheFirstFrame;
        const char* then;  // run in the page before the window closes
        bool madeAgain;
    } cases[] = {
        {"a preview closed before its first frame", false, "", false},
        {"a player that panicked after its first frame", true,
         "(function () { var p = document.querySelector('ruffle-object, ruffle-embed');"
         " var d = document.createElement('div'); d.id = 'panic'; p.shadowRoot.appendChild(d); })()",
         true},
    };
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview);
        ASSERT_TRUE(PlayerReady());
        wxWebView* const before = NPlayerView::KeptView();
        const int made = NPlayerView::ViewsMade();
        const size_t from = playerLog.size();
        wxWebView* borrowed = nullptr;
        bool firstFrame = false;
        {
            CWhileModal answer(
                [&](wxDialog* dialog) {
                    auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
                    ASSERT_NE(window, nullptr);
                    wxWindow* loading = window->GetLoadingNotice();
                    if (c.waitForTheFirstFrame)
                        WaitForTheFirstFrame(window);
                    borrowed = window->GetWebView();
                    firstFrame = !loading->IsShown();
                    if (*c.then)
                        borrowed->RunScript(c.then);
                    dialog->EndModal(wxID_OK);
                },
                50000);
            CSwfViewer().PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true);
        }
        EXPECT_EQ(borrowed, before);
        EXPECT_EQ(firstFrame, c.waitForTheFirstFrame);
        if (c.madeAgain) {
            EXPECT_TRUE(PumpUntil([&] { return NPlayerView::ViewsMade() > made && NPlayerView::PlayerReady(); }))
                << NPlayerView::ViewsMade() - made << " views made";
        }

        // The next preview plays in the kept view, or the new one.
        const SShown shown = Preview();
        EXPECT_EQ(shown.view, NPlayerView::KeptView());
        if (!c.madeAgain) {
            EXPECT_EQ(shown.view, before);
        }
        ExpectViewsMade(made, c.madeAgain ? 1 : 0, from);
        EXPECT_TRUE(shown.firstFrame);
        EXPECT_EQ(shown.stage, "800x600");
    }
}

// Found fault: a view let go while a script it was given had not answered yet was destroyed at
// once, and the answer then called the dead view (the program crashed in the next event loop).
TEST_F(KeptPlayerView, AViewLetGoBeforeItsScriptsAnsweredGoesOnlyOnceTheyHave)
{
    ASSERT_TRUE(PlayerReady());
    const wxWeakRef<wxWebView> first = NPlayerView::Borrow(frame);
    ASSERT_TRUE(first);
    NPlayerView::GiveBack(first.get());  // its movie is stopped by a script that answers later
    NPlayerView::Release();
    EXPECT_TRUE(PumpUntil([&] { return !first; }));

    // The next view is made and plays.
    ASSERT_TRUE(PlayerReady());
    const SShown shown = Preview();
    EXPECT_TRUE(shown.firstFrame);
    EXPECT_EQ(shown.stage, "800x600");
}

// A stand-in for Ruffle: its own player for the player page loads at once; a preview page's
// movie is never played, and the page says so on its console.
// The stand-in players' Ruffle: a player element that says it has loaded.
const char kStandInPlayerFactory[] =
    "window.RufflePlayer.newest = function () { return { createPlayer: function () {"
    "  var e = document.createElement('div'); e.readyState = 2;"
    "  e.load = function () { return Promise.resolve(); }; e.pause = function () {}; return e; } }; };";

void WriteFailingRuffle(const fs::path& folder, const std::string& error = "stub player: the movie cannot be read")
{
    fs::create_directories(folder);
    std::ofstream(folder / "ruffle.js") << kStandInPlayerFactory
                                        << "new MutationObserver(function () {"
                                           "  if (document.querySelector('object, embed')) console.error('"
                                        << error
                                        << "');"
                                           "}).observe(document.documentElement, {childList: true, subtree: true});";
}

// Found fault: on a busy machine a preview's player now and then drew nothing, and the window
// said "Loading..." for good. A player that has drawn nothing within the window's while is
// made again, a new view in place of the old, and plays.
TEST_F(KeptPlayerView, APreviewWhosePlayerDrawsNothingIsStartedAgainInANewViewAndPlays)
{
    std::vector<wxString> log;
    const NPlayerView::CScopedPlayerLog logged([&](const wxString& line) { log.push_back(line); });
    SFirstFrameWatch watch;
    watch.milliseconds = 8000;
    watch.heard = [](int attempt) { return attempt != 1; };  // the first attempt stalls
    // The second attempt, in a view made anew, has the usual while: on a busy machine its first
    // frame can come later than the stalled attempt's short one.
    watch.secondMilliseconds = SFirstFrameWatch().milliseconds;
    const CScopedFirstFrameWatch stalling(watch);
    ASSERT_TRUE(PlayerReady());
    const int made = NPlayerView::ViewsMade();

    const SShown shown = Preview("kept-view-started-again.png");
    EXPECT_TRUE(shown.firstFrame);
    EXPECT_EQ(shown.attempt, 2);
    EXPECT_EQ(shown.failure, "");
    EXPECT_EQ(shown.stage, "800x600");
    // The new view is the one kept.
    EXPECT_EQ(shown.view, NPlayerView::KeptView());
    EXPECT_EQ(NPlayerView::ViewsMade(), made + 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const wxString& l) { return l.Contains("started again"); }), 1);
}

// Found fault as above; a player that draws nothing the second time too leaves the window
// saying why, with the last error its page wrote, instead of "Loading..."; the program's log
// has the same. Both players are stand-ins: Ruffle itself, played twice on a loaded machine,
// now and then trapped in its WebAssembly during the second attempt, and the window then
// rightly said so instead.
TEST_F(KeptPlayerView, APreviewWhosePlayerDrawsNothingTwiceSaysWhyInItsWindow)
{
    const fs::path failing = folder / "failing-ruffle";
    WriteFailingRuffle(failing);
    const fs::path silent = folder / "silent-ruffle";
    fs::create_directories(silent);
    std::ofstream(silent / "ruffle.js") << kStandInPlayerFactory;
    const struct {
        const char* player;
        bool failingRuffle;
        const char* reason;
    } cases[] = {
        {"a player that reports no first frame", false, "The player gave no reason."},
        {"a player whose page writes an error", true, "The player said: stub player: the movie cannot be read"},
    };
    expectFirstFrame = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        std::vector<wxString> log;
        const NPlayerView::CScopedPlayerLog logged([&](const wxString& line) { log.push_back(line); });
        SFirstFrameWatch watch;
        watch.milliseconds = 4000;
        watch.heard = [](int) { return false; };
        const CScopedFirstFrameWatch stalling(watch);
        const NPreviewScheme::CScopedRuffleFolder ruffle(
            wxString::FromUTF8((c.failingRuffle ? failing : silent).string()));
        ASSERT_TRUE(PlayerReady());
        const int made = NPlayerView::ViewsMade();

        const SShown shown = Preview(std::string("kept-view-fails-") + (c.failingRuffle ? "error" : "silent") + ".png");
        EXPECT_FALSE(shown.firstFrame);
        EXPECT_EQ(shown.attempt, 2);
        EXPECT_TRUE(shown.failure.StartsWith("The player did not show the movie: it drew nothing within 4 seconds"))
            << shown.failure;
        EXPECT_TRUE(shown.failure.Contains(c.reason)) << shown.failure;
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](const wxString& l) { return l.Contains("not shown") && l.Contains(c.reason); }),
                  1);
        // Two views made for it, and one more for the next preview once it is given back.
        EXPECT_TRUE(PumpUntil([&] { return NPlayerView::ViewsMade() == made + 2; }));
        NPlayerView::Release();
    }
}

// Found fault: Ruffle's renderer now and then panicked while it was set up on a software-rendered
// display, and the preview said "Loading..." until the whole while had passed. A player that
// panics before it has drawn is started again at once, and one that panics again says so at once.
TEST_F(KeptPlayerView, APreviewWhosePlayerPanicsIsStartedAgainAtOnceAndSaysWhyWhenItPanicsAgain)
{
    const fs::path panicking = folder / "panicking-ruffle";
    WriteFailingRuffle(panicking, "panicked at render/src/pipelines.rs:143:17: the pipeline cannot be made");
    std::vector<wxString> log;
    const NPlayerView::CScopedPlayerLog logged([&](const wxString& line) { log.push_back(line); });
    // Only the panics can end the attempts before the test's own wait does.
    SFirstFrameWatch watch;
    watch.milliseconds = 3600 * 1000;
    const CScopedFirstFrameWatch waiting(watch);
    const NPreviewScheme::CScopedRuffleFolder ruffle(wxString::FromUTF8(panicking.string()));
    ASSERT_TRUE(PlayerReady());
    expectFirstFrame = false;

    const SShown shown = Preview("kept-view-panics.png");
    EXPECT_FALSE(shown.firstFrame);
    EXPECT_EQ(shown.attempt, 2);
    EXPECT_TRUE(shown.failure.StartsWith(
        "The player did not show the movie, neither at first nor when started again: it stopped with an error."))
        << shown.failure;
    EXPECT_TRUE(shown.failure.Contains("The player said: panicked at render/src/pipelines.rs:143:17")) << shown.failure;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const wxString& l) { return l.Contains("stopped with an error (panicked at"); }),
              1);
    NPlayerView::Release();
}

// A stand-in for Ruffle that reports each movie loaded and runs the script `stop` once, either
// two frames after the page has reported its first frame or just before the movie loads.
void WriteStoppingRuffleScript(const fs::path& folder, const std::string& stop, bool beforeLoad)
{
    fs::create_directories(folder);
    std::ofstream(folder / "ruffle.js")
        << kStandInPlayerFactory << "function stop() { " << stop
        << " }"
           "function later(frames, then) {"
           "  requestAnimationFrame(function () { frames > 1 ? later(frames - 1, then) : then(); }); }"
           "new MutationObserver(function () {"
           "  var movie = document.querySelector('object, embed');"
           "  if (!movie || movie.quilloLoaded) return;"
           "  movie.quilloLoaded = true;"
        << (beforeLoad ? "  stop();" : "") << "  movie.dispatchEvent(new Event('loadeddata'));"
        << (beforeLoad ? "" : "  later(4, stop);")
        << "}).observe(document.documentElement, {childList: true, subtree: true});";
}

// The same, writing the error to the console.
void WriteStoppingRuffle(const fs::path& folder, const std::string& error, bool beforeLoad)
{
    WriteStoppingRuffleScript(folder, "console.error('" + error + "');", beforeLoad);
}

// Found fault: on a busy machine Ruffle now and then failed by itself just as its movie had
// loaded, a trap in its WebAssembly ("RuntimeError: Out of bounds memory access") with or
// without a panic after it. The first-frame report came before or after the failure, and the
// window then stood on Ruffle's error screen, or on a movie that no longer took a click, for
// good. A player that stops so once it has drawn, or whose first-frame report follows, is
// started again like one that stopped before; when it stops again the window says so.
TEST_F(KeptPlayerView, APlayerThatStopsAroundItsFirstFrameIsStartedAgainAndThenSaysWhy)
{
    const char* const played =
        "The player stopped with an error while it played the movie, at first and when started again.";
    const struct {
        const char* player;
        const char* error;
        bool beforeLoad;
        const char* failure;
    } cases[] = {
        {"a player that panics after its first frame", "panicked at core/src/avm2.rs:260:38: stand-in", false, played},
        {"a player whose first frame follows its panic", "panicked at core/src/avm2.rs:260:38: stand-in", true,
         "The player did not show the movie, neither at first nor when started again: it stopped with an error."},
        {"a player whose WebAssembly traps after its first frame", "RuntimeError: Out of bounds memory access", false,
         played},
    };
    // Only the failures can end the attempts before the test's own wait does.
    SFirstFrameWatch watch;
    watch.milliseconds = 3600 * 1000;
    const CScopedFirstFrameWatch waiting(watch);
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.player);
        const fs::path stopping = folder / ("stopping-ruffle-" + std::to_string(index));
        WriteStoppingRuffle(stopping, c.error, c.beforeLoad);
        std::vector<wxString> log;
        const NPlayerView::CScopedPlayerLog logged([&](const wxString& line) { log.push_back(line); });
        const NPreviewScheme::CScopedRuffleFolder ruffle(wxString::FromUTF8(stopping.string()));
        ASSERT_TRUE(PlayerReady());

        const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
        int attempt = 0;
        bool noticeShown = false;
        wxString failure;
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
                ASSERT_NE(window, nullptr);
                PumpUntil([&] { return !window->GetFailure().empty(); });
                attempt = window->GetAttempt();
                failure = window->GetFailure();
                noticeShown = window->GetLoadingNotice()->IsShown();
                SaveScreenshot(dialog, "kept-view-stops-" + std::to_string(index) + ".png");
                dialog->EndModal(wxID_OK);
            },
            50000);
        CSwfViewer().PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true);

        EXPECT_EQ(attempt, 2);
        EXPECT_TRUE(failure.StartsWith(c.failure)) << failure;
        EXPECT_TRUE(failure.Contains(std::string("The player said: ") + c.error)) << failure;
        EXPECT_TRUE(noticeShown) << "the failure stands where the movie was";
        EXPECT_EQ(std::count_if(
                      log.begin(), log.end(),
                      [&](const wxString& l) { return l.Contains(std::string("stopped with an error (") + c.error); }),
                  1);
        NPlayerView::Release();
    }
}

// A real trap: a WebAssembly function that runs into `unreachable` (the module by hand: one
// type () -> (), one function of it exported as "t", its body `unreachable end`).
const char kTrap[] =
    "var trap = new WebAssembly.Instance(new WebAssembly.Module(new Uint8Array(["
    "0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00, 0x03, 0x02, 0x01, 0x00,"
    "0x07, 0x05, 0x01, 0x01, 0x74, 0x00, 0x00, 0x0a, 0x05, 0x01, 0x03, 0x00, 0x00, 0x0b]))).exports.t;";

// Found fault: the preview took a trap in the player's WebAssembly for one only as a console
// line that starts with "RuntimeError:"; a trap written to the console as an error value, one
// thrown and not caught and one that rejected a promise came in other words, and the window
// stayed on a dead player. Each is now started again and then said, as a trap is; an error of
// another kind, in the same ways, leaves the movie playing.
TEST_F(KeptPlayerView, ATrapInEveryFormThePageMeetsItStopsThePlayerAndOtherErrorsDoNot)
{
    const std::string closure = "new Error('closure invoked recursively or after being dropped')";
    const struct {
        const char* form;
        std::string stop;  // run two frames after the first frame
        bool stops;
    } cases[] = {
        {"a trap written to the console", "try { trap(); } catch (e) { console.error(e); }", true},
        {"a trap among other values", "try { trap(); } catch (e) { console.error('the tick failed:', e); }", true},
        {"a trap not caught", "setTimeout(trap, 0);", true},
        {"a trap that rejects a promise", "Promise.resolve().then(trap);", true},
        {"an error written to the console", "console.error(" + closure + ");", false},
        {"an error not caught", "setTimeout(function () { throw " + closure + "; }, 0);", false},
        {"an error that rejects a promise", "Promise.reject(" + closure + ");", false},
    };
    // Only the failures can end the attempts before the test's own wait does.
    SFirstFrameWatch watch;
    watch.milliseconds = 3600 * 1000;
    const CScopedFirstFrameWatch waiting(watch);
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.form);
        // After the error, a line that tells the test the page went on.
        const fs::path stopping = folder / ("trapping-ruffle-" + std::to_string(index));
        WriteStoppingRuffleScript(
            stopping, std::string(kTrap) + c.stop + " setTimeout(function () { console.log('stand-in went on'); }, 0);",
            false);
        std::vector<wxString> log;
        const NPlayerView::CScopedPlayerLog logged([&](const wxString& line) { log.push_back(line); });
        const NPreviewScheme::CScopedRuffleFolder ruffle(wxString::FromUTF8(stopping.string()));
        ASSERT_TRUE(PlayerReady());
        // The stand-in's error in the kept view's rehearsal is not the preview's.
        ASSERT_TRUE(PumpUntil([] { return !NPlayerView::Rehearsing(); }));
        log.clear();

        int attempt = 0;
        bool stopped = false, shown = false;
        wxString failure;
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
                ASSERT_NE(window, nullptr);
                const auto wentOn = [&] {
                    return std::any_of(log.begin(), log.end(),
                                       [](const wxString& l) { return l.Contains("stand-in went on"); });
                };
                if (c.stops)
                    PumpUntil([&] { return !window->GetFailure().empty(); });
                else
                    PumpUntil(wentOn);
                attempt = window->GetAttempt();
                stopped = window->HasStopped();
                failure = window->GetFailure();
                shown = !window->GetLoadingNotice()->IsShown();
                SaveScreenshot(dialog, "kept-view-trap-" + std::to_string(index) + ".png");
                dialog->EndModal(wxID_OK);
            },
            50000);
        CSwfViewer().PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true);

        const auto restarts = std::count_if(log.begin(), log.end(), [](const wxString& l) {
            return l.Contains("stopped with an error (RuntimeError:");
        });
        if (c.stops) {
            EXPECT_EQ(attempt, 2);
            EXPECT_TRUE(failure.StartsWith(
                "The player stopped with an error while it played the movie, at first and when started again."))
                << failure;
            EXPECT_TRUE(failure.Contains("The player said: RuntimeError: ")) << failure;
            EXPECT_EQ(restarts, 1);
        } else {
            EXPECT_EQ(attempt, 1);
            EXPECT_FALSE(stopped);
            EXPECT_EQ(failure, "");
            EXPECT_TRUE(shown) << "the movie stays";
            EXPECT_EQ(restarts, 0);
            // The error reached the log, as an error with its name.
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const wxString& l) {
                                        return l.StartsWith("player error: ") &&
                                               l.Contains("Error: closure invoked recursively");
                                    }),
                      1);
        }
        NPlayerView::Release();
    }
}

// Found fault: closing the preview left the document window disabled until the kept view had
// been handed back, which takes seconds on a busy machine when the view is made again. The
// window is given back, enabled and with the keyboard where it was, as the preview closes; the
// hand-back comes afterwards.
TEST_F(KeptPlayerView, TheDocumentWindowIsEnabledWithItsKeyboardAsThePreviewClosesWhileTheHandBackIsHeldBack)
{
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "hidden parent");
    auto* document =
        new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "document", wxPoint(20, 20), wxSize(320, 200));
    auto* text = new wxTextCtrl(document, wxID_ANY, "typed");
    document->Show();
    CFrameWindowDisabler::SetHiddenParentFrame(hidden);
    std::vector<std::function<void()>> held;
    const NPlayerView::CScopedHandBackScheduler holding([&](std::function<void()> rest) { held.push_back(rest); });
    const struct {
        const char* preview;
        bool stalls;  // closed before its first frame: its view is kept all the same
    } cases[] = {{"a preview that played", false}, {"a preview closed before it drew", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview);
        ASSERT_TRUE(PlayerReady());
        ASSERT_TRUE(FocusTopLevel(document));
        text->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == text; }));
        const int made = NPlayerView::ViewsMade();
        bool disabledWhileShown = false;
        {
            // A stalled preview hears no first frame: a warm player draws the tiny movie before
            // a slow machine's window has been looked at.
            SFirstFrameWatch watch;
            if (c.stalls)
                watch.heard = [](int) { return false; };
            const CScopedFirstFrameWatch stalling(watch);
            CWhileModal look(
                [&](wxDialog* dialog) {
                    disabledWhileShown = !document->IsEnabled();
                    auto* window = dynamic_cast<CSwfViewDlg*>(dialog);
                    ASSERT_NE(window, nullptr);
                    if (!c.stalls) {
                        EXPECT_TRUE(WaitForTheFirstFrame(window)) << window->GetFailure();
                    }
                    dialog->EndModal(wxID_OK);
                },
                60000);
            const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
            CSwfViewer().PreviewWithPlayer(document, movie, wxSize(400, 300), 12.0f, 0x00FF00, true);
        }
        EXPECT_TRUE(disabledWhileShown);
        // The preview has closed; its view's hand-back is held back.
        ASSERT_EQ(held.size(), 1u);
        EXPECT_TRUE(document->IsEnabled());
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == text; }));
        SaveScreenshot(document, std::string("hand-back-held-") + (c.stalls ? "stalled" : "played") + ".png");
        EXPECT_EQ(NPlayerView::ViewsMade(), made);
        // Once it runs, the view is stopped and kept.
        const auto rest = held.front();
        held.clear();
        rest();
        PumpEvents(200);
        EXPECT_EQ(NPlayerView::ViewsMade(), made);
    }
    CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
    hidden->Destroy();
    PumpEvents(50);
}

}  // namespace
