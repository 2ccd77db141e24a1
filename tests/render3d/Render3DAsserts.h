/*
 * Gives the tests gtest assertions for vectors and matrices, which pass or fail on the difference
 * of each component and print both values on failure. VectorNear and PointNear both go through
 * ComponentsNear and differ only in whether w counts; the stream operators supply the text.
 * Tolerances are absolute: from 16 upwards neighbouring floats lie more than 1e-6 apart, so the
 * default then accepts only equal values.
 */
#pragma once
// Comparisons with a stated tolerance for the engine's value types, reporting the values that
// differ.

#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const wxLU3DVector& v)
{
    return out << "(" << v.X() << ", " << v.Y() << ", " << v.Z() << ", " << v.W() << ")";
}

inline std::ostream& operator<<(std::ostream& out, const wxLU3DMatrix& m)
{
    out << "[";
    for (unsigned int r = 0; r < 4; ++r) {
        // The inner index is passed first, so each printed group holds the four elements sharing
        // one second argument.
        for (unsigned int c = 0; c < 4; ++c)
            out << (c ? " " : "") << m(c, r);
        out << (r < 3 ? "; " : "]");
    }
    return out;
}

// The first count components within tolerance.
inline ::testing::AssertionResult ComponentsNear(const wxLU3DVector& actual, const wxLU3DVector& expected, int count,
                                                 double tolerance)
{
    // Written as a negated <= so that a NaN difference fails too; a plain > would let it pass.
    for (int k = 0; k < count; ++k)
        if (!(std::fabs(actual.GetPointer()[k] - expected.GetPointer()[k]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " vs " << expected;
    return ::testing::AssertionSuccess();
}

// x, y, z and w each within tolerance.
inline ::testing::AssertionResult VectorNear(const wxLU3DVector& actual, const wxLU3DVector& expected,
                                             double tolerance = 1e-6)
{
    return ComponentsNear(actual, expected, 4, tolerance);
}

// Only x, y and z within tolerance.
inline ::testing::AssertionResult PointNear(const wxLU3DVector& actual, const wxLU3DVector& expected,
                                            double tolerance = 1e-6)
{
    return ComponentsNear(actual, expected, 3, tolerance);
}

inline ::testing::AssertionResult MatrixNear(const wxLU3DMatrix& actual, const wxLU3DMatrix& expected,
                                             double tolerance = 1e-6)
{
    // The element number reported is the position in the flat array of 16, not a row and column.
    for (int k = 0; k < 16; ++k)
        if (!(std::fabs(actual.GetPointer()[k] - expected.GetPointer()[k]) <= tolerance))
            return ::testing::AssertionFailure() << "element " << k << ": " << actual << " vs " << expected;
    return ::testing::AssertionSuccess();
}
