// The world of the 3D engine: the stencil level and its limit, colour stacks per matrix, the
// stencil state reset after drawing, and what copies take.

#include "render3d/LU3DWorld.h"

#include "SceneFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<wxLU3DMatrix> Tint(float alpha)
{
    return std::make_shared<wxLU3DMatrix>(wxLU3DMatrix::AlphaChanger(alpha));
}

}  // namespace

// Masks nest no deeper than the stencil bits allow; unbalanced clears may go below 0.
TEST(LU3DWorld, StencilLevelStopsAtThirtyOneAndHasNoFloor)
{
    wxLU3DWorld world;
    EXPECT_EQ(world.GetCurrentStencilValue(), 0);
    int last = 0;
    for (int k = 0; k < 32; ++k)
        last = world.IncrementStencilValue();
    EXPECT_EQ(last, 31);
    EXPECT_EQ(world.GetCurrentStencilValue(), 31);

    wxLU3DWorld other;
    EXPECT_EQ(other.DecrementStencilValue(), -1);
    EXPECT_EQ(other.DecrementStencilValue(), -2);
    // Counted unsigned, a level below 0 is beyond the top: the next level is the top one.
    EXPECT_EQ(other.IncrementStencilValue(), 31);
}

TEST(LU3DWorld, ColourStacksAnswerTheInnermostMatrix)
{
    wxLU3DWorld world;
    EXPECT_FALSE(world.GetCurrentStencilDrawColor());
    EXPECT_FALSE(world.GetCurrentStencilOutsideDrawColor());
    world.PopStencilDrawColor();  // nothing to pop: no harm
    world.PopStencilOutsideDrawColor();

    const auto outer = Tint(0.5f);
    const auto inner = Tint(0.25f);
    const auto outside = Tint(0.0f);
    world.PushStencilDrawColor(outer);
    world.PushStencilDrawColor(inner);
    world.PushStencilOutsideDrawColor(outside);
    EXPECT_EQ(world.GetCurrentStencilDrawColor(), inner);
    EXPECT_EQ(world.GetCurrentStencilOutsideDrawColor(), outside);

    world.PopStencilDrawColor();
    EXPECT_EQ(world.GetCurrentStencilDrawColor(), outer);
    world.PopStencilOutsideDrawColor();
    EXPECT_FALSE(world.GetCurrentStencilOutsideDrawColor());
    EXPECT_EQ(world.GetCurrentStencilDrawColor(), outer);
}

// Every draw starts unmasked, even when the previous one left masks open; a world without a
// root model draws nothing but still resets.
TEST(LU3DWorld, DrawingTheTreeResetsTheStencilState)
{
    std::vector<std::string> log;
    wxLU3DWorld world;
    auto root = AddModel(&world, nullptr, std::make_shared<CFakeShape>("root", &log));
    AddModel(&world, root.get(), std::make_shared<CFakeShape>("child", &log));

    for (const bool withRoot : {true, false}) {
        world.SetModel(withRoot ? root : nullptr);
        world.IncrementStencilValue();
        world.IncrementStencilValue();
        world.PushStencilDrawColor(Tint(0.5f));
        world.PushStencilOutsideDrawColor(Tint(0.0f));
        log.clear();

        world.DrawForGL(true);

        const std::vector<std::string> drawn =
            withRoot ? std::vector<std::string>{"draw root", "draw child"} : std::vector<std::string>{};
        EXPECT_EQ(log, drawn);
        EXPECT_EQ(world.GetCurrentStencilValue(), 0);
        EXPECT_FALSE(world.GetCurrentStencilDrawColor());
        EXPECT_FALSE(world.GetCurrentStencilOutsideDrawColor());
    }
}

TEST(LU3DWorld, CopiesAndAssignmentTakeOnlyTheObjectPart)
{
    wxLU3DWorld source;
    source.SetFlag(0x30);
    source.SetName(L"scene");
    source.SetModel(std::make_shared<wxLU3DModel>(&source, nullptr));
    source.IncrementStencilValue();
    source.PushStencilDrawColor(Tint(0.5f));
    source.PushStencilOutsideDrawColor(Tint(0.5f));

    const std::unique_ptr<wxLU3DWorld> copy = source.Copy();
    EXPECT_EQ(copy->GetFlag(), 0x30u);
    EXPECT_TRUE(copy->GetName().empty());
    EXPECT_FALSE(copy->GetModel());
    EXPECT_EQ(copy->GetCurrentStencilValue(), 0);
    EXPECT_FALSE(copy->GetCurrentStencilDrawColor());
    EXPECT_FALSE(copy->GetCurrentStencilOutsideDrawColor());

    wxLU3DWorld target;
    const auto ownModel = std::make_shared<wxLU3DModel>(&target, nullptr);
    const auto ownColour = Tint(0.75f);
    target.SetModel(ownModel);
    target.PushStencilDrawColor(ownColour);
    target.IncrementStencilValue();
    target.IncrementStencilValue();
    target = source;
    EXPECT_EQ(target.GetFlag(), 0x30u);
    EXPECT_EQ(target.GetModel(), ownModel);
    EXPECT_EQ(target.GetCurrentStencilDrawColor(), ownColour);
    EXPECT_FALSE(target.GetCurrentStencilOutsideDrawColor());
    EXPECT_EQ(target.GetCurrentStencilValue(), 0);
}
