// The HTML page beside a published movie: its text for a worked example, the transparent
// variant, escaped names, and a page that cannot be written.

#include "publish/HtmlPage.h"

#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quillo_test;

namespace {

// The page for /a/b/clip.swf in 0x12CD05 at 550 x 400, written out by hand piece by piece:
// every name and address escaped, script access limited to the page's own domain, the
// player's addresses over https.
std::string ClipPage(bool transparent)
{
    std::string page;
    page += "<HTML>\n<HEAD>\n";
    page += "<meta http-equiv=Content-Type content='text/html; charset=utf-8'>\n";
    page += "<TITLE>clip</TITLE>\n</HEAD>\n";
    page += "<BODY bgcolor='#12CD05'>\n";  // red 0x12, green 0xCD, blue 0x05
    page += "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n";
    page += "codebase='https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0'\n";
    page += " WIDTH='550' HEIGHT='400' id='clip'> \n";  // the size piece ends with a space
    page += "<PARAM NAME='movie' VALUE='./clip.swf'>\n";
    page += "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'>\n";
    page += "<PARAM NAME='bgcolor' VALUE='#12CD05' >\n";
    if (transparent)
        page += "<PARAM NAME='wmode' VALUE='transparent'>\n";
    // Two spaces before WIDTH (after allowScriptAccess, or after wmode) and two before NAME.
    page += "<EMBED src='./clip.swf' bgcolor='#12CD05' allowScriptAccess='sameDomain' ";
    page += transparent ? " wmode='transparent' WIDTH='550' HEIGHT='400' " : " WIDTH='550' HEIGHT='400' ";
    page += " NAME='clip'\n";
    page += " TYPE='application/x-shockwave-flash' PLUGINSPAGE='https://www.adobe.com/go/getflashplayer'></EMBED>\n";
    page += "</OBJECT>\n</BODY>\n</HTML>\n";
    return page;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::shared_ptr<CLuDocRoot> ClipRoot()
{
    auto root = std::make_shared<CLuDocRoot>();
    root->Set(NPropId::ip_BackColor, 0x05CD12);  // packed blue, green, red from the high byte down
    root->Set(NPropId::ip_PageSize_X, 550);
    root->Set(NPropId::ip_PageSize_Y, 400);
    return root;
}

TEST(HtmlPage, TheWorkedExampleIsWrittenBesideTheMovie)
{
    CScratchDir dir;
    const auto root = ClipRoot();
    std::vector<wxString> warnings;
    const wxString moviePath = (dir / "clip.swf").string();
    const wxString pagePath = CreateHTML(*root, moviePath, [&](const wxString& w) { warnings.push_back(w); });
    EXPECT_EQ(pagePath, (dir / "clip.html").string());
    EXPECT_EQ(ReadFile(dir / "clip.html"), ClipPage(false));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

TEST(HtmlPage, TheTransparentVariantAddsTheWindowMode)
{
    SHtmlPageLook look{0x12, 0xCD, 0x05, 550, 400, true};
    EXPECT_EQ(BuildHtmlPage(look, "clip"), ClipPage(true));
}

TEST(HtmlPage, NamesAreEscapedAndTheirAddressesPercentEncoded)
{
    const struct {
        const char* name;
        const char* text;     // as in the title, id and NAME
        const char* address;  // as in both movie addresses
    } cases[] = {
        {"a<b>", "a&lt;b&gt;", "./a%3Cb%3E.swf"},
        {"caf\xC3\xA9", "caf\xC3\xA9", "./caf%C3%A9.swf"},
        {"my clip", "my clip", "./my%20clip.swf"},
    };
    const SHtmlPageLook look{0, 0, 0, 10, 10, false};
    for (const auto& c : cases) {
        const std::string page = BuildHtmlPage(look, wxString::FromUTF8(c.name));
        const std::string text = c.text, address = c.address;
        EXPECT_NE(page.find("<TITLE>" + text + "</TITLE>"), std::string::npos) << c.name;
        EXPECT_NE(page.find("id='" + text + "'>"), std::string::npos) << c.name;
        EXPECT_NE(page.find(" NAME='" + text + "'\n"), std::string::npos) << c.name;
        EXPECT_NE(page.find("VALUE='" + address + "'"), std::string::npos) << c.name;
        EXPECT_NE(page.find("<EMBED src='" + address + "'"), std::string::npos) << c.name;
    }
}

TEST(HtmlPage, APageThatCannotBeWrittenLeavesNoFileAndIsReported)
{
    CScratchDir dir;
    std::ofstream(dir / "folder") << "a file, not a folder";
    const auto root = ClipRoot();
    std::vector<wxString> warnings;
    const wxString moviePath = (dir / "folder" / "clip.swf").string();
    const wxString pagePath = CreateHTML(*root, moviePath, [&](const wxString& w) { warnings.push_back(w); });
    EXPECT_EQ(pagePath, (dir / "folder" / "clip.html").string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(pagePath), wxString::npos);
}

}  // namespace
