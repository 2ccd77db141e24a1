/*
 * Captures a camera's central view ray once, then measures points against it, so one object can
 * key many points without asking the camera again.
 */
#include "render3d/LU3DViewDepth.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LUMathUtil.h"

#include <cmath>

wxLU3DViewDepth::wxLU3DViewDepth(const wxLU3DCamera* camera) : m_hasCamera(camera != nullptr)
{
    if (camera)
        camera->GlanceToScreen(0.0f, 0.0f, m_origin, m_direction);
}

bool wxLU3DViewDepth::operator==(const wxLU3DViewDepth& other) const
{
    if (m_hasCamera != other.m_hasCamera)
        return false;
    const float* a = m_origin.GetPointer();
    const float* b = other.m_origin.GetPointer();
    const float* c = m_direction.GetPointer();
    const float* d = other.m_direction.GetPointer();
    // Without cameras both rays hold their default values and compare equal. A NaN coordinate
    // makes the objects unequal, even when both hold it.
    for (int i = 0; i < 4; ++i)
        if (!(a[i] == b[i] && c[i] == d[i]))
            return false;
    return true;
}

float wxLU3DViewDepth::Key(const wxLU3DVector& point) const
{
    if (!m_hasCamera)
        return 0.0f;
    const float distance = wxLUMathUtil::GetDistancePlaneAndPoint(m_origin, m_direction, point);
    return std::isnan(distance) ? -1.0f : distance;
}
