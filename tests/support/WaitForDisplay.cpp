// The window-test programs' wait for the X display. Kept apart from the test entry point
// because X11's headers define macros (None, Bool, Status) that clash with GoogleTest's.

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
// The display is this program's from now on, and its keys do not repeat. The servers start
// without auto-repeat, but a display is shared by the test programs one after the other and
// something in an earlier one may have switched it on again. A synthetic key whose release a
// busy machine delays past the repeat delay would then be typed again.
bool WaitForDisplay()
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        if ((g_held = XOpenDisplay(nullptr))) {
            XAutoRepeatOff(g_held);
            XSync(g_held, False);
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
