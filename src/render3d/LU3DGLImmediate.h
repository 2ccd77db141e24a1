#pragma once
// Immediate-mode drawing through a few helpers, so that the driver gets long batches.
//
// The software rasteriser ends its batch of vertices at every change of state, the
// model-view matrix and the enable bits included, and each batch costs far more than its
// vertices. Inside an SImmediateDraw scope (drawing without display lists):
// - a model with an affine world matrix and only unlit shapes hands its matrix to
//   SetVertexTransform instead of multiplying it onto OpenGL's: Vertex3f places each vertex
//   on the processor, and no matrix changes between models;
// - blending, the alpha test and 2D texturing go through Switch, which only records what is
//   wanted; ApplySwitches, called before each glBegin and before anything that saves the
//   enable bits, makes it so. A shape that turns blending off at its end and the next one
//   that turns it on again thus change nothing. Either says both states draw alike: the
//   switch stays as it was made.
// Outside a scope every call goes to OpenGL at once, as display lists need.
//
// Texture coordinates of a primitive whose texture lies in an atlas are mapped into the atlas
// through TexCoord2f (see wxLU3DTexture::GetCoordMap): the map of the bound texture is set
// before its primitive's vertices and cleared after.

#include <GL/gl.h>

namespace lu3dgl {

inline thread_local const float* g_coordMap = nullptr;

// The map of the texture bound for the next coordinates, or null for none.
inline void SetTexCoordMap(const float* map)
{
    g_coordMap = map;
}

// glTexCoord2f through the map set.
inline void TexCoord2f(float s, float t)
{
    if (const float* m = g_coordMap)
        glTexCoord2f(m[0] + s * m[1], m[2] + t * m[3]);
    else
        glTexCoord2f(s, t);
}

inline thread_local const float* g_vertexTransform = nullptr;

// The world matrix (column-major, affine) the next vertices are placed with, or null for
// none. The caller keeps it alive while it is set.
inline void SetVertexTransform(const float* matrix)
{
    g_vertexTransform = matrix;
}

// glVertex3f through the transform set.
inline void Vertex3f(float x, float y, float z)
{
    if (const float* m = g_vertexTransform)
        glVertex3f(m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                   m[2] * x + m[6] * y + m[10] * z + m[14]);
    else
        glVertex3f(x, y, z);
}

inline void Vertex3fv(const float* p)
{
    Vertex3f(p[0], p[1], p[2]);
}

enum ESwitch { kBlend, kAlphaTest, kTexture2D, kSwitchCount };

struct SSwitches {
    int depth = 0;                                    // open SImmediateDraw scopes
    signed char wanted[kSwitchCount] = {-1, -1, -1};  // -1: not asked for in the scope
    signed char made[kSwitchCount] = {-1, -1, -1};    // -1: not known
};

inline thread_local SSwitches g_switches;

inline GLenum SwitchCap(int which)
{
    return which == kBlend ? GL_BLEND : which == kAlphaTest ? GL_ALPHA_TEST : GL_TEXTURE_2D;
}

inline void Switch(ESwitch which, bool on)
{
    SSwitches& s = g_switches;
    if (s.depth > 0) {
        s.wanted[which] = on ? 1 : 0;
        return;
    }
    if (on)
        glEnable(SwitchCap(which));
    else
        glDisable(SwitchCap(which));
}

// Either state draws alike (inside a scope the switch stays as it was made; outside nothing
// is sent).
inline void Either(ESwitch which)
{
    SSwitches& s = g_switches;
    if (s.depth > 0)
        s.wanted[which] = -1;
}

inline void ApplySwitches()
{
    SSwitches& s = g_switches;
    if (s.depth == 0)
        return;
    for (int i = 0; i < kSwitchCount; ++i)
        if (s.wanted[i] >= 0 && s.wanted[i] != s.made[i]) {
            if (s.wanted[i])
                glEnable(SwitchCap(i));
            else
                glDisable(SwitchCap(i));
            s.made[i] = s.wanted[i];
        }
}

// Whether drawing is inside a scope.
inline bool InImmediateDraw()
{
    return g_switches.depth > 0;
}

// Drawing without display lists, with switches made when needed; on leaving, the switches
// stand as the drawing left them. A scope opened inside another (a drawing in another
// context) starts knowing nothing of its context's state, and the outer one's knowledge
// comes back when it closes.
struct SImmediateDraw {
    SImmediateDraw() : m_outer(g_switches) { g_switches = SSwitches{m_outer.depth + 1}; }
    ~SImmediateDraw()
    {
        ApplySwitches();
        g_switches = m_outer;
    }
    SImmediateDraw(const SImmediateDraw&) = delete;
    SImmediateDraw& operator=(const SImmediateDraw&) = delete;

private:
    SSwitches m_outer;
};

}  // namespace lu3dgl
