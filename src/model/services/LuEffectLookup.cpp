#include "model/services/LuEffectLookup.h"

namespace {

// Answers for every id as for an effect that no plug-in supplies.
class CNoEffects : public ILuEffectLookup {
public:
    wxString GetEffectName(int) const override { return wxS("n/a"); }
    std::vector<int> GetEffectPropertyIDs(int) const override { return {}; }
    int GetEffectType(int) const override { return et_None; }
    int GetEffectCategory(int) const override { return 0; }
};

struct SInstalled {
    lulib::TSeam<NLuEffectLookup::TLookup> lookup;
    unsigned generation = 0;
};

SInstalled& Installed()
{
    static SInstalled installed;
    return installed;
}

}  // namespace

namespace NLuEffectLookup {

const ILuEffectLookup& Get()
{
    static const CNoEffects none;
    const auto& lookup = Installed().lookup.Get();
    return lookup ? *lookup : static_cast<const ILuEffectLookup&>(none);
}

TLookup Install(TLookup lookup)
{
    SInstalled& installed = Installed();
    ++installed.generation;
    return installed.lookup.Set(std::move(lookup));
}

unsigned Generation()
{
    return Installed().generation;
}

}  // namespace NLuEffectLookup
