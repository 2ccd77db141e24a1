// The stacking orders of the arrangement commands (step, gather, invert) as vectors of new
// indices, when each command is enabled, and the number a new timeline folder gets.

#include "resources/CommandIds.h"
#include "view/StackingOrder.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

using namespace NStackingOrder;
using Order = std::vector<int>;

namespace {

// The items' old indices from front to back after the order is applied.
Order Arrangement(const Order& order)
{
    // Inverts the permutation: order maps old to new, the result maps new to old. {2, 0, 1}
    // becomes {1, 2, 0}. The -1 fill would show a place that no item was given, and at() throws on
    // an index outside the vector.
    Order result(order.size(), -1);
    for (size_t old = 0; old < order.size(); ++old)
        result.at(order[old]) = static_cast<int>(old);
    return result;
}

TEST(StackingOrder, OrdersOfTheStackingCommands)
{
    struct Case {
        const char* what;
        int count;
        std::set<int> selected;
        int command;  // cid_item_priority_head..8334, or cid_item_priority_continuous gather, cid_item_priority_invert
                      // invert
        Order order;  // new index of every old index
    };
    // Read each order by old index. For the front case {2, 0, 3, 4, 1, 5}, old 1 goes to 0 and old
    // 4 to 1, and the unselected items 0, 2, 3 and 5 follow in their old sequence.
    const Case cases[] = {
        {"backward moves the block of 2 and 3 one place back",
         7,
         {2, 3},
         cid_item_priority_back,
         {0, 1, 3, 4, 2, 5, 6}},
        {"forward moves the block one place ahead", 7, {2, 3}, cid_item_priority_front, {0, 3, 1, 2, 4, 5, 6}},
        {"to the front packs 1 and 4 at the front", 6, {1, 4}, cid_item_priority_head, {2, 0, 3, 4, 1, 5}},
        {"to the back packs 1 and 4 at the back", 6, {1, 4}, cid_item_priority_tail, {0, 4, 1, 2, 5, 3}},
        {"backward of the last item changes nothing", 4, {3}, cid_item_priority_back, {0, 1, 2, 3}},
        {"gather of 1 and 4 puts 4 right behind 1", 6, {1, 4}, cid_item_priority_continuous, {0, 1, 3, 4, 2, 5}},
        {"invert of 1 to 4 reverses them", 6, {1, 2, 3, 4}, cid_item_priority_invert, {0, 4, 3, 2, 1, 5}},
        {"invert of 1 to 3 swaps 1 and 3", 5, {1, 2, 3}, cid_item_priority_invert, {0, 3, 2, 1, 4}},
    };
    for (const Case& c : cases) {
        Order order;
        // Gather and invert have no delta, so they are picked out first; the other commands share
        // one function and differ only in the delta they pass.
        if (c.command == cid_item_priority_continuous)
            order = GatherOrder(c.count, c.selected);
        else if (c.command == cid_item_priority_invert)
            order = InvertOrder(c.count, c.selected);
        else
            order = ModifyPriorityOrder(c.count, c.selected, GetPriorityDelta(c.command));
        EXPECT_EQ(order, c.order) << c.what;
    }
    // Reads the gather result as a sequence: {0, 1, 3, 4, 2, 5} puts old item 4 in place 2 and
    // shifts 2 and 3 back by one.
    EXPECT_EQ(Arrangement(GatherOrder(6, {1, 4})), (Order{0, 1, 4, 2, 3, 5}));
}

TEST(StackingOrder, DeltasOfTheStackingIds)
{
    // A negative delta moves towards the front, where index 0 is, and a positive one towards the
    // back. Head and tail use a size far beyond the item counts in these tests, so the move ends
    // at the edge.
    EXPECT_EQ(GetPriorityDelta(cid_item_priority_head), -0x100000);
    EXPECT_EQ(GetPriorityDelta(cid_item_priority_front), -1);
    EXPECT_EQ(GetPriorityDelta(cid_item_priority_back), 1);
    EXPECT_EQ(GetPriorityDelta(cid_item_priority_tail), 0x100000);
    // The ids first and last are not moves themselves, so they give 0, which CanModifyPriority
    // refuses.
    EXPECT_EQ(GetPriorityDelta(cid_item_priority_first), 0);
    EXPECT_EQ(GetPriorityDelta(cid_item_priority_last), 0);
}

TEST(StackingOrder, EachCommandIsEnabledOnlyWhenItChangesSomething)
{
    using P = std::vector<NSelection::Path>;
    struct Case {
        const char* what;
        P selected;
        int count;
        bool front, forward, backward, back, gather, invert;
    };
    // Moves are off once the selection already lies at that edge, or when it contains a unit.
    // Gather needs items with others between them, so {1} and {2} are refused. Invert needs two
    // items; units beside them do not matter, but an item with another item's unit is still just
    // one.
    const Case cases[] = {
        {"the front item alone", {{0}}, 5, false, false, true, true, false, false},
        {"the back item alone", {{4}}, 5, true, true, false, false, false, false},
        {"two apart", {{1}, {3}}, 5, true, true, true, true, true, true},
        {"a block in the middle", {{1}, {2}}, 5, true, true, true, true, false, true},
        {"every item", {{0}, {1}, {2}}, 3, false, false, false, false, false, true},
        {"a unit among the items", {{1}, {1, 0, 0}, {3}}, 5, false, false, false, false, false, true},
        {"a unit alone", {{1, 0, 0}}, 5, false, false, false, false, false, false},
        {"an item and a unit of another", {{1}, {2, 1, 0}}, 5, false, false, false, false, false, false},
        {"nothing", {}, 5, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanModifyPriority(c.selected, c.count, GetPriorityDelta(cid_item_priority_head)), c.front) << c.what;
        EXPECT_EQ(CanModifyPriority(c.selected, c.count, GetPriorityDelta(cid_item_priority_front)), c.forward)
            << c.what;
        EXPECT_EQ(CanModifyPriority(c.selected, c.count, GetPriorityDelta(cid_item_priority_back)), c.backward)
            << c.what;
        EXPECT_EQ(CanModifyPriority(c.selected, c.count, GetPriorityDelta(cid_item_priority_tail)), c.back) << c.what;
        EXPECT_EQ(CanModifyPriorityContinuous(c.selected), c.gather) << c.what;
        EXPECT_EQ(CanInvert(c.selected), c.invert) << c.what;
    }
    // These two items could move either way, so the refusal comes from the delta of 0 alone.
    EXPECT_FALSE(CanModifyPriority({{1}, {3}}, 5, 0));
}

TEST(StackingOrder, InvertingWithAUnitSelectedMovesOnlyTheSelectedItems)
{
    // Paths of three numbers are units and are left out of the indices. Item 2 must not slip in
    // through its unit {2, 1, 0}; the set is {1, 4}, and inverting it swaps just those two.
    const std::vector<NSelection::Path> selected = {{1}, {1, 0, 0}, {2, 1, 0}, {4}};
    EXPECT_EQ(SelectedItemIndices(selected), (std::set<int>{1, 4}));
    EXPECT_EQ(InvertOrder(6, SelectedItemIndices(selected)), (Order{0, 4, 2, 3, 1, 5}));
}

TEST(StackingOrder, ANewFolderGetsOneAboveTheLargestFolderNumber)
{
    const auto page = CLuPage::New();
    page->Init();
    EXPECT_EQ(GetUniqueFolderNumber(page), 1);
    // A missing page is treated like a page without folders.
    EXPECT_EQ(GetUniqueFolderNumber(nullptr), 1);
    // An item that is not a folder must not affect the number.
    page->PushBackItem(CLuRectItem::New());
    // The numbers between 1 and 5 are not reused: the result is 5 + 1 = 6.
    for (const int number : {1, 5}) {
        auto folder = CLuFolderItem::New();
        folder->SetSelfFolderNumber(number);
        page->PushBackItem(folder);
    }
    EXPECT_EQ(GetUniqueFolderNumber(page), 6);
}

}  // namespace
