// The entry points of the module vibfx.luefc: the only symbols it exports.

#include "effects/EffectModule.h"
#include "plugins/vibfx/VibFxEffects.h"

LU_EFFECT_ENTRY const wxLUEffectInterface* GetEffectInterface()
{
    return NEffectModule::Interface();
}

LU_EFFECT_ENTRY wxLUEffect* GetEffect(unsigned index)
{
    return NEffectModule::Pick(NVibFx::Effects(), index);
}
