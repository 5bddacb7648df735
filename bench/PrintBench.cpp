// Printing a Gantt view: its pagination over the 20,000-task plan (goal: under 20 ms), with the
// page setup's defaults (the whole project, the title and the legend on every page).

#include "GanttPlan.h"
#include "HeadlessDesktop.h"

#include "grid/KTPrintManager.h"

#include "platform/afx/WinApp.h"
#include "platform/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Scene {
    Scene() {
        harness = StartHeadlessDesktop(1400, 1000);
        FillPlan(document, 20000, 2000);
        frame = new BenchFrame;
        frame->Create(nullptr, L"Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800));
        document.AddView(frame->view);
        frame->view->InitializeView();
        frame->RecalcLayout();
        frame->view->SetProject(
            document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent(), true);
        manager.SetView(frame->view);
    }

    CWinApp app{L"Bench"};
    std::unique_ptr<platform::testing::Harness> harness;
    BenchDocument document;
    BenchFrame* frame = nullptr;
    CKTPrintManager manager;
};

void Print_Paginate20000(benchmark::State& state) {
    static Scene scene;
    for (auto _ : state)
        scene.manager.Paginate();
    state.counters["pages"] = scene.manager.GetPageCount();
}
BENCHMARK(Print_Paginate20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
