#pragma once
// The small value types shared by many SWF records, each with its encoder: colours (RGB,
// RGBA), the rectangle (RECT), the 2x3 placement matrix (MATRIX) and the colour transform
// with alpha (CXFORMWITHALPHA). Encoders pick the smallest bit widths the values allow and
// throw CSwfError for a value that no width of the field can hold.

#include <cmath>
#include <cstdint>

namespace NSwfKit {

class CBitWriter;

struct SColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    bool operator==(const SColor& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const SColor& o) const { return !(*this == o); }
};

// Twips. Stored as the four edges; written in the file's order (x min, x max, y min, y max).
struct SRect {
    int32_t xMin = 0;
    int32_t yMin = 0;
    int32_t xMax = 0;
    int32_t yMax = 0;
};

// x' = scaleX * x + rotateSkew1 * y + translateX;  y' = rotateSkew0 * x + scaleY * y + translateY.
// The four terms are unitless (16.16 fixed point in the file, |term| < 16384); the
// translation is in twips.
struct SMatrix {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotateSkew0 = 0.0;
    double rotateSkew1 = 0.0;
    int32_t translateX = 0;
    int32_t translateY = 0;
};

// result = colour * mult + add per channel. The multipliers are factors (8.8 fixed point in
// the file, from -64 up to just below 64), the add terms whole colour steps.
struct SColorTransform {
    double redMult = 1.0;
    double greenMult = 1.0;
    double blueMult = 1.0;
    double alphaMult = 1.0;
    int32_t redAdd = 0;
    int32_t greenAdd = 0;
    int32_t blueAdd = 0;
    int32_t alphaAdd = 0;
};

void WriteRGB(CBitWriter& out, const SColor& color);
void WriteRGBA(CBitWriter& out, const SColor& color);
void WriteRect(CBitWriter& out, const SRect& rect);
void WriteMatrix(CBitWriter& out, const SMatrix& matrix);
void WriteColorTransform(CBitWriter& out, const SColorTransform& transform);

// The error of ToFixed.
[[noreturn]] void ThrowFixedOutOfRange(double value, const char* what);

// A factor as a fixed-point number with fractionBits below the point, rounded to nearest
// (halves upward). Throws when the result does not fit a signed field of maxBits bits.
inline int32_t ToFixed(double value, int fractionBits, int maxBits, const char* what)
{
    // Powers of two as plain doubles where a shift makes them: the same values as ldexp gives.
    const auto power = [](int e) { return e >= 0 && e < 63 ? double(int64_t(1) << e) : std::ldexp(1.0, e); };
    const double scaled = std::floor(value * power(fractionBits) + 0.5);
    const double limit = power(maxBits - 1);
    if (!(scaled >= -limit && scaled < limit))  // also refuses NaN
        ThrowFixedOutOfRange(value, what);
    return static_cast<int32_t>(scaled);
}

}  // namespace NSwfKit
