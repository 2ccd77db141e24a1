// Vectors and colours of the 3D engine: layout, normals, equality within the tolerance, weights
// of arithmetic results, the cross product and colour bytes.

#include "render3d/LU3DColor.h"
#include "render3d/LU3DVector.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The four components lie next to each other in memory in the order x, y, z, w. The pointer also
// refers to the vector itself and not to a copy, so a write to index 1 shows up in Y().
TEST(LU3DVector, FourFloatsSideBySideFromX)
{
    wxLU3DVector v(1, 2, 3, 4);
    const float* p = v.GetPointer();
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(p[3], 4);
    v.GetPointer()[1] = 9;
    EXPECT_EQ(v.Y(), 9);

    // With a tolerance of 0 the comparison is exact: a default vector is the origin with weight 1,
    // not four zeros.
    EXPECT_TRUE(VectorNear(wxLU3DVector(), wxLU3DVector(0, 0, 0, 1), 0));
    EXPECT_FALSE(wxLU3DVector().IsMove());
}

TEST(LU3DVector, NormalHasLengthOneOrIsZero)
{
    struct Case {
        wxLU3DVector in;
        wxLU3DVector normal;
    };
    // The weight takes no part in the length and comes out as 1: (3, 4, 0, 7) has length 5, giving
    // (0.6, 0.8, 0, 1). A length of zero must yield the zero vector and not a division by 0. In
    // the last row 1e-23 squared is 1e-46, too small for even a denormal float.
    const Case cases[] = {
        {wxLU3DVector(0, 0, 0, 1), wxLU3DVector(0, 0, 0, 1)},
        {wxLU3DVector(3, 4, 0, 7), wxLU3DVector(0.6f, 0.8f, 0, 1)},
        {wxLU3DVector(0, 0, -2, 0), wxLU3DVector(0, 0, -1, 1)},
        {wxLU3DVector(1e-23f, 0, 0, 1), wxLU3DVector(0, 0, 0, 1)},  // the length squared underflows to 0
    };
    for (const Case& c : cases) {
        wxLU3DVector in = c.in;
        // Marked on purpose, so that the check below proves the normal does not inherit the mark
        // from its source.
        in.SetMove(true);
        const wxLU3DVector n = in.GetNormal();
        EXPECT_TRUE(VectorNear(n, c.normal)) << c.in;
        EXPECT_FALSE(n.IsMove());
    }

    // Only x is NaN, yet Y() is examined: a NaN there shows that the length became NaN and reached
    // the other components, rather than being taken for a zero length.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(wxLU3DVector(nan, 1, 1).GetNormal().Y()));  // NaN spreads, no zero
    EXPECT_FLOAT_EQ(wxLU3DVector(1, 2, 2, 9).GetLength(), 3);
    EXPECT_FLOAT_EQ(wxLU3DVector(1, 2, 2, 9).GetLength2(), 9);
    // The points differ by (3, 4, 0), so the distance is 5 and its square 25.
    EXPECT_FLOAT_EQ(wxLU3DVector(1, 1, 1).GetDistance(wxLU3DVector(4, 5, 1)), 5);
    EXPECT_FLOAT_EQ(wxLU3DVector(1, 1, 1).GetDistance2(wxLU3DVector(4, 5, 1)), 25);
}

// Equality allows less than 1e-5 per coordinate and inequality asks for more, so that a
// difference of exactly the single-precision 1e-5 is neither.
TEST(LU3DVector, EqualityToleranceAndTheGapBetweenEqualAndUnequal)
{
    struct Case {
        float difference;
        bool equal;
        bool unequal;
    };
    const Case cases[] = {
        {0.0f, true, false},
        {0.5e-5f, true, false},
        {2e-5f, false, true},
        {1e-5f, false, false},
    };
    for (const Case& c : cases) {
        // One coordinate differs at a time, so an axis left out of either operator would be
        // noticed.
        for (int axis = 0; axis < 3; ++axis) {
            wxLU3DVector a(0, 0, 0, 1);
            wxLU3DVector b(0, 0, 0, 7);  // w takes no part
            b.GetPointer()[axis] = c.difference;
            EXPECT_EQ(a == b, c.equal) << c.difference << " on axis " << axis;
            EXPECT_EQ(a != b, c.unequal) << c.difference << " on axis " << axis;
        }
    }
    // The bound is strict: a difference of 0.4 lies under 0.5, while 1.5 - 1 is exactly 0.5 and
    // already counts as different.
    EXPECT_TRUE(wxLU3DVector(1, 2, 3).IsSameAs(wxLU3DVector(1.4f, 2, 3), 0.5f));
    EXPECT_FALSE(wxLU3DVector(1, 2, 3).IsSameAs(wxLU3DVector(1.5f, 2, 3), 0.5f));
    // Every ordered comparison with NaN is false, so a vector holding one is not equal even to a
    // vector with the same contents.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(wxLU3DVector(nan, 0, 0) == wxLU3DVector(nan, 0, 0));
}

TEST(LU3DVector, ArithmeticResultsHaveWeightOneCompoundOnesKeepIt)
{
    const wxLU3DVector a(1, 2, 3, 5);
    const wxLU3DVector b(1, 1, 1, 9);
    EXPECT_TRUE(VectorNear(a + b, wxLU3DVector(2, 3, 4, 1), 0));
    EXPECT_TRUE(VectorNear(a - b, wxLU3DVector(0, 1, 2, 1), 0));
    EXPECT_TRUE(VectorNear(a * 2, wxLU3DVector(2, 4, 6, 1), 0));
    EXPECT_TRUE(VectorNear(2.0f * a, wxLU3DVector(2, 4, 6, 1), 0));
    EXPECT_TRUE(VectorNear(a / 2, wxLU3DVector(0.5f, 1, 1.5f, 1), 0));
    EXPECT_TRUE(VectorNear(+a, wxLU3DVector(1, 2, 3, 1), 0));
    EXPECT_TRUE(VectorNear(-a, wxLU3DVector(-1, -2, -3, 1), 0));
    // Computing 0 - 0 would give +0 with a clear sign bit, which an ordinary comparison cannot
    // tell from -0; hence signbit.
    EXPECT_TRUE(std::signbit((-wxLU3DVector(0, 0, 0)).X()));  // a sign flip, not 0 - x
    // The dot product covers x, y and z only, 1 + 2 + 3 = 6; the weights 5 and 9 stay out of it.
    EXPECT_FLOAT_EQ(a * b, 6);

    wxLU3DVector c = a;
    c.SetMove(true);
    c += b;
    EXPECT_TRUE(VectorNear(c, wxLU3DVector(2, 3, 4, 5), 0));
    // From (2, 3, 4) the steps give (0, 1, 2), then (0, 3, 6), then (0, 1.5, 3). The weight 5
    // taken over from a and the mark set above must survive all of them.
    c -= wxLU3DVector(2, 2, 2, 0);
    c *= 3;
    c /= 2;
    EXPECT_TRUE(VectorNear(c, wxLU3DVector(0, 1.5f, 3, 5), 0));
    EXPECT_TRUE(c.IsMove());

    // division by zero is left to IEEE arithmetic
    const wxLU3DVector q = wxLU3DVector(1, -1, 0) / 0.0f;
    EXPECT_EQ(q.X(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(q.Y(), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(q.Z()));
}

TEST(LU3DVector, CrossProductIsRightHanded)
{
    const wxLU3DVector x(1, 0, 0, 4);
    const wxLU3DVector y(0, 1, 0, 4);
    EXPECT_TRUE(VectorNear(x ^ y, wxLU3DVector(0, 0, 1, 1), 0));
    EXPECT_TRUE(VectorNear(y ^ x, wxLU3DVector(0, 0, -1, 1), 0));
    // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_TRUE(VectorNear(wxLU3DVector(1, 2, 3) ^ wxLU3DVector(4, 5, 6), wxLU3DVector(-3, 6, -3, 1), 0));
}

TEST(LU3DVector, CopyStartsUnmovedAssignmentCarriesTheMark)
{
    wxLU3DVector moved(1, 2, 3, 4);
    moved.SetMove(true);

    const wxLU3DVector copied(moved);
    EXPECT_FALSE(copied.IsMove());
    EXPECT_TRUE(VectorNear(copied, moved, 0));

    // Declared first and assigned afterwards, because an initialiser on the same line would call
    // the copy constructor, which drops the mark.
    wxLU3DVector assigned;
    assigned = moved;
    EXPECT_TRUE(assigned.IsMove());
    EXPECT_TRUE(VectorNear(assigned, moved, 0));

    // SetValue replaces the four components but leaves the mark as it was.
    assigned.SetValue(5, 6, 7, 8);
    EXPECT_TRUE(assigned.IsMove());
    EXPECT_TRUE(VectorNear(assigned, wxLU3DVector(5, 6, 7, 8), 0));

    EXPECT_FALSE(moved.Copy()->IsMove());
    EXPECT_TRUE(VectorNear(*moved.Copy(), moved, 0));
    EXPECT_TRUE(VectorNear(wxLU3DVector().X(3).Y(4).Z(5).W(6), wxLU3DVector(3, 4, 5, 6), 0));
}

TEST(LU3DColor, DefaultsToOpaqueWhiteAndCopiesAsAColour)
{
    const wxLU3DColor white;
    EXPECT_TRUE(VectorNear(white, wxLU3DVector(1, 1, 1, 1), 0));

    wxLU3DColor c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FLOAT_EQ(c.GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(c.GetGreen(), 0.2f);
    EXPECT_FLOAT_EQ(c.GetBlue(), 0.3f);
    EXPECT_FLOAT_EQ(c.GetAlpha(), 0.4f);
    c.SetRed(0.5f).SetGreen(0.6f).SetBlue(0.7f).SetAlpha(0.8f);
    EXPECT_TRUE(VectorNear(c, wxLU3DVector(0.5f, 0.6f, 0.7f, 0.8f), 0));

    // Copying through a reference to the base shows that Copy() is dispatched on the actual type;
    // a copy cut down to a plain vector would fail the cast.
    const wxLU3DVector& asVector = c;
    const std::unique_ptr<wxLU3DVector> copy = asVector.Copy();
    ASSERT_NE(dynamic_cast<wxLU3DColor*>(copy.get()), nullptr);
    EXPECT_TRUE(VectorNear(*copy, c, 0));
}

TEST(LU3DColor, BytesRoundHalfUpAndSaturate)
{
    struct Case {
        float component;
        unsigned char byte;
    };
    // Components are scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and
    // so 64. Values outside 0 to 1 are clamped, and NaN becomes 0.
    const Case cases[] = {
        {1.0f, 255},
        {0.5f, 128},
        {0.25f, 64},
        {0.0f, 0},
        {-0.1f, 0},
        {1.5f, 255},
        {1.0f / 255, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases) {
        const wxLU3DColor colour(c.component, c.component, c.component, c.component);
        EXPECT_EQ(colour.GetRedByte(), c.byte) << c.component;
        EXPECT_EQ(colour.GetGreenByte(), c.byte) << c.component;
        EXPECT_EQ(colour.GetBlueByte(), c.byte) << c.component;
        EXPECT_EQ(colour.GetAlphaByte(), c.byte) << c.component;
    }

    wxLU3DColor c;
    c.SetValueForByte(255, 0, 128, 255);
    // 128 / 255 is 0.5019608, and the expected value has only five decimals, so the tolerance is
    // wider than the default.
    EXPECT_TRUE(VectorNear(c, wxLU3DVector(1, 0, 0.50196f, 1), 1e-5));
    // every byte survives the trip through the float components
    for (int b = 0; b < 256; ++b) {
        // b and 255 - b are never equal, as 255 is odd, so mixed-up red and green would fail at
        // once. ASSERT ends the test at the first bad byte.
        c.SetValueForByte(b, 255 - b, b, 255 - b);
        ASSERT_EQ(c.GetRedByte(), b);
        ASSERT_EQ(c.GetGreenByte(), 255 - b);
    }
}
