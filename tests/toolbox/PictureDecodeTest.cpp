// Pictures decoded from the bytes their header was measured in: files of every format the program
// reads come out at the size measured, a damaged PNG, JPEG or GIF is told apart, a file is refused
// before it is read whole, and a picture costs what it shows: a PNG's side chunks nothing, a
// JPEG's scans no more than a bound, a TIFF no more than about its picture.

#include "toolbox/PictureHeader.h"

#include "support/GifFrames.h"
#include "support/PeakMemory.h"
#include "support/PictureFaults.h"
#include "support/PngSideChunks.h"
#include "support/TestPaths.h"
#include "support/TiffFile.h"
#include "toolbox/PngChunks.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <wx/imagbmp.h>
#include <wx/image.h>

using NPictureHeader::EFileOutcome;
using NPictureHeader::EFormat;
using quillo_test::NoisyPicture;
using quillo_test::PictureFile;
using quillo_test::WithDamagedPngData;

namespace {

wxImage Plain(int width, int height, unsigned char red)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 90, 30);
    return image;
}

std::optional<NPictureHeader::SPictureSize> Measure(const std::string& bytes)
{
    return NPictureHeader::Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

wxImage Decode(const std::string& bytes, const NPictureHeader::SPictureSize& measured, wxSize largest = wxSize())
{
    std::vector<char> copy(bytes.begin(), bytes.end());
    return NPictureHeader::Decode(copy, measured, largest);
}

// Where the marker (0xFF, code) first is, from the start.
size_t Marker(const std::string& jpeg, uint8_t code)
{
    return jpeg.find(std::string{char(0xFF), char(code)});
}

class PictureDecode : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wxInitAllImageHandlers();
        // The toolkit adds its BMP reader as it starts; a test without an application adds it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
    }
};

TEST_F(PictureDecode, EveryFormatDecodesToTheSizeItsHeaderSays)
{
    const struct {
        const char* what;
        std::string bytes;
        EFormat format;
        int width, height;
    } cases[] = {
        {"a PNG", PictureFile(Plain(37, 23, 200), wxBITMAP_TYPE_PNG), EFormat::kPng, 37, 23},
        {"a JPEG", PictureFile(Plain(41, 29, 120), wxBITMAP_TYPE_JPEG), EFormat::kJpeg, 41, 29},
        {"a GIF", quillo_test::GifFrames({Plain(33, 21, 60)}), EFormat::kGif, 33, 21},
        {"a GIF whose first picture is smaller than its screen, placed inside it",
         quillo_test::GifFrames({Plain(20, 10, 60)}, 1, wxSize(40, 30), 5, 4), EFormat::kGif, 20, 10},
        {"a GIF of two pictures, the second larger",
         quillo_test::GifFrames({Plain(20, 10, 60), Plain(30, 25, 60)}, 1, wxSize(40, 30)), EFormat::kGif, 20, 10},
        {"a GIF of two pictures, the second smaller",
         quillo_test::GifFrames({Plain(30, 25, 60), Plain(20, 10, 60)}, 1, wxSize(40, 30)), EFormat::kGif, 30, 25},
        {"a BMP", PictureFile(Plain(19, 31, 10), wxBITMAP_TYPE_BMP), EFormat::kBmp, 19, 31},
        {"a TIFF", PictureFile(Plain(23, 17, 250), wxBITMAP_TYPE_TIFF), EFormat::kTiff, 23, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        const auto measured = Measure(c.bytes);
        ASSERT_TRUE(measured);
        EXPECT_EQ(measured->format, c.format);
        EXPECT_EQ(int(measured->width), c.width);
        EXPECT_EQ(int(measured->height), c.height);
        const wxImage decoded = Decode(c.bytes, *measured);
        ASSERT_TRUE(decoded.IsOk());
        EXPECT_EQ(decoded.GetSize(), wxSize(c.width, c.height));
    }
}

// Asked for a picture no larger than 100 x 100, a photo of 400 x 300 comes out halved twice (the
// JPEG decoder reduces it as it decodes), carrying the size it has in its file.
TEST_F(PictureDecode, APictureAskedSmallerComesOutHalvedWithItsSizeInTheFile)
{
    for (const auto type : {wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_PNG}) {
        SCOPED_TRACE(type);
        const std::string photo = PictureFile(Plain(400, 300, 90), type);
        const auto measured = Measure(photo);
        ASSERT_TRUE(measured);
        const wxImage decoded = Decode(photo, *measured, wxSize(100, 100));
        ASSERT_TRUE(decoded.IsOk());
        EXPECT_EQ(decoded.GetSize(), wxSize(100, 75));
        EXPECT_EQ(decoded.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH), 400);
        EXPECT_EQ(decoded.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_HEIGHT), 300);
    }
}

// Files whose header is good and whose data after it are cut or damaged: measured, then not
// decoded. The toolkit's decoders took a JPEG whose scan data are damaged (they fill in grey)
// and a GIF whose data end early (they paint the rest with the first colour) without a word.
TEST_F(PictureDecode, ACutOrDamagedPictureIsMeasuredButNotDecoded)
{
    const std::string png = PictureFile(Plain(64, 48, 200), wxBITMAP_TYPE_PNG);
    const std::string jpeg = PictureFile(NoisyPicture(64, 48), wxBITMAP_TYPE_JPEG);
    const std::string pngDamagedData = WithDamagedPngData(png);
    ASSERT_FALSE(pngDamagedData.empty());
    std::string jpegTableTooLong = jpeg;
    const size_t dht = Marker(jpeg, 0xC4);
    ASSERT_GT(dht, Marker(jpeg, 0xC0)) << "the frame comes before the first Huffman table";
    jpegTableTooLong[dht + 2] = char(0xFF);
    jpegTableTooLong[dht + 3] = char(0xFF);
    const size_t scan = Marker(jpeg, 0xDA);
    ASSERT_NE(scan, std::string::npos);
    const std::string gif = quillo_test::NoisyGif(200, 150);
    ASSERT_FALSE(gif.empty());
    const std::string gifShort = quillo_test::GifShortOfItsPicture(gif);
    ASSERT_LT(gifShort.size(), gif.size() / 2);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a PNG cut in half", png.substr(0, png.size() / 2)},
        {"a PNG without its end chunk", png.substr(0, png.size() - 12)},
        {"a PNG whose image data are damaged", pngDamagedData},
        {"a JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"a JPEG cut inside its scan", jpeg.substr(0, scan + (jpeg.size() - scan) / 2)},
        {"a JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2)},
        {"a JPEG whose Huffman table claims more bytes than there are", jpegTableTooLong},
        {"a JPEG whose scan data have 400 bytes turned", quillo_test::ScanDamagedJpeg(320, 240, 400)},
        {"a JPEG whose scan data have 8 bytes turned", quillo_test::ScanDamagedJpeg(320, 240, 8)},
        {"a GIF cut in half", gif.substr(0, gif.size() / 2)},
        {"a GIF cut just before its trailer", gif.substr(0, gif.size() - 2)},
        {"a GIF whose codes stop short of its picture", gifShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto measured = Measure(c.bytes);
        ASSERT_TRUE(measured) << "the header is good";
        EXPECT_FALSE(Decode(c.bytes, *measured).IsOk());
    }
    EXPECT_TRUE(Decode(png, *Measure(png)).IsOk());
    EXPECT_TRUE(Decode(jpeg, *Measure(jpeg)).IsOk());
    EXPECT_TRUE(Decode(gif, *Measure(gif)).IsOk());
}

// A GIF of 2 × 2 worked out by hand: two colours, LZW codes of 3 bits (code size 2: clear 4,
// end 5) read from the low bits up: clear, four times colour 0 (the table reaches 8 entries
// after the third, so the fourth and the end are 4 bits wide), end. Whole it is read; without
// its terminator, cut inside its sub-block, or with codes for three pixels only, it is not.
TEST_F(PictureDecode, AGifIsWholeWhenItsCodesMakeItsPictureInsideTheBytes)
{
    // clang-format off
    const std::string head("GIF89a" "\x02\x00\x02\x00" "\x80\x00\x00" "\x00\x00\x00" "\xff\xff\xff"
                           "," "\x00\x00\x00\x00" "\x02\x00\x02\x00" "\x00" "\x02", 30);
    // 100 000 000 000 0000 0101: 0x04 0x00 0x05.
    const std::string whole = head + std::string("\x03" "\x04\x00\x05" "\x00" ";", 6);
    // 100 000 000 101, three bits each: 0x04 0x0A, two pixels.
    const std::string shortCodes = head + std::string("\x02" "\x04\x0a" "\x00" ";", 5);
    // clang-format on
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"whole", whole, true},
        {"without its trailer", whole.substr(0, whole.size() - 1), true},
        {"without its terminator", whole.substr(0, whole.size() - 2), false},
        {"cut inside its sub-block", whole.substr(0, whole.size() - 3), false},
        {"with codes for two pixels", shortCodes, false},
        {"no GIF", "GIF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NPictureHeader::IsWholeGif(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.whole);
    }
    const wxImage decoded = Decode(whole, *Measure(whole));
    ASSERT_TRUE(decoded.IsOk());
    EXPECT_EQ(decoded.GetSize(), wxSize(2, 2));
    EXPECT_EQ(decoded.GetRed(1, 1), 0);
}

// A PNG of one pixel whose compressed text chunks inflate to 7.9 MB each (the reproducer holds
// 250 of them): the decoder is handed three chunks, the picture comes out, and the process's
// peak memory stays within a few megabytes of what it held. The toolkit's reader inflated and
// kept every one (the reproducer took 1.9 GB and 25 s).
TEST_F(PictureDecode, APngsTextChunksAreNeitherInflatedNorKept)
{
    constexpr int kChunks = 16;
    constexpr size_t kInflated = size_t(7900000);
    wxImage dot(1, 1);
    dot.SetRGB(0, 0, 10, 200, 30);
    const std::string png = quillo_test::PictureFile(dot, wxBITMAP_TYPE_PNG);
    const struct {
        const char* what;
        const char* type;
    } cases[] = {{"compressed text chunks (zTXt)", "zTXt"}, {"compressed international text chunks (iTXt)", "iTXt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string chunks;
        for (int i = 0; i < kChunks; ++i)
            chunks += quillo_test::CompressedTextChunk(c.type, kInflated);
        const std::string file = quillo_test::WithSideChunks(png, chunks);
        std::string copy = file;
        EXPECT_EQ(NPngChunks::KeepPictureChunks(reinterpret_cast<uint8_t*>(copy.data()), copy.size()).chunks, 3u);
        const quillo_test::CPeakSince work(::getpid());
        if (!work.Reset())
            GTEST_SKIP() << work.Why();
        const wxImage decoded = Decode(file, *Measure(file));
        const uint64_t peak = work.PeakKibibytes() * 1024, before = work.HeldKibibytes() * 1024;
        ASSERT_TRUE(decoded.IsOk());
        EXPECT_EQ(decoded.GetSize(), wxSize(1, 1));
        EXPECT_EQ(decoded.GetGreen(0, 0), 200);
        EXPECT_LT(peak - before, uint64_t(16) << 20) << "peak " << peak / 1024 << " kB, before " << before / 1024;
    }
}

// A JPEG's scans times its pixels are weighed before any decoder sees it: a progressive JPEG of
// 2048 × 2048 whose refinement scan is laid 1,100 times more (4.6 billion pixels' passes, past
// the bound of 4.3) is refused as too costly without a decode, where the toolkit's decoder spent
// seconds on it (the reproducer, 2,000 scans of 8000 × 8000, a minute). The same file of three
// scans is decoded, and the many scans of a small picture cost little and reach the decoder, which
// finds the repeated refinement broken.
TEST_F(PictureDecode, AJpegOfTooManyScansForItsSizeIsRefusedBeforeItsDecoderRuns)
{
    quillo_test::CScratchDir scratch;
    const struct {
        const char* what;
        std::string bytes;
        uint64_t scans;
        EFileOutcome outcome;
        int decodes;
    } cases[] = {
        {"2048 x 2048 in 3 scans", quillo_test::ManyScansJpeg(2048, 0), 3, EFileOutcome::kDecoded, 1},
        {"2048 x 2048 in 1,103 scans", quillo_test::ManyScansJpeg(2048, 1100), 1103, EFileOutcome::kTooCostly, 0},
        {"64 x 64 in 1,103 scans", quillo_test::ManyScansJpeg(64, 1100), 1103, EFileOutcome::kDamaged, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        uint64_t scans = 0;
        ASSERT_TRUE(NPictureHeader::IsWholeJpeg(data, c.bytes.size(), &scans));
        EXPECT_EQ(scans, c.scans);
        const auto measured = Measure(c.bytes);
        ASSERT_TRUE(measured);
        EXPECT_EQ(NPictureHeader::IsTooCostly(data, c.bytes.size(), *measured), c.outcome == EFileOutcome::kTooCostly);
        const std::filesystem::path path = scratch / "scans.jpg";
        std::ofstream(path, std::ios::binary) << c.bytes;
        int decodes = 0;
        const auto result = NPictureHeader::DecodeFile(
            path.string(), [](const NPictureHeader::SPictureSize&) { return true; }, wxSize(), 1 << 20,
            [&](std::vector<char>& bytes, const NPictureHeader::SPictureSize& size, const wxSize& l) {
                ++decodes;
                return NPictureHeader::Decode(bytes, size, l);
            });
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(decodes, c.decodes);
        if (c.outcome == EFileOutcome::kTooCostly) {
            EXPECT_FALSE(Decode(c.bytes, *measured).IsOk()) << "the decoder itself refuses it as well";
        }
    }
}

// A TIFF of 4000 × 4000 RGB of one colour in a single deflated strip, written by libtiff.
std::string OneStripTiff(const std::filesystem::path& path, uint32_t side, uint8_t red)
{
    if (!quillo_test::WriteOneColourTiff(path, side, side, red))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A TIFF of 4000 × 4000 of one colour, in the strips of about 8 KB the toolkit's writer makes,
// with and without alpha, and in one strip for the whole picture: decoded, it costs its picture
// and little more (the toolkit's reader held a raster of four bytes a pixel beside it, 64 MB).
TEST_F(PictureDecode, ATiffCostsItsPictureAndLittleMore)
{
    constexpr int kSide = 4000;
    quillo_test::CScratchDir scratch;
    const auto stripsOf8K = [](bool alpha) {
        wxImage picture = Plain(kSide, kSide, 70);
        if (alpha) {
            picture.SetAlpha();
            std::memset(picture.GetAlpha(), 128, size_t(kSide) * kSide);
        }
        picture.SetOption(wxIMAGE_OPTION_TIFF_COMPRESSION, 5);  // LZW
        return quillo_test::PictureFile(picture, wxBITMAP_TYPE_TIFF);
    };
    const struct {
        const char* what;
        std::function<std::string()> tiff;
        bool alpha;
    } cases[] = {
        {"colours in strips of 8 KB", [&] { return stripsOf8K(false); }, false},
        {"colours and alpha in strips of 8 KB", [&] { return stripsOf8K(true); }, true},
        {"colours in one strip", [&] { return OneStripTiff(scratch / "one.tif", kSide, 70); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tiff = c.tiff();
        ASSERT_FALSE(tiff.empty());
        ASSERT_LT(tiff.size(), size_t(8) << 20) << "strips of one colour are small";
        const auto measured = Measure(tiff);
        ASSERT_TRUE(measured);
        const quillo_test::CPeakSince work(::getpid());
        if (!work.Reset())
            GTEST_SKIP() << work.Why();
        const wxImage decoded = Decode(tiff, *measured);
        const uint64_t peak = work.PeakKibibytes() * 1024, before = work.HeldKibibytes() * 1024;
        ASSERT_TRUE(decoded.IsOk());
        EXPECT_EQ(decoded.GetSize(), wxSize(kSide, kSide));
        EXPECT_EQ(decoded.GetRed(kSide - 1, kSide - 1), 70);
        EXPECT_EQ(decoded.GetGreen(0, 0), 90);
        EXPECT_EQ(decoded.HasAlpha(), c.alpha);
        const uint64_t pictureBytes = uint64_t(kSide) * kSide * (c.alpha ? 4 : 3);
        EXPECT_LT(peak - before, pictureBytes + pictureBytes / 8)
            << "peak " << peak / 1024 << " kB, before " << before / 1024 << " kB";
    }
}

// A file goes through its header first: what it says is refused before the file is read whole,
// and what the decoder cannot make of the data is told apart from what is no picture at all.
TEST_F(PictureDecode, AFileIsDecodedRefusedToldDamagedOrNoPicture)
{
    quillo_test::CScratchDir scratch;
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::filesystem::path path = scratch / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    };
    const std::string png = PictureFile(Plain(64, 48, 200), wxBITMAP_TYPE_PNG);
    const struct {
        const char* what;
        std::string path;
        uint64_t mostPixels;
        uint64_t maxBytes;
        EFileOutcome outcome;
        int decodes;
    } cases[] = {
        {"a picture", write("a.png", png), 64 * 48, 1 << 20, EFileOutcome::kDecoded, 1},
        {"a picture past what is accepted", write("b.png", png), 64 * 48 - 1, 1 << 20, EFileOutcome::kRefused, 0},
        {"a cut picture", write("c.png", png.substr(0, png.size() / 2)), 64 * 48, 1 << 20, EFileOutcome::kDamaged, 1},
        {"a file larger than allowed", write("d.png", png), 64 * 48, png.size() - 1, EFileOutcome::kNoPicture, 0},
        {"a text", write("e.png", "no picture at all"), 64 * 48, 1 << 20, EFileOutcome::kNoPicture, 0},
        {"a missing file", (scratch / "none.png").string(), 64 * 48, 1 << 20, EFileOutcome::kNoPicture, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int decodes = 0;
        const auto result = NPictureHeader::DecodeFile(
            c.path, [&](const NPictureHeader::SPictureSize& size) { return size.Pixels() <= c.mostPixels; }, wxSize(),
            c.maxBytes,
            [&](std::vector<char>& bytes, const NPictureHeader::SPictureSize& measured, const wxSize& l) {
                ++decodes;
                return NPictureHeader::Decode(bytes, measured, l);
            });
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(decodes, c.decodes);
        EXPECT_EQ(result.image.IsOk(), c.outcome == EFileOutcome::kDecoded);
        if (c.outcome == EFileOutcome::kDecoded) {
            EXPECT_EQ(result.image.GetSize(), wxSize(64, 48));
        }
    }
}

}  // namespace
