// The embedded movies played in Ruffle: their headers, the About animation moving, and the
// preview player showing a movie from its folder with its control bar, stepping it by clicks.
#include "resources/embedded/OtherFileResource.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace quillo_test;

namespace {

std::vector<uint8_t> Bytes(const NOtherFileResource::SFileBytes& file)
{
    return std::vector<uint8_t>(file.bytes, file.bytes + file.length);
}

// A movie to preview: 320 x 120 pixels of yellow at 30 frames a second, with a green strip
// past its right edge (which the player must cut off) and a red marker that stands at
// x = 4 * frame in frame number `frame` (from 0), so that a picture tells the frame.
constexpr int kMovieWidth = 320, kMovieHeight = 120, kMovieFrames = 80;
// The player puts a movie narrower than its 480-pixel bar in the bar's middle.
constexpr int kMovieLeft = (480 - kMovieWidth) / 2;

std::vector<uint8_t> FrameMarkerMovie()
{
    using namespace NSwfKit;
    CMovieContainer movie(false, 80);
    movie.SetFrameSize({0, 0, kMovieWidth * 20, kMovieHeight * 20});
    movie.SetFrameRate(30);
    movie.Add(std::make_shared<CFileAttributes>(0));
    const auto box = [&](int x, int y, int w, int h, SColor colour) {
        const int id = movie.NewIdentifier();
        SStyleChange start;
        start.moveTo = SStyleChange::SPoint{x * 20, y * 20};
        start.fillStyle1 = 1;
        movie.Add(std::make_shared<CDefineShape3>(
            id, SRect{x * 20, y * 20, (x + w) * 20, (y + h) * 20}, std::vector<SFillStyle>{SFillStyle::Solid(colour)},
            std::vector<TShapeRecord>{start, SStraightEdge{w * 20, 0}, SStraightEdge{0, h * 20},
                                      SStraightEdge{-w * 20, 0}, SStraightEdge{0, -h * 20}}));
        return id;
    };
    const int field = box(0, 0, kMovieWidth, kMovieHeight, {255, 230, 0, 255});
    const int beyond = box(kMovieWidth, 0, 100, kMovieHeight, {0, 200, 0, 255});
    const int marker = box(0, 20, 4, 80, {230, 0, 0, 255});
    for (int f = 0; f < kMovieFrames; ++f) {
        if (f == 0) {
            for (const int id : {field, beyond}) {
                SPlacement fixed;
                fixed.characterId = id;
                fixed.depth = id;
                movie.Add(std::make_shared<CPlaceObject2>(fixed));
            }
        }
        SPlacement place;
        place.mode = f == 0 ? EPlaceMode::New : EPlaceMode::Modify;
        place.characterId = marker;
        place.depth = 3;
        SMatrix at;
        at.translateX = 4 * f * 20;
        place.matrix = at;
        movie.Add(std::make_shared<CPlaceObject2>(place));
        movie.Add(std::make_shared<CShowFrame>());
    }
    return movie.Encode();
}

// The frame a capture of the marker movie shows: where the red marker stands; -1 without one.
int MarkerFrame(const CFrameImage& image)
{
    for (int x = 0; x < kMovieWidth; ++x) {
        const SRgb c = image.At(kMovieLeft + x, 60);
        if (c.r > 180 && c.g < 80 && c.b < 80)
            return x / 4;
    }
    return -1;
}

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Control bar layout of the player for a movie 120 pixels high: the bar starts at y 120, the
// buttons 7 pixels lower, 33 high, from x 6 on: head 32, prev 31, play 32, stop 31, next 31 and
// tail 31 pixels wide.
constexpr int kButtonY = 120 + 7 + 16;
constexpr int kStopX = 6 + 32 + 31 + 32 + 15, kNextX = 6 + 32 + 31 + 32 + 31 + 15;

}  // namespace

TEST(EmbeddedMovies, HeadersFollowTheTable)
{
    struct SExpected {
        const char* name;
        std::vector<uint8_t> bytes;
        int version, width, height;
        double rate;
        int frames;
    };
    const std::vector<SExpected> movies = {
        {"about", Bytes(NOtherFileResource::GetAboutSwf()), 9, 480, 270, 24, 60},
        {"player", Bytes(NOtherFileResource::GetLuPlayer()), 8, 800, 600, 30, 1},
    };
    for (const SExpected& m : movies) {
        ASSERT_GE(m.bytes.size(), 8u) << m.name;
        EXPECT_EQ(std::string(m.bytes.begin(), m.bytes.begin() + 3), "CWS") << m.name;
        const CSwfTagList s = CSwfTagList::Read(m.bytes);
        EXPECT_TRUE(s.Ok()) << m.name << ": " << s.ProblemText();
        EXPECT_EQ(s.DeclaredLength(), s.Uncompressed().size()) << m.name;
        EXPECT_EQ(s.Version(), m.version) << m.name;
        EXPECT_EQ(s.StageWidthPixels(), m.width) << m.name;
        EXPECT_EQ(s.StageHeightPixels(), m.height) << m.name;
        EXPECT_EQ(s.FrameRate(), m.rate) << m.name;
        EXPECT_EQ(s.FrameCount(), m.frames) << m.name;
    }
    EXPECT_EQ(NOtherFileResource::GetAboutSwfSize(), wxSize(480, 270));
}

TEST(EmbeddedMovies, TheAboutAnimationMovesInRuffle)
{
    const std::vector<uint8_t> about = Bytes(NOtherFileResource::GetAboutSwf());
    CRuffleBatch batch;
    batch.Add({"about frame 1", about, 0});
    batch.Add({"about frame 30", about, 29});
    const std::vector<SMovieResult> results = batch.Run();
    for (const auto& r : results) {
        ASSERT_TRUE(r.Ok()) << r.Report();
        EXPECT_EQ(r.metadata->swfVersion, 9);
        EXPECT_EQ(r.metadata->frameCount, 60);
        EXPECT_FALSE(r.metadata->actionScript3);
    }
    int differing = 0;
    for (int y = 0; y < 270; y += 6)
        for (int x = 0; x < 480; x += 6)
            differing += !(results[0].frame.At(x, y) == results[1].frame.At(x, y));
    EXPECT_GT(differing, 100);
}

TEST(EmbeddedMovies, ThePlayerShowsTheMovieOfItsFolderWithItsBarAndStepsIt)
{
    // Stage colour (20, 90, 40) packed with red in the lowest byte.
    const int bgcol = 20 | 90 << 8 | 40 << 16;
    SMovieRequest request{"player with a movie", Bytes(NOtherFileResource::GetLuPlayer())};
    request.files.push_back({"previewinfo.txt", Text("movie_path=../marker.swf&w=320&h=120&bgcol=" +
                                                     std::to_string(bgcol) + "&scale=100&loop=1")});
    request.files.push_back({"../marker.swf", FrameMarkerMovie()});
    for (int i = 0; i < NPrevPlayerImages::kSkinCount; ++i) {
        const NPrevPlayerImages::SSkin skin = NPrevPlayerImages::GetSkin(i);
        request.files.push_back(
            {std::string("images/") + skin.fileName, std::vector<uint8_t>(skin.bytes, skin.bytes + skin.length)});
    }
    request.waitForTrace = "quillo player: ready";
    for (const int x : {kStopX, kNextX}) {
        SStageClick click;
        click.x = x;
        click.y = kButtonY;
        request.clicks.push_back(click);
    }
    const SMovieResult r = PlayMovie(request);
    ASSERT_TRUE(r.Ok()) << r.Report();
    ASSERT_EQ(r.afterClicks.size(), 2u);

    // The movie at its size in the middle of the bar's width, cut off at its right edge; the
    // bar below, 480 pixels wide.
    EXPECT_TRUE(PixelNear(r.frame, kMovieLeft + 300, 10, {255, 230, 0}, 8));
    EXPECT_TRUE(PixelNear(r.frame, kMovieLeft + 316, 110, {255, 230, 0}, 8));
    EXPECT_TRUE(PixelNear(r.frame, kMovieLeft + 4, 10, {255, 230, 0}, 8)) << "the movie's left edge";
    EXPECT_FALSE(PixelNear(r.frame, kMovieLeft - 4, 10, {255, 230, 0}, 60)) << "the movie shows left of its place";
    EXPECT_FALSE(PixelNear(r.frame, kMovieLeft + 340, 60, {0, 200, 0}, 60)) << "the movie shows past its width";
    EXPECT_FALSE(PixelNear(r.frame, kMovieLeft + 300, 125, {255, 230, 0}, 60)) << "the movie shows below its height";
    EXPECT_TRUE(PixelNear(r.frame, 470, 160, {36, 40, 48}, 24)) << "no bar at the right end";
    EXPECT_TRUE(PixelNear(r.frame, 500, 60, {40, 44, 52}, 8)) << "the player's stage beside the movie";

    // Playing: the stop button is enabled (a light square); stopped, it turns dim.
    EXPECT_TRUE(PixelNear(r.frame, kStopX, kButtonY, {235, 240, 248}, 30));
    EXPECT_FALSE(PixelNear(r.afterClicks[0], kStopX, kButtonY, {235, 240, 248}, 60));

    // Stop holds a frame; next shows the one after it (at the last frame, next is disabled).
    const int stopped = MarkerFrame(r.afterClicks[0]);
    ASSERT_GE(stopped, 0) << "no frame marker after the stop";
    EXPECT_EQ(MarkerFrame(r.afterClicks[1]), std::min(stopped + 1, kMovieFrames - 1));
}
