// One chain of tasks, each the only child of the one before, `depth` levels deep. Placing its
// project under a task of another (which mirrors every level), deleting that placement, and
// undoing the deletion are timed at 5,000, 10,000 and 20,000 levels: the time per level must
// not grow with the depth.

#include "bench/KernelWorkspace.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class CDeepPlan : public CKernelWorkspace {
public:
    explicit CDeepPlan(int depth) {
        CKTProjectManager& projects = *Kernel().GetProjectManager();
        m_host = projects.CreateProject();
        m_deep = projects.CreateProject();
        m_place = Kernel().GetTaskManager()->InsertChild(m_host->GetRootTask(), 0);
        CKTUpdateGuard update(Kernel());
        CKTTask* parent = m_deep->GetRootTask();
        for (int level = 0; level < depth; ++level) {
            parent = Kernel().GetTaskManager()->InsertChild(parent, 0);
        }
    }

    CKTTask* Place() { return m_place; }
    CKTProject* Deep() { return m_deep; }

private:
    CKTProject* m_host = nullptr;
    CKTProject* m_deep = nullptr;
    CKTTask* m_place = nullptr;
};

// The plan of each run is made, and the one before thrown away, outside the timing; the last
// goes after the timed loop.
void BM_MirrorDeepOutline(benchmark::State& state) {
    std::unique_ptr<CDeepPlan> plan;
    for (auto _ : state) {
        state.PauseTiming();
        plan.reset();
        plan = std::make_unique<CDeepPlan>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        plan->Kernel().GetTaskManager()->InsertProject(plan->Place(), 0, plan->Deep());
    }
}

void BM_DeleteDeepMirrorAndUndo(benchmark::State& state) {
    std::unique_ptr<CDeepPlan> plan;
    for (auto _ : state) {
        state.PauseTiming();
        plan.reset();
        plan = std::make_unique<CDeepPlan>(static_cast<int>(state.range(0)));
        plan->Kernel().GetTaskManager()->InsertProject(plan->Place(), 0, plan->Deep());
        state.ResumeTiming();
        {
            CKTUpdateGuard update(plan->Kernel());
            plan->Kernel().GetTaskManager()->DeleteTask(
                static_cast<CKTTask*>(plan->Place()->GetTreeItem()->GetChild(0)->GetObject()));
        }
        plan->Undo().Undo();
    }
}

} // namespace

BENCHMARK(BM_MirrorDeepOutline)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDeepMirrorAndUndo)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
