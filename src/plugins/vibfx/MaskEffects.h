#pragma once
// The stripe-mask effects of vibfx: the whole item is revealed or hidden behind a moving mask
// instead of moving its letters. The call before the letters opens a mask made of one quad
// strip, every letter is drawn unchanged inside it, and the call after the letters closes it.
//
// The strip is built in a pattern space where the item's unit square is -0.5..0.5, its points
// stored 100 times larger; the recipe's matrix scales them back, moves or turns the pattern
// and then applies the item's matrix. Points beyond -0.5..0.5 lie outside the item.

#include "plugins/vibfx/InOrOut.h"

class CSimpleMaskSfx : public CEffectWithoutWizard, public CInOrOut {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;
    using Recipes_t = wxLUEffectTypes::Recipes_t;
    using Recipe_t = wxLUEffectTypes::Recipe_t;

    CSimpleMaskSfx(bool appear, SEffectIdentity identity);

    // By phase: -1 opens the mask (GetRecipeForMask), 0 draws the letter unchanged (a copy
    // without matrix), +1 closes the mask; any other phase adds nothing. Always true.
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override;
    int GetEffectType() const override;
    int GetEffectCategory() const override;

    // Appends the mask's recipe.
    virtual bool GetRecipeForMask(const Properties_t& p, Recipes_t& recipes) const = 0;
    // The sweep f: from 1 to 0 for an appear effect, quickening (1 - t^2), from 0 to 1 for a
    // disappear effect, slowing (t (2 - t)). The unit's easing is not used.
    double TimeOf(const Properties_t& p) const override;
    // Appends a recipe of the kind that opens a mask (maskBegin set, maskMerge clear) with an
    // empty point list, for the caller to fill.
    virtual Recipe_t& AddRecipeForMask(Recipes_t& recipes, long kind) const;

protected:
    // The row of a density table for the unit's ip_SfxDensity (2 when absent): the density
    // itself within 0..4, 0 below, 4 above.
    static int DensityRow(const Properties_t& p);
};

// "Shade" effects: stripes that thicken toward a solid band sweep across the item from one
// side. Direction 0..3 turns the pattern by quarter turns: the sweep enters from the right,
// the top, the left or the bottom of the item.
class CMaskStripe : public CSimpleMaskSfx {
public:
    CMaskStripe(bool appear, int direction, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeForMask(const Properties_t& p, Recipes_t& recipes) const override;

private:
    double m_angle;  // -direction * pi / 2
};

// "Slice" effects: alternate slices slide in from opposite sides, horizontal slices for
// ip_SfxHorzVert 0, vertical ones otherwise.
class CMaskStripe2 : public CSimpleMaskSfx {
public:
    CMaskStripe2(bool appear, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeForMask(const Properties_t& p, Recipes_t& recipes) const override;
};
