// The timeline pane's window; see TLItemCanvas.h.

#include "panes/TLItemCanvas.h"

#include "composer/ModelKeeper.h"
#include "panes/TLItemPainter.h"
#include "view/MainView.h"
#include "view/ViewArithmetic.h"

CTLItemCanvas::CTLItemCanvas(wxWindow* parent, wxWindowID id) : CGL2DCanvas(parent, id)
{
    AutoScaleOff(true);
    SetWorldRectF(CRectF(0, 0, 1, 1));
    // The rows start at the top left: scroll positions measure the view's left and top edges.
    SetHScrollThumbAlign(HSCROLL_ALIGN_LEFT);
    SetVScrollThumbAlign(VSCROLL_ALIGN_TOP);
    Bind(wxEVT_MOUSEWHEEL, &CTLItemCanvas::OnMouseWheel, this);
}

CTLItemCanvas::~CTLItemCanvas()
{
    m_endPage.reset();
    m_ruler.reset();
    m_keepers.clear();
}

void CTLItemCanvas::AddModelForRuler(wxLU3DModel* model)
{
    if (!m_ruler)
        m_ruler = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    m_ruler->AddModel(model);
}

void CTLItemCanvas::AddModelForEndPage(wxLU3DModel* model)
{
    if (!m_endPage)
        m_endPage = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    m_endPage->AddModel(model);
}

void CTLItemCanvas::SetModelsFor(const ObjPtr& object, const KeeperPtr& keeper)
{
    if (object)
        m_keepers[object] = keeper;
}

CTLItemCanvas::ObjPtr CTLItemCanvas::FindObjectOfModel(wxLU3DModel* model) const
{
    if (!model)
        return nullptr;
    for (const auto& [object, keeper] : m_keepers)
        if (keeper && keeper->IsMember(model))
            return object;
    return nullptr;
}

void CTLItemCanvas::DropRows()
{
    m_keepers.clear();
    m_endPage.reset();
}

void CTLItemCanvas::UpdateWorldRect()
{
    const wxSize size = CTLItemPainter(GetView()).GetWorldSize();
    const CRectF wanted(0, 0, size.x, size.y);
    const CRectF current = GetWorldRectF();
    if (wanted.Left() == current.Left() && wanted.Top() == current.Top() && wanted.Width() == current.Width() &&
        wanted.Height() == current.Height())
        return;
    const float h = GetScrollHPos();
    const float v = GetScrollVPos();
    SetWorldRect(wxRealPoint(wanted.Left(), wanted.Top()), wxRealPoint(wanted.Right(), wanted.Bottom()), false);
    SetHScrollThumbAlign(HSCROLL_ALIGN_LEFT);
    SetVScrollThumbAlign(VSCROLL_ALIGN_TOP);
    SetCanvasScrollPos(h, v, false);
}

void CTLItemCanvas::RebuildItems()
{
    DropRows();
    UpdateWorldRect();
    CTLItemPainter painter(GetView());
    painter.AddModelsTo(*this);
    if (!painter.GetOwner())
        m_ruler.reset();
    else if (!m_ruler)
        painter.AddRulerModelsTo(*this);
    ModifyWorld();
}

void CTLItemCanvas::RebuildAll()
{
    m_ruler.reset();
    DropRows();
    UpdateWorldRect();
    CTLItemPainter painter(GetView());
    painter.AddModelsTo(*this);
    painter.AddRulerModelsTo(*this);
    ModifyWorld();
}

void CTLItemCanvas::RebuildRulers()
{
    m_ruler.reset();
    m_endPage.reset();
    UpdateWorldRect();
    CTLItemPainter painter(GetView());
    painter.AddRulerModelsTo(*this);
    if (m_keepers.empty())
        painter.AddModelsTo(*this);
    if (!m_endPage || m_endPage->GetModels().empty())
        painter.AddEndOfPageModelsTo(*this);
    ModifyWorld();
}

void CTLItemCanvas::ChangeTLRatio(int level)
{
    CMainView* view = GetView();
    if (!view)
        return;
    const float h = GetScrollHPos();
    const double before = view->GetPPFOnTL();
    view->SetTimeLineRatio(level);
    const double after = view->GetPPFOnTL();
    m_ruler.reset();
    DropRows();
    UpdateWorldRect();
    SetCanvasScrollHPos(NTimelineLayout::ZoomScrollH(h, before, after), true);
    CTLItemPainter painter(view);
    painter.AddModelsTo(*this);
    painter.AddRulerModelsTo(*this);
    ModifyWorld();
}

bool CTLItemCanvas::CanTLZoomIn() const
{
    return CTLItemPainter(const_cast<CTLItemCanvas*>(this)->GetView()).CanChangeTLRatio();
}

bool CTLItemCanvas::DoMouseEvent(wxMouseEvent&, const wxRealPoint&)
{
    return false;
}

bool CTLItemCanvas::DoContextMenu(wxContextMenuEvent&, const wxPoint&)
{
    return false;
}

void CTLItemCanvas::OnMouseEvents(wxMouseEvent& event)
{
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        OnMouseWheel(event);
        return;
    }
    CGL2DCanvas::OnMouseEvents(event);
}

void CTLItemCanvas::OnMouseWheel(wxMouseEvent& event)
{
    const float v = NTimelineLayout::WheelScrollV(GetScrollVPos(), event.GetWheelRotation(), GetScreenScale());
    SetCanvasScrollVPos(v, true);
    event.Skip(false);
}
