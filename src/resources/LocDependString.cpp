#include "resources/LocDependString.h"

namespace NLocDependString {

// init_priority puts these constructors ahead of every static initialiser at the default
// priority, whatever the link order: start-up tables in other units copy rows (the Flash
// targets of the new-document dialog, the dynamic-text fonts and variable names). The texts
// are wide literals, so constructing a row needs nothing else to be initialised.
#define QSTR(id, text) __attribute__((init_priority(101))) const wxString id(L"" text);
#include "resources/StringTable.inc"
#undef QSTR

}  // namespace NLocDependString
