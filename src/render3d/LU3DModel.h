#pragma once
// Models: the nodes of a scene's tree. A model places its shapes and child models with a
// local matrix relative to its parent; its world matrix (parent's world matrix times the
// local one) is worked out only when asked to, by ModifyWorldMatrix, so whoever changes a
// local matrix flushes the model before the next draw.
//
// A model holds its shapes and children by shared pointers and points back to its world and
// parent with plain pointers that the scene's owner keeps valid. A model without a world is
// not drawn. Adding a model to its parent's children or to the world, and giving shapes to
// the model and the model to its shapes, is the caller's business.
//
// Copies share the shapes and children of their source. They take every field but the name
// and the line thickness and scale: a copy starts with a new model's thickness and scale,
// an assigned model keeps its own.
//
// Drawing (the ForGL operations) needs the owning canvas's OpenGL context to be current;
// everything else is plain bookkeeping and geometry.

#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DVector.h"
#include "render3d/LU3DViewDepth.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxLU3DCamera;
class wxLU3DPrimitive;
class wxLU3DShape;
class wxLU3DWorld;

// A number that users of the engine tag models with (the timeline keeps its hit codes there);
// the engine copies it with the model and never reads it.
class wxLU3DCustomDataKeeper {
public:
    virtual ~wxLU3DCustomDataKeeper() = default;

    virtual std::int32_t GetCustomData() const { return m_customData; }
    virtual void SetCustomData(std::int32_t data) { m_customData = data; }

private:
    std::int32_t m_customData = 0;
};

class wxLU3DModel : public wxLU3DObject, public wxLU3DCustomDataKeeper {
public:
    using ShapeArray = std::vector<std::shared_ptr<wxLU3DShape>>;
    using ModelArray = std::vector<std::shared_ptr<wxLU3DModel>>;

    wxLU3DModel() = default;
    // Sets the two back pointers only.
    wxLU3DModel(wxLU3DWorld* world, wxLU3DModel* parent);
    wxLU3DModel(const wxLU3DModel& other);
    ~wxLU3DModel() override;

    std::unique_ptr<wxLU3DModel> Copy() const { return std::unique_ptr<wxLU3DModel>(NewCopy()); }

    virtual wxLU3DWorld* GetControledWorld() const { return m_world; }
    virtual const wxLU3DMatrix& GetLocalMatrix() const { return m_localMatrix; }
    // Drawn in this order; the last is on top for hit tests.
    virtual ShapeArray& GetShapeArray() { return m_shapes; }
    virtual const ShapeArray& GetShapeArray() const { return m_shapes; }
    virtual wxLU3DModel* GetParentModel() const { return m_parent; }
    virtual ModelArray& GetChildModelArray() { return m_children; }
    virtual const ModelArray& GetChildModelArray() const { return m_children; }
    // As of the last ModifyWorldMatrix.
    virtual const wxLU3DMatrix& GetWorldMatrix() const { return m_worldMatrix; }
    virtual bool IsAvailableHitTest() const { return m_hitTest; }

    // The width of the model's lines in scene units.
    virtual wxLU3DModel& SetLineThickness(float thickness);
    virtual float GetLineThickness() const { return m_lineThickness; }
    virtual wxLU3DModel& SetControledWorld(wxLU3DWorld* world);
    // The world matrix is not recomputed.
    virtual void SetLocalMatrix(const wxLU3DMatrix& local);
    // The pointer only: the child arrays are the caller's.
    virtual wxLU3DModel& SetParentModel(wxLU3DModel* parent);

    // A freehand line: its line width follows the zoom, shown at the line scale, and it is
    // hit-tested by its bounding rectangle.
    virtual bool IsFreeLine() const { return m_freeLine; }
    virtual void SetFreeLine(bool freeLine) { m_freeLine = freeLine; }
    virtual float GetLineScale() const { return m_lineScale; }
    virtual void SetLineScale(float scale) { m_lineScale = scale; }

    // World = parent's world matrix (or the identity without a parent) times local. The
    // WithChild form goes on down the whole subtree, parents before their children.
    virtual void ModifyWorldMatrix();
    virtual void ModifyWorldMatrixWithChild();

    // Rebuild the shapes' compiled drawing, upload their textures. The WithChild forms reach
    // the model and its direct children.
    virtual void ModifyForGL();
    virtual void ModifyForGLWithChild();
    // The shapes readied for immediate drawing only (wxLU3DShape::ModifyForGLWithoutList).
    void ModifyForGLWithoutList();
    virtual void ModifyTextureForGL();
    virtual void ModifyTextureForGLWithChild();

    // Draws the shapes in order under the world matrix; nothing without a world. World
    // matrices are absolute, so each model of the tree is drawn on its own.
    virtual void DrawForGL(bool useList);
    virtual void DrawForGLWithChild(bool useList);

    // The topmost shape met by the line from origin along direction (the last in the array
    // that reports a hit, not the nearest); false when the hit test is off. The out
    // arguments are written only on a hit.
    virtual bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                         wxLU3DPrimitive*& primitive, wxLU3DShape*& shape);
    // The model's own hit against the topmost child subtree that is hit (children with the
    // hit test off are skipped with their subtrees): the child wins only when strictly
    // nearer the origin.
    virtual bool HitTestWithChild(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                                  wxLU3DPrimitive*& primitive, wxLU3DShape*& shape, wxLU3DModel*& model);

    virtual wxLU3DModel& EnableHitTest();
    virtual wxLU3DModel& DisableHitTest();

    // Where the first shape starts (first), or the mean of the shapes' centres; (0, 0, 0, 1)
    // without shapes. The WithChild form averages the model's own position with its
    // children's.
    virtual wxLU3DVector GetModelPosition(bool first);
    virtual wxLU3DVector GetModelPositionWithChild(bool first);

    // Sorts the shapes farthest first as the camera sees them; the WithChild form sorts the
    // children too and goes on down the subtree. The order of equal depths is not defined.
    virtual void SortDepth(const wxLU3DCamera* camera);
    virtual void SortDepthWithChild(const wxLU3DCamera* camera);
    // SortDepthWithChild in the same order, but each child's depth key is worked out once and
    // kept for the sorts after, as long as the child's first shape stays first: the canvas's
    // sort, which forgets the keys of what changes (ForgetDepthKeysWithChild) and of every
    // model when the view changes.
    void SortDepthWithChildByNotedKeys(const wxLU3DCamera* camera);
    void ForgetDepthKeysWithChild();

    // all: every shape lies strictly on the side n points to (true without shapes); else
    // some shape has a part there.
    virtual bool IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all);
    virtual bool IsPlaneInsideWithChild(const wxLU3DVector& p0, const wxLU3DVector& n, bool all);

    // Some shape meets the quad, whatever the hit-test switch says. The WithChild form asks
    // the model and its direct children.
    virtual bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                 const wxLU3DVector& q3);
    virtual bool HitTestWithQuadWithChild(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                          const wxLU3DVector& q3);

    // Every field but the name, the line thickness and the line scale.
    wxLU3DModel& operator=(const wxLU3DModel& other);

protected:
    wxLU3DModel* NewCopy() const override { return new wxLU3DModel(*this); }

private:
    // The start value of line thickness and scale before the builder sets them.
    static constexpr float DefaultLineValue = 1.0f;

    wxLU3DWorld* m_world = nullptr;
    wxLU3DMatrix m_localMatrix;
    ShapeArray m_shapes;
    wxLU3DModel* m_parent = nullptr;
    ModelArray m_children;
    bool m_hitTest = true;
    float m_lineThickness = DefaultLineValue;
    float m_lineScale = DefaultLineValue;
    bool m_freeLine = false;
    wxLU3DMatrix m_worldMatrix;
    // The key this model was last sorted by among its siblings, when noted.
    float m_depthKey = 0.0f;
    bool m_depthKeyNoted = false;
};

// Models drawn farthest first, by the first position of each (that of its first shape).
using cmpModelForSort = wxLU3DFartherFirst<wxLU3DModel, &wxLU3DModel::GetModelPosition>;
