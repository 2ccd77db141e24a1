#include "plugins/vibfx/VibrationEffects.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxRandom.h"
#include "effects/SfxUtils.h"
#include "plugins/vibfx/VibFxStrings.h"
#include "plugins/vibfx/VibFxUtils.h"

#include <cmath>

using namespace NSfxPropId;
using NSfxUtils::GetPropNumI;
using NSfxUtils::readmap;
using NVibFx::AppendCopy;
using NVibFx::C2DMatrix;
using NVibFx::WithoutTrans;

namespace {

// sin(2 pi n t): the oscillation at time t, n cycles over the unit.
double Swing(const wxLUEffectTypes::Properties_t& p, double t)
{
    const double n = readmap(p.sfxProps, ip_SfxVibCount, 1.0);
    return std::sin(2 * kSfxPi * n * t);
}

// The scale of the pulsing effects: 1 at rest, the peak factor at the top of each cycle.
double PulseScale(const wxLUEffectTypes::Properties_t& p, double t, double lnTop)
{
    return NVibFx::GrowthScale(p, lnTop, Swing(p, t));
}

// (v / 4 * sqrt(top))^2: top at strength 4, 0 at strength 0.
double Strength(int v, double top)
{
    const double root = lulib::squaremap(0, 0, 4, top)(v);
    return root * root;
}

// The property ids of each effect.
const std::int32_t kPopOutProperties[] = {ip_SfxVibCount, ip_SfxAmplitude, ip_SfxHorzVertBoth, 0};
const std::int32_t kTiltProperties[] = {ip_SfxVibCount, ip_Rotation, 0};
const std::int32_t kSwayProperties[] = {ip_SfxVibCount, ip_Shearing, ip_SfxHorzVert, 0};
const std::int32_t kShakeProperties[] = {ip_SfxVibCount, ip_SfxClockDir, ip_SfxAmplitude, 0};
const std::int32_t kTurnProperties[] = {ip_SfxRotCount, ip_SfxRotRightOrLeft, 0};
const std::int32_t kSpinProperties[] = {ip_SfxRotCount, ip_SfxClockDirAx, 0};
const std::int32_t kShiverProperties[] = {ip_SfxChangeSize,
                                          ip_SfxSyncHorzVertSize,
                                          ip_SfxChangeAngle,
                                          ip_SfxChangeShear,
                                          ip_SfxChangePosX,
                                          ip_SfxChangePosY,
                                          0};
const std::int32_t kPulseBlurProperties[] = {ip_SfxVibCount, ip_SfxAmplitude, ip_SfxHorzVertBoth, 0};

}  // namespace

// Pop-out

CSizeVib::CSizeVib()
    : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Vibration_Size, 0x464D5CE5, kPopOutProperties})
{
}

bool CSizeVib::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                    std::map<int, double>& properties) const
{
    properties[ip_SfxHorzVertBoth] = answers.empty() ? 2 : answers.front();
    return true;
}

bool CSizeVib::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double s = PulseScale(p, t, NVibFx::LnFive());
    const int direction = GetPropNumI(p, ip_SfxHorzVertBoth, 2);
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Scale(direction == 1 ? 1 : s, direction == 0 ? 1 : s).Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m);
    return true;
}

// Tilt

CAngleVib::CAngleVib()
    : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Vibration_Angle, 0x464D5CE7, kTiltProperties})
{
}

bool CAngleVib::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    properties[ip_Rotation] = 45;
    return true;
}

bool CAngleVib::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double amplitude = readmap(p.sfxProps, ip_Rotation, 45) * kSfxDegree;
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Rotate(amplitude * Swing(p, t)).Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m);
    return true;
}

// Sway

CShearVib::CShearVib()
    : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Vibration_Shear, 0x464D5CE8, kSwayProperties})
{
}

bool CShearVib::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                     std::map<int, double>& properties) const
{
    properties[ip_SfxHorzVert] = NVibFx::FirstAnswer(answers) != 0 ? 1 : 0;
    properties[ip_Shearing] = 15;
    return true;
}

bool CShearVib::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double angle = readmap(p.sfxProps, ip_Shearing, 15) * kSfxDegree * Swing(p, t);
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Shear(angle);
    if (std::trunc(readmap(p.sfxProps, ip_SfxHorzVert, 0)) == 1)
        m.Rotate(-angle);
    m.Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m);
    return true;
}

// Shake

CPosVib::CPosVib()
    : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Vibration_Pos, 0x464D5CE6, kShakeProperties})
{
}

bool CPosVib::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                   std::map<int, double>& properties) const
{
    properties[ip_SfxClockDir] = NVibFx::FirstAnswer(answers) == 0 ? 3 : 0;
    properties[ip_SfxAmplitude] = 2;
    properties[ip_SfxVibCount] = 1;
    return true;
}

double CPosVib::GetDistance(const Properties_t& p) const
{
    static const double shares[] = {0.01, 0.022, 0.05, 0.112, 0.25};
    const int level = GetPropNumI(p, ip_SfxAmplitude, 2);
    const double share = level >= 0 && level < int(std::size(shares)) ? shares[level] : 0.05;
    return share * std::hypot(double(p.pageSize.width()), double(p.pageSize.height()));
}

bool CPosVib::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double clock = readmap(p.sfxProps, ip_SfxClockDir, 0);
    const double direction = -(clock + 1) * kSfxPi / 2;
    const double offset = GetDistance(p) * Swing(p, t);
    C2DMatrix m = p.matrix;
    m.Translate(offset * std::cos(direction), offset * std::sin(direction));
    AppendCopy(recipes, m);
    return true;
}

// Rotate

CRotation::CRotation()
    : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Rotation, 0x46623CD1, kTurnProperties})
{
}

bool CRotation::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                     std::map<int, double>& properties) const
{
    properties[ip_SfxRotCount] = 1;
    properties[ip_SfxRotRightOrLeft] = NVibFx::FirstAnswer(answers) != 0 ? 1 : 0;
    return true;
}

bool CRotation::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double turns = readmap(p.sfxProps, ip_SfxRotCount, 1.0);
    const auto way = p.sfxProps.find(ip_SfxRotRightOrLeft);
    const double sign = way != p.sfxProps.end() && way->second == 0 ? 1 : -1;
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Rotate(2 * kSfxPi * turns * sign * t).Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m);
    return true;
}

// Spin

CSpin::CSpin() : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Spin, 0x46623CD0, kSpinProperties}) {}

bool CSpin::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                 std::map<int, double>& properties) const
{
    properties[ip_SfxRotCount] = 1;
    properties[ip_SfxClockDirAx] = NVibFx::FirstAnswer(answers) != 0 ? 3 : 0;
    return true;
}

bool CSpin::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double squeeze = std::cos(2 * kSfxPi * readmap(p.sfxProps, ip_SfxRotCount, 1.0) * t);
    const double axis = readmap(p.sfxProps, ip_SfxClockDirAx, 1.0) * kSfxPi / 6;
    C2DMatrix m = WithoutTrans(p.matrix);
    m.Rotate(axis).Scale(squeeze, 1).Rotate(-axis).Translate(p.matrix.GetTrans());
    AppendCopy(recipes, m);
    return true;
}

// Shiver

CRandom::CRandom() : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Random, 0x46623CD2, kShiverProperties})
{
}

bool CRandom::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    for (const std::int32_t* id = GetPropertyIDs(); *id != 0; ++id)
        properties[*id] = 1;
    return true;
}

int CRandom::GetSfxRandomSeed(const Properties_t& p) const
{
    const auto item = [&](int id) { return readmap(p.itemProps, id, 0); };
    const double sum = 661 * item(ip_PositionF_X) + 811 * item(ip_PositionF_Y) + 947 * item(ip_StartFrame) +
                       1153 * item(ip_LifeTime) + 1823 * item(ip_SfxID) + 2221.0 * p.letterIndex + 2371.0 * p.length +
                       7001 * TimeOf(p);
    return NSfxUtils::SeedFromValue(sum);
}

bool CRandom::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double) const
{
    const int size = GetPropNumI(p, ip_SfxChangeSize, 1);
    const int angle = GetPropNumI(p, ip_SfxChangeAngle, 1);
    const int shear = GetPropNumI(p, ip_SfxChangeShear, 1);
    const int x = GetPropNumI(p, ip_SfxChangePosX, 1);
    const int y = GetPropNumI(p, ip_SfxChangePosY, 1);
    const auto sync = p.sfxProps.find(ip_SfxSyncHorzVertSize);
    const bool together = sync == p.sfxProps.end() || sync->second != 0;

    // The draws in their fixed order; the second only when the axes scale apart.
    lulib::mtrand random(GetSfxRandomSeed(p));
    const double r1 = random.u1();
    const double r2 = together ? 0 : random.u1();
    const double r3 = random.u1();
    const double r4 = random.u1();
    const double r5 = random.u1();
    const double r6 = random.u1();

    const double sx = 1 / (1 + Strength(size, 0.9) * r1);
    const double sy = together ? sx : 1 / (1 + Strength(size, 0.9) * r2);
    C2DMatrix jitter;
    jitter.Scale(sx, sy)
        .Rotate(Strength(angle, 1) * r3 * kSfxPi / 4)
        .Shear(Strength(shear, 1) * r4 * kSfxPi / 2)
        .Translate(r5 * Strength(x, 1), Strength(y, 1) * r6);
    AppendCopy(recipes, p.matrix * jitter);
    return true;
}

// Blur

CSizeBlur::CSizeBlur()
    : CVibEffectBase(SEffectIdentity{NM0LocDependString::ani_m0_Blur_Size, 0x464D5CD5, kPulseBlurProperties})
{
}

bool CSizeBlur::GetInitialProperties(const std::vector<int>& answers, const wxSize&,
                                     std::map<int, double>& properties) const
{
    properties[ip_SfxHorzVertBoth] = NVibFx::FirstAnswer(answers);
    return true;
}

bool CSizeBlur::GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const
{
    const double s = PulseScale(p, t, NVibFx::LnFour());
    const int direction = GetPropNumI(p, ip_SfxHorzVertBoth, 2);
    AppendCopy(recipes, std::nullopt, NVibFx::GrowthBlur(p.matrix, s, direction));
    return true;
}
