#pragma once
// The 32 effects of vibfx in their fixed order: made together on the first request, each
// once, and kept until the module is unloaded (or the program ends).

#include "effects/EffectModule.h"

namespace NVibFx {

inline constexpr std::size_t kEffectCount = 32;

const NEffectModule::TEffectList<kEffectCount>& Effects();

}  // namespace NVibFx
