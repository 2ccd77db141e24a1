#pragma once
// A 4x4 transform of the 3D engine, also used as a colour matrix.
//
// Vectors are columns and a matrix acts on them as v' = M·v; A·B applies B first, then A.
// The 16 floats are stored column by column, the element in row r and column c at m[4c + r],
// which is the layout glLoadMatrixf and glMultMatrixf take, so GetPointer goes to OpenGL
// unchanged. The translation of an affine transform is m[12], m[13], m[14]. Angles are
// radians. Two matrices are equal when every element differs by less than 1e-5.
//
// As a colour matrix it maps (r, g, b, a) the same way; AlphaChanger scales alpha alone.

#include "render3d/LU3DVector.h"

#include <cstddef>
#include <memory>

class wxLU3DMatrix {
public:
    // The identity.
    wxLU3DMatrix();
    // Sixteen floats in storage order: column 0 first.
    wxLU3DMatrix(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
                 float m10, float m11, float m12, float m13, float m14, float m15);
    // The first count floats (at most 16) in storage order; elements not given keep the values
    // of the identity. A null pointer gives the identity.
    wxLU3DMatrix(const float* values, std::size_t count);
    wxLU3DMatrix(const wxLU3DMatrix&) = default;
    virtual ~wxLU3DMatrix() = default;

    // Column or row i (0..3) into out; out is left as it is for a larger index.
    virtual void GetColumn(unsigned int i, wxLU3DVector& out) const;
    virtual void GetRow(unsigned int i, wxLU3DVector& out) const;
    // (m[0], m[5], m[10], m[15]).
    virtual void GetDiagonal(wxLU3DVector& out) const;
    // The lengths of the first three columns' upper three elements into out's x, y and z;
    // out's w is left as it is.
    virtual void GetScale(wxLU3DVector& out) const;
    virtual float* GetPointer() { return m_m; }
    virtual const float* GetPointer() const { return m_m; }

    // The general inverse by Gauss-Jordan elimination with full pivoting. A singular matrix
    // is not detected: it yields infinities or NaNs.
    virtual void GetInverse(wxLU3DMatrix& out) const;
    // The inverse of a matrix made only of rotations, mirrors and a translation: the upper
    // 3x3 transposed and the translation -Rᵀ·t. The bottom row of out is not written, so
    // pass an identity.
    virtual void GetInverseQ(wxLU3DMatrix& out) const;
    virtual void GetTranspose(wxLU3DMatrix& out) const;

    // Sixteen floats in storage order.
    virtual void SetValue(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                          float m9, float m10, float m11, float m12, float m13, float m14, float m15);
    // x, y, z and w of v into column or row i (0..3); a larger index changes nothing.
    virtual void SetColumn(unsigned int i, const wxLU3DVector& v);
    virtual void SetRow(unsigned int i, const wxLU3DVector& v);
    virtual void SetDiagonal(const wxLU3DVector& v);
    // The identity with v on the diagonal (v's w lands in m[15]).
    virtual void LoadScale(const wxLU3DVector& v);
    // The identity with v as column 3 (its w lands in m[15]).
    virtual void LoadTranslate(const wxLU3DVector& v);
    // The rotation by angle radians about axis, as glRotate builds it: counter-clockwise
    // seen from the axis's tip. A zero axis gives diag(cos, cos, cos, 1).
    virtual void LoadRotate(float angle, const wxLU3DVector& axis);
    virtual void SetIdentity();

    std::unique_ptr<wxLU3DMatrix> Copy() const { return std::unique_ptr<wxLU3DMatrix>(NewCopy()); }

    // Every element differs from other's by strictly less than tolerance.
    virtual bool IsSameAs(const wxLU3DMatrix& other, float tolerance) const;
    // Within the equality tolerance of the identity.
    virtual bool IsIdentity() const;
    // Exactly the identity: a product with it changes no finite vector.
    bool IsExactlyIdentity() const;

    virtual wxLU3DMatrix& operator=(const wxLU3DMatrix& other);

    // The element of column i and row j, or 0 when an index is above 3.
    virtual float operator()(unsigned int i, unsigned int j) const;
    // The element of column i and row j. An index above 3 is a caller's fault: it gets a
    // scratch float that reads 0 and is no part of the matrix, so a stray write cannot
    // change an element.
    virtual float& operator()(unsigned int i, unsigned int j);

    // this = this·b.
    virtual wxLU3DMatrix& operator*=(const wxLU3DMatrix& b);
    // this·b: b acts first, then this.
    virtual wxLU3DMatrix operator*(const wxLU3DMatrix& b) const;
    // M·v over all four components, w included.
    virtual wxLU3DVector operator*(const wxLU3DVector& v) const;

    virtual bool operator==(const wxLU3DMatrix& other) const;
    virtual bool operator!=(const wxLU3DMatrix& other) const;

    static wxLU3DMatrix Ident();
    static wxLU3DMatrix Zero();
    // The colour matrix that multiplies alpha by a and keeps red, green and blue.
    static wxLU3DMatrix AlphaChanger(float a);

protected:
    virtual wxLU3DMatrix* NewCopy() const { return new wxLU3DMatrix(*this); }

private:
    float m_m[16];
};
