// What an X display does with a held key, for the tests of the test displays themselves. Kept
// apart from the tests because X11's headers define macros (None, Bool, Status) that must not
// reach the other test files compiled in one batch with them.
#pragma once

#include <optional>
#include <string>

namespace quillo_test {

// Whether the display repeats a held key (the X server's auto-repeat); nothing when it cannot
// be opened.
std::optional<bool> DisplayRepeatsKeys(const std::string& display);

}  // namespace quillo_test
