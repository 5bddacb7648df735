#include "kernel/KTDependencyManager.h"

#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

namespace {

void AppendParentTask(CKTTreeItem* item, CKTDependencyList& list) {
    CKTTreeItem* parent = item != nullptr ? item->GetParent() : nullptr;
    if (CKTTask* task = parent != nullptr ? parent->GetTask() : nullptr) {
        list.push_back({task, -1, 0.0});
    }
}

} // namespace

CKTDependencyManager::CKTDependencyManager(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

int CKTDependencyManager::CollectDependents(CKTTask* task, CKTDependencyList& list) {
    CKTTreeItem* item = task != nullptr ? task->GetTreeItem() : nullptr;
    if (item != nullptr) {
        AppendParentTask(item, list);
        for (int i = 0; i < item->GetMirrorCount(); ++i) {
            AppendParentTask(item->GetMirror(i), list);
        }
    }
    return static_cast<int>(list.size());
}

void CKTDependencyManager::CollectTasksBelowPhase(CKTTask* phase, CKTDependencyList& list) {
    CKTTreeItem* item = phase != nullptr ? phase->GetTreeItem() : nullptr;
    if (item == nullptr || item->GetManager() == nullptr) {
        return;
    }
    for (IteratorT<CKTTreeItem*> it = item->GetManager()->GetItemsOf(item, true, true);
         !it.IsDone(); ++it) {
        if (CKTTask* task = it.GetCurrent()->GetTask()) {
            list.push_back({task, -1, 0.0});
        }
    }
}
