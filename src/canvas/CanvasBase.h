#pragma once
// The two kinds of pane that draw their own content, and what they share.
//
// CCanvasBase ties a pane to its document's view without the pane knowing its place in the
// window: it finds the view of the document window around it, turns mouse positions into the
// pane's logical (world) coordinates, and routes mouse, context-menu and paint events to three
// hooks that each pane overrides (DoMouseEvent, DoContextMenu, DoDraw). A hook that consumed
// its event answers true; otherwise the event goes on to the toolkit or the 3D engine.
//
// CScrolledCanvas is a toolkit-drawn scrolled window (the list panes, the property panel).
// CGL2DCanvas is an OpenGL window of the 3D engine used as a 2D stage (the editing canvas,
// the timeline): a world rectangle, pixels turned into world points through the camera,
// rectangle and rectangle-frame models, and a rubber-band selection mode that holds the mouse
// capture while it is on.
//
// Both draw a frame two pixels wide in the platform's selection colour along their edges while
// they have the keyboard focus.
//
// A pane outside a document window has no view: its mouse and menu events are skipped and a
// scrolled canvas paints nothing.

#include "render3d/LU3DGLScrolledWindowCanvas.h"
#include "toolbox/Geometry.h"

#include <wx/scrolwin.h>

class CMainView;
class CQuilloDocument;
class wxContextMenuEvent;
class wxDC;
class wxLU3DModel;

class CCanvasBase {
public:
    virtual ~CCanvasBase() = default;

    virtual wxWindow* ThisWindow() = 0;
    // The view of the first document window (a window that is the view's frame link) among
    // this window and its parents; null outside one, or when that window has no view.
    virtual CMainView* GetView();
    virtual CQuilloDocument* GetDocument();
    virtual void OnDraw(wxDC& dc);
    virtual wxRealPoint GetLogicalPosition(const wxPoint& client) = 0;
    virtual void DoDraw(CMainView* view, wxDC& dc) = 0;
    virtual bool DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical);
    virtual bool DoContextMenu(wxContextMenuEvent& event, const wxPoint& client);
    // Without a view the event is skipped; else DoMouseEvent at the logical point, and the
    // event is skipped when the hook did not consume it.
    virtual void MouseEvents(wxMouseEvent& event);
    // The menu position in client coordinates (the window's centre for a keyboard-invoked
    // menu), then DoContextMenu; skipped without a view or when not consumed.
    virtual void ContextMenuEvent(wxContextMenuEvent& event);

protected:
    // A right-button press never reaches DoMouseEvent: it becomes a context-menu event of the
    // window at the click's screen position, sent through the window's own handler.
    void SendContextMenu(const wxMouseEvent& event);
};

class CScrolledCanvas : public wxScrolledWindow, public CCanvasBase {
public:
    CScrolledCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, long style);

    wxWindow* ThisWindow() override { return this; }
    void OnDraw(wxDC& dc) override;
    wxRealPoint GetLogicalPosition(const wxPoint& client) override;
    // The scroll origin in pixels.
    wxPoint GetViewStartByPixel() const;

private:
    void OnMouseEvents(wxMouseEvent& event);
    // Two pixels along the window's edges in the platform's selection colour, drawn while the
    // window has the keyboard focus, so that the user sees where keys go.
    void DrawFocusFrame(wxDC& dc);
};

class CGL2DCanvas : public wxLU3DGLScrolledWindowCanvas, public CCanvasBase, public luwx::geom::CPSRTypeKeeper {
public:
    CGL2DCanvas(wxWindow* parent, wxWindowID id);

    wxWindow* ThisWindow() override { return this; }
    // The 3D engine paints the scene itself.
    void DoDraw(CMainView*, wxDC&) override {}
    // The world point under the client pixel, following the scroll position and zoom.
    wxRealPoint GetLogicalPosition(const wxPoint& client) override;

    void SetWorldRectF(const CRectF& r);
    CRectF GetWorldRectF() const;
    // A convex polygon on the corners of r (top-left, top-right, bottom-right, bottom-left)
    // at depth z; the caller colours it and removes it.
    virtual wxLU3DModel* AddRectangle(const CRectF& r, float z);
    virtual wxLU3DModel* AddRectangle(const wxRect& r, float z);
    // A quad strip filling the band between a and b (a frame when b lies inside a or the
    // other way round), closed on the first two corners.
    virtual wxLU3DModel* AddRectangleEdge(const CRectF& a, const CRectF& b, float z);
    virtual wxLU3DModel* AddRectangleEdge(const wxRect& a, const wxRect& b, float z);
    // On: the rubber band follows a left drag and the canvas captures the mouse. Off: the
    // band goes for both buttons and the capture is released when this canvas holds it.
    virtual void SetRectSelectMode(bool on);
    bool IsRectSelectMode() const { return m_rectSelectMode; }

    // The mouse events the engine handles go through the hooks first; what they do not
    // consume reaches the engine.
    void HandleCanvasLButtonDown(wxMouseEvent& event) override;
    void HandleCanvasLButtonUp(wxMouseEvent& event) override;
    void HandleCanvasRButtonDown(wxMouseEvent& event) override;
    void HandleCanvasRButtonUp(wxMouseEvent& event) override;
    void HandleCanvasMButtonDown(wxMouseEvent& event) override;
    void HandleCanvasMButtonUp(wxMouseEvent& event) override;
    void HandleCanvasMouseMove(wxMouseEvent& event) override;

protected:
    // Every mouse event of the window; a derived canvas that handles one itself (the editing
    // canvas's wheel) overrides this and passes the rest on.
    virtual void OnMouseEvents(wxMouseEvent& event);
    // Routing of one event: true when the engine is not to see it.
    bool RouteMouse(wxMouseEvent& event);
    // A lost capture ends the rubber-band selection mode.
    virtual void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    bool TryBefore(wxEvent& event) override;

private:
    bool m_rectSelectMode = false;
};
