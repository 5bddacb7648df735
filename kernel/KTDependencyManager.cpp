#include "kernel/KTDependencyManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>

namespace {

void AppendParentTask(CKTTreeItem* item, CKTDependencyList& list) {
    CKTTreeItem* parent = item != nullptr ? item->GetParent() : nullptr;
    if (CKTTask* task = parent != nullptr ? parent->GetTask() : nullptr) {
        list.push_back({task, -1, 0.0});
    }
}

// The phases whose own item lies above one of the task's items in that item's project: the
// phases whose links bind the task.
std::vector<CKTTask*> PhasesAbove(CKTTask* task) {
    std::vector<CKTTask*> phases;
    CKTTreeItem* own = task != nullptr ? task->GetTreeItem() : nullptr;
    if (own == nullptr) {
        return phases;
    }
    std::vector<CKTTreeItem*> items{own};
    for (int i = 0; i < own->GetMirrorCount(); ++i) {
        items.push_back(own->GetMirror(i));
    }
    for (CKTTreeItem* item : items) {
        CKTTreeItemManager* outline = item != nullptr ? item->GetManager() : nullptr;
        // The item that stands for the task in its project: the first one there.
        if (outline == nullptr || task->FindTreeItem(outline->GetOwnerProject()) != item) {
            continue;
        }
        for (CKTTreeItem* above = item->GetParent(); above != nullptr; above = above->GetParent()) {
            CKTTask* phase = above->GetTask();
            if (phase != nullptr && phase->IsPhase() && phase->GetTreeItem() == above) {
                phases.push_back(phase);
            }
        }
    }
    return phases;
}

} // namespace

CKTDependencyManager::CKTDependencyManager(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

int CKTDependencyManager::CollectPredecessors(CKTTask* task, CKTDependencyList& list) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (task == nullptr || links == nullptr) {
        return static_cast<int>(list.size());
    }
    // The links to the task, and to every phase whose own item lies above the task's item in
    // the phase's project, in list order.
    std::vector<CKTLink*> binding = links->CollectLinksOf(task, CKTLinkManager::kEndTo);
    for (CKTTask* phase : PhasesAbove(task)) {
        const std::vector<CKTLink*> more = links->CollectLinksOf(phase, CKTLinkManager::kEndTo);
        binding.insert(binding.end(), more.begin(), more.end());
    }
    std::sort(binding.begin(), binding.end(),
              [](CKTLink* a, CKTLink* b) { return a->GetId() < b->GetId(); });
    binding.erase(std::unique(binding.begin(), binding.end()), binding.end());
    for (CKTLink* link : binding) {
        const CKTLinkProp* prop = link->GetProp();
        if (CKTTask* predecessor = prop->from.Get()) {
            list.push_back({predecessor, prop->type, prop->lag});
        }
    }
    return static_cast<int>(list.size());
}

int CKTDependencyManager::CollectDependents(CKTTask* task, CKTDependencyList& list) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (task != nullptr && links != nullptr) {
        for (CKTLink* link : links->CollectLinksOf(task, CKTLinkManager::kEndFrom)) {
            CKTTask* successor = link->GetTo();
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
