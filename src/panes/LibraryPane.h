#pragma once
// The library pane: the document drawn as a wide banner at the top, then every library object
// (movie clips, drawing pads, flip animations, library folders) in a grid of thumbnails with
// titles, then an add cell that asks for a new library object (command cid_library_new). Selecting
// an entry chooses the page owner that the page pane and the timeline show.
//
// Entry 0 is the document, entry k >= 1 library object k - 1. The grid below the banner has
// one column more than the whole 100-pixel cells that fit the width (two when none fits), so
// its last column overhangs and the pane scrolls both ways.
//
// Dragging a library object (not the banner) starts a toolkit drag of a CMyFileDataObject
// with data type 2, no file names, the library id and the identity of this document, which the
// stage's drop target checks before placing the object.

#include "panes/ListCanvas.h"
#include "panes/PanePainters.h"
#include "resources/CommandIds.h"

#include <cstdint>

class wxDocument;

class CLibraryPainter : public CFixedListPainter {
public:
    using CFixedListPainter::CFixedListPainter;

    // The parent is not used: [0] the document root, [k] library object k - 1.
    std::shared_ptr<ILuObj> GetObjAt(const std::shared_ptr<ILuObj>& parent, const Path& path) override;
    void OnDraw(wxDC& dc, CScrolledCanvas& canvas) override;
    wxRect GetObjectRect(int index, const wxSize& area) override;
    wxImage GetBackgroundImage(bool selected, int index) const override;
    // Always present and empty: the library is the top level.
    std::optional<PathList> GetParentSelPath() override;
    void CreatePopupMenu(wxMenu* menu) override;
    int GetObjCount() override;
    int GetPaneIndex() const override { return 0; }
    wxString GetTitle(int index) override;
    wxImage GetImage(int index) override;
    bool IsClickAddMark(const wxPoint& logical, wxScrolledWindow* window) override;
    wxSize GetInnerItemSize() const override { return wxSize(90, 84); }
    wxSize GetOuterItemSize() const override { return wxSize(100, 100); }

    // Entry k: 0 the document root, k > 0 library object k - 1; empty otherwise.
    std::shared_ptr<ILuObj> GetObjAt(int index) const;
    // The entry of the only selected page-owner path; empty unless exactly one is selected.
    std::shared_ptr<ILuObj> GetSingleSelected() const;
};

class CLibraryCanvas : public CListCanvas {
public:
    // Made by the document frame for window id 10050: 50 pixels per scroll unit both ways.
    static CLibraryCanvas* New(wxWindow* parent, wxWindowID id);
    CLibraryCanvas(wxWindow* parent, wxWindowID id);

    std::unique_ptr<CListPainter> Painter(CMainView* view) override;
    int GetPaneIndex() const override { return 0; }
    // Notes where a press began, so that a drag starts only past the system's drag threshold.
    std::optional<bool> OnLeftDownEvent(wxMouseEvent& event, const wxPoint& logical) override;
    // Past the threshold over a library object: the toolkit drag of its payload; returns when
    // the drop has ended.
    std::optional<bool> OnDragEvent(wxMouseEvent& event, const wxPoint& logical) override;

    // The payload of a drag of library object `libraryId` out of the document.
    static std::unique_ptr<class CMyFileDataObject> NewDragData(const wxDocument* document, int libraryId);
    // A number for each open document, the same for its whole life, different from every
    // other document's in this process.
    static uint32_t DocumentSerial(const wxDocument* document);

private:
    std::optional<wxPoint> m_pressAt;
};
