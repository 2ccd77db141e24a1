/*
 * Prepares each edit in a command's constructor and carries it out in both directions with one
 * routine, where a done flag or swapped arguments choose between do and undo. The reorder reads
 * its index list forwards or backwards. The recolouring only fills the replacement map of its base
 * class, which does the swapping. The background and pre-scene commands share a slot routine that
 * also takes the new item off the timeline or puts it back. A replaced object stays held by its
 * command, so undo returns that same object and not a copy.
 */
#include "commands/PageItemCommands.h"

#include "commands/GenericCommands.h"
#include "model/fills/LuColorOwner.h"

#include <map>
#include <set>

namespace NLuCommand {

CModifyPriority::CModifyPriority(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                                 std::vector<int> order)
    : CCommandBase(document, id), m_owner(std::move(owner)), m_order(std::move(order))
{
}

// With the order {1, 2, 0}, do takes item 0 to index 1, item 1 to index 2 and item 2 to index 0;
// undo reads the list the other way and takes item 1 to 0, item 2 to 1 and item 0 to 2. Writing
// starts only after both checks, so a false answer leaves the owner as it was.
bool CModifyPriority::Reorder(bool done)
{
    if (!m_owner)
        return false;
    // Every item is read before any is written, so a rotation needs no spare slot.
    std::map<int, std::shared_ptr<CLuItem>> placed;
    std::set<int> sources;
    for (int i = 0; i < static_cast<int>(m_order.size()); ++i) {
        if (m_order[i] == i)
            continue;
        const int target = done ? m_order[i] : i;
        const int source = done ? i : m_order[i];
        auto item = m_owner->GetItemAt(source);
        if (!item || !placed.emplace(target, std::move(item)).second)
            return false;
        sources.insert(source);
    }
    // The moved items must fill exactly the places they leave, or one would be lost and
    // another held twice.
    for (const auto& entry : placed) {
        // For the order {1, 1}, do skips index 1 as unmoved and sends item 0 to index 1, while
        // only index 0 is vacated. Index 1 is not among the sources, so the order is refused.
        if (!sources.count(entry.first))
            return false;
    }
    for (const auto& [target, item] : placed)
        m_owner->ReplaceItemAt(target, item);
    InvalidateImageIcon(m_owner);
    return true;
}

CChangeColor::CChangeColor(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                           const std::shared_ptr<LuObjSet>& objects, const std::shared_ptr<CLuColorBase>& colour,
                           int colourIndex)
    : CReplaceItemsOnPage(document, kCmdId, std::move(owner))
{
    if (!objects)
        return;
    for (const auto& object : *objects) {
        auto item = std::dynamic_pointer_cast<CLuItem>(object);
        if (!item || !dynamic_cast<CLuColorOwner*>(item.get()))
            continue;
        const auto index = Owner()->GetItemIndex(item);
        if (!index)
            continue;
        // The colour is set on the copy; the item in the owner keeps its own until do swaps the
        // two.
        SReplaceInfo info(item);
        // An index the copy lacks leaves it as it is; the swap is recorded all the same.
        dynamic_cast<CLuColorOwner&>(*info.newItem).SetColorAt(colourIndex, colour);
        Replacements()[*index] = std::move(info);
    }
}

CPageSlotItem::CPageSlotItem(CQuilloDocument* document, long id, std::shared_ptr<CLuPage> page,
                             std::shared_ptr<CLuGeometryItem> newItem, ESlot slot)
    : CCommandBase(document, id), m_page(std::move(page)), m_newItem(std::move(newItem)), m_slot(slot)
{
    if (!m_page)
        return;
    // Slot content and timeline place are recorded before the first do, because do overwrites one
    // and shifts the other. An item that is not on the timeline leaves the index empty.
    m_oldItem = slot == ESlot::background ? m_page->GetBackground() : m_page->GetPrescene();
    if (m_newItem)
        m_index = m_page->GetItemIndex(m_newItem);
}

void CPageSlotItem::SetSlot(const std::shared_ptr<CLuGeometryItem>& item)
{
    if (m_slot == ESlot::background)
        m_page->SetBackground(item);
    else
        m_page->SetPrescene(item);
}

void CPageSlotItem::Apply(bool done)
{
    if (!m_page)
        return;
    if (done) {
        // The item leaves the timeline as it enters the slot, or the page would hold it in two
        // places.
        if (m_index)
            m_page->RemoveItemAt(*m_index);
        SetSlot(m_newItem);
    } else {
        // Do took one item out at this index, so inserting at the same index also brings the later
        // items back to their old places.
        if (m_index)
            m_page->InsertItemAt(*m_index, m_newItem);
        SetSlot(m_oldItem);
    }
    InvalidateImageIcon(m_page);
}

std::shared_ptr<ILuObj> CPageSlotItem::ObjToSelect(bool done)
{
    if (!done && m_index && m_newItem)
        return AsLuObj(m_newItem);
    return AsLuObj(m_page);
}

CBackgroundItem::CBackgroundItem(CQuilloDocument* document, long id, std::shared_ptr<CLuPage> page,
                                 std::shared_ptr<CLuGeometryItem> newItem)
    : CPageSlotItem(document, id, std::move(page), std::move(newItem), ESlot::background)
{
}

LuObjVector CBackgroundItem::GetObjectsBroughtIn() const
{
    // Without this test a removal would answer a list holding one null entry.
    if (!GetNewItem())
        return {};
    return {GetNewItem()};
}

CPresceneItem::CPresceneItem(CQuilloDocument* document, long id, std::shared_ptr<CLuPage> page,
                             std::shared_ptr<CLuGeometryItem> newItem)
    : CPageSlotItem(document, id, std::move(page), std::move(newItem), ESlot::prescene)
{
}

CReplaceItemOnPage::CReplaceItemOnPage(CQuilloDocument* document, std::shared_ptr<CLuPage> page,
                                       std::shared_ptr<CLuItem> newItem, std::shared_ptr<CLuItem> oldItem, long id)
    : CCommandBase(document, id), m_page(std::move(page)), m_newItem(std::move(newItem)), m_oldItem(std::move(oldItem))
{
}

bool CReplaceItemOnPage::Swap(const std::shared_ptr<CLuItem>& in, const std::shared_ptr<CLuItem>& out)
{
    // The replacement is the last test, so a failure returns before either item is revived or
    // buried.
    if (!m_page || !in || !out || !m_page->ReplaceItem(in, out))
        return false;
    in->Revive();
    out->Bury();
    InvalidateImageIcon(m_page);
    return true;
}

bool CReplaceItemOnPage::DoCore()
{
    return Swap(m_newItem, m_oldItem);
}

bool CReplaceItemOnPage::UndoCore()
{
    return Swap(m_oldItem, m_newItem);
}

std::shared_ptr<ILuObj> CReplaceItemOnPage::ObjToSelect(bool done)
{
    return AsLuObj(done ? m_newItem : m_oldItem);
}

}  // namespace NLuCommand
