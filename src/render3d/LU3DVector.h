#pragma once
// A point or direction of the 3D engine: four single-precision floats x, y, z, w kept side by
// side, so that GetPointer can go straight to glVertex3fv, glNormal3fv or glColor4fv.
//
// Arithmetic works on x, y and z; w is the homogeneous weight that only the matrix product
// reads, and every vector that arithmetic makes has w 1. Two vectors are equal when each of
// x, y and z differs by less than 1e-5. Nothing checks a division by zero: it gives the
// infinities and NaNs of IEEE arithmetic.
//
// The moved flag is a mark for the vector's users; a copy starts without it, assignment
// carries it along.

#include <memory>

class wxLU3DVector {
public:
    // (0, 0, 0, 1).
    wxLU3DVector() = default;
    wxLU3DVector(float x, float y, float z, float w = 1.0f);
    // Copies the four coordinates; the copy is not moved.
    wxLU3DVector(const wxLU3DVector& v);
    virtual ~wxLU3DVector() = default;

    virtual float X() const { return m_v[0]; }
    virtual float Y() const { return m_v[1]; }
    virtual float Z() const { return m_v[2]; }
    virtual float W() const { return m_v[3]; }
    virtual bool IsMove() const { return m_moved; }

    virtual float GetLength() const;
    // x² + y² + z².
    virtual float GetLength2() const;
    // This vector scaled to length 1, or (0, 0, 0) when its length is 0; w 1.
    virtual wxLU3DVector GetNormal() const;
    virtual float GetDistance(const wxLU3DVector& v) const;
    virtual float GetDistance2(const wxLU3DVector& v) const;

    // x, then y, z and w.
    virtual float* GetPointer() { return m_v; }
    virtual const float* GetPointer() const { return m_v; }

    virtual wxLU3DVector& X(float x);
    virtual wxLU3DVector& Y(float y);
    virtual wxLU3DVector& Z(float z);
    virtual wxLU3DVector& W(float w);
    // The moved flag stays as it is.
    virtual void SetValue(float x, float y, float z, float w);
    virtual wxLU3DVector& SetMove(bool moved);

    // A new vector of this vector's own class.
    std::unique_ptr<wxLU3DVector> Copy() const { return std::unique_ptr<wxLU3DVector>(NewCopy()); }

    // True when each of x, y and z differs from v's by strictly less than tolerance.
    virtual bool IsSameAs(const wxLU3DVector& v, float tolerance) const;

    // Copies all four coordinates and the moved flag.
    virtual wxLU3DVector& operator=(const wxLU3DVector& v);

    // (x, y, z, 1) and (-x, -y, -z, 1).
    virtual wxLU3DVector operator+() const;
    virtual wxLU3DVector operator-() const;

    // These change x, y and z only.
    virtual wxLU3DVector& operator+=(const wxLU3DVector& v);
    virtual wxLU3DVector& operator-=(const wxLU3DVector& v);
    virtual wxLU3DVector& operator*=(float s);
    virtual wxLU3DVector& operator/=(float s);

    virtual wxLU3DVector operator+(const wxLU3DVector& v) const;
    virtual wxLU3DVector operator-(const wxLU3DVector& v) const;
    virtual wxLU3DVector operator*(float s) const;
    virtual wxLU3DVector operator/(float s) const;
    // Dot product.
    virtual float operator*(const wxLU3DVector& v) const;
    // Cross product.
    virtual wxLU3DVector operator^(const wxLU3DVector& v) const;

    // Equal: every coordinate differs by less than 1e-5. Unequal: some coordinate differs by
    // more. A difference of exactly 1e-5 is neither.
    virtual bool operator==(const wxLU3DVector& v) const;
    virtual bool operator!=(const wxLU3DVector& v) const;

protected:
    virtual wxLU3DVector* NewCopy() const { return new wxLU3DVector(*this); }

private:
    float m_v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool m_moved = false;
};

// (s·x, s·y, s·z, 1).
wxLU3DVector operator*(float s, const wxLU3DVector& v);
