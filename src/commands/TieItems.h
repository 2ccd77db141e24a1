#pragma once
// "Group Items" and "Ungroup". Grouping puts copies of the selected items of a page into one
// new tied item, fitted around them, in the place of the topmost of them; ungrouping puts
// copies of each selected tied item's members, transformed as the group showed them, in the
// place of their group. Both keep the page's whole list before (and after) for undo, so undo
// brings back the very same items.

#include "commands/CommandBase.h"
#include "commands/GenericCommands.h"
#include "commands/ReplaceItems.h"
#include "model/items/LuGroupItems.h"
#include "resources/CommandIds.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace NLuCommand {

class CTieItems : public CCommandBase, public TNewSomething<ILuItemOwner, CLuItem> {
public:
    static constexpr long kCmdId = cid_item_tie;

    // tied: a new, empty tied item (CLuTiedItem::New). objects: the selection; only its items
    // are grouped.
    CTieItems(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, std::shared_ptr<CLuTiedItem> tied,
              const LuObjVector& objects);

    // The tied item goes in at the topmost member's index, then the members leave (buried).
    bool DoCore() override;
    // The list as it was.
    bool UndoCore() override;

    // The tied item after do, the owner after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override { return TNewSomething::ObjToSelect(done); }
    bool IsTLItemListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool done) const override { return done; }

    std::shared_ptr<CLuTiedItem> GetTiedItem() const { return std::static_pointer_cast<CLuTiedItem>(GetTarget()); }

private:
    LuObjVector m_objects;
    int m_insertionIndex = std::numeric_limits<int>::max();
    CItemListKeeper m_before;
};

class CUntieItems : public CCommandBase {
public:
    static constexpr long kCmdId = cid_item_untie;

    // objects: the selection; only the owner's tied items among them are dissolved.
    CUntieItems(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, const LuObjVector& objects);

    // A selection without a tied item of the owner changes nothing: no command.
    bool HasSomeEffect() const override { return !m_ungrouped.empty(); }
    bool DoCore() override;
    bool UndoCore() override;

    // After undo the first dissolved tied item; otherwise the owner.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    bool IsTLItemListCountChanged(bool) const override { return true; }

private:
    std::vector<std::shared_ptr<CLuTiedItem>> m_ungrouped;
    std::shared_ptr<ILuItemOwner> m_owner;
    CItemListKeeper m_before;
    CItemListKeeper m_after;
};

// Fits the tied item around its geometry members: its box is the union of their bounding
// boxes (position its centre, size and unscaled size its size), its span from the earliest
// start to the latest end; it takes the first member's folder place. The members are then
// placed relative to that centre, lose their motion, fade and effect units, and live from 0
// for the group's whole span. Nothing changes when the first member has no geometry.
void AdjustTiedItem(const std::shared_ptr<CLuTiedItem>& tied);

// (start, start + life time) of an item.
std::pair<int, int> GetLifeTimeStartEnd(const CLuItem& item);

}  // namespace NLuCommand
