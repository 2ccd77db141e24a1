// Edge bands, straight lines, outline polylines and selection indicators: exact point lists
// worked out by hand, and when each gives nothing.

#include "composer/PointShapes.h"

#include "composer/BuildContext.h"
#include "model/units/LuMoveUnit.h"

#include "ComposerItems.h"
#include "ComposerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace outline_test {

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using quillo_test::PointsNear;
using quillo_test::PointsOf;
using quillo_test::ShapeItem;

namespace {

const CInfo kInfo(nullptr, nullptr, nullptr, 0, 1, true);

CColour SolidColourOf(const std::shared_ptr<CPrimitive>& primitive)
{
    const auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
    EXPECT_TRUE(shape && std::dynamic_pointer_cast<CFillStyleSolid>(shape->GetFillStyle()));
    return shape ? shape->GetSolidColour() : CColour();
}

}  // namespace

TEST(CQStrip, RectangleBandRunsRoundTheBoxInInnerOuterPairs)
{
    const auto box = ShapeItem<CLuRectItem>(100, 40);
    const auto fill = CFillStyleSolid::New(CColour(1, 2, 3));
    // Half sizes (50, 20), half width 5: inner (45, 15), outer (55, 25), mirrored round the
    // corners and back to the first pair.
    const auto band = CQStrip::RectEdgeCore(box, &kInfo, 10, fill);
    EXPECT_TRUE(PointsNear(
        {{45, 15}, {55, 25}, {-45, 15}, {-55, 25}, {-45, -15}, {-55, -25}, {45, -15}, {55, -25}, {45, 15}, {55, 25}},
        PointsOf(band), 1e-12));
    EXPECT_EQ(fill, std::dynamic_pointer_cast<CBasicShape>(band)->GetFillStyle());

    // Width 50: the inner corner (25, −5) is held at 0 on y; the band fills the box.
    const auto wide = PointsOf(CQStrip::RectEdgeCore(box, &kInfo, 50, fill));
    ASSERT_EQ(10u, wide.size());
    EXPECT_EQ(CPointF(25, 0), wide[0]);
    EXPECT_EQ(CPointF(75, 45), wide[1]);

    // The item's own band: its thickness and its line colour (index 1); none for thickness 0.
    auto rect = ShapeItem<CLuRectItem>(100, 40);
    rect->InitColor(0xFF000000u, 0xFF00FF00u);
    rect->SetColorAt(0, rect->GetColorAt(2));
    rect->SetColorAt(1, rect->GetColorAt(3));
    rect->Set(ip_Thickness, 10.0);
    const auto edge = CQStrip::RectEdge(rect, &kInfo);
    EXPECT_TRUE(PointsNear(PointsOf(band), PointsOf(edge), 1e-12));
    EXPECT_EQ(CColour(0, 255, 0), SolidColourOf(edge));
    rect->Set(ip_Thickness, 0.0);
    EXPECT_FALSE(CQStrip::RectEdge(rect, &kInfo));

    // The selection band: 3 wide, black.
    const auto selected = CQStrip::SelectedIndicator(box, &kInfo);
    EXPECT_TRUE(PointsNear({{48.5, 18.5}, {51.5, 21.5}}, {PointsOf(selected)[0], PointsOf(selected)[1]}, 1e-12));
    EXPECT_EQ(CColour(0, 0, 0), SolidColourOf(selected));
}

TEST(CQStrip, BoundRectLiesJustOutsideTheNormalisedRectangle)
{
    const auto fill = CFillStyleSolid::New(CColour());
    // Given from its bottom-right corner: normalised to (10, 20) … (40, 60).
    const auto band = CQStrip::BoundRect(CRectF(40, 60, -30, -40), 2, fill);
    EXPECT_TRUE(
        PointsNear({{10, 20}, {8, 18}, {40, 20}, {42, 18}, {40, 60}, {42, 62}, {10, 60}, {8, 62}, {10, 20}, {8, 18}},
                   PointsOf(band), 1e-12));
    EXPECT_FALSE(std::dynamic_pointer_cast<CBasicShape>(band)->GetItem());
}

TEST(CQStrip, CalculatorBandsPairOuterAndInnerPointsAndClose)
{
    auto oval = ShapeItem<CLuOvalItem>(200, 100);
    oval->Set(ip_Thickness, 10.0);
    const auto points = PointsOf(CQStrip::OvalEdge(oval, &kInfo));
    ASSERT_EQ(182u, points.size());
    EXPECT_TRUE(PointsNear({{105, 0}, {95, 0}}, {points[0], points[1]}, 1e-9));
    EXPECT_TRUE(PointsNear({points[0], points[1]}, {points[180], points[181]}, 1e-9));

    auto star = ShapeItem<CLuStarPolygonItem>(100, 100);
    star->Set(ip_ApexCount, 5);
    star->Set(ip_Thickness, 4.0);
    EXPECT_EQ(22u, PointsOf(CQStrip::StarPolygonEdge(star, &kInfo)).size());

    auto diamond = ShapeItem<CLuRegPolygonItem>(100, 100);
    diamond->Set(ip_ApexCount, 4);
    diamond->Set(ip_Thickness, 10.0);
    const double m = 5 * std::sqrt(2.0);
    const auto band = PointsOf(CQStrip::RegPolygonEdge(diamond, &kInfo));
    ASSERT_EQ(10u, band.size());
    EXPECT_TRUE(
        PointsNear({{0, -50 - m}, {0, -50 + m}, {50 + m, 0}, {50 - m, 0}}, {band[0], band[1], band[2], band[3]}, 1e-9));

    for (double t : {0.0, -4.0}) {
        oval->Set(ip_Thickness, t);
        EXPECT_FALSE(CQStrip::OvalEdge(oval, &kInfo)) << t;
    }
}

TEST(CLineList, StraightLineBandCoversTheDiagonal)
{
    struct Case {
        const char* what;
        double w, h, width;
        bool flipped;
        CPointVector expected;
    };
    const Case cases[] = {
        {"vertical", 0.5, 80, 4, false, {{2.25, 40}, {2.25, -40}, {-2.25, -40}, {-2.25, 40}}},
        {"horizontal", 80, 1, 4, false, {{40, 2.5}, {-40, 2.5}, {-40, -2.5}, {40, -2.5}}},
        // k = −60/80 = −0.75, B = √(100 × 0.25 / 1.5625) = 4, C = −3.
        {"diagonal", 60, 80, 10, false, {{34, 37}, {-26, -43}, {-34, -37}, {26, 43}}},
        {"other diagonal", 60, 80, 10, true, {{34, -37}, {-26, 43}, {-34, 37}, {26, -43}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store keeps sizes at 1 or more; files need not.
        auto line = quillo_test::TDamagedItem<CLuStraightItem>::New(luwx::geom::CSizeF(c.w, c.h));
        line->SetLineFlip(c.flipped);
        const auto fill = CFillStyleSolid::New(CColour(), c.width);
        EXPECT_TRUE(PointsNear(c.expected, PointsOf(CLineList::StraightLineCore(line, &kInfo, c.width, fill)), 1e-12));
    }

    // The item's own: its line width, its colour at index 0 with that thickness.
    auto line = ShapeItem<CLuStraightItem>(60, 80);
    line->Set(ip_LineWidth, 10.0);
    const auto made = std::dynamic_pointer_cast<CBasicShape>(CLineList::StraightLine(line, &kInfo));
    ASSERT_TRUE(made);
    EXPECT_EQ(10.0, made->GetFillStyle()->GetThickness());
    EXPECT_TRUE(PointsNear({{34, 37}}, {PointsOf(made)[0]}, 1e-12));
}

TEST(CPolyLine, OutlinesLieHalfTheThicknessOutsideWithoutFill)
{
    auto rect = ShapeItem<CLuRectItem>(100, 40);
    rect->Set(ip_Thickness, 10.0);
    const auto outer = CPolyLine::RectOuter(rect, &kInfo);
    EXPECT_TRUE(PointsNear({{55, 25}, {-55, 25}, {-55, -25}, {55, -25}}, PointsOf(outer), 1e-12));
    EXPECT_FALSE(std::dynamic_pointer_cast<CBasicShape>(outer)->GetFillStyle());
    EXPECT_TRUE(
        PointsNear({{45, 15}, {-45, 15}, {-45, -15}, {45, -15}}, PointsOf(CPolyLine::RectInner(rect, &kInfo)), 1e-12));

    auto diamond = ShapeItem<CLuRegPolygonItem>(100, 100);
    diamond->Set(ip_ApexCount, 4);
    diamond->Set(ip_Thickness, 10.0);
    const double m = 50 + 5 * std::sqrt(2.0);
    EXPECT_TRUE(
        PointsNear({{0, -m}, {m, 0}, {0, m}, {-m, 0}}, PointsOf(CPolyLine::RegPolygonOuter(diamond, &kInfo)), 1e-9));

    auto oval = ShapeItem<CLuOvalItem>(200, 100);
    EXPECT_EQ(90u, PointsOf(CPolyLine::OvalOuter(oval, &kInfo)).size());
    auto star = ShapeItem<CLuStarPolygonItem>(100, 100);
    star->Set(ip_ApexCount, 5);
    EXPECT_EQ(10u, PointsOf(CPolyLine::StarPolygonOuter(star, &kInfo)).size());

    // Two points or fewer make no outline.
    EXPECT_FALSE(CPolyLine::RegPolygonOuter(quillo_test::CRawApexPolygon::New(0), &kInfo));
}

TEST(CPolyLine, SelectionIndicatorsAreBlackBoxesAndDiagonals)
{
    auto box = ShapeItem<CLuRectItem>(40, 20);
    box->Set(ip_PositionF_X, 100.0);
    const auto indicator = std::dynamic_pointer_cast<CPolyLine>(CPolyLine::SelectedIndicator(box, &kInfo));
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(PointsNear({{20, 10}, {-20, 10}, {-20, -10}, {20, -10}}, indicator->GetMainPoints(), 1e-12));
    EXPECT_EQ(CPointF(100, 0), indicator->GetMatrix() * CPointF(0, 0));
    EXPECT_EQ(CColour(0, 0, 0), indicator->GetSolidColour());
    EXPECT_TRUE(indicator->IsClosedLast());
    EXPECT_TRUE(indicator->IsStrip());
    EXPECT_TRUE(indicator->IsSmooth());

    struct Case {
        const char* what;
        double w, h;
        bool flipped;
        CPointVector expected;
    };
    const Case cases[] = {
        {"thin vertical", 0.8, 50, false, {{0, 25}, {0, -25}}},
        {"thin horizontal", 50, 0.8, false, {{25, 0}, {-25, 0}}},
        {"diagonal", 60, 80, false, {{30, 40}, {-30, -40}}},
        {"other diagonal", 60, 80, true, {{30, -40}, {-30, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = quillo_test::TDamagedItem<CLuStraightItem>::New(luwx::geom::CSizeF(c.w, c.h));
        line->SetLineFlip(c.flipped);
        const auto made = CPolyLine::SelectedIndicatorLine(line, &kInfo);
        EXPECT_TRUE(PointsNear(c.expected, PointsOf(made), 1e-12));
        EXPECT_EQ(line, made->GetItem());
        EXPECT_EQ(CColour(0, 0, 0), SolidColourOf(made));
    }

    // A motion path: the move unit's own geometry.
    auto unit = CLuMoveUnit::New();
    unit->Set(ip_SizeF_X, 10.0);
    unit->Set(ip_SizeF_Y, 6.0);
    const auto path = CPolyLine::SelectedIndicatorLine(unit, &kInfo);
    EXPECT_EQ(unit, path->GetItem());
    EXPECT_EQ(2u, PointsOf(path).size());
}

}  // namespace outline_test
