// Movies made by the writers, played in Ruffle and read by the independent tag listing: fills of
// every kind per version, alpha, blur, pictures with transparency, bitmap fills, a nested
// movie as a sprite and a movie with sound.

#include "WriterTestKit.h"

#include "swfwriters/SwfBitmap.h"
#include "swfwriters/SwfPolygon.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfSound.h"

#include "support/SwfPublishFake.h"
#include "support/TestPaths.h"
#include "swfkit/DefineFont.h"
#include "swfkit/SoundFixtures.h"
#include "swfplayer/RuffleBatch.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <set>

namespace swf_writers_ruffle_test {

using namespace NSwfKit;
using namespace quillo_test;
using namespace swfwriters_test;

namespace {

const SColor kRed{255, 0, 0, 255};
const SColor kBlue{0, 0, 255, 255};
const SColor kGreen{0, 255, 0, 255};
const SColor kBlack{0, 0, 0, 255};

// A 400 × 300 stage as the publisher starts it.
std::unique_ptr<luSwfMovie> Movie(int target, int background = 0xFFFFFF, float rate = 12)
{
    auto movie = std::make_unique<luSwfMovie>(true, false, 0, target);
    movie->SetFrameSize(400 * 20, 300 * 20);
    movie->SetFrameRate(rate);
    StartMovie(*movie, background);
    return movie;
}

template <class T>
std::shared_ptr<T> At(std::shared_ptr<T> shape, double xPixels, double yPixels, int depth)
{
    const float m[9] = {1, 0, float(xPixels * 20), 0, 1, float(yPixels * 20), 0, 0, 1};
    shape->SetMatrix(m);
    shape->SetDepth(static_cast<uint16_t>(depth));
    return shape;
}

std::vector<SGradientRecord> Stops(const SColor& from, const SColor& to)
{
    return {{0, from}, {255, to}};
}

// Every definition of the file comes before the record that uses it, and sprites hold none.
void ExpectNoDefinitionInSprites(const CSwfTagList& list)
{
    for (const auto& tag : list.Tags())
        if (tag.sprite >= 0) {
            EXPECT_FALSE(IsDefinitionTag(static_cast<uint16_t>(tag.code))) << CSwfTagList::TagName(tag.code);
        }
}

}  // namespace

TEST(SwfWritersRuffle, FillsAlphaAndBlurShowTheirColoursInEveryVersion)
{
    CRuffleBatch batch;
    for (const int target : {70, 80, 90}) {
        auto movie = Movie(target);
        luSwfFrame* frame = movie->Frame(0);
        // Solid rectangle, 100 × 60 at (20, 20).
        auto rect = At(std::make_shared<luSwfRectangle>(0, 0, 2000, 1200), 20, 20, 1);
        rect->SetSolidFill(kRed);
        frame->AddObject(rect, 0);
        // Oval of radius 50 around (200, 80), red to blue from left to right.
        auto oval = At(std::make_shared<luSwfOval>(-1000, -1000, 1000, 1000), 200, 80, 2);
        oval->SetLinearFill(Stops(kRed, kBlue), -50, 0, 50, 0);
        frame->AddObject(oval, 0);
        // Square polygon of side 100 around (320, 80), green in the middle to black at radius 50.
        auto square = At(std::make_shared<luSwfPolygon>(
                             std::vector<wxPoint>{{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}}),
                         320, 80, 3);
        square->SetRadialFill(Stops(kGreen, kBlack), 0, 0, 50);
        frame->AddObject(square, 0);
        // Blue at alpha 128 over the white stage, 100 × 60 at (20, 150).
        auto faint = At(std::make_shared<luSwfRectangle>(0, 0, 2000, 1200), 20, 150, 4);
        faint->SetSolidFill(kBlue);
        faint->SetAlpha(128);
        frame->AddObject(faint, 0);
        // Black square blurred by 8 pixels at (220, 180) to (300, 260): blurred only from SWF 8.
        auto soft = At(std::make_shared<luSwfRectangle>(0, 0, 1600, 1600), 220, 180, 5);
        soft->SetSolidFill(kBlack);
        soft->SetBlur(CBlur{true, 8, 8, 2});
        frame->AddObject(soft, 0);
        // A second frame so that the movie is held after the first one played.
        movie->Frame(1);
        batch.Add({"fills " + std::to_string(target), movie->WriteMovieBytes()});
    }
    const auto results = batch.Run();
    for (size_t i = 0; i < results.size(); ++i) {
        const SMovieResult& r = results[i];
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.Ok()) << r.Report();
        ASSERT_TRUE(r.metadata);
        EXPECT_EQ(r.metadata->frameCount, 2);
        EXPECT_TRUE(PixelNear(r.frame, 70, 50, {255, 0, 0}, 4));
        // Linear: at x = −45 the gradient is 5 % along, at +45 95 %.
        EXPECT_TRUE(PixelNear(r.frame, 155, 80, {242, 0, 13}, 16));
        EXPECT_TRUE(PixelNear(r.frame, 245, 80, {13, 0, 242}, 16));
        EXPECT_TRUE(PixelNear(r.frame, 200, 80, {128, 0, 128}, 16));
        // Radial: green at the centre, black past the radius in the corner.
        EXPECT_TRUE(PixelNear(r.frame, 320, 80, {0, 255, 0}, 16));
        EXPECT_TRUE(PixelNear(r.frame, 367, 127, {0, 0, 0}, 8));
        // Alpha 128: half way between the white stage and blue.
        EXPECT_TRUE(PixelNear(r.frame, 70, 180, {127, 127, 255}, 3));
        // The blurred square's edge: grey a few pixels outside from SWF 8, white before.
        const SRgb outside = r.frame.At(216, 220);
        if (i == 0)
            EXPECT_TRUE(PixelNear(r.frame, 216, 220, {255, 255, 255}, 2));
        else
            EXPECT_TRUE(outside.r > 20 && outside.r < 235) << outside;
        EXPECT_TRUE(PixelNear(r.frame, 260, 220, {0, 0, 0}, 8));
    }
}

TEST(SwfWritersRuffle, PicturesShowTheStageThroughTheirTransparencyAndFillsTileOrStretch)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage halfClear;
    ASSERT_TRUE(halfClear.LoadFile(
        wxString::FromUTF8((SourceDir() / "tests" / "swfwriters" / "fixtures" / "half-transparent.png").string())));
    ASSERT_TRUE(halfClear.HasAlpha() || halfClear.HasMask());

    // 8 × 8: left half red, right half blue.
    wxImage halves(8, 8, false);
    halves.SetRGB(wxRect(0, 0, 4, 8), 255, 0, 0);
    halves.SetRGB(wxRect(4, 0, 4, 8), 0, 0, 255);

    CRuffleBatch batch;
    for (const int target : {70, 90}) {
        auto movie = Movie(target, 0x00FFFF);  // yellow stage
        luSwfFrame* frame = movie->Frame(0);
        // The 40 × 40 picture shown at 80 × 80 from (20, 20).
        frame->AddObject(At(std::make_shared<luSwfBitmap>(0, 0, 1600, 1600, halfClear, 90, false), 20, 20, 1), 0);
        // Tiled: 64 × 16 at (20, 150), one picture pixel per pixel.
        frame->AddObject(At(std::make_shared<luSwfBitmap>(0, 0, 1280, 320, halves, 100, true), 20, 150, 2), 0);
        // Stretched: 160 × 80 at (200, 150).
        frame->AddObject(At(std::make_shared<luSwfBitmap>(0, 0, 3200, 1600, halves, 100, false), 200, 150, 3), 0);
        movie->Frame(1);
        batch.Add({"pictures " + std::to_string(target), movie->WriteMovieBytes()});
    }
    for (const SMovieResult& r : batch.Run()) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.Ok()) << r.Report();
        EXPECT_TRUE(PixelNear(r.frame, 40, 60, {255, 0, 0}, 16));
        EXPECT_TRUE(PixelNear(r.frame, 80, 60, {255, 255, 0}, 8));  // the stage through the picture
        for (const int x : {2, 10, 18, 42, 58})
            EXPECT_TRUE(PixelNear(r.frame, 20 + x, 158, {255, 0, 0}, 40)) << x;
        for (const int x : {6, 14, 22, 46, 62})
            EXPECT_TRUE(PixelNear(r.frame, 20 + x, 158, {0, 0, 255}, 40)) << x;
        EXPECT_TRUE(PixelNear(r.frame, 90, 158, {255, 255, 0}, 8));  // the tiled fill ends at 64
        EXPECT_TRUE(PixelNear(r.frame, 220, 190, {255, 0, 0}, 16));
        EXPECT_TRUE(PixelNear(r.frame, 340, 190, {0, 0, 255}, 16));
    }
}

TEST(SwfWritersRuffle, ANestedMovieIsASpriteWhoseDefinitionsComeBeforeIt)
{
    auto movie = Movie(90);
    CSwfPublishFake publisher;
    auto green = At(std::make_shared<luSwfRectangle>(0, 0, 1000, 1000), 0, 0, 1);
    green->SetSolidFill(kGreen);
    wxImage blue(4, 4, false);
    blue.SetRGB(wxRect(0, 0, 4, 4), 0, 0, 255);
    auto picture = At(std::make_shared<luSwfBitmap>(0, 0, 1000, 1000, blue, 90, false), 60, 0, 2);
    const int fontId = movie->GetNewID();
    auto font = std::make_shared<luSwfNoShape>(std::make_shared<CDefineFont>(fontId, std::vector<TGlyphOutline>{}));
    publisher.nestedFrames = {{green, picture, font}, {}};

    // The clip writers' part: the nested movie turned into a sprite, placed at (100, 100).
    luSwfFrame* frame = movie->Frame(0);
    const auto nested = publisher.PublishClip(*movie, nullptr, nullptr, 0);
    const int spriteId = movie->GetNewID();
    frame->Records().push_back(nested->WriteToClip(spriteId, frame->Records()));
    SPlacement place;
    place.characterId = spriteId;
    place.depth = 1;
    place.matrix = SMatrix{1, 1, 0, 0, 2000, 2000};
    frame->Records().push_back(std::make_shared<CPlaceObject3>(place, SBlurFilter{0, 0, 1}));
    movie->Frame(1);

    const std::vector<uint8_t> bytes = movie->WriteMovieBytes();
    const auto list = CSwfTagList::Read(bytes);
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    ExpectNoDefinitionInSprites(list);
    std::vector<int> topTags;
    for (const auto& tag : list.Tags())
        if (tag.sprite < 0)
            topTags.push_back(tag.code);
    EXPECT_EQ(topTags, (std::vector<int>{kTagFileAttributes, kTagSetBackgroundColor, kTagDefineShape3,
                                         kTagDefineBitsJPEG2, kTagDefineShape3, kTagDefineFont, kTagDefineSprite,
                                         kTagPlaceObject3, kTagShowFrame, kTagShowFrame, kTagEnd}));

    const SMovieResult r = PlayMovie({"nested movie", bytes});
    EXPECT_TRUE(r.Ok()) << r.Report();
    ASSERT_TRUE(r.metadata);
    EXPECT_EQ(r.metadata->frameCount, 2);
    EXPECT_TRUE(PixelNear(r.frame, 125, 125, {0, 255, 0}, 4));
    EXPECT_TRUE(PixelNear(r.frame, 185, 125, {0, 0, 255}, 16));
    EXPECT_TRUE(PixelNear(r.frame, 250, 125, {255, 255, 255}, 2));
}

TEST(SwfWritersRuffle, AMovieWithASoundAndTheSilentStreamPlaysToItsEnd)
{
    const float rate = 15;
    auto movie = Movie(90, 0xFFFFFF, rate);
    const std::vector<uint8_t> wav = swfkit_test::SoundFixture("tone-44k-16bit-mono.wav");
    const auto sound = std::make_shared<luSwfSound>(wav.data(), wav.size());
    const auto head = std::make_shared<luSwfSoundStream>(static_cast<unsigned long>(5512.5 / rate));
    const auto silence = CSwfPublishFake::CreateDummySound(rate);
    const auto block = std::make_shared<luSwfSoundStreamBlock>(silence, silence->size());
    auto marker = std::make_shared<luSwfRectangle>(0, 0, 2000, 2000);
    marker->SetSolidFill(kRed);

    movie->Frame(0)->AddObject(head, 0);
    movie->Frame(0)->WriteDefine(sound, 0);
    movie->Frame(3)->AddObject(sound, 3);
    const int frames = 24;
    for (int f = 0; f < frames; ++f)
        movie->Frame(f)->AddObject(block, f);
    movie->Frame(frames - 1)->AddObject(At(marker, 10, 10, 1), frames - 1);

    const std::vector<uint8_t> bytes = movie->WriteMovieBytes();
    const auto list = CSwfTagList::Read(bytes);
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    std::multiset<int> tags;
    for (const auto& tag : list.Tags())
        tags.insert(tag.code);
    EXPECT_EQ(tags.count(kTagSoundStreamBlock), size_t(frames));
    EXPECT_EQ(tags.count(kTagDefineSound), 1u);
    EXPECT_EQ(tags.count(kTagStartSound), 1u);

    CRuffleBatch batch;
    batch.SetParallel(1);
    batch.Add({"sound at 15 fps", bytes});
    const SMovieResult r = batch.Run().at(0);
    EXPECT_TRUE(r.Ok()) << r.Report();
    ASSERT_TRUE(r.metadata);
    EXPECT_EQ(r.metadata->frameCount, frames);
    EXPECT_DOUBLE_EQ(r.metadata->frameRate, 15);
    EXPECT_TRUE(PixelNear(r.frame, 50, 50, {255, 0, 0}, 4));
}

}  // namespace swf_writers_ruffle_test
