// Image billboards: how pictures are cut into bordered tiles, what the tiles show on screen,
// the single quad, and the corner queries on the tile grid.

#include "GLPicture.h"
#include "GLScene.h"
#include "Render3DAsserts.h"

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DPolygonPrimitive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lu3_d_bill_board_shape_test {

namespace {

using Texture = wxLU3DTexture;

bool Tile(wxLU3DBillBoardShape& shape, const wxImage& image, float left = 0, float top = 0, unsigned max = 256,
          unsigned border = 8)
{
    return shape.CreateFrom(image, left, top, max, max, border, Texture::FILTER_NEAREST, Texture::FILTER_NEAREST,
                            Texture::ADDRESS_CLAMP, Texture::ADDRESS_CLAMP, Texture::INVOLUTION_PAD);
}

wxLU3DVertex& VertexOf(wxLU3DShape& shape, std::size_t tile, std::size_t vertex)
{
    return *shape.GetPrimitiveArray()[tile]->GetVertexArray()[vertex];
}

wxLU3DVector CoordOf(wxLU3DShape& shape, std::size_t tile, std::size_t vertex)
{
    return *VertexOf(shape, tile, vertex).GetCoordArray().front();
}

Texture& TextureOf(wxLU3DShape& shape, std::size_t tile)
{
    return *shape.GetPrimitiveArray()[tile]->GetTextureArray().front();
}

}  // namespace

// The grid of tiles and their texture coordinates: a 240 × 240 picture is one full tile whose
// coordinates leave out the border; 500 × 100 gives columns of 240, 240 and 20 pixels, the last
// padded from 36 × 116 to 64 × 128. Neighbouring tiles stand on the same corner points.
TEST(LU3DBillBoardShape, TilesCoverThePictureInSteps)
{
    wxLU3DBillBoardShape square;
    ASSERT_TRUE(Tile(square, PatternImage(240, 240)));
    EXPECT_EQ(square.GetDivideWidthNum(), 1u);
    EXPECT_EQ(square.GetDivideHeightNum(), 1u);
    ASSERT_EQ(square.GetPrimitiveArray().size(), 1u);
    EXPECT_EQ(TextureOf(square, 0).GetWidth(), 256u);
    EXPECT_TRUE(PointNear(CoordOf(square, 0, 0), wxLU3DVector(8.0f / 256, 1 - 8.0f / 256, 0)));
    EXPECT_TRUE(PointNear(CoordOf(square, 0, 2), wxLU3DVector(248.0f / 256, 8.0f / 256, 0)));

    wxLU3DBillBoardShape wide;
    ASSERT_TRUE(Tile(wide, PatternImage(500, 100), 10, 20));
    EXPECT_EQ(wide.GetDivideWidthNum(), 3u);
    EXPECT_EQ(wide.GetDivideHeightNum(), 1u);
    ASSERT_EQ(wide.GetPrimitiveArray().size(), 3u);
    const float rights[3] = {250, 490, 510};
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_TRUE(PointNear(*VertexOf(wide, c, 1).GetPosition(), wxLU3DVector(rights[c], 20, 0))) << c;
        EXPECT_TRUE(PointNear(*VertexOf(wide, c, 2).GetPosition(), wxLU3DVector(rights[c], 120, 0))) << c;
    }
    EXPECT_EQ(VertexOf(wide, 0, 1).GetPosition(), VertexOf(wide, 1, 0).GetPosition());
    EXPECT_EQ(VertexOf(wide, 1, 2).GetPosition(), VertexOf(wide, 2, 3).GetPosition());
    Texture& last = TextureOf(wide, 2);
    EXPECT_EQ(last.GetWidth(), 36u);
    EXPECT_EQ(last.GetHeight(), 116u);
    EXPECT_FLOAT_EQ(last.GetWidthCorrectRateForInvolutionOfTwo(), 0.5625f);
    EXPECT_FLOAT_EQ(last.GetHeightCorrectRateForInvolutionOfTwo(), 0.90625f);
    EXPECT_TRUE(PointNear(CoordOf(wide, 2, 2), wxLU3DVector(0.5625f - 8.0f / 64, 1 - 0.90625f + 8.0f / 128, 0)));
}

// Tile borders: outside the picture they repeat its edge pixels, inside it they show the
// neighbouring tile's pixels; alpha goes along.
TEST(LU3DBillBoardShape, BordersRepeatEdgesAndShowNeighbours)
{
    const wxImage image = PatternImage(500, 100, true);
    wxLU3DBillBoardShape shape;
    ASSERT_TRUE(Tile(shape, image));
    const wxImage first = TextureOf(shape, 0).GetImage();
    const wxImage middle = TextureOf(shape, 1).GetImage();
    const wxImage last = TextureOf(shape, 2).GetImage();
    const struct {
        const char* what;
        const wxImage& tile;
        int tx, ty, sx, sy;
    } cases[] = {
        {"top-left corner of the picture", first, 0, 0, 0, 0},
        {"left edge repeated", first, 3, 50, 0, 42},
        {"bottom edge repeated", first, 20, 115, 12, 99},
        {"right neighbour in the first tile", first, 255, 30, 247, 22},
        {"left neighbour in the middle tile", middle, 0, 30, 232, 22},
        {"right edge repeated in the last tile", last, 35, 8, 499, 0},
        {"inside the last tile", last, 10, 60, 482, 52},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImagePixel(c.tile, c.tx, c.ty), ImagePixel(image, c.sx, c.sy)) << c.what;
}

// The strongest check of the tiling: a 500 × 300 picture drawn through its six tiles with
// nearest sampling equals the picture pixel for pixel, seams included.
TEST(LU3DBillBoardShape, TiledPictureMatchesItsSourceExactly)
{
    constexpr int W = 500, H = 300;
    CGLTestContext gl(W, H);
    REQUIRE_GL(gl);
    const wxImage image = PatternImage(W, H);
    SScene scene;
    auto shape = scene.Make<wxLU3DBillBoardShape>();
    ASSERT_TRUE(Tile(*shape, image));
    EXPECT_EQ(shape->GetPrimitiveArray().size(), 6u);
    shape->ModifyTextureForGL();
    shape->ModifyForGL();
    shape->DrawForGL(true, wxLU3DMatrix());
    SaveGLPicture(gl, W, H, "billboard_tiles");
    int wrong = 0;
    for (int y = 0; y < H; ++y) {
        const std::vector<std::uint32_t> row = gl.Row(y);
        for (int x = 0; x < W; ++x)
            if (row[x] != ImagePixel(image, x, y) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
    }
    EXPECT_EQ(wrong, 0);
}

// A tile needs room for image pixels inside its border: a maximum at or below twice the
// border fails and adds nothing, as does an invalid picture.
TEST(LU3DBillBoardShape, TileSizeMustExceedTwiceTheBorder)
{
    const struct {
        unsigned maxWidth, maxHeight, border;
        bool ok;
    } cases[] = {{16, 256, 8, false},
                 {256, 16, 8, false},
                 {10, 256, 8, false},
                 {0, 0, 0, false},
                 {0x80000000u, 256, 0x80000000u, false},
                 {17, 17, 8, true}};
    for (const auto& c : cases) {
        wxLU3DBillBoardShape shape;
        const bool result =
            shape.CreateFrom(PatternImage(20, 20), 0, 0, c.maxWidth, c.maxHeight, c.border, 0, 0, 1, 1, 0);
        EXPECT_EQ(result, c.ok) << c.maxWidth << " x " << c.maxHeight << " border " << c.border;
        EXPECT_EQ(shape.GetPrimitiveArray().empty(), !c.ok);
    }
    wxLU3DBillBoardShape shape;
    EXPECT_FALSE(Tile(shape, wxImage()));
    EXPECT_TRUE(shape.GetPrimitiveArray().empty());
}

// The single quad, fitted, stretches the picture over it; unfitted and repeating, it repeats the
// picture at its own size from the top-left corner.
TEST(LU3DBillBoardShape, SingleQuadFitsOrRepeats)
{
    constexpr int W = 20, H = 20;
    const wxImage image = PatternImage(8, 8);
    const struct {
        const char* what;
        bool fit;
        float width, height;
    } cases[] = {{"fitted", true, 16, 16}, {"repeated", false, 20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGLTestContext gl(W, H);
        REQUIRE_GL(gl);
        SScene scene;
        auto shape = scene.Make<wxLU3DBillBoardShape>();
        ASSERT_TRUE(shape->CreateFrom(image, c.width, c.height, 0, 0, c.fit, c.fit, Texture::FILTER_NEAREST,
                                      Texture::FILTER_NEAREST, Texture::ADDRESS_REPEAT, Texture::ADDRESS_REPEAT));
        shape->ModifyTextureForGL();
        shape->DrawForGL(false, wxLU3DMatrix());
        SaveGLPicture(gl, W, H, c.fit ? "billboard_fitted" : "billboard_repeated");
        for (int y = 0; y < int(c.height); ++y) {
            const std::vector<std::uint32_t> row = gl.Row(y);
            for (int x = 0; x < int(c.width); ++x) {
                const std::uint32_t expected =
                    c.fit ? ImagePixel(image, x / 2, y / 2) : ImagePixel(image, x % 8, y % 8);
                ASSERT_EQ(row[x], expected) << x << ", " << y;
            }
        }
    }
}

// The corner queries of the grid: corners come through the model's world matrix, a grid whose
// tile count does not match writes nothing, and the hit, plane and centre answers follow the
// corners. A single quad is a 1 × 1 grid.
TEST(LU3DBillBoardShape, CornerQueriesFollowTheWorldMatrix)
{
    SScene scene;
    wxLU3DMatrix shift;
    shift.LoadTranslate(wxLU3DVector(100, 50, 0));
    scene.model.SetLocalMatrix(shift);
    scene.model.ModifyWorldMatrix();

    auto tiled = scene.Make<wxLU3DBillBoardShape>();
    ASSERT_TRUE(Tile(*tiled, PatternImage(500, 300)));
    auto single = scene.Make<wxLU3DBillBoardShape>();
    ASSERT_TRUE(single->CreateFrom(PatternImage(8, 8), 500, 300, 0, 0, true, true, 0, 0, 0, 0));
    for (auto* shape : {tiled.get(), single.get()}) {
        wxLU3DVector c0, c1, c2, c3;
        ASSERT_TRUE(shape->getWorldVertexPosition(c0, c1, c2, c3));
        EXPECT_TRUE(PointNear(c0, wxLU3DVector(100, 50, 0)));
        EXPECT_TRUE(PointNear(c1, wxLU3DVector(600, 50, 0)));
        EXPECT_TRUE(PointNear(c2, wxLU3DVector(600, 350, 0)));
        EXPECT_TRUE(PointNear(c3, wxLU3DVector(100, 350, 0)));
        EXPECT_TRUE(PointNear(shape->GetShapePosition(false), wxLU3DVector(350, 200, 0)));

        wxLU3DVector point;
        wxLU3DPrimitive* hit = nullptr;
        EXPECT_TRUE(shape->HitTest(wxLU3DVector(550, 300, 10), wxLU3DVector(0, 0, -1), point, hit));
        EXPECT_TRUE(PointNear(point, wxLU3DVector(550, 300, 0)));
        EXPECT_EQ(hit, shape->GetPrimitiveArray().front().get());
        EXPECT_FALSE(shape->HitTest(wxLU3DVector(50, 300, 10), wxLU3DVector(0, 0, -1), point, hit));
        EXPECT_TRUE(shape->IsPlaneInside(wxLU3DVector(99, 0, 0), wxLU3DVector(1, 0, 0), true));
        EXPECT_FALSE(shape->IsPlaneInside(wxLU3DVector(101, 0, 0), wxLU3DVector(1, 0, 0), true));
        EXPECT_TRUE(shape->IsPlaneInside(wxLU3DVector(101, 0, 0), wxLU3DVector(1, 0, 0), false));
    }

    tiled->GetPrimitiveArray().push_back(tiled->GetPrimitiveArray().front());
    wxLU3DVector c0(1, 2, 3), c1(1, 2, 3), c2(1, 2, 3), c3(1, 2, 3);
    EXPECT_FALSE(tiled->getWorldVertexPosition(c0, c1, c2, c3));
    for (const auto& c : {c0, c1, c2, c3})
        EXPECT_TRUE(PointNear(c, wxLU3DVector(1, 2, 3)));
    wxLU3DVector point;
    wxLU3DPrimitive* hit = nullptr;
    EXPECT_FALSE(tiled->HitTest(wxLU3DVector(550, 300, 10), wxLU3DVector(0, 0, -1), point, hit));
}

}  // namespace lu3_d_bill_board_shape_test
