#pragma once
// The web view that plays previews, kept from one preview to the next. A new web view starts the
// web engine's content process, and every page that loads Ruffle fetches and compiles its
// WebAssembly again: seconds before a movie's first frame. One view is kept instead, holding
// the player page (kPlayerPageAddress) on which Ruffle has been loaded and compiled once. The
// preview window and the About box borrow it while they are up; each preview page then plays in
// it under its own address, its own scripts run and its body put in place of the last one.
// Between uses the view lies in a hidden window of its own, its movie stopped.
//
// Once its player has been compiled, and before anything has asked for it, the view rehearses: it
// plays the preview of the About movie once, as a preview would, so that the graphics driver
// builds what drawing the preview player, its skins, a movie's shapes and the page itself needs
// (on a software-rendered display, half a second or more of the first preview's start). With a
// document window shown it rehearses on the screen, in a window of one pixel over that window's
// corner, drawn transparent and taking no input; else hidden. A preview asked for meanwhile cuts
// the rehearsal short.
//
// A kept view whose content process has ended (crashed, killed) is made again, and so is one
// whose page navigated away from the player page, and one whose last preview never showed its
// movie or whose player panicked. A player page that has not settled (its player
// compiled or failed) within a while is taken for a stuck engine: its content process is ended,
// which makes the view again the same way; each time in a row the while doubles, so that a
// machine that is merely slow gets there in the end.
//
// What a page in a view made here writes to its console (Ruffle's failures and panics among
// it), its script errors and the files it could not load come to the program as script
// messages (kConsoleMessage) and go to the program's log, standard error, one line each. So
// does each end of the kept view's web process (a crash, or a player page that did not settle),
// with the view made again after it.

#include "toolbox/Seam.h"

#include <wx/string.h>

#include <functional>

class wxWebView;
class wxWindow;

namespace NPlayerView {

// Makes the kept view and starts loading its player, unless it is there and alive already or
// Ruffle's files are missing. Called when a document window opens, so that the first preview
// finds the player compiled.
void Prepare();

// Whether a document window that opens prepares the player (the default). QUILLO_PREPARE_PLAYER=0
// in the environment leaves it to the first preview, which then compiles it: for a machine that
// should not spend the web engine's seconds of compiling before a preview is asked for (the
// window tests, most of which never preview).
bool PrepareWhenAWindowOpens();

// The kept view (made now when there is none) moved into the parent; the borrower shows it and
// gives it back before the parent goes. Null when no web view can be made.
wxWebView* Borrow(wxWindow* parent);
// Plays the page at the address (of the preview's scheme) in the borrowed view, once the player
// page's own player has loaded (or failed to).
void Play(wxWebView* view, const wxString& pageAddress);
// Whether the page has been handed to the view's player: false while a kept view's player
// page is still being compiled (its own watch makes a stuck one again).
bool Started(wxWebView* view);
// Closes the right-click menu of the view's player, when one is open.
void CloseMenu(wxWebView* view);
// How the preview that borrowed a view ended.
enum class EGiveBack {
    shown,   // it showed its movie
    closed,  // it was closed while its player was still being made or reading the movie
    failed,  // its player drew nothing in its while
};

// Takes the borrowed view back to the hidden window with its movie stopped. A view given back
// from a preview closed while it was loading keeps its player page, still being compiled, and
// its movie is stopped once its player has read it: the next preview finds that player as it
// would after a preview that played. A view whose player failed, or panicked, is made again
// instead: a player stuck or panicked leaves Ruffle broken for every later player of its page.
// The view leaves its borrower at once; the rest (the stop, or the new view) is handed to the
// hand-back scheduler, and done at once when the kept view is asked for (Prepare, Borrow,
// Release) before it ran.
void GiveBack(wxWebView* view, EGiveBack how = EGiveBack::shown);

// When the rest of a hand-back runs: by default once the program is back in its event loop,
// after the borrower's window has gone and the windows it held have been given back. Tests
// hold it back. Answers the scheduler it replaced (empty: the default).
using THandBackScheduler = std::function<void(std::function<void()> handBack)>;
THandBackScheduler SetHandBackScheduler(THandBackScheduler schedule);
using CScopedHandBackScheduler = lulib::TScopedSeam<THandBackScheduler, &SetHandBackScheduler>;

// Destroys the kept view and its window (at the program's end).
void Release();

// The view kept now (null: none), whether its player has been compiled, whether it plays its
// rehearsal now, and how many views this process has made.
wxWebView* KeptView();
bool PlayerReady();
bool Rehearsing();
int ViewsMade();

// The first while the player page may take to settle, in milliseconds (60 seconds: compiling the
// player took up to 46 seconds on a machine whose every core was busy); answers the
// one it replaces. The tests shorten it.
int SetSettleTimeout(int milliseconds);
using CScopedSettleTimeout = lulib::TScopedSeam<int, &SetSettleTimeout>;

// The longest while a rehearsal may take before it ends all the same, in milliseconds (15
// seconds); answers the one it replaces. A test lengthens it to tell a rehearsal ended by its
// drawn frames from one ended by that while, on a machine however busy.
int SetRehearsalLongest(int milliseconds);
using CScopedRehearsalLongest = lulib::TScopedSeam<int, &SetRehearsalLongest>;

// The script message a page sends for each line of its console: kConsoleMessage, the level
// ("error", "warn", "info", "log"), ": " and the text. Each page played writes at most
// kConsoleLinesPerPlay lines.
inline constexpr const char kConsoleMessage[] = "console ";
inline constexpr int kConsoleLinesPerPlay = 200;
// Whether the message is a console line; its level and text.
bool ParseConsoleLine(const wxString& message, wxString* level, wxString* text);

// Writes one line to the program's log: standard error, unless tests set their own log.
// Answers the log it replaced (empty: standard error).
void Log(const wxString& line);
using TPlayerLog = std::function<void(const wxString& line)>;
TPlayerLog SetPlayerLog(TPlayerLog log);
using CScopedPlayerLog = lulib::TScopedSeam<TPlayerLog, &SetPlayerLog>;

}  // namespace NPlayerView
