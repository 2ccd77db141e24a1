/*
 * Carries matrices, drawing, picking and depth order through a tree of models. A new local matrix
 * takes effect once ModifyWorldMatrix has turned it into a world matrix, parents first, because
 * drawing reads the stored result. The order of the shape and child arrays is shared state: the
 * sorts rewrite it farthest first, drawing walks it forwards and hit tests walk it backwards, so
 * what is painted last is asked first. Noted depth keys spare work between sorts and hold until
 * they are forgotten.
 */
#include "render3d/LU3DModel.h"

#include "render3d/LU3DGLImmediate.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DWorld.h"

#include <GL/gl.h>

#include <algorithm>

wxLU3DModel::wxLU3DModel(wxLU3DWorld* world, wxLU3DModel* parent) : m_world(world), m_parent(parent) {}

// The depth key is left out too, so a copy starts without a noted one. The shared children keep
// their own parent pointer, so their world matrices go on following whichever model that names,
// not the copy.
wxLU3DModel::wxLU3DModel(const wxLU3DModel& other)
    : wxLU3DObject(other),
      wxLU3DCustomDataKeeper(other),
      m_world(other.m_world),
      m_localMatrix(other.m_localMatrix),
      m_shapes(other.m_shapes),
      m_parent(other.m_parent),
      m_children(other.m_children),
      m_hitTest(other.m_hitTest),
      m_freeLine(other.m_freeLine),
      m_worldMatrix(other.m_worldMatrix)
{
}

wxLU3DModel::~wxLU3DModel() = default;

wxLU3DModel& wxLU3DModel::operator=(const wxLU3DModel& other)
{
    wxLU3DObject::operator=(other);
    wxLU3DCustomDataKeeper::operator=(other);
    m_world = other.m_world;
    m_localMatrix = other.m_localMatrix;
    m_shapes = other.m_shapes;
    m_parent = other.m_parent;
    m_children = other.m_children;
    m_hitTest = other.m_hitTest;
    m_freeLine = other.m_freeLine;
    m_worldMatrix = other.m_worldMatrix;
    // The key belonged to the old shapes and place, so the next sort by noted keys has to work it
    // out again.
    m_depthKeyNoted = false;
    return *this;
}

wxLU3DModel& wxLU3DModel::SetLineThickness(float thickness)
{
    m_lineThickness = thickness;
    return *this;
}

wxLU3DModel& wxLU3DModel::SetControledWorld(wxLU3DWorld* world)
{
    m_world = world;
    return *this;
}

void wxLU3DModel::SetLocalMatrix(const wxLU3DMatrix& local)
{
    m_localMatrix = local;
}

wxLU3DModel& wxLU3DModel::SetParentModel(wxLU3DModel* parent)
{
    m_parent = parent;
    return *this;
}

void wxLU3DModel::ModifyWorldMatrix()
{
    // The local matrix acts first, then the parent's: a local shift of 2 along x under a parent
    // shifted by 10 gives m[12] = 12. The parent's world matrix is read as stored, so it must be
    // up to date already.
    m_worldMatrix = m_parent ? m_parent->GetWorldMatrix() * m_localMatrix : m_localMatrix;
}

void wxLU3DModel::ModifyWorldMatrixWithChild()
{
    // Has to come before the loop, since each child multiplies by the matrix stored here.
    ModifyWorldMatrix();
    for (const auto& child : m_children)
        child->ModifyWorldMatrixWithChild();
}

void wxLU3DModel::ModifyForGL()
{
    for (const auto& shape : m_shapes)
        shape->ModifyForGL();
}

void wxLU3DModel::ModifyForGLWithoutList()
{
    for (const auto& shape : m_shapes)
        shape->ModifyForGLWithoutList();
}

void wxLU3DModel::ModifyForGLWithChild()
{
    ModifyForGL();
    for (const auto& child : m_children)
        child->ModifyForGL();
}

void wxLU3DModel::ModifyTextureForGL()
{
    for (const auto& shape : m_shapes)
        shape->ModifyTextureForGL();
}

void wxLU3DModel::ModifyTextureForGLWithChild()
{
    ModifyTextureForGL();
    for (const auto& child : m_children)
        child->ModifyTextureForGL();
}

namespace {

// Whether the model's vertices may be placed on the processor (LU3DGLImmediate.h): drawing
// without display lists, an affine world matrix, and only unlit shapes (normals would need
// the matrix too).
bool PlacesVerticesItself(bool useList, const wxLU3DMatrix& world, const wxLU3DModel::ShapeArray& shapes)
{
    if (useList || !lu3dgl::InImmediateDraw())
        return false;
    const float* m = world.GetPointer();
    // These four form the bottom row. With (0, 0, 0, 1) a point's w stays 1, so no division by w
    // is needed after the transform. The test is exact; a matrix that is only nearly affine goes
    // through OpenGL's stack.
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f)
        return false;
    for (const auto& shape : shapes)
        if (!(shape->GetFlag() & wxLU3DShape::NoLighting))
            return false;
    return true;
}

}  // namespace

void wxLU3DModel::DrawForGL(bool useList)
{
    if (!m_world)
        return;
    // On both paths the world matrix is applied outside the shapes, so they are handed the
    // identity.
    const wxLU3DMatrix identity;
    if (PlacesVerticesItself(useList, m_worldMatrix, m_shapes)) {
        // A world matrix within 1e-5 of the identity counts as none, so a shift of 0.000005 is
        // dropped here.
        lu3dgl::SetVertexTransform(m_worldMatrix.IsIdentity() ? nullptr : m_worldMatrix.GetPointer());
        for (const auto& shape : m_shapes)
            shape->DrawForGL(useList, identity);
        // The transform outlasts the loop unless reset, and would otherwise still be set for
        // whatever is drawn next.
        lu3dgl::SetVertexTransform(nullptr);
        return;
    }
    // The world matrix is multiplied onto the current view, and the push and pop keep it from
    // piling up on the next model's. The mode stays GL_MODELVIEW afterwards.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(m_worldMatrix.GetPointer());
    for (const auto& shape : m_shapes)
        shape->DrawForGL(useList, identity);
    glPopMatrix();
}

void wxLU3DModel::DrawForGLWithChild(bool useList)
{
    DrawForGL(useList);
    for (const auto& child : m_children)
        child->DrawForGLWithChild(useList);
}

bool wxLU3DModel::HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                          wxLU3DPrimitive*& primitive, wxLU3DShape*& shape)
{
    if (!m_hitTest)
        return false;
    // Backwards, because the last shape drawn lies on top. Hits land in locals first, so a miss
    // leaves the caller's arguments alone.
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        wxLU3DVector hitPoint;
        wxLU3DPrimitive* hitPrimitive = nullptr;
        if ((*it)->HitTest(origin, direction, hitPoint, hitPrimitive)) {
            point = hitPoint;
            primitive = hitPrimitive;
            shape = it->get();
            return true;
        }
    }
    return false;
}

bool wxLU3DModel::HitTestWithChild(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                                   wxLU3DPrimitive*& primitive, wxLU3DShape*& shape, wxLU3DModel*& model)
{
    wxLU3DVector ownPoint;
    wxLU3DPrimitive* ownPrimitive = nullptr;
    wxLU3DShape* ownShape = nullptr;
    // With this model's own hit test off this is just a miss, and the children are still asked;
    // the switch cuts off a subtree only where the parent's loop skips it.
    const bool ownHit = HitTest(origin, direction, ownPoint, ownPrimitive, ownShape);

    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        wxLU3DModel& child = **it;
        if (!child.IsAvailableHitTest())
            continue;
        wxLU3DVector childPoint;
        wxLU3DPrimitive* childPrimitive = nullptr;
        wxLU3DShape* childShape = nullptr;
        wxLU3DModel* childModel = nullptr;
        if (!child.HitTestWithChild(origin, direction, childPoint, childPrimitive, childShape, childModel))
            continue;
        // Only the topmost child that is hit competes. With the own hit at distance 5 and that
        // child's at 6, the model wins and the search ends, even if a child lower in the array
        // were hit at 3. A tie also goes to the model.
        if (ownHit && !(childPoint.GetDistance2(origin) < ownPoint.GetDistance2(origin)))
            break;
        point = childPoint;
        primitive = childPrimitive;
        shape = childShape;
        model = childModel;
        return true;
    }

    if (!ownHit)
        return false;
    point = ownPoint;
    primitive = ownPrimitive;
    shape = ownShape;
    model = this;
    return true;
}

wxLU3DModel& wxLU3DModel::EnableHitTest()
{
    m_hitTest = true;
    return *this;
}

wxLU3DModel& wxLU3DModel::DisableHitTest()
{
    m_hitTest = false;
    return *this;
}

wxLU3DVector wxLU3DModel::GetModelPosition(bool first)
{
    if (m_shapes.empty())
        return wxLU3DVector();
    if (first)
        return m_shapes.front()->GetShapePosition(true);
    wxLU3DVector sum(0.0f, 0.0f, 0.0f);
    for (const auto& shape : m_shapes)
        sum += shape->GetShapePosition(false);
    return sum / static_cast<float>(m_shapes.size());
}

wxLU3DVector wxLU3DModel::GetModelPositionWithChild(bool first)
{
    if (m_children.empty())
        return GetModelPosition(first);
    // Without shapes the model's own share is the origin.
    wxLU3DVector sum = GetModelPosition(first);
    for (const auto& child : m_children)
        sum += child->GetModelPositionWithChild(first);
    // Each child counts once, however large its subtree: own position at x = 0 and children at 3
    // and 6 give 9 / 3 = 3.
    return sum / static_cast<float>(m_children.size() + 1);
}

// Reorders the array itself, so it also changes the drawing order, which shape a hit test finds
// first and what GetModelPosition(true) returns.
void wxLU3DModel::SortDepth(const wxLU3DCamera* camera)
{
    SortFartherFirst<wxLU3DShape, &wxLU3DShape::GetShapePosition>(m_shapes, camera);
}

void wxLU3DModel::SortDepthWithChild(const wxLU3DCamera* camera)
{
    SortDepth(camera);
    SortFartherFirst<wxLU3DModel, &wxLU3DModel::GetModelPosition>(m_children, camera);
    // Goes down only after the children are ordered, so each was placed by the shape that came
    // first before its own shapes were sorted.
    for (const auto& child : m_children)
        child->SortDepthWithChild(camera);
}

void wxLU3DModel::SortDepthWithChildByNotedKeys(const wxLU3DCamera* camera)
{
    // The parent worked this model's key out before its shapes were sorted, as the plain sort
    // does; once another shape comes first the next sort must work it out again.
    const wxLU3DShape* first = m_shapes.empty() ? nullptr : m_shapes.front().get();
    SortDepth(camera);
    if ((m_shapes.empty() ? nullptr : m_shapes.front().get()) != first)
        m_depthKeyNoted = false;
    // A single child needs no ordering, so no key is worked out for it.
    if (m_children.size() >= 2) {
        const wxLU3DViewDepth depth(camera);
        std::vector<float> keys;
        keys.reserve(m_children.size());
        for (const auto& child : m_children) {
            if (!child->m_depthKeyNoted) {
                // The key depends on the camera and the first shape's position. If either changes
                // while that shape stays first, nothing here notices, and the key must be
                // forgotten from outside.
                child->m_depthKey = depth.Key(child->GetModelPosition(true));
                child->m_depthKeyNoted = true;
            }
            // Keys run parallel to the children: keys[i] belongs to m_children[i] until the sort.
            keys.push_back(child->m_depthKey);
        }
        SortByKeysFartherFirst(m_children, keys);
    }
    for (const auto& child : m_children)
        child->SortDepthWithChildByNotedKeys(camera);
}

void wxLU3DModel::ForgetDepthKeysWithChild()
{
    // The model's own key goes as well; it is the parent's sort that reads it.
    m_depthKeyNoted = false;
    for (const auto& child : m_children)
        child->ForgetDepthKeysWithChild();
}

namespace {

// all: the first false answer decides, true when none does; otherwise the first true one,
// false when none does.
template <typename Range, typename Ask>
bool PlaneAnswer(const Range& range, bool all, Ask ask)
{
    for (const auto& entry : range)
        if (ask(*entry) != all)
            return !all;
    // An empty range ends here too, giving true when all is asked for and false otherwise.
    return all;
}

}  // namespace

bool wxLU3DModel::IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all)
{
    return PlaneAnswer(m_shapes, all, [&](wxLU3DShape& shape) { return shape.IsPlaneInside(p0, n, all); });
}

bool wxLU3DModel::IsPlaneInsideWithChild(const wxLU3DVector& p0, const wxLU3DVector& n, bool all)
{
    // An own answer that differs from all settles it: one false when all are needed, one true when
    // some part is enough. A model without shapes never settles it and leaves the answer to its
    // children.
    if (IsPlaneInside(p0, n, all) != all)
        return !all;
    return PlaneAnswer(m_children, all, [&](wxLU3DModel& child) { return child.IsPlaneInsideWithChild(p0, n, all); });
}

bool wxLU3DModel::HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                  const wxLU3DVector& q3)
{
    // Stops at the first shape that meets the quad; without shapes the answer is false.
    return std::any_of(m_shapes.begin(), m_shapes.end(), [&](const std::shared_ptr<wxLU3DShape>& shape) {
        return shape->HitTestWithQuad(q0, q1, q2, q3);
    });
}

bool wxLU3DModel::HitTestWithQuadWithChild(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                           const wxLU3DVector& q3)
{
    if (HitTestWithQuad(q0, q1, q2, q3))
        return true;
    return std::any_of(m_children.begin(), m_children.end(), [&](const std::shared_ptr<wxLU3DModel>& child) {
        return child->HitTestWithQuad(q0, q1, q2, q3);
    });
}
