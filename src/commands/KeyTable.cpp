#include "commands/KeyTable.h"

#include "model/services/CommandServices.h"

namespace NKeyTable {

namespace {

struct SKey {
    const char* name;
    int code;
};

// Plain data, so the table exists before any code runs.
constexpr SKey kKeys[kKeyCount] = {
    {"[Enter]", 13},    {"[SPACE]", 32}, {"[Left]", 1},   {"[Right]", 2},  {"[Up]", 14},       {"[Down]", 15},
    {"[Home]", 3},      {"[End]", 4},    {"[Insert]", 5}, {"[Delete]", 6}, {"[BackSpace]", 8}, {"[PageUp]", 16},
    {"[PageDown]", 17}, {"[Tab]", 18},   {"[Esc]", 19},   {"A", 65},       {"B", 66},          {"C", 67},
    {"D", 68},          {"E", 69},       {"F", 70},       {"G", 71},       {"H", 72},          {"I", 73},
    {"J", 74},          {"K", 75},       {"L", 76},       {"M", 77},       {"N", 78},          {"O", 79},
    {"P", 80},          {"Q", 81},       {"R", 82},       {"S", 83},       {"T", 84},          {"U", 85},
    {"V", 86},          {"W", 87},       {"X", 88},       {"Y", 89},       {"Z", 90},          {"1", 49},
    {"2", 50},          {"3", 51},       {"4", 52},       {"5", 53},       {"6", 54},          {"7", 55},
    {"8", 56},          {"9", 57},       {"0", 48},       {"#", 35},       {"*", 42},
};

}  // namespace

int KeyStringToCode(const wxString& name)
{
    for (const SKey& key : kKeys)
        if (name == key.name)
            return key.code;
    return 0;
}

int KeyCodeToIndex(int code)
{
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i].code == code)
            return i;
    return -1;
}

int KeyIndexToCode(int index)
{
    return index >= 0 && index < kKeyCount ? kKeys[index].code : -1;
}

wxString KeyCodeToName(int code)
{
    return KeyIndexToName(KeyCodeToIndex(code));
}

wxString KeyIndexToName(int index)
{
    return index >= 0 && index < kKeyCount ? wxString(kKeys[index].name) : wxString();
}

void InstallKeyNames()
{
    NLuCommand::SetKeyNameTable(&KeyCodeToName);
}

}  // namespace NKeyTable
