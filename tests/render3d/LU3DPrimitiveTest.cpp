// Polygon and polyline primitives of the 3D engine: picking as a fan, plane and box tests in the
// model's world, bounding boxes, normals, colours and deep copies.

#include "render3d/LU3DPrimitive.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DPolylinePrimitive.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"

#include "Render3DAsserts.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <vector>

namespace lu3_d_primitive_test {

namespace {

// A model placed by a world matrix, with one shape for the primitives under test.
struct SScene {
    wxLU3DModel model;
    std::shared_ptr<wxLU3DShape> shape = std::make_shared<wxLU3DShape>(&model);

    explicit SScene(const wxLU3DVector& offset = wxLU3DVector())
    {
        wxLU3DMatrix move;
        move.LoadTranslate(offset);
        model.SetLocalMatrix(move);
        model.ModifyWorldMatrix();
        model.GetShapeArray().push_back(shape);
    }
};

template <typename Primitive>
std::shared_ptr<Primitive> MakePrimitive(wxLU3DShape* shape, std::initializer_list<wxLU3DVector> points)
{
    auto primitive = std::make_shared<Primitive>(shape);
    for (const auto& p : points)
        primitive->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(p));
    return primitive;
}

std::shared_ptr<wxLU3DTexture> Texture(unsigned int width, unsigned int height)
{
    auto texture = std::make_shared<wxLU3DTexture>();
    texture->SetWidth(width);
    texture->SetHeight(height);
    return texture;
}

const wxLU3DVector kDown(0.0f, 0.0f, -1.0f);

bool PickAt(wxLU3DPrimitive& primitive, float x, float y, wxLU3DVector* hit = nullptr)
{
    wxLU3DVector point(7.0f, 7.0f, 7.0f);
    const bool result = primitive.HitTest(wxLU3DVector(x, y, 10.0f), kDown, point);
    if (hit)
        *hit = point;
    return result;
}

}  // namespace

// Whatever the polygon type, the vertices are picked as a fan from vertex 0: (2, 8) lies in
// the fan's triangle (v0, v2, v3) but in neither of the two triangles a run of triangles
// would draw.
TEST(LU3DPolygonPrimitive, PickTakesTheVerticesAsAFan)
{
    SScene scene;
    auto polygon = MakePrimitive<wxLU3DPolygonPrimitive>(
        scene.shape.get(), {wxLU3DVector(0, 0, 0), wxLU3DVector(10, 0, 0), wxLU3DVector(10, 10, 0),
                            wxLU3DVector(0, 10, 0), wxLU3DVector(-10, 10, 0), wxLU3DVector(-10, 0, 0)});
    polygon->SetPolygonType(wxLU3DPolygonPrimitive::TRIANGLES);

    wxLU3DVector hit;
    ASSERT_TRUE(PickAt(*polygon, 2.0f, 8.0f, &hit));
    EXPECT_TRUE(PointNear(hit, wxLU3DVector(2.0f, 8.0f, 0.0f), 1e-5));
    EXPECT_TRUE(PickAt(*polygon, -8.0f, 9.0f));   // (v0, v4, v5)
    EXPECT_FALSE(PickAt(*polygon, 2.0f, 12.0f));  // beyond every triangle of the fan

    // Fewer than three vertices are never hit, and misses leave the point alone.
    auto segment =
        MakePrimitive<wxLU3DPolygonPrimitive>(scene.shape.get(), {wxLU3DVector(0, 0, 0), wxLU3DVector(10, 0, 0)});
    EXPECT_FALSE(PickAt(*segment, 5.0f, 0.0f, &hit));
    EXPECT_TRUE(PointNear(hit, wxLU3DVector(7.0f, 7.0f, 7.0f)));
}

// The pick ray is a line: a triangle at z = 5 is hit from z = 0 looking either way.
TEST(LU3DPolygonPrimitive, PickRayRunsBothWays)
{
    SScene scene;
    auto triangle = MakePrimitive<wxLU3DPolygonPrimitive>(
        scene.shape.get(), {wxLU3DVector(0, 0, 5), wxLU3DVector(10, 0, 5), wxLU3DVector(0, 10, 5)});
    for (const float dz : {1.0f, -1.0f}) {
        wxLU3DVector hit;
        EXPECT_TRUE(triangle->HitTest(wxLU3DVector(2.0f, 2.0f, 0.0f), wxLU3DVector(0.0f, 0.0f, dz), hit));
        EXPECT_TRUE(PointNear(hit, wxLU3DVector(2.0f, 2.0f, 5.0f), 1e-5));
    }
}

// Tests run in scene coordinates; without a shape or a model the primitive has no place there.
TEST(LU3DPolygonPrimitive, TestsFollowTheModelsWorldMatrix)
{
    SScene scene(wxLU3DVector(100.0f, 0.0f, 0.0f));
    auto triangle = MakePrimitive<wxLU3DPolygonPrimitive>(
        scene.shape.get(), {wxLU3DVector(0, 0, 0), wxLU3DVector(10, 0, 0), wxLU3DVector(0, 10, 0)});
    EXPECT_TRUE(PickAt(*triangle, 102.0f, 2.0f));
    EXPECT_FALSE(PickAt(*triangle, 2.0f, 2.0f));
    EXPECT_TRUE(PointNear(triangle->GetPrimitivePosition(true), wxLU3DVector(100.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(PointNear(triangle->GetPrimitivePosition(false), wxLU3DVector(310.0f / 3, 10.0f / 3, 0.0f), 1e-4));

    // An upright quad, as a selection box between the camera planes stands, at x = 105.
    const wxLU3DVector q0(105, -100, -50), q1(105, 100, -50), q2(105, 100, 50), q3(105, -100, 50);
    EXPECT_TRUE(triangle->HitTestWithQuad(q0, q1, q2, q3));
    const wxLU3DVector far0(150, -100, -50), far1(150, 100, -50), far2(150, 100, 50), far3(150, -100, 50);
    EXPECT_FALSE(triangle->HitTestWithQuad(far0, far1, far2, far3));

    wxLU3DShape orphan;
    triangle->SetControledShape(&orphan);
    EXPECT_FALSE(PickAt(*triangle, 2.0f, 2.0f));
    EXPECT_FALSE(triangle->HitTestWithQuad(q0, q1, q2, q3));
    EXPECT_TRUE(VectorNear(triangle->GetPrimitivePosition(true), wxLU3DVector()));
    EXPECT_FALSE(triangle->IsPlaneInside(wxLU3DVector(), wxLU3DVector(0, 0, 1), false));
    EXPECT_EQ(&triangle->SetControledShape(nullptr), triangle.get());
    EXPECT_FALSE(PickAt(*triangle, 2.0f, 2.0f));
}

TEST(LU3DPrimitive, PlaneTestCountsVerticesOnThePlaneAsOutside)
{
    SScene scene;
    const wxLU3DVector p0;
    const wxLU3DVector up(0.0f, 0.0f, 1.0f);
    auto above =
        MakePrimitive<wxLU3DPolygonPrimitive>(scene.shape.get(), {wxLU3DVector(0, 0, 1), wxLU3DVector(5, 0, 2)});
    auto touching =
        MakePrimitive<wxLU3DPolygonPrimitive>(scene.shape.get(), {wxLU3DVector(0, 0, 1), wxLU3DVector(5, 0, 0)});
    auto below =
        MakePrimitive<wxLU3DPolygonPrimitive>(scene.shape.get(), {wxLU3DVector(0, 0, -1), wxLU3DVector(5, 0, 0)});
    auto empty = MakePrimitive<wxLU3DPolygonPrimitive>(scene.shape.get(), {});

    EXPECT_TRUE(above->IsPlaneInside(p0, up, true));
    EXPECT_FALSE(touching->IsPlaneInside(p0, up, true));
    EXPECT_TRUE(touching->IsPlaneInside(p0, up, false));
    EXPECT_FALSE(below->IsPlaneInside(p0, up, false));
    EXPECT_TRUE(empty->IsPlaneInside(p0, up, true));
    EXPECT_FALSE(empty->IsPlaneInside(p0, up, false));
    EXPECT_TRUE(VectorNear(empty->GetPrimitivePosition(false), wxLU3DVector()));
}

// The box is grown from the origin and stays in model coordinates.
TEST(LU3DPrimitive, BoundingBoxAlwaysHoldsTheOrigin)
{
    SScene scene(wxLU3DVector(500.0f, 0.0f, 0.0f));
    auto primitive = MakePrimitive<wxLU3DPolygonPrimitive>(
        scene.shape.get(), {wxLU3DVector(10, 3, 0), wxLU3DVector(20, 4, 0), wxLU3DVector(15, 5, 0)});
    const wxLU3DRect box = primitive->GetBoudingBox();
    EXPECT_EQ(box.GetMinX(), 0.0f);
    EXPECT_EQ(box.GetMaxX(), 20.0f);
    EXPECT_EQ(box.GetMinY(), 0.0f);
    EXPECT_EQ(box.GetMaxY(), 5.0f);
}

TEST(LU3DPrimitive, TextureSizeCountsFourBytesAPixel)
{
    wxLU3DPrimitive primitive;
    EXPECT_EQ(primitive.GetAlmostTextureSize(), 0);
    primitive.GetTextureArray() = {Texture(256, 128), Texture(256, 128)};
    EXPECT_EQ(primitive.GetAlmostTextureSize(), 262144);

    // Far beyond an int the answer stops at the top instead of wrapping to a negative size.
    primitive.GetTextureArray().push_back(Texture(65536, 65536));
    EXPECT_EQ(primitive.GetAlmostTextureSize(), INT_MAX);
}

// Plain copies share everything; deep copies get vertex objects of their own on the same
// points, and textures of their own unless asked to share them.
TEST(LU3DPrimitive, DeepCopiesTakeTheirOwnVerticesOnTheSamePoints)
{
    SScene scene;
    auto polygon = MakePrimitive<wxLU3DPolygonPrimitive>(
        scene.shape.get(), {wxLU3DVector(0, 0, 0), wxLU3DVector(10, 0, 0), wxLU3DVector(0, 10, 0)});
    polygon->SetPolygonType(wxLU3DPolygonPrimitive::QUADS);
    polygon->SetFlag(0x40);
    polygon->GetTextureArray().push_back(Texture(16, 8));

    const std::unique_ptr<wxLU3DPolygonPrimitive> plain = polygon->Copy();
    EXPECT_EQ(plain->GetVertexArray(), polygon->GetVertexArray());
    EXPECT_EQ(plain->GetTextureArray(), polygon->GetTextureArray());
    EXPECT_EQ(plain->GetControledShape(), scene.shape.get());
    EXPECT_EQ(plain->GetPolygonType(), wxLU3DPolygonPrimitive::QUADS);

    wxLU3DShape other;
    for (const bool shareTextures : {false, true}) {
        SCOPED_TRACE(shareTextures);
        const std::unique_ptr<wxLU3DPrimitive> deep =
            shareTextures ? polygon->DeepCopyAnyShare(&other) : polygon->DeepCopy(&other);
        const auto* asPolygon = dynamic_cast<const wxLU3DPolygonPrimitive*>(deep.get());
        ASSERT_NE(asPolygon, nullptr);
        EXPECT_EQ(asPolygon->GetPolygonType(), wxLU3DPolygonPrimitive::QUADS);
        EXPECT_EQ(deep->GetFlag(), 0x40u);
        EXPECT_EQ(deep->GetControledShape(), &other);
        ASSERT_EQ(deep->GetVertexArray().size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NE(deep->GetVertexArray()[k], polygon->GetVertexArray()[k]);
            EXPECT_EQ(deep->GetVertexArray()[k]->GetPosition(), polygon->GetVertexArray()[k]->GetPosition());
        }
        ASSERT_EQ(deep->GetTextureArray().size(), 1u);
        EXPECT_EQ(deep->GetTextureArray()[0] == polygon->GetTextureArray()[0], shareTextures);
        EXPECT_EQ(deep->GetAlmostTextureSize(), 16 * 8 * 4);
    }
}

TEST(LU3DPolygonPrimitive, FaceNormalComesFromTheFirstThreeOrFourVertices)
{
    wxLU3DShape shape;
    auto two = MakePrimitive<wxLU3DPolygonPrimitive>(&shape, {wxLU3DVector(0, 0, 0), wxLU3DVector(1, 0, 0)});
    two->SetFaceNormal(wxLU3DVector(1.0f, 2.0f, 3.0f));
    two->CalcFaceNormal();
    EXPECT_TRUE(PointNear(two->GetFaceNormal(), wxLU3DVector(1.0f, 2.0f, 3.0f)));

    // Counter-clockwise seen from +z.
    auto three = MakePrimitive<wxLU3DPolygonPrimitive>(
        &shape, {wxLU3DVector(0, 0, 0), wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0)});
    three->CalcFaceNormal();
    EXPECT_TRUE(PointNear(three->GetFaceNormal(), wxLU3DVector(0.0f, 0.0f, 1.0f), 1e-6));

    // Clockwise seen from +z, five vertices: the first four decide.
    auto five = MakePrimitive<wxLU3DPolygonPrimitive>(
        &shape, {wxLU3DVector(0, 0, 0), wxLU3DVector(0, 1, 0), wxLU3DVector(1, 1, 0), wxLU3DVector(1, 0, 0),
                 wxLU3DVector(0, 0, 9)});
    five->CalcFaceNormal();
    EXPECT_TRUE(PointNear(five->GetFaceNormal(), wxLU3DVector(0.0f, 0.0f, -1.0f), 1e-6));
}

TEST(LU3DPrimitive, FlatColourIsTheFirstVertexColour)
{
    wxLU3DShape shape;
    auto polygon = MakePrimitive<wxLU3DPolygonPrimitive>(&shape, {wxLU3DVector(0, 0, 0), wxLU3DVector(1, 0, 0)});
    auto polyline = MakePrimitive<wxLU3DPolylinePrimitive>(&shape, {wxLU3DVector(0, 0, 0), wxLU3DVector(1, 0, 0)});
    const wxLU3DColor red(1.0f, 0.0f, 0.0f, 1.0f);
    for (wxLU3DPrimitive* primitive :
         {static_cast<wxLU3DPrimitive*>(polygon.get()), static_cast<wxLU3DPrimitive*>(polyline.get())}) {
        primitive->SetFlatShadingColorWithoutLighting(red);
        ASSERT_NE(primitive->GetFlatShadingColorWithoutLighting(), nullptr);
        EXPECT_EQ(primitive->GetFlatShadingColorWithoutLighting(), primitive->GetVertexArray()[0]->GetColor());
        EXPECT_TRUE(VectorNear(*primitive->GetVertexArray()[0]->GetColor(), red));
        EXPECT_TRUE(VectorNear(*primitive->GetVertexArray()[1]->GetColor(), wxLU3DColor()));
    }

    wxLU3DPolygonPrimitive empty(&shape);
    empty.SetFlatShadingColorWithoutLighting(red);
    EXPECT_EQ(empty.GetFlatShadingColorWithoutLighting(), nullptr);
    wxLU3DPrimitive base;
    EXPECT_EQ(base.GetFlatShadingColorWithoutLighting(), nullptr);
}

// Lines are drawn but never picked, even where a ray meets them.
TEST(LU3DPolylinePrimitive, LinesAreNeverHit)
{
    SScene scene;
    auto line = MakePrimitive<wxLU3DPolylinePrimitive>(
        scene.shape.get(), {wxLU3DVector(0, 0, 0), wxLU3DVector(10, 0, 0), wxLU3DVector(0, 10, 0)});
    line->AddFlag(wxLU3DPolylinePrimitive::ClosedLoop);
    EXPECT_FALSE(PickAt(*line, 2.0f, 2.0f));
    EXPECT_FALSE(PickAt(*line, 5.0f, 0.0f));
    const wxLU3DVector q0(5, -100, -50), q1(5, 100, -50), q2(5, 100, 50), q3(5, -100, 50);
    EXPECT_FALSE(line->HitTestWithQuad(q0, q1, q2, q3));
    // The plane test and the position still see the line's vertices.
    EXPECT_TRUE(line->IsPlaneInside(wxLU3DVector(4, 0, 0), wxLU3DVector(1, 0, 0), false));
}

TEST(LU3DPolylinePrimitive, FlagsChooseTheLineTypeAndCopiesKeepTheStipple)
{
    wxLU3DPolylinePrimitive line;
    EXPECT_EQ(line.GetWidth(), 1.0f);
    EXPECT_EQ(line.GetFactor(), 1u);
    EXPECT_EQ(line.GetPattern(), 0xFFFF);
    EXPECT_EQ(line.GetLineMode(), static_cast<unsigned int>(GL_LINE_STRIP));
    line.AddFlag(wxLU3DPolylinePrimitive::ClosedLoop);
    EXPECT_EQ(line.GetLineMode(), static_cast<unsigned int>(GL_LINE_LOOP));
    line.AddFlag(wxLU3DPolylinePrimitive::Segments);
    EXPECT_EQ(line.GetLineMode(), static_cast<unsigned int>(GL_LINES));

    line.SetWidth(3.0f).SetFactor(2).SetPattern(0x00FF);
    const std::unique_ptr<wxLU3DPolylinePrimitive> copy = line.Copy();
    EXPECT_EQ(copy->GetWidth(), 3.0f);
    EXPECT_EQ(copy->GetFactor(), 2u);
    EXPECT_EQ(copy->GetPattern(), 0x00FF);
    EXPECT_EQ(copy->GetLineMode(), static_cast<unsigned int>(GL_LINES));

    wxLU3DPolylinePrimitive assigned;
    assigned = line;
    EXPECT_EQ(assigned.GetPattern(), 0x00FF);
    EXPECT_EQ(assigned.GetFlag(), line.GetFlag());
}

}  // namespace lu3_d_primitive_test
