// The page written beside a published movie, served over loopback with the web player's script
// added, plays its movie: the web player takes the place of the page's plug-in element.

#include "publish/HtmlPage.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"

#include "swfkit/ControlRecords.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

using namespace quillo_test;

namespace {

// 550 × 400 in the page's colour (0x12CD05), with a red 100 × 60 rectangle at (100, 100).
std::vector<uint8_t> ClipMovie()
{
    luSwfMovie movie(false, false, 0, 80);
    movie.SetFrameSize(550 * 20, 400 * 20);
    movie.Frame(0)->Records().push_back(std::make_shared<NSwfKit::CFileAttributes>(NSwfKit::CFileAttributes::kUseNetwork));
    movie.SetBackgroundColor(0x05CD12, 255);  // red in the low byte
    auto rect = std::make_shared<luSwfRectangle>(0, 0, 100 * 20, 60 * 20);
    rect->SetSolidFill({255, 0, 0, 255});
    const float at[9] = {1, 0, 100 * 20, 0, 1, 100 * 20, 0, 0, 1};
    rect->SetMatrix(at);
    movie.Frame(0)->AddObject(rect, 0);
    return movie.WriteMovieBytes();
}

TEST(HtmlPageRuffle, TheGoldenPagePlaysItsMovie)
{
    // The page of the worked example (its text is checked against the hand-written one in the
    // page's own tests), with the player's script as the only addition.
    std::string page = BuildHtmlPage(SHtmlPageLook{0x12, 0xCD, 0x05, 550, 400, false}, "clip");
    const std::string head = "<HTML>\n<HEAD>\n";
    ASSERT_EQ(page.compare(0, head.size(), head), 0);
    page.insert(head.size(), "<script src='/ruffle/ruffle.js'></script>\n");

    // One frame: played unchanged and captured once it has settled.
    SMovieRequest request{"golden page", ClipMovie(), SMovieRequest::kNoStop};
    request.page = page;
    request.movieFileName = "clip.swf";
    const SMovieResult result = PlayMovie(request);
    ASSERT_TRUE(result.Ok()) << result.Report();
    ASSERT_TRUE(result.metadata);
    EXPECT_EQ(result.metadata->width, 550);
    // The movie starts inside the body's margin of 8 pixels.
    EXPECT_TRUE(PixelNear(result.frame, 8 + 20, 8 + 20, {0x12, 0xCD, 0x05}, 8));
    EXPECT_TRUE(PixelNear(result.frame, 8 + 150, 8 + 130, {255, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(result.frame, 8 + 210, 8 + 130, {0x12, 0xCD, 0x05}, 8));
}

}  // namespace
