#include "render3d/LU3DViewDepth.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LUMathUtil.h"

#include <cmath>

wxLU3DViewDepth::wxLU3DViewDepth(const wxLU3DCamera* camera) : m_hasCamera(camera != nullptr)
{
    if (camera)
        camera->GlanceToScreen(0.0f, 0.0f, m_origin, m_direction);
}

float wxLU3DViewDepth::Key(const wxLU3DVector& point) const
{
    if (!m_hasCamera)
        return 0.0f;
    const float distance = wxLUMathUtil::GetDistancePlaneAndPoint(m_origin, m_direction, point);
    return std::isnan(distance) ? -1.0f : distance;
}
