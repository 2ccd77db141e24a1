#include "render3d/LU3DGLScrolledWindowCanvas.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DGLShareGroup.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace {

constexpr long ScrolledStyle = wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE;

const int kAttributes[] = {
    WX_GL_RGBA, WX_GL_BUFFER_SIZE, 24, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, WX_GL_STENCIL_SIZE, 8, 0};

// The operator of a new window context, sharing with share's when given.
wxLU3DGLContextOperator* MakeOperator(wxGLCanvas* window, lu3dgl::SWindowContext& holder,
                                      wxLU3DGLScrolledWindowCanvas* share)
{
    std::shared_ptr<wxLU3DGLShareGroup> group;
    const wxGLContext* other = nullptr;
    if (share) {
        other = share->GetGLContext();
        if (auto* op = dynamic_cast<wxLU3DGLContextOperator*>(share->GetOperator()))
            group = op->GetShareGroup();
    }
    holder.context = std::make_unique<wxGLContext>(window, other);
    return new wxLU3DGLContextOperator(holder.context.get(), window, group);
}

}  // namespace

const char* const wxLU3DGLScrolledWindowCanvas::DefaultName = "LU3DGLScrolledWindowCanvas";

const int* wxLU3DGLScrolledWindowCanvas::GetAttribList(wxString*)
{
    return kAttributes;
}

wxLU3DGLScrolledWindowCanvas::wxLU3DGLScrolledWindowCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                           const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, id, kAttributes, pos, size, style | ScrolledStyle, name),
      wxLU3DScrolledWindowCanvas(MakeOperator(this, *this, nullptr), nullptr)
{
    BindEvents();
}

wxLU3DGLScrolledWindowCanvas::wxLU3DGLScrolledWindowCanvas(wxWindow* parent, wxLU3DGLScrolledWindowCanvas* share,
                                                           wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                           long style, const wxString& name)
    : wxGLCanvas(parent, id, kAttributes, pos, size, style | ScrolledStyle, name),
      wxLU3DScrolledWindowCanvas(MakeOperator(this, *this, share), share)
{
    // The scene changes through the other canvas too, uncounted here: every paint draws.
    m_showsKeptFrames = false;
    BindEvents();
}

wxLU3DGLScrolledWindowCanvas::~wxLU3DGLScrolledWindowCanvas()
{
    if (HasCapture())
        ReleaseMouse();
}

void wxLU3DGLScrolledWindowCanvas::BindEvents()
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0)
        ChangeViewSize(client);
    Bind(wxEVT_SIZE, &wxLU3DGLScrolledWindowCanvas::OnSize, this);
    Bind(wxEVT_PAINT, &wxLU3DGLScrolledWindowCanvas::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &wxLU3DGLScrolledWindowCanvas::OnEraseBackground, this);
    // The focus frame comes and goes with the keys (only while ShowFocusFrame has it on).
    Bind(wxEVT_SET_FOCUS, &wxLU3DGLScrolledWindowCanvas::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &wxLU3DGLScrolledWindowCanvas::OnFocusChange, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &wxLU3DGLScrolledWindowCanvas::OnScroll, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { HandleCanvasLButtonDown(e); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { HandleCanvasLButtonUp(e); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { HandleCanvasRButtonDown(e); });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) { HandleCanvasRButtonUp(e); });
    Bind(wxEVT_MIDDLE_DOWN, [this](wxMouseEvent& e) { HandleCanvasMButtonDown(e); });
    Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent& e) { HandleCanvasMButtonUp(e); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { HandleCanvasMouseMove(e); });
    // A capture taken by a drag ends with the toolkit's own loss of it.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

void wxLU3DGLScrolledWindowCanvas::ShowFocusFrame(bool on)
{
    if (on == m_focusFrame)
        return;
    m_focusFrame = on;
    Refresh(false);
}

void wxLU3DGLScrolledWindowCanvas::OnFocusChange(wxFocusEvent& event)
{
    event.Skip();
    if (m_focusFrame)
        Refresh(false);
}

// Drawn in window pixels with the fixed pipeline, every state it touches put back after.
void wxLU3DGLScrolledWindowCanvas::DrawOverWorld()
{
    if (!m_focusFrame || !HasFocus())
        return;
    const wxSize size = GetDrawableSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const float w = float(size.x), h = float(size.y), edge = 2.0f;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT |
                 GL_POLYGON_BIT);
    DisableDrawingTests();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, size.x, size.y);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3ub(colour.Red(), colour.Green(), colour.Blue());
    glRectf(0.0f, 0.0f, w, edge);
    glRectf(0.0f, h - edge, w, h);
    glRectf(0.0f, edge, edge, h - edge);
    glRectf(w - edge, edge, w, h - edge);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

wxSize wxLU3DGLScrolledWindowCanvas::GetDrawableSize() const
{
    const wxSize client = GetClientSize();
    Display* const display = wxGetX11Display();
    const Window window = GetXWindow();
    if (!display || !window || client.x <= 0 || client.y <= 0)
        return client;
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) || width == 0 || height == 0)
        return client;
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

void wxLU3DGLScrolledWindowCanvas::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // A window of no width or height keeps the view it had.
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const wxSize drawable = GetDrawableSize();
    // The toolkit also sends the event when a layout leaves the window as it was; after the
    // first one the view then stays as it is (fitting and repainting again would repaint at
    // every layout, and a frame laying itself out at idle time would never go idle).
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    if (m_viewSized && camera && static_cast<int>(camera->GetScreenWidth()) == drawable.x &&
        static_cast<int>(camera->GetScreenHeight()) == drawable.y)
        return;
    m_viewSized = true;
    ChangeViewSize(drawable);
    HandleCanvasSize(event);
}

void wxLU3DGLScrolledWindowCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // A scene built before the window could take its context is flushed at its first paint.
    if (HasPendingChanges())
        wxLU3DCanvas::ModifyWorld();
    // The toolkit also paints the canvas whenever it redraws the window around it (every
    // step of a style transition, fifty times a second): while nobody asked for a paint and
    // nothing in the scene changed, the last frame is shown again instead of drawing the world.
    auto* window = dynamic_cast<wxLU3DGLContextOperator*>(GetOperator());
    if (m_showsKeptFrames && !m_refreshAsked && m_drawnAt == GetSceneChanges() && window &&
        window->ShowKeptFrame(GetDrawableSize()))
        return;
    m_refreshAsked = false;
    Draw(true);
    m_drawnAt = GetSceneChanges();
}

void wxLU3DGLScrolledWindowCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    m_refreshAsked = true;
    wxGLCanvas::Refresh(eraseBackground, rect);
}

void wxLU3DGLScrolledWindowCanvas::OnEraseBackground(wxEraseEvent&) {}

void wxLU3DGLScrolledWindowCanvas::OnScroll(wxScrollWinEvent& event)
{
    HandleCanvasScroll(event);
}

void wxLU3DGLScrolledWindowCanvas::RefreshCanvas(bool erase, const wxRect* rect)
{
    Refresh(erase, rect);
}

void wxLU3DGLScrolledWindowCanvas::CaptureMouseCanvas()
{
    CaptureMouse();
}

void wxLU3DGLScrolledWindowCanvas::ReleaseMouseCanvas()
{
    ReleaseMouse();
}

bool wxLU3DGLScrolledWindowCanvas::HasCaptureCanvas() const
{
    return HasCapture();
}

void wxLU3DGLScrolledWindowCanvas::SetScrollbarCanvas(int orientation, int position, int thumb, int range, bool refresh)
{
    const int orient = orientation == wxLU3DWindowCanvas::HorizontalBar ? wxHORIZONTAL : wxVERTICAL;
    // A world smaller than the view is centred at a position before the bar's start.
    const int clamped = std::clamp(position, 0, std::max(0, range - thumb));
    SetScrollbar(orient, clamped, thumb, range, refresh);
}

bool wxLU3DGLScrolledWindowCanvas::IsPanKeyDown() const
{
    return wxGetKeyState(WXK_SPACE);
}
