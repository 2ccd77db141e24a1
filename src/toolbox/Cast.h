#pragma once
// Rounding casts with saturation, and three-way comparison that is right across signedness.

#include <cmath>
#include <limits>
#include <type_traits>

namespace lulib {

namespace comp_t_detail {

// -1, 0 or 1 as a is smaller than, equal to or larger than b. A negative signed value is
// smaller than any unsigned value; otherwise the values are compared as numbers.
template <class A, class B>
constexpr int compare(A a, B b)
{
    static_assert(std::is_arithmetic_v<A> && std::is_arithmetic_v<B>);
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B> && std::is_signed_v<A> != std::is_signed_v<B>) {
        if constexpr (std::is_signed_v<A>) {
            if (a < 0)
                return -1;
            using U = std::make_unsigned_t<A>;
            return compare(static_cast<U>(a), b);
        } else {
            if (b < 0)
                return 1;
            using U = std::make_unsigned_t<B>;
            return compare(a, static_cast<U>(b));
        }
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

}  // namespace comp_t_detail

namespace cast {

// Rounds to the nearest value of To, halves upwards (floor(x + 0.5)), saturating at To's
// range. A NaN gives To's lowest value (the most negative int, 0 for unsigned types).
template <class To, class From>
To nearest_cast(From x)
{
    static_assert(std::is_integral_v<To> && std::is_arithmetic_v<From>);
    using Lim = std::numeric_limits<To>;
    if constexpr (std::is_floating_point_v<From>) {
        if (std::isnan(x))
            return Lim::min();
        const double r = std::floor(static_cast<double>(x) + 0.5);
        if (r <= static_cast<double>(Lim::min()))
            return Lim::min();
        if (r >= static_cast<double>(Lim::max()))
            return Lim::max();
        return static_cast<To>(r);
    } else {
        if (comp_t_detail::compare(x, Lim::min()) <= 0)
            return Lim::min();
        if (comp_t_detail::compare(x, Lim::max()) >= 0)
            return Lim::max();
        return static_cast<To>(x);
    }
}

// Truncates toward zero into To, saturating at To's range; a NaN gives 0.
template <class To, class From>
To trunc_cast(From x)
{
    static_assert(std::is_integral_v<To> && std::is_floating_point_v<From>);
    using Lim = std::numeric_limits<To>;
    if (std::isnan(x))
        return 0;
    const double t = std::trunc(static_cast<double>(x));
    if (t <= static_cast<double>(Lim::min()))
        return Lim::min();
    if (t >= static_cast<double>(Lim::max()))
        return Lim::max();
    return static_cast<To>(t);
}

}  // namespace cast
}  // namespace lulib
