#pragma once
// Small edits of what a page holds, none of which changes an object's own properties:
// CModifyPriority reorders an item owner's items (stacking order and timeline rows),
// CChangeColor gives one colour of every selected coloured item a new fill (by recoloured
// copies), CBackgroundItem and CPresceneItem set or remove the page's background and
// pre-scene item, CReplaceItemOnPage swaps one item for an edited copy. Each clears the page's
// icon after do and after undo.
//
// The pre-scene command is performed and announced but never stored: its DoCore and UndoCore
// answer false, and the command base still marks and tells for its id.

#include "commands/ReplaceItems.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGeometryItem.h"
#include "resources/CommandIds.h"

#include <memory>
#include <optional>
#include <vector>

namespace NLuCommand {

class CModifyPriority : public CCommandBase {
public:
    // order[i]: the new index of the item now at index i.
    CModifyPriority(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner, std::vector<int> order);

    // False, and nothing changes, when an index of the order names no item, or when the order
    // sends two items to one index (it is no permutation).
    bool DoCore() override { return Reorder(true); }
    bool UndoCore() override { return Reorder(false); }
    bool IsTLItemListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }
    // The items stay on their page.
    bool MayShowMoreLetters() const override { return false; }

private:
    bool Reorder(bool done);

    std::shared_ptr<ILuItemOwner> m_owner;
    std::vector<int> m_order;
};

// "Change Property" (cid_nomenu_change_properties) of one colour: the selected items that own
// colours are replaced by copies whose colour at the index is the new fill (shared by all copies).
// No such item: no command.
class CChangeColor : public CReplaceItemsOnPage {
public:
    static constexpr long kCmdId = cid_nomenu_change_properties;

    CChangeColor(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                 const std::shared_ptr<LuObjSet>& objects, const std::shared_ptr<CLuColorBase>& colour,
                 int colourIndex);
};

// What the background and pre-scene commands share: the page slot they set, the old item, and
// the new item's place on the timeline when it came from there.
class CPageSlotItem : public CCommandBase {
public:
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    bool IsTLItemListCountChanged(bool) const override { return m_index.has_value(); }

    const std::optional<int>& GetIndex() const { return m_index; }
    const std::shared_ptr<CLuGeometryItem>& GetNewItem() const { return m_newItem; }

protected:
    enum class ESlot { background, prescene };

    CPageSlotItem(CQuilloDocument* document, long id, std::shared_ptr<CLuPage> page,
                  std::shared_ptr<CLuGeometryItem> newItem, ESlot slot);

    void Apply(bool done);

private:
    void SetSlot(const std::shared_ptr<CLuGeometryItem>& item);

    std::shared_ptr<CLuPage> m_page;
    std::shared_ptr<CLuGeometryItem> m_newItem;
    std::shared_ptr<CLuGeometryItem> m_oldItem;
    std::optional<int> m_index;
    ESlot m_slot;
};

// Sets, replaces or removes (empty new item) the page's background. cid_page_delete_background
// "Remove Background"; cid_nomenu_paste_item when a picture or component becomes the background.
class CBackgroundItem : public CPageSlotItem {
public:
    CBackgroundItem(CQuilloDocument* document, long id, std::shared_ptr<CLuPage> page,
                    std::shared_ptr<CLuGeometryItem> newItem);

    // The new background, none for a removal. Weighed as an addition: the background it
    // replaces still counts, for the page's copies may share it.
    LuObjVector GetObjectsBroughtIn() const override;

    bool DoCore() override
    {
        Apply(true);
        return true;
    }
    bool UndoCore() override
    {
        Apply(false);
        return true;
    }
};

// Sets, replaces or removes the page's pre-scene image (id cid_prescene). Performed and announced
// at submission, never stored in the history.
class CPresceneItem : public CPageSlotItem {
public:
    CPresceneItem(CQuilloDocument* document, long id, std::shared_ptr<CLuPage> page,
                  std::shared_ptr<CLuGeometryItem> newItem);

    bool DoCore() override
    {
        Apply(true);
        return false;
    }
    bool UndoCore() override
    {
        Apply(false);
        return false;
    }
};

// Swaps an item of the page for its edited copy: cid_item_edit_text "Change Texts",
// cid_item_edit_dyntext "Change item setting". The item that comes in is revived, the one that
// leaves buried and kept. False, and nothing changes, when the item to replace is not on the page.
class CReplaceItemOnPage : public CCommandBase {
public:
    CReplaceItemOnPage(CQuilloDocument* document, std::shared_ptr<CLuPage> page, std::shared_ptr<CLuItem> newItem,
                       std::shared_ptr<CLuItem> oldItem, long id);

    bool DoCore() override;
    bool UndoCore() override;
    // The new item after do, the old one after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    bool IsValueOnTLItemListChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }

private:
    bool Swap(const std::shared_ptr<CLuItem>& in, const std::shared_ptr<CLuItem>& out);

    std::shared_ptr<CLuPage> m_page;
    std::shared_ptr<CLuItem> m_newItem;
    std::shared_ptr<CLuItem> m_oldItem;
};

}  // namespace NLuCommand
