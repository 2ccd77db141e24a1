// Pictures in movies: the stored size from the display scales, JPEG2 or JPEG3 with the alpha
// plane, the markers of old versions, flattening on black, and encoder failures.

#include "WriterTestKit.h"

#include "swfwriters/SwfBitmap.h"

#include "support/TestPaths.h"
#include "swfkit/DefineBits.h"
#include "swfkit/SwfError.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

// Writes single bitmaps into a movie and reads the records back, decoding the JPEG and inflating
// the alpha plane, so that sizes and pixels are checked and not just tags. Display scales go in
// through SetMaxSize; WriteDefine then fixes the stored size and emits the bitmap followed by the
// shape filled with it, so scales must be reported before the write. The helper below makes a
// picture whose red rises from 0 to 255 across the width, with a divisor of at least 1 so that a
// width of one pixel does not divide by zero.
wxImage Picture(int w, int h, bool alpha = false)
{
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / std::max(w - 1, 1)), 0, 200);
    if (alpha) {
        image.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.SetAlpha(x, y, (x + y) % 2 ? 255 : 0);  // a pattern any resampling would blur
    }
    return image;
}

// A stream that does not decode leaves the image invalid and is not reported here, so callers
// learn of it from the sizes or from IsOk.
wxImage DecodeJpeg(const std::vector<uint8_t>& jpeg)
{
    wxMemoryInputStream in(jpeg.data(), jpeg.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_JPEG);
    return image;
}

// The caller gives the expected plain size, since a zlib stream does not state it. Longer data
// fails with an error from uncompress, and shorter data shows up as a shorter vector.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& compressed, size_t size)
{
    std::vector<uint8_t> out(size);
    // On entry this is the room in the buffer; uncompress replaces it with the number of bytes
    // written.
    uLongf length = size;
    EXPECT_EQ(uncompress(out.data(), &length, compressed.data(), compressed.size()), Z_OK);
    out.resize(length);
    return out;
}

// The bitmap written into frame 0 of a movie of the target: its records.
TSwfRecords Write(luSwfBitmap& bitmap, int target = 90)
{
    luSwfMovie movie(false, false, 0, target);
    TSwfRecords records;
    bitmap.WriteDefine(records, movie, 0);
    return records;
}

}  // namespace

// Each axis keeps its own maximum over all reports. In "0.8 then 0.5" the width takes 0.8 × 200 =
// 160 from the first report and the height 0.5 × 100 = 50 from the second.
TEST(SwfBitmap, ThePictureIsStoredAtTheLargestScaleItIsShownAtButNeverAboveItsSize)
{
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::pair<float, float>> scales;
        int storedWidth, storedHeight;
    };
    const Case cases[] = {
        {"0.5 then 0.8", 200, 100, {{0.5f, 0.5f}, {0.8f, 0.8f}}, 160, 80},
        {"0.8 then 0.5", 200, 100, {{0.8f, 0.25f}, {0.5f, 0.5f}}, 160, 50},
        {"above 1", 200, 100, {{1.5f, 3.0f}}, 200, 100},
        {"never reported", 200, 100, {}, 200, 100},
        {"one axis reduced", 200, 100, {{1.0f, 0.5f}}, 200, 50},
        {"tiny scales keep one pixel", 1000, 10, {{0.0001f, 0.0001f}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        luSwfBitmap bitmap(0, 0, 2000, 1000, Picture(c.width, c.height), 90, false);
        for (const auto& s : c.scales)
            bitmap.SetMaxSize(s.first, s.second);
        // All scales have been reported by now, so the order of the reports must not influence the
        // result.
        const TSwfRecords records = Write(bitmap);
        ASSERT_EQ(TagsOf(records), (std::vector<int>{kTagDefineBitsJPEG2, kTagDefineShape3}));
        const wxImage stored = DecodeJpeg(std::dynamic_pointer_cast<CDefineBitsJPEG2>(records[0])->Jpeg());
        EXPECT_EQ(stored.GetWidth(), c.storedWidth);
        EXPECT_EQ(stored.GetHeight(), c.storedHeight);
        // The clipped fill stretches the stored picture over the bounds.
        const SFillStyle& fill = std::dynamic_pointer_cast<CDefineShape3>(records[1])->FillStyles().at(0);
        // The fewer pixels are stored, the larger the fill scale: 2000 / 160 = 12.5 twips per
        // pixel in the first row, against 2000 / 200 = 10 for the full picture.
        EXPECT_DOUBLE_EQ(fill.matrix.scaleX, 2000.0 / c.storedWidth);
        EXPECT_DOUBLE_EQ(fill.matrix.scaleY, 1000.0 / c.storedHeight);
    }
}

TEST(SwfBitmap, TransparencyGivesJpeg3WithItsAlphaPlaneAndOpaquePicturesJpeg2)
{
    // Alpha channel: the plane as it was (100 × 50 at scale 1 is not resampled).
    const wxImage withAlpha = Picture(100, 50, true);
    luSwfBitmap alphaBitmap(0, 0, 2000, 1000, withAlpha, 90, false);
    alphaBitmap.SetMaxSize(1, 1);
    TSwfRecords records = Write(alphaBitmap);
    ASSERT_EQ(TagsOf(records), (std::vector<int>{kTagDefineBitsJPEG3, kTagDefineShape3}));
    const auto jpeg3 = std::dynamic_pointer_cast<CDefineBitsJPEG3>(records[0]);
    EXPECT_EQ(jpeg3->BitmapId(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<CDefineShape3>(records[1])->ShapeId(), 2);
    // One byte per pixel, 100 × 50 = 5000. The comparison is exact because the plane is stored
    // with zlib and, unlike the colours, loses nothing.
    EXPECT_EQ(Inflate(jpeg3->CompressedAlpha(), 5000),
              std::vector<uint8_t>(withAlpha.GetAlpha(), withAlpha.GetAlpha() + 5000));
    EXPECT_EQ(DecodeJpeg(jpeg3->Jpeg()).GetWidth(), 100);

    // Mask colour: 0 where the pixel has it, 255 elsewhere.
    wxImage masked = Picture(4, 2);
    // The pixels (1, 0) and (3, 1) get the mask colour. In a plane of 4 bytes per row they are at
    // 0 × 4 + 1 = 1 and 1 × 4 + 3 = 7, the two zeros expected below.
    masked.SetRGB(1, 0, 1, 2, 3);
    masked.SetRGB(3, 1, 1, 2, 3);
    masked.SetMaskColour(1, 2, 3);
    luSwfBitmap maskBitmap(0, 0, 80, 40, masked, 90, false);
    records = Write(maskBitmap);
    ASSERT_EQ(TagsOf(records), (std::vector<int>{kTagDefineBitsJPEG3, kTagDefineShape3}));
    EXPECT_EQ(Inflate(std::dynamic_pointer_cast<CDefineBitsJPEG3>(records[0])->CompressedAlpha(), 8),
              (std::vector<uint8_t>{255, 0, 255, 255, 255, 255, 255, 0}));
}

TEST(SwfBitmap, BelowSwf8TheJpegDataStartsWithAnEndAndAStartMarker)
{
    struct Case {
        int target;
        std::vector<uint8_t> start;
    };
    // Target 70 expects FF D9 FF D8 ahead of the stream's own FF D8, and target 80 the stream
    // alone.
    for (const Case& c : {Case{70, {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8}}, Case{80, {0xFF, 0xD8, 0xFF}}}) {
        SCOPED_TRACE(c.target);
        luSwfBitmap bitmap(0, 0, 200, 200, Picture(10, 10), 50, false);
        const auto jpeg = OnlyRecord<CDefineBitsJPEG2>(Write(bitmap, c.target))->Jpeg();
        ASSERT_GE(jpeg.size(), c.start.size());
        EXPECT_EQ(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + c.start.size()), c.start);
        // Three bytes of FF D8 FF would also fit a doubled start marker, so the fourth byte is
        // checked to rule that out.
        if (c.target == 80) {
            EXPECT_NE(jpeg[3], 0xD8);
        }
    }
}

TEST(SwfBitmap, TransparentPartsAreFlattenedOnBlack)
{
    wxImage image(8, 8, false);
    image.SetRGB(wxRect(0, 0, 8, 8), 255, 255, 255);
    image.InitAlpha();
    // One alpha byte for each of the 8 × 8 = 64 pixels, all half transparent.
    memset(image.GetAlpha(), 128, 64);
    luSwfBitmap bitmap(0, 0, 160, 160, image, 100, false);
    const wxImage stored = DecodeJpeg(OnlyRecord<CDefineBitsJPEG3>(Write(bitmap))->Jpeg());
    ASSERT_TRUE(stored.IsOk());
    // White over black at alpha 128 gives 255 × 128 / 255 = 128. JPEG is lossy, hence the
    // tolerance of 2.
    for (int c : {stored.GetRed(4, 4), stored.GetGreen(4, 4), stored.GetBlue(4, 4)})
        EXPECT_NEAR(c, 128, 2);
}

TEST(SwfBitmap, AFailingEncoderFailsTheFrameItIsFirstWrittenInto)
{
    struct Case {
        const char* name;
        bool alpha;
        bool failJpeg;
    };
    for (const Case c : {Case{"JPEG encoder", false, true}, Case{"zlib", true, false}}) {
        SCOPED_TRACE(c.name);
        // Each row replaces one encoder and passes null for the other, so the exception can be
        // traced to a single cause.
        const CScopedSwfJpegEncoder jpegEncoder(
            c.failJpeg ? TSwfJpegEncoder([](const wxImage&, int, std::vector<uint8_t>&) { return false; }) : nullptr);
        const CScopedSwfCompressor compressor(
            c.failJpeg ? nullptr : TSwfCompressor([](uint8_t*, unsigned long*, const uint8_t*, unsigned long, int) {
                return Z_BUF_ERROR;
            }));
        quillo_test::CScratchDir dir;
        const auto path = dir / "movie.swf";
        // The movie is uncompressed, so in the zlib row the failing compressor is met through the
        // alpha plane and not through the file body.
        luSwfMovie movie(false, false, 0, 90);
        StartMovie(movie);
        auto bitmap = std::make_shared<luSwfBitmap>(0, 0, 200, 200, Picture(10, 10, c.alpha), 80, false);
        // As a publish run does it: frames first, the file after.
        EXPECT_THROW(
            {
                movie.Frame(0)->AddObject(bitmap, 0);
                movie.WriteMovie(wxString::FromUTF8(path.string()));
            },
            CSwfError);
        // The failure must not leave a partial file behind under the final name.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
