#pragma once
// The string table: every text the user reads, and the fixed words the program needs as data
// (names, extensions, folder names, patterns), each a constant wxString named by its row:
// NLocDependString::msg_e_failed. The rows and their texts are in StringTable.inc.
//
// The rows are constructed before any ordinary static initialiser of the program runs, so
// tables elsewhere may copy them while the program starts.

#include <wx/string.h>

namespace NLocDependString {

#define QSTR(id, text) extern const wxString id;
#include "resources/StringTable.inc"
#undef QSTR

}  // namespace NLocDependString
