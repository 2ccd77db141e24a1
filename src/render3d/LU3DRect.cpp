#include "render3d/LU3DRect.h"

#include <algorithm>
#include <cmath>

wxLU3DRect::wxLU3DRect(const wxLU3DVector& p0, const wxLU3DVector& p1) : m_point0(p0), m_point1(p1) {}

wxLU3DRect::wxLU3DRect(float x, float y, float z, float width, float height, float depth)
    : m_point0(x, y, z), m_point1(x + width, y + height, z + depth)
{
}

float wxLU3DRect::GetWidthX() const
{
    return std::fabs(m_point0.X() - m_point1.X());
}

float wxLU3DRect::GetWidthY() const
{
    return std::fabs(m_point0.Y() - m_point1.Y());
}

float wxLU3DRect::GetWidthZ() const
{
    return std::fabs(m_point0.Z() - m_point1.Z());
}

float wxLU3DRect::GetMinX() const
{
    return std::min(m_point0.X(), m_point1.X());
}

float wxLU3DRect::GetMaxX() const
{
    return std::max(m_point0.X(), m_point1.X());
}

float wxLU3DRect::GetMinY() const
{
    return std::min(m_point0.Y(), m_point1.Y());
}

float wxLU3DRect::GetMaxY() const
{
    return std::max(m_point0.Y(), m_point1.Y());
}

float wxLU3DRect::GetMinZ() const
{
    return std::min(m_point0.Z(), m_point1.Z());
}

float wxLU3DRect::GetMaxZ() const
{
    return std::max(m_point0.Z(), m_point1.Z());
}

bool wxLU3DRect::IsNull() const
{
    return m_point0 - m_point1 == wxLU3DVector(0.0f, 0.0f, 0.0f);
}

wxLU3DVector wxLU3DRect::GetCenter() const
{
    return (m_point0 + m_point1) / 2.0f;
}

void wxLU3DRect::SetRect(const wxLU3DVector& p0, const wxLU3DVector& p1)
{
    m_point0 = p0;
    m_point1 = p1;
}

void wxLU3DRect::SetPoint0(const wxLU3DVector& p)
{
    m_point0 = p;
}

void wxLU3DRect::SetPoint1(const wxLU3DVector& p)
{
    m_point1 = p;
}

void wxLU3DRect::MergeRect(const wxLU3DRect& r)
{
    // Copies first: r may be this box.
    const wxLU3DVector p0 = r.m_point0;
    const wxLU3DVector p1 = r.m_point1;
    ExpandRect(p0);
    ExpandRect(p1);
}

namespace {

// The range [low, high] grown to hold v; a NaN leaves it as it is.
void Grow(float& low, float& high, float v)
{
    if (v > high)
        high = v;
    else if (low > v)
        low = v;
}

}  // namespace

void wxLU3DRect::ExpandRect(const wxLU3DVector& v)
{
    float minX = GetMinX(), maxX = GetMaxX();
    float minY = GetMinY(), maxY = GetMaxY();
    float minZ = GetMinZ(), maxZ = GetMaxZ();
    Grow(minX, maxX, v.X());
    Grow(minY, maxY, v.Y());
    Grow(minZ, maxZ, v.Z());
    SetRect(wxLU3DVector(minX, minY, minZ), wxLU3DVector(maxX, maxY, maxZ));
}

float wxLU3DRect::GetDiagonalLength() const
{
    return m_point0.GetDistance(m_point1);
}
