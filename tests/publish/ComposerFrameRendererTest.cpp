// The composer's frame renderer as the export's page renderer: pictures top row first and
// opaque, one canvas for a whole run, no picture for a size it cannot draw, and a background
// that pages share composed once for the run.

#include "publish/video/ComposerFrameRenderer.h"
#include "publish/ExportTestKit.h"
#include "publish/video/FlvPictures.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuTextItem.h"
#include "support/StartAfresh.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace quillo_test;

namespace {

// The pixel as packed red | green << 8 | blue << 16 | alpha << 24.
std::uint32_t Packed(const CRgbaImage& image, int x, int y)
{
    const std::uint8_t* p = image.GetPixel(x, y);
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

// A text of the letters in black, 16 high, its centre at (x, y).
std::shared_ptr<CLuTextItem> Letters(const std::string& chars, double x, double y)
{
    auto text = CLuTextItem::New();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        auto letter = CLuLetter::New();
        letter->Set(NPropId::ip_LetterCharCode, int(chars[i]));
        letter->Set(NPropId::ip_LetterFontName, wxString("DejaVu Sans"));
        letter->Set(NPropId::ip_LetterFontHeight, 16);
        letter->Set(NPropId::ip_ForeColor, 0x000000);
        letter->Set(NPropId::ip_PositionF_X, -8.0 + 10 * double(i));
        letter->Set(NPropId::ip_PositionF_Y, -8.0);
        text->PushBackLetter(letter);
    }
    text->Set(NPropId::ip_OrgSizeF_X, 24.0);
    text->Set(NPropId::ip_OrgSizeF_Y, 20.0);
    text->Set(NPropId::ip_SizeF_X, 24.0);
    text->Set(NPropId::ip_SizeF_Y, 20.0);
    text->Set(NPropId::ip_PositionF_X, x);
    text->Set(NPropId::ip_PositionF_Y, y);
    return text;
}

}  // namespace

TEST(CComposerFrameRenderer, DrawsEveryFrameTopRowFirstAndOpaqueOnOneCanvas)
{
    SSquaresDocument document;
    CComposerFrameRenderer renderer;
    CDocumentFrameSource source(document.root, renderer);
    CRgbaImage image;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(source.NextFrame(&image));
        ASSERT_EQ(luwx::geom::CSizeI(240, 160), image.GetSize());
        const int f = i < 5 ? i : i - 5;
        // The red square's centre is 60 rows from the top; rows counted from the bottom
        // would put it at 100.
        EXPECT_EQ(0xFF000000u | kRed, Packed(image, 40 + 10 * f, 60));
        EXPECT_EQ(0xFF000000u | kGreen, Packed(image, 40 + 10 * f, 100));
        EXPECT_EQ(0xFF000000u | kGreen, Packed(image, 0, 0));
        EXPECT_EQ(0xFF000000u | kGreen, Packed(image, 239, 159));
    }
    EXPECT_EQ(1, renderer.GetCanvasCount());
}

TEST(CComposerFrameRenderer, AnEmptySizeGivesNoPictureAndLeavesTheImageAlone)
{
    SSquaresDocument document;
    const NImageBuilder::CInfo info(document.root, document.root, document.root->GetPageAt(0), 0, 1, true);
    CComposerFrameRenderer renderer;
    for (const luwx::geom::CSizeI size : {luwx::geom::CSizeI(0, 160), luwx::geom::CSizeI(240, -1)}) {
        CRgbaImage image({2, 2}, 0xFF123456u);
        EXPECT_FALSE(renderer.RenderFrame(info, size, kGreen, &image));
        EXPECT_EQ(luwx::geom::CSizeI(2, 2), image.GetSize());
        EXPECT_EQ(0xFF123456u, Packed(image, 1, 1));
    }
}

TEST(CComposerFrameRenderer, AFrameOfAnOddNumberOfPixelsIsOpaqueToItsLastPixel)
{
    SSquaresDocument document;
    const NImageBuilder::CInfo info(document.root, document.root, document.root->GetPageAt(0), 0, 1, true);
    CComposerFrameRenderer renderer;
    CRgbaImage image;
    ASSERT_TRUE(renderer.RenderFrame(info, {241, 161}, kGreen, &image));
    EXPECT_EQ(0xFF000000u | kGreen, Packed(image, 240, 160));
    EXPECT_EQ(0xFF000000u | kRed, Packed(image, 40, 60));
}

// Pages naming one background group get it composed once for the whole export (once for each
// frame of a page when the group moves); a still one is drawn once more and then copied under
// each frame's own items. Every frame is exactly what a renderer of its own draws for it alone,
// composing the background itself; the items drawn over the copy include letters, whose
// textures and blending follow the rectangles'.
TEST(CComposerFrameRenderer, ABackgroundThatPagesShareIsComposedOnceForTheRunAndDrawnAsComposedForEachFrame)
{
    ASSERT_TRUE(StartToolkitOnce());  // the letters' fonts
    constexpr int pages = 6, framesPerPage = 2;
    const struct {
        const char* what;
        bool moving;
        int composed;
        int framesOverTheCopy;
    } cases[] = {
        // The first frame draws all; the second, whose items stood still too, keeps a copy of
        // all; the third, on the next page, keeps one of the background alone, and every
        // later frame starts from that.
        {"a still background", false, 1, pages * framesPerPage - 3},
        {"a moving background", true, framesPerPage, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto root = CLuDocRoot::New();
        root->SetSize({240, 160});
        root->Set(NPropId::ip_BackColor, kGreen);
        const auto background = RectangleGrid(300);
        if (c.moving) {
            const auto move = background->AppendNewMoveUnit(framesPerPage - 1);
            move->Set(NPropId::ip_PositionF_X, 150.0);
            move->Set(NPropId::ip_PositionF_Y, 100.0);
        }
        for (int p = 0; p < pages; ++p) {
            auto page = CLuPage::New();
            page->Set(NPropId::ip_AutomaticLifeTime, false);
            page->SetFrameCount(framesPerPage);
            page->SetBackground(background);
            auto square = SolidRect(20 + 30 * p, 80, 20, 20, int(0xFF000000u | kRed));
            square->Set(NPropId::ip_LifeTime, framesPerPage);
            page->PushBackItem(square);
            auto text = Letters("Qa", 30 + 25 * p, 120);
            text->Set(NPropId::ip_LifeTime, framesPerPage);
            page->PushBackItem(text);
            root->PushBackPage(page);
        }
        CComposerFrameRenderer renderer;
        CDocumentFrameSource source(root, renderer);
        const auto pictures = std::make_shared<CFlvPictures>();
        CRgbaImage shared, alone;
        for (int p = 0; p < pages; ++p) {
            for (int f = 0; f < framesPerPage; ++f) {
                SCOPED_TRACE(testing::Message() << "page " << p << " frame " << f);
                ASSERT_TRUE(source.NextFrame(&shared));
                const NImageBuilder::CInfoForVideo info(root, root, root->GetPageAt(p), f, pictures);
                CComposerFrameRenderer reference;
                ASSERT_TRUE(reference.RenderFrame(info, {240, 160}, kGreen, &alone));
                ASSERT_EQ(shared.GetSize(), alone.GetSize());
                EXPECT_EQ(0, std::memcmp(shared.GetData(), alone.GetData(), size_t(240) * 160 * 4));
            }
        }
        EXPECT_EQ(source.Backgrounds().GetComposedCount(), c.composed);
        EXPECT_EQ(renderer.GetUnderlayReuses(), c.framesOverTheCopy);
    }
}
