// One resize step of the demo's MDI frame (the four toolbars in their rows, a status bar, two
// maximised documents), against moving the same windows by the same amount in one deferred
// batch: the docking layout's own work is what lies between the two.

#include "tests/toolkit/demo/program/DemoFrame.h"

#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct DemoDesktop {
    DemoDesktop() {
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        frame = new CDemoFrame(nullptr);
        frame->CreateDemo(CRect(20, 20, 920, 700));
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->OpenDocument(1);
        frame->OpenDocument(0);
        frame->RecalcLayout();
        harness.Pump();
    }
    ~DemoDesktop() { frame->DestroyWindow(); }
    DemoDesktop(const DemoDesktop&) = delete;
    DemoDesktop& operator=(const DemoDesktop&) = delete;

    // The frame and every window a layout pass moves or sizes.
    std::vector<HWND> LaidOutWindows() const {
        std::vector<HWND> windows{frame->GetSafeHwnd()};
        for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            windows.push_back(child);
            for (HWND bar = ::GetWindow(child, GW_CHILD); bar != nullptr;
                 bar = ::GetWindow(bar, GW_HWNDNEXT)) {
                if (child != frame->m_hWndMDIClient) {
                    windows.push_back(bar);
                }
            }
        }
        return windows;
    }

    platform::testing::Harness harness;
    CDemoFrame* frame = nullptr;
};

void BM_ToolkitFrameResizeStep(benchmark::State& state) {
    DemoDesktop desktop;
    int step = 0;
    for (auto _ : state) {
        const int width = (step++ % 2) == 0 ? 880 : 900;
        desktop.frame->SetWindowPos(nullptr, 0, 0, width, 680,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
BENCHMARK(BM_ToolkitFrameResizeStep)->Unit(benchmark::kMicrosecond);

void BM_ToolkitFrameSameWindowsDeferred(benchmark::State& state) {
    DemoDesktop desktop;
    std::vector<std::pair<HWND, CRect>> windows;
    HWND frame = desktop.frame->GetSafeHwnd();
    for (HWND hwnd : desktop.LaidOutWindows()) {
        if (hwnd == frame) {
            continue;
        }
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        if (HWND parent = ::GetParent(hwnd)) {
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        }
        windows.emplace_back(hwnd, rect);
    }
    int step = 0;
    for (auto _ : state) {
        const int delta = (step++ % 2) == 0 ? -20 : 0;
        // The frame itself is resized as in the step, without its layout.
        desktop.frame->GetDockManager()->EnableLayout(FALSE);
        ::SetWindowPos(frame, nullptr, 0, 0, 900 + delta, 680,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        desktop.frame->GetDockManager()->EnableLayout(TRUE);
        HDWP batch = ::BeginDeferWindowPos(static_cast<int>(windows.size()));
        for (const auto& [hwnd, rect] : windows) {
            batch =
                ::DeferWindowPos(batch, hwnd, nullptr, rect.left, rect.top, rect.Width() + delta,
                                 rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ::EndDeferWindowPos(batch);
    }
}
BENCHMARK(BM_ToolkitFrameSameWindowsDeferred)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
