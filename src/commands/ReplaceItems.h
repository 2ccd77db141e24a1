#pragma once
// Edits that swap items of a page for changed deep copies, so that undo swaps the very same
// originals back: CReplaceItemsOnPage keeps, per list index, the item now there and the one
// that takes its place. Its subclasses decide which items are copied and how the copies
// change: CReplaceItemsOnPageGen applies an IItemModifier (a canvas drag or nudge, the
// interaction dialog), CMakeMaskItems turns items into masks. CCopyItemsOnPage puts moved
// copies of dragged items at the head of the list; CItemListKeeper is a snapshot of a whole
// item list that grouping and ungrouping put back.
//
// Other edits build on CReplaceItemsOnPage the same way: fill Replacements() in the
// constructor with SReplaceInfo(item) (the item and its deep copy) for every item to change,
// then change the copies.

#include "commands/CommandBase.h"
#include "model/items/LuItem.h"
#include "model/owners/LuItemOwner.h"
#include "model/store/LuObj.h"
#include "resources/CommandIds.h"
#include "toolbox/Geometry.h"

#include <map>
#include <memory>
#include <vector>

namespace NLuCommand {

// One change applied to a copy of an item or of one of its motion units, in place.
class IItemModifier : public lulib::polymorphic {
public:
    // True when it changed something.
    virtual bool Modify(const std::shared_ptr<CLuObj>& object) const = 0;
};

class CReplaceItemsOnPage : public CCommandBase {
public:
    struct SReplaceInfo {
        // The item in the list before the command.
        std::shared_ptr<CLuItem> oldItem;
        // The item in its place while the command is done.
        std::shared_ptr<CLuItem> newItem;

        SReplaceInfo() = default;
        SReplaceInfo(std::shared_ptr<CLuItem> oldItem, std::shared_ptr<CLuItem> newItem)
            : oldItem(std::move(oldItem)), newItem(std::move(newItem))
        {
        }
        // The item and a deep copy of it, for the subclass to change.
        explicit SReplaceInfo(const std::shared_ptr<CLuItem>& item);
    };
    using ReplaceMap = std::map<int, SReplaceInfo>;

    // Nothing to swap: the document does not take the command.
    bool HasSomeEffect() const override { return !m_replacements.empty(); }
    // Puts each new item at its index and revives it; then buries each old item that is not
    // also one of the new ones (an item moved to another index stays alive).
    bool DoCore() override;
    // The same with old and new exchanged.
    bool UndoCore() override;

    bool IsValueOnTLItemListChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }

    const ReplaceMap& GetReplacements() const { return m_replacements; }

protected:
    CReplaceItemsOnPage(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner);

    // Filled by the subclass's constructor, never changed afterwards.
    ReplaceMap& Replacements() { return m_replacements; }
    const std::shared_ptr<ILuItemOwner>& Owner() const { return m_owner; }

private:
    static void Swap(ILuItemOwner& owner, const ReplaceMap& replacements, bool done);

    ReplaceMap m_replacements;
    std::shared_ptr<ILuItemOwner> m_owner;
};

// Applies a modifier to copies of the items that the selected objects concern: to the item itself
// when it is selected, to each of its selected move units; its selected alpha and effect units only
// bring the item in. Only items whose copy changed are replaced, each once. Used with
// cid_nomenu_modify_by_mouse (a mouse drag), cid_nomenu_fine_tune_item (an arrow-key nudge) and
// cid_item_edit_script (the interaction dialog).
class CReplaceItemsOnPageGen : public CReplaceItemsOnPage {
public:
    // The modifier is used here only, not kept.
    CReplaceItemsOnPageGen(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                           const LuObjSet& objects, const IItemModifier& modifier);
};

// "Convert to Mask Item": each selected item that can be a mask becomes one, masking itself
// and the run of following items that lie in its folder or deeper.
class CMakeMaskItems : public CReplaceItemsOnPage {
public:
    static constexpr long kCmdId = cid_item_makemask;

    // objects: geometry items of the owner.
    CMakeMaskItems(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, const LuObjSet& objects);

    // 1 for the item itself, plus every following item up to the first one of a shallower
    // folder depth.
    static int MaskDepthAt(const ILuItemOwner& owner, int index);
};

// Copies of dragged items, moved by the drag's offset and titled uniquely, at the head of the
// list in the order of the objects (cid_copy_item, "Copy Item").
class CCopyItemsOnPage : public CCommandBase {
public:
    static constexpr long kCmdId = cid_copy_item;

    // objects: the dragged selection; only its geometry items are copied.
    CCopyItemsOnPage(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                     const LuObjVector& objects, const luwx::geom::CPointF& offset);

    // The copies at indices 0 ... n - 1, revived.
    bool DoCore() override;
    // The copies removed and buried.
    bool UndoCore() override;
    bool IsTLItemListCountChanged(bool) const override { return true; }

    const std::shared_ptr<LuObjVector>& GetCopies() const { return m_copies; }

private:
    std::shared_ptr<ILuItemOwner> m_owner;
    std::shared_ptr<LuObjVector> m_copies;
};

// A snapshot of an item owner's whole list.
class CItemListKeeper {
public:
    // Keeps the owner's items in order.
    void SaveItemList(const ILuItemOwner& owner);
    // Buries every item of the owner and empties it, then appends the kept items in order,
    // each revived: exactly the saved list comes back.
    void RestoreItemList(ILuItemOwner& owner) const;

    const std::vector<std::shared_ptr<CLuItem>>& GetItems() const { return m_items; }

private:
    std::vector<std::shared_ptr<CLuItem>> m_items;
};

}  // namespace NLuCommand
