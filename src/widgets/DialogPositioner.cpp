#include "widgets/DialogPositioner.h"

#include "toolbox/Seam.h"

#include <utility>
#include <wx/display.h>
#include <wx/window.h>

namespace NDialogPositioner {

namespace {

wxRect ToolkitDisplayAt(const wxPoint& point)
{
    const int index = wxDisplay::GetFromPoint(point);
    if (index == wxNOT_FOUND)
        return wxRect();
    return wxDisplay(static_cast<unsigned>(index)).GetGeometry();
}

lulib::TSeam<TDisplayLookup>& Lookup()
{
    static lulib::TSeam<TDisplayLookup> seam;
    return seam;
}

}  // namespace

TDisplayLookup SetDisplayLookup(TDisplayLookup lookup)
{
    return Lookup().Set(std::move(lookup));
}

wxRect GetMonitorWorkshSpace(const wxPoint& point)
{
    return Lookup().Get() ? Lookup().Get()(point) : ToolkitDisplayAt(point);
}

wxPoint PlaceBeside(const wxRect& anchor, const wxSize& window, const wxRect& display)
{
    const int x = anchor.x, y = anchor.y;
    const int right = anchor.x + anchor.width - 1;
    const int bottom = anchor.y + anchor.height - 1;
    const int w = window.x, h = window.y;
    const int displayRight = display.x + display.width - 1;
    const int displayBottom = display.y + display.height - 1;
    const wxPoint candidates[] = {
        {x, bottom},
        {x, y - h},
        {right - w, bottom},
        {right - w, y - h},
        {right, y},
        {right, bottom - h},
        {x - w, y},
        {x - w, bottom - h},
        {displayRight - w, bottom},
        {displayRight - w, y - h},
        {right, displayBottom - h},
        {x - w, displayBottom - h},
    };
    for (const wxPoint& corner : candidates) {
        if (display.Contains(corner) && display.Contains(wxPoint(corner.x + w - 1, corner.y + h - 1)))
            return corner;
    }
    return wxPoint(display.x + display.width / 2 - w / 2, display.y + display.height / 2 - h / 2);
}

void Position(wxWindow* window, const wxPoint& anchorPos, const wxSize& anchorSize)
{
    if (!window)
        return;
    wxRect display = GetMonitorWorkshSpace(anchorPos);
    const wxSize size = window->GetSize();
    if (display.width <= 0 || display.height <= 0) {
        display = wxGetClientDisplayRect();
        window->Move(display.x + display.width / 2 - size.x / 2, display.y + display.height / 2 - size.y / 2);
        return;
    }
    window->Move(PlaceBeside(wxRect(anchorPos, anchorSize), size, display));
}

}  // namespace NDialogPositioner
