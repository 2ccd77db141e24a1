#pragma once
// The composer's colour: red, green, blue and alpha as ints, each always within 0..255 (every
// way of making one clamps), with the conversions to and from the packed int of the model,
// the toolkit's colour, the 3D engine's colour and the SWF kit's colour record.
//
// Packed form: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31. Doubles become
// components by rounding half up (lulib::cast::nearest_cast), ints by clamping.

#include "render3d/LU3DColor.h"
#include "swfkit/SwfTypes.h"
#include "toolbox/Inherit.h"

#include <boost/operators.hpp>
#include <wx/colour.h>

namespace NImageBuilder {

class CColour : public lulib::polymorphic, boost::multipliable<CColour, double> {
public:
    // Opaque white.
    CColour() = default;
    CColour(int red, int green, int blue, int alpha = 255);

    // Red, green and blue of the packed form; opaque whatever its top byte holds.
    static CColour FromRGB(int packed);
    // All four components of the packed form.
    static CColour FromARGB(int packed);
    static CColour FromWxColour(const wxColour& colour);
    // White with the alpha percent × 255 / 100 (50 gives 128), and 255 × fraction.
    static CColour AlphaP(int percent);
    static CColour AlphaF(double fraction);

    int GetR() const { return m_red; }
    int GetG() const { return m_green; }
    int GetB() const { return m_blue; }
    int GetA() const { return m_alpha; }
    // The component over 255, worked out in single precision.
    double GetFR() const;
    double GetFG() const;
    double GetFB() const;
    double GetFA() const;

    int GetInt32() const;
    // Opaque: the toolkit colour drops the alpha.
    wxColour GetWxColour() const;
    NSwfKit::SColor GetFSColor() const;
    wxLU3DColor Get3DColor() const;

    // Scales the alpha only; red, green and blue keep their values.
    CColour& operator*=(double factor);

    bool operator==(const CColour& o) const
    {
        return m_red == o.m_red && m_green == o.m_green && m_blue == o.m_blue && m_alpha == o.m_alpha;
    }
    bool operator!=(const CColour& o) const { return !(*this == o); }

private:
    int m_red = 255;
    int m_green = 255;
    int m_blue = 255;
    int m_alpha = 255;
};

}  // namespace NImageBuilder
