#pragma once
// Arithmetic on unclamped colours (blending selection colours, for instance) and the packing of
// colours into the 32-bit ints the document model stores.

#include <utility>

#include <wx/colour.h>

namespace luwx {

namespace colour_cal {

// Red, green and blue on the 0..255 scale, free to leave that range while calculating; only the
// conversion back to a toolkit colour clamps.
class CTmpColour {
public:
    double red = 0;
    double green = 0;
    double blue = 0;

    CTmpColour() = default;
    CTmpColour(double r, double g, double b) : red(r), green(g), blue(b) {}
    // The colour's alpha is not kept.
    explicit CTmpColour(const wxColour& c) : red(c.Red()), green(c.Green()), blue(c.Blue()) {}

    CTmpColour& operator*=(double k)
    {
        red *= k;
        green *= k;
        blue *= k;
        return *this;
    }
    CTmpColour& operator+=(const CTmpColour& o)
    {
        red += o.red;
        green += o.green;
        blue += o.blue;
        return *this;
    }

    // Each channel rounded to the nearest byte (halves up, clamped to 0..255, NaN to 0);
    // alpha 255.
    operator wxColour() const;
};

inline CTmpColour operator*(CTmpColour c, double k)
{
    return c *= k;
}
inline CTmpColour operator*(double k, CTmpColour c)
{
    return c *= k;
}
inline CTmpColour operator+(CTmpColour a, const CTmpColour& b)
{
    return a += b;
}
// So that a blend reads c1 * 0.3 + c2 * 0.7 (bring it in with a using-declaration).
inline CTmpColour operator*(const wxColour& c, double k)
{
    return CTmpColour(c) *= k;
}

}  // namespace colour_cal

// red | green << 8 | blue << 16, top byte 0.
int RGBFromColour(const wxColour& colour);

// Packed colours: red in the lowest byte, then green, blue, and alpha in the highest byte.
struct SRGBA {
    unsigned char red, green, blue, alpha;
};

// Each component is clamped to 0..255 first.
int IntFromRGBA(int red, int green, int blue, int alpha);
int IntFromWxColour(const wxColour& colour, int alpha);
int IntFromWxColour(const wxColour& colour);  // opaque
// The colour of the three low bytes with alpha 255; the packed alpha is dropped.
wxColour WxColourFromInt(int packed);
// The colour of the three low bytes (alpha 255) and the packed alpha apart, 0..255.
std::pair<wxColour, int> WxColourAndAlphaFromInt(int packed);
SRGBA RGBAFromInt(int packed);

}  // namespace luwx
