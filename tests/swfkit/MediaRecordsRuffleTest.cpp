// Pictures, fonts, text, text fields, buttons and video written by the kit, played in Ruffle
// and read by the harness's independent tag listing: each must show what it carries there.

#include "swfkit/ActionBuilder.h"
#include "swfkit/DefineBits.h"
#include "swfkit/DefineButton.h"
#include "swfkit/DefineFont.h"
#include "swfkit/DefineText.h"
#include "swfkit/DefineVideo.h"

#include "support/TestPaths.h"
#include "swfplayer/RuffleBatch.h"

#include "RuffleTestMovie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace media_records_ruffle_test {

using namespace swfkit_test;
using quillo_test::CRuffleBatch;
using quillo_test::PixelNear;
using quillo_test::SMovieRequest;
using quillo_test::SMovieResult;
using quillo_test::SRgb;
using testing::ElementsAre;

namespace {

// Flat colours come out exact; the slack covers colour management and edge smoothing.
constexpr int kTolerance = 8;
// JPEG and H.263 store colours lossily.
constexpr int kLossyTolerance = 40;

const SRgb kWhite{255, 255, 255};
const SRgb kPictureColour{0x20, 0x60, 0xC0};  // the flat colour of fixtures/picture.jpg
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 20;

std::vector<uint8_t> Fixture(const std::string& name)
{
    const auto path = quillo_test::SourceDir() / "tests/swfkit/fixtures" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Adds the movie to the batch after checking that the listing agrees with the kit.
size_t AddChecked(CRuffleBatch& batch, const CTestMovie& movie, const std::string& name,
                  int frame = SMovieRequest::kLastFrame)
{
    const auto bytes = movie.Bytes();
    ExpectListingAgrees(movie.Container(), bytes, name);
    return batch.Add({name, bytes, frame});
}

// Plays the batch; fails unless it played count movies and each read and played cleanly.
testing::AssertionResult PlayedCleanly(CRuffleBatch& batch, size_t count, std::vector<SMovieResult>& results)
{
    results = batch.Run();
    if (results.size() != count)
        return testing::AssertionFailure() << results.size() << " results for " << count << " movies";
    for (const SMovieResult& r : results)
        if (!r.Ok())
            return testing::AssertionFailure() << r.Report();
    return testing::AssertionSuccess();
}

// Any pixel in the box darker than mid grey.
bool AnyDarkPixel(const quillo_test::CFrameImage& frame, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const SRgb c = frame.At(x, y);
            if (c.r + c.g + c.b < 3 * 128)
                return true;
        }
    return false;
}

std::vector<uint8_t> TraceBytes(const std::string& text)
{
    std::vector<uint8_t> actions = CActionBuilder().PushString(text).Bytes();
    actions.push_back(0x26);  // Trace
    return actions;
}

// --- pictures

// A 200 x 100 pixel rectangle at (50, 50) filled with the bitmap stretched over it.
void PlacePicture(CTestMovie& m, int bitmapId)
{
    SMatrix stretch;
    stretch.scaleX = Twips(200) / double(kPictureWidth);
    stretch.scaleY = Twips(100) / double(kPictureHeight);
    const int shape =
        m.Shape(SRect{0, 0, Twips(200), Twips(100)}, SFillStyle::Bitmap(EFillType::ClippedBitmap, bitmapId, stretch),
                Rectangle(Twips(200), Twips(100)));
    m.Place(shape, 1, At(50, 50));
    m.ShowFrame();
}

// --- fonts and text

// The one glyph: a square filling the em above the baseline, (0, -1024) to (1024, 0).
TGlyphOutline SquareGlyph()
{
    return Rectangle(1024, 1024, 0, -1024);
}

// A run of count square glyphs of the given height (twips), each advance twips after the
// last, with the baseline at the text's bottom edge.
std::shared_ptr<CDefineText2> SquareText(int id, int fontId, int count, int height, int advance, const SColor& color)
{
    STextRecord run;
    run.fontId = fontId;
    run.textHeight = height;
    run.color = color;
    run.xOffset = 0;
    run.yOffset = height;
    run.glyphs.assign(static_cast<size_t>(count), SGlyphEntry{0, advance});
    const SRect bounds{0, 0, advance * (count - 1) + height, height};
    return std::make_shared<CDefineText2>(id, bounds, SMatrix{}, std::vector<STextRecord>{run});
}

// --- video

// The video data of every video tag of an FLV file, without the tag's first byte (frame type
// and codec), which is what a VideoFrame carries for Sorenson H.263.
std::vector<std::vector<uint8_t>> FlvVideoFrames(const std::vector<uint8_t>& flv)
{
    auto be = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | flv.at(at + static_cast<size_t>(i));
        return v;
    };
    std::vector<std::vector<uint8_t>> frames;
    size_t pos = be(5, 4) + 4;  // the header's data offset, then the first previous-tag size
    while (pos + 11 <= flv.size()) {
        const uint32_t type = flv[pos];
        const uint32_t size = be(pos + 1, 3);
        const size_t data = pos + 11;
        if (data + size > flv.size())
            break;
        if (type == 9 && size > 1)
            frames.emplace_back(flv.begin() + static_cast<long>(data + 1),
                                flv.begin() + static_cast<long>(data + size));
        pos = data + size + 4;
    }
    return frames;
}

// Runs a command, returning its exit status and what it printed on both streams.
int RunCommand(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        output.append(buf, n);
    return pclose(pipe);
}

}  // namespace

TEST(MediaRecordsRuffle, JpegPicturesShowTheirColourAndAlpha)
{
    const std::vector<uint8_t> jpeg = Fixture("picture.jpg");
    CRuffleBatch batch;

    CTestMovie swf8(80, true);
    const int id8 = swf8.NewId();
    swf8.Add(std::make_shared<CDefineBitsJPEG2>(id8, jpeg));
    PlacePicture(swf8, id8);
    AddChecked(batch, swf8, "JPEG2, SWF 8");

    // Below SWF 8 players expect the end and start markers before the JPEG data.
    CTestMovie swf7(70, false);
    std::vector<uint8_t> prefixed = {0xFF, 0xD9, 0xFF, 0xD8};
    prefixed.insert(prefixed.end(), jpeg.begin(), jpeg.end());
    const int id7 = swf7.NewId();
    swf7.Add(std::make_shared<CDefineBitsJPEG2>(id7, prefixed));
    PlacePicture(swf7, id7);
    AddChecked(batch, swf7, "JPEG2, SWF 7");

    // The left half of the alpha plane is transparent: the yellow stage shows through there.
    std::vector<uint8_t> alpha(kPictureWidth * kPictureHeight, 0);
    for (int y = 0; y < kPictureHeight; ++y)
        std::fill_n(alpha.begin() + y * kPictureWidth + kPictureWidth / 2, kPictureWidth / 2, 0xFF);
    std::vector<uint8_t> packed(compressBound(alpha.size()));
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress2(packed.data(), &packedSize, alpha.data(), alpha.size(), 9), Z_OK);
    packed.resize(packedSize);
    CTestMovie swf9(90, true, SColor{255, 255, 0, 255});
    const int id9 = swf9.NewId();
    swf9.Add(std::make_shared<CDefineBitsJPEG3>(id9, jpeg, packed));
    PlacePicture(swf9, id9);
    AddChecked(batch, swf9, "JPEG3 with alpha, SWF 9");

    std::vector<SMovieResult> results;
    ASSERT_TRUE(PlayedCleanly(batch, 3, results));
    for (size_t i : {0, 1}) {
        EXPECT_TRUE(PixelNear(results[i].frame, 150, 100, kPictureColour, kLossyTolerance)) << results[i].name;
        EXPECT_TRUE(PixelNear(results[i].frame, 55, 55, kPictureColour, kLossyTolerance)) << results[i].name;
        EXPECT_TRUE(PixelNear(results[i].frame, 255, 100, kWhite, kTolerance)) << results[i].name;
        EXPECT_TRUE(PixelNear(results[i].frame, 150, 155, kWhite, kTolerance)) << results[i].name;
    }
    EXPECT_TRUE(PixelNear(results[2].frame, 90, 100, {255, 255, 0}, kTolerance));
    EXPECT_TRUE(PixelNear(results[2].frame, 210, 100, kPictureColour, kLossyTolerance));
}

TEST(MediaRecordsRuffle, EmbeddedGlyphsPaintInsideTheirBoxAndLongRunsCarryThePen)
{
    const SColor blue{0, 0, 255, 255};
    CRuffleBatch batch;

    CTestMovie m(80, true);
    const int font = m.NewId();
    m.Add(std::make_shared<CDefineFont>(font, std::vector<TGlyphOutline>{SquareGlyph()}));
    m.Add(std::make_shared<CDefineFontInfo>(font, "Square", false, false, std::vector<uint32_t>{'A'}));
    // One glyph at 20 pixels: the square (100, 100)..(120, 120).
    const int one = m.NewId();
    m.Add(SquareText(one, font, 1, Twips(20), Twips(20), blue));
    m.Place(one, 1, At(100, 100));
    // 300 glyphs of 10 pixels, one pixel apart, from x = 20: one bar to 20 + 299 + 10 = 329.
    // Were the pen reset after the first 255 glyphs, the bar would end at 284.
    const int bar = m.NewId();
    m.Add(SquareText(bar, font, 300, Twips(10), Twips(1), blue));
    m.Place(bar, 2, At(20, 200));
    m.ShowFrame();
    AddChecked(batch, m, "one-glyph font");

    // Text whose every character lacked a glyph: one run without glyphs.
    CTestMovie empty(80, true);
    const int emptyFont = empty.NewId();
    empty.Add(std::make_shared<CDefineFont>(emptyFont, std::vector<TGlyphOutline>{SquareGlyph()}));
    empty.Add(std::make_shared<CDefineFontInfo>(emptyFont, "Square", false, false, std::vector<uint32_t>{'A'}));
    STextRecord run;
    run.fontId = emptyFont;
    run.textHeight = Twips(20);
    run.color = blue;
    const int text = empty.NewId();
    empty.Add(
        std::make_shared<CDefineText2>(text, SRect{0, 0, 0, Twips(20)}, SMatrix{}, std::vector<STextRecord>{run}));
    empty.Place(text, 1, At(100, 100));
    empty.ShowFrame();
    AddChecked(batch, empty, "text without glyphs");

    std::vector<SMovieResult> results;
    ASSERT_TRUE(PlayedCleanly(batch, 2, results));
    const auto& f = results[0].frame;
    const SRgb inked{0, 0, 255};
    EXPECT_TRUE(PixelNear(f, 110, 110, inked, kTolerance));
    EXPECT_TRUE(PixelNear(f, 101, 101, inked, kTolerance));
    EXPECT_TRUE(PixelNear(f, 118, 118, inked, kTolerance));
    for (auto [x, y] : {std::pair{96, 110}, {124, 110}, {110, 96}, {110, 124}})
        EXPECT_TRUE(PixelNear(f, x, y, kWhite, kTolerance)) << "outside the glyph at " << x << ", " << y;
    EXPECT_TRUE(PixelNear(f, 25, 205, inked, kTolerance));
    EXPECT_TRUE(PixelNear(f, 300, 205, inked, kTolerance)) << "the second run starts where the first ended";
    EXPECT_TRUE(PixelNear(f, 326, 205, inked, kTolerance)) << "the last glyph";
    EXPECT_TRUE(PixelNear(f, 333, 205, kWhite, kTolerance)) << "nothing after the last glyph";
    EXPECT_TRUE(PixelNear(f, 15, 205, kWhite, kTolerance));
    EXPECT_FALSE(AnyDarkPixel(results[1].frame, 90, 90, 130, 130));
}

TEST(MediaRecordsRuffle, TextFieldOnADeviceFontShowsItsVariableOnceSet)
{
    // The field of a dynamic text: a device font (no glyphs, empty code table), bound to
    // _root.v; frame 1 sets v.
    CTestMovie m(80, true);
    const int font = m.NewId();
    m.Add(std::make_shared<CDefineFont>(font, std::vector<TGlyphOutline>{}));
    m.Add(std::make_shared<CDefineFontInfo>(font, "DejaVu Sans", false, false, std::vector<uint32_t>{}));
    SEditText settings;
    settings.multiline = true;
    settings.readOnly = true;
    settings.autoSize = true;
    settings.noSelect = true;
    settings.fontId = font;
    settings.fontHeight = Twips(24);
    settings.color = SColor{0, 0, 0, 255};
    settings.variableName = "_root.v";
    settings.initialText = "";
    const int field = m.NewId();
    m.Add(std::make_shared<CDefineEditText>(field, SRect{0, 0, Twips(200), Twips(50)}, settings));
    m.Place(field, 1, At(50, 50));
    m.ShowFrame();
    m.Add(std::make_shared<CDoAction>(CActionBuilder().PushString("v").PushString("Quillo").SetVariable().Bytes()));
    m.ShowFrame();

    CRuffleBatch batch;
    AddChecked(batch, m, "text field, before v is set", 0);
    AddChecked(batch, m, "text field, v set", 1);
    std::vector<SMovieResult> results;
    ASSERT_TRUE(PlayedCleanly(batch, 2, results));
    EXPECT_FALSE(AnyDarkPixel(results[0].frame, 45, 45, 260, 110));
    EXPECT_TRUE(AnyDarkPixel(results[1].frame, 45, 45, 260, 110));
}

TEST(MediaRecordsRuffle, ButtonRunsItsPressActionsAndLoadsWithoutAny)
{
    // A green face and its hit rectangle, 100 x 50 pixels, placed at (100, 100).
    auto button = [](CTestMovie& m, std::vector<SButtonCondAction> actions) {
        const SRect box{0, 0, Twips(100), Twips(50)};
        const int hit = m.Shape(box, SFillStyle::Solid(SColor{0, 0, 0, 255}), Rectangle(box.xMax, box.yMax));
        const int face = m.Shape(box, SFillStyle::Solid(SColor{0, 200, 0, 255}), Rectangle(box.xMax, box.yMax));
        SButtonRecord shown;
        shown.characterId = face;
        SButtonRecord area;
        area.states = kButtonStateHitTest;
        area.characterId = hit;
        area.layer = 2;
        const int id = m.NewId();
        m.Add(std::make_shared<CDefineButton2>(id, false, std::vector<SButtonRecord>{shown, area}, std::move(actions)));
        m.Place(id, 1, At(100, 100));
        m.ShowFrame();
    };

    CRuffleBatch batch;
    CTestMovie pressed(50, false);  // buttons carry the actions of movies before clip events
    button(pressed, {{KeyPressCondition(65), TraceBytes("key A")}, {kButtonCondPress, TraceBytes("button pressed")}});
    const auto bytes = pressed.Bytes();
    ExpectListingAgrees(pressed.Container(), bytes, "button with actions");
    SMovieRequest click{"button with actions", bytes};
    click.clicks.push_back({150, 125, "button pressed"});
    batch.Add(click);

    CTestMovie silent(40, false);
    button(silent, {});
    AddChecked(batch, silent, "button without actions");

    std::vector<SMovieResult> results;
    ASSERT_TRUE(PlayedCleanly(batch, 2, results));
    EXPECT_THAT(results[0].traces, ElementsAre("button pressed"));
    EXPECT_TRUE(PixelNear(results[0].frame, 150, 125, {0, 200, 0}, kTolerance));
    EXPECT_TRUE(PixelNear(results[1].frame, 150, 125, {0, 200, 0}, kTolerance));
}

TEST(MediaRecordsRuffle, VideoShowsTheFrameOfThePlacementRatio)
{
    const auto frames = FlvVideoFrames(Fixture("colours.flv"));
    ASSERT_EQ(frames.size(), 9u) << "three red, three green and three blue frames";

    // Placed at (100, 100) twice its size on frame 0, then moved on with the frame number as
    // ratio on every later frame, each frame carrying its VideoFrame.
    CTestMovie m(80, false);
    const int video = m.NewId();
    SVideoStream stream;
    stream.frameCount = static_cast<int>(frames.size());
    stream.width = 64;
    stream.height = 48;
    stream.codec = kVideoCodecH263;
    m.Add(std::make_shared<CDefineVideoStream>(video, stream));
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        SPlacement p;
        p.mode = i == 0 ? EPlaceMode::New : EPlaceMode::Modify;
        p.characterId = i == 0 ? video : 0;
        p.depth = 1;
        p.matrix = At(100, 100, 2.0);
        p.ratio = i;
        m.Add(std::make_shared<CPlaceObject2>(p));
        m.Add(std::make_shared<CVideoFrame>(video, i, frames[static_cast<size_t>(i)]));
        m.ShowFrame();
    }

    CRuffleBatch batch;
    AddChecked(batch, m, "video, frame 1", 1);
    AddChecked(batch, m, "video, frame 5", 5);
    std::vector<SMovieResult> results;
    ASSERT_TRUE(PlayedCleanly(batch, 2, results));
    EXPECT_TRUE(PixelNear(results[0].frame, 164, 148, {255, 0, 0}, kLossyTolerance));
    EXPECT_TRUE(PixelNear(results[1].frame, 164, 148, {0, 255, 0}, kLossyTolerance));

    // ffmpeg reads the same movie and decodes every frame without a word.
    quillo_test::CScratchDir dir;
    const auto file = dir / "video.swf";
    m.Container().EncodeToFile(file);
    std::string output;
    EXPECT_EQ(RunCommand("ffmpeg -nostdin -v error -i '" + file.string() + "' -f null -", output), 0) << output;
    EXPECT_EQ(output, "");
    output.clear();
    ASSERT_EQ(
        RunCommand(
            "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 '" +
                file.string() + "'",
            output),
        0)
        << output;
    EXPECT_EQ(output, "9\n");
}

}  // namespace media_records_ruffle_test
