#pragma once
// Drawing primitives: ordered vertex lists that a shape draws with one OpenGL primitive type,
// and that answer the shape's pick-ray, box, plane and position questions.
//
// Positions, plane and hit tests work in scene coordinates: each vertex position through the
// world matrix of the shape's model (skipped when that is the identity). A primitive without
// a shape, or whose shape has no model, has no place in the scene and gives the empty answer
// of each question. The bounding box stays in model coordinates.
//
// Copies share the vertices, material and textures of their source; DeepCopy gives the copy
// vertex objects of its own (on the same points) and copies of the textures.
//
// The base draws nothing and is never hit; the polygon and polyline primitives below and the
// strips and fans draw their vertices.

#include "render3d/LU3DColor.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DRect.h"
#include "render3d/LU3DVector.h"
#include "render3d/LU3DVertex.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxLU3DMaterial;
class wxLU3DShape;
class wxLU3DTexture;

class wxLU3DPrimitive : public wxLU3DObject {
public:
    using VertexArray = std::vector<std::shared_ptr<wxLU3DVertex>>;
    using TextureArray = std::vector<std::shared_ptr<wxLU3DTexture>>;

    wxLU3DPrimitive() : m_serial(NextSerial()) {}
    explicit wxLU3DPrimitive(wxLU3DShape* shape) : m_shape(shape), m_serial(NextSerial()) {}
    wxLU3DPrimitive(const wxLU3DPrimitive& other);
    ~wxLU3DPrimitive() override;

    std::unique_ptr<wxLU3DPrimitive> Copy() const { return std::unique_ptr<wxLU3DPrimitive>(NewCopy()); }

    virtual wxLU3DShape* GetControledShape() const { return m_shape; }
    // In drawing order.
    virtual VertexArray& GetVertexArray() { return m_vertices; }
    virtual const VertexArray& GetVertexArray() const { return m_vertices; }
    virtual std::shared_ptr<wxLU3DMaterial> GetMaterial() const { return m_material; }
    virtual TextureArray& GetTextureArray() { return m_textures; }
    virtual const TextureArray& GetTextureArray() const { return m_textures; }
    virtual wxLU3DPrimitive& SetControledShape(wxLU3DShape* shape);
    virtual void SetMaterial(std::shared_ptr<wxLU3DMaterial> material) { m_material = std::move(material); }

    // A copy for newShape with vertex objects of its own on the same points and copies of
    // the textures; the material stays shared.
    virtual std::unique_ptr<wxLU3DPrimitive> DeepCopy(wxLU3DShape* newShape) const;
    // The same, but the textures stay shared.
    virtual std::unique_ptr<wxLU3DPrimitive> DeepCopyAnyShare(wxLU3DShape* newShape) const;

    // Uploads every texture.
    virtual void ModifyTextureForGL();
    // Sends the vertices to OpenGL, colours through colourMatrix.
    virtual void DrawForGL(const wxLU3DMatrix& colourMatrix);
    // The OpenGL primitive type a filled primitive draws with: GL_TRIANGLES, GL_QUADS or
    // GL_POLYGON for polygons (a shape opens it for them), the strip or fan type for the
    // others; 0 for lines and for primitives that draw in their own way.
    virtual unsigned int GetFilledMode() const { return 0; }
    // Whether drawing flat without lighting gives every vertex the same colour, so that
    // smooth shading would draw the primitive alike (the bases cannot say: false).
    virtual bool HasOneFlatColour() const { return false; }
    // Different for every primitive made, copied or assigned to in this process: a primitive
    // in the place of one that is gone is never taken for it.
    std::uint64_t GetSerial() const { return m_serial; }
    virtual void CalcFaceNormal() {}

    // Whether the line from origin along direction (unbounded both ways) meets the primitive;
    // point is written only on a hit.
    virtual bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point);
    virtual bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                 const wxLU3DVector& q3);
    // Scene position of the first vertex (first) or the mean of all; (0, 0, 0, 1) without a
    // place in the scene or without vertices.
    virtual wxLU3DVector GetPrimitivePosition(bool first) const;
    // The colour of flat drawing without lighting; null when there is none.
    virtual void SetFlatShadingColorWithoutLighting(const wxLU3DColor& /*colour*/) {}
    virtual wxLU3DColor* GetFlatShadingColorWithoutLighting() { return nullptr; }
    // all: every vertex lies strictly on the side n points to (true without vertices); else
    // some vertex does. False without a place in the scene.
    virtual bool IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all) const;
    // The box of the model positions, grown from the origin: it always holds the origin.
    virtual wxLU3DRect GetBoudingBox() const;
    // Bytes of texture data: width x height x 4 for each texture.
    virtual int GetAlmostTextureSize() const;

    // The flag word, the shape pointer, and shares the other's vertices, material and
    // textures; the name stays.
    wxLU3DPrimitive& operator=(const wxLU3DPrimitive& other);

protected:
    wxLU3DPrimitive* NewCopy() const override { return new wxLU3DPrimitive(*this); }

    // Sends colours through a colour matrix with glColor4fv, as (matrix × colour) would be
    // sent: the product is left out under exactly the identity for finite colours, where it
    // changes nothing, and a colour bit for bit the one this sender sent last is not sent
    // again (OpenGL's current colour holds it still, as long as nothing else sends one).
    class CColourSender {
    public:
        explicit CColourSender(const wxLU3DMatrix& matrix);
        void Send(const wxLU3DColor& colour);

    private:
        const wxLU3DMatrix& m_matrix;
        bool m_identity;
        bool m_sent = false;
        float m_last[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    // The world matrix that places the vertices in the scene, or null when the primitive has
    // no place there.
    const wxLU3DMatrix* SceneMatrix() const;
    // The scene positions of all vertices, in order (scene must be SceneMatrix()).
    std::vector<wxLU3DVector> ScenePositions(const wxLU3DMatrix& scene) const;
    // The shape's shading mode is smooth (not 0); the shape draws without lighting.
    bool IsSmoothShaded() const;
    bool IsUnlit() const;
    // vertex 0's colour, or null without vertices.
    wxLU3DColor* FirstVertexColour();
    void SetFirstVertexColour(const wxLU3DColor& colour);

private:
    std::unique_ptr<wxLU3DPrimitive> DeepCopyWith(wxLU3DShape* newShape, bool copyTextures) const;

    wxLU3DShape* m_shape = nullptr;
    VertexArray m_vertices;
    std::shared_ptr<wxLU3DMaterial> m_material;
    TextureArray m_textures;
    std::uint64_t m_serial;

    static std::uint64_t NextSerial();
};
