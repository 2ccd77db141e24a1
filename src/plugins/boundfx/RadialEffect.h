#pragma once
// The radial family: each letter moves between its rest place and a point at a given distance
// and angle, along the straight line or out and back again, while it zooms, spins and fades.
// "Slide-in" and "Slide-out" are adjustable through their properties and a wizard; the
// presets of RadialPresets.h fix most settings.

#include "plugins/boundfx/EffectBase.h"
#include "plugins/boundfx/SfxCommonBase.h"

class CRadialEffect : public CEffectBasePlus {
public:
    using CEffectBasePlus::CEffectBasePlus;

    // One copy recipe per letter in phase 0 (none for a letter not drawn); nothing in the
    // phases before and after the letters.
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override;
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    void GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const override;

    // The straight path (true) or out and back (false).
    virtual bool GetSfxStraight(const Properties_t& p) const;
};

// "Slide-in".
class CRadialEffectIn : public CRadialEffect {
public:
    CRadialEffectIn();
    bool IsToAppear() const override { return true; }
};

// "Slide-out".
class CRadialEffectOut : public CRadialEffect {
public:
    CRadialEffectOut();
    bool IsToAppear() const override { return false; }
};

// The base of the radial presets: the straight path.
class CSpecializedRadialEffect : public TSfxCommonBase<CRadialEffect> {
public:
    using TSfxCommonBase::TSfxCommonBase;
    bool GetSfxStraight(const Properties_t&) const override { return true; }
};
