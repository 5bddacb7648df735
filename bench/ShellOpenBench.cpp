// A workspace of 20,000, 100,000 or 500,000 tasks opened by the program to its first painted view,
// against the document core's open of the same file in the same run. The program's start without a
// file is timed in each iteration too, so that what the open itself adds to the start is seen apart
// from what every start costs. The core's open is timed twice: here, in a process whose heap
// earlier iterations have already touched, and in a fresh process of its own with the program's
// heap, which pays for its fresh memory as the program does. The peak resident size of both fresh
// processes up to their report is kept as well.
//
// The program's open against the fresh core's is taken in each iteration and reported as the
// median over the iterations. On a virtual machine a process can run half as fast again as the one
// before it, by the processor it lands on or by what the process before it left behind, and one
// such run in a sum of a few weighs on the whole figure. The two processes of an iteration take
// turns at starting first, so that each follows the other as often. With two processors of eight
// slow, as on the machine this was written on, one pair in three has only one of its processes on
// a slow one, which throws its ratio far to one side; over eleven pairs a few more of those on one
// side than on the other moved the median by a tenth, so it is taken over twenty-one.
//
// A child starts on the processor its parent has just left idle, and the core's open, one thread,
// stays there; the program reads on a thread of its own, which goes to whichever processor is
// idle. Left to that, every core's open of a run ran on the processor the benchmark happened to
// sit on, and with some processors far slower than others one draw decided the whole run: on a
// fast one the core was always fast and the program slow whenever its reader landed on a slow
// one, on a slow one the other way round. So each pair starts from a processor of its own, the
// same for both of its processes, taken in turn over all of them.

#include "bench/DocumentWorkspace.h"
#include "bench/ShellProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void BM_ShellOpenWorkspace(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const std::filesystem::path folder = shellbench::FreshFolder("open");
    const std::filesystem::path file = folder / "plan.pmk";
    benchworkspace::BuildWorkspace(tasks)->OnSaveDocument(file.wstring());
    double program = 0.0;
    double empty = 0.0;
    double core = 0.0;
    double freshCore = 0.0;
    long programPeakKb = 0;
    long corePeakKb = 0;
    std::vector<double> perFreshCore;
    const std::vector<int> processors = shellbench::AllowedProcessors();
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t pair = perFreshCore.size();
        const bool programFirst = pair % 2 == 0;
        // Each processor starts both orders of a pair in turn.
        const auto startOnProcessor = [&processors, pair] {
            if (!processors.empty())
                shellbench::MoveToProcessor(processors[(pair / 2) % processors.size()]);
        };
        long peakKb = 0;
        double fresh = -1.0;
        const auto openFresh = [&] {
            startOnProcessor();
            fresh =
                shellbench::StartToReport(PELLMARK_CORE_OPEN_PROGRAM, "opened", {file.string()},
                                          folder / "config", folder / "run", "headless", &peakKb);
            corePeakKb = std::max(corePeakKb, peakKb);
        };
        if (!programFirst)
            openFresh();
        startOnProcessor();
        const double ms = shellbench::StartToPainted({file.string()}, folder / "config",
                                                     folder / "run", "headless", &peakKb);
        programPeakKb = std::max(programPeakKb, peakKb);
        if (programFirst)
            openFresh();
        if (ms < 0.0 || fresh < 0.0) {
            state.SkipWithError(ms < 0.0 ? "the program never reported its first paint"
                                         : "the core's open never reported");
            break;
        }
        program += ms;
        freshCore += fresh;
        perFreshCore.push_back(ms / fresh);
        state.SetIterationTime(ms / 1000.0);
        empty += shellbench::StartToPainted({}, folder / "config", folder / "run", "headless");
        const auto start = std::chrono::steady_clock::now();
        CKTDocumentCore opened;
        opened.OnOpenDocument(file.wstring());
        core += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        state.ResumeTiming();
    }
    state.counters["program_per_core_open"] = core > 0.0 ? program / core : 0.0;
    state.counters["open_beyond_start_per_core_open"] = core > 0.0 ? (program - empty) / core : 0.0;
    std::sort(perFreshCore.begin(), perFreshCore.end());
    state.counters["program_per_fresh_core_open"] =
        perFreshCore.empty() ? 0.0 : perFreshCore[perFreshCore.size() / 2];
    const double runs = static_cast<double>(state.iterations());
    state.counters["fresh_core_ms"] = runs > 0.0 ? freshCore / runs : 0.0;
    state.counters["program_peak_mb"] = static_cast<double>(programPeakKb) / 1024.0;
    state.counters["fresh_core_peak_mb"] = static_cast<double>(corePeakKb) / 1024.0;
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_ShellOpenWorkspace)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
// Half a million tasks, fewer times: each pair takes some seconds. Goals: the program's open to
// its first paint under 3 s, and its peak memory at most 2 GB (program_peak_mb).
BENCHMARK(BM_ShellOpenWorkspace)
    ->Arg(500000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
