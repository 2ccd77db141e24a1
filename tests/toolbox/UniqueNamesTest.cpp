// Unique names: base and number split, ordering, and clashes renamed after the highest number in
// use, also past the largest int.

#include "toolbox/UniqueNames.h"

#include <gtest/gtest.h>
#include <vector>

using luwx::ModifyNamesToBeUniq;
using luwx::NModifyNamesToBeUniq::SObjName;

namespace {

wxArrayString Names(const std::vector<const char*>& texts)
{
    wxArrayString names;
    for (const char* t : texts)
        names.push_back(wxString::FromUTF8(t));
    return names;
}

struct SSplitCase {
    const char* text;
    const char* base;
    long long number;
};

}  // namespace

TEST(UniqueNames, SplitsNamesIntoBaseAndNumber)
{
    const SSplitCase cases[] = {
        {"Rect", "Rect", 1},
        {"Rect(3)", "Rect", 3},
        {"Rect (3)", "Rect", 3},
        {"Rect ( 3 )", "Rect", 3},
        {"Rect(3)  \t", "Rect", 3},  // trailing blanks go first
        {"Rect(1)", "Rect", 1},
        {"Rect(007)", "Rect", 7},
        {"Rect (0)", "Rect (0)", 1},  // 0 is no number: the name stays whole
        {"(3)", "Untitled", 3},       // an empty base reads as the unnamed word
        {"", "Untitled", 1},
        {"   ", "Untitled", 1},
        {"()", "()", 1},              // two characters are too short to hold a number
        {"Rect()", "Rect()", 1},      // no digits
        {"Rect(-3)", "Rect(-3)", 1},  // a sign is not a digit
        {"Rect3)", "Rect3)", 1},      // no opening bracket
        {"Rect(3 4)", "Rect(3 4)", 1},
        {"3)", "3)", 1},
        {"A(2)(3)", "A(2)", 3},
        {"Star  (12)", "Star", 12},
        {"rect(2)", "rect", 2},
        // Numbers too large to count on are not numbers.
        {"Rect(9999999999999999999)", "Rect(9999999999999999999)", 1},
        {"Rect(4294967296)", "Rect", 4294967296LL},
    };
    for (const auto& c : cases) {
        const SObjName name(wxString::FromUTF8(c.text));
        EXPECT_EQ(name.base, wxString::FromUTF8(c.base)) << c.text;
        EXPECT_EQ(name.number, c.number) << c.text;
    }
}

TEST(UniqueNames, WritesNumberOneAsTheBaseAlone)
{
    EXPECT_EQ(SObjName("Rect", 1).ToString(), "Rect");
    EXPECT_EQ(SObjName("Rect", 3).ToString(), "Rect(3)");
    EXPECT_EQ(SObjName("Rect (3)").ToString(), "Rect(3)");
    EXPECT_EQ(SObjName("Untitled", 2).ToString(), "Untitled(2)");
}

TEST(UniqueNames, OrdersByBaseThenNumberCaseSensitively)
{
    EXPECT_LT(SObjName("A", 9), SObjName("B", 1));
    EXPECT_LT(SObjName("B", 2), SObjName("B", 10));
    EXPECT_LT(SObjName("Rect", 5), SObjName("rect", 1));  // upper case sorts first
    EXPECT_FALSE(SObjName("Rect", 2) < SObjName("Rect", 2));
    EXPECT_FALSE(SObjName("Rect", 2) == SObjName("rect", 2));
}

TEST(UniqueNames, RenamesClashesAfterTheHighestNumberInUse)
{
    struct SCase {
        std::vector<const char*> toPlace;
        std::vector<const char*> present;
        std::vector<const char*> expected;
    };
    const SCase cases[] = {
        // Clashes among the new names themselves.
        {{"Rect", "Rect"}, {}, {"Rect", "Rect(2)"}},
        {{"Rect", "Rect", "Rect"}, {}, {"Rect", "Rect(2)", "Rect(3)"}},
        // Each new name counts from the highest present, and a free number is kept.
        {{"Star", "Star(2)", "Star"}, {"Star", "Star(3)"}, {"Star(4)", "Star(2)", "Star(5)"}},
        // Writing differs, name is the same: "Rect (3)" clashes with "Rect(3)".
        {{"Rect (3)"}, {"Rect(3)"}, {"Rect(4)"}},
        // Unchanged names keep their blanks.
        {{"Rect  ", "Oval (2) "}, {"Star"}, {"Rect  ", "Oval (2) "}},
        // Bases differ in case: no clash.
        {{"rect"}, {"Rect"}, {"rect"}},
        // A present "Rect(7)" raises the count even though "Rect" itself is free.
        {{"Rect", "Rect"}, {"Rect(7)"}, {"Rect", "Rect(8)"}},
        // Unnamed objects clash under the unnamed word.
        {{"", ""}, {}, {"", "Untitled(2)"}},
        {{"(2)"}, {"Untitled(2)"}, {"Untitled(3)"}},
        // "Rect (0)" is its own base.
        {{"Rect (0)"}, {"Rect (0)", "Rect(4)"}, {"Rect (0)(2)"}},
        {{}, {"Rect"}, {}},
    };
    for (const auto& c : cases) {
        wxArrayString names = Names(c.toPlace);
        ModifyNamesToBeUniq(names, Names(c.present));
        EXPECT_EQ(names, Names(c.expected)) << (c.toPlace.empty() ? "" : c.toPlace.front());
    }
}

TEST(UniqueNames, CountsOnPastTheLargestIntNumber)
{
    wxArrayString names = Names({"Rect", "Rect"});
    ModifyNamesToBeUniq(names, Names({"Rect", "Rect(2147483647)"}));
    EXPECT_EQ(names, Names({"Rect(2147483648)", "Rect(2147483649)"}));
}
