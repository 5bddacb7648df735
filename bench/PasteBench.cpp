// Pasting a phase of 5,000 tasks (5,001 with the phase), each linked finish-to-start to the
// next and to the fifth after it, into the 20,000-task staged plan, then undoing the paste and
// pasting again, twice. The phase goes either after the last stage or under the first task of
// stage 90, so that the tasks of the ten stages after it follow the pasted block. Each
// iteration builds the plan afresh (untimed) and times, side by side, the first paste, which is
// the yardstick, and the two that follow an undone paste: every paste must stay under 150 ms,
// the later ones near the first. The task manager's count of recalculations per pasted task
// (tasks that follow the block included) is reported for the first and for the later pastes:
// a small constant, the same for both. The same phase is also pasted twice after phases of
// 1,000 and 2,000 tasks.

#include "bench/StagedPlan.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTTreeItem.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kStages = 100;
constexpr int kPhaseTasks = 5000;
constexpr int kFarLink = 5;
constexpr int kLaterPastes = 2;

// A copied phase of `tasks` tasks as clipboard data, made once in a workspace of its own.
const std::vector<std::uint8_t>& CopiedPhase(int tasks = kPhaseTasks) {
    static std::map<int, std::vector<std::uint8_t>> copies;
    std::vector<std::uint8_t>& bytes = copies[tasks];
    if (!bytes.empty()) {
        return bytes;
    }
    CKernelWorkspace source;
    CKTKernel& kernel = source.Kernel();
    CKTTask* phase = nullptr;
    {
        CKTUpdateGuard update(kernel);
        CKTTaskManager& manager = *kernel.GetTaskManager();
        CKTProject* project = kernel.GetProjectManager()->CreateProject();
        phase = manager.InsertChild(project->GetRootTask(), 0);
        std::vector<CKTTask*> chain;
        for (int t = 0; t < tasks; ++t) {
            chain.push_back(manager.InsertChild(phase, t));
        }
        for (int t = 0; t + 1 < tasks; ++t) {
            for (int to : {t + 1, t + kFarLink}) {
                if (to < tasks) {
                    kernel.GetLinkManager()->CreateLink(chain[t], chain[to], FinishToStart, 0.0,
                                                        kduDay);
                }
            }
        }
    }
    CKTKernelMemoryStream copy(IKTKernelStreamBase::kModeClipboard);
    kernel.GetObjectManager()->CopyTreeItems(copy, {phase->GetTreeItem()}, true, true);
    bytes = copy.GetBytes();
    return bytes;
}

using Clock = std::chrono::steady_clock;

struct PasteRun {
    double seconds = 0.0;
    std::uint64_t recalcs = 0;
};

// Pastes the phase of `tasks` tasks under the task, at the index among its children.
PasteRun PastePhase(CStagedPlan& plan, CKTTask* owner, int index, int tasks = kPhaseTasks) {
    CKTKernel& kernel = plan.Kernel();
    CKTKernelMemoryStream paste(CopiedPhase(tasks), IKTKernelStreamBase::kModeClipboard);
    PasteTarget where;
    where.kind = kpkTasks;
    where.owner = owner;
    where.index = index;
    const std::uint64_t before = kernel.GetTaskManager()->GetRecalcCount();
    const Clock::time_point start = Clock::now();
    const bool pasted = kernel.GetObjectManager()->Paste(paste, where);
    PasteRun run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.recalcs = kernel.GetTaskManager()->GetRecalcCount() - before;
    if (!pasted) {
        run.seconds = -1.0;
    }
    return run;
}

void BM_PasteAfterUndonePaste(benchmark::State& state) {
    double first = 0.0;
    double laterWorst = 0.0;
    double later = 0.0;
    std::uint64_t firstRecalcs = 0;
    std::uint64_t laterRecalcs = 0;
    for (auto _ : state) {
        auto plan = std::make_unique<CStagedPlan>(kStages);
        const int stage = static_cast<int>(state.range(0));
        CKTTask* owner = stage < kStages ? plan->At(stage, 0) : plan->Project().GetRootTask();
        const int index = stage < kStages ? 0 : kStages;
        const PasteRun yardstick = PastePhase(*plan, owner, index);
        double iteration = yardstick.seconds;
        first += yardstick.seconds;
        firstRecalcs += yardstick.recalcs;
        bool refused = yardstick.seconds < 0.0;
        for (int p = 0; p < kLaterPastes; ++p) {
            plan->Undo().Undo();
            const PasteRun again = PastePhase(*plan, owner, index);
            refused |= again.seconds < 0.0;
            iteration += again.seconds;
            later += again.seconds;
            laterWorst = std::max(laterWorst, again.seconds);
            laterRecalcs += again.recalcs;
        }
        if (refused) {
            state.SkipWithError("a paste was refused");
            return;
        }
        state.SetIterationTime(iteration);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double pastedTasks = kPhaseTasks + 1;
    state.counters["first_ms"] = 1e3 * first / iterations;
    state.counters["later_ms"] = 1e3 * later / (iterations * kLaterPastes);
    state.counters["later_worst_ms"] = 1e3 * laterWorst;
    state.counters["recalcs_per_task_first"] =
        static_cast<double>(firstRecalcs) / (iterations * pastedTasks);
    state.counters["recalcs_per_task_later"] =
        static_cast<double>(laterRecalcs) / (iterations * kLaterPastes * pastedTasks);
}

// Phases of 1,000 and 2,000 tasks pasted where the argument says (as for the pastes above), then
// the phase of 5,001 pasted, undone and pasted again, those two pastes timed: in the same
// iteration as the yardstick, the same phase pasted first into a plan built afresh. Goal: every
// paste under 150 ms.
void BM_PasteAfterOtherPastes(benchmark::State& state) {
    double first = 0.0;
    double worst = 0.0;
    double after = 0.0;
    for (auto _ : state) {
        const int stage = static_cast<int>(state.range(0));
        const auto where = [stage](CStagedPlan& plan) {
            return stage < kStages ? plan.At(stage, 0) : plan.Project().GetRootTask();
        };
        const int index = stage < kStages ? 0 : kStages;
        auto fresh = std::make_unique<CStagedPlan>(kStages);
        const PasteRun yardstick = PastePhase(*fresh, where(*fresh), index);
        fresh.reset();
        auto plan = std::make_unique<CStagedPlan>(kStages);
        bool refused = yardstick.seconds < 0.0;
        for (const int tasks : {1000, 2000}) {
            refused |= PastePhase(*plan, where(*plan), index, tasks).seconds < 0.0;
        }
        double iteration = 0.0;
        for (int p = 0; p < 2; ++p) {
            if (p > 0) {
                plan->Undo().Undo();
            }
            const PasteRun run = PastePhase(*plan, where(*plan), index);
            refused |= run.seconds < 0.0;
            iteration += run.seconds;
            worst = std::max(worst, run.seconds);
        }
        if (refused) {
            state.SkipWithError("a paste was refused");
            return;
        }
        first += yardstick.seconds;
        after += iteration;
        state.SetIterationTime(iteration);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["first_ms"] = 1e3 * first / iterations;
    state.counters["after_ms"] = 1e3 * after / (2 * iterations);
    state.counters["after_worst_ms"] = 1e3 * worst;
}

} // namespace

BENCHMARK(BM_PasteAfterOtherPastes)
    ->Arg(kStages)
    ->Arg(90)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The argument is the stage under whose first task the phase goes; 100, after the last stage.
BENCHMARK(BM_PasteAfterUndonePaste)
    ->Arg(kStages)
    ->Arg(90)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
