#pragma once
// What the boundfx tests share: call properties for one letter of a text, the one recipe an
// effect answers for it, and where that recipe puts the letter's box.

#include "effects/LUEffect.h"
#include "plugins/boundfx/BoundFxEffects.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace boundfx_test {

using Properties_t = wxLUEffectTypes::Properties_t;
using Recipes_t = wxLUEffectTypes::Recipes_t;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;

inline const double kPi = std::acos(-1.0);

// The matrix that maps the unit square -0.5..0.5 onto a w x h box centred at (cx, cy).
inline C2DMatrix BoxMatrix(double cx, double cy, double w, double h)
{
    return C2DMatrix(w, 0, cx, 0, h, cy);
}

// Phase 0 for letter index of count at unit time, with the unit's properties.
inline Properties_t Letter(int index, int count, double time, std::map<int, double> sfxProps = {},
                           C2DMatrix matrix = BoxMatrix(50, 60, 20, 30))
{
    Properties_t p;
    p.phase = 0;
    p.letterIndex = index;
    p.letterCount = count;
    p.time = time;
    p.length = 10;
    p.frame = int(time * 10);
    p.pageSize = luwx::geom::CSizeI(400, 300);
    p.sfxProps = std::move(sfxProps);
    p.matrix = matrix;
    return p;
}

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

inline void ExpectMatrixNear(const C2DMatrix& actual, const C2DMatrix& expected, double tolerance)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual.at(r, c), expected.at(r, c), tolerance) << "entry " << r << "," << c;
}

}  // namespace boundfx_test
