#pragma once
// A polyline primitive: an open line strip, a closed loop or separate segments, with a width
// in pixels and a stipple. Lines are never picked.

#include "render3d/LU3DPrimitive.h"

#include <cstdint>

class wxLU3DPolylinePrimitive : public wxLU3DPrimitive {
public:
    // Flag bits choosing the line type: segments win over a loop; neither is an open strip.
    static constexpr std::uint32_t ClosedLoop = 0x01000000;
    static constexpr std::uint32_t Segments = 0x02000000;
    // Antialiased lines.
    static constexpr std::uint32_t Smoothed = 0x04000000;
    // The stipple pattern of a solid line: stippling stays off.
    static constexpr std::uint16_t SolidPattern = 0xFFFF;

    using wxLU3DPrimitive::wxLU3DPrimitive;
    wxLU3DPolylinePrimitive(const wxLU3DPolylinePrimitive&) = default;

    std::unique_ptr<wxLU3DPolylinePrimitive> Copy() const
    {
        return std::unique_ptr<wxLU3DPolylinePrimitive>(NewCopy());
    }

    virtual float GetWidth() const { return m_width; }
    virtual std::uint32_t GetFactor() const { return m_factor; }
    virtual std::uint16_t GetPattern() const { return m_pattern; }
    virtual wxLU3DPolylinePrimitive& SetWidth(float width);
    virtual wxLU3DPolylinePrimitive& SetFactor(std::uint32_t factor);
    virtual wxLU3DPolylinePrimitive& SetPattern(std::uint16_t pattern);

    // The OpenGL primitive the flag word asks for.
    unsigned int GetLineMode() const;

    // Sends each vertex's colour (smooth shading) or vertex 0's only (flat), never a normal,
    // between its own begin and end; leaves stippling off, and smoothing and blending as they
    // were before.
    void DrawForGL(const wxLU3DMatrix& colourMatrix) override;
    bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point) override;
    bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                         const wxLU3DVector& q3) override;
    // Vertex 0's colour.
    void SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour) override;
    wxLU3DColor* GetFlatShadingColorWithoutLighting() override;

    wxLU3DPolylinePrimitive& operator=(const wxLU3DPolylinePrimitive& other);

protected:
    wxLU3DPolylinePrimitive* NewCopy() const override { return new wxLU3DPolylinePrimitive(*this); }

private:
    float m_width = 1.0f;
    std::uint32_t m_factor = 1;
    std::uint16_t m_pattern = SolidPattern;
};
