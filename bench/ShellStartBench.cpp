// The program's start, from exec to the main window's first paint: headless, a first start
// (the default layout is imported into empty settings) against a later one, one on settings
// grown to 200,000 values in one key, and on a real display when one is there.

#include "bench/ShellProgram.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

void StartMany(benchmark::State& state, bool firstStart, const char* display) {
    const std::filesystem::path run = shellbench::FreshFolder("start-run");
    const std::filesystem::path kept = shellbench::FreshFolder("start-config");
    if (!firstStart)
        shellbench::StartToPainted({}, kept, run, display);
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path config =
            firstStart ? shellbench::FreshFolder("start-first") : kept;
        state.ResumeTiming();
        const double ms = shellbench::StartToPainted({}, config, run, display);
        if (ms < 0.0) {
            state.SkipWithError("the program never reported its first paint");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::filesystem::remove_all(run);
    std::filesystem::remove_all(kept);
}

void BM_ShellFirstStartHeadless(benchmark::State& state) {
    StartMany(state, true, "headless");
}

void BM_ShellLaterStartHeadless(benchmark::State& state) {
    StartMany(state, false, "headless");
}

// Settings of 200,000 values in one key (7 MB), well within what a start reads: the start
// must take no longer than the values take to read.
void BM_ShellStartOnAFullSettingsKey(benchmark::State& state) {
    const std::filesystem::path run = shellbench::FreshFolder("full-run");
    const std::filesystem::path config = shellbench::FreshFolder("full-config");
    {
        std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_CURRENT_USER\\Software\\Varnholt\\Pellmark\\Many]\r\n";
        for (int i = 0; i < 200000; ++i)
            text += "\"value" + std::to_string(i) + "\"=\"the text of a value\"\r\n";
        std::ofstream(config / "registry.reg", std::ios::binary) << text;
    }
    for (auto _ : state) {
        // Killed once it has painted, the program never writes the settings back.
        const double ms = shellbench::StartToPainted({}, config, run, "headless");
        if (ms < 0.0) {
            state.SkipWithError("the program never reported its first paint");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::filesystem::remove_all(run);
    std::filesystem::remove_all(config);
}

void BM_ShellLaterStartOnDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under Xvfb)");
        for (auto _ : state) {
        }
        return;
    }
    StartMany(state, false, "sdl");
}

} // namespace

BENCHMARK(BM_ShellFirstStartHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ShellLaterStartHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ShellStartOnAFullSettingsKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ShellLaterStartOnDisplay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
