#pragma once
// An outline's root and every item below it in outline order, mirrors of inserted projects
// included: what the task grid and the chart each show a row for. A view filling both asks
// the outline for the list once and hands it to both.

#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <cstddef>
#include <set>
#include <span>
#include <vector>

inline std::vector<IKTTreeItem*> ListOutlineItems(IKTTreeItemManager* outline) {
    return outline != nullptr ? outline->ListItems() : std::vector<IKTTreeItem*>();
}

// The items of the list from the first one that is among `marked` to the end; none when none is.
// A move changes the row of every item after the moved one: the views mark those once for all
// the moves of a change, for moving every row of a large plan is a move a row.
inline std::span<IKTTreeItem* const> ItemsFromFirstOf(std::span<IKTTreeItem* const> items,
                                                      const std::set<IKTTreeItem*>& marked) {
    std::size_t first = 0;
    while (first < items.size() && marked.count(items[first]) == 0)
        ++first;
    return items.subspan(first);
}

// The items a caller was given, or, when it was given none, the outline's own list, held in
// `own` for as long as the answer is used.
inline std::span<IKTTreeItem* const> GivenOrListedItems(std::span<IKTTreeItem* const> given,
                                                        IKTTreeItemManager* outline,
                                                        std::vector<IKTTreeItem*>& own) {
    if (!given.empty())
        return given;
    own = ListOutlineItems(outline);
    return own;
}

// Calls visit(item) for each item of the list in order. An outline's items lie scattered over
// memory, and a pass over a large one would wait on every item: while one is visited, the item
// a few places on is asked into the cache, and the record of a nearer one, arrived by then.
template <class Visit>
void VisitOutlineItems(std::span<IKTTreeItem* const> items, const Visit& visit) {
    constexpr std::size_t kRecordAhead = 8;
    constexpr std::size_t kItemAhead = 2 * kRecordAhead;
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (at + kItemAhead < items.size())
            __builtin_prefetch(items[at + kItemAhead]);
        if (at + kRecordAhead < items.size())
            static_cast<CKTTreeItem*>(items[at + kRecordAhead])->PrefetchRecord();
        visit(items[at]);
    }
}

// The places of the rows of deleted items among rows that still follow the outline as it was
// before, when only deletions changed it: `dead(i)` tells the row of a deleted item, and
// `place(i)` where the item of a row kept stands now, counted as the rows are. A row kept
// stands as many places after where it belongs as rows of deleted items stand before it, so
// each run of those is found by halving, and a large plan is not walked row by row. From
// `first` to `count`, in order.
template <class Dead, class Place>
std::vector<int> FindDeletedRows(int first, int count, const Dead& dead, const Place& place) {
    std::vector<int> rows;
    for (;;) {
        const int above = static_cast<int>(rows.size());
        int low = first;
        int high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (dead(middle) || middle - place(middle) > above)
                high = middle;
            else
                low = middle + 1;
        }
        if (low == count || !dead(low))
            return rows;
        for (first = low; first < count && dead(first); ++first)
            rows.push_back(first);
    }
}
