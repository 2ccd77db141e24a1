// Vertices of the 3D engine: made with a point of their own or sharing one, and moving together
// when they share it.

#include "render3d/LU3DVertex.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LU3DVertex, ConstructorsMakeOrShareThePoint)
{
    EXPECT_TRUE(VectorNear(*wxLU3DVertex().GetPosition(), wxLU3DVector()));
    EXPECT_TRUE(VectorNear(*wxLU3DVertex(1.0f, 2.0f, 3.0f).GetPosition(), wxLU3DVector(1.0f, 2.0f, 3.0f)));

    // Built from a vector, the vertex has a point of its own.
    wxLU3DVector loose(4.0f, 5.0f, 6.0f);
    const wxLU3DVertex fromValue(loose);
    loose.X(0.0f);
    EXPECT_TRUE(VectorNear(*fromValue.GetPosition(), wxLU3DVector(4.0f, 5.0f, 6.0f)));

    const wxLU3DVertex fresh;
    EXPECT_TRUE(VectorNear(*fresh.GetNormal(), wxLU3DVector()));
    EXPECT_TRUE(VectorNear(*fresh.GetColor(), wxLU3DColor()));
    EXPECT_TRUE(fresh.GetCoordArray().empty());
}

// Vertices on one point move together; copies stand on the same point but keep their own
// normal and colour.
TEST(LU3DVertex, VerticesOnASharedPointMoveTogether)
{
    auto point = std::make_shared<wxLU3DVector>(1.0f, 1.0f, 0.0f);
    wxLU3DVertex a(point);
    const wxLU3DVertex b(point);
    a.SetColor(wxLU3DColor(1.0f, 0.0f, 0.0f, 0.5f));
    a.GetCoordArray().push_back(std::make_shared<wxLU3DVector>(0.25f, 0.75f, 0.0f));

    const std::unique_ptr<wxLU3DVertex> copy = a.Copy();
    a.GetPosition()->X(9.0f);
    EXPECT_EQ(b.GetPosition()->X(), 9.0f);
    EXPECT_EQ(copy->GetPosition()->X(), 9.0f);
    EXPECT_EQ(copy->GetCoordArray(), a.GetCoordArray());

    a.SetColor(wxLU3DColor(0.0f, 1.0f, 0.0f, 1.0f));
    a.SetNormal(wxLU3DVector(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(VectorNear(*copy->GetColor(), wxLU3DColor(1.0f, 0.0f, 0.0f, 0.5f)));
    EXPECT_TRUE(VectorNear(*copy->GetNormal(), wxLU3DVector()));

    wxLU3DVertex assigned(0.0f, 0.0f, 0.0f);
    assigned.SetName(L"kept");
    assigned = a;
    EXPECT_EQ(assigned.GetPosition(), point);
    EXPECT_EQ(assigned.GetName(), "kept");
    EXPECT_TRUE(VectorNear(*assigned.GetNormal(), wxLU3DVector(0.0f, 0.0f, 1.0f)));

    // Moved onto another point, the vertex leaves the others behind.
    a.SetPosition(std::make_shared<wxLU3DVector>(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.GetPosition()->X(), 9.0f);
}
