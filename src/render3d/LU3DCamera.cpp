#include "render3d/LU3DCamera.h"

#include "render3d/LU3DWorld.h"
#include "toolbox/Cast.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

wxLU3DCamera::wxLU3DCamera() : m_nearPlane(2.0f), m_farPlane(wxLU3DWorld::GetDepth16Max()) {}

void wxLU3DCamera::SetViewMatrix(const wxLU3DMatrix& view)
{
    m_viewMatrix = view;
}

void wxLU3DCamera::SetViewMatrix(const wxLU3DVector& position, const wxLU3DVector& target, float roll)
{
    const wxLU3DVector zAxis(0.0f, 0.0f, 1.0f);
    // The camera's own +z points along d, so that it looks at the target along its -z.
    const wxLU3DVector d = position - target;
    const float length = d.GetLength();

    wxLU3DMatrix turn;
    if (length > 0.0f) {
        // Rounding can carry the cosine of a (nearly) straight angle past ±1.
        const float cosine = std::clamp((zAxis * d) / (zAxis.GetLength() * length), -1.0f, 1.0f);
        wxLU3DVector axis = zAxis ^ d;
        // Looking straight up +z the cross product has no direction. Any axis at right angles
        // to z gives the half turn; without one the rotation would be a point mirror.
        if (!(axis.GetLength2() > 0.0f) && cosine < 0.0f)
            axis = wxLU3DVector(1.0f, 0.0f, 0.0f);
        turn.LoadRotate(std::acos(cosine), axis);
    }

    wxLU3DMatrix move;
    move.LoadTranslate(position);
    wxLU3DMatrix rollTurn;
    rollTurn.LoadRotate(roll, zAxis);
    m_viewMatrix = move * turn * rollTurn;
}

wxLU3DCamera& wxLU3DCamera::SetNearPlane(float nearPlane)
{
    m_nearPlane = nearPlane;
    return *this;
}

wxLU3DCamera& wxLU3DCamera::SetFarPlane(float farPlane)
{
    m_farPlane = farPlane;
    return *this;
}

wxLU3DCamera& wxLU3DCamera::SetScreenWidth(std::uint32_t width)
{
    m_screenWidth = width;
    return *this;
}

wxLU3DCamera& wxLU3DCamera::SetScreenHeight(std::uint32_t height)
{
    m_screenHeight = height;
    return *this;
}

wxLU3DCamera& wxLU3DCamera::SetScreenXScaleRate(float rate)
{
    m_screenXScaleRate = rate;
    return *this;
}

wxLU3DCamera& wxLU3DCamera::SetScreenYScaleRate(float rate)
{
    m_screenYScaleRate = rate;
    return *this;
}

wxLU3DMatrix wxLU3DCamera::GetModelViewMatrix() const
{
    static const std::uint32_t kMirrors[3] = {MirrorX, MirrorY, MirrorZ};
    wxLU3DMatrix view = m_viewMatrix;
    for (unsigned int k = 0; k < 3; ++k) {
        if (!(GetFlag() & kMirrors[k]))
            continue;
        wxLU3DMatrix mirror;
        mirror(k, k) = -1.0f;
        mirror(3, k) = 1.0f;
        view *= mirror;
    }
    wxLU3DMatrix modelView;
    view.GetInverseQ(modelView);
    return modelView;
}

void wxLU3DCamera::SetForGL()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLoadMatrixf(GetModelViewMatrix().GetPointer());
}

void wxLU3DCamera::GlanceToScreen(float, float, wxLU3DVector&, wxLU3DVector&) const {}

namespace {

// The whole part of a, halved by a shift to the right (so rounded towards minus infinity).
// Sizes beyond any screen (a zero scale, for one) are held within range first.
double HalfOfWholePart(double a)
{
    constexpr double kLimit = 9007199254740992.0;  // 2^53
    if (std::isnan(a))
        return 0.0;
    const auto whole = static_cast<std::int64_t>(std::clamp(std::trunc(a), -kLimit, kLimit));
    return static_cast<double>(whole >> 1);
}

// The view volume without the edge nudge.
wxLU3DOrthoCamera::SViewVolume PlainBox(const wxLU3DOrthoCamera& camera)
{
    const double width = static_cast<double>(camera.GetScreenWidth()) / camera.GetScreenXScaleRate();
    const double height = static_cast<double>(camera.GetScreenHeight()) / camera.GetScreenYScaleRate();
    const double hw = HalfOfWholePart(width);
    const double hh = HalfOfWholePart(height);
    return {-hw, width - hw, 1.0 - hh, height - hh + 1.0, camera.GetNearPlane(), camera.GetFarPlane()};
}

}  // namespace

wxLU3DOrthoCamera::SViewVolume wxLU3DOrthoCamera::GetViewVolume() const
{
    SViewVolume volume = PlainBox(*this);
    const double dx = kEdgeNudge / GetScreenXScaleRate();
    const double dy = kEdgeNudge / GetScreenYScaleRate();
    volume.left -= dx;
    volume.right -= dx;
    volume.bottom += dy;
    volume.top += dy;
    return volume;
}

void wxLU3DOrthoCamera::SetForGL()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, lulib::cast::nearest_cast<GLsizei>(GetScreenWidth()),
               lulib::cast::nearest_cast<GLsizei>(GetScreenHeight()));
    const SViewVolume volume = GetViewVolume();
    glOrtho(volume.left, volume.right, volume.bottom, volume.top, volume.nearPlane, volume.farPlane);
    wxLU3DCamera::SetForGL();
}

void wxLU3DOrthoCamera::GlanceToScreen(float x, float y, wxLU3DVector& origin, wxLU3DVector& direction) const
{
    const float px = x / GetScreenXScaleRate();
    const float py = y / GetScreenYScaleRate();
    const wxLU3DMatrix& view = GetViewMatrix();
    origin = view * wxLU3DVector(px, py, 0.0f, 1.0f);
    direction = view * wxLU3DVector(px, py, -1.0f, 1.0f) - origin;
}

void wxLU3DOrthoCamera::PlacePointAtPixel(double x, double y, double column, double row)
{
    // Column 0 shows the camera's x plus the box's left, row 0 its y plus 1 - the box's top
    // (the y mirror).
    const SViewVolume box = PlainBox(*this);
    const double cameraX = x - box.left - column / GetScreenXScaleRate();
    const double cameraY = y + box.top - 1.0 - row / GetScreenYScaleRate();
    wxLU3DVector translation;
    GetViewMatrix().GetColumn(3, translation);
    wxLU3DMatrix view;
    view.LoadTranslate(wxLU3DVector(static_cast<float>(cameraX), static_cast<float>(cameraY), translation.Z(), 1.0f));
    SetViewMatrix(view);
}
