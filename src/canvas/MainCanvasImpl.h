#pragma once
// The editing canvas's state, shared by everything built on the stage: the composed page, the
// keepers of the canvas's own models (shade and grid, selection handles, drag and pen shapes,
// anchor and control-point glyphs, the onion skin), the selection handle points, the current
// drag, the pen edit state and the pencil's stroke list (the paint bucket's seed stack; the
// fill's own state lives in NBucketFill for one press). One object per canvas, made and
// deleted with it.
//
// Every keeper removes exactly the models it was given when it is reset or dropped, so the
// reset operations below clear one layer of the stage without searching the scene. The scene
// operations take the canvas as a scrolled 3D canvas, so that they also run off screen.

#include "canvas/MainCanvas.h"
#include "composer/BuildContext.h"
#include "composer/ModelKeeper.h"
#include "toolbox/Matrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <wx/gdicmn.h>

class BezierPoint;
class CDraggingPoint;
class CLuObj;
class CLuPage;
class CLuPageOwner;
class CMainView;
class wxLU3DCanvas;
class wxLU3DModel;
class wxLU3DScrolledWindowCanvas;

namespace NPenPath {
// The line of a pen path on the page and its anchors: each anchor in list order, a curved
// segment (either control present) followed by its ten samples at t = 0.1 … 1.0, the last
// anchor once more at the end of the vertices; stored coordinates are hundredths of item
// units, mapped by the item matrix. An empty list gives an empty line.
struct SPathLine {
    std::vector<luwx::geom::CPointF> vertices;
    std::vector<luwx::geom::CPointF> anchors;
};
SPathLine PathLine(const std::vector<std::shared_ptr<BezierPoint>>& points, const luwx::geom::C2DMatrix& matrix);
}  // namespace NPenPath

class CMainCanvas::CImpl {
public:
    using CPointF = luwx::geom::CPointF;
    using Keeper = std::shared_ptr<NImageBuilder::C3DModelKeeper>;
    using Handles = std::array<CPointF, 8>;

    // Depth of the drag shapes and pen overlays.
    static constexpr float m_fDragShapesZ = -3.0f;
    // Depths of the shade and the grid.
    static constexpr float ShadeZ = -1.0f;
    static constexpr float GridZ = -1.5f;

    CImpl();

    // --- reset operations: each empties one keeper and keeps the keeper object
    //     (MainCanvasImpl.cpp) ---
    void ResetNavigations();
    void ResetDragShapes();
    void ResetPenShapes();
    void ResetClickPenShape();
    void ResetDraggingBezierCurveHandles();
    void ResetDrawingPadPrePageImage();
    void ResetHandleModels();
    // The pen tools' transient state back to rest: click-pen and Bézier-drag shapes emptied,
    // split parameter 99, no offset, no modifier, control-point glyphs dropped, the four
    // control slots empty and hidden.
    void ResetPenDrawTools();

    // --- the scene (MainCanvasImpl.cpp; the onion skin in OnionSkin.cpp) ---
    // Recomposes the page and rebuilds the stage: see MainCanvas.h. view may be null (the
    // stage then keeps its world but is neither composed nor flushed).
    void Rebuild(wxLU3DScrolledWindowCanvas& canvas, CMainView* view, const std::shared_ptr<CLuPageOwner>& owner,
                 const std::shared_ptr<CLuPage>& page, int firstFrame, int frameCount, bool fit);
    // The shade outside the page and, with the grid shown, the grid, in the view's grid
    // colour; replaces the navigations keeper.
    void CreateNavigations(CMainView* view, wxLU3DScrolledWindowCanvas& canvas,
                           const std::shared_ptr<CLuPageOwner>& owner);

    // The onion skin of the previous pages of a drawing pad or flip animation, handed to the
    // view as the selected page's pre-scene image (OnionSkin.cpp). The rebuild consults the
    // page's ip_ShowPreScene (off: the pre-scene image is cleared); the view's new page does not.
    void DrawCanvasImage(CMainView* view, wxLU3DScrolledWindowCanvas& canvas,
                         const std::shared_ptr<CLuPageOwner>& owner, bool consultShowPreScene = true);

    // --- handle glyphs (MainCanvasHandles.cpp) ---
    // The eight selection handle glyphs; nothing without handle points.
    void CreateHandleModels(wxLU3DScrolledWindowCanvas* canvas);
    // The two end glyphs of a straight line (first: 0, or the orientation kind 1 or 3).
    void CreateLineHandleModels(wxLU3DScrolledWindowCanvas* canvas, bool lineFlip, std::int16_t first);
    // One anchor glyph per point, replacing the anchor glyphs shown.
    void CreateAnchorpointModels(wxLU3DScrolledWindowCanvas* canvas, std::vector<CPointF> points);
    // One control-point glyph per point, replacing the control-point glyphs shown.
    void CreateHandlepointModels(wxLU3DScrolledWindowCanvas* canvas, std::vector<CPointF> points);
    // One anchor glyph in the drag shapes keeper, which must exist.
    void CallCreateAnchorPointModel(wxLU3DScrolledWindowCanvas* canvas, CPointF point);
    // The path line and anchor glyphs of a pen item in place of the frame glyphs (see
    // MainCanvas.h); the scene is flushed.
    void ModifyHandleModels(wxLU3DScrolledWindowCanvas* canvas, CMainView* view, const std::shared_ptr<CLuObj>& object);

    // --- state, in this order ---
    NImageBuilder::CPrimitiveList m_primitives;
    Keeper m_pNavigations;
    std::array<Keeper, 8> m_apHandleModels;
    std::optional<Handles> m_handlePoints;
    std::shared_ptr<CDraggingPoint> m_pDragging;
    Keeper m_pDragShapes;
    bool m_bDownOnObject = false;
    bool m_bDownInSelection = false;
    std::optional<wxPoint> m_oDownPixel;
    std::optional<CPointF> m_oDownPoint;
    Keeper m_pClickPenShape;
    Keeper m_pDraggingBezierCurveHandles;
    Keeper m_pPenShapes;
    std::vector<Keeper> m_vpAnchorModels;
    // (The pen state is the gesture controller's: CStageController::PenState.)
    int m_nPenIndex = 0;
    double m_dPenParam = 99.0;
    CPointF m_penStart;
    CPointF m_penOffset;
    bool m_bControlDown = false;
    bool m_bMouseDrag = false;
    std::array<CPointF, 4> m_controlPoints;
    std::array<bool, 4> m_bControlPointHidden{{true, true, true, true}};
    int m_nControlPointMode = 0;
    std::vector<Keeper> m_vpControlPointModels;
    Keeper m_pDrawingPadPrePageImage;
    // The points of the stroke being drawn by the pencil (the paint bucket's seed stack) and
    // their count: one list per canvas, so that two open documents never share one.
    std::vector<CPointF> m_vPoints;
    int m_nPointNum = 0;

private:
    // Records the glyph models in the keeper, keeps them at their size on screen and out of
    // hit tests.
    static void RecordGlyph(wxLU3DScrolledWindowCanvas* canvas, const Keeper& keeper,
                            const std::vector<wxLU3DModel*>& models);
    // Empties the keepers, then one new keeper per point holding the maker's glyph there.
    static void ReplacePointGlyphs(wxLU3DScrolledWindowCanvas* canvas, std::vector<Keeper>& keepers,
                                   const std::vector<CPointF>& points,
                                   std::vector<wxLU3DModel*> (*maker)(wxLU3DCanvas*, const CPointF&));
};
