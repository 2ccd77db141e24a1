#pragma once
// The stage of a document window: the OpenGL canvas that shows the current page of the current
// page owner as the frame composer builds it, with a shade over everything outside the page,
// the grid when it is shown, and the handles of the selection at a constant size on screen.
// The document frame makes it once (window id 10003) and the main view rebuilds it whenever
// the document or the selection changes.
//
// A rebuild, in order: clears the primitives, the shade and grid, the handle glyphs and the
// pen tools' transient state (drag shapes stay); with fit, scrolls back to the default
// position, drops the onion skin and refits (when automatic fit is on); without owner or page
// shows an empty grey stage and stops; sets the world to the page and three page sizes on
// every side (refitting when it changed); without a view stops unflushed; drops the pen path
// glyphs unless the direct-selection or convert-anchor tool edits one selected pen item;
// composes the page (with its pre-scene item) and takes the selection handle points; sets the
// background to the document's; makes the onion skin of a drawing pad or flip animation page
// when asked; places the primitives at depths 1, 2, 3 … in list order; adds the shade and
// grid; adds the handle glyphs (end glyphs for one straight line or its motion unit, else the
// eight frame glyphs); flushes.
//
// Viewing never changes the document: rebuilds, zooms, scrolls and clicks on empty stage
// leave it unmodified.
//
// The parts are in topic files: the window, its events and its menu in MainCanvas.cpp; the
// link to the gesture controller (StageController.h) in MainCanvasInput.cpp; the stage's state
// and scene in MainCanvasImpl.h and MainCanvasImpl.cpp, its handle glyphs in
// MainCanvasHandles.cpp, the onion skin in OnionSkin.cpp; the window's side of the pen
// gestures in MainCanvasPen.h.

#include "canvas/CanvasBase.h"
#include "view/ViewSeams.h"

#include <memory>
#include <wx/cursor.h>

class CLuObj;
class CLuPage;
class CLuPageOwner;
namespace NStageInput {
class CStageController;
class IStageDragFactory;
}  // namespace NStageInput

class CMainCanvas : public CGL2DCanvas {
public:
    class CImpl;

    // The window id the document frame gives the stage.
    static constexpr wxWindowID WindowId = 10003;

    CMainCanvas(wxWindow* parent, wxWindowID id = WindowId);
    ~CMainCanvas() override;

    // The canvas as the view drives it; the document frame hands this to the view. (The
    // engine's screen scale is a float and the view's a double, so the canvas cannot be both.)
    IEditCanvas& EditCanvas() { return m_link; }

    void Rebuild(const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page, int firstFrame,
                 int frameCount, bool fit);
    // Ends a pen path in progress (the view calls it when the drawing tool changes).
    bool EndPenDrawing();
    // The drag tools the stage makes its drags with; null gives back its own (StageDragTools.h).
    void SetDragFactory(NStageInput::IStageDragFactory* factory);
    // The gesture state machine of the stage (MainCanvasInput.cpp).
    NStageInput::CStageController& Input();
    // Every mouse event with a view: the gestures of the drawing tools.
    bool DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical) override;
    // The stage's menu at the point (after the right press settled the selection): with a
    // timeline selection of objects that all have a geometry, the timeline's item menu (shown
    // here by the timeline pane; nothing without one); otherwise the stage's own menu of
    // editing, magnification and grid entries. False without a view.
    bool DoContextMenu(wxContextMenuEvent& event, const wxPoint& client) override;
    // The path and anchor glyphs of the single active object when it is a pen item, in place
    // of the frame glyphs; nothing otherwise.
    void ModifyHandleModels();
    void ModifyHandleModels(const std::shared_ptr<CLuObj>& object);
    // The onion skin of the selected drawing pad or flip animation page.
    void CallDrawCanvasImage();

    // The owner's page size plus 50 each way; (100, 100) without an owner.
    static wxSize GetSizeToFit(const std::shared_ptr<CLuPageOwner>& owner);
    // Whether the view edits a flip animation.
    bool IsFlipbook();
    // True without a view; else whether the drawing tool edits (selection, text, direct
    // selection, convert anchor point).
    virtual bool InModifyMode();
    // The cursor of embedded cursor picture n, hot spot at (half its width, 1); kept in the
    // toolkit-resource cache, which the application empties before the toolkit shuts down.
    static const wxCursor& GetDrawPenCorsor(int n);

    CImpl& Impl() { return *m_impl; }

protected:
    void OnMouseEvents(wxMouseEvent& event) override;
    // Scrolls vertically by the wheel turn (see NStage::WheelScrollStep); never zooms, never
    // scrolls sideways, and the event goes no further.
    virtual void OnMouseWheel(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event) override;

private:
    class CLink : public IEditCanvas {
    public:
        explicit CLink(CMainCanvas& canvas) : m_canvas(canvas) {}
        void Rebuild(const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page, int firstFrame,
                     int frameCount, bool fit) override
        {
            m_canvas.Rebuild(owner, page, firstFrame, frameCount, fit);
        }
        void EndPenDrawing() override { m_canvas.EndPenDrawing(); }
        void ModifyHandleModels() override { m_canvas.ModifyHandleModels(); }
        void CallDrawCanvasImage() override { m_canvas.CallDrawCanvasImage(); }
        double GetScreenScale() const override { return m_canvas.GetScreenScale(); }
        void SetToolCursor(const wxCursor& cursor) override { m_canvas.SetCursor(cursor); }
        // Zoom and fit go to the scrolled canvas.
        void SetScreenScale(double scale, bool refresh) override { m_canvas.SetScreenScale(float(scale), refresh); }
        bool IsAutoScale() const override { return m_canvas.IsAutoScale(); }
        void AutoScaleOn(const wxSize& size, bool refresh) override { m_canvas.AutoScaleOn(size, refresh); }
        void AutoScaleOff(bool refresh) override { m_canvas.AutoScaleOff(refresh); }
        void ModifyWorld() override { m_canvas.ModifyWorld(); }
        wxSize GetSizeToFit(const std::shared_ptr<CLuPageOwner>& owner) const override
        {
            return CMainCanvas::GetSizeToFit(owner);
        }
        // The camera's view of the window centre; none before the camera is made.
        std::optional<wxRealPoint> GetCentreWorldPosition() override
        {
            if (!m_canvas.GetCamera())
                return std::nullopt;
            return m_canvas.GetWorldPositionFromScreenPosition(0.0f, 0.0f);
        }

    private:
        CMainCanvas& m_canvas;
    };

    class CInput;
    struct CInputDeleter {
        void operator()(CInput* input) const;
    };
    void CreateInput();
    void InputCaptureLost();
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    std::unique_ptr<CImpl> m_impl;
    std::unique_ptr<CInput, CInputDeleter> m_input;
    CLink m_link{*this};
};
