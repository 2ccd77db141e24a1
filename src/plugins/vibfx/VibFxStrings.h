#pragma once
// The texts of vibfx: its own table of wide strings (the module does not use the application's
// string table), made when the module is loaded, before any effect is asked for.

#include <string>

namespace NM0LocDependString {

#define M0STR(id, text) extern const std::wstring id;
#include "plugins/vibfx/VibFxStrings.inc"
#undef M0STR

}  // namespace NM0LocDependString
