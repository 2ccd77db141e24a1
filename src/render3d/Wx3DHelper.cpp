#include "render3d/Wx3DHelper.h"

#include <algorithm>
#include <cstdint>

namespace lulib::wx3dhelper {

push_back_vertex& push_back_vertex::add(double x, double y)
{
    if (m_list)
        m_list->push_back(std::make_shared<wxLU3DVector>(static_cast<float>(x), static_cast<float>(y), m_z, 1.0f));
    return *this;
}

push_back_vertex& push_back_vertex::operator()(const by_index& range)
{
    if (!m_list || range.count <= 0)
        return *this;
    const std::int64_t size = static_cast<std::int64_t>(m_list->size());
    const std::int64_t begin = std::max<std::int64_t>(range.first, 0);
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(range.first) + range.count, size);
    // The list grows while it is read, so the entries go by index: iterators into it would not
    // survive a reallocation.
    if (begin < end)
        m_list->reserve(static_cast<std::size_t>(size + (end - begin)));
    for (std::int64_t i = begin; i < end; ++i)
        m_list->push_back((*m_list)[static_cast<std::size_t>(i)]);
    return *this;
}

}  // namespace lulib::wx3dhelper
