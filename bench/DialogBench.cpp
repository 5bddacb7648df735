// The task sheet's controller on one project of 20,000 tasks and 500 resources, its target a
// task with 200 predecessors: loading the sheet against a bare walk of the same outline that
// collects and sorts (id, name) pairs, and an apply that changes nothing.

#include "dialogs/KTTaskDlgController.h"

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"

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
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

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
        for (int p = 0; static_cast<int>(tasks.size()) < kTasks; ++p) {
            CKTTask* phase = manager.InsertChild(project->GetRootTask(), p);
            phase->SetName(L"Phase " + std::to_wstring(p));
            tasks.push_back(phase);
            for (int k = 0; k < kTasksPerPhase && static_cast<int>(tasks.size()) < kTasks; ++k) {
                CKTTask* task = manager.InsertChild(phase, k);
                task->SetName(L"Task " + std::to_wstring((k * 7919 + p) % 10007));
                tasks.push_back(task);
            }
        }
        target = tasks.back();
        for (int i = 0; i < kPredecessors; ++i)
            kernel.GetLinkManager()->AddLink(tasks[static_cast<std::size_t>(1 + i * 50)], target,
                                             FinishToStart, 0.0, kduDay);
        root = project->GetTreeItemManager();
    }

    CKTDocumentCore document;
    IKTTask* target = nullptr;
    IKTTreeItemManager* root = nullptr;
};

Workspace& Shared() {
    static Workspace workspace;
    return workspace;
}

void BM_DialogSetTargetTask(benchmark::State& state) {
    Workspace& w = Shared();
    CKTTaskDlgController controller(w.document.GetKernel(), w.document.GetUndoManager(),
                                    w.document.GetFormatManager());
    for (auto _ : state)
        controller.SetTargetTask(w.target);
    state.counters["candidates"] = static_cast<double>(
        static_cast<CKTTaskDlgDataObject*>(controller.GetDataObject())->GetTasks().size());
}
BENCHMARK(BM_DialogSetTargetTask)->Unit(benchmark::kMillisecond);

// What the candidates cost at the least: every item of the outline, its (id, name) kept and
// sorted stably by name.
void BM_DialogBareOutlineWalk(benchmark::State& state) {
    Workspace& w = Shared();
    for (auto _ : state) {
        std::vector<std::pair<long, std::wstring>> pairs;
        for (auto it = w.root->GetItems(nullptr, true); !it.IsDone(); ++it) {
            IKTTask* task = it.GetCurrent()->GetObject();
            pairs.emplace_back(task->GetId(), task->GetName());
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        benchmark::DoNotOptimize(pairs.data());
    }
}
BENCHMARK(BM_DialogBareOutlineWalk)->Unit(benchmark::kMillisecond);

void BM_DialogApplyUnchanged(benchmark::State& state) {
    Workspace& w = Shared();
    CKTTaskDlgController controller(w.document.GetKernel(), w.document.GetUndoManager(),
                                    w.document.GetFormatManager());
    controller.SetTargetTask(w.target);
    const int version = w.document.GetUndoManager()->GetCurrentVersion();
    for (auto _ : state)
        controller.ApplyToKernel();
    if (w.document.GetUndoManager()->GetCurrentVersion() != version)
        state.SkipWithError("an apply without changes made an undo step");
}
BENCHMARK(BM_DialogApplyUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
