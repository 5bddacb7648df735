// The flat look against the classic one on the same docked toolbar of 30 buttons in mixed
// states (hot, pressed, checked, disabled, separators): a repaint under each look, and the
// ratio of the two measured in one run (the goal: the flat look at most 1.5 times the classic).

#include "FaceSurface.h"
#include "ToolbarDesktop.h"

#include "platform/afx/Dc.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/RXKMVisualManagerXP.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The benchmarks' toolbar with its fourth button hot.
struct LookDesktop : ToolbarDesktop {
    LookDesktop() : size(ClientSize()) {
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar.GetButton(3)->GetRect().left + 4, 8));
    }
    ~LookDesktop() { CRXKMVisualManager::SetManagerClass(nullptr); }
    LookDesktop(const LookDesktop&) = delete;
    LookDesktop& operator=(const LookDesktop&) = delete;

    // Seconds for `count` repaints under the look of the class (none: the classic look).
    double TimePaints(const CRuntimeClass* look, FaceSurface& window, int count) {
        CRXKMVisualManager::SetManagerClass(look);
        bar.DoPaint(&window.cdc); // the look is made, its brushes too
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            bar.DoPaint(&window.cdc);
        }
        GdiFlush();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    CSize size;
};

void PaintUnder(benchmark::State& state, const CRuntimeClass* look) {
    LookDesktop desktop;
    FaceSurface window(desktop.size.cx, desktop.size.cy);
    CRXKMVisualManager::SetManagerClass(look);
    for (auto _ : state) {
        desktop.bar.DoPaint(&window.cdc);
        GdiFlush();
    }
    state.counters["width"] = desktop.size.cx;
}

void BM_CustomizeSheetToolbarClassicLook(benchmark::State& state) {
    PaintUnder(state, nullptr);
}
BENCHMARK(BM_CustomizeSheetToolbarClassicLook)->Unit(benchmark::kMicrosecond);

void BM_CustomizeSheetToolbarFlatLook(benchmark::State& state) {
    PaintUnder(state, RUNTIME_CLASS(CRXKMVisualManagerXP));
}
BENCHMARK(BM_CustomizeSheetToolbarFlatLook)->Unit(benchmark::kMicrosecond);

// Both looks in turn within each iteration, so the machine's load falls on both alike.
void BM_CustomizeSheetFlatOverClassic(benchmark::State& state) {
    LookDesktop desktop;
    FaceSurface window(desktop.size.cx, desktop.size.cy);
    double classic = 0;
    double flat = 0;
    for (auto _ : state) {
        classic += desktop.TimePaints(nullptr, window, 50);
        flat += desktop.TimePaints(RUNTIME_CLASS(CRXKMVisualManagerXP), window, 50);
    }
    state.counters["flat_over_classic"] = flat / classic;
}
BENCHMARK(BM_CustomizeSheetFlatOverClassic)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
