// A text item laid out as the text dialog lays out typed letters, published and played in
// Ruffle: the bold red letters are inked inside the item's box at its place and nowhere else.

#include "view/dialogs/NewTextDialog.h"
#include "view/dialogs/TextLayout.h"

#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "publish/movie/SwfPublish.h"
#include "support/StartAfresh.h"
#include "swfplayer/RuffleBatch.h"
#include "swfwriters/SwfWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace NPropId;
using namespace NTextLayout;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

bool RedInk(const CFrameImage& image, int x, int y)
{
    const SRgb c = image.At(x, y);
    return c.r > 128 && c.g < 128 && c.b < 128;
}

}  // namespace

TEST(TextPublishRuffle, TypedBoldRedLettersAreInkedInsideTheItemsBoxAtItsPlace)
{
    ASSERT_TRUE(StartToolkitOnce());  // letters are measured with the toolkit's fonts
    StartSwfWriters();

    STextStyle style;
    style.face = "DejaVu Sans";
    style.pixHeight = 48;
    style.bold = true;
    style.colour = *wxRED;
    CScreenTextMeasurer measurer;
    CNewTextDialog2 dialog;  // never shown: it only makes the empty item, as after OK
    auto item = BuildTextItem(
        {{"H", style}, {"i", style}}, measurer, [&] { return dialog.NewEmptyTextItem(); }, true);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 2);
    EXPECT_EQ(item->GetLetterAt(0)->Get(ip_LetterFontStyle), 1);  // bold
    const double width = item->Get(ip_SizeF_X), height = item->Get(ip_SizeF_Y);
    const double left = 100, top = 60;
    item->Set(ip_PositionF_X, left + width / 2);
    item->Set(ip_PositionF_Y, top + height / 2);
    item->Set(ip_LifeTime, 1);

    auto root = CLuDocRoot::New();
    root->SetSize({320, 200});
    root->Set(ip_BackColor, 0xFFFFFF);
    root->Set(ip_EnableLadingPage, false);
    auto page = CLuPage::New();
    root->SetNewId(page);
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(1);
    root->PushBackPage(page);
    page->PushBackItem(item);

    const fs::path folder = fs::path(testing::TempDir()) / "text-publish";
    fs::remove_all(folder);
    CSwfPublish publish(-1, -1, nullptr);
    ASSERT_TRUE(publish.Publish((folder / "movie.swf").string(), root, root, 90, 0, nullptr));
    std::ifstream in(folder / "movie.swf", std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});

    CRuffleBatch batch;
    batch.Add({"typed", bytes});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    const CFrameImage& image = results[0].frame;
    fs::create_directories(QUILLO_SCREENSHOT_DIR);
    image.SavePng(fs::path(QUILLO_SCREENSHOT_DIR) / "text-published.png");

    // Red ink only inside the box (a pixel of smoothing allowed), and plenty of it: the bold
    // stems of "H" and "i".
    int inside = 0, leftmost = image.Width(), rightmost = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (RedInk(image, x, y)) {
                ASSERT_GE(x, left - 1);
                ASSERT_LE(x, left + width + 1);
                ASSERT_GE(y, top - 1);
                ASSERT_LE(y, top + height + 1);
                ++inside;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(inside, 300);
    // The "H" starts near the box's left edge and the "i" ends near its right edge.
    EXPECT_LT(leftmost, left + 10);
    EXPECT_GT(rightmost, left + width - 15);
}
