// The canvas base classes; see CanvasBase.h.

#include "canvas/CanvasBase.h"

#include "canvas/StageGeometry.h"
#include "document/QuilloDocument.h"
#include "render3d/LU3DCamera.h"
#include "render3d/LU3DModel.h"
#include "render3d/Wx3DHelper.h"
#include "view/MainView.h"

#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/settings.h>

namespace {

// The view whose frame is the window, among the documents of the document manager.
CMainView* ViewOfFrame(wxWindow* frame)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return nullptr;
    for (wxDocument* doc : manager->GetDocumentsVector())
        for (wxView* view : doc->GetViewsVector())
            if (view->GetFrame() == frame)
                return dynamic_cast<CMainView*>(view);
    return nullptr;
}

}  // namespace

// --- CCanvasBase ---

CMainView* CCanvasBase::GetView()
{
    for (wxWindow* window = ThisWindow(); window; window = window->GetParent())
        if (dynamic_cast<IMainFrameLink*>(window))
            return ViewOfFrame(window);
    return nullptr;
}

CQuilloDocument* CCanvasBase::GetDocument()
{
    CMainView* view = GetView();
    return view ? view->GetDocument() : nullptr;
}

void CCanvasBase::OnDraw(wxDC& dc)
{
    if (CMainView* view = GetView())
        DoDraw(view, dc);
}

bool CCanvasBase::DoMouseEvent(wxMouseEvent&, const wxRealPoint&)
{
    return false;
}

bool CCanvasBase::DoContextMenu(wxContextMenuEvent&, const wxPoint&)
{
    return false;
}

void CCanvasBase::MouseEvents(wxMouseEvent& event)
{
    if (!GetView()) {
        event.Skip();
        return;
    }
    const wxRealPoint logical = GetLogicalPosition(event.GetPosition());
    if (!DoMouseEvent(event, logical))
        event.Skip();
}

void CCanvasBase::ContextMenuEvent(wxContextMenuEvent& event)
{
    if (!GetView()) {
        event.Skip();
        return;
    }
    wxWindow* window = ThisWindow();
    const wxPoint screen = event.GetPosition();
    const bool fromKeyboard = screen == wxDefaultPosition;
    const wxPoint client = NStage::ContextMenuPosition(fromKeyboard ? screen : window->ScreenToClient(screen),
                                                       fromKeyboard, window->GetSize());
    if (!DoContextMenu(event, client))
        event.Skip();
}

void CCanvasBase::SendContextMenu(const wxMouseEvent& event)
{
    wxWindow* window = ThisWindow();
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, window->GetId(), window->ClientToScreen(event.GetPosition()));
    menu.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(menu);
}

// --- CScrolledCanvas ---

CScrolledCanvas::CScrolledCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, wxDefaultPosition, size, style, wxPanelNameStr)
{
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK,
                             wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(type, &CScrolledCanvas::OnMouseEvents, this);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { ContextMenuEvent(event); });
    const auto refresh = [this](wxFocusEvent& event) {
        event.Skip();
        Refresh(false);
    };
    Bind(wxEVT_SET_FOCUS, refresh);
    Bind(wxEVT_KILL_FOCUS, refresh);
}

void CScrolledCanvas::OnDraw(wxDC& dc)
{
    CCanvasBase::OnDraw(dc);
    if (HasFocus())
        DrawFocusFrame(dc);
}

void CScrolledCanvas::DrawFocusFrame(wxDC& dc)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    const wxPoint origin = CalcUnscrolledPosition(wxPoint(0, 0));
    const int edge = 2;
    wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
    wxDCBrushChanger brush(dc, wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(origin.x, origin.y, size.x, edge);
    dc.DrawRectangle(origin.x, origin.y + size.y - edge, size.x, edge);
    dc.DrawRectangle(origin.x, origin.y + edge, edge, size.y - 2 * edge);
    dc.DrawRectangle(origin.x + size.x - edge, origin.y + edge, edge, size.y - 2 * edge);
}

wxRealPoint CScrolledCanvas::GetLogicalPosition(const wxPoint& client)
{
    wxClientDC dc(ThisWindow());
    DoPrepareDC(dc);
    return wxRealPoint(static_cast<double>(dc.DeviceToLogicalX(client.x)),
                       static_cast<double>(dc.DeviceToLogicalY(client.y)));
}

wxPoint CScrolledCanvas::GetViewStartByPixel() const
{
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetViewStart();
    return wxPoint(start.x * unitX, start.y * unitY);
}

void CScrolledCanvas::OnMouseEvents(wxMouseEvent& event)
{
    if (event.RightDown()) {
        SendContextMenu(event);
        return;
    }
    MouseEvents(event);
}

// --- CGL2DCanvas ---

CGL2DCanvas::CGL2DCanvas(wxWindow* parent, wxWindowID id)
    : wxLU3DGLScrolledWindowCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, DefaultName)
{
    // The engine binds the buttons and motion itself and hands them to the Handle… overrides
    // below; the rest of the mouse comes here directly.
    for (const auto& type : {wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_LEAVE_WINDOW,
                             wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(type, [this](wxMouseEvent& event) { OnMouseEvents(event); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { ContextMenuEvent(event); });
    ShowFocusFrame(true);
}

bool CGL2DCanvas::TryBefore(wxEvent& event)
{
    // Ahead of the engine's own (empty) handler, whatever order the toolkit calls bound
    // handlers in.
    if (event.GetEventType() == wxEVT_MOUSE_CAPTURE_LOST) {
        OnMouseCaptureLost(static_cast<wxMouseCaptureLostEvent&>(event));
        return true;
    }
    return wxLU3DGLScrolledWindowCanvas::TryBefore(event);
}

void CGL2DCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    if (m_rectSelectMode)
        SetRectSelectMode(false);
}

wxRealPoint CGL2DCanvas::GetLogicalPosition(const wxPoint& client)
{
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    wxASSERT_MSG(camera, "the 3D canvas has no camera");
    if (!camera)
        return wxRealPoint(client.x, client.y);
    const float w = static_cast<float>(camera->GetScreenWidth());
    const float h = static_cast<float>(camera->GetScreenHeight());
    wxLU3DVector origin, direction;
    camera->GlanceToScreen(static_cast<float>(client.x) - 0.5f * w, static_cast<float>(client.y) - 0.5f * h, origin,
                           direction);
    return wxRealPoint(static_cast<double>(origin.X()), static_cast<double>(origin.Y()));
}

void CGL2DCanvas::SetWorldRectF(const CRectF& r)
{
    SetWorldRect(wxRealPoint(r.Left(), r.Top()), wxRealPoint(r.Right(), r.Bottom()), true);
}

luwx::geom::CRectF CGL2DCanvas::GetWorldRectF() const
{
    const wxLU3DRect world = GetWorldRect();
    return CRectF(static_cast<double>(world.GetMinX()), static_cast<double>(world.GetMinY()),
                  static_cast<double>(world.GetWidthX()), static_cast<double>(world.GetWidthY()));
}

wxLU3DModel* CGL2DCanvas::AddRectangle(const CRectF& r, float z)
{
    PointArray vertices;
    lulib::wx3dhelper::push_back_vertex add(&vertices, z);
    for (const CPointF& corner : NStage::RectangleCorners(r))
        add(corner);
    return AddConvexPolygonModel(vertices);
}

wxLU3DModel* CGL2DCanvas::AddRectangle(const wxRect& r, float z)
{
    return AddRectangle(CRectF(r), z);
}

wxLU3DModel* CGL2DCanvas::AddRectangleEdge(const CRectF& a, const CRectF& b, float z)
{
    PointArray vertices;
    lulib::wx3dhelper::push_back_vertex add(&vertices, z);
    for (const CPointF& p : NStage::RectangleEdgeStrip(a, b))
        add(p);
    return AddQuadStripModel(vertices);
}

wxLU3DModel* CGL2DCanvas::AddRectangleEdge(const wxRect& a, const wxRect& b, float z)
{
    return AddRectangleEdge(CRectF(a), CRectF(b), z);
}

void CGL2DCanvas::SetRectSelectMode(bool on)
{
    if (on) {
        DrawOnMouseRect(true, false, wxLU3DColor(0.5f, 0.5f, 0.7f, 0.3f), wxLU3DColor(0.5f, 0.5f, 0.7f, 0.7f), 1.0f, 1,
                        0xFFFF);
        if (!HasCapture())
            CaptureMouse();
    } else {
        DrawOffMouseRect(true, true, true);
        if (HasCapture())
            ReleaseMouse();
    }
    m_rectSelectMode = on;
}

void CGL2DCanvas::OnMouseEvents(wxMouseEvent& event)
{
    if (event.RightDown()) {
        if (m_rectSelectMode)
            SetRectSelectMode(false);
        else
            SendContextMenu(event);
        return;
    }
    MouseEvents(event);
}

bool CGL2DCanvas::RouteMouse(wxMouseEvent& event)
{
    event.Skip(false);
    OnMouseEvents(event);
    return !event.GetSkipped();
}

void CGL2DCanvas::HandleCanvasLButtonDown(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonDown(event);
}

void CGL2DCanvas::HandleCanvasLButtonUp(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonUp(event);
}

void CGL2DCanvas::HandleCanvasRButtonDown(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasRButtonDown(event);
}

void CGL2DCanvas::HandleCanvasRButtonUp(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasRButtonUp(event);
}

void CGL2DCanvas::HandleCanvasMButtonDown(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasMButtonDown(event);
}

void CGL2DCanvas::HandleCanvasMButtonUp(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasMButtonUp(event);
}

void CGL2DCanvas::HandleCanvasMouseMove(wxMouseEvent& event)
{
    if (!RouteMouse(event))
        wxLU3DGLScrolledWindowCanvas::HandleCanvasMouseMove(event);
}
