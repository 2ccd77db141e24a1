// The handle glyphs of the editing canvas: the selection frame, straight-line ends, pen path
// anchors and control points, and the pen path's line.

#include "canvas/HandleModelMakers.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/StageGeometry.h"
#include "composer/Colour.h"
#include "composer/PointShapes.h"
#include "model/items/LuLineItems.h"
#include "model/store/LuObjTypes.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "render3d/Wx3DHelper.h"
#include "view/MainView.h"

namespace NPenPath {

namespace {

// Dividing by 100.0 keeps the fraction, and it comes before the matrix because the matrix works on
// item units: a stored x of 250 enters the multiplication as 2.5.
luwx::geom::CPointF PagePoint(const ListPoint& p, const luwx::geom::C2DMatrix& matrix)
{
    return matrix * luwx::geom::CPointF(p.x / 100.0, p.y / 100.0);
}

}  // namespace

// Walks the list in pairs, a being the last usable point and b the next one, and pushes only the
// start of each segment; the final anchor follows after the loop. A null first entry gives an
// empty line, while a later null entry is skipped, so its neighbours are joined directly. For
// three points with a curved first and a straight second segment, vertices gets 1 + 10 + 1 + 1 =
// 13 entries and anchors gets 3.
SPathLine PathLine(const std::vector<std::shared_ptr<BezierPoint>>& points, const luwx::geom::C2DMatrix& matrix)
{
    SPathLine line;
    if (points.empty() || !points.front())
        return line;
    const BezierPoint* a = points.front().get();
    luwx::geom::CPointF anchorA = PagePoint(a->p2, matrix);
    for (size_t i = 1; i < points.size(); ++i) {
        const BezierPoint* b = points[i].get();
        if (!b)
            continue;
        const luwx::geom::CPointF anchorB = PagePoint(b->p2, matrix);
        line.vertices.push_back(anchorA);
        line.anchors.push_back(anchorA);
        // A set flag means that the control point is absent. With both absent the segment is
        // straight and needs no samples between its anchors.
        const bool outPresent = !a->p3.flag;
        const bool inPresent = !b->p1.flag;
        if (outPresent || inPresent) {
            const luwx::geom::CPointF out = PagePoint(a->p3, matrix);
            const luwx::geom::CPointF in = PagePoint(b->p1, matrix);
            double t = 0.1;
            // The integer step fixes the count at ten, whatever rounding the repeated adding of
            // 0.1 leaves in t.
            for (int step = 0; step < 10; ++step, t += 0.1) {
                // Two controls make a cubic curve; a single one makes a quadratic curve with
                // whichever control is present.
                if (outPresent && inPresent)
                    line.vertices.push_back(NImageBuilder::GetBezierCurve4Point(anchorA, out, in, anchorB, t));
                else
                    line.vertices.push_back(
                        NImageBuilder::GetBezierCurve3Point(anchorA, outPresent ? out : in, anchorB, t));
            }
        }
        a = b;
        anchorA = anchorB;
    }
    // The loop never pushes the point it ends on. A path of one point gets its only vertex and
    // anchor here.
    line.vertices.push_back(anchorA);
    line.anchors.push_back(anchorA);
    return line;
}

}  // namespace NPenPath

using namespace NHandleModelMakers;

// The keeper is used unchecked, so callers either make it just before or test it first.
void CMainCanvas::CImpl::RecordGlyph(wxLU3DScrolledWindowCanvas* canvas, const Keeper& keeper,
                                     const std::vector<wxLU3DModel*>& models)
{
    for (wxLU3DModel* model : models) {
        keeper->AddModel(model);
        canvas->IndependOnScreenScale(model);
        model->DisableHitTest();
    }
}

void CMainCanvas::CImpl::CreateHandleModels(wxLU3DScrolledWindowCanvas* canvas)
{
    if (!m_handlePoints || !canvas)
        return;
    const Handles& points = *m_handlePoints;
    // The same number n picks the handle point, the glyph and the keeper slot. Assigning a new
    // keeper lets go of the slot's old one and, with it, the models it held.
    for (int n = 0; n < 8; ++n) {
        m_apHandleModels[n] = std::make_shared<NImageBuilder::C3DModelKeeper>(canvas);
        RecordGlyph(canvas, m_apHandleModels[n], CreateHandleModel(canvas, points[n], points, n));
    }
}

// Fills only the slots that LineHandleNumbers names and leaves the others alone, so frame glyphs
// still shown there must be reset beforehand, as the rebuild does at its start.
void CMainCanvas::CImpl::CreateLineHandleModels(wxLU3DScrolledWindowCanvas* canvas, bool lineFlip, std::int16_t first)
{
    if (!m_handlePoints || !canvas)
        return;
    const Handles& points = *m_handlePoints;
    for (int n : NStage::LineHandleNumbers(lineFlip, first)) {
        m_apHandleModels[n] = std::make_shared<NImageBuilder::C3DModelKeeper>(canvas);
        RecordGlyph(canvas, m_apHandleModels[n], CreateLineHandleModel(canvas, points[n], points, n));
    }
}

void CMainCanvas::CImpl::ReplacePointGlyphs(wxLU3DScrolledWindowCanvas* canvas, std::vector<Keeper>& keepers,
                                            const std::vector<CPointF>& points,
                                            std::vector<wxLU3DModel*> (*maker)(wxLU3DCanvas*, const CPointF&))
{
    // Cleared before the canvas is tested, so the old glyphs go even when no new ones can be made.
    keepers.clear();
    if (!canvas)
        return;
    for (const CPointF& point : points) {
        keepers.push_back(std::make_shared<NImageBuilder::C3DModelKeeper>(canvas));
        RecordGlyph(canvas, keepers.back(), maker(canvas, point));
    }
}

void CMainCanvas::CImpl::CreateAnchorpointModels(wxLU3DScrolledWindowCanvas* canvas, std::vector<CPointF> points)
{
    ReplacePointGlyphs(canvas, m_vpAnchorModels, points, &CreateAnchorPointModel);
}

void CMainCanvas::CImpl::CreateHandlepointModels(wxLU3DScrolledWindowCanvas* canvas, std::vector<CPointF> points)
{
    ReplacePointGlyphs(canvas, m_vpControlPointModels, points, &CreateHandlePointModel);
}

// Adds to the shared drag shapes keeper instead of replacing it, so the glyph stays beside shapes
// already there and goes with them at the next ResetDragShapes.
void CMainCanvas::CImpl::CallCreateAnchorPointModel(wxLU3DScrolledWindowCanvas* canvas, CPointF point)
{
    wxASSERT_MSG(m_pDragShapes, "no drag shapes keeper for the pen's first anchor");
    // The assert only reports a missing keeper; this test is what keeps RecordGlyph from using it.
    if (!m_pDragShapes || !canvas)
        return;
    RecordGlyph(canvas, m_pDragShapes, CreateAnchorPointModel(canvas, point));
}

void CMainCanvas::CImpl::ModifyHandleModels(wxLU3DScrolledWindowCanvas* canvas, CMainView* view,
                                            const std::shared_ptr<CLuObj>& object)
{
    if (!view || !canvas)
        return;
    // The cast also gives null for a null object. Returning before the reset leaves the frame
    // glyphs of any other kind of object in place.
    const auto pen = std::dynamic_pointer_cast<CLuPenItem>(object);
    if (!pen)
        return;
    ResetHandleModels();

    const wxLU3DColor colour = NImageBuilder::CColour::FromWxColour(CMainView::GetBCModelsColour()).Get3DColor();
    const CLuObjTypes::bezier_list_t* list = pen->GetBezierPoints();
    // A pen item without a list is treated as an empty path: the calls below then remove the old
    // anchors and line and draw nothing new.
    const NPenPath::SPathLine line = list ? NPenPath::PathLine(*list, pen->GetMatrix()) : NPenPath::SPathLine();

    CreateAnchorpointModels(canvas, line.anchors);

    // Replaced even when there are no vertices, so that the line of an earlier path does not stay
    // on the stage.
    m_pPenShapes = std::make_shared<NImageBuilder::C3DModelKeeper>(canvas);
    if (!line.vertices.empty()) {
        wxLU3DCanvas::PointArray vertices;
        lulib::wx3dhelper::push_back_vertex add(&vertices, 0.0f);
        for (const CPointF& p : line.vertices)
            add(p);
        if (wxLU3DModel* model = canvas->AddLineStripModel(vertices)) {
            m_pPenShapes->AddModel(model);
            canvas->SetModelColor(model, colour);
            model->DisableHitTest();
        }
    }
    // Flushes here because the canvas also calls this method outside a rebuild, where no later
    // flush follows.
    canvas->ModifyWorld();
}
