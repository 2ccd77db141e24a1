// Pictures stacked under an opaque picture in the editing view: which ones get small stand-ins,
// and a stack of photos drawn from one full picture looking as the front photo alone.

#include "ComposeKit.h"

#include "composer/HiddenPictures.h"
#include "composer/PageImage.h"
#include "model/items/LuImageItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::SComposePage;

namespace {

struct SPhoto {
    double x, y;     // centre
    int w, h;        // pixels, shown at their own size
    bool alpha;      // the picture has an alpha channel
    double opacity;  // the item's
    double turn;     // degrees
};

std::shared_ptr<CLuImageItem> Photo(SComposePage& p, const std::string& name, const SPhoto& s, unsigned char grey)
{
    wxImage picture(s.w, s.h);
    picture.SetRGB(wxRect(0, 0, s.w, s.h), grey, 255 - grey, grey / 2);
    if (s.alpha) {
        picture.InitAlpha();
        std::fill(picture.GetAlpha(), picture.GetAlpha() + s.w * s.h, 255);
    }
    auto item = CLuImageItem::New();
    item->SetImageAndSize(picture);
    item->Set(ip_PositionF_X, s.x);
    item->Set(ip_PositionF_Y, s.y);
    item->Set(ip_Alpha, s.opacity);
    item->Set(ip_Rotation, s.turn);
    p.names[item.get()] = name;
    return p.Add(item);
}

std::vector<CImage*> Pictures(const CPrimitiveList& list)
{
    std::vector<CImage*> pictures;
    for (const auto& primitive : list)
        if (auto* picture = dynamic_cast<CImage*>(primitive.get()))
            pictures.push_back(picture);
    return pictures;
}

// The four corners of where the picture's pixels land.
std::vector<CPointF> Corners(const CImage& picture)
{
    const C2DMatrix& m = picture.GetMatrix();
    const double w = picture.GetImage().GetWidth(), h = picture.GetImage().GetHeight();
    return {m * CPointF(0, 0), m * CPointF(w, 0), m * CPointF(0, h), m * CPointF(w, h)};
}

void ExpectSamePlace(const std::vector<CPointF>& before, const std::vector<CPointF>& after)
{
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(before[i].x, after[i].x, 1e-9);
        EXPECT_NEAR(before[i].y, after[i].y, 1e-9);
    }
}

std::size_t PixelsOf(const CPrimitiveList& list)
{
    std::size_t pixels = 0;
    for (CImage* picture : Pictures(list))
        pixels += std::size_t(picture->GetImage().GetWidth()) * std::size_t(picture->GetImage().GetHeight());
    return pixels;
}

}  // namespace

// Only a picture that lies wholly inside an opaque, unturned picture in front of it is drawn
// from a stand-in; it stays where it was, and so does every other picture.
TEST(HiddenPictures, OnlyAPictureWhollyInsideAnOpaquePictureInFrontGetsAStandIn)
{
    struct SCase {
        const char* name;
        SPhoto front, back;
        bool mask;  // a mask elsewhere on the page
        int standIns;
    };
    const SPhoto plain{100, 80, 120, 90, false, 255, 0};
    const std::vector<SCase> cases = {
        {"an equal photo behind", plain, plain, false, 1},
        {"a smaller photo inside", plain, {110, 85, 60, 40, false, 255, 0}, false, 1},
        {"a larger photo behind", plain, {100, 80, 140, 100, false, 255, 0}, false, 0},
        {"a photo half way out", plain, {160, 80, 120, 90, false, 255, 0}, false, 0},
        {"a front with an alpha channel", {100, 80, 120, 90, true, 255, 0}, plain, false, 0},
        {"a front at half opacity", {100, 80, 120, 90, false, 128, 0}, plain, false, 0},
        {"a turned front",
         {100, 80, 120, 90, false, 255, 30},
         {100, 80, 20, 20 + kStandInSide, false, 255, 0},
         false,
         0},
        {"a page with a mask", plain, plain, true, 0},
        {"a photo already as small as a stand-in",
         plain,
         {100, 80, kStandInSide, kStandInSide, false, 255, 0},
         false,
         0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SComposePage p(200, 160);
        if (c.mask)
            p.Add(p.Rect("mask", 20, 20, 10, 10))->Set(ip_MaskDepth, 2);
        Photo(p, "front", c.front, 200);
        Photo(p, "back", c.back, 40);
        CInfoForUI info(p.root, p.root, p.page, 0, 32767);
        CPrimitiveList list;
        info.Build(&list);
        const std::vector<CImage*> pictures = Pictures(list);
        ASSERT_EQ(2u, pictures.size());
        const std::vector<CPointF> front = Corners(*pictures[0]), back = Corners(*pictures[1]);
        const wxSize frontSize = pictures[0]->GetImage().GetSize(), backSize = pictures[1]->GetImage().GetSize();

        const CPrimitiveList kept = list;  // the composition's own primitives, as a kept one holds them
        EXPECT_EQ(c.standIns, StandInHiddenPictures(list));

        // A stand-in is a copy in the list's place; the pictures are read from the list again.
        const std::vector<CImage*> drawn = Pictures(list);
        ASSERT_EQ(2u, drawn.size());
        EXPECT_EQ(c.standIns == 1, drawn[1] != pictures[1]) << "a stand-in is a copy";
        EXPECT_EQ(backSize, pictures[1]->GetImage().GetSize()) << "the composition's own picture is untouched";
        EXPECT_EQ(frontSize, drawn[0]->GetImage().GetSize());
        ExpectSamePlace(front, Corners(*drawn[0]));
        ExpectSamePlace(back, Corners(*drawn[1]));
        const wxSize now = drawn[1]->GetImage().GetSize();
        if (c.standIns == 1)
            EXPECT_LE(std::max(now.x, now.y), kStandInSide);
        else
            EXPECT_EQ(backSize, now);
    }
}

// A slide show's photos all stand at one place in the editing view: the page is drawn from the
// front photo at full size and stand-ins for the rest, and looks as the front photo alone.
TEST(HiddenPictures, AStackOfPhotosIsDrawnFromOneFullPictureAndLooksAsItsFrontPhotoAlone)
{
    constexpr int photos = 60;
    const SPhoto place{80, 60, 160, 120, false, 255, 0};
    SComposePage stack(160, 120), alone(160, 120);
    for (int i = 0; i < photos; ++i)
        Photo(stack, "photo", place, static_cast<unsigned char>(200 - 3 * i));
    Photo(alone, "photo", place, 200);

    CInfoForUI info(stack.root, stack.root, stack.page, 0, 32767);
    CPrimitiveList list;
    info.Build(&list);
    ASSERT_EQ(std::size_t(photos), Pictures(list).size());
    EXPECT_EQ(std::size_t(photos) * 160 * 120, PixelsOf(list));
    EXPECT_EQ(photos - 1, StandInHiddenPictures(list));
    // One photo's pixels, and at most a stand-in's for each of the others.
    EXPECT_LE(PixelsOf(list), std::size_t(160 * 120) + std::size_t(photos - 1) * kStandInSide * kStandInSide);

    const wxImage drawn = GetPageImage(stack.root, stack.root, stack.page, CSizeF(160, 120), wxRealPoint(0, 0), false);
    const wxImage front = GetPageImage(alone.root, alone.root, alone.page, CSizeF(160, 120), wxRealPoint(0, 0), false);
    ASSERT_TRUE(drawn.IsOk() && front.IsOk());
    ASSERT_EQ(front.GetSize(), drawn.GetSize());
    EXPECT_EQ(0, memcmp(front.GetData(), drawn.GetData(), std::size_t(160) * 120 * 3));
}
