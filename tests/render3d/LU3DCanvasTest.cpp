// The canvas: factories, the change sets and their flush, picture sharing, masks, hit tests,
// and the release of a canvas's GL names in its own context.

#include "GLPicture.h"
#include "CanvasScene.h"
#include "GLScene.h"

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DCamera.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonShape.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace lu3_d_canvas_test {

namespace {

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// A child model of parent with one square polygon shape, made outside the factories.
wxLU3DModel* AddChildSquare(wxLU3DModel* parent, float x, float y, float size)
{
    auto child = std::make_shared<wxLU3DModel>(parent->GetControledWorld(), parent);
    auto shape = std::make_shared<wxLU3DPolygonShape>(child.get());
    shape->CreateFrom(wxLU3DVector(x, y, 0), wxLU3DVector(x + size, y, 0), wxLU3DVector(x + size, y + size, 0),
                      wxLU3DVector(x, y + size, 0));
    shape->AddFlag(wxLU3DShape::NoLighting);
    shape->SetCullFlag(false);
    child->GetShapeArray().push_back(shape);
    parent->GetChildModelArray().push_back(child);
    return child.get();
}

bool Holds(const wxLU3DCanvas::ModelSet& set, wxLU3DModel* model)
{
    return set.count(model) != 0;
}

wxImage Render(wxLU3DGLRasterCanvas& canvas, bool alpha = false)
{
    const wxSize size = canvas.GetCanvasSize();
    return canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, float(size.x), float(size.y), 0.0f), alpha);
}

// A raster canvas that lets tests mark models as the canvas's own editors do.
class CMarkingCanvas : public wxLU3DGLRasterCanvas {
public:
    using wxLU3DCanvas::MarkGeometryChanged;
    using wxLU3DCanvas::MarkTextureChanged;
    using wxLU3DGLRasterCanvas::wxLU3DGLRasterCanvas;
};

class LU3DCanvas : public ::testing::Test {
protected:
    void TearDown() override { wxLU3DCanvas::ClearGlobalCache(); }
};

}  // namespace

TEST_F(LU3DCanvas, SamePictureTwiceSharesOneTextureSet)
{
    wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
    const wxImage picture = Solid(300, 20, 0, 200, 0);
    const wxImage copy = picture;  // shares the data
    wxLU3DModel* first =
        canvas.AddBillboardModel(picture, wxLU3DTexture::FILTER_NEAREST, wxLU3DTexture::FILTER_NEAREST, false);
    wxLU3DModel* second =
        canvas.AddBillboardModel(copy, wxLU3DTexture::FILTER_NEAREST, wxLU3DTexture::FILTER_NEAREST, false);
    ASSERT_TRUE(first && second);

    EXPECT_TRUE(Holds(canvas.GetTextureChangedSet(), first));
    EXPECT_FALSE(Holds(canvas.GetTextureChangedSet(), second));
    EXPECT_TRUE(Holds(canvas.GetGeometryChangedSet(), second));
    EXPECT_NE(first->GetShapeArray().front(), second->GetShapeArray().front());
    // Two tiles, each texture shared.
    const auto& a = first->GetShapeArray().front()->GetPrimitiveArray();
    const auto& b = second->GetShapeArray().front()->GetPrimitiveArray();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i]->GetTextureArray().front(), b[i]->GetTextureArray().front());

    // Without sharing each model gets textures of its own.
    canvas.SetFlag(0);
    wxLU3DModel* third =
        canvas.AddBillboardModel(picture, wxLU3DTexture::FILTER_NEAREST, wxLU3DTexture::FILTER_NEAREST, false);
    EXPECT_TRUE(Holds(canvas.GetTextureChangedSet(), third));
    EXPECT_NE(FirstTexture(third), FirstTexture(first));
}

TEST_F(LU3DCanvas, ExpiredPictureEntriesArePrunedAtTheNextRemoveOrReset)
{
    struct SCase {
        const char* name;
        bool reset;
    };
    for (const SCase c : {SCase{"RemoveModel", false}, SCase{"ResetWorld", true}}) {
        SCOPED_TRACE(c.name);
        wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
        wxLU3DModel* picture = canvas.AddBillboardModel(Solid(4, 4, 1, 2, 3), wxLU3DTexture::FILTER_NEAREST,
                                                        wxLU3DTexture::FILTER_NEAREST, true);
        wxLU3DModel* other = AddSquare(canvas, 0, 0, 2, kRed);
        canvas.ModifyWorld();
        EXPECT_EQ(canvas.GetImageShapeMapSize(), 1u);

        // The caller drops the model itself, as one replacing the scene does.
        auto& children = canvas.GetRootModel()->GetChildModelArray();
        children.erase(std::find_if(children.begin(), children.end(),
                                    [picture](const auto& child) { return child.get() == picture; }));
        EXPECT_EQ(canvas.GetImageShapeMapSize(), 1u);
        if (c.reset)
            canvas.ResetWorld();
        else
            canvas.RemoveModel(other);
        EXPECT_EQ(canvas.GetImageShapeMapSize(), 0u);
    }
}

TEST_F(LU3DCanvas, RemoveModelTakesOnlyChildrenOfTheRootAndForgetsTheirWholeSubtree)
{
    wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
    wxLU3DModel* parent = AddSquare(canvas, 0, 0, 4, kRed);
    wxLU3DModel* child = AddChildSquare(parent, 1, 1, 2);
    wxLU3DModel* grandchild = AddChildSquare(child, 1, 1, 1);
    canvas.ModifyWorld();

    // A grandchild of the root is no top-level model: nothing happens.
    canvas.RemoveModel(child);
    canvas.RemoveModel(grandchild);
    EXPECT_EQ(parent->GetChildModelArray().size(), 1u);
    EXPECT_EQ(child->GetChildModelArray().size(), 1u);

    // Recoloured and masked but not flushed: the editors recorded the children too.
    canvas.SetModelColor(parent, kBlack);
    canvas.MaskOn(parent, wxLU3DMatrix(), wxLU3DMatrix::AlphaChanger(0.5f), false);
    canvas.SetModelMatrix(grandchild, wxLU3DMatrix());
    EXPECT_TRUE(Holds(canvas.GetGeometryChangedSet(), grandchild));
    canvas.RemoveModel(parent);
    for (const auto* set :
         {&canvas.GetTextureChangedSet(), &canvas.GetGeometryChangedSet(), &canvas.GetMatrixChangedSet()})
        EXPECT_TRUE(set->empty());
    EXPECT_TRUE(canvas.GetRootModel()->GetChildModelArray().empty());
    // The flush touches nothing that is gone (AddressSanitizer would see it).
    canvas.ModifyWorld();
}

TEST_F(LU3DCanvas, ARemovalBatchRemovesWhatOneByOneRemovalWouldWhenItsOutermostScopeCloses)
{
    CMarkingCanvas canvas(wxSize(8, 8));
    std::vector<wxLU3DModel*> m;
    for (int i = 0; i < 5; ++i)
        m.push_back(AddSquare(canvas, float(i), 0, 1, kRed));
    wxLU3DModel* child = AddChildSquare(m[1], 0, 0, 1);
    canvas.ModifyWorld();
    canvas.MarkGeometryChanged(child);
    canvas.MarkTextureChanged(m[3]);
    canvas.SetModelMatrix(m[4], wxLU3DMatrix());
    canvas.SetModelMatrix(m[2], wxLU3DMatrix());
    const auto& children = canvas.GetRootModel()->GetChildModelArray();
    {
        wxLU3DCanvas::RemovalBatch outer(&canvas);
        {
            wxLU3DCanvas::RemovalBatch inner(&canvas);
            canvas.RemoveModel(m[1]);
            canvas.RemoveModel(child);  // no child of the root: left alone, as ever
            canvas.RemoveModel(m[3]);
        }
        canvas.RemoveModel(m[4]);
        canvas.RemoveModel(m[3]);
        EXPECT_EQ(children.size(), 5u);  // noted only, until the outer scope closes
    }
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].get(), m[0]);
    EXPECT_EQ(children[1].get(), m[2]);
    EXPECT_TRUE(canvas.GetTextureChangedSet().empty());
    EXPECT_TRUE(canvas.GetGeometryChangedSet().empty());
    EXPECT_EQ(canvas.GetMatrixChangedSet(), wxLU3DCanvas::ModelSet{m[2]});
    canvas.ModifyWorld();
    // Outside a batch a removal happens at once.
    canvas.RemoveModel(m[0]);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].get(), m[2]);
}

TEST_F(LU3DCanvas, OnlyGeometryOrMatrixChangesSortTheScene)
{
    CMarkingCanvas canvas(wxSize(8, 8));
    wxLU3DModel* a = AddSquare(canvas, 0, 0, 2, kRed, 10.0f);
    wxLU3DModel* b = AddSquare(canvas, 0, 0, 2, kRed, 5.0f);
    canvas.ModifyWorld();
    auto& children = canvas.GetRootModel()->GetChildModelArray();
    const wxLU3DModel* sortedFirst = children.front().get();
    std::swap(children.front(), children.back());

    canvas.MarkTextureChanged(a);
    canvas.ModifyWorld();
    EXPECT_NE(children.front().get(), sortedFirst) << "a texture-only flush sorted";
    canvas.MarkGeometryChanged(b);
    canvas.ModifyWorld();
    EXPECT_EQ(children.front().get(), sortedFirst);
    std::swap(children.front(), children.back());
    canvas.SetModelPosition(a, wxLU3DVector(0, 0, 0));
    canvas.ModifyWorld();
    EXPECT_EQ(children.front().get(), sortedFirst);
}

TEST_F(LU3DCanvas, EllipseHas180PointsCounterClockwiseFromAngleZero)
{
    wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
    wxLU3DModel* ellipse = canvas.AddEllipseModel(10.0f, 20.0f, 100.0f, 50.0f, 3.0f);
    ASSERT_TRUE(ellipse);
    const auto& primitives = ellipse->GetShapeArray().front()->GetPrimitiveArray();
    ASSERT_EQ(primitives.size(), 1u);
    const auto& vertices = primitives.front()->GetVertexArray();
    ASSERT_EQ(vertices.size(), std::size_t(wxLU3DCanvas::ELLIPSE_VERTEX_POINT_NUM));
    const wxLU3DVector& first = *vertices.front()->GetPosition();
    EXPECT_FLOAT_EQ(first.X(), 110.0f);
    EXPECT_FLOAT_EQ(first.Y(), 45.0f);
    EXPECT_FLOAT_EQ(first.Z(), 3.0f);
    EXPECT_GT(vertices[1]->GetPosition()->Y(), first.Y());
    EXPECT_FLOAT_EQ(vertices[45]->GetPosition()->Y(), 70.0f);  // a quarter turn: the bottom
    for (const auto& vertex : vertices) {
        const float u = (vertex->GetPosition()->X() - 60.0f) / 50.0f;
        const float v = (vertex->GetPosition()->Y() - 45.0f) / 25.0f;
        EXPECT_NEAR(u * u + v * v, 1.0f, 1e-5f);
    }
}

TEST_F(LU3DCanvas, CanvasWithoutOperatorIgnoresEveryGLOperation)
{
    CGLTestContext gl(4, 4);
    REQUIRE_GL(gl);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    wxLU3DCanvas canvas;
    canvas.Initialize();
    canvas.Draw(true);
    canvas.ModifyWorld();
    canvas.ChangeViewSize(wxSize(4, 4));
    canvas.ResetWorld();
    EXPECT_EQ(canvas.GetRootModel(), nullptr);
    EXPECT_FALSE(canvas.GetWorld());
    EXPECT_EQ(canvas.AddPolygonModel(wxLU3DVector(), wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0)), nullptr);
    EXPECT_EQ(canvas.AddBillboardModel(Solid(2, 2, 0, 0, 0), 0, 0, false), nullptr);
    wxLU3DModel loose;
    canvas.RemoveModel(&loose);
    canvas.SetModelColor(nullptr, kRed);
    EXPECT_EQ(gl.Pixel(1, 1), Rgba(255, 0, 0));
}

TEST_F(LU3DCanvas, HitRectIsAPointTestAt1x1AndWholeOnlyRefusesCrossing)
{
    // A 100 × 100 view centred on the origin: window pixel (x, y) shows scene (x − 50, y − 50).
    wxLU3DGLRasterCanvas canvas(wxSize(100, 100));
    wxLU3DModel* square = AddSquare(canvas, -10, -10, 20, kRed);
    canvas.ModifyWorld();

    struct SCase {
        const char* name;
        wxRect rect;
        bool wholeOnly;
        bool hit;
    };
    const SCase cases[] = {
        {"point on it", {50, 50, 1, 1}, false, true},
        {"point beside it", {20, 20, 1, 1}, false, false},
        {"empty rectangle is a point", {45, 45, 0, 0}, true, true},
        {"holds it wholly", {30, 30, 40, 40}, true, true},
        {"crossing it", {45, 45, 40, 40}, false, true},
        {"crossing it, whole only", {45, 45, 40, 40}, true, false},
        {"lying inside it", {45, 45, 5, 5}, false, true},
        {"a thin line through it", {50, 10, 1, 80}, false, true},
        {"beside it", {0, 0, 20, 20}, false, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(canvas.IsHitRect(c.rect, square, c.wholeOnly), c.hit) << c.name;
    EXPECT_EQ(canvas.GetHitModel(50, 50), square);
    canvas.HitTestOff(square);
    EXPECT_FALSE(canvas.IsHitRect(wxRect(30, 30, 40, 40), square, false));
}

TEST_F(LU3DCanvas, CircleMaskShowsContentInsideAndTheOutsideMatrixElsewhere)
{
    struct SCase {
        const char* name;
        wxLU3DMatrix outside;
        int outsideAlpha;
    };
    const SCase cases[] = {{"an eighth outside", wxLU3DMatrix::AlphaChanger(0.125f), 32},
                           {"nothing outside", wxLU3DMatrix::AlphaChanger(0.0f), 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxLU3DGLRasterCanvas canvas(wxSize(64, 64));
        // Farthest first: the mask, what it governs, then the model that closes it.
        wxLU3DModel* mask = canvas.AddEllipseModel(8, 8, 48, 48, 20);
        canvas.MaskOn(mask, wxLU3DMatrix(), c.outside, false);
        AddSquare(canvas, 0, 0, 64, kRed, 10);
        wxLU3DModel* clear = canvas.AddMaskClearModel(mask);
        ASSERT_TRUE(clear);
        EXPECT_EQ(clear->GetShapeArray().front()->GetStencilKind(), wxLU3DShape::STENCIL_MASK_CLEAR);
        EXPECT_EQ(mask->GetShapeArray().front()->GetStencilKind(), wxLU3DShape::STENCIL_MASK);
        EXPECT_FALSE(clear->IsAvailableHitTest());
        canvas.ModifyWorld();

        const wxImage image = Render(canvas, true);
        ASSERT_TRUE(image.IsOk());
        SaveImagePicture(image, c.outsideAlpha ? "mask-eighth" : "mask-nothing");
        EXPECT_EQ(ImagePixel(image, 32, 32), Rgba(255, 0, 0, 255));
        EXPECT_EQ(ImagePixel(image, 12, 32), Rgba(255, 0, 0, 255));
        EXPECT_NEAR(image.GetAlpha(2, 2), c.outsideAlpha, 1);
        EXPECT_NEAR(image.GetAlpha(60, 32), c.outsideAlpha, 1);
        if (c.outsideAlpha) {
            EXPECT_EQ(image.GetRed(2, 2), 255);
        }
    }
}

TEST_F(LU3DCanvas, ClearModelOfAMaskSharesItsChildWhoseShapesBecomeClearing)
{
    wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
    wxLU3DModel* mask = AddSquare(canvas, 0, 0, 4, kRed);
    wxLU3DModel* child = AddChildSquare(mask, 1, 1, 2);
    canvas.MaskOn(mask, wxLU3DMatrix(), wxLU3DMatrix(), true);
    const auto childShapeBefore = child->GetShapeArray().front();
    EXPECT_EQ(childShapeBefore->GetStencilKind(), wxLU3DShape::STENCIL_MERGED_MASK);

    wxLU3DModel* clear = canvas.AddMaskClearModel(mask);
    ASSERT_TRUE(clear);
    ASSERT_EQ(clear->GetChildModelArray().size(), 1u);
    EXPECT_EQ(clear->GetChildModelArray().front().get(), child);
    EXPECT_NE(child->GetShapeArray().front(), childShapeBefore);
    EXPECT_EQ(child->GetShapeArray().front()->GetStencilKind(), wxLU3DShape::STENCIL_MERGED_MASK_CLEAR);
    EXPECT_EQ(child->GetShapeArray().front()->GetControledModel(), child);
    EXPECT_EQ(mask->GetShapeArray().front()->GetStencilKind(), wxLU3DShape::STENCIL_MERGED_MASK);

    // A model that is no mask gives a plain copy at the identity.
    wxLU3DModel* plain = AddSquare(canvas, 0, 0, 2, kRed);
    canvas.SetModelPosition(plain, wxLU3DVector(3, 3, 0));
    wxLU3DModel* again = canvas.AddMaskClearModel(plain);
    EXPECT_EQ(again->GetShapeArray().front()->GetStencilKind(), wxLU3DShape::STENCIL_NORMAL);
    EXPECT_TRUE(again->GetLocalMatrix().IsIdentity());
    EXPECT_EQ(canvas.AddMaskClearModel(nullptr), nullptr);
}

// Drawn from display lists or immediately (vertices placed on the processor, switches made
// when needed), the picture is the same to the byte.
TEST_F(LU3DCanvas, ARasterCanvasCompilesNoListsAndDrawsWhatACompilingOneDraws)
{
    wxImage images[2];
    for (bool compile : {false, true}) {
        SCOPED_TRACE(compile ? "compiling" : "default");
        wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
        EXPECT_FALSE(canvas.CompilesLists());
        canvas.SetCompilesLists(compile);
        canvas.SetBackColor(kBlack);
        wxLU3DModel* square = AddSquare(canvas, 1, 1, 4, kRed);
        wxLU3DModel* picture = canvas.AddBillboardModel(Solid(3, 3, 0, 0, 200), 0, 0, false);
        canvas.SetModelPosition(picture, wxLU3DVector(5, 5, 1));
        // A translucent picture over both, and a square again after it: blending goes on and
        // off between models.
        wxLU3DModel* glass = canvas.AddBillboardModel(PatternImage(4, 4, true), 0, 0, false);
        canvas.SetModelPosition(glass, wxLU3DVector(3.5f, 2, 0.5f));
        AddSquare(canvas, 0, 6, 2, kRed, 0.25f);
        canvas.ModifyWorld();
        EXPECT_EQ(compile, square->GetShapeArray().front()->GetDisplayList() != 0u);
        EXPECT_NE(FirstTexture(picture)->GetGLName(), 0u);
        images[compile] = Render(canvas);
        ASSERT_TRUE(images[compile].IsOk());
    }
    EXPECT_EQ(ImagePixel(images[0], 2, 2), Rgba(255, 0, 0));
    EXPECT_EQ(ImagePixel(images[0], 6, 6), Rgba(0, 0, 200));
    EXPECT_EQ(0, std::memcmp(images[0].GetData(), images[1].GetData(), 8 * 8 * 3));
}

// A shape leaves the shading mode and blending as they were where they make no difference
// (one-coloured flat primitives, exactly opaque ones): the picture is byte for byte the one
// drawn with every state set. The scene changes both between shapes in every way: a smooth
// gradient, flat strips and fans in one colour and in several, translucent and textured
// primitives, a translucent frame outline after an opaque square, and a mask's outside.
TEST_F(LU3DCanvas, ShapesLeavingStatesAsTheyWereDrawWhatSettingThemDraws)
{
    const wxLU3DColor green(0.1f, 0.8f, 0.2f, 1.0f), glass(0.2f, 0.3f, 0.9f, 0.5f);
    const auto points = [](std::initializer_list<std::pair<float, float>> xy, float z) {
        wxLU3DCanvas::PointArray array;
        for (const auto& [x, y] : xy)
            array.push_back(std::make_shared<wxLU3DVector>(x, y, z));
        return array;
    };
    const auto scene = [&](wxLU3DGLRasterCanvas& canvas) {
        canvas.SetBackColor(kBlack);
        float z = 30.0f;  // farthest first
        const auto next = [&z] { return z -= 1.0f; };
        wxLU3DModel* oval = canvas.AddEllipseModel(2.5f, 3.25f, 30, 20, next());
        canvas.SetModelGradationColor(oval, 0, wxLU3DVector(2.5f, 3, 0), kRed, wxLU3DVector(32.5f, 23, 0), green);
        AddSquare(canvas, 20.5f, 10.25f, 9, kRed, next());
        wxLU3DModel* strip = canvas.AddQuadStripModel(
            points({{1.5f, 25}, {1.5f, 31}, {9.25f, 24}, {9.25f, 32}, {17, 25.5f}, {17, 30}}, next()));
        canvas.SetModelColor(strip, green);
        wxLU3DModel* fan =
            canvas.AddTriangleFanModel(points({{36, 36}, {44, 30}, {46, 38}, {40, 46}, {30, 44}}, next()));
        canvas.SetModelColor(fan, kRed);
        // A strip whose faces differ in colour stays flat.
        wxLU3DModel* striped = canvas.AddTriangleStripModel(
            points({{24, 34}, {24, 44}, {28.5f, 33}, {29, 45}, {34, 34}, {33.5f, 46}}, next()));
        canvas.SetModelColor(striped, green);
        auto& vertices = striped->GetShapeArray().front()->GetPrimitiveArray().front()->GetVertexArray();
        vertices[3]->SetColor(kRed);
        vertices[4]->SetColor(wxLU3DColor(0.9f, 0.9f, 0.1f, 1.0f));
        AddSquare(canvas, 12.75f, 14.5f, 10, glass, next());
        AddSquare(canvas, 40.5f, 2.5f, 6, green, next());
        wxLU3DModel* framed = AddSquare(canvas, 38.25f, 12.5f, 8, kRed, next());
        canvas.SetFrameForPolygonModel(framed, glass, 3.0f, 1, 0xFFFF);
        wxLU3DModel* picture = canvas.AddBillboardModel(PatternImage(5, 5, true), 0, 0, false);
        canvas.SetModelPosition(picture, wxLU3DVector(6.5f, 8.5f, next()));
        wxLU3DModel* opaquePicture = canvas.AddBillboardModel(Solid(6, 4, 200, 120, 40), 0, 0, false);
        canvas.SetModelPosition(opaquePicture, wxLU3DVector(26.5f, 2.5f, next()));
        AddSquare(canvas, 29.25f, 4.5f, 3, green, next());
        wxLU3DModel* mask = AddSquare(canvas, 0, 36, 20, kRed, next());
        canvas.MaskOn(mask, wxLU3DMatrix(), wxLU3DMatrix::AlphaChanger(0.125f), false);
        AddSquare(canvas, 4, 32, 20, green, next());
        wxLU3DModel* clear = canvas.AddMaskClearModel(mask);
        canvas.SetModelPosition(clear, wxLU3DVector(0, 0, next()));
        AddSquare(canvas, 8.5f, 40.5f, 4, kRed, next());
        canvas.ModifyWorld();
    };
    wxImage images[2];
    for (bool always : {true, false}) {
        SCOPED_TRACE(always ? "every state set" : "states left as they were");
        wxLU3DShape::SetStatesAlwaysSetForTest(always);
        wxLU3DGLRasterCanvas canvas(wxSize(48, 48));
        scene(canvas);
        images[always] = Render(canvas, true);
        wxLU3DShape::SetStatesAlwaysSetForTest(false);
        ASSERT_TRUE(images[always].IsOk());
    }
    SaveImagePicture(images[false], "states-left");
    EXPECT_EQ(ImagePixel(images[false], 24, 12), Rgba(255, 0, 0, 255)) << "the opaque square";
    EXPECT_EQ(0, std::memcmp(images[0].GetData(), images[1].GetData(), 48 * 48 * 3));
    EXPECT_EQ(0, std::memcmp(images[0].GetAlpha(), images[1].GetAlpha(), 48 * 48));
}

// The canvas keeps each model's depth key between flushes; after every kind of change its
// order is the one the plain sort gives the models as they stand, ties included, also once
// the camera has moved.
TEST_F(LU3DCanvas, TheSortWithKeptKeysOrdersAsThePlainSortAfterEveryChange)
{
    wxLU3DGLRasterCanvas canvas(wxSize(16, 16));
    std::vector<wxLU3DModel*> models;
    for (int k = 0; k < 40; ++k)
        models.push_back(AddSquare(canvas, float(k % 8), float(k / 8), 2, kRed, float((k * 7) % 13)));
    auto& children = canvas.GetWorld()->GetModel()->GetChildModelArray();
    const auto step = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        change();
        std::vector<std::shared_ptr<wxLU3DModel>> plain = children;  // the order before the flush
        canvas.ModifyWorld();
        SortFartherFirst<wxLU3DModel, &wxLU3DModel::GetModelPosition>(plain, canvas.GetCamera().get());
        EXPECT_TRUE(plain == children);
    };
    step("first flush", [] {});
    step("moves", [&] {
        canvas.SetModelPosition(models[3], wxLU3DVector(1, 1, 12.5f));
        canvas.SetModelPosition(models[17], wxLU3DVector(1, 1, -3));
        canvas.SetModelPosition(models[30], wxLU3DVector(1, 1, 6));  // a tie
    });
    step("new models and a recoloured one", [&] {
        models.push_back(AddSquare(canvas, 0, 0, 3, kBlack, 4.5f));
        models.push_back(AddSquare(canvas, 0, 0, 3, kBlack, 20));
        canvas.SetModelColor(models[5], kBlack);
    });
    step("a removal and a move", [&] {
        canvas.RemoveModel(models[8]);
        canvas.SetModelPosition(models[9], wxLU3DVector(0, 0, 7));
    });
    const std::vector<std::shared_ptr<wxLU3DModel>> before = children;
    step("the camera moved in among the models", [&] {
        wxLU3DMatrix view;
        view.LoadTranslate(wxLU3DVector(0, 0, 6));
        canvas.GetCamera()->SetViewMatrix(view);
        canvas.SetModelPosition(models[1], wxLU3DVector(0, 0, 0));
    });
    const wxLU3DViewDepth depth(canvas.GetCamera().get());
    std::vector<float> keys;
    for (const auto& child : children)
        keys.push_back(depth.Key(child->GetModelPosition(true)));
    EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend())) << "farthest from the new view first";
    EXPECT_FALSE(before == children) << "the order changed with the view";
}

TEST_F(LU3DCanvas, DestroyingACanvasLeavesAnotherContextsNamesAlone)
{
    auto first = std::make_unique<wxLU3DGLRasterCanvas>(wxSize(8, 8));
    wxLU3DGLRasterCanvas second(wxSize(8, 8));
    first->SetBackColor(kBlack);
    second.SetBackColor(kBlack);
    first->SetCompilesLists(true);  // lists of their own too, numbered alike
    second.SetCompilesLists(true);
    wxLU3DModel* a = first->AddBillboardModel(Solid(8, 8, 0, 200, 0), 0, 0, false);
    wxLU3DModel* b = second.AddBillboardModel(Solid(8, 8, 0, 0, 200), 0, 0, false);
    first->ModifyWorld();
    second.ModifyWorld();
    // Each context numbers its names alike: a deletion in the wrong one would hit the other's.
    ASSERT_NE(FirstTexture(a)->GetGLName(), 0u);
    ASSERT_EQ(FirstTexture(a)->GetGLName(), FirstTexture(b)->GetGLName());
    ASSERT_EQ(a->GetShapeArray().front()->GetDisplayList(), b->GetShapeArray().front()->GetDisplayList());

    // The second canvas's context is current when the first goes.
    ASSERT_TRUE(second.GetOperator()->SetCurrent());
    first.reset();
    const wxImage image = Render(second);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(ImagePixel(image, 4, 4), Rgba(0, 0, 200));
}

// A canvas that keeps what its first models drew starts later draws from that copy while those
// models come first unchanged, and draws them again once one of them changes through the
// canvas or goes, or the background changes: every picture is the one a canvas that keeps
// nothing draws of the same scene.
TEST_F(LU3DCanvas, AKeptUnderlayIsUsedWhileItsModelsStandAndDrawnAgainOnceOneChanges)
{
    // Sixteen squares at the back, each of its own colour, and one in front over four of them.
    struct SScene {
        wxLU3DGLRasterCanvas canvas{wxSize(32, 32)};
        std::vector<wxLU3DModel*> back;
        wxLU3DModel* front = nullptr;

        explicit SScene(bool keeps)
        {
            canvas.SetKeepsUnderlay(keeps);
            for (int i = 0; i < 16; ++i)
                back.push_back(AddSquare(canvas, float(i % 4 * 8), float(i / 4 * 8), 8.0f,
                                         wxLU3DColor(i / 16.0f, 0.5f, 1.0f - i / 16.0f, 1.0f), 100.0f + float(i)));
            front = AddSquare(canvas, 4, 4, 12, kBlack, 1.0f);
            canvas.ModifyWorld();
        }
    };
    const auto samePixels = [](const wxImage& a, const wxImage& b) {
        return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), std::size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
    };
    // The draws before the change: the first draws all, the second keeps a copy of all, the
    // third starts from it. After the change, two draws more, and the draws that started from
    // a copy by then.
    const struct {
        const char* what;
        std::function<void(SScene&)> change;
        int reuses;
    } cases[] = {
        {"nothing changed", [](SScene&) {}, 3},
        // The copy of all is drawn again without the front square, and used by the next draw.
        {"the front square moved", [](SScene& s) { s.canvas.SetModelPosition(s.front, wxLU3DVector(9, 9, 0)); }, 2},
        {"another background", [](SScene& s) { s.canvas.SetBackColor(kRed); }, 2},
        // Fewer than sixteen squares stand before the changed one: nothing is kept, the next
        // draw keeps a copy again.
        {"a back square recoloured", [](SScene& s) { s.canvas.SetModelColor(s.back[5], kRed); }, 1},
        {"a back square moved", [](SScene& s) { s.canvas.SetModelPosition(s.back[0], wxLU3DVector(2, 2, 0)); }, 1},
        {"a back square removed", [](SScene& s) { s.canvas.RemoveModel(s.back[3]); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SScene keeping(true), plain(false);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(samePixels(Render(keeping.canvas), Render(plain.canvas))) << "draw " << i;
        ASSERT_EQ(keeping.canvas.GetUnderlayReuses(), 1);
        c.change(keeping);
        c.change(plain);
        keeping.canvas.ModifyWorld();
        plain.canvas.ModifyWorld();
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(samePixels(Render(keeping.canvas), Render(plain.canvas))) << "draw " << i << " after";
        EXPECT_EQ(keeping.canvas.GetUnderlayReuses(), c.reuses);
        EXPECT_EQ(plain.canvas.GetUnderlayReuses(), 0);
    }
}

}  // namespace lu3_d_canvas_test
