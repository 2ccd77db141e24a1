// Shapes as the scene's bookkeeping sees them: copies, hit answers, positions and planes over
// their primitives.

#include "render3d/LU3DShape.h"

#include "render3d/LU3DContinuousPrimitive.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DTexture.h"

#include <cmath>

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A triangle at depth z with its right angle at (x, y).
std::shared_ptr<wxLU3DPolygonPrimitive> Triangle(wxLU3DShape& shape, float x, float y, float z)
{
    auto triangle = std::make_shared<wxLU3DPolygonPrimitive>(&shape);
    triangle->GetVertexArray() = {std::make_shared<wxLU3DVertex>(x, y, z),
                                  std::make_shared<wxLU3DVertex>(x + 10.0f, y, z),
                                  std::make_shared<wxLU3DVertex>(x, y + 10.0f, z)};
    shape.GetPrimitiveArray().push_back(triangle);
    return triangle;
}

}  // namespace

// A copy shares the primitives and takes shading, stencil role and colour matrices; a deep
// copy belongs to the given model with primitives of its own on new vertex objects.
TEST(LU3DShape, CopiesShareThePrimitivesDeepCopiesOwnThem)
{
    wxLU3DModel model, other;
    wxLU3DShape shape(&model);
    Triangle(shape, 0.0f, 0.0f, 0.0f);
    shape.SetShadeMode(2).SetSmoothRadian(0.5f);
    wxLU3DMatrix tint;
    tint.LoadScale(wxLU3DVector(0.5f, 0.5f, 0.5f));
    shape.ChangeAsMaskShape(true, tint, wxLU3DMatrix());
    shape.GetGradationPrimitiveArray().push_back(std::make_shared<wxLU3DPrimitive>(&shape));

    const std::unique_ptr<wxLU3DShape> copy = shape.Copy();
    EXPECT_EQ(copy->GetControledModel(), &model);
    EXPECT_EQ(copy->GetPrimitiveArray(), shape.GetPrimitiveArray());
    EXPECT_TRUE(copy->GetGradationPrimitiveArray().empty());
    EXPECT_EQ(copy->GetShadeMode(), 2);
    EXPECT_EQ(copy->GetSmoothRadian(), 0.5f);
    EXPECT_EQ(copy->GetStencilKind(), wxLU3DShape::STENCIL_MERGED_MASK);
    EXPECT_TRUE(MatrixNear(copy->GetInsideColorMatrix(), tint, 0.0));
    EXPECT_TRUE(copy->IsCulled());

    const std::unique_ptr<wxLU3DShape> deep = shape.DeepCopy(&other);
    ASSERT_EQ(deep->GetPrimitiveArray().size(), 1u);
    const auto& primitive = *deep->GetPrimitiveArray().front();
    EXPECT_NE(&primitive, shape.GetPrimitiveArray().front().get());
    EXPECT_EQ(primitive.GetControledShape(), deep.get());
    EXPECT_EQ(deep->GetControledModel(), &other);
    EXPECT_NE(primitive.GetVertexArray().front(), shape.GetPrimitiveArray().front()->GetVertexArray().front());
    EXPECT_NE(dynamic_cast<const wxLU3DPolygonPrimitive*>(&primitive), nullptr);
}

// The nearest primitive hit wins; at equal distance the earlier one; without a hit the out
// arguments stay as they were.
TEST(LU3DShape, HitTestKeepsTheNearestAndTheEarlierOnTies)
{
    wxLU3DModel model;
    wxLU3DShape shape(&model);
    auto far = Triangle(shape, 0.0f, 0.0f, 5.0f);
    auto nearA = Triangle(shape, 0.0f, 0.0f, 2.0f);
    Triangle(shape, 0.0f, 0.0f, 2.0f);
    const wxLU3DVector origin(2.0f, 2.0f, 0.0f), along(0.0f, 0.0f, 1.0f, 0.0f);

    wxLU3DVector point;
    wxLU3DPrimitive* hit = nullptr;
    ASSERT_TRUE(shape.HitTest(origin, along, point, hit));
    EXPECT_EQ(hit, nearA.get());
    EXPECT_TRUE(ComponentsNear(point, wxLU3DVector(2.0f, 2.0f, 2.0f), 3, 1e-5));

    wxLU3DVector untouched(7.0f, 7.0f, 7.0f);
    wxLU3DPrimitive* none = far.get();
    EXPECT_FALSE(shape.HitTest(wxLU3DVector(50.0f, 50.0f, 0.0f), along, untouched, none));
    EXPECT_EQ(none, far.get());
    EXPECT_TRUE(ComponentsNear(untouched, wxLU3DVector(7.0f, 7.0f, 7.0f), 3, 0.0));
    // A quad standing across the triangles' planes.
    EXPECT_TRUE(shape.HitTestWithQuad(wxLU3DVector(2, 1, 0), wxLU3DVector(2, 3, 0), wxLU3DVector(2, 3, 6),
                                      wxLU3DVector(2, 1, 6)));
    EXPECT_FALSE(shape.HitTestWithQuad(wxLU3DVector(40, 1, 0), wxLU3DVector(40, 3, 0), wxLU3DVector(40, 3, 6),
                                       wxLU3DVector(40, 1, 6)));
}

// Position, box and plane answers of an empty shape, of primitives, and of a closing mask.
TEST(LU3DShape, PositionBoxAndPlanes)
{
    wxLU3DModel model;
    wxLU3DShape shape(&model);
    EXPECT_TRUE(VectorNear(shape.GetShapePosition(true), wxLU3DVector(0, 0, 0, 1), 0.0));
    EXPECT_TRUE(shape.IsPlaneInside(wxLU3DVector(), wxLU3DVector(1, 0, 0, 0), true));
    EXPECT_FALSE(shape.IsPlaneInside(wxLU3DVector(), wxLU3DVector(1, 0, 0, 0), false));
    EXPECT_EQ(shape.GetFlatShadingColorWithoutLighting(), nullptr);

    Triangle(shape, 10.0f, 20.0f, 0.0f);
    Triangle(shape, 30.0f, 40.0f, 0.0f);
    EXPECT_TRUE(VectorNear(shape.GetShapePosition(true), wxLU3DVector(10, 20, 0, 1), 0.0));
    // Mean of the centres (13.33, 23.33) and (33.33, 43.33).
    EXPECT_TRUE(ComponentsNear(shape.GetShapePosition(false), wxLU3DVector(23.3333f, 33.3333f, 0.0f), 3, 1e-4));
    const wxLU3DRect box = shape.GetBoudingBox();
    EXPECT_TRUE(ComponentsNear(box.GetPoint0(), wxLU3DVector(0, 0, 0), 3, 0.0));
    EXPECT_TRUE(ComponentsNear(box.GetPoint1(), wxLU3DVector(40, 50, 0), 3, 0.0));

    // x > 5 holds for all; x > 25 for some only.
    EXPECT_TRUE(shape.IsPlaneInside(wxLU3DVector(5, 0, 0), wxLU3DVector(1, 0, 0, 0), true));
    EXPECT_FALSE(shape.IsPlaneInside(wxLU3DVector(25, 0, 0), wxLU3DVector(1, 0, 0, 0), true));
    EXPECT_TRUE(shape.IsPlaneInside(wxLU3DVector(25, 0, 0), wxLU3DVector(1, 0, 0, 0), false));

    // A closing mask stands at its model's origin in the scene.
    wxLU3DMatrix move;
    move.LoadTranslate(wxLU3DVector(3.0f, 4.0f, 5.0f));
    model.SetLocalMatrix(move);
    model.ModifyWorldMatrix();
    shape.SetStencilKind(wxLU3DShape::STENCIL_MASK_CLEAR);
    EXPECT_TRUE(VectorNear(shape.GetShapePosition(true), wxLU3DVector(3, 4, 5, 1), 0.0));
}

// Flat colouring makes the shape plain flat content and colours every primitive.
TEST(LU3DShape, FlatColourEndsAMaskRole)
{
    wxLU3DModel model;
    wxLU3DShape shape(&model);
    auto a = Triangle(shape, 0.0f, 0.0f, 0.0f);
    auto b = Triangle(shape, 5.0f, 0.0f, 0.0f);
    shape.SetShadeMode(1);
    shape.ChangeAsMaskShape(false, wxLU3DMatrix(), wxLU3DMatrix());
    EXPECT_EQ(shape.GetStencilKind(), wxLU3DShape::STENCIL_MASK);

    const wxLU3DColor red(1.0f, 0.0f, 0.0f, 1.0f);
    shape.SetFlatShadingColorWithoutLighting(red);
    EXPECT_EQ(shape.GetShadeMode(), 0);
    EXPECT_EQ(shape.GetStencilKind(), wxLU3DShape::STENCIL_NORMAL);
    EXPECT_TRUE(VectorNear(*b->GetVertexArray()[0]->GetColor(), red, 0.0));
    EXPECT_EQ(shape.GetFlatShadingColorWithoutLighting(), a->GetVertexArray()[0]->GetColor());
}

namespace {

// Opens the bucketing to the test.
class CBucketShape : public wxLU3DShape {
public:
    using wxLU3DShape::sortPrimitive;
    using wxLU3DShape::wxLU3DShape;
};

}  // namespace

// Bucket = kind (0 triangles, 1 quads, 2 other polygons, 3 the rest) + 4 when transparent.
// Vertex alpha counts only without lighting (a NaN alpha never does); a transparent texture
// counts always.
TEST(LU3DShape, SortPutsEachPrimitiveInOneBucket)
{
    const float nan = std::nanf("");
    struct SCase {
        const char* what;
        int vertices;
        bool strip;
        bool unlit;
        float alpha;
        bool transparentTexture;
        float matrixAlpha;
        int bucket;
    } const cases[] = {
        {"opaque triangle", 3, false, true, 1.0f, false, 1.0f, 0},
        {"opaque quad", 4, false, true, 1.0f, false, 1.0f, 1},
        {"pentagon", 5, false, true, 1.0f, false, 1.0f, 2},
        {"strip", 4, true, true, 1.0f, false, 1.0f, 3},
        {"half-transparent triangle", 3, false, true, 0.5f, false, 1.0f, 4},
        {"lit ignores vertex alpha", 3, false, false, 0.5f, false, 1.0f, 0},
        {"NaN alpha", 4, false, true, nan, false, 1.0f, 1},
        {"transparent texture, lit", 3, false, false, 1.0f, true, 1.0f, 4},
        {"colour matrix fades", 5, false, true, 1.0f, false, 0.5f, 6},
        {"colour matrix a hair below the identity", 3, false, true, 1.0f, false, 0.999999f, 4},
        {"transparent strip", 4, true, true, 0.25f, false, 1.0f, 7},
    };
    for (const SCase& c : cases) {
        CBucketShape shape;
        if (c.unlit)
            shape.AddFlag(wxLU3DShape::NoLighting);
        std::shared_ptr<wxLU3DPrimitive> primitive;
        if (c.strip)
            primitive = std::make_shared<wxLU3DTriangleStripPrimitive>(&shape);
        else
            primitive = std::make_shared<wxLU3DPolygonPrimitive>(&shape);
        for (int i = 0; i < c.vertices; ++i) {
            auto vertex = std::make_shared<wxLU3DVertex>(float(i), float(i % 2), 0.0f);
            vertex->SetColor(wxLU3DColor(1.0f, 1.0f, 1.0f, i == 1 ? c.alpha : 1.0f));
            primitive->GetVertexArray().push_back(vertex);
        }
        if (c.transparentTexture) {
            auto texture = std::make_shared<wxLU3DTexture>();
            texture->AddFlag(wxLU3DTexture::Transparent);
            primitive->GetTextureArray().push_back(texture);
        }
        shape.GetPrimitiveArray().push_back(primitive);
        wxLU3DShape::PrimitiveList lists[8];
        lists[2].push_back(nullptr);  // cleared first
        shape.sortPrimitive(wxLU3DMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, c.matrixAlpha), lists);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(lists[k].size(), k == c.bucket ? 1u : 0u) << c.what << ", bucket " << k;
    }
}

// Under the identity colour matrix the buckets come from what the shape noted of its
// primitives; a flush, a new flat colour, another primitive or another vertex count are each
// seen at the next sort.
TEST(LU3DShape, SortSeesChangesMadeThroughTheShapeOrFlushed)
{
    CBucketShape shape;
    shape.AddFlag(wxLU3DShape::NoLighting);
    auto triangle = std::make_shared<wxLU3DPolygonPrimitive>(&shape);
    for (int i = 0; i < 3; ++i)
        triangle->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(float(i), float(i % 2), 0.0f));
    shape.GetPrimitiveArray().push_back(triangle);
    const auto bucketsOf = [&shape] {
        wxLU3DShape::PrimitiveList lists[8];
        shape.sortPrimitive(wxLU3DMatrix(), lists);
        std::vector<int> buckets;
        for (int k = 0; k < 8; ++k)
            buckets.insert(buckets.end(), lists[k].size(), k);
        return buckets;
    };
    EXPECT_EQ(bucketsOf(), (std::vector<int>{0}));

    triangle->GetVertexArray()[2]->SetColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 0.5f));
    shape.ModifyForGLWithoutList();
    EXPECT_EQ(bucketsOf(), (std::vector<int>{4})) << "flushed";

    shape.SetFlatShadingColorWithoutLighting(wxLU3DColor(0.0f, 0.0f, 1.0f, 0.25f));
    triangle->GetVertexArray()[2]->SetColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f));
    shape.ModifyForGL();
    EXPECT_EQ(bucketsOf(), (std::vector<int>{4})) << "the flat colour is vertex 0's";
    shape.SetFlatShadingColorWithoutLighting(wxLU3DColor(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(bucketsOf(), (std::vector<int>{0})) << "a new flat colour";

    triangle->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(bucketsOf(), (std::vector<int>{1})) << "a fourth vertex";

    auto strip = std::make_shared<wxLU3DQuadStripPrimitive>(&shape);
    for (int i = 0; i < 4; ++i)
        strip->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(float(i), float(i % 2), 0.0f));
    strip->GetVertexArray()[1]->SetColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 0.0f));
    shape.GetPrimitiveArray().push_back(strip);
    EXPECT_EQ(bucketsOf(), (std::vector<int>{1, 7})) << "another primitive";
}
