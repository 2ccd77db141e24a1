#pragma once
// The smallest size at which the platform's own control can draw itself. A control given less
// (a notebook narrower than its tabs and arrows, an entry lower than its frame) is drawn cut and
// makes GTK complain on the standard error; the toolkit's best size does not always know it.

#include <wx/gdicmn.h>

class wxWindow;

namespace NNativeMinSize {

// The platform control's minimum request; (0, 0) where the platform does not tell.
wxSize Of(wxWindow* window);
// The least length of the window's vertical scroll bar (a scrolled window lower than that
// cannot draw it); 0 when the window has none or the platform does not tell.
int VerticalScrollBarLength(wxWindow* window);
// Raises the window's minimum size to at least its native minimum, each direction on its own,
// and answers the new minimum.
wxSize Keep(wxWindow* window);

}  // namespace NNativeMinSize
