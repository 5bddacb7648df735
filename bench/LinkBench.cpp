// The staged plan (bench/StagedPlan.h): 100 stages make 20,000 tasks and about 60,000 links.
// Timed on plans of 10, 50 and 100 stages, each built once and not timed: checking one link
// that would close a cycle from the last stage back to the first, checking one that is fine
// after a search through everything downstream of it, and changing the duration of a
// first-stage task so that every later stage is rescheduled. The time per operation may grow
// with the number of links, never faster.

#include "bench/StagedPlan.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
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

// The change and the end of its bracket, which reschedules every later stage.
void BM_ChangeFirstStageDuration(benchmark::State& state) {
    CStagedPlan& plan = BuiltPlan(StagesOf(state));
    CKTTask* first = plan.At(0, 0);
    CKTTask* last = plan.At(plan.StageCount() - 1, 0);
    for (auto _ : state) {
        // Between two and three days, the other way from where the plan's last run left it.
        const double days = first->GetDurationInUnit() == 2.0 ? 3.0 : 2.0;
        const double before = last->GetDesignFinishDate();
        {
            CKTUpdateGuard update(plan.Kernel());
            first->SetDurationInUnit(days, kduDay);
        }
        if (last->GetDesignFinishDate() == before) {
            state.SkipWithError("the last stage did not move");
        }
    }
    state.counters["links"] = static_cast<double>(plan.LinkCount());
}

} // namespace

BENCHMARK(BM_CheckLinkClosingACycle)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLinkThatIsFine)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeFirstStageDuration)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
