#include "composer/SfxRecipes.h"

#include "composer/Calculators.h"
#include "composer/PointShapes.h"
#include "composer/Primitive.h"
#include "composer/TextPrimitives.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace NImageBuilder {

using luwx::geom::C2DMatrix;

void CopyPrimitives(const CPrimitiveList& src, CPrimitiveList& dst)
{
    dst.clear();
    std::map<const CBasicShape*, std::shared_ptr<CEndOfMask>> endOf;
    for (const auto& primitive : src) {
        auto clone = primitive ? primitive->Clone() : nullptr;
        if (auto end = std::dynamic_pointer_cast<CEndOfMask>(clone); end && end->GetShape())
            endOf[end->GetShape().get()] = end;
        dst.push_back(clone);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        const auto found = endOf.find(dynamic_cast<const CBasicShape*>(src[i].get()));
        if (found != endOf.end())
            found->second->SetShape(std::dynamic_pointer_cast<CBasicShape>(dst[i]));
    }
}

namespace {

bool IsFiniteNumber(double x)
{
    return std::isfinite(x);
}

// The model's range of letter sizes.
int HoldLetterSize(int size)
{
    const auto* range = dynamic_cast<const NPropId::TNumericRange<int>*>(NPropId::ip_LetterFontHeight.Controler());
    return range ? std::clamp(size, range->GetMin(), range->GetMax()) : size;
}

bool HasMaskWithin(const std::shared_ptr<CPrimitive>& primitive)
{
    return std::dynamic_pointer_cast<CPolygonLikeShape>(primitive) != nullptr;
}

}  // namespace

bool CSfxRecipes::IsUsable(const Recipe_t& recipe)
{
    if (!IsFiniteNumber(recipe.alpha))
        return false;
    if (recipe.matrix && !IsFinite(*recipe.matrix))
        return false;
    if (recipe.colour && !IsFiniteNumber(recipe.colour->angle))
        return false;
    return true;
}

std::optional<CSfxRecipes::SLetter> CSfxRecipes::CheckLetter(const wxLUEffectTypes::LetterRecipe_t& letter)
{
    const auto code = static_cast<std::uint32_t>(letter.character);
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return std::nullopt;
    SLetter checked;
    checked.character = letter.character;
    checked.pixelSize = HoldLetterSize(letter.pixelSize);
    checked.bold = letter.bold;
    checked.italic = letter.italic;
    checked.faceName = wxString(letter.faceName);
    return checked;
}

std::shared_ptr<CPrimitive> CSfxRecipes::NewConvexPolygon(const Recipe_t& recipe)
{
    return CConvexPolygon::FromRecipe(recipe.points);
}

std::shared_ptr<CPrimitive> CSfxRecipes::NewStrip(const Recipe_t& recipe)
{
    return CQStrip::FromRecipe(recipe.points);
}

std::shared_ptr<CPrimitive> CSfxRecipes::NewTriangleFan(const Recipe_t& recipe)
{
    return CTriangleFan::FromRecipe(recipe.points);
}

std::shared_ptr<CPrimitive> CSfxRecipes::NewLetter(const Recipe_t& recipe) const
{
    if (!recipe.letter || !recipe.matrix)
        return nullptr;
    const auto letter = CheckLetter(*recipe.letter);
    return letter ? MakeLetter(*letter) : nullptr;
}

std::shared_ptr<CPrimitive> CSfxRecipes::MakeLetter(const SLetter& letter) const
{
    return CLetter::FromRecipe(letter.character, letter.pixelSize, letter.bold, letter.italic, letter.faceName);
}

std::shared_ptr<CPrimitive> CSfxRecipes::NewEndOfMask(const std::shared_ptr<CPrimitive>& mask)
{
    return CEndOfMask::New(mask);
}

bool CSfxRecipes::ModifyMatrix(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe,
                               const Properties_t& properties)
{
    auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
    if (!recipe.matrix || !shape)
        return false;
    if (recipe.kind == wxLUEffectTypes::rk_Copy)
        shape->SetSfxMatrix(*recipe.matrix * properties.matrix.Inv2() * shape->GetMatrix());
    else
        shape->SetSfxMatrix(*recipe.matrix);
    return true;
}

bool CSfxRecipes::InitAndSetColor(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe)
{
    auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
    if (!shape)
        return false;
    std::shared_ptr<CFillStyle> fill;
    if (const auto& colour = recipe.colour) {
        const auto& colours = colour->colours;
        const auto at = [&](std::size_t i) { return CColour::FromRGB(static_cast<int>(colours[i])); };
        if (colour->fillKind == 0 && colours.size() >= 1)
            fill = CFillStyleSolid::New(at(0));
        else if (colour->fillKind == 1 && colours.size() >= 2)
            fill = CFillStyleGradL::New(at(0), at(1), colour->angle);
        else if (colour->fillKind == 2 && colours.size() >= 2)
            fill = CFillStyleGradC::New(at(0), at(1));
    }
    if (fill) {
        shape->SetFillStyle(fill);
        return true;
    }
    if (shape->GetFillStyle())
        return false;
    shape->SetFillStyle(CFillStyleSolid::New(CColour::FromRGB(0)));
    return true;
}

bool CSfxRecipes::ModifyBlur(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe)
{
    auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
    if (!shape || !recipe.blur)
        return false;
    const auto hold = [](double size) { return std::isnan(size) ? 0.0 : std::clamp(size, 0.0, kMaxBlur); };
    CBlur blur;
    blur.enabled = true;
    blur.blurX = hold(recipe.blur->blurX);
    blur.blurY = hold(recipe.blur->blurY);
    blur.passes = std::clamp(recipe.blur->passes, 0, kMaxBlurPasses);
    shape->SetBlur(blur);
    return true;
}

bool CSfxRecipes::ModifyAlpha(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe)
{
    auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
    if (!shape || !shape->GetFillStyle() || recipe.alpha == 1.0)
        return false;
    *shape->GetFillStyle() *= std::max(recipe.alpha, 0.0);
    return true;
}

void CSfxRecipes::MakePrimitives(const Recipe_t& recipe, const CPrimitiveList& source, CSfxOpenMasks& masks,
                                 CPrimitiveList& made) const
{
    std::shared_ptr<CPrimitive> one;
    switch (recipe.kind) {
    case wxLUEffectTypes::rk_Copy:
        CopyPrimitives(source, made);
        return;
    case wxLUEffectTypes::rk_EndOfMask:
        if (!masks.empty()) {
            one = NewEndOfMask(masks.back());
            masks.pop_back();
        }
        break;
    case wxLUEffectTypes::rk_Polygon:
        one = NewConvexPolygon(recipe);
        break;
    case wxLUEffectTypes::rk_QuadStrip:
        one = NewStrip(recipe);
        break;
    case wxLUEffectTypes::rk_TriangleFan:
        one = NewTriangleFan(recipe);
        break;
    case wxLUEffectTypes::rk_Letter:
        one = NewLetter(recipe);
        break;
    default:
        break;
    }
    if (one)
        made.push_back(one);
}

void CSfxRecipes::AddPrimitive(const CPrimitiveList& source, CPrimitiveList& temp, const Properties_t& properties,
                               CSfxOpenMasks& masks) const
{
    const auto& items = recipes.items;
    if (items.size() > kMaxRecipes)
        return;
    for (const Recipe_t& recipe : items)
        if (recipe.points && recipe.points->size() > kMaxPoints)
            return;
    // One list for every recipe's primitives: making a new one for each cost more than most
    // recipes do.
    CPrimitiveList made;
    for (const Recipe_t& recipe : items) {
        if (!IsUsable(recipe))
            continue;
        made.clear();
        MakePrimitives(recipe, source, masks, made);
        for (const auto& primitive : made) {
            if (!primitive)
                continue;
            ModifyMatrix(primitive, recipe, properties);
            const auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
            if (shape && !IsFinite(shape->GetMatrix()))
                continue;
            InitAndSetColor(primitive, recipe);
            ModifyBlur(primitive, recipe);
            ModifyAlpha(primitive, recipe);
            temp.push_back(primitive);
            if (recipe.maskBegin && HasMaskWithin(primitive)) {
                masks.push_back(primitive);
                if (recipe.maskMerge)
                    primitive->SetMergeMask(true);
            }
        }
    }
}

}  // namespace NImageBuilder
