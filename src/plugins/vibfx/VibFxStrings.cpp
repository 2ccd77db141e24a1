#include "plugins/vibfx/VibFxStrings.h"

namespace NM0LocDependString {

#define M0STR(id, text) const std::wstring id = text;
#include "plugins/vibfx/VibFxStrings.inc"
#undef M0STR

}  // namespace NM0LocDependString
