#include "plugins/vibfx/VibEffectBase.h"

bool CStandardRecipeBuilder::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    return NVibFx::RecipeForLetter(
        p, [&] { return TimeOf(p); }, [&](double t) { return GetRecipeCore(p, recipes, t); });
}

bool CVibEffectBase::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    return CStandardRecipeBuilder::GetRecipe(p, recipes);
}

int CVibEffectBase::GetEffectType() const
{
    return et_Emphasis;
}

int CVibEffectBase::GetEffectCategory() const
{
    return 3;
}

void CVibEffectBase::GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const {}

double CVibEffectBase::TimeOf(const Properties_t& p) const
{
    return p.time;
}
