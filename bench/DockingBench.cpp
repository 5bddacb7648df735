// Floating bars: one step of a floating frame dragged in immediate mode over a frame with four
// docked bars (the mouse move delivered, the dock test, the frame moved), and saving, loading
// and applying a layout of four floating frames. Tab controls: one layout pass of 20 and of
// 200 tabs. Docking panes: one layout pass of a frame with four toolbars, six panes in three
// groups and two tabbed bars (the demo's panes), against the same frame without the panes; one
// step of a slider drag (the outline follows the mouse) and applying a slider's move. The demo's
// whole layout (four toolbars, the panes and tabbed bars, the floating group) saved, loaded and
// applied, with the size of its stream.
// Auto-hide: one step of an auto-hidden pane sliding out of its edge, and arranging 16 strips
// in their auto-hide dock bar.

#include "tests/toolkit/demo/program/DemoPanes.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Registry.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"
#include "toolkit/docking/RXKMTabWnd.h"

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
    ~DockingDesktop() {
        if (frame != nullptr) {
            frame->DestroyWindow();
        }
    }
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

// One layout pass of a scrolled tab control holding state.range(0) tabs.
void BM_DockingTabLayout(benchmark::State& state) {
    platform::testing::Harness harness;
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), L"Tabs", WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 800, 400), nullptr, 0);
    CRXKMTabWnd tabs;
    tabs.Create(CRXKMTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 800, 400), &parent, 1,
                CRXKMBaseTabWnd::LOCATION_TOP);
    std::vector<std::unique_ptr<CWnd>> pages;
    for (int i = 0; i < state.range(0); ++i) {
        pages.push_back(std::make_unique<CWnd>());
        pages.back()->Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &tabs,
                             100 + static_cast<UINT>(i));
        CString label;
        label.Format(L"Resource %d", i);
        tabs.AddTab(pages.back().get(), label);
    }
    harness.Pump();
    for (auto _ : state) {
        tabs.RecalcLayout();
    }
    tabs.DestroyWindow();
    parent.DestroyWindow();
}
BENCHMARK(BM_DockingTabLayout)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The frame of DockingDesktop with the demo's panes, when asked.
struct PaneDesktop : DockingDesktop {
    explicit PaneDesktop(bool withPanes = true) {
        InitCommonControls();
        made = !withPanes || panes.Create(frame);
        harness.Pump();
    }
    // The panes' windows go with the frame, before the objects.
    ~PaneDesktop() {
        frame->DestroyWindow();
        frame = nullptr;
    }
    PaneDesktop(const PaneDesktop&) = delete;
    PaneDesktop& operator=(const PaneDesktop&) = delete;
    // The slider between the left group and the view.
    CRXKMSlider* Slider() const { return panes.GetPane(0)->GetSlider(); }

    CDemoPanes panes;
    BOOL made = FALSE;
};

// One layout pass of the frame, with or without the demo's panes (state.range(0)).
void BM_DockingLayoutPass(benchmark::State& state) {
    PaneDesktop desktop(state.range(0) != 0);
    if (!desktop.made) {
        state.SkipWithError("the panes were not made");
        return;
    }
    for (auto _ : state) {
        desktop.frame->RecalcLayout();
    }
}
BENCHMARK(BM_DockingLayoutPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DockingSliderDragStep(benchmark::State& state) {
    PaneDesktop desktop;
    if (!desktop.made) {
        state.SkipWithError("the panes were not made");
        return;
    }
    CRXKMSlider* slider = desktop.Slider();
    CRect window;
    slider->GetWindowRect(window);
    const CPoint start = window.CenterPoint();
    desktop.harness.MoveTo(start);
    desktop.harness.Press();
    desktop.harness.MoveTo(start + CSize(10, 0));
    desktop.harness.Pump();
    if (!slider->IsDragging() || slider->GetDragRect().left != window.left + 10) {
        state.SkipWithError("the outline does not follow the mouse");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        desktop.harness.MoveTo(start + CSize((step++ % 2) == 0 ? 10 : 20, 0));
        desktop.harness.Pump();
    }
    slider->SendMessage(WM_CANCELMODE);
    desktop.harness.Release();
    desktop.harness.Pump();
}
BENCHMARK(BM_DockingSliderDragStep)->Unit(benchmark::kMicrosecond);

void BM_DockingSliderApply(benchmark::State& state) {
    PaneDesktop desktop;
    if (!desktop.made) {
        state.SkipWithError("the panes were not made");
        return;
    }
    CRXKMSlider* slider = desktop.Slider();
    int step = 0;
    // The panes and the view move and are invalidated; painting them is the windows' own.
    for (auto _ : state) {
        slider->Move(CPoint((step++ % 2) == 0 ? 20 : -20, 0));
    }
    desktop.harness.Pump();
}
BENCHMARK(BM_DockingSliderApply)->Unit(benchmark::kMicrosecond);

void BM_DockingDemoLayoutSaveLoadApply(benchmark::State& state) {
    PaneDesktop desktop;
    if (!desktop.made) {
        state.SkipWithError("the panes were not made");
        return;
    }
    CRXKMDockManager* manager = desktop.frame->GetDockManager();
    const wchar_t* profile = L"Software\\Varnholt\\Docking bench\\";
    for (auto _ : state) {
        if (!manager->SaveState(profile, 128) || !manager->LoadState(profile, 128)) {
            state.SkipWithError("the layout did not come back");
            return;
        }
        manager->ApplyLoadedDockState();
        // The frames and sliders left empty go once their messages are handled.
        desktop.harness.Pump();
    }
    HKEY key = nullptr;
    DWORD size = 0;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Varnholt\\Docking bench\\RXKMDockManager-128",
                      0, KEY_READ, &key) == 0) {
        RegQueryValueExW(key, L"DockingCBAndSliders", nullptr, nullptr, nullptr, &size);
        RegCloseKey(key);
    }
    state.counters["stream_bytes"] = static_cast<double>(size);
    state.counters["floating_groups"] = static_cast<double>(manager->GetMiniFrames().size());
}
BENCHMARK(BM_DockingDemoLayoutSaveLoadApply)->Unit(benchmark::kMillisecond);

// One step of the slide of an auto-hidden pane out of its edge (and one back): the pane and
// its slider move.
void BM_DockingAutoHideSlideStep(benchmark::State& state) {
    PaneDesktop desktop;
    CRXKMDockManager* manager = desktop.frame->GetDockManager();
    CRXKMDockingControlBar* pane = desktop.panes.GetPane(0);
    if (!desktop.made || !manager->EnableAutoHideBars(CBRS_ALIGN_ANY) ||
        pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE) == nullptr) {
        state.SkipWithError("no auto-hidden pane");
        return;
    }
    pane->Slide(TRUE, TRUE);
    int step = 0;
    for (auto _ : state) {
        pane->SlideStep((step++ % 2) == 0);
    }
    pane->Slide(FALSE, FALSE);
    desktop.harness.Pump();
}
BENCHMARK(BM_DockingAutoHideSlideStep)->Unit(benchmark::kMicrosecond);

// A strip of the length its button would give it.
class BenchStrip : public CRXKMAutoHideToolBar {
public:
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override {
        const CSize size = bHorz ? CSize(60, 22) : CSize(22, 60);
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return size;
    }
};

// The strips of an auto-hide dock bar laid out again: 16 strips in groups of four.
void BM_DockingArrangeSixteenStrips(benchmark::State& state) {
    DockingDesktop desktop;
    CRXKMDockManager* manager = desktop.frame->GetDockManager();
    if (!manager->EnableAutoHideBars(CBRS_ALIGN_TOP)) {
        state.SkipWithError("no auto-hide dock bar");
        return;
    }
    CRXKMAutoHideDockBar* dockBar = manager->FindAutoHideDockBar(CBRS_ALIGN_TOP);
    for (int i = 0; i < 16; ++i) {
        auto* strip = new BenchStrip;
        strip->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(), desktop.frame, 1, 0);
        strip->EnableDocking(CBRS_ALIGN_ANY);
        strip->SetFirstInGroup(i % 4 == 0);
        strip->SetLastInGroup(i % 4 == 3);
        strip->DockControlBar(dockBar, nullptr, RXKM_DOCK_METHOD_RECT);
    }
    CRect client;
    dockBar->GetClientRect(client);
    for (auto _ : state) {
        dockBar->OnResize(client);
    }
    desktop.harness.Pump();
}
BENCHMARK(BM_DockingArrangeSixteenStrips)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
