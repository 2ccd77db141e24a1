#include "toolbox/Matrix.h"

#include <cmath>

namespace luwx::geom {

C2DMatrix::C2DMatrix() : m_{1, 0, 0, 0, 1, 0, 0, 0, 1} {}

C2DMatrix::C2DMatrix(double m00, double m01, double m02, double m10, double m11, double m12)
    : m_{m00, m01, m02, m10, m11, m12, 0, 0, 1}
{
}

C2DMatrix::C2DMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                     double m22)
    : m_{m00, m01, m02, m10, m11, m12, m20, m21, m22}
{
}

C2DMatrix::C2DMatrix(const float (&rows)[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            at(r, c) = rows[r][c];
}

C2DMatrix::C2DMatrix(const CMatrixFactorBase& f) : C2DMatrix()
{
    Scale(f.scaleX, f.scaleY).Shear(f.shear).Rotate(f.rotation).Translate(f.transX, f.transY);
}

namespace {

// a · b over all nine entries.
C2DMatrix Product(const C2DMatrix& a, const C2DMatrix& b)
{
    C2DMatrix p;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.at(r, c) = a.at(r, 0) * b.at(0, c) + a.at(r, 1) * b.at(1, c) + a.at(r, 2) * b.at(2, c);
    return p;
}

}  // namespace

C2DMatrix& C2DMatrix::operator*=(const C2DMatrix& b)
{
    return *this = Product(*this, b);
}

C2DMatrix& C2DMatrix::lmul(const C2DMatrix& b)
{
    return *this = Product(b, *this);
}

C2DMatrix& C2DMatrix::Translate(double dx, double dy)
{
    return lmul(C2DMatrix(1, 0, dx, 0, 1, dy));
}

C2DMatrix& C2DMatrix::Rotate(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return lmul(C2DMatrix(c, -s, 0, s, c, 0));
}

C2DMatrix& C2DMatrix::Scale(double sx, double sy)
{
    return lmul(C2DMatrix(sx, 0, 0, 0, sy, 0));
}

C2DMatrix& C2DMatrix::Shear(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    double k;
    if (std::fabs(c) < 1e-6)
        k = ((c > 0) != (s > 0)) ? 1e6 : -1e6;  // the sign -tan would have next to the pole
    else
        k = -std::tan(angle);
    return lmul(C2DMatrix(1, k, 0, 0, 1, 0));
}

double C2DMatrix::Det() const
{
    return at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0);
}

C2DMatrix C2DMatrix::Inv() const
{
    const double d = Det();
    if (d == 0)
        return C2DMatrix(0, 0, 0, 0, 0, 0);
    return C2DMatrix(at(1, 1) / d, -at(0, 1) / d, 0, -at(1, 0) / d, at(0, 0) / d, 0);
}

C2DMatrix C2DMatrix::Inv2() const
{
    C2DMatrix inv = Inv();
    inv.SetTrans(-(inv * GetTrans()));
    return inv;
}

C2DMatrix C2DMatrix::FromMappedTriangle(const CPointF& s1, const CPointF& s2, const CPointF& s3, const CPointF& d1,
                                        const CPointF& d2, const CPointF& d3)
{
    const C2DMatrix u = __matrix_detail::MatrixFromTwoPoints(s1 - s3, s2 - s3);
    C2DMatrix m = __matrix_detail::MatrixFromTwoPoints(d1 - d3, d2 - d3);
    m *= u.Inv();  // carries the source edges onto the target edges
    m.Translate(d1 - m * s1);
    return m;
}

namespace __matrix_detail {

C2DMatrix MatrixFromTwoPoints(const CPointF& a, const CPointF& b)
{
    return C2DMatrix(a.x, b.x, 0, a.y, b.y, 0);
}

// With M = R · Sh · S the first column is scale x times the rotation's direction, which gives
// scale x and the rotation; the determinant is scale x · scale y. The second column is
// scale y · (k cos r - sin r, k sin r + cos r); k is read from whichever row has the larger
// divisor, to stay accurate at every rotation.
CMatrixFactorBase factmat_normal(const C2DMatrix& m, double det)
{
    CMatrixFactorBase f;
    f.transX = f.transY = 0;
    f.scaleX = std::hypot(m.at(0, 0), m.at(1, 0));
    f.rotation = std::atan2(m.at(1, 0), m.at(0, 0));
    f.scaleY = det / f.scaleX;
    const double g = f.scaleY * std::sin(f.rotation);
    const double h = f.scaleY * std::cos(f.rotation);
    const double k = std::fabs(g) > std::fabs(h) ? (m.at(1, 1) - h) / g : (m.at(0, 1) + g) / h;
    f.shear = -std::atan(k);
    return f;
}

}  // namespace __matrix_detail

CMatrixFactor::CMatrixFactor(const C2DMatrix& m)
{
    const double d = m.Det();
    if (!(std::fabs(d) < 1e-16)) {  // a NaN determinant takes this path too
        static_cast<CMatrixFactorBase&>(*this) = __matrix_detail::factmat_normal(m, d);
    } else {
        rotation = 0;
        scaleX = scaleY = 0;
        shear = 0;
    }
    transX = m.at(0, 2);
    transY = m.at(1, 2);
}

CMatrixFactor CMatrixFactor::WeightedMean(const CMatrixFactorBase& a, double wa, const CMatrixFactorBase& b, double wb)
{
    const double s = wa + wb;
    if (s != 0) {
        wa /= s;
        wb /= s;
    } else {
        wa = wb = 0.5;
    }
    return CMatrixFactorBase(wa * a.transX + wb * b.transX, wa * a.transY + wb * b.transY,
                             wa * a.rotation + wb * b.rotation, wa * a.scaleX + wb * b.scaleX,
                             wa * a.scaleY + wb * b.scaleY, wa * a.shear + wb * b.shear);
}

C2DMatrix RectTranslator(const CRectF& from, const CRectF& to)
{
    const double sx = from.AbsWidth() != 0 ? to.Width() / from.Width() : 0;
    const double sy = from.AbsHeight() != 0 ? to.Height() / from.Height() : 0;
    const CPointF offset = to.Center() - from.Center();
    return C2DMatrix().Translate(offset).Scale(sx, sy);
}

}  // namespace luwx::geom
