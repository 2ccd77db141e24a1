#pragma once
// The bases of vibfx's appear, disappear and mask effects: an effect whose identity is given at
// construction (one class serves several entries of the list) and that has no wizard, the
// appear flag with the progress and fading it implies, and the two joined with the per-letter
// steps.

#include "plugins/vibfx/VibEffectBase.h"

// An effect with the identity it was made with, and no wizard.
class CEffectWithoutWizard : public CIdentifiedEffect {
public:
    using CIdentifiedEffect::CIdentifiedEffect;

    void GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const override;
};

// The appear flag and what follows from it.
class CInOrOut {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;

    explicit CInOrOut(bool appear) : m_appear(appear) {}
    virtual ~CInOrOut() = default;

    virtual bool IsToAppear() const;
    // The progress p, the letter's distance from rest: the unit's time eased by ip_StartAccType
    // and ip_EndAccType (both 1 when absent), then 1 - eased for an appear effect (which thus
    // runs from 1 to 0) and eased for a disappear effect (0 to 1).
    virtual double TimeOf(const Properties_t& p) const;
    // Whether the effect fades: the unit's ip_SfxFadeIn (appear) or ip_SfxFadeOut (disappear)
    // is not 0; the default when the unit has none.
    virtual bool IsWithAlpha(const Properties_t& p, bool defaultValue) const;

protected:
    // 1 appear or 2 disappear.
    int InOrOutType() const;
    // The opacity of a fading letter at progress p: 1 up to p = 0.5, then down to 0 at p = 1.
    static double FadeAlpha(double progress);
    // The easing and fading of a new unit: an appear effect starts normal and ends slow, a
    // disappear effect starts slow and ends normal; its fade flag is fade.
    void WriteEasingAndFade(std::map<int, double>& properties, bool fade) const;

private:
    bool m_appear;
};

// An appear or disappear effect drawn through the per-letter steps with its progress as the
// time: GetRecipeCore gets max(p, 0) and nothing is drawn for p above 1.
class CStandardInOrOut : public CEffectWithoutWizard, public CInOrOut, public CStandardRecipeBuilder {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;
    using Recipes_t = wxLUEffectTypes::Recipes_t;

    CStandardInOrOut(bool appear, SEffectIdentity identity);

    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override;
    int GetEffectType() const override;
    int GetEffectCategory() const override;
    double TimeOf(const Properties_t& p) const override;
};
