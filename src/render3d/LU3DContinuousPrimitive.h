#pragma once
// Continuous primitives: the whole vertex list goes to OpenGL as one strip, fan or list. They
// carry tessellated interiors (triangle strips and fans), gradient fills (quad strips and
// fans) and the canvas's lines, strips and fans.
//
// Two uses are special. A freehand line (a model marked as free line) gets a line width that
// follows the model's thickness and line scale and, when wider than 5 pixels, is drawn with
// quads of its true thickness under the thin line; it is picked anywhere in its bounding
// rectangle. A straight line of four vertices that is thinner than 10 is picked within a band
// 5.5 scene units wide about its centre line, however thin it is drawn.
//
// Pick and box tests walk the vertices as triangles: consecutive triples for strips, a fan
// around vertex 0 for the others. A primitive with fewer vertices than one face needs is
// never hit.
//
// Copies share vertices and textures like every primitive, and start with line width 1.

#include "render3d/LU3DPrimitive.h"

class wxLU3DModel;

class wxLU3DContinuousPrimitive : public wxLU3DPrimitive {
public:
    // The width beyond which a free line is drawn with quads.
    static constexpr float ThickLineWidth = 5.0f;

    using wxLU3DPrimitive::wxLU3DPrimitive;
    // Shares the vertices; the line width starts at 1.
    wxLU3DContinuousPrimitive(const wxLU3DContinuousPrimitive& other) : wxLU3DPrimitive(other) {}

    std::unique_ptr<wxLU3DContinuousPrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DContinuousPrimitive>(NewCopy());
    }

    // The fewest vertices the primitive needs to be hit at all.
    virtual unsigned long GetVertexNumPerOnePolygon() const { return 3; }
    // The primitive's part; the target keeps its line width.
    virtual wxLU3DContinuousPrimitive& operator=(const wxLU3DContinuousPrimitive& other);
    // Opens the OpenGL primitive (the bases open none).
    virtual void callGLPrimitiveCommand() {}
    // Whether flat shading sets the colour at vertex index: the vertices that complete a face.
    virtual bool isGLFlatUsedVertex(unsigned long /*index*/) const { return false; }
    // Flat drawing without lighting gives the vertices before the first that sets a colour
    // that one's colour too (the face colours stay as they were); so a primitive whose
    // face-completing vertices all hold one colour has one flat colour.
    bool HasOneFlatColour() const override;

    // Needs a shape; without a model the primitive is no free line.
    void DrawForGL(const wxLU3DMatrix& colourMatrix) override;
    bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point) override;
    bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                         const wxLU3DVector& q3) override;
    // The colour of every face-completing vertex; the getter gives the first such one, or null.
    void SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour) override;
    wxLU3DColor* GetFlatShadingColorWithoutLighting() override;

    // The band v0..v3 (v0 and v3 at one end) widened or narrowed to the pick band about its
    // centre line.
    bool HitTestForStraightLine(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                                const wxLU3DMatrix* world, double thickness);
    // The rectangle of the first count vertices' model x and y, at z = 0.
    bool HitTestForFreeLine(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                            const wxLU3DMatrix* world, unsigned long count);
    bool HitTestForFreeLineWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                    const wxLU3DVector& q3, const wxLU3DMatrix* world, unsigned long count);

protected:
    wxLU3DContinuousPrimitive* NewCopy() const override { return new wxLU3DContinuousPrimitive(*this); }

    // The width glLineWidth gets for a line strip.
    float m_lineWidth = 1.0f;

private:
    // The model the primitive lies in, or null.
    const wxLU3DModel* ControledModel() const;
    // Whether test holds for one of the triangles in scene coordinates: consecutive ones for
    // strips, a fan around vertex 0 for the others.
    template <typename Test>
    bool AnyTriangle(const wxLU3DMatrix& world, Test test) const;
    void DrawThickLine(const wxLU3DMatrix& colourMatrix, double thickness);
    // The four corners of the bounding rectangle at z = 0, in scene coordinates.
    std::vector<wxLU3DVector> FreeLineCorners(const wxLU3DMatrix* world, unsigned long count) const;
};

// Consecutive vertices make the faces: each face after the first shares the previous two.
class wxLU3DStripPrimitive : public wxLU3DContinuousPrimitive {
public:
    using wxLU3DContinuousPrimitive::wxLU3DContinuousPrimitive;
    wxLU3DStripPrimitive(const wxLU3DStripPrimitive&) = default;
    std::unique_ptr<wxLU3DStripPrimitive> Copy() const { return std::unique_ptr<wxLU3DStripPrimitive>(NewCopy()); }
    virtual wxLU3DStripPrimitive& operator=(const wxLU3DStripPrimitive& other);

protected:
    wxLU3DStripPrimitive* NewCopy() const override { return new wxLU3DStripPrimitive(*this); }
};

class wxLU3DTriangleStripPrimitive : public wxLU3DStripPrimitive {
public:
    using wxLU3DStripPrimitive::wxLU3DStripPrimitive;
    wxLU3DTriangleStripPrimitive(const wxLU3DTriangleStripPrimitive&) = default;
    std::unique_ptr<wxLU3DTriangleStripPrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DTriangleStripPrimitive>(NewCopy());
    }
    unsigned int GetFilledMode() const override;
    void callGLPrimitiveCommand() override;
    bool isGLFlatUsedVertex(unsigned long index) const override { return index > 1; }
    virtual wxLU3DTriangleStripPrimitive& operator=(const wxLU3DTriangleStripPrimitive& other);

protected:
    wxLU3DTriangleStripPrimitive* NewCopy() const override { return new wxLU3DTriangleStripPrimitive(*this); }
};

class wxLU3DQuadStripPrimitive : public wxLU3DStripPrimitive {
public:
    using wxLU3DStripPrimitive::wxLU3DStripPrimitive;
    wxLU3DQuadStripPrimitive(const wxLU3DQuadStripPrimitive&) = default;
    std::unique_ptr<wxLU3DQuadStripPrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DQuadStripPrimitive>(NewCopy());
    }
    unsigned long GetVertexNumPerOnePolygon() const override { return 4; }
    unsigned int GetFilledMode() const override;
    void callGLPrimitiveCommand() override;
    bool isGLFlatUsedVertex(unsigned long index) const override { return index >= 2 && index % 2 == 0; }
    virtual wxLU3DQuadStripPrimitive& operator=(const wxLU3DQuadStripPrimitive& other);

protected:
    wxLU3DQuadStripPrimitive* NewCopy() const override { return new wxLU3DQuadStripPrimitive(*this); }
};

class wxLU3DLineStripPrimitive : public wxLU3DStripPrimitive {
public:
    using wxLU3DStripPrimitive::wxLU3DStripPrimitive;
    wxLU3DLineStripPrimitive(const wxLU3DLineStripPrimitive&) = default;
    std::unique_ptr<wxLU3DLineStripPrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DLineStripPrimitive>(NewCopy());
    }
    unsigned long GetVertexNumPerOnePolygon() const override { return 2; }
    // Sets the line width, then opens the strip.
    void callGLPrimitiveCommand() override;
    bool isGLFlatUsedVertex(unsigned long) const override { return true; }
    virtual wxLU3DLineStripPrimitive& operator=(const wxLU3DLineStripPrimitive& other);

protected:
    wxLU3DLineStripPrimitive* NewCopy() const override { return new wxLU3DLineStripPrimitive(*this); }
};

class wxLU3DTriangleFanPrimitive : public wxLU3DContinuousPrimitive {
public:
    using wxLU3DContinuousPrimitive::wxLU3DContinuousPrimitive;
    wxLU3DTriangleFanPrimitive(const wxLU3DTriangleFanPrimitive&) = default;
    std::unique_ptr<wxLU3DTriangleFanPrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DTriangleFanPrimitive>(NewCopy());
    }
    unsigned long GetVertexNumPerOnePolygon() const override { return 4; }
    unsigned int GetFilledMode() const override;
    void callGLPrimitiveCommand() override;
    bool isGLFlatUsedVertex(unsigned long index) const override { return index > 1; }

protected:
    wxLU3DTriangleFanPrimitive* NewCopy() const override { return new wxLU3DTriangleFanPrimitive(*this); }
};

// A line drawn as a band of quads: four vertices per segment.
class wxLU3DLineListPrimitive : public wxLU3DContinuousPrimitive {
public:
    using wxLU3DContinuousPrimitive::wxLU3DContinuousPrimitive;
    wxLU3DLineListPrimitive(const wxLU3DLineListPrimitive&) = default;
    std::unique_ptr<wxLU3DLineListPrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DLineListPrimitive>(NewCopy());
    }
    unsigned long GetVertexNumPerOnePolygon() const override { return 2; }
    void callGLPrimitiveCommand() override;
    bool isGLFlatUsedVertex(unsigned long) const override { return true; }

protected:
    wxLU3DLineListPrimitive* NewCopy() const override { return new wxLU3DLineListPrimitive(*this); }
};
