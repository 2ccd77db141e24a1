#include "render3d/LU3DCacheShapeOperator.h"

#include "render3d/LU3DShape.h"

namespace {

std::size_t TextureBytes(const wxLU3DShape& shape)
{
    const int bytes = shape.GetAlmostTextureSize();
    return bytes > 0 ? static_cast<std::size_t>(bytes) : 0u;
}

}  // namespace

wxLU3DCacheShapeOperator::~wxLU3DCacheShapeOperator() = default;

std::unique_ptr<wxLU3DShape> wxLU3DCacheShapeOperator::GetShapeFrom(const wxImage& image)
{
    const auto it = m_shapes.find(image);
    if (it == m_shapes.end())
        return nullptr;
    return it->second->DeepCopy(nullptr);
}

void wxLU3DCacheShapeOperator::EntryShape(const wxImage& image, const std::shared_ptr<wxLU3DShape>& shape)
{
    if (!image.IsOk() || !shape)
        return;
    if (m_shapes.find(image) == m_shapes.end()) {
        const std::size_t size = TextureBytes(*shape);
        removeCacheInSize(size);
        m_shapes[image] = shape;
        m_recency.push_front(image);
        m_positions[image] = m_recency.begin();
        m_totalSize += size;
        return;
    }
    const auto position = m_positions.find(image);
    if (position == m_positions.end() || m_recency.empty())
        return;
    m_recency.splice(m_recency.begin(), m_recency, position->second);
    position->second = m_recency.begin();
}

void wxLU3DCacheShapeOperator::ClearAll()
{
    m_shapes.clear();
    m_positions.clear();
    m_recency.clear();
    m_totalSize = 0;
}

void wxLU3DCacheShapeOperator::removeCacheInSize(std::size_t size)
{
    while (m_totalSize != 0 && m_totalSize + size > CACHE_MAX_SIZE && !m_recency.empty()) {
        const wxImage oldest = m_recency.back();
        const auto it = m_shapes.find(oldest);
        if (it == m_shapes.end())
            break;
        const std::size_t bytes = TextureBytes(*it->second);
        m_totalSize = bytes < m_totalSize ? m_totalSize - bytes : 0;
        m_shapes.erase(it);
        m_positions.erase(oldest);
        m_recency.pop_back();
    }
}
