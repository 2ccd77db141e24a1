#pragma once
// The ordered item list of a page or a group, and what the editor, the timeline and the frame
// composer ask about that order: positions, mask runs and what they cover, folder ranges, the
// library symbols and videos used below it, and the names of new items.
//
// Index 0 is the first item of the list. Out-of-range indices make mutators do nothing and
// readers answer empty or false.

#include "model/owners/LuSymbolHolders.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>
#include <wx/string.h>

class CLuArchive;
class CLuDocRoot;
class CLuGeometryItem;
class CLuItem;
class CLuSoundItem;
class CLuVirtualSoundItem;

using LuItemDeque = std::deque<std::shared_ptr<CLuItem>>;
using LuSoundItemVector = std::vector<std::shared_ptr<CLuSoundItem>>;
using LuVirtualSoundItemVector = std::vector<std::shared_ptr<CLuVirtualSoundItem>>;

class ILuItemOwner : public lulib::inherit<ILuMovieClipHolder, ILuDrawingPadHolder, ILuVideoHolder> {
public:
    virtual int GetItemCount() const = 0;
    // Items that are no sound item (continuations of sounds count).
    virtual int GetItemCountExcludedSound() const = 0;
    virtual std::shared_ptr<CLuItem> GetItemAt(int index) const = 0;
    // Inserts before the index; 0 ... count, else nothing.
    virtual void InsertItemAt(int index, const std::shared_ptr<CLuItem>& item) = 0;
    virtual void PushBackItem(const std::shared_ptr<CLuItem>& item) { InsertItemAt(GetItemCount(), item); }
    // Removes the first occurrence; false when absent.
    virtual bool RemoveItem(const std::shared_ptr<CLuItem>& item) = 0;
    virtual void RemoveAllItems() = 0;
    // Buries every item, then clears the list.
    virtual void RemoveAllItemsAndBury() = 0;
    virtual std::optional<int> GetItemIndex(const std::shared_ptr<CLuItem>& item) const = 0;
    virtual void RemoveItemAt(int index) = 0;
    // Puts the new item in the place of the first occurrence of the old one; false when absent.
    virtual bool ReplaceItem(const std::shared_ptr<CLuItem>& newItem, const std::shared_ptr<CLuItem>& oldItem) = 0;
    virtual void ReplaceItemAt(int index, const std::shared_ptr<CLuItem>& item) = 0;
    // None here: pages have them.
    virtual std::shared_ptr<CLuGeometryItem> GetBackground() const { return nullptr; }
    virtual std::shared_ptr<CLuGeometryItem> GetPrescene() const { return nullptr; }
    // Whether the item at the index is a mask that begins a mask run.
    virtual bool IsHeadOfMask(int index) const = 0;
    virtual std::shared_ptr<CLuItem> GetHeadOfMask(int index) const = 0;
    // The first item of the mask run the mask at the index belongs to; empty for no mask.
    virtual std::optional<int> GetHeadOfMaskIndex(int index) const = 0;
    virtual int CoordinateMaskInfo() = 0;
    // Titles the item with its NewNamePrefix and the next free number after that prefix.
    virtual void SetNewItemName(const std::shared_ptr<CLuItem>& item) = 0;
    virtual void Bury() = 0;
    virtual void Revive() = 0;
};

class CLuItemOwner : public ILuItemOwner {
public:
    CLuItemOwner();

    int GetItemCount() const override;
    int GetItemCountExcludedSound() const override;
    std::shared_ptr<CLuItem> GetItemAt(int index) const override;
    // Also nothing for an item that is this owner or holds it (a group inside itself would be
    // buried, copied and stored without end).
    void InsertItemAt(int index, const std::shared_ptr<CLuItem>& item) override;
    bool RemoveItem(const std::shared_ptr<CLuItem>& item) override;
    void RemoveAllItems() override;
    void RemoveAllItemsAndBury() override;
    std::optional<int> GetItemIndex(const std::shared_ptr<CLuItem>& item) const override;
    void RemoveItemAt(int index) override;
    // Both refuse an item that is this owner or holds it, as InsertItemAt does.
    bool ReplaceItem(const std::shared_ptr<CLuItem>& newItem, const std::shared_ptr<CLuItem>& oldItem) override;
    void ReplaceItemAt(int index, const std::shared_ptr<CLuItem>& item) override;
    bool IsHeadOfMask(int index) const override;
    std::shared_ptr<CLuItem> GetHeadOfMask(int index) const override;
    std::optional<int> GetHeadOfMaskIndex(int index) const override;
    int CoordinateMaskInfo() override { return 0; }
    void SetNewItemName(const std::shared_ptr<CLuItem>& item) override;
    void Bury() override;
    void Revive() override;

    // Each search enters this owner once per visited set and asks the items in order,
    // stopping at the first answer.
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
    void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                           ILuMovieClipHolder::Visited& visited) const override;
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;
    void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                            ILuDrawingPadHolder::Visited& visited) const override;
    std::shared_ptr<CLuVideoItem> FindFirstVideoItem(ILuVideoHolder::Visited& visited) const override;

    // Hands the root to every item.
    virtual void NotifyDocRootImpl(const std::shared_ptr<CLuDocRoot>& root);
    // Appends the sounds to be published, and the continuations of such sounds, in list order.
    virtual void GetSoundList(LuSoundItemVector* sounds, LuVirtualSoundItemVector* virtualSounds) const;
    // The list as one owned list of items.
    virtual void Serialize(CLuArchive& ar);

    // The list itself, for copies that fill it directly.
    LuItemDeque* GetItemDeque() const { return m_items.get(); }

    // Whether the item is this owner, or a group that holds it at any depth.
    bool IsOrHoldsThis(const std::shared_ptr<CLuItem>& item) const;

protected:
    void SetItemDeque(const std::shared_ptr<LuItemDeque>& items) { m_items = items; }

private:
    std::shared_ptr<LuItemDeque> m_items;
};

// A mask run over the item order: the head mask, the masks joined to it, the items covered.
class CMaskRangeInfo {
public:
    CMaskRangeInfo() = default;
    // The run whose head is the item at the index; invalid when that item heads none.
    CMaskRangeInfo(const ILuItemOwner* owner, int head);

    int HeadOfMask() const { return m_head; }
    int TailOfMask() const { return m_head + m_maskCount - 1; }
    int HeadOfMasked() const { return m_head + m_maskCount; }
    int TailOfMasked() const { return m_head + m_maskCount + m_maskedCount - 1; }
    int MaskCount() const { return m_maskCount; }
    int MaskedCount() const { return m_maskedCount; }

    explicit operator bool() const { return m_head >= 0 && m_maskCount > 0 && m_maskedCount >= 0; }
    bool operator!() const { return !static_cast<bool>(*this); }

private:
    int m_head = -1;
    int m_maskCount = -1;
    int m_maskedCount = -1;
};

// The items a folder item holds, over the item order: the folder's index, the last index that
// belongs to it, and the last index the timeline shows while it is open.
class CFolderRangeInfo {
public:
    CFolderRangeInfo() = default;
    // The range of the folder item at the index, or of the folder that directly holds it.
    CFolderRangeInfo(const ILuItemOwner* owner, int index);
    // The range of that folder; an index of 1 or more is the folder's own, otherwise the
    // folder is looked up by its depth and number.
    CFolderRangeInfo(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder, int index);

    // The last index whose item belongs to the folder, its sub-folders' content included; 0
    // when it holds nothing.
    static int GetFolderEndNumber(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder);
    // The same over the items shown in the timeline.
    static int GetFolderEndShowNumber(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder);

    bool IsOpened() const { return m_opened; }
    int FolderIndex() const { return m_folderIndex; }
    int EndIndex() const { return m_endIndex; }
    int Count() const { return m_count; }
    int EndShownIndex() const { return m_endShownIndex; }
    int ShownCount() const { return m_shownCount; }

    explicit operator bool() const
    {
        return m_folderIndex >= 0 && m_endIndex > 0 && m_count >= 0 && m_endShownIndex > 0 && m_shownCount >= 0;
    }
    bool operator!() const { return !static_cast<bool>(*this); }

private:
    static int EndShowNumber(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder, int* shownCount);
    void Fill(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder, int index);

    bool m_opened = false;
    int m_folderIndex = -1;
    int m_endIndex = -1;
    int m_count = -1;
    int m_endShownIndex = -1;
    int m_shownCount = -1;
};

// The item an object belongs to: the object itself when it is an item, the owner of an owned
// object (animation units) when that is an item, else empty. The flag changes nothing.
std::shared_ptr<CLuItem> LuGetItemObjectOf(const std::shared_ptr<ILuObj>& object, bool flag = false);

// The number that follows the prefix at the start of the name, or -1 when the name does not
// start with it. The rule behind every generated name: the next name is the prefix and one
// more than the highest such number in its list.
int AutoNameCount(const wxString& name, const wxString& prefix);
