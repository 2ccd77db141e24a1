#pragma once
// The painters of the list panes: small objects bound to a document's view that decide what a
// pane draws, where each of its objects lies, which object a point hits and which objects are
// selected. A painter keeps nothing but the view pointer and reads the model and the view's
// selection afresh on every call, so it is made on the stack for one paint, one event or one
// query and dropped at once.
//
// CPainterBase is the root of every painter (the timeline's too). CListPainter draws a list
// pane (background, then every damaged object as its picture, icon and title), hit-tests it
// and lays out its scrollable area. CFixedListPainter places its objects in cells of one
// size. The page and library painters derive from it.
//
// Objects are addressed by selection paths (view/SelectionPaths.h): the pane's parent path
// (GetParentSelPath) with one index path of the object appended. The path-to-object look-ups
// are the view's; painters only add drawing and hit tests.

#include "view/MainView.h"

#include <boost/noncopyable.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class CLuDocRoot;
class CQuilloDocument;
class CScrolledCanvas;
class ILuObj;
class wxDC;
class wxMenu;
class wxScrolledWindow;
class wxWindow;

class CPainterBase : private boost::noncopyable, public C_MV {
public:
    using Path = NSelection::Path;
    using PathList = NSelection::PathList;
    using ObjSet = NLuCommand::LuObjSet;
    using ObjList = std::vector<std::shared_ptr<ILuObj>>;

    explicit CPainterBase(CMainView* view) : m_view(view) {}
    virtual ~CPainterBase() = default;

    CMainView* GetView() const { return m_view; }
    // Null without a view.
    CQuilloDocument* GetDocument() const;
    std::shared_ptr<CLuDocRoot> Data() const;

    // The object of this pane that the index path addresses below the parent; empty when
    // there is none.
    virtual std::shared_ptr<ILuObj> GetObjAt(const std::shared_ptr<ILuObj>& parent, const Path& path) = 0;
    // Draws the pane on a context the canvas has prepared for its scroll position.
    virtual void OnDraw(wxDC& dc, CScrolledCanvas& canvas) = 0;
    // The pane's selected objects, in pane order for the list.
    virtual void GetSelectedObjects(ObjSet& objects) = 0;
    virtual void GetSelectedObjects(ObjList& objects) = 0;

private:
    CMainView* m_view;
};

class CListPainter : public CPainterBase {
public:
    // Width of a text in pixels, as the drawing context would measure it.
    using TextMeasure = std::function<int(const wxString&)>;

    // The list panes' background (brush and pen).
    static const wxColour& BackgroundColour();
    // Height from a title's top to the bottom edge of its object's rectangle.
    static constexpr int kTitleRise = 14;

    using CPainterBase::CPainterBase;

    // Background, then every object whose rectangle meets the damaged region, last first.
    void OnDraw(wxDC& dc, CScrolledCanvas& canvas) override;
    // The object's background picture for its selected state, its icon centred in the icon
    // area (which is centred in the picture) and its title. Nothing without a parent path.
    virtual void DrawItem(wxDC& dc, int index, const wxRect& rect);
    // Fills the visible part of the pane with the background colour.
    virtual void DrawBackground(wxDC& dc, CScrolledCanvas& canvas);
    // The object's rectangle in logical (scrolled) coordinates, for a pane of that area.
    virtual wxRect GetObjectRect(int index, const wxSize& area) = 0;
    // Whole cells of that width in a row; 1 when the width is 0 or not wider than a cell.
    virtual int GetHorzCount(int width, const wxSize& cell) const;
    virtual wxImage GetBackgroundImage(bool selected, int index) const = 0;
    // The pane's parent path, or none when the pane has no parent now.
    virtual std::optional<PathList> GetParentSelPath() = 0;
    // Shows the pane's context menu at the client point; true.
    virtual bool PopupMenu(wxWindow* window, const wxPoint& client);
    virtual void CreatePopupMenu(wxMenu* menu) = 0;
    virtual int GetObjCount() = 0;
    // 0 library, 1 pages, 2 timeline.
    virtual int GetPaneIndex() const = 0;
    virtual wxString GetTitle(int index) = 0;
    // The object's icon; may be invalid.
    virtual wxImage GetImage(int index) = 0;
    // The path of the object under the logical point (the last one drawn on top wins); the
    // parent path with an empty index path on empty space; none without a parent path.
    virtual std::optional<PathList> ItemFromPoint(const wxPoint& logical, wxScrolledWindow* window);
    // Whether the point lies right of the object's right edge; false for a negative index.
    virtual bool IsLeftFromObject(const wxPoint& logical, int index, wxScrolledWindow* window);
    // The icon area: 48 x 48.
    virtual wxSize GetImageItemSize() const;
    // The pane window's virtual size becomes the world size, and it is repainted.
    virtual void UpdateLayout();
    virtual wxSize GetWorldSize() = 0;
    // Scrolls the window so that the object shows, unless its centre shows already.
    virtual void EnsureVisible(wxWindow* window, int index) = 0;
    // Whether the point is on the pane's add mark (which then has sent its command).
    virtual bool IsClickAddMark(const wxPoint& logical, wxScrolledWindow* window);

    // The hit test on an area of that size (ItemFromPoint with the window's virtual size).
    std::optional<PathList> ItemFromPoint(const wxPoint& logical, const wxSize& area);
    // The pane window of this painter's pane in the view's frame; null without one.
    wxWindow* PaneWindow() const;

    // The title as drawn within the width: unchanged when it fits or has 3 characters or
    // fewer; else the longest ellipsis string that fits (the ellipsis alone when none does).
    static wxString GetStringToDraw(int maxWidth, const TextMeasure& measure, const wxString& text);
    static wxString GetStringToDraw(int maxWidth, wxDC& dc, const wxString& text);
    // The first n - n/3 characters, the ellipsis text, the last n/3 characters.
    static wxString GetEllipsisString(const wxString& text, int n);
    // The title at (x, y) in black over a one-pixel white halo, shortened to the rectangle's
    // width and, when centring, centred in it.
    static void DrawTitle(wxDC& dc, const wxString& text, int x, int y, const wxRect& rect, bool centre);
    // Where a picture's icon goes: centred in the icon area, which is centred in the picture.
    static wxPoint IconPosition(const wxRect& rect, const wxSize& picture, const wxSize& area, const wxSize& icon);
    // The scroll position (in pixels) that brings the rectangle into the visible rectangle;
    // none when the rectangle's centre is visible already.
    static std::optional<wxPoint> ScrollToShow(const wxRect& visible, const wxRect& object);
};

class CFixedListPainter : public CListPainter {
public:
    using CListPainter::CListPainter;

    // The window's width less a vertical scroll bar, and the bottom of the last object's cell.
    wxSize GetWorldSize() override;
    void EnsureVisible(wxWindow* window, int index) override;
    // The object rectangle (80 x 64) and the cell holding it (90 x 90).
    virtual wxSize GetInnerItemSize() const;
    virtual wxSize GetOuterItemSize() const;

    // The world size for a window of that full size and scroll-bar width.
    wxSize WorldSizeFor(const wxSize& window, int scrollBarWidth);
};
