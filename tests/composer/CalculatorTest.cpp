// Shape calculators: outline points of regular polygons, stars and ovals worked out by hand,
// mitred offsets, and what they make of pencil strokes and of damaged item values.

#include "composer/Calculators.h"

#include "composer/BuildContext.h"
#include "model/units/LuMoveUnit.h"
#include "support/ItemKit.h"

#include "ComposerItems.h"
#include "ComposerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calculator_test {

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::PointsNear;
using quillo_test::ShapeItem;

namespace {

const CInfo kInfo(nullptr, nullptr, nullptr, 0, 1, true);

std::vector<CPointF> Outline(const CCalculatorBase& calculator, bool inner = false)
{
    std::vector<CPointF> points;
    for (int i = 0; i < calculator.GetNofPoints(); ++i)
        points.push_back(calculator.GetPoint(i, inner));
    return points;
}

}  // namespace

TEST(CRegPolygonCalculator, FitsTheApexesToTheItemsBox)
{
    // Four apexes at 100 × 50: the core points (0, −1), (1, 0), (0, 1), (−1, 0) already fill
    // the square, so they are only scaled by the half size.
    auto item = ShapeItem<CLuRegPolygonItem>(100, 50);
    item->Set(ip_ApexCount, 4);
    CRegPolygonCalculator calculator;
    calculator.Init(&kInfo, item, 0);
    EXPECT_TRUE(PointsNear({{0, -25}, {50, 0}, {0, 25}, {-50, 0}}, Outline(calculator), 1e-9));

    // A triangle's core box runs from y −1 to 0.5 and x ±√3/2: stretched to the full box its
    // apex touches the top edge and its base the bottom one; the core centre (0, 0) lands at
    // (0, 0.25 × 4/3 × 50).
    item->Set(ip_SizeF_Y, 100.0);
    item->Set(ip_ApexCount, 3);
    calculator.Init(&kInfo, item, 0);
    EXPECT_TRUE(PointsNear({{0, -50}, {50, 50}, {-50, 50}}, Outline(calculator), 1e-9));
    EXPECT_TRUE(PointsNear({{0, 50.0 / 3}}, {calculator.GetCenter()}, 1e-9));

    // Placement: translation and rotation stay out of the points, in the shape matrix.
    item->Set(ip_PositionF_X, 30.0);
    item->Set(ip_Rotation, 90.0);
    calculator.Init(&kInfo, item, 0);
    EXPECT_TRUE(PointsNear({{30, 10}}, {calculator.GetShapeMatrix() * CPointF(10, 0)}, 1e-9));
}

TEST(CRegPolygonCalculator, OffsetsMoveCornersAlongTheirMitre)
{
    // A diamond of 100 × 100 has right-angled corners: an offset of 5 moves the right corner
    // (50, 0) by 5 / sin 45° = 5√2.
    auto item = ShapeItem<CLuRegPolygonItem>(100, 100);
    item->Set(ip_ApexCount, 4);
    CRegPolygonCalculator calculator;
    calculator.Init(&kInfo, item, 5);
    const double m = 5 * std::sqrt(2.0);
    EXPECT_TRUE(PointsNear({{50 + m, 0}}, {calculator.GetPoint(1, false)}, 1e-9));
    EXPECT_TRUE(PointsNear({{50 + m, 0}}, {calculator.GetPoint(1)}, 1e-9));
    EXPECT_TRUE(PointsNear({{50 - m, 0}}, {calculator.GetPoint(1, true)}, 1e-9));
    // Indices wrap: −1 is the last corner, 4 the first.
    EXPECT_TRUE(PointsNear({{-50 - m, 0}, {0, -50 - m}}, {calculator.GetPoint(-1), calculator.GetPoint(4)}, 1e-9));
}

TEST(CStarPolygonCalculator, AlternatesApexesAndDentsAndClosesTheFan)
{
    auto item = ShapeItem<CLuStarPolygonItem>(100, 100);
    item->Set(ip_ApexCount, 5);
    item->Set(ip_StarDent, 0.0);

    CStarPolygonEdgeCalculator edge;
    edge.Init(&kInfo, item, 0);
    EXPECT_EQ(10, edge.GetNofPoints());
    // Dent 0: each dent is the midpoint of the pentagon's side, radius cos 36°.
    EXPECT_DOUBLE_EQ(std::cos(M_PI / 5), edge.GetDentRadius());
    const CPointF a0 = edge.GetPoint(0), d1 = edge.GetPoint(1), a2 = edge.GetPoint(2);
    EXPECT_TRUE(PointsNear({(a0 + a2) * 0.5}, {d1}, 1e-9));

    item->Set(ip_StarDent, 0.99);
    edge.Init(&kInfo, item, 0);
    EXPECT_NEAR(0.01 * std::cos(M_PI / 5), edge.GetDentRadius(), 1e-12);

    // The fan: the centre, then dent 1 round to dent 11 = dent 1 again: 12 points.
    CStarPolygonFillCalculator fill;
    fill.Init(&kInfo, item, 0);
    const auto points = Outline(fill);
    ASSERT_EQ(12u, points.size());
    EXPECT_TRUE(PointsNear({fill.GetCenter()}, {points[0]}, 1e-9));
    EXPECT_TRUE(PointsNear({points[1]}, {points[11]}, 1e-9));
    EXPECT_TRUE(PointsNear({edge.GetPoint(2)}, {points[2]}, 1e-9));
}

TEST(COvalCalculator, SpacesNinetyPointsAndNeverCrossesTheAxesInward)
{
    auto item = ShapeItem<CLuOvalItem>(200, 100);
    COvalCalculator calculator;
    calculator.Init(&kInfo, item, 0);
    ASSERT_EQ(90, calculator.GetNofPoints());
    EXPECT_EQ(CPointF(0, 0), calculator.GetCenter());
    // Point 22: t = 88°, spacing (100 − 50) / 200 = 0.25, θ = t − 0.25 sin 176° (radians)
    // ≈ 87.0°: (100 cos θ, 50 sin θ) ≈ (5.23, 49.93).
    EXPECT_TRUE(PointsNear({{100, 0}, {5.2322, 49.9315}}, {calculator.GetPoint(0), calculator.GetPoint(22)}, 1e-4));

    // An inward offset of 60 acts as 50, the shorter semi-axis: the inner points reach the
    // centre at the ends of the short axis and never pass it.
    calculator.Init(&kInfo, item, 60);
    EXPECT_TRUE(PointsNear({{50, 0}, {160, 0}}, {calculator.GetPoint(0, true), calculator.GetPoint(0, false)}, 1e-9));
    for (int i = 0; i < 90; ++i) {
        const CPointF inner = calculator.GetPoint(i, true);
        const CPointF outer = calculator.GetPoint(i, false);
        EXPECT_GE(inner.x * outer.x, 0) << i;
        EXPECT_GE(inner.y * outer.y, 0) << i;
    }

    // With a shear, the points come back unsheared: the shape matrix shears them again onto
    // the sheared ellipse, whose top still lies at height 50.
    item->Set(ip_Shearing, 30.0);
    calculator.Init(&kInfo, item, 0);
    double top = 0;
    for (const CPointF& p : Outline(calculator))
        top = std::max(top, std::fabs((calculator.GetShapeMatrix() * p).y));
    EXPECT_NEAR(50, top, 0.1);
}

TEST(CPencilCalculator, AStraightStrokeWithNoHeightStillHasAFiniteMatrix)
{
    // A horizontal stroke read from a file with height 0 (the store itself keeps sizes at 1 or
    // more), half way to a key 200 × 1: 150 × 0.5 now, against a stored 100 × 0.
    auto item = quillo_test::TDamagedItem<CLuPencilItem>::New(CSizeF(100, 0));
    item->Set(ip_LifeTime, 10);
    quillo_test::InsertMove(*item, 0, 1, 2, 200.0, 1.0);

    const CInfo halfWay(nullptr, nullptr, nullptr, 1, 1, true);
    CPencilCalculator calculator;
    for (const CInfo* info : {&kInfo, &halfWay}) {
        calculator.Init(info, item, 0);
        EXPECT_TRUE(calculator.IsFinite());
        EXPECT_TRUE(IsFinite(calculator.GetCenter()));
    }
    // The width ratio 1.5 applies; the height, with nothing stored to compare, stays.
    EXPECT_TRUE(PointsNear({{15, 7}}, {calculator.GetShapeMatrix() * CPointF(10, 7)}, 1e-9));

    // A flipped stroke stays flipped while it is being resized.
    auto flipped = ShapeItem<CLuPencilItem>(100, 20);
    flipped->Set(ip_LifeTime, 10);
    flipped->SetFlip(true);
    quillo_test::InsertMove(*flipped, 0, 1, 2, 200.0, 20.0)->SetFlip(true);
    calculator.Init(&kInfo, flipped, 0);
    EXPECT_TRUE(PointsNear({{10, -7}}, {calculator.GetShapeMatrix() * CPointF(10, 7)}, 1e-9));
    calculator.Init(&halfWay, flipped, 0);
    EXPECT_TRUE(PointsNear({{15, -7}}, {calculator.GetShapeMatrix() * CPointF(10, 7)}, 1e-9));
}

TEST(CCalculator, DamagedItemValuesAreReportedNotTurnedIntoPoints)
{
    for (const auto& c : quillo_test::DamagedValues()) {
        SCOPED_TRACE(c.what);
        COvalCalculator oval;
        oval.Init(&kInfo, quillo_test::TDamagedItem<CLuOvalItem>::New(c.size, c.rotation, c.shear), 2);
        EXPECT_FALSE(oval.IsFinite());
        CStarPolygonEdgeCalculator star;
        star.Init(&kInfo, quillo_test::TDamagedItem<CLuStarPolygonItem>::New(c.size, c.rotation, c.shear), 2);
        EXPECT_FALSE(star.IsFinite());
    }
    COvalCalculator fine;
    fine.Init(&kInfo, quillo_test::TDamagedItem<CLuOvalItem>::New(CSizeF(100, 50)), 2);
    EXPECT_TRUE(fine.IsFinite());

    // An apex count read as 0 gives a one-point polygon, not a failure.
    CRegPolygonCalculator single;
    single.Init(&kInfo, quillo_test::CRawApexPolygon::New(0), 2);
    EXPECT_EQ(1, single.GetNofPoints());
    EXPECT_TRUE(single.IsFinite());
    EXPECT_TRUE(IsFinite(single.GetPoint(0, true)));
}

}  // namespace calculator_test
