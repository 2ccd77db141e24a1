#pragma once
// Texture coordinates of a primitive whose texture lies in an atlas are mapped into the atlas
// through TexCoord2f (see wxLU3DTexture::GetCoordMap): the map of the bound texture is set
// before its primitive's vertices and cleared after.
//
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

}  // namespace lu3dgl
