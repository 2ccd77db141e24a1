// The displays the window tests run on: the test command's own and a test's display with a
// window manager. Neither repeats a held key. A synthetic key whose release a busy machine
// delays past the repeat delay would otherwise be typed again: one Ctrl+W closed the first
// document and then the second.

#include "support/DisplayKeys.h"
#include "support/WindowManagerDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace test_displays_gui_test {

using quillo_test::PressesOfAHeldKey;

// A key held past the display's repeat delay is heard once. The test command's display is this
// program's own, which an earlier program on it may have left repeating: left so, it repeats a
// held key, and once the step each test program takes as it starts has been taken, it does not.
TEST(TestDisplays, RepeatNoHeldKey)
{
    const char* own = std::getenv("DISPLAY");
    ASSERT_TRUE(own);
    ASSERT_TRUE(quillo_test::SetKeyRepeat(own, true));
    const std::optional<int> leftRepeating = PressesOfAHeldKey(own);
    ASSERT_TRUE(quillo_test::StopKeyRepeat(own));
    EXPECT_GT(leftRepeating.value_or(0), 1) << own << " left repeating";
    EXPECT_EQ(PressesOfAHeldKey(own), std::optional<int>(1)) << own;

    quillo_test::CWindowManagerDisplay managed;
    ASSERT_TRUE(managed.Ready()) << "Xvfb with openbox did not start";
    EXPECT_EQ(PressesOfAHeldKey(managed.Name()), std::optional<int>(1)) << managed.Name();
}

}  // namespace test_displays_gui_test
