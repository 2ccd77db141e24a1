#pragma once
// The preview window: a modal dialog around a web view that shows one page of the preview's own
// scheme. Addresses the page or its movie opens go by their scheme: the preview's own loads,
// web and mail addresses open in the system's browser, everything else is blocked. Every
// document window is disabled while it is up.
//
// The web view is the kept player view (PlayerView.h), borrowed while the window is up.
//
// Until the page tells that its player has drawn the first frame (the message kFirstFrame to
// the script handler kScriptHandler), a "Loading…" text stands over the middle of the view, and
// the view itself is not drawn: nothing of a movie the kept view showed before comes through.
// A player that has not drawn within the watch's while (SFirstFrameWatch) is made again, a new
// view in place of the old, and has that while once more; when it fails again the window says
// so in place of the loading text, with the player's reason (the last error its page wrote to
// its console), and the program's log has the same line. A player that stops with an error
// (Ruffle's panic or a trap in its WebAssembly), before or after it has drawn, is made again
// the same way at once.
//
// Esc and Ctrl+W close the window as its close box does; Esc while the player's right-click menu
// is open closes only the menu (the page tells the window when the menu opens and closes).

#include "toolbox/Seam.h"

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>

class wxSizer;
class wxStaticText;
class wxWebView;
class wxWebViewEvent;

// How long the preview window waits for its player's first frame, and whether it hears the
// report of each attempt.
struct SFirstFrameWatch {
    // Per attempt, from the page's start in the player (a player page still being compiled is
    // waited for: it has a watch of its own) and again from the player's second start.
    int milliseconds = 25000;
    // The second attempt's while where it differs (0: the same). Tests give a first attempt made
    // to stall a short while, and the real second attempt the usual one.
    int secondMilliseconds = 0;
    // Whether the window hears the first-frame report of the attempt (1, then 2); empty: every
    // one. Tests make a player stall with it.
    std::function<bool(int attempt)> heard;
};
// Installs the watch every later preview window uses; answers the one it replaced.
SFirstFrameWatch SetFirstFrameWatch(SFirstFrameWatch watch);
using CScopedFirstFrameWatch = lulib::TScopedSeam<SFirstFrameWatch, &SetFirstFrameWatch>;

class CSwfViewDlg : public wxDialog {
public:
    // The page's way to the window: window.webkit.messageHandlers[kScriptHandler].
    static constexpr const char* kScriptHandler = "quillo";
    static constexpr const char* kFirstFrame = "first frame";
    // The page's word that its player's right-click menu has opened, and that it has closed.
    static constexpr const char* kMenuShown = "menu shown";
    static constexpr const char* kMenuHidden = "menu hidden";

    CSwfViewDlg() = default;
    // Gives the web view back.
    ~CSwfViewDlg() override;

    // The page's address, the web view's size and the title (empty: "Preview window").
    void SetSwfFile(const wxString& pageAddress, const wxSize& size, const wxString& title);
    // Builds the window over the parent and runs it modally, centred; the toolkit's result.
    int ShowModal(wxWindow* parent);

    wxWebView* GetWebView() const { return m_webView; }
    const wxSize& GetViewSize() const { return m_size; }
    // The "Loading…" text's panel; hidden once the player has drawn. It holds the failure's
    // text once the player has failed twice.
    wxWindow* GetLoadingNotice() const { return m_loading; }
    // The player's attempt the window is on: 1, 2 once it was made again.
    int GetAttempt() const { return m_attempt; }
    // Whether the attempt's player has stopped with an error (a panic or a trap).
    bool HasStopped() const { return m_stopped; }
    // What the window says in place of the movie once the player failed twice; empty before.
    const wxString& GetFailure() const { return m_failure; }

protected:
    virtual wxSizer* NewSizer();
    virtual void AddSwfControl(wxSizer* sizer);
    // The value of the child text box with the id, the label of any other child with it, or an
    // empty text; the same read as a decimal integer.
    virtual wxString GetControlString(int id) const;
    virtual int GetControlInt(int id) const;
    virtual bool Prepare(wxWindow* parent);
    virtual void PrepareCore(wxSizer* sizer);
    virtual void PostPrepare(wxSizer* sizer);
    virtual void OnInitDialog() {}

private:
    // The window's first look at each of its events, a toolkit signal: Esc and Ctrl+W close the
    // window the close box's way, by a close request, which ends the modal loop as cancelled;
    // Esc closes the player's menu instead while it is open.
    static int OnWindowEvent(struct _GtkWidget* widget, union _GdkEvent* event, void* dialog);
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    void OnFirstFrameTimer(wxTimerEvent& event);
    // Puts the loading text in the middle of the web view, above it.
    void PlaceLoadingNotice();
    // Borrows a web view, puts it into the sizer at the index, not drawn yet, and plays the page.
    bool TakeView(wxSizer* sizer, size_t index);
    // Draws the view or leaves it out.
    void ShowView(bool shown);
    // Gives the view back as one that never showed its movie and plays the page in a new one.
    void PlayAgain();
    // The failure in place of the loading text, and in the program's log.
    void ShowFailure();
    // The attempt's player stopped with an error: the next attempt, or the failure, comes at
    // once rather than at the end of the while or never (a player that had drawn).
    void OnPlayerStopped();

    wxString m_pageAddress;
    wxSize m_size;
    wxString m_title;
    wxWebView* m_webView = nullptr;
    wxWindow* m_loading = nullptr;
    wxStaticText* m_loadingText = nullptr;
    bool m_firstFrameSeen = false;  // the page reported its first frame
    wxTimer m_firstFrameTimer;
    int m_attempt = 1;
    bool m_startSeen = false;  // the attempt's page has started in the player
    wxString m_reason;         // the last error the page wrote to its console in this attempt
    wxString m_failure;        // shown once the player failed twice
    bool m_stopped = false;    // the attempt's player stopped with an error
    bool m_menuShown = false;  // the player's right-click menu is open
};

// The About box's window; it behaves as the preview window.
class CAboutSwfViewDlg : public CSwfViewDlg {};
