#include "plugins/boundfx/RadialPresets.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxRandom.h"
#include "effects/SfxUtils.h"

#include <cmath>

using namespace NSfxPropId;
using NSfxProperties::ByStep;

namespace {

// The property ids of each preset.
const std::int32_t kSlideSimpleProperties[] = {ip_SfxLetterGap1, ip_SfxInflateDeflate2, 0};
const std::int32_t kSlidePopProperties[] = {ip_SfxLetterGap1, ip_SfxInflateDeflate, ip_SfxDistance2, 0};
const std::int32_t kSlideChaosProperties[] = {ip_SfxLetterGap1, ip_SfxDistance2, 0};
const std::int32_t kSlideTrainProperties[] = {ip_SfxLetterGap1, ip_SfxDeltaDirHorz, ip_SfxDistance2, 0};
const std::int32_t kSlideScrewProperties[] = {ip_SfxLetterGap1, ip_SfxInflateDeflate, 0};

// Easing kinds (start, end) of an appear preset; the disappear preset plays them backwards.
int StartEasing(bool appear, int appearStart, int appearEnd)
{
    return appear ? appearStart : appearEnd;
}

int EndEasing(bool appear, int appearStart, int appearEnd)
{
    return appear ? appearEnd : appearStart;
}

// A signed number of degrees drawn from one seed: the sign from the draw of 2, the size from
// base plus the draw of range (both from the engine's first output).
int SignedDraw(int seed, int base, int range)
{
    lulib::mtrand random(seed);
    const int sign = random(2) == 0 ? 1 : -1;
    return sign * (base + random(range));
}

}  // namespace

// Simple

CSfx_S_Simple::CSfx_S_Simple(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedRadialEffect(appear, SEffectIdentity{std::move(name), id, kSlideSimpleProperties})
{
}

bool CSfx_S_Simple::GetInitialProperties(const std::vector<int>&, const wxSize&,
                                         std::map<int, double>& properties) const
{
    properties[ip_SfxLetterGap1] = 3;
    properties[ip_SfxInflateDeflate2] = IsToAppear() ? 1 : 4;
    return true;
}

double CSfx_S_Simple::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_S_Simple::GetZoomSfxScale(const Properties_t& p) const
{
    return ByStep(p, ip_SfxInflateDeflate2, 1, {0.85 * 0.85, 0.85, 0.92, 1 / 0.92, 1 / 0.85, 1 / (0.85 * 0.85)},
                  0.85 * 0.85);
}

double CSfx_S_Simple::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

int CSfx_S_Simple::GetStartAccType(const Properties_t&) const
{
    return StartEasing(IsToAppear(), 0, 1);
}

int CSfx_S_Simple::GetEndAccType(const Properties_t&) const
{
    return EndEasing(IsToAppear(), 0, 1);
}

// Pop

CSfx_S_Pop::CSfx_S_Pop(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedRadialEffect(appear, SEffectIdentity{std::move(name), id, kSlidePopProperties})
{
}

bool CSfx_S_Pop::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    properties[ip_SfxLetterGap1] = 3;
    properties[ip_SfxInflateDeflate] = 3;
    properties[ip_SfxDistance2] = 2;
    return true;
}

bool CSfx_S_Pop::GetSfxStraight(const Properties_t&) const
{
    return false;
}

double CSfx_S_Pop::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_S_Pop::GetSfxDistance(const Properties_t& p) const
{
    const double h = p.pageSize.height();
    return ByStep(p, ip_SfxDistance2, 2, {h / 7, h / 5, h / 3, h / 2, h / 1.5}, h / 3);
}

double CSfx_S_Pop::GetAngle(const Properties_t&) const
{
    return -90 * kSfxDegree;
}

double CSfx_S_Pop::GetZoomSfxScale(const Properties_t& p) const
{
    return NSfxProperties::SfxInflateDeflate(p);
}

double CSfx_S_Pop::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

int CSfx_S_Pop::GetStartAccType(const Properties_t&) const
{
    return StartEasing(IsToAppear(), 1, 0);
}

int CSfx_S_Pop::GetEndAccType(const Properties_t&) const
{
    return EndEasing(IsToAppear(), 1, 0);
}

// Chaos

CSfx_S_Chaos::CSfx_S_Chaos(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedRadialEffect(appear, SEffectIdentity{std::move(name), id, kSlideChaosProperties})
{
}

bool CSfx_S_Chaos::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    properties[ip_SfxLetterGap1] = 1;
    properties[ip_SfxDistance2] = 3;
    return true;
}

bool CSfx_S_Chaos::GetSfxStraight(const Properties_t&) const
{
    return false;
}

int CSfx_S_Chaos::GetSfxItemOrder(const Properties_t&) const
{
    return lo_Random;
}

double CSfx_S_Chaos::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_S_Chaos::GetSfxDistance(const Properties_t& p) const
{
    const double d = std::hypot(double(p.pageSize.width()), double(p.pageSize.height())) * 0.4;
    return ByStep(p, ip_SfxDistance2, 2, {d / 2.8, d * 0.5, d / 1.4, d, d * 1.4}, d);
}

int CSfx_S_Chaos::AngleSeed(double cx, double cy, bool appear)
{
    return NSfxUtils::SeedFromValue(883 * cx + 947 * cy + (appear ? 1 : 0));
}

int CSfx_S_Chaos::SpinSeed(double cx, double cy, bool appear)
{
    return NSfxUtils::SeedFromValue(353 * cx + 607 * cy + (appear ? 1 : 0));
}

double CSfx_S_Chaos::GetAngle(const Properties_t& p) const
{
    const auto centre = p.matrix.GetTrans();
    return SignedDraw(AngleSeed(centre.x, centre.y, IsToAppear()), 1000, 360) * kSfxDegree;
}

double CSfx_S_Chaos::GetSfxRotation(const Properties_t& p) const
{
    const auto centre = p.matrix.GetTrans();
    return SignedDraw(SpinSeed(centre.x, centre.y, IsToAppear()), 300, 120) * kSfxDegree;
}

double CSfx_S_Chaos::GetZoomSfxScale(const Properties_t&) const
{
    return 5;
}

double CSfx_S_Chaos::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

int CSfx_S_Chaos::GetStartAccType(const Properties_t&) const
{
    return StartEasing(IsToAppear(), 1, 2);
}

int CSfx_S_Chaos::GetEndAccType(const Properties_t&) const
{
    return EndEasing(IsToAppear(), 1, 2);
}

// Train

CSfx_S_Train::CSfx_S_Train(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedRadialEffect(appear, SEffectIdentity{std::move(name), id, kSlideTrainProperties})
{
}

bool CSfx_S_Train::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    properties[ip_SfxLetterGap1] = 3;
    properties[ip_SfxDeltaDirHorz] = 2;
    properties[ip_SfxDistance2] = 2;
    return true;
}

double CSfx_S_Train::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_S_Train::GetSfxDistance(const Properties_t& p) const
{
    const double w = p.pageSize.width();
    return ByStep(p, ip_SfxDistance2, 2, {w / 8, w / 5.6, w / 4, w / 2.8, w / 2}, w / 4);
}

double CSfx_S_Train::GetAngle(const Properties_t& p) const
{
    // In doubles: the stored step may be any int.
    const double step = NSfxProperties::ReadStep(p, ip_SfxDeltaDirHorz, 2);
    return ((IsToAppear() ? 0 : 180) + (step - 2) * 30) * kSfxDegree;
}

int CSfx_S_Train::GetStartAccType(const Properties_t&) const
{
    return StartEasing(IsToAppear(), 2, 0);
}

int CSfx_S_Train::GetEndAccType(const Properties_t&) const
{
    return EndEasing(IsToAppear(), 2, 0);
}

// Screw

CSfx_S_Screw::CSfx_S_Screw(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedRadialEffect(appear, SEffectIdentity{std::move(name), id, kSlideScrewProperties})
{
}

bool CSfx_S_Screw::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    properties[ip_SfxLetterGap1] = 3;
    properties[ip_SfxInflateDeflate] = 5;
    return true;
}

double CSfx_S_Screw::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_S_Screw::GetSfxRotation(const Properties_t&) const
{
    return (IsToAppear() ? 180 : -180) * kSfxDegree;
}

double CSfx_S_Screw::GetZoomSfxScale(const Properties_t& p) const
{
    return ByStep(p, ip_SfxInflateDeflate, 5, {1.0 / 30, 0.1, 1.0 / 3, 1, 3, 10, 30}, 1);
}

double CSfx_S_Screw::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

int CSfx_S_Screw::GetStartAccType(const Properties_t&) const
{
    return StartEasing(IsToAppear(), 1, 0);
}

int CSfx_S_Screw::GetEndAccType(const Properties_t&) const
{
    return EndEasing(IsToAppear(), 1, 0);
}
