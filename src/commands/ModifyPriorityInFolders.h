#pragma once
// "Change Item Order" (cid_nomenu_change_timeline_order) of a timeline order drag that also moves
// items into or out of folders: the folder places (ip_FolderDepth, ip_FolderNumber, ip_ShowInTL) of
// the moved items and the new item order are one undo step. Do writes the places, then reorders;
// undo puts the order back, then the places, forgetting values the items never stored, so that undo
// leaves the document as it was to the byte.

#include "commands/PageItemCommands.h"
#include "commands/StoredValues.h"
#include "resources/CommandIds.h"

#include <memory>
#include <vector>

class CLuItem;

namespace NLuCommand {

class CModifyPriorityInFolders : public CCommandBase {
public:
    // Where an item is to lie.
    struct SPlace {
        std::shared_ptr<CLuItem> item;
        int depth;
        int number;
        bool showInTL;
    };

    // order[i]: the new index of the item now at index i (as CModifyPriority); places: the
    // folder places to write first. Reads the items' present places now.
    CModifyPriorityInFolders(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, std::vector<int> order,
                             std::vector<SPlace> places);

    bool DoCore() override;
    bool UndoCore() override;
    bool HasSomeEffect() const override { return m_reorders || !m_places.empty(); }
    bool IsTLItemListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }

private:
    struct SEntry {
        SPlace before;
        SPlace after;
        CStoredValues stored;
    };
    static void Write(const SPlace& place);

    CModifyPriority m_order;
    bool m_reorders;
    std::vector<SEntry> m_places;
};

}  // namespace NLuCommand
