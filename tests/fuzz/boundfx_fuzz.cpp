// Feeds arbitrary call properties to every effect of boundfx, as a damaged document or a
// confused host would: property values that are NaN, infinite or huge, letter indexes beyond
// the count, any phase, any time and matrix. Every call must return without crashing or
// undefined behaviour, and every recipe it answers must carry a finite matrix and alpha;
// initial properties from any answers and page size must be finite too.
//
// The effects are called directly through the library the module is built from.

#include "EffectFuzzInput.h"
#include "effects/SfxPropIds.h"
#include "plugins/boundfx/BoundFxEffects.h"

#include <array>
#include <utility>

using namespace effect_fuzz;

namespace {

// The ids the effects read; a byte of the input picks one by its place.
const std::vector<int> kIds = {
    NSfxPropId::ip_PositionF_X,
    NSfxPropId::ip_PositionF_Y,
    NSfxPropId::ip_StartFrame,
    NSfxPropId::ip_LifeTime,
    NSfxPropId::ip_SfxID,
    NSfxPropId::ip_Rotation,
    NSfxPropId::ip_AlphaUI,
    NSfxPropId::ip_StartAccType,
    NSfxPropId::ip_EndAccType,
    NSfxPropId::ip_SfxAngleFirst,
    NSfxPropId::ip_SfxAngleLast,
    NSfxPropId::ip_SfxDistance,
    NSfxPropId::ip_SfxScale,
    NSfxPropId::ip_SfxStraight,
    NSfxPropId::ip_SfxItemOrder,
    NSfxPropId::ip_SfxScatter,
    NSfxPropId::ip_SfxRestitution,
    NSfxPropId::ip_SfxCrush,
    NSfxPropId::ip_SfxStartPhaseForBound,
    NSfxPropId::ip_SfxEndPhaseForBound,
    NSfxPropId::ip_SfxRandomSeed,
    NSfxPropId::ip_SfxLetterGap1,
    NSfxPropId::ip_SfxInflateDeflate,
    NSfxPropId::ip_SfxInflateDeflate2,
    NSfxPropId::ip_SfxDistance2,
    NSfxPropId::ip_SfxDeltaDirHorz,
    NSfxPropId::ip_SfxRightOrLeft,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CInput in(data, size);
    const SCall call = ReadCall(in, kIds);

    const auto& effects = NBoundFx::Effects();
    // Per effect, whether its wizard was built without and with the order page.
    static std::vector<std::array<bool, 2>> wizardsBuilt(effects.size());
    for (std::size_t index = 0; index < effects.size(); ++index) {
        const auto& effect = effects[index];
        wxLUEffectTypes::Recipes_t recipes;
        effect->GetRecipe(call.properties, recipes);
        Require(recipes.items.size() <= 1);
        for (const auto& recipe : recipes.items) {
            Require(recipe.kind == wxLUEffectTypes::rk_Copy && recipe.matrix != nullptr);
            Require(std::isfinite(recipe.alpha));
            RequireFinite(*recipe.matrix);
        }

        std::map<int, double> initial;
        Require(effect->GetInitialProperties(call.answers, call.pageSize, initial));
        for (const auto& entry : initial)
            Require(std::isfinite(entry.second));

        // The wizard's pages depend on nothing but the effect and whether the order page is
        // asked for: each is built once. Building all of them for every input took half the
        // time, none of it on the input.
        const bool withOrder = call.answers.size() % 2 == 0;
        if (!std::exchange(wizardsBuilt[index][withOrder], true)) {
            NSfxWizInfo::SWizard wizard;
            effect->GetSfxWizInfo(wizard, withOrder);
        }
    }
    return 0;
}
