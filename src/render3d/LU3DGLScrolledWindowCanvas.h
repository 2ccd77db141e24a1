#pragma once
// The window every on-screen scene lives in: a toolkit OpenGL window with scroll bars that is
// at the same time a scrolled canvas (LU3DScrolledWindowCanvas.h). It makes the window's
// context and operator, supplies the window services (repaint, mouse capture, scroll bars,
// the space key), routes paint, size, scroll and mouse events to the canvas's handlers (which
// derived canvases override), and draws the scene when the window paints.
//
// Canvases made with the sharing constructor share the GL names of the given canvas's
// context and show its world: a model added through one is drawn by both.
//
// The context and operator exist from construction; drawing works once the window is shown,
// and changes flushed before that are flushed at the first paint.

#include "render3d/LU3DScrolledWindowCanvas.h"

#include <wx/glcanvas.h>

#include <memory>

class wxLU3DGLContextOperator;

namespace lu3dgl {
// Holds the window's context, so that it is made before the canvas part and deleted after
// it (the canvas part releases its scene with the context current).
struct SWindowContext {
    std::unique_ptr<wxGLContext> context;
};
}  // namespace lu3dgl

class wxLU3DGLScrolledWindowCanvas : public wxGLCanvas,
                                     private lu3dgl::SWindowContext,
                                     public wxLU3DScrolledWindowCanvas {
public:
    // The window name the system's canvases pass.
    static const char* const DefaultName;

    wxLU3DGLScrolledWindowCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxDefaultSize, long style = 0,
                                 const wxString& name = DefaultName);
    // Shares share's GL names and its world; share is required.
    wxLU3DGLScrolledWindowCanvas(wxWindow* parent, wxLU3DGLScrolledWindowCanvas* share, wxWindowID id = wxID_ANY,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = 0, const wxString& name = DefaultName);
    ~wxLU3DGLScrolledWindowCanvas() override;

    // RGBA, double buffered, a depth buffer and 8 stencil bits (the mask levels); the
    // argument is not read.
    static const int* GetAttribList(wxString* unused = nullptr);

    void RefreshCanvas(bool erase, const wxRect* rect) override;
    // Asks for a drawing of the world at the next paint (a paint nobody asked for may show the
    // last frame again).
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void CaptureMouseCanvas() override;
    void ReleaseMouseCanvas() override;
    bool HasCaptureCanvas() const override;
    // Orientation 4 the horizontal bar, any other the vertical one; the page is the thumb.
    void SetScrollbarCanvas(int orientation, int position, int thumb, int range, bool refresh) override;
    bool IsPanKeyDown() const override;

    wxGLContext* GetGLContext() const { return context.get(); }

    // On: while the window has the keyboard focus, a frame two pixels wide in the platform's
    // selection colour runs along its edges, so that the user sees where keys go. Off: no
    // frame, and gaining or losing the keys no longer draws the window again.
    void ShowFocusFrame(bool on);
    bool ShowsFocusFrame() const { return m_focusFrame; }

    // The size of the window the context draws on, which the view (the camera's screen) takes
    // at every resize; the client size while the window is not on the screen. The toolkit's
    // client size leaves out the scroll bars whenever their range exceeds their page, but
    // overlay scroll bars lie over the drawing window, not beside it: a view of the client
    // size would be drawn from the window's bottom-left corner, off by the bars' width from
    // where the pointer is mapped.
    wxSize GetDrawableSize() const;

protected:
    void DrawOverWorld() override;

private:
    void BindEvents();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    // A window with the focus frame on is drawn again as it gains or loses the keys.
    void OnFocusChange(wxFocusEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    // Whether a size event has set the view up.
    bool m_viewSized = false;
    // Whether a paint was asked for since the last drawing, and the scene's change count at it.
    bool m_refreshAsked = true;
    std::uint64_t m_drawnAt = 0;
    // Whether such a paint may show the last frame (not for a canvas sharing another's scene).
    bool m_showsKeptFrames = true;
    bool m_focusFrame = false;
};
