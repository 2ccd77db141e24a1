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
    std::shared_ptr<const ILuEffectLookup> lookup;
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
    const auto& lookup = Installed().lookup;
    return lookup ? *lookup : static_cast<const ILuEffectLookup&>(none);
}

void Install(std::shared_ptr<const ILuEffectLookup> lookup)
{
    SInstalled& installed = Installed();
    installed.lookup = std::move(lookup);
    ++installed.generation;
}

unsigned Generation()
{
    return Installed().generation;
}

}  // namespace NLuEffectLookup
