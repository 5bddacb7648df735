/*
 * Builds one document in the Workspace constructor, and Shared() keeps it for the whole process,
 * so what one benchmark changes the next one finds. Resources come first, then phases with their
 * children, then the links, whose ends are picked by index from the finished task vector.
 */
#pragma once
// One project of 20,000 tasks in phases of a hundred and 500 resources, its last task the
// target of 200 predecessor links: the workspace the task sheet is measured on.

#include "app/KTDocumentCore.h"

#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"

#include <string>
#include <vector>

namespace tasksheet {

constexpr int kTasks = 20000;
constexpr int kTasksPerPhase = 99;
constexpr int kResources = 500;
constexpr int kPredecessors = 200;

struct Workspace {
    Workspace() {
        document.OnNewDocument();
        CKTKernel& kernel = *document.GetKernel();
        CKTTaskManager& manager = *kernel.GetTaskManager();
        auto* project =
            static_cast<CKTProject*>(kernel.GetProjectManager()->GetProjects().GetCurrent());
        CKTUpdateGuard update(kernel);
        for (int r = 0; r < kResources; ++r)
            kernel.GetResourceManager()->CreateResource(false)->SetName(L"R" + std::to_wstring(r));
        std::vector<CKTTask*> tasks;
        // Phases count towards kTasks: 1 phase and 99 children make 100, so 200 phases give
        // 20,000. Both loops test the size, so the total is exact for other values too.
        for (int p = 0; static_cast<int>(tasks.size()) < kTasks; ++p) {
            CKTTask* phase = manager.InsertChild(project->GetRootTask(), p);
            phase->SetName(L"Phase " + std::to_wstring(p));
            tasks.push_back(phase);
            for (int k = 0; k < kTasksPerPhase && static_cast<int>(tasks.size()) < kTasks; ++k) {
                CKTTask* task = manager.InsertChild(phase, k);
                // Scatters the names out of creation order: in phase 0, k = 1 gives 7919 and k = 2
                // gives 5831. The 19,800 children share 10,007 possible numbers, so names repeat.
                task->SetName(L"Task " + std::to_wstring((k * 7919 + p) % 10007));
                tasks.push_back(task);
            }
        }
        target = tasks.back();
        // Takes indices 1, 51, 101 up to 9951, which miss the phases at multiples of 100 and the
        // target at 19,999. More than 400 links would run past the vector.
        for (int i = 0; i < kPredecessors; ++i)
            kernel.GetLinkManager()->AddLink(tasks[static_cast<std::size_t>(1 + i * 50)], target,
                                             FinishToStart, 0.0, kduDay);
        root = project->GetTreeItemManager();
    }

    CKTDocumentCore document;
    IKTTask* target = nullptr;
    IKTTreeItemManager* root = nullptr;
};

inline Workspace& Shared() {
    static Workspace workspace;
    return workspace;
}

} // namespace tasksheet
