#pragma once
// A plan's projects and a project's tasks as lists, the way the exchange tests look at what an
// import made.

#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <vector>

namespace exchangetest {

inline std::vector<IKTProject*> Projects(CKTKernel* kernel) {
    std::vector<IKTProject*> projects;
    for (IteratorT<IKTProject*> it = kernel->GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        projects.push_back(it.GetCurrent());
    }
    return projects;
}

// Every task of the project, its root first, in outline order.
inline std::vector<IKTTask*> Tasks(IKTProject* project) {
    std::vector<IKTTask*> tasks;
    for (IteratorT<IKTTreeItem*> items = project->GetTreeItemManager()->GetItems(nullptr, true);
         !items.IsDone(); items.Next()) {
        tasks.push_back(items.GetCurrent()->GetObject());
    }
    return tasks;
}

} // namespace exchangetest
