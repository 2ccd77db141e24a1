// Filled interiors: rectangle corners inside and outside the edge, point orders for strips and
// fans, the geometry gradients are laid over, recipe primitives, and damaged items that give
// no shape.

#include "composer/PointShapes.h"

#include "composer/BuildContext.h"
#include "composer/Calculators.h"
#include "model/items/LuGroupItems.h"

#include "ComposerItems.h"
#include "ComposerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace interior_test {

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::PointsNear;
using quillo_test::PointsOf;
using quillo_test::ShapeItem;

namespace {

// The root, owner and page pointers are null, so the factories called with this info have to build
// their shapes from the item alone.
const CInfo kInfo(nullptr, nullptr, nullptr, 0, 1, true);

std::shared_ptr<CLuRectItem> Rect(double w, double h, double thickness)
{
    auto rect = ShapeItem<CLuRectItem>(w, h);
    rect->Set(ip_Thickness, thickness);
    return rect;
}

// Point i is (i, 0): the order a shape takes them in reads off the x coordinates.
class CCountingCalculator : public CCalculatorBase {
public:
    // PreparePoints asks a calculator for a count, points by index and a centre, so those are what
    // this stand-alone one answers. Init does nothing, and the count comes from the constructor,
    // so a case can ask for 0 points.
    explicit CCountingCalculator(int n) : m_n(n) {}
    void Init(const CInfo*, const std::shared_ptr<CLuGeometryItem>&, double) override {}
    using CCalculatorBase::GetPoint;
    CPointF GetPoint(int index, bool) const override { return CPointF(index, 0); }
    int GetNofPoints() const override { return m_n; }
    // Deliberately off the line the points lie on. A centre worked out from the points would have
    // y = 0, so reading (7, 7) back shows that it came from the calculator.
    CPointF GetCenter() const override { return CPointF(7, 7); }

private:
    int m_n;
};

std::vector<double> Order(const CPointVector& points)
{
    std::vector<double> xs;
    for (const CPointF& p : points)
        xs.push_back(p.x);
    return xs;
}

}  // namespace

// The expected corners are in the item's own coordinates, before placement. With no shear each
// side moves by half the thickness: for 100 × 40 and thickness 10, x goes from 50 to 45 or 55 and
// y from 20 to 15 or 25. An empty list stands for a null result.
TEST(CConvexPolygon, RectangleCornersLieHalfTheThicknessInsideOrOutside)
{
    struct Case {
        const char* what;
        double w, h, t, shear;
        bool inner;
        CPointVector expected;
    };
    // In the swallowed case the half width is 4 and so is half the thickness, which leaves an
    // interior of no width and therefore no polygon. The outer outline of the same item still
    // exists: 4 + 4 = 8 across and 20 + 4 = 24 down.
    const Case cases[] = {
        {"inner", 100, 40, 10, 0, true, {{45, 15}, {-45, 15}, {-45, -15}, {45, -15}}},
        {"outer", 100, 40, 10, 0, false, {{55, 25}, {-55, 25}, {-55, -25}, {55, -25}}},
        // 10 / cos 60° × 0.5 = 10 across x: the inset doubles.
        {"inner, shear 60°", 100, 40, 10, 60, true, {{40, 15}, {-40, 15}, {-40, -15}, {40, -15}}},
        {"inner swallowed by the line", 8, 40, 8, 0, true, {}},
        {"outer of the same", 8, 40, 8, 0, false, {{8, 24}, {-8, 24}, {-8, -24}, {8, -24}}},
        {"no thickness", 100, 40, 0, 0, true, {{50, 20}, {-50, 20}, {-50, -20}, {50, -20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rect = Rect(c.w, c.h, c.t);
        rect->Set(ip_Shearing, c.shear);
        const auto polygon =
            c.inner ? CConvexPolygon::RectInner(rect, &kInfo) : CConvexPolygon::RectOuter(rect, &kInfo);
        // The null case has to leave the loop here, since there is no polygon whose points could
        // be compared.
        if (c.expected.empty()) {
            EXPECT_FALSE(polygon);
            continue;
        }
        EXPECT_TRUE(PointsNear(c.expected, PointsOf(polygon), 1e-9));
    }
}

// The order of the steps shows in the result. Turning before flipping would take (50, 20) to (−20,
// 50), then to (−20, −50), and the corner would land at (180, 50) instead of (220, 150).
TEST(CConvexPolygon, RectangleIsPlacedByFlipShearRotationAndPosition)
{
    auto rect = Rect(100, 40, 0);
    rect->Set(ip_PositionF_X, 200.0);
    rect->Set(ip_PositionF_Y, 100.0);
    rect->Set(ip_Rotation, 90.0);
    rect->SetFlip(true);
    // The matrix is read through CBasicShape. The cast gives null both for a missing polygon and
    // for a primitive of another kind, so the assertion below covers the two.
    const auto polygon = std::dynamic_pointer_cast<CBasicShape>(CConvexPolygon::RectInner(rect, &kInfo));
    ASSERT_TRUE(polygon);
    // (50, 20) flipped to (50, −20), turned a quarter to (20, 50), moved to (220, 150).
    EXPECT_TRUE(PointsNear({{220, 150}}, {polygon->GetMatrix() * CPointF(50, 20)}, 1e-9));
}

// A strip takes points alternately from the start and the end of the outline, so each new point
// lies across from the last and the triangles between them fill a convex shape. An odd count
// leaves the middle point for last, as 3 is with seven points. A fan needs the outline's own
// order, which the ordered flag keeps.
TEST(CManyPointsShape, StripPointsZigZagAcrossTheOutlineAndFanPointsRunInOrder)
{
    struct Case {
        int n;
        bool ordered;
        std::vector<double> order;
        bool made;
    };
    const Case cases[] = {
        {6, false, {0, 5, 1, 4, 2, 3}, true},
        {7, false, {0, 6, 1, 5, 2, 4, 3}, true},
        {5, true, {0, 1, 2, 3, 4}, true},
        {3, false, {0, 2, 1}, true},
        {2, false, {0, 1}, false},  // two points or fewer fill nothing
        {0, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        CQStrip strip(nullptr, nullptr);
        CCountingCalculator calculator(c.n);
        // A false result does not mean the strip was left empty: with two points the order 0, 1 is
        // still stored, and the centre is set even with none. Callers must go by the returned
        // value, not by whether points are present.
        EXPECT_EQ(c.made, strip.PreparePoints(&calculator, c.ordered));
        EXPECT_EQ(c.order, Order(strip.GetMainPoints()));
        EXPECT_EQ(CPointF(7, 7), strip.GetConcentricFillCenter());
    }
}

TEST(CManyPointsShape, GradientsAreLaidOverTheSpanAndRadiusOfThePoints)
{
    // A shape without points still answers. Its gradient span is 0 to 1 rather than 0 to 0, so the
    // span has a length, while its radius and bounds are zero.
    CConvexPolygon shape(nullptr, nullptr);
    EXPECT_EQ((std::pair<double, double>(0, 1)), shape.GetFillPoint_GradL(0));
    EXPECT_EQ(0, shape.GetCoveringRadius(CPointF(0, 0)));
    EXPECT_EQ(luwx::geom::CRectF(0, 0, 0, 0), shape.GetBoundingRect());

    // The span is the least and greatest projection of the points on the gradient's direction. At
    // 0 that is x, from −3 to 5. The bounding rectangle is given as left, top, width and height,
    // so its width is 5 − (−3) = 8.
    CManyPointsShape::SetPoints(shape.GetPoints(), {{-3, 1}, {5, 2}});
    EXPECT_EQ((std::pair<double, double>(-3, 5)), shape.GetFillPoint_GradL(0));
    // At 90° the span is taken along y.
    const auto [low, high] = shape.GetFillPoint_GradL(M_PI / 2);
    // A tolerance is needed because the cosine of M_PI / 2 is not exactly zero in floating point,
    // so a trace of x can enter the projection.
    EXPECT_NEAR(1, low, 1e-12);
    EXPECT_NEAR(2, high, 1e-12);
    EXPECT_EQ(luwx::geom::CRectF(-3, 1, 8, 1), shape.GetBoundingRect());
    EXPECT_EQ(CPointF(1, 1.5), shape.GetConcentricFillCenter());

    // Both orders are tried so that the radius cannot simply come from the first or the last
    // point. SetPoints replaces what was there: the earlier point (5, 2) lies about 5.39 from the
    // origin and would otherwise win over the 5 of (3, 4).
    for (const CPointVector& points : {CPointVector{{3, 4}, {1, 0}}, CPointVector{{1, 0}, {3, 4}}}) {
        CManyPointsShape::SetPoints(shape.GetPoints(), points);
        EXPECT_EQ(5, shape.GetCoveringRadius(CPointF(0, 0)));
    }

    // The interior of a 100 × 40 rectangle with thickness 10: corners (±45, ±15).
    const auto inner =
        std::dynamic_pointer_cast<CPolygonLikeShape>(CConvexPolygon::RectInner(Rect(100, 40, 10), &kInfo));
    ASSERT_TRUE(inner);
    EXPECT_EQ((std::pair<double, double>(-45, 45)), inner->GetFillPoint_GradL(0));

    // The oval: radii (10, 4) at 90° span ±4; its covering radius is 10 about its centre (0, 0).
    COval oval(nullptr, nullptr);
    oval.SetRadii(CSizeF(10, 4));
    const auto [ovalLow, ovalHigh] = oval.GetFillPoint_GradL(M_PI / 2);
    EXPECT_NEAR(-4, ovalLow, 1e-12);
    EXPECT_NEAR(4, ovalHigh, 1e-12);
    EXPECT_EQ(CPointF(0, 0), oval.GetConcentricFillCenter());
    // The oval answers with its larger radius whatever point it is asked about; (3, 3) does not
    // change the 10.
    EXPECT_EQ(10, oval.GetCoveringRadius(CPointF(3, 3)));
    EXPECT_EQ(luwx::geom::CRectF(-10, -4, 20, 8), oval.GetBoundingRect());
}

// The radii are half the item's size and stay in the oval's own coordinates. The position goes
// into the matrix alone, which is why the origin maps to (5, 0). A clone must carry the radii
// along.
TEST(COval, HalvesTheItemSizeIntoItsRadiiAndTakesTheItemsPlacement)
{
    auto item = ShapeItem<CLuOvalItem>(200, 100);
    item->Set(ip_PositionF_X, 5.0);
    const auto oval = std::dynamic_pointer_cast<COval>(COval::Oval(item, &kInfo));
    ASSERT_TRUE(oval);
    EXPECT_EQ(CSizeF(100, 50), oval->GetRadii());
    EXPECT_EQ(CPointF(5, 0), oval->GetMatrix() * CPointF(0, 0));
    EXPECT_TRUE(oval->GetFillStyle());
    const auto copy = std::dynamic_pointer_cast<COval>(oval->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(CSizeF(100, 50), copy->GetRadii());
    // Even a zero size gives an oval.
    EXPECT_TRUE(COval::Oval(ShapeItem<CLuOvalItem>(0, 0), &kInfo));
}

TEST(CQStrip, CalculatorInteriorsStopHalfTheThicknessInside)
{
    // A diamond of 100 × 100 with thickness 10: inner points 5√2 in from each corner, outer
    // 5√2 out, as zig-zag pairs across the outline.
    auto item = ShapeItem<CLuRegPolygonItem>(100, 100);
    item->Set(ip_ApexCount, 4);
    item->Set(ip_Thickness, 10.0);
    // Half the thickness, 5, is measured at right angles to an edge. The diamond's edges run at
    // 45°, so a corner moves by 5 / cos 45° = 5√2, about 7.07, giving 42.93 inside and 57.07
    // outside.
    const double in = 50 - 5 * std::sqrt(2.0), out = 50 + 5 * std::sqrt(2.0);
    // Going round the outline, the corners are (0, −in), (in, 0), (0, in), (−in, 0). The strip
    // takes them as 0, 3, 1, 2, which is the order expected here.
    EXPECT_TRUE(
        PointsNear({{0, -in}, {-in, 0}, {in, 0}, {0, in}}, PointsOf(CQStrip::RegPolygonInner(item, &kInfo)), 1e-9));
    EXPECT_TRUE(
        PointsNear({{0, -out}, {-out, 0}, {out, 0}, {0, out}}, PointsOf(CQStrip::RegPolygonOuter(item, &kInfo)), 1e-9));

    auto oval = ShapeItem<CLuOvalItem>(200, 100);
    oval->Set(ip_Thickness, 10.0);
    const auto inner = PointsOf(CQStrip::OvalInner(oval, &kInfo));
    // The count is asserted first because the next lines index the points. The first one lies on
    // the x axis, at the radius of 100 less or plus 5.
    ASSERT_EQ(90u, inner.size());
    EXPECT_TRUE(PointsNear({{95, 0}}, {inner[0]}, 1e-9));
    EXPECT_TRUE(PointsNear({{105, 0}}, {PointsOf(CQStrip::OvalOuter(oval, &kInfo))[0]}, 1e-9));

    auto star = ShapeItem<CLuStarPolygonItem>(100, 100);
    star->Set(ip_ApexCount, 5);
    const auto fan = PointsOf(CTriangleFan::StarPolygonInner(star, &kInfo));
    // Five apexes make ten outline points, tips and notches in turn. They run from index 1 to 10,
    // and point 11 repeats point 1 so that the last triangle closes the fan.
    ASSERT_EQ(12u, fan.size());
    EXPECT_TRUE(PointsNear({fan[1]}, {fan[11]}, 1e-9));
    EXPECT_TRUE(CTriangleFan::StarPolygonOuter(star, &kInfo));

    // An apex count read as 0 gives one point: nothing to fill.
    EXPECT_FALSE(CQStrip::RegPolygonInner(quillo_test::CRawApexPolygon::New(0), &kInfo));
}

// The corners come from the base size, 30 × 20 halved to (15, 10), and not from the 60 × 40 the
// item is shown at; the factor of 2 sits in the matrix. Using the shown size for the corners as
// well would scale the item twice. An item without a base size of its own uses its plain size.
TEST(CConvexPolygon, RawRectCoversAFixedSizeItemsBaseSizeInFaintGrey)
{
    auto group = CLuTiedItem::New();
    group->SetOrgSize(CSizeF(30, 20));
    group->SetSize(CSizeF(60, 40));
    const auto raw = std::dynamic_pointer_cast<CBasicShape>(CConvexPolygon::RawRect(group, &kInfo));
    ASSERT_TRUE(raw);
    EXPECT_TRUE(PointsNear({{15, 10}, {-15, 10}, {-15, -10}, {15, -10}}, PointsOf(raw), 1e-12));
    EXPECT_EQ(CColour(64, 64, 64, 16), raw->GetSolidColour());
    // The placement scales the base size up to the item's size.
    EXPECT_TRUE(PointsNear({{30, 20}}, {raw->GetMatrix() * CPointF(15, 10)}, 1e-12));

    const auto shape = ShapeItem<CLuRectItem>(8, 6);
    EXPECT_TRUE(
        PointsNear({{4, 3}, {-4, 3}, {-4, -3}, {4, -3}}, PointsOf(CConvexPolygon::RawRect(shape, &kInfo)), 1e-12));
}

TEST(FromRecipe, MakesNoFillOfFewerThanThreePointsAndNoLineOfFewerThanTwo)
{
    using Factory = std::shared_ptr<CPrimitive> (*)(const std::shared_ptr<CPointVector>&);
    // CPolyLine's factory takes three more flags, fixed here so that it fits the common signature.
    // The lambda must capture nothing, or the unary plus in the table could not turn it into a
    // function pointer.
    const auto polyLine = [](const std::shared_ptr<CPointVector>& points) {
        return CPolyLine::FromRecipe(points, false, true, false);
    };
    struct Case {
        const char* kind;
        Factory factory;
        std::size_t fewest;
    };
    const Case cases[] = {
        {"convex polygon", &CConvexPolygon::FromRecipe, 3},
        {"quad strip", &CQStrip::FromRecipe, 3},
        {"triangle fan", &CTriangleFan::FromRecipe, 3},
        {"line strip", &CLineStrip::FromRecipe, 2},
        {"Bezier strip", &CBezierStrip::FromRecipe, 2},
        {"line list", &CLineList::FromRecipe, 2},
        {"polyline", +polyLine, 2},
    };
    const CPointVector all = {{1, 2}, {3, 4}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_FALSE(c.factory(nullptr));
        // Each length from none to three is tried, so every factory is seen on both sides of its
        // limit: two points make a line but no fill.
        for (std::size_t n = 0; n <= all.size(); ++n) {
            const auto points = std::make_shared<CPointVector>(all.begin(), all.begin() + n);
            const auto made = c.factory(points);
            ASSERT_EQ(n >= c.fewest, static_cast<bool>(made)) << n << " points";
            if (!made)
                continue;
            const auto shape = std::dynamic_pointer_cast<CManyPointsShape>(made);
            ASSERT_TRUE(shape);
            EXPECT_EQ(*points, shape->GetMainPoints());
            // A recipe shape belongs to no item and has no fill style, so whoever builds one has
            // to set its fill before relying on it.
            EXPECT_FALSE(shape->GetItem());
            EXPECT_FALSE(shape->GetFillStyle());
            EXPECT_EQ(0, shape->GetPoints()[0]->code);
        }
    }
    const auto line = std::dynamic_pointer_cast<CPolyLine>(polyLine(std::make_shared<CPointVector>(all)));
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->IsClosedLast());
    EXPECT_TRUE(line->IsStrip());
    EXPECT_FALSE(line->IsSmooth());

    // A recipe point that is not a number makes nothing either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(CConvexPolygon::FromRecipe(std::make_shared<CPointVector>(CPointVector{{0, 0}, {1, nan}, {2, 2}})));

    // Strip follows the same limit of three points but takes its fill directly. The comparison at
    // the end is between pointers: the strip holds the very style it was given, not an equal copy.
    const auto fill = CFillStyleSolid::New(CColour(1, 2, 3));
    EXPECT_FALSE(CQStrip::Strip({{0, 0}, {1, 1}}, fill));
    const auto strip = std::dynamic_pointer_cast<CQStrip>(CQStrip::Strip({{0, 0}, {1, 1}, {2, 0}}, fill));
    ASSERT_TRUE(strip);
    EXPECT_EQ(fill, strip->GetFillStyle());
}

// Damage must end in a null result, not in an exception, which would break off the whole table.
// This differs from a plain zero size, for which an oval is still made.
TEST(CManyPointsShape, AnItemWithDamagedValuesGivesNoShape)
{
    using quillo_test::TDamagedItem;
    for (const auto& c : quillo_test::DamagedValues()) {
        SCOPED_TRACE(c.what);
        const auto rect = TDamagedItem<CLuRectItem>::New(c.size, c.rotation, c.shear);
        const auto oval = TDamagedItem<CLuOvalItem>::New(c.size, c.rotation, c.shear);
        const auto polygon = TDamagedItem<CLuRegPolygonItem>::New(c.size, c.rotation, c.shear);
        const auto star = TDamagedItem<CLuStarPolygonItem>::New(c.size, c.rotation, c.shear);
        const auto line = TDamagedItem<CLuStraightItem>::New(c.size, c.rotation, c.shear);
        // The line gets a width of its own, so that a null result is put down to the damaged
        // values and not to a width left unset.
        line->Set(ip_LineWidth, 2.0);
        // The position in this array is the number printed on failure, counted from 0: factory 11,
        // for example, is CLineList::StraightLine.
        const std::shared_ptr<CPrimitive> made[] = {
            CConvexPolygon::RectInner(rect, &kInfo),
            CConvexPolygon::RectOuter(rect, &kInfo),
            CConvexPolygon::RawRect(rect, &kInfo),
            COval::Oval(oval, &kInfo),
            CQStrip::OvalInner(oval, &kInfo),
            CQStrip::RegPolygonOuter(polygon, &kInfo),
            CTriangleFan::StarPolygonInner(star, &kInfo),
            CQStrip::RectEdge(rect, &kInfo),
            CQStrip::OvalEdge(oval, &kInfo),
            CQStrip::StarPolygonEdge(star, &kInfo),
            CQStrip::SelectedIndicator(rect, &kInfo),
            CLineList::StraightLine(line, &kInfo),
            CPolyLine::RectOuter(rect, &kInfo),
            CPolyLine::OvalOuter(oval, &kInfo),
            CPolyLine::SelectedIndicator(rect, &kInfo),
            CPolyLine::SelectedIndicatorLine(line, &kInfo),
        };
        for (std::size_t i = 0; i < std::size(made); ++i)
            EXPECT_FALSE(made[i]) << "factory " << i;
    }
}

}  // namespace interior_test
