#include "render3d/LU3DMatrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kEqualTolerance = 1e-5f;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

wxLU3DMatrix::wxLU3DMatrix()
{
    SetIdentity();
}

wxLU3DMatrix::wxLU3DMatrix(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                           float m9, float m10, float m11, float m12, float m13, float m14, float m15)
    : m_m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
{
}

wxLU3DMatrix::wxLU3DMatrix(const float* values, std::size_t count) : wxLU3DMatrix()
{
    if (values)
        std::copy(values, values + std::min<std::size_t>(count, 16), m_m);
}

void wxLU3DMatrix::GetColumn(unsigned int i, wxLU3DVector& out) const
{
    if (i <= 3)
        out.SetValue(m_m[4 * i], m_m[4 * i + 1], m_m[4 * i + 2], m_m[4 * i + 3]);
}

void wxLU3DMatrix::GetRow(unsigned int i, wxLU3DVector& out) const
{
    if (i <= 3)
        out.SetValue(m_m[i], m_m[i + 4], m_m[i + 8], m_m[i + 12]);
}

void wxLU3DMatrix::GetDiagonal(wxLU3DVector& out) const
{
    out.SetValue(m_m[0], m_m[5], m_m[10], m_m[15]);
}

void wxLU3DMatrix::GetScale(wxLU3DVector& out) const
{
    out.SetValue(wxLU3DVector(m_m[0], m_m[1], m_m[2]).GetLength(), wxLU3DVector(m_m[4], m_m[5], m_m[6]).GetLength(),
                 wxLU3DVector(m_m[8], m_m[9], m_m[10]).GetLength(), out.W());
}

// The elimination runs on the storage grid a[4i + j] as if it were row-major: the inverse of
// the transpose is the transpose of the inverse, so the result lands in the right layout.
void wxLU3DMatrix::GetInverse(wxLU3DMatrix& out) const
{
    out = *this;
    float* a = out.m_m;
    bool chosen[4] = {false, false, false, false};
    unsigned int pivotRow[4];
    unsigned int pivotColumn[4];

    for (int pass = 0; pass < 4; ++pass) {
        // Start from the first free diagonal element, so that a grid of NaNs, which wins no
        // comparison, still names a pivot.
        unsigned int row = 0;
        while (chosen[row])
            ++row;
        unsigned int column = row;
        float largest = 0.0f;
        for (unsigned int i = 0; i < 4; ++i) {
            if (chosen[i])
                continue;
            for (unsigned int j = 0; j < 4; ++j) {
                if (chosen[j])
                    continue;
                const float magnitude = std::fabs(a[4 * i + j]);
                if (magnitude >= largest) {
                    largest = magnitude;
                    row = i;
                    column = j;
                }
            }
        }
        chosen[column] = true;
        if (row != column)
            for (unsigned int k = 0; k < 4; ++k)
                std::swap(a[4 * row + k], a[4 * column + k]);
        pivotRow[pass] = row;
        pivotColumn[pass] = column;

        const float inverse = 1.0f / a[4 * column + column];
        a[4 * column + column] = 1.0f;
        for (unsigned int k = 0; k < 4; ++k)
            a[4 * column + k] *= inverse;
        for (unsigned int other = 0; other < 4; ++other) {
            if (other == column)
                continue;
            const float factor = a[4 * other + column];
            a[4 * other + column] = 0.0f;
            for (unsigned int k = 0; k < 4; ++k)
                a[4 * other + k] -= a[4 * column + k] * factor;
        }
    }

    for (int pass = 3; pass >= 0; --pass)
        if (pivotRow[pass] != pivotColumn[pass])
            for (unsigned int k = 0; k < 4; ++k)
                std::swap(a[4 * k + pivotRow[pass]], a[4 * k + pivotColumn[pass]]);
}

void wxLU3DMatrix::GetInverseQ(wxLU3DMatrix& out) const
{
    // Worked out in full before out is touched, so that out may be this matrix itself.
    float rotation[9];
    float translation[3];
    for (unsigned int c = 0; c < 3; ++c)
        for (unsigned int r = 0; r < 3; ++r)
            rotation[3 * c + r] = m_m[4 * r + c];
    for (unsigned int i = 0; i < 3; ++i)
        translation[i] = -(m_m[4 * i] * m_m[12] + m_m[4 * i + 1] * m_m[13] + m_m[4 * i + 2] * m_m[14]);

    for (unsigned int c = 0; c < 3; ++c)
        for (unsigned int r = 0; r < 3; ++r)
            out.m_m[4 * c + r] = rotation[3 * c + r];
    for (unsigned int i = 0; i < 3; ++i)
        out.m_m[12 + i] = translation[i];
}

void wxLU3DMatrix::GetTranspose(wxLU3DMatrix& out) const
{
    wxLU3DMatrix transposed;
    for (unsigned int c = 0; c < 4; ++c)
        for (unsigned int r = 0; r < 4; ++r)
            transposed.m_m[4 * c + r] = m_m[4 * r + c];
    out = transposed;
}

void wxLU3DMatrix::SetValue(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                            float m9, float m10, float m11, float m12, float m13, float m14, float m15)
{
    const float values[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
    std::copy(values, values + 16, m_m);
}

void wxLU3DMatrix::SetColumn(unsigned int i, const wxLU3DVector& v)
{
    if (i > 3)
        return;
    m_m[4 * i] = v.X();
    m_m[4 * i + 1] = v.Y();
    m_m[4 * i + 2] = v.Z();
    m_m[4 * i + 3] = v.W();
}

void wxLU3DMatrix::SetRow(unsigned int i, const wxLU3DVector& v)
{
    if (i > 3)
        return;
    m_m[i] = v.X();
    m_m[i + 4] = v.Y();
    m_m[i + 8] = v.Z();
    m_m[i + 12] = v.W();
}

void wxLU3DMatrix::SetDiagonal(const wxLU3DVector& v)
{
    m_m[0] = v.X();
    m_m[5] = v.Y();
    m_m[10] = v.Z();
    m_m[15] = v.W();
}

void wxLU3DMatrix::LoadScale(const wxLU3DVector& v)
{
    SetIdentity();
    SetDiagonal(v);
}

void wxLU3DMatrix::LoadTranslate(const wxLU3DVector& v)
{
    SetIdentity();
    SetColumn(3, v);
}

void wxLU3DMatrix::LoadRotate(float angle, const wxLU3DVector& axis)
{
    SetIdentity();
    const wxLU3DVector n = axis.GetNormal();
    const float x = n.X();
    const float y = n.Y();
    const float z = n.Z();
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float t = 1.0f - c;

    m_m[0] = x * x * t + c;
    m_m[1] = x * y * t + z * s;
    m_m[2] = x * z * t - y * s;

    m_m[4] = x * y * t - z * s;
    m_m[5] = y * y * t + c;
    m_m[6] = y * z * t + x * s;

    m_m[8] = x * z * t + y * s;
    m_m[9] = y * z * t - x * s;
    m_m[10] = z * z * t + c;
}

void wxLU3DMatrix::SetIdentity()
{
    std::copy(kIdentity, kIdentity + 16, m_m);
}

bool wxLU3DMatrix::IsSameAs(const wxLU3DMatrix& other, float tolerance) const
{
    for (int k = 0; k < 16; ++k)
        if (!(std::fabs(m_m[k] - other.m_m[k]) < tolerance))
            return false;
    return true;
}

bool wxLU3DMatrix::IsExactlyIdentity() const
{
    for (int k = 0; k < 16; ++k)
        if (!(m_m[k] == (k % 5 == 0 ? 1.0f : 0.0f)))
            return false;
    return true;
}

bool wxLU3DMatrix::IsIdentity() const
{
    return IsSameAs(Ident(), kEqualTolerance);
}

wxLU3DMatrix& wxLU3DMatrix::operator=(const wxLU3DMatrix& other)
{
    std::copy(other.m_m, other.m_m + 16, m_m);
    return *this;
}

float wxLU3DMatrix::operator()(unsigned int i, unsigned int j) const
{
    return i < 4 && j < 4 ? m_m[4 * i + j] : 0.0f;
}

float& wxLU3DMatrix::operator()(unsigned int i, unsigned int j)
{
    if (i < 4 && j < 4)
        return m_m[4 * i + j];
    static thread_local float scratch;
    scratch = 0.0f;
    return scratch;
}

wxLU3DMatrix& wxLU3DMatrix::operator*=(const wxLU3DMatrix& b)
{
    return *this = *this * b;
}

wxLU3DMatrix wxLU3DMatrix::operator*(const wxLU3DMatrix& b) const
{
    wxLU3DMatrix product;
    for (unsigned int c = 0; c < 4; ++c)
        for (unsigned int r = 0; r < 4; ++r)
            product.m_m[4 * c + r] = m_m[r] * b.m_m[4 * c] + m_m[4 + r] * b.m_m[4 * c + 1] +
                                     m_m[8 + r] * b.m_m[4 * c + 2] + m_m[12 + r] * b.m_m[4 * c + 3];
    return product;
}

wxLU3DVector wxLU3DMatrix::operator*(const wxLU3DVector& v) const
{
    const float* p = v.GetPointer();
    const float x = p[0];
    const float y = p[1];
    const float z = p[2];
    const float w = p[3];
    return wxLU3DVector(
        m_m[0] * x + m_m[4] * y + m_m[8] * z + m_m[12] * w, m_m[1] * x + m_m[5] * y + m_m[9] * z + m_m[13] * w,
        m_m[2] * x + m_m[6] * y + m_m[10] * z + m_m[14] * w, m_m[3] * x + m_m[7] * y + m_m[11] * z + m_m[15] * w);
}

bool wxLU3DMatrix::operator==(const wxLU3DMatrix& other) const
{
    return IsSameAs(other, kEqualTolerance);
}

bool wxLU3DMatrix::operator!=(const wxLU3DMatrix& other) const
{
    for (int k = 0; k < 16; ++k)
        if (std::fabs(m_m[k] - other.m_m[k]) > kEqualTolerance)
            return true;
    return false;
}

wxLU3DMatrix wxLU3DMatrix::Ident()
{
    static const wxLU3DMatrix identity;
    return identity;
}

wxLU3DMatrix wxLU3DMatrix::Zero()
{
    static const wxLU3DMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    return zero;
}

wxLU3DMatrix wxLU3DMatrix::AlphaChanger(float a)
{
    wxLU3DMatrix m;
    m.m_m[15] = a;
    return m;
}
