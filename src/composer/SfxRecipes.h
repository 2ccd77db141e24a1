#pragma once
// Turning an effect's answer into primitives. One call's recipes are applied in order: each
// makes its primitives (copies of the call's source primitives, a polygon, strip or fan through
// its points, a letter, or the end of the innermost mask it opened), then places, colours,
// blurs and fades them, appends them to the effect build's list and, when it opens a mask,
// pushes its polygon-like shapes on the open-mask list.
//
// Recipes come from a module and are outside input. A recipe is dropped (makes nothing) when a
// point, a matrix entry, the alpha or a gradient angle is not a finite number, or when a
// placement worked out from it is not. An alpha below 0 counts as 0. Blur sizes are held to
// 0..kMaxBlur pixels (a non-number counts as 0) and passes to 0..kMaxBlurPasses, the SWF blur
// filter's 5-bit count. A letter of character 0, a surrogate or a value beyond Unicode makes
// nothing, and its size is held to the model's letter sizes. A call of more than kMaxRecipes
// recipes, or with a recipe of more than kMaxPoints points, draws nothing at all.

#include "composer/BuildContext.h"
#include "effects/LUEffect.h"

#include <memory>
#include <optional>
#include <vector>
#include <wx/string.h>

namespace NImageBuilder {

class CPrimitive;

// Masks opened by recipes and not closed yet, innermost last.
using CSfxOpenMasks = std::vector<std::shared_ptr<CPrimitive>>;

// The deep copy: dst becomes clones of src in order, and an end-of-mask marker cloned with its
// mask shape closes the clone of that shape.
void CopyPrimitives(const CPrimitiveList& src, CPrimitiveList& dst);

class CSfxRecipes {
public:
    using Recipe_t = wxLUEffectTypes::Recipe_t;
    using Properties_t = wxLUEffectTypes::Properties_t;

    static constexpr std::size_t kMaxRecipes = 4096;
    static constexpr std::size_t kMaxPoints = 65536;
    static constexpr double kMaxBlur = 255.0;
    static constexpr int kMaxBlurPasses = 31;

    // A letter to make, once checked.
    struct SLetter {
        wchar_t character = 0;
        int pixelSize = 0;
        bool bold = false;
        bool italic = false;
        wxString faceName;
    };

    virtual ~CSfxRecipes() = default;

    // What the effect fills.
    wxLUEffectTypes::Recipes_t recipes;

    // Applies every recipe (see above) to the call's source primitives, appending to temp.
    void AddPrimitive(const CPrimitiveList& source, CPrimitiveList& temp, const Properties_t& properties,
                      CSfxOpenMasks& masks) const;

    // The makers: empty when the recipe lacks its data.
    static std::shared_ptr<CPrimitive> NewConvexPolygon(const Recipe_t& recipe);
    static std::shared_ptr<CPrimitive> NewStrip(const Recipe_t& recipe);
    static std::shared_ptr<CPrimitive> NewTriangleFan(const Recipe_t& recipe);
    // Needs both a letter part that CheckLetter accepts and a matrix.
    std::shared_ptr<CPrimitive> NewLetter(const Recipe_t& recipe) const;
    static std::shared_ptr<CPrimitive> NewEndOfMask(const std::shared_ptr<CPrimitive>& mask);

    // The modifiers: each answers whether it changed the primitive. AddPrimitive drops a shape
    // whose placement ModifyMatrix made not finite.
    static bool ModifyMatrix(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe,
                             const Properties_t& properties);
    static bool InitAndSetColor(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe);
    static bool ModifyBlur(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe);
    static bool ModifyAlpha(const std::shared_ptr<CPrimitive>& primitive, const Recipe_t& recipe);

    // The letter of a letter part, or nothing for a character no font can hold.
    static std::optional<SLetter> CheckLetter(const wxLUEffectTypes::LetterRecipe_t& letter);
    // Whether every number of the recipe that places or fades is finite.
    static bool IsUsable(const Recipe_t& recipe);

protected:
    // The letter primitive, with no item, the identity placement and no fill.
    virtual std::shared_ptr<CPrimitive> MakeLetter(const SLetter& letter) const;

private:
    // The primitives one recipe makes, in order.
    void MakePrimitives(const Recipe_t& recipe, const CPrimitiveList& source, CSfxOpenMasks& masks,
                        CPrimitiveList& made) const;
};

}  // namespace NImageBuilder
