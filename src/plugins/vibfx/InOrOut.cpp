#include "plugins/vibfx/InOrOut.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxUtils.h"
#include "plugins/vibfx/VibFxUtils.h"
#include "toolbox/Easing.h"

using namespace NSfxPropId;

void CEffectWithoutWizard::GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const {}

bool CInOrOut::IsToAppear() const
{
    return m_appear;
}

double CInOrOut::TimeOf(const Properties_t& p) const
{
    const int start = NSfxUtils::GetPropNumI(p, ip_StartAccType, lulib::easing_normal);
    const int end = NSfxUtils::GetPropNumI(p, ip_EndAccType, lulib::easing_normal);
    const double eased = lulib::calc_weight(start, end, p.time);
    return IsToAppear() ? 1 - eased : eased;
}

bool CInOrOut::IsWithAlpha(const Properties_t& p, bool defaultValue) const
{
    const auto it = p.sfxProps.find(IsToAppear() ? ip_SfxFadeIn : ip_SfxFadeOut);
    return it == p.sfxProps.end() ? defaultValue : it->second != 0;
}

int CInOrOut::InOrOutType() const
{
    return IsToAppear() ? wxLUEffect::et_Appear : wxLUEffect::et_Disappear;
}

double CInOrOut::FadeAlpha(double progress)
{
    return lulib::linearmap_lim(0.5, 1, 1, 0)(progress);
}

void CInOrOut::WriteEasingAndFade(std::map<int, double>& properties, bool fade) const
{
    properties[ip_StartAccType] = IsToAppear() ? lulib::easing_normal : lulib::easing_slow;
    properties[ip_EndAccType] = IsToAppear() ? lulib::easing_slow : lulib::easing_normal;
    properties[IsToAppear() ? ip_SfxFadeIn : ip_SfxFadeOut] = fade ? 1 : 0;
}

CStandardInOrOut::CStandardInOrOut(bool appear, SEffectIdentity identity)
    : CEffectWithoutWizard(std::move(identity)), CInOrOut(appear)
{
}

bool CStandardInOrOut::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    return CStandardRecipeBuilder::GetRecipe(p, recipes);
}

int CStandardInOrOut::GetEffectType() const
{
    return InOrOutType();
}

int CStandardInOrOut::GetEffectCategory() const
{
    return 3;
}

double CStandardInOrOut::TimeOf(const Properties_t& p) const
{
    return CInOrOut::TimeOf(p);
}
