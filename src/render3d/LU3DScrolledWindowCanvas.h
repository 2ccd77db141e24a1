#pragma once
// Canvases that live in a window.
//
// wxLU3DWindowCanvas adds the window services a canvas needs (repaint, mouse capture, scroll
// bars, the pan key) as virtual operations that do nothing here; the OpenGL window supplies
// them (LU3DGLScrolledWindowCanvas.h) and tests supply a small fake. A flush repaints.
//
// wxLU3DScrolledWindowCanvas is the view logic of every on-screen canvas: a world rectangle
// scrolled through with the scroll bars, the middle button or the left button with the space
// key held; a zoom (the screen scale) set, fitted to a size, or kept fitted while the window
// is resized; a rubber-band rectangle following a left or right drag; models fixed on screen
// in one direction while the view scrolls (rulers, headers); and models that keep their size
// on screen whatever the zoom (handles).
//
// Scroll positions are world units and say where the view's centre (alignment 0), left or top
// edge (1), or right or bottom edge (2) is; they are always clamped so the view stays within
// the world, and a world smaller than the view is shown centred (or at the aligned edge).

#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DRect.h"

#include <wx/event.h>

#include <map>
#include <set>

class wxLU3DWindowCanvas : public wxLU3DCanvas {
public:
    using wxLU3DCanvas::wxLU3DCanvas;

    // Orientations of SetScrollbarCanvas.
    static constexpr int HorizontalBar = 4;  // wxHORIZONTAL
    static constexpr int VerticalBar = 8;    // wxVERTICAL

    virtual void RefreshCanvas(bool /*erase*/, const wxRect* /*rect*/) {}
    virtual void CaptureMouseCanvas() {}
    virtual void ReleaseMouseCanvas() {}
    virtual bool HasCaptureCanvas() const { return false; }
    virtual void SetScrollbarCanvas(int /*orientation*/, int /*position*/, int /*thumb*/, int /*range*/,
                                    bool /*refresh*/)
    {
    }
    // Whether the key that turns a left drag into panning (space) is held.
    virtual bool IsPanKeyDown() const { return false; }

    // The flush, then a repaint.
    void ModifyWorld() override;
};

class wxLU3DScrolledWindowCanvas : public wxLU3DWindowCanvas {
public:
    enum HSCROLL_THUMB_ALIGN { HSCROLL_ALIGN_CENTER = 0, HSCROLL_ALIGN_LEFT = 1, HSCROLL_ALIGN_RIGHT = 2 };
    enum VSCROLL_THUMB_ALIGN { VSCROLL_ALIGN_CENTER = 0, VSCROLL_ALIGN_TOP = 1, VSCROLL_ALIGN_BOTTOM = 2 };

    wxLU3DScrolledWindowCanvas(wxLU3DLibOperator* op, const wxLU3DCanvas* share);

    // The canvas's own, then an orthographic camera mirroring y and z at the scroll position.
    void Initialize() override;
    // The window flush, then the followers are placed again.
    void ModifyWorld() override;
    // Also forgets the model as follower and zoom-independent model.
    void RemoveModel(wxLU3DModel* model) override;
    // Also removes the rubber band and forgets followers and zoom-independent models.
    void ResetWorld() override;

    virtual wxLU3DRect GetWorldRect() const { return m_worldRect; }
    virtual float GetScrollHPos() const { return m_hPos; }
    virtual float GetScrollVPos() const { return m_vPos; }
    virtual wxLU3DVector GetCameraPosition() const { return m_cameraPosition; }
    virtual float GetScreenScale() const { return m_scale; }
    virtual bool IsAutoScale() const { return m_autoScale; }
    virtual HSCROLL_THUMB_ALIGN GetHScrollThumbAlign() const { return m_hAlign; }
    virtual VSCROLL_THUMB_ALIGN GetVScrollThumbAlign() const { return m_vAlign; }
    // Stored only; the next scroll applies them.
    virtual void SetHScrollThumbAlign(HSCROLL_THUMB_ALIGN align) { m_hAlign = align; }
    virtual void SetVScrollThumbAlign(VSCROLL_THUMB_ALIGN align) { m_vAlign = align; }
    virtual void SetWorldRect(const wxLU3DRect& rect, bool refresh);
    virtual void SetWorldRect(const wxRealPoint& p0, const wxRealPoint& p1, bool refresh);
    virtual void SetCanvasScrollHPos(float h, bool refresh);
    virtual void SetCanvasScrollVPos(float v, bool refresh);
    virtual void SetCanvasScrollPos(float h, float v, bool refresh);
    // Zoom; turns auto scaling off.
    virtual void SetScreenScale(float scale, bool refresh);
    // The largest zoom at which size fits the view, centred; a size below 1 × 1 in either
    // direction does nothing.
    virtual void FitScale(const wxSize& size, bool refresh);
    // Fits size now and on every resize.
    virtual void AutoScaleOn(const wxSize& size, bool refresh);
    virtual void AutoScaleOff(bool refresh);
    // The rubber band for the given buttons (false leaves a button's setting) and its look.
    virtual void DrawOnMouseRect(bool left, bool right, const wxLU3DColor& fill, const wxLU3DColor& frame, float width,
                                 unsigned int factor, std::uint16_t pattern);
    // Off for the given buttons; with remove, the rectangle goes and the scene is flushed.
    virtual void DrawOffMouseRect(bool left, bool right, bool remove);
    virtual void FollowOnHScroll(wxLU3DModel* model);
    virtual void FollowOffHScroll(wxLU3DModel* model);
    virtual void FollowOnVScroll(wxLU3DModel* model);
    virtual void FollowOffVScroll(wxLU3DModel* model);
    // Registered models are scaled so that they show at their nominal size now and after
    // every zoom; unregistering keeps the current matrix.
    virtual void IndependOnScreenScale(wxLU3DModel* model);
    virtual void IndependOffScreenScale(wxLU3DModel* model);
    // Scrolls to the aligned start (centre, left/top or right/bottom of the world).
    virtual void SetDefaultScrollPosition(bool h, bool v, bool refresh);
    // The world point under a screen position measured from the view's centre.
    virtual wxRealPoint GetWorldPositionFromScreenPosition(float x, float y);

    // Event handlers; each marks its event skipped.
    virtual void HandleCanvasLButtonDown(wxMouseEvent& event);
    virtual void HandleCanvasLButtonUp(wxMouseEvent& event);
    virtual void HandleCanvasRButtonDown(wxMouseEvent& event);
    virtual void HandleCanvasRButtonUp(wxMouseEvent& event);
    virtual void HandleCanvasMButtonDown(wxMouseEvent& event);
    virtual void HandleCanvasMButtonUp(wxMouseEvent& event);
    virtual void HandleCanvasMouseMove(wxMouseEvent& event);
    virtual void HandleCanvasScroll(wxScrollWinEvent& event);
    virtual void HandleCanvasSize(wxSizeEvent& event);

    // The rubber-band model while a drag shows it, else null.
    wxLU3DModel* GetMouseRectModel() const { return m_mouseRect; }

protected:
    virtual void calcCameraMatrix();
    virtual void removeMouseRect();
    // Clamps the positions, sets the scroll bars, moves the camera.
    virtual void setScrollValue(bool refresh);
    virtual void setCameraPositionOnScroll(bool refresh);
    virtual void getScrollOffsetForAlign(float& h, float& v);
    virtual void setModelScaleForIndependScreenScale(float oldScale);
    virtual void scaleModelForIndependScreenScale(wxLU3DModel* model, float oldScale);

private:
    float ViewWidth() const;
    float ViewHeight() const;
    // Free lines of the root take the zoom as line scale and are compiled again.
    void ScaleFreeLines(float scale);
    // The world point under window pixel (x, y).
    wxLU3DVector WindowToWorld(int x, int y) const;
    void StartPan(const wxMouseEvent& event);
    void Capture();
    void Release();

    wxLU3DRect m_worldRect{wxLU3DVector(0.0f, 0.0f, 0.0f, 1.0f), wxLU3DVector(4096.0f, 2048.0f, 0.0f, 1.0f)};
    float m_hPos = 2048.0f;
    float m_vPos = 1024.0f;
    wxLU3DVector m_cameraPosition{0.0f, 0.0f, -32767.0f / 2.0f, 1.0f};
    float m_scale = 1.0f;
    bool m_autoScale = false;
    wxSize m_autoScaleSize{0, 0};
    HSCROLL_THUMB_ALIGN m_hAlign = HSCROLL_ALIGN_CENTER;
    VSCROLL_THUMB_ALIGN m_vAlign = VSCROLL_ALIGN_CENTER;
    bool m_leftRubberBand = false;
    bool m_rightRubberBand = false;
    wxPoint m_press{0, 0};
    float m_panStartH = 0.0f;
    float m_panStartV = 0.0f;
    wxPoint m_panStartMouse{0, 0};
    wxLU3DColor m_rubberFill;
    wxLU3DColor m_rubberFrame;
    float m_rubberWidth = 1.0f;
    unsigned int m_rubberFactor = 1;
    std::uint16_t m_rubberPattern = 0xFFFF;
    wxLU3DModel* m_mouseRect = nullptr;
    std::map<wxLU3DModel*, float> m_hFollowers;
    std::map<wxLU3DModel*, float> m_vFollowers;
    std::set<wxLU3DModel*> m_independent;
    float m_lastH = 2048.0f;
    float m_lastV = 1024.0f;
};
