// The timeline pane's window; see TLItemCanvas.h.

#include "panes/TLItemCanvas.h"

#include "commands/ChangeProperties.h"
#include "composer/ModelKeeper.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuItemOwner.h"
#include "model/store/PropId.h"
#include "panes/TLItemPainter.h"
#include "panes/TimelinePictures.h"
#include "panes/TimelineOrder.h"
#include "render3d/LU3DModel.h"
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

std::pair<int, CTLItemCanvas::ObjPtr> CTLItemCanvas::HitAt(const wxPoint& window)
{
    wxLU3DModel* model = GetHitModel(window.x, window.y);
    if (!model)
        return {NTLItemImage::hc_None, nullptr};
    return {model->GetCustomData(), FindObjectOfModel(model)};
}

bool CTLItemCanvas::DoMouseEvent(wxMouseEvent& event, const wxRealPoint&)
{
    if (!GetView() || !event.LeftDown())
        return false;
    // Eye and folder icons act at once and never select or drag, whatever the modifiers.
    const auto [code, object] = HitAt(event.GetPosition());
    if (code >= NTLItemImage::hc_EyeShown && code <= NTLItemImage::hc_EyeLocked) {
        SetFocus();
        const NTimelineOrder::SEye eye = NTimelineOrder::EyeClick(code);
        SetEyeProperties(object, eye.show, eye.lock);
        return true;
    }
    if (code == NTLItemImage::hc_FolderOpen || code == NTLItemImage::hc_FolderClosed) {
        SetFocus();
        SetFolderProperties(object, code == NTLItemImage::hc_FolderClosed);
        return true;
    }
    return false;
}

void CTLItemCanvas::SetEyeProperties(const ObjPtr& object, bool show, bool lock)
{
    CMainView* view = GetView();
    if (!view || !object)
        return;
    CTLItemPainter painter(view);
    const auto owner = std::dynamic_pointer_cast<ILuObj>(painter.GetOwner());
    if (!owner)
        return;
    auto targets = std::make_shared<NLuCommand::LuObjSet>();
    const NLuCommand::LuObjSet selected = painter.SelectedSet();
    if (selected.count(object))
        *targets = selected;
    else
        targets->insert(object);
    // A folder's contents are shown or hidden with it, inside the same command, so that undo
    // brings them back; they are never locked with it.
    auto shown = std::make_shared<NLuCommand::LuObjSet>(*targets);
    if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(object)) {
        auto contents = std::make_shared<NLuCommand::LuObjSet>();
        contents->insert(folder);
        view->AddObjInFolder(owner, contents);
        shown->insert(contents->begin(), contents->end());
    }
    if (show && lock)
        painter.SetNoSelectedItem();
    auto* document = view->GetDocument();
    view->Submit(new NLuCommand::CChangeProperties(document, owner, targets, NPropId::ip_LockedEdit.Id(),
                                                   lock ? "1" : "0", false));
    view->Submit(new NLuCommand::CChangeProperties(document, owner, shown, NPropId::ip_ShowInView.Id(),
                                                   show ? "1" : "0", false));
}

void CTLItemCanvas::SetFolderProperties(const ObjPtr& object, bool open)
{
    const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(object);
    if (!folder)
        return;
    CTLItemPainter painter(GetView());
    const auto owner = painter.GetOwner();
    const std::optional<int> index = owner ? owner->GetItemIndex(folder) : std::nullopt;
    if (!index)
        return;
    std::vector<NTimelineOrder::SFolderRow> rows = painter.GetFolderRows();
    rows[static_cast<size_t>(*index)].opened = open;
    NTimelineOrder::SetFolderRows(rows, *index, open);
    painter.SetFolderRows(rows);
    RebuildItems();
    RebuildAll();
}

void CTLItemCanvas::SetAllFolderProperties(bool open)
{
    CTLItemPainter painter(GetView());
    const auto owner = painter.GetOwner();
    if (!owner)
        return;
    std::vector<NTimelineOrder::SFolderRow> rows = painter.GetFolderRows();
    NTimelineOrder::SetAllFolders(rows, open, [&](int i) {
        return painter.GetUseFolderEndNumber(owner, std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(i)));
    });
    painter.SetFolderRows(rows);
    RebuildItems();
    RebuildAll();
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
