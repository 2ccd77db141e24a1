#include "commands/PageCommands.h"

#include "model/owners/LuLibrarySymbols.h"

#include <algorithm>
#include <cassert>

namespace NLuCommand {

CNewPage::CNewPage(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner)
    : CCommandBase(document, kCmdId), TNewSomething(std::move(owner), CLuPage::New())
{
    const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(GetOwner());
    if (pad)
        GetTarget()->SetPageKind(pad->IsDrawingPad() ? CLuPage::pk_DrawingPad : CLuPage::pk_FlipAnimation);
    GetTarget()->Set(NPropId::ip_Title, GetOwner()->GetNewPageName(pad != nullptr));
    Data()->SetNewId(GetTarget());
}

bool CNewPage::DoCore()
{
    GetOwner()->PushBackPage(GetTarget());
    return true;
}

bool CNewPage::UndoCore()
{
    GetOwner()->RemovePage(GetTarget());
    return true;
}

CDeletePage::CDeletePage(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner, std::set<int> indices)
    : CCommandBase(document, kCmdId), TDeleteSomething(std::move(owner), std::move(indices))
{
    Init();
}

std::shared_ptr<ILuObj> CDeletePage::ObjToSelect(bool done)
{
    if (GetIndices().empty())
        return TDeleteSomething::ObjToSelect(done);
    const int lowest = *GetIndices().begin();
    const int index = done ? std::max(lowest - 1, 0) : lowest;
    if (index < GetOwner()->GetPageCount())
        return GetOwner()->GetPageAt(index);
    return GetOwner()->GetPageAt(0);
}

CMovePage::CMovePage(CQuilloDocument* document, std::shared_ptr<CLuPageOwner> owner, int from, int to, long id)
    : CCommandBase(document, id), m_from(from), m_to(to), m_owner(std::move(owner))
{
    assert(m_owner);
}

void CMovePage::MovePage(int from, int to)
{
    const auto page = m_owner->GetPageAt(from);
    assert(page);
    if (!page)
        return;
    m_owner->RemovePageAt(from);
    m_owner->InsertPageAt(to, page);
}

bool CMovePage::DoCore()
{
    MovePage(m_from, m_to);
    return true;
}

bool CMovePage::UndoCore()
{
    MovePage(m_to, m_from);
    return true;
}

std::shared_ptr<ILuObj> CMovePage::ObjToSelect(bool done)
{
    return m_owner->GetPageAt(done ? m_to : m_from);
}

CPastePage::CPastePage(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner,
                       const std::shared_ptr<LuObjVector>& objects)
    : CCommandBase(document, kCmdId), TPasteSomething(std::move(owner), objects)
{
    CollectSymbols(Data());
    RenumberObjId(Data(), GetTargets());
    RenameObjectToBeUniq<CLuPage>(GetOwner(), *GetTargets(), &ILuPageOwner::GetPageAt);
    for (const auto& page : *GetTargets())
        page->InvalidateIcon();
    NotifyDocRoot(Data());
}

bool CPastePage::DoCore()
{
    for (const auto& page : *GetTargets()) {
        GetOwner()->PushBackPage(page);
        page->Revive();
    }
    UpdateSymbols(Data(), true);
    return true;
}

bool CPastePage::UndoCore()
{
    for (const auto& page : *GetTargets()) {
        GetOwner()->RemovePage(page);
        page->Bury();
    }
    UpdateSymbols(Data(), false);
    return true;
}

std::shared_ptr<ILuObj> CPastePage::ObjToSelect(bool)
{
    return GetOwner()->GetPageAt(GetOwner()->GetPageCount() - 1);
}

CReplacePages::SReplaceInfo::SReplaceInfo(const std::shared_ptr<CLuPage>& page)
    : oldPage(page), newPage(LuCreateCopy(page))
{
    assert(oldPage && newPage);
}

CReplacePages::CReplacePages(CQuilloDocument* document, long id, std::shared_ptr<ILuPageOwner> owner)
    : CCommandBase(document, id), m_owner(std::move(owner))
{
    assert(m_owner);
}

void CReplacePages::Swap(bool done)
{
    for (const auto& [index, info] : m_replacements) {
        const auto& in = done ? info.newPage : info.oldPage;
        const auto& out = done ? info.oldPage : info.newPage;
        m_owner->ReplacePageAt(index, in);
        in->Revive();
        out->Bury();
    }
}

bool CReplacePages::DoCore()
{
    Swap(true);
    return !m_replacements.empty();
}

bool CReplacePages::UndoCore()
{
    Swap(false);
    return !m_replacements.empty();
}

CReplacePagesGen::CReplacePagesGen(CQuilloDocument* document, long id, std::shared_ptr<ILuPageOwner> owner,
                                   const LuObjSet& objects, const IPageModifier& modifier)
    : CReplacePages(document, id, std::move(owner))
{
    for (const auto& object : objects) {
        const auto page = std::dynamic_pointer_cast<CLuPage>(object);
        if (!page)
            continue;
        const auto index = Owner()->GetPageIndex(page);
        if (!index)
            continue;
        SReplaceInfo info(page);
        if (modifier.Modify(info.newPage))
            Replacements()[*index] = info;
    }
}

}  // namespace NLuCommand
