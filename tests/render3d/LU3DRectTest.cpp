// The 3D engine's boxes: corners, sizes and centre, null boxes within the tolerance, expanding and
// merging.

#include "render3d/LU3DRect.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(LU3DRect, CornersSizesAndCentre)
{
    const wxLU3DRect box(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(VectorNear(box.GetPoint0(), wxLU3DVector(1, 2, 3, 1), 0));
    EXPECT_TRUE(VectorNear(box.GetPoint1(), wxLU3DVector(5, 7, 9, 1), 0));
    EXPECT_TRUE(VectorNear(box.GetCenter(), wxLU3DVector(3, 4.5f, 6, 1), 0));
    EXPECT_FLOAT_EQ(box.GetDiagonalLength(), std::sqrt(16.0f + 25 + 36));

    // corners are not reordered: minima, maxima and widths look at both
    const wxLU3DRect unordered(wxLU3DVector(5, -1, 9), wxLU3DVector(1, 7, 3));
    EXPECT_EQ(unordered.GetMinX(), 1);
    EXPECT_EQ(unordered.GetMaxX(), 5);
    EXPECT_EQ(unordered.GetMinY(), -1);
    EXPECT_EQ(unordered.GetMaxY(), 7);
    EXPECT_EQ(unordered.GetMinZ(), 3);
    EXPECT_EQ(unordered.GetMaxZ(), 9);
    EXPECT_EQ(unordered.GetWidthX(), 4);
    EXPECT_EQ(unordered.GetWidthY(), 8);
    EXPECT_EQ(unordered.GetWidthZ(), 6);
    EXPECT_EQ(unordered.GetPoint0().X(), 5);

    wxLU3DRect set;
    set.SetRect(wxLU3DVector(1, 1, 1), wxLU3DVector(2, 2, 2));
    set.SetPoint1(wxLU3DVector(3, 3, 3));
    set.SetPoint0(wxLU3DVector(-1, -1, -1));
    EXPECT_TRUE(VectorNear(set.GetCenter(), wxLU3DVector(1, 1, 1, 1), 0));
    EXPECT_TRUE(VectorNear(set.Copy()->GetPoint1(), wxLU3DVector(3, 3, 3, 1), 0));
}

TEST(LU3DRect, NullWhenCornersMeetWithinTolerance)
{
    EXPECT_TRUE(wxLU3DRect().IsNull());
    EXPECT_TRUE(wxLU3DRect(wxLU3DVector(1, 2, 3), wxLU3DVector(1 + 0.5e-5f, 2, 3 - 0.5e-5f)).IsNull());
    EXPECT_FALSE(wxLU3DRect(wxLU3DVector(1, 2, 3), wxLU3DVector(1, 2 + 2e-5f, 3)).IsNull());
    EXPECT_FALSE(wxLU3DRect(0, 0, 0, 0, 0, 1).IsNull());
}

// Growing starts from whatever the box holds: a default box is the origin, so the origin
// stays inside.
TEST(LU3DRect, ExpandingKeepsWhatTheBoxHeld)
{
    struct Case {
        wxLU3DRect start;
        wxLU3DVector point;
        wxLU3DVector min;
        wxLU3DVector max;
    };
    const Case cases[] = {
        {wxLU3DRect(), wxLU3DVector(10, 20, -5), wxLU3DVector(0, 0, -5), wxLU3DVector(10, 20, 0)},
        {wxLU3DRect(1, 2, 3, 4, 5, 6), wxLU3DVector(2, 3, 4), wxLU3DVector(1, 2, 3), wxLU3DVector(5, 7, 9)},
        {wxLU3DRect(1, 2, 3, 4, 5, 6), wxLU3DVector(0, 8, 3), wxLU3DVector(0, 2, 3), wxLU3DVector(5, 8, 9)},
        // unordered corners come out as minimum and maximum
        {wxLU3DRect(wxLU3DVector(5, 7, 9), wxLU3DVector(1, 2, 3)), wxLU3DVector(2, 3, 4), wxLU3DVector(1, 2, 3),
         wxLU3DVector(5, 7, 9)},
        // a NaN coordinate changes nothing on its axis
        {wxLU3DRect(1, 2, 3, 4, 5, 6), wxLU3DVector(std::numeric_limits<float>::quiet_NaN(), 8, 3),
         wxLU3DVector(1, 2, 3), wxLU3DVector(5, 8, 9)},
    };
    for (const Case& c : cases) {
        wxLU3DRect box = c.start;
        box.ExpandRect(c.point);
        EXPECT_TRUE(VectorNear(box.GetPoint0(), c.min, 0)) << c.point;
        EXPECT_TRUE(VectorNear(box.GetPoint1(), c.max, 0)) << c.point;
    }
}

TEST(LU3DRect, MergeHoldsBothBoxes)
{
    wxLU3DRect box(wxLU3DVector(1, 1, 1), wxLU3DVector(2, 2, 2));
    box.MergeRect(wxLU3DRect(wxLU3DVector(5, -3, 1.5f), wxLU3DVector(4, 0, 1.2f)));
    EXPECT_TRUE(VectorNear(box.GetPoint0(), wxLU3DVector(1, -3, 1, 1), 0));
    EXPECT_TRUE(VectorNear(box.GetPoint1(), wxLU3DVector(5, 2, 2, 1), 0));

    box.MergeRect(box);
    EXPECT_TRUE(VectorNear(box.GetPoint0(), wxLU3DVector(1, -3, 1, 1), 0));
    EXPECT_TRUE(VectorNear(box.GetPoint1(), wxLU3DVector(5, 2, 2, 1), 0));

    // the default box brings in the origin
    box.MergeRect(wxLU3DRect());
    EXPECT_TRUE(VectorNear(box.GetPoint0(), wxLU3DVector(0, -3, 0, 1), 0));
}
