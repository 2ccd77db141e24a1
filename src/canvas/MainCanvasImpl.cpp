// The editing canvas's state and scene: resets, the rebuild, the shade and the grid.

#include "canvas/MainCanvasImpl.h"

#include "canvas/OnionSkin.h"
#include "canvas/StageGeometry.h"
#include "composer/HiddenPictures.h"
#include "composer/PageImage.h"
#include "composer/Primitive.h"
#include "model/items/LuLineItems.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "render3d/Wx3DHelper.h"
#include "resources/CommandIds.h"
#include "view/MainView.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <algorithm>
#include <cmath>

using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace {

// Keeper slots are null until something is first drawn in their layer, so a reset has to accept
// that.
void ResetKeeper(const CMainCanvas::CImpl::Keeper& keeper)
{
    if (keeper)
        keeper->Reset();
}

// This rectangle is built from origin and size, whereas SetStageWorld hands the engine two
// opposite corners.
CRectF StageWorldOf(const wxLU3DScrolledWindowCanvas& canvas)
{
    const wxLU3DRect world = canvas.GetWorldRect();
    return CRectF(world.GetMinX(), world.GetMinY(), world.GetWidthX(), world.GetWidthY());
}

// Equal within the float precision the engine keeps its world in.
bool SameRect(const CRectF& a, const CRectF& b)
{
    // The tolerance grows with the first value but never falls below 0.001: 2000 against 2001.5
    // counts as equal (limit 2), 0.5 against 0.502 does not. An exact comparison could take
    // rounding for a new page size and refit on an ordinary rebuild.
    auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-3 * std::max(1.0, std::fabs(x)); };
    return near(a.Left(), b.Left()) && near(a.Top(), b.Top()) && near(a.Width(), b.Width()) &&
           near(a.Height(), b.Height());
}

void SetStageWorld(wxLU3DScrolledWindowCanvas& canvas, const CRectF& r)
{
    canvas.SetWorldRect(wxRealPoint(r.Left(), r.Top()), wxRealPoint(r.Right(), r.Bottom()), true);
}

// The single active object of the view's last-clicked pane; null for none or several.
std::shared_ptr<ILuObj> SingleActive(CMainView* view)
{
    std::vector<std::shared_ptr<ILuObj>> objects;
    view->GetActiveObj(&objects);
    return objects.size() == 1 ? objects.front() : nullptr;
}

}  // namespace

CMainCanvas::CImpl::CImpl() = default;

void CMainCanvas::CImpl::ResetNavigations()
{
    ResetKeeper(m_pNavigations);
}

void CMainCanvas::CImpl::ResetDragShapes()
{
    ResetKeeper(m_pDragShapes);
}

void CMainCanvas::CImpl::ResetPenShapes()
{
    ResetKeeper(m_pPenShapes);
}

void CMainCanvas::CImpl::ResetClickPenShape()
{
    ResetKeeper(m_pClickPenShape);
}

void CMainCanvas::CImpl::ResetDraggingBezierCurveHandles()
{
    ResetKeeper(m_pDraggingBezierCurveHandles);
}

void CMainCanvas::CImpl::ResetDrawingPadPrePageImage()
{
    ResetKeeper(m_pDrawingPadPrePageImage);
}

void CMainCanvas::CImpl::ResetHandleModels()
{
    for (const Keeper& keeper : m_apHandleModels)
        ResetKeeper(keeper);
}

// Leaves the anchor glyphs, the path line, m_nPenIndex, m_penStart and the drag shapes alone. The
// rebuild calls this every time and decides separately whether the edited path is to stay.
void CMainCanvas::CImpl::ResetPenDrawTools()
{
    ResetClickPenShape();
    ResetDraggingBezierCurveHandles();
    m_dPenParam = 99.0;
    m_penOffset = CPointF(0.0, 0.0);
    m_bControlDown = false;
    m_bMouseDrag = false;
    m_vpControlPointModels.clear();
    m_controlPoints.fill(CPointF(0.0, 0.0));
    m_bControlPointHidden.fill(true);
}

void CMainCanvas::CImpl::Rebuild(wxLU3DScrolledWindowCanvas& canvas, CMainView* view,
                                 const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page,
                                 int firstFrame, int frameCount, bool fit)
{
    m_primitives.clear();
    ResetNavigations();
    ResetHandleModels();
    ResetPenDrawTools();

    if (fit) {
        canvas.SetDefaultScrollPosition(true, true, true);
        ResetDrawingPadPrePageImage();
    }
    // Taken before the owner is tested, which works because a null owner has a size to fit of its
    // own.
    const wxSize sizeToFit = GetSizeToFit(owner);
    // A fit request alone does not switch automatic fit on, so a scale set with automatic fit off
    // survives it.
    if (canvas.IsAutoScale() && fit)
        canvas.AutoScaleOn(sizeToFit, true);

    if (!owner || !page) {
        canvas.SetBackColor(wxLU3DColor(0.5f, 0.5f, 0.5f, 1.0f));
        SetStageWorld(canvas, CRectF(0.0, 0.0, 1.0, 1.0));
        // The early return skips the flush at the end, so the empty stage needs its own.
        canvas.ModifyWorld();
        return;
    }

    const CRectF world = NStage::WorldRectForPage(owner->GetSize());
    if (!SameRect(world, StageWorldOf(canvas))) {
        SetStageWorld(canvas, world);
        // Unlike the fit above, this does not ask IsAutoScale: a changed world is fitted even when
        // automatic fit was off.
        canvas.AutoScaleOn(sizeToFit, true);
    }

    if (!view)
        return;

    const long tool = view->GetLongStatus(CMainView::id_DrawTool);
    const std::shared_ptr<ILuObj> active = SingleActive(view);
    // The direct-selection tools show the path of a single selected pen item in place of its
    // frame, built anew below whatever selected it (a press on the stage, the timeline, undo).
    const auto editedPen = std::dynamic_pointer_cast<CLuPenItem>(active);
    const bool editsPenPath = NDrawingTools::EditsPenPoints(tool) && editedPen;
    // While a path is being edited, its anchors, line and point index are kept here;
    // ModifyHandleModels replaces the glyphs at the end and the index carries over the rebuild.
    if (!editsPenPath) {
        m_vpAnchorModels.clear();
        m_nPenIndex = 0;
        ResetPenShapes();
    }

    NImageBuilder::CInfoForUI info(view->Data(), owner, page, firstFrame, frameCount);
    info.SetStatusByView(view);
    info.SetSelectionByView(view);
    info.showPrescene = true;
    info.Build(&m_primitives);
    // Photos stacked under an opaque one are not seen: small stand-ins take their place.
    NImageBuilder::StandInHiddenPictures(m_primitives);
    // Stored before any glyphs are made, since both handle makers read m_handlePoints and do
    // nothing while it is empty.
    m_handlePoints = info.GetHandles();

    canvas.SetBackColor(info.GetBackgroundColour().Get3DColor());

    // Held by reference, so the 0 written below lands in the view's own tag, where a nested
    // rebuild finds it.
    int& lastEdited = view->LastEditedPropertyTag();
    if (lastEdited == NPropId::ip_ShowPreScene.Id() || (fit && NOnionSkin::IsPadPage(owner, *page))) {
        // Cleared first: the rebuild that the pre-scene command brings about inside does not
        // build the image again.
        lastEdited = 0;
        DrawCanvasImage(view, canvas, owner);
    }

    canvas.SetTextsToCome(NImageBuilder::DifferentLetters(m_primitives));
    float depth = 1.0f;
    for (const auto& primitive : m_primitives) {
        primitive->Create3DModel(&canvas, wxLU3DVector(0.0f, 0.0f, depth, 1.0f));
        depth += 1.0f;
    }

    // Must follow the setting of the world, because the grid is laid over the world read back from
    // the canvas.
    CreateNavigations(view, canvas, owner);

    std::shared_ptr<ILuGeometry> line;
    if (std::dynamic_pointer_cast<CLuStraightItem>(active)) {
        line = std::dynamic_pointer_cast<ILuGeometry>(active);
    } else if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(active)) {
        // The unit itself becomes the line, so size and flip below come from the motion unit and
        // not from the item it belongs to.
        if (std::dynamic_pointer_cast<CLuStraightItem>(std::shared_ptr<CLuGeometryItem>(unit->GetOwner())))
            line = unit;
    }
    if (line) {
        const CSizeF size = line->GetOrgSize();
        CreateLineHandleModels(&canvas, line->GetLineFlip(),
                               static_cast<std::int16_t>(NStage::LineOrientationKind(size.x, size.y)));
    } else {
        CreateHandleModels(&canvas);
    }
    // Comes last because it empties the frame glyphs just made and puts the path and its anchors
    // in their place. Run earlier, the frame glyphs would be added on top of the path.
    if (editsPenPath)
        ModifyHandleModels(&canvas, view, editedPen);

    canvas.ModifyWorld();
}

// Shade and grid share one colour and one keeper, so a single ResetNavigations clears both. The
// view is used unchecked and must not be null.
void CMainCanvas::CImpl::CreateNavigations(CMainView* view, wxLU3DScrolledWindowCanvas& canvas,
                                           const std::shared_ptr<CLuPageOwner>& owner)
{
    const wxColour grid = view->GetGridColour();
    // Clamping keeps the opacity between 0 and 1: an alpha of 51 gives 0.2, and 300 gives 1.0.
    const float alpha = static_cast<float>(std::clamp(view->GetGridAlpha(), 0, 255)) / 255.0f;
    const wxLU3DColor colour(grid.Red() / 255.0f, grid.Green() / 255.0f, grid.Blue() / 255.0f, alpha);

    // Replaced before the owner is tested, so without an owner the old shade and grid still go.
    m_pNavigations = std::make_shared<NImageBuilder::C3DModelKeeper>(&canvas);
    if (!owner)
        return;
    const luwx::geom::CSizeI pageSize = owner->GetSize();

    wxLU3DCanvas::PointArray shade;
    lulib::wx3dhelper::push_back_vertex addShade(&shade, ShadeZ);
    for (const CPointF& p : NStage::ShadeStrip(pageSize.x, pageSize.y))
        addShade(p);
    if (wxLU3DModel* model = canvas.AddQuadStripModel(shade)) {
        canvas.SetModelColor(model, colour);
        model->DisableHitTest();
        m_pNavigations->AddModel(model);
    }

    // Only the grid depends on this status; the shade above has already been added.
    if (!view->GetBoolStatus(CMainView::id_ShowGrid))
        return;
    const wxSize step = view->GetGridSize();
    const std::vector<CPointF> segments = NStage::GridSegments(StageWorldOf(canvas), step.x, step.y);
    // With no segments to draw, no grid model is made and the keeper holds just the shade.
    if (segments.empty())
        return;
    wxLU3DCanvas::PointArray lines;
    lines.reserve(segments.size());
    lulib::wx3dhelper::push_back_vertex addLine(&lines, GridZ);
    for (const CPointF& p : segments)
        addLine(p);
    if (wxLU3DModel* model = canvas.AddPolylineModel(lines, colour, false, false, false, 1.0f, 1, 0xFFFF)) {
        model->DisableHitTest();
        m_pNavigations->AddModel(model);
    }
}
