#pragma once
// The keys that a page interaction can wait for: 53 rows of display name and key code, the
// code being the one a published movie's key-press condition carries (1 left, 2 right, 3 home,
// 4 end, 5 insert, 6 delete, 8 backspace, 13 enter, 14 up, 15 down, 16 page up, 17 page down,
// 18 tab, 19 escape, printable keys by their ASCII code). The interaction dialog lists the
// rows in table order.
//
// The model names key events through the global KeyCodeToString, which answers from the
// table that InstallKeyNames hands it. The application calls InstallKeyNames at start-up and
// tests call it in their set-up; nothing installs it behind their back.

#include <wx/string.h>

namespace NKeyTable {

constexpr int kKeyCount = 53;

// The code of the first row whose name is exactly the text, or 0.
int KeyStringToCode(const wxString& name);
// The row of the code, or -1.
int KeyCodeToIndex(int code);
// The code of the row, or -1 outside 0 ... 52.
int KeyIndexToCode(int index);
// The name of the first row with the code, or an empty text.
wxString KeyCodeToName(int code);
// The name of the row, or an empty text outside 0 ... 52.
wxString KeyIndexToName(int index);

// Makes the model's KeyCodeToString answer from this table.
void InstallKeyNames();

}  // namespace NKeyTable
