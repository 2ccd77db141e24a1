// Previews of the document, of its selected pages or of the symbol being edited, video export,
// the sharing-site sign-in, and the one-video-per-page check.

#include "view/MainView.h"

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPageOwner.h"
#include "model/owners/LuSymbolHolders.h"
#include "publish/movie/SwfPublish.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/TempFileCreator.h"
#include "toolbox/WindowUtils.h"
#include "view/ViewServices.h"

namespace {

SMovieParams MovieOf(const CLuDocRoot& root, const CLuPageOwner& owner)
{
    SMovieParams movie;
    movie.pageSize = wxSize(owner.Get(NPropId::ip_PageSize_X), owner.Get(NPropId::ip_PageSize_Y));
    movie.loop = owner.Get(NPropId::ip_LoopMovie);
    movie.backColour = root.Get(NPropId::ip_BackColor);
    movie.frameRate = static_cast<float>(root.Get(NPropId::ip_FramePerSec));
    return movie;
}

}  // namespace

void CMainView::CmdSwfPreview(wxCommandEvent&)
{
    DoSwfPreview(Data(), false, false);
}

void CMainView::CmdSwfPagePreview(wxCommandEvent&)
{
    if (const auto owner = GetSingleSelectedPageOwner())
        DoSwfPreview(owner, true, false);
}

// Movie clip, drawing pad and flip animation previews: the symbol being edited, alone.
void CMainView::CmdSwfClipPreview(wxCommandEvent&)
{
    const auto owner = GetSingleSelectedPageOwner();
    if (owner && owner != Data())
        DoSwfPreview(owner, false, true);
}

void CMainView::CmdDrawingPadPreview(wxCommandEvent& event)
{
    CmdSwfClipPreview(event);
}

void CMainView::CmdFlipbookPreview(wxCommandEvent& event)
{
    CmdSwfClipPreview(event);
}

void CMainView::DoSwfPreview(const std::shared_ptr<CLuPageOwner>& owner, bool selectedPagesOnly, bool libraryObject)
{
    const auto root = Data();
    const CQuilloDocument* doc = GetDocument();
    const SViewServices& services = ViewServices();
    if (!owner || !root || !doc || !services.publishSwf || !services.previewSwf)
        return;
    luwx::luTempFileCreator temp;
    const wxString path = temp.CreateTempFile(NLocDependString::rs_filetype_swf, true);
    if (path.empty())
        return;
    std::vector<int> pages;
    if (selectedPagesOnly)
        if (const NSelection::PageMap* selected = GetSelection_PageOwner())
            for (const auto& entry : *selected)
                if (!entry.first.empty())
                    pages.push_back(entry.first.front());
    const int mode = libraryObject ? kPublishPreview | kPublishLibraryPreview : kPublishPreview;
    // One guard over the progress window and the preview window: the document window gets the
    // keyboard back where it was when both are gone.
    CFrameWindowDisabler disabler(DocumentWindow());
    const SPublishOutcome outcome = services.publishSwf(
        DocumentWindow(), path, root, owner, doc->GetPublishSwfVersion(), mode, selectedPagesOnly ? &pages : nullptr);
    if (!outcome.written) {
        luwx::MessageBox(WordPublishFailure(outcome.why), wxOK | wxICON_WARNING | wxCENTRE);
        return;
    }
    services.previewSwf(DocumentWindow(), path, MovieOf(*root, *owner));
}

void CMainView::CmdSwfConvert(wxCommandEvent&)
{
    const auto root = Data();
    const auto& ask = ViewServices().askVideoExport;
    wxString path;
    int bitRate = 0;
    // One guard over the export dialog and the export's progress window.
    CFrameWindowDisabler disabler(DocumentWindow());
    if (!root || !ask || !ask(DocumentWindow(), GetDocument(), &path, &bitRate))
        return;
    DoSwfConvert(root, path, bitRate);
}

// The export run draws its own frames, shows its own failures and writes the path only when
// the video is complete: nothing to add here.
void CMainView::DoSwfConvert(const std::shared_ptr<CLuPageOwner>& owner, const wxString& path, int bitRate)
{
    const auto& run = ViewServices().exportVideo;
    if (owner && run)
        run(DocumentWindow(), owner, path, bitRate);
}

void CMainView::CmdSharvoUpload(wxCommandEvent&)
{
    if (const auto& upload = ViewServices().uploadToSharvo)
        upload(DocumentWindow(), wxString());
}

bool CMainView::DoesVideoItemExist(const ILuVideoHolder* holder)
{
    if (!holder)
        return false;
    ILuVideoHolder::Visited visited;
    return holder->FindFirstVideoItem(visited) != nullptr;
}

bool CMainView::DoesVideoItemExistS(const std::shared_ptr<NLuCommand::LuObjSet>& objects)
{
    if (!objects)
        return false;
    for (const auto& object : *objects)
        if (DoesVideoItemExist(ILuVideoHolder::GetPtr(object)))
            return true;
    return false;
}

bool CMainView::DoesVideoItemExistV(const std::vector<std::shared_ptr<ILuObj>>& objects)
{
    for (const auto& object : objects)
        if (DoesVideoItemExist(ILuVideoHolder::GetPtr(object)))
            return true;
    return false;
}
