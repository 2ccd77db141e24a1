// Gradient fills of shapes, read back from the screen: linear and radial gradients at their
// ends, middles and beyond, the degenerate cases, stacking, and clipping to the shape.

#include "GLPicture.h"
#include "GLScene.h"

#include "render3d/LU3DContinuousPrimitive.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DRasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace lu3_d_gradation_test {

namespace {

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// A rectangle shape, drawn unlit, ready for a gradient.
std::shared_ptr<wxLU3DShape> RectShape(SScene& scene, float x0, float y0, float x1, float y1)
{
    auto shape = scene.Shape();
    auto rect = std::make_shared<wxLU3DPolygonPrimitive>(shape.get());
    rect->GetVertexArray() = {
        std::make_shared<wxLU3DVertex>(x0, y0, 0.0f), std::make_shared<wxLU3DVertex>(x1, y0, 0.0f),
        std::make_shared<wxLU3DVertex>(x1, y1, 0.0f), std::make_shared<wxLU3DVertex>(x0, y1, 0.0f)};
    shape->GetPrimitiveArray().push_back(rect);
    return shape;
}

// Red's share of a red-to-blue blend at the pixel, 0..1.
double RedShare(std::uint32_t pixel)
{
    return (pixel & 0xFF) / 255.0;
}

void Draw(wxLU3DShape& shape)
{
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shape.ModifyForGL();
    shape.DrawForGL(true, wxLU3DMatrix());
}

}  // namespace

// A linear gradient from red at x = 20 to blue at x = 80: red up to its start, blue from its
// end on, halfway between in the middle, and the shape becomes a smooth self-clipped gradient.
TEST(LU3DGradation, LinearRunsFromStartToEnd)
{
    CGLTestContext gl(100, 10);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = RectShape(scene, 0, 0, 100, 10);
    shape->SetGradationColorWithoutLighting(wxLU3DShape::GRADATION_LINEAR, wxLU3DVector(20, 5, 0), kRed,
                                            wxLU3DVector(80, 5, 0), kBlue);
    EXPECT_EQ(shape->GetStencilKind(), wxLU3DShape::STENCIL_SELF_CLIPPED_GRADATION);
    EXPECT_EQ(shape->GetShadeMode(), wxLU3DShape::SHADE_SMOOTH);
    Draw(*shape);
    SaveGLPicture(gl, 100, 10, "gradation_linear");
    const struct {
        int x;
        double red;
    } samples[] = {{0, 1.0}, {10, 1.0}, {20, 1.0}, {35, 0.75}, {50, 0.5}, {65, 0.25}, {80, 0.0}, {90, 0.0}, {99, 0.0}};
    for (const auto& s : samples) {
        const std::uint32_t pixel = gl.Pixel(s.x, 5);
        EXPECT_NEAR(RedShare(pixel), s.red, 0.02) << "x = " << s.x;
        EXPECT_NEAR(RedShare(pixel) + ((pixel >> 16) & 0xFF) / 255.0, 1.0, 0.01) << "x = " << s.x;
    }
}

// From (0, 0) to (0, 100), opposite to the gradient's own direction, on a 50 × 50 square: the
// band from 0 to 100 blends, so the square shows its first half.
TEST(LU3DGradation, LinearAgainstItsOwnDirectionShowsHalfTheBand)
{
    CGLTestContext gl(50, 50);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = RectShape(scene, 0, 0, 50, 50);
    shape->SetGradationColorWithoutLighting(wxLU3DShape::GRADATION_LINEAR, wxLU3DVector(0, 0, 0), kRed,
                                            wxLU3DVector(0, 100, 0), kBlue);
    Draw(*shape);
    SaveGLPicture(gl, 50, 50, "gradation_half_band");
    for (int y : {0, 10, 25, 49})
        for (int x : {0, 25, 49})
            EXPECT_NEAR(RedShare(gl.Pixel(x, y)), 1.0 - (y + 0.5) / 100.0, 0.02) << x << ", " << y;
}

// Start and end together: the linear form is endColour on one side of start and startColour
// on the other with no blend between; the radial form is endColour all around.
TEST(LU3DGradation, StartAtEndLeavesNoBlend)
{
    for (int kind : {wxLU3DShape::GRADATION_LINEAR, wxLU3DShape::GRADATION_RADIAL}) {
        SCOPED_TRACE(kind);
        CGLTestContext gl(40, 40);
        REQUIRE_GL(gl);
        SScene scene;
        auto shape = RectShape(scene, 0, 0, 40, 40);
        shape->SetGradationColorWithoutLighting(kind, wxLU3DVector(20, 20, 0), kRed, wxLU3DVector(20, 20, 0), kBlue);
        Draw(*shape);
        const bool linear = kind == wxLU3DShape::GRADATION_LINEAR;
        for (int y : {0, 18, 19, 21, 22, 39})
            for (int x : {0, 19, 39}) {
                const std::uint32_t expected = linear && y >= 20 ? Rgba(255, 0, 0) : Rgba(0, 0, 255);
                EXPECT_EQ(gl.Pixel(x, y), expected) << x << ", " << y;
            }
    }
}

// A radial gradient around (50, 50) with radius 40: red at the centre, halfway at half the
// radius, blue on the circle and beyond. The fan holds the centre, 32 rim points and the
// closing one; the ring the 32 rim and outer pairs and the closing pair.
TEST(LU3DGradation, RadialRunsFromCentreToRim)
{
    CGLTestContext gl(100, 100);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = RectShape(scene, 0, 0, 100, 100);
    shape->SetGradationColorWithoutLighting(wxLU3DShape::GRADATION_RADIAL, wxLU3DVector(50, 50, 0), kRed,
                                            wxLU3DVector(50, 90, 0), kBlue);
    const auto& gradation = shape->GetGradationPrimitiveArray();
    ASSERT_EQ(gradation.size(), 2u);
    ASSERT_NE(dynamic_cast<wxLU3DTriangleFanPrimitive*>(gradation[0].get()), nullptr);
    ASSERT_NE(dynamic_cast<wxLU3DQuadStripPrimitive*>(gradation[1].get()), nullptr);
    EXPECT_EQ(gradation[0]->GetVertexArray().size(), 34u);
    EXPECT_EQ(gradation[1]->GetVertexArray().size(), 66u);
    EXPECT_EQ(gradation[1]->GetVertexArray()[0], gradation[0]->GetVertexArray()[1]) << "the ring shares the rim";
    Draw(*shape);
    SaveGLPicture(gl, 100, 100, "gradation_radial");
    const struct {
        int x, y;
        double red;
    } samples[] = {{50, 50, 1.0}, {70, 50, 0.5}, {50, 30, 0.5}, {90, 50, 0.0},
                   {50, 10, 0.0}, {2, 2, 0.0},   {97, 97, 0.0}};
    for (const auto& s : samples)
        EXPECT_NEAR(RedShare(gl.Pixel(s.x, s.y)), s.red, 0.04) << s.x << ", " << s.y;
}

// A second gradient is drawn over the first; the gradient never leaves its shape, with no mask
// open.
TEST(LU3DGradation, LaterGradientsDrawOnTopInsideTheShape)
{
    CGLTestContext gl(40, 40);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = RectShape(scene, 10, 10, 30, 30);
    shape->SetGradationColorWithoutLighting(wxLU3DShape::GRADATION_LINEAR, wxLU3DVector(0, 0, 0), kRed,
                                            wxLU3DVector(40, 0, 0), kRed);
    shape->SetGradationColorWithoutLighting(wxLU3DShape::GRADATION_RADIAL, wxLU3DVector(20, 20, 0), kBlue,
                                            wxLU3DVector(20, 25, 0), kBlue);
    EXPECT_EQ(shape->GetGradationPrimitiveArray().size(), 3u);
    Draw(*shape);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
            ASSERT_EQ(gl.Pixel(x, y), inside ? Rgba(0, 0, 255) : 0u) << x << ", " << y;
        }
    EXPECT_EQ(scene.world.GetCurrentStencilValue(), 0);
}

// A lone linear gradient whose band spans its shape is drawn straight onto the shape's
// strip and polygon, with no clipping passes: the picture is the one the clipped band gives
// (the same gradient given twice takes that general path), with and without an open mask
// whose outside shows at an eighth.
TEST(LU3DGradation, ABandSpanningItsShapeDrawsWhatTheClippedBandDraws)
{
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "inside a mask" : "no mask");
        wxImage images[2];
        for (bool twice : {false, true}) {
            wxLU3DGLRasterCanvas canvas(wxSize(64, 48));
            wxLU3DModel* mask = nullptr;
            if (masked) {
                mask = canvas.AddEllipseModel(4, 4, 40, 40, 20);
                canvas.MaskOn(mask, wxLU3DMatrix(), wxLU3DMatrix::AlphaChanger(0.125f), false);
            }
            // A strip of two quads and a pentagon beside it, all between x = 6 and x = 58.
            wxLU3DCanvas::PointArray strip;
            for (const auto& [x, y] :
                 {std::pair{6.0f, 6.0f}, {6.0f, 30.0f}, {20.0f, 2.0f}, {24.0f, 40.0f}, {40.0f, 10.0f}, {36.0f, 44.0f}})
                strip.push_back(std::make_shared<wxLU3DVector>(x, y, 10.0f, 1.0f));
            wxLU3DModel* band = canvas.AddQuadStripModel(strip);
            wxLU3DModel* pentagon =
                canvas.AddConvexPolygonModel({std::make_shared<wxLU3DVector>(44.0f, 8.0f, 9.0f, 1.0f),
                                              std::make_shared<wxLU3DVector>(58.0f, 12.0f, 9.0f, 1.0f),
                                              std::make_shared<wxLU3DVector>(56.0f, 30.0f, 9.0f, 1.0f),
                                              std::make_shared<wxLU3DVector>(48.0f, 40.0f, 9.0f, 1.0f),
                                              std::make_shared<wxLU3DVector>(42.0f, 24.0f, 9.0f, 1.0f)});
            for (wxLU3DModel* model : {band, pentagon})
                for (int n = 0; n < (twice ? 2 : 1); ++n)
                    canvas.SetModelGradationColor(model, 0, wxLU3DVector(6, 20, 0), kRed, wxLU3DVector(58, 20, 0),
                                                  wxLU3DColor(0.0f, 0.5f, 1.0f, 1.0f));
            if (mask)
                canvas.AddMaskClearModel(mask);
            canvas.ModifyWorld();
            images[twice] = canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, 64.0f, 48.0f, 0.0f), true);
            ASSERT_TRUE(images[twice].IsOk());
        }
        SaveImagePicture(images[0], masked ? "gradation_direct_masked" : "gradation_direct");
        EXPECT_EQ(0, std::memcmp(images[0].GetData(), images[1].GetData(), 64 * 48 * 3));
        EXPECT_EQ(0, std::memcmp(images[0].GetAlpha(), images[1].GetAlpha(), 64 * 48));
        EXPECT_GT(images[0].GetRed(8, 20), 240) << "red near the start";
        EXPECT_GT(images[0].GetBlue(55, 25), 230) << "blue near the end";
    }
}

}  // namespace lu3_d_gradation_test
