#pragma once
// "Delete Item" (cid_item_delete): removes rows of a page's timeline, whole items and single
// motion, alpha and effect units of items. It keeps the removed objects themselves with their
// parents and indices, and undo puts each back where it was; nothing else moves (a removed unit
// leaves a gap).

#include "commands/CommandBase.h"
#include "model/owners/LuItemOwner.h"
#include "resources/CommandIds.h"

#include <memory>
#include <set>
#include <vector>

class CLuObj;

namespace NLuCommand {

class CDeleteTLItem : public CCommandBase {
public:
    static constexpr long kCmdId = cid_item_delete;

    // A timeline row: [i] the item at index i; [i, kind, j] unit j of item i, kind 0 a motion,
    // 1 an alpha unit, 2 an effect unit. The set's order puts an item before its units.
    using RowPath = std::vector<int>;
    using RowPathSet = std::set<RowPath>;

    struct SUnit {
        // The item owner for an item, the owning item for a unit.
        std::shared_ptr<CLuObj> parent;
        std::shared_ptr<CLuObj> object;
        // In the parent's list of the object's kind.
        int index = 0;
    };

    // Paths that name nothing (no item there, a unit kind the item cannot hold, a unit of an
    // item that goes whole, a path of another length) are skipped. The command is taken even
    // when no path named anything.
    CDeleteTLItem(CQuilloDocument* document, const std::shared_ptr<ILuItemOwner>& owner, const RowPathSet& paths);

    // From the last entry to the first, so the stored indices stay valid.
    bool DoCore() override;
    // From the first entry to the last, so each object returns to its index.
    bool UndoCore() override;
    // The item owner, both ways.
    std::shared_ptr<ILuObj> ObjToSelect(bool) override { return m_owner; }
    bool IsTLItemListCountChanged(bool) const override { return true; }

    const std::vector<SUnit>& GetUnits() const { return m_units; }

private:
    std::vector<SUnit> m_units;
    std::shared_ptr<ILuObj> m_owner;
};

}  // namespace NLuCommand
