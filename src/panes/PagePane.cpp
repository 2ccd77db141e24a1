// The page pane; see PagePane.h.

#include "panes/PagePane.h"

#include "panes/LibraryPane.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "widgets/vocabulary/MenuCreator.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/settings.h>

namespace S = NLocDependString;

namespace {

// Lays the selected owner's pages out in a row, draws them with an insertion marker and turns a
// drag into at most one page move. The painter keeps no pages: it finds the owner through the
// library pane's selection on each query, so count, titles and pictures follow that selection. The
// canvas holds the source and target of a running move: the press sets the source, pointer events
// under the capture set the target, and the release or a lost capture clears both. The painter
// reads them back through GetInsertionPoint.
constexpr int kCommandNewPage = cid_page_new;
constexpr int kCommandMovePage = cid_page_replace;

}  // namespace

// --- CPagePainter ---

std::shared_ptr<ILuObj> CPagePainter::GetObjAt(const std::shared_ptr<ILuObj>& parent, const Path& path)
{
    return NSelection::PageAt(std::dynamic_pointer_cast<CLuPageOwner>(parent), path);
}

void CPagePainter::OnDraw(wxDC& dc, CScrolledCanvas& canvas)
{
    // The base fills the background and draws the pages, so it must run before the add mark and
    // the marker, or it would paint over them.
    CFixedListPainter::OnDraw(dc, canvas);
    DrawAddmarkIfDamaged(dc, canvas);
    // On any other canvas the cast gives null, and no marker is drawn.
    const auto* pages = dynamic_cast<CPageCanvas*>(&canvas);
    const std::optional<int> insertion = pages ? pages->GetInsertionPoint() : std::nullopt;
    const wxImage marker = GetInsertMarkerImage();
    if (insertion && marker.IsOk())
        dc.DrawBitmap(wxBitmap(marker), GetInsertMakerRect(canvas, *insertion).GetTopLeft(), false);
}

wxRect CPagePainter::GetObjectRect(int index, const wxSize&)
{
    if (index < 0)
        return wxRect(0, 0, 0, 0);
    // The 80 x 64 rectangle centred in the 90 x 90 cell whose left edge is 5 + 90 i.
    return wxRect(10 + 90 * index, 13, 80, 64);
}

wxImage CPagePainter::GetBackgroundImage(bool selected, int) const
{
    return selected ? NPngFileResource::GetPngPageSelected() : NPngFileResource::GetPngPageNormal();
}

std::optional<CPainterBase::PathList> CPagePainter::GetParentSelPath()
{
    return GetView() ? GetView()->GetParentSelPath(GetPaneIndex()) : std::nullopt;
}

void CPagePainter::CreatePopupMenu(wxMenu* menu)
{
    NMenuCreator::PageCanvas(menu);
}

// Without an owner the count is 0, which puts the add cell at index 0.
int CPagePainter::GetObjCount()
{
    const auto owner = GetOwner();
    return owner ? owner->GetPageCount() : 0;
}

wxString CPagePainter::GetTitle(int index)
{
    const auto owner = GetOwner();
    const auto page = owner ? owner->GetPageAt(index) : nullptr;
    return page ? page->GetTitle(index) : wxString(S::rs_unnamed);
}

wxImage CPagePainter::GetImage(int index)
{
    const auto owner = GetOwner();
    const auto page = owner ? owner->GetPageAt(index) : nullptr;
    if (!page || !GetView())
        return wxImage();
    const auto size = owner->GetSize();
    // Alpha is off only when the owner is the document root itself.
    const bool alpha = owner != std::static_pointer_cast<CLuPageOwner>(Data());
    const wxImage* icon =
        GetView()->GetIconCache(owner, page, wxSize(size.width(), size.height()), GetImageItemSize(), alpha);
    // The copy keeps the caller's image apart from the one in the view's cache.
    return icon && icon->IsOk() ? icon->Copy() : wxImage();
}

wxSize CPagePainter::GetWorldSize()
{
    wxWindow* window = PaneWindow();
    if (!window)
        return wxSize(1, 1);
    return WorldSizeFor(window->GetSize(), wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
}

// Five pages in a 400 x 120 window with a 16 pixel bar: the last page starts at 370, so the width
// is 370 + 80 - 1 = 449 and the height 120 - 16 = 104. With no pages the window's width stands
// alone.
wxSize CPagePainter::WorldSizeFor(const wxSize& window, int scrollBarHeight)
{
    const int count = GetObjCount();
    int width = window.x;
    if (count > 0) {
        const wxRect last = GetObjectRect(count - 1, window);
        width = std::max(width, last.x + last.width - 1);
    }
    return wxSize(width, window.y - scrollBarHeight);
}

bool CPagePainter::IsClickAddMark(const wxPoint& logical, wxScrolledWindow* window)
{
    return ClickOnAddmark(logical, window, kCommandNewPage);
}

std::shared_ptr<CLuPageOwner> CPagePainter::GetOwner() const
{
    return std::dynamic_pointer_cast<CLuPageOwner>(CLibraryPainter(GetView()).GetSingleSelected());
}

std::shared_ptr<CLuPage> CPagePainter::GetSingleSelected() const
{
    const NSelection::PageMap* pages = GetView() ? GetView()->GetSelection_PageOwner() : nullptr;
    const Path* only = pages ? NSelection::OnlyKey(*pages) : nullptr;
    return only ? NSelection::PageAt(GetOwner(), *only) : nullptr;
}

wxImage CPagePainter::GetInsertMarkerImage()
{
    return NPngFileResource::PagePane(0);
}

// The gap between two pages is 10 pixels, so the marker moves left by half of its width plus the
// gap. For index 4 and a width of 8 it starts at 370 - 9 = 361, one pixel inside the gap of 360 to
// 369. The index may equal the page count, which places the marker after the last page.
wxRect CPagePainter::GetInsertMakerRect(CScrolledCanvas& canvas, int index)
{
    const wxRect rect = GetObjectRect(index, canvas.GetVirtualSize());
    const wxImage marker = GetInsertMarkerImage();
    const int width = marker.IsOk() ? marker.GetWidth() : 8;
    return wxRect(rect.x - (width + 10) / 2, rect.y, width, rect.height);
}

// --- CPageCanvas ---

CPageCanvas* CPageCanvas::New(wxWindow* parent, wxWindowID id)
{
    // The parent window owns the canvas and deletes it.
    auto* canvas = new CPageCanvas(parent, id);
    // The range of one unit is only a start; UpdateLayout sets the real virtual size. The units
    // must not be 0, or EnsureVisible would not scroll.
    canvas->SetScrollbars(50, 10, 1, 1, 0, 0);
    // Tall enough for a whole cell (picture and title) above the scroll bar.
    canvas->SetMinSize(wxSize(-1, 90 + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, canvas)));
    return canvas;
}

CPageCanvas::CPageCanvas(wxWindow* parent, wxWindowID id) : CListCanvas(parent, id, DefaultSize(), DefaultStyle())
{
    // wxWidgets requires a window that captures the mouse to handle the loss of the capture.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPageCanvas::OnCaptureLost, this);
}

std::unique_ptr<CListPainter> CPageCanvas::Painter(CMainView* view)
{
    return std::make_unique<CPagePainter>(view);
}

bool CPageCanvas::DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical)
{
    // The target is updated before the base handles the event, so a release moves the page to
    // where the pointer is now and not to where the last motion left it.
    if (HasCapture())
        UpdateMovePageTarget(event, wxPoint(static_cast<int>(logical.x), static_cast<int>(logical.y)));
    return CListCanvas::DoMouseEvent(event, logical);
}

std::optional<bool> CPageCanvas::OnLeftDownEvent(wxMouseEvent&, const wxPoint& logical)
{
    // The view is not null here, because the base checks it before it calls the hook.
    const auto path = Painter(GetView())->ItemFromPoint(logical, this);
    if (!path)
        return false;
    // A path has the owner's part first and the page's part second; the second is empty over free
    // space, where no move may start.
    if (path->size() >= 2 && !(*path)[1].empty()) {
        m_moveSource = (*path)[1].front();
        m_moveTarget.reset();
        if (!HasCapture())
            CaptureMouse();
    } else {
        m_moveSource.reset();
    }
    return std::nullopt;
}

void CPageCanvas::UpdateMovePageTarget(wxMouseEvent&, const wxPoint& logical)
{
    CMainView* view = GetView();
    if (!view)
        return;
    const auto painter = Painter(view);
    const auto path = painter->ItemFromPoint(logical, this);
    std::optional<int> candidate;
    const int count = painter->GetObjCount();
    // In a gap between pages or left of the first there is no candidate, and the last target
    // stays.
    if (path && path->size() >= 2 && !(*path)[1].empty())
        candidate = (*path)[1].front();
    else if (count > 0 && painter->IsLeftFromObject(logical, count - 1, this))
        candidate = count - 1;
    if (candidate && *candidate >= 0 && candidate != m_moveTarget) {
        // Two calls are needed: the first repaints the old marker's place while the old target is
        // still set, the second the new one's.
        RefreshInsertionMark();
        m_moveTarget = candidate;
        RefreshInsertionMark();
    }
}

void CPageCanvas::RefreshInsertionMark()
{
    const std::optional<int> insertion = GetInsertionPoint();
    if (!insertion)
        return;
    CPagePainter painter(GetView());
    wxRect rect = painter.GetInsertMakerRect(*this, *insertion);
    // The marker's rectangle is in logical coordinates, but RefreshRect expects client ones. At a
    // scroll start of 100, a marker at 361 is refreshed at 261.
    rect.Offset(-GetViewStartByPixel());
    RefreshRect(rect, true);
}

std::optional<bool> CPageCanvas::OnEndDrag(wxMouseEvent&, const wxPoint& logical)
{
    // No capture means that no page was pressed, so the release is an ordinary click.
    if (!HasCapture())
        return std::nullopt;
    ReleaseMouse();
    CMainView* view = GetView();
    const auto parent = Painter(view)->ItemFromPoint(logical, this);
    // Both must be copied before EndMove clears them.
    const std::optional<int> source = m_moveSource, target = m_moveTarget;
    EndMove();
    if (!parent)
        return false;
    if (source && target && *source >= 0 && *target >= 0 && *source != *target) {
        view->MovePage(*source, *target, kCommandMovePage);
        return true;
    }
    // Source and target are equal or one is missing: the release goes on as a click.
    return std::nullopt;
}

void CPageCanvas::EndMove()
{
    m_moveSource.reset();
    m_moveTarget.reset();
    Refresh();
}

// The capture is already gone, so only the move's state is dropped and nothing is released.
void CPageCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    EndMove();
}

std::optional<int> CPageCanvas::GetInsertionPoint() const
{
    return InsertionPoint(m_moveSource, m_moveTarget);
}

std::optional<int> CPageCanvas::InsertionPoint(std::optional<int> source, std::optional<int> target)
{
    if (!source || !target || *source == *target)
        return std::nullopt;
    // Moving page 1 onto page 3 gives 4, the place after page 3; moving page 3 onto page 1 gives
    // 1.
    return *source < *target ? *target + 1 : *target;
}
