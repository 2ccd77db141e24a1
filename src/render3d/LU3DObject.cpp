#include "render3d/LU3DObject.h"

void wxLU3DObject::SetName(const wchar_t* name)
{
    SetName(name ? wxString(name) : wxString());
}

void wxLU3DObject::SetName(const wxString& name)
{
    if (name.empty())
        m_name.reset();
    else
        m_name = std::make_unique<wxString>(name);
}

wxLU3DObject& wxLU3DObject::operator=(const wxLU3DObject& other)
{
    m_flag = other.m_flag;
    return *this;
}
