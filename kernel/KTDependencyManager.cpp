#include "kernel/KTDependencyManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <span>

namespace {

void AppendParentTask(CKTTreeItem* item, CKTDependencyList& list) {
    CKTTreeItem* parent = item != nullptr ? item->GetParent() : nullptr;
    if (CKTTask* task = parent != nullptr ? parent->GetTask() : nullptr) {
        list.push_back({.task = task});
    }
}

// Visits the phases whose own item lies above one of the task's items in that item's project:
// the phases whose links bind the task. Tasks `wanted` turns down are passed over before it is
// asked whether they are phases.
template <class Wanted, class Visit>
void VisitPhasesAbove(CKTTask* task, const Wanted& wanted, const Visit& visit) {
    CKTTreeItem* own = task->GetTreeItem();
    const int mirrors = own != nullptr ? own->GetMirrorCount() : 0;
    for (int i = -1; own != nullptr && i < mirrors; ++i) {
        CKTTreeItem* item = i < 0 ? own : own->GetMirror(i);
        CKTTreeItemManager* outline = item != nullptr ? item->GetManager() : nullptr;
        CKTProject* project = outline != nullptr ? outline->GetOwnerProject() : nullptr;
        // The item that stands for the task in its project: the first one there (the own item
        // always is).
        if (project == nullptr || (i >= 0 && task->FindTreeItem(project) != item)) {
            continue;
        }
        for (CKTTreeItem* above = item->GetParent(); above != nullptr; above = above->GetParent()) {
            CKTTask* phase = above->GetTask();
            if (phase != nullptr && wanted(phase) && phase->IsPhase() &&
                phase->GetTreeItem() == above) {
                visit(phase);
            }
        }
    }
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
    const std::size_t first = list.size();
    auto append = [&list, links](CKTTask* linked) {
        const std::span<const CKTDependency> predecessors =
            links->GetLinkedTasks(linked, CKTLinkManager::kEndTo);
        list.insert(list.end(), predecessors.begin(), predecessors.end());
    };
    append(task);
    const std::size_t own = list.size();
    // Most tasks above are named by no link: the index tells without a look at the outline.
    const auto named = [links](CKTTask* above) {
        const std::vector<LONG>* ids = links->GetIndexedIds(above, CKTLinkManager::kEndTo);
        return ids != nullptr && !ids->empty();
    };
    VisitPhasesAbove(task, named, append);
    // The task's own links come in list order already; only links of phases above need
    // merging in.
    if (list.size() != own) {
        const auto begin = list.begin() + static_cast<std::ptrdiff_t>(first);
        auto byLink = [](const CKTDependency& a, const CKTDependency& b) {
            return a.link < b.link;
        };
        std::stable_sort(begin, list.end(), byLink);
        list.erase(std::unique(begin, list.end(),
                               [](const CKTDependency& a, const CKTDependency& b) {
                                   return a.link == b.link;
                               }),
                   list.end());
    }
    return static_cast<int>(list.size());
}

int CKTDependencyManager::CollectDependents(CKTTask* task, CKTDependencyList& list,
                                            const std::function<bool(CKTTask*)>& firstTime) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (links != nullptr) {
        for (const CKTDependency& linked : links->GetLinkedTasks(task, CKTLinkManager::kEndFrom)) {
            CKTTask* successor = linked.task;
            if (firstTime && !firstTime(successor)) {
                continue;
            }
            if (successor->IsPhase()) {
                CollectTasksBelowPhase(successor, list);
            } else {
                list.push_back({.task = successor});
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
            list.push_back({.task = task});
        }
    }
}

bool CKTDependencyManager::HasLinkedTaskAtOrAbove(CKTTreeItem* item) {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    // An outline read or imported before its links asks nothing of its items.
    if (links == nullptr || !links->HasIndexedLinks()) {
        return false;
    }
    for (CKTTreeItem* above = item; above != nullptr; above = above->GetParent()) {
        const std::vector<LONG>* ids =
            links->GetIndexedIds(above->GetTask(), CKTLinkManager::kEndTo);
        if (ids != nullptr && !ids->empty()) {
            return true;
        }
    }
    return false;
}
