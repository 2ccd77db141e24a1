#include "commands/ItemCommands.h"

namespace NLuCommand {

CNewItem::CNewItem(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                   std::shared_ptr<CLuItem> item)
    : CCommandBase(document, id), TNewSomething(std::move(owner), std::move(item))
{
    GetOwner()->SetNewItemName(GetTarget());
}

bool CNewItem::DoCore()
{
    GetOwner()->InsertItemAt(0, GetTarget());
    GetTarget()->Revive();
    InvalidateImageIcon(GetOwner());
    return true;
}

bool CNewItem::UndoCore()
{
    GetOwner()->RemoveItem(GetTarget());
    GetTarget()->Bury();
    InvalidateImageIcon(GetOwner());
    return true;
}

CPasteItem::CPasteItem(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                       const std::shared_ptr<LuObjVector>& objects)
    : CCommandBase(document, kCmdId), TPasteSomething(std::move(owner), objects)
{
    CollectSymbols(Data());
    RenameObjectToBeUniq<CLuItem>(GetOwner(), *GetTargets(), &ILuItemOwner::GetItemAt);
    NotifyDocRoot(Data());
}

bool CPasteItem::DoCore()
{
    const auto& targets = *GetTargets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        GetOwner()->InsertItemAt(0, *it);
        (*it)->Revive();
    }
    UpdateSymbols(Data(), true);
    InvalidateImageIcon(GetOwner());
    return true;
}

bool CPasteItem::UndoCore()
{
    for (const auto& target : *GetTargets()) {
        GetOwner()->RemoveItem(target);
        target->Bury();
    }
    UpdateSymbols(Data(), false);
    InvalidateImageIcon(GetOwner());
    return true;
}

}  // namespace NLuCommand
