#pragma once
// The wheel over a scrolled pane scrolls the pane, over the fields in it too. A field (a spin
// box, a combo box, a text box) takes the wheel for itself only while it has the keyboard
// focus, that is once the user has clicked or tabbed into it: the platform's spin boxes and
// combo boxes would otherwise change their value under a pointer that merely passes over them
// on its way down the pane.

#include <wx/event.h>
#include <wx/window.h>

namespace luwx {

// Scrolls the pane (a scrolled window; anything else is left alone) by the wheel's turn:
// three lines of the pane's text a notch, the way the event's axis says, never past either
// end. Answers whether the pane scrolls that way at all.
bool ScrollByWheel(wxWindow* pane, const wxMouseEvent& event);

// Whether the field, or a window inside it, has the keyboard focus.
bool FieldHasFocus(const wxWindow* field);

// Makes every window inside the pane hand the wheel to the pane while it has no focus, and the
// pane itself scroll by the wheel. Call it again once windows have been added to the pane; a
// window already handing on is not bound twice.
void PassWheelToPane(wxWindow* pane);

}  // namespace luwx
