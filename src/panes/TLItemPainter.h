#pragma once
// The timeline's painter: where every row, bar, icon and the ruler of the timeline lies for
// the page the view has selected, and the 3D models that show them on the timeline canvas.
// It keeps no document state: it is made on the stack from the main view for one operation
// (a rebuild, a query, a zoom) and dropped; the model and the view's selection are read
// afresh each time. Within one painter the rows are read once (NTimelineLayout::CRows) and
// the mask columns counted once.
//
// The view may be null: the painter then uses the default zoom and answers as when no page is
// selected. The geometry itself is NTimelineLayout's; this class reads the model into it. As a
// list painter it answers for pane 2; the timeline draws through its canvas, not OnDraw.

#include "panes/IntRange.h"
#include "panes/PanePainters.h"
#include "panes/TimelineLayout.h"
#include "panes/TimelineOrder.h"
#include "view/SelectionPaths.h"

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <wx/colour.h>
#include <wx/gdicmn.h>

class CLuFolderItem;
class CLuItem;
class CMainView;
class CMaskRangeInfo;
class CTLItemCanvas;
class ILuItemOwner;
class ILuObj;
class wxDC;

class CTLItemPainter : public CListPainter {
public:
    using EMetrics = NTimelineLayout::EMetrics;

    explicit CTLItemPainter(CMainView* view);
    ~CTLItemPainter() override;

    // The metric of the code: the picture sizes and the screen width are read once.
    static int GetMetrics(int code);
    // The screen width the largest world width follows; set by tests, else the display's.
    static void SetScreenWidthForTesting(int width);

    // ---- the list-pane interface ----
    // The item or unit the index path names on the parent page.
    std::shared_ptr<ILuObj> GetObjAt(const std::shared_ptr<ILuObj>& parent, const Path& path) override;
    void GetSelectedObjects(ObjSet& objects) override;
    void GetSelectedObjects(ObjList& objects) override;
    // Rows are models on the canvas: nothing is drawn here.
    void DrawItem(wxDC&, int, const wxRect&) override {}
    int GetHorzCount(int, const wxSize&) const override { return 1; }
    wxImage GetBackgroundImage(bool, int) const override { return wxImage(); }
    void CreatePopupMenu(wxMenu* menu) override;
    // Shows the item menu at the client point of the window (the timeline's or the stage's);
    // false without a view.
    static bool DoPopupMenu(CMainView* view, wxWindow* window, const wxPoint& client);
    // The pane this painter serves: 2, the timeline.
    int GetPaneIndex() const override { return 2; }
    // The item's title; empty for an index out of range.
    wxString GetTitle(int index) override;
    wxImage GetImage(int) override { return wxImage(); }
    void EnsureVisible(wxWindow*, int) override {}

    // Pixels per frame at the view's zoom (the default level without a view), and at the level
    // step further.
    double GetPPF();
    double GetPPF(int step);

    // The page the timeline shows: the view's single selected page; none otherwise.
    std::shared_ptr<ILuItemOwner> GetOwner();
    // The page's frame count; 1 without a page.
    int GetPageFrameCount();
    // The largest of the frame count and every item's end; 1 without a page.
    int GetMaxFrame();
    int GetObjCount() override;
    // The item at the index; none out of range.
    std::shared_ptr<CLuItem> GetItemAt(int index);
    // The item or unit a timeline path names (NSelection's resolution); none when it names none.
    std::shared_ptr<ILuObj> GetObjPointer(const NSelection::Path& path);
    // The selected timeline objects.
    ObjSet SelectedSet();

    // ---- rows ----
    int GetObjectHeight(const std::shared_ptr<CLuItem>& item);
    wxRect GetObjectRect(int index, const wxSize& ignored = wxSize()) override;
    // The row under y: (index, top, bottom).
    NTimelineLayout::CRows::SRowSpan GetObjectRectAtHeigt(int y);
    // (1, 1) without a page.
    wxSize GetWorldSize() override;
    // Whether one zoom level further in the world still fits the largest width.
    bool CanChangeTLRatio();
    // (page-owner path, page path) of the timeline's page, when single selected.
    std::optional<PathList> GetParentSelPath() override;
    // The last index the folder holds.
    int GetUseFolderEndNumber(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<CLuFolderItem>& folder);
    // The pane's world follows the rows (the canvas's world rectangle); nothing without a frame.
    void UpdateLayout() override;
    // Selects the page and no timeline object.
    void SetNoSelectedItem();

    // ---- folders ----
    // The folder place and view flags of every row, and writing them back where they differ
    // (view state: no command, no modified flag).
    std::vector<NTimelineOrder::SFolderRow> GetFolderRows();
    void SetFolderRows(const std::vector<NTimelineOrder::SFolderRow>& rows);

    // ---- bars ----
    wxRect GetItemRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int pageFrames);
    wxRect GetEffectRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int unitRow);
    wxRect GetAlphaUnitRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int index, bool wholeRow);
    wxRect GetMoveUnitRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int index, bool wholeRow);
    wxRect GetSfxUnitRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int index, bool wholeRow);
    // The frames [first, second) of an item or unit; none for an object without a span.
    std::optional<std::pair<int, int>> GetTLItemObjectRange(const std::shared_ptr<ILuObj>& object);
    // The bar of an item or unit of the page; none for anything else.
    std::optional<wxRect> GetTLItemObjectRect(const std::shared_ptr<ILuObj>& object);
    // The span the units of a dragged geometry item hold it to (the unit clamps of a time
    // drag): motion units' hull and the smallest size effects and fades need; empty otherwise.
    CIntRange GetUnitSpan(const std::shared_ptr<ILuObj>& object);
    // The bar of the folder at first - 1 over its contents first .. last. The folder's stored
    // start and length follow its contents: they are written only when they differ, so
    // looking at a document whose folders are in step changes nothing.
    wxRect GetFolderTimeLine(const std::shared_ptr<CLuItem>& folder, int first, int last);

    // ---- masks ----
    CMaskRangeInfo GetMaskRangeInfo(int index);
    int GetMaskWrapCount(int index);
    int GetMaxMaskWrapCount();
    // Where the bar of the mask headed at the index ends (NTimelineLayout::MaskBarEnd).
    int GetMaskObjectLength(int index);

    // ---- models ----
    // The models of every visible row, and the page-end shade.
    void AddModelsTo(CTLItemCanvas& canvas);
    // The ruler strip, its edge lines, the tick bitmap and the frame-line bitmap.
    void AddRulerModelsTo(CTLItemCanvas& canvas);
    // The shade past the page's last frame; nothing without a page.
    void AddEndOfPageModelsTo(CTLItemCanvas& canvas);

    // The ruler drawings; each answers the colour to make transparent (invalid: none).
    wxColour DrawTopRuler(wxDC& dc, const NTimelineLayout::SRuler& ruler);
    wxColour DrawBackgroundRuler(wxDC& dc, const NTimelineLayout::SRuler& ruler);

private:
    const NTimelineLayout::CRows& Rows();
    const NTimelineLayout::SMaskWrap& MaskWrap();
    void AddUnitModels(CTLItemCanvas& canvas, const wxRect& row, const ObjSet& selected,
                       const std::shared_ptr<CLuItem>& item);

    mutable std::shared_ptr<ILuItemOwner> m_owner;
    mutable bool m_ownerRead = false;
    mutable std::unique_ptr<NTimelineLayout::CRows> m_rows;
    mutable std::optional<NTimelineLayout::SMaskWrap> m_maskWrap;
};

// The row as the layout sees it.
NTimelineLayout::SRow TimelineRowOf(const CLuItem& item);
