#pragma once
// The web view that plays previews, kept from one preview to the next. A new web view starts the
// web engine's content process, and every page that loads Ruffle fetches and compiles its
// WebAssembly again: seconds before a movie's first frame. One view is kept instead, holding
// the player page (kPlayerPageAddress) on which Ruffle has been loaded and compiled once. The
// preview window and the About box borrow it while they are up; each preview page then plays in
// it under its own address, its own scripts run and its body put in place of the last one.
// Between uses the view lies in a hidden window of its own, its movie stopped.
//
// A kept view whose content process has ended (crashed, killed) is made again, and so is one
// whose page navigated away from the player page, and one whose last preview never showed its
// movie or whose player panicked. A player page that has not settled (its player
// compiled or failed) within a while is taken for a stuck engine: its content process is ended,
// which makes the view again the same way; each time in a row the while doubles, so that a
// machine that is merely slow gets there in the end.

#include "toolbox/Seam.h"

#include <wx/string.h>

class wxWebView;
class wxWindow;

namespace NPlayerView {

// Makes the kept view and starts loading its player, unless it is there and alive already or
// Ruffle's files are missing. Called when a document window opens, so that the first preview
// finds the player compiled.
void Prepare();

// The kept view (made now when there is none) moved into the parent; the borrower shows it and
// gives it back before the parent goes. Null when no web view can be made.
wxWebView* Borrow(wxWindow* parent);
// Plays the page at the address (of the preview's scheme) in the borrowed view, once the player
// page's own player has loaded (or failed to).
void Play(wxWebView* view, const wxString& pageAddress);
// Takes the borrowed view back to the hidden window with its movie stopped. A view whose page
// never showed its movie (shown false) or whose player panicked is made again instead: a player
// stuck or panicked leaves Ruffle broken for every later player of its page.
void GiveBack(wxWebView* view, bool shown = true);

// Destroys the kept view and its window (at the program's end).
void Release();

// The view kept now (null: none), whether its player has been compiled, and how many views
// this process has made.
wxWebView* KeptView();
bool PlayerReady();
int ViewsMade();

// The first while the player page may take to settle, in milliseconds (30 seconds); answers the
// one it replaces. The tests shorten it.
int SetSettleTimeout(int milliseconds);
using CScopedSettleTimeout = lulib::TScopedSeam<int, &SetSettleTimeout>;

}  // namespace NPlayerView
