// Pictures decoded from the bytes their header was measured in: files of every format the program
// reads come out at the size measured, a damaged PNG or JPEG is told apart, and a file is refused
// before it is read whole.

#include "toolbox/PictureHeader.h"

#include "support/GifFrames.h"
#include "support/TestPaths.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
// decoded.
TEST_F(PictureDecode, ACutOrDamagedPngOrJpegIsMeasuredButNotDecoded)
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto measured = Measure(c.bytes);
        ASSERT_TRUE(measured) << "the header is good";
        EXPECT_FALSE(Decode(c.bytes, *measured).IsOk());
    }
    EXPECT_TRUE(Decode(png, *Measure(png)).IsOk());
    EXPECT_TRUE(Decode(jpeg, *Measure(jpeg)).IsOk());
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
