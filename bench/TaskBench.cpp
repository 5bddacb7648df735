// A plan of phases three levels deep: one top phase for every 100 tasks, nine phases in each
// and ten tasks in each of those, so 20,000 tasks make 2,000 phases. Building it in one update,
// changing one task's duration (its phase chain follows) and undoing and redoing that change
// are timed at 2,000 and 20,000 tasks: the time per change must not grow with the plan.
// Changing a leaf of the first top phase, whose phases up to the summary task follow, is timed
// from 2,000 to 50,000 tasks: the time per change may grow by 1.5 times at most.
// Building it with each task linked finish-to-start from the one before, the link made right
// after its task as an import makes them, is timed from 2,000 to 50,000 tasks: the time per
// task may grow by 1.3 times at most. The growth is also measured in pairs: the 2,000-task plan
// built as many times as makes 50,000 tasks and the 50,000-task plan once, in the same iteration
// after one untimed round, so that the machine's load falls on both alike.

#include "bench/KernelWorkspace.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSubPhases = 9;
constexpr int kTasksPerPhase = 10;

// A workspace as the document makes it, holding one plan of `tasks` tasks once Build ran.
class CPlan : public CKernelWorkspace {
public:
    CPlan() { m_project = Kernel().GetProjectManager()->CreateProject(); }

    // Phases and tasks in one update bracket; with `chained`, each task is linked from the one
    // made before it as soon as it is made.
    void Build(int tasks, bool chained = false) {
        CKTTaskManager& manager = *Kernel().GetTaskManager();
        CKTUpdateGuard update(Kernel());
        const int topPhases = tasks / (1 + kSubPhases * (1 + kTasksPerPhase));
        for (int t = 0; t < topPhases; ++t) {
            CKTTask* top = manager.InsertChild(m_project->GetRootTask(), t);
            for (int s = 0; s < kSubPhases; ++s) {
                CKTTask* phase = manager.InsertChild(top, s);
                for (int k = 0; k < kTasksPerPhase; ++k) {
                    CKTTask* leaf = manager.InsertChild(phase, k);
                    if (chained && !m_leaves.empty()) {
                        Kernel().GetLinkManager()->CreateLink(m_leaves.back(), leaf, FinishToStart,
                                                              0.0, kduDay);
                    }
                    m_leaves.push_back(leaf);
                }
            }
        }
    }

    CKTTask* Leaf(std::size_t index) { return m_leaves[index % m_leaves.size()]; }
    std::size_t LeafCount() const { return m_leaves.size(); }
    CKTTask* Summary() { return m_project->GetRootTask(); }

private:
    CKTProject* m_project = nullptr;
    std::vector<CKTTask*> m_leaves;
};

int TasksOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void BM_BuildPlanInOneUpdate(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<CPlan>();
        state.ResumeTiming();
        plan->Build(TasksOf(state));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TasksOf(state));
}

void BM_BuildLinkedPlanInOneUpdate(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<CPlan>();
        state.ResumeTiming();
        plan->Build(TasksOf(state), true);
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TasksOf(state));
    state.counters["us_per_task"] =
        benchmark::Counter(static_cast<double>(state.iterations() * TasksOf(state)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using Clock = std::chrono::steady_clock;

// Seconds spent building a linked plan of `tasks` tasks `times` times; making and destroying the
// workspace are not counted.
double SecondsBuildingLinked(int tasks, int times) {
    double seconds = 0.0;
    for (int i = 0; i < times; ++i) {
        auto plan = std::make_unique<CPlan>();
        const Clock::time_point start = Clock::now();
        plan->Build(tasks, true);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

void BM_BuildLinkedPlanGrowth(benchmark::State& state) {
    constexpr int kSmall = 2000;
    const int large = TasksOf(state);
    const int rounds = large / kSmall;
    SecondsBuildingLinked(kSmall, rounds);
    SecondsBuildingLinked(large, 1);
    double small = 0.0;
    double big = 0.0;
    for (auto _ : state) {
        const double smallRound = SecondsBuildingLinked(kSmall, rounds);
        const double bigRound = SecondsBuildingLinked(large, 1);
        state.SetIterationTime(smallRound + bigRound);
        small += smallRound;
        big += bigRound;
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double smallTasks = iterations * rounds * kSmall;
    const double bigTasks = iterations * large;
    state.counters["us_per_task_2k"] = 1e6 * small / smallTasks;
    state.counters["us_per_task_large"] = 1e6 * big / bigTasks;
    state.counters["growth"] = (big / bigTasks) / (small / smallTasks);
}

// One plan per size, built once and shared by the change, undo and redo benchmarks.
CPlan& BuiltPlan(int tasks) {
    static std::map<int, std::unique_ptr<CPlan>> plans;
    auto& plan = plans[tasks];
    if (plan == nullptr) {
        plan = std::make_unique<CPlan>();
        plan->Build(tasks);
    }
    return *plan;
}

void BM_ChangeOneDuration(benchmark::State& state) {
    CPlan& plan = BuiltPlan(TasksOf(state));
    std::size_t step = 0;
    for (auto _ : state) {
        CKTTask* task = plan.Leaf(step * 7919);
        task->SetDurationInUnit(1.0 + static_cast<double>(step % 7), kduDay);
        ++step;
    }
}

// A leaf of the first top phase, so that its phase, its top phase and the summary task all
// follow and the summary task has every later top phase after the one that changed. Its duration
// goes between two values, so every edit is a change.
void BM_ChangePhaseChain(benchmark::State& state) {
    CPlan& plan = BuiltPlan(TasksOf(state));
    CKTTask* leaf = plan.Leaf(0);
    double days = 1.0;
    for (auto _ : state) {
        days = days == 2.0 ? 3.0 : 2.0;
        leaf->SetDurationInUnit(days, kduDay);
    }
    // No links: the plan ends with its latest leaf.
    double latest = 0.0;
    for (std::size_t i = 0; i < plan.LeafCount(); ++i) {
        latest = std::max(latest, plan.Leaf(i)->GetDesignFinishDate());
    }
    if (plan.Summary()->GetDesignFinishDate() != latest) {
        state.SkipWithError("the summary task did not follow its leaves");
    }
}

// Undo and redo move the version and mark what changed; what changed reloads when it is read,
// so the step is timed together with reading the changed task and the plan's summary.
void BM_UndoOneChange(benchmark::State& state) {
    CPlan& plan = BuiltPlan(TasksOf(state));
    std::size_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CKTTask* task = plan.Leaf(step * 7919);
        task->SetDurationInUnit(2.0 + static_cast<double>(step % 7), kduDay);
        ++step;
        state.ResumeTiming();
        plan.Undo().Undo();
        benchmark::DoNotOptimize(task->GetDesignFinishDate());
        benchmark::DoNotOptimize(plan.Summary()->GetDesignFinishDate());
    }
}

void BM_RedoOneChange(benchmark::State& state) {
    CPlan& plan = BuiltPlan(TasksOf(state));
    std::size_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CKTTask* task = plan.Leaf(step * 7919);
        task->SetDurationInUnit(2.0 + static_cast<double>(step % 7), kduDay);
        ++step;
        plan.Undo().Undo();
        state.ResumeTiming();
        plan.Undo().Redo();
        benchmark::DoNotOptimize(task->GetDesignFinishDate());
        benchmark::DoNotOptimize(plan.Summary()->GetDesignFinishDate());
    }
}

} // namespace

BENCHMARK(BM_BuildPlanInOneUpdate)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLinkedPlanInOneUpdate)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLinkedPlanGrowth)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeOneDuration)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangePhaseChain)->Arg(2000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoOneChange)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoOneChange)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
