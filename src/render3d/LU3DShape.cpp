#include "render3d/LU3DShape.h"

wxLU3DShape::wxLU3DShape(wxLU3DModel* model) : m_model(model)
{
    AddFlag(CullFaces);
}

wxLU3DShape& wxLU3DShape::SetControledModel(wxLU3DModel* model)
{
    m_model = model;
    return *this;
}

wxLU3DShape& wxLU3DShape::SetCullFlag(bool culled)
{
    if (culled)
        AddFlag(CullFaces);
    else
        RemoveFlag(CullFaces);
    return *this;
}

wxLU3DShape& wxLU3DShape::SetShadeMode(int mode)
{
    m_shadeMode = mode;
    return *this;
}

void wxLU3DShape::DrawForGL(bool, const wxLU3DMatrix&) {}

bool wxLU3DShape::HitTest(const wxLU3DVector&, const wxLU3DVector&, wxLU3DVector&, wxLU3DPrimitive*&)
{
    return false;
}

bool wxLU3DShape::HitTestWithQuad(const wxLU3DVector&, const wxLU3DVector&, const wxLU3DVector&, const wxLU3DVector&)
{
    return false;
}

wxLU3DVector wxLU3DShape::GetShapePosition(bool)
{
    return wxLU3DVector();
}

bool wxLU3DShape::IsPlaneInside(const wxLU3DVector&, const wxLU3DVector&, bool all)
{
    return all;
}
