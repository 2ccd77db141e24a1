#include "commands/LibraryCommands.h"

#include "model/owners/LuPage.h"

namespace NLuCommand {

namespace {

// The symbol's first page: the next page id, the owner's first page title, the kind. It is
// not initialised, so it keeps the default length.
void AddFirstPage(const std::shared_ptr<CLuDocRoot>& root, CLuLibrarySymbol& symbol, bool exposure, int kind)
{
    const auto page = CLuPage::New();
    root->SetNewId(page);
    page->Set(NPropId::ip_Title, symbol.GetNewPageName(exposure));
    page->SetPageKind(kind);
    symbol.PushBackPage(page);
}

}  // namespace

CNewMovieClip::CNewMovieClip(CQuilloDocument* document, const wxString& name, const luwx::geom::CSizeI& size)
    : TNewLibrarySymbol(document, kCmdId, CLuMovieClip::New())
{
    const auto& clip = GetTarget();
    clip->SetSize(size);
    clip->Set(NPropId::ip_Title, name);
    AddFirstPage(Data(), *clip, false, CLuPage::pk_Ordinary);
}

CNewDrawingPad::CNewDrawingPad(CQuilloDocument* document, const wxString& name, const luwx::geom::CSizeI& size)
    : TNewLibrarySymbol(document, kDrawingPadCmdId, CLuDrawingPad::New())
{
    Build(name, size, true, 1, 0);
}

CNewDrawingPad::CNewDrawingPad(CQuilloDocument* document, const wxString& name, const luwx::geom::CSizeI& size,
                               int framesPerExposure, int shownExposures)
    : TNewLibrarySymbol(document, kFlipAnimationCmdId, CLuDrawingPad::New())
{
    Build(name, size, false, framesPerExposure, shownExposures);
}

void CNewDrawingPad::Build(const wxString& name, const luwx::geom::CSizeI& size, bool drawingPad, int framesPerExposure,
                           int shownExposures)
{
    const auto& pad = GetTarget();
    pad->SetDrawingPad(drawingPad);
    pad->SetSize(size);
    pad->Set(NPropId::ip_Title, name);
    pad->Set(NPropId::ip_SceneLifeTime, framesPerExposure);
    pad->Set(NPropId::ip_ShowScenes, shownExposures);
    AddFirstPage(Data(), *pad, true, drawingPad ? CLuPage::pk_DrawingPad : CLuPage::pk_FlipAnimation);
}

CDeleteLibraryItem::CDeleteLibraryItem(CQuilloDocument* document, std::shared_ptr<CLuDocRoot> root,
                                       std::set<int> indices)
    : CCommandBase(document, kCmdId), TDeleteSomething(std::move(root), std::move(indices))
{
    Init();
}

std::shared_ptr<CLuObj> CDeleteLibraryItem::GetAt(int index) const
{
    return std::dynamic_pointer_cast<CLuObj>(GetOwner()->GetLibraryItemAt(index));
}

CPasteLibraryItem::CPasteLibraryItem(CQuilloDocument* document, std::shared_ptr<CLuDocRoot> root,
                                     const std::shared_ptr<LuObjVector>& objects)
    : CCommandBase(document, kCmdId), TPasteSomething(std::move(root), objects)
{
    CollectSymbols(Data());
    RenameObjectToBeUniq<CLuObj>(GetOwner(), *GetTargets(), &CLuDocRoot::GetLibraryItemAt);
    NotifyDocRoot(Data());
}

bool CPasteLibraryItem::DoCore()
{
    for (const auto& object : *GetTargets()) {
        GetOwner()->PushBackLibraryItem(object);
        object->Revive();
    }
    UpdateSymbols(Data(), true);
    return true;
}

bool CPasteLibraryItem::UndoCore()
{
    for (const auto& object : *GetTargets()) {
        GetOwner()->RemoveLibraryItem(object);
        object->Bury();
    }
    UpdateSymbols(Data(), false);
    return true;
}

std::shared_ptr<ILuObj> CPasteLibraryItem::ObjToSelect(bool)
{
    const int count = GetOwner()->GetLibraryItemCount();
    if (const auto last = std::dynamic_pointer_cast<CLuObj>(GetOwner()->GetLibraryItemAt(count - 1)))
        return last;
    return GetOwner();
}

}  // namespace NLuCommand
