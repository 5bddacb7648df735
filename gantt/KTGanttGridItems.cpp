/*
 * Hands out row items, the last released first, and otherwise from the newest block.
 */
#include "gantt/KTGanttGridItems.h"

CKTGanttGridItem* CKTGanttGridItems::Make(IKTTreeItem* treeItem, CKTKernel* kernel) {
    if (!m_released.empty()) {
        CKTGanttGridItem* item = m_released.back();
        m_released.pop_back();
        *item = CKTGanttGridItem(treeItem, kernel);
        return item;
    }
    if (m_blocks.empty() || m_blocks.back().size() == kBlock) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(kBlock);
    }
    return &m_blocks.back().emplace_back(treeItem, kernel);
}

void CKTGanttGridItems::Release(CKTGanttGridItem* item) {
    if (item != nullptr)
        m_released.push_back(item);
}

// Frees the blocks and with them every item, released or in use: rows must drop their pointers
// first.
void CKTGanttGridItems::Clear() {
    m_blocks.clear();
    m_released.clear();
}
