// Printed pages through the "PDF" printer: A4 landscape pages of a planning chart drawn
// with GDI+ (cell text, grid lines, bars, a hatched band), as vector pages and forced onto the
// 600-dpi pixel path, timed a page and weighed a page (bytes_per_page). The pixel path takes
// seconds a page: it prints four of them.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterDevice.h"
#include "platform/shell/Process.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 40;
constexpr int kColumns = 6;

using namespace Gdiplus;

// One page as a view lays it out in screen pixels (1/96 inch): a grid of 40 rows on the left and
// a bar for each row on the right.
void DrawPage(HDC dc, int page) {
    Graphics g(dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Font font(L"Arial", 8.0f);
    SolidBrush ink(Color(0, 0, 0));
    SolidBrush bar(Color(0, 0, 160));
    HatchBrush band(HatchStyleBackwardDiagonal, Color(128, 128, 128), Color(255, 255, 255));
    Pen line(Color(192, 192, 192), 1.0f);
    const REAL top = 60, rowHeight = 16, columnWidth = 70;
    g.FillRectangle(&band, 500.0f, top, 100.0f, kRows * rowHeight);
    for (int row = 0; row <= kRows; ++row)
        g.DrawLine(&line, 20.0f, top + row * rowHeight, 1100.0f, top + row * rowHeight);
    for (int column = 0; column <= kColumns; ++column)
        g.DrawLine(&line, 20 + column * columnWidth, top, 20 + column * columnWidth,
                   top + kRows * rowHeight);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::wstring text =
                L"Task " + std::to_wstring(page * kRows + row) + L"." + std::to_wstring(column);
            g.DrawString(text.c_str(), -1, &font,
                         PointF(24 + column * columnWidth, top + row * rowHeight + 2), &ink);
        }
        g.FillRectangle(&bar, 460.0f + (row * 13) % 400, top + row * rowHeight + 4, 120.0f, 8.0f);
    }
}

void PrintDocument(benchmark::State& state, bool raster) {
    const int pages = static_cast<int>(state.range(0));
    platform::shell::SetProcessRunner(
        [](const platform::shell::ProcessRequest&) { return platform::shell::ProcessResult(); });
    platform::shell::SetRasterPrinterPages(raster);
    DEVMODEW mode = platform::shell::DefaultDevMode(L"PDF");
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() /
                                      ("pellmark-bench-" + std::to_string(getpid()) + ".pdf");
    const std::wstring output = pdf.wstring();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        HDC dc = CreateDCW(nullptr, L"PDF", nullptr, &mode);
        DOCINFOW info;
        info.lpszOutput = output.c_str();
        StartDocW(dc, &info);
        for (int page = 0; page < pages; ++page) {
            StartPage(dc);
            DrawPage(dc, page);
            EndPage(dc);
        }
        EndDoc(dc);
        DeleteDC(dc);
        bytes = std::filesystem::file_size(pdf);
    }
    std::filesystem::remove(pdf);
    platform::shell::SetRasterPrinterPages(false);
    platform::shell::SetProcessRunner({});
    state.counters["bytes_per_page"] = static_cast<double>(bytes) / pages;
    state.counters["seconds_per_page"] = benchmark::Counter(
        static_cast<double>(pages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PrinterPagesVector(benchmark::State& state) {
    PrintDocument(state, false);
}
BENCHMARK(BM_PrinterPagesVector)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_PrinterPagesRaster(benchmark::State& state) {
    PrintDocument(state, true);
}
BENCHMARK(BM_PrinterPagesRaster)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
