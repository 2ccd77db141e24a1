// What models and primitives send to OpenGL, checked in an off-screen context: the state they
// leave behind and the pixels they draw.

#include "GLTestContext.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DPolylinePrimitive.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DWorld.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lu3_d_draw_gl_test {

namespace {

// Mesa's surfaceless platform is part of the build environment: a missing context is a fault.
#define REQUIRE_GL(context) ASSERT_TRUE((context).Ok()) << "no off-screen OpenGL context"

wxLU3DVector CurrentVector(GLenum what)
{
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glGetFloatv(what, v);
    return wxLU3DVector(v[0], v[1], v[2], v[3]);
}

wxLU3DMatrix CurrentModelView()
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return wxLU3DMatrix(m, 16);
}

// A shape that records the model-view matrix it is drawn under.
class CMatrixProbe : public wxLU3DShape {
public:
    using wxLU3DShape::wxLU3DShape;
    std::vector<wxLU3DMatrix> seen;
    void DrawForGL(bool, const wxLU3DMatrix&) override { seen.push_back(CurrentModelView()); }
};

// A shape that draws its polygons as the shapes do: the primitive type opened around each.
class CPolygonShape : public wxLU3DShape {
public:
    using wxLU3DShape::wxLU3DShape;
    void Draw(wxLU3DPolygonPrimitive& primitive, const wxLU3DMatrix& colourMatrix)
    {
        glBegin(GL_TRIANGLES);
        primitive.DrawForGL(colourMatrix);
        glEnd();
    }
};

std::shared_ptr<wxLU3DVertex> Vertex(float x, float y, const wxLU3DVector& normal, const wxLU3DColor& colour)
{
    auto vertex = std::make_shared<wxLU3DVertex>(x, y, 0.0f);
    vertex->SetNormal(normal);
    vertex->SetColor(colour);
    return vertex;
}

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const wxLU3DColor kBlue(0.0f, 0.0f, 1.0f, 1.0f);

}  // namespace

// Each model is drawn under its own world matrix alone, pushed on the camera's matrix and
// popped again; a model without a world draws nothing.
TEST(LU3DDrawGL, ModelsDrawUnderTheirWorldMatrix)
{
    CGLTestContext gl(8, 8);
    REQUIRE_GL(gl);
    wxLU3DWorld world;
    auto root = std::make_shared<wxLU3DModel>(&world, nullptr);
    auto child = std::make_shared<wxLU3DModel>(&world, root.get());
    root->GetChildModelArray().push_back(child);
    auto rootProbe = std::make_shared<CMatrixProbe>(root.get());
    auto childProbe = std::make_shared<CMatrixProbe>(child.get());
    root->GetShapeArray().push_back(rootProbe);
    child->GetShapeArray().push_back(childProbe);
    wxLU3DMatrix m;
    m.LoadTranslate(wxLU3DVector(10.0f, 0.0f, 0.0f));
    root->SetLocalMatrix(m);
    m.LoadTranslate(wxLU3DVector(0.0f, 5.0f, 0.0f));
    child->SetLocalMatrix(m);
    root->ModifyWorldMatrixWithChild();
    world.SetModel(root);

    wxLU3DMatrix camera;
    camera.LoadTranslate(wxLU3DVector(0.0f, 0.0f, -1.0f));
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera.GetPointer());
    world.DrawForGL(true);

    ASSERT_EQ(rootProbe->seen.size(), 1u);
    ASSERT_EQ(childProbe->seen.size(), 1u);
    m.LoadTranslate(wxLU3DVector(10.0f, 0.0f, -1.0f));
    EXPECT_TRUE(MatrixNear(rootProbe->seen[0], m));
    m.LoadTranslate(wxLU3DVector(10.0f, 5.0f, -1.0f));
    EXPECT_TRUE(MatrixNear(childProbe->seen[0], m));
    EXPECT_TRUE(MatrixNear(CurrentModelView(), camera));

    root->SetControledWorld(nullptr);
    world.DrawForGL(true);
    EXPECT_EQ(rootProbe->seen.size(), 1u);
    EXPECT_EQ(childProbe->seen.size(), 2u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Flat shading with lighting sends the face normal once, before the first vertex; smooth
// shading sends every vertex's normal.
TEST(LU3DDrawGL, PolygonsSendNormalsAsTheShadingAsks)
{
    CGLTestContext gl(8, 8);
    REQUIRE_GL(gl);
    CPolygonShape shape;
    wxLU3DPolygonPrimitive triangle(&shape);
    const wxLU3DVector n0(1.0f, 0.0f, 0.0f), n2(0.0f, 1.0f, 0.0f);
    triangle.GetVertexArray() = {Vertex(0, 0, n0, kRed), Vertex(4, 0, n0, kGreen), Vertex(0, 4, n2, kBlue)};
    triangle.SetFaceNormal(wxLU3DVector(0.0f, 0.0f, 1.0f));

    glNormal3f(0.5f, 0.5f, 0.5f);
    shape.Draw(triangle, wxLU3DMatrix());
    EXPECT_TRUE(PointNear(CurrentVector(GL_CURRENT_NORMAL), wxLU3DVector(0.0f, 0.0f, 1.0f)));

    shape.SetShadeMode(1);
    shape.Draw(triangle, wxLU3DMatrix());
    EXPECT_TRUE(PointNear(CurrentVector(GL_CURRENT_NORMAL), n2));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Without lighting, flat shading colours the whole polygon with vertex 0's colour through the
// colour matrix; texture coordinates go with v flipped.
TEST(LU3DDrawGL, UnlitFlatPolygonsTakeTheFirstColourThroughTheColourMatrix)
{
    CGLTestContext gl(8, 8);
    REQUIRE_GL(gl);
    CPolygonShape shape;
    shape.AddFlag(wxLU3DShape::NoLighting);
    wxLU3DPolygonPrimitive triangle(&shape);
    const wxLU3DVector none;
    triangle.GetVertexArray() = {Vertex(0, 0, none, kRed), Vertex(8, 0, none, kGreen), Vertex(0, 8, none, kBlue)};
    triangle.GetVertexArray()[2]->GetCoordArray().push_back(std::make_shared<wxLU3DVector>(0.25f, 0.75f, 0.0f));

    glShadeModel(GL_FLAT);
    shape.Draw(triangle, wxLU3DMatrix::AlphaChanger(0.5f));
    EXPECT_EQ(gl.Pixel(1, 1), 0x800000FFu);  // red at half alpha
    EXPECT_EQ(gl.Pixel(7, 7), 0u);           // outside the triangle
    const wxLU3DVector coords = CurrentVector(GL_CURRENT_TEXTURE_COORDS);
    EXPECT_FLOAT_EQ(coords.X(), 0.25f);
    EXPECT_FLOAT_EQ(coords.Y(), 0.25f);
}

// Pattern 0x00FF at factor 2: 16 pixels on, 16 off, from the first pixel; a solid pattern
// leaves stippling off. After the draw stippling is off, and a smoothed line leaves smoothing
// and blending as it found them.
TEST(LU3DDrawGL, PolylinesStippleAndRestoreTheirState)
{
    CGLTestContext gl(64, 4);
    REQUIRE_GL(gl);
    wxLU3DShape shape;
    wxLU3DPolylinePrimitive line(&shape);
    const wxLU3DVector none;
    line.GetVertexArray() = {Vertex(0.0f, 1.5f, none, kRed), Vertex(64.0f, 1.5f, none, kGreen)};
    line.SetFactor(2).SetPattern(0x00FF);

    line.DrawForGL(wxLU3DMatrix());
    const std::vector<std::uint32_t> row = gl.Row(1);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(row[x], (x / 16) % 2 == 0 ? 0xFF0000FFu : 0u) << "x = " << x;
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    line.SetPattern(wxLU3DPolylinePrimitive::SolidPattern).AddFlag(wxLU3DPolylinePrimitive::Smoothed);
    glEnable(GL_BLEND);
    line.SetWidth(1.0f);
    line.GetVertexArray()[0]->GetPosition()->Y(2.5f);
    line.GetVertexArray()[1]->GetPosition()->Y(2.5f);
    line.DrawForGL(wxLU3DMatrix());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    glDisable(GL_BLEND);
    line.DrawForGL(wxLU3DMatrix());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    float width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace lu3_d_draw_gl_test
