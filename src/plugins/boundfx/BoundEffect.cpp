#include "plugins/boundfx/BoundEffect.h"

#include "effects/SfxPropIds.h"
#include "plugins/boundfx/BoundFxStrings.h"
#include "plugins/boundfx/BoundFxWizard.h"
#include "toolbox/Easing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace NSfxPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CMatrixFactor;

double CBoundEffect::GetCrush(const Properties_t& p) const
{
    // Written so that a NaN comes out as the lower bound.
    return std::max(0.0, std::min(GetPropNum(p, ip_SfxCrush, 10) * 0.01, 0.999));
}

double CBoundEffect::GetResti(const Properties_t& p) const
{
    return std::max(0.001, std::min(GetPropNum(p, ip_SfxRestitution, 50) * 0.01, 0.999));
}

void CBoundEffect::GetPhase(const Properties_t& p, double& phase, double& power) const
{
    const double C = GetCrush(p);
    const double R = GetResti(p);
    const int e = GetEndPhase(p);
    phase = 0;
    power = 0;
    // The motion starts (or ends) at the top of the first hop unless it starts on the ground.
    const double a = (e == 1 || e == 2) ? 0 : (1 - C) / 2;
    // The first hop's length, so that the hops from a * T on fill T / (1 - R).
    const double T = 1 / (1 / (1 - R) - a);
    if (!(T > 0))
        return;
    const double u = a * T + (1 - TimeOf(p));
    const double v = 1 - (u / T) * (1 - R);
    if (v <= 0)
        return;  // past the end of all hops: at rest
    if (v >= 1) {
        power = 1e100;  // before the first hop: no height left
        return;
    }
    const double n = std::floor(std::log(v) / std::log(R));
    power = n;
    const double start = (1 - std::pow(R, n)) * T / (1 - R);
    const double end = (1 - std::pow(R, n + 1)) * T / (1 - R);
    phase = std::clamp((u - start) / (end - start), 0.0, 1.0);
}

double CBoundEffect::BoundLen(const luwx::geom::CPointF& p, double angle)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    if (std::fabs(s * p.x) > std::fabs(c * p.y))
        return std::fabs(p.y / s);
    return c == 0 ? 0 : std::fabs(p.x / c);
}

bool CBoundEffect::GetRecipe(const Properties_t& p, Recipes_t& recipes) const
{
    if (p.phase != 0)
        return true;
    double tau = TimeOf(p);
    if (tau > 1)
        return true;  // not drawn
    tau = std::max(tau, 0.0);

    double ph = 0;
    double power = 0;
    GetPhase(p, ph, power);
    const double R = GetResti(p);
    const int e = GetEndPhase(p);
    const double D = GetSfxDistance(p);
    const double C = GetCrush(p);
    const double theta = GetAngle(p);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);

    const CMatrixFactor factor(p.matrix);
    const double tx = factor.transX;
    const double ty = factor.transY;

    // The hop's height decays with the square of the restitution.
    const double A = std::pow(R, 2 * power);
    const double amp = A * D;
    // The extra spin grows with the square of the displacement.
    const double rotT = tau * tau * GetSfxRotation(p);

    C2DMatrix m = p.matrix;
    m.SetTrans(luwx::geom::CPointF(0, 0));
    m.Rotate(rotT);

    const bool contact = e == 1 ? ph < C : ph > 1 - C;
    if (contact) {
        const double g = e == 1 ? lulib::linearmap(0, 0, C, kSfxPi)(ph) : lulib::linearmap(1 - C, 0, 1, kSfxPi)(ph);
        const double sigma = std::sin(g);
        const double k = 1 - C == 0 ? 0 : C / (1 - C);
        // From the letter's centre to its edge in the direction of motion.
        const double L = BoundLen(luwx::geom::CPointF(factor.scaleX, factor.scaleY), theta) * 0.5;
        // The squash depth, approaching L but never reaching it; a letter without extent
        // in the direction of motion has nothing to squash.
        const double B = L > 0 ? (1 - std::exp(-k * sigma * amp / L)) * L : 0;
        // The letter sinks by B so that its edge opposite the direction keeps its place.
        const double cx = tx - B * cosT;
        const double cy = ty - B * sinT;
        const double G = lulib::linearmap(0, 1, L, 0)(B);
        m.Rotate(-theta);
        m.Scale(G, G > 0 ? 1 / std::sqrt(G) : 0);
        m.Rotate(theta);
        m.Translate(cx, cy);
    } else {
        const double q = e == 1 ? lulib::linearmap(C, 0, 1, 1)(ph) : lulib::linearmap(0, 0, 1 - C, 1)(ph);
        const double P = 4 * q * (1 - q);
        const double Z1 = ZoomScale(p, 1);
        const double Zp = ZoomScale(p, A * P);
        // The displacement grows with the zoom, like something coming nearer.
        const double K = Z1 == 0 ? 0 : amp * P * Zp / Z1;
        m.Scale(Zp, Zp);
        m.Translate(tx + K * cosT, ty + K * sinT);
    }
    AppendLetterRecipe(recipes, m, 1 + tau * (GetAlphaUI(p) / 100 - 1));
    return true;
}

bool CBoundEffect::GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                                        std::map<int, double>& properties) const
{
    NSfxWizInfo::BoundInitialProperties(answers, pageSize, IsToAppear(), properties);
    return true;
}

void CBoundEffect::GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const
{
    NLocDepends::NBound::WizInfo(wizard, IsToAppear(), withOrder);
}

namespace {

const std::int32_t kBoundInProperties[] = {ip_StartAccType,
                                           ip_EndAccType,
                                           ip_Rotation,
                                           ip_AlphaUI,
                                           ip_SfxAngleFirst,
                                           ip_SfxAngleLast,
                                           ip_SfxDistance,
                                           ip_SfxScale,
                                           ip_SfxItemOrder,
                                           ip_SfxScatter,
                                           ip_SfxRandomSeed,
                                           ip_SfxRestitution,
                                           ip_SfxCrush,
                                           ip_SfxStartPhaseForBound,
                                           0};
const std::int32_t kBoundOutProperties[] = {ip_StartAccType,
                                            ip_EndAccType,
                                            ip_Rotation,
                                            ip_AlphaUI,
                                            ip_SfxAngleFirst,
                                            ip_SfxAngleLast,
                                            ip_SfxDistance,
                                            ip_SfxScale,
                                            ip_SfxItemOrder,
                                            ip_SfxScatter,
                                            ip_SfxRandomSeed,
                                            ip_SfxRestitution,
                                            ip_SfxCrush,
                                            ip_SfxEndPhaseForBound,
                                            0};

}  // namespace

CBoundEffectIn::CBoundEffectIn()
    : CBoundEffect(SEffectIdentity{NLocDepends::NBound::Name(true), 0x4489231D, kBoundInProperties})
{
}

int CBoundEffectIn::GetEndPhase(const Properties_t& p) const
{
    return GetPropNumI(p, ip_SfxStartPhaseForBound, 0);
}

CBoundEffectOut::CBoundEffectOut()
    : CBoundEffect(SEffectIdentity{NLocDepends::NBound::Name(false), 0x44892326, kBoundOutProperties})
{
}

int CBoundEffectOut::GetEndPhase(const Properties_t& p) const
{
    // The remainder takes the sign of the dividend; 64 bits keep any stored value in range.
    return int((3 - std::int64_t(GetPropNumI(p, ip_SfxEndPhaseForBound, 0))) % 3);
}
