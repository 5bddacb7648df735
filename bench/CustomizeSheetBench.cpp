// Opening the customise sheet over the demo's frame: the menus walked into the catalogue, the
// pages made and the Commands page shown with its first category, then closed again.

#include "tests/toolkit/demo/program/DemoFrame.h"

#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CustomizeSheetOpen(benchmark::State& state) {
    platform::testing::Harness harness;
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    auto* frame = new CDemoFrame(nullptr);
    frame->CreateDemo(CRect(20, 20, 1000, 740));
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->OpenDocument(1);
    harness.Pump();
    for (auto _ : state) {
        auto* sheet = new CRXKMToolbarCustomize(frame, TRUE, 0x1F);
        sheet->EnableUserDefinedToolbars(TRUE);
        if (!sheet->Create()) {
            state.SkipWithError("the sheet did not open");
            delete sheet;
            break;
        }
        harness.Pump();
        // Closing is not part of opening.
        state.PauseTiming();
        sheet->DestroyWindow();
        harness.Pump();
        state.ResumeTiming();
    }
    frame->DestroyWindow();
}
BENCHMARK(BM_CustomizeSheetOpen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
