#include "widgets/LuSpinCtrl.h"

#include "widgets/LuTextCtrl.h"

#include <wx/utils.h>
#include <wx/validate.h>

wxIMPLEMENT_DYNAMIC_CLASS(luwx::CLuSpinCtrl, wxSpinCtrl);

namespace luwx {

bool IsSpinTextChar(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// ---- CSpinTextEvtHandler ----

wxBEGIN_EVENT_TABLE(CSpinTextEvtHandler, wxEvtHandler)
    EVT_KEY_DOWN(CSpinTextEvtHandler::OnKeyDown)
    EVT_CHAR(CSpinTextEvtHandler::OnKeyChar)
wxEND_EVENT_TABLE()

CSpinTextEvtHandler::CSpinTextEvtHandler(CLuSpinCtrl* spin) : m_spin(spin) {}

void CSpinTextEvtHandler::OnKeyDown(wxKeyEvent& event)
{
    // Every key counts as an edit; the native text deletes with Delete and Backspace by itself.
    if (m_spin && m_spin->HasTextPart())
        m_spin->MarkTextDirty();
    event.Skip();
}

void CSpinTextEvtHandler::OnKeyChar(wxKeyEvent& event)
{
    if (!m_spin || !m_spin->HasTextPart()) {
        event.Skip();
        return;
    }
    m_spin->MarkTextDirty();

    if (event.GetKeyCode() == WXK_TAB) {
        // Tab ends the edit: the focus moves on among the control's siblings, and a control
        // that processes Enter reports the end of the edit as if Return had been pressed.
        // The event is sent directly: the native Return handling would press the dialog's
        // default button instead.
        m_spin->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        if (m_spin->HasFlag(wxTE_PROCESS_ENTER))
            m_spin->SendTextEnter();
        return;
    }
    if (MapSpecialCharCode(event) == WXK_RETURN) {
        wxKeyEvent key(event);
        key.m_keyCode = WXK_RETURN;
        key.m_uniChar = WXK_RETURN;
        key.Skip(false);
        m_spin->OnChar(key);
        return;
    }
    // Typed characters other than those of a number are refused, as a text validator would
    // (control characters pass). A validator is not used because the dialogs put their own
    // validators on the control.
    const wxUniChar c = event.GetUnicodeKey();
    if (c != WXK_NONE && c >= WXK_SPACE && c != WXK_DELETE && !IsSpinTextChar(c)) {
        if (!wxValidator::IsSilent())
            wxBell();
        return;
    }
    event.Skip();
}

// ---- CLuSpinCtrl ----

wxBEGIN_EVENT_TABLE(CLuSpinCtrl, wxSpinCtrl)
    EVT_SPINCTRL(wxID_ANY, CLuSpinCtrl::OnSpin)
    EVT_KILL_FOCUS(CLuSpinCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

CLuSpinCtrl::CLuSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                         long style, int min, int max, int initial, const wxString& name, long extra)
{
    Create(parent, id, value, pos, size, style, min, max, initial, name, extra);
}

bool CLuSpinCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                         long style, int min, int max, int initial, const wxString& name, long /*extra*/)
{
    if (!wxSpinCtrl::Create(parent, id, value, pos, size, style, min, max, initial, name))
        return false;
    if (!HasTextPart())
        return true;
    m_textHandler = new CSpinTextEvtHandler(this);
    wxSpinCtrl::PushEventHandler(m_textHandler);
    return true;
}

CLuSpinCtrl::~CLuSpinCtrl()
{
    // The window must carry no pushed handler of its own when it goes; handlers pushed by
    // others after this one may still sit in front of it, so it is taken out of the middle.
    if (m_textHandler) {
        RemoveEventHandler(m_textHandler);
        delete m_textHandler;
    }
}

wxString CLuSpinCtrl::Name()
{
    return "CLuSpinCtrl";
}

wxString CLuSpinCtrl::GetStringValue() const
{
    return HasTextPart() ? GetTextValue() : wxString();
}

void CLuSpinCtrl::SetTextValueNoSel(int value)
{
    wxSpinCtrl::SetValue(wxString::Format("%d", value));
    const long end = static_cast<long>(GetTextValue().length());
    SetSelection(end, end);
    Refresh();
    Update();
}

void CLuSpinCtrl::SetValueNoSel(int value)
{
    SetTextValueNoSel(value);
    wxSpinCtrl::SetValue(value);
}

void CLuSpinCtrl::SetModified(bool modified)
{
    if (HasTextPart())
        m_dirty = modified;
}

bool CLuSpinCtrl::IsModified()
{
    if (!HasTextPart())
        return true;
    const wxString text = GetTextValue();
    if (m_dirty && text != m_lastText)
        return true;
    m_lastText = text;
    return false;
}

void CLuSpinCtrl::PushEventHandler(wxEvtHandler* handler)
{
    wxSpinCtrl::PushEventHandler(handler);
}

void CLuSpinCtrl::MarkTextDirty()
{
    m_dirty = true;
}

void CLuSpinCtrl::SendTextEnter()
{
    wxCommandEvent event(wxEVT_TEXT_ENTER, GetId());
    event.SetEventObject(this);
    event.SetString(GetTextValue());
    HandleWindowEvent(event);
}

void CLuSpinCtrl::OnSpin(wxSpinEvent&)
{
    // The value changed by the arrows (or by the text being taken when the control loses the
    // focus): that is an edit. The native arrows give the control the focus themselves; taking
    // it here would pull it back from wherever it was just moved. The event ends here: the
    // parent learns of the change when the edit is committed.
    if (HasTextPart())
        MarkTextDirty();
}

void CLuSpinCtrl::OnKillFocus(wxFocusEvent&)
{
    // Ends here; handlers pushed in front of the control have seen it already.
}

}  // namespace luwx
