// The timeline drags' int range; see IntRange.h. Bounds are moved in 64 bits and saturated,
// so that shifting a range near the int limits never overflows.

#include "panes/IntRange.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int Saturated(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

int CIntRange::GetSize() const
{
    return m_empty ? 0 : Saturated(static_cast<std::int64_t>(m_max) - m_min);
}

void CIntRange::Shift(int d)
{
    m_min = Saturated(static_cast<std::int64_t>(m_min) + d);
    m_max = Saturated(static_cast<std::int64_t>(m_max) + d);
}

CIntRange CIntRange::ShiftOf(int d) const
{
    CIntRange copy(*this);
    copy.Shift(d);
    return copy;
}

void CIntRange::ShiftMin(int d)
{
    m_min = Saturated(std::min(static_cast<std::int64_t>(m_min) + d, static_cast<std::int64_t>(m_max) - m_minSize));
    UpdateEmptiness();
}

void CIntRange::ShiftMax(int d)
{
    m_max = Saturated(std::max(static_cast<std::int64_t>(m_max) + d, static_cast<std::int64_t>(m_min) + m_minSize));
    UpdateEmptiness();
}

std::optional<int> CIntRange::Nearest(int v) const
{
    if (m_empty)
        return std::nullopt;
    return std::clamp(v, m_min, m_max - 1);
}

CIntRange& CIntRange::operator&=(const CIntRange& o)
{
    if (m_empty)
        return *this;
    if (o.m_empty) {
        m_empty = true;
        return *this;
    }
    m_min = std::max(m_min, o.m_min);
    m_max = std::min(m_max, o.m_max);
    m_minSize = std::max(m_minSize, o.m_minSize);
    UpdateEmptiness();
    return *this;
}

CIntRange& CIntRange::operator|=(const CIntRange& o)
{
    if (m_empty) {
        *this = o;
        return *this;
    }
    if (o.m_empty)
        return *this;
    m_min = std::min(m_min, o.m_min);
    m_max = std::max(m_max, o.m_max);
    m_minSize = std::min(m_minSize, o.m_minSize);
    UpdateEmptiness();
    return *this;
}

bool CIntRange::operator==(const CIntRange& o) const
{
    if (m_empty || o.m_empty)
        return m_empty == o.m_empty;
    return m_min == o.m_min && m_max == o.m_max && m_minSize == o.m_minSize;
}
