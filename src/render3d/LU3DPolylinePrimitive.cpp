#include "render3d/LU3DPolylinePrimitive.h"

#include "render3d/LU3DGLImmediate.h"
#include "toolbox/Cast.h"

#include <GL/gl.h>

wxLU3DPolylinePrimitive& wxLU3DPolylinePrimitive::SetWidth(float width)
{
    m_width = width;
    return *this;
}

wxLU3DPolylinePrimitive& wxLU3DPolylinePrimitive::SetFactor(std::uint32_t factor)
{
    m_factor = factor;
    return *this;
}

wxLU3DPolylinePrimitive& wxLU3DPolylinePrimitive::SetPattern(std::uint16_t pattern)
{
    m_pattern = pattern;
    return *this;
}

wxLU3DPolylinePrimitive& wxLU3DPolylinePrimitive::operator=(const wxLU3DPolylinePrimitive& other)
{
    wxLU3DPrimitive::operator=(other);
    m_width = other.m_width;
    m_factor = other.m_factor;
    m_pattern = other.m_pattern;
    return *this;
}

unsigned int wxLU3DPolylinePrimitive::GetLineMode() const
{
    if (GetFlag() & Segments)
        return GL_LINES;
    if (GetFlag() & ClosedLoop)
        return GL_LINE_LOOP;
    return GL_LINE_STRIP;
}

void wxLU3DPolylinePrimitive::DrawForGL(const wxLU3DMatrix& colourMatrix)
{
    if (!GetControledShape())
        return;
    const bool smoothed = (GetFlag() & Smoothed) != 0;
    lu3dgl::ApplySwitches();
    if (smoothed) {
        // Saved on the attribute stack rather than read back, so that a compiled display list
        // restores what is on when it runs, not what was on when it was compiled.
        glPushAttrib(GL_ENABLE_BIT | GL_HINT_BIT);
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_BLEND);
        glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    }
    glLineWidth(m_width);
    const bool stippled = m_pattern != SolidPattern;
    if (stippled) {
        glEnable(GL_LINE_STIPPLE);
        // OpenGL holds the repeat factor to 1..256 itself; a factor beyond an int stays one.
        glLineStipple(lulib::cast::nearest_cast<GLint>(m_factor), m_pattern);
    }
    glBegin(GetLineMode());
    const bool smooth = IsSmoothShaded();
    bool first = true;
    for (const auto& vertex : GetVertexArray()) {
        if (smooth || first)
            glColor4fv((colourMatrix * *vertex->GetColor()).GetPointer());
        first = false;
        lu3dgl::Vertex3fv(vertex->Position().GetPointer());
    }
    glEnd();
    if (stippled)
        glDisable(GL_LINE_STIPPLE);
    // Smoothing and blending go back to what they were: inside a shape's transparent bucket
    // blending stays on for the primitives after this one.
    if (smoothed)
        glPopAttrib();
}

bool wxLU3DPolylinePrimitive::HitTest(const wxLU3DVector&, const wxLU3DVector&, wxLU3DVector&)
{
    return false;
}

bool wxLU3DPolylinePrimitive::HitTestWithQuad(const wxLU3DVector&, const wxLU3DVector&, const wxLU3DVector&,
                                              const wxLU3DVector&)
{
    return false;
}

void wxLU3DPolylinePrimitive::SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour)
{
    SetFirstVertexColour(colour);
}

wxLU3DColor* wxLU3DPolylinePrimitive::GetFlatShadingColorWithoutLighting()
{
    return FirstVertexColour();
}
