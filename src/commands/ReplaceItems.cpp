/*
 * Replaces, copies and restores an owner's items while keeping each item's revived or buried state
 * in step with whether it is in the list. Constructors make the copies and record them by index or
 * in a list, and do and undo then only move those same objects in and out. The modifier and mask
 * commands differ just in how they fill the replacement map; the swap is shared. Indices are taken
 * when a command is built, so the owner's list must be in that same order again when do runs.
 */
#include "commands/ReplaceItems.h"

#include "commands/GenericCommands.h"
#include "model/items/LuGeometryItem.h"
#include "model/units/LuMoveUnit.h"

#include <cassert>
#include <set>

namespace NLuCommand {

CReplaceItemsOnPage::SReplaceInfo::SReplaceInfo(const std::shared_ptr<CLuItem>& item)
    : oldItem(item), newItem(LuCreateCopy(item))
{
    assert(oldItem && newItem);
}

CReplaceItemsOnPage::CReplaceItemsOnPage(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner)
    : CCommandBase(document, id), m_owner(std::move(owner))
{
    assert(m_owner);
}

// The map is only read, so do and undo can alternate as often as needed. Everything comes in
// before anything is buried, because one item may leave one index and enter another.
void CReplaceItemsOnPage::Swap(ILuItemOwner& owner, const ReplaceMap& replacements, bool done)
{
    const auto& in = [done](const SReplaceInfo& info) -> const std::shared_ptr<CLuItem>& {
        return done ? info.newItem : info.oldItem;
    };
    const auto& out = [done](const SReplaceInfo& info) -> const std::shared_ptr<CLuItem>& {
        return done ? info.oldItem : info.newItem;
    };
    std::set<const CLuItem*> placed;
    for (const auto& [index, info] : replacements) {
        owner.ReplaceItemAt(index, in(info));
        in(info)->Revive();
        placed.insert(in(info).get());
    }
    // Say index 2 goes from A to B and index 5 from B to C. On do B is both placed and replaced,
    // so only A is buried; on undo only C is. Burying within the first loop could bury an item
    // that is in the list.
    for (const auto& entry : replacements) {
        if (!placed.count(out(entry.second).get()))
            out(entry.second)->Bury();
    }
}

bool CReplaceItemsOnPage::DoCore()
{
    Swap(*m_owner, m_replacements, true);
    InvalidateImageIcon(m_owner);
    return true;
}

bool CReplaceItemsOnPage::UndoCore()
{
    Swap(*m_owner, m_replacements, false);
    InvalidateImageIcon(m_owner);
    return true;
}

CReplaceItemsOnPageGen::CReplaceItemsOnPageGen(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                                               const LuObjSet& objects, const IItemModifier& modifier)
    : CReplaceItemsOnPage(document, id, std::move(owner))
{
    const auto selected = [&objects](const std::shared_ptr<ILuObj>& object) { return objects.count(object) != 0; };
    std::set<int> handled;
    for (const auto& object : objects) {
        const auto item = LuGetItemObjectOf(object);
        if (!item)
            continue;
        const auto index = Owner()->GetItemIndex(item);
        // A selection can name an item and also several of its move units. The first of them
        // handles the whole item; a second copy made for a later one would overwrite the earlier
        // changes in the map.
        if (!index || !handled.insert(*index).second)
            continue;
        SReplaceInfo info(item);
        bool changed = false;
        if (selected(item))
            changed = modifier.Modify(info.newItem);
        const auto source = std::dynamic_pointer_cast<CLuGeometryItem>(item);
        const auto copy = std::dynamic_pointer_cast<CLuGeometryItem>(info.newItem);
        if (source && copy) {
            // Units are matched by position: unit i of the copy stands for the selected unit i of
            // the source.
            for (int i = 0; i < source->GetMoveUnitCount(); ++i) {
                const auto copiedUnit = copy->GetMoveUnitAt(i);
                if (!copiedUnit)
                    break;
                // The modifier runs for each selected unit, even when an earlier one has already
                // set the flag.
                if (selected(source->GetMoveUnitAt(i)) && modifier.Modify(copiedUnit))
                    changed = true;
            }
        }
        // An unchanged copy is dropped, so a modifier without effect leaves the map empty.
        if (changed)
            Replacements()[*index] = info;
    }
}

CMakeMaskItems::CMakeMaskItems(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, const LuObjSet& objects)
    : CReplaceItemsOnPage(document, kCmdId, std::move(owner))
{
    for (const auto& object : objects) {
        const auto item = std::dynamic_pointer_cast<CLuGeometryItem>(object);
        assert(item);
        if (!item || !item->CanBeMask())
            continue;
        const auto index = Owner()->GetItemIndex(item);
        if (!index)
            continue;
        SReplaceInfo info(item);
        // Measured in the owner's list as it stands now, before any mask of this command is
        // swapped in.
        std::static_pointer_cast<CLuGeometryItem>(info.newItem)->SetMaskDepth(MaskDepthAt(*Owner(), *index));
        Replacements()[*index] = info;
    }
}

// Counts the mask itself and the items after it until one lies at a lower folder depth. For depths
// 1, 1, 2, 0, 1 and the mask at index 0 the answer is 3: the 0 ends the run, and the last item is
// not reached.
int CMakeMaskItems::MaskDepthAt(const ILuItemOwner& owner, int index)
{
    const auto mask = owner.GetItemAt(index);
    if (!mask)
        return 1;
    const int depth = mask->GetFolderDepth();
    int count = 1;
    for (int i = index + 1; i < owner.GetItemCount(); ++i) {
        const auto next = owner.GetItemAt(i);
        if (!next || next->GetFolderDepth() < depth)
            break;
        ++count;
    }
    return count;
}

CCopyItemsOnPage::CCopyItemsOnPage(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                                   const LuObjVector& objects, const luwx::geom::CPointF& offset)
    : CCommandBase(document, id), m_owner(std::move(owner)), m_copies(std::make_shared<LuObjVector>())
{
    assert(m_owner);
    // Walked backwards because do inserts each copy at index 0. For A, B the copies are stored as
    // B, A; B goes in first, then A before it, which gives A, B again.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const auto item = std::dynamic_pointer_cast<CLuGeometryItem>(*it);
        if (!item)
            continue;
        if (auto copy = LuCreateCopy(item)) {
            copy->SetPos(item->GetPos() + offset);
            m_copies->push_back(copy);
        }
    }
    RenameObjectToBeUniq<CLuItem>(m_owner, *m_copies, &ILuItemOwner::GetItemAt);
}

bool CCopyItemsOnPage::DoCore()
{
    for (const auto& copy : *m_copies) {
        const auto item = std::dynamic_pointer_cast<CLuItem>(copy);
        m_owner->InsertItemAt(0, item);
        item->Revive();
    }
    InvalidateImageIcon(m_owner);
    return true;
}

bool CCopyItemsOnPage::UndoCore()
{
    // Removal goes by item, so the order does not matter here, and the stored list is left ready
    // for a redo.
    for (const auto& copy : *m_copies) {
        const auto item = std::dynamic_pointer_cast<CLuItem>(copy);
        m_owner->RemoveItem(item);
        item->Bury();
    }
    InvalidateImageIcon(m_owner);
    return true;
}

// Keeps pointers, not copies: the order and membership can be restored, but a change made within
// an item stays.
void CItemListKeeper::SaveItemList(const ILuItemOwner& owner)
{
    m_items.clear();
    for (int i = 0; i < owner.GetItemCount(); ++i) {
        auto item = owner.GetItemAt(i);
        assert(item);
        m_items.push_back(std::move(item));
    }
}

void CItemListKeeper::RestoreItemList(ILuItemOwner& owner) const
{
    // This buries the saved items still in the list as well, so each must be revived when it is
    // put back. Items added since the save stay buried.
    owner.RemoveAllItemsAndBury();
    for (const auto& item : m_items) {
        owner.PushBackItem(item);
        item->Revive();
    }
}

}  // namespace NLuCommand
