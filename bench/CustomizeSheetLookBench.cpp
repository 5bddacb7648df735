// The flat look against the classic one on the same docked toolbar of 30 buttons in mixed
// states (hot, pressed, checked, disabled, separators): a repaint under each look, and the
// ratio of the two measured in one run (the goal: the flat look at most 1.5 times the classic).

#include "FaceSurface.h"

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

// The program's Task toolbar with the Main toolbar's buttons after it: 30 buttons and
// separators, docked at the top of a 1000-pixel frame, the fourth one hot.
struct LookDesktop {
    LookDesktop() {
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        frame = new CRXKMMDIFrameWnd;
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 400));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->m_bAutoMenuEnable = FALSE;
        main.Create(frame, 0x50402834, 0xEA31);
        main.LoadToolBar(128);
        bar.Create(frame, 0x50402834, 0xEA34);
        bar.LoadToolBar(178);
        for (int i = 0; bar.GetButtonCount() < 30; ++i) {
            bar.InsertButtonCopy(*main.GetButton(i));
        }
        const UINT states[] = {TBBS_CHECKBOX | TBBS_CHECKED, TBBS_DISABLED, TBBS_PRESSED, 0};
        for (int i = 0; i < bar.GetButtonCount(); ++i) {
            if ((bar.GetButton(i)->m_nStyle & TBBS_SEPARATOR) == 0) {
                bar.GetButton(i)->m_nStyle = states[i % 4];
            }
        }
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        frame->RecalcLayout();
        harness.Pump();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar.GetButton(3)->GetRect().left + 4, 8));
        CRect client;
        bar.GetClientRect(client);
        size = client.Size();
    }
    ~LookDesktop() {
        CRXKMVisualManager::SetManagerClass(nullptr);
        frame->DestroyWindow();
    }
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

    platform::testing::Harness harness;
    CRXKMMDIFrameWnd* frame = nullptr;
    CRXKMToolBar main;
    CRXKMToolBar bar;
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
