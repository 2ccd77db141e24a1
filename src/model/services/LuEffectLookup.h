#pragma once
// What the model knows of the text and item effects that effect units name by their id.
//
// The effects come from plug-ins that the effect host loads and draws; the host sits above the
// model and installs its lookup here when it starts. Until a lookup is installed, and in
// programs without the host, every id answers as an effect that no plug-in supplies: named
// "n/a", of type and category 0, reading no properties.

#include "toolbox/Seam.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>

class ILuEffectLookup {
public:
    // GetEffectType: the part the effect plays on its item's timeline.
    enum { et_None = 0, et_Entering = 1, et_Leaving = 2, et_Between = 3 };

    virtual ~ILuEffectLookup() = default;

    // The effect's display name.
    virtual wxString GetEffectName(int effectId) const = 0;
    // The property ids the effect reads from its unit (its parameters), in its own order.
    virtual std::vector<int> GetEffectPropertyIDs(int effectId) const = 0;
    virtual int GetEffectType(int effectId) const = 0;
    // Groups effects in the interface.
    virtual int GetEffectCategory(int effectId) const = 0;
    // Whether a plug-in supplies the effect. A lookup that knows no plug-ins: never.
    virtual bool IsEffectSupplied(int /*effectId*/) const { return false; }
    // The parameters of a new unit of the effect, from the answers of its set-up wizard and
    // the page size: property id to value. False, with the map untouched, when the effect
    // fills none.
    virtual bool GetInitialProperties(int /*effectId*/, const std::vector<int>& /*answers*/, const wxSize& /*pageSize*/,
                                      std::map<int, double>& /*properties*/) const
    {
        return false;
    }
};

namespace NLuEffectLookup {

// The installed lookup, or the one that knows no effect.
const ILuEffectLookup& Get();

// Makes the lookup answer for every effect id from now on; empty puts back the one that knows
// no effect. What was learnt from the previous lookup is stale afterwards (see Generation).
// Answers the lookup it replaced.
using TLookup = std::shared_ptr<const ILuEffectLookup>;
TLookup Install(TLookup lookup);
using CScopedEffectLookup = lulib::TScopedSeam<TLookup, &Install>;

// Counts the installations, so that what is kept from one lookup's answers can tell that it
// came from an earlier one.
unsigned Generation();

}  // namespace NLuEffectLookup
