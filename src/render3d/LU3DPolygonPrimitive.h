#pragma once
// A polygon primitive: one polygon, or a run of triangles or of quads. The shape opens the
// OpenGL primitive for the polygon type and the primitive sends its vertices inside it.
//
// Pick and box tests take the vertices as a fan from vertex 0 whatever the polygon type:
// triangles (v0, v1, v2), (v0, v2, v3), ... The pick ray is an unbounded line, so a polygon
// behind its origin is hit as well.

#include "render3d/LU3DPrimitive.h"

class wxLU3DPolygonPrimitive : public wxLU3DPrimitive {
public:
    enum POLYGON_TYPE { POLYGON = 0, TRIANGLES = 1, QUADS = 2 };

    using wxLU3DPrimitive::wxLU3DPrimitive;
    wxLU3DPolygonPrimitive(const wxLU3DPolygonPrimitive&) = default;

    std::unique_ptr<wxLU3DPolygonPrimitive> Copy() const { return std::unique_ptr<wxLU3DPolygonPrimitive>(NewCopy()); }

    virtual POLYGON_TYPE GetPolygonType() const { return m_type; }
    // The normal of flat shading.
    virtual const wxLU3DVector& GetFaceNormal() const { return m_faceNormal; }
    virtual wxLU3DPolygonPrimitive& SetPolygonType(POLYGON_TYPE type);
    virtual void SetFaceNormal(const wxLU3DVector& normal) { m_faceNormal = normal; }

    // Smooth shading sends each vertex's colour (without lighting) or normal; flat shading
    // sends vertex 0's colour or the face normal once, before the first vertex. Texture
    // coordinates go with v flipped, as image rows run top down.
    void DrawForGL(const wxLU3DMatrix& colourMatrix) override;
    // By the polygon type.
    unsigned int GetFilledMode() const override;
    // Flat drawing sends vertex 0's colour alone.
    bool HasOneFlatColour() const override { return true; }
    // From the model positions of the first three or four vertices; fewer than three leave
    // the normal as it is.
    void CalcFaceNormal() override;
    bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point) override;
    bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                         const wxLU3DVector& q3) override;
    // Vertex 0's colour.
    void SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour) override;
    wxLU3DColor* GetFlatShadingColorWithoutLighting() override;

    wxLU3DPolygonPrimitive& operator=(const wxLU3DPolygonPrimitive& other);

protected:
    wxLU3DPolygonPrimitive* NewCopy() const override { return new wxLU3DPolygonPrimitive(*this); }

private:
    POLYGON_TYPE m_type = POLYGON;
    wxLU3DVector m_faceNormal;
};
