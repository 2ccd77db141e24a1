// The helper that feeds toolkit shapes to the 3D engine: plane points appended at one depth and
// ranges that repeat entries sharing their vertices.

#include "render3d/Wx3DHelper.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

using lulib::wx3dhelper::by_index;
using lulib::wx3dhelper::push_back_vertex;
using VertexList = std::vector<std::shared_ptr<wxLU3DVector>>;

TEST(Wx3DHelper, AppendsPlanePointsAtOneDepth)
{
    VertexList list;
    push_back_vertex(&list, -3.5f).add(1, 2)(luwx::geom::CPointF(0.1, -4))(luwx::geom::CPointF(1e40, 0));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(VectorNear(*list[0], wxLU3DVector(1, 2, -3.5f, 1), 0));
    EXPECT_TRUE(VectorNear(*list[1], wxLU3DVector(0.1f, -4, -3.5f, 1), 0));
    EXPECT_EQ(list[2]->X(), std::numeric_limits<float>::infinity());  // too large for a float
    EXPECT_NE(list[0], list[1]);

    push_back_vertex(nullptr, 0).add(1, 1)(by_index(0, 1));  // nowhere to append: nothing happens
}

TEST(Wx3DHelper, RangesRepeatEntriesSharingTheirVertices)
{
    VertexList list;
    push_back_vertex fill(&list, 0);
    fill.add(0, 0).add(1, 0).add(1, 1).add(0, 1);

    fill(by_index(1, 2));
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[4], list[1]);
    EXPECT_EQ(list[5], list[2]);

    // closing an outline by repeating the whole list, which grows while it is read
    fill(by_index(0, 6));
    ASSERT_EQ(list.size(), 12u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[6 + i], list[i]);

    // indices outside the list are skipped
    fill(by_index(10, 5));
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(list[12], list[10]);
    EXPECT_EQ(list[13], list[11]);
    fill(by_index(-1, 2))(by_index(3, 0))(by_index(3, -2))(by_index(2147483647, 2));
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[14], list[0]);
}
