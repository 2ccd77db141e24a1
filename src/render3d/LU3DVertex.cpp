/*
 * Creates or shares the point a vertex stands on, and assigns one vertex to another.
 */
#include "render3d/LU3DVertex.h"

wxLU3DVertex::wxLU3DVertex() : m_position(std::make_shared<wxLU3DVector>()) {}

wxLU3DVertex::wxLU3DVertex(float x, float y, float z, float w) : m_position(std::make_shared<wxLU3DVector>(x, y, z, w))
{
}

wxLU3DVertex::wxLU3DVertex(const wxLU3DVector& position) : m_position(std::make_shared<wxLU3DVector>(position)) {}

// Makes no new point; the pointer must not be null by the time Position() reads through it.
wxLU3DVertex::wxLU3DVertex(std::shared_ptr<wxLU3DVector> position) : m_position(std::move(position)) {}

wxLU3DVertex& wxLU3DVertex::operator=(const wxLU3DVertex& other)
{
    wxLU3DObject::operator=(other);
    m_position = other.m_position;
    m_coords = other.m_coords;
    m_normal = other.m_normal;
    m_colour = other.m_colour;
    return *this;
}
