#include "widgets/MyBitmapButton.h"

#include <wx/frame.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMyBitmapButton, wxGenericStaticBitmap);

CMyBitmapButton::CMyBitmapButton(wxWindow* owner, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                 const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : m_owner(owner)
    , m_normal(bitmap)
    , m_disable(bitmap)
    , m_push(bitmap)
    , m_over(bitmap)
    , m_shown(bitmap)
{
    Create(parent, id, bitmap, pos, size, style, name);
}

wxWindow* CMyBitmapButton::GetFrame() const
{
    for (wxWindow* window = m_owner; window; window = window->GetParent()) {
        if (wxDynamicCast(window, wxFrame))
            return window;
    }
    return nullptr;
}

void CMyBitmapButton::SetBitmap(const wxBitmapBundle& bitmap)
{
    const wxBitmap wanted = bitmap.GetBitmap(wxDefaultSize);
    if (wanted.IsSameAs(m_shown))
        return;
    m_shown = wanted;
    wxGenericStaticBitmap::SetBitmap(bitmap);
}

void CMyBitmapButton::UpdateBitmap()
{
    if (!m_enabled)
        SetBitmap(m_disable);
    else if (m_checked || m_state == STATE_PUSH)
        SetBitmap(m_push);
    else if (m_state == STATE_OVER)
        SetBitmap(m_over);
    else if (m_state == STATE_DISABLE)
        SetBitmap(m_disable);
    else
        SetBitmap(m_normal);
}

bool CMyBitmapButton::Enable(bool enable)
{
    m_enabled = enable;
    if (!enable)
        m_state = STATE_DISABLE;
    UpdateBitmap();
    return true;
}

void CMyBitmapButton::UpdateWindowUI(long /*flags*/)
{
    wxUpdateUIEvent event(GetId());
    event.SetEventObject(this);
    if (!ProcessEvent(event))
        return;
    bool enabledChanged = false;
    if (event.GetSetEnabled() && event.GetEnabled() != m_enabled) {
        m_enabled = event.GetEnabled();
        enabledChanged = true;
    }
    if (event.GetSetChecked() && event.GetChecked() != m_checked) {
        m_checked = event.GetChecked();
        UpdateBitmap();
    } else if (enabledChanged) {
        UpdateBitmap();
    }
}

void CMyBitmapButton::ShowHelp(const wxString& text) const
{
    if (auto* frame = wxDynamicCast(GetFrame(), wxFrame); frame && frame->GetStatusBar())
        frame->SetStatusText(text, 0);
}

void CMyBitmapButton::SendCommand()
{
    if (auto* frame = wxDynamicCast(GetFrame(), wxFrame)) {
        if (wxMenuBar* bar = frame->GetMenuBar()) {
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                bar->GetMenu(i)->UpdateUI(frame->GetEventHandler());
        }
        frame->ProcessCommand(GetId());
    } else if (wxWindow* parent = GetParent()) {
        wxCommandEvent clicked(wxEVT_BUTTON, GetId());
        clicked.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(clicked);
    }
}

bool CMyBitmapButton::ProcessMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        if (!m_enabled)
            return true;
        if (!HasCapture())
            CaptureMouse();
        m_state = STATE_PUSH;
        UpdateBitmap();
    } else if (type == wxEVT_LEFT_UP) {
        if (!m_enabled)
            return true;
        m_state = STATE_OVER;
        UpdateBitmap();
        if (HasCapture()) {
            if (wxRect(GetSize()).Contains(event.GetPosition())) {
                ReleaseMouse();
                // The command may close the window the button is in: nothing of the button is
                // touched afterwards but the toolkit's own processing of this event.
                SendCommand();
            } else {
                m_state = STATE_NORMAL;
                ReleaseMouse();
                UpdateBitmap();
            }
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        ShowHelp(wxEmptyString);
        if (!m_enabled) {
            m_state = STATE_NORMAL;
            return true;
        }
        m_state = HasCapture() ? STATE_OVER : STATE_NORMAL;
        UpdateBitmap();
    } else if (type == wxEVT_ENTER_WINDOW) {
        if (!m_enabled)
            return true;
        m_state = HasCapture() ? STATE_PUSH : STATE_OVER;
        UpdateBitmap();
    } else if (type == wxEVT_MOTION) {
        ShowHelp(m_longHelp);
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}

bool CMyBitmapButton::ProcessEvent(wxEvent& event)
{
    if (event.IsKindOf(wxCLASSINFO(wxMouseEvent)))
        return ProcessMouse(static_cast<wxMouseEvent&>(event));
    if (event.GetEventType() == wxEVT_MOUSE_CAPTURE_LOST) {
        // Another window took the mouse: the press is over, and nothing is sent.
        m_state = STATE_NORMAL;
        UpdateBitmap();
        return true;
    }
    if (event.GetEventType() == wxEVT_UPDATE_UI) {
        if (wxGenericStaticBitmap::ProcessEvent(event))
            return true;
        wxWindow* frame = GetFrame();
        return frame && frame->GetEventHandler()->ProcessEvent(event);
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}
