// The HTML page beside a published movie: its text for a worked example, the transparent
// variant, escaped names, a page that cannot be written, and Ruffle's files written beside it.

#include "publish/html/HtmlPage.h"
#include "publish/preview/PreviewScheme.h"

#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "support/LinkedNames.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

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
    page += "<TITLE>clip</TITLE>\n";
    // Ruffle from the folder beside the page, playing at once with nothing over the movie,
    // drawn by its WebGL renderer, unless the site said otherwise.
    page +=
        "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = "
        "Object.assign({autoplay: 'on', unmuteOverlay: 'hidden', preferredRenderer: 'webgl'}, "
        "window.RufflePlayer.config);</script>\n";
    page += "<script src='ruffle/ruffle.js'></script>\n";
    page += "</HEAD>\n";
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

// The names in a folder, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The program's Ruffle files as a small stand-in folder (two scripts, a WebAssembly file and a
// read-me that does not ship), named to the page writer for the object's life.
class CProgramRuffle {
public:
    CProgramRuffle()
    {
        std::filesystem::create_directories(m_dir.Path());
        for (const char* name : {"ruffle.js", "core.ruffle.1.js", "player.wasm", "README.md"})
            std::ofstream(m_dir / name) << "program's " << name;
    }
    std::filesystem::path operator/(const std::string& name) const { return m_dir / name; }

private:
    CScratchDir m_dir;
    const NPreviewScheme::CScopedRuffleFolder m_installed{m_dir.Path().string()};
};

TEST(HtmlPage, TheWorkedExampleIsWrittenBesideTheMovieWithRuffleBesideIt)
{
    const CProgramRuffle ruffle;
    CScratchDir dir;
    const auto root = ClipRoot();
    std::vector<wxString> warnings;
    const wxString moviePath = (dir / "clip.swf").string();
    const wxString pagePath = CreateHTML(*root, moviePath, [&](const wxString& w) { warnings.push_back(w); });
    EXPECT_EQ(pagePath, (dir / "clip.html").string());
    EXPECT_EQ(ReadFile(dir / "clip.html"), ClipPage(false));
    EXPECT_TRUE(warnings.empty());
    // No temporary left; the scripts and the WebAssembly the page loads, not the read-me.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"clip.html", "ruffle"}));
    EXPECT_EQ(Names(dir / "ruffle"), (std::vector<std::string>{"core.ruffle.1.js", "player.wasm", "ruffle.js"}));
    EXPECT_EQ(ReadFile(dir / "ruffle" / "player.wasm"), "program's player.wasm");
}

// A file already beside the page is replaced only when it is older than the program's.
TEST(HtmlPage, RuffleFilesBesideThePageAreWrittenWhenMissingOrOlder)
{
    const CProgramRuffle ruffle;
    CScratchDir dir;
    std::filesystem::create_directories(dir / "ruffle");
    const auto programs = std::filesystem::last_write_time(ruffle / "ruffle.js");
    std::ofstream(dir / "ruffle" / "ruffle.js") << "an older one";
    std::filesystem::last_write_time(dir / "ruffle" / "ruffle.js", programs - std::chrono::hours(1));
    std::ofstream(dir / "ruffle" / "player.wasm") << "a newer one";
    std::filesystem::last_write_time(dir / "ruffle" / "player.wasm", programs + std::chrono::hours(1));

    EXPECT_TRUE(WriteRuffleBeside(dir.Path().string()));
    EXPECT_EQ(ReadFile(dir / "ruffle" / "ruffle.js"), "program's ruffle.js");
    EXPECT_EQ(ReadFile(dir / "ruffle" / "player.wasm"), "a newer one");
    EXPECT_EQ(ReadFile(dir / "ruffle" / "core.ruffle.1.js"), "program's core.ruffle.1.js");
}

// A link standing at the name of Ruffle's folder: one to a folder is written through and stays
// a link; one that leads nowhere or round in a loop is refused with the link's own reason (not
// the system's "File exists"), and nothing changes.
TEST(HtmlPage, ALinkAtTheRuffleFoldersNameIsWrittenThroughOrRefusedWithTheLinksReason)
{
    namespace fs = std::filesystem;
    const CProgramRuffle ruffle;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        // The reason of the refusal; empty: Ruffle's files land in the folder "players".
        wxString reason;
    } cases[] = {
        {"a link to a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "players");
             fs::create_directory_symlink("players", dir / "ruffle");
         },
         ""},
        {"a link to nothing", [](const fs::path& dir) { fs::create_symlink("gone/ruffle", dir / "ruffle"); },
         lulib::wx_format(NLocDependString::msg_e_link_leads_nowhere, "gone/ruffle")},
        {"links in a loop",
         [](const fs::path& dir) {
             fs::create_symlink("loop", dir / "ruffle");
             fs::create_symlink("ruffle", dir / "loop");
         },
         NLocDependString::msg_e_links_in_a_loop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        c.make(dir.Path());
        const auto before = Listing(dir.Path());
        wxString why;
        const bool written = WriteRuffleBeside(dir.Path().string(), &why);
        if (c.reason.empty()) {
            EXPECT_TRUE(written) << why;
            EXPECT_TRUE(fs::is_symlink(dir / "ruffle"));
            EXPECT_EQ(ReadFile(dir / "players" / "ruffle.js"), "program's ruffle.js");
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(why, lulib::wx_format(NLocDependString::msg_e_file_not_written, (dir / "ruffle").string(), c.reason));
        EXPECT_EQ(Listing(dir.Path()), before);
    }
}

TEST(HtmlPage, WithoutTheProgramsRuffleThePageIsWrittenAndTheMissingFolderReported)
{
    CScratchDir dir;
    const auto root = ClipRoot();
    std::vector<wxString> warnings;
    {
        const NPreviewScheme::CScopedRuffleFolder noRuffle((dir / "no ruffle").string());
        CreateHTML(*root, (dir / "clip.swf").string(), [&](const wxString& w) { warnings.push_back(w); });
    }
    EXPECT_EQ(ReadFile(dir / "clip.html"), ClipPage(false));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Can't write to [" + (dir / "ruffle").string() + "].");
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
    EXPECT_EQ(warnings, std::vector<wxString>{lulib::wx_format(NLocDependString::msg_e_failed_to_write_html, pagePath) +
                                              "\n" + std::strerror(ENOTDIR)});
}

// The page and Ruffle's files where links stand: written to the files the links name, the
// links kept; a link that leads nowhere refused with its reason.
TEST(HtmlPage, ThePageAndRuffleBesideItAreWrittenThroughLinks)
{
    const CProgramRuffle ruffle;
    const auto programs = std::filesystem::last_write_time(ruffle / "ruffle.js");
    const auto root = ClipRoot();
    for (const SLinkedName& c : LinkedNames()) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        c.make(dir.Path(), "clip.html");
        c.make(dir / "ruffle", "ruffle.js");
        const std::string landsIn = c.landsIn("ruffle.js");
        if (!landsIn.empty())  // an old copy, to be replaced
            std::filesystem::last_write_time(dir / "ruffle" / landsIn, programs - std::chrono::hours(1));
        const auto before = Listing(dir.Path());

        std::vector<wxString> warnings;
        CreateHTML(*root, (dir / "clip.swf").string(), [&](const wxString& w) { warnings.push_back(w); });
        wxString why;
        const bool ruffleWritten = WriteRuffleBeside(dir.Path().string(), &why);

        const auto after = Listing(dir.Path());
        for (const auto& [name, entry] : before)
            EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", entry) << name;
        for (const auto& entry : after)
            EXPECT_EQ(entry.first.find(".part-"), std::string::npos) << "left beside: " << entry.first;
        if (!landsIn.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings[0];
            EXPECT_EQ(ReadFile(dir / c.landsIn("clip.html")), ClipPage(false));
            EXPECT_TRUE(ruffleWritten) << why;
            EXPECT_EQ(ReadFile(dir / "ruffle" / landsIn), "program's ruffle.js");
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings[0].StartsWith(
                lulib::wx_format(NLocDependString::msg_e_failed_to_write_html, (dir / "clip.html").string())))
                << warnings[0];
            EXPECT_NE(warnings[0].utf8_string().find(c.reason("clip.html")), std::string::npos) << warnings[0];
            EXPECT_FALSE(ruffleWritten);
            EXPECT_TRUE(why.StartsWith("Could not write [" + (dir / "ruffle" / "ruffle.js").string() + "]: ")) << why;
            EXPECT_NE(why.utf8_string().find(c.reason("ruffle.js")), std::string::npos) << why;
        }
    }
}

}  // namespace
