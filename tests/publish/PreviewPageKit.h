#pragma once
// What the preview window tests read of the page in a web view: its Ruffle player's state, the
// page's progress, and a wait that lasts as long as the page keeps making progress; and the
// fixture that opens preview windows over a parent frame.

#include "publish/preview/PlayerView.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewDlg.h"
#include "publish/preview/SwfViewer.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "widgets/DialogPositioner.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/webview.h>

namespace quillo_test {

// What the expression comes to in the view's page, as text; false when no answer came. The
// toolkit's RunScript answers with the first script result that comes back while it waits, and
// the program runs scripts of its own on the same views (RunScriptAsync): a plain RunScript can
// answer with one of theirs, and its own result then comes to the next RunScript, and so on down
// the line. Each read here carries a mark of its own; an answer without it is let come back as
// an event, and the read asked again.
inline bool ReadScript(wxWebView* view, const wxString& expression, wxString* value)
{
    static int reads = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const wxString mark = wxString::Format("quillo read %d: ", ++reads);
        wxString answer;
        if (view->RunScript("'" + mark + "' + String(" + expression + ")", &answer) && answer.StartsWith(mark, value))
            return true;
        PumpEvents(100);
    }
    return false;
}

// What the page reports of its Ruffle player: "none" before the player exists, "loading"
// before the movie's header is read, "error: ..." when Ruffle shows a failure, else the stage
// size and the language the page sees.
inline const char kPlayerState[] = R"((function () {
  var p = document.querySelector('ruffle-object, ruffle-embed');
  if (!p) return 'none';
  var root = p.shadowRoot;
  if (root && root.querySelector('#panic')) return 'error: ' + root.querySelector('#panic').textContent.trim();
  var overlay = root && root.querySelector('#message-overlay');
  if (overlay) return 'error: ' + overlay.textContent.trim();
  var meta = p.ruffle(1).metadata;
  if (!meta) return 'loading';
  return meta.width + 'x' + meta.height + ' ' + navigator.language;
})())";

inline wxString PlayerState(wxWebView* view)
{
    wxString state;
    if (!ReadScript(view, kPlayerState, &state))
        return "script failed";
    return state;
}

// Whether the state is that of a player that has read its movie ("800x600 en-US"), rather than
// one still on its way (a page between two states can also answer "undefined").
inline bool HasReadItsMovie(const wxString& state)
{
    const wxString size = state.BeforeFirst(' ');
    long width = 0, height = 0;
    return size.BeforeFirst('x').ToLong(&width) && size.AfterFirst('x').ToLong(&height) && width > 0 && height > 0;
}

// What the page has come to so far: its player's state, its own load state and the files it
// has fetched (the player, its skins, the movies). Any change is progress.
inline const char kPageProgress[] = R"((function () {
  var p = document.querySelector('ruffle-object, ruffle-embed');
  return document.readyState + ' ' + performance.getEntriesByType('resource').length + ' ' +
         (p ? p.readyState : '-');
})())";

// Where the page stands, for a failure's message: its address, load state, whether the engine
// thinks it visible, the files it fetched, its body's length and its player's state.
inline wxString PageDiagnosis(wxWebView* view)
{
    wxString where;
    if (!ReadScript(view,
                    "location.href + ' ' + document.readyState + ', ' + document.visibilityState + ', ' + "
                    "performance.getEntriesByType('resource').length + ' files, body of ' + "
                    "document.body.innerHTML.length + ' characters'",
                    &where))
        where = "no script runs";
    return where + ", player: " + PlayerState(view);
}

// A wait gives up once the page has gone this long without progress: a guard against a hang
// only, since a loaded machine may take its time to fetch and start the player.
constexpr long kStallMilliseconds = 180000;

// Lets the toolkit work until done() holds, for as long as the page keeps making progress.
// False when it stalled or its player failed first.
inline bool WaitWhileThePageProgresses(wxWebView* view, const std::function<bool()>& done)
{
    wxString seen;
    wxStopWatch sinceProgress;
    while (!done()) {
        const wxString player = PlayerState(view);
        if (player.StartsWith("error"))
            return false;
        wxString now;
        if (!ReadScript(view, kPageProgress, &now))
            now = "script failed";
        now += " " + player;
        if (now != seen) {
            seen = now;
            sinceProgress.Start();
        } else if (sinceProgress.Time() > kStallMilliseconds) {
            return false;
        }
        PumpEvents(100);
    }
    return true;
}

// Lets the toolkit work until the window's player has drawn its first frame, or until the
// window has given up on it (after its two attempts): whether it drew. The window's own while
// ends the wait; the guard only ends a hang.
inline bool WaitForTheFirstFrame(CSwfViewDlg* window)
{
    PumpEventsUntil([&] { return !window->GetLoadingNotice()->IsShown() || !window->GetFailure().empty(); },
                    3 * kStallMilliseconds);
    return !window->GetLoadingNotice()->IsShown() && window->GetFailure().empty();
}

// Preview windows over a shown parent frame: Ruffle's files from the npm package, a 1280 x 800
// display with a 22-pixel title bar, the messages and browser addresses of the preview kept
// here, and a scratch folder for the movies. Each test starts and ends without a kept view.
class CPreviewWindowTest : public CGuiTest {
protected:
    // The scratch folder is named after the folder name and the process.
    explicit CPreviewWindowTest(const std::string& folderName)
        : folder(std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(::getpid())))
    {
    }

    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder())) << "npm ci has not run";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        frame = new wxFrame(nullptr, wxID_ANY, "Preview parent", wxPoint(0, 0), wxSize(300, 200));
        frame->Show();
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        PumpEvents(50);
        // The next test starts without a kept view, as a program does.
        NPlayerView::Release();
        std::filesystem::remove_all(folder);
        CGuiTest::TearDown();
    }

    wxString WriteMovie(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return wxString::FromUTF8(path.string());
    }

    std::vector<wxString> browsed, messages;
    const std::filesystem::path folder;
    wxFrame* frame = nullptr;

private:
    // Ruffle cannot take the language "C" the web engine would report under another locale;
    // the environment is given back after each test.
    CScopedEnvironment m_lang{"LANG", "C.UTF-8"};
    CScopedEnvironment m_all{"LC_ALL", std::nullopt};
    CScopedEnvironment m_messages{"LC_MESSAGES", std::nullopt};
    const NPreviewScheme::CScopedRuffleFolder m_ruffle{
        wxString::FromUTF8((SourceDir() / "node_modules" / "@ruffle-rs" / "ruffle").string())};
    const NDialogPositioner::CScopedDisplayLookup m_display{[](const wxPoint&) { return wxRect(0, 0, 1280, 800); }};
    const CScopedPreviewCaptionHeight m_caption{22};
    const CScopedPreviewBrowser m_browser{[this](const wxString& address) { browsed.push_back(address); }};
    const CScopedPreviewMessageBox m_messageBox{[this](const wxString& text) { messages.push_back(text); }};
};

}  // namespace quillo_test
