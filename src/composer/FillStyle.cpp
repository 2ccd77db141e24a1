#include "composer/FillStyle.h"

#include "model/fills/LuColorBase.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <cassert>

using namespace NPropId;

namespace NImageBuilder {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
}

std::shared_ptr<CFillStyleSolid> CFillStyleSolid::New(const CColour& colour)
{
    return std::make_shared<CFillStyleSolid>(colour);
}

std::shared_ptr<CFillStyleSolid> CFillStyleSolid::New(const CColour& colour, double thickness)
{
    auto fill = New(colour);
    fill->SetThickness(thickness);
    return fill;
}

CFillStyleSolid& CFillStyleSolid::operator*=(double factor)
{
    m_colour *= factor;
    return *this;
}

std::shared_ptr<CFillStyle> CFillStyleSolid::Clone() const
{
    return std::make_shared<CFillStyleSolid>(*this);
}

void CFillStyleGrad::Assign(const std::shared_ptr<CLuColorGrad>& gradient)
{
    assert(gradient);
    if (!gradient)
        return;
    m_stops.clear();
    const int count = gradient->GetColorUnitCount();
    for (int i = 0; i < count; ++i) {
        const auto unit = gradient->GetColorUnitAt(i);
        if (unit)
            m_stops.emplace_back(unit->Get(ip_ColorPoint), CColour::FromARGB(unit->Get(ip_ColorValue)));
    }
}

void CFillStyleGrad::Assign(const std::shared_ptr<CLuColorGrad>& gradient, double thickness)
{
    CFillStyleGrad::Assign(gradient);
    SetThickness(thickness);
}

CFillStyleGrad& CFillStyleGrad::operator*=(double factor)
{
    for (Stop& stop : m_stops)
        stop.second *= factor;
    return *this;
}

bool CFillStyleGrad::GetColourAt(int index, CColour& colour, double& position) const
{
    if (index < 0 || index >= GetColourCount())
        return false;
    position = m_stops[index].first;
    colour = m_stops[index].second;
    return true;
}

bool CFillStyleGrad::SetColour(double position, const CColour& colour)
{
    if (GetColourCount() >= kMaxStops)
        return false;
    const auto at =
        std::find_if(m_stops.begin(), m_stops.end(), [position](const Stop& stop) { return !(stop.first < position); });
    m_stops.insert(at, Stop(position, colour));
    return true;
}

std::shared_ptr<CFillStyleGradL> CFillStyleGradL::New(const CColour& first, const CColour& second, double angle)
{
    auto fill = std::make_shared<CFillStyleGradL>();
    fill->SetColour(0.0, first);
    fill->SetColour(1.0, second);
    fill->m_angle = angle;
    return fill;
}

void CFillStyleGradL::Assign(const std::shared_ptr<CLuColorGrad>& gradient)
{
    CFillStyleGrad::Assign(gradient);
    if (gradient)
        m_angle = gradient->Get(ip_Rotation) * kRadiansPerDegree;
}

void CFillStyleGradL::Assign(const std::shared_ptr<CLuColorGrad>& gradient, double thickness)
{
    Assign(gradient);
    SetThickness(thickness);
}

std::shared_ptr<CFillStyle> CFillStyleGradL::Clone() const
{
    return std::make_shared<CFillStyleGradL>(*this);
}

std::shared_ptr<CFillStyleGradC> CFillStyleGradC::New(const CColour& first, const CColour& second)
{
    auto fill = std::make_shared<CFillStyleGradC>();
    fill->SetColour(0.0, first);
    fill->SetColour(1.0, second);
    return fill;
}

std::shared_ptr<CFillStyle> CFillStyleGradC::Clone() const
{
    return std::make_shared<CFillStyleGradC>(*this);
}

}  // namespace NImageBuilder
