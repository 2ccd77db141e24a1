// The window-test programs' wait for the X display. Kept apart from the test entry point
// because X11's headers define macros (None, Bool, Status) that clash with GoogleTest's.

#include <X11/Xlib.h>
#include <unistd.h>

// A busy machine's X server can refuse a connection for a moment (every test program opens
// its own); wait a little for it rather than failing the whole program at start.
bool WaitForDisplay()
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            XCloseDisplay(display);
            return true;
        }
        usleep(250 * 1000);
    }
    return false;
}
