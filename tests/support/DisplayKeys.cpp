#include "support/DisplayKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace quillo_test {

namespace {

// The window that hears the key: mapped, with the keyboard grabbed; gone with the object.
class CKeyWindow {
public:
    explicit CKeyWindow(::Display* display) : m_display(display)
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;  // a window manager leaves it as it is
        attributes.event_mask = KeyPressMask | KeyReleaseMask | StructureNotifyMask;
        m_window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        XMapWindow(display, m_window);
        XEvent event;
        do
            XWindowEvent(display, m_window, StructureNotifyMask, &event);
        while (event.type != MapNotify);
        m_grabbed = XGrabKeyboard(display, m_window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    }
    ~CKeyWindow()
    {
        if (m_grabbed)
            XUngrabKeyboard(m_display, CurrentTime);
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
    }
    CKeyWindow(const CKeyWindow&) = delete;
    CKeyWindow& operator=(const CKeyWindow&) = delete;

    bool Grabbed() const { return m_grabbed; }
    Window Id() const { return m_window; }

private:
    ::Display* m_display;
    Window m_window = 0;
    bool m_grabbed = false;
};

std::optional<int> PressesOnOpenDisplay(::Display* display)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        return std::nullopt;
    const KeyCode key = XKeysymToKeycode(display, XK_q);
    unsigned int delay = 0, interval = 0;
    if (!key || !XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval))
        return std::nullopt;
    CKeyWindow window(display);
    if (!window.Grabbed())
        return std::nullopt;
    // A repeat then comes as a press alone, and the one release is the key's own.
    Bool detectable = False;
    if (!XkbSetDetectableAutoRepeat(display, True, &detectable) || !detectable)
        return std::nullopt;
    const unsigned long hold = delay + 4 * interval;
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, hold);
    XFlush(display);
    int presses = 0;
    Time pressed = 0;
    for (;;) {
        XEvent heard;
        XWindowEvent(display, window.Id(), KeyPressMask | KeyReleaseMask, &heard);
        if (heard.type == KeyPress) {
            if (presses++ == 0)
                pressed = heard.xkey.time;
            continue;
        }
        if (presses > 0 && heard.xkey.time - pressed >= hold)
            return presses;
        return std::nullopt;
    }
}

}  // namespace

std::optional<int> PressesOfAHeldKey(const std::string& name)
{
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return std::nullopt;
    const std::optional<int> presses = PressesOnOpenDisplay(display);
    XCloseDisplay(display);
    return presses;
}

bool SetKeyRepeat(const std::string& name, bool on)
{
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    if (on)
        XAutoRepeatOn(display);
    else
        XAutoRepeatOff(display);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

bool StopKeyRepeat(const std::string& display)
{
    return SetKeyRepeat(display, false);
}

}  // namespace quillo_test
