#pragma once
// How the composer's values read in test failures, a comparison of point lists within a
// tolerance, and the points a primitive was made of.

#include "composer/Colour.h"
#include "composer/PointShapes.h"
#include "toolbox/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace NImageBuilder {
inline void PrintTo(const CColour& c, std::ostream* os)
{
    *os << "(" << c.GetR() << ", " << c.GetG() << ", " << c.GetB() << ", " << c.GetA() << ")";
}
}  // namespace NImageBuilder

namespace luwx::geom::__detail {
template <class T>
void PrintTo(const TPoint<T>& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
template <class T>
void PrintTo(const TSize<T>& s, std::ostream* os)
{
    *os << s.x << " x " << s.y;
}
}  // namespace luwx::geom::__detail

namespace quillo_test {

// Every point within the tolerance of the expected one, in the same order.
inline testing::AssertionResult PointsNear(const std::vector<luwx::geom::CPointF>& expected,
                                           const std::vector<luwx::geom::CPointF>& actual, double tolerance)
{
    if (expected.size() != actual.size())
        return testing::AssertionFailure() << expected.size() << " points expected, " << actual.size() << " made";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto d = expected[i] - actual[i];
        if (!(std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance))
            return testing::AssertionFailure() << "point " << i << " is (" << actual[i].x << ", " << actual[i].y
                                               << "), expected (" << expected[i].x << ", " << expected[i].y << ")";
    }
    return testing::AssertionSuccess();
}

// The main points of a point-list primitive; none (and a failure) for any other.
inline std::vector<luwx::geom::CPointF> PointsOf(const std::shared_ptr<NImageBuilder::CPrimitive>& primitive)
{
    const auto shape = std::dynamic_pointer_cast<NImageBuilder::CManyPointsShape>(primitive);
    EXPECT_TRUE(shape);
    return shape ? shape->GetMainPoints() : std::vector<luwx::geom::CPointF>();
}

}  // namespace quillo_test
