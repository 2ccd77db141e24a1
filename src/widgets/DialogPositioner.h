#pragma once
// Places a dialog beside the control that opened it, inside the display that holds the
// control: below or above it first, then beside it, then against the display's edges, and
// centred on that display when nothing fits.

#include "toolbox/Seam.h"

#include <functional>
#include <wx/gdicmn.h>

class wxWindow;

namespace NDialogPositioner {

// The whole rectangle of the display that contains the point, or (0, 0, 0, 0) when none does.
wxRect GetMonitorWorkshSpace(const wxPoint& point);

// Moves the window next to the anchor rectangle (its top-left point and size); the window's
// size stays. When no display contains the anchor point, the window is centred in the
// toolkit's client display area.
void Position(wxWindow* window, const wxPoint& anchorPos, const wxSize& anchorSize);

// The top-left corner Position chooses for a window of that size beside the anchor on that
// display.
wxPoint PlaceBeside(const wxRect& anchor, const wxSize& window, const wxRect& display);

// Where display rectangles come from: the toolkit's displays unless a test installs its own
// lookup. Answers the lookup it replaced; an empty one restores the toolkit's.
using TDisplayLookup = std::function<wxRect(const wxPoint&)>;
TDisplayLookup SetDisplayLookup(TDisplayLookup lookup);
using CScopedDisplayLookup = lulib::TScopedSeam<TDisplayLookup, &SetDisplayLookup>;

}  // namespace NDialogPositioner
