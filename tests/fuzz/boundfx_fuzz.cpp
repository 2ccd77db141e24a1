// Feeds arbitrary call properties to every effect of boundfx, as a damaged document or a
// confused host would: property values that are NaN, infinite or huge, letter indexes beyond
// the count, any phase, any time and matrix. Every call must return without crashing or
// undefined behaviour, and every recipe it answers must carry a finite matrix and alpha;
// initial properties from any answers and page size must be finite too.
//
// The effects are called directly through the library the module is built from.

#include "effects/SfxPropIds.h"
#include "plugins/boundfx/BoundFxEffects.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Reads the input front to back; past its end every read gives zeros.
class CInput {
public:
    CInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    std::int32_t Int()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        std::int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }

    // Mostly the values that break arithmetic, sometimes raw bits, sometimes ordinary numbers.
    double Number()
    {
        switch (Byte() % 10) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return (Byte() & 1 ? -1 : 1) * std::numeric_limits<double>::max();
        case 4:
            return (Byte() & 1 ? -1 : 1) * std::numeric_limits<double>::denorm_min();
        case 5: {
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | Byte();
            double out;
            std::memcpy(&out, &bits, sizeof out);
            return out;
        }
        case 6:
            return Int();
        default:
            return (std::int8_t(Byte())) / 8.0;
        }
    }

    // One of the ids the effects read, or any id.
    int PropertyId()
    {
        static const int ids[] = {
            NSfxPropId::ip_PositionF_X,  NSfxPropId::ip_PositionF_Y,    NSfxPropId::ip_StartFrame,
            NSfxPropId::ip_LifeTime,     NSfxPropId::ip_SfxID,          NSfxPropId::ip_Rotation,
            NSfxPropId::ip_AlphaUI,      NSfxPropId::ip_StartAccType,   NSfxPropId::ip_EndAccType,
            NSfxPropId::ip_SfxAngleFirst, NSfxPropId::ip_SfxAngleLast,  NSfxPropId::ip_SfxDistance,
            NSfxPropId::ip_SfxScale,     NSfxPropId::ip_SfxStraight,    NSfxPropId::ip_SfxItemOrder,
            NSfxPropId::ip_SfxScatter,   NSfxPropId::ip_SfxRestitution, NSfxPropId::ip_SfxCrush,
            NSfxPropId::ip_SfxStartPhaseForBound, NSfxPropId::ip_SfxEndPhaseForBound,
            NSfxPropId::ip_SfxRandomSeed, NSfxPropId::ip_SfxLetterGap1, NSfxPropId::ip_SfxInflateDeflate,
            NSfxPropId::ip_SfxInflateDeflate2, NSfxPropId::ip_SfxDistance2, NSfxPropId::ip_SfxDeltaDirHorz,
            NSfxPropId::ip_SfxRightOrLeft,
        };
        const std::uint8_t pick = Byte();
        return pick < std::size(ids) ? ids[pick] : Int();
    }

    std::map<int, double> Properties()
    {
        std::map<int, double> props;
        for (int n = Byte() % 12; n > 0; --n) {
            const int id = PropertyId();
            props[id] = Number();
        }
        return props;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CInput in(data, size);
    wxLUEffectTypes::Properties_t p;
    p.phase = in.Byte() % 4 == 0 ? in.Int() : int(in.Byte() % 3) - 1;
    p.letterIndex = in.Int();
    p.letterCount = in.Byte() % 2 ? int(in.Byte()) : in.Int();
    p.frame = in.Int();
    p.length = in.Int();
    p.time = in.Number();
    p.pageSize = luwx::geom::CSizeI(in.Int(), in.Int());
    p.matrix = luwx::geom::C2DMatrix(in.Number(), in.Number(), in.Number(), in.Number(), in.Number(), in.Number());
    p.itemProps = in.Properties();
    p.sfxProps = in.Properties();

    std::vector<int> answers;
    for (int n = in.Byte() % 8; n > 0; --n)
        answers.push_back(in.Byte() % 4 == 0 ? in.Int() : in.Byte() % 40);
    const wxSize pageSize(in.Int(), in.Int());

    for (const auto& effect : NBoundFx::Effects()) {
        wxLUEffectTypes::Recipes_t recipes;
        effect->GetRecipe(p, recipes);
        Require(recipes.items.size() <= 1);
        for (const auto& recipe : recipes.items) {
            Require(recipe.kind == wxLUEffectTypes::rk_Copy && recipe.matrix != nullptr);
            Require(std::isfinite(recipe.alpha));
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    Require(std::isfinite(recipe.matrix->at(r, c)));
        }

        std::map<int, double> initial;
        Require(effect->GetInitialProperties(answers, pageSize, initial));
        for (const auto& entry : initial)
            Require(std::isfinite(entry.second));

        NSfxWizInfo::SWizard wizard;
        effect->GetSfxWizInfo(wizard, answers.size() % 2 == 0);
    }
    return 0;
}
