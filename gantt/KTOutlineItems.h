#pragma once
// An outline's root and every item below it in outline order, mirrors of inserted projects
// included: what the task grid and the chart each show a row for. A view filling both walks
// the outline once and hands both the list.

#include "gantt/KTOutlineItemCount.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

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
