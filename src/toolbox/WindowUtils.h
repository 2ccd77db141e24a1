#pragma once
// Small services around windows and dialogs: the application's message box, preparing a dialog
// for modal use, point/pixel conversion, freezing a window for a scope and string arrays.

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

class wxDialog;

namespace luwx {

// Shows the toolkit's modal message box with the text and style flags, captioned with the
// application's name, and answers the toolkit's code (wxYES, wxNO, wxOK or wxCANCEL). Every
// document window is disabled while it is up.
int MessageBox(const wxString& text, long style = wxOK | wxCENTRE);

// Prepares a dialog before it is shown modally: with centre set it is first centred on the
// screen. Modal dialogs on this platform are movable as they are, so nothing else is needed.
// Does nothing for no dialog.
void LUModalDialogSetting(wxDialog* dialog, bool centre);

// Font points to screen pixels and back, rounded to the nearest integer. The screen's
// horizontal resolution is measured once, on first use; a screen that reports none counts as
// 72 dots per inch.
int PixelFromPoint(int points);
int PointFromPixel(int pixels);

namespace detail {
// The same conversions at a given resolution.
int PixelFromPointAt(int points, int dotsPerInch);
int PointFromPixelAt(int pixels, int dotsPerInch);
}  // namespace detail

// Freezes a window's drawing for its lifetime (none given: does nothing). A window destroyed
// meanwhile is not touched again.
class CFreezeAndThaw {
public:
    explicit CFreezeAndThaw(wxWindow* window);
    virtual ~CFreezeAndThaw();

    CFreezeAndThaw(const CFreezeAndThaw&) = delete;
    CFreezeAndThaw& operator=(const CFreezeAndThaw&) = delete;

private:
    wxWeakRef<wxWindow> m_window;
};

// A string array of the given texts in order.
template <class... Texts>
wxArrayString ArrayStringMaker(const Texts&... texts)
{
    wxArrayString array;
    array.reserve(sizeof...(Texts));
    (array.push_back(wxString(texts)), ...);
    return array;
}

}  // namespace luwx
