#include "plugins/vibfx/MaskEffects.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxUtils.h"
#include "plugins/vibfx/VibFxUtils.h"
#include "toolbox/Easing.h"

#include <algorithm>

using namespace NSfxPropId;
using luwx::geom::CPointF;
using NVibFx::C2DMatrix;

namespace {

// A mask with a number that is not finite (from an item matrix or time no sane document
// holds) still opens, so that the call after the letters closes it, but covers nothing: its
// points and its matrix collapse to the origin.
void CollapseUnlessFinite(wxLUEffectTypes::Recipe_t& mask)
{
    if (NVibFx::IsFinite(mask))
        return;
    mask.matrix = std::make_shared<C2DMatrix>(0, 0, 0, 0, 0, 0);
    if (mask.points)
        std::fill(mask.points->begin(), mask.points->end(), CPointF(0, 0));
}

// The pattern's matrix: points scaled back to the unit square, then moved or turned by
// place, then the item's matrix.
C2DMatrix PatternMatrix(const C2DMatrix& place, const C2DMatrix& item)
{
    C2DMatrix m;
    m.Scale(0.01, 0.01).lmul(place).lmul(item);
    return m;
}

// The property ids of each effect.
const std::int32_t kShadeProperties[] = {ip_SfxDensity, 0};
const std::int32_t kSliceProperties[] = {ip_SfxHorzVert, ip_SfxDensity, 0};

}  // namespace

CSimpleMaskSfx::CSimpleMaskSfx(bool appear, SEffectIdentity identity)
    : CEffectWithoutWizard(std::move(identity)), CInOrOut(appear)
{
}

bool CSimpleMaskSfx::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    switch (p.phase) {
    case -1: {
        const std::size_t first = recipes.items.size();
        GetRecipeForMask(p, recipes);
        for (std::size_t i = first; i < recipes.items.size(); ++i)
            CollapseUnlessFinite(recipes.items[i]);
        break;
    }
    case 0: {
        Recipe_t letter;
        letter.kind = wxLUEffectTypes::rk_Copy;
        recipes.items.push_back(std::move(letter));
        break;
    }
    case 1: {
        Recipe_t end;
        end.kind = wxLUEffectTypes::rk_EndOfMask;
        recipes.items.push_back(std::move(end));
        break;
    }
    default:
        break;
    }
    return true;
}

int CSimpleMaskSfx::GetEffectType() const
{
    return InOrOutType();
}

int CSimpleMaskSfx::GetEffectCategory() const
{
    return 3;
}

double CSimpleMaskSfx::TimeOf(const Properties_t& p) const
{
    const double v = IsToAppear() ? 1 - p.time : p.time;
    return lulib::calc_weight(lulib::easing_normal, lulib::easing_slow, v);
}

wxLUEffectTypes::Recipe_t& CSimpleMaskSfx::AddRecipeForMask(Recipes_t& recipes, long kind) const
{
    Recipe_t mask;
    mask.kind = int(kind);
    mask.maskBegin = true;
    mask.maskMerge = false;
    mask.points = std::make_shared<std::vector<CPointF>>();
    recipes.items.push_back(std::move(mask));
    return recipes.items.back();
}

int CSimpleMaskSfx::DensityRow(const Properties_t& p)
{
    // The tables end at density 4; a larger density draws as 4.
    return std::clamp(NSfxUtils::GetPropNumI(p, ip_SfxDensity, 2), 0, 4);
}

// Shade

// Page coordinates grow downward and a positive turn takes +x toward +y, so the quarter turns
// run clockwise on the page. The pattern's +x side, where the sweep enters, is turned the
// other way round the clock so that each direction sweeps as its effect's name says:
// 0 from the right, 1 downward (from the top), 2 from the left, 3 upward (from the bottom).
CMaskStripe::CMaskStripe(bool appear, int direction, std::wstring name, std::int32_t id)
    : CSimpleMaskSfx(appear, SEffectIdentity{std::move(name), id, kShadeProperties}), m_angle(-direction * kSfxPi / 2)
{
}

bool CMaskStripe::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    properties[ip_SfxDensity] = 2;
    return true;
}

bool CMaskStripe::GetRecipeForMask(const Properties_t& p, Recipes_t& recipes) const
{
    static const int kStripes[] = {3, 5, 7, 10, 15};
    const int n = kStripes[DensityRow(p)];
    const double step = 1.0 / n;

    // The bands' edges, left then right: band i centred at i * step - 0.5, its width growing
    // with i; the last band reaches far to the right, solid over everything beyond the stripes.
    std::vector<double> edges;
    for (int i = 0; i <= n; ++i) {
        const double centre = i * step - 0.5;
        const double width = (i + 0.5) * step / (n + 0.6);
        edges.push_back(centre - width / 2);
        edges.push_back(i < n ? centre + width / 2 : centre + 2.0);
    }

    // Each band a quad across the full height, drawn upward and downward in turn, so the quads
    // that join the bands lie in the margins at |y| between 1.9 and 2.
    Recipe_t& mask = AddRecipeForMask(recipes, wxLUEffectTypes::rk_QuadStrip);
    auto& points = *mask.points;
    for (int k = 0; k <= n; ++k) {
        const double left = edges[2 * k];
        const double right = edges[2 * k + 1];
        if (k % 2 == 0)
            points.insert(points.end(), {{left, -1.9}, {right, -2.0}, {left, 2.0}, {right, 1.9}});
        else
            points.insert(points.end(), {{right, 2.0}, {left, 1.9}, {right, -1.9}, {left, -2.0}});
    }
    for (auto& point : points)
        point = CPointF(point.x * 100, point.y * 100);

    const double shift = 2 * TimeOf(p) - 1;
    mask.matrix = std::make_shared<C2DMatrix>(PatternMatrix(C2DMatrix().Translate(shift, 0).Rotate(m_angle), p.matrix));
    return true;
}

// Slice

CMaskStripe2::CMaskStripe2(bool appear, std::wstring name, std::int32_t id)
    : CSimpleMaskSfx(appear, SEffectIdentity{std::move(name), id, kSliceProperties})
{
}

bool CMaskStripe2::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                        std::map<int, double>& properties) const
{
    properties[ip_SfxHorzVert] = NVibFx::FirstAnswer(answers);
    properties[ip_SfxDensity] = 2;
    return true;
}

bool CMaskStripe2::GetRecipeForMask(const Properties_t& p, Recipes_t& recipes) const
{
    static const int kSlices[] = {2, 3, 6, 10, 16};
    const double turn = NSfxUtils::GetPropNumI(p, ip_SfxHorzVert, 0) != 0 ? kSfxPi / 2 : 0;
    const int n = kSlices[DensityRow(p)];
    const double step = 1.0 / n;
    const double f = TimeOf(p);

    Recipe_t& mask = AddRecipeForMask(recipes, wxLUEffectTypes::rk_QuadStrip);
    auto& points = *mask.points;
    // Up the slices: odd ones covered from the left margin to 0.5 - f, even ones empty.
    for (int i = 0; i < n; ++i) {
        const double low = i * step - 0.5;
        const double high = (i + 1) * step - 0.5;
        const double u = i % 2 == 1 ? 0.5 - f : -2.0;
        points.insert(points.end(), {{-2.0, low}, {u, low}, {-2.0, high}, {u, high}});
    }
    // Down again: even ones covered from f - 0.5 to the right margin, odd ones a thin piece in
    // the margin.
    for (int i = n - 1; i >= 0; --i) {
        const double low = i * step - 0.5;
        const double high = (i + 1) * step - 0.5;
        const double u = i % 2 == 0 ? f - 0.5 : 1.9;
        points.insert(points.end(), {{u, high}, {2.0, high}, {u, low}, {2.0, low}});
    }
    for (auto& point : points)
        point = CPointF(point.x * 100, point.y * 100);

    mask.matrix = std::make_shared<C2DMatrix>(PatternMatrix(C2DMatrix().Rotate(turn), p.matrix));
    return true;
}
