// Text formatting through Boost.Format: positional and printf-style places, extra arguments
// ignored, non-ASCII text kept, a missing argument a programming error.

#include "toolbox/WxFormat.h"

#include <gtest/gtest.h>

using lulib::wx_format;

TEST(WxFormat, PositionalAndPrintfStyle)
{
    EXPECT_EQ(wx_format("%1% of %2%", 3, 7), "3 of 7");
    EXPECT_EQ(wx_format("%2% before %1%", 1, 2), "2 before 1");
    EXPECT_EQ(wx_format("%s(%d)", wxString("Page"), 2), "Page(2)");
    EXPECT_EQ(wx_format("#%02x%02x%02x", 255, 8, 0), "#ff0800");
    EXPECT_EQ(wx_format("%1% : %2%", 3, wxString("Untitled")), "3 : Untitled");
}

TEST(WxFormat, IgnoresExtraArguments)
{
    EXPECT_EQ(wx_format("%1%", 5, 6), "5");
    EXPECT_EQ(wx_format("%s", wxString("a"), wxString("b"), 3), "a");
}

TEST(WxFormat, KeepsNonAsciiText)
{
    const wxString name = wxString::FromUTF8(
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x98\x85");
    EXPECT_EQ(wx_format("%s(%d)", name, 2), name + "(2)");
}

TEST(WxFormat, MissingArgumentIsAProgrammingError)
{
    EXPECT_THROW(wx_format("%1% %2%", 1), boost::io::format_error);
}
