#include "toolbox/Easing.h"

#include <algorithm>
#include <cmath>

namespace lulib {

double calc_weight(int startMotion, int endMotion, double t)
{
    static const double pi = std::acos(-1.0);
    static const double r = 1.0 / std::sqrt(2.0);
    // Settings outside 0..2 would alias other pairs in the key below (1, -15 is 0, 1) or
    // overflow it.
    if (startMotion < 0 || startMotion > 2 || endMotion < 0 || endMotion > 2)
        return t;
    switch (startMotion * 16 + endMotion) {
    case 0:  // slow, slow
        return (1 - std::cos(pi * t)) * 0.5;
    case 1:  // slow, normal
        return t * t;
    case 2:  // slow, rapid
        return 1 - std::pow(1 - t * t, r);
    case 16:  // normal, slow
        return t * (2 - t);
    case 17:  // normal, normal
        return t;
    case 18:  // normal, rapid
        return 1 - std::pow(1 - t, r);
    case 32:  // rapid, slow
        return std::pow(t * (2 - t), r);
    case 33:  // rapid, normal
        return std::pow(t, r);
    case 34:  // rapid, rapid
        return std::asin(2 * t - 1) / pi + 0.5;
    default:
        return t;
    }
}

double linearmap::operator()(double x) const
{
    if (m_x0 != m_x1)
        return (x - m_x0) * (m_y1 - m_y0) / (m_x1 - m_x0) + m_y0;
    return x < m_x0 ? std::min(m_y0, m_y1) : std::max(m_y0, m_y1);
}

}  // namespace lulib
