#pragma once
// Small services around windows and dialogs: the application's message box, preparing a dialog
// for modal use, a window wide enough for its title, point/pixel conversion, freezing a window
// for a scope and string arrays.

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

class wxDialog;
class wxTopLevelWindow;

namespace luwx {

// Shows the toolkit's modal message box with the text and style flags, captioned with the
// application's name, and answers the toolkit's code (wxYES, wxNO, wxOK or wxCANCEL). Every
// document window is disabled while it is up.
int MessageBox(const wxString& text, long style = wxOK | wxCENTRE);

// Prepares a dialog before it is shown modally: with centre set it is first centred on the
// screen. Modal dialogs on this platform are movable as they are, so nothing else is needed.
// Does nothing for no dialog.
void LUModalDialogSetting(wxDialog* dialog, bool centre);

// The width at which a window's caption shows its whole title: window managers draw it in a
// bold face, with their buttons beside it (room for three of them on either side).
int TitleWidth(const wxTopLevelWindow& window);
// Widens the window and its least size to its title's width where they are narrower, so the
// caption is not cut short; a window as wide already is left as it is.
void FitToTitle(wxTopLevelWindow& window);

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
