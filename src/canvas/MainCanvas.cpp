// The editing canvas window; its scene lives in MainCanvasImpl.cpp and MainCanvasHandles.cpp.

#include "canvas/MainCanvas.h"

#include "canvas/MainCanvasImpl.h"
#include "canvas/StageController.h"
#include "canvas/StageGeometry.h"
#include "model/owners/LuPageOwner.h"
#include "view/MainView.h"
#include "widgets/vocabulary/DrawingTools.h"
#include "widgets/vocabulary/MenuCreator.h"
#include "widgets/vocabulary/ToolResourceCache.h"

#include <wx/menu.h>

CMainCanvas::CMainCanvas(wxWindow* parent, wxWindowID id) : CGL2DCanvas(parent, id), m_impl(std::make_unique<CImpl>())
{
    DrawOnMouseRect(true, true, wxLU3DColor(0.5f, 0.5f, 0.7f, 0.3f), wxLU3DColor(0.5f, 0.5f, 0.7f, 0.7f), 1.0f, 1,
                    0xFFFF);
    // Fit from the start; the first rebuild gives the size to keep in view.
    AutoScaleOn(wxSize(0, 0), false);
    // Arrow keys and Escape reach the stage rather than moving the focus.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
    CreateInput();
    Bind(wxEVT_KEY_DOWN, &CMainCanvas::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CMainCanvas::OnKeyUp, this);
}

CMainCanvas::~CMainCanvas()
{
    // The keepers remove their models from this canvas: they go before the canvas part.
    m_input.reset();
    m_impl.reset();
}

void CMainCanvas::Rebuild(const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page,
                          int firstFrame, int frameCount, bool fit)
{
    wxASSERT(m_impl);
    m_impl->Rebuild(*this, GetView(), owner, page, firstFrame, frameCount, fit);
}

void CMainCanvas::ModifyHandleModels()
{
    CMainView* view = GetView();
    if (!view)
        return;
    std::vector<std::shared_ptr<ILuObj>> objects;
    view->GetActiveObj(&objects);
    if (objects.size() != 1)
        return;
    m_impl->ModifyHandleModels(this, view, std::dynamic_pointer_cast<CLuObj>(objects.front()));
}

void CMainCanvas::ModifyHandleModels(const std::shared_ptr<CLuObj>& object)
{
    m_impl->ModifyHandleModels(this, GetView(), object);
}

void CMainCanvas::CallDrawCanvasImage()
{
    CMainView* view = GetView();
    if (!view)
        return;
    m_impl->DrawCanvasImage(view, *this, view->GetSingleSelectedPageOwner(), false);
}

wxSize CMainCanvas::GetSizeToFit(const std::shared_ptr<CLuPageOwner>& owner)
{
    return NStage::SizeToFit(owner ? std::optional<luwx::geom::CSizeI>(owner->GetSize()) : std::nullopt);
}

bool CMainCanvas::IsFlipbook()
{
    CMainView* view = GetView();
    return view && view->GetEditDocType() == CMainView::ed_FlipAnimation;
}

bool CMainCanvas::InModifyMode()
{
    CMainView* view = GetView();
    return !view || NDrawingTools::IsModifyTool(view->GetLongStatus(CMainView::id_DrawTool));
}

const wxCursor& CMainCanvas::GetDrawPenCorsor(int n)
{
    return CToolResourceCache::Get().PictureCursor(n, -1, 1);
}

void CMainCanvas::OnMouseEvents(wxMouseEvent& event)
{
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        OnMouseWheel(event);
        return;
    }
    // A right press first settles the selection the menu acts on (a press that ends the
    // rubber band opens no menu). A press that ends a pen path does that and nothing else: no
    // menu, and the toolkit does not make one of it either.
    if (event.RightDown() && !IsRectSelectMode() && GetView()) {
        const bool endsPath = Input().PenState() == NPenPath::pen_Drawing;
        DoMouseEvent(event, GetLogicalPosition(event.GetPosition()));
        if (endsPath) {
            event.Skip(false);
            return;
        }
    }
    CGL2DCanvas::OnMouseEvents(event);
}

bool CMainCanvas::DoContextMenu(wxContextMenuEvent&, const wxPoint& client)
{
    CMainView* view = GetView();
    if (!view)
        return false;
    if (view->IsSelectedAndAllGeometryObject()) {
        IMainFrameLink* frame = view->GetMainFrame();
        ITimelinePane* timeline = frame ? frame->GetTimeline() : nullptr;
        return timeline && timeline->PopupItemMenu(this, client);
    }
    wxMenu menu;
    NMenuCreator::ItemMainCanvasNoSelected(&menu);
    PopupMenu(&menu, client);
    return true;
}

void CMainCanvas::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
        return;
    const int step = NStage::WheelScrollStep(event.GetWheelRotation(), event.GetWheelDelta(),
                                             wxLU3DScrolledWindowCanvas::GetScreenScale());
    SetCanvasScrollVPos(GetScrollVPos() - static_cast<float>(step), true);
}

void CMainCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent& event)
{
    CGL2DCanvas::OnMouseCaptureLost(event);
    m_impl->m_pDragging.reset();
    InputCaptureLost();
}
