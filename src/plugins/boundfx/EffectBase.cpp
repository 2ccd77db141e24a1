#include "plugins/boundfx/EffectBase.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxRandom.h"
#include "effects/SfxUtils.h"
#include "toolbox/Cast.h"
#include "toolbox/Easing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace NSfxPropId;

double EscapeFromZero(double limit, double value)
{
    if (std::fabs(limit) > std::fabs(value))
        return value >= 0 ? std::fabs(limit) : -std::fabs(limit);
    return value;
}

bool NDangerOperator::operator&(const std::vector<int>& answers, int value)
{
    return std::find(answers.begin(), answers.end(), value) != answers.end();
}

int CEffectBase::GetEffectType() const
{
    return IsToAppear() ? et_Appear : et_Disappear;
}

int CEffectBase::GetEffectCategory() const
{
    return 3;
}

int CEffectBase::GetSfxItemOrder(const Properties_t& p) const
{
    return GetPropNumI(p, ip_SfxItemOrder, lo_Normal);
}

int CEffectBase::GetSfxRandomSeed(const Properties_t& p) const
{
    return GetPropNumI(p, ip_SfxRandomSeed, 0);
}

int CEffectBase::ItemIndex(const Properties_t& p) const
{
    switch (GetSfxItemOrder(p)) {
    case lo_Reverse: {
        // In 64 bits: the host's index and count may be any ints.
        const std::int64_t k = std::int64_t(p.letterCount) - p.letterIndex - 1;
        return int(std::clamp<std::int64_t>(k, INT32_MIN, INT32_MAX));
    }
    case lo_Random:
        return lulib::shuffle(GetSfxRandomSeed(p), p.letterIndex, p.letterCount);
    default:
        return p.letterIndex;
    }
}

double CEffectBase::GetSfxScatter(const Properties_t& p) const
{
    return GetPropNum(p, ip_SfxScatter, 50) / 100;
}

double CEffectBase::GetItemTime(const Properties_t& p) const
{
    const double s = GetSfxScatter(p);
    const int k = ItemIndex(p);
    const int n = p.letterCount;
    if (k < 0 || n <= 0)
        return p.time;
    const double divisor = (double(n) - 1) * s + 1;
    const double span = divisor == 0 ? 0 : 1 / divisor;
    const double start = std::clamp(s * span * k, 0.0, 1.0);
    const double end = std::clamp(span + start, 0.0, 1.0);
    return lulib::linearmap(start, 0, end, 1)(p.time);
}

int CEffectBase::GetStartAccType(const Properties_t& p) const
{
    return GetPropNumI(p, ip_StartAccType, lulib::easing_normal);
}

int CEffectBase::GetEndAccType(const Properties_t& p) const
{
    return GetPropNumI(p, ip_EndAccType, lulib::easing_normal);
}

double CEffectBase::TimeOf(const Properties_t& p) const
{
    double x = GetItemTime(p);
    if (x >= 0 && x <= 1)
        x = lulib::calc_weight(GetStartAccType(p), GetEndAccType(p), x);
    return IsToAppear() ? 1 - x : x;
}

bool CEffectBase::GetPropBool(const Properties_t& p, int id, bool defaultValue) const
{
    const auto it = p.sfxProps.find(id);
    return it == p.sfxProps.end() ? defaultValue : it->second != 0;
}

double CEffectBase::GetPropNum(const Properties_t& p, int id, double defaultValue) const
{
    return NSfxUtils::readmap(p.sfxProps, id, defaultValue);
}

int CEffectBase::GetPropNumI(const Properties_t& p, int id, int defaultValue) const
{
    return NSfxProperties::ReadStep(p, id, defaultValue);
}

double CEffectBase::GetZoomSfxScale(const Properties_t& p) const
{
    return GetPropNum(p, ip_SfxScale, 100) * 0.01;
}

double CEffectBase::ZoomScale(const Properties_t& p, double x) const
{
    const double full = EscapeFromZero(0.001, GetZoomSfxScale(p));
    const double reciprocal = lulib::linearmap(1, 1 / full, 0, 1)(x);
    return 1 / EscapeFromZero(0.001, reciprocal);
}

double CEffectBase::GetSfxDistance(const Properties_t& p) const
{
    return GetPropNum(p, ip_SfxDistance, 0);
}

double CEffectBase::GetSfxRotation(const Properties_t& p) const
{
    return GetPropNum(p, ip_Rotation, 0) * kSfxDegree;
}

double CEffectBase::GetAlphaUI(const Properties_t& p) const
{
    return GetPropNum(p, ip_AlphaUI, 100);
}

double CEffectBasePlus::GetAngle(const Properties_t& p) const
{
    const double first = GetPropNum(p, ip_SfxAngleFirst, 0) * kSfxDegree;
    const double last = GetPropNum(p, ip_SfxAngleLast, 0) * kSfxDegree;
    const double steps = double(p.letterCount) - 1;
    const double u = steps == 0 ? 0 : p.letterIndex / steps;
    return lulib::linearmap(0, first, 1, last)(u);
}

void CEffectBasePlus::AppendLetterRecipe(Recipes_t& recipes, const luwx::geom::C2DMatrix& matrix, double alpha)
{
    if (!std::isfinite(alpha))
        return;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(matrix.at(r, c)))
                return;
    Recipe_t recipe;
    recipe.kind = rk_Copy;
    recipe.matrix = std::make_shared<luwx::geom::C2DMatrix>(matrix);
    recipe.alpha = alpha;
    recipes.items.push_back(std::move(recipe));
}

int NSfxProperties::ReadStep(const wxLUEffectTypes::Properties_t& p, int id, int defaultValue)
{
    return NSfxUtils::GetPropNumI(p, id, defaultValue);
}

double NSfxProperties::ByStep(const wxLUEffectTypes::Properties_t& p, int id, int defaultStep,
                              std::initializer_list<double> values, double other)
{
    const int step = ReadStep(p, id, defaultStep);
    return step >= 0 && std::size_t(step) < values.size() ? values.begin()[step] : other;
}

double NSfxProperties::LetterGap1(const wxLUEffectTypes::Properties_t& p)
{
    return ByStep(p, ip_SfxLetterGap1, 2, {0, 0.05, 0.2, 0.6, 1}, 0.2);
}

double NSfxProperties::LetterGap1B(const wxLUEffectTypes::Properties_t& p)
{
    return ByStep(p, ip_SfxLetterGap1, 2, {0, 0.03, 0.1, 0.3, 1}, 0.1);
}

double NSfxProperties::SfxInflateDeflate(const wxLUEffectTypes::Properties_t& p)
{
    return ByStep(p, ip_SfxInflateDeflate, 3, {1.0 / 8, 1.0 / 4, 1.0 / 2, 1, 2, 4, 8}, 1);
}
