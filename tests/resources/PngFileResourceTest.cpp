// The embedded pictures: every accessor gives a valid picture of its size, sets give nothing
// outside their range and decode lazily, copies share pixels, bad bytes give an invalid image;
// the generators make the same bytes every time.
#include "resources/embedded/PngFileResource.h"
#include "support/TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <wx/mstream.h>

namespace png_file_resource_test {

namespace N = NPngFileResource;

namespace {

// The accessor is held as a function pointer, so building the table at start-up fetches no
// picture; a test gets one when it calls get. The name serves the failure messages and is also how
// the four-look test finds where a button's rows begin.
struct SSingle {
    const char* name;
    wxImage (*get)();
    int width, height;
};

// Sizes as the interface's layout needs them.
#define LOOKS(set, w, h)                                                                                              \
    {"GetPng" #set "Disable", &N::GetPng##set##Disable, w, h},                                                        \
        {"GetPng" #set "Normal", &N::GetPng##set##Normal, w, h}, {"GetPng" #set "Over", &N::GetPng##set##Over, w, h}, \
    {                                                                                                                 \
        "GetPng" #set "Push", &N::GetPng##set##Push, w, h                                                             \
    }
// Expands to two rows, Normal then Selected. Neither name ends in "Disable", so the four-look test
// passes over them.
#define LIST(set, w, h)                                           \
    {"GetPng" #set "Normal", &N::GetPng##set##Normal, w, h},      \
    {                                                             \
        "GetPng" #set "Selected", &N::GetPng##set##Selected, w, h \
    }
#define ONE(name, w, h)                        \
    {                                          \
        "GetPng" #name, &N::GetPng##name, w, h \
    }

// The order of rows matters: TheFourLooksOfAButtonDifferVisibly takes a row whose name ends in
// "Disable" together with the three rows after it as one button. Rows put between the four looks
// of a button would make it compare unrelated pictures.
const std::vector<SSingle> kSingles = {
    LOOKS(Copy, 35, 35),
    LOOKS(Open, 35, 35),
    LOOKS(SwfPublish, 35, 35),
    LOOKS(MainViewLarge, 35, 35),
    LOOKS(MainViewNormal, 35, 35),
    LOOKS(Cut, 38, 35),
    LOOKS(New, 38, 35),
    LOOKS(Paste, 40, 35),
    LOOKS(Save, 40, 35),
    LOOKS(Undo, 36, 35),
    LOOKS(Redo, 37, 35),
    LOOKS(SwfPreview, 73, 35),
    LOOKS(Sharvo, 73, 35),
    LOOKS(MotionSetting, 103, 35),
    LOOKS(SelectObject, 30, 26),
    LOOKS(DirectSelectObject, 30, 26),
    LOOKS(PointSwitchObject, 30, 26),
    LOOKS(RectangleObject, 30, 26),
    LOOKS(EllipseObject, 30, 26),
    LOOKS(PolygonObject, 30, 26),
    LOOKS(StarObject, 30, 26),
    LOOKS(LineObject, 30, 26),
    LOOKS(PencilObject, 30, 26),
    LOOKS(PenObject, 30, 26),
    LOOKS(TextObject, 30, 26),
    LOOKS(PaintBucketObject, 30, 26),
    LOOKS(EyedropperObject, 30, 26),
    ONE(ToolPanelBackTop, 2, 2),
    ONE(ToolPanelBackCenter, 2, 35),
    ONE(ToolPanelBackBottom, 2, 3),
    LOOKS(GridDisp, 12, 13),
    LOOKS(GridSnap, 12, 13),
    LOOKS(MagMinus, 12, 13),
    LOOKS(MagPlus, 12, 13),
    LOOKS(MagDrop, 10, 13),
    ONE(MagDisp, 48, 13),
    LOOKS(SwfPagePreview, 75, 36),
    LOOKS(head, 33, 36),
    LOOKS(prev, 33, 36),
    LOOKS(play, 33, 36),
    LOOKS(pause, 33, 36),
    LOOKS(next, 33, 36),
    LOOKS(tail, 33, 36),
    ONE(PageTitleBar, 2, 36),
    LOOKS(SwfMovClipPreview, 75, 27),
    LOOKS(Gohome, 55, 27),
    ONE(PageListTitleBar, 2, 27),
    LOOKS(AddItem, 40, 34),
    LOOKS(PropSubmit, 40, 20),
    ONE(MiniTitleBarBackFull, 2, 20),
    ONE(GripCenter, 22, 8),
    ONE(GripSide, 2, 8),
    ONE(GripCenter90, 8, 23),
    ONE(GripSide90, 8, 2),
    LIST(Doc, 205, 37),
    LIST(MovieClip, 92, 65),
    LIST(drawingPad, 92, 65),
    LIST(flipBook, 92, 65),
    LIST(Page, 72, 50),
    ONE(Addmark, 72, 50),
    ONE(SharvoLogo, 150, 64),
    ONE(StartupBack, 480, 420),
    // The startup dialog's buttons: five rows of 30 pixels with 7 between them, from 203 pixels
    // down, stay inside the 420 pixels of the background.
    LOOKS(StartupNewDoc, 200, 30),
    LOOKS(StartupOpenDoc, 200, 30),
    LOOKS(StartupNewTemp, 200, 30),
    LOOKS(StartupNewDigicam, 200, 30),
    LOOKS(StartupOpenPreFile, 200, 30),
};

// The length of sizes doubles as the number of pictures the set must hold: indices below it must
// give a picture, and the length itself is the first index that must give none.
struct SSet {
    const char* name;
    wxImage (*get)(int);
    std::vector<wxSize> sizes;  // one per picture
};

// Same(3, 23, 18) gives three entries of 23 x 18, so indices 0 to 2 are expected to work and 3 to
// fail.
std::vector<wxSize> Same(int count, int w, int h)
{
    return std::vector<wxSize>(count, wxSize(w, h));
}

// Sets whose pictures differ in size spell out their sizes in index order; the others use Same. A
// picture added to a set needs its entry here too, or its index is tested as one outside the set.
const std::vector<SSet> kSets = {
    {"DrawTool", &N::DrawTool, Same(3, 23, 18)},
    {"DrawOpt", &N::DrawOpt, Same(3, 23, 18)},
    {"PagePane", &N::PagePane, Same(1, 8, 83)},
    {"Cursors", &N::Cursors, Same(8, 15, 15)},
    {"SmallCloseBox", &N::SmallCloseBox, Same(3, 16, 17)},
    {"SmallInsectPin", &N::SmallInsectPin, Same(6, 77, 21)},
    {"TLItemN", &N::TLItemN, {{11, 16}, {1, 16}, {11, 16}, {1, 16}}},
    {"TLItemS", &N::TLItemS, {{11, 16}, {1, 16}, {11, 16}, {1, 16}}},
    {"TLItemEN", &N::TLItemEN, {{11, 8}, {11, 8}, {1, 8}}},
    {"TLItemES", &N::TLItemES, {{11, 8}, {11, 8}, {1, 8}}},
    {"TLItem2C", &N::TLItem2C, Same(2, 1, 16)},
    {"TLItem3C", &N::TLItem3C, Same(2, 1, 16)},
    {"TLItemMC", &N::TLItemMC, Same(2, 1, 16)},
    {"TLItemE1C", &N::TLItemE1C, Same(2, 1, 8)},
    {"TLItemE2C", &N::TLItemE2C, Same(2, 1, 8)},
    {"TLItemE3C", &N::TLItemE3C, Same(2, 1, 8)},
    {"TLItemEye", &N::TLItemEye, Same(6, 20, 16)},
    {"TLItemM1", &N::TLItemM1, Same(2, 16, 16)},
    {"TLItemM2", &N::TLItemM2, Same(2, 16, 6)},
    {"TLItemFolder", &N::TLItemFolder, Same(4, 16, 16)},
    {"VideoThumbNail", &N::VideoThumbNail, Same(1, 256, 256)},
    {"AniWiz0Buttons", &N::AniWiz0Buttons, Same(16, 210, 146)},
};

// Mean difference of two same-sized pictures per channel (colour and alpha), 0..255.
double MeanDifference(const wxImage& a, const wxImage& b)
{
    // The pixel count comes from a alone and is used to index both buffers, hence the need for
    // equal sizes.
    const int n = a.GetWidth() * a.GetHeight();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        // wxImage keeps colour as packed red, green, blue bytes, so channel c of pixel i lies at 3
        // * i + c. Alpha is a separate buffer with one byte a pixel.
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(a.GetData()[3 * i + c]) - int(b.GetData()[3 * i + c]));
        // A picture without an alpha buffer counts as fully opaque, so it can be compared with one
        // that has alpha.
        sum += std::abs(int(a.HasAlpha() ? a.GetAlpha()[i] : 255) - int(b.HasAlpha() ? b.GetAlpha()[i] : 255));
    }
    // Four channels a pixel share the mean: if red alone differs, by 16 in all pixels, the result
    // is 16n / 4n = 4.0.
    return sum / (4.0 * n);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a caller has to check for that itself.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(EmbeddedPictures, EverySingleAccessorGivesAValidPictureOfItsSize)
{
    for (const SSingle& s : kSingles) {
        const wxImage image = s.get();
        // An invalid picture ends the test here, as its size would mean nothing; a wrong size is
        // noted and the loop goes on to the next accessor.
        ASSERT_TRUE(image.IsOk()) << s.name;
        EXPECT_EQ(image.GetSize(), wxSize(s.width, s.height)) << s.name;
    }
}

TEST(EmbeddedPictures, EverySetGivesItsPicturesInRangeAndNothingOutside)
{
    for (const SSet& set : kSets) {
        const int count = static_cast<int>(set.sizes.size());
        for (int i = 0; i < count; ++i) {
            const wxImage image = set.get(i);
            ASSERT_TRUE(image.IsOk()) << set.name << "(" << i << ")";
            EXPECT_EQ(image.GetSize(), set.sizes[i]) << set.name << "(" << i << ")";
        }
        // The last value is the smallest int. It is written as a subtraction because 2147483648
        // does not fit an int, and a wider type in the braces would keep the list from having one
        // element type.
        for (int outside : {-1, count, count + 1, -2147483647 - 1})
            EXPECT_FALSE(set.get(outside).IsOk()) << set.name << "(" << outside << ")";
    }
}

TEST(EmbeddedPictures, TheFourLooksOfAButtonDifferVisibly)
{
    // Disable, Normal, Over, Push follow each other in the table.
    for (size_t i = 0; i + 3 < kSingles.size(); ++i) {
        const std::string name = kSingles[i].name;
        // The length check comes first because size() is unsigned: for a shorter name, size() - 7
        // would wrap to a huge position and compare would throw. "GetPngCopyDisable" has 17
        // characters, so its comparison starts at 10.
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "Disable") != 0)
            continue;
        wxImage looks[4];
        for (int k = 0; k < 4; ++k)
            looks[k] = kSingles[i + k].get();
        // Starting b after a compares the six different pairs once and no look with itself. The
        // mean must exceed 4.0, so a change confined to a few pixels does not pass as a visible
        // difference.
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_GT(MeanDifference(looks[a], looks[b]), 4.0)
                    << kSingles[i + a].name << " and " << kSingles[i + b].name;
    }
}

TEST(EmbeddedPictures, CopiesShareTheKeptPixels)
{
    const wxImage first = N::GetPngCopyNormal();
    const wxImage second = N::GetPngCopyNormal();
    EXPECT_TRUE(first.IsSameAs(second));
    // This compares the addresses of the pixel buffers, not their contents: two separately decoded
    // copies would look alike and still fail.
    EXPECT_EQ(first.GetData(), second.GetData());
    const wxImage cursorA = N::Cursors(2), cursorB = N::Cursors(2);
    EXPECT_EQ(cursorA.GetData(), cursorB.GetData());

    // A caller that changes its copy gets pixels of its own; the kept picture stays as it was.
    wxImage changed = N::GetPngCopyNormal();
    const unsigned char before = first.GetData()[0];
    // Flipping all bits gives a red value that differs from the old one whatever it was, for
    // example 0x20 becomes 0xdf. SetRGB makes the image's shared data its own before writing.
    changed.SetRGB(0, 0, static_cast<unsigned char>(before ^ 0xff), 0, 0);
    EXPECT_EQ(N::GetPngCopyNormal().GetData()[0], before);
}

// In a process of its own (the death-test runner starts the program again for this test
// alone), so that no other test has decoded the cursors before.
TEST(EmbeddedPicturesDeathTest, ASetDecodesNothingOutOfRangeAndEverythingOnItsFirstPicture)
{
    // The "fast" style would fork the running process, and the child would inherit cursors that
    // earlier tests had decoded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This runs in the child process, where a failed gtest expectation would not count in the
    // parent. Problems are therefore told through stderr and exit code 1, and success through exit
    // code 0.
    const auto check = [] {
        const auto fail = [](const char* what) {
            std::fprintf(stderr, "%s\n", what);
            std::exit(1);
        };
        // Later counts are taken relative to this one, so pictures decoded before this point do
        // not matter.
        const int start = N::DecodedPictureCount();
        // The outside indices must be tried before a valid one: once the set is decoded, a wrongly
        // triggered decoding would no longer change the count.
        if (N::Cursors(8).IsOk() || N::Cursors(-1).IsOk())
            fail("an index outside the set gave a picture");
        if (N::DecodedPictureCount() != start)
            fail("an index outside the set decoded pictures");
        if (!N::Cursors(3).IsOk())
            fail("Cursors(3) gave no picture");
        // Asking for one picture must decode the whole set, so the count rises by eight and not by
        // one.
        if (N::DecodedPictureCount() != start + 8)
            fail("Cursors(3) did not decode exactly the eight cursors");
        N::Cursors(0);
        N::Cursors(7);
        if (N::DecodedPictureCount() != start + 8)
            fail("a later call decoded again");
        // The child has to end by exiting; a statement that merely returned would fail the death
        // test.
        std::exit(0);
    };
    EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

TEST(EmbeddedPictures, BytesThatDoNotDecodeGiveAnInvalidPicture)
{
    wxMemoryOutputStream stream;
    ASSERT_TRUE(N::GetPngCopyNormal().SaveFile(stream, wxBITMAP_TYPE_PNG));
    std::vector<unsigned char> png(stream.GetSize());
    stream.CopyTo(png.data(), png.size());
    // The undamaged bytes must decode first, so that the failures below can be put down to the
    // damage.
    ASSERT_TRUE(N::DecodePicture(png.data(), png.size()).IsOk());

    const std::vector<unsigned char> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<unsigned char> badHeader = png;
    // Byte 1 is the "P" of the PNG signature; the rest of the data stays intact, so the signature
    // alone is at fault.
    badHeader[1] = 'Q';
    const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    for (const auto* bytes : std::vector<const std::vector<unsigned char>*>{&truncated, &badHeader, &text})
        EXPECT_FALSE(N::DecodePicture(bytes->data(), bytes->size()).IsOk());
    EXPECT_FALSE(N::DecodePicture(nullptr, 0).IsOk());
}

TEST(EmbeddedFiles, MakingThemAgainGivesTheSameBytes)
{
    struct SGenerator {
        const char* program;
        std::vector<std::string> inputs;  // arguments between the output file and the folder
        const char* built;
    };
    const std::vector<SGenerator> generators = {
        {QUILLO_DRAW_PICTURES, {}, QUILLO_PICTURES_INC},
        {QUILLO_MAKE_MOVIES, {QUILLO_PLAYER_SCRIPT}, QUILLO_MOVIES_INC},
    };
    for (const SGenerator& g : generators) {
        // A new folder for each generator keeps the output of one from being read as that of the
        // next.
        quillo_test::CScratchDir scratch;
        const std::string again = (scratch / "again.inc").string();
        // The command becomes 'program' 'again.inc' followed by the inputs and the files folder,
        // in that order. The single quotes keep paths with spaces together as one argument.
        std::string command = std::string("'") + g.program + "' '" + again + "'";
        for (const std::string& input : g.inputs)
            command += " '" + input + "'";
        command += " '" + (scratch / "files").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string built = ReadFile(g.built);
        // Without this check, a missing built file and an empty new one would both read as empty
        // strings and count as equal.
        ASSERT_FALSE(built.empty()) << g.built;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(ReadFile(again) == built) << g.program << " made different bytes the second time";
    }
}

}  // namespace png_file_resource_test
