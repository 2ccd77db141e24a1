// The main view's life cycle, accessors, statuses and update hints.

#include "view/MainView.h"

#include "commands/CommandBase.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawingTools.h"
#include "widgets/vocabulary/ToolResourceCache.h"

#include <wx/window.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMainView, wxView);

// The defaults apply until a value is stored: a boolean status reads true unless it is one of the
// three named here, and the drawing tool reads as the selection tool.
CMainView::CStatus::CStatus()
    : bools([](int id) { return !(id == id_ShowGrid || id == id_DrawRepeat || id == id_SnapToGrid); }),
      longs([](int id) -> long { return id == id_DrawTool ? cid_tool_select_object : 0; })
{
}

CMainView::CMainView()
    : m_timer(this, id_PlaybackTimer), m_status(std::make_unique<CStatus>()), m_prompts(&DefaultViewPrompts())
{
}

CMainView::~CMainView() = default;

bool CMainView::OnCreate(wxDocument* doc, long /*flags*/)
{
    SetDocument(doc);
    m_selection.clear();
    // Indexing creates the entries: owner path {0}, the document, holding page path {0} with no
    // items selected.
    m_selection[{0}][{0}];
    m_lastClickPane = 0;
    Activate(true);
    return true;
}

bool CMainView::OnClose(bool deleteWindow)
{
    wxDocument* doc = GetDocument();
    // Close is asked only when this is the last view, and before anything is detached, so a
    // refusal leaves the view and its frame working.
    if (doc && doc->GetViews().GetCount() == 1 && !doc->Close())
        return false;
    // The frame is kept in a local because SetFrame(nullptr) below makes the view forget it.
    // DetachView has to come before that call too, since GetMainFrame finds the link through
    // GetFrame.
    wxWindow* frame = GetFrame();
    if (IMainFrameLink* link = GetMainFrame())
        link->DetachView();
    SetFrame(nullptr);
    Activate(false);
    if (deleteWindow && frame)
        frame->Destroy();
    return true;
}

CQuilloDocument* CMainView::GetDocument() const
{
    return dynamic_cast<CQuilloDocument*>(wxView::GetDocument());
}

std::shared_ptr<CLuDocRoot> CMainView::Data() const
{
    const CQuilloDocument* doc = GetDocument();
    return doc ? doc->GetDocRoot() : nullptr;
}

IMainFrameLink* CMainView::GetMainFrame() const
{
    // Null both without a frame and with a frame that does not implement the link; the accessors
    // below pass that on as null or a neutral value.
    return dynamic_cast<IMainFrameLink*>(GetFrame());
}

IEditCanvas* CMainView::GetMainCanvas() const
{
    IMainFrameLink* frame = GetMainFrame();
    return frame ? frame->GetEditCanvas() : nullptr;
}

wxWindow* CMainView::GetTLItemCanvas() const
{
    IMainFrameLink* frame = GetMainFrame();
    return frame ? frame->GetPaneWindow(NImageBuilder::IViewStatus::pane_Timeline) : nullptr;
}

IDrawTool* CMainView::GetDrawTool() const
{
    IMainFrameLink* frame = GetMainFrame();
    return frame ? frame->GetDrawTool() : nullptr;
}

double CMainView::GetCanvasScreenScale() const
{
    const IEditCanvas* canvas = GetMainCanvas();
    return canvas ? canvas->GetScreenScale() : 1.0;
}

wxWindow* CMainView::DocumentWindow() const
{
    IMainFrameLink* frame = GetMainFrame();
    return frame ? frame->GetDocumentWindow() : nullptr;
}

// The caller gives up the command in every case. Without a document nobody else would take it, so
// it is deleted here. A refusal without text answers false silently.
bool CMainView::Submit(wxCommand* command)
{
    CQuilloDocument* doc = GetDocument();
    if (!doc) {
        delete command;
        return false;
    }
    wxString refusal;
    if (doc->SubmitCommand(command, &refusal))
        return true;
    if (!refusal.empty()) {
        Prompts().Bell();
        Prompts().ShowMessage(GetDialogParent(), refusal);
    }
    return false;
}

std::optional<wxString> CMainView::SubmitOrRefusal(wxCommand* command)
{
    CQuilloDocument* doc = GetDocument();
    if (!doc) {
        delete command;
        return std::nullopt;
    }
    wxString refusal;
    // An empty refusal gives the same answer as success, and so does a missing document above. A
    // caller that must know whether the command was accepted needs Submit instead.
    if (doc->SubmitCommand(command, &refusal) || refusal.empty())
        return std::nullopt;
    return refusal;
}

bool CMainView::SubmitFromDialog(wxCommand* command, wxWindow& dialog)
{
    // No refusal text means true, so the dialog may close even when the command was dropped
    // silently or there was no document.
    const auto refusal = SubmitOrRefusal(command);
    if (!refusal)
        return true;
    Prompts().Bell();
    Prompts().ShowMessage(&dialog, *refusal);
    return false;
}

bool CMainView::SetLongStatus(int id, long value)
{
    // Setting the value already held answers false and leaves the cursor alone.
    if (!m_status->longs.Set(id, value))
        return false;
    if (id != id_DrawTool)
        return true;
    // The status is stored by now, so the answer is true even when there is no canvas to show the
    // cursor on.
    IEditCanvas* canvas = GetMainCanvas();
    if (!canvas)
        return true;
    // A tool id without a row shows the drawing cursor.
    const NDrawingTools::SDrawingTool* tool = NDrawingTools::Find(value);
    const NDrawingTools::SCursor cursor = tool ? tool->cursor : NDrawingTools::kDrawCursor;
    // A negative picture number stands for the standard arrow; other numbers are loaded with their
    // hot spot from the cache.
    if (cursor.picture < 0)
        canvas->SetToolCursor(*wxSTANDARD_CURSOR);
    else
        canvas->SetToolCursor(CToolResourceCache::Get().PictureCursor(cursor.picture, cursor.hotX, cursor.hotY));
    return true;
}

int CMainView::GetEditDocType() const
{
    const auto owner = GetSingleSelectedPageOwner();
    if (!owner)
        return ed_None;
    // The document is itself a page owner, so it is told apart by identity before the class of the
    // owner is looked at. What is neither document nor pad counts as a movie clip.
    if (owner == Data())
        return ed_Document;
    if (const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(owner))
        return pad->IsDrawingPad() ? ed_DrawingPad : ed_FlipAnimation;
    return ed_MovieClip;
}

void CMainView::SetDocType()
{
    IMainFrameLink* frame = GetMainFrame();
    IPropertyPanel* panel = frame ? frame->GetPropertyPanel() : nullptr;
    if (!panel)
        return;
    // The owner asked about is the one the panel is about to show the objects for (the owner
    // of the last-clicked pane's objects), not the one it showed before: a page clicked just
    // after its flip animation was opened from the library gets its kind at once.
    std::vector<std::shared_ptr<ILuObj>> objects;
    // GetActiveObj answers the owner and fills the list in the same call, so the two belong to the
    // same pane.
    const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(GetActiveObj(&objects));
    if (!pad)
        return;
    // Only the first selected page gets the kind, and it is written straight to the model, without
    // a command and so without an undo step.
    if (const auto page = objects.empty() ? nullptr : std::dynamic_pointer_cast<CLuPage>(objects.front()))
        page->SetPageKind(pad->IsDrawingPad() ? CLuPage::pk_DrawingPad : CLuPage::pk_FlipAnimation);
}

// ---------------------------------------------------------------------------------------------
// Update hints

void CMainView::OnUpdate(wxView* /*sender*/, wxObject* hint)
{
    // The property pane is discarded for every kind of hint; the handlers that need it build it
    // again later.
    DiscardPropertyPane();
    // The selection scope passes itself as the hint, so its comparison with the earlier selection
    // can be asked here while it still exists.
    if (auto* updater = dynamic_cast<CSelectionUpdater*>(hint)) {
        OnSelectionChanged(*updater);
    } else if (dynamic_cast<NLuCommand::CWhatWasDone*>(hint)) {
        OnWhatWasDone(hint);
    } else if (dynamic_cast<CFrameCreationUpdater*>(hint)) {
        // Panes 0 to 2 are all refreshed. This hint differs from the empty one below in that the
        // canvases are also fitted.
        for (int pane = 0; pane < 3; ++pane)
            SafeRefreshSelectorWnd(pane, true);
        RebuildCanvasesForItems(true);
    } else if (!hint) {
        for (int pane = 0; pane < 3; ++pane)
            SafeRefreshSelectorWnd(pane, true);
        RebuildCanvasesForItems(false);
    } else {
        for (int pane = 0; pane < 3; ++pane)
            SafeRefreshSelectorWnd(pane, true);
        RefreshDocumentWindow();
        RebuildCanvasesForItems(false);
    }
}

void CMainView::OnSelectionChanged(CSelectionUpdater& updater)
{
    const bool pageChanged = updater.IsPageChanged();
    // The canvas is fitted only for another page, so selecting items on the same page keeps the
    // view as it is.
    RebuildCanvasesForItems(pageChanged);
    if (updater.IsPageOwnerChanged()) {
        UpdatePaneLayout(NImageBuilder::IViewStatus::pane_Pages);
        // The page pane is hidden while a drawing pad is selected and shown for other owners.
        if (IMainFrameLink* frame = GetMainFrame())
            frame->SetShowHidePanel(IMainFrameLink::cmd_PagePane, !IsDrawingPadSelected(m_selection, Data()));
    }
    if (pageChanged)
        RefreshDocumentWindow();
}

void CMainView::OnWhatWasDone(wxObject* hint)
{
    // The cast needs no check because OnUpdate has already tested the hint's class. The direction
    // in isDo goes to the command's questions below, since doing and undoing may select or change
    // different things.
    const auto& whatWasDone = static_cast<NLuCommand::CWhatWasDone&>(*hint);
    NLuCommand::CCommandBase* command = whatWasDone.GetCommand();
    const bool isDo = whatWasDone.IsDone();
    wxDocManager* manager = GetDocumentManager();
    // No current view at all happens while the frame is inactive behind the modal dialog that
    // led to the command (the dialog has just closed): the view is still the one worked in.
    const bool active = manager && (manager->GetCurrentView() == this || !manager->GetCurrentView());

    // Becomes true only for the single object of ObjToSelect, and then keeps
    // OnUpdateListCountChanged from laying out the pane again. The branch for several objects
    // leaves it false.
    bool objectToSelect = false;
    if (active) {
        const auto objects = command->GetObjsToSelectJustAfter();
        if (objects && !objects->empty()) {
            // The scope ends with this block, so its selection hint runs through OnUpdate before
            // the rebuilds below start.
            CSelectionUpdater scope(this);
            SelectTLItems2(*objects);
        } else if (const auto object = command->ObjToSelect(isDo)) {
            objectToSelect = true;
            if (std::dynamic_pointer_cast<CLuObj>(object))
                ForceSingleSelect(object, command->ChangeLastClickPane(isDo));
        }
    }

    // These tests are independent, as one command may answer yes to several. A replaced page
    // counts as a change of both the page list and the item list.
    if (command->ShouldPropertyPaneRebuild(isDo)) {
        RebuildPropertyPane(true);
        RefreshDocumentWindow();
    }
    if (command->IsLibraryItemCountChanged(isDo))
        OnUpdateListCountChanged(NImageBuilder::IViewStatus::pane_Library, active, objectToSelect);
    if (command->IsPageListCountChanged(isDo) || command->IsPageReplaced(isDo))
        OnUpdateListCountChanged(NImageBuilder::IViewStatus::pane_Pages, active, objectToSelect);
    if (command->IsTLItemListCountChanged(isDo) || command->IsPageReplaced(isDo))
        RebuildCanvasesForItems(false);
    if (command->IsValueOnPageOwnerListChanged(isDo))
        SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Library, true);
    if (command->IsValueOnPageListChanged(isDo))
        SafeRefreshSelectorWnd(NImageBuilder::IViewStatus::pane_Pages, true);
    if (command->IsValueOnTLItemListChanged(isDo))
        RebuildCanvasesForItems(false);
    // The thumbnail follows every edit; the onion skin's pre-scene picture is no edit.
    if (command->GetCmdId() != NLuCommand::kPresceneCommandId)
        DropEditedPageIcons();
}

void CMainView::OnUpdateListCountChanged(int pane, bool active, bool objectToSelect)
{
    {
        // The scope must end before RebuildPropertyPane: its hint comes back through OnUpdate,
        // which discards the property pane and would throw away one built earlier.
        CSelectionUpdater scope(this);
        if (active) {
            if (!objectToSelect)
                UpdatePaneLayout(pane);
        } else {
            // In a view that is not the current one the selected entries may no longer exist, so
            // the selection falls back to the parent: for the page pane, the owner. The library
            // has no parent path, so its selection stays.
            if (const auto parent = GetParentSelPath(pane); parent && !parent->empty())
                SingleSelectObject(*parent);
            UpdatePaneLayout(pane);
        }
    }
    RebuildPropertyPane(false);
}
