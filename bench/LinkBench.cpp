// A plan of stages: each stage is a phase of 200 tasks, and every task is linked finish-to-start
// to three tasks of the next stage, so 100 stages make 20,000 tasks and about 60,000 links.
// Timed on plans of 10, 50 and 100 stages, each built once and not timed: checking one link
// that would close a cycle from the last stage back to the first, checking one that is fine
// after a search through everything downstream of it, and changing the duration of a
// first-stage task so that every later stage is rescheduled. The time per operation may grow
// with the number of links, never faster.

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

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTasksPerStage = 200;
// Task k of a stage precedes tasks 3k, 3k + 1 and 3k + 2 (wrapping) of the next stage: every
// task has three predecessors too, and five stages after any task every task depends on it.
constexpr int kSuccessorsPerTask = 3;

// A workspace holding one staged plan, built in one update bracket.
class CStagedPlan : public CKernelWorkspace {
public:
    explicit CStagedPlan(int stages) {
        m_project = Kernel().GetProjectManager()->CreateProject();
        Build(stages);
    }

    CKTLinkManager& Links() { return *Kernel().GetLinkManager(); }
    CKTTask* At(int stage, int index) { return m_stages[stage][index]; }
    int StageCount() const { return static_cast<int>(m_stages.size()); }

    // The duration last given to the first task, in days.
    double firstDays = 1.0;

private:
    void Build(int stages) {
        CKTTaskManager& tasks = *Kernel().GetTaskManager();
        CKTUpdateGuard update(Kernel());
        for (int s = 0; s < stages; ++s) {
            CKTTask* phase = tasks.InsertChild(m_project->GetRootTask(), s);
            std::vector<CKTTask*>& stage = m_stages.emplace_back();
            for (int k = 0; k < kTasksPerStage; ++k) {
                stage.push_back(tasks.InsertChild(phase, k));
            }
        }
        for (int s = 0; s + 1 < stages; ++s) {
            for (int k = 0; k < kTasksPerStage; ++k) {
                for (int j = 0; j < kSuccessorsPerTask; ++j) {
                    CKTTask* to = At(s + 1, (k * kSuccessorsPerTask + j) % kTasksPerStage);
                    if (Links().CreateLink(At(s, k), to, FinishToStart, 0.0, kduDay) != NoError) {
                        throw std::logic_error("the staged plan refused a link");
                    }
                }
            }
        }
    }

    CKTProject* m_project = nullptr;
    std::vector<std::vector<CKTTask*>> m_stages;
};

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
        plan.firstDays = plan.firstDays == 2.0 ? 3.0 : 2.0;
        const double before = last->GetDesignFinishDate();
        {
            CKTUpdateGuard update(plan.Kernel());
            first->SetDurationInUnit(plan.firstDays, kduDay);
        }
        if (last->GetDesignFinishDate() == before) {
            state.SkipWithError("the last stage did not move");
        }
    }
    state.counters["links"] =
        static_cast<double>((plan.StageCount() - 1) * kTasksPerStage * kSuccessorsPerTask);
}

} // namespace

BENCHMARK(BM_CheckLinkClosingACycle)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLinkThatIsFine)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeFirstStageDuration)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
