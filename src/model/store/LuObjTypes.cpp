#include "model/store/LuObjTypes.h"

#include "toolbox/Geometry.h"

#include <cstring>
#include <limits>
#include <utility>

void ListPoint::SetPt(const luwx::geom::CPointF& p, bool flag_)
{
    x = p.x;
    y = p.y;
    flag = flag_;
}

void CLuObjTypes::binary_t::set(const void* bytes, int length)
{
    if (length <= 0) {
        m_bytes.clear();
        return;
    }
    std::vector<unsigned char> block(static_cast<size_t>(length));
    if (bytes)
        std::memcpy(block.data(), bytes, block.size());
    m_bytes.swap(block);  // also right when bytes point into this block
}

void CLuObjTypes::binary_t::assign(std::vector<unsigned char>&& bytes)
{
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        bytes.clear();
    m_bytes = std::move(bytes);
}
