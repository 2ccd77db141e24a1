// Model trees of the 3D engine: world matrices flushed from the parent, drawing order, hit tests
// over shapes and children, and depth sorting, also of positions that are not numbers.

#include "render3d/LU3DModel.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DWorld.h"

#include "Render3DAsserts.h"
#include "SceneFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace lu3_d_model_test {

namespace {

wxLU3DMatrix Translation(float x, float y, float z)
{
    wxLU3DMatrix m;
    m.LoadTranslate(wxLU3DVector(x, y, z));
    return m;
}

std::shared_ptr<CFakeShape> ShapeAt(const std::string& tag, const wxLU3DVector& position,
                                    std::vector<std::string>* log = nullptr)
{
    auto shape = std::make_shared<CFakeShape>(tag, log);
    shape->position = position;
    return shape;
}

std::shared_ptr<CFakeShape> HitAt(const std::string& tag, float distance, std::vector<std::string>* log = nullptr)
{
    auto shape = std::make_shared<CFakeShape>(tag, log);
    shape->hitPoint = wxLU3DVector(0.0f, 0.0f, -distance);
    return shape;
}

// What the ray from the origin along -z finds under model.
struct SHit {
    bool hit = false;
    wxLU3DVector point{7.0f, 7.0f, 7.0f};
    wxLU3DPrimitive* primitive = nullptr;
    wxLU3DShape* shape = nullptr;
    wxLU3DModel* model = nullptr;
};

SHit PickTree(wxLU3DModel& model)
{
    SHit r;
    r.hit =
        model.HitTestWithChild(wxLU3DVector(), wxLU3DVector(0.0f, 0.0f, -1.0f), r.point, r.primitive, r.shape, r.model);
    return r;
}

std::string TagOf(const wxLU3DShape* shape)
{
    const auto* fake = dynamic_cast<const CFakeShape*>(shape);
    return fake ? fake->Tag() : std::string("none");
}

}  // namespace

TEST(LU3DModel, WorldMatricesFollowTheParentOnlyWhenFlushed)
{
    wxLU3DWorld world;
    auto parent = AddModel(&world, nullptr);
    auto child = AddModel(&world, parent.get());
    auto grandchild = AddModel(&world, child.get());
    parent->SetLocalMatrix(Translation(10.0f, 0.0f, 0.0f));
    child->SetLocalMatrix(Translation(0.0f, 5.0f, 0.0f));
    grandchild->SetLocalMatrix(Translation(0.0f, 0.0f, 2.0f));
    EXPECT_TRUE(child->GetWorldMatrix().IsIdentity());

    parent->ModifyWorldMatrixWithChild();
    EXPECT_TRUE(MatrixNear(parent->GetWorldMatrix(), Translation(10.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(MatrixNear(child->GetWorldMatrix(), Translation(10.0f, 5.0f, 0.0f)));
    EXPECT_TRUE(MatrixNear(grandchild->GetWorldMatrix(), Translation(10.0f, 5.0f, 2.0f)));

    // Changing a local matrix alone recomputes nothing.
    parent->SetLocalMatrix(Translation(-3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(MatrixNear(parent->GetWorldMatrix(), Translation(10.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(MatrixNear(child->GetWorldMatrix(), Translation(10.0f, 5.0f, 0.0f)));

    // Flushing the child alone reads the parent's stale world matrix.
    child->ModifyWorldMatrix();
    EXPECT_TRUE(MatrixNear(child->GetWorldMatrix(), Translation(10.0f, 5.0f, 0.0f)));
    EXPECT_TRUE(MatrixNear(grandchild->GetWorldMatrix(), Translation(10.0f, 5.0f, 2.0f)));

    // The local matrix comes after the parent's: a turn of the parent turns the child's offset.
    wxLU3DMatrix quarterTurn;
    quarterTurn.LoadRotate(static_cast<float>(M_PI / 2), wxLU3DVector(0.0f, 0.0f, 1.0f));
    parent->SetLocalMatrix(quarterTurn);
    parent->ModifyWorldMatrixWithChild();
    EXPECT_TRUE(PointNear(child->GetWorldMatrix() * wxLU3DVector(), wxLU3DVector(-5.0f, 0.0f, 0.0f), 1e-5));
}

// Models without a world are skipped, but their subtrees are not; world matrices are
// absolute, so every model is drawn on its own.
TEST(LU3DModel, DrawingVisitsShapesInOrderAndSkipsModelsWithoutWorld)
{
    std::vector<std::string> log;
    wxLU3DWorld world;
    auto root = AddModel(nullptr, nullptr, std::make_shared<CFakeShape>("root", &log));
    auto first = AddModel(&world, root.get(), std::make_shared<CFakeShape>("first.a", &log));
    first->GetShapeArray().push_back(std::make_shared<CFakeShape>("first.b", &log));
    AddModel(&world, first.get(), std::make_shared<CFakeShape>("first.child", &log));
    AddModel(&world, root.get(), std::make_shared<CFakeShape>("second", &log));

    root->DrawForGLWithChild(false);
    EXPECT_EQ(log, (std::vector<std::string>{"draw first.a", "draw first.b", "draw first.child", "draw second"}));

    log.clear();
    root->DrawForGL(true);
    EXPECT_TRUE(log.empty());
}

// Flushing compiled drawing and textures reaches the model and its direct children only.
TEST(LU3DModel, FlushingReachesDirectChildrenOnly)
{
    std::vector<std::string> log;
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr, std::make_shared<CFakeShape>("root", &log));
    auto child = AddModel(&world, root.get(), std::make_shared<CFakeShape>("child", &log));
    AddModel(&world, child.get(), std::make_shared<CFakeShape>("grandchild", &log));

    root->ModifyForGLWithChild();
    root->ModifyTextureForGLWithChild();
    EXPECT_EQ(log, (std::vector<std::string>{"list root", "list child", "texture root", "texture child"}));
}

// The topmost shape wins, not the nearest one.
TEST(LU3DModel, HitTestReportsTheLastShapeHit)
{
    wxLU3DModel model;
    auto below = HitAt("below", 1.0f);
    auto above = HitAt("above", 8.0f);
    auto missed = std::make_shared<CFakeShape>("missed");
    model.GetShapeArray() = {below, above, missed};

    wxLU3DVector point(7.0f, 7.0f, 7.0f);
    wxLU3DPrimitive* primitive = nullptr;
    wxLU3DShape* shape = nullptr;
    ASSERT_TRUE(model.HitTest(wxLU3DVector(), wxLU3DVector(0.0f, 0.0f, -1.0f), point, primitive, shape));
    EXPECT_EQ(shape, above.get());
    EXPECT_EQ(primitive, above->Primitive());
    EXPECT_TRUE(PointNear(point, wxLU3DVector(0.0f, 0.0f, -8.0f)));

    // Switched off, the model is never hit and the out arguments stay as they were.
    model.DisableHitTest();
    wxLU3DVector untouched(7.0f, 7.0f, 7.0f);
    wxLU3DShape* noShape = nullptr;
    wxLU3DPrimitive* noPrimitive = nullptr;
    EXPECT_FALSE(model.HitTest(wxLU3DVector(), wxLU3DVector(0.0f, 0.0f, -1.0f), untouched, noPrimitive, noShape));
    EXPECT_TRUE(PointNear(untouched, wxLU3DVector(7.0f, 7.0f, 7.0f)));
    EXPECT_EQ(noShape, nullptr);
    EXPECT_FALSE(model.EnableHitTest().DisableHitTest().IsAvailableHitTest());
}

// A child hit replaces the parent's only when strictly nearer the ray's origin.
TEST(LU3DModel, TreeHitTestPrefersTheParentUnlessTheChildIsNearer)
{
    struct SCase {
        float childDistance;
        const char* expectedShape;
    };
    for (const SCase c : {SCase{5.0f, "parent"}, SCase{4.9f, "child"}, SCase{6.0f, "parent"}}) {
        SCOPED_TRACE(c.childDistance);
        wxLU3DWorld world;
        auto parent = AddModel(&world, nullptr, HitAt("parent", 5.0f));
        auto child = AddModel(&world, parent.get(), HitAt("child", c.childDistance));
        const SHit r = PickTree(*parent);
        ASSERT_TRUE(r.hit);
        EXPECT_EQ(TagOf(r.shape), c.expectedShape);
        EXPECT_EQ(r.model, std::string(c.expectedShape) == "child" ? child.get() : parent.get());
    }
}

// Children are asked from the last to the first; the first that hits decides, switched-off
// children are skipped with their whole subtree, and a model that is off itself still lets
// its children be hit.
TEST(LU3DModel, TreeHitTestTakesTheTopmostChildThatIsOn)
{
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr);
    auto bottom = AddModel(&world, root.get(), HitAt("bottom", 1.0f));
    auto middle = AddModel(&world, root.get(), HitAt("middle", 3.0f));
    auto top = AddModel(&world, root.get());
    auto hidden = AddModel(&world, top.get(), HitAt("hidden", 0.5f));

    // The top child's subtree hits first.
    SHit r = PickTree(*root);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.model, hidden.get());

    // Switched off, the top child takes its subtree with it; the middle child is next, even
    // though the bottom one is nearer.
    top->DisableHitTest();
    r = PickTree(*root);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.model, middle.get());
    EXPECT_EQ(TagOf(r.shape), "middle");

    // Asked directly, a switched-off model still lets its children be tested.
    r = PickTree(*top);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.model, hidden.get());

    // Nothing under the ray: false, out arguments untouched.
    wxLU3DModel empty;
    r = PickTree(empty);
    EXPECT_FALSE(r.hit);
    EXPECT_EQ(r.model, nullptr);
    EXPECT_TRUE(PointNear(r.point, wxLU3DVector(7.0f, 7.0f, 7.0f)));
    (void)bottom;
}

// The box test ignores the hit-test switch and reaches direct children only.
TEST(LU3DModel, BoxHitTestAsksShapesInOrderAndDirectChildren)
{
    std::vector<std::string> log;
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr, std::make_shared<CFakeShape>("root", &log));
    auto child = AddModel(&world, root.get(), std::make_shared<CFakeShape>("child.a", &log));
    auto childHit = std::make_shared<CFakeShape>("child.b", &log);
    childHit->quadHit = true;
    child->GetShapeArray().push_back(childHit);
    child->GetShapeArray().push_back(std::make_shared<CFakeShape>("child.c", &log));
    child->DisableHitTest();
    auto grandchildShape = std::make_shared<CFakeShape>("grandchild", &log);
    grandchildShape->quadHit = true;
    AddModel(&world, child.get(), grandchildShape);

    const wxLU3DVector q;
    EXPECT_TRUE(root->HitTestWithQuadWithChild(q, q, q, q));
    EXPECT_EQ(log, (std::vector<std::string>{"quad root", "quad child.a", "quad child.b"}));

    childHit->quadHit = false;
    log.clear();
    EXPECT_FALSE(root->HitTestWithQuadWithChild(q, q, q, q));
    EXPECT_EQ(log, (std::vector<std::string>{"quad root", "quad child.a", "quad child.b", "quad child.c"}));
}

TEST(LU3DModel, PlaneTestStopsAtTheDecidingAnswer)
{
    const wxLU3DVector p0;
    const wxLU3DVector n(0.0f, 0.0f, 1.0f);
    wxLU3DModel bare;
    EXPECT_TRUE(bare.IsPlaneInside(p0, n, true));
    EXPECT_FALSE(bare.IsPlaneInside(p0, n, false));

    std::vector<std::string> log;
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr, std::make_shared<CFakeShape>("a", &log));
    auto no = std::make_shared<CFakeShape>("b", &log);
    no->planeAnswer = false;
    root->GetShapeArray().push_back(no);
    root->GetShapeArray().push_back(std::make_shared<CFakeShape>("c", &log));
    EXPECT_FALSE(root->IsPlaneInside(p0, n, true));
    EXPECT_EQ(log, (std::vector<std::string>{"plane a", "plane b"}));
    log.clear();
    EXPECT_TRUE(root->IsPlaneInside(p0, n, false));
    EXPECT_EQ(log, (std::vector<std::string>{"plane a"}));

    // The subtree: the model's own answer first, then each child's subtree in order.
    auto child = AddModel(&world, root.get(), std::make_shared<CFakeShape>("child", &log));
    auto grandchild = std::make_shared<CFakeShape>("grandchild", &log);
    grandchild->planeAnswer = false;
    AddModel(&world, child.get(), grandchild);
    no->planeAnswer = true;
    log.clear();
    EXPECT_FALSE(root->IsPlaneInsideWithChild(p0, n, true));
    EXPECT_EQ(log, (std::vector<std::string>{"plane a", "plane b", "plane c", "plane child", "plane grandchild"}));
    log.clear();
    EXPECT_TRUE(child->IsPlaneInsideWithChild(p0, n, false));
    EXPECT_EQ(log, (std::vector<std::string>{"plane child"}));
}

TEST(LU3DModel, PositionsAverageShapesAndSubtrees)
{
    wxLU3DModel bare;
    EXPECT_TRUE(VectorNear(bare.GetModelPosition(true), wxLU3DVector()));
    EXPECT_TRUE(VectorNear(bare.GetModelPosition(false), wxLU3DVector()));

    wxLU3DWorld world;
    auto model = AddModel(&world, nullptr, ShapeAt("a", wxLU3DVector(2.0f, 0.0f, 0.0f)));
    model->GetShapeArray().push_back(ShapeAt("b", wxLU3DVector(4.0f, 6.0f, 0.0f)));
    EXPECT_TRUE(PointNear(model->GetModelPosition(true), wxLU3DVector(2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(PointNear(model->GetModelPosition(false), wxLU3DVector(3.0f, 3.0f, 0.0f)));
    EXPECT_TRUE(PointNear(model->GetModelPositionWithChild(false), wxLU3DVector(3.0f, 3.0f, 0.0f)));

    // A model without shapes counts as (0, 0, 0) beside its children.
    auto parent = AddModel(&world, nullptr);
    AddModel(&world, parent.get(), ShapeAt("child", wxLU3DVector(4.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(PointNear(parent->GetModelPositionWithChild(true), wxLU3DVector(2.0f, 0.0f, 0.0f)));

    // Each child contributes its own subtree's mean.
    auto grandparent = AddModel(&world, nullptr, ShapeAt("own", wxLU3DVector(1.0f, 0.0f, 0.0f)));
    grandparent->GetChildModelArray().push_back(parent);
    EXPECT_TRUE(PointNear(grandparent->GetModelPositionWithChild(true), wxLU3DVector(1.5f, 0.0f, 0.0f)));
}

// The camera looks from the origin along -z, so a model's distance from the view plane is
// -z of its first shape.
TEST(LU3DModel, DepthSortDrawsFartherModelsAndShapesFirst)
{
    const wxLU3DOrthoCamera camera;
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr, ShapeAt("near", wxLU3DVector(0.0f, 0.0f, -1.0f)));
    root->GetShapeArray().push_back(ShapeAt("far", wxLU3DVector(0.0f, 0.0f, -20.0f)));
    for (const float distance : {3.0f, 9.0f, 5.0f}) {
        auto child =
            AddModel(&world, root.get(), ShapeAt(std::to_string(int(distance)), wxLU3DVector(0.0f, 0.0f, -distance)));
        // Each child's own shapes are sorted as well.
        child->GetShapeArray().push_back(ShapeAt("deep", wxLU3DVector(0.0f, 0.0f, -100.0f)));
    }

    root->SortDepthWithChild(&camera);

    std::vector<std::string> order;
    for (const auto& shape : root->GetShapeArray())
        order.push_back(TagOf(shape.get()));
    for (const auto& child : root->GetChildModelArray())
        order.push_back(TagOf(child->GetShapeArray().front().get()));
    EXPECT_EQ(order, (std::vector<std::string>{"far", "near", "deep", "deep", "deep"}));

    // After the children's own sort their first shapes are the deep ones, but the children
    // were ordered by their first shapes before that: 9, 5, 3.
    std::vector<std::string> childOrder;
    for (const auto& child : root->GetChildModelArray())
        childOrder.push_back(TagOf(child->GetShapeArray().back().get()));
    EXPECT_EQ(childOrder, (std::vector<std::string>{"9", "5", "3"}));
}

// A sort must stay within its range whatever the positions are: positions that are not
// numbers go to the end, and without a camera nothing is out of order.
TEST(LU3DModel, DepthSortCopesWithPositionsThatAreNotNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const wxLU3DOrthoCamera camera;
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr);
    for (int k = 0; k < 40; ++k) {
        const float z = (k % 3 == 0) ? nan : -static_cast<float>(k);
        AddModel(&world, root.get(), ShapeAt("m", wxLU3DVector(0.0f, 0.0f, z)));
    }
    root->SortDepth(nullptr);
    root->SortDepthWithChild(nullptr);
    ASSERT_EQ(root->GetChildModelArray().size(), 40u);

    root->SortDepthWithChild(&camera);
    const auto& children = root->GetChildModelArray();
    float previous = std::numeric_limits<float>::infinity();
    bool inNaNs = false;
    for (const auto& child : children) {
        const float z = child->GetModelPosition(true).Z();
        if (std::isnan(z)) {
            inNaNs = true;
            continue;
        }
        EXPECT_FALSE(inNaNs) << "a number after a NaN";
        EXPECT_LE(-z, previous);
        previous = -z;
    }
}

// The keyed sort gives exactly the order std::sort gives with the plain comparison, equal
// keys included: a row already farther first keeps its order, and a row with ties (long
// enough that the sort partitions rather than inserts) goes where the sort puts it.
TEST(LU3DModel, DepthSortOrdersAsTheSortWithThePlainComparison)
{
    struct SItem {
        float z;
        int id;
        wxLU3DVector Position(bool) { return wxLU3DVector(0.0f, 0.0f, z); }
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> farFirst, nearFirst, tiedInOrder, tiedMixed, withNaN;
    for (int k = 0; k < 40; ++k) {
        farFirst.push_back(-40.0f + k);
        nearFirst.push_back(-static_cast<float>(k));
        tiedInOrder.push_back(-40.0f + static_cast<float>(k / 4));
        tiedMixed.push_back(static_cast<float>((k * 7) % 5));
        withNaN.push_back(k % 9 == 4 ? nan : -40.0f + k);
    }
    const std::vector<float> rows[] = {farFirst, nearFirst, tiedInOrder, tiedMixed, withNaN, {-2.0f, -1.0f}, {3.0f}};
    const wxLU3DOrthoCamera camera;
    for (const std::vector<float>& row : rows) {
        std::vector<std::shared_ptr<SItem>> keyed, plain;
        for (std::size_t k = 0; k < row.size(); ++k) {
            keyed.push_back(std::make_shared<SItem>(SItem{row[k], int(k)}));
            plain.push_back(keyed.back());
        }
        SortFartherFirst<SItem, &SItem::Position>(keyed, &camera);
        std::sort(plain.begin(), plain.end(), wxLU3DFartherFirst<SItem, &SItem::Position>(&camera));
        std::vector<int> keyedIds, plainIds;
        for (std::size_t k = 0; k < row.size(); ++k) {
            keyedIds.push_back(keyed[k]->id);
            plainIds.push_back(plain[k]->id);
        }
        EXPECT_EQ(keyedIds, plainIds) << "row of " << row.size() << " starting " << row.front();
    }
}

// Copies share shapes and children and take every field but the name and the line values.
TEST(LU3DModel, CopiesShareContentAndStartWithNewLineValues)
{
    wxLU3DWorld world;
    wxLU3DModel parent;
    wxLU3DModel source(&world, &parent);
    source.SetName(L"row");
    source.SetFlag(0x8);
    source.SetCustomData(3);
    source.SetLocalMatrix(Translation(1.0f, 2.0f, 3.0f));
    source.ModifyWorldMatrix();
    source.DisableHitTest();
    source.SetLineThickness(6.0f);
    source.SetFreeLine(true);
    source.SetLineScale(2.0f);
    source.GetShapeArray().push_back(std::make_shared<CFakeShape>("shape"));
    source.GetChildModelArray().push_back(std::make_shared<wxLU3DModel>(&world, &source));

    const std::unique_ptr<wxLU3DModel> copy = source.Copy();
    EXPECT_TRUE(copy->GetName().empty());
    EXPECT_EQ(copy->GetFlag(), 0x8u);
    EXPECT_EQ(copy->GetCustomData(), 3);
    EXPECT_EQ(copy->GetControledWorld(), &world);
    EXPECT_EQ(copy->GetParentModel(), &parent);
    EXPECT_TRUE(MatrixNear(copy->GetLocalMatrix(), Translation(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(MatrixNear(copy->GetWorldMatrix(), Translation(1.0f, 2.0f, 3.0f)));
    EXPECT_FALSE(copy->IsAvailableHitTest());
    EXPECT_TRUE(copy->IsFreeLine());
    EXPECT_EQ(copy->GetLineThickness(), 1.0f);
    EXPECT_EQ(copy->GetLineScale(), 1.0f);
    EXPECT_EQ(copy->GetShapeArray(), source.GetShapeArray());
    EXPECT_EQ(copy->GetChildModelArray(), source.GetChildModelArray());

    wxLU3DModel target;
    target.SetName(L"kept");
    target.SetLineThickness(4.0f);
    target.SetLineScale(0.5f);
    target = source;
    EXPECT_EQ(target.GetName(), "kept");
    EXPECT_EQ(target.GetLineThickness(), 4.0f);
    EXPECT_EQ(target.GetLineScale(), 0.5f);
    EXPECT_EQ(target.GetCustomData(), 3);
    EXPECT_EQ(target.GetShapeArray(), source.GetShapeArray());
    EXPECT_EQ(&target.SetLineThickness(2.0f).SetControledWorld(nullptr).SetParentModel(nullptr), &target);
}

}  // namespace lu3_d_model_test
