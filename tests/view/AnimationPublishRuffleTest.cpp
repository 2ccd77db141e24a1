// A motion added through the animation dialogs, published and played in Ruffle: the rectangle
// stands where the motion puts it at its first frame, on the way, and at the motion's last frame.

#include "view/animation/AnimationWizard.h"

#include "AnimationHostKit.h"
#include "model/fills/LuColorBase.h"
#include "model/store/PropId.h"
#include "support/PublishedMovie.h"
#include "support/StartAfresh.h"
#include "swfplayer/RuffleBatch.h"
#include "swfwriters/SwfWriters.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace NPropId;
using namespace quillo_test;
using S = SAnimationSettingInfo;
namespace fs = std::filesystem;

namespace {

bool Red(const CFrameImage& image, int x, int y)
{
    const SRgb c = image.At(x, y);
    return c.r > 200 && c.g < 60 && c.b < 60;
}

// The leftmost red pixel of the row, or -1.
int LeftEdge(const CFrameImage& image, int y)
{
    for (int x = 0; x < image.Width(); ++x)
        if (Red(image, x, y))
            return x;
    return -1;
}

}  // namespace

// Move, "Wavy to the side", "To the left" on a 40 x 60 red rectangle of a 480 x 270 page: in
// the played movie its left edge starts at 280, lies between on the way, and ends W/5 = 96
// further left at the motion's last frame.
TEST(AnimationPublishRuffle, AWavyMoveToTheLeftEndsAFifthOfThePageFurtherLeftInThePlayedMovie)
{
    ASSERT_TRUE(StartToolkitOnce());
    StartSwfWriters();
    CTestAnimationHost host;
    host.fixture.Root()->Set(ip_BackColor, 0xFFFFFF);
    host.fixture.Root()->Set(ip_EnableLadingPage, false);
    auto item = PlaceItem(*host.fixture.FirstPage(), "A", 30);
    item->SetPos(luwx::geom::CPointF(300, 135));
    item->SetSize(luwx::geom::CSizeF(40, 60));
    item->Set(ip_Thickness, 0.0);
    auto fill = CLuColorSolid::New();
    fill->Set(ip_ColorValue, int(0xFF0000FFu));  // red: the value holds blue in its high byte
    item->SetColorAt(0, fill);
    host.Select(item);

    CScriptedRunner runner;
    runner.Then(S::type_Move).Then(ChoosePreset(0x8012, 1));
    OnCommandItemDynamicEffect(host, runner, false);
    const auto moved = ItemAt(*host.fixture.FirstPage(), 0);
    ASSERT_EQ(moved->GetMoveUnitCount(), 1) << testing::PrintToString(runner.met);
    const auto motion = moved->GetMoveUnitAt(0);
    EXPECT_EQ(motion->GetSpecialMoveId(), 1);
    const int first = motion->GetStart();
    const int last = first + motion->GetFrameCount() - 1;

    const std::vector<uint8_t> bytes = PublishedBytes(host.fixture.Root(), "animation-publish-wavy-left");
    ASSERT_FALSE(bytes.empty());
    CRuffleBatch batch;
    batch.Add({"before", bytes, std::max(first - 1, 0)});
    batch.Add({"on-the-way", bytes, (first + last) / 2});
    batch.Add({"last", bytes, last});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 3u);
    fs::create_directories(QUILLO_SCREENSHOT_DIR);
    for (const auto& r : results) {
        ASSERT_TRUE(r.Ok()) << r.Report();
        r.frame.SavePng(fs::path(QUILLO_SCREENSHOT_DIR) / ("animation-published-" + r.name + ".png"));
    }

    // The wave may lift or lower the rectangle by a little; its middle row stays inside it.
    const int row = 135;
    EXPECT_NEAR(LeftEdge(results[0].frame, row), 280, 1);
    const int between = LeftEdge(results[1].frame, row);
    EXPECT_GT(between, 184 + 1);
    EXPECT_LT(between, 280 - 1);
    EXPECT_NEAR(LeftEdge(results[2].frame, row), 280 - 480 / 5, 1);
    EXPECT_FALSE(Red(results[2].frame, 260, row));  // nothing left behind at the start
}
