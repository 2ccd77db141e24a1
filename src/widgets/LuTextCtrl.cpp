#include "widgets/LuTextCtrl.h"

#include <algorithm>
#include <map>

namespace luwx {

namespace {

// Every box processes Enter. The flag is given at creation: this toolkit refuses to add it to
// a multi-line box afterwards.
long BoxStyle(long style)
{
    if (!(style & wxTE_MULTILINE))
        style = (style & ~(wxVSCROLL | wxHSCROLL)) | wxTE_NO_VSCROLL;
    return style | wxTE_PROCESS_ENTER;
}

}  // namespace

int MapSpecialCharCode(const wxKeyEvent& event)
{
    // Built on first use and kept for the whole run.
    static const std::map<int, int> keyMap = {
        {3, WXK_RETURN}, {28, WXK_LEFT}, {29, WXK_RIGHT}, {30, WXK_UP}, {31, WXK_DOWN},
    };
    const int code = event.GetKeyCode();
    if (code == WXK_NUMPAD_ENTER)
        return WXK_RETURN;
    if (event.RawControlDown() || event.ControlDown())
        return 0;
    const auto found = keyMap.find(code);
    return found == keyMap.end() ? 0 : found->second;
}

wxBEGIN_EVENT_TABLE(CLuTextCtrl, wxTextCtrl)
    EVT_KEY_DOWN(CLuTextCtrl::OnKeyDown)
    EVT_CHAR(CLuTextCtrl::OnKeyChar)
wxEND_EVENT_TABLE()

CLuTextCtrl::CLuTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                         long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, pos, size, style, validator, name);
}

bool CLuTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                         long style, const wxValidator& validator, const wxString& name)
{
    return wxTextCtrl::Create(parent, id, value, pos, size, BoxStyle(style), validator, name);
}

void CLuTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // The native box deletes by itself; the key still counts as an edit when there was nothing
    // to delete, so that a commit after it is not skipped.
    const int code = event.GetKeyCode();
    if (code == WXK_DELETE || code == WXK_BACK)
        MarkDirty();
    event.Skip();
}

void CLuTextCtrl::OnKeyChar(wxKeyEvent& event)
{
    const int mapped = MapSpecialCharCode(event);
    if (mapped == 0) {
        event.Skip();
        return;
    }
    MarkDirty();
    if (mapped != WXK_RETURN) {
        MoveCaret(mapped);
        return;
    }
    wxKeyEvent key(event);
    key.m_keyCode = WXK_RETURN;
    key.m_uniChar = WXK_RETURN;
    key.Skip(false);
    wxTextCtrl::OnChar(key);
}

void CLuTextCtrl::MoveCaret(int arrow)
{
    const long last = GetLastPosition();
    const long at = GetInsertionPoint();
    long x = 0, y = 0;
    switch (arrow) {
    case WXK_LEFT:
        SetInsertionPoint(at > 0 ? at - 1 : 0);
        break;
    case WXK_RIGHT:
        SetInsertionPoint(at < last ? at + 1 : last);
        break;
    case WXK_UP:
    case WXK_DOWN:
        // A line up or down keeping the column where the line is long enough; past the first
        // or last line (and in a single-line box) to the start or the end.
        if (IsMultiLine() && PositionToXY(at, &x, &y)) {
            const long line = arrow == WXK_UP ? y - 1 : y + 1;
            if (line >= 0 && line < GetNumberOfLines()) {
                const long column = std::min<long>(x, GetLineLength(line));
                SetInsertionPoint(XYToPosition(column, line));
                break;
            }
        }
        SetInsertionPoint(arrow == WXK_UP ? 0 : last);
        break;
    default:
        break;
    }
}

}  // namespace luwx
