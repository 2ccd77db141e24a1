#pragma once
// The page pane: the pages of the page owner selected in the library pane as one row of
// thumbnails with their titles, then an add cell that makes a new page (command cid_page_new).
//
// CPagePainter is also where the rest of the program asks for the current owner and page.
// Page i lies at (10 + 90 i, 13, 80, 64), centred in its 90 x 90 cell; the pane scrolls
// horizontally only.
//
// CPageCanvas moves a page by drag: a press on a page holds the mouse capture; while it is held the
// pointer's page (or the last page, right of it) becomes the move target and an insertion marker
// shows where the page will land; the release moves the page through the view (command
// cid_page_replace, "Replace Pages"). A release on the start page moves nothing and counts as a
// click, which selects that page. A lost capture ends the move: the marker goes and nothing moves.

#include "panes/ListCanvas.h"
#include "panes/PanePainters.h"
#include "resources/CommandIds.h"

class CLuPage;
class CLuPageOwner;

class CPagePainter : public CFixedListPainter {
public:
    using CFixedListPainter::CFixedListPainter;

    std::shared_ptr<ILuObj> GetObjAt(const std::shared_ptr<ILuObj>& parent, const Path& path) override;
    // Every list object, then the add mark and, on a page canvas during a move, the marker.
    void OnDraw(wxDC& dc, CScrolledCanvas& canvas) override;
    // (10 + 90 i, 13, 80, 64); empty for a negative index. The area is not used.
    wxRect GetObjectRect(int index, const wxSize& area) override;
    wxImage GetBackgroundImage(bool selected, int index) const override;
    // [[owner]] when exactly one page owner is selected; else none.
    std::optional<PathList> GetParentSelPath() override;
    void CreatePopupMenu(wxMenu* menu) override;
    int GetObjCount() override;
    int GetPaneIndex() const override { return 1; }
    // "n : title"; "n/a" without the page.
    wxString GetTitle(int index) override;
    wxImage GetImage(int index) override;
    // At least the window's width and up to the last page; the window's height less a
    // horizontal scroll bar.
    wxSize GetWorldSize() override;
    bool IsClickAddMark(const wxPoint& logical, wxScrolledWindow* window) override;

    // The single selected library entry as a page owner; none when not exactly one entry is
    // selected or it owns no pages.
    std::shared_ptr<CLuPageOwner> GetOwner() const;
    // The single selected page of the owner; none otherwise.
    std::shared_ptr<CLuPage> GetSingleSelected() const;
    // The insertion marker's rectangle before the page at the index: centred in the gap.
    wxRect GetInsertMakerRect(CScrolledCanvas& canvas, int index);
    static wxImage GetInsertMarkerImage();

    // The world size for a window of that full size and horizontal scroll-bar height.
    wxSize WorldSizeFor(const wxSize& window, int scrollBarHeight);
};

class CPageCanvas : public CListCanvas {
public:
    // Made by the document frame for window id 10051: 50 pixels per horizontal scroll unit,
    // 10 per vertical one.
    static CPageCanvas* New(wxWindow* parent, wxWindowID id);
    CPageCanvas(wxWindow* parent, wxWindowID id);

    std::unique_ptr<CListPainter> Painter(CMainView* view) override;
    int GetPaneIndex() const override { return 1; }
    // While the capture is held, the move target follows the pointer first.
    bool DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical) override;
    std::optional<bool> OnLeftDownEvent(wxMouseEvent& event, const wxPoint& logical) override;
    std::optional<bool> OnEndDrag(wxMouseEvent& event, const wxPoint& logical) override;
    virtual void UpdateMovePageTarget(wxMouseEvent& event, const wxPoint& logical);
    virtual void RefreshInsertionMark();

    // Where the moved page would land: after the target when moving forward, before it when
    // moving backward; none unless source and target are set and differ.
    std::optional<int> GetInsertionPoint() const;
    static std::optional<int> InsertionPoint(std::optional<int> source, std::optional<int> target);
    std::optional<int> GetMoveSource() const { return m_moveSource; }
    std::optional<int> GetMoveTarget() const { return m_moveTarget; }

private:
    void EndMove();
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    std::optional<int> m_moveSource;
    std::optional<int> m_moveTarget;
};
