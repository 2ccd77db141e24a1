// The order drag's command; see ModifyPriorityInFolders.h.

#include "commands/ModifyPriorityInFolders.h"

#include "model/items/LuItem.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"

namespace NLuCommand {

using namespace NPropId;

CModifyPriorityInFolders::CModifyPriorityInFolders(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                                                   std::vector<int> order, std::vector<SPlace> places)
    : CCommandBase(document, cid_nomenu_change_timeline_order),
      m_order(document, cid_nomenu_change_timeline_order, std::move(owner), order),
      m_reorders(!order.empty())
{
    for (SPlace& place : places) {
        if (!place.item)
            continue;
        SEntry entry{{place.item, place.item->Get(ip_FolderDepth), place.item->Get(ip_FolderNumber),
                      place.item->Get(ip_ShowInTL)},
                     place,
                     CStoredValues(*place.item, {ip_FolderDepth.Id(), ip_FolderNumber.Id(), ip_ShowInTL.Id()})};
        if (entry.before.depth != place.depth || entry.before.number != place.number ||
            entry.before.showInTL != place.showInTL)
            m_places.push_back(std::move(entry));
    }
}

void CModifyPriorityInFolders::Write(const SPlace& place)
{
    place.item->Set(ip_FolderDepth, place.depth);
    place.item->Set(ip_FolderNumber, place.number);
    place.item->Set(ip_ShowInTL, place.showInTL);
}

bool CModifyPriorityInFolders::DoCore()
{
    for (const SEntry& entry : m_places)
        Write(entry.after);
    const bool reordered = m_reorders && m_order.DoCore();
    return reordered || !m_places.empty();
}

bool CModifyPriorityInFolders::UndoCore()
{
    const bool reordered = m_reorders && m_order.UndoCore();
    for (auto it = m_places.rbegin(); it != m_places.rend(); ++it) {
        Write(it->before);
        it->stored.ForgetUnstored(*it->before.item);
    }
    return reordered || !m_places.empty();
}

}  // namespace NLuCommand
