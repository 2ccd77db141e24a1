// The painters shared by the list panes; see PanePainters.h.

#include "panes/PanePainters.h"

#include "canvas/CanvasBase.h"
#include "composer/PageImage.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "widgets/DCSaver.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/region.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

namespace S = NLocDependString;

namespace {

// Draws the objects of a list pane, finds the object under a point, and works out scroll sizes and
// positions. All of this rests on GetObjectRect, which gives each index a rectangle in logical
// coordinates, so drawing, hit tests and scrolling agree as long as they pass the same area. The
// add mark uses the rectangle at index GetObjCount, one past the last object. An object's path is
// the parent's selection path with the index appended; without a parent path no object is drawn or
// hit.
void SavePenAndBrush(luwx::CDCSaver& saver)
{
    saver.add<wxPen>([](const wxDC& dc) { return dc.GetPen(); }, [](wxDC& dc, const wxPen& pen) { dc.SetPen(pen); });
    saver.add<wxBrush>([](const wxDC& dc) { return dc.GetBrush(); },
                       [](wxDC& dc, const wxBrush& brush) { dc.SetBrush(brush); });
    saver.Save();
}

// Each pair tells the saver how to read an attribute and how to put it back. Save comes last, once
// both pairs are registered.
void SaveFontAndColour(luwx::CDCSaver& saver)
{
    saver.add<wxFont>([](const wxDC& dc) { return dc.GetFont(); },
                      [](wxDC& dc, const wxFont& font) { dc.SetFont(font); });
    saver.add<wxColour>([](const wxDC& dc) { return dc.GetTextForeground(); },
                        [](wxDC& dc, const wxColour& colour) { dc.SetTextForeground(colour); });
    saver.Save();
}

}  // namespace

// --- CPainterBase ---

CQuilloDocument* CPainterBase::GetDocument() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

std::shared_ptr<CLuDocRoot> CPainterBase::Data() const
{
    return m_view ? m_view->Data() : nullptr;
}

// --- CListPainter ---

const wxColour& CListPainter::BackgroundColour()
{
    static const wxColour colour(228, 236, 246, 255);
    return colour;
}

// The update region comes in client coordinates, while object rectangles are logical. With the
// view scrolled by 100 pixels, a damaged strip at x 0 to 49 becomes 100 to 149.
wxRegion CListPainter::DamagedRegion(CScrolledCanvas& canvas)
{
    wxRegion damaged = canvas.GetUpdateRegion();
    const wxPoint start = canvas.GetViewStartByPixel();
    damaged.Offset(start.x, start.y);
    return damaged;
}

void CListPainter::OnDraw(wxDC& dc, CScrolledCanvas& canvas)
{
    const wxSize area = canvas.GetVirtualSize();
    const wxRegion damaged = DamagedRegion(canvas);
    DrawBackground(dc, canvas);
    // The model does not change while the icons are drawn: pages that name one background
    // have it composed once.
    const NImageBuilder::CSharedBackgrounds sharedBackgrounds;
    for (int i = GetObjCount() - 1; i >= 0; --i) {
        const wxRect rect = GetObjectRect(i, area);
        // Objects outside the damage are skipped, which saves fetching their pictures and icons.
        if (damaged.Contains(rect) != wxOutRegion)
            DrawItem(dc, i, rect);
    }
}

void CListPainter::DrawItem(wxDC& dc, int index, const wxRect& rect)
{
    const std::optional<PathList> parent = GetParentSelPath();
    if (!parent)
        return;
    luwx::CDCSaver saver(dc);
    SavePenAndBrush(saver);
    PathList path = *parent;
    // The index becomes a path part of its own, the same form that ItemFromPoint builds, so a
    // clicked object and a drawn one compare equal.
    path.push_back(Path{index});
    const bool selected = GetView() && GetView()->IsObjectSelected(path);
    const wxImage picture = GetBackgroundImage(selected, index);
    if (picture.IsOk())
        dc.DrawBitmap(wxBitmap(picture), rect.GetTopLeft(), false);
    const wxImage icon = GetImage(index);
    if (icon.IsOk()) {
        const wxSize pictureSize = picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
        dc.DrawBitmap(wxBitmap(icon), IconPosition(rect, pictureSize, GetImageItemSize(), icon.GetSize()), true);
    }
    DrawTitle(dc, GetTitle(index), rect.x, rect.y + rect.height - kTitleRise, rect, true);
}

// Only the visible part is filled: the rectangle starts at the scroll position and has the client
// size. The pen has the brush's colour so that no border line shows.
void CListPainter::DrawBackground(wxDC& dc, CScrolledCanvas& canvas)
{
    luwx::CDCSaver saver(dc);
    SavePenAndBrush(saver);
    dc.SetBrush(wxBrush(BackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(BackgroundColour(), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(wxRect(canvas.GetViewStartByPixel(), canvas.GetClientSize()));
}

int CListPainter::GetHorzCount(int width, const wxSize& cell) const
{
    // A width of 300 and cells of 90 give 3 columns. A width of 0, or one no larger than a cell,
    // still gives 1.
    return width != 0 && cell.x < width ? width / cell.x : 1;
}

bool CListPainter::PopupMenu(wxWindow* window, const wxPoint& client)
{
    wxMenu menu;
    CreatePopupMenu(&menu);
    // The menu may live on the stack because the window's PopupMenu returns only after the menu
    // has closed.
    if (window)
        window->PopupMenu(&menu, client);
    return true;
}

std::optional<CPainterBase::PathList> CListPainter::ItemFromPoint(const wxPoint& logical, wxScrolledWindow* window)
{
    return ItemFromPoint(logical, window ? window->GetVirtualSize() : wxSize(0, 0));
}

// There are three outcomes: none without a parent path, the path with an index over an object, and
// the path with an empty last part over free space. Callers must check that last part before they
// read an index from it.
std::optional<CPainterBase::PathList> CListPainter::ItemFromPoint(const wxPoint& logical, const wxSize& area)
{
    std::optional<PathList> path = GetParentSelPath();
    if (!path)
        return std::nullopt;
    for (int i = GetObjCount() - 1; i >= 0; --i)
        if (GetObjectRect(i, area).Contains(logical)) {
            path->push_back(Path{i});
            return path;
        }
    path->push_back(Path{});
    return path;
}

// True when the object lies left of the point, that is, the point is past the object's right edge.
// The height is not looked at. For x 370 and width 80, 449 is still on the object and 450 is past
// it.
bool CListPainter::IsLeftFromObject(const wxPoint& logical, int index, wxScrolledWindow* window)
{
    if (index < 0)
        return false;
    const wxRect rect = GetObjectRect(index, window ? window->GetVirtualSize() : wxSize(0, 0));
    return logical.x > rect.x + rect.width - 1;
}

wxSize CListPainter::GetImageItemSize() const
{
    return wxSize(48, 48);
}

wxWindow* CListPainter::PaneWindow() const
{
    IMainFrameLink* frame = GetView() ? GetView()->GetMainFrame() : nullptr;
    return frame ? frame->GetPaneWindow(GetPaneIndex()) : nullptr;
}

void CListPainter::UpdateLayout()
{
    if (wxWindow* window = PaneWindow()) {
        // The virtual size is set first, so that the repaint already uses the new layout.
        window->SetVirtualSize(GetWorldSize());
        window->Refresh(true);
    }
}

bool CListPainter::IsClickAddMark(const wxPoint&, wxScrolledWindow*)
{
    return false;
}

// Keeps n characters, a third of them, rounded down, from the end. For n = 7, "Landscape" becomes
// "Lands", the padding and "pe".
wxString CListPainter::GetEllipsisString(const wxString& text, int n)
{
    const int back = n / 3;
    const int front = n - back;
    return text.Left(front) + wxString(S::rs_long_name_padding) + text.Right(back);
}

wxString CListPainter::GetStringToDraw(int maxWidth, const TextMeasure& measure, const wxString& text)
{
    const int length = static_cast<int>(text.length());
    if (length <= 3 || measure(text) <= maxWidth)
        return text;
    // Tries ever longer forms and returns the last one before the first that is too wide. If even
    // one character with the padding does not fit, the result is the padding alone, whatever its
    // width. Texts of up to three characters are never shortened.
    for (int n = 1; n < length; ++n)
        if (measure(GetEllipsisString(text, n)) > maxWidth)
            return GetEllipsisString(text, n - 1);
    return text;
}

wxString CListPainter::GetStringToDraw(int maxWidth, wxDC& dc, const wxString& text)
{
    return GetStringToDraw(
        maxWidth, [&dc](const wxString& s) { return dc.GetTextExtent(s).x; }, text);
}

void CListPainter::DrawTitle(wxDC& dc, const wxString& text, int x, int y, const wxRect& rect, bool centre)
{
    luwx::CDCSaver saver(dc);
    SaveFontAndColour(saver);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(wxColour(255, 255, 255, 255));
    // Shortening comes before centring, as the offset depends on the width of the text really
    // drawn.
    const wxString shown = GetStringToDraw(rect.width, dc, text);
    if (centre)
        x += (rect.width - dc.GetTextExtent(shown).x) / 2;
    // Eight white copies, each shifted by one pixel, form an outline that keeps the title readable
    // on any picture. The black text must come last, or they would cover it.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (i || j)
                dc.DrawText(shown, x + i, y + j);
    dc.SetTextForeground(wxColour(0, 0, 0, 255));
    dc.DrawText(shown, x, y);
}

// Centres the icon area in the picture and the icon in that area. For a rectangle at (10, 13), a
// picture of 80 x 64, an area of 48 x 48 and an icon of 48 x 30, x is 10 + 16 + 0 = 26 and y is 13
// + 8 + 9 = 30.
wxPoint CListPainter::IconPosition(const wxRect& rect, const wxSize& picture, const wxSize& area, const wxSize& icon)
{
    return wxPoint(rect.x + (picture.x - area.x) / 2 + (area.x - icon.x) / 2,
                   rect.y + (picture.y - area.y) / 2 + (area.y - icon.y) / 2);
}

std::optional<wxPoint> CListPainter::ScrollToShow(const wxRect& visible, const wxRect& object)
{
    if (visible.Contains(object.x + object.width / 2, object.y + object.height / 2))
        return std::nullopt;
    // Moves the view by the least amount in one direction. A view of 0 to 199 and an object of 190
    // to 269 give 70, which brings the object's end to the view's end. The end is tested first, so
    // an object that sticks out on both sides is aligned at its end.
    const auto shift = [](int vStart, int vLength, int rStart, int rLength) {
        const int vEnd = vStart + vLength - 1, rEnd = rStart + rLength - 1;
        if (vEnd < rEnd)
            return rEnd - vEnd;
        if (rStart < vStart)
            return rStart - vStart;
        return 0;
    };
    return wxPoint(visible.x + shift(visible.x, visible.width, object.x, object.width),
                   visible.y + shift(visible.y, visible.height, object.y, object.height));
}

// --- CFixedListPainter ---

void CFixedListPainter::GetSelectedObjects(ObjSet& objects)
{
    ObjList list;
    GetSelectedObjects(list);
    // The set drops duplicates that the list may hold.
    objects.insert(list.begin(), list.end());
}

void CFixedListPainter::GetSelectedObjects(ObjList& objects)
{
    if (GetView())
        GetView()->GetActiveObj(GetPaneIndex(), &objects);
}

wxSize CFixedListPainter::GetInnerItemSize() const
{
    return wxSize(80, 64);
}

wxSize CFixedListPainter::GetOuterItemSize() const
{
    return wxSize(90, 90);
}

wxSize CFixedListPainter::GetWorldSize()
{
    wxWindow* window = PaneWindow();
    if (!window)
        return wxSize(1, 1);
    // The full window size less the bar's width does not change when the bar appears or goes, so
    // the layout does not jump between two widths.
    return WorldSizeFor(window->GetSize(), wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window));
}

wxSize CFixedListPainter::WorldSizeFor(const wxSize& window, int scrollBarWidth)
{
    const int width = window.x - scrollBarWidth;
    const wxRect last = GetObjectRect(GetObjCount() - 1, wxSize(width, window.y));
    // The outer height less the inner one, 90 - 64 = 26, leaves room for the last row's title. A
    // last rectangle at y 103 gives 103 + 64 + 26 - 1 = 192.
    return wxSize(std::max(width, last.x + last.width - 1),
                  last.y + last.height + (GetOuterItemSize().y - GetInnerItemSize().y) - 1);
}

void CFixedListPainter::EnsureVisible(wxWindow* window, int index)
{
    auto* canvas = dynamic_cast<CScrolledCanvas*>(window);
    if (!canvas)
        return;
    const wxRect visible(canvas->GetViewStartByPixel(), canvas->GetSize());
    const std::optional<wxPoint> to = ScrollToShow(visible, GetObjectRect(index, canvas->GetVirtualSize()));
    if (!to)
        return;
    int unitX = 0, unitY = 0;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    // A unit of 0 means that the direction does not scroll, and the division below would fail.
    if (unitX == 0 || unitY == 0)
        return;
    // Scroll takes units, not pixels, and the division rounds down: 70 pixels with a unit of 50
    // scroll to unit 1. Negative positions become 0.
    canvas->Scroll(std::max(0, to->x) / unitX, std::max(0, to->y) / unitY);
}

wxImage CFixedListPainter::GetAddmarkImage()
{
    return NPngFileResource::GetPngAddmark();
}

void CFixedListPainter::DrawItemAddmark(wxDC& dc, const wxRect& rect)
{
    const wxImage picture = GetAddmarkImage();
    if (picture.IsOk())
        dc.DrawBitmap(wxBitmap(picture), rect.GetTopLeft(), false);
}

void CFixedListPainter::DrawAddmarkIfDamaged(wxDC& dc, CScrolledCanvas& canvas)
{
    const wxRect rect = GetObjectRect(GetObjCount(), canvas.GetVirtualSize());
    if (DamagedRegion(canvas).Contains(rect) != wxOutRegion)
        DrawItemAddmark(dc, rect);
}

bool CFixedListPainter::ClickOnAddmark(const wxPoint& logical, wxScrolledWindow* window, int commandId)
{
    if (!window || !GetObjectRect(GetObjCount(), window->GetVirtualSize()).Contains(logical))
        return false;
    // The click is sent as a menu command, so the handler of the menu entry with this id serves
    // both. ProcessEvent runs it before returning, and the click counts as handled even if no
    // handler took the command.
    wxCommandEvent command(wxEVT_MENU, commandId);
    command.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(command);
    return true;
}
