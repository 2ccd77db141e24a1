// The kept player view: its hidden window, its player page and the scripts that play a preview
// page in it and stop it again.

#include "publish/preview/PlayerView.h"

#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewDlg.h"
#include "publish/preview/SwfViewer.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/popupwin.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace NPlayerView {

namespace {

constexpr const char kPlayerReady[] = "player ready";
constexpr const char kPlayerFailed[] = "player failed";
constexpr const char kPlayerBroken[] = "player broken";
constexpr const char kRehearsalStaged[] = "rehearsal staged";
constexpr const char kRehearsed[] = "rehearsed";

// The player page's script: one player made for a movie of no more than an empty frame, which
// fetches and compiles Ruffle's WebAssembly; the page tells the program when that is done (or
// failed: a preview then shows Ruffle's own failure).
//
// This player lies outside the body, which a preview page's body takes the place of, in a box
// that shows nothing of it. It goes once it has read its movie: one taken away while its movie
// is still being read goes on being built, and may break the next page's player. When the view
// is shown as the player has been built (a preview waits for it), the page says so at once, and
// the player is paused instead and stays, paused, as long as the page: a player ended while its
// page is shown left callbacks of its own that still came, and failed, as the preview's movie
// began to load, and one ended after that preview, in the hidden window, left one that failed
// as the next preview showed the view again.
const char kPlayerPageScript[] = R"((function (handler, ready, failed) {
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[handler];
  // The frames asked for and not yet drawn. A player taken away leaves the frame it last asked
  // for waiting: in a hidden page the engine holds it until the page is next shown, then calls
  // the player's freed code, which fails ("closure invoked recursively or after being dropped").
  // Whenever the page's players have gone, quilloFrames.drop() cancels what they left.
  var request = window.requestAnimationFrame, cancel = window.cancelAnimationFrame, waiting = new Set();
  var frames = {
    request: function (f) {
      var id = request.call(window, function (now) {
        waiting.delete(id);
        f(now);
      });
      waiting.add(id);
      return id;
    },
    cancel: function (id) {
      waiting.delete(id);
      cancel.call(window, id);
    },
    drop: function () {
      waiting.forEach(function (id) { cancel.call(window, id); });
      waiting.clear();
    }
  };
  window.requestAnimationFrame = frames.request;
  window.cancelAnimationFrame = frames.cancel;
  Object.defineProperty(window, 'quilloFrames', {value: frames});
  var box = document.createElement('div');
  box.id = 'quillo-warm-up';
  box.style.cssText = 'position: fixed; left: 0px; top: 0px; width: 0px; height: 0px; overflow: hidden;';
  document.documentElement.appendChild(box);
  var player = window.RufflePlayer.newest().createPlayer();
  box.appendChild(player);
  // Its movie's loaded-data event never reaches a preview page's first-frame listener.
  window.addEventListener('loadeddata', function (e) { if (e.target === player) e.stopPropagation(); }, true);
  function done(word) {
    try {
      if (document.visibilityState === 'visible') {
        player.pause();
      } else {
        box.remove();
        window.quilloFrames.drop();
      }
    } finally {
      if (h) h.postMessage(word);
    }
  }
  // FWS, version 10, 17 bytes long, an empty stage, 12 frames a second, one frame: a shown
  // frame and the end.
  player.load({data: [70, 87, 83, 10, 17, 0, 0, 0, 0, 0, 12, 1, 0, 64, 0, 0, 0]}).then(function () {
    if (document.visibilityState === 'visible') return;
    return new Promise(function (read) {
      if (player.readyState === 2) read(); else player.addEventListener('loadeddata', read, {once: true});
    });
  }).then(function () { done(ready); }, function () { done(failed); });
})('%s', '%s', '%s');)";

// The rehearsal's frames and its end. A hidden page gets no animation frames, and its timers
// are slowed to one a second, so while the rehearsal plays each frame asked for comes as the
// page's next task. Once the rehearsal's player has read its movie (its loaded-data event, which
// goes no further, so that no first-frame message of the rehearsal reaches a preview window) and
// has fetched the rehearsal's movie and every other file it asked for (the preview player
// fetches the movie it shows and its skins after its own), the rehearsal ends when that many
// frames more have been drawn; or after the longest while in any case, or when the stop script
// ends it (quilloRehearsal.end()), which then clears the page only once what the player still
// fetches has come (quilloRehearsal.fetched()): a player taken away while it fetched said so for
// each file in the program's log, and now and then trapped. The end gives the page its own
// frames and fetch back and tells the program. The rehearsal starts once the last page has been
// cleared, and tells the program then too (staged).
const char kRehearseScript[] = R"((function (handler, staged, word, movie, drawing, longest) {
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[handler];
  var request = window.requestAnimationFrame, cancel = window.cancelAnimationFrame, fetch = window.fetch;
  // The rehearsal's frame numbers lie far above the engine's, so that a player made before it
  // and ended during it cancels its own frame with the engine, and the other way round.
  var due = new Map(), next = 1e9, asked = false, installed = false, ended = false, read = false, drawn = 0;
  var fetching = 0, shown = false, idle = [];
  var tasks = new MessageChannel();
  function frame() {
    asked = false;
    var now = performance.now(), calls = Array.from(due.entries());
    calls.forEach(function (call) {
      if (due.delete(call[0])) call[1](now);
    });
    if (read && shown && !fetching && ++drawn >= drawing) end();
  }
  function end() {
    if (ended) return;
    ended = true;
    if (installed) {
      window.requestAnimationFrame = request;
      window.cancelAnimationFrame = cancel;
      window.fetch = fetch;
    }
    due.clear();
    window.quilloRehearsal = null;
    if (h) h.postMessage(word);
  }
  // What the rehearsal's player still fetches, once fetched (null: nothing).
  function fetched() {
    return fetching ? new Promise(function (done) { idle.push(done); }) : null;
  }
  window.quilloRehearsal = {end: end, fetched: fetched};
  // Once the last page has been cleared (the play script waits for the same), before the
  // rehearsal's own player is made.
  Promise.resolve(window.quilloSettling).then(function () {
    if (ended) return;
    installed = true;
    window.requestAnimationFrame = function (f) {
      due.set(++next, f);
      if (!asked) tasks.port2.postMessage(0);
      asked = true;
      return next;
    };
    window.cancelAnimationFrame = function (id) {
      if (!due.delete(id)) cancel.call(window, id);
    };
    // A file counts as fetched once its whole body has come.
    window.fetch = function (what) {
      var address = String(what && what.url || what);
      ++fetching;
      function back() {
        drawn = 0;
        if (--fetching === 0) idle.splice(0).forEach(function (done) { done(); });
      }
      var answer = fetch.apply(window, arguments);
      answer.then(function (r) { return r.clone().arrayBuffer(); }).then(function () {
        if (address.slice(-movie.length - 1) === '/' + movie) shown = true;
        back();
      }, back);
      return answer;
    };
    tasks.port1.onmessage = frame;
    window.addEventListener('loadeddata', function (e) {
      if (ended || !document.body.contains(e.target)) return;
      e.stopPropagation();
      read = true;
    }, true);
    setTimeout(end, longest);
    if (h) h.postMessage(staged);
  });
})('%s', '%s', '%s', '%s', %d, %d);)";

// How many frames the rehearsal draws once its player has read its movie and fetched every
// file.
constexpr int kRehearsalFrames = 60;

// The player page: Ruffle loaded, then the player page's script. Like the preview pages it has
// no document type, so that their bodies are laid out as when they are loaded themselves. Its
// player draws with the renderer the previews ask for (CSwfViewer::kPreviewRenderer).
std::string PlayerPageHtml()
{
    return "<HTML>\n<HEAD>\n"
           "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = {"
           "publicPath: '/ruffle/', autoplay: 'on', preferredRenderer: '" +
           std::string(CSwfViewer::kPreviewRenderer) +
           "', splashScreen: false, unmuteOverlay: 'hidden', "
           "warnOnUnsupportedContent: false, allowScriptAccess: false, showSwfDownload: false};</script>\n"
           "<script src='/ruffle/ruffle.js'></script>\n"
           "</HEAD>\n<BODY STYLE='margin: 0px;'>\n<script>" +
           wxString::Format(kPlayerPageScript, CSwfViewDlg::kScriptHandler, kPlayerReady, kPlayerFailed).utf8_string() +
           "</script>\n</BODY>\n</HTML>\n";
}

// Plays the page at the address: the view's address becomes the page's, so that everything the
// page and its movie ask for resolves as when the page is loaded itself; the page's scripts
// run (Ruffle's own script is loaded already), its other head elements and its body's
// attributes and content take the place of the last page's.
//
// A page whose player was still reading its movie when its preview closed is cleared only once
// that player has read it (kStopScript): the next page waits for that. A page still being
// fetched when the page is stopped, or another played, is not put in at all.
const char kPlayScript[] = R"((function (address) {
  if (window.quilloConsole) window.quilloConsole.left = %d;
  var mine = window.quilloPlays = (window.quilloPlays || 0) + 1, superseded = {};
  function current() { if (window.quilloPlays !== mine) throw superseded; }
  Promise.resolve(window.quilloSettling).then(function () {
    current();
    history.replaceState(null, '', address);
    return fetch(address);
  }).then(function (answer) { return answer.text(); }).then(function (text) {
    current();
    var page = new DOMParser().parseFromString(text, 'text/html');
    document.head.querySelectorAll('[data-quillo-page]').forEach(function (e) { e.remove(); });
    Array.from(page.head.children).forEach(function (e) {
      if (e.tagName !== 'SCRIPT') {
        var copy = document.importNode(e, true);
        copy.setAttribute('data-quillo-page', '');
        document.head.appendChild(copy);
      } else if (!e.hasAttribute('src')) {
        (0, eval)(e.textContent);
      }
    });
    Array.from(document.body.attributes).forEach(function (a) { document.body.removeAttribute(a.name); });
    Array.from(page.body.attributes).forEach(function (a) { document.body.setAttribute(a.name, a.value); });
    document.body.innerHTML = page.body.innerHTML;
  }).catch(function (e) { if (e !== superseded) throw e; });
})('%s');)";

// Brings what the page writes to its console, its script errors and the files it could not
// load to the program (kConsoleMessage lines), a budget of lines at a time: the play script
// renews it for each page played. Run at the start of every page of the view.
//
// An error value reads as its name and message, then its stack. A trap in the player's
// WebAssembly (a WebAssembly.RuntimeError) comes to the program as an error line that starts
// with "RuntimeError:" in whichever way the page met it: written to the console among other
// values, thrown and not caught, or rejecting a promise no one waited on; an error thrown or
// rejected names the way after its message.
const char kConsoleScript[] = R"((function (handler, prefix, budget) {
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[handler];
  if (!h || window.quilloConsole) return;
  var lines = {left: budget};
  Object.defineProperty(window, 'quilloConsole', {value: lines});
  function isTrap(v) {
    return typeof WebAssembly === 'object' && typeof WebAssembly.RuntimeError === 'function' &&
        v instanceof WebAssembly.RuntimeError;
  }
  function describe(v, way) {
    try {
      if (v instanceof Error)
        return String(v) + (way ? ' (' + way + ')' : '') + (v.stack ? ' | ' + v.stack : '');
      if (v !== null && typeof v === 'object') return JSON.stringify(v);
      return String(v);
    } catch (e) { return String(v); }
  }
  function text(values) {
    values = Array.prototype.slice.call(values);
    // Styles of a formatted line (the marks that style it) are left out.
    if (typeof values[0] === 'string' && values[0].indexOf('%%c') >= 0) {
      var marks = values[0].split('%%c').length - 1;
      values = [values[0].split('%%c').join('')].concat(values.slice(1 + marks));
    }
    var line = values.map(function (v) { return describe(v); }).join(' ');
    var trap = values.filter(isTrap)[0];
    return trap && !isTrap(values[0]) ? String(trap) + ' | ' + line : line;
  }
  function post(level, line) {
    if (lines.left <= 0) return;
    --lines.left;
    try { h.postMessage(prefix + level + ': ' + String(line).slice(0, 2000)); } catch (e) {}
  }
  ['error', 'warn', 'info', 'log'].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      post(level, text(arguments));
      if (original) return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (e) {
    var t = e.target;
    if (t && t !== window && (t.src || t.href))
      post('error', 'could not load ' + (t.src || t.href));
    else if (e.error instanceof Error)
      post('error', describe(e.error, 'uncaught' + (e.filename ? ' at ' + e.filename + ':' + e.lineno : '')));
    else
      post('error', (e.message || 'script error') + (e.filename ? ' (' + e.filename + ':' + e.lineno + ')' : ''));
  }, true);
  window.addEventListener('unhandledrejection', function (e) {
    post('error', e.reason instanceof Error ? describe(e.reason, 'unhandled rejection')
                                            : 'unhandled rejection: ' + describe(e.reason));
  });
})('%s', '%s', %d);)";

// Tells the program when a player's right-click menu opens (kMenuShown) and when the last one
// open closes (kMenuHidden), and gives the page quilloCloseMenu(), which closes every open one
// as a click beside it does. The menu lies in the player element's own document tree, shown
// while its overlay is not hidden. Run at the start of every page of the view.
const char kMenuScript[] = R"((function (handler, shown, hidden) {
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[handler];
  if (!h || window.quilloCloseMenu) return;
  var players = 'ruffle-object, ruffle-embed, ruffle-player';
  function overlays() {
    return Array.from(document.querySelectorAll(players)).map(function (p) {
      return p.shadowRoot && p.shadowRoot.getElementById('context-menu-overlay');
    }).filter(function (o) { return o; });
  }
  function open() {
    return overlays().some(function (o) { return !o.classList.contains('hidden'); });
  }
  var told = false;
  function tell() {
    var now = open();
    if (now === told) return;
    told = now;
    try { h.postMessage(now ? shown : hidden); } catch (e) {}
  }
  var watched = new WeakSet();
  var menus = new MutationObserver(tell);
  function look() {
    overlays().forEach(function (o) {
      if (watched.has(o)) return;
      watched.add(o);
      menus.observe(o, {attributes: true, attributeFilter: ['class']});
    });
    tell();
  }
  new MutationObserver(look).observe(document, {childList: true, subtree: true});
  window.addEventListener('contextmenu', function () { setTimeout(look, 0); }, true);
  Object.defineProperty(window, 'quilloCloseMenu', {value: function () {
    if (!open()) return;
    document.documentElement.dispatchEvent(new MouseEvent('click'));
    overlays().forEach(function (o) { o.classList.add('hidden'); });
  }});
})('%s', '%s', '%s');)";

// Stops the movie (its player goes with its element) and returns to the player page's address;
// the player page's own player, outside the body, stays. The frames the page's players were
// waiting for are cancelled (quilloFrames.drop): that player, when still there, is paused and
// draws nothing. A player that panicked leaves Ruffle broken for every later player of the page:
// the page then says so (kPlayerBroken).
// A player taken away while it still reads its movie goes on being built and may break the
// next one (a preview closed while it said "Loading…"), and the rehearsal's player taken away
// while it still fetched its files trapped now and then: the page is cleared once every player
// of its body has read its movie, or failed to, and a rehearsal cut short has fetched its files,
// or after the while given (the next page waits for that, window.quilloSettling).
const char kStopScript[] = R"((function (address, handler, broken, wait) {
  window.quilloPlays = (window.quilloPlays || 0) + 1;
  var rehearsal = window.quilloRehearsal;
  if (rehearsal) rehearsal.end();
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[handler];
  var players = Array.from(document.querySelectorAll('ruffle-object, ruffle-embed, ruffle-player'));
  function panicked(p) { return p.shadowRoot && p.shadowRoot.querySelector('#panic'); }
  function clear() {
    if (players.some(panicked) && h) h.postMessage(broken);
    document.head.querySelectorAll('[data-quillo-page]').forEach(function (e) { e.remove(); });
    Array.from(document.body.attributes).forEach(function (a) { document.body.removeAttribute(a.name); });
    document.body.setAttribute('style', 'margin: 0px;');
    document.body.innerHTML = '';
    if (window.quilloFrames) window.quilloFrames.drop();
    history.replaceState(null, '', address);
  }
  var reading = players.filter(function (p) {
    return document.body.contains(p) && p.readyState === 1 && !panicked(p);
  }).map(function (p) {
    return new Promise(function (read) { p.addEventListener('loadeddata', read, {once: true}); });
  });
  // A rehearsal cut short may still be fetching the movie its player shows, or its skins.
  var fetched = rehearsal && rehearsal.fetched();
  if (fetched) reading.push(fetched);
  if (!reading.length) {
    clear();
    return;
  }
  window.quilloSettling = Promise.all(reading.map(function (done) {
    return new Promise(function (read) {
      done.then(read);
      setTimeout(read, wait);
    });
  })).then(function () {
    window.quilloSettling = null;
    clear();
  });
})('%s', '%s', '%s', %d);)";

// How long a page whose player still reads its movie is left before it is cleared all the same.
constexpr int kSettleBeforeStopMilliseconds = 20000;

// The window the view lies in between uses: never shown, and no reason for the program to stay.
class CShelf : public wxFrame {
public:
    CShelf() : wxFrame(nullptr, wxID_ANY, "Player", wxDefaultPosition, wxSize(480, 320), wxFRAME_NO_TASKBAR) {}
    bool ShouldPreventAppExit() const override { return false; }
};

struct SKept {
    wxWeakRef<wxFrame> shelf;
    wxWeakRef<wxWebView> view;
    bool borrowed = false;
    bool settled = false;                      // the player page's own player has loaded, or failed to
    bool ready = false;                        // its player has been compiled
    bool ended = false;                        // its content process ended
    bool left = false;                         // it has loaded another page
    bool spoiled = false;                      // its last preview never showed its movie, or its player panicked
    bool handingBack = false;                  // given back, its stop (or its remaking) still to come
    EGiveBack handBackHow = EGiveBack::shown;  // how the preview it was given back from ended
    int handBacks = 0;                         // hand-backs so far: a scheduled one runs only if it is the last
    wxString pending;                          // the page to play once the player page has settled
    wxString playing;                          // the page its borrower asked it to play
    bool rehearsing = false;                   // its rehearsal plays
    bool rehearsed = false;                    // it has played its rehearsal, or a page came first
    wxString rehearsal;                        // the rehearsal's folder, served until it is removed
    wxWeakRef<wxWindow> stage;                 // the window the view rehearses in on the screen
    bool drawn = false;                        // a preview or its rehearsal has drawn in it
    int made = 0;
    int stalls = 0;  // player pages in a row that did not settle in time
};

SKept& Kept()
{
    static SKept kept;
    return kept;
}

int& SettleTimeout()
{
    static int milliseconds = 60000;
    return milliseconds;
}

// How long the rehearsal may take in all, in milliseconds.
int& RehearsalLongest()
{
    static int milliseconds = 15000;
    return milliseconds;
}

lulib::TSeam<THandBackScheduler>& HandBackScheduler()
{
    static lulib::TSeam<THandBackScheduler> seam;
    return seam;
}

lulib::TSeam<TPlayerLog>& PlayerLog()
{
    static lulib::TSeam<TPlayerLog> seam;
    return seam;
}

// Ends the content process of a kept view whose player page has not settled in time: the
// engine reports the end as it does a crash, and the view recovers the same way
// (OnWebProcessTerminated).
class CSettleWatch : public wxTimer {
public:
    explicit CSettleWatch(wxWebView* view) : m_view(view) {}
    void Notify() override
    {
        SKept& kept = Kept();
        if (!m_view || m_view.get() != kept.view.get() || kept.settled || kept.ended)
            return;
        Log(wxString::Format(
            "the player page did not settle within %g s: its web process is ended and the view made again",
            GetInterval() / 1000.0));
        ++kept.stalls;
        if (auto* native = static_cast<WebKitWebView*>(m_view->GetNativeBackend()))
            webkit_web_view_terminate_web_process(native);
    }

private:
    wxWeakRef<wxWebView> m_view;
};

std::unique_ptr<CSettleWatch>& SettleWatch()
{
    static std::unique_ptr<CSettleWatch> watch;
    return watch;
}

void WatchSettling(wxWebView* view)
{
    auto& watch = SettleWatch();
    watch = std::make_unique<CSettleWatch>(view);
    watch->StartOnce(SettleTimeout() << std::min(Kept().stalls, 3));
}

void StopWatchingSettling()
{
    SettleWatch().reset();
}

// A script run without waiting answers later through its view: the toolkit calls the view that
// ran it when the answer comes, so a view destroyed before its last answer would be called dead.
// The scripts each view still owes an answer for, and the views let go while they owed one:
// those wait, hidden in a window of their own, until the last answer has come.
struct SPending {
    int scripts = 0;
    wxWeakRef<wxFrame> retired;  // the waiting window of a view let go
};

std::map<const wxWebView*, SPending>& Pending()
{
    static std::map<const wxWebView*, SPending> pending;
    return pending;
}

void OnScriptResult(wxWebViewEvent& event)
{
    event.Skip();
    auto& pending = Pending();
    const auto it = pending.find(static_cast<const wxWebView*>(event.GetEventObject()));
    if (it == pending.end() || --it->second.scripts > 0)
        return;
    wxWeakRef<wxFrame> retired = it->second.retired;
    pending.erase(it);
    if (retired && wxTheApp)
        wxTheApp->CallAfter([retired] {
            if (retired)
                retired->Destroy();
        });
}

void RunAsync(wxWebView* view, const wxString& script)
{
    ++Pending()[view].scripts;
    view->RunScriptAsync(script);
}

wxString Quoted(const wxString& address)
{
    wxString quoted = address;
    quoted.Replace("\\", "\\\\");
    quoted.Replace("'", "\\'");
    return quoted;
}

void RunPlay(wxWebView* view, const wxString& address)
{
    RunAsync(view, wxString::Format(kPlayScript, kConsoleLinesPerPlay, Quoted(address)));
}

void RunStop(wxWebView* view)
{
    RunAsync(view, wxString::Format(kStopScript, Quoted(NPreviewScheme::kPlayerPageAddress),
                                    CSwfViewDlg::kScriptHandler, kPlayerBroken, kSettleBeforeStopMilliseconds));
}

// The view back from the rehearsal's stage, when it is there, into the shelf: drawn and taking
// input again; the stage goes.
void LeaveStage()
{
    SKept& kept = Kept();
    wxWindow* stage = kept.stage.get();
    if (!stage)
        return;
    kept.stage = nullptr;
    wxWebView* view = kept.view.get();
    if (view && view->GetParent() == stage && kept.shelf) {
        view->Reparent(kept.shelf.get());
        view->SetSize(kept.shelf->GetClientSize());
        view->Enable();
        gtk_widget_set_opacity(view->GetHandle(), 1.0);
    }
    stage->Destroy();
}

// The program's window at the front: the active one when it is a shown frame (a document
// window, not a dialog), else the first shown frame; null when none is shown.
wxWindow* FrontWindow()
{
    const auto shownFrame = [](wxWindow* window) {
        return window && window->IsShown() && wxDynamicCast(window, wxFrame) && window != Kept().shelf.get() &&
               !wxDynamicCast(window, wxPopupWindow);
    };
    if (wxWindow* active = wxGetActiveWindow() ? wxGetTopLevelParent(wxGetActiveWindow()) : nullptr; shownFrame(active))
        return active;
    for (wxWindow* window : wxTopLevelWindows)
        if (shownFrame(window))
            return window;
    return nullptr;
}

// While a document window is shown, the view rehearses on the screen, over one pixel of that
// window's corner, drawn wholly transparent and taking no input: the engine then also builds what
// showing a page on the screen needs, once, as it would for the first preview. With none, it
// rehearses hidden. It goes on the screen only once the last page's players have gone (the page
// says so): a player ended in a shown page leaves callbacks that fail.
void Stage(wxWebView* view)
{
    SKept& kept = Kept();
    wxWindow* front = FrontWindow();
    if (!front || !kept.rehearsing || kept.borrowed || kept.stage || !kept.shelf)
        return;
    auto* stage = new wxPopupWindow(kept.shelf.get());
    kept.stage = stage;
    view->Disable();
    gtk_widget_set_opacity(view->GetHandle(), 0.0);
    view->Reparent(stage);
    view->SetSize(0, 0, 1, 1);
    const wxSize client = front->GetClientSize();
    stage->SetSize(wxRect(front->ClientToScreen(wxPoint(client.x - 1, client.y - 1)), wxSize(1, 1)));
    stage->Show();
}

// Plays the rehearsal in the kept view, whose player has just been compiled and which nothing has
// asked for yet: the preview of the About movie, drawn once unseen (see Stage), so that the driver
// builds what the preview player, its skins and a movie's shapes need before the first preview
// waits for it (on a software-rendered display, half a second of the first preview's start).
void Rehearse(wxWebView* view)
{
    SKept& kept = Kept();
    kept.rehearsed = true;
    NPreviewScheme::SServing serving;
    wxString address;
    kept.rehearsal = CSwfViewer::WriteRehearsal(&serving, &address);
    if (kept.rehearsal.empty())
        return;
    kept.rehearsing = true;
    NPreviewScheme::ServeRehearsal(serving);
    RunAsync(view, wxString::Format(kRehearseScript, CSwfViewDlg::kScriptHandler, kRehearsalStaged, kRehearsed,
                                    Quoted(serving.movieName), kRehearsalFrames, RehearsalLongest()));
    RunPlay(view, address);
}

// Ends the rehearsal that plays (its page is cleared as a preview's is); its folder stays served
// until RemoveRehearsal, since its player may still be reading from it.
void EndRehearsal()
{
    SKept& kept = Kept();
    if (!kept.rehearsing)
        return;
    kept.rehearsing = false;
    wxWebView* view = kept.view.get();
    if (!view)
        return;
    LeaveStage();
    RunStop(view);
}

void RemoveRehearsal()
{
    SKept& kept = Kept();
    if (kept.rehearsal.empty() || kept.rehearsing)
        return;
    NPreviewScheme::ServeRehearsal({});
    CSwfViewer::RemoveRehearsal(kept.rehearsal);
    kept.rehearsal.clear();
}

// Every view's console lines go to the program's log.
void OnConsoleLine(wxWebViewEvent& event)
{
    event.Skip();
    wxString level, text;
    if (ParseConsoleLine(event.GetString(), &level, &text))
        Log("player " + level + ": " + text);
}

// A page played while the player is still being compiled would compete with it: it waits.
void OnScriptMessage(wxWebViewEvent& event)
{
    SKept& kept = Kept();
    event.Skip();
    if (event.GetString() == kPlayerBroken) {
        // Only the kept view hears the message. It is made again when next prepared or borrowed.
        kept.spoiled = true;
        if (wxTheApp)
            wxTheApp->CallAfter([] { Prepare(); });
        return;
    }
    if (event.GetString() == kRehearsalStaged) {
        if (event.GetEventObject() == kept.view.get())
            Stage(kept.view.get());
        return;
    }
    if (event.GetString() == kRehearsed) {
        // Ended by itself, its player has read its movie and drawn: its folder can go. Cut
        // short (by a preview asking for the view), it may still be reading.
        if (event.GetEventObject() == kept.view.get() && kept.rehearsing) {
            kept.drawn = true;
            EndRehearsal();
            RemoveRehearsal();
        }
        return;
    }
    if (event.GetString() != kPlayerReady && event.GetString() != kPlayerFailed)
        return;
    kept.ready = event.GetString() == kPlayerReady;
    kept.settled = true;
    kept.stalls = 0;
    StopWatchingSettling();
    if (!kept.view)
        return;
    if (!kept.pending.empty()) {
        kept.rehearsed = true;
        RunPlay(kept.view.get(), kept.pending);
        kept.pending.clear();
    } else if (kept.ready && !kept.rehearsed) {
        Rehearse(kept.view.get());
    }
}

void OnLoaded(wxWebViewEvent& event)
{
    SKept& kept = Kept();
    event.Skip();
    if (event.GetEventObject() != kept.view.get())
        return;
    const wxString address = event.GetURL();
    if (address != NPreviewScheme::kPlayerPageAddress && address != "about:blank")
        kept.left = true;
}

// Destroys the view now, or once the scripts it runs have answered.
void LetGo(wxWebView* view)
{
    const auto it = Pending().find(view);
    if (it == Pending().end()) {
        view->Destroy();
        return;
    }
    auto* waiting = new CShelf;
    view->Reparent(waiting);
    it->second.retired = waiting;
}

void Discard()
{
    SKept& kept = Kept();
    StopWatchingSettling();
    LeaveStage();
    if (wxWebView* view = kept.view.get())
        LetGo(view);
    kept.view = nullptr;
    kept.rehearsing = kept.rehearsed = kept.drawn = false;
    RemoveRehearsal();
    kept.borrowed = kept.settled = kept.ready = kept.ended = kept.left = kept.spoiled = kept.handingBack = false;
    kept.pending.clear();
    kept.playing.clear();
}

void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer view)
{
    SKept& kept = Kept();
    if (view != kept.view.get())
        return;
    // An end the settle watch asked for has been logged by it.
    if (reason == WEBKIT_WEB_PROCESS_CRASHED)
        Log("the player's web process crashed: the view is made again");
    else if (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT)
        Log("the player's web process went past its memory limit: the view is made again");
    kept.ended = true;
    kept.ready = false;
    if (!wxTheApp)
        return;
    // A borrowed view is made again when it comes back; until then it loads its borrower's page
    // itself, as a view of its own does, so that the window shows the page rather than a dead one.
    if (!kept.borrowed) {
        wxTheApp->CallAfter([] { Prepare(); });
    } else if (!kept.playing.empty()) {
        kept.pending.clear();
        wxTheApp->CallAfter([view = kept.view, address = kept.playing] {
            if (view)
                view->LoadURL(address);
        });
    }
}

// A message the page posted to the handler comes to the view as the toolkit's script-message
// event, its text the message's.
void OnPageMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
{
    wxWebView* view = static_cast<wxWeakRef<wxWebView>*>(data)->get();
    if (!view || !result)
        return;
    gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    wxWebViewEvent event(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, view->GetId(), view->GetCurrentURL(), "",
                         wxWEBVIEW_NAV_ACTION_NONE, CSwfViewDlg::kScriptHandler);
    event.SetEventObject(view);
    event.SetString(wxString::FromUTF8(text ? text : ""));
    g_free(text);
    view->HandleWindowEvent(event);
}

// Opens the page's way to the program (window.webkit.messageHandlers[kScriptHandler]). The
// toolkit's own registration also runs a script in the page and waits for its answer while the
// program's events go on: the first view's wait lasted as long as its web process took to start,
// seconds on a busy machine, and a preview asked for in that while made a second player view.
void ListenToPage(wxWebView* view)
{
    auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend());
    if (!native)
        return;
    WebKitUserContentManager* contents = webkit_web_view_get_user_content_manager(native);
    if (!webkit_user_content_manager_register_script_message_handler(contents, CSwfViewDlg::kScriptHandler))
        return;
    g_signal_connect_data(
        contents, (std::string("script-message-received::") + CSwfViewDlg::kScriptHandler).c_str(),
        G_CALLBACK(OnPageMessage), new wxWeakRef<wxWebView>(view),
        [](gpointer data, GClosure*) { delete static_cast<wxWeakRef<wxWebView>*>(data); }, GConnectFlags(0));
}

// A web view ready for the preview's scheme and the page's messages, still empty.
wxWebView* NewView(wxWindow* parent, const wxSize& size)
{
    // The view starts empty: the scheme and the web context are set up on it before the page
    // is asked for.
    wxWebView* view = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition, size, wxWebViewBackendDefault,
                                     0, "webkitctrl");
    if (!view)
        return nullptr;
    view->EnableContextMenu(false);
    NPreviewScheme::PrepareWebView(view);
    ListenToPage(view);
    view->AddUserScript(
        wxString::Format(kConsoleScript, CSwfViewDlg::kScriptHandler, kConsoleMessage, kConsoleLinesPerPlay));
    view->AddUserScript(
        wxString::Format(kMenuScript, CSwfViewDlg::kScriptHandler, CSwfViewDlg::kMenuShown, CSwfViewDlg::kMenuHidden));
    view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &OnConsoleLine);
    return view;
}

void MakeKept(wxWindow* shelf)
{
    wxWebView* view = NewView(shelf, shelf->GetClientSize());
    if (!view)
        return;
    SKept& kept = Kept();
    kept.view = view;
    ++kept.made;
    NPreviewScheme::SetPlayerPage(PlayerPageHtml());
    view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &OnScriptMessage);
    view->Bind(wxEVT_WEBVIEW_LOADED, &OnLoaded);
    view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &OnScriptResult);
    if (auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend()))
        g_signal_connect(native, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), view);
    view->LoadURL(NPreviewScheme::kPlayerPageAddress);
    WatchSettling(view);
}

// The rest of a hand-back: the movie stopped, or the view made again.
void FinishHandBack()
{
    SKept& kept = Kept();
    if (!kept.handingBack)
        return;
    kept.handingBack = false;
    wxWebView* view = kept.view.get();
    if (!view || kept.ended || kept.left || kept.spoiled || kept.handBackHow == EGiveBack::failed || !kept.shelf) {
        Discard();
        if (kept.shelf)
            Prepare();
        return;
    }
    RunStop(view);
    RemoveRehearsal();
    // A preview closed before its movie showed has drawn nothing: the view rehearses, as it
    // would have had nothing asked for it.
    if (kept.handBackHow == EGiveBack::shown)
        kept.drawn = true;
    else if (!kept.drawn) {
        kept.rehearsed = false;
        if (kept.ready)
            Rehearse(view);
    }
}

}  // namespace

void Prepare()
{
    FinishHandBack();
    SKept& kept = Kept();
    if (kept.borrowed || (kept.view && !kept.ended && !kept.left && !kept.spoiled))
        return;
    if (!NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder()))
        return;
    Discard();
    if (!kept.shelf)
        kept.shelf = new CShelf;
    MakeKept(kept.shelf.get());
}

bool PrepareWhenAWindowOpens()
{
    const char* setting = std::getenv("QUILLO_PREPARE_PLAYER");
    return !setting || std::string(setting) != "0";
}

wxWebView* Borrow(wxWindow* parent)
{
    SKept& kept = Kept();
    if (kept.borrowed) {
        // Never two borrowers at once: a second one gets a view of its own.
        return NewView(parent, wxDefaultSize);
    }
    Prepare();
    LeaveStage();
    wxWebView* view = kept.view.get();
    if (!view)
        return nullptr;
    view->Reparent(parent);
    kept.borrowed = true;
    return view;
}

void Play(wxWebView* view, const wxString& pageAddress)
{
    SKept& kept = Kept();
    if (view != kept.view.get()) {
        view->LoadURL(pageAddress);
        return;
    }
    kept.playing = pageAddress;
    kept.rehearsed = true;
    if (!kept.settled) {
        kept.pending = pageAddress;
        return;
    }
    // A rehearsal still playing is cut short: its page is cleared first.
    EndRehearsal();
    RunPlay(view, pageAddress);
}

void CloseMenu(wxWebView* view)
{
    if (view)
        RunAsync(view, "if (window.quilloCloseMenu) window.quilloCloseMenu();");
}

bool Started(wxWebView* view)
{
    const SKept& kept = Kept();
    return view != kept.view.get() || kept.pending.empty();
}

void GiveBack(wxWebView* view, EGiveBack how)
{
    SKept& kept = Kept();
    if (!view)
        return;
    if (view != kept.view.get()) {
        view->Destroy();
        return;
    }
    kept.borrowed = false;
    kept.pending.clear();
    kept.playing.clear();
    if (!kept.shelf) {
        Discard();
        return;
    }
    // The view leaves its borrower now, whose window is going; the rest waits until the
    // borrower's caller is done.
    view->Reparent(kept.shelf.get());
    kept.handingBack = true;
    kept.handBackHow = how;
    const int handBack = ++kept.handBacks;
    auto rest = [handBack] {
        if (Kept().handBacks == handBack)
            FinishHandBack();
    };
    if (const THandBackScheduler& schedule = HandBackScheduler().Get())
        schedule(rest);
    else if (wxTheApp)
        wxTheApp->CallAfter(rest);
    else
        FinishHandBack();
}

THandBackScheduler SetHandBackScheduler(THandBackScheduler schedule)
{
    return HandBackScheduler().Set(std::move(schedule));
}

void Release()
{
    SKept& kept = Kept();
    FinishHandBack();
    Discard();
    if (wxFrame* shelf = kept.shelf.get())
        shelf->Destroy();
    kept.shelf = nullptr;
    kept.stalls = 0;
}

wxWebView* KeptView()
{
    return Kept().view.get();
}

bool PlayerReady()
{
    return Kept().ready;
}

bool Rehearsing()
{
    return Kept().rehearsing;
}

int ViewsMade()
{
    return Kept().made;
}

int SetSettleTimeout(int milliseconds)
{
    return std::exchange(SettleTimeout(), milliseconds);
}

int SetRehearsalLongest(int milliseconds)
{
    return std::exchange(RehearsalLongest(), milliseconds);
}

bool ParseConsoleLine(const wxString& message, wxString* level, wxString* text)
{
    wxString rest;
    if (!message.StartsWith(kConsoleMessage, &rest))
        return false;
    const size_t colon = rest.find(": ");
    if (colon == wxString::npos || colon == 0)
        return false;
    *level = rest.substr(0, colon);
    *text = rest.substr(colon + 2);
    return true;
}

void Log(const wxString& line)
{
    if (const TPlayerLog& log = PlayerLog().Get()) {
        log(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.utf8_string().c_str());
    std::fflush(stderr);
}

TPlayerLog SetPlayerLog(TPlayerLog log)
{
    return PlayerLog().Set(std::move(log));
}

}  // namespace NPlayerView
