#include "plugins/boundfx/BoundFxEffects.h"

#include "plugins/boundfx/BoundFxStrings.h"
#include "plugins/boundfx/BoundPresets.h"
#include "plugins/boundfx/RadialPresets.h"

using namespace NMMLocDependString;

namespace {

constexpr bool kAppear = true;
constexpr bool kDisappear = false;
constexpr bool kAbove = true;
constexpr bool kBelow = false;

NEffectModule::TEffectList<NBoundFx::kEffectCount> MakeEffects()
{
    return {
        std::make_shared<CRadialEffectIn>(),
        std::make_shared<CRadialEffectOut>(),
        std::make_shared<CBoundEffectIn>(),
        std::make_shared<CBoundEffectOut>(),
        std::make_shared<CSfx_B_Drop>(kAppear, kAbove, ani_Sfx_B_Drop_1, 0x465E7B30),
        std::make_shared<CSfx_B_Drop>(kAppear, kBelow, ani_Sfx_B_Drop_2, 0x465E7B31),
        std::make_shared<CSfx_B_Drop>(kDisappear, kAbove, ani_Sfx_B_Drop_3, 0x465E7B32),
        std::make_shared<CSfx_B_Drop>(kDisappear, kBelow, ani_Sfx_B_Drop_4, 0x465E7B33),
        std::make_shared<CSfx_B_Fall>(kAppear, kAbove, ani_Sfx_B_Fall1, 0x46569396),
        std::make_shared<CSfx_B_Fall>(kAppear, kBelow, ani_Sfx_B_Fall2, 0x465E7B40),
        std::make_shared<CSfx_B_Fall>(kDisappear, kAbove, ani_Sfx_B_Fall3, 0x465693A6),
        std::make_shared<CSfx_B_Fall>(kDisappear, kBelow, ani_Sfx_B_Fall4, 0x465E7B41),
        std::make_shared<CSfx_S_Simple>(kAppear, ani_Sfx_S_Simple_In, 0x46569390),
        std::make_shared<CSfx_S_Pop>(kAppear, ani_Sfx_S_Pop_In, 0x46569391),
        std::make_shared<CSfx_S_Chaos>(kAppear, ani_Sfx_S_Chaos_In, 0x46569392),
        std::make_shared<CSfx_S_Train>(kAppear, ani_Sfx_S_Train_In, 0x46569393),
        std::make_shared<CSfx_S_Screw>(kAppear, ani_Sfx_S_Screw_In, 0x46569394),
        std::make_shared<CSfx_B_Zoom>(kAppear, ani_Sfx_B_Zoom_In, 0x46569397),
        std::make_shared<CSfx_B_Train>(kAppear, ani_Sfx_B_Train_In, 0x46569398),
        std::make_shared<CSfx_B_Chaos>(kAppear, ani_Sfx_B_Chaos_In, 0x46569399),
        std::make_shared<CSfx_S_Simple>(kDisappear, ani_Sfx_S_Simple_Out, 0x465693A0),
        std::make_shared<CSfx_S_Pop>(kDisappear, ani_Sfx_S_Pop_Out, 0x465693A1),
        std::make_shared<CSfx_S_Chaos>(kDisappear, ani_Sfx_S_Chaos_Out, 0x465693A2),
        std::make_shared<CSfx_S_Train>(kDisappear, ani_Sfx_S_Train_Out, 0x465693A3),
        std::make_shared<CSfx_S_Screw>(kDisappear, ani_Sfx_S_Screw_Out, 0x465693A4),
        std::make_shared<CSfx_B_Zoom>(kDisappear, ani_Sfx_B_Zoom_Out, 0x465693A7),
        std::make_shared<CSfx_B_Train>(kDisappear, ani_Sfx_B_Train_Out, 0x465693A8),
        std::make_shared<CSfx_B_Chaos>(kDisappear, ani_Sfx_B_Chaos_Out, 0x465693A9),
    };
}

}  // namespace

const NEffectModule::TEffectList<NBoundFx::kEffectCount>& NBoundFx::Effects()
{
    static const auto effects = MakeEffects();
    return effects;
}
