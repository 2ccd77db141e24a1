// The new stacking orders of the arrangement commands.

#include "view/StackingOrder.h"

#include "model/items/LuGroupItems.h"
#include "model/owners/LuItemOwner.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <cmath>

namespace NStackingOrder {

int GetPriorityDelta(int id)
{
    switch (id) {
    case cid_item_priority_head:
        return -0x100000;
    case cid_item_priority_front:
        return -1;
    case cid_item_priority_back:
        return 1;
    case cid_item_priority_tail:
        return 0x100000;
    default:
        return 0;
    }
}

std::vector<int> ModifyPriorityOrder(int count, const std::set<int>& selected, int delta)
{
    std::vector<int> order(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        order[i] = i;
    if (count <= 0 || delta == 0)
        return order;
    // Every index gets a key: itself, or for a selected one itself moved by the step and half
    // a place further, so it sorts just past the item it jumps over.
    const double shift = delta >= 0 ? delta + 0.5 : delta - 0.5;
    std::set<double> keys;
    for (int i = 0; i < count; ++i)
        keys.insert(selected.count(i) ? i + shift : i);
    const auto whole = [](double t) { return t == std::floor(t); };
    while (!keys.empty()) {
        double t = shift >= 0 ? *keys.rbegin() : *keys.begin();
        // A selected key is followed by the rest of its run of adjacent selected items.
        while (keys.count(t)) {
            keys.erase(t);
            const bool isWhole = whole(t);
            const int old = isWhole ? static_cast<int>(t) : static_cast<int>(std::lround(t - shift));
            const int left = static_cast<int>(keys.size());
            order[old] = shift >= 0 ? left : count - left - 1;
            if (isWhole)
                break;
            t = shift >= 0 ? t - 1 : t + 1;
        }
    }
    return order;
}

std::vector<int> GatherOrder(int count, const std::set<int>& selected)
{
    std::vector<int> sequence;
    bool gathered = false;
    for (int i = 0; i < count; ++i) {
        if (!selected.count(i)) {
            sequence.push_back(i);
        } else if (!gathered) {
            gathered = true;
            for (const int s : selected)
                if (s >= i && s < count)
                    sequence.push_back(s);
        }
    }
    std::vector<int> order(std::max(count, 0));
    for (int position = 0; position < static_cast<int>(sequence.size()); ++position)
        order[sequence[position]] = position;
    return order;
}

std::vector<int> InvertOrder(int count, const std::set<int>& selected)
{
    std::set<int> rest;
    for (const int s : selected)
        if (s >= 0 && s < count)
            rest.insert(s);
    std::vector<int> order(std::max(count, 0), -1);
    for (int i = 0; i < count; ++i) {
        if (rest.count(i)) {
            const int h = *rest.rbegin();
            order[h] = i;
            order[i] = h;
            rest.erase(h);
        } else if (order[i] == -1) {
            order[i] = i;
        }
    }
    return order;
}

bool CanModifyPriority(const std::vector<NSelection::Path>& selected, int count, int delta)
{
    if (delta == 0 || selected.empty())
        return false;
    int first = -1, previous = -1;
    for (const auto& path : selected) {
        if (path.size() != 1)
            return false;
        const int index = path.front();
        if (first < 0)
            first = index;
        else if (index != previous + 1)
            return true;
        previous = index;
    }
    return delta <= 0 ? first > 0 : previous + 1 < count;
}

bool CanModifyPriorityContinuous(const std::vector<NSelection::Path>& selected)
{
    if (selected.size() < 2)
        return false;
    bool gap = false;
    int previous = -1;
    for (const auto& path : selected) {
        if (path.size() != 1)
            return false;
        if (previous >= 0 && path.front() != previous + 1)
            gap = true;
        previous = path.front();
    }
    return gap;
}

std::set<int> SelectedItemIndices(const std::vector<NSelection::Path>& selected)
{
    std::set<int> indices;
    for (const auto& path : selected)
        if (path.size() == 1)
            indices.insert(path.front());
    return indices;
}

bool CanInvert(const std::vector<NSelection::Path>& selected)
{
    return SelectedItemIndices(selected).size() >= 2;
}

int GetUniqueFolderNumber(const std::shared_ptr<ILuItemOwner>& owner)
{
    int largest = 0;
    if (owner)
        for (int i = 0; i < owner->GetItemCount(); ++i)
            if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(owner->GetItemAt(i)))
                largest = std::max(largest, folder->Get(NPropId::ip_FolderSelfNumber));
    return largest + 1;
}

}  // namespace NStackingOrder
