#include "render3d/LU3DPolygonPrimitive.h"

#include "render3d/LU3DGLImmediate.h"
#include "render3d/LUMathUtil.h"

#include <GL/gl.h>

wxLU3DPolygonPrimitive& wxLU3DPolygonPrimitive::SetPolygonType(POLYGON_TYPE type)
{
    m_type = type;
    return *this;
}

wxLU3DPolygonPrimitive& wxLU3DPolygonPrimitive::operator=(const wxLU3DPolygonPrimitive& other)
{
    wxLU3DPrimitive::operator=(other);
    m_type = other.m_type;
    m_faceNormal = other.m_faceNormal;
    return *this;
}

unsigned int wxLU3DPolygonPrimitive::GetFilledMode() const
{
    switch (GetPolygonType()) {
    case TRIANGLES:
        return GL_TRIANGLES;
    case QUADS:
        return GL_QUADS;
    default:
        return GL_POLYGON;
    }
}

void wxLU3DPolygonPrimitive::DrawForGL(const wxLU3DMatrix& colourMatrix)
{
    if (!GetControledShape())
        return;
    const bool smooth = IsSmoothShaded();
    const bool unlit = IsUnlit();
    CColourSender colours(colourMatrix);
    bool first = true;
    for (const auto& vertex : GetVertexArray()) {
        if (smooth || first) {
            if (unlit)
                colours.Send(*vertex->GetColor());
            else
                glNormal3fv(smooth ? vertex->GetNormal()->GetPointer() : m_faceNormal.GetPointer());
        }
        first = false;
        const auto& coords = vertex->GetCoordArray();
        if (!coords.empty())
            lu3dgl::TexCoord2f(coords.front()->X(), 1.0f - coords.front()->Y());
        lu3dgl::Vertex3fv(vertex->Position().GetPointer());
    }
}

void wxLU3DPolygonPrimitive::CalcFaceNormal()
{
    const auto& v = GetVertexArray();
    if (v.size() == 3)
        wxLUMathUtil::GetNormalFrom3Vertex(v[0]->Position(), v[1]->Position(), v[2]->Position(), m_faceNormal);
    else if (v.size() >= 4)
        wxLUMathUtil::GetNormalFrom4Vertex(v[0]->Position(), v[1]->Position(), v[2]->Position(), v[3]->Position(),
                                           m_faceNormal);
}

bool wxLU3DPolygonPrimitive::HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point)
{
    const wxLU3DMatrix* scene = SceneMatrix();
    if (!scene || GetVertexArray().size() < 3)
        return false;
    const std::vector<wxLU3DVector> v = ScenePositions(*scene);
    for (std::size_t i = 2; i < v.size(); ++i) {
        wxLU3DVector normal;
        wxLUMathUtil::GetNormalFrom3Vertex(v[0], v[i - 1], v[i], normal);
        wxLU3DVector crossing;
        if (wxLUMathUtil::GetIntersectionFromPlaneAndLine(v[0], normal, origin, direction, crossing) &&
            wxLUMathUtil::IsPointWithinTriangle(crossing, v[0], v[i - 1], v[i])) {
            point = crossing;
            return true;
        }
    }
    return false;
}

bool wxLU3DPolygonPrimitive::HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                             const wxLU3DVector& q3)
{
    const wxLU3DMatrix* scene = SceneMatrix();
    if (!scene || GetVertexArray().size() < 3)
        return false;
    const std::vector<wxLU3DVector> v = ScenePositions(*scene);
    for (std::size_t i = 2; i < v.size(); ++i)
        if (wxLUMathUtil::IsHitTriangleAndQuad(v[0], v[i - 1], v[i], q0, q1, q2, q3))
            return true;
    return false;
}

void wxLU3DPolygonPrimitive::SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour)
{
    SetFirstVertexColour(colour);
}

wxLU3DColor* wxLU3DPolygonPrimitive::GetFlatShadingColorWithoutLighting()
{
    return FirstVertexColour();
}
