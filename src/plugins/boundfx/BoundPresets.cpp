#include "plugins/boundfx/BoundPresets.h"

#include "effects/SfxPropIds.h"

#include <cmath>

using namespace NSfxPropId;
using NSfxProperties::ByStep;

namespace {

const std::int32_t kGapAndDistance[] = {ip_SfxLetterGap1, ip_SfxDistance2, 0};
const std::int32_t kBoundZoomProperties[] = {ip_SfxLetterGap1, ip_SfxDistance2, ip_SfxRightOrLeft, 0};

double Height(const wxLUEffectTypes::Properties_t& p)
{
    return p.pageSize.height();
}

double Width(const wxLUEffectTypes::Properties_t& p)
{
    return p.pageSize.width();
}

// The shorter distances over the page height (drop and chaos).
double ShortHeightSteps(const wxLUEffectTypes::Properties_t& p)
{
    const double h = Height(p);
    return ByStep(p, ip_SfxDistance2, 2, {h / 9, h / 5.1, h / 3, h / 1.7, h}, h / 3);
}

// The distances over the page width (zoom and train).
double WidthSteps(const wxLUEffectTypes::Properties_t& p)
{
    const double w = Width(p);
    return ByStep(p, ip_SfxDistance2, 2, {w / 8, w / 5.6, w / 4, w / 2.8, w / 2}, w / 4);
}

void WriteGapAndDistance(std::map<int, double>& properties, double gap, double distance)
{
    properties[ip_SfxLetterGap1] = gap;
    properties[ip_SfxDistance2] = distance;
}

}  // namespace

// Drop

CSfx_B_Drop::CSfx_B_Drop(bool appear, bool above, std::wstring name, std::int32_t id)
    : CSpecializedBoundEffect(appear, SEffectIdentity{std::move(name), id, kGapAndDistance}), m_above(above)
{
}

bool CSfx_B_Drop::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    WriteGapAndDistance(properties, 2, 2);
    return true;
}

double CSfx_B_Drop::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1B(p);
}

double CSfx_B_Drop::GetSfxDistance(const Properties_t& p) const
{
    return ShortHeightSteps(p);
}

double CSfx_B_Drop::GetAngle(const Properties_t&) const
{
    return (m_above ? -90 : 90) * kSfxDegree;
}

double CSfx_B_Drop::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

double CSfx_B_Drop::GetZoomSfxScale(const Properties_t&) const
{
    return 1.5;
}

double CSfx_B_Drop::GetResti(const Properties_t&) const
{
    return IsToAppear() ? 0.5 : 0;
}

double CSfx_B_Drop::GetCrush(const Properties_t&) const
{
    return 0.2;
}

// Fall

CSfx_B_Fall::CSfx_B_Fall(bool appear, bool above, std::wstring name, std::int32_t id)
    : CSpecializedBoundEffect(appear, SEffectIdentity{std::move(name), id, kGapAndDistance}), m_above(above)
{
}

bool CSfx_B_Fall::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    WriteGapAndDistance(properties, 1, 3);
    return true;
}

int CSfx_B_Fall::GetSfxItemOrder(const Properties_t&) const
{
    return lo_Random;
}

double CSfx_B_Fall::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_B_Fall::GetSfxDistance(const Properties_t& p) const
{
    const double h = Height(p);
    return ByStep(p, ip_SfxDistance2, 2, {h / 5.1, h / 3, h / 1.7, h, h * 1.7}, h);
}

double CSfx_B_Fall::GetAngle(const Properties_t&) const
{
    return (m_above ? -90 : 90) * kSfxDegree;
}

double CSfx_B_Fall::GetResti(const Properties_t&) const
{
    return IsToAppear() ? 0.3 : 0;
}

double CSfx_B_Fall::GetCrush(const Properties_t&) const
{
    return 0.05;
}

// Zoom

CSfx_B_Zoom::CSfx_B_Zoom(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedBoundEffect(appear, SEffectIdentity{std::move(name), id, kBoundZoomProperties})
{
}

bool CSfx_B_Zoom::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    WriteGapAndDistance(properties, 1, 2);
    properties[ip_SfxRightOrLeft] = IsToAppear() ? 0 : 1;
    return true;
}

bool CSfx_B_Zoom::IsRight(const Properties_t& p) const
{
    return GetPropNumI(p, ip_SfxRightOrLeft, IsToAppear() ? 0 : 1) == 0;
}

int CSfx_B_Zoom::GetSfxItemOrder(const Properties_t& p) const
{
    // The letter nearest the side it comes from (or leaves to) moves first.
    return IsRight(p) != IsToAppear() ? lo_Reverse : lo_Normal;
}

int CSfx_B_Zoom::GetStartAccType(const Properties_t&) const
{
    return IsToAppear() ? 1 : 2;
}

double CSfx_B_Zoom::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_B_Zoom::GetSfxDistance(const Properties_t& p) const
{
    return WidthSteps(p);
}

double CSfx_B_Zoom::GetAngle(const Properties_t& p) const
{
    return (IsRight(p) ? 0 : 180) * kSfxDegree;
}

double CSfx_B_Zoom::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

double CSfx_B_Zoom::GetZoomSfxScale(const Properties_t&) const
{
    return 0.05;
}

double CSfx_B_Zoom::GetResti(const Properties_t&) const
{
    return 0;
}

double CSfx_B_Zoom::GetCrush(const Properties_t&) const
{
    return 0;
}

// Train

CSfx_B_Train::CSfx_B_Train(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedBoundEffect(appear, SEffectIdentity{std::move(name), id, kGapAndDistance})
{
}

bool CSfx_B_Train::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    WriteGapAndDistance(properties, 1, 2);
    return true;
}

double CSfx_B_Train::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1(p);
}

double CSfx_B_Train::GetSfxDistance(const Properties_t& p) const
{
    return WidthSteps(p);
}

double CSfx_B_Train::GetAngle(const Properties_t&) const
{
    return (IsToAppear() ? 0 : 180) * kSfxDegree;
}

double CSfx_B_Train::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

double CSfx_B_Train::GetResti(const Properties_t&) const
{
    return 0;
}

double CSfx_B_Train::GetCrush(const Properties_t&) const
{
    return 0.05;
}

// Chaos

CSfx_B_Chaos::CSfx_B_Chaos(bool appear, std::wstring name, std::int32_t id)
    : CSpecializedBoundEffect(appear, SEffectIdentity{std::move(name), id, kGapAndDistance})
{
}

bool CSfx_B_Chaos::GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>& properties) const
{
    WriteGapAndDistance(properties, 2, 2);
    return true;
}

int CSfx_B_Chaos::GetSfxItemOrder(const Properties_t&) const
{
    return lo_Random;
}

double CSfx_B_Chaos::GetSfxScatter(const Properties_t& p) const
{
    return NSfxProperties::LetterGap1B(p);
}

double CSfx_B_Chaos::GetSfxDistance(const Properties_t& p) const
{
    return ShortHeightSteps(p);
}

double CSfx_B_Chaos::GetAngle(const Properties_t& p) const
{
    // Alternately up and down.
    return (p.letterIndex * 180.0 - 90) * kSfxDegree;
}

double CSfx_B_Chaos::GetAlphaUI(const Properties_t&) const
{
    return 0;
}

double CSfx_B_Chaos::GetResti(const Properties_t&) const
{
    return IsToAppear() ? 0.2 : 0;
}

double CSfx_B_Chaos::GetCrush(const Properties_t&) const
{
    return 0.05;
}
