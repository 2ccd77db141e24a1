// What an X display does with a held key, for the tests of the test displays themselves. Kept
// apart from the tests because X11's headers define macros (None, Bool, Status) that must not
// reach the other test files compiled in one batch with them.
#pragma once

#include <optional>
#include <string>

namespace quillo_test {

// How many presses a window of the display hears while one key is held down past the display's
// repeat delay and four of its repeat intervals: 1 on a display that repeats no held key, more
// on one that does. The key is pressed and released through the display's test extension (the
// release held back by the server itself) while a window of this call's own grabs the keyboard,
// so that no other program hears it. Nothing when the display cannot be opened, the keyboard
// not grabbed, or the release came before the key was held that long.
std::optional<int> PressesOfAHeldKey(const std::string& display);

// Switches the display's key auto-repeat on or off, for every program on it. False when the
// display cannot be opened.
bool SetKeyRepeat(const std::string& display, bool on);

// What a window-test program does to its display as it starts (WaitForDisplay.cpp): the
// display is shared by the test programs one after the other, and an earlier one may have left
// it repeating held keys; a synthetic key whose release a busy machine delays past the repeat
// delay would then be typed again. Switches the repeat off; false when the display cannot be
// opened.
bool StopKeyRepeat(const std::string& display);

}  // namespace quillo_test
