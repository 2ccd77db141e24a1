#pragma once
// The texts of boundfx: its own table of wide strings (the module does not use the
// application's string table), made when the module is loaded, and the fixed names of the
// four adjustable effects.

#include <string>

namespace NMMLocDependString {

#define BSTR(id, text) extern const std::wstring id;
#include "plugins/boundfx/BoundFxStrings.inc"
#undef BSTR

}  // namespace NMMLocDependString

namespace NLocDepends {

// The choice text of a direction ("Up", "Down", "Left" or "Right"): "from Up" for an appear
// effect, "to Up" for a disappear effect.
std::wstring DirString(const std::wstring& direction, bool appear);

namespace NBound {
// "Bound-in" or "Bound-out".
const wchar_t* Name(bool appear);
}  // namespace NBound

namespace NRadial {
// "Slide-in" or "Slide-out".
const wchar_t* Name(bool appear);
}  // namespace NRadial

}  // namespace NLocDepends
