// Text to numbers: hexadecimal, signs and the longest prefix, the C locale, and a character beyond
// U+10FFFF that once raised the toolkit's assertion now just ends the number.

#include "toolbox/StrConv.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace luwx;

TEST(StrToInt, ReadsHexSignsAndLongestPrefix)
{
    struct Case {
        const char* in;
        int out;
    };
    const Case cases[] = {
        {"  0x1F", 31},
        {"-0x10", -16},
        {"+0X1f", 31},
        {"010", 10},
        {"007", 7},
        {"12abc", 12},
        {"abc", 0},
        {"0x", 0},
        {"0xg", 0},
        {"", 0},
        {"-", 0},
        {"  -42 ", -42},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},  // beyond int: saturates, never wraps
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999999", 2147483647},
        {"0xFFFFFFFF", 2147483647},
        {"-0x80000000", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.in), c.out) << '"' << c.in << '"';
}

TEST(Atoi, IsDecimalOnly)
{
    EXPECT_EQ(Atoi(L" \t-17x"), -17);
    EXPECT_EQ(Atoi(L"0x1F"), 0);
    EXPECT_EQ(Atoi(L"+8"), 8);
    EXPECT_EQ(Atoi(L"z"), 0);
    EXPECT_EQ(Atoi(L"5000000000"), 2147483647);
}

namespace {
int& AssertCount()
{
    static int count = 0;
    return count;
}
}  // namespace

TEST(StrToDouble, ReadsLongestPrefixInCLocale)
{
    EXPECT_DOUBLE_EQ(StrToDouble("3.25"), 3.25);
    EXPECT_DOUBLE_EQ(StrToDouble("  -1.5e2kg"), -150);
    EXPECT_DOUBLE_EQ(StrToDouble("+.5"), 0.5);
    EXPECT_DOUBLE_EQ(StrToDouble("12,5"), 12);
    EXPECT_DOUBLE_EQ(StrToDouble("abc"), 0);
    EXPECT_DOUBLE_EQ(StrToDouble(""), 0);
    EXPECT_DOUBLE_EQ(StrToDouble("--1"), 0);
}

TEST(StrToDouble, CharactersThatAreNoCodePointEndTheNumberWithoutAnAssertion)
{
    // Text can hold values beyond U+10FFFF (a wide string from anywhere): they end the number
    // like any other character, and nothing asks the toolkit to convert them.
    int asserts = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++AssertCount(); });
    AssertCount() = 0;
    const wchar_t beyond = wchar_t(0x110000);
    struct SCase {
        std::wstring text;
        double value;
    } const cases[] = {
        {L"12" + std::wstring(1, beyond), 12},
        {L" -3.5e1" + std::wstring(1, beyond) + L"9", -35},
        {std::wstring(1, beyond) + L"5", 0},
        {L"7\u00e9" + std::wstring(1, beyond), 7},
    };
    for (const SCase& c : cases)
        EXPECT_DOUBLE_EQ(StrToDouble(wxString(c.text)), c.value);
    asserts = AssertCount();
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
}

TEST(IsBlank, TrimsWhiteSpace)
{
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\n"));
    EXPECT_FALSE(IsBlank(" a "));
}

TEST(ModulePath, PointsAtTheRunningExecutable)
{
    const wxString exe = GetFullModuleName();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(wxFileName::FileExists(exe));
    EXPECT_TRUE(exe.EndsWith("toolbox_tests"));
    EXPECT_EQ(GetModuleDir(), wxFileName(exe).GetPath());
}
