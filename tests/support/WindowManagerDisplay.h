#pragma once
// A display of a test's own with a small window manager on it (Xvfb and openbox), for the
// checks that need one: maximised windows, centring by the manager, close-box requests. While
// it lives, DISPLAY names it, so the programs a test starts and the xdotool, wmctrl and xprop
// commands it runs all meet there; the test program's own toolkit connection stays where it was.

#include <string>
#include <sys/types.h>

namespace quillo_test {

class CWindowManagerDisplay {
public:
    // Starts the server on a free display number and the window manager on it, and waits until
    // the manager answers; Ready() tells whether that worked.
    explicit CWindowManagerDisplay(int width = 1280, int height = 1024);
    // Ends both and puts the previous DISPLAY back.
    ~CWindowManagerDisplay();
    CWindowManagerDisplay(const CWindowManagerDisplay&) = delete;
    CWindowManagerDisplay& operator=(const CWindowManagerDisplay&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Name() const { return m_name; }  // ":N"
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The window manager's close request for the window (its close box); it returns once the
    // manager has the request, not once the window is closed.
    static void RequestClose(unsigned long window);
    // Waits until the window manager and the program have handled what was sent (WaitQuiet of
    // QuilloLaunch.h); false when that did not come within the time.
    bool WaitQuiet(pid_t program, int milliseconds = 60000) const;
    // Whether the window manager shows the window maximised (both directions).
    static bool IsMaximised(unsigned long window);
    // The window's client area in screen coordinates.
    struct SRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static SRect Geometry(unsigned long window);

private:
    int m_width, m_height;
    pid_t m_server = -1, m_manager = -1;
    std::string m_name, m_previous;
    bool m_hadPrevious = false, m_ready = false;
};

}  // namespace quillo_test
