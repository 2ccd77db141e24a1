// The entry points of the module boundfx.luefc: the only symbols it exports.

#include "effects/EffectModule.h"
#include "plugins/boundfx/BoundFxEffects.h"

LU_EFFECT_ENTRY const wxLUEffectInterface* GetEffectInterface()
{
    return NEffectModule::Interface();
}

LU_EFFECT_ENTRY wxLUEffect* GetEffect(unsigned index)
{
    return NEffectModule::Pick(NBoundFx::Effects(), index);
}
