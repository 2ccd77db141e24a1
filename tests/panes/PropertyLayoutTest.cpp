// How the property panel breaks its captions, units and check-box texts to its width: after
// spaces and slashes, between letters only for a word wider than the width, never leaving
// anything out.

#include "panes/PropertyLayout.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

namespace {

// Every letter 10 pixels wide.
int TenEach(const wxString& text)
{
    return static_cast<int>(text.length()) * 10;
}

TEST(PropertyLayout, TextsBreakAfterSpacesAndSlashesAndLongWordsBetweenLetters)
{
    struct Case {
        const char* text;
        int width;
        const char* lines;
    } cases[] = {
        {"Title :", 200, "Title :"},
        {"Width of Page :", 80, "Width of\nPage :"},
        {"The number of frames per exposure :", 100, "The number\nof frames\nper\nexposure :"},
        {"frames/second", 70, "frames/\nsecond"},
        {"frames/second", 130, "frames/second"},
        // A word wider than the width alone goes over as many lines as it needs.
        {"Transparency", 50, "Trans\nparen\ncy"},
        {"a Transparency", 50, "a\nTrans\nparen\ncy"},
        // Not even one letter fits: one letter a line.
        {"ab", 5, "a\nb"},
        {"", 50, ""},
    };
    for (const Case& c : cases) {
        const wxString lines = NPropertyLayout::WrapText(c.text, c.width, TenEach);
        EXPECT_EQ(lines, wxString(c.lines)) << c.text << " in " << c.width;
        wxString joined;
        for (const wxString& line : wxSplit(lines, '\n', '\0')) {
            if (c.width >= 10) {
                EXPECT_LE(TenEach(line), c.width) << "line '" << line << "' of " << c.text;
            }
            joined += line;
        }
        wxString unbroken(c.text);
        unbroken.Replace(" ", "");
        joined.Replace(" ", "");
        EXPECT_EQ(joined, unbroken) << "nothing of " << c.text << " is left out";
    }
}

TEST(PropertyLayout, TheWidestWordIsMeasuredWithoutItsSpace)
{
    struct Case {
        const char* text;
        int widest;
    } cases[] = {
        {"Background Color :", 100},
        {"frames/second", 70},
        {"a b", 10},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NPropertyLayout::WidestWord(c.text, TenEach), c.widest) << c.text;
}

}  // namespace
