#include "plugins/vibfx/VibFxEffects.h"

#include "plugins/vibfx/InOrOutEffects.h"
#include "plugins/vibfx/MaskEffects.h"
#include "plugins/vibfx/VibFxStrings.h"
#include "plugins/vibfx/VibrationEffects.h"

using namespace NM0LocDependString;

namespace {

constexpr bool kAppear = true;
constexpr bool kDisappear = false;
constexpr bool kGrow = true;
constexpr bool kShrink = false;
constexpr bool kRight = true;
constexpr bool kLeft = false;

NEffectModule::TEffectList<NVibFx::kEffectCount> MakeEffects()
{
    return {
        std::make_shared<CSizeVib>(),
        std::make_shared<CAngleVib>(),
        std::make_shared<CShearVib>(),
        std::make_shared<CPosVib>(),
        std::make_shared<CRotation>(),
        std::make_shared<CSpin>(),
        std::make_shared<CRandom>(),
        std::make_shared<CSizeBlur>(),
        std::make_shared<CInflateDeflateEffect>(kAppear, kGrow, ani_m0_In_Inflate, 0x46517132),
        std::make_shared<CInflateDeflateEffect>(kAppear, kShrink, ani_m0_In_Deflate, 0x46517133),
        std::make_shared<CInflateDeflateEffect>(kDisappear, kGrow, ani_m0_Out_Inflate, 0x46517134),
        std::make_shared<CInflateDeflateEffect>(kDisappear, kShrink, ani_m0_Out_Deflate, 0x46517135),
        std::make_shared<CSpinInOrOut>(kAppear, ani_m0_Spin_In, 0x4653A800),
        std::make_shared<CSpinInOrOut>(kDisappear, ani_m0_Spin_Out, 0x4653A801),
        std::make_shared<CInOrOut_Side>(kAppear, kRight, ani_m0_From_Right, 0x465420A6),
        std::make_shared<CInOrOut_Side>(kAppear, kLeft, ani_m0_From_Left, 0x465420A8),
        std::make_shared<CInOrOut_Side>(kDisappear, kRight, ani_m0_To_Right, 0x465420A7),
        std::make_shared<CInOrOut_Side>(kDisappear, kLeft, ani_m0_To_Left, 0x465420A9),
        std::make_shared<CBlurInflateDeflateEffect>(kAppear, kShrink, ani_m0_In_Blur_Deflate, 0x46517136),
        std::make_shared<CBlurInflateDeflateEffect>(kDisappear, kGrow, ani_m0_Out_Blur_Inflate, 0x46517137),
        std::make_shared<CInOrOut_Blur_Side>(kAppear, ani_m0_Blur_In_Side, 0x465420B6),
        std::make_shared<CInOrOut_Blur_Side>(kDisappear, ani_m0_Blur_Out_Side, 0x465420B9),
        std::make_shared<CMaskStripe>(kAppear, 1, ani_m0_In_Stripe_from_Top, 0x46552F11),
        std::make_shared<CMaskStripe>(kAppear, 0, ani_m0_In_Stripe_from_Right, 0x46552F12),
        std::make_shared<CMaskStripe>(kAppear, 2, ani_m0_In_Stripe_from_Left, 0x46552F13),
        std::make_shared<CMaskStripe>(kAppear, 3, ani_m0_In_Stripe_from_Bottom, 0x46552F14),
        std::make_shared<CMaskStripe>(kDisappear, 1, ani_m0_Out_Stripe_from_Top, 0x46552F16),
        std::make_shared<CMaskStripe>(kDisappear, 0, ani_m0_Out_Stripe_from_Right, 0x46552F17),
        std::make_shared<CMaskStripe>(kDisappear, 2, ani_m0_Out_Stripe_from_Left, 0x46552F18),
        std::make_shared<CMaskStripe>(kDisappear, 3, ani_m0_Out_Stripe_from_Bottom, 0x46552F19),
        std::make_shared<CMaskStripe2>(kAppear, ani_m0_In_Stripe2, 0x46552F10),
        std::make_shared<CMaskStripe2>(kDisappear, ani_m0_Out_Stripe2, 0x46552F15),
    };
}

}  // namespace

const NEffectModule::TEffectList<NVibFx::kEffectCount>& NVibFx::Effects()
{
    static const auto effects = MakeEffects();
    return effects;
}
