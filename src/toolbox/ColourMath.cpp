#include "toolbox/ColourMath.h"

#include "toolbox/Cast.h"

#include <cstdint>

namespace luwx {

using lulib::cast::nearest_cast;

namespace colour_cal {

CTmpColour::operator wxColour() const
{
    return wxColour(nearest_cast<unsigned char>(red), nearest_cast<unsigned char>(green),
                    nearest_cast<unsigned char>(blue), 255);
}

}  // namespace colour_cal

int RGBFromColour(const wxColour& colour)
{
    return colour.Red() | colour.Green() << 8 | colour.Blue() << 16;
}

int IntFromRGBA(int red, int green, int blue, int alpha)
{
    const uint32_t packed =
        uint32_t(nearest_cast<unsigned char>(red)) | uint32_t(nearest_cast<unsigned char>(green)) << 8 |
        uint32_t(nearest_cast<unsigned char>(blue)) << 16 | uint32_t(nearest_cast<unsigned char>(alpha)) << 24;
    return static_cast<int>(packed);
}

int IntFromWxColour(const wxColour& colour, int alpha)
{
    return IntFromRGBA(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

int IntFromWxColour(const wxColour& colour)
{
    return IntFromWxColour(colour, 255);
}

SRGBA RGBAFromInt(int packed)
{
    const uint32_t p = static_cast<uint32_t>(packed);
    return SRGBA{static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p >> 16),
                 static_cast<unsigned char>(p >> 24)};
}

wxColour WxColourFromInt(int packed)
{
    const SRGBA c = RGBAFromInt(packed);
    return wxColour(c.red, c.green, c.blue, 255);
}

std::pair<wxColour, int> WxColourAndAlphaFromInt(int packed)
{
    return {WxColourFromInt(packed), RGBAFromInt(packed).alpha};
}

}  // namespace luwx
