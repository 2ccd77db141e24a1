#pragma once
// The drawable content of a model: the base of every shape. A shape is handed to one model
// (not owned by it in return: the model holds the shape, the shape points back) and answers
// the model's drawing, hit-test, position and plane questions.
//
// This base holds what every shape has and what the scene graph relies on: the back pointer
// to its model and culling on by default. A shape of its own has no content: it draws
// nothing, is never hit, lies at the origin and answers a plane test with the mode asked
// for. Shapes with content override these.

#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DVector.h"
#include "render3d/LU3DViewDepth.h"

#include <cstdint>
#include <memory>

class wxLU3DCamera;
class wxLU3DModel;
class wxLU3DPrimitive;

class wxLU3DShape : public wxLU3DObject {
public:
    // Back faces are culled.
    static constexpr std::uint32_t CullFaces = 0x100;
    // Drawn without lighting, in the vertices' colours.
    static constexpr std::uint32_t NoLighting = 0x200;

    wxLU3DShape() : wxLU3DShape(nullptr) {}
    explicit wxLU3DShape(wxLU3DModel* model);
    wxLU3DShape(const wxLU3DShape&) = default;
    wxLU3DShape& operator=(const wxLU3DShape&) = default;

    std::unique_ptr<wxLU3DShape> Copy() const { return std::unique_ptr<wxLU3DShape>(NewCopy()); }

    virtual wxLU3DModel* GetControledModel() const { return m_model; }
    virtual bool IsCulled() const { return (GetFlag() & CullFaces) != 0; }
    // The shading mode: 0 flat; 1 and 2 smooth; any other value flat.
    virtual int GetShadeMode() const { return m_shadeMode; }
    virtual wxLU3DShape& SetControledModel(wxLU3DModel* model);
    virtual wxLU3DShape& SetCullFlag(bool culled);
    virtual wxLU3DShape& SetShadeMode(int mode);

    // Compiles the shape's drawing for later draws; uploads its textures.
    virtual void ModifyForGL() {}
    virtual void ModifyTextureForGL() {}
    // Draws the shape under the model-view matrix its model has set, colours taken through
    // colourMatrix. useList allows compiled drawing.
    virtual void DrawForGL(bool useList, const wxLU3DMatrix& colourMatrix);

    // Whether the line from origin along direction meets the shape; on a hit the point in
    // scene coordinates and the primitive hit, else both left as they are.
    virtual bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                         wxLU3DPrimitive*& primitive);
    // Whether the quad q0..q3 (scene coordinates) meets the shape.
    virtual bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                 const wxLU3DVector& q3);
    // The position in scene coordinates: where the shape starts (first) or its centre.
    virtual wxLU3DVector GetShapePosition(bool first);
    // all: whether the whole shape lies strictly on the side of the plane n points to; else
    // whether some of it does.
    virtual bool IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all);

protected:
    wxLU3DShape* NewCopy() const override { return new wxLU3DShape(*this); }

private:
    wxLU3DModel* m_model = nullptr;
    int m_shadeMode = 0;
};

// Shapes drawn farthest first, by the first position of each.
using cmpShapeForSort = wxLU3DFartherFirst<wxLU3DShape, &wxLU3DShape::GetShapePosition>;
