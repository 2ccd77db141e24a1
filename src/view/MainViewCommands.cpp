// The view's command table and the handlers of this file's commands: go home, select all and
// the enabling by what is being edited.

#include "view/MainView.h"

#include "model/owners/LuDocRoot.h"

#include <wx/button.h>
#include <wx/textctrl.h>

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

void CMainView::OnCommandGoBackHome(wxCommandEvent&)
{
    Handled("OnCommandGoBackHome");
    {
        CSelectionUpdater scope(this);
        SingleSelectObject({{0}});
    }
    EnsureVisibleDocument();
}

void CMainView::OnUpdateGoBackHome(wxUpdateUIEvent& event)
{
    Handled("OnUpdateGoBackHome");
    event.Enable(true);
}

void CMainView::OnCommandSelectAll(wxCommandEvent&)
{
    Handled("OnCommandSelectAll");
    CSelectionUpdater scope(this);
    switch (m_lastClickPane) {
    case IMainFrameLink::pane_Library:
        SelectAllPageOwners(true);
        break;
    case IMainFrameLink::pane_Pages:
        SelectAllPages(true);
        break;
    default:
        SelectAllTLItems(true);
        break;
    }
}

void CMainView::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    Handled("OnUpdateSelectAll");
    switch (m_lastClickPane) {
    case IMainFrameLink::pane_Library:
        event.Enable(true);
        break;
    case IMainFrameLink::pane_Pages:
        event.Enable(GetSingleSelectedPageOwner() != nullptr);
        break;
    default:
        event.Enable(GetSingleSelectedPage() != nullptr);
        break;
    }
}

void CMainView::OnUpdateModeDocument(wxUpdateUIEvent& event)
{
    Handled("OnUpdateModeDocument");
    event.Enable(GetEditDocType() == ed_Document);
}

void CMainView::OnUpdateModeClip(wxUpdateUIEvent& event)
{
    Handled("OnUpdateModeClip");
    const int type = GetEditDocType();
    event.Enable(type == ed_MovieClip || type == ed_FlipAnimation);
}

void CMainView::OnUpdateModeDrawingPad(wxUpdateUIEvent& event)
{
    Handled("OnUpdateModeDrawingPad");
    event.Enable(GetEditDocType() == ed_DrawingPad);
}

void CMainView::OnUpdateModeFlipbook(wxUpdateUIEvent& event)
{
    Handled("OnUpdateModeFlipbook");
    event.Enable(GetEditDocType() == ed_FlipAnimation);
}

void CMainView::OnUpdateEnableWhenEditing(wxUpdateUIEvent& event)
{
    Handled("OnUpdateEnableWhenEditing");
    event.Enable(GetEditDocType() != ed_None);
}

void CMainView::OnUpdateEnableWhenEditingNotDrawingPad(wxUpdateUIEvent& event)
{
    Handled("OnUpdateEnableWhenEditingNotDrawingPad");
    const int type = GetEditDocType();
    event.Enable(type != ed_None && type != ed_DrawingPad);
}

