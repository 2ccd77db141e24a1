#include "render3d/LU3DObject.h"

void wxLU3DObject::SetName(const wchar_t* name)
{
    m_name = name ? wxString(name) : wxString();
}

wxLU3DObject& wxLU3DObject::operator=(const wxLU3DObject& other)
{
    m_flag = other.m_flag;
    return *this;
}
