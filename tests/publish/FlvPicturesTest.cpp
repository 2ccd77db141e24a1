// The pictures of a video item's own frames: the fixture's six colours in order, whichever way
// the frames are asked for, the last standing for every frame after it, and no picture for
// bytes that are no FLV.

#include "publish/video/FlvPictures.h"

#include "model/items/LuVideoItem.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace flv_pictures_test {

using namespace quillo_test;

namespace {

std::shared_ptr<CLuVideoItem> ColourVideo()
{
    std::ifstream in(SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv", std::ios::binary);
    const std::vector<char> flv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto video = CLuVideoItem::New();
    video->SetData(flv.data(), static_cast<int>(flv.size()));
    return video;
}

}  // namespace

TEST(CFlvPictures, EveryFrameShowsItsColourForwardBackAndPastTheEnd)
{
    // Red, lime, blue, yellow, magenta, cyan.
    const unsigned char colours[6][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                         {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    const auto video = ColourVideo();
    const auto copy = std::static_pointer_cast<CLuVideoItem>(LuCreateCopy(video));  // shares the bytes
    CFlvPictures pictures;
    struct SCase {
        int frame;
        int colour;
    };
    const SCase cases[] = {{0, 0}, {1, 1}, {3, 3}, {2, 2}, {5, 5}, {9, 5}, {0, 0}, {4, 4}, {70000, 5}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.frame);
        for (const auto& item : {video, copy}) {
            const wxImage picture = pictures.Picture(item, c.frame);
            ASSERT_TRUE(picture.IsOk());
            EXPECT_EQ(picture.GetWidth(), 320);
            EXPECT_EQ(picture.GetHeight(), 240);
            for (const auto& [x, y] : {std::pair{160, 120}, std::pair{5, 5}}) {
                EXPECT_NEAR(picture.GetRed(x, y), colours[c.colour][0], 40);
                EXPECT_NEAR(picture.GetGreen(x, y), colours[c.colour][1], 40);
                EXPECT_NEAR(picture.GetBlue(x, y), colours[c.colour][2], 40);
            }
        }
    }
}

TEST(CFlvPictures, BytesThatAreNoFlvAndEmptyVideosHaveNoPictures)
{
    CFlvPictures pictures;
    auto garbage = CLuVideoItem::New();
    const char bytes[] = "FLX not a video at all";
    garbage->SetData(bytes, sizeof bytes);
    EXPECT_FALSE(pictures.Picture(garbage, 0).IsOk());
    EXPECT_FALSE(pictures.Picture(CLuVideoItem::New(), 0).IsOk());
    EXPECT_FALSE(pictures.Picture(nullptr, 0).IsOk());
    EXPECT_FALSE(pictures.Picture(ColourVideo(), -1).IsOk());
}

}  // namespace flv_pictures_test
