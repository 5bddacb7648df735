#include "kernel/KTDependencyManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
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

int CKTDependencyManager::CollectPredecessors(CKTTask* task, CKTDependencyList& list) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    const CKTLinkManager::LinkList* all = links != nullptr ? links->GetLinkList() : nullptr;
    if (task == nullptr || all == nullptr) {
        return static_cast<int>(list.size());
    }
    for (const CKTObjectPtrT<CKTLink>& listed : *all) {
        CKTLink* link = listed.Get();
        const CKTLinkProp* prop = link != nullptr ? link->GetProp() : nullptr;
        CKTTask* successor = prop != nullptr ? prop->to.Get() : nullptr;
        CKTTask* predecessor = prop != nullptr ? prop->from.Get() : nullptr;
        if (successor == nullptr || predecessor == nullptr) {
            continue;
        }
        bool binds = successor == task;
        if (!binds && successor->IsPhase()) {
            CKTTreeItem* phase = successor->GetTreeItem();
            CKTTreeItemManager* outline = phase->GetManager();
            CKTTreeItem* item =
                outline != nullptr ? task->FindTreeItem(outline->GetOwnerProject()) : nullptr;
            binds = item != nullptr && item->IsDescendantOf(phase);
        }
        if (binds) {
            list.push_back({predecessor, prop->type, prop->lag});
        }
    }
    return static_cast<int>(list.size());
}

int CKTDependencyManager::CollectDependents(CKTTask* task, CKTDependencyList& list) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (task != nullptr && links != nullptr) {
        for (IteratorT<CKTLink*> it = links->GetLinksOfTask(task, CKTLinkManager::kEndFrom, false);
             !it.IsDone(); ++it) {
            CKTTask* successor = it.GetCurrent()->GetTo();
            if (successor == nullptr) {
                continue;
            }
            if (successor->IsPhase()) {
                CollectTasksBelowPhase(successor, list);
            } else {
                list.push_back({successor, -1, 0.0});
            }
        }
    }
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
