#pragma once
// The structural edits of the timeline on plain values: the new order of the items after an
// order drag, the rows a mask covers after its end marker was dragged, the eye's cycle, and
// folders opening and closing over the rows of a page. The painter and canvas read the model
// into these values and write or submit what they answer.

#include <algorithm>
#include <vector>

namespace NTimelineOrder {

// Entry i is the new index of the item now at index i, after the item at `from` was dropped
// on row `to` with the selected rows `sel` (any order). One selected row (or none): the item
// goes to `to` and the rows between shift by one. Several: the selected rows move as one block
// in their order, starting at `to` or ending there as the drag's direction and the selection
// decide; empty when from == to.
std::vector<int> OrderVector(int from, int to, std::vector<int> sel, int count);

// What the mask drag needs of each row: the last index a folder holds (-1 for other rows) and
// the mask depth of a mask head (0 for other rows).
struct SMaskRow {
    int folderEnd = -1;
    int maskDepth = 0;
};
// The mask depth to store when the mask at idx is to cover depth rows (itself included): a
// covered folder counts all its contents, a covered mask everything it masks (except for the
// last covered row).
int MaskDepthCount(int idx, int depth, const std::vector<SMaskRow>& rows);

// The eye's cycle: the values a click on an eye with the hit code sets on its targets.
struct SEye {
    bool lock;
    bool show;
};
SEye EyeClick(int code);

// A row's folder place and view flags.
struct SFolderRow {
    bool isFolder = false;
    int selfNumber = 0;  // a folder's own number
    int number = 0;      // the folder it lies in
    int depth = 0;
    bool opened = false;  // a folder's open state
    bool showInTL = true;
    bool showInView = true;
};
// The rows inside the folder at index f shown or hidden: direct children take show; a child
// folder is walked into when hiding, or when showing and it is open itself.
void SetFolderRows(std::vector<SFolderRow>& rows, int f, bool show);
// ip_ShowInView of everything inside the folder at index f, at any depth.
void SetFolderContentsShown(std::vector<SFolderRow>& rows, int f, bool show);
// Every folder opened or closed, with every row inside it; endOf(i) is the last index the
// folder at i holds.
template <class EndOf>
void SetAllFolders(std::vector<SFolderRow>& rows, bool open, EndOf endOf)
{
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        if (!rows[static_cast<size_t>(i)].isFolder)
            continue;
        rows[static_cast<size_t>(i)].opened = open;
        const int end = std::min(std::max(endOf(i), i), count - 1);
        for (int j = i; j <= end; ++j) {
            rows[static_cast<size_t>(j)].showInTL = open;
            if (rows[static_cast<size_t>(j)].isFolder)
                rows[static_cast<size_t>(j)].opened = open;
        }
        i = end;
    }
}

}  // namespace NTimelineOrder
