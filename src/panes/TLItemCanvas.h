#pragma once
// The timeline pane's window (id 10052): an OpenGL canvas on which the timeline painter places
// one group of 3D models per item and per animation unit of the selected page, the frame ruler
// and the shade past the page's end. The canvas keeps each group in a model keeper under the
// object it shows, so that a rebuild drops them wholesale and a hit model leads back to its
// item or unit; the ruler and the page-end shade have keepers of their own, so that either
// can be rebuilt without the rows.
//
// It holds no document state: everything is rebuilt from the model through a painter made
// from the view. Rebuilding keeps the scroll position; zooming keeps the first visible frame;
// the wheel scrolls the rows. A press on an eye cycles the item through shown, locked and
// hidden (two undoable property changes); a press on a folder icon opens or closes the folder
// (view state in the items, no command). Other presses select by the click rules and start a
// time drag (a bar's end or body; an item moved vertically becomes an order drag), a mask-end
// drag or a rubber band; each drag submits one command on release, none when the capture is
// lost.

#include "canvas/CanvasBase.h"
#include "panes/TimelineDrag.h"
#include "view/ViewSeams.h"
#include "widgets/vocabulary/LeftClicks.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class ILuObj;
class wxLU3DColor;
namespace NImageBuilder {
class C3DModelKeeper;
}

class CTLItemCanvasEnums {};

class CTLItemCanvas : public CGL2DCanvas, public CTLItemCanvasEnums, public ITimelinePane {
public:
    using KeeperPtr = std::shared_ptr<NImageBuilder::C3DModelKeeper>;
    using ObjPtr = std::shared_ptr<ILuObj>;
    using KeeperMap = std::map<ObjPtr, KeeperPtr, std::owner_less<ObjPtr>>;

    // One drag in progress: what was pressed, where, and the spans it may take.
    struct CDragInfo {
        CDragInfo(wxLU3DModel* model, ObjPtr pressed, const wxPoint& point)
            : hitModel(model), object(std::move(pressed)), start(point)
        {
        }
        wxLU3DModel* hitModel;
        ObjPtr object;
        std::optional<wxRect> feedback;
        KeeperPtr feedbackKeeper;
        wxPoint start;
        int kind = 0;  // the hit code pressed
        NTimelineDrag::SRanges ranges;
        std::optional<int> maskDepth;    // the depth a mask drag shows
        std::optional<int> orderTarget;  // the row an order drag shows
    };

    CTLItemCanvas(wxWindow* parent, wxWindowID id);
    ~CTLItemCanvas() override;
    // The timeline as the document window makes it: never lower than its ruler and
    // kMinVisibleRows rows of items above the horizontal scroll bar.
    static CTLItemCanvas* New(wxWindow* parent, wxWindowID id);
    static constexpr int kMinVisibleRows = 3;

    // Records a model with the ruler or page-end keeper, made on first use.
    void AddModelForRuler(wxLU3DModel* model);
    void AddModelForEndPage(wxLU3DModel* model);
    // The object's models, replacing an earlier entry (whose models go).
    void SetModelsFor(const ObjPtr& object, const KeeperPtr& keeper);
    // The object whose keeper holds the model: the first in map order; none when no keeper does.
    ObjPtr FindObjectOfModel(wxLU3DModel* model) const;
    const KeeperMap& GetKeepers() const { return m_keepers; }
    const KeeperPtr& GetRulerKeeper() const { return m_ruler; }
    const KeeperPtr& GetEndPageKeeper() const { return m_endPage; }

    // The rows again after the items changed; the ruler is kept (dropped without a page).
    void RebuildItems();
    // Rows and ruler.
    void RebuildAll();
    // Ruler and page-end shade; rows only when there are none.
    void RebuildRulers();
    // The world rectangle follows the painter's world size, only when that changed, keeping
    // both scroll positions.
    void UpdateWorldRect();

    // ---- ITimelinePane ----
    bool IsTimelineShown() const override { return IsShownOnScreen(); }
    // Stores the level in the view and keeps the first visible frame in place.
    void ChangeTLRatio(int level) override;
    bool CanTLZoomIn() const override;
    // Opens or closes every folder of the page with all the rows inside.
    void SetAllFolderProperties(bool open) override;
    // The painter's item menu (CTLItemPainter::DoPopupMenu) on that window.
    bool PopupItemMenu(wxWindow* window, const wxPoint& client) override;

    // The eye click on an object: the selection when the object is in it, else the object
    // alone, gets ip_LockedEdit = lock, then ip_ShowInView = show, as two commands; a folder's
    // contents at every depth join the show/hide command (never the lock). Shown and locked
    // clears the timeline selection first.
    void SetEyeProperties(const ObjPtr& object, bool show, bool lock);
    // The folder click: the folder's open state and the rows inside it, then the rows rebuilt.
    void SetFolderProperties(const ObjPtr& object, bool open);

    // The press, drag and release dispatch: eye and folder icons act at once; a press selects
    // by the click rules and starts a time drag on a selected object, or a rubber band; the
    // release submits the drag or completes the band. A lost capture drops the drag unsent.
    bool DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical) override;
    const std::shared_ptr<CDragInfo>& GetDragInfo() const { return m_drag; }
    // The right-click rule at the point, then the selected-item menu, or the timeline's own
    // menu when nothing is selected.
    bool DoContextMenu(wxContextMenuEvent& event, const wxPoint& client) override;
    void OnMouseWheel(wxMouseEvent& event);

protected:
    void OnMouseEvents(wxMouseEvent& event) override;

private:
    void DropRows();
    // The hit code and object of the model under the window point (0 and none without one).
    std::pair<int, ObjPtr> HitAt(const wxPoint& window);
    bool DoLeftDownMouse(wxMouseEvent& event);
    bool DoLeftUpMouse(wxMouseEvent& event);
    void DoDragMouse(const wxRealPoint& world);
    bool StartBand(wxMouseEvent& event);
    void CompleteBand(const wxMouseEvent& event);
    void Reselect(const std::vector<ObjPtr>& objects);
    void EndTimeDrag();
    void UpdateMaskDrag(const wxRealPoint& world);
    void UpdateOrderDrag(const wxRealPoint& world);
    void EndOrderDrag();
    void EndMaskDrag();
    void ShowFeedback(const wxRect& rect, const wxLU3DColor* colour = nullptr);

    KeeperMap m_keepers;
    KeeperPtr m_ruler;
    KeeperPtr m_endPage;
    std::shared_ptr<CDragInfo> m_drag;
    bool m_dragEnded = false;
    CLeftClicks m_clicks;
    wxPoint m_bandStart;
};
