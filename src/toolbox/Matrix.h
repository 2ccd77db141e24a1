#pragma once
// 3x3 affine matrices of the plane and transforms broken down into translation, rotation,
// scale and shear. The effect plug-ins compile this same code, so a tweened transform comes
// out identically in the editor and in a plug-in.
//
// Matrices act on column vectors (x, y, 1): A * B applies B first, then A. The transform
// operations (Translate, Rotate, Scale, Shear) multiply on the left, so a chain of calls
// applies the transforms to a point in call order. Angles are radians; a positive rotation
// turns the x axis towards the y axis.

#include "toolbox/Geometry.h"

namespace luwx::geom {

class CMatrixFactorBase;

class C2DMatrix {
public:
    // The identity.
    C2DMatrix();
    // The two top rows over the bottom row 0 0 1.
    C2DMatrix(double m00, double m01, double m02, double m10, double m11, double m12);
    // All nine entries row by row, the bottom row as given.
    C2DMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
              double m22);
    explicit C2DMatrix(const float (&rows)[3][3]);
    // T · R · Sh · S: scaled first, then sheared, rotated and translated.
    explicit C2DMatrix(const CMatrixFactorBase& factor);

    // Entry at row r, column c; both must lie in 0..2.
    double& at(int r, int c) { return m_[3 * r + c]; }
    double at(int r, int c) const { return m_[3 * r + c]; }

    // M ← M · B: B acts first, then the old M.
    C2DMatrix& operator*=(const C2DMatrix& b);
    // M ← B · M: B acts after the old M.
    C2DMatrix& lmul(const C2DMatrix& b);

    C2DMatrix& Translate(double dx, double dy);
    C2DMatrix& Translate(const CPointF& d) { return Translate(d.x, d.y); }
    C2DMatrix& Rotate(double angle);
    C2DMatrix& Scale(double sx, double sy);
    C2DMatrix& Scale(const CSizeF& s) { return Scale(s.x, s.y); }
    // The x shift per unit of y is -tan(angle), capped at ±1e6 where the tangent runs away.
    C2DMatrix& Shear(double angle);

    // Determinant of the linear part.
    double Det() const;
    // Inverse of the linear part with zero translation; all zero (bottom row 0 0 1) when the
    // determinant is exactly 0.
    C2DMatrix Inv() const;
    // The full affine inverse, built on Inv (so a singular matrix gives zero translation too).
    C2DMatrix Inv2() const;

    CPointF GetTrans() const { return CPointF(m_[2], m_[5]); }
    void SetTrans(const CPointF& t)
    {
        m_[2] = t.x;
        m_[5] = t.y;
    }

    // The affine map carrying s1, s2, s3 onto d1, d2, d3. A degenerate source triangle maps
    // every point to d1.
    static C2DMatrix FromMappedTriangle(const CPointF& s1, const CPointF& s2, const CPointF& s3, const CPointF& d1,
                                        const CPointF& d2, const CPointF& d3);

private:
    double m_[9];
};

inline C2DMatrix operator*(C2DMatrix a, const C2DMatrix& b)
{
    return a *= b;
}

// The point transformed; the bottom row is ignored and nothing is divided.
inline CPointF operator*(const C2DMatrix& m, const CPointF& p)
{
    return CPointF(m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2), m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2));
}

// A transform as translation, rotation, scale and shear. The matrix it stands for is
// T · R · Sh · S (see the C2DMatrix constructor). A negative scale product marks a mirror.
class CMatrixFactorBase {
public:
    double transX = 0;
    double transY = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double shear = 0;

    CMatrixFactorBase() = default;
    CMatrixFactorBase(double transX_, double transY_, double rotation_, double scaleX_, double scaleY_, double shear_)
        : transX(transX_), transY(transY_), rotation(rotation_), scaleX(scaleX_), scaleY(scaleY_), shear(shear_)
    {
    }

    double GetDet() const { return scaleX * scaleY; }
};

class CMatrixFactor : public CMatrixFactorBase {
public:
    using CMatrixFactorBase::CMatrixFactorBase;
    CMatrixFactor() = default;
    CMatrixFactor(const CMatrixFactorBase& f) : CMatrixFactorBase(f) {}
    // The decomposition: scale x is never negative, so a mirror shows as a negative scale y;
    // rotation lies in [-π, π], shear in (-π/2, π/2). A matrix with |determinant| < 1e-16 keeps
    // only its translation, with scale (0, 0).
    explicit CMatrixFactor(const C2DMatrix& m);

    // The tween between two transforms: each of the six numbers mixed by the normalised
    // weights (0.5 each when they add up to 0). Angles are mixed as plain numbers.
    static CMatrixFactor WeightedMean(const CMatrixFactorBase& a, double wa, const CMatrixFactorBase& b, double wb);
};

// The matrix that fits the rectangle from into to: translate by the difference of the centres,
// then scale each axis by the signed ratio of the sizes (0 on an axis where from has no extent).
// Exact when to is centred on the origin, which is how it is always called.
C2DMatrix RectTranslator(const CRectF& from, const CRectF& to);

namespace __matrix_detail {

// The matrix with the columns a and b as its linear part and no translation.
C2DMatrix MatrixFromTwoPoints(const CPointF& a, const CPointF& b);

// Scale, rotation and shear of a matrix whose determinant det is far enough from 0; the
// translation is left at 0.
CMatrixFactorBase factmat_normal(const C2DMatrix& m, double det);

}  // namespace __matrix_detail

// An empty base for classes that work in matrices and factors: it names the types so derived
// classes can use them unqualified.
class C2DMatrixTypeKeeper {
public:
    using C2DMatrix = luwx::geom::C2DMatrix;
    using CMatrixFactorBase = luwx::geom::CMatrixFactorBase;
    using CMatrixFactor = luwx::geom::CMatrixFactor;
};

}  // namespace luwx::geom
