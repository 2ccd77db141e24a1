// The displays the window tests run on: the test command's own and a test's display with a
// window manager. Neither repeats a held key. A synthetic key whose release a busy machine
// delays past the repeat delay would otherwise be typed again: one Ctrl+W closed the first
// document and then the second.

#include "support/WindowManagerDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include <X11/Xlib.h>

namespace test_displays_gui_test {

namespace {

// Whether the display repeats held keys; nothing when it cannot be opened.
std::optional<bool> RepeatsKeys(const std::string& name)
{
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return std::nullopt;
    XKeyboardState state;
    XGetKeyboardControl(display, &state);
    XCloseDisplay(display);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

}  // namespace

TEST(TestDisplays, RepeatNoHeldKey)
{
    const char* own = std::getenv("DISPLAY");
    ASSERT_TRUE(own);
    EXPECT_EQ(RepeatsKeys(own), std::optional<bool>(false)) << own;

    quillo_test::CWindowManagerDisplay managed;
    ASSERT_TRUE(managed.Ready()) << "Xvfb with openbox did not start";
    EXPECT_EQ(RepeatsKeys(managed.Name()), std::optional<bool>(false)) << managed.Name();
}

}  // namespace test_displays_gui_test
