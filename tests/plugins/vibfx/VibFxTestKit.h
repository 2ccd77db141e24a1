#pragma once
// What the vibfx tests share besides the kit of both modules: the effect at an index and the
// recipes one call answers.

#include "plugins/EffectTestKit.h"
#include "plugins/vibfx/VibFxEffects.h"

#include <optional>

namespace vibfx_test {

using namespace effect_test;
using Recipe_t = wxLUEffectTypes::Recipe_t;

inline const wxLUEffect& EffectAt(std::size_t index)
{
    return *NVibFx::Effects().at(index);
}

// The recipes of one call, which must answer true.
inline std::vector<Recipe_t> RecipesOf(const wxLUEffect& effect, const Properties_t& p)
{
    Recipes_t recipes;
    EXPECT_TRUE(effect.GetRecipe(p, recipes));
    return recipes.items;
}

// The one copy recipe (kind 1) of a letter's call; the test fails when there is none.
inline Recipe_t CopyOf(const wxLUEffect& effect, const Properties_t& p)
{
    const auto recipes = RecipesOf(effect, p);
    EXPECT_EQ(recipes.size(), 1u) << "one recipe";
    if (recipes.empty())
        return Recipe_t{};
    EXPECT_EQ(recipes.front().kind, 1);
    return recipes.front();
}

// The matrix of a letter's one recipe; all zero when it has none.
inline C2DMatrix MatrixOf(const wxLUEffect& effect, const Properties_t& p)
{
    const Recipe_t recipe = CopyOf(effect, p);
    EXPECT_TRUE(recipe.matrix) << "a matrix";
    return recipe.matrix ? *recipe.matrix : C2DMatrix(0, 0, 0, 0, 0, 0);
}

}  // namespace vibfx_test
