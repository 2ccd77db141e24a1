// Where the program's own pictures of a page put the edges of its shapes, against the frame of
// the published movie played in Ruffle: the page image, the page's icon and the video export's
// frame of red rectangles on whole and half pixels, with and without a one-pixel outline.

#include "publish/video/ComposerFrameRenderer.h"
#include "publish/video/VideoFrameSource.h"

#include "composer/PageImage.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/PublishedMovie.h"
#include "support/StartAfresh.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace page_edges_ruffle_test {

using namespace NPropId;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// The movie, the page image, the icon and the exported frame are all made at this size, so one (x,
// y) means the same place in each of them. RedRun also takes its limits from here.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

constexpr unsigned kRed = 0x0000FF;  // red | green << 8 | blue << 16
constexpr unsigned kBlue = 0xFF0000;

// A red rectangle by its edges, with its outline's thickness (0: none) and colour.
struct SBox {
    const char* what;
    // These are the edges of the shape without its outline, which is centred on them: a one-pixel
    // outline reaches half a pixel outwards and half a pixel inwards.
    double left, top, right, bottom;
    double outline;
    unsigned outlineColour;
    // Chooses the tolerance of the comparison: exact for whole-pixel edges, one pixel for the
    // others.
    bool wholePixels;
};

// The boxes must stay apart with white between them, or a red run would go on from one box into
// the next. A red outline lengthens the run of its box, while a blue one ends it at the fill.
const SBox kBoxes[] = {
    {"outlined in red on whole pixels", 120, 100, 280, 200, 1, kRed, true},
    {"filled on whole pixels", 20, 20, 80, 60, 0, kRed, true},
    {"outlined in blue on whole pixels", 310, 20, 380, 70, 1, kBlue, true},
    {"outlined in red two pixels thick on whole pixels", 200, 230, 260, 280, 2, kRed, true},
    {"filled on half pixels", 20.5, 220.5, 90.5, 270.5, 0, kRed, false},
    {"outlined in red on half pixels", 300.5, 220.5, 370.5, 280.5, 1, kRed, false},
    {"outlined in blue on half pixels", 20.5, 100.5, 80.5, 180.5, 1, kBlue, false},
};

std::shared_ptr<CLuColorSolid> Solid(unsigned colour)
{
    auto solid = CLuColorSolid::New();
    // The top byte makes the colour opaque: kRed becomes 0xFF0000FF. That is beyond the range of
    // int, hence the conversion.
    solid->Set(ip_ColorValue, int(0xFF000000u | colour));
    return solid;
}

// One page of one frame, white, holding the boxes.
std::shared_ptr<CLuDocRoot> BoxesDocument()
{
    auto root = CLuDocRoot::New();
    root->SetSize({kWidth, kHeight});
    root->Set(ip_BackColor, 0xFFFFFF);
    // Without this a loading page could stand in front of the page, and the movie's first frame
    // would not show the boxes.
    root->Set(ip_EnableLadingPage, false);
    root->Set(ip_LoopMovie, false);
    auto page = CLuPage::New();
    root->SetNewId(page);
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(1);
    root->PushBackPage(page);
    for (const SBox& box : kBoxes) {
        auto item = CLuRectItem::New();
        // The model places an item by its centre: edges 120 to 280 and 100 to 200 give the
        // position (200, 150) and the size 160 x 100.
        item->Set(ip_PositionF_X, (box.left + box.right) / 2);
        item->Set(ip_PositionF_Y, (box.top + box.bottom) / 2);
        item->Set(ip_SizeF_X, box.right - box.left);
        item->Set(ip_SizeF_Y, box.bottom - box.top);
        item->Set(ip_Thickness, box.outline);
        item->Set(ip_LifeTime, 1);
        // Index 0 is the fill and index 1 the outline.
        item->SetColorAt(0, Solid(kRed));
        item->SetColorAt(1, Solid(box.outlineColour));
        page->PushBackItem(item);
    }
    return root;
}

using FRed = std::function<bool(int x, int y)>;

bool IsRed(int r, int g, int b)
{
    // A pixel counts when it is mostly red. One blended half and half with white is about (255,
    // 128, 128) and does not count, nor does one blended half with blue.
    return r > 200 && g < 80 && b < 80;
}

// The first and last pixel of the red run through (x, y), along x or along y.
std::pair<int, int> RedRun(const FRed& red, int x, int y, bool alongX)
{
    // The starting pixel itself is not tested, so (x, y) must lie inside the red. Both ends of the
    // result belong to the run: (120, 280) is 161 pixels.
    const auto at = [&](int k) { return alongX ? red(k, y) : red(x, k); };
    const int limit = alongX ? kWidth : kHeight;
    int first = alongX ? x : y, last = first;
    // The bound is checked before the pixel is read, here and in the loop below, so a run that
    // reaches the border stops there and nothing outside the picture is read.
    while (first > 0 && at(first - 1))
        --first;
    while (last + 1 < limit && at(last + 1))
        ++last;
    return {first, last};
}

}  // namespace

TEST(PageEdgesRuffle, ThePageImageItsIconAndTheExportedFrameCoverThePixelsThePlayerCovers)
{
    ASSERT_TRUE(StartToolkitOnce());
    const auto root = BoxesDocument();
    const auto page = root->GetPageAt(0);

    const std::vector<uint8_t> bytes = PublishedBytes(root, "page-edges");
    ASSERT_FALSE(bytes.empty());
    CRuffleBatch batch;
    batch.Add({"page edges", bytes, 0});
    const std::vector<SMovieResult> results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    const CFrameImage& played = results[0].frame;
    // A frame of another size would shift or scale the edges, and comparing pixel numbers would
    // mean nothing.
    ASSERT_EQ(played.Width(), kWidth);
    ASSERT_EQ(played.Height(), kHeight);

    const wxImage pageImage =
        NImageBuilder::GetPageImage(root, root, page, luwx::geom::CSizeF(kWidth, kHeight), wxRealPoint(0, 0), false);
    ASSERT_TRUE(pageImage.IsOk());
    // The icon is stored in the page rather than returned. It is asked for at the full page size,
    // so its pixels can be compared without scaling.
    NImageBuilder::ForceUpdatePageIcon(root, root, page, luwx::geom::CSizeF(kWidth, kHeight), false);
    ASSERT_TRUE(page->GetIcon() && page->GetIcon()->IsOk());
    const wxImage icon = *page->GetIcon();
    CComposerFrameRenderer renderer;
    CDocumentFrameSource source(root, renderer);
    CRgbaImage exported;
    ASSERT_TRUE(DrawNextOpaqueFrame(source, &exported));
    ASSERT_EQ(exported.GetSize(), luwx::geom::CSizeI(kWidth, kHeight));

    // Beside the harness's captures, for a person to compare.
    if (const char* keep = std::getenv("QUILLO_SWFPLAYER_SAVE")) {
        // wxWidgets needs its PNG handler registered before it can save in that format.
        wxInitAllImageHandlers();
        pageImage.SaveFile((fs::path(keep) / "page-edges-page-image.png").string(), wxBITMAP_TYPE_PNG);
    }

    // The returned function keeps a reference to the image, not a copy, so it must be given a
    // named image that outlives it, as pageImage and icon do here.
    const auto fromImage = [](const wxImage& image) -> FRed {
        return [&image](int x, int y) { return IsRed(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    };
    const FRed player = [&played](int x, int y) {
        const SRgb c = played.At(x, y);
        return IsRed(c.r, c.g, c.b);
    };
    const struct {
        const char* name;
        FRed red;
    } pictures[] = {
        {"the page image", fromImage(pageImage)},
        {"the page's icon", fromImage(icon)},
        {"the exported video frame",
         [&exported](int x, int y) {
             const std::uint8_t* p = exported.GetPixel(x, y);
             return IsRed(p[0], p[1], p[2]);
         }},
    };

    // The player covers the pixel right of and below a whole-pixel edge, an outline's too.
    EXPECT_EQ(RedRun(player, 200, 150, true), std::make_pair(120, 280));
    // Fixed numbers for the player itself, since the loop below compares pictures only with it.
    // The outline at 100 spans 99.5 to 100.5 and fills pixel 100; the one at 200 fills pixel 200.
    EXPECT_EQ(RedRun(player, 200, 150, false), std::make_pair(100, 200));

    for (const SBox& box : kBoxes) {
        SCOPED_TRACE(box.what);
        // Fractions are dropped: edges 20.5 and 90.5 have their middle at 55.5, so the run starts
        // from pixel 55, well inside the fill.
        const int x = int((box.left + box.right) / 2), y = int((box.top + box.bottom) / 2);
        const auto rowInPlayer = RedRun(player, x, y, true);
        const auto columnInPlayer = RedRun(player, x, y, false);
        for (const auto& picture : pictures) {
            SCOPED_TRACE(picture.name);
            const auto row = RedRun(picture.red, x, y, true);
            const auto column = RedRun(picture.red, x, y, false);
            // An edge at 20.5 cuts pixel 20 in half, and two renderers may differ on whether that
            // pixel is red enough to count.
            const int tolerance = box.wholePixels ? 0 : 1;
            EXPECT_NEAR(row.first, rowInPlayer.first, tolerance) << "left end of row " << y;
            EXPECT_NEAR(row.second, rowInPlayer.second, tolerance) << "right end of row " << y;
            EXPECT_NEAR(column.first, columnInPlayer.first, tolerance) << "top end of column " << x;
            EXPECT_NEAR(column.second, columnInPlayer.second, tolerance) << "bottom end of column " << x;
        }
    }
}

}  // namespace page_edges_ruffle_test
