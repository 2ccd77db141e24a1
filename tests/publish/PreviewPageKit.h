#pragma once
// What the preview window tests read of the page in a web view: its Ruffle player's state, the
// page's progress, and a wait that lasts as long as the page keeps making progress.

#include "support/GuiTestKit.h"

#include <functional>
#include <wx/stopwatch.h>
#include <wx/webview.h>

namespace quillo_test {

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
    if (!view->RunScript(kPlayerState, &state))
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
    if (!view->RunScript("location.href + ' ' + document.readyState + ', ' + document.visibilityState + ', ' + "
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
        if (!view->RunScript(kPageProgress, &now))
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

}  // namespace quillo_test
