#pragma once
// The depth key of the painting order: how far a point lies from the plane through a
// camera's view ray (the ray through the centre of the screen), at right angles to the ray.
// Shapes and models are drawn farthest first.
//
// The key is never NaN (a NaN distance counts as the nearest), so that sorting by it is a
// strict weak order whatever the scene holds: a sort given an inconsistent order may run off
// its range.

#include "render3d/LU3DVector.h"

class wxLU3DCamera;

class wxLU3DViewDepth {
public:
    // Without a camera every point has key 0.
    explicit wxLU3DViewDepth(const wxLU3DCamera* camera);

    float Key(const wxLU3DVector& point) const;

private:
    bool m_hasCamera;
    wxLU3DVector m_origin;
    wxLU3DVector m_direction;
};
