#pragma once
// The preview window: a modal dialog around a web view that shows one page of the preview's own
// scheme. Addresses the page or its movie opens go by their scheme: the preview's own loads,
// web and mail addresses open in the system's browser, everything else is blocked. Every
// document window is disabled while it is up.
//
// The web view is the kept player view (PlayerView.h), borrowed while the window is up.
//
// Until the page tells that its player has drawn the first frame (the message kFirstFrame to
// the script handler kScriptHandler), a "Loading…" text stands over the middle of the view.
//
// Esc and Ctrl+W close the window as its close box does.

#include <wx/dialog.h>
#include <wx/string.h>

class wxSizer;
class wxWebView;
class wxWebViewEvent;

class CSwfViewDlg : public wxDialog {
public:
    // The page's way to the window: window.webkit.messageHandlers[kScriptHandler].
    static constexpr const char* kScriptHandler = "quillo";
    static constexpr const char* kFirstFrame = "first frame";

    CSwfViewDlg() = default;
    // Gives the web view back.
    ~CSwfViewDlg() override;

    // The page's address, the web view's size and the title (empty: "Preview window").
    void SetSwfFile(const wxString& pageAddress, const wxSize& size, const wxString& title);
    // Builds the window over the parent and runs it modally, centred; the toolkit's result.
    int ShowModal(wxWindow* parent);

    wxWebView* GetWebView() const { return m_webView; }
    const wxSize& GetViewSize() const { return m_size; }
    // The "Loading…" text's panel; hidden once the player has drawn.
    wxWindow* GetLoadingNotice() const { return m_loading; }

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
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    // Puts the loading text in the middle of the web view, above it.
    void PlaceLoadingNotice();

    wxString m_pageAddress;
    wxSize m_size;
    wxString m_title;
    wxWebView* m_webView = nullptr;
    wxWindow* m_loading = nullptr;
    bool m_firstFrameSeen = false;  // the page reported its first frame
};

// The About box's window; it behaves as the preview window.
class CAboutSwfViewDlg : public CSwfViewDlg {};
