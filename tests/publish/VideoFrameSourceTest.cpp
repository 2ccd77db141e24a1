// The document as a frame source: every frame of every page once, in order, each composed
// with the publishing context, at the page size on the document's background.

#include "publish/ExportTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace quillo_test;

TEST(CDocumentFrameSource, WalksEveryFrameOfEveryPageWithThePublishingContext)
{
    SSquaresDocument document;
    CRecordingRenderer renderer;
    CDocumentFrameSource source(document.root, renderer);
    EXPECT_EQ(12, source.GetFrameCount());
    EXPECT_EQ(luwx::geom::CSizeI(240, 160), source.GetFrameSize());
    EXPECT_EQ(kGreen, source.GetBackgroundColour());

    CRgbaImage image;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(source.NextFrame(&image)) << i;
        EXPECT_EQ(source.GetFrameSize(), image.GetSize());
    }
    EXPECT_FALSE(source.NextFrame(&image));

    ASSERT_EQ(12u, renderer.calls.size());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const auto& call = renderer.calls[i];
        const int page = i < 5 ? 0 : 1;
        EXPECT_EQ(std::shared_ptr<ILuItemOwner>(document.root->GetPageAt(page)), call.page);
        EXPECT_EQ(i < 5 ? i : i - 5, call.firstFrame);
        EXPECT_EQ(1, call.frameCount);
        EXPECT_TRUE(call.trueImage);
        EXPECT_TRUE(call.alphaUnits);
        EXPECT_TRUE(call.ownersAreTheDocument);
    }
}

TEST(CDocumentFrameSource, AFrameTheRendererCannotDrawOrDrawsAtAnotherSizeFails)
{
    struct CBadRenderer : IPageFrameRenderer {
        bool RenderFrame(const NImageBuilder::CInfo&, const luwx::geom::CSizeI& size, int, CRgbaImage* image) override
        {
            image->Reset({size.x + 1, size.y});
            return answer;
        }
        bool answer = true;
    };
    SSquaresDocument document;
    CBadRenderer renderer;
    CDocumentFrameSource source(document.root, renderer);
    CRgbaImage image;
    EXPECT_FALSE(source.NextFrame(&image));
    renderer.answer = false;
    EXPECT_FALSE(source.NextFrame(&image));
}

// Pixels that are not opaque are laid over the background wherever they stand: after a run of
// opaque ones, at an odd place, as the very last pixel; opaque ones are left as they are.
TEST(DrawNextOpaqueFrame, LaysEveryPixelThatIsNotOpaqueOverTheBackground)
{
    struct CFixedSource : IVideoFrameSource {
        int GetFrameCount() const override { return 1; }
        luwx::geom::CSizeI GetFrameSize() const override { return {5, 3}; }
        int GetBackgroundColour() const override { return 0x204080; }  // red 0x80, green 0x40, blue 0x20
        bool NextFrame(CRgbaImage* image) override
        {
            image->Reset(GetFrameSize(), 0xFF030201u);  // opaque (1, 2, 3)
            const std::uint8_t clear[4] = {9, 9, 9, 0}, half[4] = {255, 255, 255, 128};
            std::copy_n(clear, 4, image->GetPixel(2, 1));
            std::copy_n(half, 4, image->GetPixel(4, 1));
            std::copy_n(clear, 4, image->GetPixel(4, 2));
            return true;
        }
    } source;
    CRgbaImage image;
    ASSERT_TRUE(DrawNextOpaqueFrame(source, &image));
    struct SProbe {
        int x, y;
        std::array<int, 4> rgba;
    };
    // Half white over (0x80, 0x40, 0x20): (255 × 128 + c × 127 + 127) / 255, rounded down:
    // 49023 / 255 = 192, 40895 / 255 = 160, 36831 / 255 = 144.
    const SProbe probes[] = {
        {0, 0, {1, 2, 3, 255}},       {1, 1, {1, 2, 3, 255}}, {2, 1, {0x80, 0x40, 0x20, 255}}, {3, 1, {1, 2, 3, 255}},
        {4, 1, {192, 160, 144, 255}}, {0, 2, {1, 2, 3, 255}}, {4, 2, {0x80, 0x40, 0x20, 255}},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y);
        const std::uint8_t* p = image.GetPixel(probe.x, probe.y);
        EXPECT_EQ(probe.rgba, (std::array<int, 4>{p[0], p[1], p[2], p[3]}));
    }
}
