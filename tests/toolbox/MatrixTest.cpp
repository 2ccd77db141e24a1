// 2D matrices and their factors: the order of transforms, products, inverses and the singular case,
// factor round trips with mirrors, and the rectangle fitter.

#include "toolbox/Matrix.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <type_traits>

using namespace luwx::geom;

// Compile-time check that the type has no non-static data members, so adding one stops the build
// here.
static_assert(std::is_empty_v<C2DMatrixTypeKeeper>);
// Both types can be copied as raw bytes; a user-written copy constructor or destructor in either
// would break this.
static_assert(std::is_trivially_copyable_v<C2DMatrix> && std::is_trivially_copyable_v<CMatrixFactor>);

namespace {

::testing::AssertionResult MatrixNear(const C2DMatrix& a, const C2DMatrix& b, double tolerance)
{
    // The test is written as not (difference <= tolerance) so that a NaN entry fails instead of
    // slipping through. A tolerance of 0 asks for equal entries.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(a.at(r, c) - b.at(r, c)) <= tolerance))
                return ::testing::AssertionFailure()
                       << "entry (" << r << ", " << c << "): " << a.at(r, c) << " vs " << b.at(r, c);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PointNear(const CPointF& a, const CPointF& b, double tolerance = 1e-12)
{
    // A NaN coordinate makes the comparison false and so ends in the failure below.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult FactorNear(const CMatrixFactorBase& a, const CMatrixFactorBase& b, double tolerance)
{
    // The order here gives the field number in the failure message: 2 is the rotation, 5 the
    // shear. Angles are compared as plain numbers, so pi and -pi count as different.
    const double da[] = {a.transX, a.transY, a.rotation, a.scaleX, a.scaleY, a.shear};
    const double db[] = {b.transX, b.transY, b.rotation, b.scaleX, b.scaleY, b.shear};
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(da[i] - db[i]) <= tolerance))
            return ::testing::AssertionFailure() << "field " << i << ": " << da[i] << " vs " << db[i];
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(C2DMatrix, TransformCallsApplyInCallOrder)
{
    // translated first, then turned a quarter about the origin
    const C2DMatrix m = C2DMatrix().Translate(5, 0).Rotate(M_PI / 2);
    // (1, 0) moves to (6, 0), and the quarter turn carries that to (0, 6). Turning first would
    // give (5, 1).
    EXPECT_TRUE(PointNear(m * CPointF(1, 0), CPointF(0, 6)));

    // scaled, sheared, turned, moved
    const C2DMatrix chain = C2DMatrix().Scale(2, 3).Shear(M_PI / 4).Rotate(M_PI).Translate(CPointF(10, 20));
    // (1, 1) -> scale (2, 3) -> shear x -= y: (-1, 3) -> half turn (1, -3) -> (11, 17)
    EXPECT_TRUE(PointNear(chain * CPointF(1, 1), CPointF(11, 17)));
    EXPECT_TRUE(PointNear(C2DMatrix().Scale(CSizeF(-1, 4)) * CPointF(3, 1), CPointF(-3, 4)));
}

TEST(C2DMatrix, ProductAppliesTheRightOperandFirst)
{
    const C2DMatrix translation = C2DMatrix().Translate(5, 0);
    const C2DMatrix rotation = C2DMatrix().Rotate(M_PI / 2);

    // Multiplying on the right puts the new operand nearest the point: (1, 0) turns to (0, 1),
    // then moves to (5, 1).
    C2DMatrix m;
    m *= translation;
    m *= rotation;  // so the rotation acts first
    EXPECT_TRUE(PointNear(m * CPointF(1, 0), CPointF(5, 1)));
    EXPECT_TRUE(MatrixNear(translation * rotation, m, 0));

    C2DMatrix l = translation;
    l.lmul(rotation);  // the rotation acts after the translation
    EXPECT_TRUE(PointNear(l * CPointF(1, 0), CPointF(0, 6)));
    // With a tolerance of 0, lmul and the chained Rotate must agree in each entry, not just up to
    // rounding.
    EXPECT_TRUE(MatrixNear(l, C2DMatrix(translation).Rotate(M_PI / 2), 0));

    // the product uses every entry, the bottom rows included; a point ignores the bottom row
    const C2DMatrix a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const C2DMatrix b(9, 8, 7, 6, 5, 4, 3, 2, 1);
    // The top left entry is 1*9 + 2*6 + 3*3 = 30, and the bottom left 7*9 + 8*6 + 9*3 = 138.
    EXPECT_TRUE(MatrixNear(a * b, C2DMatrix(30, 24, 18, 84, 69, 54, 138, 114, 90), 0));
    // 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15; there is no division by the bottom row's 24.
    EXPECT_TRUE(PointNear(a * CPointF(1, 1), CPointF(6, 15)));

    // Small whole numbers are exact in float, so widening them to double loses nothing and the
    // comparison can be exact.
    const float rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    EXPECT_TRUE(MatrixNear(C2DMatrix(rows), a, 0));
}

TEST(C2DMatrix, RotationAndShearDirections)
{
    // a positive rotation turns the x axis towards the y axis
    EXPECT_TRUE(PointNear(C2DMatrix().Rotate(M_PI / 2) * CPointF(1, 0), CPointF(0, 1)));
    // shear by a: x shifts by -tan(a) per unit of y
    EXPECT_TRUE(PointNear(C2DMatrix().Shear(M_PI / 4) * CPointF(0, 1), CPointF(-1, 1)));

    struct Case {
        double angle, k;
    };
    // The factor is -tan(angle), held to a magnitude of 1e6 near a quarter turn, where the tangent
    // of the rounded angle is huge. The sign must survive the limit: -pi/2 has a negative tangent
    // and gives +1e6.
    const Case cases[] = {
        {M_PI / 2, -1e6},      // cos and sin both positive
        {-M_PI / 2, 1e6},      // cos positive, sin negative
        {3 * M_PI / 2, -1e6},  // both negative
        {M_PI / 6, -std::tan(M_PI / 6)},
        {0, 0},
    };
    for (const auto& c : cases) {
        const C2DMatrix m = C2DMatrix().Shear(c.angle);
        EXPECT_DOUBLE_EQ(m.at(0, 1), c.k) << c.angle;
        EXPECT_TRUE(MatrixNear(m, C2DMatrix(1, c.k, 0, 0, 1, 0), 0)) << c.angle;
    }
}

TEST(C2DMatrix, InverseAndTheSingularCase)
{
    const C2DMatrix m = C2DMatrix().Scale(2, -0.5).Shear(0.3).Rotate(1.1).Translate(7, -3);
    // Only the scales count: 2 * -0.5 = -1. Shear and rotation have determinant 1, and the
    // translation plays no part.
    EXPECT_NEAR(m.Det(), -1, 1e-12);
    EXPECT_TRUE(MatrixNear(m * m.Inv2(), C2DMatrix(), 1e-12));
    EXPECT_TRUE(MatrixNear(m.Inv2() * m, C2DMatrix(), 1e-12));
    // Inv inverts the linear part and leaves the translation at zero, while Inv2 also undoes the
    // translation; only Inv2 brings a moved point back.
    const C2DMatrix linearInverse = m.Inv();
    EXPECT_EQ(linearInverse.GetTrans(), CPointF(0, 0));
    EXPECT_TRUE(PointNear(m.Inv2() * (m * CPointF(3, 4)), CPointF(3, 4)));

    // 1*4 - 2*2 is exactly 0. Both inverses then give zeros instead of dividing by it, and the
    // translation (7, 9) is dropped too.
    const C2DMatrix singular(1, 2, 7, 2, 4, 9);
    EXPECT_EQ(singular.Det(), 0);
    EXPECT_TRUE(MatrixNear(singular.Inv(), C2DMatrix(0, 0, 0, 0, 0, 0), 0));
    EXPECT_TRUE(MatrixNear(singular.Inv2(), C2DMatrix(0, 0, 0, 0, 0, 0), 0));

    C2DMatrix t;
    t.SetTrans(CPointF(4, 5));
    EXPECT_EQ(t.GetTrans(), CPointF(4, 5));
    EXPECT_TRUE(MatrixNear(t, C2DMatrix().Translate(4, 5), 0));
}

TEST(CMatrixFactor, MatrixFromFactorsHasTheClosedForm)
{
    // The arguments are translation x and y, rotation, scale x and y, shear. They act on a point
    // as scale, shear, rotation, translation, which gives the products expected below; the
    // determinant is 2 * -1.5 = -3.
    const CMatrixFactorBase f(3, -4, 0.7, 2, -1.5, 0.4);
    const C2DMatrix m(f);
    const double c = std::cos(0.7), s = std::sin(0.7), k = -std::tan(0.4);
    EXPECT_TRUE(MatrixNear(m, C2DMatrix(c * 2, -1.5 * (k * c - s), 3, s * 2, -1.5 * (k * s + c), -4), 1e-14));
    EXPECT_DOUBLE_EQ(f.GetDet(), -3);
    EXPECT_TRUE(MatrixNear(C2DMatrix(CMatrixFactorBase()), C2DMatrix(), 0));
}

TEST(CMatrixFactor, RoundTripsRandomMatricesIncludingMirrors)
{
    // The fixed seed repeats the same draws from run to run, so the n in a failure's trace can be
    // found again.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> entry(-5, 5);
    int mirrored = 0;
    for (int n = 0; n < 400; ++n) {
        C2DMatrix m(entry(random), entry(random), entry(random), entry(random), entry(random), entry(random));
        // Close to singular, rounding errors are magnified and could pass the 1e-9 tolerance
        // below, so such draws are skipped.
        if (std::fabs(m.Det()) < 0.05)
            continue;
        SCOPED_TRACE(n);
        const CMatrixFactor f(m);
        // These ranges settle which factors stand for a matrix. Adding pi to the rotation and
        // negating both scales gives the same matrix, so without them the second factoring could
        // differ from the first.
        EXPECT_GE(f.scaleX, 0);
        EXPECT_LE(std::fabs(f.rotation), M_PI);
        EXPECT_LT(std::fabs(f.shear), M_PI / 2);
        EXPECT_EQ(f.GetDet() < 0, m.Det() < 0);  // a mirror shows in scale y
        mirrored += m.Det() < 0;

        const C2DMatrix rebuilt(f);
        EXPECT_TRUE(MatrixNear(rebuilt, m, 1e-9));
        const CMatrixFactor again(rebuilt);
        EXPECT_TRUE(FactorNear(again, f, 1e-9));
        EXPECT_TRUE(MatrixNear(C2DMatrix(again), m, 1e-9));
    }
    // Guards against the mirror case going untested: about half of the random matrices should have
    // a negative determinant.
    EXPECT_GT(mirrored, 100);
}

TEST(CMatrixFactor, MirrorAndSingularMatrices)
{
    // A mirror in x comes out as a half turn with scale y negative: diag(-1, -1) times diag(1, -1)
    // is diag(-1, 1). Scale x thus stays positive.
    const CMatrixFactor mirror(C2DMatrix().Scale(-1, 1));
    EXPECT_TRUE(FactorNear(mirror, CMatrixFactorBase(0, 0, M_PI, 1, -1, 0), 1e-12));
    EXPECT_TRUE(MatrixNear(C2DMatrix(mirror), C2DMatrix().Scale(-1, 1), 1e-12));

    // below the determinant threshold only the translation survives
    const C2DMatrix singulars[] = {C2DMatrix(1, 2, 7, 2, 4, 9), C2DMatrix(1e-9, 0, 7, 0, 1e-9, 9)};
    // The first determinant is exactly 0; the second is about 1e-18, not zero but treated the
    // same. Both scales come back as 0, not as the default 1.
    for (const auto& m : singulars) {
        const CMatrixFactor f(m);
        EXPECT_TRUE(FactorNear(f, CMatrixFactorBase(7, 9, 0, 0, 0, 0), 0));
    }
}

TEST(CMatrixFactor, WeightedMeanNormalisesTheWeights)
{
    const CMatrixFactorBase a(0, 10, 3, 1, 2, 0.5);
    const CMatrixFactorBase b(4, 20, -3, 3, -2, -0.5);
    // Two zero weights count as equal shares, so translation x is (0 + 4) / 2 = 2, with no
    // division by zero.
    EXPECT_TRUE(FactorNear(CMatrixFactor::WeightedMean(a, 0, b, 0), CMatrixFactorBase(2, 15, 0, 2, 0, 0), 1e-15));
    // Weights 3 and 1 become 0.75 and 0.25. The rotation is averaged as a plain number, 0.75*3 -
    // 0.25*3 = 1.5, without going the short way round the circle.
    EXPECT_TRUE(
        FactorNear(CMatrixFactor::WeightedMean(a, 3, b, 1), CMatrixFactorBase(1, 12.5, 1.5, 1.5, 1, 0.25), 1e-15));
    EXPECT_TRUE(FactorNear(CMatrixFactor::WeightedMean(a, 1, b, 0), a, 0));
    EXPECT_TRUE(
        FactorNear(CMatrixFactor::WeightedMean(a, 0.2, b, 0.8), CMatrixFactor::WeightedMean(a, 1, b, 4), 1e-15));
}

TEST(C2DMatrix, FromMappedTriangleCarriesEachCorner)
{
    // Three corners of a unit square about the origin. The fourth must land on (10 + 28 - 30, 20 +
    // 60 - 25) = (8, 55).
    const CPointF s[] = {CPointF(-0.5, -0.5), CPointF(0.5, -0.5), CPointF(0.5, 0.5)};
    const CPointF d[] = {CPointF(10, 20), CPointF(30, 25), CPointF(28, 60)};
    const C2DMatrix m = C2DMatrix::FromMappedTriangle(s[0], s[1], s[2], d[0], d[1], d[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PointNear(m * s[i], d[i], 1e-12)) << i;
    // affine: the fourth corner of the square goes to the fourth corner of the parallelogram
    EXPECT_TRUE(PointNear(m * CPointF(-0.5, 0.5), d[0] + d[2] - d[1], 1e-12));

    // a degenerate source triangle sends everything to the first target point
    const C2DMatrix flat = C2DMatrix::FromMappedTriangle(CPointF(0, 0), CPointF(1, 1), CPointF(2, 2), d[0], d[1], d[2]);
    // The source points lie on one line and span no area, so the linear part is zero and (5, -3)
    // goes to (10, 20) like any other point.
    EXPECT_TRUE(PointNear(flat * CPointF(5, -3), d[0]));
}

TEST(RectTranslator, FitsTheSourceOntoACentredTarget)
{
    const CRectF unit(-1, -1, 2, 2);
    // a negative height mirrors vertically: the origin still lands on the target's origin
    const CRectF from(10, 20, 4, -2);
    // The x scale is 2 / 4 = 0.5 and the y scale 2 / -2 = -1, so y = 20 goes to -1 and y = 18 to
    // 1.
    const C2DMatrix m = RectTranslator(from, unit);
    EXPECT_TRUE(PointNear(m * from.origin, CPointF(-1, -1)));
    EXPECT_TRUE(PointNear(m * CPointF(from.Right(), from.Bottom()), CPointF(1, 1)));
    EXPECT_TRUE(PointNear(m * from.Center(), CPointF(0, 0)));

    const CRectF shape(-3, -5, 6, 10);
    // The scales are 6 / 3 = 2 and 10 / 20 = 0.5. The source's centre (101.5, 110) must reach the
    // origin, hence the shifts -2 * 101.5 = -203 and -0.5 * 110 = -55.
    EXPECT_TRUE(MatrixNear(RectTranslator(CRectF(100, 100, 3, 20), shape), C2DMatrix(2, 0, -203, 0, 0.5, -55), 1e-12));

    // no width: that axis collapses
    const C2DMatrix flat = RectTranslator(CRectF(5, 5, 0, 4), unit);
    // Scale and shift are both 0 here, so each x lands on the target's centre line with no
    // division by the zero width; y is still fitted, 7 being the source's middle.
    EXPECT_EQ(flat.at(0, 0), 0);
    EXPECT_EQ(flat.at(0, 2), 0);
    EXPECT_TRUE(PointNear(flat * CPointF(5, 7), CPointF(0, 0)));
}
