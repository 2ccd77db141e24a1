#pragma once
// The state of a key as the window system holds it right now, read at the moment of asking
// rather than tracked from key events. The stage, the timeline and the material lists all ask
// here whether the space bar is held (it suspends presses and drags), so none of them keeps a
// key tracker of its own.

#include <wx/defs.h>

namespace NKeyState {
// Whether the key (a wxKeyCode such as WXK_SPACE or WXK_CONTROL) is down.
bool IsKeyHeld(wxKeyCode key);
// Whether the space bar is down.
inline bool IsSpaceHeld()
{
    return IsKeyHeld(WXK_SPACE);
}
}  // namespace NKeyState
