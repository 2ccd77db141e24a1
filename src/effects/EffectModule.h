#pragma once
// The frame every effect module is built on: its fixed list of effects, made on first use and
// kept until the module is unloaded, and its interface table. A module's entry source is
// then just
//
//     LU_EFFECT_ENTRY const wxLUEffectInterface* GetEffectInterface()
//     {
//         return NEffectModule::Interface();
//     }
//     LU_EFFECT_ENTRY wxLUEffect* GetEffect(unsigned index)
//     {
//         return NEffectModule::Pick(MyEffects(), index);
//     }
//
// where MyEffects() returns a function-local static NEffectModule::TEffectList.

#include "effects/LUEffect.h"

#include <array>
#include <cstddef>
#include <memory>

// Marks the two entry points: C linkage, and visible although the module is compiled with its
// symbols hidden (a version script keeps everything else local as well).
#define LU_EFFECT_ENTRY extern "C" __attribute__((visibility("default")))

namespace NEffectModule {

// The effects of a module in index order; each made once and never replaced.
template <std::size_t N>
using TEffectList = std::array<std::shared_ptr<wxLUEffect>, N>;

// The index-th effect, or null at or past the end of the list.
template <std::size_t N>
wxLUEffect* Pick(const TEffectList<N>& list, unsigned index)
{
    return index < N ? list[index].get() : nullptr;
}

inline const wchar_t* GetEffectName(wxLUEffect* effect)
{
    return effect ? effect->GetName() : nullptr;
}

inline std::int32_t GetEffectID(wxLUEffect* effect)
{
    return effect ? effect->GetID() : 0;
}

// The module's table, one per module (the header is compiled into each with hidden symbols).
inline const wxLUEffectInterface* Interface()
{
    static const wxLUEffectInterface table{&GetEffectName, &GetEffectID};
    return &table;
}

}  // namespace NEffectModule
