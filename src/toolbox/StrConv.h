#pragma once
// Numbers from text, blank tests and the executable's location.

#include <wx/string.h>

namespace luwx {

// Decimal: leading white space, an optional sign, digits up to the first other character.
// 0 when there are no digits; values beyond int saturate at its limits.
int Atoi(const wxString& text);

// Like Atoi, but "0x"/"0X" after the sign selects base 16 (a leading 0 never means octal).
// The value of the longest valid prefix, 0 when there is none; values beyond int saturate.
int StrToInt(const wxString& text);

// The value of the longest prefix that reads as a number (C locale: '.' is the decimal
// point), 0 when there is none.
double StrToDouble(const wxString& text);

// True when the text is empty after trimming white space at both ends.
bool IsBlank(const wxString& text);

// Full path of the running executable; empty if the system will not tell.
wxString GetFullModuleName();

// The folder that holds the executable, with no trailing separator. Files shipped beside
// the program (extags, PresetSizes.txt, the plug-ins) are looked up here. The environment
// variable QUILLO_MODULE_DIR, when set, takes its place (tests point it at fixtures).
wxString GetModuleDir();

}  // namespace luwx
