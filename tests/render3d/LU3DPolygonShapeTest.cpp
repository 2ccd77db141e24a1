// Polygon shapes: ear clipping of outlines, contours with holes through the tessellator, the
// frame line, and what they fill on screen.

#include "GLPicture.h"
#include "GLScene.h"

#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DPolygonShape.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace lu3_d_polygon_shape_test {

namespace {

using Points = wxLU3DPolygonShape::PointArray;

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);
constexpr std::uint32_t kRedPixel = 0xFF0000FFu;

Points MakePoints(std::initializer_list<std::pair<float, float>> xy)
{
    Points points;
    for (const auto& p : xy)
        points.push_back(std::make_shared<wxLU3DVector>(p.first, p.second, 0.0f));
    return points;
}

// Whether some vertex of the shape stands at (x, y).
bool HasVertexAt(const wxLU3DShape& shape, float x, float y)
{
    for (const auto& primitive : shape.GetPrimitiveArray())
        for (const auto& vertex : primitive->GetVertexArray())
            if (*vertex->GetPosition() == wxLU3DVector(x, y, 0.0f))
                return true;
    return false;
}

// A multi-polygon shape that keeps the contours it hands to the tessellator, as points.
class CContourProbe : public wxLU3DMultiPolygonShape {
public:
    using wxLU3DMultiPolygonShape::wxLU3DMultiPolygonShape;
    std::vector<std::vector<std::pair<float, float>>> contours;

protected:
    bool tesselate(const ContourList& list) override
    {
        for (const auto& contour : list) {
            contours.emplace_back();
            for (int index : *contour)
                contours.back().emplace_back(m_points[index]->X(), m_points[index]->Y());
        }
        return wxLU3DMultiPolygonShape::tesselate(list);
    }
};

}  // namespace

// Outlines cut into ears: a triangle given as rugged is one polygon; three points on a line lose
// the middle one before any cut; an arrow head gives two triangles; a self-crossing outline
// is accepted, however much of it gets filled. Too few points add nothing.
TEST(LU3DPolygonShape, EarClippingCutsOutlines)
{
    const struct {
        const char* what;
        Points points;
        bool result;
        std::size_t primitives;  // all polygons of type 0 with three vertices
        std::pair<float, float> absentVertex;
    } cases[] = {
        {"triangle", MakePoints({{0, 0}, {10, 0}, {0, 10}}), true, 1, {-1, -1}},
        {"collinear", MakePoints({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), true, 2, {5, 0}},
        {"arrow head", MakePoints({{0, 0}, {20, 0}, {8, 8}, {0, 20}}), true, 2, {-1, -1}},
        {"self-crossing", MakePoints({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {5, -5}}), true, 0, {-1, -1}},
        {"two points", MakePoints({{0, 0}, {10, 0}}), false, 0, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxLU3DPolygonShape shape;
        EXPECT_EQ(shape.CreateFrom(c.points, false), c.result);
        if (c.primitives) {
            ASSERT_EQ(shape.GetPrimitiveArray().size(), c.primitives);
        }
        for (const auto& primitive : shape.GetPrimitiveArray()) {
            auto* polygon = dynamic_cast<wxLU3DPolygonPrimitive*>(primitive.get());
            ASSERT_NE(polygon, nullptr);
            EXPECT_EQ(polygon->GetPolygonType(), wxLU3DPolygonPrimitive::POLYGON);
            EXPECT_EQ(polygon->GetVertexArray().size(), 3u);
        }
        EXPECT_FALSE(HasVertexAt(shape, c.absentVertex.first, c.absentVertex.second));
    }
    // The vertices stand on the given points.
    Points triangle = MakePoints({{0, 0}, {10, 0}, {0, 10}});
    wxLU3DPolygonShape shape;
    shape.CreateFrom(triangle, false);
    EXPECT_EQ(shape.GetPrimitiveArray()[0]->GetVertexArray()[1]->GetPosition(), triangle[1]);
}

// The arrow head in pixels: its two triangles fill it and leave the notch empty.
TEST(LU3DPolygonShape, ArrowHeadLeavesTheNotchEmpty)
{
    CGLTestContext gl(24, 24);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = scene.Make<wxLU3DPolygonShape>();
    ASSERT_TRUE(shape->CreateFrom(MakePoints({{0, 0}, {20, 0}, {8, 8}, {0, 20}}), false));
    shape->SetFlatShadingColorWithoutLighting(kRed);
    shape->DrawForGL(false, wxLU3DMatrix());
    SaveGLPicture(gl, 24, 24, "polygon_arrow");
    for (auto xy : {std::make_pair(2, 2), std::make_pair(15, 2), std::make_pair(2, 15), std::make_pair(7, 5)})
        EXPECT_EQ(gl.Pixel(xy.first, xy.second), kRedPixel) << xy.first << ", " << xy.second;
    for (auto xy : {std::make_pair(15, 15), std::make_pair(11, 10), std::make_pair(19, 5), std::make_pair(22, 1)})
        EXPECT_EQ(gl.Pixel(xy.first, xy.second), 0u) << xy.first << ", " << xy.second;
}

// A square with a square hole: the hole stays empty, the ring is filled.
TEST(LU3DPolygonShape, MultiPolygonLeavesHolesEmpty)
{
    CGLTestContext gl(32, 32);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = scene.Make<wxLU3DMultiPolygonShape>();
    Points points = MakePoints({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {10, 20}, {20, 20}, {20, 10}});
    points[4]->SetMove(true);
    ASSERT_TRUE(shape->CreateFrom(points));
    shape->SetFlatShadingColorWithoutLighting(kRed);
    shape->DrawForGL(false, wxLU3DMatrix());
    SaveGLPicture(gl, 32, 32, "multipolygon_hole");
    for (auto xy : {std::make_pair(5, 5), std::make_pair(25, 25), std::make_pair(15, 5), std::make_pair(5, 15)})
        EXPECT_EQ(gl.Pixel(xy.first, xy.second), kRedPixel) << xy.first << ", " << xy.second;
    for (auto xy : {std::make_pair(15, 15), std::make_pair(11, 11), std::make_pair(19, 19), std::make_pair(31, 15)})
        EXPECT_EQ(gl.Pixel(xy.first, xy.second), 0u) << xy.first << ", " << xy.second;
}

// What the contours hold: a point already taken by an earlier contour is skipped; an exact
// closing repeat goes as a duplicate from every contour, a near one only from the last.
TEST(LU3DPolygonShape, MultiPolygonContours)
{
    using Contours = std::vector<std::vector<std::pair<float, float>>>;
    const float near = 1e-6f;
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> xy;
        std::vector<std::size_t> moves;
        Contours expected;
    } cases[] = {
        {"shared corner",
         {{0, 0}, {10, 0}, {10, 10}, {10, 10}, {20, 10}, {20, 20}},
         {3},
         {{{0, 0}, {10, 0}, {10, 10}}, {{20, 10}, {20, 20}}}},
        {"exact closing repeats",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 0}, {30, 0}, {30, 10}, {20, 0}},
         {4},
         {{{0, 0}, {10, 0}, {10, 10}}, {{20, 0}, {30, 0}, {30, 10}}}},
        {"near closing repeats",
         {{0, 0}, {10, 0}, {10, 10}, {near, 0}, {20, 0}, {30, 0}, {30, 10}, {20.000004f, 0}},
         {4},
         {{{0, 0}, {10, 0}, {10, 10}, {near, 0}}, {{20, 0}, {30, 0}, {30, 10}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Points points;
        for (const auto& p : c.xy)
            points.push_back(std::make_shared<wxLU3DVector>(p.first, p.second, 0.0f));
        for (std::size_t m : c.moves)
            points[m]->SetMove(true);
        CContourProbe shape;
        EXPECT_TRUE(shape.CreateFrom(points));
        EXPECT_EQ(shape.contours, c.expected);
    }
}

// Without a tessellator the shape says so and stays as it was.
TEST(LU3DPolygonShape, MissingTessellatorFailsAndAddsNothing)
{
    wxLU3DMultiPolygonShape shape;
    shape.CreateFrom(MakePoints({{0, 0}, {10, 0}, {0, 10}}), true);
    wxLU3DTessellatedPolygonShape::SetTessellatorFailsForTest(true);
    const bool result = shape.CreateFrom(MakePoints({{0, 0}, {30, 0}, {30, 30}, {0, 30}}));
    wxLU3DTessellatedPolygonShape::SetTessellatorFailsForTest(false);
    EXPECT_FALSE(result);
    EXPECT_EQ(shape.GetPrimitiveArray().size(), 1u);
    EXPECT_TRUE(shape.CreateFrom(MakePoints({{0, 0}, {30, 0}, {30, 30}, {0, 30}})));
    EXPECT_GT(shape.GetPrimitiveArray().size(), 1u);
}

// The frame line runs around the outline under the fill: wide enough, it shows outside the
// fill's edge; a stipple pattern leaves gaps in it. Without the flag there is no frame.
TEST(LU3DPolygonShape, FrameLineAroundTheFill)
{
    constexpr int W = 48, H = 16;
    const wxLU3DColor blue(0.0f, 0.0f, 1.0f, 1.0f);
    const struct {
        const char* what;
        bool flagged;
        std::uint16_t pattern;
    } cases[] = {{"solid", true, 0xFFFF}, {"dashed", true, 0x00FF}, {"off", false, 0xFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGLTestContext gl(W, H);
        REQUIRE_GL(gl);
        SScene scene;
        auto shape = scene.Make<wxLU3DPolygonShape>();
        shape->CreateFrom(wxLU3DVector(4, 4, 0), wxLU3DVector(44, 4, 0), wxLU3DVector(44, 12, 0),
                          wxLU3DVector(4, 12, 0));
        shape->SetFlatShadingColorWithoutLighting(kRed);
        if (c.flagged)
            shape->AddFlag(wxLU3DShape::FrameOutline);
        shape->SetFrameColor(blue);
        shape->SetFrameWidth(4.0f);
        shape->SetFrameFactor(1);
        shape->SetFramePattern(c.pattern);
        shape->ModifyForGL();
        shape->DrawForGL(true, wxLU3DMatrix());
        EXPECT_EQ(gl.Pixel(20, 8), kRedPixel) << "the fill lies over the frame";
        // The row just below the bottom edge, where only the frame reaches.
        const std::vector<std::uint32_t> row = gl.Row(3);
        int framed = 0, gaps = 0;
        for (int x = 6; x < 42; ++x)
            (row[x] == Rgba(0, 0, 255) ? framed : gaps) += 1;
        EXPECT_EQ(framed > 0, c.flagged);
        EXPECT_EQ(gaps > 0, !c.flagged || c.pattern != 0xFFFF);
        EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    }
}

}  // namespace lu3_d_polygon_shape_test
