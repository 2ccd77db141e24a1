// The stage's drop target; see MainCanvasDropTarget.h.

#include "app/MainCanvasDropTarget.h"

#include "canvas/MainCanvas.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "panes/LibraryPane.h"
#include "panes/PagePane.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "toolbox/UniqId.h"
#include "view/MainView.h"
#include "widgets/vocabulary/MyFileDataObject.h"

#include <cmath>

namespace S = NLocDependString;

namespace {

constexpr long kCommandPasteItem = cid_nomenu_paste_item;

// Whether a library payload names an entry of the view's own document.
bool IsFromThisDocument(const CMyFileDataObject& data, CMainView& view)
{
    // A library id is only a position in one document's library, so process and document must both
    // match; otherwise the same number could pick an unrelated entry.
    return data.ReceivedPrivateFormat() && data.GetSourceInstance() == luwx::GetUniqId() &&
           data.GetSourceSerial() == CLibraryCanvas::DocumentSerial(view.GetDocument());
}

}  // namespace

// The base class owns the data object and deletes it; the canvas is only borrowed.
CMainCanvasDropTarget::CMainCanvasDropTarget(CMainCanvas* canvas)
    : wxDropTarget(new CMyFileDataObject(CMyFileDataObject::dt_Files)), m_canvas(canvas)
{
    SetDefaultAction(wxDragCopy);
}

CMainCanvasDropTarget::~CMainCanvasDropTarget() = default;

wxDragResult CMainCanvasDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult suggested)
{
    // GetData copies the dragged payload into the data object, so it must succeed before anything
    // is read from it.
    if (!GetData())
        return wxDragNone;
    const auto* data = dynamic_cast<CMyFileDataObject*>(GetDataObject());
    return data ? Drop(*data, x, y, suggested) : wxDragNone;
}

wxDragResult CMainCanvasDropTarget::Drop(const CMyFileDataObject& data, wxCoord x, wxCoord y, wxDragResult suggested)
{
    CMainView* view = m_canvas ? m_canvas->GetView() : nullptr;
    if (!view)
        return wxDragNone;
    const auto page = CPagePainter(view).GetSingleSelected();
    if (!page) {
        view->Prompts().Bell();
        view->Prompts().ShowMessage(view->GetDialogParent(), S::msg_e_you_must_select_page);
        return wxDragNone;
    }
    const wxSize client = m_canvas->GetClientSize();
    // The stage measures from the canvas's centre: in an 800 x 600 canvas, a drop at (500, 200) is
    // passed on as (100, -100).
    const wxRealPoint world = m_canvas->GetWorldPositionFromScreenPosition(static_cast<float>(x - client.x / 2),
                                                                           static_cast<float>(y - client.y / 2));
    // Truncation goes toward zero on both sides of the centre, so 3.7 becomes 3 and -3.7 becomes
    // -3.
    const wxPoint point(static_cast<int>(std::trunc(world.x)), static_cast<int>(std::trunc(world.y)));
    switch (data.GetDataType()) {
    case CMyFileDataObject::dt_Files:
    case CMyFileDataObject::dt_Parts: {
        // An empty list never reaches the view; if the view adds nothing, the drag source is told
        // that nothing was dropped.
        const wxArrayString names = data.GetFilenames();
        if (names.empty() || !view->AddFilesObjectAsItem(page, point, names, data.GetPartsType()))
            return wxDragNone;
        return suggested;
    }
    case CMyFileDataObject::dt_Library: {
        const auto root = view->Data();
        const int id = data.GetLibraryId();
        // The order matters: the root is checked before its count is read, and the origin and
        // range before the id is used. With five entries, ids 0 to 4 pass.
        if (root && IsFromThisDocument(data, *view) && id >= 0 && id < root->GetLibraryItemCount() &&
            view->AddLibraryItem(page, point, id, kCommandPasteItem))
            return suggested;
        view->Prompts().Bell();
        return wxDragNone;
    }
    default:
        view->Prompts().Bell();
        return wxDragNone;
    }
}
