#pragma once
// How many items an outline holds, its root and mirrors of inserted projects included, without
// a walk over it: the outline numbers its items in pre-order from 0 at the root, so its last
// item in that order, reached from the root by last children, holds the count less one.

#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <cstddef>

inline std::size_t CountOutlineItems(IKTTreeItemManager* outline) {
    IKTTreeItem* item = outline != nullptr ? outline->GetRoot() : nullptr;
    if (item == nullptr)
        return 0;
    while (item->GetChildCount() > 0)
        item = item->GetChild(item->GetChildCount() - 1);
    const int last = item->GetTreePos();
    return last >= 0 ? static_cast<std::size_t>(last) + 1 : 0;
}
