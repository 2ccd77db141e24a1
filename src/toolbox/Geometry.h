#pragma once
// Plane geometry values shared by the model, the composer, the canvases and the SWF writers:
// points and vectors, sizes and rectangles. All are plain copyable values.
//
// Rectangles keep signed sizes: a negative width extends to the left of the origin, a negative
// height upwards. Only Normalize and the union operators make them non-negative, because the
// sign of a dragged or mirrored rectangle is information callers rely on.

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <wx/gdicmn.h>

namespace luwx::geom {

namespace __detail {

// Two numbers of one type, x then y.
template <class T>
struct TXYValue {
    using value_type = T;

    T x = 0;
    T y = 0;

    constexpr TXYValue() = default;
    constexpr TXYValue(T x_, T y_) : x(x_), y(y_) {}
};

template <class V>
using if_xy_t = std::enable_if_t<std::is_base_of_v<TXYValue<typename V::value_type>, V>, V>;

// Component-wise arithmetic for every pair type; the result keeps the operand's type, so a
// point minus a point is a point and must be turned into a size on purpose.
template <class V>
constexpr if_xy_t<V> operator+(V a, const V& b)
{
    a.x += b.x;
    a.y += b.y;
    return a;
}

template <class V>
constexpr if_xy_t<V> operator-(V a, const V& b)
{
    a.x -= b.x;
    a.y -= b.y;
    return a;
}

template <class V>
constexpr if_xy_t<V> operator-(V a)
{
    a.x = -a.x;
    a.y = -a.y;
    return a;
}

template <class V>
constexpr if_xy_t<V>& operator+=(V& a, const V& b)
{
    a.x += b.x;
    a.y += b.y;
    return a;
}

template <class V>
constexpr if_xy_t<V>& operator-=(V& a, const V& b)
{
    a.x -= b.x;
    a.y -= b.y;
    return a;
}

template <class V>
constexpr if_xy_t<V> operator*(V a, typename V::value_type k)
{
    a.x *= k;
    a.y *= k;
    return a;
}

template <class V>
constexpr if_xy_t<V> operator*(typename V::value_type k, V a)
{
    return a * k;
}

// For ints this truncates towards zero in both components: (-7, 7) / 2 is (-3, 3).
template <class V>
constexpr if_xy_t<V> operator/(V a, typename V::value_type k)
{
    a.x /= k;
    a.y /= k;
    return a;
}

template <class V>
constexpr std::enable_if_t<std::is_base_of_v<TXYValue<typename V::value_type>, V>, bool> operator==(const V& a,
                                                                                                    const V& b)
{
    return a.x == b.x && a.y == b.y;
}

template <class V>
constexpr std::enable_if_t<std::is_base_of_v<TXYValue<typename V::value_type>, V>, bool> operator!=(const V& a,
                                                                                                    const V& b)
{
    return !(a == b);
}

// The pair read as a point or vector.
template <class T>
struct TPoint : TXYValue<T> {
    using TXYValue<T>::TXYValue;
    constexpr TPoint() = default;
    constexpr explicit TPoint(const TXYValue<T>& v) : TXYValue<T>(v) {}

    T GetNorm2() const { return this->x * this->x + this->y * this->y; }
    double GetNorm() const { return std::sqrt(static_cast<double>(GetNorm2())); }
    double Atan2() const { return std::atan2(static_cast<double>(this->y), static_cast<double>(this->x)); }

    // Conversions to the toolkit's types are explicit: implicit ones would make the toolkit's
    // own arithmetic operators compete with ours.
    explicit operator wxRealPoint() const { return wxRealPoint(this->x, this->y); }
};

// The pair read as a size: width is x, height is y.
template <class T>
struct TSize : TXYValue<T> {
    using TXYValue<T>::TXYValue;
    constexpr TSize() = default;
    constexpr explicit TSize(const TXYValue<T>& v) : TXYValue<T>(v) {}

    constexpr T& width() { return this->x; }
    constexpr T width() const { return this->x; }
    constexpr T& height() { return this->y; }
    constexpr T height() const { return this->y; }

    // Only the int size converts: a fractional size would be cut silently.
    template <class U = T, std::enable_if_t<std::is_integral_v<U>, int> = 0>
    explicit operator wxSize() const
    {
        return wxSize(this->x, this->y);
    }
};

template <class T>
constexpr TPoint<T> operator+(TPoint<T> p, const TSize<T>& s)
{
    p.x += s.x;
    p.y += s.y;
    return p;
}

// Origin (left, top) followed by a signed size (width, height).
template <class T>
struct TRect {
    using value_type = T;
    using point_type = TPoint<T>;
    using size_type = TSize<T>;

    point_type origin;
    size_type size;

    constexpr TRect() = default;
    constexpr TRect(T left, T top, T width, T height) : origin(left, top), size(width, height) {}
    constexpr TRect(const point_type& o, const size_type& s) : origin(o), size(s) {}
    // From a to b: the size is b - a and keeps its sign.
    constexpr TRect(const point_type& a, const point_type& b) : origin(a), size(b - a) {}
    explicit TRect(const wxRect& r) : origin(T(r.x), T(r.y)), size(T(r.width), T(r.height)) {}

    constexpr T Left() const { return origin.x; }
    constexpr T Top() const { return origin.y; }
    constexpr T Width() const { return size.x; }
    constexpr T Height() const { return size.y; }
    constexpr T Right() const { return origin.x + size.x; }
    constexpr T Bottom() const { return origin.y + size.y; }

    constexpr T AbsLeft() const { return size.x > 0 ? origin.x : Right(); }
    constexpr T AbsRight() const { return size.x > 0 ? Right() : origin.x; }
    constexpr T AbsTop() const { return size.y > 0 ? origin.y : Bottom(); }
    constexpr T AbsBottom() const { return size.y > 0 ? Bottom() : origin.y; }
    constexpr T AbsWidth() const { return size.x < 0 ? -size.x : size.x; }
    constexpr T AbsHeight() const { return size.y < 0 ? -size.y : size.y; }

    constexpr point_type Center() const { return point_type(origin.x + size.x * 0.5, origin.y + size.y * 0.5); }
    constexpr point_type TopRight() const { return point_type(Right(), origin.y); }
    constexpr point_type BottomRight() const { return point_type(Right(), Bottom()); }
    constexpr point_type BottomLeft() const { return point_type(origin.x, Bottom()); }

    // Corner i counted clockwise from the origin: 1 top-right, 2 bottom-right, 3 bottom-left;
    // any other index is the origin.
    constexpr point_type Apex(int i) const
    {
        switch (i) {
        case 1:
            return TopRight();
        case 2:
            return BottomRight();
        case 3:
            return BottomLeft();
        default:
            return origin;
        }
    }

    constexpr TRect& Normalize()
    {
        if (size.x < 0) {
            origin.x += size.x;
            size.x = -size.x;
        }
        if (size.y < 0) {
            origin.y += size.y;
            size.y = -size.y;
        }
        return *this;
    }

    // The smallest normalised rectangle holding both. A rectangle of size zero is not empty
    // here: it still contributes its origin, so a box grown from the default rectangle holds
    // (0, 0).
    constexpr TRect& operator|=(const TRect& r)
    {
        const T left = std::min(AbsLeft(), r.AbsLeft());
        const T top = std::min(AbsTop(), r.AbsTop());
        const T right = std::max(AbsRight(), r.AbsRight());
        const T bottom = std::max(AbsBottom(), r.AbsBottom());
        origin = point_type(left, top);
        size = size_type(right - left, bottom - top);
        return *this;
    }

    constexpr TRect& operator|=(const point_type& p) { return *this |= TRect(p, size_type()); }

    constexpr bool operator==(const TRect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator!=(const TRect& r) const { return !(*this == r); }

    template <class U = T, std::enable_if_t<std::is_integral_v<U>, int> = 0>
    explicit operator wxRect() const
    {
        return wxRect(origin.x, origin.y, size.x, size.y);
    }
};

template <class T>
constexpr TSize<T> abs(const TSize<T>& s)
{
    return TSize<T>(s.x < 0 ? -s.x : s.x, s.y < 0 ? -s.y : s.y);
}

}  // namespace __detail

using CPointF = __detail::TPoint<double>;
using CSizeF = __detail::TSize<double>;
using CSizeI = __detail::TSize<int>;
using CRectF = __detail::TRect<double>;
using CRectI = __detail::TRect<int>;

// Both components made non-negative.
using __detail::abs;

// v scaled to the given length; the zero vector has no direction and points along +y.
inline CPointF NormSpecVector(const CPointF& v, double length)
{
    const double norm = v.GetNorm();
    if (norm == 0)
        return CPointF(0, length);
    return v * (length / norm);
}

// An empty base for classes that work in points, sizes and rectangles: it names the types so
// derived classes can use them unqualified.
class CPSRTypeKeeper {
public:
    using CPointF = luwx::geom::CPointF;
    using CSizeF = luwx::geom::CSizeF;
    using CRectF = luwx::geom::CRectF;
};

}  // namespace luwx::geom
