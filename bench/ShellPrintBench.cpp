// The program's --print-to of a Gantt chart to the "PDF" printer, timed in the processor time
// the whole process takes, per page printed: a plan of 5,000 and one of 20,000 tasks that all
// follow one first task (a fan-in: every page's rows hold the end of an arrow from that task),
// and the same 20,000 tasks without links, printed in the same iteration. Each page draws only
// the arrows that cross it, so the time per page may not grow with the plan. Goal: per page at
// 20,000 tasks within 1.5 times that at 5,000 (fan_in_20k_per_5k).

#include "bench/DocumentWorkspace.h"
#include "bench/ShellProgram.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The pages of a PDF the program wrote: its page objects, counted.
int PdfPages(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    }
    return pages;
}

struct Printed {
    double cpuSeconds = 0.0;
    int pages = 0;
    double MsPerPage() const { return pages > 0 ? 1e3 * cpuSeconds / pages : 0.0; }
};

class PrintScene {
public:
    PrintScene() : m_folder(shellbench::FreshFolder("print")) {
        benchworkspace::BuildFanIn(5000, true)->OnSaveDocument(Plan("fan-in-5k").wstring());
        benchworkspace::BuildFanIn(20000, true)->OnSaveDocument(Plan("fan-in-20k").wstring());
        benchworkspace::BuildFanIn(20000, false)->OnSaveDocument(Plan("unlinked-20k").wstring());
    }
    ~PrintScene() { std::filesystem::remove_all(m_folder); }
    PrintScene(const PrintScene&) = delete;
    PrintScene& operator=(const PrintScene&) = delete;

    // Prints the plan as a user's --print-to does; no pages when the program failed.
    Printed Print(const char* name) {
        const std::filesystem::path pdf = m_folder / (std::string(name) + ".pdf");
        std::filesystem::remove(pdf);
        Printed printed;
        if (shellbench::RunToEnd({"--print-to", Plan(name).string(), "PDF", "", pdf.string()},
                                 m_folder / "config", m_folder / "run", printed.cpuSeconds) == 0)
            printed.pages = PdfPages(pdf);
        return printed;
    }

private:
    std::filesystem::path Plan(const char* name) const {
        return m_folder / (std::string(name) + ".pmk");
    }

    std::filesystem::path m_folder;
};

void BM_ShellPrintToFanIn(benchmark::State& state) {
    PrintScene scene;
    Printed small;
    Printed large;
    Printed unlinked;
    double smallMs = 0.0;
    double largeMs = 0.0;
    double unlinkedMs = 0.0;
    for (auto _ : state) {
        small = scene.Print("fan-in-5k");
        large = scene.Print("fan-in-20k");
        unlinked = scene.Print("unlinked-20k");
        if (small.pages == 0 || large.pages == 0 || unlinked.pages == 0) {
            state.SkipWithError("a print wrote no pages");
            return;
        }
        smallMs += small.MsPerPage();
        largeMs += large.MsPerPage();
        unlinkedMs += unlinked.MsPerPage();
        state.SetIterationTime(large.cpuSeconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pages_5k"] = small.pages;
    state.counters["pages_20k"] = large.pages;
    state.counters["fan_in_5k_ms_per_page"] = smallMs / runs;
    state.counters["fan_in_20k_ms_per_page"] = largeMs / runs;
    state.counters["unlinked_20k_ms_per_page"] = unlinkedMs / runs;
    state.counters["fan_in_20k_per_5k"] = largeMs / smallMs;
}

} // namespace

BENCHMARK(BM_ShellPrintToFanIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
