#pragma once
// The new stacking orders of a page's items for the arrangement commands, and when each
// command can do anything. Index 0 is the front; an order gives every old index its new index
// (what the priority command applies). Selections are given as the paths of the selected
// entries: a path of one index is an item, a longer one an animation unit of an item.

#include "resources/CommandIds.h"
#include "view/SelectionPaths.h"

#include <memory>
#include <set>
#include <vector>

class ILuItemOwner;

namespace NStackingOrder {

// The step of a stacking command: cid_item_priority_head to the front (-0x100000),
// cid_item_priority_front one forward (-1), cid_item_priority_back one backward (+1),
// cid_item_priority_tail to the back (+0x100000); 0 for any other id.
int GetPriorityDelta(int id);

// The order after moving the selected indices by delta (the key-set walk: a run of adjacent
// selected items stays together, and selected items that were apart end up packed).
std::vector<int> ModifyPriorityOrder(int count, const std::set<int>& selected, int delta);

// The order that gathers the selected items at the place of the first of them.
std::vector<int> GatherOrder(int count, const std::set<int>& selected);

// The order that inverts the selected items among themselves, the others staying in place.
std::vector<int> InvertOrder(int count, const std::set<int>& selected);

// Whether moving by delta changes anything: false for delta 0, no entry or an entry that is
// not a single index; true when the selection has a gap; else whether the block can move.
bool CanModifyPriority(const std::vector<NSelection::Path>& selected, int count, int delta);

// Whether gathering changes anything: at least two entries, all single indices, with a gap.
bool CanModifyPriorityContinuous(const std::vector<NSelection::Path>& selected);

// The items among the entries (paths of one index), each once, in order.
std::set<int> SelectedItemIndices(const std::vector<NSelection::Path>& selected);

// Inverting needs at least two selected items (units do not count).
bool CanInvert(const std::vector<NSelection::Path>& selected);

// 1 + the largest own folder number among the owner's folder items; at least 1.
int GetUniqueFolderNumber(const std::shared_ptr<ILuItemOwner>& owner);

}  // namespace NStackingOrder
