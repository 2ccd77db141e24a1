#pragma once
// The window of a list pane (library, pages): a scrolled canvas that hands drawing, hit tests
// and its context menu to a painter of its kind and turns clicks into selection changes of
// the view.
//
// The selection changes on button release, never on press: a press only lets the derived
// pane start a drag. The second click of a double click is a click like any other (its press
// may come as the toolkit's double click; see LeftClicks.h). A left release on an object selects it alone; with the
// Command key (Ctrl here) it toggles the object (on empty space, the parent path with an empty index path); with Shift
// it changes nothing but counts as handled. A right press opens the context menu (the canvas base turns it into a menu
// event); the right release then selects the object under the pointer alone, unless Command or Shift is held. However
// many selection operations one mouse event makes, the view gets at most one update hint.
//
// The derived panes' hooks (OnLeftDownEvent, OnEndDrag, OnDragEvent) answer none when they
// leave the event to the default handling, or the handled flag that ends it.

#include "canvas/CanvasBase.h"
#include "widgets/vocabulary/LeftClicks.h"

#include <memory>
#include <optional>

class CListPainter;
class CMainView;

class CListCanvas : public CScrolledCanvas {
public:
    // Both scroll bars, no border, tab traversal.
    static long DefaultStyle();
    static wxSize DefaultSize() { return wxDefaultSize; }

    CListCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, long style);

    // A painter of the pane's kind bound to the view.
    virtual std::unique_ptr<CListPainter> Painter(CMainView* view) = 0;
    // 0 library, 1 pages.
    virtual int GetPaneIndex() const = 0;
    bool DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical) override;
    bool DoContextMenu(wxContextMenuEvent& event, const wxPoint& client) override;
    virtual std::optional<bool> OnLeftDownEvent(wxMouseEvent& event, const wxPoint& logical);
    virtual std::optional<bool> OnEndDrag(wxMouseEvent& event, const wxPoint& logical);
    virtual std::optional<bool> OnDragEvent(wxMouseEvent& event, const wxPoint& logical);
    // The painter draws the pane.
    void DoDraw(CMainView* view, wxDC& dc) override;

    // With a view: the scrollable area becomes the painter's world size, and the pane is
    // repainted. The frame calls it when the view asks for a new layout.
    void UpdateLayout();
    // With a view: scrolls so that the entry shows (only when its centre is hidden).
    void EnsureEntryVisible(int index);

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnSizeEvent(wxSizeEvent& event);

    CLeftClicks m_clicks;
};
