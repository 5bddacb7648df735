#pragma once
// The task grid's row items. A grid row refers to its item, so an item stays where it was made
// until its row goes; they are made in blocks, and the items of deleted rows are made again for
// new ones, so that a large plan's rows cost no allocation each. The item of a row is found
// through the row (an item's row is its outline position + 1), not here.

#include "gantt/KTGanttGridItem.h"

#include <cstddef>
#include <vector>

class CKTGanttGridItems {
public:
    CKTGanttGridItem* Make(IKTTreeItem* treeItem, CKTKernel* kernel);
    // The item is made again for a later row.
    void Release(CKTGanttGridItem* item);
    void Clear();

private:
    static constexpr std::size_t kBlock = 4096;
    // Each block is given its whole room at once and never grows past it: its items stay put.
    std::vector<std::vector<CKTGanttGridItem>> m_blocks;
    std::vector<CKTGanttGridItem*> m_released;
};
