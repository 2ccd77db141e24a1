// Synchronisation with sound in a document that holds video: the run turns it off and says so
// once per process over the window it reports to, and the movie's only stream is the video's
// MP3 stream, with no silent ADPCM blocks after its head.

#include "publish/movie/SwfPublish.h"

#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "swfwriters/SwfWriters.h"

#include <optional>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace NPropId;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Page 0: the colour video (MP3 sound, 6 frames); page 1: a sound item and a square.
std::shared_ptr<CLuDocRoot> VideoThenSound()
{
    auto root = CLuDocRoot::New();
    root->SetSize({320, 240});
    root->Set(ip_FramePerSec, 12.0);
    root->Set(ip_Synchronize, true);
    root->Set(ip_Compress, false);
    root->Set(ip_EnableLadingPage, false);
    auto first = CLuPage::New();
    auto second = CLuPage::New();
    for (const auto& page : {first, second}) {
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(6);
        root->PushBackPage(page);
    }
    const auto flv = ReadBytes(SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv");
    auto video = CLuVideoItem::New();
    video->SetData(flv.data(), static_cast<int>(flv.size()));
    video->SetVideoInfo();
    video->Set(ip_PositionF_X, 160.0);
    video->Set(ip_PositionF_Y, 120.0);
    video->Set(ip_LifeTime, 6);
    first->PushBackItem(video);
    // A sound item with data (the bytes need not be a sound the reader knows for the stream
    // decision: the item has data, so the page counts as one with sound).
    auto sound = CLuSoundItem::New();
    const auto mp3 = ReadBytes(SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv");
    sound->SetData(mp3.data(), static_cast<int>(mp3.size()));
    second->PushBackItem(sound);
    auto square = CLuRectItem::New();
    square->Set(ip_LifeTime, 6);
    second->PushBackItem(square);
    root->NotifyDocRoot();
    return root;
}

class SwfPublishSync : public CGuiTest {};

TEST_F(SwfPublishSync, VideoTurnsSyncOffWithANoticeShownOncePerProcess)
{
    StartSwfWriters();
    ResetSyncNoticeAnswer();
    std::vector<wxWindow*> shownOver;
    std::optional<CScopedSyncNotice> notice;
    notice.emplace([&](wxWindow* parent, bool& stopAsking) {
        shownOver.push_back(parent);
        stopAsking = true;  // "Do not display this message until next startup"
    });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sync notice parent", wxPoint(10, 10), wxSize(300, 200));
    frame->Show();
    PumpEvents(50);
    const auto root = VideoThenSound();
    const fs::path folder = fs::path(testing::TempDir()) / "swfpublish-sync";
    fs::remove_all(folder);
    for (int run = 0; run < 2; ++run) {
        CSwfPublish publish(-1, -1, nullptr);
        publish.CreateProgressDialog(frame);
        EXPECT_TRUE(publish.Publish((folder / "movie.swf").string(), root, root, 90, 0, nullptr));
        EXPECT_EQ(publish.GetSyncValue(nullptr, 90), 0);
    }
    ASSERT_EQ(shownOver.size(), 1u);
    EXPECT_EQ(shownOver[0], frame);

    // Below target 70 there is no synchronisation and no question.
    ResetSyncNoticeAnswer();
    {
        CSwfPublish publish(-1, -1, nullptr);
        publish.CreateProgressDialog(frame);
        EXPECT_TRUE(publish.Publish((folder / "lite.swf").string(), root, root, 21, 0, nullptr));
        EXPECT_EQ(publish.GetSyncValue(nullptr, 21), 0);
    }
    EXPECT_EQ(shownOver.size(), 1u);
    notice.reset();
    ResetSyncNoticeAnswer();

    // The file: one stream head, the video's MP3 (format 2 in the stream's high nibble), and
    // no ADPCM block (format 1) anywhere.
    const auto bytes = ReadBytes(folder / "movie.swf");
    ASSERT_GT(bytes.size(), 8u);
    ASSERT_EQ(bytes[0], 'F');  // not asked to compress
    int heads = 0, adpcmBlocks = 0;
    // Walk the tags after the header: 8 bytes, the stage rectangle (5 + 4 x 14 bits for 6400
    // twips = 61 bits, 8 bytes), rate and frame count (4 bytes).
    size_t at = 8 + 8 + 4;
    int streamFormat = -1;
    while (at + 2 <= bytes.size()) {
        const unsigned word = uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8);
        const unsigned code = word >> 6;
        size_t length = word & 0x3F;
        at += 2;
        if (length == 0x3F) {
            length = uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8) | (uint8_t(bytes[at + 2]) << 16) |
                     (size_t(uint8_t(bytes[at + 3])) << 24);
            at += 4;
        }
        if (code == 18 || code == 45) {  // SoundStreamHead, SoundStreamHead2
            ++heads;
            streamFormat = uint8_t(bytes[at + 1]) >> 4;
        }
        if (code == 19 && streamFormat == 1)
            ++adpcmBlocks;
        if (code == 0)
            break;
        at += length;
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(streamFormat, 2);
    EXPECT_EQ(adpcmBlocks, 0);
    frame->Destroy();
    PumpEvents(50);
}

}  // namespace
