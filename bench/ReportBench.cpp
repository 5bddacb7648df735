// Every report over a large workspace: 10 projects of 2,000 tasks in 200 phases of nine tasks
// over about a year, 500 resources (400 workers) and 20,000 assignments; everything selected,
// months as the step, the desktop opener stubbed. Each report is timed from Run to the written
// file; "Who Does What When" is also timed with weeks.
//
// Each run is paired with writing the bytes it wrote to a file in the same folder, in the same
// iteration: fopen, fwrite in 64 KiB chunks, fclose, nothing synced. Both sides replace the
// file they wrote the time before, so both pay for letting its pages go. The two share whatever
// load the machine has at that moment; the writing is the plain floor a report's rendering is
// held against. The counters: fwrite_ms (the writing's wall time), x (the report's wall time
// over it) and x_cpu (the same in process CPU time).

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/shell/Process.h"
#include "reports/KTROutputHTML.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamLevelTasks.h"
#include "reports/KTRParamManager.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRParamResources.h"
#include "reports/KTRParamTimeInterval.h"
#include "reports/KTRStringTableDecoder.h"
#include "reports/KTReport.h"
#include "reports/KTReportManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr int kProjects = 10;
constexpr int kPhases = 200;
// With the phase itself this makes ten tasks a phase, so 200 phases give 2,000 tasks a project and
// ten projects 20,000.
constexpr int kTasksPerPhase = 9;
constexpr int kResources = 500;
// Resources 0 to 399 are workers and the remaining 100 are materials.
constexpr int kWorkers = 400;
// 2007-01-01, a Monday.
constexpr double kStart = 39083.0;

// Owns everything the reports need. The manager is declared after the document, decoder and output
// whose addresses it is given, so it is destroyed before them; keep that order.
struct Workspace {
    CKTDocumentCore document;
    CKTRStringTableDecoder decoder;
    CKTROutputHTML output;
    CKTReportManager manager;
    std::filesystem::path folder;

    Workspace() {
        folder = std::filesystem::temp_directory_path() / "pellmark-report-bench";
        std::filesystem::create_directories(folder);
        output.SetFolder(folder.wstring());
        CKTKernel& kernel = *document.GetKernel();
        {
            // The inner braces end this guard once the data is built, before the report manager is
            // given the kernel.
            CKTUpdateGuard update(kernel);
            std::vector<IKTResource*> resources;
            for (int r = 0; r < kResources; ++r) {
                IKTResource* resource = kernel.GetResourceManager()->CreateResource(false);
                resource->SetName(L"Resource " + std::to_wstring(r));
                resource->SetType(r < kWorkers ? krtWorker : krtMaterial);
                resource->SetStdRate(20 + r % 50);
                resources.push_back(resource);
            }
            // Runs on across phases and projects, so each task name is unique and the assignments
            // cycle through the resources: 18,000 tasks over 500 resources give each of them 36.
            int count = 0;
            for (int p = 0; p < kProjects; ++p) {
                IKTProject* project = kernel.GetProjectManager()->CreateProject();
                project->SetName(L"Project " + std::to_wstring(p));
                CKTTask* root = static_cast<CKTProject*>(project)->GetRootTask();
                for (int g = 0; g < kPhases; ++g) {
                    CKTTask* phase = kernel.GetTaskManager()->InsertChild(root, g);
                    phase->SetName(L"Phase " + std::to_wstring(g));
                    for (int t = 0; t < kTasksPerPhase; ++t, ++count) {
                        CKTTask* task = kernel.GetTaskManager()->InsertChild(phase, t);
                        task->SetName(L"Task " + std::to_wstring(count));
                        // Spreads the starts over 360 days, at eight in the morning: phase 60,
                        // task 1 gives 423, which wraps to day 63.
                        task->SetStartDate(kStart + (g * 7 + t * 3) % 360 + 8.0 / 24);
                        // Durations run from a third of a day to five thirds: task 4 of a phase
                        // gets 5 / 3.
                        task->SetDuration((1 + t % 5) / 3.0, kduDay);
                        // Steps through 0, a third, two thirds and 1, so finished, started and
                        // untouched tasks all occur.
                        task->SetComplete((t % 4) / 3.0);
                        kernel.GetAssignmentManager()->Assign(
                            resources[static_cast<std::size_t>(count % kResources)], task,
                            50 + 25 * (t % 3));
                    }
                }
            }
        }
        manager.SetFormatManager(document.GetFormatManager());
        manager.SetStringDecoder(&decoder);
        manager.SetKernel(&kernel);
        manager.BuildReportGroups();
        manager.RegisterOutput(CKTReportManager::kHtmlOutput, &output);
        manager.SetCurrentOutput(CKTReportManager::kHtmlOutput);
        for (int number = 1; number <= 16; ++number) {
            Select(manager.GetReport(number));
        }
        // Answers each request as started without launching anything, so no opened viewer disturbs
        // the timings.
        platform::shell::SetProcessRunner([](const platform::shell::ProcessRequest&) {
            platform::shell::ProcessResult result;
            result.started = true;
            return result;
        });
    }

    // Fills in the parameters a report has. A failed cast gives null, so a parameter that is
    // absent or of another type is skipped. The projects and resources are read from the kernel,
    // so they must exist before this is called.
    void Select(IKTReport* report) {
        CKTKernel& kernel = *document.GetKernel();
        IKTRParamManager* params = report->GetParamManager();
        if (auto* projects = dynamic_cast<IKTRParamProjects*>(params->FindParam(1))) {
            for (IteratorT<IKTProject*> it = kernel.GetProjectManager()->GetProjects();
                 !it.IsDone(); ++it) {
                projects->Add(it.GetCurrent()->GetId());
            }
        }
        if (auto* resources = dynamic_cast<IKTRParamResources*>(params->FindParam(2))) {
            for (IteratorT<IKTResource*> it = kernel.GetResourceManager()->GetResources();
                 !it.IsDone(); ++it) {
                resources->Add(it.GetCurrent()->GetId());
            }
        }
        if (auto* period = dynamic_cast<IKTRParamDatePeriod*>(params->FindParam(3))) {
            period->SetStart(kStart);
            // Reaches past the latest possible start, day 359, with room for the longest task.
            period->SetFinish(kStart + 370);
        }
        if (auto* interval = dynamic_cast<IKTRParamTimeInterval*>(params->FindParam(4))) {
            // Only a starting value: BM_Report sets the interval again for each of its runs.
            interval->SetInterval(2);
        }
        if (auto* level = dynamic_cast<IKTRParamLevelTasks*>(params->FindParam(5))) {
            level->SetLevel(4);
        }
    }
};

// Built on the first call and shared by all runs, so the costly setup happens once, outside the
// timed loop. Settings changed by one run are still there for the next.
Workspace& Shared() {
    static Workspace workspace;
    return workspace;
}

// Reads in binary so the size matches the file byte for byte; a file that cannot be opened gives
// an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Counts the time of all the process's threads, so a report that used several could show more CPU
// than wall time. Only differences between two calls mean anything.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The floor a report is measured against: its bytes through fwrite in 64 KiB chunks.
bool WriteWithFwrite(const std::filesystem::path& target, const std::string& bytes) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = true;
    // The last chunk takes what is left: 150,000 bytes go out as 65,536, 65,536 and 18,928. Empty
    // input writes no chunk and leaves an empty file.
    for (std::size_t at = 0; at < bytes.size(); at += 65536) {
        const std::size_t size = std::min<std::size_t>(65536, bytes.size() - at);
        written = std::fwrite(bytes.data() + at, 1, size, file) == size && written;
    }
    // The close comes first in the condition so that it also happens after a failed write. It
    // flushes what is still buffered, so its own failure counts as well.
    return std::fclose(file) == 0 && written;
}

// The first argument is the report's number, the second its time interval, which a report without
// that parameter ignores.
void BM_Report(benchmark::State& state) {
    Workspace& workspace = Shared();
    IKTReport* report = workspace.manager.GetReport(static_cast<int>(state.range(0)));
    auto* interval = dynamic_cast<IKTRParamTimeInterval*>(report->GetParamManager()->FindParam(4));
    if (interval != nullptr) {
        // Set on every run because the report object is shared: otherwise report 14 would keep the
        // interval of whichever run came before.
        interval->SetInterval(static_cast<int>(state.range(1)));
    }
    const std::filesystem::path floorPath = workspace.folder / "fwrite.html";
    double reportWall = 0;
    double reportCpu = 0;
    double floorWall = 0;
    double floorCpu = 0;
    std::uintmax_t size = 0;
    for (auto _ : state) {
        const double wall = WallSeconds();
        const double cpu = CpuSeconds();
        // The loop must be left after SkipWithError, and the failed run stays out of the sums.
        if (report->Run({}) == IKTReport::RunResult::kNotWritten) {
            state.SkipWithError("not written");
            break;
        }
        reportWall += WallSeconds() - wall;
        reportCpu += CpuSeconds() - cpu;

        // Reading the file back and writing the floor stay out of the library's own timing; the
        // sums here use separate clocks.
        state.PauseTiming();
        // Read before the floor's clocks start, so the floor pays for writing only.
        const std::string bytes = ReadAll(workspace.output.GetPath());
        size = bytes.size();
        const double floorStartWall = WallSeconds();
        const double floorStartCpu = CpuSeconds();
        if (!WriteWithFwrite(floorPath, bytes)) {
            state.SkipWithError("fwrite failed");
            break;
        }
        floorWall += WallSeconds() - floorStartWall;
        floorCpu += CpuSeconds() - floorStartCpu;
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    // A mean per iteration: 0.06 s over three iterations shows as 20. The ratios below divide the
    // sums directly, and a zero divisor gives 0.
    state.counters["fwrite_ms"] = iterations > 0 ? floorWall / iterations * 1e3 : 0;
    state.counters["x"] = floorWall > 0 ? reportWall / floorWall : 0;
    state.counters["x_cpu"] = floorCpu > 0 ? reportCpu / floorCpu : 0;
}

// Registers the 16 reports with interval 2, the same numbers the workspace prepared.
void Reports(benchmark::internal::Benchmark* bench) {
    for (int number = 1; number <= 16; ++number) {
        bench->Args({number, 2});
    }
}

} // namespace

// The extra pair times report 14 a second time with interval 1, which makes 17 runs. The fixed
// count of three keeps the library from choosing its own number of iterations.
BENCHMARK(BM_Report)->Apply(Reports)->Args({14, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
