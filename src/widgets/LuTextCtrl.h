#pragma once
// The program's text box: Return and the keypad Enter always send the text-enter event, and
// deleting with Delete or Backspace counts as an edit even where nothing was removed.

#include <wx/textctrl.h>

namespace luwx {

class CLuTextCtrl : public wxTextCtrl {
public:
    CLuTextCtrl() = default;
    CLuTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    // Creation in two steps applies the same style rules as the full constructor: a single-line
    // box never scrolls (wxVSCROLL and wxHSCROLL are dropped, wxTE_NO_VSCROLL added), and every
    // box processes Enter.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyChar(wxKeyEvent& event);
    void MoveCaret(int arrow);

    wxDECLARE_EVENT_TABLE();
};

// The character codes that some keyboards deliver for the keypad Enter and the arrow keys,
// mapped to the toolkit's key codes (Return and the arrows); 0 for any other character. Codes
// typed with Control held are control characters (Ctrl+C is 3) and are never mapped.
int MapSpecialCharCode(const wxKeyEvent& event);

}  // namespace luwx
