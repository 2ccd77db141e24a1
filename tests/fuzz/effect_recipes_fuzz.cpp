// Feeds arbitrary recipes to the composer, as a broken or hostile effect module would answer:
// any kind, any number of points and recipes, numbers that are NaN, infinite or huge, any
// colours, blurs, letters and mask flags, over three calls sharing one open-mask list that is
// closed afterwards. Nothing may crash or invoke undefined behaviour, and every shape made must
// be placed by a finite matrix with its blur within bounds.

#include "EffectFuzzInput.h"
#include "composer/Calculators.h"
#include "composer/PointShapes.h"
#include "composer/Primitive.h"
#include "composer/SfxProperties.h"
#include "composer/SfxRecipes.h"

#include <cmath>
#include <cstdlib>

using namespace NImageBuilder;
using Recipe = wxLUEffectTypes::Recipe_t;

namespace {

using effect_fuzz::Require;

// The input, with the recipes an effect may answer.
class CInput : public effect_fuzz::CInput {
public:
    using effect_fuzz::CInput::CInput;

    // Mostly the known kinds.
    int Kind()
    {
        static const int kinds[] = {wxLUEffectTypes::rk_Copy,        wxLUEffectTypes::rk_EndOfMask,
                                    wxLUEffectTypes::rk_Polygon,     wxLUEffectTypes::rk_QuadStrip,
                                    wxLUEffectTypes::rk_TriangleFan, wxLUEffectTypes::rk_Letter};
        const std::uint8_t pick = Byte();
        return pick < 2 * std::size(kinds) ? kinds[pick % std::size(kinds)] : Int();
    }

    Recipe NextRecipe()
    {
        Recipe recipe;
        recipe.kind = Kind();
        const std::uint8_t parts = Byte();
        if (parts & 1) {
            recipe.points = std::make_shared<std::vector<luwx::geom::CPointF>>();
            // As many points as the count asks for while the input lasts.
            const int n = Byte() % 2 ? Byte() % 8 : Byte() * 4;
            recipe.points->reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n && !AtEnd(); ++i)
                recipe.points->emplace_back(Number(), Number());
        }
        if (parts & 2)
            recipe.matrix =
                std::make_shared<luwx::geom::C2DMatrix>(Number(), Number(), Number(), Number(), Number(), Number());
        if (parts & 4) {
            recipe.colour = std::make_shared<wxLUEffectTypes::ColourRecipe_t>();
            for (int n = Byte() % 4; n > 0; --n)
                recipe.colour->colours.push_back(static_cast<std::uint32_t>(Int()));
            recipe.colour->fillKind = Byte() % 2 ? Byte() % 4 : Int();
            recipe.colour->angle = Number();
        }
        if (parts & 8) {
            recipe.blur = std::make_shared<wxLUEffectTypes::BlurRecipe_t>();
            recipe.blur->blurX = Number();
            recipe.blur->blurY = Number();
            recipe.blur->passes = Int();
        }
        if (parts & 16) {
            recipe.letter = std::make_shared<wxLUEffectTypes::LetterRecipe_t>();
            recipe.letter->character = static_cast<wchar_t>(Int());
            recipe.letter->pixelSize = Int();
            recipe.letter->bold = Byte() & 1;
            recipe.letter->italic = Byte() & 1;
            recipe.letter->faceName = L"DejaVu Sans";
        }
        recipe.alpha = Byte() % 2 ? Number() : 1.0;
        recipe.maskBegin = parts & 32;
        recipe.maskMerge = parts & 64;
        return recipe;
    }
};

// The item's box, and a second shape of it closed as a mask, as a phase's sources.
CPrimitiveList Sources()
{
    auto box = CConvexPolygon::FromRecipe(std::make_shared<std::vector<luwx::geom::CPointF>>(
        std::vector<luwx::geom::CPointF>{{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}));
    auto fan = CTriangleFan::FromRecipe(
        std::make_shared<std::vector<luwx::geom::CPointF>>(std::vector<luwx::geom::CPointF>{{0, 0}, {4, 0}, {0, 4}}));
    return {box, fan, CEndOfMask::New(fan)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CInput in(data, size);
    const CPrimitiveList sources = Sources();
    wxLUEffectTypes::Properties_t properties;
    properties.matrix = CSfxProperties::FrameOf(sources.front());
    CSfxOpenMasks masks;
    CPrimitiveList temp;
    // One list for every call, emptied before each: a call at the cap holds thousands of
    // recipes, and taking their memory anew for every input cost more than the composer's work.
    static CSfxRecipes recipes;
    for (int phase = -1; phase <= 1; ++phase) {
        properties.phase = phase;
        // Mostly a few recipes or a few hundred; on one selector as many as a call may hold,
        // or one more (which draws nothing). Building thousands on every other input spent the
        // time on the building.
        const std::uint8_t pick = in.Byte();
        const std::size_t n = pick % 2      ? in.Byte() % 16
                              : pick != 254 ? in.Byte()
                                            : CSfxRecipes::kMaxRecipes + (in.Byte() & 1);
        // Recipes are read while the input lasts; past its end the count is made up with empty
        // recipes, of no kind, which draw nothing. Copies of the item made from the zeros past
        // the end took most of the time and tried nothing new.
        auto& items = recipes.recipes.items;
        items.clear();
        items.reserve(n);
        while (items.size() < n && !in.AtEnd())
            items.push_back(in.NextRecipe());
        items.resize(n);
        recipes.AddPrimitive(sources, temp, properties, masks);
    }
    while (!masks.empty()) {
        Require(CEndOfMask::New(masks.back()) != nullptr);
        masks.pop_back();
    }
    for (const auto& primitive : temp) {
        Require(primitive != nullptr);
        if (const auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive)) {
            Require(IsFinite(shape->GetMatrix()));
            Require(shape->GetFillStyle() != nullptr);
            const CBlur& blur = shape->GetBlur();
            Require(blur.blurX >= 0 && blur.blurX <= CSfxRecipes::kMaxBlur);
            Require(blur.blurY >= 0 && blur.blurY <= CSfxRecipes::kMaxBlur);
            Require(blur.passes >= 0 && blur.passes <= CSfxRecipes::kMaxBlurPasses);
        }
    }
    return 0;
}
