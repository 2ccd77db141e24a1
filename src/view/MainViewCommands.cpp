// The view's command table and the handlers of this file's commands: go home, select all and
// the enabling by what is being edited.

#include "view/MainView.h"

#include "model/owners/LuDocRoot.h"

#include <optional>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

// The QV_ROW kind word selects one of these macros. BUTTON, TEXT and TIMER give the toolkit only
// the first id and drop last, while TryBefore tests the whole range for every kind. Rows of those
// three kinds therefore need last equal to first, or a name would be recorded for an id the
// toolkit's table does not serve.
#define QV_EVT_MENU(first, last, handler) EVT_MENU_RANGE(first, last, CMainView::handler)
#define QV_EVT_UPDATE(first, last, handler) EVT_UPDATE_UI_RANGE(first, last, CMainView::handler)
#define QV_EVT_BUTTON(first, last, handler) EVT_BUTTON(first, CMainView::handler)
#define QV_EVT_TEXT(first, last, handler) EVT_TEXT_ENTER(first, CMainView::handler)
#define QV_EVT_TIMER(first, last, handler) EVT_TIMER(first, CMainView::handler)

wxBEGIN_EVENT_TABLE(CMainView, wxView)
#define QV_ROW(kind, first, last, handler) QV_EVT_##kind(first, last, handler)
#include "view/MainViewCommandTable.inc"
#undef QV_ROW
wxEND_EVENT_TABLE()

namespace {

// The command table as data: the row the toolkit's table runs for an event is the first whose
// kind and id range match it, and its handler's name is what the view records.
enum class ERowKind { MENU, UPDATE, BUTTON, TEXT, TIMER };

struct SCommandRow {
    ERowKind kind;
    int first, last;
    const char* handler;
};

// Including the same rows again keeps this array in the order of the event table, which the
// first-match search relies on. The # operator turns the handler's name into text.
const SCommandRow kCommandRows[] = {
#define QV_ROW(kind, first, last, handler) {ERowKind::kind, first, last, #handler},
#include "view/MainViewCommandTable.inc"
#undef QV_ROW
};

// The wxEVT_ values are set up at run time, so they cannot be case labels. An event of another
// type yields nullopt and skips the row search.
std::optional<ERowKind> RowKindOf(wxEventType type)
{
    if (type == wxEVT_MENU)
        return ERowKind::MENU;
    if (type == wxEVT_UPDATE_UI)
        return ERowKind::UPDATE;
    if (type == wxEVT_BUTTON)
        return ERowKind::BUTTON;
    if (type == wxEVT_TEXT_ENTER)
        return ERowKind::TEXT;
    if (type == wxEVT_TIMER)
        return ERowKind::TIMER;
    return std::nullopt;
}

}  // namespace

// Runs ahead of the view's own event table, so the name is recorded before the handler starts. The
// base class's result is returned unchanged, so recording does not affect dispatch.
bool CMainView::TryBefore(wxEvent& event)
{
    if (const std::optional<ERowKind> kind = RowKindOf(event.GetEventType())) {
        const int id = event.GetId();
        for (const SCommandRow& row : kCommandRows) {
            // Both ends count as inside, as in the toolkit's range macros.
            if (row.kind == *kind && id >= row.first && id <= row.last) {
                Handled(row.handler);
                break;
            }
        }
    }
    return wxView::TryBefore(event);
}

void CMainView::OnCommandGoBackHome(wxCommandEvent&)
{
    {
        // The inner braces destroy the updater before EnsureVisibleDocument runs, so the selection
        // change is closed by then.
        CSelectionUpdater scope(this);
        SingleSelectObject({{0}});
    }
    EnsureVisibleDocument();
}

void CMainView::OnUpdateGoBackHome(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandSelectAll(wxCommandEvent&)
{
    CSelectionUpdater scope(this);
    // The pane clicked last decides what "all" means; any pane other than these two falls to the
    // timeline items.
    switch (m_lastClickPane) {
    case NImageBuilder::IViewStatus::pane_Library:
        SelectAllPageOwners(true);
        break;
    case NImageBuilder::IViewStatus::pane_Pages:
        SelectAllPages(true);
        break;
    default:
        SelectAllTLItems(true);
        break;
    }
}

void CMainView::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    // The cases must match those in OnCommandSelectAll: pages need one selected owner, and
    // timeline items need one selected page.
    switch (m_lastClickPane) {
    case NImageBuilder::IViewStatus::pane_Library:
        event.Enable(true);
        break;
    case NImageBuilder::IViewStatus::pane_Pages:
        event.Enable(GetSingleSelectedPageOwner() != nullptr);
        break;
    default:
        event.Enable(GetSingleSelectedPage() != nullptr);
        break;
    }
}

void CMainView::OnUpdateModeDocument(wxUpdateUIEvent& event)
{
    event.Enable(GetEditDocType() == ed_Document);
}

void CMainView::OnUpdateModeClip(wxUpdateUIEvent& event)
{
    // A flip animation counts as a clip here and also enables OnUpdateModeFlipbook; a drawing pad
    // does neither.
    const int type = GetEditDocType();
    event.Enable(type == ed_MovieClip || type == ed_FlipAnimation);
}

void CMainView::OnUpdateModeDrawingPad(wxUpdateUIEvent& event)
{
    event.Enable(GetEditDocType() == ed_DrawingPad);
}

void CMainView::OnUpdateModeFlipbook(wxUpdateUIEvent& event)
{
    event.Enable(GetEditDocType() == ed_FlipAnimation);
}

void CMainView::OnUpdateEnableWhenEditing(wxUpdateUIEvent& event)
{
    event.Enable(GetEditDocType() != ed_None);
}

void CMainView::OnUpdateEnableWhenEditingNotDrawingPad(wxUpdateUIEvent& event)
{
    const int type = GetEditDocType();
    event.Enable(type != ed_None && type != ed_DrawingPad);
}
