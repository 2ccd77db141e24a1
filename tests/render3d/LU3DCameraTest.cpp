// Cameras of the 3D engine: the orthographic view volume, the model-view matrix of a placed
// camera, and pick rays that agree with the projection to the pixel.

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DWorld.h"

#include "Render3DAsserts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lu3_d_camera_test {

namespace {

const float kPi = 3.14159265358979f;

wxLU3DMatrix Translation(float x, float y, float z)
{
    wxLU3DMatrix m;
    m.LoadTranslate(wxLU3DVector(x, y, z, 1));
    return m;
}

// Where OpenGL puts a scene point: the camera's model-view matrix, then glOrtho's matrix over
// the camera's view volume, then the viewport. Worked in double precision from the published
// glOrtho matrix. Returns window x, window y from the top and the normalised depth (-1 at the
// near plane, 1 at the far plane).
wxLU3DVector ToWindow(const wxLU3DOrthoCamera& camera, const wxLU3DVector& scene)
{
    const wxLU3DVector eye = camera.GetModelViewMatrix() * scene;
    const wxLU3DOrthoCamera::SViewVolume v = camera.GetViewVolume();
    const double ndcX = (2 * eye.X() - (v.right + v.left)) / (v.right - v.left);
    const double ndcY = (2 * eye.Y() - (v.top + v.bottom)) / (v.top - v.bottom);
    const double ndcZ = (-2 * eye.Z() - (v.farPlane + v.nearPlane)) / (v.farPlane - v.nearPlane);
    const double width = camera.GetScreenWidth();
    const double height = camera.GetScreenHeight();
    const double fromBottom = (ndcY + 1) / 2 * height;
    return wxLU3DVector(static_cast<float>((ndcX + 1) / 2 * width), static_cast<float>(height - fromBottom),
                        static_cast<float>(ndcZ));
}

// The camera as the window and raster canvases set it up: y and z mirrored, depth from 0 to
// the world's depth, placed in the middle of the depth range.
wxLU3DOrthoCamera CanvasCamera(unsigned width, unsigned height, float scale, float x, float y)
{
    wxLU3DOrthoCamera camera;
    camera.AddFlag(wxLU3DCamera::MirrorY | wxLU3DCamera::MirrorZ);
    camera.SetNearPlane(0).SetFarPlane(wxLU3DWorld::GetDepth16Max());
    camera.SetScreenWidth(width).SetScreenHeight(height).SetScreenXScaleRate(scale).SetScreenYScaleRate(scale);
    camera.SetViewMatrix(Translation(x, y, -wxLU3DWorld::GetDepth16Max() / 2));
    return camera;
}

}  // namespace

TEST(LU3DCamera, StartsAtTheOriginOverTheWorldsDepth)
{
    const wxLU3DCamera camera;
    EXPECT_TRUE(camera.GetViewMatrix().IsIdentity());
    EXPECT_EQ(camera.GetNearPlane(), 2);
    EXPECT_EQ(camera.GetFarPlane(), 32767);
    EXPECT_EQ(camera.GetScreenWidth(), 1u);
    EXPECT_EQ(camera.GetScreenHeight(), 1u);
    EXPECT_EQ(camera.GetScreenXScaleRate(), 1);
    EXPECT_EQ(camera.GetScreenYScaleRate(), 1);
    EXPECT_EQ(camera.GetFlag(), 0u);

    // the base camera has no projection: it leaves the ray alone
    wxLU3DVector origin(1, 2, 3, 4), direction(5, 6, 7, 8);
    camera.GlanceToScreen(10, 10, origin, direction);
    EXPECT_TRUE(VectorNear(origin, wxLU3DVector(1, 2, 3, 4), 0));
    EXPECT_TRUE(VectorNear(direction, wxLU3DVector(5, 6, 7, 8), 0));
}

TEST(LU3DCamera, CopiesKeepEveryFieldInItsPlace)
{
    wxLU3DOrthoCamera source;
    source.SetName(L"stage");
    source.AddFlag(0x600);
    source.SetNearPlane(0.5f).SetFarPlane(900).SetScreenWidth(320).SetScreenHeight(200);
    source.SetScreenXScaleRate(2).SetScreenYScaleRate(3);
    source.SetViewMatrix(Translation(1, 2, 3));

    const auto check = [](const wxLU3DCamera& c) {
        EXPECT_EQ(c.GetFlag(), 0x600u);
        EXPECT_EQ(c.GetNearPlane(), 0.5f);
        EXPECT_EQ(c.GetFarPlane(), 900);
        EXPECT_EQ(c.GetScreenWidth(), 320u);
        EXPECT_EQ(c.GetScreenHeight(), 200u);
        EXPECT_EQ(c.GetScreenXScaleRate(), 2);
        EXPECT_EQ(c.GetScreenYScaleRate(), 3);
        EXPECT_TRUE(MatrixNear(c.GetViewMatrix(), Translation(1, 2, 3), 0));
    };

    const wxLU3DCamera& asBase = source;
    const std::unique_ptr<wxLU3DCamera> copy = asBase.Copy();
    ASSERT_NE(dynamic_cast<wxLU3DOrthoCamera*>(copy.get()), nullptr);
    check(*copy);
    EXPECT_TRUE(copy->GetName().empty());

    wxLU3DOrthoCamera assigned;
    assigned.SetName(L"raster");
    assigned = source;
    check(assigned);
    EXPECT_EQ(assigned.GetName(), "raster");
}

// glOrtho's box: the screen in scene units, halves taken in whole units, the bottom and top
// one unit high, all moved left and up by the edge nudge (in pixels, so in scene units divided
// by the scale).
TEST(LU3DOrthoCamera, ViewVolume)
{
    struct Case {
        unsigned width, height;
        float xScale, yScale;
        double left, right, bottom, top;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 0, 1, 1, 2},
        {640, 480, 1, 1, -320, 320, -239, 241},
        {640, 480, 2, 2, -160, 160, -119, 121},
        {641, 480, 1, 1, -320, 321, -239, 241},  // an odd width: right is one more
        {640, 481, 1, 1, -320, 320, -239, 242},
        {640, 480, 0.5f, 4, -640, 640, -59, 61},
        {100, 100, 3, 3, -16, 100.0 / 3 - 16, -15, 100.0 / 3 - 16 + 1},
    };
    for (const Case& c : cases) {
        wxLU3DOrthoCamera camera;
        camera.SetScreenWidth(c.width).SetScreenHeight(c.height).SetScreenXScaleRate(c.xScale).SetScreenYScaleRate(
            c.yScale);
        camera.SetNearPlane(5).SetFarPlane(500);
        const wxLU3DOrthoCamera::SViewVolume v = camera.GetViewVolume();
        const double dx = wxLU3DOrthoCamera::kEdgeNudge / c.xScale, dy = wxLU3DOrthoCamera::kEdgeNudge / c.yScale;
        EXPECT_DOUBLE_EQ(v.left, c.left - dx) << c.width << " x " << c.height << " at " << c.xScale;
        EXPECT_DOUBLE_EQ(v.right, c.right - dx) << c.width << " x " << c.height << " at " << c.xScale;
        EXPECT_DOUBLE_EQ(v.bottom, c.bottom + dy) << c.width << " x " << c.height << " at " << c.yScale;
        EXPECT_DOUBLE_EQ(v.top, c.top + dy) << c.width << " x " << c.height << " at " << c.yScale;
        EXPECT_EQ(v.nearPlane, 5);
        EXPECT_EQ(v.farPlane, 500);
    }

    const wxLU3DOrthoCamera::SViewVolume v = wxLU3DOrthoCamera().GetViewVolume();
    EXPECT_EQ(v.nearPlane, 2);
    EXPECT_EQ(v.farPlane, 32767);
}

TEST(LU3DOrthoCamera, PickRayRunsDownTheCamerasAxis)
{
    // The edge nudge plays no part.
    wxLU3DOrthoCamera camera;
    camera.SetScreenXScaleRate(2).SetScreenYScaleRate(2);
    camera.SetViewMatrix(Translation(100, 50, -16383.5f));
    wxLU3DVector origin, direction;
    camera.GlanceToScreen(10, -20, origin, direction);
    EXPECT_TRUE(VectorNear(origin, wxLU3DVector(105, 40, -16383.5f, 1), 0));
    EXPECT_TRUE(VectorNear(direction, wxLU3DVector(0, 0, -1, 1), 0));

    // the mirror bits play no part; a turned camera turns its ray
    camera.AddFlag(0x700);
    camera.SetScreenYScaleRate(4);
    camera.SetViewMatrix(Translation(1, 2, 3) * [] {
        wxLU3DMatrix r;
        r.LoadRotate(kPi / 2, wxLU3DVector(0, 1, 0));
        return r;
    }());
    camera.GlanceToScreen(10, -20, origin, direction);
    // camera (5, -5, 0) turned about y: x goes to -z
    EXPECT_TRUE(VectorNear(origin, wxLU3DVector(1, -3, -2, 1), 1e-5));
    EXPECT_TRUE(VectorNear(direction, wxLU3DVector(-1, 0, 0, 1), 1e-6));
}

TEST(LU3DCamera, ModelViewIsTheInverseOfTheMirroredPlacement)
{
    wxLU3DCamera camera;
    camera.AddFlag(wxLU3DCamera::MirrorX);
    // x becomes 1 - x
    EXPECT_TRUE(
        VectorNear(camera.GetModelViewMatrix() * wxLU3DVector(0.25f, 2, 3, 1), wxLU3DVector(0.75f, 2, 3, 1), 0));
    camera.SetFlag(wxLU3DCamera::MirrorY | wxLU3DCamera::MirrorZ);
    EXPECT_TRUE(
        VectorNear(camera.GetModelViewMatrix() * wxLU3DVector(0.25f, 2, 3, 1), wxLU3DVector(0.25f, -1, -2, 1), 0));

    // without mirrors: the plain inverse of the placement
    wxLU3DMatrix turn;
    turn.LoadRotate(0.6f, wxLU3DVector(1, -2, 0.5f));
    const wxLU3DMatrix view = Translation(10, -20, 30) * turn;
    camera.SetFlag(0);
    camera.SetViewMatrix(view);
    wxLU3DMatrix inverse;
    view.GetInverse(inverse);
    EXPECT_TRUE(MatrixNear(camera.GetModelViewMatrix(), inverse, 1e-4));

    // the mirrors act in the camera's own frame, after the placement: mirrored z is 1 - z there
    camera.SetFlag(wxLU3DCamera::MirrorZ);
    const wxLU3DVector scene(3, 4, 5, 1);
    const wxLU3DVector eye = inverse * scene;
    EXPECT_TRUE(VectorNear(camera.GetModelViewMatrix() * scene, wxLU3DVector(eye.X(), eye.Y(), 1 - eye.Z(), 1), 1e-4));
}

TEST(LU3DCamera, PlacementLookingAtATarget)
{
    wxLU3DCamera camera;
    camera.SetViewMatrix(wxLU3DVector(0, 0, 10), wxLU3DVector(0, 0, 0), 0);
    EXPECT_TRUE(MatrixNear(camera.GetViewMatrix(), Translation(0, 0, 10), 1e-7));

    struct Case {
        wxLU3DVector position, target;
    };
    const Case cases[] = {
        {wxLU3DVector(3, 4, 5), wxLU3DVector(-1, 2, 0)},  {wxLU3DVector(0, 0, 10), wxLU3DVector(0, 0, 0)},
        {wxLU3DVector(0, 0, -10), wxLU3DVector(0, 0, 0)},  // looking straight up +z
        {wxLU3DVector(5, 5, 0), wxLU3DVector(5, 5, 7)},   {wxLU3DVector(1e-4f, 0, 10), wxLU3DVector(0, 0, 0)},
        {wxLU3DVector(7, 0, 0), wxLU3DVector(0, 0, 0)},
    };
    for (const Case& c : cases) {
        camera.SetViewMatrix(c.position, c.target, 0.3f);
        const wxLU3DMatrix& view = camera.GetViewMatrix();
        // the camera sits at the position and its -z points at the target
        EXPECT_TRUE(VectorNear(view * wxLU3DVector(0, 0, 0, 1),
                               wxLU3DVector(c.position.X(), c.position.Y(), c.position.Z(), 1), 1e-5))
            << c.position << c.target;
        const wxLU3DVector sight = view * wxLU3DVector(0, 0, -1, 0);
        EXPECT_TRUE(PointNear(sight, (c.target - c.position).GetNormal(), 1e-5)) << c.position << c.target;
        // a turn, never a mirror: x × y = z in the camera's frame
        wxLU3DVector x, y, z;
        view.GetColumn(0, x);
        view.GetColumn(1, y);
        view.GetColumn(2, z);
        EXPECT_TRUE(PointNear(x ^ y, z, 1e-5)) << c.position << c.target;
    }

    // the roll turns the camera about its line of sight
    camera.SetViewMatrix(wxLU3DVector(0, 0, 10), wxLU3DVector(0, 0, 0), kPi / 2);
    EXPECT_TRUE(PointNear(camera.GetViewMatrix() * wxLU3DVector(1, 0, 0, 0), wxLU3DVector(0, 1, 0), 1e-6));

    // no line of sight: moved and rolled only
    camera.SetViewMatrix(wxLU3DVector(4, 5, 6), wxLU3DVector(4, 5, 6), 0);
    EXPECT_TRUE(MatrixNear(camera.GetViewMatrix(), Translation(4, 5, 6), 0));
}

// A scene point drawn by the canvases' camera lands (the edge nudge aside) at the window
// point through which the camera's pick ray passes back to it, at every zoom; a smaller z lies
// nearer.
TEST(LU3DOrthoCamera, ProjectionAndPickRayAgree)
{
    struct Setup {
        unsigned width, height;
        float scale;
        float x, y;
    };
    const Setup setups[] = {
        {640, 480, 1, 100, 50},
        {640, 480, 2, -30, 12},
        {800, 600, 0.5f, 0, 0},
        {2, 2, 1, 0.5f, -0.5f},
    };
    const wxLU3DVector points[] = {
        wxLU3DVector(0, 0, 0),       wxLU3DVector(100, 50, 0),      wxLU3DVector(37.5f, -12.25f, -100),
        wxLU3DVector(150, 80, 5000), wxLU3DVector(-60, 20, -16000),
    };
    for (const Setup& s : setups) {
        const wxLU3DOrthoCamera camera = CanvasCamera(s.width, s.height, s.scale, s.x, s.y);
        for (const wxLU3DVector& p : points) {
            const wxLU3DVector window = ToWindow(camera, p);
            wxLU3DVector origin, direction;
            const float nudge = float(wxLU3DOrthoCamera::kEdgeNudge);
            camera.GlanceToScreen(window.X() - nudge - s.width / 2.0f, window.Y() - nudge - s.height / 2.0f, origin,
                                  direction);
            EXPECT_NEAR(origin.X(), p.X(), 1e-3) << s.width << " at " << s.scale << ": " << p;
            EXPECT_NEAR(origin.Y(), p.Y(), 1e-3) << s.width << " at " << s.scale << ": " << p;
            EXPECT_TRUE(VectorNear(direction, wxLU3DVector(0, 0, -1, 1), 0));
            // screen y grows downwards with the scene's y
            const wxLU3DVector below = ToWindow(camera, p + wxLU3DVector(0, 1, 0));
            EXPECT_NEAR(below.Y() - window.Y(), s.scale, 1e-3);
            // nearer for a smaller z
            EXPECT_LT(ToWindow(camera, p - wxLU3DVector(0, 0, 10)).Z(), window.Z());
        }
    }

    // the depth range covers the 32767 z values around the camera's placement
    const wxLU3DOrthoCamera camera = CanvasCamera(640, 480, 1, 0, 0);
    EXPECT_NEAR(ToWindow(camera, wxLU3DVector(0, 0, -16382.5f)).Z(), -1, 1e-6);
    EXPECT_NEAR(ToWindow(camera, wxLU3DVector(0, 0, 16384.5f)).Z(), 1, 1e-6);
}

// The off-screen canvases place the camera so that a scene point lies at a chosen pixel corner:
// with the nudge, a whole-pixel point of the scene lands a sliver right of and below a pixel
// corner, whatever the screen's size (odd ones too) and scale.
TEST(LU3DOrthoCamera, APointPlacedAtAPixelCornerLandsTheNudgeRightOfAndBelowIt)
{
    struct Case {
        unsigned width, height;
        float scale;
        double column, row;       // where (100, 200) goes
        wxLU3DVector point;       // another scene point
        double windowX, windowY;  // where it lands, before the nudge
    };
    const Case cases[] = {
        {400, 300, 1, 0, 0, wxLU3DVector(220, 350, 0), 120, 150},
        {401, 301, 1, 0, 0, wxLU3DVector(220, 350, 0), 120, 150},
        {100, 75, 0.25f, 0, 0, wxLU3DVector(220, 350, 0), 30, 37.5},
        {16, 16, 1, 4, 4, wxLU3DVector(101, 203, 0), 5, 7},
        {15, 13, 3, 0, 0, wxLU3DVector(102, 201, 0), 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
        wxLU3DOrthoCamera camera = CanvasCamera(c.width, c.height, c.scale, 0, 0);
        camera.PlacePointAtPixel(100, 200, c.column, c.row);
        const wxLU3DVector corner = ToWindow(camera, wxLU3DVector(100, 200, 0));
        EXPECT_NEAR(corner.X(), c.column + wxLU3DOrthoCamera::kEdgeNudge, 1e-3);
        EXPECT_NEAR(corner.Y(), c.row + wxLU3DOrthoCamera::kEdgeNudge, 1e-3);
        const wxLU3DVector other = ToWindow(camera, c.point);
        EXPECT_NEAR(other.X(), c.windowX + wxLU3DOrthoCamera::kEdgeNudge, 1e-3);
        EXPECT_NEAR(other.Y(), c.windowY + wxLU3DOrthoCamera::kEdgeNudge, 1e-3);
        // placed at its depth, unturned
        EXPECT_NEAR(camera.GetViewMatrix()(3, 2), -wxLU3DWorld::GetDepth16Max() / 2, 1e-3);
    }
}

}  // namespace lu3_d_camera_test
