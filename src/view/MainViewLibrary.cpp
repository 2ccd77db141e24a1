// The library commands of the view: new movie clips, drawing pads and flip animations through
// small dialogs, components saved from and loaded into the document, and the item lengths of
// a drawing pad kept in step with its frames per page.

#include "view/MainView.h"

#include "commands/ItemCommands.h"
#include "commands/LibraryCommands.h"
#include "commands/PartialLoad.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/items/LuItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuPage.h"
#include "model/units/LuTimeline.h"
#include "resources/LocDependString.h"
#include "widgets/GenDialog.h"

#include <wx/regex.h>

namespace S = NLocDependString;
using G = luwx::CGenDialog;

namespace {

// Runs the new-symbol dialog; on OK the counter is raised by one, directly on the model.
bool AskNewSymbol(G& dialog, wxWindow* parent, CLuDocRoot& root, const NPropId::TTag<int>& counter)
{
    // The counter belongs to the kind of symbol being made and is read before the dialog opens.
    // Cancelling returns before the write, so the number is not used up.
    const int number = root.Get(counter);
    if (dialog.ShowModal(parent) != wxID_OK)
        return false;
    root.Set(counter, number + 1);
    return true;
}

}  // namespace

void CMainView::OnUpdateMovieclipNew(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandMovieclipNew(wxCommandEvent&)
{
    const auto root = Data();
    if (!root)
        return;
    // The suggested name is fetched before AskNewSymbol raises the counter. The dialog writes into
    // these locals through pointers, so they must stay alive until it closes.
    wxString title = root->GetNewMovieClipName();
    int width = 100, height = 100;
    G dialog;
    dialog << S::dt_createmc << G::StringWithTextCtrl(S::di_title, &title) << G::Spacer()
           << G::IntWithTextCtrl(S::di_width, G::MinMaxValidator(&width, 1, 3000))
           << G::IntWithTextCtrl(S::di_height, G::MinMaxValidator(&height, 1, 3000));
    if (!AskNewSymbol(dialog, DocumentWindow(), *root, NPropId::ip_NewMC_Number))
        return;
    // The new clip must be in the library before EnsureVisibleLastMC can bring the last one into
    // view, so the command is submitted first.
    Submit(new NLuCommand::CNewMovieClip(GetDocument(), title, luwx::geom::CSizeI(width, height)));
    EnsureVisibleLastMC();
    if (IMainFrameLink* frame = GetMainFrame())
        frame->SetShowHidePanel(IMainFrameLink::cmd_PagePane, true);
}

void CMainView::OnUpdateDrawingPadNew(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandDrawingPadNew(wxCommandEvent&)
{
    const auto root = Data();
    if (!root)
        return;
    wxString title = root->GetNewDrawingPadName();
    int width = 640, height = 480;
    G dialog;
    dialog << S::dt_createdp << G::StringWithTextCtrl(S::di_title, &title) << G::Spacer()
           << G::IntWithTextCtrl(S::di_width, G::MinMaxValidator(&width, 1, 3000))
           << G::IntWithTextCtrl(S::di_height, G::MinMaxValidator(&height, 1, 3000));
    if (!AskNewSymbol(dialog, DocumentWindow(), *root, NPropId::ip_NewDP_Number))
        return;
    // Frames and exposures are left out here; the flip animation handler passes them to this same
    // command.
    Submit(new NLuCommand::CNewDrawingPad(GetDocument(), title, luwx::geom::CSizeI(width, height)));
    EnsureVisibleLastDP();
    // A new drawing pad hides the page pane, whereas new clips and flip animations show it.
    if (IMainFrameLink* frame = GetMainFrame())
        frame->SetShowHidePanel(IMainFrameLink::cmd_PagePane, false);
}

void CMainView::OnUpdateFlipbookNew(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandFlipbookNew(wxCommandEvent&)
{
    const auto root = Data();
    if (!root)
        return;
    wxString title = root->GetNewFlipbookName();
    // Exposures may be as low as 0, while frames and both sizes start at 1.
    int frames = 1, width = 320, height = 240, exposures = 1;
    G dialog;
    dialog << S::dt_createfb << G::StringWithTextCtrl(S::di_title, &title) << G::Spacer()
           << G::IntWithTextCtrl(S::dt_sceneLifeTime, G::MinMaxValidator(&frames, 1, 16000))
           << G::IntWithTextCtrl(S::di_width, G::MinMaxValidator(&width, 1, 3000))
           << G::IntWithTextCtrl(S::di_height, G::MinMaxValidator(&height, 1, 3000))
           << G::IntWithTextCtrl(S::dt_show_scene, G::MinMaxValidator(&exposures, 0, 100));
    if (!AskNewSymbol(dialog, DocumentWindow(), *root, NPropId::ip_NewFB_Number))
        return;
    // A flip animation is made by the drawing pad command with two more arguments. It therefore
    // joins the drawing pads in the library, and EnsureVisibleLastDP finds it.
    Submit(new NLuCommand::CNewDrawingPad(GetDocument(), title, luwx::geom::CSizeI(width, height), frames, exposures));
    EnsureVisibleLastDP();
    if (IMainFrameLink* frame = GetMainFrame())
        frame->SetShowHidePanel(IMainFrameLink::cmd_PagePane, true);
}

void CMainView::OnUpdateLibraryItemSave(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete_LibraryItem());
}

void CMainView::OnCommandLibraryItemSave(wxCommandEvent&)
{
    // The condition is tested again when the command runs, since the selection may have changed
    // after the last update event.
    if (CanCopyCutDelete_LibraryItem())
        PartialSave(NImageBuilder::IViewStatus::pane_Library);
}

void CMainView::OnUpdatePageSave(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyCutDelete_Page());
}

void CMainView::OnCommandPageSave(wxCommandEvent&)
{
    if (CanCopyCutDelete_Page())
        PartialSave(NImageBuilder::IViewStatus::pane_Pages);
}

void CMainView::OnUpdateFileLoadComponents(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandFileLoadComponents(wxCommandEvent&)
{
    PartialLoad();
}

void CMainView::PartialSave(int pane)
{
    // Only the library and the pages can be saved as components; a call for another pane does
    // nothing.
    if (pane != NImageBuilder::IViewStatus::pane_Library && pane != NImageBuilder::IViewStatus::pane_Pages)
        return;
    std::vector<std::shared_ptr<ILuObj>> objects;
    GetActiveObj(pane, &objects);
    if (objects.empty() || !GetDocument())
        return;
    // The document gets its own vector of the selected objects, and the pane decides which dialog
    // title it is given.
    GetDocument()->PartialSave(LuObjVector(objects.begin(), objects.end()),
                               pane == NImageBuilder::IViewStatus::pane_Library ? S::dt_save_mc : S::dt_save_page);
}

void CMainView::PartialLoad()
{
    // The list is held by a shared pointer because the command created below receives it too. A
    // failed load or an empty list ends here, before a command exists.
    auto objects = std::make_shared<LuObjVector>();
    if (!GetDocument() || !GetDocument()->PartialLoad(objects.get(), S::dt_load_component) || objects->empty())
        return;
    std::shared_ptr<CLuPageOwner> owner;
    // The loaded objects go to the selected owner only if exactly one is selected. With two
    // selected, or none, the document root takes them.
    const auto& owners = GetSelectionMap();
    if (owners.size() == 1)
        owner = GetSingleSelectedPageOwner();
    if (!owner)
        owner = Data();
    // The block covers both building and submitting the command, so an EError from either ends in
    // a message box. If the constructor throws, the language releases the memory taken by new.
    try {
        Submit(new NLuCommand::CPartialLoad(GetDocument(), objects, owner, GetSingleSelectedPage()));
    } catch (NLuCommand::CPartialLoad::EError code) {
        NLuCommand::CPartialLoad::MessageBox(code);
    }
}

// False means that the text was refused as a length. True also covers the cases with nothing to
// do: another property, no drawing pad among the objects, or no single selected owner.
bool CMainView::SetAllItems_DrawingPad(int tag, const NLuCommand::LuObjSet& objects, const wxString& valueText)
{
    if (tag != NPropId::ip_SceneLifeTime.Id())
        return true;
    const bool hasPad = std::any_of(objects.begin(), objects.end(), [](const auto& object) {
        return dynamic_cast<const CLuDrawingPad*>(object.get()) != nullptr;
    });
    if (!hasPad)
        return true;
    // Only a whole number of at least 1 is a length.
    const wxString text = valueText.Strip(wxString::both);
    long length = 0;
    // The pattern comes first because ToLong alone would accept a sign, as in "+5" or "-3". " 12 "
    // is stripped and gives 12; "0" passes the pattern but fails the lower bound; a number too
    // large for long makes ToLong fail. The upper limit is checked before the cast to int.
    if (!wxRegEx("^[0-9]+$").Matches(text) || !text.ToLong(&length) || length < 1 || length > kLuFrameLimit)
        return false;
    const auto owner = GetSingleSelectedPageOwner();
    if (!owner)
        return true;
    // The set of objects only settles whether a pad is involved; the items changed are those on
    // all pages of the selected owner. Their lengths are set directly, without a command.
    for (int p = 0; p < owner->GetPageCount(); ++p)
        if (const auto page = owner->GetPageAt(p))
            for (int i = 0; i < page->GetItemCount(); ++i)
                page->GetItemAt(i)->Set(NPropId::ip_LifeTime, static_cast<int>(length));
    return true;
}

// --- library objects placed on a page ---

namespace {

// The item showing the symbol, centred at the point at the symbol's page size.
template <class Item>
std::shared_ptr<Item> SymbolItemAt(std::shared_ptr<Item> item, const wxPoint& point)
{
    // The item must already refer to its symbol, since the size is taken from there. Both callers
    // set the clip or pad before calling.
    item->SetSize(item->GetOrgSize());
    item->SetPos(luwx::geom::CPointF(point.x, point.y));
    return item;
}

}  // namespace

bool CMainView::AddLibraryItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point, int index, long commandId)
{
    const auto root = Data();
    // Valid indexes run from 0 to the library count less one. Any refusal in this method returns
    // false before a command is submitted, so the document stays unchanged.
    if (!page || !root || index < 0 || index >= root->GetLibraryItemCount())
        return false;
    const auto symbol = root->GetLibraryItemAt(index);
    // The owner being edited may not come to hold itself: neither the symbol itself nor one
    // that contains it.
    const auto edited = GetSingleSelectedPageOwner();
    std::shared_ptr<CLuItem> item;
    if (const auto clip = std::dynamic_pointer_cast<CLuMovieClip>(symbol)) {
        // While clip A is edited, placing A is stopped by the first test, and placing a clip B
        // that contains A by the second.
        if (clip == edited || CheckRecursiveMovieclip(*this, clip.get())) {
            Prompts().ShowMessage(GetDialogParent(), S::msg_e_recursive_movieclip);
            return false;
        }
        auto clipItem = CLuMovieClipItem::New();
        clipItem->SetMovieClip(clip);
        item = SymbolItemAt(clipItem, point);
    } else if (const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(symbol)) {
        // Pads and flip animations share one class, so a single test covers both and IsDrawingPad
        // only chooses the message.
        if (pad == edited || CheckRecursiveDrawingPad(*this, pad.get())) {
            Prompts().ShowMessage(GetDialogParent(),
                                  pad->IsDrawingPad() ? S::msg_e_recursive_drawingpad : S::msg_e_recursive_flipbook);
            return false;
        }
        auto padItem = CLuDrawingPadItem::New();
        padItem->SetDrawingPad(pad);
        item = SymbolItemAt(padItem, point);
    } else {
        // A library object of another kind has no item to show it and is not placed.
        return false;
    }
    // The item gets its document root and its length before the command is submitted, so the
    // command adds it to the page complete.
    item->NotifyDocRoot(root);
    SetNewItemLifeTime(page, item, 60);
    Submit(new NLuCommand::CNewItem(GetDocument(), commandId, page, item));
    return true;
}
