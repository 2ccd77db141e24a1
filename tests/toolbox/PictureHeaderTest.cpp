// The size of a picture read from its header, byte vectors worked out by hand: each format's
// size where its decoder takes it, huge claims told as they are, damaged headers told as none.

#include "toolbox/PictureHeader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

using NPictureHeader::EFormat;

namespace {

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

std::optional<NPictureHeader::SPictureSize> Read(const std::string& s)
{
    return NPictureHeader::Read(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// A PNG signature and IHDR chunk of 70000 x 70000 (0x00011170), RGBA 8 bits, and its CRC
// (not checked here).
const std::string kPng70000 =
    Bytes({0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 'I',  'H',  'D',  'R', 0x00,
           0x01, 0x11, 0x70, 0x00, 0x01, 0x11, 0x70, 0x08, 0x06, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78});

// SOI; a JFIF APP0 segment (length 16: "JFIF\0", version 1.1, no units, density 1:1, no
// thumbnail); a fill byte before SOF0 of length 17: 8 bits, height 0xFDE8 (65000), width
// 0xFFFF (65535), three components.
const std::string kJpeg65535x65000 =
    Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00, 0x01, 0x01, 0x00,
           0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFD, 0xE8,
           0xFF, 0xFF, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9});

// GIF89a, a logical screen of 65535 x 65535 with a global table of two colours (flags 0x80:
// 3 x 2 bytes), a graphic control extension (label 0xF9, then six bytes), a comment
// extension of one sub-block "abc", then the first image descriptor: at 0,0, 65535 x 65535.
const std::string kGif65535 =
    Bytes({'G',  'I',  'F',  '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,
           0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x21, 0xFE, 0x03, 'a',  'b',  'c',  0x00,
           0x2C, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});

// "BM", the file size, two reserved words, the pixels' offset (54); an info header of 40
// bytes, width 30000 (0x7530), height -30000 (0xFFFF8AD0: top row first).
const std::string kBmp30000 =
    Bytes({'B',  'M',  0x36, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28,
           0x00, 0x00, 0x00, 0x30, 0x75, 0x00, 0x00, 0xD0, 0x8A, 0xFF, 0xFF, 0x01, 0x00, 0x18, 0x00});

// Big-endian TIFF, first directory at 8 with two fields: ImageWidth (0x0100) LONG 100000
// (0x000186A0), ImageLength (0x0101) SHORT 50000 (0xC350, left in the value field); no next
// directory.
const std::string kTiffBig = Bytes({'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08, 0x00, 0x02, 0x01, 0x00, 0x00,
                                    0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x86, 0xA0, 0x01, 0x01, 0x00, 0x03,
                                    0x00, 0x00, 0x00, 0x01, 0xC3, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

// Little-endian TIFF: a first field of another tag (NewSubfileType 0x00FE), ImageWidth SHORT
// 64, ImageLength LONG 48.
const std::string kTiffLittle =
    Bytes({'I',  'I',  0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x00, 0xFE, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,
           0x01, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

// The bytes with one byte replaced.
std::string With(std::string s, size_t at, int byte)
{
    s[at] = static_cast<char>(byte);
    return s;
}

}  // namespace

TEST(PictureHeader, EachFormatIsMeasuredWhereItsDecoderTakesItsSize)
{
    const struct {
        const char* what;
        std::string bytes;
        EFormat format;
        uint32_t width, height;
    } cases[] = {
        {"a PNG's IHDR", kPng70000, EFormat::kPng, 70000, 70000},
        {"a JPEG's baseline frame after an APP0 segment and a fill byte", kJpeg65535x65000, EFormat::kJpeg, 65535,
         65000},
        // SOI, bytes that are no marker, a stuffed FF 00, a restart marker, then SOF2
        // (progressive) of length 11: height 16, width 32, one component.
        {"a JPEG's progressive frame after stray bytes and markers without a length",
         Bytes({0xFF, 0xD8, 0x12, 0x34, 0xFF, 0x00, 0xFF, 0xD3, 0xFF, 0xC2, 0x00,
                0x0B, 0x08, 0x00, 0x10, 0x00, 0x20, 0x01, 0x01, 0x11, 0x00}),
         EFormat::kJpeg, 32, 16},
        {"a GIF's first picture after its extensions", kGif65535, EFormat::kGif, 65535, 65535},
        // The screen says 1 x 1; the first picture is 300 x 200 (0x012C x 0x00C8), with no
        // global table, after a byte of no known kind.
        {"a GIF's first picture, not its screen",
         Bytes({'G',  'I',  'F',  '8',  '7',  'a',  0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
                0x00, 0x07, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x01, 0xC8, 0x00, 0x00}),
         EFormat::kGif, 300, 200},
        {"a BMP's info header, top row first", kBmp30000, EFormat::kBmp, 30000, 30000},
        {"a BMP stored bottom row first", With(With(kBmp30000, 24, 0), 25, 0) /* height 0x00008AD0 */, EFormat::kBmp,
         30000, 35536},
        {"a big-endian TIFF's first directory", kTiffBig, EFormat::kTiff, 100000, 50000},
        {"a little-endian TIFF's first directory", kTiffLittle, EFormat::kTiff, 64, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = Read(c.bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->format, c.format);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        EXPECT_EQ(size->Pixels(), uint64_t(c.width) * c.height);
    }
}

TEST(PictureHeader, DamagedCutEmptyOrUnknownHeadersAreNoPicture)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "hello, this is no picture"},
        {"a PNG cut inside IHDR", kPng70000.substr(0, 20)},
        {"a PNG of width 0", With(With(With(kPng70000, 17, 0), 18, 0), 19, 0)},
        {"a PNG whose first chunk is no IHDR", With(kPng70000, 12, 'X')},
        {"a PNG whose IHDR is not 13 bytes", With(kPng70000, 11, 0x0E)},
        {"a PNG of width 2^31", With(kPng70000, 16, 0x80)},
        {"a JPEG whose scan comes before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC0})},
        {"a JPEG with a second start marker", Bytes({0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xC0})},
        {"a JPEG ending before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xD9})},
        {"a JPEG segment running past the end", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0x00, 0x00})},
        {"a JPEG segment length below 2", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01, 0xFF, 0xC0})},
        {"a JPEG frame of height 0", With(With(kJpeg65535x65000, 26, 0), 27, 0)},
        {"a JPEG cut inside its frame header", kJpeg65535x65000.substr(0, 28)},
        {"a GIF cut inside its first image descriptor", kGif65535.substr(0, 40)},
        {"a GIF whose trailer comes before any picture",
         Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B})},
        {"a GIF whose first picture is 0 wide", With(With(kGif65535, 39, 0), 40, 0)},
        {"a GIF whose colour table runs past the end", Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x87, 0, 0})},
        {"a BMP cut inside its info header", kBmp30000.substr(0, 24)},
        {"a BMP of negative width", With(kBmp30000, 21, 0x80)},
        {"a BMP of height 0", With(With(With(With(kBmp30000, 22, 0), 23, 0), 24, 0), 25, 0)},
        {"a TIFF whose directory lies past the end", With(kTiffLittle, 4, 0xF0)},
        {"a TIFF whose directory is cut", kTiffLittle.substr(0, 40)},
        {"a TIFF width of two values", With(kTiffLittle, 26, 0x02)},
        {"a TIFF width of type RATIONAL", With(kTiffLittle, 24, 0x05)},
        {"a TIFF without ImageLength", With(kTiffLittle, 34, 0x02) /* tag 0x0102 */},
        {"a TIFF of width 0", With(kTiffLittle, 30, 0x00)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes));
    }
}

TEST(PictureHeader, AFileIsReadOnlyAsFarAsItsHeaderAndAMissingFileIsNoPicture)
{
    const auto folder = std::filesystem::temp_directory_path() / ("picture_header_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The JPEG's frame comes after an APP1 segment of 65533 bytes, beyond the first window of
    // bytes read; 100 MB of pixel data follow (a sparse file: none of it is read).
    std::string jpeg =
        Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF}) + std::string(0xFFFD, 'x') + kJpeg65535x65000.substr(20, 20);
    const auto path = folder / "far.jpg";
    std::ofstream(path, std::ios::binary) << jpeg;
    std::filesystem::resize_file(path, 100u << 20);
    const auto size = NPictureHeader::ReadFile(path.string());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->format, EFormat::kJpeg);
    EXPECT_EQ(size->width, 65535u);
    EXPECT_EQ(size->height, 65000u);

    EXPECT_FALSE(NPictureHeader::ReadFile((folder / "missing.png").string()));
    std::filesystem::remove_all(folder);
}

TEST(PictureHeader, AGifIsMarkedAsOneOfASinglePicture)
{
    std::string gif = kGif65535;
    EXPECT_TRUE(NPictureHeader::KeepFirstGifFrame(reinterpret_cast<uint8_t*>(gif.data()), gif.size()));
    EXPECT_EQ(gif.substr(0, 6), "GIF87a");
    EXPECT_EQ(gif.substr(6), kGif65535.substr(6));
    std::string png = kPng70000;
    EXPECT_FALSE(NPictureHeader::KeepFirstGifFrame(reinterpret_cast<uint8_t*>(png.data()), png.size()));
    EXPECT_EQ(png, kPng70000);
}
