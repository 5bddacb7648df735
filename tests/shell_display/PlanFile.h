#pragma once
// A workspace file for a real-display test: a new workspace whose current project the test
// fills in one kernel update, saved where the program will open it.

#include "app/KTDocumentCore.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"

#include <filesystem>
#include <functional>
#include <string>

// Whether the file was written.
inline bool SavePlan(const std::filesystem::path& file,
                     const std::function<void(CKTKernel&, IKTProject&, CKTTask& root)>& fill) {
    CKTDocumentCore plan;
    plan.OnNewDocument();
    CKTKernel& kernel = *plan.GetKernel();
    IKTProject* project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    {
        CKTUpdateGuard update(kernel);
        fill(kernel, *project, *static_cast<CKTProject*>(project)->GetRootTask());
    }
    return plan.OnSaveDocument(file.wstring());
}

// The top-level task at that place in a workspace's current project; null when there is none.
inline CKTTask* TaskAt(CKTDocumentCore& workspace, int index) {
    IKTProject* project = workspace.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    CKTTask* root = static_cast<CKTProject*>(project)->GetRootTask();
    IKTTreeItem* item = root->GetTreeItem()->GetChild(index);
    return item != nullptr ? static_cast<CKTTask*>(item->GetObject()) : nullptr;
}

// A plan over the first two weeks of 2027 for printing: forty tasks of one or two days, then
// "Last task" with the worker "Annabel Worker", and the milestone "Done" on the last day,
// Wednesday 13 January.
inline void FillTwoWeeks(CKTKernel& kernel, IKTProject& project, CKTTask& root) {
    constexpr double kMonday = 46391.0; // 4 January 2027
    project.SetStartDate(kMonday);
    CKTTaskManager* tasks = kernel.GetTaskManager();
    for (int i = 0; i < 40; ++i) {
        CKTTask* task = tasks->InsertChild(&root, i);
        task->SetName(L"Task " + std::to_wstring(i));
        task->SetStartDate(kMonday + i % 8);
        task->SetDurationInUnit(1 + i % 2, kduDay);
    }
    CKTTask* last = tasks->InsertChild(&root, 40);
    last->SetName(L"Last task");
    last->SetStartDate(kMonday + 8);
    last->SetDurationInUnit(1, kduDay);
    IKTResource* worker = kernel.GetResourceManager()->CreateResource(false);
    worker->SetName(L"Annabel Worker");
    kernel.GetAssignmentManager()->Assign(worker, last, 100.0);
    CKTTask* done = tasks->InsertChild(&root, 41);
    done->SetName(L"Done");
    done->SetStartDate(kMonday + 9);
    done->SetMilestone(true);
}
