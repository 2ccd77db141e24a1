// A background that many pages share, through the publish run: composed once for the movie,
// written once as a sprite that every page places, and played by Ruffle as the pages placing
// its shapes themselves show it.

#include "publish/movie/SwfPublish.h"

#include "swfwriters/SwfWriters.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"
#include "support/StartAfresh.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace shared_background_ruffle_test {

using namespace NPropId;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;
constexpr int kPages = 4;
constexpr int kFramesPerPage = 3;

// Colours as the model keeps them: red in the low byte.
constexpr int kRed = int(0xFF0000FFu);
constexpr int kGreen = int(0xFF00C000u);
constexpr int kHalfBlue = int(0x80FF0000u);
constexpr int kBlack = int(0xFF000000u);

// Four pages of three frames naming one background, each with a black square of its own that
// stands over the background at another place on each page.
std::shared_ptr<CLuDocRoot> PagesSharing(const std::shared_ptr<CLuGeometryItem>& background)
{
    auto root = CLuDocRoot::New();
    root->SetSize({kWidth, kHeight});
    root->Set(ip_BackColor, 0xFFFFFF);
    root->Set(ip_FramePerSec, 12.0);
    root->Set(ip_EnableLadingPage, false);
    root->Set(ip_LoopMovie, false);
    for (int p = 0; p < kPages; ++p) {
        auto page = CLuPage::New();
        root->SetNewId(page);
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(kFramesPerPage);
        root->PushBackPage(page);
        page->SetBackground(background);
        auto square = SolidRect(30 + 50 * p, 40, 20, 20, kBlack);
        square->Set(ip_LifeTime, kFramesPerPage);
        page->PushBackItem(square);
    }
    return root;
}

// A group of the page's size holding a red, a half-transparent blue and a green rectangle
// (centred at (40, 40), (120, 80) and (200, 130) on the page; the members stand about the
// group's centre).
std::shared_ptr<CLuGeometryItem> ThreeRectangles()
{
    auto group = CLuTiedItem::New();
    group->Set(ip_OrgSizeF_X, double(kWidth));
    group->Set(ip_OrgSizeF_Y, double(kHeight));
    const double dx = -kWidth / 2.0, dy = -kHeight / 2.0;
    group->PushBackItem(SolidRect(40 + dx, 40 + dy, 60, 40, kRed));
    group->PushBackItem(SolidRect(120 + dx, 80 + dy, 100, 40, kHalfBlue));
    group->PushBackItem(SolidRect(200 + dx, 130 + dy, 30, 30, kGreen));
    return group;
}

// A picture of 40 × 20 (orange above, purple below) that keeps its aspect: fitted to the
// page's height and clipped to it under a mask.
std::shared_ptr<CLuGeometryItem> KeptAspectPicture()
{
    wxImage picture(40, 20);
    picture.SetRGB(wxRect(0, 0, 40, 10), 255, 128, 0);
    picture.SetRGB(wxRect(0, 10, 40, 10), 128, 0, 128);
    auto image = CLuImageItem::New();
    image->SetImageAndSize(picture);
    image->Set(ip_KeepAspectRatio, true);
    return image;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct SPublished {
    bool ok = false;
    int composed = 0;
    std::vector<uint8_t> bytes;
    CSwfTagList list;
};

SPublished Publish(const std::shared_ptr<CLuDocRoot>& root, int target, int flags, const std::string& name)
{
    const fs::path folder = fs::path(testing::TempDir()) / "sharedbackground";
    fs::create_directories(folder);
    const fs::path path = folder / (name + ".swf");
    CSwfPublish publish(-1, -1, nullptr);
    SPublished out;
    out.ok = publish.Publish(path.string(), root, root, target, flags, nullptr);
    out.composed = publish.Backgrounds().GetComposedCount();
    if (out.ok) {
        out.bytes = ReadFile(path);
        out.list = CSwfTagList::Read(out.bytes);
    }
    return out;
}

bool IsShapeDefinition(int code)
{
    return code == 2 || code == 22 || code == 32 || code == 83;
}

bool IsPlacement(int code)
{
    return code == 26 || code == 70;
}

uint16_t U16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// The character a PlaceObject2 or PlaceObject3 record places; -1 when it places none.
int PlacedCharacter(const CSwfTagList& list, const SSwfTag& tag)
{
    const auto& bytes = list.Uncompressed();
    size_t at = tag.BodyOffset();
    const uint8_t flags = bytes[at++];
    if (tag.code == 70)
        ++at;  // the second flags byte: no class name is ever written
    at += 2;   // depth
    return (flags & 0x02) ? U16At(bytes, at) : -1;
}

class SharedBackground : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartToolkitOnce();
        StartSwfWriters();
    }
};

TEST_F(SharedBackground, IsComposedOnceAndWrittenOnceAsASpriteThatEveryPagePlaces)
{
    const struct {
        int target;
        int flags;
        int placeCode;
    } runs[] = {{90, 0, 70}, {70, 0, 26}, {90, kPublishPreview, 70}};
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::Message() << "target " << run.target << " flags " << run.flags);
        const SPublished out = Publish(PagesSharing(ThreeRectangles()), run.target, run.flags, "once");
        ASSERT_TRUE(out.ok);
        ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
        EXPECT_EQ(out.composed, 1);

        int sprites = 0, spriteId = -1, shapes = 0;
        std::vector<int> insideSprite;
        for (const SSwfTag& tag : out.list.Tags()) {
            shapes += IsShapeDefinition(tag.code);
            if (tag.code == swftag::DefineSprite && tag.sprite == -1) {
                ++sprites;
                spriteId = U16At(out.list.Uncompressed(), tag.BodyOffset());
                // One frame.
                EXPECT_EQ(U16At(out.list.Uncompressed(), tag.BodyOffset() + 2), 1);
            }
            if (tag.sprite != -1)
                insideSprite.push_back(tag.code);
        }
        EXPECT_EQ(sprites, 1);
        // Three rectangles (the blue one opaque, its alpha on its placement) and the squares'
        // one shape.
        EXPECT_EQ(shapes, 4);
        // The sprite places the three rectangles, bottom first, and shows its frame.
        EXPECT_EQ(insideSprite,
                  (std::vector<int>{run.placeCode, run.placeCode, run.placeCode, swftag::ShowFrame, swftag::End}));

        // At movie level each page places the sprite and its square: two placements a page.
        int placements = 0, spritePlacements = 0;
        for (const SSwfTag& tag : out.list.Tags()) {
            if (tag.sprite != -1 || !IsPlacement(tag.code))
                continue;
            ++placements;
            spritePlacements += PlacedCharacter(out.list, tag) == spriteId;
        }
        EXPECT_EQ(placements, 2 * kPages);
        EXPECT_EQ(spritePlacements, kPages);
    }
}

// The second page's placement of the background, worked out by hand for SWF 7: PlaceObject2
// (code 26, 7 bytes: header 0x0687); flags "has colour transform, has matrix, has character"
// (0x0E); depth 3 (the first page's two tracks took depths 1 and 2); the sprite's id 9 (the
// writer numbers the background colour record and the four pages' labels as it numbers
// characters, 1 to 5, then the three rectangles the sprite holds, 6 to 8); the identity matrix
// (no scale, no rotation, five bits of zero translation: one byte 0x00) and the colour transform
// with neither terms (two flags and four bits of zero size: one byte 0x00).
TEST_F(SharedBackground, TheSecondPagePlacesTheOneSpriteWithTheBytesWorkedOutByHand)
{
    const SPublished out = Publish(PagesSharing(ThreeRectangles()), 70, 0, "bytes");
    ASSERT_TRUE(out.ok);
    const std::vector<uint8_t> expected{0x87, 0x06, 0x0E, 0x03, 0x00, 0x09, 0x00, 0x00, 0x00};
    int frame = 0;
    bool found = false;
    for (const SSwfTag& tag : out.list.Tags()) {
        if (tag.sprite != -1)
            continue;
        frame += tag.code == swftag::ShowFrame;
        if (frame == kFramesPerPage && IsPlacement(tag.code) && !found) {
            found = true;
            const auto& bytes = out.list.Uncompressed();
            const std::vector<uint8_t> record(bytes.begin() + std::ptrdiff_t(tag.offset),
                                              bytes.begin() + std::ptrdiff_t(tag.BodyOffset() + tag.length));
            EXPECT_EQ(record, expected);
        }
    }
    EXPECT_TRUE(found);
}

// What the movie shows is the same as when every page places the background's shapes itself:
// Ruffle draws each page's frames alike, pixel for pixel, for a group with a translucent part
// and for a picture kept in its aspect under its mask.
TEST_F(SharedBackground, RuffleShowsEveryPageAsWhenThePagesPlaceTheBackgroundsShapesThemselves)
{
    const struct {
        const char* name;
        std::function<std::shared_ptr<CLuGeometryItem>()> background;
    } backgrounds[] = {{"group", &ThreeRectangles}, {"picture", &KeptAspectPicture}};
    CRuffleBatch batch;
    std::vector<std::string> names;
    for (const auto& background : backgrounds) {
        for (bool whole : {true, false}) {
            const CScopedPlaceSharedBackgroundsWhole setting(whole);
            const std::string name = std::string(background.name) + (whole ? "-whole" : "-shapes");
            const SPublished out = Publish(PagesSharing(background.background()), 90, 0, name);
            ASSERT_TRUE(out.ok) << name;
            EXPECT_EQ(out.composed, 1) << name;
            for (int frame : {0, 4, 11})
                batch.Add({name + "-f" + std::to_string(frame), out.bytes, frame});
        }
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 12u);
    for (size_t b = 0; b < 2; ++b) {
        for (size_t f = 0; f < 3; ++f) {
            const SMovieResult& whole = results[b * 6 + f];
            const SMovieResult& shapes = results[b * 6 + 3 + f];
            SCOPED_TRACE(whole.name);
            ASSERT_TRUE(whole.Ok()) << whole.Report();
            ASSERT_TRUE(shapes.Ok()) << shapes.Report();
            ASSERT_EQ(whole.frame.Width(), shapes.frame.Width());
            ASSERT_EQ(whole.frame.Height(), shapes.frame.Height());
            int differing = 0;
            for (int y = 0; y < whole.frame.Height(); ++y)
                for (int x = 0; x < whole.frame.Width(); ++x)
                    differing += !(whole.frame.At(x, y) == shapes.frame.At(x, y));
            EXPECT_EQ(differing, 0);
        }
    }
    // The first page's square stands over the group's red, which shows beside it; the green
    // stands at (200, 130) on every page.
    EXPECT_TRUE(PixelNear(results[0].frame, 25, 40, {0, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(results[0].frame, 60, 30, {255, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(results[2].frame, 200, 130, {0, 192, 0}, 8));
    EXPECT_TRUE(PixelNear(results[2].frame, 120, 80, {127, 127, 255}, 12));
}

}  // namespace

}  // namespace shared_background_ruffle_test
