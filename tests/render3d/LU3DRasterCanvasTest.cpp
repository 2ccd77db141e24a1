// The off-screen canvas: where a rectangle lands in pictures and in pixels read back top row
// first, size limits, alpha from renders on black and on white, canvases without a context, and
// canvases made after another user of the process terminated the shared off-screen display.

#include "CanvasScene.h"
#include "GLScene.h"

#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DRasterCanvas.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace lu3_d_raster_canvas_test {

namespace {

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);

std::uint32_t Pixel(const wxImage& image, int x, int y)
{
    return ImagePixel(image, x, y);
}

class LU3DRasterCanvas : public ::testing::Test {
protected:
    // Off-screen rendering needs no window system.
    void SetUp() override { unsetenv("DISPLAY"); }
    void TearDown() override
    {
        wxLU3DGLRasterOperator::SetContextFailsForTest(false);
        wxLU3DGLRasterOperator::SetTopFirstReadMissingForTest(false);
    }
};

// A canvas of the size with a red unit square on the scene point (100, 200) and a blue one on
// the point diagonally opposite, a canvas size away.
void AddCornerSquares(wxLU3DGLRasterCanvas& canvas, const wxSize& size)
{
    AddSquare(canvas, 100.0f, 200.0f, 1.0f, kRed);
    AddSquare(canvas, 100.0f + size.x - 1, 200.0f + size.y - 1, 1.0f, wxLU3DColor(0.0f, 0.0f, 1.0f, 1.0f));
    canvas.ModifyWorld();
}

// The picture of the canvas size from (100, 200): each corner square on its corner pixel alone.
void ExpectCornerSquares(const wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    EXPECT_EQ(Pixel(image, 0, 0), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(image, 1, 0), Rgba(255, 255, 255));
    EXPECT_EQ(Pixel(image, 0, 1), Rgba(255, 255, 255));
    EXPECT_EQ(Pixel(image, w - 1, h - 1), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(image, w - 2, h - 1), Rgba(255, 255, 255));
    EXPECT_EQ(Pixel(image, w - 1, h - 2), Rgba(255, 255, 255));
}

}  // namespace

TEST_F(LU3DRasterCanvas, RectangleTopLeftLandsAtTheFirstPixel)
{
    wxLU3DGLRasterCanvas canvas(wxSize(16, 16));
    AddCornerSquares(canvas, wxSize(16, 16));

    const wxImage image = canvas.GetImage(wxLU3DRect(100.0f, 200.0f, 0.0f, 16.0f, 16.0f, 0.0f), false);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(16, 16));
    ExpectCornerSquares(image);

    // The same through two points, at half the size: the centre part of the render.
    const wxImage half = canvas.GetImage(wxRealPoint(100.0, 200.0), wxRealPoint(116.0, 216.0), wxSize(8, 8), false);
    ASSERT_TRUE(half.IsOk());
    EXPECT_EQ(half.GetSize(), wxSize(8, 8));
}

// On a canvas of odd sizes the centre of the rectangle falls on a pixel's middle, yet its
// corners stay on the picture's corners: a unit square at each covers exactly that pixel.
TEST_F(LU3DRasterCanvas, RectangleTopLeftLandsAtTheFirstPixelOnACanvasOfOddSizes)
{
    wxLU3DGLRasterCanvas canvas(wxSize(15, 13));
    AddCornerSquares(canvas, wxSize(15, 13));

    const wxImage image = canvas.GetImage(wxLU3DRect(100.0f, 200.0f, 0.0f, 15.0f, 13.0f, 0.0f), false);
    ASSERT_TRUE(image.IsOk());
    ExpectCornerSquares(image);

    // A part of the canvas: the rectangle's corner on the part's first pixel.
    const wxImage part = canvas.GetImage(wxRealPoint(100.0, 200.0), wxRealPoint(107.0, 205.0), wxSize(7, 5), false);
    ASSERT_TRUE(part.IsOk());
    EXPECT_EQ(Pixel(part, 0, 0), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(part, 1, 0), Rgba(255, 255, 255));
    EXPECT_EQ(Pixel(part, 0, 1), Rgba(255, 255, 255));
}

TEST_F(LU3DRasterCanvas, FourBytePixelsComeTopRowFirstWhetherTheLibraryTurnsTheRowsOrNot)
{
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "rows turned afterwards" : "rows turned by the library");
        wxLU3DGLRasterOperator::SetTopFirstReadMissingForTest(missing);
        wxLU3DGLRasterCanvas canvas(wxSize(16, 16));
        AddSquare(canvas, 100.0f, 200.0f, 1.0f, kRed);
        AddSquare(canvas, 115.0f, 215.0f, 1.0f, wxLU3DColor(0.0f, 0.0f, 1.0f, 1.0f));
        canvas.ModifyWorld();
        std::vector<unsigned char> pixels(16 * 16 * 4, 7);
        ASSERT_TRUE(canvas.RenderRgba(wxLU3DRect(100.0f, 200.0f, 0.0f, 16.0f, 16.0f, 0.0f), pixels.data()));
        const auto rgb = [&](int x, int y) {
            const unsigned char* p = pixels.data() + (y * 16 + x) * 4;
            return Rgba(p[0], p[1], p[2]);
        };
        EXPECT_EQ(rgb(0, 0), Rgba(255, 0, 0));
        EXPECT_EQ(rgb(1, 0), Rgba(255, 255, 255));
        EXPECT_EQ(rgb(15, 15), Rgba(0, 0, 255));
        EXPECT_EQ(rgb(15, 14), Rgba(255, 255, 255));
        // The three-byte picture takes the same way.
        const wxImage image = canvas.GetImage(wxLU3DRect(100.0f, 200.0f, 0.0f, 16.0f, 16.0f, 0.0f), false);
        EXPECT_EQ(Pixel(image, 0, 0), Rgba(255, 0, 0));
        EXPECT_EQ(Pixel(image, 15, 15), Rgba(0, 0, 255));
    }
}

TEST_F(LU3DRasterCanvas, RequestedSizeIsHeldToTheCanvasPerAxis)
{
    struct SCase {
        wxSize requested;
        wxSize expected;
    };
    const SCase cases[] = {{{100, 8}, {16, 8}}, {{8, 100}, {8, 12}}, {{16, 12}, {16, 12}}, {{500, 500}, {16, 12}}};
    wxLU3DGLRasterCanvas canvas(wxSize(16, 12));
    canvas.ModifyWorld();
    for (const SCase& c : cases) {
        const wxImage image = canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, 32.0f, 32.0f, 0.0f), c.requested, false);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), c.expected) << c.requested.x << " x " << c.requested.y;
    }
}

TEST_F(LU3DRasterCanvas, AlphaComesFromTheRendersOnBlackAndWhite)
{
    struct SCase {
        const char* name;
        unsigned char black[3];
        unsigned char white[3];
        unsigned char colour[3];
        unsigned char alpha;
    };
    const SCase cases[] = {
        {"background on both", {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, 0},
        {"opaque", {10, 200, 30}, {10, 200, 30}, {10, 200, 30}, 255},
        {"black at half", {0, 0, 0}, {127, 127, 127}, {0, 0, 0}, 128},
        {"red at an eighth", {32, 0, 0}, {255, 223, 223}, {255, 0, 0}, 32},
        {"darker on white: opaque, no wrap", {200, 100, 50}, {150, 90, 40}, {200, 100, 50}, 255},
        {"colour held at 255", {200, 200, 200}, {255, 255, 255}, {255, 255, 255}, 200},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxImage black(1, 1);
        wxImage white(1, 1);
        black.SetRGB(0, 0, c.black[0], c.black[1], c.black[2]);
        white.SetRGB(0, 0, c.white[0], c.white[1], c.white[2]);
        const wxImage result = wxLU3DGLRasterCanvas::CombineAlpha(black, white);
        ASSERT_TRUE(result.HasAlpha());
        EXPECT_EQ(Pixel(result, 0, 0), Rgba(c.colour[0], c.colour[1], c.colour[2], c.alpha));
    }

    // A real render: half-transparent black over nothing, and the background comes back.
    wxLU3DGLRasterCanvas canvas(wxSize(8, 8));
    const wxLU3DColor background(0.2f, 0.4f, 0.6f, 1.0f);
    canvas.SetBackColor(background);
    AddSquare(canvas, 0.0f, 0.0f, 4.0f, wxLU3DColor(0.0f, 0.0f, 0.0f, 0.5f));
    canvas.ModifyWorld();
    const wxImage image = canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, 8.0f, 8.0f, 0.0f), true);
    ASSERT_TRUE(image.IsOk() && image.HasAlpha());
    EXPECT_NEAR(image.GetAlpha(1, 1), 128, 1);
    EXPECT_EQ(image.GetRed(1, 1), 0);
    EXPECT_EQ(image.GetAlpha(6, 6), 0);
    EXPECT_TRUE(canvas.GetBackColor() == background);
}

TEST_F(LU3DRasterCanvas, CanvasWithoutAUsableContextGivesInvalidPictures)
{
    struct SCase {
        const char* name;
        wxSize size;
        bool contextFails;
    };
    const SCase cases[] = {
        {"context cannot be made", {16, 16}, true},
        {"zero width", {0, 16}, false},
        {"negative height", {16, -4}, false},
        {"beyond the context's limits", {1 << 20, 4}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxLU3DGLRasterOperator::SetContextFailsForTest(c.contextFails);
        wxLU3DGLRasterCanvas canvas(c.size);
        AddSquare(canvas, 0.0f, 0.0f, 4.0f, kRed);
        canvas.ModifyWorld();
        EXPECT_FALSE(canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, 8.0f, 8.0f, 0.0f), false).IsOk());
        EXPECT_FALSE(canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, 8.0f, 8.0f, 0.0f), true).IsOk());
        unsigned char untouched[4] = {1, 2, 3, 4};
        EXPECT_FALSE(canvas.RenderRgba(wxLU3DRect(0.0f, 0.0f, 0.0f, 8.0f, 8.0f, 0.0f), untouched));
        EXPECT_EQ(1, untouched[0]);
    }
}

// Mesa gives every caller in the process the same surfaceless display, and the preview's web
// engine terminates it once, when its first view is made: canvases made afterwards still draw.
TEST_F(LU3DRasterCanvas, CanvasesMadeAfterTheDisplayWasTerminatedElsewhereStillDraw)
{
    const auto redCorner = [] {
        wxLU3DGLRasterCanvas canvas(wxSize(16, 16));
        AddSquare(canvas, 100.0f, 200.0f, 1.0f, kRed);
        canvas.ModifyWorld();
        return canvas.GetImage(wxLU3DRect(100.0f, 200.0f, 0.0f, 16.0f, 16.0f, 0.0f), false);
    };
    ASSERT_TRUE(redCorner().IsOk());
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    ASSERT_NE(getPlatformDisplay, nullptr);
    const EGLDisplay shared = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    ASSERT_TRUE(eglTerminate(shared));
    for (int i = 0; i < 2; ++i) {
        const wxImage image = redCorner();
        ASSERT_TRUE(image.IsOk()) << i;
        EXPECT_EQ(Pixel(image, 0, 0), Rgba(255, 0, 0)) << i;
        EXPECT_EQ(Pixel(image, 1, 1), Rgba(255, 255, 255)) << i;
    }
}

TEST_F(LU3DRasterCanvas, AdjustImageKeepsTheCentrePart)
{
    wxLU3DGLRasterCanvas canvas(wxSize(8, 6));
    const wxImage render = PatternImage(8, 6);
    const wxImage same = canvas.adjustImage(render, wxSize(8, 6));
    EXPECT_EQ(ImagePixel(same, 7, 5), ImagePixel(render, 7, 5));
    const wxImage part = canvas.adjustImage(render, wxSize(4, 2));
    ASSERT_EQ(part.GetSize(), wxSize(4, 2));
    EXPECT_EQ(ImagePixel(part, 0, 0), ImagePixel(render, 2, 2));
    EXPECT_EQ(ImagePixel(part, 3, 1), ImagePixel(render, 5, 3));
}

}  // namespace lu3_d_raster_canvas_test
