#pragma once
// What only vibfx uses of the effect toolkit: the item's size and place (the page's middle
// when the item has none), clamped and square-root linear maps, the peak factor of the pulsing
// and zooming effects, and the recipes of a letter's copy.
//
// Property values come from documents and may be anything a double holds. The helpers pass
// them on as they are; AppendFinite checks what finally goes to the application.

#include "effects/LUEffect.h"
#include "toolbox/Easing.h"

#include <optional>
#include <utility>
#include <vector>

namespace NSfxUtils {

// The item's ip_SizeF_X and ip_SizeF_Y (itemProps); an absent one is half the page's width or
// height (halved as an integer, toward zero).
std::pair<double, double> GetItemSize(const wxLUEffectTypes::Properties_t& p);

// The item's ip_PositionF_X and ip_PositionF_Y, with the same defaults: the page's middle.
std::pair<double, double> GetItemPosition(const wxLUEffectTypes::Properties_t& p);

}  // namespace NSfxUtils

namespace lulib {

// The linear map from x0 -> y0 to x1 -> y1 (a step when x0 == x1) with its result clamped to
// [min(y0, y1), max(y0, y1)].
class linearmap_lim : public linearmap {
public:
    using linearmap::linearmap;
    double operator()(double x) const override;
};

// The linear map from x0 -> sqrt(y0) to x1 -> sqrt(y1), not clamped. Callers square what it
// gives: a quadratic curve through y0 and y1.
class squaremap : public linearmap {
public:
    squaremap(double x0, double y0, double x1, double y1);
};

}  // namespace lulib

namespace NVibFx {

using Properties_t = wxLUEffectTypes::Properties_t;
using Recipes_t = wxLUEffectTypes::Recipes_t;
using luwx::geom::C2DMatrix;

// The natural logarithms of the three peak factors at the top level: 5 for Pop-out, 4 for
// Blur, 8 for the zooming appear and disappear effects. Each computed once, on first use.
double LnFive();
double LnFour();
double LnEight();

// The unit's strength (ip_SfxAmplitude, 2 when absent), never below 0.
int Level(const Properties_t& p);

// The peak factor for a level: exp(lnTop * (level^1.5 + 1) / 9) for levels 0 to 4 (so
// exp(lnTop) at level 4) and exp(lnTop) above.
double PeakFactor(double lnTop, int level);

// The first wizard answer, 0 when there is none.
int FirstAnswer(const std::vector<int>& answers);

// The matrix with its translation set to (0, 0): chained with a transform and then
// .Translate(m.GetTrans()), the transform acts about the letter's centre.
C2DMatrix WithoutTrans(const C2DMatrix& m);

// The blur of a letter grown by the factor s: s * extent - extent on each axis, the extents
// being |m[0][0]| and |m[1][1]|; only horizontal for direction 0, only vertical for 1, both
// for any other direction; an amount below 0 is 0.
std::pair<double, double> GrowthBlur(const C2DMatrix& m, double s, int direction);

// The scale 1 / (1 + (1/h - 1) * x) for the peak factor h of the unit's level: 1 at x = 0,
// h at x = 1, 1 / (2 - 1/h) at x = -1.
double GrowthScale(const Properties_t& p, double lnTop, double x);

// A copy of the call's primitives (kind 1), placed by matrix (none: where the host placed
// them), blurred by (blurX, blurY) when given, with the alpha factor.
wxLUEffectTypes::Recipe_t CopyRecipe(const std::optional<C2DMatrix>& matrix,
                                     const std::optional<std::pair<double, double>>& blur = std::nullopt,
                                     double alpha = 1.0);

// Whether every number of the recipe the application reads (matrix, points, blur amounts,
// alpha) is finite.
bool IsFinite(const wxLUEffectTypes::Recipe_t& recipe);

// Appends the recipe when IsFinite; otherwise nothing, and the letter is not drawn in that
// frame (such numbers come only from property values no sane document holds).
void AppendFinite(Recipes_t& recipes, wxLUEffectTypes::Recipe_t recipe);

// AppendFinite of CopyRecipe.
void AppendCopy(Recipes_t& recipes, const std::optional<C2DMatrix>& matrix,
                const std::optional<std::pair<double, double>>& blur = std::nullopt, double alpha = 1.0);

}  // namespace NVibFx
