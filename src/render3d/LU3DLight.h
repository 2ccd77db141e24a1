#pragma once
// A light of a canvas's scene. The canvases draw unlit (their shapes switch lighting off), so
// no light of the system does anything yet: the base sets nothing up. A light type that does
// derives from it and sets itself up as OpenGL light index in SetForGL.

#include "render3d/LU3DObject.h"

class wxLU3DLight : public wxLU3DObject {
public:
    // Needs the canvas's context current.
    virtual void SetForGL(unsigned int /*index*/) {}
};
