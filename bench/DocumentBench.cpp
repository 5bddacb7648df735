// Saving and opening a workspace file of 2,000 and 20,000 tasks: phases three levels deep as in
// the task benchmark, a finish-to-start link between neighbouring tasks of every phase, and
// twenty resources each assigned to every twentieth task. Opening is compared with reading the
// workspace's kernel stream alone from memory into a new kernel.

#include "bench/DocumentWorkspace.h"

#include "app/KTDocumentCore.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

std::wstring BenchFile(int tasks) {
    return (std::filesystem::temp_directory_path() /
            ("pellmark-bench-" + std::to_string(tasks) + ".pmk"))
        .wstring();
}

// One workspace per size, built and saved once.
CKTDocumentCore& Workspace(int tasks) {
    static std::map<int, std::unique_ptr<CKTDocumentCore>> workspaces;
    auto& workspace = workspaces[tasks];
    if (workspace == nullptr) {
        workspace = benchworkspace::BuildWorkspace(tasks);
        workspace->OnSaveDocument(BenchFile(tasks));
    }
    return *workspace;
}

int TasksOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void BM_SaveWorkspace(benchmark::State& state) {
    CKTDocumentCore& workspace = Workspace(TasksOf(state));
    for (auto _ : state) {
        if (!workspace.OnSaveDocument(BenchFile(TasksOf(state)))) {
            state.SkipWithError("save failed");
        }
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(BenchFile(TasksOf(state))));
}

void BM_OpenWorkspace(benchmark::State& state) {
    Workspace(TasksOf(state));
    for (auto _ : state) {
        auto opened = std::make_unique<CKTDocumentCore>();
        if (!opened->OnOpenDocument(BenchFile(TasksOf(state)))) {
            state.SkipWithError("open failed");
        }
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
}

// What opening must do at least: the kernel stream alone, from memory, into a new kernel.
void BM_ReadKernelStreamAlone(benchmark::State& state) {
    CKTKernelMemoryStream written;
    Workspace(TasksOf(state)).GetKernel()->GetObjectManager()->WriteAll(written);
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<CKTDocumentCore>();
        CKTKernel& kernel = *fresh->GetKernel();
        CKTKernelMemoryStream stream(written.GetBytes(), IKTKernelStreamBase::kModeFile);
        state.ResumeTiming();
        kernel.GetObjectManager()->ReadAll(stream);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SaveWorkspace)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorkspace)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKernelStreamAlone)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
