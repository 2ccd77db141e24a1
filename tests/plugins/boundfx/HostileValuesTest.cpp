// Property values no sane document holds (NaN, infinities, huge and negative numbers), and
// letter indexes and counts no host sends, give every effect a finite recipe or none.

#include "BoundFxTestKit.h"

#include <climits>
#include <limits>

using namespace boundfx_test;

namespace {

const double kHostile[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e308,
                           -1e308,
                           4e9,
                           -4e9,
                           -1};

void ExpectFiniteOrNothing(const wxLUEffect& effect, const Properties_t& p, const std::string& what)
{
    Recipes_t recipes;
    effect.GetRecipe(p, recipes);
    ASSERT_LE(recipes.items.size(), 1u) << what;
    for (const auto& recipe : recipes.items) {
        EXPECT_TRUE(std::isfinite(recipe.alpha)) << what;
        ASSERT_TRUE(recipe.matrix) << what;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_TRUE(std::isfinite(recipe.matrix->at(r, c))) << what;
    }
}

}  // namespace

TEST(HostileValues, AnyStoredValueOfAnyPropertyGivesAFiniteRecipeOrNone)
{
    for (std::size_t index = 0; index < NBoundFx::kEffectCount; ++index) {
        const wxLUEffect& effect = EffectAt(index);
        for (const std::int32_t* id = effect.GetPropertyIDs(); *id != 0; ++id)
            for (double value : kHostile)
                for (double time : {0.0, 0.35, 0.999}) {
                    const auto p = Letter(1, 3, time, {{*id, value}});
                    ExpectFiniteOrNothing(
                        effect, p,
                        std::to_string(index) + " property " + std::to_string(*id) + " value " + std::to_string(value));
                }
    }
}

TEST(HostileValues, ItemValuesLetterPlacesAndHostCountsGiveAFiniteRecipeOrNone)
{
    const struct {
        int index;
        int count;
    } letters[] = {{5, 3}, {INT_MAX, 3}, {INT_MIN, INT_MAX}, {2, INT_MAX}, {0, INT_MIN}, {-1, 0}};
    for (std::size_t index = 0; index < NBoundFx::kEffectCount; ++index)
        for (const auto& letter : letters)
            for (double value : kHostile) {
                Properties_t p = Letter(letter.index, letter.count, 0.4, {{0x9021, 2}});
                p.itemProps = {{0x2112, value}, {0x2113, value}, {0x3001, value}, {0x7010, value}};
                p.matrix = BoxMatrix(value, 10, 20, value);
                p.time = value;
                ExpectFiniteOrNothing(EffectAt(index), p,
                                      std::to_string(index) + " letter " + std::to_string(letter.index) + " of " +
                                          std::to_string(letter.count));
            }
}
