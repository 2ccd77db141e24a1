#include "plugins/vibfx/VibFxUtils.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxUtils.h"

#include <algorithm>
#include <cmath>

using namespace NSfxPropId;

std::pair<double, double> NSfxUtils::GetItemSize(const wxLUEffectTypes::Properties_t& p)
{
    return {readmap(p.itemProps, ip_SizeF_X, p.pageSize.width() / 2),
            readmap(p.itemProps, ip_SizeF_Y, p.pageSize.height() / 2)};
}

std::pair<double, double> NSfxUtils::GetItemPosition(const wxLUEffectTypes::Properties_t& p)
{
    return {readmap(p.itemProps, ip_PositionF_X, p.pageSize.width() / 2),
            readmap(p.itemProps, ip_PositionF_Y, p.pageSize.height() / 2)};
}

double lulib::linearmap_lim::operator()(double x) const
{
    const double y = linearmap::operator()(x);
    const double low = std::min(m_y0, m_y1);
    const double high = std::max(m_y0, m_y1);
    return y < low ? low : y > high ? high : y;
}

lulib::squaremap::squaremap(double x0, double y0, double x1, double y1)
    : linearmap(x0, std::sqrt(y0), x1, std::sqrt(y1))
{
}

double NVibFx::LnFive()
{
    static const double value = std::log(5.0);
    return value;
}

double NVibFx::LnFour()
{
    static const double value = std::log(4.0);
    return value;
}

double NVibFx::LnEight()
{
    static const double value = std::log(8.0);
    return value;
}

int NVibFx::Level(const Properties_t& p)
{
    // level^1.5 of a negative level is NaN: a negative level counts as 0.
    return std::max(0, NSfxUtils::GetPropNumI(p, ip_SfxAmplitude, 2));
}

double NVibFx::PeakFactor(double lnTop, int level)
{
    return std::exp(lulib::linearmap_lim(-1, 0, 8, lnTop)(std::pow(double(level), 1.5)));
}

int NVibFx::FirstAnswer(const std::vector<int>& answers)
{
    return answers.empty() ? 0 : answers.front();
}

NVibFx::C2DMatrix NVibFx::WithoutTrans(const C2DMatrix& m)
{
    C2DMatrix out = m;
    out.SetTrans(luwx::geom::CPointF(0, 0));
    return out;
}

std::pair<double, double> NVibFx::GrowthBlur(const C2DMatrix& m, double s, int direction)
{
    const auto amount = [s](double extent) {
        const double b = s * std::fabs(extent) - std::fabs(extent);
        return b < 0 ? 0.0 : b;
    };
    return {direction == 1 ? 0.0 : amount(m.at(0, 0)), direction == 0 ? 0.0 : amount(m.at(1, 1))};
}

double NVibFx::GrowthScale(const Properties_t& p, double lnTop, double x)
{
    const double h = PeakFactor(lnTop, Level(p));
    return 1 / (1 + (1 / h - 1) * x);
}

wxLUEffectTypes::Recipe_t NVibFx::CopyRecipe(const std::optional<C2DMatrix>& matrix,
                                             const std::optional<std::pair<double, double>>& blur, double alpha)
{
    wxLUEffectTypes::Recipe_t recipe;
    recipe.kind = wxLUEffectTypes::rk_Copy;
    if (matrix)
        recipe.matrix = std::make_shared<C2DMatrix>(*matrix);
    if (blur) {
        recipe.blur = std::make_shared<wxLUEffectTypes::BlurRecipe_t>();
        recipe.blur->blurX = blur->first;
        recipe.blur->blurY = blur->second;
    }
    recipe.alpha = alpha;
    return recipe;
}

bool NVibFx::IsFinite(const wxLUEffectTypes::Recipe_t& recipe)
{
    if (!std::isfinite(recipe.alpha))
        return false;
    if (recipe.matrix)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                if (!std::isfinite(recipe.matrix->at(r, c)))
                    return false;
    if (recipe.blur && !(std::isfinite(recipe.blur->blurX) && std::isfinite(recipe.blur->blurY)))
        return false;
    if (recipe.points)
        for (const auto& point : *recipe.points)
            if (!(std::isfinite(point.x) && std::isfinite(point.y)))
                return false;
    return true;
}

void NVibFx::AppendFinite(Recipes_t& recipes, wxLUEffectTypes::Recipe_t recipe)
{
    if (IsFinite(recipe))
        recipes.items.push_back(std::move(recipe));
}

void NVibFx::AppendCopy(Recipes_t& recipes, const std::optional<C2DMatrix>& matrix,
                        const std::optional<std::pair<double, double>>& blur, double alpha)
{
    AppendFinite(recipes, CopyRecipe(matrix, blur, alpha));
}
