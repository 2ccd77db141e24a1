#include "plugins/vibfx/InOrOutEffects.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxUtils.h"
#include "plugins/vibfx/VibFxUtils.h"
#include "toolbox/Easing.h"

#include <cmath>

using namespace NSfxPropId;
using luwx::geom::CPointF;
using NSfxUtils::GetPropNumI;
using NSfxUtils::readmap;
using NVibFx::AppendCopy;
using NVibFx::C2DMatrix;
using NVibFx::WithoutTrans;
using Recipe_t = wxLUEffectTypes::Recipe_t;

namespace {

// The property ids of each effect; the appear and disappear forms read their own fade switch.
const std::int32_t kFadeZoomInProperties[] = {ip_SfxAmplitude, ip_StartAccType, ip_EndAccType,
                                              ip_Rotation,     ip_SfxFadeIn,    0};
const std::int32_t kFadeZoomOutProperties[] = {ip_SfxAmplitude, ip_StartAccType, ip_EndAccType,
                                               ip_Rotation,     ip_SfxFadeOut,   0};
const std::int32_t kBlurZoomInProperties[] = {ip_SfxAmplitude,    ip_StartAccType, ip_EndAccType,
                                              ip_SfxHorzVertBoth, ip_SfxFadeIn,    0};
const std::int32_t kBlurZoomOutProperties[] = {ip_SfxAmplitude,    ip_StartAccType, ip_EndAccType,
                                               ip_SfxHorzVertBoth, ip_SfxFadeOut,   0};
const std::int32_t kFadeSpinInProperties[] = {ip_SfxHorzVert, ip_SfxRotCount, ip_StartAccType,
                                              ip_EndAccType,  ip_SfxFadeIn,   0};
const std::int32_t kFadeSpinOutProperties[] = {ip_SfxHorzVert, ip_SfxRotCount, ip_StartAccType,
                                               ip_EndAccType,  ip_SfxFadeOut,  0};
const std::int32_t kSlideSideProperties[] = {ip_SfxImpetus, 0};
const std::int32_t kBlurSlideProperties[] = {ip_SfxAmplitude, ip_SfxRightOrLeft, 0};

}  // namespace

// What the zooming and the blurring effects share

CInflateDeflateBase::CInflateDeflateBase(bool appear, bool grow, SEffectIdentity identity)
    : CEffectWithoutWizard(std::move(identity)), CInOrOut(appear), m_grow(grow)
{
}

bool CInflateDeflateBase::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    return NVibFx::RecipeForLetter(
        p, [&] { return TimeOf(p); }, [&](double progress) { return GetRecipeCore(p, recipes, progress, 1.0); });
}

int CInflateDeflateBase::GetEffectType() const
{
    return InOrOutType();
}

int CInflateDeflateBase::GetEffectCategory() const
{
    return 3;
}

double CInflateDeflateBase::ZoomAt(const Properties_t& p, double progress) const
{
    const double sign = IsToAppear() == m_grow ? -1 : 1;
    return NVibFx::GrowthScale(p, NVibFx::LnEight(), sign * progress);
}

// Fade in back, Fade in front, Fade out back, Fade out front

CInflateDeflateEffect::CInflateDeflateEffect(bool appear, bool grow, std::wstring name, std::int32_t id)
    : CInflateDeflateBase(appear, grow,
                          SEffectIdentity{std::move(name), id, appear ? kFadeZoomInProperties : kFadeZoomOutProperties})
{
}

bool CInflateDeflateEffect::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                                 std::map<int, double>& properties) const
{
    switch (NVibFx::FirstAnswer(answers)) {
    case 0:
        properties[ip_Rotation] = 0;
        break;
    case 1:
        properties[ip_Rotation] = 360;
        break;
    case 2:
        properties[ip_Rotation] = -360;
        break;
    default:
        break;
    }
    WriteEasingAndFade(properties, true);
    return true;
}

bool CInflateDeflateEffect::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress,
                                          double alpha) const
{
    const double s = ZoomAt(p, progress);
    const double turn = readmap(p.sfxProps, ip_Rotation, 0) * kSfxDegree * progress;
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Scale(s, s).Rotate(IsToAppear() ? -turn : turn).Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m, std::nullopt, IsWithAlpha(p, true) ? alpha * FadeAlpha(progress) : alpha);
    return true;
}

// Blur in, Blur out

CBlurInflateDeflateEffect::CBlurInflateDeflateEffect(bool appear, bool grow, std::wstring name, std::int32_t id)
    : CInflateDeflateBase(appear, grow,
                          SEffectIdentity{std::move(name), id, appear ? kBlurZoomInProperties : kBlurZoomOutProperties})
{
}

bool CBlurInflateDeflateEffect::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                                     std::map<int, double>& properties) const
{
    properties[ip_SfxHorzVertBoth] = NVibFx::FirstAnswer(answers);
    WriteEasingAndFade(properties, false);
    return true;
}

bool CBlurInflateDeflateEffect::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress,
                                              double alpha) const
{
    const auto blur = NVibFx::GrowthBlur(p.matrix, ZoomAt(p, progress), GetPropNumI(p, ip_SfxHorzVertBoth, 2));
    AppendCopy(recipes, std::nullopt, blur, IsWithAlpha(p, true) ? alpha * FadeAlpha(progress) : alpha);
    return true;
}

// Fade in spinning, Fade out spinning

CSpinInOrOut::CSpinInOrOut(bool appear, std::wstring name, std::int32_t id)
    : CStandardInOrOut(appear,
                       SEffectIdentity{std::move(name), id, appear ? kFadeSpinInProperties : kFadeSpinOutProperties})
{
}

bool CSpinInOrOut::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                        std::map<int, double>& properties) const
{
    properties[ip_SfxHorzVert] = NVibFx::FirstAnswer(answers);
    properties[ip_SfxRotCount] = 1;
    WriteEasingAndFade(properties, true);
    return true;
}

bool CSpinInOrOut::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress) const
{
    const double turns = readmap(p.sfxProps, ip_SfxRotCount, 1.0);
    const double squeeze = std::cos((0.5 * turns + 0.25) * progress * 2 * kSfxPi);
    C2DMatrix m = WithoutTrans(p.matrix);
    if (GetPropNumI(p, ip_SfxHorzVert, 0) == 0)
        m.Scale(squeeze, 1);
    else
        m.Scale(1, squeeze);
    m.Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m, std::nullopt, IsWithAlpha(p, true) ? FadeAlpha(progress) : 1.0);
    return true;
}

// Slide-fade in right, in left, out right, out left

CInOrOut_Side::CInOrOut_Side(bool appear, bool right, std::wstring name, std::int32_t id)
    : CStandardInOrOut(appear, SEffectIdentity{std::move(name), id, kSlideSideProperties}), m_right(right)
{
}

bool CInOrOut_Side::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const
{
    return true;
}

bool CInOrOut_Side::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress) const
{
    const int energy = GetPropNumI(p, ip_SfxImpetus, 3);
    const double t1 = lulib::linearmap(0, 0, 3, 3.0 / 7)(energy);
    const double t2 = lulib::linearmap(0, 0, 3, 4.0 / 7)(energy);
    if (progress < t1)
        NVibFx::AppendFinite(recipes, GetRecipePhase1(p, lulib::linearmap(0, 0, t1, 1)(progress)));
    else if (progress < t2)
        NVibFx::AppendFinite(recipes, GetRecipePhase2(p, lulib::linearmap(t1, 0, t2, 1)(progress)));
    else
        NVibFx::AppendFinite(recipes, GetRecipePhase3(p, lulib::linearmap(t2, 0, 1, 1)(progress)));
    return true;
}

Recipe_t CInOrOut_Side::GetRecipePhase1(const Properties_t& p, double q) const
{
    return GetRecipeShear(p, lulib::calc_weight(0, 2, q) * Shear0(p));
}

Recipe_t CInOrOut_Side::GetRecipePhase2(const Properties_t& p, double q) const
{
    const double w = lulib::calc_weight(0, 2, q);
    return GetRecipeShear(p, Shear0(p) + w * (Shear1(p) - Shear0(p)));
}

Recipe_t CInOrOut_Side::GetRecipePhase3(const Properties_t& p, double q) const
{
    const double w = IsToAppear() ? lulib::calc_weight(2, 0, q) : lulib::calc_weight(2, 1, q);
    const double lean = Shear1(p);
    const auto [px, py] = NSfxUtils::GetItemPosition(p);
    const auto [sx, sy] = NSfxUtils::GetItemSize(p);
    const double pageWidth = p.pageSize.width();
    const CPointF at = p.matrix.GetTrans() + CPointF(0.5 * sy * std::tan(lean), 0);
    const double target = m_right ? at.x - px + pageWidth + 0.5 * sx : at.x - px - 0.5 * sx;
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Shear(lean);
    m.SetTrans(CPointF((1 - w) * at.x + w * target, at.y));
    return NVibFx::CopyRecipe(m);
}

Recipe_t CInOrOut_Side::GetRecipeShear(const Properties_t& p, double angle) const
{
    const double sy = NSfxUtils::GetItemSize(p).second;
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Shear(angle);
    m.SetTrans(p.matrix.GetTrans());
    m.Translate(0.5 * sy * std::tan(angle), 0);
    return NVibFx::CopyRecipe(m);
}

double CInOrOut_Side::ShearBase(const Properties_t& p) const
{
    return lulib::linearmap_lim(0, 0, 4, 40)(GetPropNumI(p, ip_SfxImpetus, 3)) * kSfxDegree;
}

double CInOrOut_Side::Shear0(const Properties_t& p) const
{
    return -Shear1(p);
}

double CInOrOut_Side::Shear1(const Properties_t& p) const
{
    return m_right ? ShearBase(p) : -ShearBase(p);
}

// Blur-slide in, Blur-slide out

CInOrOut_Blur_Side::CInOrOut_Blur_Side(bool appear, std::wstring name, std::int32_t id)
    : CStandardInOrOut(appear, SEffectIdentity{std::move(name), id, kBlurSlideProperties})
{
}

bool CInOrOut_Blur_Side::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                              std::map<int, double>& properties) const
{
    properties[ip_SfxRightOrLeft] = NVibFx::FirstAnswer(answers);
    properties[ip_SfxAmplitude] = 2;
    return true;
}

bool CInOrOut_Blur_Side::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress) const
{
    NVibFx::AppendFinite(recipes, GetRecipeSub(p, lulib::linearmap(0, 0, 1, 1)(progress)));
    return true;
}

Recipe_t CInOrOut_Blur_Side::GetRecipeSub(const Properties_t& p, double q) const
{
    const double w = IsToAppear() ? lulib::calc_weight(0, 0, q) : lulib::calc_weight(0, 2, q);
    const double blur = std::fabs(p.matrix.at(0, 0)) * (NVibFx::GrowthScale(p, NVibFx::LnEight(), q) - 1);

    const CPointF rest = p.matrix.GetTrans();
    const double px = NSfxUtils::GetItemPosition(p).first;
    const double sx = NSfxUtils::GetItemSize(p).first;
    CPointF target(0, 0);
    switch (GetPropNumI(p, ip_SfxRightOrLeft, 0)) {
    case 0:
        target = CPointF(rest.x - px + p.pageSize.width() + 0.5 * sx, rest.y);
        break;
    case 1:
        target = CPointF(rest.x - px - 0.5 * sx, rest.y);
        break;
    default:
        break;
    }
    C2DMatrix m = WithoutTrans(p.matrix);
    m.SetTrans(CPointF((1 - w) * rest.x + w * target.x, (1 - w) * rest.y + w * target.y));
    return NVibFx::CopyRecipe(m, std::make_pair(blur < 0 ? 0.0 : blur, 0.0));
}
