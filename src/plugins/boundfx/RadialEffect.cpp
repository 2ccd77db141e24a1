#include "plugins/boundfx/RadialEffect.h"

#include "effects/SfxPropIds.h"
#include "plugins/boundfx/BoundFxStrings.h"
#include "plugins/boundfx/BoundFxWizard.h"

#include <algorithm>
#include <cmath>

using namespace NSfxPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CMatrixFactor;

namespace {

// The properties of "Slide-in" and "Slide-out".
const std::int32_t kSlideProperties[] = {ip_StartAccType,
                                         ip_EndAccType,
                                         ip_Rotation,
                                         ip_AlphaUI,
                                         ip_SfxAngleFirst,
                                         ip_SfxAngleLast,
                                         ip_SfxDistance,
                                         ip_SfxScale,
                                         ip_SfxStraight,
                                         ip_SfxItemOrder,
                                         ip_SfxScatter,
                                         ip_SfxRandomSeed,
                                         0};

}  // namespace

bool CRadialEffect::GetSfxStraight(const Properties_t& p) const
{
    return GetPropBool(p, ip_SfxStraight, true);
}

bool CRadialEffect::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    if (p.phase != 0)
        return true;
    double t = TimeOf(p);
    if (t > 1)
        return true;  // not drawn
    t = std::max(t, 0.0);

    CMatrixFactor factor(p.matrix);
    const double theta = GetAngle(p);
    const double D = GetSfxDistance(p);

    // Out and back, the letter reaches the far point half-way and returns while its zoom
    // still grows.
    double s = t;
    double h = t;
    if (!GetSfxStraight(p)) {
        s = std::sin(kSfxPi * t);
        h = (1 - std::cos(kSfxPi * t)) / 2;
    }
    const double Z1 = ZoomScale(p, 1);
    const double Zh = ZoomScale(p, h);
    const double w = Z1 == 0 ? 0 : s * Zh / Z1;

    // The letter keeps its own rotation, scale and shear: it zooms and spins about its centre.
    factor.transX += D * std::cos(theta) * w;
    factor.transY += D * std::sin(theta) * w;
    factor.rotation += GetSfxRotation(p) * t;
    factor.scaleX *= Zh;
    factor.scaleY *= Zh;
    AppendLetterRecipe(recipes, C2DMatrix(factor), 1 + t * (GetAlphaUI(p) / 100 - 1));
    return true;
}

bool CRadialEffect::GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                                         std::map<int, double>& properties) const
{
    NSfxWizInfo::RadialInitialProperties(answers, pageSize, IsToAppear(), properties);
    return true;
}

void CRadialEffect::GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const
{
    NLocDepends::NRadial::WizInfo(wizard, IsToAppear(), withOrder);
}

CRadialEffectIn::CRadialEffectIn()
    : CRadialEffect(SEffectIdentity{NLocDepends::NRadial::Name(true), 0x43E9D8A0, kSlideProperties})
{
}

CRadialEffectOut::CRadialEffectOut()
    : CRadialEffect(SEffectIdentity{NLocDepends::NRadial::Name(false), 0x441E5704, kSlideProperties})
{
}
