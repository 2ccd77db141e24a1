// The exported video shows what the published movie shows: movie clips, drawing pads, flip
// animations and videos play in the video as they play in the movie. For each document the
// video is exported from the program's own frames and decoded again, the published movie is
// played in Ruffle held at each probe frame with every clip standing where it was, and at each
// probe point both show the colour of the symbol's page (or video picture) of that frame.

#include "publish/video/BmpToVideo.h"
#include "publish/video/ComposerFrameRenderer.h"
#include "publish/movie/SwfPublish.h"
#include "publish/video/VideoFrameSource.h"
#include "publish/VideoReadBack.h"

#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "support/ItemKit.h"
#include "support/StartAfresh.h"
#include "support/TestPaths.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace video_export_plays_ruffle_test {

using namespace NPropId;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kFrameRate = 24;

const SRgb kWhite{255, 255, 255};
const SRgb kRed{255, 0, 0};
const SRgb kBlue{0, 0, 255};
const SRgb kGreen{0, 192, 0};
const SRgb kYellow{255, 255, 0};
const SRgb kMagenta{255, 0, 255};
const SRgb kCyan{0, 255, 255};

// As the model keeps colours: red | green << 8 | blue << 16, opaque.
int Packed(SRgb c)
{
    return int(0xFF000000u | unsigned(c.r) | unsigned(c.g) << 8 | unsigned(c.b) << 16);
}

std::shared_ptr<CLuRectItem> Rect(double x, double y, double w, double h, SRgb colour, int start, int frames)
{
    auto item = quillo_test::SolidRect(x, y, w, h, Packed(colour));
    item->Set(ip_StartFrame, start);
    item->Set(ip_LifeTime, frames);
    return item;
}

std::shared_ptr<CLuPage> NewPage(int frames)
{
    auto page = CLuPage::New();
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(frames);
    return page;
}

// One page of the stage's size on white.
struct SDocument {
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();
    std::shared_ptr<CLuPage> page;

    explicit SDocument(int frames)
    {
        root->SetSize({kWidth, kHeight});
        root->Set(ip_BackColor, 0xFFFFFF);
        root->Set(ip_FramePerSec, kFrameRate);
        root->Set(ip_EnableLadingPage, false);
        page = NewPage(frames);
        root->SetNewId(page);
        root->PushBackPage(page);
    }

    // A symbol of the size whose pages are filled with the colours, each for its frames.
    template <class Symbol>
    std::shared_ptr<Symbol> AddSymbol(int w, int h, std::vector<std::pair<SRgb, int>> pages)
    {
        auto symbol = Symbol::New();
        symbol->SetSize({w, h});
        for (const auto& [colour, frames] : pages) {
            auto symbolPage = NewPage(frames);
            symbolPage->PushBackItem(Rect(w / 2.0, h / 2.0, w, h, colour, 0, frames));
            symbol->PushBackPage(symbolPage);
        }
        root->PushBackLibraryItem(symbol);
        return symbol;
    }

    // An item of the symbol centred at (x, y), living from start for the frames.
    template <class Item, class Symbol>
    std::shared_ptr<Item> Place(const std::shared_ptr<Symbol>& symbol, double x, double y, int start, int frames)
    {
        auto item = Item::New();
        if constexpr (std::is_same_v<Item, CLuMovieClipItem>)
            item->SetMovieClip(symbol);
        else
            item->SetDrawingPad(symbol);
        const auto size = symbol->GetSize();
        item->Set(ip_PositionF_X, x);
        item->Set(ip_PositionF_Y, y);
        item->Set(ip_SizeF_X, double(size.x));
        item->Set(ip_SizeF_Y, double(size.y));
        item->Set(ip_StartFrame, start);
        item->Set(ip_LifeTime, frames);
        return item;
    }
};

// What the movie shows at a stage point at a frame.
struct SProbe {
    int frame;
    int x, y;
    SRgb colour;
};

struct SCase {
    std::string name;
    std::function<void(SDocument&)> build;
    int frames;
    std::vector<SProbe> probes;
};

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A clip of two pages: red for three frames, blue for two. It loops every five frames.
void TwoPageClip(SDocument& d)
{
    auto clip = d.AddSymbol<CLuMovieClip>(60, 60, {{kRed, 3}, {kBlue, 2}});
    d.page->PushBackItem(d.Place<CLuMovieClipItem>(clip, 80, 60, 0, 12));
}

// An outer clip of one page of four frames holding two items of an inner clip of three frames
// (yellow for one, magenta for two): the left one over the whole page, so it stays on stage
// when the outer clip goes back and ages on, the right one from the page's frame 1, placed anew
// on every run. The outer clip's origin is at stage (20, 10).
void ClipInsideClip(SDocument& d)
{
    auto inner = d.AddSymbol<CLuMovieClip>(40, 40, {{kYellow, 1}, {kMagenta, 2}});
    auto outer = CLuMovieClip::New();
    outer->SetSize({120, 100});
    auto page = NewPage(4);
    page->PushBackItem(d.Place<CLuMovieClipItem>(inner, 30, 50, 0, 4));
    page->PushBackItem(d.Place<CLuMovieClipItem>(inner, 90, 50, 1, 3));
    outer->PushBackPage(page);
    d.root->PushBackLibraryItem(outer);
    d.page->PushBackItem(d.Place<CLuMovieClipItem>(outer, 80, 60, 0, 14));
}

// A drawing pad of one page of six frames on which a green bar 20 wide moves 8 pixels a frame
// from x 10 to x 50; the pad's origin is at stage (50, 30).
void MovingDrawingPad(SDocument& d)
{
    auto pad = CLuDrawingPad::New();
    pad->SetDrawingPad(true);
    pad->SetSize({60, 60});
    auto page = NewPage(6);
    auto bar = Rect(10, 30, 20, 60, kGreen, 0, 6);
    InsertMove(*bar, 0, 1, 5, 20.0, 60.0, 50.0, 30.0);
    page->PushBackItem(bar);
    pad->PushBackPage(page);
    d.root->PushBackLibraryItem(pad);
    d.page->PushBackItem(d.Place<CLuDrawingPadItem>(pad, 80, 60, 0, 12));
}

// A flip animation of three pictures shown two frames each: red, green, blue.
void FlipAnimation(SDocument& d)
{
    auto flip = d.AddSymbol<CLuDrawingPad>(60, 60, {{kRed, 2}, {kGreen, 2}, {kBlue, 2}});
    flip->SetDrawingPad(false);
    flip->Set(ip_SceneLifeTime, 2);
    d.page->PushBackItem(d.Place<CLuDrawingPadItem>(flip, 80, 60, 0, 12));
}

// The two-page clip (red two frames, blue two) on frames 5 to 14 of its page.
void ClipFromFrameFive(SDocument& d)
{
    auto clip = d.AddSymbol<CLuMovieClip>(60, 60, {{kRed, 2}, {kBlue, 2}});
    d.page->PushBackItem(d.Place<CLuMovieClipItem>(clip, 80, 60, 5, 10));
}

// The same clip not looping: it holds its last page.
void ClipWithoutLoop(SDocument& d)
{
    auto clip = d.AddSymbol<CLuMovieClip>(60, 60, {{kRed, 2}, {kBlue, 2}});
    clip->Set(ip_LoopMovie, false);
    d.page->PushBackItem(d.Place<CLuMovieClipItem>(clip, 80, 60, 0, 8));
}

// The six colours of the video fixture (red, lime, blue, yellow, magenta, cyan), one a frame,
// shown at 80 x 60 centred at (x, y) from the frame start for nine frames: its last picture
// stands after the sixth.
std::shared_ptr<CLuVideoItem> ColourVideo(double x, double y, int start)
{
    std::ifstream in(SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv", std::ios::binary);
    const std::vector<char> flv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto video = CLuVideoItem::New();
    video->SetData(flv.data(), static_cast<int>(flv.size()));
    // What SetVideoInfo reads from the file, without installing the program's reader.
    video->Set(ip_VideoFrames, 6);
    video->SetOrgSize({320, 240});
    video->Set(ip_PositionF_X, x);
    video->Set(ip_PositionF_Y, y);
    video->Set(ip_SizeF_X, 80.0);
    video->Set(ip_SizeF_Y, 60.0);
    video->Set(ip_StartFrame, start);
    video->Set(ip_LifeTime, 9);
    return video;
}

// The video on the page from frame 1.
void VideoItem(SDocument& d)
{
    d.page->PushBackItem(ColourVideo(80, 60, 1));
}

// The video from frame 0 in a group that the page names as its background, beside a green
// square; the group stands about its centre, the page's middle.
void VideoInSharedBackground(SDocument& d)
{
    auto group = CLuTiedItem::New();
    group->Set(ip_OrgSizeF_X, double(kWidth));
    group->Set(ip_OrgSizeF_Y, double(kHeight));
    group->PushBackItem(ColourVideo(0, 0, 0));
    group->PushBackItem(Rect(55, 40, 20, 20, kGreen, 0, 1));
    d.page->SetBackground(group);
}

// At least three frames a document, one of them after the symbol has gone back to its start
// (or, for the video, after its last picture).
const SCase kCases[] = {
    {"two-page clip", TwoPageClip, 12, {{1, 80, 60, kRed}, {3, 80, 60, kBlue}, {5, 80, 60, kRed}, {9, 80, 60, kBlue}}},
    {"clip inside clip",
     ClipInsideClip,
     14,
     {{1, 50, 60, kMagenta},
      {1, 110, 60, kYellow},
      {4, 50, 60, kMagenta},
      {4, 110, 60, kWhite},
      {6, 50, 60, kYellow},
      {6, 110, 60, kMagenta},
      {13, 50, 60, kMagenta},
      {13, 110, 60, kYellow}}},
    {"drawing pad",
     MovingDrawingPad,
     12,
     {{0, 60, 60, kGreen},
      {0, 100, 60, kWhite},
      {5, 60, 60, kWhite},
      {5, 100, 60, kGreen},
      {6, 60, 60, kGreen},
      {11, 100, 60, kGreen}}},
    {"flip animation",
     FlipAnimation,
     12,
     {{1, 80, 60, kRed}, {3, 80, 60, kGreen}, {5, 80, 60, kBlue}, {7, 80, 60, kRed}}},
    {"clip from frame 5",
     ClipFromFrameFive,
     15,
     {{4, 80, 60, kWhite}, {5, 80, 60, kRed}, {7, 80, 60, kBlue}, {9, 80, 60, kRed}}},
    {"clip without loop", ClipWithoutLoop, 8, {{1, 80, 60, kRed}, {3, 80, 60, kBlue}, {6, 80, 60, kBlue}}},
    {"video", VideoItem, 10, {{0, 80, 60, kWhite}, {1, 80, 60, kRed}, {3, 80, 60, kBlue}, {9, 80, 60, kCyan}}},
    {"video in a background group",
     VideoInSharedBackground,
     8,
     {{0, 80, 60, kRed}, {2, 80, 60, kBlue}, {7, 80, 60, kCyan}, {7, 135, 100, kGreen}, {7, 30, 60, kWhite}}},
};

// The document's frames exported to a QuickTime video and decoded again.
SDecodedVideo ExportAndDecode(const std::shared_ptr<CLuDocRoot>& root, const fs::path& file)
{
    const auto failed = [](const char* what) {
        SDecodedVideo video;
        video.error = what;
        return video;
    };
    CComposerFrameRenderer renderer;
    CDocumentFrameSource source(root, renderer);
    CBmpToVideo encoder;
    if (!encoder.SetOutputFile(file.string(), kFrameRate, source.GetFrameSize(), 8'000'000))
        return failed("the video does not open");
    CRgbaImage image;
    while (DrawNextOpaqueFrame(source, &image))
        if (!encoder.HandOverFrame(&image))
            return failed("a frame is not encoded");
    if (!encoder.CloseVideo())
        return failed("the video does not close");
    return DecodeVideo(file);
}

}  // namespace

TEST(VideoExportPlaysRuffle, SymbolsAndVideosShowInTheVideoWhatThePublishedMovieShowsAtTheSameFrame)
{
    ASSERT_TRUE(StartToolkitOnce());
    const fs::path folder = fs::path(testing::TempDir()) / "video-export-plays";
    fs::remove_all(folder);
    fs::create_directories(folder);

    CRuffleBatch batch;
    std::vector<SDecodedVideo> videos;
    std::vector<std::vector<size_t>> played;  // the batch's index of each probe
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SDocument document(c.frames);
        c.build(document);
        document.root->NotifyDocRoot();
        const fs::path movie = folder / (c.name + ".swf");
        CSwfPublish publish(-1, -1, nullptr);
        ASSERT_TRUE(publish.Publish(movie.string(), document.root, document.root, 80, kPublishVideoExport, nullptr));
        const std::vector<uint8_t> bytes = ReadFile(movie);
        // One playing a frame, for all the probes of that frame.
        std::map<int, size_t> frames;
        played.emplace_back();
        for (const SProbe& probe : c.probes) {
            if (!frames.count(probe.frame)) {
                SMovieRequest request{c.name + " frame " + std::to_string(probe.frame), bytes, probe.frame};
                request.holdClips = true;
                frames[probe.frame] = batch.Add(request);
            }
            played.back().push_back(frames[probe.frame]);
        }
        videos.push_back(ExportAndDecode(document.root, folder / (c.name + ".mov")));
    }
    const size_t playings = batch.Size();
    const std::vector<SMovieResult> results = batch.Run();
    ASSERT_EQ(results.size(), playings);

    for (size_t i = 0; i < std::size(kCases); ++i) {
        const SCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        const SDecodedVideo& video = videos[i];
        ASSERT_EQ(video.error, "");
        ASSERT_EQ(video.frames.size(), size_t(c.frames));
        for (size_t p = 0; p < c.probes.size(); ++p) {
            const SProbe& probe = c.probes[p];
            const SMovieResult& r = results[played[i][p]];
            SCOPED_TRACE(r.name + " at (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
            ASSERT_TRUE(r.Ok()) << r.Report();
            // The movie shows the page or picture of the symbol that this frame plays...
            EXPECT_TRUE(PixelNear(r.frame, probe.x, probe.y, probe.colour, 12));
            // ...and the video the same.
            const SRgb shown = r.frame.At(probe.x, probe.y);
            const uint8_t* pixel = video.Pixel(size_t(probe.frame), probe.x, probe.y);
            EXPECT_NEAR(pixel[0], shown.r, 40) << "red";
            EXPECT_NEAR(pixel[1], shown.g, 40) << "green";
            EXPECT_NEAR(pixel[2], shown.b, 40) << "blue";
        }
    }
}

}  // namespace video_export_plays_ruffle_test
