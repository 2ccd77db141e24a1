// The list panes' window; see ListCanvas.h.

#include "panes/ListCanvas.h"

#include "panes/PanePainters.h"
#include "view/MainView.h"

#include <cmath>

// Routes a list pane's mouse, menu, size and paint events to a painter made for the view, and
// changes the selection by what the painter finds under the pointer. A left release goes first to
// the drag hook, then to the add mark and only then to the selection. Without a view, clicks and
// menu requests stay unhandled. A resize computes the scrollable area anew, since the painter's
// world size may depend on the window.
long CListCanvas::DefaultStyle()
{
    return wxVSCROLL | wxHSCROLL | wxBORDER_NONE | wxTAB_TRAVERSAL;
}

CListCanvas::CListCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : CScrolledCanvas(parent, id, size, style)
{
    // The handler is empty on purpose: the painter fills the background itself, and an erase
    // before it would flicker.
    Bind(wxEVT_ERASE_BACKGROUND, &CListCanvas::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &CListCanvas::OnSizeEvent, this);
}

bool CListCanvas::DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical)
{
    CMainView* view = GetView();
    if (!view)
        return false;
    // Declared first, so that it closes (and may send the one hint) after the painter went.
    CSelectionUpdater updater(view);
    const wxPoint point(static_cast<int>(std::trunc(logical.x)), static_cast<int>(std::trunc(logical.y)));
    const std::unique_ptr<CListPainter> painter = Painter(view);
    const bool command = event.CmdDown();
    // Each click counts once, the second of a double click too: a double click has no
    // meaning of its own here.
    const CLeftClicks::SStep click = m_clicks.Read(event);
    if (click.release) {
        // An answer from the derived pane ends the release here, so a finished drag neither adds
        // nor selects anything.
        if (const std::optional<bool> answer = OnEndDrag(event, point))
            return *answer;
        if (painter->IsClickAddMark(point, this))
            return true;
        const auto path = painter->ItemFromPoint(point, this);
        if (command) {
            if (path)
                view->ToggleSelectObject(*path);
            Refresh();
            return true;
        }
        if (event.ShiftDown())
            return true;
        // Empty space gives a path whose last part is empty; such a release leaves the selection
        // as it is.
        if (path && !path->empty() && !path->back().empty()) {
            view->SingleSelectObject(*path);
            Refresh();
            return true;
        }
        return false;
    }
    if (event.RightUp()) {
        const auto path = painter->ItemFromPoint(point, this);
        if (path && !command && !event.ShiftDown())
            view->SingleSelectObject(*path);
        return false;
    }
    if (click.press)
        return OnLeftDownEvent(event, point).value_or(false);
    if (event.Dragging())
        return OnDragEvent(event, point).value_or(false);
    return false;
}

bool CListCanvas::DoContextMenu(wxContextMenuEvent&, const wxPoint& client)
{
    CMainView* view = GetView();
    if (!view)
        return false;
    // The temporary painter lives until PopupMenu returns, so it outlasts the open menu.
    return Painter(view)->PopupMenu(this, client);
}

std::optional<bool> CListCanvas::OnLeftDownEvent(wxMouseEvent&, const wxPoint&)
{
    return std::nullopt;
}

std::optional<bool> CListCanvas::OnEndDrag(wxMouseEvent&, const wxPoint&)
{
    return std::nullopt;
}

std::optional<bool> CListCanvas::OnDragEvent(wxMouseEvent&, const wxPoint&)
{
    return std::nullopt;
}

void CListCanvas::DoDraw(CMainView* view, wxDC& dc)
{
    Painter(view)->OnDraw(dc, *this);
}

void CListCanvas::UpdateLayout()
{
    if (CMainView* view = GetView())
        Painter(view)->UpdateLayout();
}

void CListCanvas::EnsureEntryVisible(int index)
{
    if (CMainView* view = GetView())
        Painter(view)->EnsureVisible(this, index);
}

void CListCanvas::OnEraseBackground(wxEraseEvent&) {}

void CListCanvas::OnSizeEvent(wxSizeEvent& event)
{
    UpdateLayout();
    // Skip lets the scrolled window's own size handling run as well.
    event.Skip();
}
