// The 4×4 matrices of the 3D engine: column-major storage, products that apply the right operand
// first, right-handed rotations, inverses and transposes.

#include "render3d/LU3DMatrix.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lu3_d_matrix_test {

namespace {

const float kPi = 3.14159265358979f;

// A[r][c] = 4c + r: every element tells its place.
const wxLU3DMatrix kCounting(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

wxLU3DMatrix Translation(float x, float y, float z)
{
    wxLU3DMatrix m;
    m.LoadTranslate(wxLU3DVector(x, y, z, 1));
    return m;
}

wxLU3DMatrix Rotation(float angle, const wxLU3DVector& axis)
{
    wxLU3DMatrix m;
    m.LoadRotate(angle, axis);
    return m;
}

wxLU3DMatrix Scale(float x, float y, float z)
{
    wxLU3DMatrix m;
    m.LoadScale(wxLU3DVector(x, y, z, 1));
    return m;
}

}  // namespace

// The storage is what glLoadMatrixf takes: column after column.
TEST(LU3DMatrix, StorageIsColumnMajor)
{
    for (unsigned int c = 0; c < 4; ++c)
        for (unsigned int r = 0; r < 4; ++r)
            EXPECT_EQ(kCounting(c, r), 4 * c + r);  // operator()(column, row)

    wxLU3DVector v(-1, -1, -1, -1);
    kCounting.GetColumn(1, v);
    EXPECT_TRUE(VectorNear(v, wxLU3DVector(4, 5, 6, 7), 0));
    kCounting.GetRow(1, v);
    EXPECT_TRUE(VectorNear(v, wxLU3DVector(1, 5, 9, 13), 0));
    kCounting.GetDiagonal(v);
    EXPECT_TRUE(VectorNear(v, wxLU3DVector(0, 5, 10, 15), 0));

    // the translation of an affine transform sits in m[12..14]
    const wxLU3DMatrix t = Translation(5, 6, 7);
    EXPECT_EQ(t.GetPointer()[12], 5);
    EXPECT_EQ(t.GetPointer()[13], 6);
    EXPECT_EQ(t.GetPointer()[14], 7);
    EXPECT_TRUE(VectorNear(t * wxLU3DVector(1, 1, 1, 1), wxLU3DVector(6, 7, 8, 1), 0));

    wxLU3DMatrix w;
    w.LoadTranslate(wxLU3DVector(5, 6, 7, 2));
    EXPECT_EQ(w.GetPointer()[15], 2);
    w.LoadScale(wxLU3DVector(2, 3, 4, 5));
    EXPECT_TRUE(MatrixNear(w, wxLU3DMatrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5), 0));

    wxLU3DMatrix rows;
    rows.SetRow(2, wxLU3DVector(1, 2, 3, 4));
    rows.SetColumn(0, wxLU3DVector(5, 6, 7, 8));
    EXPECT_TRUE(MatrixNear(rows, wxLU3DMatrix(5, 6, 7, 8, 0, 1, 2, 0, 0, 0, 3, 0, 0, 0, 4, 1), 0));
    rows.SetDiagonal(wxLU3DVector(9, 9, 9, 9));
    EXPECT_TRUE(MatrixNear(rows, wxLU3DMatrix(9, 6, 7, 8, 0, 9, 2, 0, 0, 0, 9, 0, 0, 0, 4, 9), 0));
    rows.SetValue(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_TRUE(MatrixNear(rows, kCounting, 0));
}

TEST(LU3DMatrix, IndicesPastThreeTouchNothing)
{
    wxLU3DVector v(1, 2, 3, 4);
    kCounting.GetColumn(4, v);
    kCounting.GetRow(7, v);
    EXPECT_TRUE(VectorNear(v, wxLU3DVector(1, 2, 3, 4), 0));

    wxLU3DMatrix m = kCounting;
    m.SetColumn(4, v);
    m.SetRow(9, v);
    EXPECT_TRUE(MatrixNear(m, kCounting, 0));

    EXPECT_EQ(kCounting(4, 0), 0);
    EXPECT_EQ(kCounting(0, 4), 0);
    // a stray write lands outside the matrix (m[0] in particular keeps its value)
    m(4, 0) = 99;
    m(1, 5) = 98;
    EXPECT_TRUE(MatrixNear(m, kCounting, 0));
    EXPECT_EQ(m(0, 9), 0);
    m(2, 1) = 42;
    EXPECT_EQ(m.GetPointer()[9], 42);
}

TEST(LU3DMatrix, ConstructionFromAFloatArray)
{
    const float values[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    EXPECT_TRUE(MatrixNear(wxLU3DMatrix(values, 20), kCounting, 0));  // at most 16 are read
    EXPECT_TRUE(MatrixNear(wxLU3DMatrix(values, 16), kCounting, 0));
    // the elements not given keep the identity's values
    EXPECT_TRUE(MatrixNear(wxLU3DMatrix(values, 6), wxLU3DMatrix(0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 0));
    EXPECT_TRUE(wxLU3DMatrix(values, 0).IsIdentity());
    EXPECT_TRUE(wxLU3DMatrix(nullptr, 16).IsIdentity());
    EXPECT_TRUE(wxLU3DMatrix().IsIdentity());
}

// A·B applies B first. Worked by hand: B swaps columns 0 and 3 when it acts on the right and
// rows 0 and 3 when it acts on the left.
TEST(LU3DMatrix, ProductAppliesTheRightOperandFirst)
{
    const wxLU3DMatrix swap03(0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0);
    EXPECT_TRUE(MatrixNear(kCounting * swap03, wxLU3DMatrix(12, 13, 14, 15, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3), 0));
    EXPECT_TRUE(MatrixNear(swap03 * kCounting, wxLU3DMatrix(3, 1, 2, 0, 7, 5, 6, 4, 11, 9, 10, 8, 15, 13, 14, 12), 0));

    // translate after scaling, or scale after translating
    const wxLU3DMatrix t = Translation(1, 2, 3);
    const wxLU3DMatrix s = Scale(2, 3, 4);
    EXPECT_TRUE(MatrixNear(t * s, wxLU3DMatrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1), 0));
    EXPECT_TRUE(MatrixNear(s * t, wxLU3DMatrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1), 0));

    // (T·R)·v turns v first, then moves it
    const wxLU3DMatrix r = Rotation(kPi / 2, wxLU3DVector(0, 0, 1));
    EXPECT_TRUE(VectorNear((t * r) * wxLU3DVector(1, 0, 0, 1), wxLU3DVector(1, 3, 3, 1), 1e-6));
    EXPECT_TRUE(VectorNear((r * t) * wxLU3DVector(1, 0, 0, 1), wxLU3DVector(-2, 2, 3, 1), 1e-6));

    wxLU3DMatrix m = t;
    m *= r;
    EXPECT_TRUE(MatrixNear(m, t * r, 0));
    m = kCounting;
    m *= m;  // the operand may be the matrix itself
    EXPECT_TRUE(MatrixNear(m, kCounting * wxLU3DMatrix(kCounting), 0));
}

// M·v takes all four components: the bottom row and w count.
TEST(LU3DMatrix, VectorProductUsesEveryElement)
{
    wxLU3DVector moved(1, 1, 1, 1);
    moved.SetMove(true);
    const wxLU3DVector all = kCounting * moved;
    EXPECT_TRUE(VectorNear(all, wxLU3DVector(24, 28, 32, 36), 0));  // row r: 24 + 4r
    EXPECT_FALSE(all.IsMove());
    EXPECT_TRUE(VectorNear(kCounting * wxLU3DVector(1, 0, 0, 0), wxLU3DVector(0, 1, 2, 3), 0));
    EXPECT_TRUE(VectorNear(kCounting * wxLU3DVector(0, 0, 0, 2), wxLU3DVector(24, 26, 28, 30), 0));

    // a colour matrix scaling alpha alone
    EXPECT_TRUE(VectorNear(wxLU3DMatrix::AlphaChanger(0.5f) * wxLU3DVector(0.2f, 0.4f, 0.6f, 0.8f),
                           wxLU3DVector(0.2f, 0.4f, 0.6f, 0.4f), 0));
}

TEST(LU3DMatrix, RotationFollowsTheRightHandAboutItsAxis)
{
    struct Case {
        float angle;
        wxLU3DVector axis;
        wxLU3DVector in;
        wxLU3DVector out;
    };
    const Case cases[] = {
        {kPi / 2, wxLU3DVector(0, 0, 1), wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0)},
        {kPi / 2, wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0), wxLU3DVector(0, 0, 1)},
        {kPi / 2, wxLU3DVector(0, 1, 0), wxLU3DVector(0, 0, 1), wxLU3DVector(1, 0, 0)},
        {kPi / 2, wxLU3DVector(0, 0, 5), wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0)},  // any length
        {-kPi / 2, wxLU3DVector(0, 0, 1), wxLU3DVector(1, 0, 0), wxLU3DVector(0, -1, 0)},
        {kPi, wxLU3DVector(1, 1, 0), wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0)},
        {2 * kPi / 3, wxLU3DVector(1, 1, 1), wxLU3DVector(1, 0, 0), wxLU3DVector(0, 1, 0)},
        {0.3f, wxLU3DVector(2, -1, 0.5f), wxLU3DVector(2, -1, 0.5f, 3), wxLU3DVector(2, -1, 0.5f, 3)},  // on the axis
    };
    for (const Case& c : cases) {
        const wxLU3DMatrix r = Rotation(c.angle, c.axis);
        EXPECT_TRUE(VectorNear(r * c.in, c.out, 2e-6)) << c.angle << " about " << c.axis;
        wxLU3DVector edge;
        r.GetRow(3, edge);
        EXPECT_TRUE(VectorNear(edge, wxLU3DVector(0, 0, 0, 1), 0));
        r.GetColumn(3, edge);
        EXPECT_TRUE(VectorNear(edge, wxLU3DVector(0, 0, 0, 1), 0));
    }

    // the elements glRotate builds about z
    const float a = 0.4f;
    EXPECT_TRUE(MatrixNear(
        Rotation(a, wxLU3DVector(0, 0, 1)),
        wxLU3DMatrix(std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 1e-7));
    // no axis: the cosine on the diagonal and nothing else
    const float c = std::cos(a);
    EXPECT_TRUE(MatrixNear(Rotation(a, wxLU3DVector(0, 0, 0)),
                           wxLU3DMatrix(c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1), 0));
}

TEST(LU3DMatrix, InverseUndoesTheMatrixWhateverItsPivots)
{
    const wxLU3DMatrix cases[] = {
        Translation(3, -4, 5),
        Rotation(0.7f, wxLU3DVector(1, 2, 3)) * Translation(10, 20, -30),
        Scale(2, 0.5f, -4),
        // zeros on the diagonal: the pivots must move
        wxLU3DMatrix(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1),
        wxLU3DMatrix(0, 0, 0, 2, 0, 0, 3, 0, 0, 5, 0, 0, 7, 0, 0, 0),
        // dense, with a bottom row of its own
        wxLU3DMatrix(2, 1, 0, 1, 1, 3, 1, 0, 0, 1, 4, 1, 1, 0, 1, 5),
        // a perspective projection: bottom row (0, 0, -1, 0)
        wxLU3DMatrix(1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.2f, -1, 0, 0, -2.2f, 0),
    };
    for (const wxLU3DMatrix& m : cases) {
        wxLU3DMatrix inverse;
        m.GetInverse(inverse);
        EXPECT_TRUE(MatrixNear(m * inverse, wxLU3DMatrix(), 1e-5)) << m;
        EXPECT_TRUE(MatrixNear(inverse * m, wxLU3DMatrix(), 1e-5)) << m;

        wxLU3DMatrix inPlace = m;
        inPlace.GetInverse(inPlace);
        EXPECT_TRUE(MatrixNear(inPlace, inverse, 0));
    }

    // worked by hand
    wxLU3DMatrix inverse;
    Translation(3, -4, 5).GetInverse(inverse);
    EXPECT_TRUE(MatrixNear(inverse, Translation(-3, 4, -5), 0));
    Scale(2, 0.5f, -4).GetInverse(inverse);
    EXPECT_TRUE(MatrixNear(inverse, Scale(0.5f, 2, -0.25f), 0));
    wxLU3DMatrix(0, 0, 0, 2, 0, 0, 3, 0, 0, 5, 0, 0, 7, 0, 0, 0).GetInverse(inverse);
    EXPECT_TRUE(
        MatrixNear(inverse, wxLU3DMatrix(0, 0, 0, 1 / 7.0f, 0, 0, 0.2f, 0, 0, 1 / 3.0f, 0, 0, 0.5f, 0, 0, 0), 1e-7));

    // nothing detects a singular matrix: the result is not finite
    wxLU3DMatrix::Zero().GetInverse(inverse);
    bool finite = true;
    for (int k = 0; k < 16; ++k)
        finite = finite && std::isfinite(inverse.GetPointer()[k]);
    EXPECT_FALSE(finite);
}

TEST(LU3DMatrix, QuickInverseOfTurnsMirrorsAndMoves)
{
    const wxLU3DMatrix mirrorY(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1);
    const wxLU3DMatrix cases[] = {
        Translation(100, 50, -16383.5f),
        Rotation(1.1f, wxLU3DVector(-1, 2, 0.5f)) * Translation(1, 2, 3),
        Translation(7, 8, 9) * Rotation(-2, wxLU3DVector(0, 1, 1)) * mirrorY,
    };
    for (const wxLU3DMatrix& m : cases) {
        wxLU3DMatrix quick;
        m.GetInverseQ(quick);
        wxLU3DMatrix full;
        m.GetInverse(full);
        EXPECT_TRUE(MatrixNear(quick, full, 1e-3)) << m;  // translations of 16383 carry 1e-3
        EXPECT_TRUE(MatrixNear(m * quick, wxLU3DMatrix(), 2e-3)) << m;

        wxLU3DMatrix inPlace = m;
        inPlace.GetInverseQ(inPlace);
        EXPECT_TRUE(MatrixNear(inPlace, quick, 0));
    }

    // the bottom row of out is not written
    wxLU3DMatrix out = kCounting;
    Translation(1, 2, 3).GetInverseQ(out);
    EXPECT_TRUE(MatrixNear(out, wxLU3DMatrix(1, 0, 0, 3, 0, 1, 0, 7, 0, 0, 1, 11, -1, -2, -3, 15), 0));
}

TEST(LU3DMatrix, TransposeAndScale)
{
    wxLU3DMatrix t;
    kCounting.GetTranspose(t);
    EXPECT_TRUE(MatrixNear(t, wxLU3DMatrix(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15), 0));
    t.GetTranspose(t);
    EXPECT_TRUE(MatrixNear(t, kCounting, 0));

    wxLU3DVector scale(0, 0, 0, 9);
    (Rotation(0.8f, wxLU3DVector(1, 1, 0)) * Scale(2, 3, 4)).GetScale(scale);
    EXPECT_TRUE(VectorNear(scale, wxLU3DVector(2, 3, 4, 9), 1e-6));  // w left as it was
}

TEST(LU3DMatrix, EqualityToleranceIdentityAndSharedConstants)
{
    struct Case {
        float difference;
        bool equal;
        bool unequal;
    };
    const Case cases[] = {{0.5e-5f, true, false}, {2e-5f, false, true}, {1e-5f, false, false}};
    for (const Case& c : cases) {
        for (int k : {1, 7, 12}) {  // zeros of the identity, so the difference is exact
            wxLU3DMatrix m;
            m.GetPointer()[k] = c.difference;
            EXPECT_EQ(m == wxLU3DMatrix(), c.equal) << c.difference << " at " << k;
            EXPECT_EQ(m != wxLU3DMatrix(), c.unequal) << c.difference << " at " << k;
            EXPECT_EQ(m.IsIdentity(), c.equal) << c.difference << " at " << k;
        }
    }
    wxLU3DMatrix near = kCounting;
    near(3, 3) += 0.4f;
    EXPECT_TRUE(kCounting.IsSameAs(near, 0.5f));
    near(0, 0) -= 0.6f;
    EXPECT_FALSE(kCounting.IsSameAs(near, 0.5f));

    // the shared constants hand out copies
    wxLU3DMatrix ident = wxLU3DMatrix::Ident();
    ident.GetPointer()[0] = 5;
    wxLU3DMatrix zero = wxLU3DMatrix::Zero();
    zero.GetPointer()[0] = 5;
    EXPECT_TRUE(wxLU3DMatrix::Ident().IsIdentity());
    EXPECT_TRUE(MatrixNear(wxLU3DMatrix::Zero(), wxLU3DMatrix(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0));
    EXPECT_TRUE(MatrixNear(*kCounting.Copy(), kCounting, 0));
}

}  // namespace lu3_d_matrix_test
