// What shapes put on screen, read back from an off-screen framebuffer: bucket order, display
// lists against colour matrices, and stencil masks down to the stencil's depth.

#include "GLPicture.h"
#include "GLScene.h"

#include "render3d/LU3DContinuousPrimitive.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DPolylinePrimitive.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace lu3_d_shape_draw_gl_test {

namespace {

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const wxLU3DColor kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// Pixels as read back (0xAABBGGRR).
constexpr std::uint32_t kRedPixel = 0xFF0000FFu;
constexpr std::uint32_t kGreenPixel = 0xFF00FF00u;
constexpr std::uint32_t kBluePixel = 0xFFFF0000u;

// Colour matrices: the identity with the alpha factor scaled.
wxLU3DMatrix AlphaTimes(float factor)
{
    return wxLU3DMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, factor);
}

// An axis-aligned rectangle, as one quad polygon in one colour.
std::shared_ptr<wxLU3DPolygonPrimitive> AddRect(wxLU3DShape& shape, float x0, float y0, float x1, float y1,
                                                const wxLU3DColor& colour)
{
    auto rect = std::make_shared<wxLU3DPolygonPrimitive>(&shape);
    rect->GetVertexArray() = {
        std::make_shared<wxLU3DVertex>(x0, y0, 0.0f), std::make_shared<wxLU3DVertex>(x1, y0, 0.0f),
        std::make_shared<wxLU3DVertex>(x1, y1, 0.0f), std::make_shared<wxLU3DVertex>(x0, y1, 0.0f)};
    for (auto& vertex : rect->GetVertexArray())
        vertex->SetColor(colour);
    shape.GetPrimitiveArray().push_back(rect);
    return rect;
}

// A primitive drawing its rectangle in its own begin and end, as gradient fills do.
class CSelfDrawnRect : public wxLU3DPrimitive {
public:
    CSelfDrawnRect(float x0, float y0, float x1, float y1, const wxLU3DColor& colour)
        : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_colour(colour)
    {
    }
    void DrawForGL(const wxLU3DMatrix& colourMatrix) override
    {
        glBegin(GL_QUADS);
        glColor4fv((colourMatrix * m_colour).GetPointer());
        glVertex2f(m_x0, m_y0);
        glVertex2f(m_x1, m_y0);
        glVertex2f(m_x1, m_y1);
        glVertex2f(m_x0, m_y1);
        glEnd();
    }

private:
    float m_x0, m_y0, m_x1, m_y1;
    wxLU3DColor m_colour;
};

}  // namespace

// Opaque primitives go first whatever their order in the shape, so a half-transparent one
// listed earlier still blends over them; the shape leaves blending and alpha test off.
TEST(LU3DShapeDrawGL, OpaqueBeforeTransparent)
{
    CGLTestContext gl(8, 8);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    auto shape = scene.Shape();
    AddRect(*shape, 0, 0, 8, 8, wxLU3DColor(0.0f, 0.0f, 1.0f, 0.5f));
    AddRect(*shape, 0, 0, 8, 8, kRed);

    shape->DrawForGL(false, wxLU3DMatrix());
    const std::uint32_t pixel = gl.Pixel(4, 4);
    EXPECT_NEAR(int(pixel & 0xFF), 128, 2);          // half the red below
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 128, 2);  // half the blue on top
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The compiled list shows the colours of compile time and is used only under the identity;
// another colour matrix draws the primitives as they are now. A shape without a world draws
// nothing.
TEST(LU3DShapeDrawGL, DisplayListOnlyUnderTheIdentity)
{
    CGLTestContext gl(8, 8);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    auto shape = scene.Shape();
    auto rect = AddRect(*shape, 0, 0, 8, 8, kRed);
    shape->ModifyForGL();
    rect->GetVertexArray()[0]->SetColor(kGreen);

    shape->DrawForGL(true, wxLU3DMatrix());
    EXPECT_EQ(gl.Pixel(4, 4), kRedPixel);
    shape->DrawForGL(false, wxLU3DMatrix());
    EXPECT_EQ(gl.Pixel(4, 4), kGreenPixel);

    glClear(GL_COLOR_BUFFER_BIT);
    wxLU3DMatrix greenToBlue(0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    shape->DrawForGL(true, greenToBlue);
    EXPECT_EQ(gl.Pixel(4, 4), kBluePixel);

    glClear(GL_COLOR_BUFFER_BIT);
    wxLU3DShape loose;
    loose.AddFlag(wxLU3DShape::NoLighting);
    loose.GetPrimitiveArray() = shape->GetPrimitiveArray();
    loose.DrawForGL(false, wxLU3DMatrix());
    EXPECT_EQ(gl.Pixel(4, 4), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A mask over the left half, content over everything, then the mask's closing copy. Inside the
// mask the content takes the inside matrix, outside it the outside matrix (alpha 0 hides it);
// after the closing copy the level is shut and content draws plainly again.
TEST(LU3DShapeDrawGL, MaskShowsContentInsideOnly)
{
    constexpr int W = 16, H = 8;
    CGLTestContext gl(W, H);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    auto mask = scene.Shape();
    AddRect(*mask, 0, 0, 8, 8, kRed);
    mask->ChangeAsMaskShape(false, wxLU3DMatrix(), AlphaTimes(0.0f));
    auto content = scene.Shape();
    AddRect(*content, 0, 0, 16, 4, kGreen);
    std::shared_ptr<wxLU3DShape> close = mask->Copy();
    close->SetStencilKind(wxLU3DShape::STENCIL_MASK_CLEAR);
    auto after = scene.Shape();
    AddRect(*after, 0, 4, 16, 8, kBlue);

    for (const auto& shape : {mask, content, close, after})
        shape->DrawForGL(true, wxLU3DMatrix());
    SaveGLPicture(gl, W, H, "shape_mask");

    EXPECT_EQ(gl.Pixel(2, 2), kGreenPixel) << "content inside the mask";
    EXPECT_EQ(gl.Pixel(12, 2), 0u) << "content outside the mask is hidden";
    EXPECT_EQ(gl.Pixel(2, 6), kBluePixel) << "the mask itself draws no colour";
    EXPECT_EQ(gl.Pixel(12, 6), kBluePixel) << "after the closing copy nothing is masked";
    EXPECT_EQ(scene.world.GetCurrentStencilValue(), 0);
    EXPECT_EQ(scene.world.GetCurrentStencilDrawColor(), nullptr);
    std::uint8_t stencil = 0xFF;
    glReadPixels(2, 2, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 0) << "the closing copy clears its bit";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Two nested masks: content shows only where both cover. A merged mask adds to the inner
// level without opening another.
TEST(LU3DShapeDrawGL, NestedAndMergedMasks)
{
    constexpr int W = 16, H = 4;
    CGLTestContext gl(W, H);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    auto outer = scene.Shape();
    AddRect(*outer, 0, 0, 8, 4, kRed);
    outer->ChangeAsMaskShape(false, wxLU3DMatrix(), AlphaTimes(0.0f));
    auto inner = scene.Shape();
    AddRect(*inner, 4, 0, 12, 4, kRed);
    inner->ChangeAsMaskShape(false, wxLU3DMatrix(), AlphaTimes(0.0f));
    auto merged = scene.Shape();
    AddRect(*merged, 0, 0, 2, 4, kRed);
    merged->ChangeAsMaskShape(true, wxLU3DMatrix(), AlphaTimes(0.0f));
    auto content = scene.Shape();
    AddRect(*content, 0, 0, 16, 4, kGreen);

    for (const auto& shape : {outer, inner, merged, content})
        shape->DrawForGL(false, wxLU3DMatrix());
    EXPECT_EQ(scene.world.GetCurrentStencilValue(), 2);
    // Covered by both: 0..2 (outer and merged) and 4..8 (outer and inner).
    const std::uint32_t expected[W] = {
        kGreenPixel, kGreenPixel, 0, 0, kGreenPixel, kGreenPixel, kGreenPixel, kGreenPixel, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint32_t> row = gl.Row(1);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(row[x], expected[x]) << "x = " << x;
}

// A self-clipped gradient opens a level of its own: its fill shows only over the shape's own
// area, its ordinary primitives are never seen, and the level is closed again.
TEST(LU3DShapeDrawGL, SelfClippedGradientStaysInItsArea)
{
    constexpr int W = 16, H = 4;
    CGLTestContext gl(W, H);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    auto shape = scene.Shape();
    AddRect(*shape, 4, 0, 12, 4, kRed);
    shape->SetStencilKind(wxLU3DShape::STENCIL_SELF_CLIPPED_GRADATION);
    shape->GetGradationPrimitiveArray().push_back(std::make_shared<CSelfDrawnRect>(0, 0, 16, 4, kBlue));
    shape->ModifyForGL();

    shape->DrawForGL(true, wxLU3DMatrix());
    const std::vector<std::uint32_t> row = gl.Row(1);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(row[x], x >= 4 && x < 12 ? kBluePixel : 0u) << "x = " << x;
    EXPECT_EQ(scene.world.GetCurrentStencilValue(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Nine masks nested, each inside the one before, hiding what lies outside them. The stencil has
// eight bits: the content shows inside the eighth mask, also where the ninth does not reach, and
// nowhere outside the eighth. Once all nine are closed the stencil is clear: an unmasked item
// covers its whole area and a single mask clips as usual.
TEST(LU3DShapeDrawGL, MasksDeeperThanTheStencilBitsClipByTheOuterOnes)
{
    constexpr int W = 40, H = 40;
    CGLTestContext gl(W, H);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    ASSERT_EQ(scene.world.GetStencilBits(), 8);
    std::vector<std::shared_ptr<wxLU3DShape>> masks;
    for (int k = 1; k <= 9; ++k) {
        auto mask = scene.Shape();
        AddRect(*mask, 2 * k, 2 * k, W - 2 * k, H - 2 * k, kRed);
        mask->ChangeAsMaskShape(false, wxLU3DMatrix(), AlphaTimes(0.0f));
        mask->DrawForGL(true, wxLU3DMatrix());
        masks.push_back(mask);
    }
    auto content = scene.Shape();
    AddRect(*content, 0, 0, W, H, kGreen);
    content->DrawForGL(true, wxLU3DMatrix());
    SaveGLPicture(gl, W, H, "shape_masks_nine_deep");
    const std::vector<std::uint32_t> row = gl.Row(H / 2);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(row[x], x >= 16 && x < W - 16 ? kGreenPixel : 0u) << "x = " << x;

    for (auto it = masks.rbegin(); it != masks.rend(); ++it) {
        std::shared_ptr<wxLU3DShape> close = (*it)->Copy();
        close->SetStencilKind(wxLU3DShape::STENCIL_MASK_CLEAR);
        close->DrawForGL(true, wxLU3DMatrix());
    }
    EXPECT_EQ(scene.world.GetCurrentStencilValue(), 0);
    std::vector<std::uint8_t> stencil(W * H, 0xFF);
    glReadPixels(0, 0, W, H, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    EXPECT_EQ(std::count(stencil.begin(), stencil.end(), 0), W * H) << "every bit cleared";

    glClear(GL_COLOR_BUFFER_BIT);
    auto plain = scene.Shape();
    AddRect(*plain, 0, 0, W, H, kBlue);
    plain->DrawForGL(true, wxLU3DMatrix());
    auto single = scene.Shape();
    AddRect(*single, 0, 0, W / 2, H, kRed);
    single->ChangeAsMaskShape(false, wxLU3DMatrix(), AlphaTimes(0.0f));
    auto masked = scene.Shape();
    AddRect(*masked, 0, 0, W, H, kRed);
    std::shared_ptr<wxLU3DShape> closeSingle = single->Copy();
    closeSingle->SetStencilKind(wxLU3DShape::STENCIL_MASK_CLEAR);
    for (const auto& shape : {single, masked, closeSingle})
        shape->DrawForGL(true, wxLU3DMatrix());
    for (int y : {0, H / 2, H - 1}) {
        const std::vector<std::uint32_t> after = gl.Row(y);
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(after[x], x < W / 2 ? kRedPixel : kBluePixel) << x << ", " << y;
    }
}

// A closing mask drawn with no mask open clears level 1's bit over its area, and nothing else.
TEST(LU3DShapeDrawGL, ClosingWithoutOpeningClearsTheFirstLevelsBit)
{
    constexpr int W = 8, H = 4;
    CGLTestContext gl(W, H);
    REQUIRE_GL(gl);
    glClearStencil(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    SScene scene;
    auto close = scene.Shape();
    AddRect(*close, 0, 0, W / 2, H, kRed);
    close->SetStencilKind(wxLU3DShape::STENCIL_MASK_CLEAR);
    close->DrawForGL(false, wxLU3DMatrix());
    std::uint8_t stencil[W] = {};
    glReadPixels(0, 1, W, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(stencil[x], x < W / 2 ? 0xFE : 0xFF) << "x = " << x;
    EXPECT_EQ(gl.Pixel(1, 1), 0u) << "a closing mask draws no colour";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Assigning another shape deletes the display lists compiled for the old content.
TEST(LU3DShapeDrawGL, AssignmentDeletesTheOldDisplayLists)
{
    CGLTestContext gl(4, 4);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = scene.Shape();
    AddRect(*shape, 0, 0, 4, 4, kRed);
    shape->SetStencilKind(wxLU3DShape::STENCIL_SELF_CLIPPED_GRADATION);
    shape->ModifyForGL();
    const unsigned int list = shape->GetDisplayList();
    const unsigned int gradationList = shape->GetGradationDisplayList();
    ASSERT_TRUE(glIsList(list));
    ASSERT_TRUE(glIsList(gradationList));

    auto other = scene.Shape();
    AddRect(*other, 0, 0, 2, 2, kGreen);
    *shape = *other;
    EXPECT_FALSE(glIsList(list));
    EXPECT_FALSE(glIsList(gradationList));
    EXPECT_EQ(shape->GetDisplayList(), 0u);
    EXPECT_EQ(shape->GetGradationDisplayList(), 0u);
}

// In a shape's transparent bucket a smoothed polyline leaves blending on: a translucent strip
// drawn after it still blends with what lies beneath, drawn directly or from the display list.
TEST(LU3DShapeDrawGL, SmoothedLineKeepsBlendingForLaterPrimitives)
{
    for (bool useList : {false, true}) {
        SCOPED_TRACE(useList ? "display list" : "immediate");
        CGLTestContext gl(16, 16);
        REQUIRE_GL(gl);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SScene scene;
        auto shape = scene.Shape();
        const wxLU3DColor halfBlue(0.0f, 0.0f, 1.0f, 0.5f);
        auto line = std::make_shared<wxLU3DPolylinePrimitive>(shape.get());
        line->GetVertexArray() = {std::make_shared<wxLU3DVertex>(0.0f, 1.5f, 0.0f),
                                  std::make_shared<wxLU3DVertex>(16.0f, 1.5f, 0.0f)};
        line->SetFlatShadingColorWithoutLighting(halfBlue);
        line->AddFlag(wxLU3DPolylinePrimitive::Smoothed);
        auto strip = std::make_shared<wxLU3DQuadStripPrimitive>(shape.get());
        for (float y : {4.0f, 16.0f})
            for (float x : {0.0f, 16.0f})
                strip->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(x, y, 0.0f));
        for (auto& vertex : strip->GetVertexArray())
            vertex->SetColor(halfBlue);
        shape->GetPrimitiveArray() = {line, strip};
        if (useList)
            shape->ModifyForGL();
        shape->DrawForGL(useList, wxLU3DMatrix());
        const std::uint32_t pixel = gl.Pixel(8, 10);
        EXPECT_NEAR(int(pixel & 0xFF), 128, 2) << "red beneath shows through";
        EXPECT_NEAR(int((pixel >> 16) & 0xFF), 128, 2);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

}  // namespace lu3_d_shape_draw_gl_test
