#pragma once
// What the model learns of effects, answered by the effect host: the lookup that the
// application installs into the model when it starts (InstallEffectLookup). Every answer goes
// through wxLUEffectManager::SafeGetEffect, so the first question makes the one scan, and an id
// that no module offers answers as the stub ("n/a", no properties, type and category 0).
//
// Effect answers are outside input: a null name reads as empty, a property-id list is read up
// to kMaxPropertyIds entries and without its ending 0 within them counts as no ids, and an
// effect that throws answers as the stub does.

#include "model/services/LuEffectLookup.h"

#include <map>
#include <vector>

#include <wx/gdicmn.h>

class CEffectHostLookup : public ILuEffectLookup {
public:
    // Most property ids read from one effect's list.
    static constexpr int kMaxPropertyIds = 256;

    wxString GetEffectName(int effectId) const override;
    std::vector<int> GetEffectPropertyIDs(int effectId) const override;
    int GetEffectType(int effectId) const override;
    int GetEffectCategory(int effectId) const override;
    // Whether a module offers the effect (its id is not the stub's 0).
    bool IsEffectSupplied(int effectId) const override;
    // The properties of a new unit from the set-up answers and the page size, as the effect
    // fills them; false when it fills none (the stub never does).
    bool GetInitialProperties(int effectId, const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
};

namespace NEffectHost {

// Installs a CEffectHostLookup into the model (NLuEffectLookup::Install). The application calls
// it once when it starts; tests call it in their set-up.
void InstallEffectLookup();

}  // namespace NEffectHost
