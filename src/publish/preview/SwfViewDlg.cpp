// The preview window.

#include "publish/preview/SwfViewDlg.h"

#include "publish/preview/PlayerView.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewer.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace S = NLocDependString;

namespace {

// How often the window looks whether its page has started in the player.
constexpr int kStartLookMilliseconds = 500;

lulib::TSeam<SFirstFrameWatch>& FirstFrameWatch()
{
    static lulib::TSeam<SFirstFrameWatch> seam;
    return seam;
}

// The while of the attempt (1 or 2) for its first frame.
int WatchMilliseconds(int attempt)
{
    const SFirstFrameWatch& watch = FirstFrameWatch().Get();
    return attempt == 2 && watch.secondMilliseconds > 0 ? watch.secondMilliseconds : watch.milliseconds;
}

// Esc alone, or Ctrl+W.
bool IsCloseKey(const GdkEventKey& key)
{
    const guint modifiers = key.state & gtk_accelerator_get_default_mod_mask();
    return (key.keyval == GDK_KEY_Escape && modifiers == 0) ||
           (gdk_keyval_to_lower(key.keyval) == GDK_KEY_w && modifiers == GDK_CONTROL_MASK);
}

}  // namespace

SFirstFrameWatch SetFirstFrameWatch(SFirstFrameWatch watch)
{
    return FirstFrameWatch().Set(std::move(watch));
}

gboolean CSwfViewDlg::OnWindowEvent(GtkWidget*, GdkEvent* event, gpointer dialog)
{
    if (!event || event->type != GDK_KEY_PRESS || !IsCloseKey(event->key))
        return FALSE;
    auto* window = static_cast<CSwfViewDlg*>(dialog);
    if (event->key.keyval == GDK_KEY_Escape && window->m_menuShown) {
        window->m_menuShown = false;
        NPlayerView::CloseMenu(window->m_webView);
        return TRUE;
    }
    window->Close();
    return TRUE;
}

CSwfViewDlg::~CSwfViewDlg()
{
    m_firstFrameTimer.Stop();
    if (!m_webView)
        return;
    m_webView->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CSwfViewDlg::OnNavigating, this);
    m_webView->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &CSwfViewDlg::OnNewWindow, this);
    m_webView->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CSwfViewDlg::OnScriptMessage, this);
    if (wxSizer* sizer = GetSizer())
        sizer->Detach(m_webView);
    // A player that stopped with an error, or failed twice, is one that failed; one still drawing
    // nothing when the window closed is left to finish.
    NPlayerView::GiveBack(m_webView, m_stopped || !m_failure.empty() ? NPlayerView::EGiveBack::failed
                                     : m_firstFrameSeen              ? NPlayerView::EGiveBack::shown
                                                                     : NPlayerView::EGiveBack::closed);
    m_webView = nullptr;
}

void CSwfViewDlg::SetSwfFile(const wxString& pageAddress, const wxSize& size, const wxString& title)
{
    m_pageAddress = pageAddress;
    m_size = size;
    m_title = title;
}

int CSwfViewDlg::ShowModal(wxWindow* parent)
{
    if (!Prepare(parent))
        return wxID_CANCEL;
    luwx::LUModalDialogSetting(this, true);
    CFrameWindowDisabler disabler(parent);
    m_startSeen = false;
    m_firstFrameTimer.StartOnce(kStartLookMilliseconds);
    return wxDialog::ShowModal();
}

bool CSwfViewDlg::Prepare(wxWindow* parent)
{
    if (!Create(parent, wxID_ANY, m_title.empty() ? S::di_swfviewdlg : m_title, wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    Bind(wxEVT_INIT_DIALOG, &CSwfViewDlg::OnInitDialogEvent, this);
    m_firstFrameTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CSwfViewDlg::OnFirstFrameTimer, this, m_firstFrameTimer.GetId());
    // Keys are looked at before the window hands them to the control that has the keyboard:
    // the web view would give them to the page, whose player keeps every key.
    g_signal_connect(GetHandle(), "event", G_CALLBACK(OnWindowEvent), this);
    wxSizer* sizer = NewSizer();
    PrepareCore(sizer);
    PostPrepare(sizer);
    sizer->Fit(this);
    Layout();
    PlaceLoadingNotice();
    return m_webView != nullptr;
}

void CSwfViewDlg::PlaceLoadingNotice()
{
    if (!m_loading || !m_webView)
        return;
    const wxRect view = m_webView->GetRect();
    const wxSize size = m_loading->GetBestSize();
    m_loading->SetSize(wxRect(view.GetLeft() + (view.GetWidth() - size.x) / 2,
                              view.GetTop() + (view.GetHeight() - size.y) / 2, size.x, size.y));
    // Above the web view, which has a window of its own.
    m_loading->Raise();
}

wxSizer* CSwfViewDlg::NewSizer()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    return sizer;
}

void CSwfViewDlg::PrepareCore(wxSizer* sizer)
{
    AddSwfControl(sizer);
}

void CSwfViewDlg::PostPrepare(wxSizer*) {}

void CSwfViewDlg::AddSwfControl(wxSizer* sizer)
{
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
    if (!TakeView(sizer, sizer->GetItemCount()))
        return;
    // The loading text lies over the view, outside the sizer; its panel is made after the view
    // so that it is drawn above it.
    m_loading = new wxPanel(this, wxID_ANY);
    m_loadingText = new wxStaticText(m_loading, wxID_ANY, S::di_swfviewdlg_loading);
    auto* around = new wxBoxSizer(wxVERTICAL);
    around->Add(m_loadingText, 0, wxALL, FromDIP(12));
    m_loading->SetSizerAndFit(around);
}

bool CSwfViewDlg::TakeView(wxSizer* sizer, size_t index)
{
    m_webView = NPlayerView::Borrow(this);
    if (!m_webView)
        return false;
    m_webView->SetMinSize(m_size);
    m_webView->SetSize(m_size);
    m_webView->Bind(wxEVT_WEBVIEW_NAVIGATING, &CSwfViewDlg::OnNavigating, this);
    m_webView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CSwfViewDlg::OnNewWindow, this);
    m_webView->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CSwfViewDlg::OnScriptMessage, this);
    sizer->Insert(index, m_webView, 1, wxEXPAND);
    ShowView(false);
    NPlayerView::Play(m_webView, m_pageAddress);
    return true;
}

void CSwfViewDlg::ShowView(bool shown)
{
    // Left out by its opacity, not hidden: a hidden view's page counts as hidden and would
    // draw no frame at all.
    if (m_webView)
        gtk_widget_set_opacity(m_webView->GetHandle(), shown ? 1.0 : 0.0);
}

void CSwfViewDlg::OnFirstFrameTimer(wxTimerEvent&)
{
    if (!m_webView || (m_firstFrameSeen && !m_stopped))
        return;
    if (m_stopped) {
        OnPlayerStopped();
        return;
    }
    // The while counts from the page's start in the player: compiling the player may take most
    // of a minute on a busy machine, and a view made again would start that anew.
    if (!NPlayerView::Started(m_webView)) {
        m_firstFrameTimer.StartOnce(kStartLookMilliseconds);
        return;
    }
    if (!m_startSeen) {
        m_startSeen = true;
        m_firstFrameTimer.StartOnce(WatchMilliseconds(m_attempt));
        return;
    }
    if (m_attempt == 1)
        PlayAgain();
    else
        ShowFailure();
}

void CSwfViewDlg::PlayAgain()
{
    if (m_stopped)
        NPlayerView::Log("preview: the player stopped with an error (" + m_reason + "); it is started again");
    else
        NPlayerView::Log(wxString::Format(
            "preview: the player drew nothing within %d seconds (%s); it is started again",
            WatchMilliseconds(m_attempt) / 1000, m_reason.empty() ? wxString("no error reported") : m_reason));
    wxSizer* sizer = GetSizer();
    size_t index = 0;
    while (index < sizer->GetItemCount() && sizer->GetItem(index)->GetWindow() != m_webView)
        ++index;
    m_webView->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CSwfViewDlg::OnNavigating, this);
    m_webView->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &CSwfViewDlg::OnNewWindow, this);
    m_webView->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CSwfViewDlg::OnScriptMessage, this);
    sizer->Detach(m_webView);
    NPlayerView::GiveBack(m_webView, NPlayerView::EGiveBack::failed);
    m_webView = nullptr;
    m_attempt = 2;
    m_startSeen = false;
    m_stopped = false;
    m_firstFrameSeen = false;
    m_menuShown = false;
    m_reason.clear();
    if (!TakeView(sizer, index)) {
        ShowFailure();
        return;
    }
    if (m_loading)
        m_loading->Show();
    Layout();
    PlaceLoadingNotice();
    m_firstFrameTimer.StartOnce(kStartLookMilliseconds);
}

void CSwfViewDlg::ShowFailure()
{
    const wxString reason =
        m_reason.empty() ? S::di_swfviewdlg_failed_silent : lulib::wx_format(S::di_swfviewdlg_failed_said, m_reason);
    if (m_stopped && m_firstFrameSeen)
        m_failure = lulib::wx_format(S::di_swfviewdlg_failed_stopped_playing, reason);
    else if (m_stopped)
        m_failure = lulib::wx_format(S::di_swfviewdlg_failed_stopped, reason);
    else
        m_failure = lulib::wx_format(S::di_swfviewdlg_failed, WatchMilliseconds(m_attempt) / 1000, reason);
    NPlayerView::Log("preview: the movie was not shown: " + m_failure);
    // The view goes out (a player that stopped after it drew shows its own error screen), and
    // the text stands on the window's own background.
    ShowView(false);
    if (!m_loading || !m_loadingText)
        return;
    m_loadingText->SetLabel(m_failure);
    m_loadingText->Wrap(std::max(m_size.x - FromDIP(48), FromDIP(200)));
    m_loading->GetSizer()->SetSizeHints(m_loading);
    m_loading->Show();
    PlaceLoadingNotice();
}

wxString CSwfViewDlg::GetControlString(int id) const
{
    wxWindow* child = FindWindow(id);
    if (!child)
        return wxString();
    if (const auto* text = dynamic_cast<wxTextCtrl*>(child))
        return text->GetValue();
    return child->GetLabel();
}

int CSwfViewDlg::GetControlInt(int id) const
{
    long value = 0;
    return GetControlString(id).ToLong(&value) ? static_cast<int>(value) : 0;
}

void CSwfViewDlg::OnInitDialogEvent(wxInitDialogEvent& event)
{
    OnInitDialog();
    event.Skip();
}

void CSwfViewDlg::OnNavigating(wxWebViewEvent& event)
{
    const wxString address = event.GetURL();
    switch (NPreviewScheme::ClassifyNavigation(address)) {
    case NPreviewScheme::ENavigation::Load:
        return;
    case NPreviewScheme::ENavigation::Browser:
        event.Veto();
        OpenInBrowser(address);
        return;
    case NPreviewScheme::ENavigation::Block:
        event.Veto();
        return;
    }
}

void CSwfViewDlg::OnScriptMessage(wxWebViewEvent& event)
{
    event.Skip();
    const std::function<bool(int)>& heard = FirstFrameWatch().Get().heard;
    wxString level, text;
    if (event.GetString() == kMenuShown || event.GetString() == kMenuHidden) {
        m_menuShown = event.GetString() == kMenuShown;
    } else if (event.GetString() == kFirstFrame && m_failure.empty() && !m_stopped && (!heard || heard(m_attempt))) {
        m_firstFrameSeen = true;
        m_firstFrameTimer.Stop();
        ShowView(true);
        if (m_loading)
            m_loading->Hide();
    } else if (NPlayerView::ParseConsoleLine(event.GetString(), &level, &text) && level == "error") {
        m_reason = text.Left(300);
        // Ruffle's panic, or a trap in its WebAssembly (a RuntimeError, which leaves its core
        // locked): its player is dead and draws nothing more, whether or not it had drawn (its
        // panic screen or its last frame then stands in place of the movie, and a first-frame
        // report may still follow). The attempt ends from the timer, half a second on: a view
        // made again straight from the page's message never loaded its player page.
        if ((text.StartsWith("panicked at") || text.StartsWith("RuntimeError:")) && m_failure.empty() && !m_stopped) {
            m_stopped = true;
            m_firstFrameTimer.StartOnce(kStartLookMilliseconds);
        }
    }
}

void CSwfViewDlg::OnPlayerStopped()
{
    if (!m_failure.empty())
        return;
    if (m_attempt == 1)
        PlayAgain();
    else
        ShowFailure();
}

// A page never gets a window of its own: web and mail addresses go to the browser.
void CSwfViewDlg::OnNewWindow(wxWebViewEvent& event)
{
    const wxString address = event.GetURL();
    if (NPreviewScheme::ClassifyNavigation(address) == NPreviewScheme::ENavigation::Browser)
        OpenInBrowser(address);
    event.Veto();
}
