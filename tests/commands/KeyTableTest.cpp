// The key table of page interactions: names and codes by row, lookups outside the table, and
// the model naming key events once the table is installed.

#include "commands/KeyTable.h"
#include "model/services/CommandServices.h"
#include "model/units/ScriptUnitObj.h"

#include <gtest/gtest.h>

namespace {

using namespace NKeyTable;

struct SRow {
    int index;
    const char* name;
    int code;
};

// Rows from the table's both ends, the arrows and the printable keys.
const SRow kRows[] = {
    {0, "[Enter]", 13}, {1, "[SPACE]", 32}, {2, "[Left]", 1}, {3, "[Right]", 2},
    {4, "[Up]", 14},    {5, "[Down]", 15},  {6, "[Home]", 3}, {10, "[BackSpace]", 8},
    {14, "[Esc]", 19},  {15, "A", 65},      {40, "Z", 90},    {41, "1", 49},
    {49, "9", 57},      {50, "0", 48},      {51, "#", 35},    {52, "*", 42},
};

TEST(KeyTable, EachRowMapsItsIndexNameAndCodeBothWays)
{
    for (const SRow& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyIndexToCode(row.index), row.code);
        EXPECT_EQ(KeyCodeToIndex(row.code), row.index);
        EXPECT_EQ(KeyStringToCode(row.name), row.code);
        EXPECT_EQ(KeyCodeToName(row.code), row.name);
        EXPECT_EQ(KeyIndexToName(row.index), row.name);
    }
}

TEST(KeyTable, LookupsOutsideTheTableAnswerNothing)
{
    EXPECT_EQ(KeyIndexToCode(53), -1);
    EXPECT_EQ(KeyIndexToCode(-1), -1);
    EXPECT_EQ(KeyIndexToName(53), "");
    // Names match exactly: no case folding, no trimming.
    for (const char* name : {"a", "[enter]", "A ", "Enter", ""})
        EXPECT_EQ(KeyStringToCode(name), 0) << name;
    // 7 lies between the named control keys, 97 is a lower-case letter.
    for (int code : {7, 97, 0, -1}) {
        EXPECT_EQ(KeyCodeToIndex(code), -1) << code;
        EXPECT_EQ(KeyCodeToName(code), "") << code;
    }
}

TEST(KeyTable, InstalledTableNamesTheModelsKeyEvents)
{
    {
        const NLuCommand::CScopedKeyNameTable keyNames(nullptr);
        InstallKeyNames();
        EXPECT_EQ(KeyCodeToString(15), "[Down]");
        EXPECT_EQ(NScriptUnitObj::SScriptEvent::OnKey(65, "").ToStringCore(), "Pressed 'A' on keyboard");
        EXPECT_EQ(KeyCodeToString(7), "");
    }
    EXPECT_EQ(KeyCodeToString(15), "");
}

}  // namespace
