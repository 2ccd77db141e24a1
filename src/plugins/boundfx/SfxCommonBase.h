#pragma once
// Turns an effect family into a fixed preset: an identity and an appear flag given at
// construction, no wizard, and plain settings that each preset then overrides from its two or
// three coarse preset properties.

#include "plugins/boundfx/EffectBase.h"

#include <utility>

// The seed of a preset's random letter order, mixed from the item's position, start frame,
// life time and effect id, the appear flag and the unit's length: the same item and unit
// always move their letters in the same order.
int PresetSeed(const wxLUEffectTypes::Properties_t& p, bool appear);

template <class Family>
class TSfxCommonBase : public Family {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;

    TSfxCommonBase(bool appear, SEffectIdentity identity) : Family(std::move(identity)), m_appear(appear) {}

    // Presets have no wizard.
    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}
    bool IsToAppear() const override { return m_appear; }
    int GetSfxItemOrder(const Properties_t&) const override { return lo_Normal; }
    int GetSfxRandomSeed(const Properties_t& p) const override { return PresetSeed(p, m_appear); }
    double GetSfxScatter(const Properties_t&) const override { return 0.5; }
    int GetStartAccType(const Properties_t&) const override { return 1; }
    int GetEndAccType(const Properties_t&) const override { return 1; }
    double GetZoomSfxScale(const Properties_t&) const override { return 1.0; }
    double GetSfxDistance(const Properties_t&) const override { return 0; }
    double GetSfxRotation(const Properties_t&) const override { return 0; }
    double GetAlphaUI(const Properties_t&) const override { return 100; }
    double GetAngle(const Properties_t&) const override { return 0; }

private:
    bool m_appear;
};
