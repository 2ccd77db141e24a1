#pragma once
// The program's spin control: a number box with up and down arrows that keeps track of whether
// its text was edited since it was last looked at, takes only number characters, and treats
// Tab as "done" (focus to the next control and, when asked for, the text-enter event).
//
// On this platform the toolkit's spin control is one native widget: its text part and its
// arrows are the control itself, so handlers meant for the text part go onto the control.

#include <wx/spinctrl.h>

namespace luwx {

class CLuSpinCtrl;

// Key handling of a spin control's text, pushed onto the control when it is created and taken
// off again when it is destroyed.
class CSpinTextEvtHandler : public wxEvtHandler {
public:
    explicit CSpinTextEvtHandler(CLuSpinCtrl* spin);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyChar(wxKeyEvent& event);

    CLuSpinCtrl* m_spin;  // not owned

    wxDECLARE_EVENT_TABLE();
};

class CLuSpinCtrl : public wxSpinCtrl {
public:
    CLuSpinCtrl() = default;
    // extra is accepted for the callers that pass an additional style word; it has no effect.
    CLuSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                const wxString& name = Name(), long extra = 0);
    ~CLuSpinCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                const wxString& name = Name(), long extra = 0);

    // The window name that the code making spin controls gives them.
    static wxString Name();

    // The text as shown, which may differ from the value while it is being edited.
    wxString GetStringValue() const;

    // Shows the number as text without selecting it and repaints at once; the text last seen by
    // IsModified stays as it was.
    void SetTextValueNoSel(int value);
    // The same, and the arrows step from the number.
    void SetValueNoSel(int value);

    // true marks the text as edited, false forgets the edits.
    void SetModified(bool modified);

    // True when the text was edited and differs from the text last seen. Otherwise the current
    // text becomes the text last seen and the answer is false; so an edit that restores the
    // text last seen counts as no change. A control not yet created answers true.
    bool IsModified();

    // Puts the handler in front of the text part's handlers, so that it receives the text
    // part's events, losing the focus included.
    void PushEventHandler(wxEvtHandler* handler);

private:
    friend class CSpinTextEvtHandler;

    bool HasTextPart() const { return GetHandle() != nullptr; }
    void MarkTextDirty();
    void SendTextEnter();

    void OnSpin(wxSpinEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    wxString m_lastText;
    bool m_dirty = false;
    CSpinTextEvtHandler* m_textHandler = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CLuSpinCtrl);
    wxDECLARE_EVENT_TABLE();
};

// Whether a typed character may go into a spin control's text: the digits, "+", "-" and ".".
bool IsSpinTextChar(wxUniChar c);

}  // namespace luwx
