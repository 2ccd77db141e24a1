#include "support/DisplayKeys.h"

#include <X11/Xlib.h>

namespace quillo_test {

std::optional<bool> DisplayRepeatsKeys(const std::string& name)
{
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return std::nullopt;
    XKeyboardState state;
    XGetKeyboardControl(display, &state);
    XCloseDisplay(display);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

}  // namespace quillo_test
