#pragma once
// The document benchmarks' workspace of a given number of tasks: phases three levels deep as
// in the task benchmark, a finish-to-start link between neighbouring tasks of every phase, and
// twenty resources each assigned to every twentieth task.

#include "app/KTDocumentCore.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"

#include <memory>
#include <vector>

namespace benchworkspace {

constexpr int kSubPhases = 9;
constexpr int kTasksPerPhase = 10;
constexpr int kResources = 20;

// A new workspace whose project `fill` fills, given the kernel, its task manager and the
// project's root task, inside one update.
template <class Fill> std::unique_ptr<CKTDocumentCore> Filled(Fill fill) {
    auto document = std::make_unique<CKTDocumentCore>();
    document->OnNewDocument();
    CKTKernel& kernel = *document->GetKernel();
    auto* project =
        static_cast<CKTProject*>(kernel.GetProjectManager()->GetProjects().GetCurrent());
    CKTUpdateGuard update(kernel);
    fill(kernel, *kernel.GetTaskManager(), project->GetRootTask());
    return document;
}

inline std::unique_ptr<CKTDocumentCore> BuildWorkspace(int tasks) {
    return Filled([tasks](CKTKernel& kernel, CKTTaskManager& manager, CKTTask* root) {
        std::vector<IKTResource*> resources;
        for (int r = 0; r < kResources; ++r) {
            resources.push_back(kernel.GetResourceManager()->CreateResource(false));
        }
        const int topPhases = tasks / (1 + kSubPhases * (1 + kTasksPerPhase));
        int leaf = 0;
        for (int t = 0; t < topPhases; ++t) {
            CKTTask* top = manager.InsertChild(root, t);
            for (int s = 0; s < kSubPhases; ++s) {
                CKTTask* phase = manager.InsertChild(top, s);
                CKTTask* previous = nullptr;
                for (int k = 0; k < kTasksPerPhase; ++k, ++leaf) {
                    CKTTask* task = manager.InsertChild(phase, k);
                    if (previous != nullptr) {
                        kernel.GetLinkManager()->AddLink(previous, task, FinishToStart, 0.0,
                                                         kduDay);
                    }
                    if (leaf % kResources == 0) {
                        kernel.GetAssignmentManager()->Assign(
                            resources[static_cast<std::size_t>(leaf / kResources % kResources)],
                            task, 100.0);
                    }
                    previous = task;
                }
            }
        }
    });
}

// A first task and `followers` tasks after it, every one linked finish-to-start from it when
// `linked` (a fan-in on the first task's finish), else unlinked: a day each.
inline std::unique_ptr<CKTDocumentCore> BuildFanIn(int followers, bool linked) {
    return Filled([=](CKTKernel& kernel, CKTTaskManager& manager, CKTTask* root) {
        CKTTask* first = manager.InsertChild(root, 0);
        first->SetDurationInUnit(1, kduDay);
        for (int t = 1; t <= followers; ++t) {
            CKTTask* task = manager.InsertChild(root, t);
            task->SetDurationInUnit(1, kduDay);
            if (linked) {
                kernel.GetLinkManager()->AddLink(first, task, FinishToStart, 0.0, kduDay);
            }
        }
    });
}

} // namespace benchworkspace
