/*
 * Coordinate arithmetic for the engine's vectors. Operators that return a new vector build it from
 * x, y and z through the constructor, which leaves w at 1 and the moved flag unset, while the
 * compound forms change x, y and z in place and keep both. Lengths and distances all come down to
 * GetLength2, and equality to IsSameAs.
 */
#include "render3d/LU3DVector.h"

#include <cmath>

namespace {

// The tolerance of == and !=, a single-precision constant like the coordinates it is
// compared with.
constexpr float kEqualTolerance = 1e-5f;

}  // namespace

wxLU3DVector::wxLU3DVector(float x, float y, float z, float w) : m_v{x, y, z, w} {}

// The moved flag is not in the list, so it takes its member initialiser, false.
wxLU3DVector::wxLU3DVector(const wxLU3DVector& v) : m_v{v.m_v[0], v.m_v[1], v.m_v[2], v.m_v[3]} {}

float wxLU3DVector::GetLength() const
{
    return std::sqrt(GetLength2());
}

float wxLU3DVector::GetLength2() const
{
    // Leaves w out, so a point's weight never affects its length: (3, 4, 0) gives 25 for any w.
    return m_v[0] * m_v[0] + m_v[1] * m_v[1] + m_v[2] * m_v[2];
}

wxLU3DVector wxLU3DVector::GetNormal() const
{
    const float length = GetLength();
    // A NaN length is not 0 and divides too, so NaN spreads instead of turning into a zero
    // vector.
    if (length != 0.0f)
        return wxLU3DVector(m_v[0] / length, m_v[1] / length, m_v[2] / length);
    return wxLU3DVector(0.0f, 0.0f, 0.0f);
}

float wxLU3DVector::GetDistance(const wxLU3DVector& v) const
{
    return (*this - v).GetLength();
}

float wxLU3DVector::GetDistance2(const wxLU3DVector& v) const
{
    // Saves the square root, which is enough for comparing distances with each other.
    return (*this - v).GetLength2();
}

wxLU3DVector& wxLU3DVector::X(float x)
{
    m_v[0] = x;
    return *this;
}

wxLU3DVector& wxLU3DVector::Y(float y)
{
    m_v[1] = y;
    return *this;
}

wxLU3DVector& wxLU3DVector::Z(float z)
{
    m_v[2] = z;
    return *this;
}

wxLU3DVector& wxLU3DVector::W(float w)
{
    m_v[3] = w;
    return *this;
}

void wxLU3DVector::SetValue(float x, float y, float z, float w)
{
    m_v[0] = x;
    m_v[1] = y;
    m_v[2] = z;
    m_v[3] = w;
}

wxLU3DVector& wxLU3DVector::SetMove(bool moved)
{
    m_moved = moved;
    return *this;
}

bool wxLU3DVector::IsSameAs(const wxLU3DVector& v, float tolerance) const
{
    // A NaN difference fails the test, so a vector holding NaN in x, y or z is not the same even
    // as itself; a tolerance of 0 matches nothing.
    return std::fabs(m_v[0] - v.m_v[0]) < tolerance && std::fabs(m_v[1] - v.m_v[1]) < tolerance &&
           std::fabs(m_v[2] - v.m_v[2]) < tolerance;
}

wxLU3DVector& wxLU3DVector::operator=(const wxLU3DVector& v)
{
    for (int i = 0; i < 4; ++i)
        m_v[i] = v.m_v[i];
    m_moved = v.m_moved;
    return *this;
}

wxLU3DVector wxLU3DVector::operator+() const
{
    // Not an exact copy: w goes back to 1 and the moved flag is dropped.
    return wxLU3DVector(m_v[0], m_v[1], m_v[2]);
}

wxLU3DVector wxLU3DVector::operator-() const
{
    return wxLU3DVector(-m_v[0], -m_v[1], -m_v[2]);
}

wxLU3DVector& wxLU3DVector::operator+=(const wxLU3DVector& v)
{
    // Each coordinate is read before it is written and used only once, so adding a vector to
    // itself doubles it correctly.
    m_v[0] += v.m_v[0];
    m_v[1] += v.m_v[1];
    m_v[2] += v.m_v[2];
    return *this;
}

wxLU3DVector& wxLU3DVector::operator-=(const wxLU3DVector& v)
{
    m_v[0] -= v.m_v[0];
    m_v[1] -= v.m_v[1];
    m_v[2] -= v.m_v[2];
    return *this;
}

wxLU3DVector& wxLU3DVector::operator*=(float s)
{
    m_v[0] *= s;
    m_v[1] *= s;
    m_v[2] *= s;
    return *this;
}

wxLU3DVector& wxLU3DVector::operator/=(float s)
{
    m_v[0] /= s;
    m_v[1] /= s;
    m_v[2] /= s;
    return *this;
}

wxLU3DVector wxLU3DVector::operator+(const wxLU3DVector& v) const
{
    return wxLU3DVector(m_v[0] + v.m_v[0], m_v[1] + v.m_v[1], m_v[2] + v.m_v[2]);
}

wxLU3DVector wxLU3DVector::operator-(const wxLU3DVector& v) const
{
    return wxLU3DVector(m_v[0] - v.m_v[0], m_v[1] - v.m_v[1], m_v[2] - v.m_v[2]);
}

wxLU3DVector wxLU3DVector::operator*(float s) const
{
    return wxLU3DVector(m_v[0] * s, m_v[1] * s, m_v[2] * s);
}

wxLU3DVector wxLU3DVector::operator/(float s) const
{
    return wxLU3DVector(m_v[0] / s, m_v[1] / s, m_v[2] / s);
}

float wxLU3DVector::operator*(const wxLU3DVector& v) const
{
    return m_v[0] * v.m_v[0] + m_v[1] * v.m_v[1] + m_v[2] * v.m_v[2];
}

wxLU3DVector wxLU3DVector::operator^(const wxLU3DVector& v) const
{
    // The order of the operands sets the sign: (1, 0, 0) ^ (0, 1, 0) is (0, 0, 1), and swapping
    // them gives (0, 0, -1).
    return wxLU3DVector(m_v[1] * v.m_v[2] - m_v[2] * v.m_v[1], m_v[2] * v.m_v[0] - m_v[0] * v.m_v[2],
                        m_v[0] * v.m_v[1] - m_v[1] * v.m_v[0]);
}

bool wxLU3DVector::operator==(const wxLU3DVector& v) const
{
    return IsSameAs(v, kEqualTolerance);
}

bool wxLU3DVector::operator!=(const wxLU3DVector& v) const
{
    // Not the negation of ==: with a NaN in one coordinate and the others close, both operators
    // return false.
    return std::fabs(m_v[0] - v.m_v[0]) > kEqualTolerance || std::fabs(m_v[1] - v.m_v[1]) > kEqualTolerance ||
           std::fabs(m_v[2] - v.m_v[2]) > kEqualTolerance;
}

wxLU3DVector operator*(float s, const wxLU3DVector& v)
{
    // Goes through the public accessors because a free function cannot reach the stored array.
    return wxLU3DVector(s * v.X(), s * v.Y(), s * v.Z());
}
