#pragma once
// The 28 effects of boundfx in their fixed order: made together on the first request, each
// once, and kept until the module is unloaded (or the program ends).

#include "effects/EffectModule.h"

namespace NBoundFx {

inline constexpr std::size_t kEffectCount = 28;

const NEffectModule::TEffectList<kEffectCount>& Effects();

}  // namespace NBoundFx
