#pragma once
// An outline's root and every item below it in outline order, mirrors of inserted projects
// included: what the task grid and the chart each show a row for. A view filling both walks
// the outline once and hands both the list.

#include "gantt/KTOutlineItemCount.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <cstddef>
#include <span>
#include <vector>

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

// Asks the processor for what a pass over the list reads of each item: the item a few places
// on, and the record of one nearer, which has arrived by then. An outline's items lie
// scattered over memory, and a pass over a large one otherwise waits on every item.
inline void PrefetchOutlineItems(std::span<IKTTreeItem* const> items, std::size_t at) {
    constexpr std::size_t kRecordAhead = 8;
    constexpr std::size_t kItemAhead = 2 * kRecordAhead;
    if (at + kItemAhead < items.size())
        __builtin_prefetch(items[at + kItemAhead]);
    if (at + kRecordAhead < items.size())
        static_cast<CKTTreeItem*>(items[at + kRecordAhead])->PrefetchRecord();
}
