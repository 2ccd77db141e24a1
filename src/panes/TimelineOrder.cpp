// The timeline's structural edits on plain values; see TimelineOrder.h.

#include "panes/TimelineOrder.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace NTimelineOrder {

std::vector<int> OrderVector(int from, int to, std::vector<int> sel, int count)
{
    std::vector<int> order;
    if (count <= 0 || from < 0 || from >= count || to < 0 || to >= count)
        return order;
    const int n = static_cast<int>(sel.size());
    if (n < 2) {
        for (int i = 0; i < count; ++i)
            if (i != to)
                order.push_back(i);
        order.insert(order.begin() + from, to);
        return order;
    }
    if (from == to)
        return order;
    std::sort(sel.begin(), sel.end());
    sel.erase(std::unique(sel.begin(), sel.end()), sel.end());
    if (sel.front() < 0 || sel.back() >= count)
        return order;
    const int k = static_cast<int>(sel.size());
    bool startsAtTo;
    if (from < to)
        startsAtTo = sel.back() > to;
    else
        startsAtTo = !(sel.front() < to);
    int first = startsAtTo ? to : to - k + 1;
    first = std::clamp(first, 0, count - k);
    for (int i = 0; i < count; ++i)
        if (i < first || i >= first + k)
            order.push_back(i);
    for (int j = 0; j < k; ++j)
        order.insert(order.begin() + sel[static_cast<size_t>(j)], first + j);
    return order;
}

int MaskDepthCount(int idx, int depth, const std::vector<SMaskRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    std::int64_t limit = static_cast<std::int64_t>(idx) + depth - 1;
    for (int i = idx + 1; i < limit && i < count; ++i) {
        const SMaskRow& row = rows[static_cast<size_t>(i)];
        if (row.folderEnd >= 0)
            limit = std::max<std::int64_t>(limit, row.folderEnd);
        else if (row.maskDepth > 0)
            limit = std::max<std::int64_t>(limit, static_cast<std::int64_t>(i) + row.maskDepth - 1);
    }
    return static_cast<int>(std::clamp<std::int64_t>(limit - idx + 1, INT_MIN, INT_MAX));
}

SEye EyeClick(int code)
{
    return {code == 5, code != 7};
}

namespace {

bool IsChild(const SFolderRow& row, const SFolderRow& folder)
{
    return row.number == folder.selfNumber && row.depth == folder.depth + 1;
}

template <class Visit>
void Walk(std::vector<SFolderRow>& rows, int f, int level, const Visit& visit)
{
    if (f < 0 || f >= static_cast<int>(rows.size()) || level > 64)
        return;
    const SFolderRow folder = rows[static_cast<size_t>(f)];
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (i != f && IsChild(rows[static_cast<size_t>(i)], folder) && visit(rows[static_cast<size_t>(i)]) &&
            rows[static_cast<size_t>(i)].isFolder)
            Walk(rows, i, level + 1, visit);
}

}  // namespace

void SetFolderRows(std::vector<SFolderRow>& rows, int f, bool show)
{
    Walk(rows, f, 0, [show](SFolderRow& row) {
        row.showInTL = show;
        return !show || row.opened;
    });
}

void SetFolderContentsShown(std::vector<SFolderRow>& rows, int f, bool show)
{
    Walk(rows, f, 0, [show](SFolderRow& row) {
        row.showInView = show;
        return true;
    });
}

}  // namespace NTimelineOrder
