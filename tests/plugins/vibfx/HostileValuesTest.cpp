// Values no sane document holds and calls no host makes give every vibfx effect finite
// recipes or none; a mask still opens and closes.

#include "VibFxTestKit.h"

#include <climits>
#include <limits>

using namespace vibfx_test;

namespace {

const double kHostile[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e308,
                           -1e308,
                           4e9,
                           -4e9,
                           -1,
                           1e-300};

// Every recipe of the call is finite; a mask effect answers the call before the letters with
// exactly its one mask.
void ExpectFiniteOrNothing(std::size_t index, const Properties_t& p, const std::string& what)
{
    const wxLUEffect& effect = EffectAt(index);
    Recipes_t recipes;
    EXPECT_TRUE(effect.GetRecipe(p, recipes)) << what;
    EXPECT_LE(recipes.items.size(), 1u) << what;
    if (index >= 22 && p.phase == -1) {
        EXPECT_EQ(recipes.items.size(), 1u) << what << ": the mask opens";
    }
    for (const auto& recipe : recipes.items) {
        EXPECT_TRUE(std::isfinite(recipe.alpha)) << what;
        if (recipe.matrix) {
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_TRUE(std::isfinite(recipe.matrix->at(r, c))) << what;
        }
        if (recipe.blur) {
            EXPECT_TRUE(std::isfinite(recipe.blur->blurX) && std::isfinite(recipe.blur->blurY)) << what;
        }
        if (recipe.points) {
            for (const auto& point : *recipe.points)
                EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << what;
        }
    }
}

}  // namespace

TEST(HostileValues, AnyStoredValueOfAnyPropertyGivesFiniteRecipesOrNone)
{
    for (std::size_t index = 0; index < NVibFx::kEffectCount; ++index) {
        std::vector<int> ids;
        for (const std::int32_t* id = EffectAt(index).GetPropertyIDs(); *id != 0; ++id)
            ids.push_back(*id);
        ids.insert(ids.end(), {0x7000, 0x7001, 0x9051, 0x9052});  // read by some without being listed
        for (int id : ids)
            for (double value : kHostile)
                for (int phase : {-1, 0})
                    for (double time : {0.0, 0.35, 0.999}) {
                        Properties_t p = Letter(1, 3, time, {{id, value}});
                        p.phase = phase;
                        ExpectFiniteOrNothing(index, p,
                                              std::to_string(index) + " property " + std::to_string(id) + " value " +
                                                  std::to_string(value));
                    }
    }
}

TEST(HostileValues, ItemValuesTimesMatricesPagesAndLettersGiveFiniteRecipesOrNone)
{
    const struct {
        int index;
        int count;
    } letters[] = {{5, 3}, {INT_MAX, 3}, {INT_MIN, INT_MAX}, {-1, 0}};
    for (std::size_t index = 0; index < NVibFx::kEffectCount; ++index)
        for (const auto& letter : letters)
            for (double value : kHostile)
                for (int phase : {-1, 0}) {
                    const std::string what = std::to_string(index) + " value " + std::to_string(value);
                    Properties_t p = Letter(letter.index, letter.count, 0.4);
                    p.phase = phase;
                    p.length = INT_MAX;
                    p.pageSize = luwx::geom::CSizeI(INT_MAX, INT_MIN);
                    p.itemProps = {{0x2110, value}, {0x2111, value}, {0x2112, value}, {0x2113, value},
                                   {0x3000, value}, {0x3001, value}, {0x7010, value}};
                    ExpectFiniteOrNothing(index, p, what + " in the item");
                    p.time = value;
                    ExpectFiniteOrNothing(index, p, what + " as the time");
                    p.time = 0.4;
                    p.matrix = BoxMatrix(value, 10, 20, value);
                    ExpectFiniteOrNothing(index, p, what + " in the matrix");
                }
}
