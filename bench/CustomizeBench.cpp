// One step of a button drag over a floating toolbar of 60 buttons in three rows: the button
// re-created from the dragged data, the drop index found and the marker moved, against the
// drop index alone.

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

#include <benchmark/benchmark.h>

namespace {

// Desktop shared by both benchmarks, so they differ only in the call they time. The frame is a raw
// pointer whose window the destructor destroys, hence no copying. The harness is declared first
// and so outlives the bar and the drag data.
struct CustomizeDesktop {
    CustomizeDesktop() {
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        frame = new CRXKMMDIFrameWnd;
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 400));
        frame->m_bAutoMenuEnable = FALSE;
        bar.Create(frame, 0x50402834, 0xEA31);
        bar.LoadToolBar(128);
        // Copies buttons by index until there are 60. The loaded bar must hold at least one, since
        // button 0 is dereferenced at once.
        for (int i = 0; bar.GetButtonCount() < 60; ++i) {
            bar.InsertButtonCopy(*bar.GetButton(i));
        }
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLOATING);
        bar.SetWindowPos(nullptr, 0, 0, 480, 90, SWP_NOZORDER | SWP_NOACTIVATE);
        // Wrapping for the width set above comes before repositioning, and the row count is kept
        // for the benchmarks to report.
        rows = bar.WrapButtons(480);
        bar.RepositionButtons();
        bar.GetButton(5)->PrepareDrag(source);
        // FALSE leaves the reference with the source, which is declared before the data object and
        // therefore destroyed after it.
        data.Attach(static_cast<LPDATAOBJECT>(source.GetInterface(IID_IDataObject)), FALSE);
        harness.Pump();
    }
    ~CustomizeDesktop() { frame->DestroyWindow(); }
    CustomizeDesktop(const CustomizeDesktop&) = delete;
    CustomizeDesktop& operator=(const CustomizeDesktop&) = delete;

    // Points along the third row, each over another button.
    CPoint Step(int i) const {
        const CRect last = bar.GetButton(bar.GetButtonCount() - 1)->GetRect();
        // x runs from 4 to 422 in steps of 22 and then starts over: step 21 gives 26. The last
        // button's top fixes the row.
        return CPoint(4 + (i % 20) * 22, last.top + 4);
    }

    platform::testing::Harness harness;
    CRXKMMDIFrameWnd* frame = nullptr;
    CRXKMToolBar bar;
    COleDataSource source;
    COleDataObject data;
    int rows = 0;
};

void BM_CustomizeDragOverStep(benchmark::State& state) {
    CustomizeDesktop desktop;
    int i = 0;
    for (auto _ : state) {
        // A new point per iteration keeps the drop position changing, so the marker has to move.
        benchmark::DoNotOptimize(desktop.bar.OnDragOver(&desktop.data, 0, desktop.Step(i++)));
    }
    state.counters["rows"] = desktop.rows;
}
BENCHMARK(BM_CustomizeDragOverStep)->Unit(benchmark::kMicrosecond);

void BM_CustomizeFindDropIndex(benchmark::State& state) {
    CustomizeDesktop desktop;
    int i = 0;
    CRect marker;
    for (auto _ : state) {
        // Visits the same points as the full drag step, so the difference in time is the cost of
        // re-creating the button and moving the marker.
        benchmark::DoNotOptimize(desktop.bar.FindDropIndex(desktop.Step(i++), marker));
    }
    state.counters["rows"] = desktop.rows;
}
BENCHMARK(BM_CustomizeFindDropIndex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
