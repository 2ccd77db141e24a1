// The photo wizard's reader of JPEG photos (the list's thumbnails and the album's pages): a
// photo with padding before its end marker is read, an EXIF orientation stands it upright,
// and what it refuses it words: a JPEG of a kind not read, one of too many scans, and one whose
// coefficients would take far more memory than its thumbnail, refused before they are taken.

#include "app/PhotoReader.h"

#include "support/JpegFixtures.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"
#include "toolbox/PictureHeader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <wx/image.h>

using NPictureHeader::EFileOutcome;
using quillo_test::EJpegSampling;

namespace {

class PhotoReaderJpeg : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_scratch / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }

    quillo_test::CScratchDir m_scratch;
};

TEST_F(PhotoReaderJpeg, PaddedAndTurnedPhotosAreReadWholeAndUpright)
{
    const wxSize box(40, 40);
    const struct {
        const char* what;
        std::string jpeg;
        int padding;
    } padded[] = {
        {"4:2:0 baseline, 16 bytes",
         quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(333, 251), EJpegSampling::k420, false), 16},
        {"4:4:4 progressive, 4 bytes",
         quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(640, 480), EJpegSampling::k444, true), 4},
        {"grey baseline, 1 byte",
         quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(200, 150), EJpegSampling::kGrey, false), 1},
    };
    for (const auto& c : padded) {
        SCOPED_TRACE(c.what);
        wxString refusal;
        const wxImage plain = NPhotoReader::ReadFitted(Write("plain.jpg", c.jpeg), box, &refusal);
        ASSERT_TRUE(plain.IsOk());
        const wxImage read = NPhotoReader::ReadFitted(
            Write("padded.jpg", quillo_test::WithPaddingBeforeEnd(c.jpeg, c.padding)), box, &refusal);
        ASSERT_TRUE(read.IsOk()) << refusal;
        EXPECT_TRUE(refusal.empty());
        ASSERT_EQ(read.GetSize(), plain.GetSize());
        EXPECT_EQ(std::memcmp(read.GetData(), plain.GetData(), size_t(read.GetWidth()) * read.GetHeight() * 3), 0);
    }
    // The stored quarters' indices at the upright top left, top right, bottom left and bottom
    // right, as the orientation turns them.
    const int corners[8][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1},
                               {0, 2, 1, 3}, {2, 0, 3, 1}, {3, 1, 2, 0}, {1, 3, 0, 2}};
    const std::string quarters =
        quillo_test::EncodedJpeg(quillo_test::QuartersPicture(160, 120), EJpegSampling::k444, false);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const wxImage read = NPhotoReader::ReadFitted(
            Write("turned.jpg", quillo_test::WithExifOrientation(quarters, orientation, orientation > 4)), box);
        ASSERT_TRUE(read.IsOk());
        const bool turned = orientation >= 5;
        EXPECT_EQ(NPhotoReader::SizeAsTaken(read), turned ? wxSize(120, 160) : wxSize(160, 120));
        EXPECT_EQ(read.GetSize(), turned ? wxSize(30, 40) : wxSize(40, 30));
        const int w = read.GetWidth(), h = read.GetHeight();
        const wxPoint at[4] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const auto& want = quillo_test::QuarterColours()[corners[orientation - 1][k]];
            EXPECT_NEAR(read.GetRed(at[k].x, at[k].y), want[0], 48);
            EXPECT_NEAR(read.GetGreen(at[k].x, at[k].y), want[1], 48);
            EXPECT_NEAR(read.GetBlue(at[k].x, at[k].y), want[2], 48);
        }
    }
}

// What the wizard says of a JPEG it does not read, and what that costs: a progressive JPEG
// whose frame claims 16384 x 16384 (512 MB of coefficients for a thumbnail of 96 x 96) is
// refused for its memory within a few megabytes; a 12-bit JPEG is of a kind not read; a legal
// progression of 70,002 scans of 64 x 64 is too costly.
TEST_F(PhotoReaderJpeg, WhatItDoesNotReadItWordsAndItCostsLittle)
{
    const std::string progressive =
        quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(64, 64), EJpegSampling::kGrey, true);
    const struct {
        const char* what;
        std::string jpeg;
        EFileOutcome outcome;
    } cases[] = {
        {"a progressive frame of 16384 x 16384", quillo_test::WithFrameSide(progressive, 16384), EFileOutcome::kNoRoom},
        {"12 bits a sample", quillo_test::UnreadableKindJpeg(0xC1, 12), EFileOutcome::kUnsupported},
        {"70,002 scans of 64 x 64", quillo_test::RepeatedAcScanJpeg(64, 70000), EFileOutcome::kTooCostly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("refused.jpg", c.jpeg);
        wxString refusal;
        const quillo_test::CPeakSince work(::getpid());
        if (!work.Reset())
            GTEST_SKIP() << work.Why();
        EXPECT_FALSE(NPhotoReader::ReadFitted(path, wxSize(96, 96), &refusal).IsOk());
        EXPECT_LT(work.GrowthKibibytes(), uint64_t(32) << 10);
        EXPECT_EQ(refusal, NPictureHeader::OutcomeText(c.outcome, path));
        EXPECT_NE(refusal.Find("[refused.jpg]"), wxNOT_FOUND);
    }
}

}  // namespace
