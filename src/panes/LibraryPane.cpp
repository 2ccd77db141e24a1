// The library pane; see LibraryPane.h.

#include "panes/LibraryPane.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "document/QuilloDocument.h"
#include "model/items/LuSelectableObject.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/UniqId.h"
#include "widgets/vocabulary/MenuCreator.h"
#include "widgets/vocabulary/MyFileDataObject.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <wx/dnd.h>
#include <wx/docview.h>
#include <wx/settings.h>

namespace S = NLocDependString;

namespace {

constexpr int kCommandNewLibrary = cid_library_new;

}  // namespace

// --- CLibraryPainter ---

std::shared_ptr<ILuObj> CLibraryPainter::GetObjAt(const std::shared_ptr<ILuObj>&, const Path& path)
{
    return NSelection::LibraryObjAt(Data(), path);
}

std::shared_ptr<ILuObj> CLibraryPainter::GetObjAt(int index) const
{
    return index < 0 ? nullptr : NSelection::LibraryObjAt(Data(), Path{index});
}

void CLibraryPainter::OnDraw(wxDC& dc, CScrolledCanvas& canvas)
{
    CFixedListPainter::OnDraw(dc, canvas);
    DrawAddmarkIfDamaged(dc, canvas);
}

wxRect CLibraryPainter::GetObjectRect(int index, const wxSize& area)
{
    if (index < 0)
        return wxRect(0, 0, 0, 0);
    if (index == 0)
        return wxRect(5, 3, 210, 53);  // 210 x 53 centred in the 220 x 60 banner cell
    // As many columns as whole cells fit (one at least), so that every column lies inside the
    // pane and it never scrolls sideways.
    const int columns = std::max(1, GetHorzCount(area.x, GetOuterItemSize()));
    const int j = index - 1;
    return wxRect(100 * (j % columns) + 5, 100 * (j / columns) + 68, 90, 84);
}

wxImage CLibraryPainter::GetBackgroundImage(bool selected, int index) const
{
    namespace P = NPngFileResource;
    if (index == 0)
        return selected ? P::GetPngDocSelected() : P::GetPngDocNormal();
    if (const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(GetObjAt(index))) {
        if (pad->IsDrawingPad())
            return selected ? P::GetPngdrawingPadSelected() : P::GetPngdrawingPadNormal();
        return selected ? P::GetPngflipBookSelected() : P::GetPngflipBookNormal();
    }
    return selected ? P::GetPngMovieClipSelected() : P::GetPngMovieClipNormal();
}

std::optional<CPainterBase::PathList> CLibraryPainter::GetParentSelPath()
{
    return PathList{};
}

void CLibraryPainter::CreatePopupMenu(wxMenu* menu)
{
    NMenuCreator::LibraryCanvas(menu);
}

int CLibraryPainter::GetObjCount()
{
    const auto root = Data();
    return root ? NSelection::LibraryEntryCount(*root) : 0;
}

wxString CLibraryPainter::GetTitle(int index)
{
    if (index == 0)
        return S::rs_document;
    const auto* named = dynamic_cast<const ILuSelectableObject*>(GetObjAt(index).get());
    return named ? named->GetTitle(index - 1) : wxString(S::rs_unnamed);
}

wxImage CLibraryPainter::GetImage(int index)
{
    const auto symbol = std::dynamic_pointer_cast<CLuLibrarySymbol>(index > 0 ? GetObjAt(index) : nullptr);
    const auto page = symbol ? symbol->GetPageAt(0) : nullptr;
    if (!page || !GetView())
        return wxImage();
    const auto size = symbol->GetSize();
    const wxImage* icon =
        GetView()->GetIconCache(symbol, page, wxSize(size.width(), size.height()), GetImageItemSize(), true);
    return icon && icon->IsOk() ? icon->Copy() : wxImage();
}

bool CLibraryPainter::IsClickAddMark(const wxPoint& logical, wxScrolledWindow* window)
{
    return ClickOnAddmark(logical, window, kCommandNewLibrary);
}

std::shared_ptr<ILuObj> CLibraryPainter::GetSingleSelected() const
{
    if (!GetView())
        return nullptr;
    const Path* only = NSelection::OnlyKey(GetView()->GetSelectionMap());
    return only && !only->empty() && only->front() >= 0 ? GetObjAt(only->front()) : nullptr;
}

// --- CLibraryCanvas ---

CLibraryCanvas* CLibraryCanvas::New(wxWindow* parent, wxWindowID id)
{
    auto* canvas = new CLibraryCanvas(parent, id);
    canvas->SetScrollbars(50, 50, 1, 1, 0, 0);
    // Tall enough for the document's banner and one row of entries with the names under them,
    // however low the window: the world of that one row (the entry and its cell's margin below).
    canvas->SetMinSize(wxSize(-1, 68 + 84 + (100 - 84)));
    return canvas;
}

CLibraryCanvas::CLibraryCanvas(wxWindow* parent, wxWindowID id) : CListCanvas(parent, id, DefaultSize(), DefaultStyle())
{
}

std::unique_ptr<CListPainter> CLibraryCanvas::Painter(CMainView* view)
{
    return std::make_unique<CLibraryPainter>(view);
}

std::optional<bool> CLibraryCanvas::OnLeftDownEvent(wxMouseEvent&, const wxPoint& logical)
{
    m_pressAt = logical;
    return std::nullopt;
}

std::optional<bool> CLibraryCanvas::OnDragEvent(wxMouseEvent& event, const wxPoint& logical)
{
    if (!event.LeftIsDown() || !m_pressAt)
        return std::nullopt;
    const int thresholdX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X, this));
    const int thresholdY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this));
    if (std::abs(logical.x - m_pressAt->x) < thresholdX && std::abs(logical.y - m_pressAt->y) < thresholdY)
        return std::nullopt;
    // The entry under the press, not under the pointer now.
    const wxPoint pressAt = *m_pressAt;
    m_pressAt.reset();
    const auto path = Painter(GetView())->ItemFromPoint(pressAt, this);
    if (!path)
        return false;
    if (path->size() == 1 && !path->front().empty() && path->front().front() > 0) {
        const auto data = NewDragData(static_cast<wxDocument*>(GetDocument()), path->front().front() - 1);
        wxDropSource source(*data, this);
        source.DoDragDrop(wxDrag_CopyOnly);
    }
    return std::nullopt;
}

std::unique_ptr<CMyFileDataObject> CLibraryCanvas::NewDragData(const wxDocument* document, int libraryId)
{
    auto data = std::make_unique<CMyFileDataObject>(CMyFileDataObject::dt_Library);
    data->SetLibraryId(libraryId).SetSource(luwx::GetUniqId(), DocumentSerial(document));
    return data;
}

uint32_t CLibraryCanvas::DocumentSerial(const wxDocument* document)
{
    // Keyed by address: two open documents never share one, and a drag (modal) never outlives
    // its source document.
    static std::map<const wxDocument*, uint32_t> serials;
    static uint32_t next = 1;
    if (!document)
        return 0;
    const auto [entry, added] = serials.emplace(document, next);
    if (added)
        ++next;
    return entry->second;
}
