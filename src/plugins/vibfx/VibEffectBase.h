#pragma once
// The base of the effects that draw every letter once per frame: the steps every such call
// takes (nothing before or after the letters, nothing once the unit's time has passed 1, the
// letter at a time of at least 0 otherwise), and the base of the eight emphasis effects.
//
// Every operation is a pure function of the properties it is given.

#include "effects/EffectIdentity.h"

#include <algorithm>

namespace NVibFx {

// The steps of a per-letter call: true with no recipe for phase -1 and +1 (and any other
// phase but 0) and for a time above 1; otherwise core(max(time, 0)), with the time from
// timeOf(). A time that is not a number goes on to core, which draws nothing from it.
template <class TimeOf, class Core>
bool RecipeForLetter(const wxLUEffectTypes::Properties_t& p, TimeOf timeOf, Core core)
{
    if (p.phase != 0)
        return true;
    const double t = timeOf();
    if (t > 1)
        return true;
    return core(t < 0 ? 0.0 : t);
}

}  // namespace NVibFx

// An effect that answers a letter's call from one time value: TimeOf chooses it from the
// properties, GetRecipeCore draws the letter at it.
class CStandardRecipeBuilder {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;
    using Recipes_t = wxLUEffectTypes::Recipes_t;

    virtual ~CStandardRecipeBuilder() = default;
    // The steps of NVibFx::RecipeForLetter with TimeOf and GetRecipeCore.
    virtual bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const;
    virtual double TimeOf(const Properties_t& p) const = 0;
    // Appends the letter's recipes for the time t (0 <= t <= 1 from GetRecipe).
    virtual bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const = 0;
};

// The emphasis effects: type 3, category 3, no wizard, the unit's time as it is.
class CVibEffectBase : public CIdentifiedEffect, public CStandardRecipeBuilder {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;
    using Recipes_t = wxLUEffectTypes::Recipes_t;

    using CIdentifiedEffect::CIdentifiedEffect;

    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override;
    int GetEffectType() const override;
    int GetEffectCategory() const override;
    void GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const override;
    // The unit's time (frame / length, 0 for a length of 0).
    double TimeOf(const Properties_t& p) const override;
};
