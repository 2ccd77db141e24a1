// The SWF movie container and file writer: golden header bytes, compression by version, frame and
// identifier fields, and writes that fail leaving the old file alone.

#include "swfkit/ControlRecords.h"
#include "swfkit/SoundRecords.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <iterator>
#include <zlib.h>

using namespace NSwfKit;
using swfkit_test::Hex;

namespace {

// A one-frame movie on a 550 x 400 pixel stage with a white background.
CMovieContainer OneFrame(bool compressed, int targetCode)
{
    CMovieContainer movie(compressed, targetCode);
    // The rectangle is in twips, 20 to a pixel: 550 * 20 = 11000 and 400 * 20 = 8000. The larger
    // value needs 15 signed bits, so the encoded RECT takes 5 + 4 * 15 = 65 bits, padded to the 9
    // bytes that the offsets in the tests below count on.
    movie.SetFrameSize(SRect{0, 0, 11000, 8000});
    movie.SetFrameRate(12);
    movie.Add(std::make_shared<CSetBackgroundColor>(SColor{255, 255, 255, 255}));
    movie.Add(std::make_shared<CShowFrame>());
    return movie;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty vector, not an error, so a missing file shows
    // up as a mismatch against the non-empty bytes the tests expect.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Directory iteration has no specified order; sorting lets callers compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SwfVersionForTarget, MapsEveryTargetCode)
{
    // The codes do not rise with the version: 20, 21 and 30 give 7 while 40 gives 4, and 30 and 31
    // differ. Codes outside the table, here 0, -1 and 99, fall to version 9.
    const std::pair<int, int> cases[] = {
        {10, 4}, {11, 4}, {40, 4}, {50, 5}, {60, 6}, {20, 7}, {21, 7}, {30, 7},
        {70, 7}, {31, 8}, {80, 8}, {90, 9}, {0, 9},  {-1, 9}, {99, 9},
    };
    for (const auto& [target, version] : cases)
        EXPECT_EQ(SwfVersionForTarget(target), version) << target;
}

// The length field counts the whole file, header included: 8 + 9 (RECT) + 4 (rate and count) + 5
// (SetBackgroundColor) + 2 (ShowFrame) + 2 (End) = 30 = 0x1E.
TEST(MovieContainer, UncompressedGoldenBytes)
{
    // "FWS", version 8, file length 30; the stage RECT; 12 fps as 8.8 (00 0C); one frame;
    // SetBackgroundColor (9 << 6 | 3) white; ShowFrame; End.
    EXPECT_EQ(OneFrame(false, 80).Encode(), Hex("465753 08 1E000000"
                                                "7800055F00000FA000"
                                                "000C 0100"
                                                "4302 FFFFFF"
                                                "4000"
                                                "0000"));
}

TEST(MovieContainer, CompressedBodyAfterTheHeaderLengthUncompressed)
{
    const auto plain = OneFrame(false, 90).Encode();
    const auto packed = OneFrame(true, 90).Encode();
    // Stops the test here if there is no body, since the iterators and the size subtraction below
    // need at least 8 bytes.
    ASSERT_GT(packed.size(), 8u);
    // The length is still 0x1E, the size of the plain file, so a reader knows how much room the
    // inflated body needs.
    EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + 8), Hex("435753 09 1E000000"));
    std::vector<uint8_t> body(plain.size() - 8);
    // In and out parameter of uncompress: the buffer's capacity going in, the count of bytes
    // produced coming out. Comparing it afterwards catches a body that inflates too short.
    uLongf size = body.size();
    ASSERT_EQ(uncompress(body.data(), &size, packed.data() + 8, static_cast<uLong>(packed.size() - 8)), Z_OK);
    EXPECT_EQ(size, body.size());
    EXPECT_EQ(body, std::vector<uint8_t>(plain.begin() + 8, plain.end()));
}

TEST(MovieContainer, VersionsBelowSixAreNeverCompressed)
{
    struct Case {
        int target;
        const char* signature;
        int version;
    };
    const Case cases[] = {{11, "FWS", 4}, {10, "FWS", 4}, {40, "FWS", 4},
                          {50, "FWS", 5}, {60, "CWS", 6}, {70, "CWS", 7}};
    for (const Case& c : cases) {
        // Compression is requested in each case; for targets 10, 11, 40 and 50 the version, 4 or
        // 5, overrides the request.
        const CMovieContainer movie = OneFrame(true, c.target);
        const auto bytes = movie.Encode();
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), c.signature) << c.target;
        EXPECT_EQ(bytes[3], c.version) << c.target;
        // IsCompressed tells what the encoder does, not what the constructor was asked for.
        EXPECT_EQ(movie.IsCompressed(), c.signature[0] == 'C');
    }
}

TEST(MovieContainer, FrameCountAndFrameRateFields)
{
    // No frame size is set, so the RECT shrinks to one byte and the rate starts at offset 8 + 1 =
    // 9, with the count at 11.
    CMovieContainer movie(false, 90);
    for (int i = 0; i < 3; ++i)
        movie.Add(std::make_shared<CShowFrame>());
    // A record that is not a ShowFrame must leave the frame count at 3.
    movie.Add(std::make_shared<CProtect>());
    EXPECT_EQ(movie.FrameCount(), 3);

    // After signature, version, length and the empty RECT (one byte): rate, then count.
    auto header = [&](float rate) {
        // The lambda holds the movie by reference, so each call changes the rate of the same
        // movie, and the count must come out as 3 each time.
        movie.SetFrameRate(rate);
        const auto bytes = movie.Encode();
        return std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 13);
    };
    EXPECT_EQ(header(12), Hex("000C 0300"));
    EXPECT_EQ(header(29.97f), Hex("F81D 0300"));  // 29.97 * 256 = 7672.3 -> 7672
    EXPECT_EQ(header(0.5f), Hex("8000 0300"));
    // 255.99 * 256 = 65533.4, cut to 65533 = 0xFFFD, close to the top of the 16-bit field.
    EXPECT_EQ(header(255.99f), Hex("FDFF 0300"));
    // 256 * 256 = 65536 is one past 16 bits. The setter takes the value and the exception comes
    // from Encode, which is why the setter stands outside the expectation.
    movie.SetFrameRate(256);
    EXPECT_THROW(movie.Encode(), CSwfError);
    movie.SetFrameRate(-1);
    EXPECT_THROW(movie.Encode(), CSwfError);
}

TEST(MovieContainer, IdentifiersCountFromOneUntilTheFormatRunsOut)
{
    CMovieContainer movie(false, 90);
    EXPECT_EQ(movie.NewIdentifier(), 1);
    EXPECT_EQ(movie.NewIdentifier(), 2);
    EXPECT_EQ(movie.NewIdentifier(), 3);
    // ASSERT ends the test at the first wrong identifier instead of reporting tens of thousands of
    // them.
    for (int id = 4; id <= 0xFFFF; ++id)
        ASSERT_EQ(movie.NewIdentifier(), id);
    // 65535 was the last value a 16-bit identifier can hold; the next call must throw rather than
    // wrap round to 0.
    EXPECT_THROW(movie.NewIdentifier(), CSwfError);
    EXPECT_THROW(movie.Add(nullptr), CSwfError);
}

TEST(MovieContainer, TagsAddUpToTheFileLength)
{
    const CMovieContainer movie = OneFrame(false, 80);
    const auto bytes = movie.Encode();
    // The first tag follows the header (8), the RECT (9), and the rate and count (4), at offset
    // 21.
    const auto tags = swfkit_test::ReadTags(bytes, 8 + 9 + 4);
    // OneFrame adds two records; the third tag is the End, code 0, that Encode appends itself.
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags.back().code, 0);
    // The top byte is cast before the shift because a value of 128 or more, promoted to int, would
    // be shifted into the sign bit.
    uint32_t length = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
    EXPECT_EQ(length, bytes.size());
}

TEST(MovieFile, WritesTheEncodedBytesUnderAnyName)
{
    quillo_test::CScratchDir dir;
    const CMovieContainer movie = OneFrame(true, 90);
    const auto path = dir.Path() / std::filesystem::u8path(u8"fl\u00efm \u00e9t\u00e9.swf");
    movie.EncodeToFile(path);
    EXPECT_EQ(ReadFile(path), movie.Encode());
    // Writing again replaces the file.
    OneFrame(false, 80).EncodeToFile(path);
    EXPECT_EQ(ReadFile(path), OneFrame(false, 80).Encode());
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 1u) << "no temporary file is left behind";

    // A small movie after a large one, either way: the file holds the small one's bytes only.
    CMovieContainer large = OneFrame(true, 90);
    // 20000 records of 5 bytes each make the uncompressed size 100030 bytes against 30 for the
    // small movie, so leftovers of the large file would show in the comparison.
    for (int i = 0; i < 20000; ++i)
        large.Add(std::make_shared<CSetBackgroundColor>(SColor{uint8_t(i), uint8_t(i >> 8), 7, 255}));
    for (bool compressed : {true, false}) {
        // The large movie is written again in each round, so both the compressed and the plain
        // small movie replace a longer file.
        large.EncodeToFile(path);
        EXPECT_EQ(ReadFile(path), large.Encode());
        OneFrame(compressed, 90).EncodeToFile(path);
        EXPECT_EQ(ReadFile(path), OneFrame(compressed, 90).Encode()) << "compressed " << compressed;
    }
}

TEST(MovieFile, AFailedEncodingLeavesTheOldFileAlone)
{
    quillo_test::CScratchDir dir;
    const auto path = dir / "movie.swf";
    const std::vector<uint8_t> old = {1, 2, 3};
    WriteFile(path, old);

    CMovieContainer movie = OneFrame(false, 90);
    // Add accepts the record; the depth is refused when it is encoded, so the exception arises
    // inside EncodeToFile with the old file already in place.
    movie.Add(std::make_shared<CRemoveObject>(1, 70000));  // depth past 16 bits
    EXPECT_THROW(movie.EncodeToFile(path), CSwfError);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"movie.swf"});
}

TEST(MovieFile, WriteFailuresRaiseTheKitsFileErrorWithTheReasonAndLeaveNothing)
{
    quillo_test::CScratchDir dir;
    const CMovieContainer movie = OneFrame(false, 90);
    std::filesystem::create_directory(dir / "taken.swf");
    // The link's target is relative to the folder that holds the link, and no gone.swf is created
    // there, so the link dangles.
    std::filesystem::create_symlink("gone.swf", dir / "dangling.swf");
    const struct {
        const char* what;
        std::filesystem::path path;
        // An owning string, because strerror may reuse its buffer and the table calls it more than
        // once.
        std::string reason;
    } cases[] = {
        {"a folder that does not exist", dir / "missing" / "movie.swf", std::strerror(ENOENT)},
        // The rename fails after the data was written.
        {"a folder where the file should go", dir / "taken.swf", std::strerror(EISDIR)},
        {"no file name at all", dir.Path() / "", "The name is a folder's."},
        {"a link to nothing", dir / "dangling.swf", "It is a symbolic link to \"gone.swf\", which does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            movie.EncodeToFile(c.path);
            // Reached when EncodeToFile returns normally. An exception of another type passes the
            // handler below and fails the test too.
            ADD_FAILURE() << "written";
        } catch (const CSwfFileError& error) {
            // The error must name the path the caller gave, not that of a temporary file.
            EXPECT_EQ(error.Path(), c.path.string());
            EXPECT_EQ(error.Reason(), c.reason);
        }
    }
    // The two entries set up above are all that may remain after the four attempts: no temporary
    // file and no "missing" folder.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"dangling.swf", "taken.swf"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "taken.swf"));
}

// A sound of 3 MiB of samples: its DefineSound goes into the file from where the samples lie,
// deflated piece by piece, with the same bytes a movie of a short sound has around them.
TEST(MovieContainer, ALongSoundIsStreamedIntoTheFileWithTheBytesItWouldHaveWhole)
{
    const size_t samples = size_t(3) << 20;
    std::vector<uint8_t> data(samples);
    // The multiplier varies neighbouring bytes, and the shift adds 1 for each block of 4096: byte
    // 0 is 0 and byte 4096 is 1. A block repeated or swapped with its neighbour therefore changes
    // the data.
    for (size_t i = 0; i < samples; ++i)
        data[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
    const auto movie = [&data](bool compressed) {
        CMovieContainer m = OneFrame(compressed, 90);
        // 16-bit mono PCM (format 3: uncompressed little-endian) at 44 kHz, id 1.
        m.Add(std::make_shared<CDefineSound>(1, SSoundFormat{kSoundPcm, kSoundRate44k, 1, 0},
                                             static_cast<uint32_t>(data.size() / 2), data));
        m.Add(std::make_shared<CShowFrame>());
        return m;
    };
    // Worked out by hand: header (8), RECT (9), rate and count (4), SetBackgroundColor (5),
    // ShowFrame (2), DefineSound (long header 6, id 2, format byte 1, count 4, samples),
    // ShowFrame (2), End (2).
    const size_t length = 8 + 9 + 4 + 5 + 2 + 6 + 7 + samples + 2 + 2;
    const std::vector<uint8_t> plain = movie(false).Encode();
    // The offsets below rely on this size, so a mismatch ends the test. The sum is 45 + 3145728 =
    // 3145773 = 0x30002D, which fits three bytes and leaves the top length byte 0.
    ASSERT_EQ(plain.size(), length);
    EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + 8),
              Cat(Hex("465753 09"), {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), 0}));
    // DefineSound is tag 14: (14 << 6 | 0x3F) = 0x03BF; length 7 + samples; id 1; format 3,
    // rate 3, 16 bits, mono: 0011 11 1 0 = 0x3E; sample count.
    const size_t at = 8 + 9 + 4 + 5 + 2;
    const size_t body = 7 + samples;
    // 13 bytes are the long tag header (6) and the fixed fields (7). The count is 3145728 / 2 =
    // 1572864 = 0x180000 samples, stored as 00 00 18 00.
    EXPECT_EQ(
        std::vector<uint8_t>(plain.begin() + at, plain.begin() + at + 13),
        Cat(Cat(Hex("BF03"), {uint8_t(body), uint8_t(body >> 8), uint8_t(body >> 16), 0}), Hex("0100 3E 00001800")));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), plain.begin() + at + 13));
    EXPECT_EQ(std::vector<uint8_t>(plain.end() - 4, plain.end()), Hex("4000 0000"));

    const std::vector<uint8_t> packed = movie(true).Encode();
    EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + 3), Hex("435753"));
    // Bytes 4 to 7 hold the length, which must stay the uncompressed one for a streamed body as
    // well.
    EXPECT_TRUE(std::equal(plain.begin() + 4, plain.begin() + 8, packed.begin() + 4));
    std::vector<uint8_t> inflated(plain.size() - 8);
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, packed.data() + 8, static_cast<uLong>(packed.size() - 8)), Z_OK);
    EXPECT_EQ(size, inflated.size());
    EXPECT_TRUE(std::equal(inflated.begin(), inflated.end(), plain.begin() + 8));

    // Written to a file: the same bytes.
    const quillo_test::CScratchDir dir;
    movie(true).EncodeToFile(dir / "long.swf");
    // Encode and EncodeToFile must deflate alike, since the compressed bytes themselves are
    // compared and not just what they inflate to.
    EXPECT_EQ(ReadFile(dir / "long.swf"), packed);
}
