#include "render3d/LU3DPrimitive.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"
#include "render3d/LUMathUtil.h"

#include <GL/gl.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdint>

wxLU3DPrimitive::wxLU3DPrimitive(const wxLU3DPrimitive& other)
    : wxLU3DObject(other),
      m_shape(other.m_shape),
      m_vertices(other.m_vertices),
      m_material(other.m_material),
      m_textures(other.m_textures),
      m_serial(NextSerial())
{
}

std::uint64_t wxLU3DPrimitive::NextSerial()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

wxLU3DPrimitive::~wxLU3DPrimitive() = default;

wxLU3DPrimitive& wxLU3DPrimitive::operator=(const wxLU3DPrimitive& other)
{
    wxLU3DObject::operator=(other);
    m_shape = other.m_shape;
    m_vertices = other.m_vertices;
    m_material = other.m_material;
    m_textures = other.m_textures;
    m_serial = NextSerial();
    return *this;
}

wxLU3DPrimitive& wxLU3DPrimitive::SetControledShape(wxLU3DShape* shape)
{
    m_shape = shape;
    return *this;
}

std::unique_ptr<wxLU3DPrimitive> wxLU3DPrimitive::DeepCopyWith(wxLU3DShape* newShape, bool copyTextures) const
{
    std::unique_ptr<wxLU3DPrimitive> copy = Copy();
    copy->SetControledShape(newShape);
    for (auto& vertex : copy->GetVertexArray())
        vertex = vertex->Copy();
    if (copyTextures)
        for (auto& texture : copy->GetTextureArray())
            texture = texture->Copy();
    return copy;
}

std::unique_ptr<wxLU3DPrimitive> wxLU3DPrimitive::DeepCopy(wxLU3DShape* newShape) const
{
    return DeepCopyWith(newShape, true);
}

std::unique_ptr<wxLU3DPrimitive> wxLU3DPrimitive::DeepCopyAnyShare(wxLU3DShape* newShape) const
{
    return DeepCopyWith(newShape, false);
}

void wxLU3DPrimitive::ModifyTextureForGL()
{
    for (const auto& texture : m_textures)
        texture->ModifyForGL();
}

void wxLU3DPrimitive::DrawForGL(const wxLU3DMatrix&) {}

wxLU3DPrimitive::CColourSender::CColourSender(const wxLU3DMatrix& matrix)
    : m_matrix(matrix), m_identity(matrix.IsExactlyIdentity())
{
}

void wxLU3DPrimitive::CColourSender::Send(const wxLU3DColor& colour)
{
    const float* c = colour.GetPointer();
    float out[4];
    if (m_identity && std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]) && std::isfinite(c[3])) {
        std::memcpy(out, c, sizeof out);
    } else {
        const wxLU3DVector product = m_matrix * colour;
        std::memcpy(out, product.GetPointer(), sizeof out);
    }
    if (m_sent && std::memcmp(out, m_last, sizeof out) == 0)
        return;
    glColor4fv(out);
    std::memcpy(m_last, out, sizeof out);
    m_sent = true;
}

bool wxLU3DPrimitive::HitTest(const wxLU3DVector&, const wxLU3DVector&, wxLU3DVector&)
{
    return false;
}

bool wxLU3DPrimitive::HitTestWithQuad(const wxLU3DVector&, const wxLU3DVector&, const wxLU3DVector&,
                                      const wxLU3DVector&)
{
    return false;
}

const wxLU3DMatrix* wxLU3DPrimitive::SceneMatrix() const
{
    const wxLU3DModel* model = m_shape ? m_shape->GetControledModel() : nullptr;
    return model ? &model->GetWorldMatrix() : nullptr;
}

std::vector<wxLU3DVector> wxLU3DPrimitive::ScenePositions(const wxLU3DMatrix& scene) const
{
    const bool identity = scene.IsIdentity();
    std::vector<wxLU3DVector> positions;
    positions.reserve(m_vertices.size());
    for (const auto& vertex : m_vertices) {
        const wxLU3DVector& p = vertex->Position();
        positions.push_back(identity ? p : scene * p);
    }
    return positions;
}

wxLU3DVector wxLU3DPrimitive::GetPrimitivePosition(bool first) const
{
    const wxLU3DMatrix* scene = SceneMatrix();
    if (!scene || m_vertices.empty())
        return wxLU3DVector();
    if (first) {
        const wxLU3DVector& p = m_vertices.front()->Position();
        return scene->IsIdentity() ? p : *scene * p;
    }
    const std::vector<wxLU3DVector> positions = ScenePositions(*scene);
    wxLU3DVector sum(0.0f, 0.0f, 0.0f);
    for (const auto& p : positions)
        sum += p;
    return sum / static_cast<float>(positions.size());
}

bool wxLU3DPrimitive::IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all) const
{
    const wxLU3DMatrix* scene = SceneMatrix();
    if (!scene)
        return false;
    for (const auto& p : ScenePositions(*scene)) {
        const int side = wxLUMathUtil::GetPlaneAndPointSideJudge(p0, n, p);
        if (all && side <= 0)
            return false;
        if (!all && side >= 1)
            return true;
    }
    return all;
}

wxLU3DRect wxLU3DPrimitive::GetBoudingBox() const
{
    wxLU3DRect box;
    for (const auto& vertex : m_vertices)
        box.ExpandRect(vertex->Position());
    return box;
}

int wxLU3DPrimitive::GetAlmostTextureSize() const
{
    // Summed wide: a few large textures would overflow an int; the answer stops at its top.
    std::uint64_t bytes = 0;
    for (const auto& texture : m_textures)
        bytes += std::uint64_t(texture->GetWidth()) * texture->GetHeight() * 4u;
    return bytes > std::uint64_t(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

bool wxLU3DPrimitive::IsSmoothShaded() const
{
    return m_shape && m_shape->GetShadeMode() != 0;
}

bool wxLU3DPrimitive::IsUnlit() const
{
    return m_shape && (m_shape->GetFlag() & wxLU3DShape::NoLighting) != 0;
}

wxLU3DColor* wxLU3DPrimitive::FirstVertexColour()
{
    return m_vertices.empty() ? nullptr : m_vertices.front()->GetColor();
}

void wxLU3DPrimitive::SetFirstVertexColour(const wxLU3DColor& colour)
{
    if (!m_vertices.empty())
        m_vertices.front()->SetColor(colour);
}
