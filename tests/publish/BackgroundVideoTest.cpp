// A video inside a background that pages share, or inside a group: the published movie defines
// its stream once and plays its frames on every page, and the video export shows its pictures.

#include "publish/movie/SwfPublish.h"
#include "publish/video/ComposerFrameRenderer.h"
#include "publish/video/VideoFrameSource.h"

#include "swfkit/SwfTestReader.h"
#include "swfwriters/SwfWriters.h"

#include "model/ArchiveBytes.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"
#include "support/StartAfresh.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace background_video_test {

using namespace NPropId;
using namespace quillo_test;
using namespace swfkit_test;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The fixture's six pictures, one a frame: red, lime, blue, yellow, magenta, cyan.
constexpr int kVideoFrames = 6;
constexpr int kBlack = int(0xFF000000u);

constexpr int kDefineVideoStream = 60;
constexpr int kVideoFrame = 61;
constexpr int kPlaceObject2 = 26;
constexpr int kPlaceObject3 = 70;
constexpr int kDefineSprite = 39;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The 320 × 240 FLV of six colours, shown at 160 × 120 centred at (x, y), from frame 0 on.
std::shared_ptr<CLuVideoItem> ColourVideo(double x, double y)
{
    const std::vector<uint8_t> flv = ReadBytes(SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv");
    auto video = CLuVideoItem::New();
    video->SetData(reinterpret_cast<const char*>(flv.data()), static_cast<int>(flv.size()));
    // What SetVideoInfo reads from the file, without installing the program's reader.
    video->Set(ip_VideoFrames, kVideoFrames);
    video->SetOrgSize({320, 240});
    video->Set(ip_PositionF_X, x);
    video->Set(ip_PositionF_Y, y);
    video->Set(ip_SizeF_X, 160.0);
    video->Set(ip_SizeF_Y, 120.0);
    video->Set(ip_StartFrame, 0);
    video->Set(ip_LifeTime, kVideoFrames);
    return video;
}

// A group of the page's size holding the video in the middle of the page and a black 40 × 40
// square centred at (260, 200) (members stand about the group's centre).
std::shared_ptr<CLuTiedItem> VideoAndSquare()
{
    auto group = CLuTiedItem::New();
    group->Set(ip_OrgSizeF_X, double(kWidth));
    group->Set(ip_OrgSizeF_Y, double(kHeight));
    group->PushBackItem(ColourVideo(0, 0));
    group->PushBackItem(SolidRect(100, 80, 40, 40, kBlack));
    return group;
}

// How the pages hold the video.
enum class EHolder { sharedGroup, groupOnEachPage, sharedVideo };

std::shared_ptr<CLuDocRoot> PagesWithVideo(EHolder holder, int pages, int frames)
{
    auto root = CLuDocRoot::New();
    root->SetSize({kWidth, kHeight});
    root->Set(ip_BackColor, 0xFFFFFF);
    root->Set(ip_FramePerSec, 12.0);
    root->Set(ip_EnableLadingPage, false);
    root->Set(ip_LoopMovie, false);
    root->Set(ip_Compress, false);
    const auto shared = holder == EHolder::sharedVideo ? std::shared_ptr<CLuGeometryItem>(ColourVideo(0, 0))
                                                       : std::shared_ptr<CLuGeometryItem>(VideoAndSquare());
    for (int p = 0; p < pages; ++p) {
        auto page = CLuPage::New();
        root->SetNewId(page);
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
        root->PushBackPage(page);
        if (holder != EHolder::groupOnEachPage) {
            page->SetBackground(shared);
            continue;
        }
        auto group = VideoAndSquare();
        group->Set(ip_PositionF_X, kWidth / 2.0);
        group->Set(ip_PositionF_Y, kHeight / 2.0);
        group->Set(ip_SizeF_X, double(kWidth));
        group->Set(ip_SizeF_Y, double(kHeight));
        group->Set(ip_LifeTime, frames);
        page->PushBackItem(group);
    }
    root->NotifyDocRoot();
    return root;
}

// The document as written to a file and read again.
std::shared_ptr<CLuDocRoot> ReadBack(const std::shared_ptr<CLuDocRoot>& root)
{
    auto read = CLuDocRoot::New();
    if (ReadFailure(WriteArchive(*root), *read) != kNoFailure)
        return nullptr;
    read->NotifyDocRoot();
    return read;
}

struct SCase {
    std::string name;
    EHolder holder;
    int pages;
    int frames;
    bool readBack = false;
};

std::shared_ptr<CLuDocRoot> DocumentOf(const SCase& c)
{
    const auto root = PagesWithVideo(c.holder, c.pages, c.frames);
    return c.readBack ? ReadBack(root) : root;
}

// A hundred pages with two frames each; pages longer than the video, whose last picture then
// stands; and such a document as a file brings it.
const SCase kCases[] = {
    {"a group with a video that 100 pages share as their background", EHolder::sharedGroup, 100, 2},
    {"a group with a video that 3 pages share as their background", EHolder::sharedGroup, 3, 8},
    {"the same read from a file", EHolder::sharedGroup, 3, 8, true},
    {"a group with a video on each of 3 pages", EHolder::groupOnEachPage, 3, 8},
    {"a video that 3 pages share as their background", EHolder::sharedVideo, 3, 8},
};

std::string Where(int frame)
{
    return "at frame " + std::to_string(frame);
}

// A PlaceObject2 or PlaceObject3 as the file holds it.
struct SPlacement {
    bool move = false;
    int depth = 0;
    std::optional<int> character;
    std::optional<int> ratio;
};

SPlacement ReadPlacement(const STagRead& tag)
{
    CBitReader r(tag.body);
    SPlacement p;
    const uint32_t flags = r.U8();
    const uint32_t more = tag.code == kPlaceObject3 ? r.U8() : 0;
    p.move = flags & 0x01;
    p.depth = static_cast<int>(r.U16());
    if (more & 0x08)
        r.String();  // class name
    if (flags & 0x02)
        p.character = static_cast<int>(r.U16());
    if (flags & 0x04)
        ReadMatrix(r);
    if (flags & 0x08)
        ReadCxform(r);
    if (flags & 0x10)
        p.ratio = static_cast<int>(r.U16());
    return p;
}

// What the movie does with its video stream, read from the file with a reader of its own.
struct SVideoInMovie {
    std::string problem;  // empty when the structure adds up
    int streams = 0;
    int streamId = -1;
    int streamFrames = 0, streamWidth = 0, streamHeight = 0;
    int framesInSprites = 0;
    // By movie frame: the frame numbers of its VideoFrame records, and the ratios of the
    // placements of the stream (a move keeps the depth the stream was placed at).
    std::map<int, std::vector<int>> videoFrames;
    std::map<int, std::vector<int>> shownRatios;
};

SVideoInMovie ReadVideo(const std::vector<uint8_t>& file)
{
    SVideoInMovie out;
    if (file.size() < 12 || std::string(file.begin(), file.begin() + 3) != "FWS") {
        out.problem = "not an uncompressed movie";
        return out;
    }
    CBitReader header(file, 8);
    ReadRect(header);
    int frame = 0;
    std::map<int, int> streamAtDepth;  // depth: 1 while the stream stands there
    for (const STagRead& tag : ReadTags(file, header.BytePos() + 4)) {
        switch (tag.code) {
        case 1:
            ++frame;
            break;
        case kDefineSprite:
            for (const STagRead& inner : ReadTags(tag.body, 4))
                out.framesInSprites += inner.code == kVideoFrame || inner.code == kDefineVideoStream;
            break;
        case kDefineVideoStream: {
            CBitReader r(tag.body);
            ++out.streams;
            out.streamId = static_cast<int>(r.U16());
            out.streamFrames = static_cast<int>(r.U16());
            out.streamWidth = static_cast<int>(r.U16());
            out.streamHeight = static_cast<int>(r.U16());
            break;
        }
        case kVideoFrame: {
            CBitReader r(tag.body);
            const int id = static_cast<int>(r.U16());
            if (id != out.streamId)
                out.problem +=
                    "a VideoFrame of stream " + std::to_string(id) + " not defined before it " + Where(frame) + "\n";
            out.videoFrames[frame].push_back(static_cast<int>(r.U16()));
            break;
        }
        case kPlaceObject2:
        case kPlaceObject3: {
            const SPlacement p = ReadPlacement(tag);
            if (p.character)
                streamAtDepth[p.depth] = *p.character == out.streamId && out.streamId >= 0;
            if (!streamAtDepth[p.depth])
                break;
            if (!p.ratio)
                out.problem += "a placement of the stream without a ratio " + Where(frame) + "\n";
            else
                out.shownRatios[frame].push_back(*p.ratio);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

class BackgroundVideo : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartToolkitOnce());
        StartSwfWriters();
    }
};

}  // namespace

TEST_F(BackgroundVideo, IsPublishedAsOneStreamWhoseFramesEveryPagePlaysFromItsFirst)
{
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto root = DocumentOf(c);
        ASSERT_TRUE(root);
        const fs::path path = fs::path(testing::TempDir()) / "background-video.swf";
        CSwfPublish publish(-1, -1, nullptr);
        ASSERT_TRUE(publish.Publish(path.string(), root, root, 90, 0, nullptr)) << publish.GetFailure();
        EXPECT_EQ(WordSwfNotices(publish.GetNotices()), "");
        const SVideoInMovie movie = ReadVideo(ReadBytes(path));
        EXPECT_EQ(movie.problem, "");
        // One stream at movie level, of the file's size and frames; nothing of it in a sprite.
        ASSERT_EQ(movie.streams, 1);
        EXPECT_EQ(movie.streamFrames, kVideoFrames);
        EXPECT_EQ(movie.streamWidth, 320);
        EXPECT_EQ(movie.streamHeight, 240);
        EXPECT_EQ(movie.framesInSprites, 0);
        // Each page plays the video from its first picture: frame k of the page carries the
        // picture k and shows it, until the last picture, which then stands.
        std::map<int, std::vector<int>> frames, ratios;
        for (int p = 0; p < c.pages; ++p)
            for (int k = 0; k < std::min(c.frames, kVideoFrames); ++k) {
                frames[p * c.frames + k] = {k};
                ratios[p * c.frames + k] = {k};
            }
        EXPECT_EQ(movie.videoFrames, frames);
        EXPECT_EQ(movie.shownRatios, ratios);
    }
}

TEST_F(BackgroundVideo, ShowsItsPicturesAtItsPlaceAndSizeInEveryFrameOfTheVideoExport)
{
    // The fixture's pictures in order (the decoder gives them a few steps off).
    const std::vector<std::array<int, 3>> colours = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                                     {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    for (const SCase& c : kCases) {
        if (c.pages > 3)
            continue;  // the frames of three pages show what a hundred would
        SCOPED_TRACE(c.name);
        const auto root = DocumentOf(c);
        ASSERT_TRUE(root);
        CComposerFrameRenderer renderer;
        CDocumentFrameSource source(root, renderer);
        CRgbaImage image;
        int frame = 0;
        while (DrawNextOpaqueFrame(source, &image)) {
            SCOPED_TRACE(Where(frame));
            ASSERT_EQ(image.GetSize(), luwx::geom::CSizeI(kWidth, kHeight));
            const auto pixel = [&](int x, int y) {
                const uint8_t* p = image.GetData() + (static_cast<size_t>(y) * kWidth + x) * 4;
                return std::array<int, 3>{p[0], p[1], p[2]};
            };
            const auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
                return std::abs(a[0] - b[0]) <= 12 && std::abs(a[1] - b[1]) <= 12 && std::abs(a[2] - b[2]) <= 12;
            };
            const auto& expected = colours[static_cast<size_t>(std::min(frame % c.frames, kVideoFrames - 1))];
            // In a group the video fills 160 × 120 about the page's middle, (80, 60) to (240, 180),
            // beside the black square; a background of its own is stretched over the page.
            const bool group = c.holder != EHolder::sharedVideo;
            for (const auto& [x, y] : {std::pair{160, 120}, {83, 63}, {236, 176}})
                EXPECT_TRUE(near(pixel(x, y), expected)) << "(" << x << ", " << y << ")";
            for (const auto& [x, y] : {std::pair{76, 120}, {244, 120}, {160, 56}, {160, 184}})
                EXPECT_TRUE(near(pixel(x, y), group ? std::array<int, 3>{255, 255, 255} : expected))
                    << "(" << x << ", " << y << ")";
            EXPECT_TRUE(near(pixel(260, 200), group ? std::array<int, 3>{0, 0, 0} : expected));
            ++frame;
        }
        EXPECT_EQ(frame, c.pages * c.frames);
    }
}

TEST(IsVideoInDocument, CountsAVideoInAPageBackgroundAndInItsGroups)
{
    const struct {
        std::string name;
        std::function<std::shared_ptr<CLuGeometryItem>()> background;
        bool video;
    } cases[] = {
        {"no background", [] { return nullptr; }, false},
        {"a square", [] { return SolidRect(0, 0, 10, 10, kBlack); }, false},
        {"a video", [] { return ColourVideo(0, 0); }, true},
        {"a group holding a video", [] { return VideoAndSquare(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = CLuDocRoot::New();
        for (int p = 0; p < 2; ++p) {
            auto page = CLuPage::New();
            root->SetNewId(page);
            root->PushBackPage(page);
        }
        root->GetPageAt(1)->SetBackground(c.background());
        EXPECT_EQ(IsVideoInDocument(root), c.video);
        const std::vector<int> first{0}, second{1};
        EXPECT_FALSE(IsVideoInPageList(root, &first));
        EXPECT_EQ(IsVideoInPageList(root, &second), c.video);
    }
}

}  // namespace background_video_test
