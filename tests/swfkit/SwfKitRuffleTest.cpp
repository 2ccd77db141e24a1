// Movies written by the kit, played in Ruffle and read by the harness's independent tag
// listing: shapes with every fill kind, placements with matrices, alpha and a clip mask, a
// shape moving over frames, and a sprite playing its own timeline.

#include "swfkit/ActionBuilder.h"
#include "swfkit/BitWriter.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"

#include "swfplayer/RuffleBatch.h"

#include "RuffleTestMovie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace swf_kit_ruffle_test {

using namespace NSwfKit;
using quillo_test::CRuffleBatch;
using quillo_test::CSwfTagList;
using quillo_test::PixelNear;
using quillo_test::SMovieResult;
using quillo_test::SRgb;
using testing::Contains;
using namespace swfkit_test;

namespace {

// Flat colours come out exact; the slack covers colour management and edge smoothing.
constexpr int kTolerance = 8;
// Gradients and half-transparent colours are mixed by the renderer; allow a little more.
constexpr int kMixTolerance = 20;

const SColor kRed{255, 0, 0, 255};
const SColor kGreen{0, 255, 0, 255};
const SColor kBlue{0, 0, 255, 255};
const SColor kYellow{255, 255, 0, 255};
const SColor kWhite{255, 255, 255, 255};
const SColor kBlack{0, 0, 0, 255};

// An ellipse inside (0, 0, w, h) of eight curved edges, from its lower right point.
std::vector<TShapeRecord> Oval(int w, int h)
{
    const double a = 0.1465, b = 0.207;
    auto tw = [&](double f) { return static_cast<int>(f * w); };
    auto th = [&](double f) { return static_cast<int>(f * h); };
    SStyleChange start = MoveTo(tw(0.8535), th(0.8535));
    start.fillStyle0 = 1;
    return {start,
            SCurvedEdge{-tw(a), th(a), -tw(b), 0},
            SCurvedEdge{-tw(b), 0, -tw(a), -th(a)},
            SCurvedEdge{-tw(a), -th(a), 0, -th(b)},
            SCurvedEdge{0, -th(b), tw(a), -th(a)},
            SCurvedEdge{tw(a), -th(a), tw(b), 0},
            SCurvedEdge{tw(b), 0, tw(a), th(a)},
            SCurvedEdge{tw(a), th(a), 0, th(b)},
            SCurvedEdge{0, th(b), -tw(a), th(a)}};
}

// Every fill and placement feature on one frame:
//   red square 50 px scaled by 2 at (20, 20)            -> 20..120 x 20..120
//   blue circle 100 px at (150, 20)                     -> centre (200, 70), radius 50
//   linear gradient red to blue, 100 x 50 at (20, 150)  -> left red, right blue
//   radial gradient white to black, 100 px at (150, 150)-> centre (200, 200) white
//   green square 100 px at (280, 20) with alpha 0.5     -> (128, 255, 128) over white
//   yellow square 100 px at (280, 150) masked by a 50 px square at the same place
CTestMovie FeatureMovie(int targetCode, bool compressed)
{
    CTestMovie m(targetCode, compressed);
    m.Add(std::make_shared<CFrameLabel>("_page0"));
    if (m.Version() >= 7)
        m.Add(std::make_shared<CProtect>());

    const int red = m.Shape(SRect{0, 0, 1000, 1000}, SFillStyle::Solid(kRed), Rectangle(1000, 1000));
    m.Place(red, 1, At(20, 20, 2.0));

    const int circle = m.Shape(SRect{0, 0, 2000, 2000}, SFillStyle::Solid(kBlue), Oval(2000, 2000));
    m.Place(circle, 2, At(150, 20));

    // Gradient from (0, 0) to (100, 0) pixels: the 32768-twip square scaled onto 2000 twips,
    // centred on the midpoint.
    SMatrix linear;
    linear.scaleX = linear.scaleY = 100 * 0.0006103515625;
    linear.translateX = 1000;
    const int ramp = m.Shape(SRect{0, 0, 2000, 1000}, SFillStyle::LinearGradient(linear, {{0, kRed}, {255, kBlue}}),
                             Rectangle(2000, 1000));
    m.Place(ramp, 3, At(20, 150));

    // Radius 50 pixels around (50, 50).
    SMatrix radial;
    radial.scaleX = radial.scaleY = 50 * 0.001220703125;
    radial.translateX = radial.translateY = 1000;
    const int glow = m.Shape(SRect{0, 0, 2000, 2000}, SFillStyle::RadialGradient(radial, {{0, kWhite}, {255, kBlack}}),
                             Rectangle(2000, 2000));
    m.Place(glow, 4, At(150, 150));

    const int green = m.Shape(SRect{0, 0, 2000, 2000}, SFillStyle::Solid(kGreen), Rectangle(2000, 2000));
    m.Place(green, 5, At(280, 20), 0.5);

    const int mask = m.Shape(SRect{0, 0, 1000, 1000}, SFillStyle::Solid(kBlack), Rectangle(1000, 1000));
    const int yellow = m.Shape(SRect{0, 0, 2000, 2000}, SFillStyle::Solid(kYellow), Rectangle(2000, 2000));
    m.Place(mask, 10, At(280, 150), 1.0, 11);
    m.Place(yellow, 11, At(280, 150));

    m.ShowFrame();
    return m;
}

void ExpectFeatureColours(const SMovieResult& r)
{
    const auto& f = r.frame;
    // Square: inside, near its far corner, and just outside.
    EXPECT_TRUE(PixelNear(f, 70, 70, {255, 0, 0}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 117, 117, {255, 0, 0}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 123, 70, {255, 255, 255}, kTolerance)) << r.name;
    // Circle: centre and inside its edges; the corner of its box is outside the curve.
    EXPECT_TRUE(PixelNear(f, 200, 70, {0, 0, 255}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 200, 24, {0, 0, 255}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 154, 70, {0, 0, 255}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 157, 27, {255, 255, 255}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 243, 113, {255, 255, 255}, kTolerance)) << r.name;
    // Linear gradient: red end, purple middle, blue end.
    EXPECT_TRUE(PixelNear(f, 22, 175, {250, 0, 5}, kMixTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 70, 175, {128, 0, 128}, kMixTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 118, 175, {5, 0, 250}, kMixTolerance)) << r.name;
    // Radial gradient: white centre, grey halfway out, black past the radius.
    EXPECT_TRUE(PixelNear(f, 200, 200, {255, 255, 255}, kMixTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 225, 200, {128, 128, 128}, kMixTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 155, 155, {0, 0, 0}, kTolerance)) << r.name;
    // Half-transparent green over white.
    EXPECT_TRUE(PixelNear(f, 330, 70, {128, 255, 128}, kMixTolerance)) << r.name;
    // Masked yellow: shown inside the mask, stage white beside it; the mask itself is unseen.
    EXPECT_TRUE(PixelNear(f, 300, 170, {255, 255, 0}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 350, 220, {255, 255, 255}, kTolerance)) << r.name;
    EXPECT_TRUE(PixelNear(f, 350, 170, {255, 255, 255}, kTolerance)) << r.name;
}

}  // namespace

TEST(SwfKitRuffle, ShapesFillsAndPlacementsInVersions7To9)
{
    struct Case {
        int target;
        bool compressed;
    };
    const Case cases[] = {{70, false}, {70, true}, {80, false}, {80, true}, {90, false}, {90, true}};
    CRuffleBatch batch;
    std::vector<std::pair<CTestMovie, std::vector<uint8_t>>> movies;
    for (const Case& c : cases) {
        CTestMovie m = FeatureMovie(c.target, c.compressed);
        const auto bytes = m.Container().Encode();
        const std::string name = "features, SWF " + std::to_string(m.Version()) + (c.compressed ? ", CWS" : ", FWS");
        ExpectListingAgrees(m.Container(), bytes, name);
        batch.Add({name, bytes});
        movies.emplace_back(std::move(m), bytes);
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), movies.size());
    for (size_t i = 0; i < results.size(); ++i) {
        const SMovieResult& r = results[i];
        ASSERT_TRUE(r.Ok()) << r.Report();
        ASSERT_TRUE(r.metadata);
        EXPECT_EQ(r.metadata->swfVersion, movies[i].first.Version()) << r.name;
        EXPECT_EQ(r.metadata->width, kStageWidth) << r.name;
        EXPECT_EQ(r.metadata->height, kStageHeight) << r.name;
        EXPECT_DOUBLE_EQ(r.metadata->frameRate, 12.0) << r.name;
        EXPECT_EQ(r.metadata->frameCount, 1) << r.name;
        EXPECT_EQ(r.metadata->background, (SRgb{255, 255, 255})) << r.name;
        EXPECT_EQ(r.structure.Compressed(), cases[i].compressed && movies[i].first.Version() >= 6) << r.name;
        ExpectFeatureColours(r);
    }
}

TEST(SwfKitRuffle, ShapeMovesAndIsRemovedOverFrames)
{
    // Frame 0 places a red square at (20, 20); frame 1 moves it to (200, 20) by modifying the
    // depth; frame 2 removes it.
    CTestMovie m(90, true);
    const int red = m.Shape(SRect{0, 0, 2000, 2000}, SFillStyle::Solid(kRed), Rectangle(2000, 2000));
    m.Place(red, 1, At(20, 20));
    m.ShowFrame();
    SPlacement move;
    move.mode = EPlaceMode::Modify;
    move.depth = 1;
    move.matrix = At(200, 20);
    m.Add(m.Placement(move));
    m.ShowFrame();
    m.Add(std::make_shared<CRemoveObject>(red, 1));
    m.ShowFrame();
    const auto bytes = m.Container().Encode();
    ExpectListingAgrees(m.Container(), bytes, "moving square");

    CRuffleBatch batch;
    for (int frame = 0; frame < 3; ++frame)
        batch.Add({"moving square, frame " + std::to_string(frame), bytes, frame});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 3u);
    for (const auto& r : results) {
        ASSERT_TRUE(r.Ok()) << r.Report();
        EXPECT_EQ(r.metadata->frameCount, 3);
    }
    const SRgb red3{255, 0, 0}, white{255, 255, 255};
    EXPECT_TRUE(PixelNear(results[0].frame, 70, 70, red3, kTolerance));
    EXPECT_TRUE(PixelNear(results[0].frame, 250, 70, white, kTolerance));
    EXPECT_TRUE(PixelNear(results[1].frame, 70, 70, white, kTolerance));
    EXPECT_TRUE(PixelNear(results[1].frame, 250, 70, red3, kTolerance));
    EXPECT_TRUE(PixelNear(results[2].frame, 70, 70, white, kTolerance));
    EXPECT_TRUE(PixelNear(results[2].frame, 250, 70, white, kTolerance));
}

TEST(SwfKitRuffle, NestedSpritePlaysItsOwnTimeline)
{
    // A sprite whose blue square moves 100 px right in its second frame, where it traces and
    // stops itself; placed at (50, 50) on a main timeline of three frames, held at the last,
    // by which time the sprite has reached and kept its second frame.
    CTestMovie m(80, false);
    const int blue = m.Shape(SRect{0, 0, 1000, 1000}, SFillStyle::Solid(kBlue), Rectangle(1000, 1000));
    SPlacement first;
    first.characterId = blue;
    first.depth = 1;
    first.matrix = At(0, 0);
    SPlacement moved;
    moved.mode = EPlaceMode::Modify;
    moved.depth = 1;
    moved.matrix = At(100, 0);
    // Push "sprite frame 2"; Trace (0x26); Stop (0x07).
    std::vector<uint8_t> traceAndStop = CActionBuilder().PushString("sprite frame 2").Bytes();
    traceAndStop.push_back(0x26);
    traceAndStop.push_back(0x07);
    const int sprite = m.NewId();
    m.Add(std::make_shared<CDefineSprite>(
        sprite, TRecordList{std::make_shared<CPlaceObject2>(first), std::make_shared<CShowFrame>(),
                            std::make_shared<CPlaceObject2>(moved), std::make_shared<CDoAction>(traceAndStop),
                            std::make_shared<CShowFrame>()}));
    m.Place(sprite, 1, At(50, 50));
    for (int i = 0; i < 3; ++i)
        m.ShowFrame();
    const auto bytes = m.Container().Encode();
    ExpectListingAgrees(m.Container(), bytes, "nested sprite");
    const CSwfTagList list = CSwfTagList::Read(bytes);
    std::vector<int> spriteTags;
    for (const auto& t : list.Tags())
        if (t.sprite == sprite)
            spriteTags.push_back(t.code);
    EXPECT_EQ(spriteTags, (std::vector<int>{26, 1, 26, 12, 1, 0})) << "the sprite's list closes with its End";

    const SMovieResult r = quillo_test::PlayMovie({"nested sprite", bytes});
    ASSERT_TRUE(r.Ok()) << r.Report();
    EXPECT_THAT(r.traces, Contains("sprite frame 2"));
    EXPECT_TRUE(PixelNear(r.frame, 75, 75, {255, 255, 255}, kTolerance)) << "the square left its first place";
    EXPECT_TRUE(PixelNear(r.frame, 175, 75, {0, 0, 255}, kTolerance));
}

TEST(SwfKitRuffle, EdgesLongerThanTheirFieldsAreDrawnWhole)
{
    // A 200000 x 100000 twip rectangle and a 400000 twip circle, both past the 17-bit edge
    // fields, scaled down to 100 pixels: the split edges must still close the same shapes.
    CTestMovie m(90, false);
    const int wide = m.Shape(SRect{0, 0, 200000, 100000}, SFillStyle::Solid(kRed), Rectangle(200000, 100000));
    m.Place(wide, 1, At(20, 20, 0.01));
    const int huge = m.Shape(SRect{0, 0, 400000, 400000}, SFillStyle::Solid(kBlue), Oval(400000, 400000));
    m.Place(huge, 2, At(150, 20, 0.005));
    m.ShowFrame();
    const auto bytes = m.Container().Encode();
    ExpectListingAgrees(m.Container(), bytes, "long edges");

    const SMovieResult r = quillo_test::PlayMovie({"long edges", bytes});
    ASSERT_TRUE(r.Ok()) << r.Report();
    EXPECT_TRUE(PixelNear(r.frame, 70, 45, {255, 0, 0}, kTolerance));
    EXPECT_TRUE(PixelNear(r.frame, 117, 67, {255, 0, 0}, kTolerance));
    EXPECT_TRUE(PixelNear(r.frame, 70, 73, {255, 255, 255}, kTolerance));
    EXPECT_TRUE(PixelNear(r.frame, 200, 70, {0, 0, 255}, kTolerance));
    EXPECT_TRUE(PixelNear(r.frame, 200, 24, {0, 0, 255}, kTolerance));
    EXPECT_TRUE(PixelNear(r.frame, 246, 70, {0, 0, 255}, kTolerance));
    EXPECT_TRUE(PixelNear(r.frame, 157, 27, {255, 255, 255}, kTolerance));
}

TEST(SwfKitRuffle, ListingAgreesWithLongHeadersAndEveryRecordKind)
{
    // No player needed: image records keep the long header even when short, and every
    // record kind of the kit lists with the length it was written with.
    CTestMovie m(90, false);
    class CImageStandIn : public CRecord {
    public:
        uint16_t TagCode() const override { return kTagDefineBitsJPEG2; }
        void WriteBody(CBitWriter& out, const SEncodeContext&) const override { out.WriteU16(99); }
    };
    m.Add(std::make_shared<CImageStandIn>());
    m.Add(std::make_shared<CProtect>());
    m.Add(std::make_shared<CFrameLabel>("label"));
    m.Add(std::make_shared<CDoAction>(CActionBuilder().PushString("v").PushInteger(7).SetVariable().Bytes()));
    const int id = m.Shape(SRect{0, 0, 100, 100}, SFillStyle::Solid(kRed), Rectangle(100, 100));
    const int sprite = m.NewId();
    m.Add(std::make_shared<CDefineSprite>(sprite, TRecordList{}));
    m.Place(id, 1, At(0, 0));
    m.Place(sprite, 2, At(0, 0));
    m.Add(std::make_shared<CRemoveObject>(id, 1));
    m.ShowFrame();
    ExpectListingAgrees(m.Container(), m.Container().Encode(), "every record kind");
    const CSwfTagList list = CSwfTagList::Read(m.Container().Encode());
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    for (const auto& t : list.Tags())
        EXPECT_TRUE(t.code != kTagDefineBitsJPEG2 || t.longHeader);
}

}  // namespace swf_kit_ruffle_test
