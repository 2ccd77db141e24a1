/*
 * Moves colour components between floats and bytes, with red, green, blue and alpha held in the
 * vector's x, y, z and w. The byte getters read through the virtual float getters, and the setters
 * return the colour so calls can be chained.
 */
#include "render3d/LU3DColor.h"

#include "toolbox/Cast.h"

namespace {

// The product with 255 is taken in single precision, like the component itself; the
// rounding then happens in double precision.
unsigned char ToByte(float component)
{
    // A component of 0.5 scales to exactly 127.5, which rounds to 128.
    const float scaled = component * 255.0f;
    return lulib::cast::nearest_cast<unsigned char>(static_cast<double>(scaled));
}

}  // namespace

unsigned char wxLU3DColor::GetRedByte() const
{
    return ToByte(GetRed());
}

unsigned char wxLU3DColor::GetGreenByte() const
{
    return ToByte(GetGreen());
}

unsigned char wxLU3DColor::GetBlueByte() const
{
    return ToByte(GetBlue());
}

unsigned char wxLU3DColor::GetAlphaByte() const
{
    return ToByte(GetAlpha());
}

wxLU3DColor& wxLU3DColor::SetRed(float red)
{
    X(red);
    return *this;
}

wxLU3DColor& wxLU3DColor::SetGreen(float green)
{
    Y(green);
    return *this;
}

wxLU3DColor& wxLU3DColor::SetBlue(float blue)
{
    Z(blue);
    return *this;
}

wxLU3DColor& wxLU3DColor::SetAlpha(float alpha)
{
    W(alpha);
    return *this;
}

void wxLU3DColor::SetValueForByte(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
{
    // Byte 255 comes back as 1.0 and byte 0 as 0.0.
    constexpr float kPerByte = 1.0f / 255.0f;
    SetValue(red * kPerByte, green * kPerByte, blue * kPerByte, alpha * kPerByte);
}
