// The page commands of the view: a new page in the selected page owner, and moving the
// selected page one place forward or back.

#include "view/MainView.h"

#include "commands/PageCommands.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"

void CMainView::OnUpdatePageNew(wxUpdateUIEvent& event)
{
    event.Enable(GetSingleSelectedPageOwner() != nullptr);
}

void CMainView::OnCommandPageNew(wxCommandEvent&)
{
    const auto owner = GetSingleSelectedPageOwner();
    if (!owner)
        return;
    Submit(new NLuCommand::CNewPage(GetDocument(), owner));
    EnsureVisibleLastPage();
    // The onion skin of a drawing pad or flip animation shows the page before.
    if (std::dynamic_pointer_cast<CLuDrawingPad>(owner))
        if (IEditCanvas* canvas = GetMainCanvas())
            canvas->CallDrawCanvasImage();
}

bool CMainView::CanMoveSelectedPage(int delta) const
{
    const auto owner = GetSingleSelectedPageOwner();
    const NSelection::PageMap* pages = GetSelection_PageOwner();
    if (!owner || !pages || pages->size() != 1 || pages->begin()->first.empty())
        return false;
    const int target = pages->begin()->first.front() + delta;
    return target >= 0 && target < owner->GetPageCount();
}

void CMainView::MovePage(int from, int to, long commandId)
{
    const auto owner = GetSingleSelectedPageOwner();
    if (owner && owner->GetPageAt(from) && owner->GetPageAt(to))
        Submit(new NLuCommand::CMovePage(GetDocument(), owner, from, to, commandId));
}

void CMainView::OnUpdatePageMove(wxUpdateUIEvent& event)
{
    event.Enable(CanMoveSelectedPage(PageMoveFromCommandId(event.GetId())));
}

void CMainView::OnCommandPageMove(wxCommandEvent& event)
{
    const NSelection::PageMap* pages = GetSelection_PageOwner();
    if (!pages || pages->size() != 1 || pages->begin()->first.empty()) {
        Prompts().Bell();
        return;
    }
    const int from = pages->begin()->first.front();
    MovePage(from, from + PageMoveFromCommandId(event.GetId()), event.GetId());
}
