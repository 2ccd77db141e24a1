// The preview window.

#include "publish/preview/SwfViewDlg.h"

#include "publish/preview/PlayerView.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewer.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <gtk/gtk.h>

namespace S = NLocDependString;

namespace {

// Esc alone, or Ctrl+W.
bool IsCloseKey(const GdkEventKey& key)
{
    const guint modifiers = key.state & gtk_accelerator_get_default_mod_mask();
    return (key.keyval == GDK_KEY_Escape && modifiers == 0) ||
           (gdk_keyval_to_lower(key.keyval) == GDK_KEY_w && modifiers == GDK_CONTROL_MASK);
}

// The window's first look at each of its events, a toolkit signal: Esc and Ctrl+W close the
// window the close box's way, by a close request, which ends the modal loop as cancelled.
gboolean OnWindowEvent(GtkWidget*, GdkEvent* event, gpointer dialog)
{
    if (!event || event->type != GDK_KEY_PRESS || !IsCloseKey(event->key))
        return FALSE;
    static_cast<wxDialog*>(dialog)->Close();
    return TRUE;
}

}  // namespace

CSwfViewDlg::~CSwfViewDlg()
{
    if (!m_webView)
        return;
    m_webView->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CSwfViewDlg::OnNavigating, this);
    m_webView->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &CSwfViewDlg::OnNewWindow, this);
    m_webView->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CSwfViewDlg::OnScriptMessage, this);
    if (wxSizer* sizer = GetSizer())
        sizer->Detach(m_webView);
    NPlayerView::GiveBack(m_webView, m_firstFrameSeen);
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
    return wxDialog::ShowModal();
}

bool CSwfViewDlg::Prepare(wxWindow* parent)
{
    if (!Create(parent, wxID_ANY, m_title.empty() ? S::di_swfviewdlg : m_title, wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    Bind(wxEVT_INIT_DIALOG, &CSwfViewDlg::OnInitDialogEvent, this);
    // Keys are looked at before the window hands them to the control that has the keyboard:
    // the web view would give them to the page, whose player keeps every key.
    g_signal_connect(GetHandle(), "event", G_CALLBACK(OnWindowEvent), static_cast<wxDialog*>(this));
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
    m_webView = NPlayerView::Borrow(this);
    if (!m_webView)
        return;
    m_webView->SetMinSize(m_size);
    m_webView->SetSize(m_size);
    m_webView->Bind(wxEVT_WEBVIEW_NAVIGATING, &CSwfViewDlg::OnNavigating, this);
    m_webView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CSwfViewDlg::OnNewWindow, this);
    m_webView->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CSwfViewDlg::OnScriptMessage, this);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
    sizer->Add(m_webView, 1, wxEXPAND);
    // The loading text lies over the view, outside the sizer; its panel is made after the view
    // so that it is drawn above it.
    m_loading = new wxPanel(this, wxID_ANY);
    auto* text = new wxStaticText(m_loading, wxID_ANY, S::di_swfviewdlg_loading);
    auto* around = new wxBoxSizer(wxVERTICAL);
    around->Add(text, 0, wxALL, FromDIP(12));
    m_loading->SetSizerAndFit(around);
    NPlayerView::Play(m_webView, m_pageAddress);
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
    if (event.GetString() == kFirstFrame) {
        m_firstFrameSeen = true;
        if (m_loading)
            m_loading->Hide();
    }
    event.Skip();
}

// A page never gets a window of its own: web and mail addresses go to the browser.
void CSwfViewDlg::OnNewWindow(wxWebViewEvent& event)
{
    const wxString address = event.GetURL();
    if (NPreviewScheme::ClassifyNavigation(address) == NPreviewScheme::ENavigation::Browser)
        OpenInBrowser(address);
    event.Veto();
}
