// The task sheet's controller on one project of 20,000 tasks and 500 resources, its target a
// task with 200 predecessors: loading the sheet against a bare walk of the same outline that
// collects and sorts (id, name) pairs, and an apply that changes nothing.

#include "TaskSheetWorkspace.h"

#include "dialogs/KTTaskDlgController.h"

#include "app/KTFormatManager.h"

#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using tasksheet::Shared;
using tasksheet::Workspace;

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
