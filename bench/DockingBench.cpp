// Floating bars: one step of a floating frame dragged in immediate mode over a frame with four
// docked bars (the mouse move delivered, the dock test, the frame moved), and saving, loading
// and applying a layout of four floating frames.

#include "platform/afx/WinApp.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A bar of a fixed size that follows the mouse itself, as toolbars do.
class MovingBar : public CRXKMControlBar {
public:
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override {
        return bHorz ? CSize(150, 26) : CSize(26, 150);
    }
    int GetDragMode() const override { return 1; }
};

struct DockingDesktop {
    DockingDesktop() : app(L"Docking bench") {
        app.SetRegistryKey(L"Varnholt");
        RXKMGetGlobalData().UpdateSysColors();
        frame = new CRXKMMDIFrameWnd;
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (UINT i = 0; i < 4; ++i) {
            bars.push_back(std::make_unique<MovingBar>());
            MovingBar* bar = bars.back().get();
            bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), frame, 300 + i,
                        RXKM_CBRS_FLOAT);
            bar->EnableDocking(CBRS_ALIGN_ANY);
            const CRect place(static_cast<int>(i) * 160, 0, static_cast<int>(i) * 160 + 150, 26);
            frame->DockControlBar(bar, RXKM_IDW_DOCKBAR_TOP, &place);
        }
        frame->RecalcLayout();
        harness.Pump();
    }
    ~DockingDesktop() { frame->DestroyWindow(); }
    DockingDesktop(const DockingDesktop&) = delete;
    DockingDesktop& operator=(const DockingDesktop&) = delete;

    platform::testing::Harness harness;
    CWinApp app;
    CRXKMMDIFrameWnd* frame = nullptr;
    std::vector<std::unique_ptr<MovingBar>> bars;
};

void BM_DockingImmediateDragStep(benchmark::State& state) {
    DockingDesktop desktop;
    MovingBar* bar = desktop.bars.back().get();
    bar->FloatControlBar(CRect(300, 300, 450, 326), RXKM_DOCK_METHOD_RECENT);
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    CRect caption;
    mini->GetCaptionRect(caption);
    CRect window;
    mini->GetWindowRect(window);
    const CPoint start = window.TopLeft() + CSize(caption.left + 6, caption.CenterPoint().y);
    desktop.harness.MoveTo(start);
    desktop.harness.Press();
    desktop.harness.Pump();
    // A first step must move the frame, or the loop would time nothing of the drag.
    desktop.harness.MoveTo(start + CSize(8, 0));
    desktop.harness.Pump();
    CRect moved;
    mini->GetWindowRect(moved);
    if (!mini->IsMoving() || moved.left != window.left + 8) {
        state.SkipWithError("the frame does not follow the mouse");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        // Back and forth over the middle of the frame, away from the dock bars.
        desktop.harness.MoveTo(start + CSize((step++ % 2) == 0 ? 8 : 0, 0));
        desktop.harness.Pump();
    }
    desktop.harness.Release();
    desktop.harness.Pump();
}
BENCHMARK(BM_DockingImmediateDragStep)->Unit(benchmark::kMicrosecond);

void BM_DockingSaveLoadApplyFourFrames(benchmark::State& state) {
    DockingDesktop desktop;
    CRXKMDockManager* manager = desktop.frame->GetDockManager();
    int i = 0;
    for (auto& bar : desktop.bars) {
        const CRect rect(100 + 170 * i, 300, 250 + 170 * i, 326);
        bar->FloatControlBar(rect, RXKM_DOCK_METHOD_RECENT);
        ++i;
    }
    desktop.harness.Pump();
    const wchar_t* profile = L"Software\\Varnholt\\Docking bench\\";
    for (auto _ : state) {
        manager->SaveState(profile, 128);
        manager->LoadState(profile, 128);
        manager->ApplyLoadedDockState();
        // The frames the bars left go once their messages are handled.
        desktop.harness.Pump();
    }
    state.counters["frames"] = static_cast<double>(manager->GetMiniFrames().size());
}
BENCHMARK(BM_DockingSaveLoadApplyFourFrames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
