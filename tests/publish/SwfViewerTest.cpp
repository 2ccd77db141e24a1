// The preview's files and rules without a window: what its scheme serves and refuses, where
// addresses go, the scale steps, the info text, the page and the frame-rate rewrite.

#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewer.h"
#include "swfplayer/HandMadeMovies.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <cmath>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace NPreviewScheme;
using quillo_test::handmade::Bytes;

namespace {

// Parent folders are made first, so the fixture can name nested files in whatever order it likes.
// An existing file is replaced, and binary mode puts the text on disk byte for byte.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Stream buffer iterators take the raw bytes without skipping white space. A file that cannot be
// opened reads as an empty Bytes, not as an error, so a missing file shows up as a failed
// comparison.
Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates the file, so a loop can put case after case at one path. The stream is a temporary
// that closes at the end of the statement, so the bytes are on disk before the code under test
// opens the file. The folder has to exist already.
void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Builds a small tree for ResolveRequest: "temp" is the served root with the movie and the preview
// folder in it, while "ruffle" and secret.txt lie beside that root. Most refused addresses point
// at files that do exist here, so a refusal shows a rule at work and not just a failed open.
class PreviewFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the folder name, one after the other.
        base = fs::temp_directory_path() / ("quillo-scheme-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same id may have left. create_symlink throws when
        // its link already exists, so a stale tree would stop the set-up.
        fs::remove_all(base);
        const fs::path root = base / "temp";
        WriteFile(root / "quillo-1.swf", "FWS movie");
        // Same folder and same type as the movie, so only its name sets it apart from the file
        // that is served.
        WriteFile(root / "other.swf", "FWS another movie");
        WriteFile(root / "quillo-preview-1" / "preview.html", "<HTML>");
        WriteFile(root / "quillo-preview-1" / "previewinfo.txt", "movie_path=../quillo-1.swf");
        WriteFile(root / "quillo-preview-1" / "images" / "back.jpg", "jpeg");
        // Present on disk, so its refusal comes from the type and not from a missing file.
        WriteFile(root / "quillo-preview-1" / "notes.doc", "not a page's file");
        WriteFile(base / "ruffle" / "ruffle.js", "js");
        WriteFile(base / "ruffle" / "72a2.wasm", "wasm");
        // Has ".js" in the middle of its name but ends in ".map": the last extension has to
        // decide.
        WriteFile(base / "ruffle" / "ruffle.js.map", "map");
        WriteFile(base / "secret.txt", "outside");
        // The link's own name ends in .txt, a type that is served from this folder, so only the
        // place it leads to can get it refused.
        fs::create_symlink(base / "secret.txt", root / "quillo-preview-1" / "link.txt");
        fs::create_symlink(root / "quillo-1.swf", root / "quillo-preview-1" / "movie-link.swf");
        // A relative target is resolved from the link's own folder, so this leads to
        // images/back.jpg and stays inside the preview folder.
        fs::create_symlink("back.jpg", root / "quillo-preview-1" / "images" / "inner.jpg");
        // previewFolder and movieName are plain names below root; ruffleFolder is a full path of
        // its own because it lies outside root.
        serving.root = wxString::FromUTF8(root.string());
        serving.previewFolder = "quillo-preview-1";
        serving.movieName = "quillo-1.swf";
        serving.ruffleFolder = wxString::FromUTF8((base / "ruffle").string());
    }
    // remove_all deletes the symbolic links themselves and does not follow them.
    void TearDown() override { fs::remove_all(base); }

    fs::path base;
    SServing serving;
};

// Each row goes through ResolveRequest on its own. Climbing rows hit real files: from
// temp/quillo-preview-1, two encoded ".." steps reach the base folder, where secret.txt lies.
// Escapes are decoded before names are compared, so quillo%2D1.swf is the movie quillo-1.swf, yet
// an encoded slash does not pass as a separator.
TEST_F(PreviewFolder, TheSchemeServesThePageRuffleAndTheMovieAndRefusesEverythingLeadingOut)
{
    struct SCase {
        const char* address;
        const char* type;  // null: refused
    };
    const SCase cases[] = {
        {"quillo-preview://local/quillo-preview-1/preview.html", "text/html; charset=utf-8"},
        {"quillo-preview://local/quillo-preview-1/preview.html?reload=1#top", "text/html; charset=utf-8"},
        {"quillo-preview://local/quillo-preview-1/previewinfo.txt", "text/plain; charset=utf-8"},
        {"quillo-preview://local/quillo-preview-1/images/back.jpg", "image/jpeg"},
        {"quillo-preview://local/ruffle/72a2.wasm", "application/wasm"},
        {"quillo-preview://local/ruffle/ruffle.js", "text/javascript; charset=utf-8"},
        {"quillo-preview://local/quillo-1.swf", "application/x-shockwave-flash"},
        {"quillo-preview://local/quillo%2D1.swf", "application/x-shockwave-flash"},
        // A link that stays inside the preview folder.
        {"quillo-preview://local/quillo-preview-1/images/inner.jpg", "image/jpeg"},
        // Out of the folder, however spelt.
        {"quillo-preview://local/quillo-preview-1/../other.swf", nullptr},
        {"quillo-preview://local/quillo-preview-1/%2e%2e/other.swf", nullptr},
        {"quillo-preview://local/quillo-preview-1/%2E%2E/%2E%2E/secret.txt", nullptr},
        {"quillo-preview://local/quillo-preview-1/.%2e/other.swf", nullptr},
        {"quillo-preview://local/quillo-preview-1%2F..%2Fother.swf", nullptr},
        {"quillo-preview://local/ruffle/../secret.txt", nullptr},
        {"quillo-preview://local/quillo-preview-1/./preview.html", nullptr},
        {"quillo-preview://local/quillo-preview-1/..%5Cother.swf", nullptr},
        // Absolute paths.
        {"quillo-preview://local//etc/passwd", nullptr},
        {"quillo-preview://local/%2Fetc%2Fpasswd", nullptr},
        // Links that lead out of the folder, even to the movie.
        {"quillo-preview://local/quillo-preview-1/link.txt", nullptr},
        {"quillo-preview://local/quillo-preview-1/movie-link.swf", nullptr},
        // Beside the movie, only the movie.
        {"quillo-preview://local/other.swf", nullptr},
        // Types the page has no use for, missing files, broken escapes, other hosts and schemes.
        {"quillo-preview://local/quillo-preview-1/notes.doc", nullptr},
        {"quillo-preview://local/ruffle/ruffle.js.map", nullptr},
        {"quillo-preview://local/quillo-preview-1/missing.html", nullptr},
        {"quillo-preview://local/quillo-preview-1/preview.htm%l", nullptr},
        {"quillo-preview://elsewhere/quillo-1.swf", nullptr},
        {"file:///etc/passwd", nullptr},
    };
    // The checks are EXPECT, so one wrong row does not hide the rows after it.
    for (const SCase& c : cases) {
        const SServedFile file = ResolveRequest(serving, c.address);
        if (c.type) {
            EXPECT_TRUE(file.Ok()) << c.address;
            EXPECT_EQ(file.mimeType, c.type) << c.address;
        } else {
            EXPECT_FALSE(file.Ok()) << c.address << " served " << file.path;
        }
    }
    // The served path has its links resolved, so the expected one is made canonical too; otherwise
    // the test would fail where the temporary folder is itself reached through a link.
    EXPECT_EQ(ResolveRequest(serving, "quillo-preview://local/quillo-1.swf").path,
              wxString::FromUTF8(fs::canonical(base / "temp" / "quillo-1.swf").string()));
}

// Between previews the kept player page still loads Ruffle: with no preview folder or movie
// only Ruffle's files are served, and nothing leading out of their folder.
TEST_F(PreviewFolder, WithoutAPreviewOnlyRufflesFilesAreServed)
{
    // Only ruffleFolder is set. The movie and the page still exist on disk and are served in the
    // test above, so their refusal here comes from the fields left at their defaults.
    SServing ruffleAlone;
    ruffleAlone.ruffleFolder = serving.ruffleFolder;
    EXPECT_EQ(ResolveRequest(ruffleAlone, "quillo-preview://local/ruffle/ruffle.js").mimeType,
              "text/javascript; charset=utf-8");
    EXPECT_EQ(ResolveRequest(ruffleAlone, "quillo-preview://local/ruffle/72a2.wasm").mimeType, "application/wasm");
    for (const char* refused : {"quillo-preview://local/ruffle/../secret.txt", "quillo-preview://local/quillo-1.swf",
                                "quillo-preview://local/quillo-preview-1/preview.html", "quillo-preview://local/"})
        EXPECT_FALSE(ResolveRequest(ruffleAlone, refused).Ok()) << refused;
}

// Slashes between segments stay, and characters within a segment are escaped: the space becomes
// %20, the ampersand %26, and the two UTF-8 bytes of the accented letter %C3%A9. The hex escape in
// the literal ends at the dot; a hex digit in that place would be read as part of it.
TEST(PreviewScheme, AddressesAreBuiltSegmentBySegmentWithEncodedCharacters)
{
    EXPECT_EQ(AddressOf("quillo-preview-1/preview.html"), "quillo-preview://local/quillo-preview-1/preview.html");
    EXPECT_EQ(AddressOf(wxString::FromUTF8("my movie/a&b\xC3\xA9.swf")),
              "quillo-preview://local/my%20movie/a%26b%C3%A9.swf");
}

// The scheme is compared whole and without regard to case, so "HTTPS" goes to the browser while
// "quillo-preview-evil" does not count as the preview's own. An address with no scheme, or with a
// space before it, is blocked, and of the about: pages listed only about:blank loads.
TEST(PreviewScheme, NavigationGoesByTheParsedScheme)
{
    struct SCase {
        const char* address;
        ENavigation expected;
    };
    const SCase cases[] = {
        {"quillo-preview://local/quillo-preview-1/preview.html", ENavigation::Load},
        {"QUILLO-PREVIEW://local/x.html", ENavigation::Load},
        {"about:blank", ENavigation::Load},
        {"http://example.com/", ENavigation::Browser},
        {"HTTPS://example.com/page", ENavigation::Browser},
        {"mailto:someone@example.com", ENavigation::Browser},
        {"file:///etc/passwd", ENavigation::Block},
        {"filex:whatever", ENavigation::Block},
        {"javascript:alert(1)", ENavigation::Block},
        {"data:text/html,<b>x</b>", ENavigation::Block},
        {"about:config", ENavigation::Block},
        {"quillo-preview-evil://local/x", ENavigation::Block},
        {" http://example.com/", ENavigation::Block},
        {"//example.com/", ENavigation::Block},
        {"", ENavigation::Block},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ClassifyNavigation(c.address), c.expected) << c.address;
}

// The encoding after the dot and the modifier after the @ are dropped and the underscore turns
// into a hyphen: ja_JP.UTF-8@cjk gives ja-JP. Names that are not language and country, such as C,
// POSIX or text with quotes, fall back to en-US.
TEST(PreviewScheme, TheWebEngineGetsARealLanguageEvenUnderTheCLocale)
{
    EXPECT_EQ(LanguageTagOf("C.UTF-8"), "en-US");
    EXPECT_EQ(LanguageTagOf("POSIX"), "en-US");
    EXPECT_EQ(LanguageTagOf(""), "en-US");
    EXPECT_EQ(LanguageTagOf("de_DE.UTF-8"), "de-DE");
    EXPECT_EQ(LanguageTagOf("ja_JP.UTF-8@cjk"), "ja-JP");
    EXPECT_EQ(LanguageTagOf("x'); alert(1); ('"), "en-US");
}

// A step fits when the scaled width is below the display's and the scaled height plus caption and
// bar is below its height; equality does not fit. So 640 wide on a display counted as 640 drops to
// 50, giving 320 x 200, and the window becomes 480 x 247 after the minimum width and the bar.
TEST(PreviewScale, TheLargestStepThatFitsIsTaken)
{
    struct SCase {
        wxSize movie;
        wxRect display;
        // Counts only in choosing the scale. The window size leaves it out: 300 + 47 = 347,
        // without the 22.
        int caption;
        int scale;
        wxSize dialog;
    };
    const SCase cases[] = {
        // Fits at full size; the web view is raised to 480 wide, the bar's 47 pixels added.
        {{400, 300}, {0, 0, 1280, 800}, 22, 100, {480, 347}},
        // At 50: 1000 < 1280 but 750 + 22 + 47 = 819 is not below 800; at 25: 500, 375 + 69.
        {{2000, 1500}, {0, 0, 1280, 800}, 22, 25, {500, 422}},
        // A display below 640 x 480 counts as 640 x 480: 600 < 640 and 400 + 69 < 480.
        {{600, 400}, {0, 0, 320, 240}, 22, 100, {600, 447}},
        {{640, 400}, {0, 0, 320, 240}, 22, 50, {480, 247}},
        // Nothing fits, not even 1 %.
        {{100000, 100000}, {0, 0, 1280, 800}, 22, 1, {1000, 1047}},
        // Width 481 x 100 = 48100 is the first that passes 480.
        {{481, 300}, {0, 0, 1280, 800}, 22, 100, {481, 347}},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CalcSwpPreviewScale(c.movie, c.display, c.caption), c.scale) << c.movie.x << "x" << c.movie.y;
        // Uses the expected scale, not the calculated one, so a wrong scale does not also show as
        // a wrong size.
        EXPECT_EQ(PreviewDialogSize(c.movie, c.scale), c.dialog) << c.movie.x << "x" << c.movie.y;
    }
}

// The override lasts as long as its object, hence the inner block. After it the height depends on
// where the test runs, so only a positive value can be asked for.
TEST(PreviewScale, AMissingCaptionHeightFallsBackToAUsualOne)
{
    {
        const CScopedPreviewCaptionHeight caption(22);
        EXPECT_EQ(PreviewCaptionHeight(), 22);
    }
    EXPECT_GT(PreviewCaptionHeight(), 0);
}

// The colour is written as a signed decimal: 0xFFFF0000 is 4294901760, less 2^32 gives -65536.
// Width and height are the movie's own, not multiplied by the scale: 2000 x 1500 stays so at 25.
// The ampersand in a name has to be escaped, or it would end the movie_path field.
TEST(PreviewInfo, TheInfoTextNamesTheMovieBesideTheFolderItsSizeColourScaleAndLoop)
{
    // Blue with full alpha: 0xFFFF0000 as a signed int.
    EXPECT_EQ(CSwfViewer::InfoText("quillo-1.swf", {400, 300}, static_cast<int>(0xFFFF0000u), 100, true),
              "movie_path=../quillo-1.swf&w=400&h=300&bgcol=-65536&scale=100&loop=1");
    EXPECT_EQ(CSwfViewer::InfoText("a&b c.swf", {2000, 1500}, 0x00FF00, 25, false),
              "movie_path=../a%26b%20c.swf&w=2000&h=1500&bgcol=65280&scale=25&loop=0");
}

// The colour's lowest byte is red, so 0x00CDAB12 is turned round to #12ABCD. The pieces are looked
// for separately: their order and whatever stands between them are not checked.
TEST(PreviewPage, ThePagePlaysThePlayerWithRuffleAtTheWindowSizeOnTheColour)
{
    // Red 0x12, green 0xAB, blue 0xCD: upper-case hex in the page.
    const std::string page = CSwfViewer::PreviewPage({480, 347}, 0x00CDAB12, wxString());
    const char* expected[] = {
        "<HTML>\n<HEAD>\n<meta http-equiv=Content-Type content='text/html; charset=utf-8'/>\n",
        "<script src='/ruffle/ruffle.js'></script>\n<base target='_self'>\n</HEAD>\n",
        // The window hears when the player has drawn.
        "document.addEventListener('loadeddata', ",
        "window.webkit.messageHandlers['quillo']; if (h) h.postMessage('first frame');",
        // Ruffle's own WebGL renderer draws it.
        "autoplay: 'on', preferredRenderer: 'webgl', backgroundColor: '#12ABCD', letterbox: 'on', "
        "allowScriptAccess: false, "
        "splashScreen: false, unmuteOverlay: 'hidden'",
        "<BODY bgcolor='#12ABCD' STYLE='margin: 0px;'>\n",
        "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n"
        "codebase='https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0'\n"
        " WIDTH='480' HEIGHT='347' id='preview'>\n"
        "<PARAM NAME='movie' VALUE='./preview.swf'>\n"
        "<PARAM NAME='bgcolor' VALUE='#12ABCD'> \n"
        "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'><EMBED src='./preview.swf' WIDTH='480' HEIGHT='347' "
        "NAME='preview'\n"
        "allowScriptAccess='sameDomain' bgcolor='#ffffff' \n"
        " TYPE='application/x-shockwave-flash' PLUGINSPAGE='https://www.adobe.com/go/getflashplayer'/>\n"
        "</OBJECT>\n</BODY>\n</HTML>\n",
    };
    for (const char* piece : expected)
        EXPECT_NE(page.find(piece), std::string::npos) << piece << "\nin\n" << page;
    // "always" is the allowScriptAccess value that lets a movie call the page's script whatever
    // its origin, so it must not appear anywhere in the page.
    EXPECT_EQ(page.find("always"), std::string::npos);
    // The https addresses above do not match this, as their "s" stands before the colon.
    EXPECT_EQ(page.find("http:"), std::string::npos);
    // Another movie's address is escaped for the attribute.
    EXPECT_NE(CSwfViewer::PreviewPage({480, 270}, 0, "../a'b.swf").find("VALUE='../a&#39;b.swf'"), std::string::npos);
}

// SetUp only chooses a name; each test writes the file itself. Removing a file that was never
// written is no error, so TearDown works after an early failure too.
class FrameRate : public ::testing::Test {
protected:
    void SetUp() override { path = fs::temp_directory_path() / ("quillo-rate-" + std::to_string(::getpid()) + ".swf"); }
    void TearDown() override { fs::remove(path); }
    fs::path path;
};

// The result is compared with the uncompressed movie in full, so the signature, the length field
// and the body are checked along with the rate.
TEST_F(FrameRate, ACompressedMovieComesOutUncompressedWithTheNewRate)
{
    using namespace quillo_test::handmade;
    const Bytes plain = RedStageBlueBox();
    WriteBytes(path, Compressed(plain));
    ASSERT_TRUE(CSwfViewer::ChangeViewerFramerate(wxString::FromUTF8(path.string()), 12.5f));
    // The stage RECT of 8000 x 6000 twips: 5 bits holding the width 14, then four 14-bit fields,
    // 61 bits in 8 bytes, so the rate's two bytes follow at 8 + 8 = 16: 12.5 is 0.5 x 256 = 128,
    // then 12.
    Bytes expected = plain;
    // The rate is an 8.8 fixed-point number stored low byte first, so the fraction comes before
    // the whole part.
    expected[16] = 128;
    expected[17] = 12;
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(ReadBytes(path).size(), plain.size());
}

// The fraction is cut off, not rounded: 0.976 x 256 = 249.856 gives 249. Not-a-number compares
// false with any bound, so it is a case of its own beside the negative rate, and it comes out as 0
// as well.
TEST_F(FrameRate, AnUncompressedMovieKeepsEverythingButItsRate)
{
    const Bytes plain = quillo_test::handmade::RedStageBlueBox();
    struct SCase {
        float rate;
        uint8_t fraction, whole;
    };
    // Rates the 8.8 field cannot hold are brought to its ends: 255 + 255/256 at most, 0 at least.
    const SCase cases[] = {
        {30.0f, 0, 30}, {23.976f, 249, 23}, {300.0f, 255, 255}, {-4.0f, 0, 0}, {std::nanf(""), 0, 0}};
    for (const SCase& c : cases) {
        // The call rewrites the file in place, so every round starts again from the untouched
        // movie.
        WriteBytes(path, plain);
        ASSERT_TRUE(CSwfViewer::ChangeViewerFramerate(wxString::FromUTF8(path.string()), c.rate));
        Bytes expected = plain;
        expected[16] = c.fraction;
        expected[17] = c.whole;
        EXPECT_EQ(ReadBytes(path), expected) << c.rate;
    }
}

// A refusal has to come before anything is written: the call returns false and the bytes on disk
// stay the same.
TEST_F(FrameRate, DamagedOrForeignFilesAreLeftAsTheyAre)
{
    using namespace quillo_test::handmade;
    Bytes truncated = Compressed(RedStageBlueBox());
    // Six bytes take away the four-byte checksum of the zlib body and the last two bytes of its
    // data, while the header still states the full length.
    truncated.resize(truncated.size() - 6);
    // Besides the cut movie: a foreign signature, a file shorter than the 8-byte header, and a
    // length field of 0xFFFFFFFF with only two bytes of body behind it. That length must not be
    // believed before the data bears it out.
    const Bytes cases[] = {
        truncated,
        Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0},
        Bytes{'F', 'W', 'S'},
        // A header claiming 4 GB.
        Bytes{'C', 'W', 'S', 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x78, 0x9C},
    };
    for (const Bytes& bytes : cases) {
        WriteBytes(path, bytes);
        EXPECT_FALSE(CSwfViewer::ChangeViewerFramerate(wxString::FromUTF8(path.string()), 12.0f));
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    // A file that does not exist gives false as well, though its folder is there.
    EXPECT_FALSE(
        CSwfViewer::ChangeViewerFramerate(wxString::FromUTF8((path.parent_path() / "missing.swf").string()), 12));
}

}  // namespace
