// A docked toolbar of 30 buttons in mixed states (hot, pressed, checked, disabled, separators):
// its repaint against a plain copy of its client area, and a hot-tracking move from one
// button to the next (the hit test, the two buttons' invalidation and their repaint).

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

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ToolbarRepaint(benchmark::State& state) {
    ToolbarDesktop desktop;
    const CSize size = desktop.ClientSize();
    desktop.bar.SendMessage(WM_MOUSEMOVE, 0,
                            MAKELPARAM(desktop.bar.GetButton(3)->GetRect().left + 4, 8));
    FaceSurface window(size.cx, size.cy);
    for (auto _ : state) {
        desktop.bar.DoPaint(&window.cdc);
        GdiFlush();
    }
    state.counters["width"] = size.cx;
}
BENCHMARK(BM_ToolbarRepaint)->Unit(benchmark::kMicrosecond);

void BM_ToolbarClientBitBlt(benchmark::State& state) {
    ToolbarDesktop desktop;
    const CSize size = desktop.ClientSize();
    FaceSurface source(size.cx, size.cy);
    FaceSurface window(size.cx, size.cy);
    for (auto _ : state) {
        BitBlt(window.cdc.GetSafeHdc(), 0, 0, size.cx, size.cy, source.cdc.GetSafeHdc(), 0, 0,
               SRCCOPY);
        GdiFlush();
    }
}
BENCHMARK(BM_ToolbarClientBitBlt)->Unit(benchmark::kMicrosecond);

void BM_ToolbarHotTrackingMove(benchmark::State& state) {
    ToolbarDesktop desktop;
    CRXKMToolBar& bar = desktop.bar;
    const CRect first = bar.GetButton(0)->GetRect();
    const CRect second = bar.GetButton(1)->GetRect();
    const LPARAM points[] = {MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y),
                             MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y)};
    int step = 0;
    for (auto _ : state) {
        bar.SendMessage(WM_MOUSEMOVE, 0, points[step++ % 2]);
        GdiFlush();
    }
}
BENCHMARK(BM_ToolbarHotTrackingMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
