// Strips, fans and line lists: their pick tests over consecutive or fanned triangles, the pick
// band of straight lines, the rectangle of free lines, flat colours and copies; and what free
// lines draw.

#include "render3d/LU3DContinuousPrimitive.h"

#include "GLPicture.h"
#include "GLTestContext.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DShape.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace lu3_d_continuous_primitive_test {

namespace {

#define REQUIRE_GL(context) ASSERT_TRUE((context).Ok()) << "no off-screen OpenGL context"

// A model with one unlit shape that primitives are made for.
struct SScene {
    wxLU3DModel model;
    wxLU3DShape shape{&model};

    SScene() { shape.AddFlag(wxLU3DShape::NoLighting); }

    template <typename T>
    std::shared_ptr<T> Make(std::initializer_list<std::pair<float, float>> points)
    {
        auto primitive = std::make_shared<T>(&shape);
        for (const auto& p : points)
            primitive->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(p.first, p.second, 0.0f));
        return primitive;
    }
};

const wxLU3DVector kDown(0.0f, 0.0f, -1.0f, 0.0f);

bool PickedAt(wxLU3DPrimitive& primitive, float x, float y)
{
    wxLU3DVector point;
    return primitive.HitTest(wxLU3DVector(x, y, 10.0f), kDown, point);
}

}  // namespace

// The zigzag (0,0) (0,10) (10,0) (10,10) (20,0): a strip covers (v1, v2, v3), where (6, 9)
// lies; a fan's triangles all share v0 and miss that point. One face short of their count
// (four for quad strips and fans), nothing is picked.
TEST(LU3DContinuousPrimitive, StripsWalkConsecutiveTrianglesFansShareTheFirst)
{
    SScene scene;
    const auto zigzag = {std::pair<float, float>(0, 0), {0, 10}, {10, 0}, {10, 10}, {20, 0}};
    auto strip = scene.Make<wxLU3DTriangleStripPrimitive>(zigzag);
    auto fan = scene.Make<wxLU3DTriangleFanPrimitive>(zigzag);
    EXPECT_TRUE(PickedAt(*strip, 6.0f, 9.0f));
    EXPECT_FALSE(PickedAt(*fan, 6.0f, 9.0f));
    EXPECT_TRUE(PickedAt(*fan, 12.0f, 5.0f));
    EXPECT_FALSE(PickedAt(*strip, 25.0f, 5.0f));

    const auto three = {std::pair<float, float>(0, 0), {0, 10}, {10, 0}};
    EXPECT_FALSE(PickedAt(*scene.Make<wxLU3DQuadStripPrimitive>(three), 2.0f, 2.0f));
    EXPECT_FALSE(PickedAt(*scene.Make<wxLU3DTriangleFanPrimitive>(three), 2.0f, 2.0f));
    EXPECT_TRUE(PickedAt(*scene.Make<wxLU3DTriangleStripPrimitive>(three), 2.0f, 2.0f));

    // Box test with a quad standing across the strip's plane at (6, 9).
    EXPECT_TRUE(strip->HitTestWithQuad(wxLU3DVector(6, 8, -1), wxLU3DVector(6, 10, -1), wxLU3DVector(6, 10, 1),
                                       wxLU3DVector(6, 8, 1)));
    EXPECT_FALSE(fan->HitTestWithQuad(wxLU3DVector(6, 8.9f, -1), wxLU3DVector(6, 9.1f, -1), wxLU3DVector(6, 9.1f, 1),
                                      wxLU3DVector(6, 8.9f, 1)));
}

// A straight line as a band of four vertices is picked within a band 5.5 wide about its centre
// line while it is thinner than 10; thicker ones by their own corners; a near-zero thickness
// counts as 1.
TEST(LU3DContinuousPrimitive, StraightLinesHaveAPickBand)
{
    struct SCase {
        float thickness;
        float y;
        bool picked;
    } const cases[] = {
        {1.0f, 2.5f, true},  {1.0f, 3.0f, false}, {12.0f, 2.5f, false},
        {12.0f, 0.2f, true}, {0.01f, 2.5f, true}, {0.01f, 3.0f, false},
    };
    for (const SCase& c : cases) {
        SScene scene;
        scene.model.SetLineThickness(c.thickness);
        auto band = scene.Make<wxLU3DLineListPrimitive>({{0, 0.5f}, {100, 0.5f}, {100, -0.5f}, {0, -0.5f}});
        EXPECT_EQ(PickedAt(*band, 50.0f, c.y), c.picked) << "thickness " << c.thickness << ", y " << c.y;
    }
}

// A free line is picked anywhere in the rectangle of its points, by ray and by box, also when
// the model is moved.
TEST(LU3DContinuousPrimitive, FreeLinesArePickedByTheirRectangle)
{
    SScene scene;
    scene.model.SetFreeLine(true);
    auto line = scene.Make<wxLU3DLineStripPrimitive>({{0, 0}, {10, 5}, {20, 0}});
    EXPECT_TRUE(PickedAt(*line, 10.0f, 1.0f));
    EXPECT_TRUE(PickedAt(*line, 19.0f, 4.5f));
    EXPECT_FALSE(PickedAt(*line, 21.0f, 1.0f));
    EXPECT_TRUE(line->HitTestWithQuad(wxLU3DVector(2, 1, -1), wxLU3DVector(2, 2, -1), wxLU3DVector(2, 2, 1),
                                      wxLU3DVector(2, 1, 1)));

    wxLU3DMatrix move;
    move.LoadTranslate(wxLU3DVector(100.0f, 0.0f, 0.0f));
    scene.model.SetLocalMatrix(move);
    scene.model.ModifyWorldMatrix();
    EXPECT_FALSE(PickedAt(*line, 10.0f, 1.0f));
    EXPECT_TRUE(PickedAt(*line, 110.0f, 1.0f));
}

// Flat colour lands on the vertices that complete a face; copies keep their class and
// vertices.
TEST(LU3DContinuousPrimitive, FlatColourAndCopies)
{
    SScene scene;
    const wxLU3DColor red(1.0f, 0.0f, 0.0f, 1.0f), white;
    const auto five = {std::pair<float, float>(0, 0), {0, 1}, {1, 0}, {1, 1}, {2, 0}};
    struct SCase {
        std::shared_ptr<wxLU3DContinuousPrimitive> primitive;
        std::vector<bool> coloured;
    } cases[] = {
        {scene.Make<wxLU3DTriangleStripPrimitive>(five), {false, false, true, true, true}},
        {scene.Make<wxLU3DQuadStripPrimitive>(five), {false, false, true, false, true}},
        {scene.Make<wxLU3DLineStripPrimitive>(five), {true, true, true, true, true}},
        {scene.Make<wxLU3DTriangleFanPrimitive>(five), {false, false, true, true, true}},
    };
    for (auto& c : cases) {
        c.primitive->SetFlatShadingColorWithoutLighting(red);
        const auto& vertices = c.primitive->GetVertexArray();
        for (std::size_t i = 0; i < vertices.size(); ++i)
            EXPECT_TRUE(VectorNear(*vertices[i]->GetColor(), c.coloured[i] ? red : white, 0.0)) << i;
        const std::size_t first = c.coloured[0] ? 0 : 2;
        EXPECT_EQ(c.primitive->GetFlatShadingColorWithoutLighting(), vertices[first]->GetColor());
    }
    EXPECT_EQ(scene.Make<wxLU3DTriangleStripPrimitive>({{0, 0}, {1, 1}})->GetFlatShadingColorWithoutLighting(),
              nullptr);

    auto quads = scene.Make<wxLU3DQuadStripPrimitive>(five);
    const std::unique_ptr<wxLU3DPrimitive> copy = static_cast<wxLU3DPrimitive&>(*quads).Copy();
    EXPECT_NE(dynamic_cast<wxLU3DQuadStripPrimitive*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetVertexArray(), quads->GetVertexArray());
}

namespace {

// Draws a free line from (4, 16) to (60, 16), vertex 0 red and vertex 1 green, into a fresh
// 64 x 32 framebuffer. Flat-shaded lines take the colour of a segment's last vertex (green);
// the quads of a thick line take vertex 0's (red), so the colours tell the two apart.
struct SFreeLineDraw {
    CGLTestContext gl{64, 32};
    SScene scene;
    std::shared_ptr<wxLU3DLineStripPrimitive> line;

    SFreeLineDraw(float thickness, float scale,
                  std::initializer_list<std::pair<float, float>> points = {{4, 16}, {60, 16}})
    {
        scene.model.SetFreeLine(true);
        scene.model.SetLineThickness(thickness);
        scene.model.SetLineScale(scale);
        line = scene.Make<wxLU3DLineStripPrimitive>(points);
        line->GetVertexArray()[0]->SetColor(wxLU3DColor(1.0f, 0.0f, 0.0f, 1.0f));
        for (std::size_t i = 1; i < line->GetVertexArray().size(); ++i)
            line->GetVertexArray()[i]->SetColor(wxLU3DColor(0.0f, 1.0f, 0.0f, 1.0f));
        if (gl.Ok()) {
            glShadeModel(GL_FLAT);
            line->DrawForGL(wxLU3DMatrix());
        }
    }

    float LineWidth() const
    {
        float width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        return width;
    }
};

constexpr std::uint32_t kRedPixel = 0xFF0000FFu;
constexpr std::uint32_t kGreenPixel = 0xFF00FF00u;

}  // namespace

// Thickness 8 at scale 1: width 8 and quads reaching 4 either side of the line.
TEST(LU3DContinuousPrimitiveGL, ThickFreeLinesGetQuadsOfTheirThickness)
{
    SFreeLineDraw draw(8.0f, 1.0f);
    REQUIRE_GL(draw.gl);
    EXPECT_EQ(draw.LineWidth(), 8.0f);
    EXPECT_EQ(draw.gl.Pixel(30, 16), kRedPixel);
    EXPECT_EQ(draw.gl.Pixel(30, 19), kRedPixel);
    EXPECT_EQ(draw.gl.Pixel(30, 12), kRedPixel);
    EXPECT_EQ(draw.gl.Pixel(30, 21), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Thickness 4 at scale 2: the line is 8 wide, the quads only 2 either side.
TEST(LU3DContinuousPrimitiveGL, QuadsIgnoreTheLineScale)
{
    SFreeLineDraw draw(4.0f, 2.0f);
    REQUIRE_GL(draw.gl);
    EXPECT_EQ(draw.LineWidth(), 8.0f);
    EXPECT_EQ(draw.gl.Pixel(30, 16), kRedPixel);
    EXPECT_EQ(draw.gl.Pixel(30, 19), kGreenPixel);
}

// Width exactly 5 is drawn as a plain line; a line strip that is no free line keeps width 1.
TEST(LU3DContinuousPrimitiveGL, ThinLinesGetNoQuads)
{
    {
        SFreeLineDraw draw(5.0f, 1.0f);
        REQUIRE_GL(draw.gl);
        EXPECT_EQ(draw.LineWidth(), 5.0f);
        EXPECT_EQ(draw.gl.Pixel(30, 16), kGreenPixel);
    }
    {
        SFreeLineDraw draw(5.0f, 1.0f);
        REQUIRE_GL(draw.gl);
        draw.scene.model.SetFreeLine(false);
        draw.scene.model.SetLineThickness(8.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const std::unique_ptr<wxLU3DPrimitive> copy = static_cast<wxLU3DPrimitive&>(*draw.line).Copy();
        copy->DrawForGL(wxLU3DMatrix());
        EXPECT_EQ(draw.LineWidth(), 1.0f);
        // A one-pixel line on the boundary between rows 15 and 16 takes one of them.
        EXPECT_EQ(draw.gl.Pixel(30, 15) | draw.gl.Pixel(30, 16), kGreenPixel);
        EXPECT_EQ(draw.gl.Pixel(30, 18), 0u);
    }
}

// A zigzag of five segments, steep and flat ones: the body is filled without gaps at the joins.
TEST(LU3DContinuousPrimitiveGL, ThickZigzagIsFilledAtTheJoins)
{
    SFreeLineDraw draw(8.0f, 1.0f, {{6, 8}, {18, 24}, {30, 8}, {42, 24}, {54, 8}, {60, 8}});
    REQUIRE_GL(draw.gl);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const auto& p : {std::pair<int, int>(18, 23), {30, 9}, {42, 23}, {24, 16}, {57, 8}})
        EXPECT_EQ(draw.gl.Pixel(p.first, p.second), kRedPixel) << p.first << ", " << p.second;
    EXPECT_EQ(draw.gl.Pixel(30, 28), 0u);

    SaveGLPicture(draw.gl, 64, 32, "free_line");
}

}  // namespace lu3_d_continuous_primitive_test
