#pragma once
// What the boundfx tests share besides the kit of both modules: the effect at an index, the one
// recipe an effect answers for a letter, and where that recipe puts the letter's box.

#include "plugins/EffectTestKit.h"
#include "plugins/boundfx/BoundFxEffects.h"

#include <optional>

namespace boundfx_test {

using namespace effect_test;

inline wxLUEffect& EffectAt(std::size_t index)
{
    return *NBoundFx::Effects().at(index);
}

// The recipe of a call that must answer true with at most one recipe; empty when the letter
// is not drawn.
inline std::optional<wxLUEffectTypes::Recipe_t> RecipeOf(const wxLUEffect& effect, const Properties_t& p)
{
    Recipes_t recipes;
    EXPECT_TRUE(effect.GetRecipe(p, recipes));
    EXPECT_LE(recipes.items.size(), 1u);
    if (recipes.items.empty())
        return std::nullopt;
    return recipes.items.front();
}

// Where a recipe puts the letter: its centre and the images of the box's axes.
struct SPlacement {
    CPointF centre;
    double width = 0;   // length of the image of the box's x axis
    double height = 0;  // length of the image of the box's y axis
    double alpha = 1;
};

// The letter's placement under the recipe's matrix, which replaces the letter matrix.
inline SPlacement PlacementOf(const wxLUEffectTypes::Recipe_t& recipe)
{
    const C2DMatrix& m = *recipe.matrix;
    SPlacement s;
    s.centre = m.GetTrans();
    s.width = std::hypot(m.at(0, 0), m.at(1, 0));
    s.height = std::hypot(m.at(0, 1), m.at(1, 1));
    s.alpha = recipe.alpha;
    return s;
}

}  // namespace boundfx_test
