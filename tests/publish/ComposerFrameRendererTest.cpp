// The composer's frame renderer as the export's page renderer: pictures top row first and
// opaque, one canvas for a whole run, and no picture for a size it cannot draw.

#include "publish/video/ComposerFrameRenderer.h"
#include "publish/ExportTestKit.h"

#include <gtest/gtest.h>

using namespace quillo_test;

namespace {

// The pixel as packed red | green << 8 | blue << 16 | alpha << 24.
std::uint32_t Packed(const CRgbaImage& image, int x, int y)
{
    const std::uint8_t* p = image.GetPixel(x, y);
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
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
