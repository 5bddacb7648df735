// Printing a Gantt view: its pagination over the 20,000-task plan (goal: under 20 ms), and a
// plan of about twenty pages printed to the "PDF" printer with the page setup's defaults (the
// whole project, the title and the legend on every page), pagination included: goals 50 ms
// and 100 KB a page (seconds_per_page, bytes_per_page), and at most a tenth of both for the
// same pages forced onto the 600-dpi pixel path (Print_GanttPdfRaster, which prints four).

#include "GanttPlan.h"
#include "HeadlessDesktop.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/Dc.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterDevice.h"
#include "platform/shell/Printers.h"
#include "platform/shell/Process.h"
#include "platform/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

class PrintScene {
public:
    explicit PrintScene(int tasks) {
        FillPlan(document, tasks, tasks > 1000 ? 2000 : 0);
        document.CreatePrintManager();
        frame = new BenchFrame;
        frame->Create(nullptr, L"Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800));
        document.AddView(frame->view);
        frame->view->InitializeView();
        frame->RecalcLayout();
        frame->view->SetProject(
            document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent(), true);
        Manager().SetView(frame->view);
    }
    CKTPrintManager& Manager() {
        return *static_cast<CKTPrintManager*>(document.GetPrintInterface());
    }

    BenchDocument document;
    BenchFrame* frame = nullptr;
};

struct Desktop {
    Desktop() : harness(StartHeadlessDesktop(1400, 1000)) {}
    CWinApp app{L"Bench"};
    std::unique_ptr<platform::testing::Harness> harness;
};

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
}

void Print_Paginate20000(benchmark::State& state) {
    TheDesktop();
    static PrintScene scene(20000);
    for (auto _ : state)
        scene.Manager().Paginate();
    state.counters["pages"] = scene.Manager().GetPageCount();
}
BENCHMARK(Print_Paginate20000)->Unit(benchmark::kMillisecond);

// Paginates and prints the first `limit` pages as the framework's print loop does.
void PrintToPdf(benchmark::State& state, bool raster, int limit) {
    TheDesktop();
    static PrintScene scene(280);
    platform::shell::SetProcessRunner(
        [](const platform::shell::ProcessRequest&) { return platform::shell::ProcessResult(); });
    platform::shell::SetRasterPrinterPages(raster);
    DEVMODEW mode = platform::shell::DefaultDevMode(L"PDF");
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() /
                                      ("pellmark-print-bench-" + std::to_string(getpid()) + ".pdf");
    const std::wstring output = pdf.wstring();
    CKTGanttView& view = *scene.frame->view;
    std::uintmax_t bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        scene.Manager().Paginate();
        pages = std::min(limit, scene.Manager().GetPageCount());
        CDC printer;
        printer.Attach(CreateDCW(nullptr, L"PDF", nullptr, &mode));
        DOCINFOW info;
        info.lpszOutput = output.c_str();
        StartDocW(printer.m_hDC, &info);
        for (int page = 1; page <= pages; ++page) {
            StartPage(printer.m_hDC);
            {
                CVNGdiPlusDraw graphics(&printer);
                graphics.SetFixedDpi(static_cast<float>(printer.GetDeviceCaps(LOGPIXELSY)));
                view.PreparePrintPage(graphics, page);
                view.PrintPage(graphics, page);
                view.EndPrintPage();
            }
            EndPage(printer.m_hDC);
        }
        EndDoc(printer.m_hDC);
        DeleteDC(printer.Detach());
        bytes = std::filesystem::file_size(pdf);
    }
    std::filesystem::remove(pdf);
    platform::shell::SetRasterPrinterPages(false);
    platform::shell::SetProcessRunner({});
    state.counters["pages"] = pages;
    state.counters["bytes_per_page"] = static_cast<double>(bytes) / std::max(pages, 1);
    state.counters["seconds_per_page"] = benchmark::Counter(
        static_cast<double>(pages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Print_GanttPdf(benchmark::State& state) {
    PrintToPdf(state, false, 1000);
}
BENCHMARK(Print_GanttPdf)->Unit(benchmark::kMillisecond);

void Print_GanttPdfRaster(benchmark::State& state) {
    PrintToPdf(state, true, 4);
}
BENCHMARK(Print_GanttPdfRaster)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
