#pragma once
// An RGBA colour of the 3D engine: a vector whose x, y, z and w are red, green, blue and
// alpha, each nominally 0..1, so a colour goes to glColor4fv as it stands and a colour matrix
// (a wxLU3DMatrix) applies to it as to any vector.

#include "render3d/LU3DVector.h"

class wxLU3DColor : public wxLU3DVector {
public:
    // Opaque white.
    wxLU3DColor() : wxLU3DVector(1.0f, 1.0f, 1.0f, 1.0f) {}
    wxLU3DColor(float red, float green, float blue, float alpha) : wxLU3DVector(red, green, blue, alpha) {}

    std::unique_ptr<wxLU3DColor> Copy() const { return std::unique_ptr<wxLU3DColor>(NewCopy()); }

    // Each byte getter gives the component scaled to 0..255, rounded half up and held
    // within 0..255 (a NaN gives 0).
    virtual float GetRed() const { return X(); }
    virtual unsigned char GetRedByte() const;
    virtual float GetGreen() const { return Y(); }
    virtual unsigned char GetGreenByte() const;
    virtual float GetBlue() const { return Z(); }
    virtual unsigned char GetBlueByte() const;
    virtual float GetAlpha() const { return W(); }
    virtual unsigned char GetAlphaByte() const;

    virtual wxLU3DColor& SetRed(float red);
    virtual wxLU3DColor& SetGreen(float green);
    virtual wxLU3DColor& SetBlue(float blue);
    virtual wxLU3DColor& SetAlpha(float alpha);
    // Each byte times the single-precision 1/255.
    virtual void SetValueForByte(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha);

protected:
    wxLU3DColor* NewCopy() const override { return new wxLU3DColor(*this); }
};
