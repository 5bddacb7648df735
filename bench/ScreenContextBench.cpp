// Screen contexts on a full-HD headless desktop whose window has just repainted, as after any
// paint: one taken to measure text and ask the display's depth (as toolkit code does at its
// start and for every status bar or caption), one that inverts an outline over the windows,
// and a drag step's bounded context.

#include "platform/gdi/Gdi.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Desktop {
    Desktop() {
        platform::testing::DesktopOptions options;
        options.width = kWidth;
        options.height = kHeight;
        harness = std::make_unique<platform::testing::Harness>(options);
        windows = std::make_unique<platform::testing::TestWindowClass>(
            L"BenchWindow", harness->Log(), 0, nullptr,
            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        frame = windows->Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight - 40});
        harness->Pump();
    }
    // The window repaints: what the screen shows of it is out of date.
    void Repaint() {
        InvalidateRect(frame, nullptr, TRUE);
        UpdateWindow(frame);
        harness->Log().Clear();
    }

    std::unique_ptr<platform::testing::Harness> harness;
    std::unique_ptr<platform::testing::TestWindowClass> windows;
    HWND frame = nullptr;
};

// Times `step` on the desktop, its window repainted (untimed) before each step.
template <class Step> void AfterEachRepaint(benchmark::State& state, Step step) {
    Desktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        desktop.Repaint();
        state.ResumeTiming();
        step();
    }
}

void BM_ScreenContextForMetrics(benchmark::State& state) {
    AfterEachRepaint(state, [] {
        const HDC screen = GetDC(nullptr);
        benchmark::DoNotOptimize(GetDeviceCaps(screen, BITSPIXEL));
        const HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32W(screen, L"Ready", 5, &size);
        benchmark::DoNotOptimize(size);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    });
}

void BM_ScreenContextInvertOutline(benchmark::State& state) {
    AfterEachRepaint(state, [] {
        const HDC screen = GetDC(nullptr);
        PatBlt(screen, 400, 300, 600, 4, DSTINVERT);
        ReleaseDC(nullptr, screen);
    });
}

void BM_ScreenContextDragStep(benchmark::State& state) {
    int x = 100;
    AfterEachRepaint(state, [&x] {
        const HRGN region = CreateRectRgn(x, 200, x + 14, 600);
        const HDC screen = GetDCEx(nullptr, region, DCX_INTERSECTRGN);
        DeleteObject(region);
        PatBlt(screen, x, 200, 4, 400, DSTINVERT);
        PatBlt(screen, x + 10, 200, 4, 400, DSTINVERT);
        ReleaseDC(nullptr, screen);
        x = x < kWidth - 200 ? x + 10 : 100;
    });
}

} // namespace

BENCHMARK(BM_ScreenContextForMetrics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenContextInvertOutline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenContextDragStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
