// Saving and opening a workspace file of 2,000 and 20,000 tasks (and saving one of 100,000 beside
// one of 500,000): phases three levels deep as in
// the task benchmark, a finish-to-start link between neighbouring tasks of every phase, and
// twenty resources each assigned to every twentieth task. Saving is compared with writing the
// same bytes with write() and fsync(), opening with reading the workspace's kernel stream alone
// from memory into a new kernel: both of each pair are timed in the same iteration, after one
// untimed round has warmed the allocator and the page cache, and the ratio of their sums is
// reported (goals: save at most 3 times the bare write, open at most 1.3 times the bare read).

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
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

// The files lie in a folder of their own: a save looks through its folder for what killed
// saves left behind, and the shared temporary folder holds whatever other programs left there
// (thousands of entries on a busy machine), which would measure that folder rather than the save.
std::wstring BenchFile(int tasks) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "pellmark-document-bench";
    std::filesystem::create_directories(folder);
    return (folder / ("workspace-" + std::to_string(tasks) + ".pmk")).wstring();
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

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<char> FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bytes written to a scratch file beside the workspace with write() and made durable with
// fsync(): what a save must do at least.
bool WriteBare(const std::vector<char>& bytes, const std::wstring& beside) {
    const std::filesystem::path path = std::filesystem::path(beside).concat(".bare");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    const bool durable = ::fsync(fd) == 0;
    ::close(fd);
    return done == bytes.size() && durable;
}

void BM_SaveWorkspace(benchmark::State& state) {
    CKTDocumentCore& workspace = Workspace(TasksOf(state));
    const std::wstring path = BenchFile(TasksOf(state));
    const std::vector<char> bytes = FileBytes(path);
    WriteBare(bytes, path);
    double saving = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!workspace.OnSaveDocument(path)) {
            state.SkipWithError("save failed");
        }
        saving += MillisecondsSince(start);
        state.PauseTiming();
        const Clock::time_point bareStart = Clock::now();
        if (!WriteBare(bytes, path)) {
            state.SkipWithError("the bare write failed");
        }
        bare += MillisecondsSince(bareStart);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["save_per_bare_write"] = bare > 0.0 ? saving / bare : 0.0;
}

// Saving the workspace of 500,000 tasks, and in the same iteration that of 100,000, the
// yardstick: a save may take longer with the plan, never longer a task (goal: per task at
// 500,000 as quick as at 100,000, per_task_per_100k at most 1).
void BM_SaveWorkspaceGrowth(benchmark::State& state) {
    constexpr int kSmall = 100000;
    constexpr int kLarge = 500000;
    CKTDocumentCore& small = Workspace(kSmall);
    CKTDocumentCore& large = Workspace(kLarge);
    const auto timedSave = [&state](CKTDocumentCore& workspace, int tasks) {
        const Clock::time_point start = Clock::now();
        if (!workspace.OnSaveDocument(BenchFile(tasks))) {
            state.SkipWithError("save failed");
        }
        return MillisecondsSince(start);
    };
    timedSave(small, kSmall);
    timedSave(large, kLarge);
    double atSmall = 0.0;
    double atLarge = 0.0;
    for (auto _ : state) {
        const double large500k = timedSave(large, kLarge);
        atSmall += timedSave(small, kSmall);
        atLarge += large500k;
        state.SetIterationTime(large500k / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_at_100k"] = atSmall / runs;
    state.counters["ms_at_500k"] = atLarge / runs;
    state.counters["per_task_per_100k"] = (atLarge / kLarge) / (atSmall / kSmall);
}

// What opening must do at least: the kernel stream alone, from memory, into a new kernel,
// inside an undo group as every read of a workspace is (objects made outside a group are never
// known to the undo manager, so edits to them could not be undone). Closing the group records
// the load, which is the open's own cost, so it lies outside the timing.
double ReadKernelStreamAlone(const std::vector<std::uint8_t>& written) {
    auto fresh = std::make_unique<CKTDocumentCore>();
    CKTKernel& kernel = *fresh->GetKernel();
    CSUUndoManager& undo = *fresh->GetUndoManager();
    CKTKernelMemoryStream stream(written, IKTKernelStreamBase::kModeFile);
    undo.BeginGroup();
    const Clock::time_point start = Clock::now();
    kernel.GetObjectManager()->ReadAll(stream);
    const double elapsed = MillisecondsSince(start);
    undo.EndGroup();
    return elapsed;
}

void BM_OpenWorkspace(benchmark::State& state) {
    CKTKernelMemoryStream written;
    Workspace(TasksOf(state)).GetKernel()->GetObjectManager()->WriteAll(written);
    const std::vector<std::uint8_t> stream = written.GetBytes();
    ReadKernelStreamAlone(stream);
    std::make_unique<CKTDocumentCore>()->OnOpenDocument(BenchFile(TasksOf(state)));
    double opening = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        auto opened = std::make_unique<CKTDocumentCore>();
        const Clock::time_point start = Clock::now();
        if (!opened->OnOpenDocument(BenchFile(TasksOf(state)))) {
            state.SkipWithError("open failed");
        }
        opening += MillisecondsSince(start);
        state.PauseTiming();
        opened.reset();
        bare += ReadKernelStreamAlone(stream);
        state.ResumeTiming();
    }
    state.counters["open_per_bare_read"] = bare > 0.0 ? opening / bare : 0.0;
}

} // namespace

BENCHMARK(BM_SaveWorkspace)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorkspace)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWorkspaceGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
