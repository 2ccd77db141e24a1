// JPEG files read through the one way a picture file comes in (NPictureHeader::DecodeFile) as
// viewers read them: padding before the end marker is no damage, the EXIF orientation stands
// the picture upright, a progressive JPEG read whole never holds its coefficients and its
// picture together, a legal progression of many scans of a small picture is weighed at a floor
// a scan, and a JPEG of a kind the decoder does not read is told so.

#include "toolbox/JpegPictureReader.h"
#include "toolbox/PictureHeader.h"

#include "support/JpegFixtures.h"
#include "support/PeakMemory.h"
#include "support/PictureFaults.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <wx/image.h>

using NPictureHeader::EFileOutcome;
using quillo_test::EJpegSampling;

namespace {

class JpegPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    // The file's picture through DecodeFile, any size accepted, decoded at most `largest`.
    NPictureHeader::SFilePicture Read(const std::string& bytes, wxSize largest = wxSize())
    {
        const std::filesystem::path path = m_scratch / "picture.jpg";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return NPictureHeader::DecodeFile(
            path.string(), [](const NPictureHeader::SPictureSize&) { return true; }, largest, uint64_t(64) << 20);
    }

    quillo_test::CScratchDir m_scratch;
};

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

// Photos of several sizes, samplings and scan layouts with 1 to 16 zero bytes between the last
// scan and the end marker, as cameras write them, decode to the very pixels of the file
// without them; libjpeg warns of "extraneous bytes" for most, which the reader took for damage.
// Bytes of varying values left there (a scan's data, as damage leaves them) are still damage.
TEST_F(JpegPicture, PaddingBeforeTheEndMarkerDecodesToThePixelsOfTheFileWithout)
{
    const struct {
        const char* what;
        int width, height;
        EJpegSampling sampling;
        bool progressive;
    } cases[] = {
        {"64 x 48, 4:4:4, baseline", 64, 48, EJpegSampling::k444, false},
        {"333 x 251, 4:2:0, baseline", 333, 251, EJpegSampling::k420, false},
        {"200 x 150, grey, baseline", 200, 150, EJpegSampling::kGrey, false},
        {"257 x 129, 4:2:0, progressive", 257, 129, EJpegSampling::k420, true},
        {"640 x 480, 4:4:4, progressive", 640, 480, EJpegSampling::k444, true},
        {"96 x 80, grey, progressive", 96, 80, EJpegSampling::kGrey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string jpeg =
            quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(c.width, c.height), c.sampling, c.progressive);
        const auto plain = Read(jpeg);
        ASSERT_EQ(plain.outcome, EFileOutcome::kDecoded);
        for (const int count : {1, 2, 3, 4, 5, 8, 13, 16}) {
            SCOPED_TRACE(count);
            const auto padded = Read(quillo_test::WithPaddingBeforeEnd(jpeg, count));
            EXPECT_EQ(padded.outcome, EFileOutcome::kDecoded);
            EXPECT_TRUE(SamePixels(padded.image, plain.image));
        }
    }
    const std::string jpeg =
        quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(333, 251), EJpegSampling::k420, false);
    // A copy of the scan's last bytes, laid again before the end: they vary, as a scan's data do.
    const std::string tail = jpeg.substr(jpeg.size() - 40, 24);
    EXPECT_EQ(Read(jpeg.substr(0, jpeg.size() - 2) + tail + jpeg.substr(jpeg.size() - 2)).outcome,
              EFileOutcome::kDamaged);
    EXPECT_EQ(Read(quillo_test::ScanDamagedJpeg(320, 240, 8)).outcome, EFileOutcome::kDamaged);
}

// A picture of four coloured quarters, 64 x 48 as stored, with each EXIF orientation (in either
// byte order), baseline and progressive, whole and asked halved: it comes out upright, its sides
// swapped for 5 to 8, each corner of the colour worked out for its orientation.
TEST_F(JpegPicture, TheExifOrientationStandsThePictureUpright)
{
    // The stored quarters' indices (QuarterColours) at the upright top left, top right, bottom
    // left and bottom right.
    const struct {
        int orientation;
        int corners[4];
    } cases[] = {
        {1, {0, 1, 2, 3}}, {2, {1, 0, 3, 2}}, {3, {3, 2, 1, 0}}, {4, {2, 3, 0, 1}},
        {5, {0, 2, 1, 3}}, {6, {2, 0, 3, 1}}, {7, {3, 1, 2, 0}}, {8, {1, 3, 0, 2}},
    };
    const wxImage quarters = quillo_test::QuartersPicture(64, 48);
    for (const bool progressive : {false, true})
        for (const wxSize largest : {wxSize(), wxSize(32, 32)})
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << "orientation " << c.orientation
                                                << (progressive ? ", progressive" : "") << ", largest " << largest.x);
                const std::string jpeg = quillo_test::WithExifOrientation(
                    quillo_test::EncodedJpeg(quarters, EJpegSampling::k444, progressive), c.orientation,
                    c.orientation % 2 == 0);
                const auto read = Read(jpeg, largest);
                ASSERT_EQ(read.outcome, EFileOutcome::kDecoded);
                const bool turned = c.orientation >= 5;
                const int scale = largest.x > 0 ? 2 : 1;
                const wxSize upright = turned ? wxSize(48, 64) : wxSize(64, 48);
                const wxImage& image = read.image;
                ASSERT_EQ(image.GetSize(), upright / scale);
                EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH), upright.x);
                EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_HEIGHT), upright.y);
                const int w = image.GetWidth(), h = image.GetHeight();
                const wxPoint corners[4] = {{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}};
                for (int k = 0; k < 4; ++k) {
                    SCOPED_TRACE(k);
                    const auto& want = quillo_test::QuarterColours()[c.corners[k]];
                    EXPECT_NEAR(image.GetRed(corners[k].x, corners[k].y), want[0], 40);
                    EXPECT_NEAR(image.GetGreen(corners[k].x, corners[k].y), want[1], 40);
                    EXPECT_NEAR(image.GetBlue(corners[k].x, corners[k].y), want[2], 40);
                }
            }
}

// A progressive JPEG read at its full size: its coefficients (two bytes a sample) are let go
// before its picture (three bytes a pixel) is made, so reading it costs about its picture. The
// decoder kept both: grey 4096 x 4096 took 80 MB for a picture of 48 MB.
TEST_F(JpegPicture, AProgressiveJpegReadWholeCostsAboutItsPicture)
{
    const struct {
        const char* what;
        int side;
        EJpegSampling sampling;
    } cases[] = {
        {"grey 4096 x 4096", 4096, EJpegSampling::kGrey},
        {"4:2:0 colour 2400 x 2400", 2400, EJpegSampling::k420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string jpeg =
            quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(c.side, c.side), c.sampling, true);
        const std::string baseline =
            quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(c.side, c.side), c.sampling, false);
        wxImage expected = Read(baseline).image;
        ASSERT_TRUE(expected.IsOk());
        wxImage decoded;
        {
            const quillo_test::CPeakSince work(::getpid());
            if (!work.Reset())
                GTEST_SKIP() << work.Why();
            auto read = Read(jpeg);
            const uint64_t growth = work.GrowthKibibytes() * 1024;
            ASSERT_EQ(read.outcome, EFileOutcome::kDecoded);
            const uint64_t picture = uint64_t(c.side) * c.side * 3;
            EXPECT_LT(growth, picture + picture / 8 + jpeg.size())
                << "peak " << growth / 1024 << " kB above what was held, picture " << picture / 1024 << " kB";
            decoded = read.image;
        }
        ASSERT_EQ(decoded.GetSize(), wxSize(c.side, c.side));
        // The same picture the encoder's sequential file of it gives, within its rounding.
        int most = 0;
        for (size_t i = 0; i < size_t(c.side) * c.side * 3; i += 997)
            most = std::max(most, std::abs(int(decoded.GetData()[i]) - int(expected.GetData()[i])));
        EXPECT_LE(most, 8);
    }
}

// A progressive JPEG whose frame claims 16384 x 16384 (its coefficients 512 MB) asked for a
// thumbnail is refused for its memory before the decoder takes it; the decoder made room for
// them all, then found the scans short and called it damaged.
TEST_F(JpegPicture, AProgressiveJpegWhoseCoefficientsPassTheBoundIsRefusedBeforeTheyAreTaken)
{
    const std::string small =
        quillo_test::EncodedJpeg(quillo_test::PhotoLikePicture(64, 64), EJpegSampling::kGrey, true);
    const std::string claimed = quillo_test::WithFrameSide(small, 16384);
    ASSERT_FALSE(claimed.empty());
    const quillo_test::CPeakSince work(::getpid());
    if (!work.Reset())
        GTEST_SKIP() << work.Why();
    const auto read = Read(claimed, wxSize(192, 192));
    EXPECT_LT(work.GrowthKibibytes(), uint64_t(32) << 10);
    EXPECT_EQ(read.outcome, EFileOutcome::kNoRoom);
    EXPECT_NE(NPictureHeader::OutcomeText(read.outcome, "/x/claims.jpg").Find("claims.jpg"), wxNOT_FOUND);
    EXPECT_NE(NPictureHeader::OutcomeText(read.outcome, "x.jpg"), NPictureHeader::DamagedText("x.jpg"));
}

// A grey 64 x 64 progressive JPEG whose first AC scan is laid 70,000 times more: a legal
// progression (the decoder reads it, as it reads it laid 1,000 times), of 4,096 pixels a scan,
// far below the bound of scans times pixels, but of 70,002 scans, each with its setting up.
// Counted at no less than 65,536 pixels a scan it passes the bound and is refused before the
// decoder runs.
TEST_F(JpegPicture, ALegalProgressionOfManyScansOfASmallPictureIsRefusedByTheFloorAScan)
{
    const struct {
        const char* what;
        int repeats;
        EFileOutcome outcome;
    } cases[] = {
        {"1,000 times", 1000, EFileOutcome::kDecoded},
        {"70,000 times", 70000, EFileOutcome::kTooCostly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string jpeg = quillo_test::RepeatedAcScanJpeg(64, c.repeats);
        const auto measured = NPictureHeader::Read(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
        ASSERT_TRUE(measured);
        uint64_t scans = 0;
        ASSERT_TRUE(NPictureHeader::IsWholeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), &scans));
        EXPECT_EQ(scans, uint64_t(c.repeats) + 2);
        EXPECT_LT(scans * measured->Pixels(), NPictureHeader::kMostJpegScanPixels) << "below the bound by pixels";
        EXPECT_EQ(Read(jpeg).outcome, c.outcome);
    }
}

// JPEGs of the kinds the decoder does not read, laid out by hand: 12 bits a sample (an extended
// sequential frame, SOF1) and lossless (SOF3). They are told unsupported, naming the file, not
// damaged; an 8-bit SOF1 of the same layout is read on as any JPEG (it has no tables, so it is
// damaged).
TEST_F(JpegPicture, AJpegOfAKindTheDecoderDoesNotReadIsToldUnsupported)
{
    const struct {
        const char* what;
        std::string bytes;
        EFileOutcome outcome;
    } cases[] = {
        {"12 bits a sample", quillo_test::UnreadableKindJpeg(0xC1, 12), EFileOutcome::kUnsupported},
        {"lossless", quillo_test::UnreadableKindJpeg(0xC3, 8), EFileOutcome::kUnsupported},
        {"8 bits, no tables", quillo_test::UnreadableKindJpeg(0xC1, 8), EFileOutcome::kDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = Read(c.bytes);
        ASSERT_TRUE(read.measured);
        EXPECT_EQ(read.measured->width, 16u);
        EXPECT_EQ(read.outcome, c.outcome);
    }
    const wxString text = NPictureHeader::OutcomeText(EFileOutcome::kUnsupported, "/photos/deep.jpg");
    EXPECT_NE(text.Find("[deep.jpg]"), wxNOT_FOUND);
    EXPECT_NE(text.Find("12 bits"), wxNOT_FOUND);
}

// The orientation read from EXIF blocks laid out by hand, and what is no orientation.
TEST(ExifOrientation, IsReadFromTheFirstDirectoryOrIsOne)
{
    const auto of = [](const std::string& jpeg) {
        const std::string body = jpeg.substr(6, size_t(uint8_t(jpeg[4]) << 8 | uint8_t(jpeg[5])) - 2);
        return NJpegPictureReader::ExifOrientation(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    };
    const std::string bare("\xFF\xD8\xFF\xD9", 4);
    EXPECT_EQ(of(quillo_test::WithExifOrientation(bare, 6, true)), 6);
    EXPECT_EQ(of(quillo_test::WithExifOrientation(bare, 8, false)), 8);
    EXPECT_EQ(of(quillo_test::WithExifOrientation(bare, 9, true)), 1);
    EXPECT_EQ(of(quillo_test::WithExifOrientation(bare, 0, false)), 1);
    std::string cut = quillo_test::WithExifOrientation(bare, 6, true);
    cut[5] = char(uint8_t(cut[5]) - 8);  // the segment ends inside the entry
    EXPECT_EQ(of(cut), 1);
    const std::string notExif = "\xFF\xD8\xFF\xE1\x00\x0A" + std::string("XMP\0\0\0\0\0", 8);
    EXPECT_EQ(of(notExif), 1);
}

}  // namespace
