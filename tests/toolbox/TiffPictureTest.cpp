// TIFF pictures through the one way a picture file comes in (NPictureHeader::DecodeFile): shown
// as their Orientation field says in every layout, tiled pictures read whole, and pictures of
// every kind of sample read within about their picture's memory, or refused before it is taken.

#include "toolbox/PictureHeader.h"

#include "support/PeakMemory.h"
#include "support/TestPaths.h"
#include "support/TiffFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>
#include <wx/image.h>

using NPictureHeader::EFileOutcome;
using quillo_test::STiffLayout;

namespace {

class TiffPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    // The file decoded through DecodeFile, any size accepted.
    static NPictureHeader::SFilePicture Read(const std::filesystem::path& path)
    {
        return NPictureHeader::DecodeFile(
            path.string(), [](const NPictureHeader::SPictureSize&) { return true; }, wxSize(), uint64_t(1) << 30);
    }

    quillo_test::CScratchDir scratch;
};

// The colour of a pixel as a word 0xRRGGBB.
uint32_t ColourAt(const wxImage& image, int x, int y)
{
    return (uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

// A picture of 40 × 30 stored in four quarters (red, green / blue, white), in each layout and
// with each orientation, is shown as viewers show it: the corners of the picture shown are those
// worked out by hand for each orientation (quillo_test::kShownCorners), width and height swapped
// for 5 to 8. The reader drew the orientations 2 to 4 as stored, or
// mirrored only, and 5 to 8 unturned.
TEST_F(TiffPicture, EveryOrientationIsShownAsViewersShowIt)
{
    const auto layout = [](uint16_t compression, uint32_t rowsPerStrip, uint32_t tile) {
        STiffLayout l;
        l.compression = compression;
        l.rowsPerStrip = rowsPerStrip;
        l.tileWidth = l.tileHeight = tile;
        return l;
    };
    const struct {
        const char* what;
        STiffLayout layout;
    } layouts[] = {
        {"one strip", layout(COMPRESSION_NONE, 0, 0)},
        {"strips of 7 rows", layout(COMPRESSION_NONE, 7, 0)},
        {"one deflated strip", layout(COMPRESSION_ADOBE_DEFLATE, 0, 0)},
        {"tiles of 16 x 16, the last column and row of them reaching past the picture", layout(COMPRESSION_LZW, 0, 16)},
    };
    constexpr int kWidth = 40, kHeight = 30;
    for (const auto& l : layouts) {
        for (const auto& o : quillo_test::kShownCorners) {
            SCOPED_TRACE(std::string(l.what) + ", orientation " + std::to_string(o.orientation));
            STiffLayout stored = l.layout;
            stored.orientation = o.orientation;
            const auto path = scratch / "quarters.tif";
            ASSERT_FALSE(
                quillo_test::TiffFile(path, kWidth, kHeight, stored, quillo_test::FourQuarters(kWidth, kHeight))
                    .empty());
            const auto read = Read(path);
            ASSERT_EQ(read.outcome, EFileOutcome::kDecoded);
            const bool turned = o.orientation >= ORIENTATION_LEFTTOP;
            const wxSize shown = turned ? wxSize(kHeight, kWidth) : wxSize(kWidth, kHeight);
            ASSERT_EQ(read.image.GetSize(), shown);
            EXPECT_EQ(int(read.measured->width), shown.x) << "measured as shown";
            const int right = shown.x - 1, bottom = shown.y - 1;
            EXPECT_EQ(ColourAt(read.image, 0, 0), o.topLeft);
            EXPECT_EQ(ColourAt(read.image, right, 0), o.topRight);
            EXPECT_EQ(ColourAt(read.image, 0, bottom), o.bottomLeft);
            EXPECT_EQ(ColourAt(read.image, right, bottom), o.bottomRight);
        }
    }
}

// The peak of the process over reading the file, above what it held before, in bytes; the read
// goes to `read`. Zero, with the reason in `why`, where the peak cannot be set back.
uint64_t PeakAbove(const std::filesystem::path& path, NPictureHeader::SFilePicture& read, std::string& why)
{
    const quillo_test::CPeakSince work(::getpid());
    if (!work.Reset()) {
        why = work.Why();
        return 0;
    }
    read = NPictureHeader::DecodeFile(
        path.string(), [](const NPictureHeader::SPictureSize&) { return true; }, wxSize(), uint64_t(1) << 30);
    return work.GrowthKibibytes() * 1024;
}

// A tiled picture of 5990 × 3990 (72 MB as held), in tiles of 256 × 256 and in one tile of
// 6000 × 4000, both reaching past the picture's edges: read whole, costing the picture, one
// tile's samples and a band. The reader refused the one tile as damaged (a tile larger than
// the picture) after holding it at four bytes a pixel.
TEST_F(TiffPicture, ATiledPictureIsReadWithinThePictureAndOneTile)
{
    constexpr uint32_t kWidth = 5990, kHeight = 3990;
    const struct {
        const char* what;
        uint32_t tileWidth, tileHeight;
    } cases[] = {{"tiles of 256 x 256", 256, 256}, {"one tile of 6000 x 4000", 6000, 4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STiffLayout layout;
        layout.compression = COMPRESSION_ADOBE_DEFLATE;
        layout.tileWidth = c.tileWidth;
        layout.tileHeight = c.tileHeight;
        const auto path = scratch / "tiled.tif";
        ASSERT_FALSE(
            quillo_test::TiffFile(path, kWidth, kHeight, layout, quillo_test::FourQuarters(kWidth, kHeight)).empty());
        NPictureHeader::SFilePicture read;
        std::string why;
        const uint64_t peak = PeakAbove(path, read, why);
        if (!why.empty())
            GTEST_SKIP() << why;
        ASSERT_EQ(read.outcome, EFileOutcome::kDecoded);
        ASSERT_EQ(read.image.GetSize(), wxSize(kWidth, kHeight));
        EXPECT_EQ(ColourAt(read.image, 0, 0), 0xFF0000u);
        EXPECT_EQ(ColourAt(read.image, kWidth - 1, kHeight - 1), 0xFFFFFFu);
        EXPECT_EQ(ColourAt(read.image, kWidth - 1, 0), 0x00FF00u);
        const uint64_t picture = uint64_t(kWidth) * kHeight * 3;
        const uint64_t tile = uint64_t(c.tileWidth) * c.tileHeight * 3;
        EXPECT_LT(peak, picture + tile + picture / 8) << "peak " << peak / 1024 << " KiB above what was held";
    }
}

// One strip of 4000 × 4000 of each kind of sample that libtiff converts (bilevel, palette, grey
// with alpha, 16-bit colour with and without alpha) is read a band at a time, costing its
// picture and little more (the reader kept four bytes a pixel of the whole strip beside it, 64
// MB more). Separate planes are decoded a strip at a time: one strip of 8-bit planes costs the
// size of its picture once more and is read; one of 16-bit planes would cost twice that more
// and is refused before it is decoded.
TEST_F(TiffPicture, OneStripOfAnySampleIsReadWithinItsPictureOrRefusedBefore)
{
    constexpr uint32_t kSide = 4000;
    const auto layout = [](uint16_t photometric, uint16_t samples, uint16_t bits, uint16_t alpha) {
        STiffLayout l;
        l.photometric = photometric;
        l.samples = samples;
        l.bits = bits;
        l.alpha = alpha;
        l.compression = COMPRESSION_ADOBE_DEFLATE;
        return l;
    };
    STiffLayout palette = layout(PHOTOMETRIC_PALETTE, 1, 8, 0);
    palette.colourMap.assign(3 * 256, 0);
    palette.colourMap[7] = 0xFFFF;          // entry 7: red
    palette.colourMap[256 + 200] = 0xFFFF;  // entry 200: green
    STiffLayout separate8 = layout(PHOTOMETRIC_RGB, 3, 8, 0);
    separate8.planar = PLANARCONFIG_SEPARATE;
    STiffLayout separate16 = layout(PHOTOMETRIC_RGB, 3, 16, 0);
    separate16.planar = PLANARCONFIG_SEPARATE;
    // Left half the darkest, right half the brightest sample (entry 7 and 200 of the palette);
    // alpha (the last sample) full on the left, none on the right.
    const auto halves = [](const STiffLayout& l) {
        return [l](uint32_t, std::vector<uint16_t>& samples) {
            const uint16_t top = uint16_t((1u << l.bits) - 1);
            for (uint32_t x = 0; x < kSide; ++x) {
                const bool right = x >= kSide / 2;
                for (unsigned s = 0; s < l.samples; ++s) {
                    uint16_t v = right ? top : 0;
                    if (l.photometric == PHOTOMETRIC_PALETTE)
                        v = right ? 200 : 7;
                    if (l.alpha && s == l.samples - 1u)
                        v = right ? 0 : top;
                    samples[size_t(x) * l.samples + s] = v;
                }
            }
        };
    };
    const struct {
        const char* what;
        STiffLayout layout;
        EFileOutcome outcome;
        uint32_t left, right;  // the colours of the two halves
        bool alpha;
        uint64_t extra;  // bytes beyond the picture and a band that reading may take
    } cases[] = {
        {"bilevel", layout(PHOTOMETRIC_MINISBLACK, 1, 1, 0), EFileOutcome::kDecoded, 0x000000, 0xFFFFFF, false, 0},
        {"palette", palette, EFileOutcome::kDecoded, 0xFF0000, 0x00FF00, false, 0},
        {"grey and alpha", layout(PHOTOMETRIC_MINISBLACK, 2, 8, EXTRASAMPLE_ASSOCALPHA), EFileOutcome::kDecoded,
         0x000000, 0xFFFFFF, true, 0},
        {"16-bit colours", layout(PHOTOMETRIC_RGB, 3, 16, 0), EFileOutcome::kDecoded, 0x000000, 0xFFFFFF, false, 0},
        // Unassociated alpha comes out multiplied in, as libtiff's conversions give it.
        {"16-bit colours and alpha", layout(PHOTOMETRIC_RGB, 4, 16, EXTRASAMPLE_UNASSALPHA), EFileOutcome::kDecoded,
         0x000000, 0x000000, true, 0},
        {"8-bit colours in separate planes", separate8, EFileOutcome::kDecoded, 0x000000, 0xFFFFFF, false,
         uint64_t(kSide) * kSide * 3},
        {"16-bit colours in separate planes", separate16, EFileOutcome::kTooCostly, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = scratch / "strip.tif";
        ASSERT_FALSE(quillo_test::TiffFile(path, kSide, kSide, c.layout, halves(c.layout)).empty());
        NPictureHeader::SFilePicture read;
        std::string why;
        const uint64_t peak = PeakAbove(path, read, why);
        if (!why.empty())
            GTEST_SKIP() << why;
        ASSERT_EQ(read.outcome, c.outcome);
        const uint64_t picture = uint64_t(kSide) * kSide * (c.alpha ? 4 : 3);
        if (c.outcome != EFileOutcome::kDecoded) {
            EXPECT_LT(peak, uint64_t(8) << 20) << "refused before it is decoded";
            continue;
        }
        ASSERT_EQ(read.image.GetSize(), wxSize(kSide, kSide));
        EXPECT_EQ(read.image.HasAlpha(), c.alpha);
        EXPECT_EQ(ColourAt(read.image, 0, kSide - 1), c.left);
        EXPECT_EQ(ColourAt(read.image, kSide - 1, 0), c.right);
        if (c.alpha) {
            EXPECT_EQ(read.image.GetAlpha(0, 0), 255);
            EXPECT_EQ(read.image.GetAlpha(kSide - 1, 0), 0);
        }
        EXPECT_LT(peak, picture + c.extra + picture / 8) << "peak " << peak / 1024 << " KiB above what was held";
    }
}

}  // namespace
