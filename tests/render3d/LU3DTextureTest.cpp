// Textures: power-of-two sizes by padding or scaling, the three alpha rules of the raster
// builders, what reaches OpenGL (read back from the texture and from a drawn quad) and copies.

#include "GLPicture.h"
#include "GLScene.h"

#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lu3_d_texture_test {

namespace {

// The texels of the texture bound to GL_TEXTURE_2D, rows from the first uploaded one.
std::vector<std::uint32_t> BoundTexels(int& width, int& height)
{
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// A quad from (0, 0) to (w, h) showing the part of the texture that its rates name, with the
// image's first row at y = 0, as billboards address it.
void AddTexturedQuad(wxLU3DShape& shape, const std::shared_ptr<wxLU3DTexture>& texture, float w, float h)
{
    const float rW = texture->GetWidthCorrectRateForInvolutionOfTwo();
    const float rH = texture->GetHeightCorrectRateForInvolutionOfTwo();
    auto quad = std::make_shared<wxLU3DPolygonPrimitive>(&shape);
    const float corners[4][4] = {{0, 0, 0, 1}, {w, 0, rW, 1}, {w, h, rW, 1 - rH}, {0, h, 0, 1 - rH}};
    for (const auto& c : corners) {
        auto vertex = std::make_shared<wxLU3DVertex>(c[0], c[1], 0.0f);
        vertex->GetCoordArray().push_back(std::make_shared<wxLU3DVector>(c[2], c[3], 0.0f));
        quad->GetVertexArray().push_back(vertex);
    }
    quad->GetTextureArray().push_back(texture);
    shape.GetPrimitiveArray().push_back(quad);
}

}  // namespace

TEST(LU3DTexture, CorrectSizeIsTheNextPowerOfTwo)
{
    const struct {
        long long n;
        unsigned int expected;
    } cases[] = {
        {-5, 1}, {0, 1}, {1, 1}, {3, 4}, {256, 256}, {257, 512}, {(1ll << 31) - 1, 1u << 31}, {(1ll << 40), 1u << 31}};
    for (const auto& c : cases)
        EXPECT_EQ(wxLU3DTexture::correctSizeToInvolutionOfTwo(c.n), c.expected) << c.n;
}

// What each image kind uploads: the padded 100 × 37 image sits in the top-left corner of a
// 128 × 64 texture with transparent black around it; the scaled one fills the texture; a mask
// colour becomes transparent white; alpha is carried over. The rates depend on the sizes only.
TEST(LU3DTexture, UploadPadsOrScalesToPowersOfTwo)
{
    CGLTestContext gl(4, 4);
    REQUIRE_GL(gl);
    const wxImage plain = PatternImage(100, 37);
    wxImage masked = PatternImage(100, 37);
    masked.SetRGB(wxRect(10, 5, 3, 2), 1, 2, 3);
    masked.SetMaskColour(1, 2, 3);
    const wxImage alpha = PatternImage(100, 37, true);

    const struct {
        const char* what;
        const wxImage& image;
        int involution;
    } cases[] = {{"padded", plain, wxLU3DTexture::INVOLUTION_PAD},
                 {"scaled", plain, wxLU3DTexture::INVOLUTION_SCALE},
                 {"masked", masked, wxLU3DTexture::INVOLUTION_PAD},
                 {"alpha", alpha, wxLU3DTexture::INVOLUTION_PAD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxLU3DTexture texture;
        ASSERT_TRUE(texture.CreateFrom(c.image));
        texture.SetInvolutonOfTwoKind(c.involution);
        EXPECT_EQ(texture.IsTransparent(), c.image.HasAlpha() || c.image.HasMask());
        EXPECT_FLOAT_EQ(texture.GetWidthCorrectRateForInvolutionOfTwo(), 0.78125f);
        EXPECT_FLOAT_EQ(texture.GetHeightCorrectRateForInvolutionOfTwo(), 0.578125f);
        texture.ModifyForGL();
        ASSERT_NE(texture.GetGLName(), 0u);
        glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
        int W = 0, H = 0;
        const std::vector<std::uint32_t> texels = BoundTexels(W, H);
        ASSERT_EQ(W, 128);
        ASSERT_EQ(H, 64);
        auto texel = [&](int x, int y) { return texels[static_cast<std::size_t>(y) * W + x]; };
        if (c.involution == wxLU3DTexture::INVOLUTION_SCALE) {
            EXPECT_EQ(texel(0, 0), ImagePixel(c.image, 0, 0));
            EXPECT_EQ(texel(127, 63), ImagePixel(c.image, 99, 36));
            continue;
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                std::uint32_t expected = 0;  // padding: transparent black
                if (x < 100 && y < 37) {
                    expected = ImagePixel(c.image, x, y);
                    if (c.image.HasMask() && x >= 10 && x < 13 && y >= 5 && y < 7)
                        expected = Rgba(255, 255, 255, 0);
                }
                ASSERT_EQ(texel(x, y), expected) << "texel " << x << ", " << y;
            }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Drawn at the image's size with its rates and nearest sampling, the padded texture shows every
// pixel of the image where it belongs and none of the padding.
TEST(LU3DTexture, PaddedQuadShowsTheImageOnly)
{
    constexpr int W = 100, H = 37;
    CGLTestContext gl(W + 4, H + 4);
    REQUIRE_GL(gl);
    const wxImage image = PatternImage(W, H);
    auto texture = std::make_shared<wxLU3DTexture>();
    ASSERT_TRUE(texture->CreateFrom(image));
    SScene scene;
    auto shape = scene.Shape();
    AddTexturedQuad(*shape, texture, W, H);
    shape->ModifyTextureForGL();
    shape->DrawForGL(false, wxLU3DMatrix());
    SaveGLPicture(gl, W + 4, H + 4, "texture_padded");
    // Read-back rows run bottom-up and the quad's rows run up from y = 0: row y is image row y.
    for (int y = 0; y < H + 4; ++y) {
        const std::vector<std::uint32_t> row = gl.Row(y);
        for (int x = 0; x < W + 4; ++x)
            ASSERT_EQ(row[x], x < W && y < H ? ImagePixel(image, x, y) : 0u) << x << ", " << y;
    }
}

// A limit on texture sizes below the padded size: the texture is uploaded smaller, covering the
// same fraction, and the picture still shows at its place and size.
TEST(LU3DTexture, OversizedTextureShrinksToTheLimit)
{
    constexpr int W = 300, H = 20;
    CGLTestContext gl(W + 4, H + 4);
    REQUIRE_GL(gl);
    wxImage image(W, H);
    image.SetRGB(wxRect(0, 0, W, H), 200, 40, 40);
    image.SetRGB(wxRect(0, 0, W / 2, H), 40, 40, 200);
    auto texture = std::make_shared<wxLU3DTexture>();
    ASSERT_TRUE(texture->CreateFrom(image));
    wxLU3DTexture::SetMaxTextureSizeOverride(128);
    texture->ModifyForGL();
    wxLU3DTexture::SetMaxTextureSizeOverride(0);
    ASSERT_NE(texture->GetGLName(), 0u);
    glBindTexture(GL_TEXTURE_2D, texture->GetGLName());
    int tw = 0, th = 0;
    BoundTexels(tw, th);
    EXPECT_EQ(tw, 128);
    EXPECT_EQ(th, 32);

    SScene scene;
    auto shape = scene.Shape();
    AddTexturedQuad(*shape, texture, W, H);
    shape->DrawForGL(false, wxLU3DMatrix());
    SaveGLPicture(gl, W + 4, H + 4, "texture_shrunk");
    const std::vector<std::uint32_t> row = gl.Row(H / 2);
    for (int x : {1, W / 2 - 4})
        EXPECT_EQ(row[x], Rgba(40, 40, 200)) << x;
    for (int x : {W / 2 + 4, W - 2})
        EXPECT_EQ(row[x], Rgba(200, 40, 40)) << x;
    for (int x : {W + 1, W + 3})
        EXPECT_EQ(row[x], 0u) << x;
    EXPECT_EQ(gl.Pixel(W / 2 + 4, H + 2), 0u);
}

// Copies share the image and settings but not the GL texture: each needs its own upload. An
// invalid image is refused and never uploads; drawing with it binds no stale texture and shows
// the vertex colour.
TEST(LU3DTexture, CopiesAndInvalidImages)
{
    CGLTestContext gl(4, 4);
    REQUIRE_GL(gl);
    wxLU3DTexture texture;
    ASSERT_TRUE(texture.CreateFrom(PatternImage(8, 8)));
    texture.SetMagFilterKind(wxLU3DTexture::FILTER_LINEAR).SetAddressUMode(wxLU3DTexture::ADDRESS_CLAMP);
    texture.ModifyForGL();
    ASSERT_NE(texture.GetGLName(), 0u);

    std::unique_ptr<wxLU3DTexture> copy = texture.Copy();
    EXPECT_EQ(copy->GetGLName(), 0u);
    EXPECT_TRUE(copy->GetImage().IsSameAs(texture.GetImage()));
    EXPECT_EQ(copy->GetMagFilterKind(), wxLU3DTexture::FILTER_LINEAR);
    EXPECT_EQ(copy->GetAddressUMode(), wxLU3DTexture::ADDRESS_CLAMP);
    EXPECT_EQ(copy->GetWidth(), 8u);
    copy->ModifyForGL();
    EXPECT_NE(copy->GetGLName(), 0u);
    EXPECT_NE(copy->GetGLName(), texture.GetGLName());

    wxLU3DTexture invalid;
    EXPECT_FALSE(invalid.CreateFrom(wxImage()));
    invalid.ModifyForGL();
    EXPECT_EQ(invalid.GetGLName(), 0u);
    texture.SetForGL(0);
    invalid.SetForGL(0);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    // Drawn after an uploaded texture, a quad whose texture has no GL name shows its vertex
    // colour (white), not the texture bound before it.
    SScene scene;
    auto shape = scene.Shape();
    AddTexturedQuad(*shape, std::shared_ptr<wxLU3DTexture>(texture.Copy()), 4, 4);
    AddTexturedQuad(*shape, std::make_shared<wxLU3DTexture>(invalid), 4, 4);
    shape->GetPrimitiveArray().front()->ModifyTextureForGL();
    shape->DrawForGL(false, wxLU3DMatrix());
    EXPECT_EQ(gl.Pixel(1, 1), Rgba(255, 255, 255));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace lu3_d_texture_test
