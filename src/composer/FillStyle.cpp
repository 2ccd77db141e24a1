#include "composer/FillStyle.h"

#include "model/fills/LuColorBase.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <utility>

using namespace NPropId;

namespace NImageBuilder {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
}

// The lists of the outermost scope on this thread: the stops of each model gradient as read,
// and the lists scaled by each factor. The keys' objects are kept alive by the values or by the
// model, which does not change while the scope lives.
struct CScopedStopSharing::CLists {
    using Shared = std::shared_ptr<const CFillStyleGrad::Stops>;
    std::map<const CLuColorGrad*, std::pair<std::shared_ptr<CLuColorGrad>, Shared>> read;
    std::map<std::pair<const CFillStyleGrad::Stops*, double>, std::pair<Shared, Shared>> scaled;
};

namespace {

thread_local CScopedStopSharing::CLists* t_sharing = nullptr;

std::shared_ptr<const CFillStyleGrad::Stops> EmptyStops()
{
    static const auto empty = std::make_shared<const CFillStyleGrad::Stops>();
    return empty;
}

std::shared_ptr<const CFillStyleGrad::Stops> ReadStops(const CLuColorGrad& gradient)
{
    auto stops = std::make_shared<CFillStyleGrad::Stops>();
    const int count = gradient.GetColorUnitCount();
    stops->reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const auto unit = gradient.GetColorUnitAt(i);
        if (unit)
            stops->emplace_back(unit->Get(ip_ColorPoint), CColour::FromARGB(unit->Get(ip_ColorValue)));
    }
    return stops;
}

std::shared_ptr<const CFillStyleGrad::Stops> ScaledStops(const CFillStyleGrad::Stops& stops, double factor)
{
    auto scaled = std::make_shared<CFillStyleGrad::Stops>(stops);
    for (CFillStyleGrad::Stop& stop : *scaled)
        stop.second *= factor;
    return scaled;
}

}  // namespace

CScopedStopSharing::CScopedStopSharing()
{
    if (!t_sharing) {
        m_lists = std::make_unique<CLists>();
        t_sharing = m_lists.get();
    }
}

CScopedStopSharing::~CScopedStopSharing()
{
    if (m_lists)
        t_sharing = nullptr;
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

CFillStyleGrad::CFillStyleGrad() : m_stops(EmptyStops()) {}

void CFillStyleGrad::Assign(const std::shared_ptr<CLuColorGrad>& gradient)
{
    assert(gradient);
    if (!gradient)
        return;
    if (!t_sharing) {
        m_stops = ReadStops(*gradient);
        return;
    }
    auto& entry = t_sharing->read[gradient.get()];
    if (!entry.second)
        entry = {gradient, ReadStops(*gradient)};
    m_stops = entry.second;
}

void CFillStyleGrad::Assign(const std::shared_ptr<CLuColorGrad>& gradient, double thickness)
{
    CFillStyleGrad::Assign(gradient);
    SetThickness(thickness);
}

CFillStyleGrad& CFillStyleGrad::operator*=(double factor)
{
    // Alphas are whole numbers: a factor of 1 keeps every one.
    if (factor == 1.0 || m_stops->empty())
        return *this;
    if (!t_sharing || factor != factor) {
        m_stops = ScaledStops(*m_stops, factor);
        return *this;
    }
    auto& entry = t_sharing->scaled[{m_stops.get(), factor}];
    if (!entry.second)
        entry = {m_stops, ScaledStops(*m_stops, factor)};
    m_stops = entry.second;
    return *this;
}

bool CFillStyleGrad::GetColourAt(int index, CColour& colour, double& position) const
{
    if (index < 0 || index >= GetColourCount())
        return false;
    position = (*m_stops)[index].first;
    colour = (*m_stops)[index].second;
    return true;
}

bool CFillStyleGrad::SetColour(double position, const CColour& colour)
{
    if (GetColourCount() >= kMaxStops)
        return false;
    auto stops = std::make_shared<Stops>(*m_stops);
    const auto at =
        std::find_if(stops->begin(), stops->end(), [position](const Stop& stop) { return !(stop.first < position); });
    stops->insert(at, Stop(position, colour));
    m_stops = std::move(stops);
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
