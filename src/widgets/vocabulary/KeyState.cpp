// Key state through the toolkit's query of the X server (the program runs GTK on X11).

#include "widgets/vocabulary/KeyState.h"

#include <wx/utils.h>

bool NKeyState::IsKeyHeld(wxKeyCode key)
{
    return wxGetKeyState(key);
}
