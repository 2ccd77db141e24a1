#pragma once
// Cameras: they turn the scene into OpenGL's projection and model-view matrices and a point
// of the screen back into a pick ray.
//
// The view matrix places the camera in the scene (camera to scene); the model-view matrix is
// its inverse. The camera looks along its own -z. Flag bits mirror the model-view matrix
// along an axis, coordinate k becoming 1 - k: the canvases mirror y and z, so that screen y
// grows downwards like the scene's and a smaller z lies nearer the viewer.
//
// The orthographic camera, the one the canvases use, shows scene units at screen scale
// (pixels per unit) centred on the camera's own x and y. Screen points handed to
// GlanceToScreen are pixels from the view's centre, y downwards as the canvases count them.
//
// The matrices and the view volume are worked out by functions of their own, apart from the
// OpenGL calls of SetForGL, which need the owning canvas's context to be current.

#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DVector.h"

#include <cstdint>
#include <memory>

class wxLU3DCamera : public wxLU3DObject {
public:
    static constexpr std::uint32_t MirrorX = 0x100;
    static constexpr std::uint32_t MirrorY = 0x200;
    static constexpr std::uint32_t MirrorZ = 0x400;

    // Identity placement, depth from 2 to the world's 16-bit depth, a 1 x 1 screen at scale 1.
    wxLU3DCamera();
    wxLU3DCamera(const wxLU3DCamera&) = default;
    wxLU3DCamera& operator=(const wxLU3DCamera&) = default;

    std::unique_ptr<wxLU3DCamera> Copy() const { return std::unique_ptr<wxLU3DCamera>(NewCopy()); }

    virtual const wxLU3DMatrix& GetViewMatrix() const { return m_viewMatrix; }
    virtual float GetNearPlane() const { return m_nearPlane; }
    virtual float GetFarPlane() const { return m_farPlane; }
    virtual std::uint32_t GetScreenWidth() const { return m_screenWidth; }
    virtual std::uint32_t GetScreenHeight() const { return m_screenHeight; }
    // Pixels per scene unit: the zoom.
    virtual float GetScreenXScaleRate() const { return m_screenXScaleRate; }
    virtual float GetScreenYScaleRate() const { return m_screenYScaleRate; }

    virtual void SetViewMatrix(const wxLU3DMatrix& view);
    // Places the camera at position looking at target, then turns it by roll radians about
    // its line of sight. With the target straight below on -z the camera is not turned. A
    // target at the position itself gives no line of sight: the camera is moved and rolled
    // only.
    virtual void SetViewMatrix(const wxLU3DVector& position, const wxLU3DVector& target, float roll);
    virtual wxLU3DCamera& SetNearPlane(float nearPlane);
    virtual wxLU3DCamera& SetFarPlane(float farPlane);
    virtual wxLU3DCamera& SetScreenWidth(std::uint32_t width);
    virtual wxLU3DCamera& SetScreenHeight(std::uint32_t height);
    virtual wxLU3DCamera& SetScreenXScaleRate(float rate);
    virtual wxLU3DCamera& SetScreenYScaleRate(float rate);

    // Loads the model-view matrix into OpenGL.
    virtual void SetForGL();
    // The pick ray through the screen point (x, y). The base camera has no projection and
    // leaves origin and direction as they are.
    virtual void GlanceToScreen(float x, float y, wxLU3DVector& origin, wxLU3DVector& direction) const;

    // What SetForGL loads: the view matrix with the mirrors applied after it, inverted.
    wxLU3DMatrix GetModelViewMatrix() const;

protected:
    wxLU3DCamera* NewCopy() const override { return new wxLU3DCamera(*this); }

private:
    wxLU3DMatrix m_viewMatrix;
    float m_nearPlane;
    float m_farPlane;
    std::uint32_t m_screenWidth = 1;
    std::uint32_t m_screenHeight = 1;
    float m_screenXScaleRate = 1.0f;
    float m_screenYScaleRate = 1.0f;
};

class wxLU3DOrthoCamera : public wxLU3DCamera {
public:
    // The arguments of glOrtho.
    struct SViewVolume {
        double left;
        double right;
        double bottom;
        double top;
        double nearPlane;
        double farPlane;
    };

    // How far, in pixels, the picture lies right of and below the place the box alone gives it.
    // A whole-pixel edge falls on a boundary between pixels, and a one-pixel outline along it
    // runs from pixel centre to pixel centre; there the rasteriser's tie rule alone would
    // decide the pixel, which in x is the one on the left. Moved by this sliver, such an edge
    // or outline covers the pixel right of it and below it, as the player draws it.
    static constexpr double kEdgeNudge = 1.0 / 64;

    std::unique_ptr<wxLU3DOrthoCamera> Copy() const { return std::unique_ptr<wxLU3DOrthoCamera>(NewCopy()); }

    // Sets the viewport to the screen and the parallel projection, then the model-view matrix.
    void SetForGL() override;
    // The ray from the camera's plane through the screen point, along the camera's -z, in
    // scene coordinates. The nudge below plays no part: a pixel's corner gives the scene point
    // its pixel starts at, as the player counts a pointer's position, and the pixel shows that
    // point. The mirror bits play no part either: the point is taken as the canvases give it,
    // y downwards.
    void GlanceToScreen(float x, float y, wxLU3DVector& origin, wxLU3DVector& direction) const override;

    // The box that SetForGL projects: the screen in scene units around the camera's x and y,
    // widths rounded down to whole units and halved in whole units, so that an odd size puts
    // the centre half a unit off; the bottom and top edges sit one unit higher than a
    // symmetric box, which the y mirror (1 - y) of the canvases brings back. Then the whole box
    // moves by the nudge above, left and up in scene units.
    SViewVolume GetViewVolume() const;

    // Places the camera, unturned and at its depth, so that the scene point (x, y) is drawn at
    // the screen's pixel corner (column, row), y downwards (for the canvases' y mirror), before
    // the nudge. The screen size and scale must be set first.
    void PlacePointAtPixel(double x, double y, double column, double row);

protected:
    wxLU3DOrthoCamera* NewCopy() const override { return new wxLU3DOrthoCamera(*this); }
};
