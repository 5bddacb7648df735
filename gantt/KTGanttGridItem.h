#pragma once
// The item of one task-grid row: the outline item the row shows. The cell editors reach the
// row's task through it.

#include "kernel/KTInterfacesFwd.h"

class CKTKernel;

class CKTGanttGridItem {
public:
    CKTGanttGridItem(IKTTreeItem* treeItem, CKTKernel* kernel)
        : m_treeItem(treeItem), m_kernel(kernel) {}

    IKTTreeItem* GetTreeItem() const { return m_treeItem; }
    CKTKernel* GetKernel() const { return m_kernel; }

private:
    IKTTreeItem* m_treeItem;
    CKTKernel* m_kernel;
};
