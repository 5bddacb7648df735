// The staged plan (bench/StagedPlan.h): 100 stages make 20,000 tasks and about 60,000 links,
// 500 stages 100,000 tasks and 299,400 links.
// Timed on plans of 10, 50, 100 and 500 stages, each built once and not timed: checking one link
// that would close a cycle from the last stage back to the first, checking one that is fine
// after a search through everything downstream of it, and changing the duration of a
// first-stage task so that every later stage is rescheduled, in the process's processor time
// (the memory an edit takes is faulted in on a thread of its own). The time per operation may
// grow with the number of links, never faster. The same change is timed first after the plan is
// read into a fresh workspace. Measured once at 100,000 tasks: the memory the undo
// history holds for each such edit (goal: at most 5 MB an edit), as the process grew and as the
// history counts it, beside what a copy of every task's record would take.

#include "bench/StagedPlan.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

CStagedPlan& BuiltPlan(int stages) {
    static std::map<int, std::unique_ptr<CStagedPlan>> plans;
    auto& plan = plans[stages];
    if (plan == nullptr) {
        plan = std::make_unique<CStagedPlan>(stages);
    }
    return *plan;
}

int StagesOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// This thread's processor time: what a check costs, whatever else the machine runs meanwhile.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process's processor time: an edit's cost with the pages its memory's thread faults in
// for it, whatever else the machine runs meanwhile.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_CheckLinkClosingACycle(benchmark::State& state) {
    CStagedPlan& plan = BuiltPlan(StagesOf(state));
    CKTTask* from = plan.At(plan.StageCount() - 1, 5);
    CKTTask* to = plan.At(0, 7);
    for (auto _ : state) {
        if (plan.Links().CheckLink(from, to, FinishToStart, nullptr) != CycleLink) {
            state.SkipWithError("the closing link was not refused");
        }
    }
}

// The refusal of a link closing a cycle from the last stage back to the first, at 100,000 and
// at 500,000 tasks (500 and 2,500 stages), each check timed alone in the same iteration, in the
// thread's processor time. Reported: both times and the exponent k of the growth between them
// (time growing as tasks^k). Goal: k at most 1.1.
void BM_CheckLinkClosingACycleGrowth(benchmark::State& state) {
    constexpr int kSmall = 500;
    constexpr int kLarge = 2500;
    CStagedPlan& small = BuiltPlan(kSmall);
    CStagedPlan& large = BuiltPlan(kLarge);
    const auto timedRefusal = [&state](CStagedPlan& plan) {
        CKTTask* from = plan.At(plan.StageCount() - 1, 5);
        CKTTask* to = plan.At(0, 7);
        const double start = ThreadSeconds();
        if (plan.Links().CheckLink(from, to, FinishToStart, nullptr) != CycleLink) {
            state.SkipWithError("the closing link was not refused");
        }
        return ThreadSeconds() - start;
    };
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : state) {
        const double atLarge = timedRefusal(large);
        smallSeconds += timedRefusal(small);
        largeSeconds += atLarge;
        state.SetIterationTime(atLarge);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_at_100k"] = 1e3 * smallSeconds / runs;
    state.counters["ms_at_500k"] = 1e3 * largeSeconds / runs;
    state.counters["k"] =
        std::log(largeSeconds / smallSeconds) / std::log(static_cast<double>(kLarge) / kSmall);
}

// A link between two first-stage tasks: the search runs through every later stage.
void BM_CheckLinkThatIsFine(benchmark::State& state) {
    CStagedPlan& plan = BuiltPlan(StagesOf(state));
    CKTTask* from = plan.At(0, 5);
    CKTTask* to = plan.At(0, 7);
    for (auto _ : state) {
        if (plan.Links().CheckLink(from, to, FinishToStart, nullptr) != NoError) {
            state.SkipWithError("a fine link was refused");
        }
    }
}

// Changes the task's duration between two and three days in a bracket of its own, whose end
// reschedules everything after it: the process's processor seconds that took.
double SecondsChangingDuration(CKTKernel& kernel, CKTTask* task) {
    const double days = task->GetDurationInUnit() == 2.0 ? 3.0 : 2.0;
    const double start = ProcessSeconds();
    {
        CKTUpdateGuard update(kernel);
        task->SetDurationInUnit(days, kduDay);
    }
    return ProcessSeconds() - start;
}

// What rescheduling the plan must do at least: read each task's link bounds once, in the order
// the tasks were made, in the process's processor seconds.
double SecondsReadingEveryBound(CStagedPlan& plan) {
    const double start = ProcessSeconds();
    double sum = 0.0;
    for (int s = 0; s < plan.StageCount(); ++s) {
        for (int k = 0; k < CStagedPlan::kTasksPerStage; ++k) {
            double startBound = 0.0;
            double finishBound = 0.0;
            bool hasStart = false;
            bool hasFinish = false;
            plan.Links().GetLinkBounds(startBound, hasStart, finishBound, hasFinish, plan.At(s, k));
            sum += startBound + finishBound;
        }
    }
    benchmark::DoNotOptimize(sum);
    return ProcessSeconds() - start;
}

// The change and the end of its bracket, which reschedules every later stage, ten times in a
// row (the duration going between two and three days), each edit timed alone: edits that trim
// the undo history and edits that do not both show. The yardstick, timed in the same
// iteration, reads every task's link bounds once. Reported: the slowest and the fastest edit,
// their median, and the yardstick. Goals: every edit under 40 ms at 20,000 tasks and under
// 100 ms at 100,000.
void BM_ChangeFirstStageDuration(benchmark::State& state) {
    constexpr int kEdits = 10;
    CStagedPlan& plan = BuiltPlan(StagesOf(state));
    CKTTask* first = plan.At(0, 0);
    CKTTask* last = plan.At(plan.StageCount() - 1, 0);
    std::vector<double> edits;
    double yardstick = 0.0;
    const std::uint64_t recalcsBefore = plan.Kernel().GetTaskManager()->GetRecalcCount();
    for (auto _ : state) {
        double iteration = 0.0;
        for (int e = 0; e < kEdits; ++e) {
            const double before = last->GetDesignFinishDate();
            edits.push_back(SecondsChangingDuration(plan.Kernel(), first));
            iteration += edits.back();
            if (last->GetDesignFinishDate() == before) {
                state.SkipWithError("the last stage did not move");
                return;
            }
        }
        const double bounds = SecondsReadingEveryBound(plan);
        yardstick += bounds;
        state.SetIterationTime(iteration + bounds);
    }
    std::sort(edits.begin(), edits.end());
    state.counters["edit_best_ms"] = 1e3 * edits.front();
    state.counters["edit_median_ms"] = 1e3 * edits[edits.size() / 2];
    state.counters["edit_worst_ms"] = 1e3 * edits.back();
    state.counters["yardstick_ms"] = 1e3 * yardstick / static_cast<double>(state.iterations());
    state.counters["links"] = static_cast<double>(plan.LinkCount());
    state.counters["recalcs_per_task_edit"] =
        static_cast<double>(plan.Kernel().GetTaskManager()->GetRecalcCount() - recalcsBefore) /
        (static_cast<double>(edits.size()) * plan.StageCount() * CStagedPlan::kTasksPerStage);
}

// The same edit as a user makes it first after opening the plan: in each iteration the plan's
// bytes are read into a workspace of its own (not timed), its first two edits are timed beside
// the same yardstick, and the workspace goes. A plan just read has kept little a recalculation
// builds on its first walk (where each child stands in its phase, whether each task is a phase,
// each task's working record), so its first edit is the one to watch; the later iterations open
// into the memory the one before left, as a second file opened in the program does. Goal: under
// 100 ms at 100,000 tasks.
void BM_ChangeFirstStageAfterOpen(benchmark::State& state) {
    CStagedPlan& plan = BuiltPlan(StagesOf(state));
    const CKernelWorkspace::Bytes bytes = plan.Write();
    const LONG firstId = plan.At(0, 0)->GetId();
    std::vector<double> firstEdits;
    std::vector<double> secondEdits;
    double yardstick = 0.0;
    for (auto _ : state) {
        CKernelWorkspace opened;
        opened.Read(bytes);
        auto* first =
            static_cast<CKTTask*>(opened.Kernel().GetObjectManager()->FindRegistered(firstId));
        double iteration = 0.0;
        for (std::vector<double>* edits : {&firstEdits, &secondEdits}) {
            edits->push_back(SecondsChangingDuration(opened.Kernel(), first));
            iteration += edits->back();
        }
        const double bounds = SecondsReadingEveryBound(plan);
        yardstick += bounds;
        state.SetIterationTime(iteration + bounds);
    }
    std::sort(firstEdits.begin(), firstEdits.end());
    std::sort(secondEdits.begin(), secondEdits.end());
    state.counters["first_edit_median_ms"] = 1e3 * firstEdits[firstEdits.size() / 2];
    state.counters["first_edit_worst_ms"] = 1e3 * firstEdits.back();
    state.counters["second_edit_median_ms"] = 1e3 * secondEdits[secondEdits.size() / 2];
    state.counters["yardstick_ms"] = 1e3 * yardstick / static_cast<double>(state.iterations());
}

// Resident memory of the process, in bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Whole-plan edits on a plan of its own until the undo history is full (29 steps at the
// depth of 30): how much the process grew per edit, and the same for the edits after it, which
// trim the oldest step as they add theirs. Counted beside it: the bytes the history keeps per
// edit, and the yardstick, a copy of every task's record. The first edit after the build is
// not counted: it makes every task's working record (the build's group kept the records it
// made as committed ones) and the working lists of a whole-plan flush, once.
void BM_UndoHistoryOfWholePlanEdits(benchmark::State& state) {
    constexpr int kSteps = 29;
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<CStagedPlan>(StagesOf(state));
        CKTTask* first = plan->At(0, 0);
        {
            CKTUpdateGuard update(plan->Kernel());
            first->SetDurationInUnit(4.0, kduDay);
        }
        const double before = ResidentBytes();
        const double keptBefore = static_cast<double>(plan->Undo().GetHistoryBytes());
        state.ResumeTiming();
        for (int e = 0; e < kSteps; ++e) {
            CKTUpdateGuard update(plan->Kernel());
            first->SetDurationInUnit(e % 2 == 0 ? 2.0 : 3.0, kduDay);
        }
        state.PauseTiming();
        const double full = ResidentBytes();
        const double keptFull = static_cast<double>(plan->Undo().GetHistoryBytes());
        state.ResumeTiming();
        for (int e = 0; e < kSteps; ++e) {
            CKTUpdateGuard update(plan->Kernel());
            first->SetDurationInUnit(e % 2 == 0 ? 4.0 : 5.0, kduDay);
        }
        state.PauseTiming();
        state.counters["MB_per_edit"] = (full - before) / kSteps / 1e6;
        state.counters["MB_per_edit_once_full"] = (ResidentBytes() - full) / kSteps / 1e6;
        state.counters["history_MB_per_edit"] = (keptFull - keptBefore) / kSteps / 1e6;
        state.counters["yardstick_task_records_MB"] =
            static_cast<double>(plan->StageCount() * CStagedPlan::kTasksPerStage) *
            static_cast<double>(sizeof(CKTTaskProp)) / 1e6;
        plan.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CheckLinkClosingACycle)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2500)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLinkClosingACycleGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLinkThatIsFine)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeFirstStageDuration)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ChangeFirstStageAfterOpen)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_UndoHistoryOfWholePlanEdits)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
