#include "render3d/LU3DScrolledWindowCanvas.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DWorld.h"

#include <cmath>

void wxLU3DWindowCanvas::ModifyWorld()
{
    wxLU3DCanvas::ModifyWorld();
    RefreshCanvas(true, nullptr);
}

wxLU3DScrolledWindowCanvas::wxLU3DScrolledWindowCanvas(wxLU3DLibOperator* op, const wxLU3DCanvas* share)
    : wxLU3DWindowCanvas(op, share)
{
    // The camera is part of every scrolled canvas, whatever window it gets.
    Initialize();
}

void wxLU3DScrolledWindowCanvas::Initialize()
{
    wxLU3DWindowCanvas::Initialize();
    auto camera = std::make_shared<wxLU3DOrthoCamera>();
    camera->AddFlag(wxLU3DCamera::MirrorY | wxLU3DCamera::MirrorZ);
    camera->SetNearPlane(0.0f);
    camera->SetFarPlane(wxLU3DWorld::GetDepth16Max());
    if (const std::shared_ptr<wxLU3DCamera> old = GetCamera()) {
        camera->SetScreenWidth(old->GetScreenWidth());
        camera->SetScreenHeight(old->GetScreenHeight());
    }
    SetCamera(camera);
    calcCameraMatrix();
}

void wxLU3DScrolledWindowCanvas::ModifyWorld()
{
    wxLU3DWindowCanvas::ModifyWorld();
    setCameraPositionOnScroll(true);
}

void wxLU3DScrolledWindowCanvas::RemoveModel(wxLU3DModel* model)
{
    wxLU3DWindowCanvas::RemoveModel(model);
    m_hFollowers.erase(model);
    m_vFollowers.erase(model);
    m_independent.erase(model);
    if (model && model == m_mouseRect)
        m_mouseRect = nullptr;
}

void wxLU3DScrolledWindowCanvas::ResetWorld()
{
    removeMouseRect();
    m_hFollowers.clear();
    m_vFollowers.clear();
    m_independent.clear();
    wxLU3DWindowCanvas::ResetWorld();
}

float wxLU3DScrolledWindowCanvas::ViewWidth() const
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    return camera ? static_cast<float>(camera->GetScreenWidth()) / m_scale : 0.0f;
}

float wxLU3DScrolledWindowCanvas::ViewHeight() const
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    return camera ? static_cast<float>(camera->GetScreenHeight()) / m_scale : 0.0f;
}

void wxLU3DScrolledWindowCanvas::SetWorldRect(const wxLU3DRect& rect, bool refresh)
{
    m_worldRect = rect;
    setScrollValue(refresh);
}

void wxLU3DScrolledWindowCanvas::SetWorldRect(const wxRealPoint& p0, const wxRealPoint& p1, bool refresh)
{
    SetWorldRect(wxLU3DRect(wxLU3DVector(static_cast<float>(p0.x), static_cast<float>(p0.y), 0.0f, 1.0f),
                            wxLU3DVector(static_cast<float>(p1.x), static_cast<float>(p1.y), 0.0f, 1.0f)),
                 refresh);
}

void wxLU3DScrolledWindowCanvas::SetCanvasScrollHPos(float h, bool refresh)
{
    m_hPos = h;
    setScrollValue(refresh);
}

void wxLU3DScrolledWindowCanvas::SetCanvasScrollVPos(float v, bool refresh)
{
    m_vPos = v;
    setScrollValue(refresh);
}

void wxLU3DScrolledWindowCanvas::SetCanvasScrollPos(float h, float v, bool refresh)
{
    m_hPos = h;
    m_vPos = v;
    setScrollValue(refresh);
}

void wxLU3DScrolledWindowCanvas::ScaleFreeLines(float scale)
{
    wxLU3DModel* root = GetRootModel();
    if (!root)
        return;
    for (const auto& child : root->GetChildModelArray())
        if (child->IsFreeLine()) {
            child->SetLineScale(scale);
            MarkGeometryChanged(child.get());
        }
}

void wxLU3DScrolledWindowCanvas::SetScreenScale(float scale, bool refresh)
{
    const float old = m_scale;
    if (m_autoScale) {
        m_autoScale = false;
        AutoScaleOff(true);
    }
    ScaleFreeLines(scale);
    m_scale = scale;
    setScrollValue(refresh);
    setModelScaleForIndependScreenScale(old);
    if (refresh)
        RefreshCanvas(true, nullptr);
}

void wxLU3DScrolledWindowCanvas::FitScale(const wxSize& size, bool refresh)
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    if (size.x < 1 || size.y < 1 || !camera)
        return;
    const float old = m_scale;
    const float w = static_cast<float>(camera->GetScreenWidth());
    const float h = static_cast<float>(camera->GetScreenHeight());
    m_scale = w / h > static_cast<float>(size.x) / static_cast<float>(size.y) ? h / size.y : w / size.x;
    setModelScaleForIndependScreenScale(old);
    ScaleFreeLines(m_scale);
    if (!GetGeometryChangedSet().empty())
        ModifyWorld();
    m_hPos = m_worldRect.GetWidthX() / 2.0f;
    m_vPos = m_worldRect.GetWidthY() / 2.0f;
    setScrollValue(refresh);
    if (refresh)
        RefreshCanvas(true, nullptr);
}

void wxLU3DScrolledWindowCanvas::AutoScaleOn(const wxSize& size, bool refresh)
{
    SetDefaultScrollPosition(true, true, refresh);
    m_autoScale = true;
    m_autoScaleSize = size;
    FitScale(size, refresh);
}

void wxLU3DScrolledWindowCanvas::AutoScaleOff(bool refresh)
{
    SetDefaultScrollPosition(true, true, refresh);
    SetScreenScale(m_scale, refresh);
}

void wxLU3DScrolledWindowCanvas::DrawOnMouseRect(bool left, bool right, const wxLU3DColor& fill,
                                                 const wxLU3DColor& frame, float width, unsigned int factor,
                                                 std::uint16_t pattern)
{
    if (left)
        m_leftRubberBand = true;
    if (right)
        m_rightRubberBand = true;
    m_rubberFill = fill;
    m_rubberFrame = frame;
    m_rubberWidth = width;
    m_rubberFactor = factor;
    m_rubberPattern = pattern;
}

void wxLU3DScrolledWindowCanvas::DrawOffMouseRect(bool left, bool right, bool remove)
{
    if (left)
        m_leftRubberBand = false;
    if (right)
        m_rightRubberBand = false;
    if (remove) {
        removeMouseRect();
        ModifyWorld();
    }
}

namespace {

float TranslationOf(const wxLU3DModel& model, int row)
{
    return model.GetLocalMatrix()(3, static_cast<unsigned int>(row));
}

}  // namespace

void wxLU3DScrolledWindowCanvas::FollowOnHScroll(wxLU3DModel* model)
{
    if (model)
        m_hFollowers.emplace(model, TranslationOf(*model, 0));
}

void wxLU3DScrolledWindowCanvas::FollowOffHScroll(wxLU3DModel* model)
{
    m_hFollowers.erase(model);
}

void wxLU3DScrolledWindowCanvas::FollowOnVScroll(wxLU3DModel* model)
{
    if (model)
        m_vFollowers.emplace(model, TranslationOf(*model, 1));
}

void wxLU3DScrolledWindowCanvas::FollowOffVScroll(wxLU3DModel* model)
{
    m_vFollowers.erase(model);
}

void wxLU3DScrolledWindowCanvas::IndependOnScreenScale(wxLU3DModel* model)
{
    if (!model)
        return;
    m_independent.insert(model);
    scaleModelForIndependScreenScale(model, 1.0f);
}

void wxLU3DScrolledWindowCanvas::IndependOffScreenScale(wxLU3DModel* model)
{
    m_independent.erase(model);
}

namespace {

float AlignedStart(int align, float extent)
{
    return align == 1 ? 0.0f : align == 2 ? extent : extent / 2.0f;
}

}  // namespace

void wxLU3DScrolledWindowCanvas::SetDefaultScrollPosition(bool h, bool v, bool refresh)
{
    if (h)
        m_hPos = AlignedStart(m_hAlign, m_worldRect.GetWidthX());
    if (v)
        m_vPos = AlignedStart(m_vAlign, m_worldRect.GetWidthY());
    if (h || v)
        setScrollValue(refresh);
}

wxRealPoint wxLU3DScrolledWindowCanvas::GetWorldPositionFromScreenPosition(float x, float y)
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    if (!camera)
        return wxRealPoint(0.0, 0.0);
    wxLU3DVector origin;
    wxLU3DVector direction;
    camera->GlanceToScreen(x, y, origin, direction);
    return wxRealPoint(origin.X(), origin.Y());
}

void wxLU3DScrolledWindowCanvas::Capture()
{
    if (!HasCaptureCanvas())
        CaptureMouseCanvas();
}

void wxLU3DScrolledWindowCanvas::Release()
{
    if (HasCaptureCanvas())
        ReleaseMouseCanvas();
}

void wxLU3DScrolledWindowCanvas::StartPan(const wxMouseEvent& event)
{
    m_panStartMouse = event.GetPosition();
    m_panStartH = m_hPos;
    m_panStartV = m_vPos;
    Capture();
}

void wxLU3DScrolledWindowCanvas::HandleCanvasLButtonDown(wxMouseEvent& event)
{
    event.Skip();
    if (IsPanKeyDown()) {
        StartPan(event);
        return;
    }
    m_press = event.GetPosition();
    if (!m_leftRubberBand)
        return;
    removeMouseRect();
    Capture();
}

void wxLU3DScrolledWindowCanvas::HandleCanvasLButtonUp(wxMouseEvent& event)
{
    event.Skip();
    if (!m_leftRubberBand) {
        // A pan with the space key captured the mouse: it ends here too.
        Release();
        return;
    }
    removeMouseRect();
    ModifyWorld();
    Release();
}

void wxLU3DScrolledWindowCanvas::HandleCanvasRButtonDown(wxMouseEvent& event)
{
    event.Skip();
    m_press = event.GetPosition();
    if (!m_rightRubberBand)
        return;
    removeMouseRect();
    Capture();
}

void wxLU3DScrolledWindowCanvas::HandleCanvasRButtonUp(wxMouseEvent& event)
{
    event.Skip();
    if (!m_rightRubberBand)
        return;
    removeMouseRect();
    ModifyWorld();
    Release();
}

void wxLU3DScrolledWindowCanvas::HandleCanvasMButtonDown(wxMouseEvent& event)
{
    event.Skip();
    StartPan(event);
}

void wxLU3DScrolledWindowCanvas::HandleCanvasMButtonUp(wxMouseEvent& event)
{
    event.Skip();
    Release();
}

wxLU3DVector wxLU3DScrolledWindowCanvas::WindowToWorld(int x, int y) const
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    const float w = static_cast<float>(camera->GetScreenWidth());
    const float h = static_cast<float>(camera->GetScreenHeight());
    return wxLU3DVector((x - w / 2.0f) / m_scale + m_cameraPosition.X(),
                        (y - h / 2.0f) / m_scale + m_cameraPosition.Y(), 0.0f, 1.0f);
}

void wxLU3DScrolledWindowCanvas::HandleCanvasMouseMove(wxMouseEvent& event)
{
    event.Skip();
    const bool panKey = IsPanKeyDown();
    const bool banding =
        !panKey && ((event.LeftIsDown() && m_leftRubberBand) || (event.RightIsDown() && m_rightRubberBand));
    if (banding && GetCamera() && GetRootModel()) {
        if (GetOperator())
            GetOperator()->SetCurrent();
        if (!m_mouseRect) {
            m_mouseRect = AddPolygonModel(wxLU3DVector(0.0f, 0.0f, 0.0f, 1.0f), wxLU3DVector(1.0f, 0.0f, 0.0f, 1.0f),
                                          wxLU3DVector(1.0f, 1.0f, 0.0f, 1.0f), wxLU3DVector(0.0f, 1.0f, 0.0f, 1.0f));
            if (m_mouseRect) {
                m_mouseRect->DisableHitTest();
                SetModelColor(m_mouseRect, m_rubberFill);
                SetFrameForPolygonModel(m_mouseRect, m_rubberFrame, m_rubberWidth, m_rubberFactor, m_rubberPattern);
            }
        }
        const wxLU3DVector p = WindowToWorld(m_press.x, m_press.y);
        const wxLU3DVector c = WindowToWorld(event.GetX(), event.GetY());
        wxLU3DMatrix translate;
        translate.LoadTranslate(wxLU3DVector(p.X(), p.Y(), m_cameraPosition.Z() + 1.0f, 1.0f));
        wxLU3DMatrix scale;
        scale.LoadScale(wxLU3DVector(c.X() - p.X(), c.Y() - p.Y(), 1.0f, 1.0f));
        SetModelMatrix(m_mouseRect, translate * scale);
        ModifyWorld();
        return;
    }
    if (event.MiddleIsDown() || (panKey && event.LeftIsDown()))
        SetCanvasScrollPos(m_panStartH + (m_panStartMouse.x - event.GetX()) / m_scale,
                           m_panStartV + (m_panStartMouse.y - event.GetY()) / m_scale, true);
}

void wxLU3DScrolledWindowCanvas::HandleCanvasScroll(wxScrollWinEvent& event)
{
    event.Skip();
    float offH = 0.0f;
    float offV = 0.0f;
    getScrollOffsetForAlign(offH, offV);
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    float& position = horizontal ? m_hPos : m_vPos;
    const float view = horizontal ? ViewWidth() : ViewHeight();
    const float world = horizontal ? m_worldRect.GetWidthX() : m_worldRect.GetWidthY();
    const float offset = horizontal ? offH : offV;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        position = offset;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        position = world - view + offset;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        position = event.GetPosition() + offset;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        position -= view / 20.0f;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        position += view / 20.0f;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        position -= view * 0.5f;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        position += view * 0.5f;
    setScrollValue(true);
}

void wxLU3DScrolledWindowCanvas::HandleCanvasSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_autoScale)
        FitScale(m_autoScaleSize, true);
    setScrollValue(true);
}

void wxLU3DScrolledWindowCanvas::calcCameraMatrix()
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    if (!camera)
        return;
    wxLU3DMatrix view;
    view.LoadTranslate(m_cameraPosition);
    camera->SetViewMatrix(view);
    camera->SetScreenXScaleRate(m_scale);
    camera->SetScreenYScaleRate(m_scale);
}

void wxLU3DScrolledWindowCanvas::removeMouseRect()
{
    if (!m_mouseRect)
        return;
    wxLU3DModel* rect = m_mouseRect;
    m_mouseRect = nullptr;
    RemoveModel(rect);
}

void wxLU3DScrolledWindowCanvas::setScrollValue(bool refresh)
{
    float offH = 0.0f;
    float offV = 0.0f;
    getScrollOffsetForAlign(offH, offV);
    // One direction: the thumb, and the position clamped (or placed, for a world smaller
    // than the view).
    const auto clamp = [](float& position, float view, float world, float offset, int align) {
        if (view > world) {
            position = AlignedStart(align, world);
            return world;
        }
        const float upper = world - view + offset;
        if (position > upper)
            position = upper;
        else if (position < offset)
            position = offset;
        return view;
    };
    const float thumbH = clamp(m_hPos, ViewWidth(), m_worldRect.GetWidthX(), offH, m_hAlign);
    const float thumbV = clamp(m_vPos, ViewHeight(), m_worldRect.GetWidthY(), offV, m_vAlign);
    SetScrollbarCanvas(HorizontalBar, static_cast<int>(m_hPos - offH), static_cast<int>(thumbH),
                       static_cast<int>(m_worldRect.GetWidthX()), refresh);
    SetScrollbarCanvas(VerticalBar, static_cast<int>(m_vPos - offV), static_cast<int>(thumbV),
                       static_cast<int>(m_worldRect.GetWidthY()), refresh);
    setCameraPositionOnScroll(refresh);
    m_lastH = m_hPos;
    m_lastV = m_vPos;
}

void wxLU3DScrolledWindowCanvas::setCameraPositionOnScroll(bool refresh)
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    if (!camera)
        return;
    const float w = static_cast<float>(camera->GetScreenWidth());
    const float h = static_cast<float>(camera->GetScreenHeight());
    const float halfW = w / (2.0f * m_scale);
    const float halfH = h / (2.0f * m_scale);
    const float xOffset = m_hAlign == HSCROLL_ALIGN_LEFT ? halfW : m_hAlign == HSCROLL_ALIGN_RIGHT ? -halfW : 0.0f;
    const float yOffset = m_vAlign == VSCROLL_ALIGN_TOP ? halfH : m_vAlign == VSCROLL_ALIGN_BOTTOM ? -halfH : 0.0f;
    const wxLU3DVector position(std::floor(xOffset + (m_hPos + m_worldRect.GetMinX())),
                                std::ceil(yOffset + (m_vPos + m_worldRect.GetMinY())), std::ceil(m_cameraPosition.Z()),
                                1.0f);

    for (const auto& [model, x0] : m_hFollowers) {
        wxLU3DMatrix local = model->GetLocalMatrix();
        local(3, 0) = x0 + position.X() - std::floor(w * 0.5f);
        model->SetLocalMatrix(local);
        model->ModifyWorldMatrixWithChild();
    }
    for (const auto& [model, y0] : m_vFollowers) {
        wxLU3DMatrix local = model->GetLocalMatrix();
        local(3, 1) = y0 + position.Y() - std::ceil(h * 0.5f);
        model->SetLocalMatrix(local);
        model->ModifyWorldMatrixWithChild();
    }
    m_cameraPosition = position;
    calcCameraMatrix();
    if (refresh)
        RefreshCanvas(true, nullptr);
}

void wxLU3DScrolledWindowCanvas::getScrollOffsetForAlign(float& h, float& v)
{
    const float viewW = ViewWidth();
    const float viewH = ViewHeight();
    h = m_hAlign == HSCROLL_ALIGN_CENTER ? viewW * 0.5f : m_hAlign == HSCROLL_ALIGN_RIGHT ? viewW : 0.0f;
    v = m_vAlign == VSCROLL_ALIGN_CENTER ? viewH * 0.5f : m_vAlign == VSCROLL_ALIGN_BOTTOM ? viewH : 0.0f;
}

void wxLU3DScrolledWindowCanvas::setModelScaleForIndependScreenScale(float oldScale)
{
    for (wxLU3DModel* model : m_independent)
        scaleModelForIndependScreenScale(model, oldScale);
}

void wxLU3DScrolledWindowCanvas::scaleModelForIndependScreenScale(wxLU3DModel* model, float oldScale)
{
    if (!model)
        return;
    wxLU3DMatrix scale;
    scale.LoadScale(wxLU3DVector(oldScale / m_scale, oldScale / m_scale, 1.0f, 1.0f));
    model->SetLocalMatrix(model->GetLocalMatrix() * scale);
    model->ModifyWorldMatrixWithChild();
}
