// The timeline's structural edits on plain values: the order vector of an order drag, the
// depth a dragged mask end stores, the eye's cycle, and folders opening and closing.

#include "panes/TimelineOrder.h"

#include <gtest/gtest.h>

using namespace NTimelineOrder;

TEST(TimelineOrder, OrderVectorsMoveOneItemOrASelectedBlock)
{
    struct Case {
        int from, to;
        std::vector<int> sel;
        std::vector<int> expected;
    } cases[] = {
        {2, 5, {2}, {0, 1, 5, 2, 3, 4, 6, 7, 8, 9}},
        {5, 2, {5}, {0, 1, 3, 4, 5, 2, 6, 7, 8, 9}},
        {2, 5, {}, {0, 1, 5, 2, 3, 4, 6, 7, 8, 9}},
        // 1, 2 and 8 selected, item 2 dragged down to row 5: they land on rows 5, 6 and 7.
        {2, 5, {8, 1, 2}, {0, 5, 6, 1, 2, 3, 4, 8, 7, 9}},
        // Moving up with the first selected row above the target: the block ends at it.
        {8, 5, {3, 8}, {0, 1, 2, 4, 3, 6, 7, 8, 5, 9}},
        {4, 4, {3, 4}, {}},
        {2, 12, {2}, {}},  // a target past the rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderVector(c.from, c.to, c.sel, 10), c.expected) << c.from << " -> " << c.to;
    // A block never leaves the rows.
    const std::vector<int> low = OrderVector(5, 0, {4, 5, 6}, 10);
    ASSERT_EQ(low.size(), 10u);
    EXPECT_EQ(low[4], 0);
    EXPECT_EQ(low[6], 2);
}

TEST(TimelineOrder, AMaskEndDraggedPastAFolderCountsItsContents)
{
    // 0 the mask, 1 a folder holding 2 and 3, 4 a plain row, 5 a mask over two rows.
    std::vector<SMaskRow> rows(8);
    rows[1].folderEnd = 3;
    rows[5].maskDepth = 3;
    EXPECT_EQ(MaskDepthCount(0, 3, rows), 4) << "onto the folder's first row: the folder whole";
    EXPECT_EQ(MaskDepthCount(0, 2, rows), 2) << "the folder as last covered row adds nothing";
    EXPECT_EQ(MaskDepthCount(0, 7, rows), 8) << "a covered mask brings what it masks";
    EXPECT_EQ(MaskDepthCount(0, 6, rows), 6) << "a mask as last covered row adds nothing";
}

TEST(TimelineOrder, TheEyeCyclesShownLockedHidden)
{
    struct Case {
        int code;
        bool lock, show;
    } cases[] = {{5, true, true}, {7, false, false}, {6, false, true}};
    for (const Case& c : cases) {
        const SEye eye = EyeClick(c.code);
        EXPECT_EQ(eye.lock, c.lock) << c.code;
        EXPECT_EQ(eye.show, c.show) << c.code;
    }
}

namespace {

SFolderRow Folder(int self, int depth, int in, bool opened)
{
    SFolderRow row;
    row.isFolder = true;
    row.selfNumber = self;
    row.depth = depth;
    row.number = in;
    row.opened = opened;
    return row;
}

SFolderRow Child(int in, int depth)
{
    SFolderRow row;
    row.number = in;
    row.depth = depth;
    return row;
}

std::vector<bool> Shown(const std::vector<SFolderRow>& rows)
{
    std::vector<bool> shown;
    for (const SFolderRow& row : rows)
        shown.push_back(row.showInTL);
    return shown;
}

}  // namespace

TEST(TimelineOrder, NestedFoldersCloseWhollyAndReopenAsTheyWereLeft)
{
    // 0 outer folder, 1 its child, 2 an open subfolder, 3 its child, 4 a closed subfolder, 5 its
    // child (hidden), 6 a top-level row.
    std::vector<SFolderRow> rows = {
        Folder(1, 0, 0, true), Child(1, 1), Folder(2, 1, 1, true), Child(2, 2), Folder(3, 1, 1, false),
        Child(3, 2),           Child(0, 0)};
    rows[5].showInTL = false;
    SetFolderRows(rows, 0, false);
    EXPECT_EQ(Shown(rows), (std::vector<bool>{true, false, false, false, false, false, true}));
    SetFolderRows(rows, 0, true);
    EXPECT_EQ(Shown(rows), (std::vector<bool>{true, true, true, true, true, false, true}));

    SetFolderContentsShown(rows, 0, false);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(rows[static_cast<size_t>(i)].showInView) << i;
    EXPECT_TRUE(rows[0].showInView);
    EXPECT_TRUE(rows[6].showInView);

    SetAllFolders(rows, true, [](int i) { return i == 0 ? 5 : i == 2 ? 3 : i == 4 ? 5 : i; });
    EXPECT_EQ(Shown(rows), std::vector<bool>(7, true));
    EXPECT_TRUE(rows[4].opened);
}
