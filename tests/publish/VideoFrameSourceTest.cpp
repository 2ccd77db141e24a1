// The document as a frame source: every frame of every page once, in order, each composed
// with the publishing context, at the page size on the document's background.

#include "publish/ExportTestKit.h"

#include <gtest/gtest.h>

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
