#pragma once
// A workspace file for a real-display test: a new workspace whose current project the test
// fills in one kernel update, saved where the program will open it.

#include "app/KTDocumentCore.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"

#include <filesystem>
#include <functional>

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
