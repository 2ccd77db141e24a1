// The window-test programs' wait for the X display. Kept apart from the test entry point
// because X11's headers define macros (None, Bool, Status) that clash with GoogleTest's.

#include "support/DisplayKeys.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {
Display* g_held = nullptr;
}

// A busy machine's X server can refuse a connection for a moment (every test program opens
// its own); wait a little for it rather than failing the whole program at start. The
// connection that answered stays open until ReleaseDisplayWait: an X server that resets when
// its last client leaves refuses new connections while it resets, so closing it here would
// make the toolkit's own connection, a moment later, fail now and then.
//
// The display is this program's from now on, and its keys do not repeat (StopKeyRepeat): the
// servers start without auto-repeat, but something in an earlier test program on the display
// may have switched it on again.
bool WaitForDisplay()
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        if ((g_held = XOpenDisplay(nullptr))) {
            quillo_test::StopKeyRepeat(DisplayString(g_held));
            return true;
        }
        usleep(250 * 1000);
    }
    return false;
}

void ReleaseDisplayWait()
{
    if (g_held)
        XCloseDisplay(g_held);
    g_held = nullptr;
}
