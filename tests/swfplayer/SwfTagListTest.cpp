// The test side's independent SWF reader: hand-made and compressed movies read field by field,
// every structural fault named, and the stop added before a frame is shown.

#include "swfplayer/HandMadeMovies.h"
#include "swfplayer/StopAtFrame.h"
#include "swfplayer/SwfTagList.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quillo_test;
using namespace quillo_test::handmade;
using testing::HasSubstr;

namespace {

// Flattens the list to its codes so that a test can state the whole tag order, sprite contents
// included, in one line.
std::vector<int> Codes(const CSwfTagList& list)
{
    std::vector<int> codes;
    for (const auto& t : list.Tags())
        codes.push_back(t.code);
    return codes;
}

}  // namespace

// Pins the numbers Read reports for a sound movie of 78 bytes; the fault test below changes single
// bytes of this same movie and relies on these offsets.
TEST(SwfTagList, ReadsTheHandMadeMovieFieldByField)
{
    const CSwfTagList list = CSwfTagList::Read(RedStageBlueBox());
    EXPECT_TRUE(list.Ok()) << list.ProblemText();
    EXPECT_FALSE(list.Compressed());
    EXPECT_EQ(list.Version(), 8);
    EXPECT_EQ(list.DeclaredLength(), 78u);
    EXPECT_EQ(list.Stage().xMin, 0);
    EXPECT_EQ(list.Stage().xMax, 8000);
    EXPECT_EQ(list.Stage().yMin, 0);
    EXPECT_EQ(list.Stage().yMax, 6000);
    EXPECT_EQ(list.StageWidthPixels(), 400);
    EXPECT_EQ(list.StageHeightPixels(), 300);
    EXPECT_DOUBLE_EQ(list.FrameRate(), 12.0);
    EXPECT_EQ(list.FrameCount(), 1);

    struct Expected {
        int code;
        uint32_t length;
        size_t offset;
    };
    // Code, body length, offset. With short headers an offset is the previous one plus 2 plus the
    // previous length: 20 + 2 + 4 = 26, 26 + 2 + 3 = 31, up to 76 + 2 = 78, the length of the
    // file.
    const Expected expected[] = {{69, 4, 20}, {9, 3, 26}, {2, 34, 31}, {26, 5, 67}, {1, 0, 74}, {0, 0, 76}};
    ASSERT_EQ(list.Tags().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.Tags()[i].code, expected[i].code) << "tag " << i;
        EXPECT_EQ(list.Tags()[i].length, expected[i].length) << "tag " << i;
        EXPECT_EQ(list.Tags()[i].offset, expected[i].offset) << "tag " << i;
        EXPECT_FALSE(list.Tags()[i].longHeader) << "tag " << i;
        EXPECT_EQ(list.Tags()[i].sprite, -1) << "tag " << i;
    }
    EXPECT_EQ(list.FrameEnds(), std::vector<size_t>{74});
}

TEST(SwfTagList, ReadsCompressedMoviesLongHeadersAndSprites)
{
    // SetBackgroundColor in the long form: 0x027F, then the 32-bit length 3.
    const Bytes longBackground = {0x7F, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00};
    // DefineSprite (39) id 2 with one frame: (39 << 6) | 15 = 0x09CF; id, frame count, then its
    // own list: PlaceObject2 of the box, ShowFrame, End.
    const Bytes sprite = {0xCF, 0x09, 0x02, 0x00, 0x01, 0x00, 0x85, 0x06, 0x02,
                          0x01, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00};
    // Version 6 is the lowest that may be compressed, and it does not need the FileAttributes tag
    // that Read asks for from version 8 on.
    const Bytes plain =
        Finish({Header(6, 1), longBackground, Box(1, 0, 0, 255), sprite, Place(2, 1), kShowFrame, kEnd});

    // Both forms must give the same answers apart from Compressed(): offsets and the length field
    // count the unpacked bytes.
    for (const Bytes& movie : {plain, Compressed(plain)}) {
        const CSwfTagList list = CSwfTagList::Read(movie);
        EXPECT_TRUE(list.Ok()) << list.ProblemText();
        EXPECT_EQ(list.Compressed(), movie[0] == 'C');
        EXPECT_EQ(list.DeclaredLength(), plain.size());
        EXPECT_EQ(list.Uncompressed(), plain);
        // The sprite's PlaceObject2, ShowFrame and End (26, 1, 0) come right after its
        // DefineSprite (39), then the movie's own three.
        EXPECT_THAT(Codes(list), testing::ElementsAre(9, 2, 39, 26, 1, 0, 26, 1, 0));
        ASSERT_EQ(list.Tags().size(), 9u);
        EXPECT_TRUE(list.Tags()[0].longHeader);
        EXPECT_EQ(list.Tags()[0].length, 3u);
        // The long header adds 6 bytes to the 3 of the body, so the second tag starts 9 bytes
        // after the first at 20.
        EXPECT_EQ(list.Tags()[1].offset, 20u + 9u);
        for (size_t i : {3, 4, 5})
            EXPECT_EQ(list.Tags()[i].sprite, 2) << "tag " << i;
        EXPECT_EQ(list.Tags()[6].sprite, -1);
        EXPECT_EQ(list.FrameEnds().size(), 1u);  // the sprite's ShowFrame is not a movie frame
    }
}

// The cases look for a sentence within ProblemText instead of comparing it whole, because one
// fault can bring others: the movie cut at 50 bytes also fails the length check.
TEST(SwfTagList, NamesEveryWayTheStructureFailsToAddUp)
{
    const Bytes good = RedStageBlueBox();
    // Overwrites bytes of a copy in place, so the size and the other offsets stay: at 4 the low
    // byte of the length field (78 becomes 83), at 18 that of the frame count.
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Keeps the first `size` bytes; 76 drops exactly the End tag, and 50 ends inside the
    // DefineShape whose body starts at 33, leaving 50 - 33 = 17 bytes.
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    auto appended = [&](Bytes extra) {
        Bytes b = good;
        b.insert(b.end(), extra.begin(), extra.end());
        return b;
    };
    const Bytes packed = Compressed(good);
    Bytes damagedZlib = packed;
    // Byte 12 lies in the compressed data, past the 8 header bytes and the 2 bytes a zlib stream
    // starts with.
    damagedZlib[12] ^= 0xFF;
    const Bytes compressedFive = Compressed(Finish({Header(5, 1), kShowFrame, kEnd}));
    // DefineSprite (39) id 2 of one frame: (39 << 6) | length. One whose list is not closed, one
    // that shows no frame, and one that holds a definition.
    const Bytes unclosedSprite =
        Finish({Header(6, 1), Bytes{0xC6, 0x09, 0x02, 0x00, 0x01, 0x00, 0x40, 0x00}, kShowFrame, kEnd});
    const Bytes frameless =
        Finish({Header(6, 1), Bytes{0xC6, 0x09, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00}, kShowFrame, kEnd});
    // 0x09EC is (39 << 6) | 44: 4 bytes of id and frame count, 36 of the box with its header, and
    // 2 each for ShowFrame and End.
    Bytes defining = {0xEC, 0x09, 0x02, 0x00, 0x01, 0x00};
    const Bytes box = Box(1, 0, 0, 255);
    defining.insert(defining.end(), box.begin(), box.end());
    defining.insert(defining.end(), {0x40, 0x00, 0x00, 0x00});
    // DefineBitsLossless (20) with a short header: (20 << 6) | 7 = 0x0507.
    const Bytes shortBitmap = {0x07, 0x05, 0x05, 0x00, 0x03, 0x01, 0x00, 0x01, 0x00};

    struct Case {
        const char* what;
        Bytes movie;
        const char* problem;
    };
    const Case cases[] = {
        {"length field 5 too big", with(4, {83}), "the length field says 83 bytes, the file has 78"},
        {"cut inside DefineShape", cut(50), "DefineShape at 0x1f claims 34 bytes, 17 are left"},
        {"End tag missing", cut(76), "no End tag closes the movie"},
        {"bytes after End", appended({0x40, 0x00}), "2 bytes follow the End tag of the movie"},
        {"frame count wrong", with(18, {0x02}), "the header counts 2 frames, the movie shows 1"},
        {"FileAttributes missing", Finish({Header(8, 1), kShowFrame, kEnd}),
         "SWF 8 wants FileAttributes as the first tag"},
        {"not a movie", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "does not start with FWS or CWS"},
        {"shorter than a header", Bytes{'F', 'W', 'S'}, "fewer than the 8 of the header"},
        {"compressed SWF 5", compressedFive, "compressed, but SWF 5 movies cannot be"},
        {"damaged zlib body", damagedZlib, "the compressed body is damaged"},
        {"zlib body cut short", Bytes(packed.begin(), packed.begin() + 30), "cut short"},
        {"sprite not closed", unclosedSprite, "sprite 2 is not closed by an End tag"},
        {"sprite frames", frameless, "sprite 2 counts 1 frames, shows 0"},
        {"definition in a sprite", Finish({Header(6, 1), defining, kShowFrame, kEnd}),
         "DefineShape at 0x1a is not allowed inside sprite 2"},
        {"bitmap with a short header", Finish({Header(6, 1), shortBitmap, kShowFrame, kEnd}),
         "DefineBitsLossless at 0x14 has a short header"},
        {"one byte of a tag header", Finish({Header(6, 1), kShowFrame, Bytes{0x00}}),
         "a tag header at 0x16 is cut off"},
    };
    for (const auto& c : cases) {
        const CSwfTagList list = CSwfTagList::Read(c.movie);
        EXPECT_FALSE(list.Ok()) << c.what;
        EXPECT_THAT(list.ProblemText(), HasSubstr(c.problem)) << c.what;
    }
}

TEST(StopAtFrame, AddsATracingStopBeforeTheFramesShowFrame)
{
    const Bytes movie = TracingFrames();
    for (const Bytes& original : {movie, Compressed(movie)}) {
        const Bytes held = StopAtFrame(original, 1);
        const CSwfTagList list = CSwfTagList::Read(held);
        // Read reports a wrong length field as a problem, so this also covers the adjusted length.
        ASSERT_TRUE(list.Ok()) << list.ProblemText();
        EXPECT_EQ(list.Compressed(), original[0] == 'C');
        EXPECT_EQ(list.FrameCount(), 3);
        // Frame 2 (index 1) ends with RemoveObject2, its own DoAction, the added one, ShowFrame.
        const auto& tags = list.Tags();
        const size_t frameEnd = list.FrameEnds()[1];
        const auto showFrame =
            std::find_if(tags.begin(), tags.end(), [&](const SSwfTag& t) { return t.offset == frameEnd; });
        ASSERT_NE(showFrame, tags.end());
        const SSwfTag& added = *(showFrame - 1);
        ASSERT_EQ(added.code, swftag::DoAction);
        // The movie's own DoAction has to stay in front, so that the frame's script runs before
        // the marker and the stop.
        EXPECT_EQ((showFrame - 2)->code, swftag::DoAction);
        const std::string marker(kStopMarker);
        Bytes expected = TraceActions(marker);
        expected.insert(expected.end(), {0x07, 0x00});  // Stop, End of actions
        const Bytes& plain = list.Uncompressed();
        EXPECT_EQ(Bytes(plain.begin() + added.BodyOffset(), plain.begin() + added.BodyOffset() + added.length),
                  expected);
        // Everything else is as it was.
        Bytes restored = plain;
        // Cutting out the added tag, header and body, and putting back the original length field
        // must give the input byte for byte. `movie` serves for the compressed round too, since
        // Uncompressed() starts with FWS.
        restored.erase(restored.begin() + added.offset, restored.begin() + added.BodyOffset() + added.length);
        for (int i = 0; i < 4; ++i)
            restored[4 + i] = movie[4 + i];
        EXPECT_EQ(restored, movie);
    }
}

TEST(StopAtFrame, RefusesBrokenMoviesAndMissingFrames)
{
    const Bytes movie = TracingFrames();
    // The movie has three frames, so 2 is the last valid index and 3 the first past it.
    EXPECT_NO_THROW(StopAtFrame(movie, 2));
    EXPECT_THROW(StopAtFrame(movie, 3), std::runtime_error);
    EXPECT_THROW(StopAtFrame(movie, -1), std::runtime_error);
    // Frame 0 is still there, so the refusal comes from the structure: the last byte taken off
    // leaves half an End tag.
    EXPECT_THROW(StopAtFrame(Bytes(movie.begin(), movie.end() - 1), 0), std::runtime_error);
}
