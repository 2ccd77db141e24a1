#include "model/owners/LuItemOwner.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuItem.h"
#include "model/units/LuObjOwned.h"
#include "model/items/LuSoundItem.h"
#include "resources/LocDependString.h"
#include "toolbox/StrConv.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <cassert>
#include <limits>

using namespace NPropId;

CLuItemOwner::CLuItemOwner() : m_items(std::make_shared<LuItemDeque>()) {}

int CLuItemOwner::GetItemCount() const
{
    return static_cast<int>(m_items->size());
}

int CLuItemOwner::GetItemCountExcludedSound() const
{
    return static_cast<int>(std::count_if(m_items->begin(), m_items->end(), [](const std::shared_ptr<CLuItem>& item) {
        return !std::dynamic_pointer_cast<CLuSoundItem>(item);
    }));
}

std::shared_ptr<CLuItem> CLuItemOwner::GetItemAt(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return (*m_items)[index];
}

bool CLuItemOwner::IsOrHoldsThis(const std::shared_ptr<CLuItem>& item) const
{
    if (!item)
        return false;
    const auto* owner = dynamic_cast<const CLuItemOwner*>(item.get());
    if (!owner)
        return false;
    if (owner == this)
        return true;
    return std::any_of(owner->m_items->begin(), owner->m_items->end(),
                       [this](const std::shared_ptr<CLuItem>& member) { return IsOrHoldsThis(member); });
}

void CLuItemOwner::InsertItemAt(int index, const std::shared_ptr<CLuItem>& item)
{
    assert(item);
    if (!item || index < 0 || index > GetItemCount() || IsOrHoldsThis(item))
        return;
    m_items->insert(m_items->begin() + index, item);
}

bool CLuItemOwner::RemoveItem(const std::shared_ptr<CLuItem>& item)
{
    const auto it = std::find(m_items->begin(), m_items->end(), item);
    if (it == m_items->end())
        return false;
    m_items->erase(it);
    return true;
}

void CLuItemOwner::RemoveAllItems()
{
    m_items->clear();
}

void CLuItemOwner::RemoveAllItemsAndBury()
{
    Bury();
    RemoveAllItems();
}

std::optional<int> CLuItemOwner::GetItemIndex(const std::shared_ptr<CLuItem>& item) const
{
    const auto it = std::find(m_items->begin(), m_items->end(), item);
    if (it == m_items->end())
        return std::nullopt;
    return static_cast<int>(it - m_items->begin());
}

void CLuItemOwner::RemoveItemAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_items->erase(m_items->begin() + index);
}

bool CLuItemOwner::ReplaceItem(const std::shared_ptr<CLuItem>& newItem, const std::shared_ptr<CLuItem>& oldItem)
{
    assert(newItem);
    const auto index = GetItemIndex(oldItem);
    if (!index || !newItem || IsOrHoldsThis(newItem))
        return false;
    (*m_items)[*index] = newItem;
    return true;
}

void CLuItemOwner::ReplaceItemAt(int index, const std::shared_ptr<CLuItem>& item)
{
    assert(item);
    if (!item || index < 0 || index >= GetItemCount() || IsOrHoldsThis(item))
        return;
    (*m_items)[index] = item;
}

bool CLuItemOwner::IsHeadOfMask(int index) const
{
    const auto item = GetItemAt(index);
    if (!item || !item->IsMask())
        return false;
    if (index == 0 || !item->IsMaskFriendWithFollowing())
        return true;
    return !(*m_items)[index - 1]->IsMask();
}

std::optional<int> CLuItemOwner::GetHeadOfMaskIndex(int index) const
{
    const auto item = GetItemAt(index);
    if (!item || !item->IsMask())
        return std::nullopt;
    int a = index;
    while (a > 0 && (*m_items)[a]->IsMaskFriendWithFollowing() && (*m_items)[a - 1]->IsMask())
        --a;
    return a;
}

std::shared_ptr<CLuItem> CLuItemOwner::GetHeadOfMask(int index) const
{
    const auto head = GetHeadOfMaskIndex(index);
    return head ? GetItemAt(*head) : nullptr;
}

void CLuItemOwner::SetNewItemName(const std::shared_ptr<CLuItem>& item)
{
    assert(item);
    if (!item)
        return;
    const wxString prefix = item->NewNamePrefix();
    int highest = 0;
    for (const auto& other : *m_items)
        highest = std::max(highest, AutoNameCount(other->Get(ip_Title), prefix));
    // The highest number in use may be the largest int: the next one stays there.
    const int next = highest == std::numeric_limits<int>::max() ? highest : highest + 1;
    item->Set(ip_Title, lulib::wx_format(NLocDependString::rs_new_obj_name, prefix, next));
}

void CLuItemOwner::Bury()
{
    for (const auto& item : *m_items)
        item->Bury();
}

void CLuItemOwner::Revive()
{
    for (const auto& item : *m_items)
        item->Revive();
}

bool CLuItemOwner::HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const
{
    return LuSearchChildrenOnce<ILuMovieClipHolder>(
        this, visited, *m_items, [&](const auto& item) { return item->HasMovieClip(target, visited); });
}

void CLuItemOwner::CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                                     ILuMovieClipHolder::Visited& visited) const
{
    LuSearchChildrenOnce<ILuMovieClipHolder>(this, visited, *m_items, [&](const auto& item) {
        item->CollectMovieClips(result, visited);
        return false;
    });
}

bool CLuItemOwner::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                                 ILuDrawingPadHolder::Visited& visited) const
{
    return LuSearchChildrenOnce<ILuDrawingPadHolder>(
        this, visited, *m_items, [&](const auto& item) { return item->HasDrawingPad(target, visited); });
}

void CLuItemOwner::CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                                      ILuDrawingPadHolder::Visited& visited) const
{
    LuSearchChildrenOnce<ILuDrawingPadHolder>(this, visited, *m_items, [&](const auto& item) {
        item->CollectDrawingPads(result, visited);
        return false;
    });
}

std::shared_ptr<CLuVideoItem> CLuItemOwner::FindFirstVideoItem(ILuVideoHolder::Visited& visited) const
{
    std::shared_ptr<CLuVideoItem> found;
    LuSearchChildrenOnce<ILuVideoHolder>(this, visited, *m_items, [&](const auto& item) {
        found = item->FindFirstVideoItem(visited);
        return found != nullptr;
    });
    return found;
}

void CLuItemOwner::NotifyDocRootImpl(const std::shared_ptr<CLuDocRoot>& root)
{
    for (const auto& item : *m_items)
        item->NotifyDocRoot(root);
}

void CLuItemOwner::GetSoundList(LuSoundItemVector* sounds, LuVirtualSoundItemVector* virtualSounds) const
{
    for (const auto& item : *m_items) {
        if (auto sound = std::dynamic_pointer_cast<CLuSoundItem>(item)) {
            if (sound->Get(ip_ToBePublished) && sounds)
                sounds->push_back(sound);
        } else if (auto continuation = std::dynamic_pointer_cast<CLuVirtualSoundItem>(item)) {
            const auto& of = continuation->GetSound();
            if (of && of->Get(ip_ToBePublished) && virtualSounds)
                virtualSounds->push_back(continuation);
        }
    }
}

void CLuItemOwner::Serialize(CLuArchive& ar)
{
    // An item belongs to one list: the page or group that lists it.
    ar.Serialize(m_items.get(), CLuArchive::kSoleList);
}

CMaskRangeInfo::CMaskRangeInfo(const ILuItemOwner* owner, int head) : m_head(head)
{
    if (!owner || !owner->GetItemAt(head) || !owner->IsHeadOfMask(head))
        return;
    const int count = owner->GetItemCount();
    const int depth = owner->GetItemAt(head)->GetFolderDepth();
    int j = head + 1;
    for (;;) {
        const auto item = owner->GetItemAt(j);
        if (!item || !item->IsMaskFriendWithFollowing() || item->GetFolderDepth() < depth)
            break;
        ++j;
    }
    j = std::min(j, count);
    // The head's depth counts from the head itself; computed in a wider type so that a depth
    // near the largest int cannot overflow.
    const long long reach = static_cast<long long>(head) + owner->GetItemAt(head)->GetMaskDepth();
    const int e = std::max<long long>(j, std::min<long long>(reach, count));
    m_maskCount = j - head;
    m_maskedCount = e - j;
}

namespace {

bool IsChildOf(const CLuItem& item, int number, int depth)
{
    return item.GetFolderNumber() == number && item.GetFolderDepth() == depth + 1;
}

}  // namespace

int CFolderRangeInfo::GetFolderEndNumber(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder)
{
    if (!owner || !folder)
        return 0;
    const int number = folder->Get(ip_FolderSelfNumber);
    const int depth = folder->GetFolderDepth();
    int r = 0;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        if (IsChildOf(*owner->GetItemAt(i), number, depth))
            r = i;
    }
    // The last child may itself be a folder; its content belongs to this folder too. Depth
    // grows with every step, so this ends.
    if (r > 0) {
        const auto last = owner->GetItemAt(r);
        if (std::dynamic_pointer_cast<CLuFolderItem>(last))
            r = GetFolderEndNumber(owner, last);
    }
    return r;
}

int CFolderRangeInfo::EndShowNumber(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder, int* shownCount)
{
    if (!owner || !folder)
        return 0;
    const int number = folder->Get(ip_FolderSelfNumber);
    const int depth = folder->GetFolderDepth();
    int r = 0;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const auto item = owner->GetItemAt(i);
        if (IsChildOf(*item, number, depth) && item->Get(ip_ShowInTL)) {
            r = i;
            if (shownCount)
                ++*shownCount;
        }
    }
    if (r > 0) {
        const auto last = owner->GetItemAt(r);
        if (std::dynamic_pointer_cast<CLuFolderItem>(last) && last->Get(ip_ShowInTL))
            r = GetFolderEndNumber(owner, last);
    }
    return r;
}

int CFolderRangeInfo::GetFolderEndShowNumber(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder)
{
    return EndShowNumber(owner, folder, nullptr);
}

CFolderRangeInfo::CFolderRangeInfo(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder, int index)
{
    Fill(owner, folder, index);
}

void CFolderRangeInfo::Fill(const ILuItemOwner* owner, const std::shared_ptr<CLuItem>& folder, int index)
{
    if (!owner || !folder)
        return;
    if (index < 1) {
        const int number = folder->Get(ip_FolderSelfNumber);
        if (number < 1)
            return;
        index = -1;
        for (int i = 0; i < owner->GetItemCount(); ++i) {
            const auto item = owner->GetItemAt(i);
            if (item->GetFolderDepth() == folder->GetFolderDepth() && item->Get(ip_FolderSelfNumber) == number) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return;
    }
    m_folderIndex = index;
    m_opened = folder->Get(ip_FolderSelfOpened);
    m_endIndex = GetFolderEndNumber(owner, folder);
    m_shownCount = 0;
    m_count = m_endIndex - m_folderIndex;
    m_endShownIndex = EndShowNumber(owner, folder, &m_shownCount);
}

CFolderRangeInfo::CFolderRangeInfo(const ILuItemOwner* owner, int index)
{
    if (!owner)
        return;
    const auto item = owner->GetItemAt(index);
    if (!item)
        return;
    if (std::dynamic_pointer_cast<CLuFolderItem>(item)) {
        Fill(owner, item, index);
        return;
    }
    const int depth = item->GetFolderDepth();
    const int number = item->GetFolderNumber();
    if (depth <= 0 || number <= 0)
        return;
    int enclosing = -1;
    for (int i = 0; i < index; ++i) {
        const auto before = owner->GetItemAt(i);
        if (before->GetFolderDepth() == depth - 1 && before->Get(ip_FolderSelfNumber) == number)
            enclosing = i;
    }
    if (enclosing >= 0)
        Fill(owner, owner->GetItemAt(enclosing), enclosing);
}

std::shared_ptr<CLuItem> LuGetItemObjectOf(const std::shared_ptr<ILuObj>& object, bool)
{
    if (auto item = std::dynamic_pointer_cast<CLuItem>(object))
        return item;
    if (const auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get()))
        return std::dynamic_pointer_cast<CLuItem>(owned->GetOwnerObj());
    return nullptr;
}

int AutoNameCount(const wxString& name, const wxString& prefix)
{
    wxString rest;
    if (!name.StartsWith(prefix, &rest))
        return -1;
    return luwx::Atoi(rest);
}
