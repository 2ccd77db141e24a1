// How primitives place their models on a 3D canvas: the keeper slots of every primitive, the
// model each point shape makes, its colour and gradient, and the mask a shape becomes.

#include "composer/FillStyle.h"
#include "composer/ModelKeeper.h"
#include "composer/PointShapes.h"
#include "composer/Primitive.h"

#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "render3d/LU3DVector.h"

#include <cmath>

namespace NImageBuilder {

namespace {

const wxLU3DMatrix& MaskInside()
{
    static const wxLU3DMatrix matrix = wxLU3DMatrix::Ident();
    return matrix;
}

const wxLU3DMatrix& MaskOutsideShown()
{
    static const wxLU3DMatrix matrix = wxLU3DMatrix::AlphaChanger(0.125f);
    return matrix;
}

const wxLU3DMatrix& MaskOutsideHidden()
{
    static const wxLU3DMatrix matrix = wxLU3DMatrix::AlphaChanger(0.0f);
    return matrix;
}

wxLU3DScrolledWindowCanvas* AsZoomingCanvas(wxLU3DCanvas* canvas)
{
    return dynamic_cast<wxLU3DScrolledWindowCanvas*>(canvas);
}

}  // namespace

// ---- CPrimitive -------------------------------------------------------------------------

wxLU3DModel* CPrimitive::Create3DModel(wxLU3DCanvas*, const wxLU3DVector&)
{
    return nullptr;
}

void CPrimitive::SetCanvas(wxLU3DCanvas* canvas)
{
    m_modelKeeper = std::make_shared<C3DModelKeeper>(canvas);
}

wxLU3DCanvas* CPrimitive::GetCanvas() const
{
    return m_modelKeeper ? m_modelKeeper->GetCanvas() : nullptr;
}

void CPrimitive::AddModel(wxLU3DModel* model)
{
    if (m_modelKeeper && model)
        m_modelKeeper->AddModel(model);
    if (model && !IsInteractive())
        model->DisableHitTest();
}

void CPrimitive::TakeModelsOf(CPrimitive& other)
{
    if (&other != this)
        m_modelKeeper = std::move(other.m_modelKeeper);
}

bool CPrimitive::HasModel(wxLU3DModel* model) const
{
    return m_modelKeeper && model && m_modelKeeper->IsMember(model);
}

wxLU3DModel* CPrimitive::GetModel() const
{
    return m_modelKeeper ? m_modelKeeper->GetModel() : nullptr;
}

wxLU3DModel* CEndOfMask::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    if (!m_shape)
        return nullptr;
    wxLU3DModel* clear = m_shape->Create3DMask(canvas, position);
    SetCanvas(canvas);
    AddModel(clear);
    return clear;
}

// ---- CBasicShape ------------------------------------------------------------------------

wxLU3DMatrix CBasicShape::Get3DMatrix(const wxLU3DVector& position) const
{
    const C2DMatrix& m = GetMatrix();
    const float lift[16] = {float(m.at(0, 0)),
                            float(m.at(1, 0)),
                            0,
                            float(m.at(2, 0)),
                            float(m.at(0, 1)),
                            float(m.at(1, 1)),
                            0,
                            float(m.at(2, 1)),
                            0,
                            0,
                            1,
                            0,
                            float(m.at(0, 2)),
                            float(m.at(1, 2)),
                            0,
                            float(m.at(2, 2))};
    wxLU3DMatrix translation;
    translation.LoadTranslate(wxLU3DVector(position.X(), position.Y(), position.Z(), 1.0f));
    return translation * wxLU3DMatrix(lift, 16);
}

wxLU3DModel* CBasicShape::Create3DMask(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    wxLU3DModel* model = GetModel();
    if (!canvas || !model)
        return nullptr;
    model->ModifyWorldMatrixWithChild();
    const wxLU3DVector at = model->GetModelPosition(true);
    const wxLU3DMatrix local = model->GetLocalMatrix();
    wxLU3DMatrix lift;
    lift.LoadTranslate(wxLU3DVector(0, 0, position.Z() - at.Z(), 1.0f));
    canvas->SetModelMatrix(model, local * lift);
    canvas->MaskOn(model, MaskInside(), GetShowMasked() ? MaskOutsideShown() : MaskOutsideHidden(), GetMergeMask());
    wxLU3DModel* clear = canvas->AddMaskClearModel(model);
    if (clear)
        canvas->SetModelMatrix(clear, local);
    return clear;
}

// ---- CPolygonLikeShape ------------------------------------------------------------------

double CPolygonLikeShape::GetLineThickness() const
{
    return GetFillStyle() ? GetFillStyle()->GetThickness() : 5.0;
}

void CPolygonLikeShape::SetLineThickness(wxLU3DModel* model) const
{
    if (GetFillStyle() && model)
        model->SetLineThickness(float(GetFillStyle()->GetThickness()));
}

void CPolygonLikeShape::Set3DModelFill(wxLU3DCanvas* canvas, wxLU3DModel* model) const
{
    const auto& fill = GetFillStyle();
    if (!fill || !canvas || !model)
        return;
    if (const auto* solid = dynamic_cast<const CFillStyleSolid*>(fill.get()))
        canvas->SetModelColor(model, solid->GetColour().Get3DColor());
    else if (const auto* linear = dynamic_cast<const CFillStyleGradL*>(fill.get()))
        Set3DModelFill_GradL(*linear, canvas, model);
    else if (const auto* circular = dynamic_cast<const CFillStyleGradC*>(fill.get()))
        Set3DModelFill_GradC(*circular, canvas, model);
}

namespace {

// The single colour of a gradient of fewer than two stops; false when it has two or more.
bool FlatGradient(const CFillStyleGrad& fill, wxLU3DCanvas* canvas, wxLU3DModel* model)
{
    const auto& stops = fill.GetStops();
    if (stops.size() >= 2)
        return false;
    canvas->SetModelColor(model, stops.empty() ? wxLU3DColor(1, 1, 1, 1) : stops.front().second.Get3DColor());
    return true;
}

}  // namespace

void CPolygonLikeShape::Set3DModelFill_GradL(const CFillStyleGradL& fill, wxLU3DCanvas* canvas,
                                             wxLU3DModel* model) const
{
    if (FlatGradient(fill, canvas, model))
        return;
    const double angle = fill.GetAngle();
    const auto [lo, hi] = GetFillPoint_GradL(angle);
    const double c = std::cos(angle), s = std::sin(angle);
    const auto& stops = fill.GetStops();
    canvas->SetModelGradationColor(model, wxLU3DShape::GRADATION_LINEAR,
                                   wxLU3DVector(float(c * lo), float(s * lo), 0, 1), stops[0].second.Get3DColor(),
                                   wxLU3DVector(float(c * hi), float(s * hi), 0, 1), stops[1].second.Get3DColor());
}

void CPolygonLikeShape::Set3DModelFill_GradC(const CFillStyleGradC& fill, wxLU3DCanvas* canvas,
                                             wxLU3DModel* model) const
{
    if (FlatGradient(fill, canvas, model))
        return;
    const CPointF c = GetConcentricFillCenter();
    const double r = GetCoveringRadius(c);
    const auto& stops = fill.GetStops();
    canvas->SetModelGradationColor(model, wxLU3DShape::GRADATION_RADIAL, wxLU3DVector(float(c.x), float(c.y), 0, 1),
                                   stops[0].second.Get3DColor(), wxLU3DVector(float(c.x + r), float(c.y), 0, 1),
                                   stops[1].second.Get3DColor());
}

// ---- point shapes -----------------------------------------------------------------------

std::vector<std::shared_ptr<wxLU3DVector>> CManyPointsShape::Get3DVertices() const
{
    std::vector<std::shared_ptr<wxLU3DVector>> vertices;
    vertices.reserve(m_points.size());
    for (const auto& point : m_points) {
        if (!point || point->code == 1 || point->code == 2)
            continue;
        vertices.push_back(std::make_shared<wxLU3DVector>(float(point->p2.x), float(point->p2.y), 0.0f, 1.0f));
    }
    return vertices;
}

wxLU3DModel* CManyPointsShape::Place3DModel(wxLU3DCanvas* canvas, wxLU3DModel* model, const wxLU3DVector& position)
{
    if (!model)
        return nullptr;
    AddModel(model);
    canvas->SetModelMatrix(model, Get3DMatrix(position));
    if (IsIndependOnScreenScale())
        if (auto* zooming = AsZoomingCanvas(canvas))
            zooming->IndependOnScreenScale(model);
    return model;
}

namespace {

// The common steps of the filled kinds: the model from make, placed and coloured.
template <class Make>
wxLU3DModel* FilledModel(CManyPointsShape& shape, wxLU3DCanvas* canvas, const wxLU3DVector& position, Make make)
{
    shape.SetCanvas(canvas);
    if (!canvas)
        return nullptr;
    const auto vertices = shape.Get3DVertices();
    wxLU3DModel* model = shape.Place3DModel(canvas, make(vertices), position);
    if (model)
        shape.Set3DModelFill(canvas, model);
    return model;
}

// Line strips follow the zoom: the line scale of a zooming canvas, 1 elsewhere.
wxLU3DModel* StrokeModel(CManyPointsShape& shape, wxLU3DCanvas* canvas, const wxLU3DVector& position, bool multi)
{
    shape.SetCanvas(canvas);
    if (!canvas)
        return nullptr;
    const auto vertices = shape.Get3DVertices();
    if (vertices.size() < 2)
        return nullptr;
    wxLU3DModel* made = multi ? canvas->AddMultiStripModel(vertices) : canvas->AddLineStripModel(vertices);
    wxLU3DModel* model = shape.Place3DModel(canvas, made, position);
    if (!model)
        return nullptr;
    shape.SetLineThickness(model);
    shape.Set3DModelFill(canvas, model);
    auto* zooming = AsZoomingCanvas(canvas);
    model->SetLineScale(zooming ? zooming->GetScreenScale() : 1.0f);
    model->SetFreeLine(true);
    return model;
}

}  // namespace

wxLU3DModel* COval::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    SetCanvas(canvas);
    if (!canvas)
        return nullptr;
    const float rx = float(m_radii.x), ry = float(m_radii.y);
    wxLU3DModel* model = canvas->AddEllipseModel(-rx, -ry, 2 * rx, 2 * ry, 0);
    if (!model)
        return nullptr;
    AddModel(model);
    Set3DModelFill(canvas, model);
    canvas->SetModelMatrix(model, Get3DMatrix(position));
    return model;
}

wxLU3DModel* CConvexPolygon::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    return FilledModel(*this, canvas, position,
                       [canvas](const auto& v) { return v.size() < 3 ? nullptr : canvas->AddConvexPolygonModel(v); });
}

wxLU3DModel* CTriangleFan::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    return FilledModel(*this, canvas, position,
                       [canvas](const auto& v) { return v.size() < 3 ? nullptr : canvas->AddTriangleFanModel(v); });
}

wxLU3DModel* CQStrip::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    return FilledModel(*this, canvas, position, [canvas](const auto& v) -> wxLU3DModel* {
        if (v.size() < 3)
            return nullptr;
        if (v.size() == 3)
            return canvas->AddConvexPolygonModel(v);
        return v.size() % 2 == 0 ? canvas->AddQuadStripModel(v) : canvas->AddTriangleStripModel(v);
    });
}

wxLU3DModel* CLineList::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    wxLU3DModel* model = FilledModel(*this, canvas, position, [canvas](const auto& v) {
        return v.size() < 2 ? nullptr : canvas->AddLineListModel(v);
    });
    SetLineThickness(model);
    return model;
}

wxLU3DModel* CLineStrip::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    return StrokeModel(*this, canvas, position, false);
}

wxLU3DModel* CBezierStrip::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    return StrokeModel(*this, canvas, position, true);
}

wxLU3DModel* CPolyLine::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    SetCanvas(canvas);
    if (!canvas)
        return nullptr;
    const auto vertices = Get3DVertices();
    if (vertices.size() < 2)
        return nullptr;
    const auto* solid = dynamic_cast<const CFillStyleSolid*>(GetFillStyle().get());
    const wxLU3DColor colour = solid ? solid->GetColour().Get3DColor() : wxLU3DColor(0, 0, 0, 0.5f);
    return Place3DModel(
        canvas, canvas->AddPolylineModel(vertices, colour, IsClosedLast(), IsStrip(), IsSmooth(), 1.0f, 1, 0xffff),
        position);
}

}  // namespace NImageBuilder
