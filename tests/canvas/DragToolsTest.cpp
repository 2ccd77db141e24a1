// The stage's drag tools as plain arithmetic: grid rounding, Shift constraints, option readers,
// the shapes they make, the matrices of move, rotate, shear, stretch and scale, and hit tests.

#include "canvas/DraggingPoint.h"
#include "canvas/SelectionHitTest.h"
#include "composer/Calculators.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace drag_tools_test {

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using Handles = CDraggingToModify::Handles;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Multiplies a number of degrees into the radians that the tools' angles use; 15 * kDeg is kPi /
// 12, the Shift step for angles.
constexpr double kDeg = kPi / 180;
// Doubles are kept as 16.16 fixed point in items.
constexpr double kStored = 1e-3;

// Options come from plain maps, so a test sets just the ids it needs. A missing id reads as 0 or
// as a default colour and does not fail.
class CFakeOptions : public IDrawTool {
public:
    std::map<int, double> values;
    std::map<int, PICKER_COLOR_INFO> colours;
    PICKER_COLOR_INFO GetColor(int id) const override
    {
        const auto it = colours.find(id);
        return it != colours.end() ? it->second : PICKER_COLOR_INFO();
    }
    double GetValue(int id) const override
    {
        const auto it = values.find(id);
        return it != values.end() ? it->second : 0;
    }
    void SetFormType(long) override {}
    bool IsChecked(int) const override { return false; }
};

// The fields are public and read at the moment of the call, so a test can change snapping, grid or
// zoom while a tool already holds the host.
class CFakeHost : public IDragToolHost {
public:
    bool snap = false;
    wxSize grid = wxSize(20, 20);
    // Not owned: the options object has to outlive the calls made through this host. Null stands
    // for a host that has no options to offer.
    CFakeOptions* options = nullptr;
    double scale = 1;
    bool IsSnapToGrid() const override { return snap; }
    wxSize GetGridSize() const override { return grid; }
    IDrawTool* GetDrawTool() const override { return options; }
    double GetCanvasScreenScale() const override { return scale; }
};

// Makes a fresh host per call, so settings changed in one test case do not reach another.
std::shared_ptr<CFakeHost> Host(bool snap = false, wxSize grid = wxSize(20, 20))
{
    auto host = std::make_shared<CFakeHost>();
    host->snap = snap;
    host->grid = grid;
    return host;
}

// The item must not be null, because it is dereferenced first; tests assert a created item before
// coming here. The cast is to a reference, so an item without geometry throws std::bad_cast and is
// not passed on as null.
ILuGeometry& Geo(const std::shared_ptr<CLuItem>& item)
{
    return dynamic_cast<ILuGeometry&>(*item);
}

// Compares x and y separately, each within the tolerance. The failure text adds the other
// coordinate, so one message shows the whole point. Values read back from an item need kStored
// here, computed ones can use the tight default.
void ExpectPoint(const CPointF& expected, const CPointF& actual, double tolerance = 1e-9)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << "y expected " << expected.y << " got " << actual.y;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << "x expected " << expected.x << " got " << actual.x;
}

// The handle points of a box spanned by four corners in handle order: corner 0, middle,
// corner 2, middle, corner 4, middle, corner 6, middle.
Handles FromCorners(const CPointF& c0, const CPointF& c2, const CPointF& c4, const CPointF& c6)
{
    // Corners sit at even indices and edge middles at odd ones, so the handle opposite n is (n +
    // 4) % 8. The tests rely on this for the handle that stays in place.
    return Handles{c0, (c0 + c2) / 2.0, c2, (c2 + c4) / 2.0, c4, (c4 + c6) / 2.0, c6, (c6 + c0) / 2.0};
}

// For Box(0, 0, 10, 10) handle 1 is (5, 0), 3 is (10, 5), 5 is (5, 10) and 7 is (0, 5). Equal x or
// y values are allowed and give a box without area whose handles coincide.
Handles Box(double x0, double y0, double x1, double y1)
{
    return FromCorners(CPointF(x0, y0), CPointF(x1, y0), CPointF(x1, y1), CPointF(x0, y1));
}

// A rectangle item filling the box (x0, y0) - (x1, y1).
std::shared_ptr<CLuItem> RectItem(double x0, double y0, double x1, double y1)
{
    auto item = CLuRectItem::New();
    Geo(item).SetSize(CSizeF(x1 - x0, y1 - y0));
    // The position is the centre, so the item's own coordinates run from minus half to plus half
    // its size. In a box of 0 to 10, the corner (10, 10) is (5, 5) to the item's matrix.
    Geo(item).SetPos(CPointF((x0 + x1) / 2, (y0 + y1) / 2));
    return item;
}

// Items keep a width or height of at least 1: an extent of 0 is stored as 1.
double StoredExtent(double extent)
{
    // The absolute value is taken because a drag to the left or upwards gives a negative
    // difference, while the stored size is positive.
    return std::max(1.0, std::fabs(extent));
}

bool SameMatrix(const C2DMatrix& a, const C2DMatrix& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a.at(r, c) - b.at(r, c)) > 1e-9)
                return false;
    return true;
}

}  // namespace

// --- threshold, rounding, constraints, options ---------------------------------------

TEST(DragToolBase, DragThresholdComesFromTheToolkitWithGtksDefaultForAnUnknownMetric)
{
    // The limit is the product of the two metrics, a squared distance. A metric of 0 or less
    // counts as 8: (-1, 5) gives 8 * 5 = 40 and (0, 0) gives 64.
    EXPECT_EQ(NDragThreshold::LimitFromMetrics(4, 4), 16);
    EXPECT_EQ(NDragThreshold::LimitFromMetrics(-1, -1), 64);
    EXPECT_EQ(NDragThreshold::LimitFromMetrics(-1, 5), 40);
    EXPECT_EQ(NDragThreshold::LimitFromMetrics(0, 0), 64);
    // The real value depends on the desktop the test runs on, so only its sign can be checked.
    EXPECT_GT(NDragThreshold::Limit(), 0);

    // Fixes the limit at 64, a distance of 8 pixels, so that the rows below do not depend on the
    // machine's own metrics.
    const NDragThreshold::CScopedLimit limit(64);
    CDraggingToMove move(CPointF(10, 10));
    struct Row {
        CPointF p;
        double scale;
        bool moved;
    } rows[] = {
        {CPointF(18, 10), 1, false},                                  // exactly at the limit
        {CPointF(18.001, 10), 1, true}, {CPointF(14, 10), 2, false},  // 4 units at zoom 2 are 8 pixels
        {CPointF(14.01, 10), 2, true},  {CPointF(10, 10), 1, false},
    };
    // The distance is taken in screen pixels and must exceed the limit: 4.01 units at zoom 2 are
    // 8.02 pixels, about 64.3 squared, which is just over 64.
    for (const Row& row : rows)
        EXPECT_EQ(move.IsMoved(row.p, row.scale), row.moved) << row.p.x << " at " << row.scale;
}

TEST(DragToolBase, GridRoundingRoundsHalvesUpwardAndLeavesAZeroStep)
{
    struct Row {
        // The three rounding functions share one signature, so a single table can drive them all.
        double (*f)(double, double);
        // Halves go towards plus infinity, on the negative side too: -7.5 with step 5 is -1.5
        // steps and becomes -5, not -10. The shear variant also avoids multiples of kPi: 0.05
        // would round to 0 but gives one whole step, because an angle of 0 or kPi would leave a
        // sheared box flat.
        double v, step, expected;
    } rows[] = {
        {GetApproximateValue2, 10, 20, 20},
        {GetApproximateValue2, -10, 20, 0},
        {GetApproximateValue2, 13, -5, 15},
        {GetApproximateValue2, 13, 0, 13},
        {GetApproximateValue, 7, 5, 5},
        {GetApproximateValue, 7.5, 5, 10},
        {GetApproximateValue, -7.5, 5, -5},
        {GetApproximateValueForShear, 0.05, kPi / 12, kPi / 12},
        {GetApproximateValueForShear, 0.30, kPi / 12, kPi / 12},
        {GetApproximateValueForShear, kPi - 0.05, kPi / 12, kPi - kPi / 12},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.f(row.v, row.step), row.expected, 1e-12) << row.v << " step " << row.step;

    // Each direction uses its own grid size: 31 / 20 = 1.55 rounds to 2 and gives 40, while 44 /
    // 30 = 1.47 rounds to 1 and gives 30. A grid size of 0 leaves that coordinate alone, and so
    // does a missing host for both.
    EXPECT_EQ(GetSnappedPoint(Host(true, wxSize(20, 30)), CPointF(31, 44)), CPointF(40, 30));
    EXPECT_EQ(GetSnappedPoint(Host(true, wxSize(20, 30)), CPointF(29, 46)), CPointF(20, 60));
    EXPECT_EQ(GetSnappedPoint(Host(true, wxSize(0, 30)), CPointF(29, 46)), CPointF(29, 60));
    EXPECT_EQ(GetSnappedPoint(Host(false), CPointF(29, 46)), CPointF(29, 46));
    EXPECT_EQ(GetSnappedPoint(nullptr, CPointF(29, 46)), CPointF(29, 46));

    // The nearest candidate wins; a tie keeps the first one fed.
    EXPECT_EQ(*CNearestTo(2.5)(0)(5)(10).Best(), 0);
    // The distances from 3 are 8, 3 and 2, so the last candidate wins.
    EXPECT_EQ(*CNearestTo(3)(-5)(0)(5).Best(), 5);
    // With no candidate fed the result is empty, so it has to be tested before it is dereferenced.
    EXPECT_FALSE(CNearestTo(1).Best());
}

TEST(DragToolBase, ShiftPutsALineAtZeroFortyFiveOrNinetyDegrees)
{
    CDraggingToCreateStraight tool(nullptr, CPointF(0, 0));
    // SetConstrain stands for the Shift key, so the rule can be tested without any keyboard
    // events.
    tool.SetConstrain(true);
    const CPointF base(100, 100);
    struct Row {
        // For a 45 degree result one coordinate is kept and the other rewritten, and the signed
        // order of dx and dy decides which. With (-4, -3) dx is smaller, so x takes over the 3 and
        // gives (97, 97); with (10, 9) dx is larger, so y takes over the 10 and gives (110, 110).
        double dx, dy;
        CPointF expected;
    } rows[] = {
        {0.5, 37, CPointF(100.5, 137)},                              // within half a unit of vertical: unchanged
        {3, -3, CPointF(103, 97)},      {10, 4, CPointF(110, 100)},  // ratio 2.5: horizontal
        {-6, -2, CPointF(94, 100)},                                  // ratio 3: horizontal
        {-4, -3, CPointF(97, 97)},      {2, 10, CPointF(100, 110)},  // ratio 0.2: vertical
        {10, 9, CPointF(110, 110)},     {-9, 10, CPointF(90, 110)},  // signs differ, dx < dy: (base.x − dy, p.y)
    };
    for (const Row& row : rows)
        ExpectPoint(row.expected, tool.NormalizeIfShift45angle(base, base + CPointF(row.dx, row.dy)));
    tool.SetConstrain(false);
    EXPECT_EQ(tool.NormalizeIfShift45angle(base, CPointF(110, 104)), CPointF(110, 104));
}

TEST(DragToolBase, ShiftAnglesTakeFifteenDegreeStepsAndTheOvalInvertsOnlyItsSquareRule)
{
    CDraggingToCreatePolygon polygon(nullptr, CPointF(0, 0));
    // 8 and 7 degrees lie on either side of 7.5, the point where rounding to 15 degree steps
    // changes from 0 to 15.
    const CPointF at8(std::cos(8 * kDeg), std::sin(8 * kDeg));
    const CPointF at7(std::cos(7 * kDeg), std::sin(7 * kDeg));
    EXPECT_NEAR(polygon.GetAngle(at8), 8 * kDeg, 1e-12);
    polygon.SetConstrain(true);
    EXPECT_NEAR(polygon.GetAngle(at8), 15 * kDeg, 1e-12);
    EXPECT_NEAR(polygon.GetAngle(at7), 0, 1e-12);

    // The oval is normalised to a circle without Shift and left free with it, the reverse of the
    // rectangle. Its angle rule is not reversed: Shift still turns 8 degrees into 15.
    CDraggingToCreateCircle oval(nullptr, CPointF(0, 0));
    EXPECT_TRUE(oval.IsToNormalize());
    EXPECT_NEAR(oval.GetAngle(at8), 8 * kDeg, 1e-12);
    oval.SetConstrain(true);
    EXPECT_FALSE(oval.IsToNormalize());
    EXPECT_NEAR(oval.GetAngle(at8), 15 * kDeg, 1e-12);
}

TEST(DragToolBase, OptionReadersRoundClampAndFallBackToDefaults)
{
    CFakeOptions options;
    auto host = Host();
    // The host keeps a bare pointer to the local options. They are declared before the host and
    // the tool, so they are destroyed after both.
    host->options = &options;
    CDraggingToCreateStar star(host, CPointF());
    struct Row {
        double vertices, dent, edge, line;
        // The count is rounded before it is limited: 2.4 becomes 2 and is then raised to 3, while
        // 20.5 becomes 21. NaN ends at the lower bound of 3.
        int apex;
        // The option is a percentage and the parameter a fraction kept between 0.01 and 1: 50
        // gives 0.5, 0 gives 0.01 and 150 gives 1.
        double dentParam;
        // Widths are rounded to whole numbers with halves going up, and are not allowed below 0:
        // 4.5 gives 5 and -3 gives 0.
        int thickness, lineWidth;
    } rows[] = {
        {2.4, 0, -3, 2.6, 3, 0.01, 0, 3},
        {20.5, 150, 4.5, -1, 21, 1, 5, 0},
        {5, 50, 1, 1, 5, 0.5, 1, 1},
        {std::nan(""), std::nan(""), 0, 0, 3, 0.01, 0, 0},
    };
    for (const Row& row : rows) {
        // The whole map is replaced, so no value of the previous row remains. The same tool is
        // used for all rows, which works because it reads the options at each call and does not
        // copy them when it is built.
        options.values = {{IDrawTool::VERTEX_COUNT, row.vertices},
                          {IDrawTool::STAR_DENT, row.dent},
                          {IDrawTool::EDGE_WIDTH, row.edge},
                          {IDrawTool::LINE_WIDTH, row.line}};
        EXPECT_EQ(star.GetApexCount(), row.apex) << row.vertices;
        EXPECT_DOUBLE_EQ(star.GetStarDentParam(), row.dentParam) << row.dent;
        EXPECT_EQ(star.GetThickness(), row.thickness) << row.edge;
        EXPECT_EQ(star.GetLineWidth(), row.lineWidth) << row.line;
    }
    // No host, or a host without options: the defaults.
    for (const CToolHostRef& missing : {CToolHostRef(nullptr), CToolHostRef(Host())}) {
        CDraggingToCreateStar bare(missing, CPointF());
        EXPECT_EQ(bare.GetApexCount(), 3);
        EXPECT_EQ(bare.GetStarDentParam(), 0.01);
        EXPECT_EQ(bare.GetThickness(), 0);
        EXPECT_EQ(bare.GetLineWidth(), 0);
        EXPECT_FALSE(bare.DrawToolIsChecked(IDrawTool::FILL_COLOR));
        EXPECT_EQ(bare.DrawToolColour(IDrawTool::FILL_COLOR), PICKER_COLOR_INFO());
        // The dent is (1 - parameter) * cos(kPi / count). With the defaults of 0.01 and 3 vertices
        // that is 0.99 * 0.5 = 0.495.
        EXPECT_NEAR(bare.GetStarDent(), 0.99 * std::cos(kPi / 3), 1e-12);
    }
}

TEST(DragToolBase, EventIdsAndHandleToolsByHandleNumber)
{
    // The tools can be built and asked for their id without a host, so null is enough here.
    EXPECT_EQ(CDraggingToCreateRect(nullptr, CPointF()).EventId(), cid_item_newrect);
    EXPECT_EQ(CDraggingToCreateCircle(nullptr, CPointF()).EventId(), cid_item_newcircle);
    EXPECT_EQ(CDraggingToCreatePolygon(nullptr, CPointF()).EventId(), cid_item_regpolygon);
    EXPECT_EQ(CDraggingToCreateStar(nullptr, CPointF()).EventId(), cid_item_starpolygon);
    EXPECT_EQ(CDraggingToCreateStraight(nullptr, CPointF()).EventId(), cid_item_newline);
    std::vector<CPointF> points;
    int count = 0;
    EXPECT_EQ(CDraggingToCreatePencil(nullptr, CPointF(), points, count).EventId(), cid_item_newpencil);

    const Handles h = Box(0, 0, 10, 10);
    for (int n = 0; n < 8; ++n) {
        const auto tool = CDraggingFromRectPoint::New(CPointF(), n, h);
        // All four types are tested for every handle, so a wrong tool fails twice: once for the
        // type it has and once for the type it lacks.
        const bool rotate = dynamic_cast<CDraggingToRotate*>(tool.get()) != nullptr;
        const bool shear = dynamic_cast<CDraggingToShear*>(tool.get()) != nullptr;
        const bool stretch = dynamic_cast<CDraggingToStretch*>(tool.get()) != nullptr;
        const bool scale = dynamic_cast<CDraggingToScale*>(tool.get()) != nullptr;
        EXPECT_EQ(rotate, n == 0) << n;
        EXPECT_EQ(shear, n == 1 || n == 7) << n;
        EXPECT_EQ(stretch, n == 3 || n == 5) << n;
        EXPECT_EQ(scale, n == 2 || n == 4 || n == 6) << n;
        EXPECT_TRUE(tool->ToModify());
        const auto line = CDraggingFromRectPoint::NewLine(CPointF(), n, h);
        ASSERT_TRUE(dynamic_cast<CDraggingToPoint*>(line.get()));
        // The far end stays put while the grabbed one moves: for n = 1 that is handle 5, for n = 6
        // it is handle 2. Unlike New, NewLine gives the same kind of tool for all eight handles.
        EXPECT_EQ(line->GetStayPoint(), h[(n + 4) % 8]);
        EXPECT_EQ(line->GetDragEvent(), 1);
    }
    EXPECT_EQ(CDraggingToMove(CPointF()).GetDragEvent(), 8);
}

// --- shapes --------------------------------------------------------------------------

TEST(ShapeTools, RectangleAndOvalTakeTheirBoxFromTheDragWithTheirShiftRules)
{
    struct Row {
        bool oval, shift;
        // The size is positive and the position is the centre whichever way the drag runs, so the
        // first two rows expect the same box. In the square rows the centre is half the side from
        // the start: √52 / 2 = √13 ≈ 3.61.
        CPointF from, to, size, pos;
    } rows[] = {
        {false, false, CPointF(10, 10), CPointF(0, 0), CPointF(10, 10), CPointF(5, 5)},
        {false, false, CPointF(0, 0), CPointF(10, 10), CPointF(10, 10), CPointF(5, 5)},
        // √104 laid on the diagonal: side √52 ≈ 7.21.
        {false, true, CPointF(0, 0), CPointF(10, 2), CPointF(std::sqrt(52), std::sqrt(52)),
         CPointF(std::sqrt(13), std::sqrt(13))},
        {true, false, CPointF(0, 0), CPointF(10, 2), CPointF(std::sqrt(52), std::sqrt(52)),
         CPointF(std::sqrt(13), std::sqrt(13))},
        {true, true, CPointF(0, 0), CPointF(10, 2), CPointF(10, 2), CPointF(5, 1)},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CDraggingToCreate> tool;
        if (row.oval)
            tool = std::make_unique<CDraggingToCreateCircle>(nullptr, row.from);
        else
            tool = std::make_unique<CDraggingToCreateRect>(nullptr, row.from);
        tool->SetConstrain(row.shift);
        const auto item = tool->NewItem(row.to);
        ASSERT_TRUE(item);
        EXPECT_EQ(dynamic_cast<CLuOvalItem*>(item.get()) != nullptr, row.oval);
        const CSizeF size = Geo(item).GetSize();
        // The looser tolerance is needed because the size has been through the item's fixed point
        // storage.
        ExpectPoint(row.size, CPointF(size.x, size.y), kStored);
        ExpectPoint(row.pos, Geo(item).GetPos(), kStored);
    }
    CDraggingToCreateRect rect(nullptr, CPointF(1, 2));
    // The second argument is the z given to the outline's vertices; the star test below reads it
    // back.
    const DragVertices outline = rect.GetPoints(CPointF(4, 6), -3);
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(CDraggingToCreateCircle(nullptr, CPointF()).GetPoints(CPointF(9, 9), -3).size(), 45u);
}

TEST(ShapeTools, AShapeNeedsADragOfAtLeastAFiftiethOfAUnit)
{
    CDraggingToCreateRect rect(nullptr, CPointF(0, 0));
    CDraggingToCreateStraight line(nullptr, CPointF(0, 0));
    CDraggingToCreatePolygon polygon(nullptr, CPointF(0, 0));
    // The list type is spelled out because the three addresses have different types, and a plain
    // braced list could not settle on the common base.
    for (CDraggingToCreate* tool : std::initializer_list<CDraggingToCreate*>{&rect, &line, &polygon}) {
        // The limit is inclusive and applies to the length of the drag: 0.05 makes an item and
        // 0.0499 does not.
        EXPECT_TRUE(tool->NewItem(CPointF(0.05, 0)));
        EXPECT_FALSE(tool->NewItem(CPointF(0.0499, 0)));
    }
}

TEST(ShapeTools, APointThatIsNotAFiniteNumberMakesNoOutlineAndNoItem)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<CPointF> points;
    int count = 0;
    // Covers NaN and infinity, in x alone, in y alone and in both, so a check of only one
    // coordinate or of only NaN would fail.
    for (const CPointF& bad : {CPointF(nan, 0), CPointF(0, inf), CPointF(-inf, nan)}) {
        CDraggingToCreateRect fromGood(nullptr, CPointF(0, 0));
        EXPECT_TRUE(fromGood.GetPoints(bad, -3).empty());
        EXPECT_FALSE(fromGood.NewItem(bad));
        // A bad start has to be refused as well, even though the end point is finite.
        CDraggingToCreateStar fromBad(nullptr, bad);
        EXPECT_FALSE(fromBad.NewItem(CPointF(10, 10)));
        CDraggingToCreatePencil pencil(nullptr, CPointF(0, 0), points, count);
        pencil.GetPoints(CPointF(20, 0), -3);
        // The bad point is dropped without ending the stroke. The start and (20, 0) remain, which
        // makes the two points counted below.
        pencil.GetPoints(bad, -3);
        const auto item = pencil.NewItem(CPointF());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetPointFromList()->size(), 2u);
    }
}

TEST(ShapeTools, StraightLineFlipsWhenItRisesToTheRight)
{
    struct Row {
        CPointF from, to;
        // The item stores only a box and this flag, which tells the diagonals apart. It is set
        // when x and y change in opposite directions, so a drag and its reverse agree. With no
        // change in y the line is not flipped.
        bool flip;
    } rows[] = {
        {CPointF(0, 10), CPointF(10, 0), true},
        {CPointF(10, 0), CPointF(0, 10), true},
        {CPointF(0, 0), CPointF(10, 10), false},
        {CPointF(0, 5), CPointF(10, 5), false},
    };
    for (const Row& row : rows) {
        const auto item = CDraggingToCreateStraight(nullptr, row.from).NewItem(row.to);
        ASSERT_TRUE(item);
        EXPECT_EQ(Geo(item).GetLineFlip(), row.flip) << row.from.x << "," << row.from.y;
        const CSizeF size = Geo(item).GetSize();
        EXPECT_NEAR(size.x, StoredExtent(row.to.x - row.from.x), kStored);
        // The last row has no height, so 1 is expected here and not 0.
        EXPECT_NEAR(size.y, StoredExtent(row.to.y - row.from.y), kStored);
    }
}

TEST(ShapeTools, PolygonAndStarPointTheirFirstVertexAtTheMouse)
{
    CFakeOptions options;
    options.values = {{IDrawTool::VERTEX_COUNT, 3}};
    auto host = Host();
    host->options = &options;

    const auto polygon = CDraggingToCreatePolygon(host, CPointF(0, 0)).NewItem(CPointF(10, 0));
    ASSERT_TRUE(polygon);
    // Unturned, vertex 0 points straight up. The mouse is to the right of the centre, which takes
    // a quarter turn.
    EXPECT_NEAR(Geo(polygon).GetRotation(), kPi / 2, kStored);
    // For a triangle of radius 10 the width is 2 * 10 * sin 60° ≈ 17.32 and the height is 10 + 5 =
    // 15, so the frame is not a square.
    EXPECT_NEAR(Geo(polygon).GetSize().x, 17.3205, kStored);
    EXPECT_NEAR(Geo(polygon).GetSize().y, 15, kStored);
    EXPECT_EQ(polygon->Get(NPropId::ip_ApexCount), 3);
    // The item's vertex 0 (top centre of its frame, at (0, −10) from the centre) lands on the mouse.
    const C2DMatrix m = Geo(polygon).GetMatrix();
    // The triangle reaches from -10 to 5 around its own centre, so the middle of its frame is at
    // -2.5. Measured from that middle, which is the matrix's origin, vertex 0 is at -7.5.
    ExpectPoint(CPointF(10, 0), m * CPointF(0, -10 + 2.5), kStored);

    options.values = {{IDrawTool::VERTEX_COUNT, 5}, {IDrawTool::STAR_DENT, 50}};
    CDraggingToCreateStar starTool(host, CPointF(0, 0));
    const auto star = starTool.NewItem(CPointF(0, 10));
    ASSERT_TRUE(star);
    EXPECT_NEAR(star->Get(NPropId::ip_StarDent), 0.5, kStored);
    EXPECT_EQ(star->Get(NPropId::ip_ApexCount), 5);
    // A dent of 50 per cent leaves half of cos 36°, about 0.405 of the outer radius.
    EXPECT_NEAR(starTool.GetStarDent(), 0.5 * std::cos(36 * kDeg), 1e-12);
    const DragVertices outline = starTool.GetPoints(CPointF(0, 10), -3);
    // Five tips and five dents alternate, starting with the tip at the mouse, so even indices are
    // tips and odd ones are dents.
    ASSERT_EQ(outline.size(), 10u);
    EXPECT_NEAR(std::hypot(outline[1]->X(), outline[1]->Y()), 10 * 0.5 * std::cos(36 * kDeg), 1e-5);
    EXPECT_NEAR(outline[0]->Y(), 10, 1e-5);
    EXPECT_FLOAT_EQ(outline[0]->Z(), -3);
}

TEST(ShapeTools, PencilKeepsPointsMoreThanEightScreenPixelsApartAndAlwaysTheLast)
{
    // The tools work on this vector and counter by reference. Both belong to the caller and must
    // outlive the pencil.
    std::vector<CPointF> points;
    int count = 0;
    auto host = Host();
    struct Row {
        double scale;
        std::vector<CPointF> drags;
        // Distance is counted from the last kept point, in pixels. At zoom 1, x = 9 is kept, 13 is
        // too near and 14 stays as the last: 0, 9, 14. At zoom 2, 5 is 10 pixels away and kept, 9
        // is exactly 8 further and is not, 13 is kept: 0, 5, 13, 14. Zoom 0 counts like zoom 1.
        std::size_t kept;
        CPointF size;
    } rows[] = {
        {1, {CPointF(1, 0), CPointF(2, 1), CPointF(3, 3), CPointF(20, 0)}, 2, CPointF(20, 0)},
        {1, {CPointF(5, 0), CPointF(9, 0), CPointF(13, 0), CPointF(14, 0)}, 3, CPointF(14, 0)},
        {2, {CPointF(5, 0), CPointF(9, 0), CPointF(13, 0), CPointF(14, 0)}, 4, CPointF(14, 0)},
        {0, {CPointF(5, 0), CPointF(9, 0), CPointF(13, 0), CPointF(14, 0)}, 3, CPointF(14, 0)},
        {1, {CPointF(0, 0), CPointF(0, 0)}, 1, CPointF(0, 0)},
    };
    for (const Row& row : rows) {
        // One host serves all rows, so the zoom has to be set before the stroke is drawn.
        host->scale = row.scale;
        CDraggingToCreatePencil pencil(host, CPointF(0, 0), points, count);
        for (const CPointF& p : row.drags)
            pencil.GetPoints(p, -3);
        // The pencil builds its item from the collected points only. If (99, 99) were added, the
        // sizes below would come out far too large.
        const auto item = pencil.NewItem(CPointF(99, 99));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetPointFromList()->size(), row.kept) << row.scale;
        EXPECT_NEAR(Geo(item).GetSize().x, StoredExtent(row.size.x), kStored);
        EXPECT_NEAR(Geo(item).GetSize().y, StoredExtent(row.size.y), kStored);
        // Finishing the stroke empties the caller's vector and counter, which lets the next row
        // start with the same pair.
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(count, 0);
    }
    // A press and release without a drag makes nothing.
    EXPECT_FALSE(CDraggingToCreatePencil(host, CPointF(3, 3), points, count).NewItem(CPointF(3, 3)));
}

TEST(ShapeTools, AnAbandonedPencilStrokeDoesNotLeakIntoTheNextOne)
{
    std::vector<CPointF> points;
    int count = 0;
    {
        // The inner scope destroys this tool without a call to NewItem, so the step that normally
        // empties the shared points does not run.
        CDraggingToCreatePencil abandoned(nullptr, CPointF(100, 100), points, count);
        abandoned.GetPoints(CPointF(150, 150), -3);
    }
    CDraggingToCreatePencil pencil(nullptr, CPointF(0, 0), points, count);
    const DragVertices stroke = pencil.GetPoints(CPointF(30, 0), -3);
    // Only the new start and (30, 0) may be present. A remainder of the first stroke would raise
    // the count, and starting from x = 100 would also change the width checked below.
    ASSERT_EQ(stroke.size(), 2u);
    EXPECT_EQ(stroke[0]->X(), 0);
    const auto item = pencil.NewItem(CPointF());
    ASSERT_TRUE(item);
    EXPECT_NEAR(Geo(item).GetSize().x, 30, kStored);
}

TEST(ShapeTools, SnappingPutsStartAndEndOnTheGrid)
{
    // The start (4, 6) goes to (0, 10) and the end (26, 24) to (30, 20), which gives a box of 30
    // by 10 with its centre at (15, 15).
    const auto item = CDraggingToCreateRect(Host(true, wxSize(10, 10)), CPointF(4, 6)).NewItem(CPointF(26, 24));
    ASSERT_TRUE(item);
    ExpectPoint(CPointF(30, 10), CPointF(Geo(item).GetSize().x, Geo(item).GetSize().y), kStored);
    ExpectPoint(CPointF(15, 15), Geo(item).GetPos(), kStored);
}

// --- modification --------------------------------------------------------------------

TEST(ModifyTools, ConstrainedMoveTurnsOntoTheNearestFortyFiveDegrees)
{
    CDraggingToMove move(CPointF(0, 0), Box(0, 0, 10, 10));
    struct Row {
        // The larger coordinate is kept and the length is not. (10, 6) lies at about 31 degrees,
        // nearer to 45 than to 0, and becomes (10, 10); (10, 3) at about 17 degrees becomes (10,
        // 0). A zero vector has no direction and stays zero.
        CPointF p, expected;
    } rows[] = {
        {CPointF(10, 3), CPointF(10, 0)},   {CPointF(10, 6), CPointF(10, 10)}, {CPointF(3, 10), CPointF(0, 10)},
        {CPointF(-10, 4), CPointF(-10, 0)}, {CPointF(0, 0), CPointF(0, 0)},
    };
    for (const Row& row : rows) {
        ExpectPoint(row.expected, move.GetMovingVector(row.p, true), 1e-9);
        EXPECT_EQ(move.GetMovingVector(row.p, false), row.p);
    }
}

TEST(ModifyTools, MoveSnapsAnEdgeOrTheCentreOfTheBoxOntoTheGrid)
{
    const wxSize grid(20, 20);
    // Left 5, centre 20, right 35: candidates −5, 0, 5; 5 puts the right edge on 40.
    EXPECT_EQ(CDraggingToMove(CPointF(0, 0), Box(5, 5, 35, 25)).SnapCore(CPointF(3, 0), grid).x, 5);
    // Left 0, centre 15, right 30: candidates 0, 5, 10; 0 and 5 tie and the left edge wins.
    EXPECT_EQ(CDraggingToMove(CPointF(0, 0), Box(0, 0, 30, 20)).SnapCore(CPointF(2.5, 0), grid).x, 0);
    // A grid of 0 in one direction leaves that direction.
    EXPECT_EQ(CDraggingToMove(CPointF(0, 0), Box(0, 0, 30, 20)).SnapCore(CPointF(2.5, 7.5), wxSize(20, 0)),
              CPointF(0, 7.5));
    // Through Snap only when the host snaps.
    CDraggingToMove move(CPointF(0, 0), Box(0, 0, 30, 20));
    EXPECT_EQ(move.Snap(CPointF(2.5, 7.5), Host(false)), CPointF(2.5, 7.5));
    // In y the top and bottom edges ask for a move of 0 and the centre, at 10, asks for 10 to
    // reach 20. From 7.5 the nearer one is 10, so here the centre decides.
    EXPECT_EQ(move.Snap(CPointF(2.5, 7.5), Host(true)), CPointF(0, 10));
}

TEST(ModifyTools, ModifySetsTheMatrixOnlyWithAnEndPoint)
{
    const auto item = RectItem(0, 0, 10, 10);
    CDraggingToMove nudge(CPointF(0, 0));
    // Without an end point there is nothing to apply: the call reports false and the item keeps
    // its place.
    EXPECT_FALSE(nudge.Modify(item));
    ExpectPoint(CPointF(5, 5), Geo(item).GetPos());
    nudge.SetEndPoint(CPointF(0, 10));  // Shift + down arrow
    EXPECT_TRUE(nudge.Modify(item));
    ExpectPoint(CPointF(5, 15), Geo(item).GetPos(), kStored);
    EXPECT_NEAR(Geo(item).GetSize().x, 10, kStored);

    const auto before = Geo(item).GetMatrix();
    CDraggingToPoint end(CPointF(0, 0), Box(0, 0, 10, 10), 4);
    end.SetEndPoint(CPointF(50, 70));
    // This tool reports success but leaves the matrix as it was, so true does not mean that the
    // matrix has changed.
    EXPECT_TRUE(end.Modify(item));
    EXPECT_TRUE(SameMatrix(before, Geo(item).GetMatrix()));
    EXPECT_EQ(end.SnapCore(CPointF(31, 44), wxSize(20, 30)), CPointF(40, 30));
    // The factor is the distance from the stay handle to the mouse over its distance to the start.
    // Handle 4 is (10, 10), so this is √800 / √200 = 2.
    EXPECT_DOUBLE_EQ(end.ScaleValue(CPointF(30, 30)), 2);

    // A null object is refused with false.
    EXPECT_FALSE(CDraggingToMove(CPointF(0, 0)).Modify(std::shared_ptr<CLuObj>()));
}

TEST(ModifyTools, RotationWithShiftSnapsTheTurnOrAnEdgeToFifteenDegrees)
{
    // The two edges are turned by 10 degrees, so turning by a multiple of 15 and bringing an edge
    // onto a multiple of 15 are different goals.
    const CPointF e2(10 * std::cos(10 * kDeg), 10 * std::sin(10 * kDeg));
    const CPointF e6(10 * std::cos(100 * kDeg), 10 * std::sin(100 * kDeg));
    const Handles h = FromCorners(CPointF(0, 0), e2, e2 + e6, e6);
    const CPointF c = (e2 + e6) / 2.0;
    // The item's centre is not the centre of the box. The matrices match only if the turn is made
    // about the box's centre.
    const auto item = RectItem(-2, -3, 4, 5);
    struct Row {
        // A turn of 23 has 15 and 30 as whole steps, but 20 brings the edge from 10 to 30 degrees
        // and is only 3 away. For 27 the whole step 30 is nearest. For 5 the edge lands exactly on
        // 15, so nothing changes.
        double turn, expected;
    } rows[] = {{23, 20}, {27, 30}, {5, 5}};
    for (const Row& row : rows) {
        // The drag starts level with the centre, so the mouse's angle about the centre is itself
        // the turn.
        const CPointF start = c + CPointF(10, 0);
        const CPointF p = c + CPointF(10 * std::cos(row.turn * kDeg), 10 * std::sin(row.turn * kDeg));
        CDraggingToRotate rotate(start, h);
        rotate.SetConstrain(true);
        const C2DMatrix m = rotate.GetModifyMatrix(Geo(item), p);
        C2DMatrix expected = Geo(item).GetMatrix();
        // The order matters: the centre is moved to the origin, the turn is made there, and the
        // centre is moved back.
        expected.Translate(-c.x, -c.y).Rotate(row.expected * kDeg).Translate(c);
        EXPECT_TRUE(SameMatrix(m, expected)) << row.turn;
        rotate.SetConstrain(false);
        C2DMatrix free = Geo(item).GetMatrix();
        free.Translate(-c.x, -c.y).Rotate(row.turn * kDeg).Translate(c);
        EXPECT_TRUE(SameMatrix(rotate.GetModifyMatrix(Geo(item), p), free)) << row.turn;
    }
}

TEST(ModifyTools, ScaleAndStretchKeepTheStayHandle)
{
    const auto item = RectItem(0, 0, 10, 10);
    const Handles h = Box(0, 0, 10, 10);
    const C2DMatrix m0 = Geo(item).GetMatrix();
    const CPointF local(5, 5);  // the item's corner at (10, 10)

    // Uniform: (20, 20) and (−20, −20) both give 2 (distances only).
    for (const CPointF& p : {CPointF(20, 20), CPointF(-20, -20)}) {
        CDraggingToScale scale(CPointF(10, 10), h, 0);
        // Both points are √800 from the stay handle at (0, 0) and the start is √200 from it.
        // Direction plays no part, so dragging past the stay handle enlarges the item and does not
        // mirror it.
        EXPECT_DOUBLE_EQ(scale.ScaleValue(p), 2);
        ExpectPoint(CPointF(20, 20), scale.GetModifyMatrix(Geo(item), p) * local, 1e-9);
    }
    // Free with Shift: 2 along x, 1.5 along y.
    CDraggingToScale free(CPointF(10, 10), h, 0);
    // For this tool Shift releases the proportions, where for the others it restricts the drag.
    free.SetConstrain(true);
    const C2DMatrix mf = free.GetModifyMatrix(Geo(item), CPointF(20, 15));
    ExpectPoint(CPointF(20, 15), mf * local, 1e-9);
    ExpectPoint(CPointF(20, 0), mf * CPointF(5, -5), 1e-9);
    ExpectPoint(CPointF(0, 0), mf * CPointF(-5, -5), 1e-9);

    // Stretch across the box from the left edge's middle: 1.5, the left edge unchanged.
    CDraggingToStretch stretch(CPointF(10, 5), h, 7);
    // Only the part of the drag across the edge counts: x goes from 10 to 15, and the 2 units in y
    // are ignored.
    EXPECT_DOUBLE_EQ(stretch.ScaleValue(CPointF(15, 7)), 1.5);
    const C2DMatrix ms = stretch.GetModifyMatrix(Geo(item), CPointF(15, 7));
    ExpectPoint(CPointF(15, 10), ms * local, 1e-9);
    ExpectPoint(CPointF(0, 0), ms * CPointF(-5, -5), 1e-9);
    ExpectPoint(CPointF(0, 10), ms * CPointF(-5, 5), 1e-9);

    // No change: the item's own matrix.
    EXPECT_TRUE(SameMatrix(CDraggingToScale(CPointF(10, 10), h, 0).GetModifyMatrix(Geo(item), CPointF(10, 10)), m0));
    // The mouse moves along the grabbed edge only, so the factor is 1 and the matrix is untouched.
    EXPECT_TRUE(SameMatrix(stretch.GetModifyMatrix(Geo(item), CPointF(10, 9)), m0));
}

TEST(ModifyTools, HandleSnappingLandsTheGrabbedHandleOnTheGrid)
{
    const Handles h = Box(0, 0, 10, 10);
    const wxSize grid(10, 10);
    CDraggingToScale scale(CPointF(10, 10), h, 0);
    // A uniform scale keeps the handle on the box's diagonal, so both coordinates must come out
    // together at 20.
    ExpectPoint(CPointF(20, 20), scale.SnapCore(CPointF(23, 22), grid));
    scale.SetConstrain(true);
    ExpectPoint(CPointF(20, 20), scale.SnapCore(CPointF(23, 22), grid));
    // With Shift the two directions snap independently: 27 goes to 30 and 16 to 20.
    ExpectPoint(CPointF(30, 20), scale.SnapCore(CPointF(27, 16), grid));

    CDraggingToStretch stretch(CPointF(10, 5), h, 7);
    // A stretch moves the handle across its edge only: 17 snaps to 20 while y returns to the
    // handle's own 5.
    ExpectPoint(CPointF(20, 5), stretch.SnapCore(CPointF(17, 8), grid));

    // Shear of the top edge along the bottom edge (e = (−5, 0)).
    CDraggingToShear shear(CPointF(5, 0), h, 5);
    // The drag of 8 along the edge becomes 10 and the 3 units across it are dropped. Moved by 10,
    // the top corners at x = 0 and 10 come to 10 and 20, on the grid.
    ExpectPoint(CPointF(15, 0), shear.SnapCore(CPointF(13, 3), grid));

    // Rotation does not snap.
    CDraggingToRotate rotate(CPointF(0, 0), h);
    // Snap hands the point back unchanged even though the host has snapping switched on.
    EXPECT_EQ(rotate.Snap(CPointF(3, 7), Host(true, grid)), CPointF(3, 7));
}

TEST(ModifyTools, ShearWithShiftNeverFlattensTheBox)
{
    const auto item = RectItem(0, 0, 10, 10);
    const Handles h = Box(0, 0, 10, 10);
    // These are the two handles that give a shear tool; the opposite ones, 5 and 3, are the stay
    // handles.
    for (int n : {1, 7}) {
        const int k = (n + 4) % 8;
        CDraggingToShear shear(h[n], h, k);
        shear.SetConstrain(true);
        const CPointF s = h[k];
        // Runs from the stay handle along its edge to the next corner: (-5, 0) for k = 5 and (0,
        // 5) for k = 3.
        const CPointF e = h[(k + 1) % 8] - s;
        // The range reaches 200 units either way on a box of 10, far enough for the free angle to
        // come close to 0 and 180 degrees, where rounding could flatten the box.
        for (double x = -200; x <= 200; x += 0.5) {
            // Dividing by the length of e makes x a distance in units, whatever the size of the
            // box.
            const CPointF p = h[n] + e * (x / e.GetNorm());
            const C2DMatrix m = shear.GetModifyMatrix(Geo(item), p);
            ASSERT_TRUE(NImageBuilder::IsFinite(m));
            // Where the grabbed handle goes, seen from the stay handle.
            const C2DMatrix x0 = m * Geo(item).GetMatrix().Inv2();
            // Both points pass through the change that the tool made on the stage, and the
            // difference removes any shift, so only the direction of the sheared edge remains.
            const CPointF g = x0 * h[n] - x0 * s;
            const double angle = g.Atan2() - e.Atan2();
            // The sine is 0 exactly when the two edges are parallel and the box has no area. At
            // the smallest permitted angle, 15 degrees, it is about 0.26.
            EXPECT_GT(std::fabs(std::sin(angle)), 0.01) << n << " at " << x;
            // And it is a multiple of 15 degrees.
            const double steps = angle / (kPi / 12);
            EXPECT_NEAR(steps, std::round(steps), 1e-6) << n << " at " << x;
        }
    }
}

// Every tool, with and without Shift and snapping, over boxes that have no area or whose
// diagonal is axis-parallel, gives finite matrices; where the box gives the tool nothing to
// work with, the item's own matrix.
TEST(ModifyTools, DegenerateBoxesGiveOnlyFiniteMatricesAndKeepTheItemWhereNothingCanBeWorkedOut)
{
    struct BoxCase {
        const char* name;
        Handles h;
        bool flat;  // no area: shear, stretch and free scale leave the item
    } boxes[] = {
        {"zero width", Box(5, 0, 5, 10), true},
        {"zero height", Box(0, 5, 10, 5), true},
        {"one point", Box(5, 5, 5, 5), true},
        {"diamond", FromCorners(CPointF(0, -5), CPointF(5, 0), CPointF(0, 5), CPointF(-5, 0)), false},
        {"plain", Box(0, 0, 10, 10), false},
    };
    const auto item = RectItem(0, 0, 10, 10);
    const C2DMatrix own = Geo(item).GetMatrix();
    // Among the targets are points on the handles themselves, a point far outside and one just
    // beside the origin, so that distances of zero, very large and very small ones all occur.
    const CPointF targets[] = {CPointF(0, 0),      CPointF(5, 5),  CPointF(5, 0),        CPointF(-30, 17),
                               CPointF(1e6, -1e6), CPointF(5, 10), CPointF(0.004, 0.003)};
    // A grid size of 0 occurs in one direction and in both, which would break any rounding that
    // divides by it unchecked.
    const wxSize grids[] = {wxSize(20, 20), wxSize(0, 20), wxSize(7, 0), wxSize(0, 0)};
    for (const BoxCase& box : boxes) {
        // -1 stands for the move tool, 0 to 7 for the box handles and 8 for the tool that drags
        // the end of a line.
        for (int n = -1; n < 9; ++n) {
            // Starts at the handle, on the stay handle and away from both.
            for (int startAt = 0; startAt < 3; ++startAt) {
                // The move and line cases have no handle number of their own here, so both take
                // their start points from handle 0 and its opposite.
                const int grabbed = n < 0 ? 0 : n % 8;
                const CPointF start = startAt == 0   ? box.h[grabbed]
                                      : startAt == 1 ? box.h[(grabbed + 4) % 8]
                                                     : CPointF(13, -4);
                std::shared_ptr<CDraggingToModify> tool;
                if (n < 0)
                    tool = CDraggingToMove::New(start, box.h);
                else if (n == 8)
                    tool = CDraggingFromRectPoint::NewLine(start, 4, box.h);
                else
                    tool = CDraggingFromRectPoint::New(start, n, box.h);
                // The same tool is used with Shift off and then on, so a switch in the middle of a
                // drag is covered too.
                for (bool shift : {false, true}) {
                    tool->SetConstrain(shift);
                    for (const CPointF& target : targets) {
                        for (const wxSize& grid : grids) {
                            for (bool snap : {false, true}) {
                                const CPointF p = tool->Snap(target, Host(snap, grid));
                                // Checked before the matrix, so that a failure shows whether the
                                // snapping or the matrix produced the bad value.
                                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y))
                                    << box.name << " handle " << n << " start " << startAt;
                                const C2DMatrix m = tool->GetModifyMatrix(Geo(item), p);
                                // Has to come before the comparisons: a difference of NaN is not
                                // greater than the tolerance, so SameMatrix alone would not report
                                // it.
                                ASSERT_TRUE(NImageBuilder::IsFinite(m))
                                    << box.name << " handle " << n << " start " << startAt;
                                // These tools work in the directions of the box's two edges. With
                                // no area the edges do not span the plane, so the item must keep
                                // its matrix. Scale belongs here only with Shift.
                                const bool areaTool = dynamic_cast<CDraggingToShear*>(tool.get()) ||
                                                      dynamic_cast<CDraggingToStretch*>(tool.get()) ||
                                                      (shift && dynamic_cast<CDraggingToScale*>(tool.get()));
                                if (box.flat && areaTool) {
                                    EXPECT_TRUE(SameMatrix(m, own)) << box.name << " handle " << n;
                                }
                                // These tools divide by the distance from the stay handle to the
                                // start. A start on the stay handle makes that 0, so no factor
                                // exists and the item must stay as it is.
                                const bool factorTool = dynamic_cast<CDraggingToStretch*>(tool.get()) ||
                                                        (!shift && dynamic_cast<CDraggingToScale*>(tool.get()));
                                if (startAt == 1 && factorTool) {
                                    EXPECT_TRUE(SameMatrix(m, own)) << box.name << " handle " << n;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// --- hit tests -----------------------------------------------------------------------

TEST(SelectionHitTest, TheBoxHoldsItsEdgesAndNothingOutside)
{
    const Handles h = Box(0, 0, 10, 10);
    struct Row {
        CPointF p;
        bool inside;
    } rows[] = {
        {CPointF(5, 5), true},   {CPointF(10, 5), true},     {CPointF(5, 0), true},      {CPointF(0, 0), true},
        {CPointF(10, 10), true}, {CPointF(10.01, 5), false}, {CPointF(5, -0.01), false}, {CPointF(-3, 12), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsPointInPolygon(h.begin(), h.end(), row.p), row.inside) << row.p.x << "," << row.p.y;
    // A range with too few points to enclose anything counts as holding every point; no points and
    // two points are both tried.
    EXPECT_TRUE(IsPointInPolygon(h.begin(), h.begin(), CPointF(99, 99)));
    EXPECT_TRUE(IsPointInPolygon(h.begin(), h.begin() + 2, CPointF(99, 99)));
}

TEST(SelectionHitTest, TheLineBandIsFiveUnitsEachSideBetweenItsEnds)
{
    // The vector (d, -d) has length 1 and is at right angles to the box's diagonal, so 4.9 * d in
    // each coordinate gives a distance of exactly 4.9 from the line.
    const double d = 1 / std::sqrt(2.0);
    struct Row {
        const char* name;
        Handles h;
        // Chooses which diagonal of the box is the line. (10, 10) lies on the one from handle 0 to
        // 4 but about 57 units from the one from 2 to 6, so the flag alone reverses the answer.
        bool flip;
        CPointF p;
        bool inside;
    } rows[] = {
        {"diagonal 4.9", Box(0, 0, 100, 100), false, CPointF(50 + 4.9 * d, 50 - 4.9 * d), true},
        {"diagonal 5.1", Box(0, 0, 100, 100), false, CPointF(50 + 5.1 * d, 50 - 5.1 * d), false},
        {"beyond the end", Box(0, 0, 100, 100), false, CPointF(102, 102), false},
        {"before the start", Box(0, 0, 100, 100), false, CPointF(-1, -1), false},
        {"vertical 4.9", Box(0, 0, 0, 100), false, CPointF(4.9, 50), true},
        {"vertical 5.1", Box(0, 0, 0, 100), false, CPointF(5.1, 50), false},
        {"horizontal 4.9", Box(0, 0, 100, 0), false, CPointF(50, -4.9), true},
        {"horizontal 5.1", Box(0, 0, 100, 0), false, CPointF(50, 5.1), false},
        {"unflipped runs 0-4", Box(0, 0, 100, 100), false, CPointF(10, 10), true},
        {"flipped runs 2-6", Box(0, 0, 100, 100), true, CPointF(10, 10), false},
        {"flipped near 2-6", Box(0, 0, 100, 100), true, CPointF(90, 10), true},
        {"no length, near", Box(10, 10, 10, 10), false, CPointF(14.9, 10), true},
        {"no length, far", Box(10, 10, 10, 10), false, CPointF(15.1, 10), false},
        {"no length, anywhere", Box(10, 10, 10, 10), false, CPointF(300, -200), false},
    };
    // (102, 102) lies on the extended line and still misses, so the ends limit the band as well as
    // its width. A line without length has no direction; there the distance from its single point
    // decides, 4.9 inside and 5.1 outside.
    for (const Row& row : rows)
        EXPECT_EQ(IsPointInLinePolygon(row.h.begin(), row.h.end(), row.p, row.flip), row.inside) << row.name;
}

}  // namespace drag_tools_test
