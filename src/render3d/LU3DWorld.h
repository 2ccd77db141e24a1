#pragma once
// The world of a scene: the holder of the scene's root model that canvases draw.

#include "render3d/LU3DObject.h"

class wxLU3DWorld : public wxLU3DObject {
public:
    std::unique_ptr<wxLU3DWorld> Copy() const { return std::unique_ptr<wxLU3DWorld>(NewCopy()); }

    // The depth range the canvases give their cameras: the largest value of a signed 16-bit
    // depth.
    static float GetDepth16Max() { return 32767.0f; }

protected:
    wxLU3DWorld* NewCopy() const override { return new wxLU3DWorld(*this); }
};
