/*
 * Wraps toolkit calls that need something set up or worked out around them. The message box holds
 * a window disabler while it runs, and the title functions measure the caption text to find a
 * least width. The public conversions feed the cached screen resolution to the functions in
 * detail, which do the arithmetic. The freeze class pairs its two calls through its constructor
 * and destructor.
 */
#include "toolbox/WindowUtils.h"

#include "resources/LocDependString.h"
#include "toolbox/Cast.h"
#include "toolbox/FrameWindowDisabler.h"

#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace luwx {

int MessageBox(const wxString& text, long style)
{
    CFrameWindowDisabler disabler;
    return wxMessageBox(text, NLocDependString::rs_quillo_app, style, nullptr);
}

void LUModalDialogSetting(wxDialog* dialog, bool centre)
{
    if (!dialog)
        return;
    if (centre)
        dialog->CentreOnScreen(wxBOTH);
}

int TitleWidth(const wxTopLevelWindow& window)
{
    const wxFont bold = window.GetFont().Bold();
    int width = 0, height = 0;
    window.GetTextExtent(window.GetTitle(), &width, &height, nullptr, nullptr, &bold);
    // Each button is taken to be as wide as the text is high: a title 100 wide and 20 high needs
    // 220.
    return width + 6 * height;
}

void FitToTitle(wxTopLevelWindow& window)
{
    const int width = TitleWidth(window);
    const wxSize least = window.GetMinSize();
    if (least.x >= width)
        return;
    window.SetMinSize(wxSize(width, least.y));
    window.SetSize(wxSize(std::max(width, window.GetSize().x), window.GetSize().y));
}

namespace detail {

namespace {

// Points per pixel: 72 / dots per inch, or 1 when the resolution is unknown.
double PointsPerPixel(int dotsPerInch)
{
    return dotsPerInch > 0 ? 72.0 / dotsPerInch : 1.0;
}

}  // namespace

int PixelFromPointAt(int points, int dotsPerInch)
{
    // At 96 dots per inch a pixel is 0.75 points, so 12 points become 16 pixels.
    return lulib::cast::nearest_cast<int>(points / PointsPerPixel(dotsPerInch));
}

int PointFromPixelAt(int pixels, int dotsPerInch)
{
    return lulib::cast::nearest_cast<int>(pixels * PointsPerPixel(dotsPerInch));
}

}  // namespace detail

namespace {

int ScreenDotsPerInch()
{
    static const int dpi = wxScreenDC().GetPPI().x;
    return dpi;
}

}  // namespace

int PixelFromPoint(int points)
{
    return detail::PixelFromPointAt(points, ScreenDotsPerInch());
}

int PointFromPixel(int pixels)
{
    return detail::PointFromPixelAt(pixels, ScreenDotsPerInch());
}

CFreezeAndThaw::CFreezeAndThaw(wxWindow* window) : m_window(window)
{
    if (window)
        window->Freeze();
}

CFreezeAndThaw::~CFreezeAndThaw()
{
    // The toolkit counts freezes, so with nested scopes on one window drawing resumes when the
    // last one ends.
    if (wxWindow* window = m_window.get())
        window->Thaw();
}

}  // namespace luwx
