#pragma once
// Easing of motion and fade progress, linear maps between intervals, running extents.

#include <limits>

namespace lulib {

// Motion settings of an animation unit's start and end.
enum EEasing { easing_slow = 0, easing_normal = 1, easing_rapid = 2 };

// The displayed progress for the linear progress t in [0, 1], given the starting and ending
// motion (0 slow, 1 normal, 2 rapid). Every curve runs from 0 at t = 0 to 1 at t = 1; any
// other pair of settings leaves t unchanged.
double calc_weight(int startMotion, int endMotion, double t);

// The line through (x0, y0) and (x1, y1), not clamped. When x0 == x1 it is a step: the
// smaller y left of x0, the larger from x0 on. The call is virtual so that derived maps can
// bend or clamp the result.
class linearmap {
public:
    linearmap(double x0, double y0, double x1, double y1) : m_x0(x0), m_x1(x1), m_y0(y0), m_y1(y1) {}
    virtual ~linearmap() = default;
    virtual double operator()(double x) const;

protected:
    double m_x0, m_x1, m_y0, m_y1;
};

// A running minimum and maximum.
template <class T>
class incremental_range {
public:
    void add(T value)
    {
        if (value < m_min)
            m_min = value;
        if (value > m_max)
            m_max = value;
    }
    T min() const { return m_min; }
    T max() const { return m_max; }
    // max - min, or 0 while nothing has been added.
    T extent() const { return m_max < m_min ? T(0) : m_max - m_min; }

private:
    T m_min = std::numeric_limits<T>::max();
    T m_max = -std::numeric_limits<T>::max();
};

}  // namespace lulib
