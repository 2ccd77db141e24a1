#include "composer/Colour.h"

#include "toolbox/Cast.h"
#include "toolbox/ColourMath.h"

#include <algorithm>

namespace NImageBuilder {

namespace {

int ClampComponent(int v)
{
    return std::clamp(v, 0, 255);
}

int RoundComponent(double v)
{
    return lulib::cast::nearest_cast<unsigned char>(v);
}

double Unit(int component)
{
    return static_cast<double>(static_cast<float>(component) * 0.003921569f);
}

}  // namespace

CColour::CColour(int red, int green, int blue, int alpha)
    : m_red(ClampComponent(red)),
      m_green(ClampComponent(green)),
      m_blue(ClampComponent(blue)),
      m_alpha(ClampComponent(alpha))
{
}

CColour CColour::FromRGB(int packed)
{
    const luwx::SRGBA c = luwx::RGBAFromInt(packed);
    return CColour(c.red, c.green, c.blue);
}

CColour CColour::FromARGB(int packed)
{
    const luwx::SRGBA c = luwx::RGBAFromInt(packed);
    return CColour(c.red, c.green, c.blue, c.alpha);
}

CColour CColour::FromWxColour(const wxColour& colour)
{
    return CColour(colour.Red(), colour.Green(), colour.Blue());
}

CColour CColour::AlphaP(int percent)
{
    // percent × 2.55 in doubles puts 50 % just below 127.5; the exact product of integers
    // divided once keeps the half.
    return CColour(255, 255, 255, RoundComponent(percent * 255.0 / 100.0));
}

CColour CColour::AlphaF(double fraction)
{
    return CColour(255, 255, 255, RoundComponent(255.0 * fraction));
}

double CColour::GetFR() const
{
    return Unit(m_red);
}

double CColour::GetFG() const
{
    return Unit(m_green);
}

double CColour::GetFB() const
{
    return Unit(m_blue);
}

double CColour::GetFA() const
{
    return Unit(m_alpha);
}

int CColour::GetInt32() const
{
    return luwx::IntFromRGBA(m_red, m_green, m_blue, m_alpha);
}

wxColour CColour::GetWxColour() const
{
    return wxColour(m_red, m_green, m_blue);
}

NSwfKit::SColor CColour::GetFSColor() const
{
    NSwfKit::SColor c;
    c.red = static_cast<uint8_t>(m_red);
    c.green = static_cast<uint8_t>(m_green);
    c.blue = static_cast<uint8_t>(m_blue);
    c.alpha = static_cast<uint8_t>(m_alpha);
    return c;
}

wxLU3DColor CColour::Get3DColor() const
{
    return wxLU3DColor(static_cast<float>(GetFR()), static_cast<float>(GetFG()), static_cast<float>(GetFB()),
                       static_cast<float>(GetFA()));
}

CColour& CColour::operator*=(double factor)
{
    m_alpha = RoundComponent(m_alpha * factor);
    return *this;
}

}  // namespace NImageBuilder
