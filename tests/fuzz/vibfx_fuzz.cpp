// Feeds arbitrary call properties to every effect of vibfx, as a damaged document or a
// confused host would: property values that are NaN, infinite or huge, letter indexes beyond
// the count, any phase, any time, matrix and page. Every call must return without crashing or
// undefined behaviour; every recipe it answers must carry finite numbers (matrix, blur
// amounts, alpha, mask points), a mask effect must open exactly one mask before the letters,
// and initial properties from any answers and page size must be finite too.
//
// The effects are called directly through the library the module is built from.

#include "EffectFuzzInput.h"
#include "effects/SfxPropIds.h"
#include "plugins/vibfx/VibFxEffects.h"

using namespace effect_fuzz;
using namespace NSfxPropId;

namespace {

// The ids the effects read; a byte of the input picks one by its place.
const std::vector<int> kIds = {
    ip_SizeF_X,        ip_SizeF_Y,
    ip_PositionF_X,    ip_PositionF_Y,
    ip_StartFrame,     ip_LifeTime,
    ip_SfxID,          ip_Shearing,
    ip_Rotation,       ip_StartAccType,
    ip_EndAccType,     ip_SfxVibCount,
    ip_SfxAmplitude,   ip_SfxHorzVertBoth,
    ip_SfxHorzVert,    ip_SfxRotCount,
    ip_SfxFadeIn,      ip_SfxFadeOut,
    ip_SfxClockDir,    ip_SfxClockDirAx,
    ip_SfxImpetus,     ip_SfxDensity,
    ip_SfxRightOrLeft, ip_SfxRotRightOrLeft,
    ip_SfxChangeSize,  ip_SfxSyncHorzVertSize,
    ip_SfxChangeAngle, ip_SfxChangeShear,
    ip_SfxChangePosX,  ip_SfxChangePosY,
};

// The first mask effect of the list; the ones before it draw letters only.
constexpr std::size_t kFirstMask = 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CInput in(data, size);
    const SCall call = ReadCall(in, kIds);
    const auto& effects = NVibFx::Effects();

    for (std::size_t index = 0; index < effects.size(); ++index) {
        const wxLUEffect& effect = *effects[index];
        wxLUEffectTypes::Recipes_t recipes;
        Require(effect.GetRecipe(call.properties, recipes));
        Require(recipes.items.size() <= 1);
        if (index >= kFirstMask && call.properties.phase == -1)
            Require(recipes.items.size() == 1 && recipes.items.front().maskBegin);
        for (const auto& recipe : recipes.items) {
            Require(std::isfinite(recipe.alpha));
            if (recipe.matrix)
                RequireFinite(*recipe.matrix);
            if (recipe.blur)
                Require(std::isfinite(recipe.blur->blurX) && std::isfinite(recipe.blur->blurY));
            if (recipe.points)
                for (const auto& point : *recipe.points)
                    Require(std::isfinite(point.x) && std::isfinite(point.y));
        }

        std::map<int, double> initial;
        Require(effect.GetInitialProperties(call.answers, call.pageSize, initial));
        for (const auto& entry : initial)
            Require(std::isfinite(entry.second));

        NSfxWizInfo::SWizard wizard;
        effect.GetSfxWizInfo(wizard, true);
        Require(wizard.pages.empty());
    }
    return 0;
}
