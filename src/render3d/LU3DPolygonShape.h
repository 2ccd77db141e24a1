#pragma once
// Filled outlines as shapes.
//
// wxLU3DPolygonShape turns one outline into polygon primitives: a convex outline into one
// polygon, any other by cutting ears off it (a simple outline in one plane; what a
// self-crossing outline leaves over stays unfilled). With the frame flag (0x10000) it first
// draws a line loop through every vertex in its frame colour, width and stipple; the fill
// is drawn over it, and the frame is part of the display list and of the stencil area.
//
// wxLU3DMultiPolygonShape takes a point list whose moved points start new contours (outlines
// with holes or islands, non-zero winding); wxLU3DTextPolygonShape builds the glyph outlines
// of a text in a font (odd winding). Both hand their contours to the GLU tessellator and
// report false when it cannot be had, adding nothing.
//
// Every CreateFrom appends to the primitives already there. The vertices stand on the given
// point objects (or on points of the shape's own), so moving a point moves the vertex.
// Tessellation state lives for one call: shapes may tessellate one after the other, never
// from inside a tessellation.

#include "render3d/LU3DColor.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DVector.h"

#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxLU3DPolygonShape : public wxLU3DShape {
public:
    using PointArray = std::vector<std::shared_ptr<wxLU3DVector>>;

    using wxLU3DShape::wxLU3DShape;
    wxLU3DPolygonShape(const wxLU3DPolygonShape&) = default;
    wxLU3DPolygonShape& operator=(const wxLU3DPolygonShape& other);

    std::unique_ptr<wxLU3DPolygonShape> Copy() const { return std::unique_ptr<wxLU3DPolygonShape>(NewCopy()); }

    virtual wxLU3DColor& GetFrameColor() { return m_frameColour; }
    virtual float GetFrameWidth() const { return m_frameWidth; }
    virtual unsigned int GetFrameFactor() const { return m_frameFactor; }
    // 0xFFFF is a solid line.
    virtual std::uint16_t GetFramePattern() const { return m_framePattern; }
    virtual void SetFrameColor(const wxLU3DColor& colour) { m_frameColour = colour; }
    virtual void SetFrameWidth(float width) { m_frameWidth = width; }
    virtual void SetFrameFactor(unsigned int factor) { m_frameFactor = factor; }
    virtual void SetFramePattern(std::uint16_t pattern) { m_framePattern = pattern; }

    // One polygon on new points copied from the given ones, in order. Always true.
    virtual bool CreateFrom(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c);
    virtual bool CreateFrom(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c, const wxLU3DVector& d);
    // One polygon when convex or for three points, else the ears of the outline. False for
    // fewer than three points, which adds nothing.
    virtual bool CreateFrom(const PointArray& points, bool convex);

protected:
    wxLU3DPolygonShape* NewCopy() const override { return new wxLU3DPolygonShape(*this); }
    // The frame (when flagged), then the fill.
    void callDrawFuncsForGL(const wxLU3DMatrix& colourMatrix) override;

    // Appends one polygon of type 0 on the given points (shared).
    void AddPolygon(const PointArray& points);

private:
    void ClipEars(PointArray points);

    wxLU3DColor m_frameColour;
    float m_frameWidth = 1.0f;
    unsigned int m_frameFactor = 1;
    std::uint16_t m_framePattern = 0xFFFF;
};

// The tessellating shapes' common part: a point table that contours index, filled and
// emptied within one CreateFrom.
class wxLU3DTessellatedPolygonShape : public wxLU3DPolygonShape {
public:
    // Indices into the point table.
    using Contour = std::vector<int>;
    using ContourList = std::vector<std::shared_ptr<Contour>>;

    using wxLU3DPolygonShape::CreateFrom;
    using wxLU3DPolygonShape::wxLU3DPolygonShape;

    // While set, the tessellator cannot be created (for tests of that failure).
    static void SetTessellatorFailsForTest(bool fails);

protected:
    wxLU3DTessellatedPolygonShape(const wxLU3DTessellatedPolygonShape& other) : wxLU3DPolygonShape(other) {}
    wxLU3DTessellatedPolygonShape& operator=(const wxLU3DTessellatedPolygonShape& other);

    struct STessSettings {
        bool nonZeroWinding = false;  // else odd
        double tolerance = 0.0;
        bool normalZ = false;              // the normal (0, 0, 1), else GLU works it out
        bool mergeCombinedPoints = false;  // a crossing at a point already in the table reuses it
    };
    // Hands the contours to GLU and appends the triangles it gives. False when no tessellator
    // could be had (nothing is added).
    bool Tessellate(const ContourList& contours, const STessSettings& settings);

    // The points the contours index; empty between calls.
    PointArray m_points;
};

class wxLU3DMultiPolygonShape : public wxLU3DTessellatedPolygonShape {
public:
    using wxLU3DTessellatedPolygonShape::CreateFrom;
    using wxLU3DTessellatedPolygonShape::wxLU3DTessellatedPolygonShape;
    wxLU3DMultiPolygonShape(const wxLU3DMultiPolygonShape&) = default;
    wxLU3DMultiPolygonShape& operator=(const wxLU3DMultiPolygonShape& other);

    std::unique_ptr<wxLU3DMultiPolygonShape> Copy() const
    {
        return std::unique_ptr<wxLU3DMultiPolygonShape>(NewCopy());
    }

    // The first point and every moved point open a contour. A point equal (x, y, z exactly)
    // to one already taken is skipped; the last contour loses a last point that repeats its
    // first. False only when no tessellator could be had.
    virtual bool CreateFrom(const PointArray& points);

protected:
    wxLU3DMultiPolygonShape* NewCopy() const override { return new wxLU3DMultiPolygonShape(*this); }
    // Non-zero winding, tolerance 0.01, normal (0, 0, 1).
    virtual bool tesselate(const ContourList& contours);
};

// Defined in LU3DTextPolygonShape.cpp.
class wxLU3DTextPolygonShape : public wxLU3DTessellatedPolygonShape {
public:
    using wxLU3DTessellatedPolygonShape::CreateFrom;
    using wxLU3DTessellatedPolygonShape::wxLU3DTessellatedPolygonShape;
    // The polygon part only: a copy has a default font, the default colour and no text.
    wxLU3DTextPolygonShape(const wxLU3DTextPolygonShape& other) : wxLU3DTessellatedPolygonShape(other) {}
    wxLU3DTextPolygonShape& operator=(const wxLU3DTextPolygonShape& other);

    std::unique_ptr<wxLU3DTextPolygonShape> Copy() const { return std::unique_ptr<wxLU3DTextPolygonShape>(NewCopy()); }

    // The glyphs of the text, y growing downwards from the top of the line (the base line at
    // the font's ascent), each character at the measured advance of those before it, in the
    // given colour. False when a glyph outline cannot be had or no tessellator could be; the
    // characters built before stay. An empty text builds nothing and is true.
    virtual bool CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text);

    const wxFont& GetFont() const { return m_font; }
    const wxLU3DColor& GetColor() const { return m_colour; }
    const wxString& GetText() const { return m_text; }

protected:
    wxLU3DTextPolygonShape* NewCopy() const override { return new wxLU3DTextPolygonShape(*this); }
    // One character's glyphs, shifted right by x.
    virtual bool createOneChar(const wxFont& font, wchar_t c, double x);
    // Odd winding, GLU's tolerance and normal.
    virtual bool tesselate(const ContourList& contours);

private:
    wxFont m_font;
    wxLU3DColor m_colour;
    wxString m_text;
};
