// The pen gestures' shapes on the stage: green path lines one screen pixel beside their
// points, anchor and control glyphs at a constant size (green, light green under the pointer),
// the black and white line of a line-end drag. None of them takes part in hit tests.

#include "canvas/MainCanvasPen.h"

#include "canvas/HandleModelMakers.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/StageController.h"
#include "render3d/LU3DModel.h"

namespace {

using Keeper = CMainCanvas::CImpl::Keeper;

// Assigning a new keeper to one of the canvas state's slots is how the functions below replace a
// whole group of shapes at once.
Keeper NewKeeper(CMainCanvas& canvas)
{
    return std::make_shared<NImageBuilder::C3DModelKeeper>(&canvas);
}

// The points all get the same depth that the drag outlines of the stage use, so pen shapes and
// outlines share one layer.
wxLU3DCanvas::PointArray Vertices(const std::vector<NStageInput::CPointF>& points)
{
    wxLU3DCanvas::PointArray vertices;
    for (const auto& p : points)
        vertices.push_back(std::make_shared<wxLU3DVector>(static_cast<float>(p.x), static_cast<float>(p.y),
                                                          CMainCanvas::CImpl::m_fDragShapesZ, 1.0f));
    return vertices;
}

// The shift is worked out from the scale at the moment a line is made; lines already in a keeper
// keep the one they got.
float PixelOffset(CMainCanvas& canvas)
{
    return static_cast<float>(NStageInput::OutlineOffset(canvas.wxLU3DScrolledWindowCanvas::GetScreenScale()));
}

// A line through the points into the keeper: the colour at the width; with a shift, moved by it
// right and down and one depth unit behind.
void AddLine(CMainCanvas& canvas, const Keeper& keeper, const std::vector<NStageInput::CPointF>& points,
             const wxLU3DColor& colour, float width, float shift)
{
    // One point makes no line, so a piece with a single vertex shows just its anchor glyph.
    if (points.size() < 2 || !keeper)
        return;
    wxLU3DModel* model = canvas.AddPolylineModel(Vertices(points), colour, false, true, true, width, 1, 0xFFFF);
    if (!model)
        return;
    // A zero shift leaves the model where its vertices are, which ShowLineDrag uses for its black
    // line.
    if (shift != 0)
        canvas.SetModelPosition(model, wxLU3DVector(shift, shift, 1.0f, 1.0f));
    model->DisableHitTest();
    keeper->AddModel(model);
}

void AddGreen(CMainCanvas& canvas, const Keeper& keeper, const std::vector<NStageInput::CPointF>& points)
{
    AddLine(canvas, keeper, points, wxLU3DColor(0.0f, 1.0f, 0.0f, 0.5f), 1.0f, PixelOffset(canvas));
}

// These two colours are the only record of whether a glyph is lit. Shows and Recolour compare them
// exactly, so a glyph drawn in another green would be neither lit nor dimmed.
const wxLU3DColor PointGreen(0.0f, 1.0f, 0.0f, 1.0f);
const wxLU3DColor PointLightGreen(0.5f, 1.0f, 0.5f, 1.0f);

// Whether some model of the glyph shows the colour.
bool Shows(CMainCanvas& canvas, const Keeper& keeper, const wxLU3DColor& colour)
{
    // A missing keeper and a model without a colour both count as not showing it.
    if (keeper)
        for (wxLU3DModel* model : keeper->GetModels())
            if (const wxLU3DColor* c = canvas.GetModelColor(model); c && *c == colour)
                return true;
    return false;
}

// The glyph's models of one colour given the other; true when any changed.
bool Recolour(CMainCanvas& canvas, const Keeper& keeper, const wxLU3DColor& from, const wxLU3DColor& to)
{
    // Models in any other colour are left alone, so lighting a glyph that is already light changes
    // nothing and reports false.
    bool changed = false;
    if (keeper)
        for (wxLU3DModel* model : keeper->GetModels())
            if (const wxLU3DColor* c = canvas.GetModelColor(model); c && *c == from) {
                canvas.SetModelColor(model, to);
                changed = true;
            }
    return changed;
}

bool Light(CMainCanvas& canvas, const Keeper& keeper, bool lit)
{
    return lit ? Recolour(canvas, keeper, PointGreen, PointLightGreen)
               : Recolour(canvas, keeper, PointLightGreen, PointGreen);
}

// The keeper is used unchecked, so callers make sure one exists first.
void AddGlyphs(CMainCanvas& canvas, const Keeper& keeper, const std::vector<wxLU3DModel*>& models)
{
    for (wxLU3DModel* model : models) {
        keeper->AddModel(model);
        canvas.IndependOnScreenScale(model);
        model->DisableHitTest();
    }
}

}  // namespace

void CMainCanvasPen::SetPenCursor(int n)
{
    m_canvas.SetCursor(CMainCanvas::GetDrawPenCorsor(n));
}

void CMainCanvasPen::StartPath(const CPointF& first)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    // Four fresh keepers drop whatever an earlier path or anchor selection left in these slots
    // before the glyph of the first anchor is made.
    impl.m_pDragShapes = NewKeeper(m_canvas);
    impl.m_pPenShapes = NewKeeper(m_canvas);
    impl.m_pDraggingBezierCurveHandles = NewKeeper(m_canvas);
    impl.m_pClickPenShape = NewKeeper(m_canvas);
    impl.CallCreateAnchorPointModel(&m_canvas, first);
}

void CMainCanvasPen::AddPiece(const std::vector<CPointF>& vertices)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    // Pieces add up in one keeper until the path ends, so it is created only when missing and
    // never replaced here.
    if (!impl.m_pDragShapes)
        impl.m_pDragShapes = NewKeeper(m_canvas);
    // The handles pulled for the piece belong to the drag that has just finished.
    impl.ResetDraggingBezierCurveHandles();
    AddGreen(m_canvas, impl.m_pDragShapes, vertices);
    // Only the last vertex gets a glyph, since the start of a piece already has one from StartPath
    // or the piece before. The test also keeps back() off an empty list.
    if (!vertices.empty())
        AddGlyphs(m_canvas, impl.m_pDragShapes, NHandleModelMakers::CreateAnchorPointModel(&m_canvas, vertices.back()));
}

void CMainCanvasPen::ShowPulledHandles(const std::vector<CPointF>& vertices)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    // Each call replaces the handles shown before, so a pull leaves no trail.
    impl.m_pDraggingBezierCurveHandles = NewKeeper(m_canvas);
    AddGreen(m_canvas, impl.m_pDraggingBezierCurveHandles, vertices);
    // The handle line ends at the two controls.
    if (vertices.size() >= 3)
        for (size_t i = vertices.size() - 2; i < vertices.size(); ++i)
            AddGlyphs(m_canvas, impl.m_pDraggingBezierCurveHandles,
                      NHandleModelMakers::CreateHandlePointModel(&m_canvas, vertices[i]));
}

void CMainCanvasPen::ShowAnchorSelection(const std::vector<std::vector<CPointF>>& lines,
                                         const std::array<CPointF, 4>& slots)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    // The old control glyphs go before CreateHandlepointModels makes the new ones. The position in
    // this list is the slot number that PointLights and SetPointLights use.
    impl.m_vpControlPointModels.clear();
    impl.m_pClickPenShape = NewKeeper(m_canvas);
    for (const auto& line : lines)
        AddGreen(m_canvas, impl.m_pClickPenShape, line);
    impl.CreateHandlepointModels(&m_canvas, std::vector<CPointF>(slots.begin(), slots.end()));
}

void CMainCanvasPen::ShowPointDrag(const NPenPath::SDragShape& shape)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    // Unlike AddPiece this starts over on each call, because the dragged shape is given whole
    // every time.
    impl.m_pDragShapes = NewKeeper(m_canvas);
    AddGreen(m_canvas, impl.m_pDragShapes, shape.vertices);
    for (const CPointF& glyph : shape.glyphs)
        AddGlyphs(m_canvas, impl.m_pDragShapes, NHandleModelMakers::CreateHandlePointModel(&m_canvas, glyph));
}

void CMainCanvasPen::ShowLineDrag(const CPointF& s, const CPointF& e)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    impl.m_pDragShapes = NewKeeper(m_canvas);
    const float offset = PixelOffset(m_canvas);
    // White goes first, shifted by the offset, then black exactly on the two ends, the same
    // pairing as the stage's own drag outlines.
    AddLine(m_canvas, impl.m_pDragShapes, {s, e}, wxLU3DColor(1.0f, 1.0f, 1.0f, 0.5f), 5.0f, offset);
    AddLine(m_canvas, impl.m_pDragShapes, {s, e}, wxLU3DColor(0.0f, 0.0f, 0.0f, 0.5f), 5.0f, 0.0f);
}

void CMainCanvasPen::ResetAnchorSelection()
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    // The lines and control glyphs of the selected anchor go; the anchor glyphs of the path stay.
    impl.ResetClickPenShape();
    impl.m_vpControlPointModels.clear();
}

void CMainCanvasPen::RefreshPenHandles()
{
    m_canvas.ModifyHandleModels();
}

std::optional<NStageInput::SPointLights> CMainCanvasPen::PointLights() const
{
    const CMainCanvas::CImpl& impl = m_canvas.Impl();
    // No anchors means there is no path to light, which the caller can tell apart from a path with
    // every glyph unlit.
    if (impl.m_vpAnchorModels.empty())
        return std::nullopt;
    NStageInput::SPointLights lights;
    // The loop stops at the shorter of the two lists, as there may be fewer control glyphs than
    // slots.
    for (size_t i = 0; i < lights.slots.size() && i < impl.m_vpControlPointModels.size(); ++i)
        lights.slots[i] = Shows(m_canvas, impl.m_vpControlPointModels[i], PointLightGreen);
    for (const Keeper& keeper : impl.m_vpAnchorModels)
        lights.anchors.push_back(Shows(m_canvas, keeper, PointLightGreen));
    return lights;
}

void CMainCanvasPen::SetPointLights(const NStageInput::SPointLights& lights)
{
    CMainCanvas::CImpl& impl = m_canvas.Impl();
    bool changed = false;
    // Light stands on the left of the || on purpose: the other way round, the first change would
    // short-circuit the rest and leave later glyphs in their old colour.
    for (size_t i = 0; i < lights.slots.size() && i < impl.m_vpControlPointModels.size(); ++i)
        changed = Light(m_canvas, impl.m_vpControlPointModels[i], lights.slots[i]) || changed;
    // Anchors beyond the end of the given list are put out: with three glyphs and two lights, the
    // third turns plain green.
    for (size_t j = 0; j < impl.m_vpAnchorModels.size(); ++j)
        changed = Light(m_canvas, impl.m_vpAnchorModels[j], j < lights.anchors.size() && lights.anchors[j]) || changed;
    // Calls that repeat the current lights cause no redraw.
    if (changed)
        m_canvas.ModifyWorld();
}
