#pragma once
// An outline's root and every item below it in outline order, mirrors of inserted projects
// included: what the task grid and the chart each show a row for. A view filling both walks
// the outline once and hands both the list.

#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <cstddef>
#include <span>
#include <vector>

// How many items the outline holds, without a walk over it: the outline numbers its items in
// pre-order from 0 at the root, so its last item in that order, reached from the root by last
// children, holds the count less one.
inline std::size_t CountOutlineItems(IKTTreeItemManager* outline) {
    IKTTreeItem* item = outline != nullptr ? outline->GetRoot() : nullptr;
    if (item == nullptr)
        return 0;
    while (item->GetChildCount() > 0)
        item = item->GetChild(item->GetChildCount() - 1);
    const int last = item->GetTreePos();
    return last >= 0 ? static_cast<std::size_t>(last) + 1 : 0;
}

inline std::vector<IKTTreeItem*> ListOutlineItems(IKTTreeItemManager* outline) {
    std::vector<IKTTreeItem*> items;
    IKTTreeItem* root = outline != nullptr ? outline->GetRoot() : nullptr;
    if (root == nullptr)
        return items;
    items.reserve(CountOutlineItems(outline));
    items.push_back(root);
    for (auto it = outline->GetItems(root, true); !it.IsDone(); ++it)
        items.push_back(it.GetCurrent());
    return items;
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
