// The task sheet itself, headless, on the 20,000-task workspace: opening it on Predecessors
// (200 link rows, about 20,000 candidates in the predecessor list) against loading the same
// data and filling a bare combo box and a bare grid with it, and OK without edits.

#include "TaskSheetWorkspace.h"

#include "dialogs/KTDlgControllerFactory_Dlg.h"
#include "dialogs/KTTaskDlgController.h"

#include "grid/KTGridCross.h"

#include "kernel/SUUndoManager.h"

#include "platform/controls/ControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/DialogTypes.h"
#include "platform/user/User.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using tasksheet::Shared;
using tasksheet::Workspace;

struct Sheet {
    Sheet() { InitCommonControls(); }

    Workspace& workspace = Shared();
    CKTDlgControllerFactory_Dlg factory{workspace.document.GetFormatManager(),
                                        workspace.document.GetKernel(),
                                        workspace.document.GetUndoManager()};
    platform::testing::Harness harness;
    platform::testing::ModalScripts scripts{harness};

    CKTTaskDlgController* Controller() {
        return factory.Get<CKTTaskDlgController>(dckTaskInformation);
    }
    // Opens the sheet on Predecessors and presses `button` in it.
    void Open(int button) {
        scripts.OnDialog(L"Task Information", [button](platform::testing::DialogDriver& dialog) {
            dialog.Press(button);
        });
        Controller()->SetStartPage(tipPredecessors);
        Controller()->SetTargetTask(workspace.target);
        Controller()->Show();
    }
};

void BM_TaskSheetOpenPredecessors(benchmark::State& state) {
    Sheet sheet;
    for (auto _ : state)
        sheet.Open(IDCANCEL);
}
BENCHMARK(BM_TaskSheetOpenPredecessors)->Unit(benchmark::kMillisecond);

// The least the sheet can do: load the task and put its candidates into a combo box and its
// links into a grid, without the sheet's windows.
void BM_TaskSheetBareFill(benchmark::State& state) {
    Sheet sheet;
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", CBS_DROPDOWNLIST, 0, 0, 200, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sheet.Controller()->SetTargetTask(sheet.workspace.target);
        auto* data = static_cast<CKTTaskDlgDataObject*>(sheet.Controller()->GetDataObject());
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        for (const auto& task : data->GetTasks()) {
            const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0,
                                               reinterpret_cast<LPARAM>(task->GetName().c_str()));
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), task->GetTaskId());
        }
        CKTGridCross grid;
        for (int column = 0; column < 3; ++column)
            grid.AppendColumn(80.0, L"");
        for (const auto& link : data->GetLinks()) {
            const int row = grid.AppendRow();
            grid.SetCellText(row, 0, std::to_wstring(link->GetPredecessorId()));
            grid.SetCellText(row, 1, data->GetLinkTypeText(link->GetType()));
            grid.SetCellText(row, 2, data->FormatDuration(link->GetLag(), link->GetLagUnit()));
        }
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    DestroyWindow(combo);
}
BENCHMARK(BM_TaskSheetBareFill)->Unit(benchmark::kMillisecond);

// From pressing OK to the sheet's end, nothing edited: no undo step may come of it.
void BM_TaskSheetOkUnchanged(benchmark::State& state) {
    Sheet sheet;
    const int version = sheet.workspace.document.GetUndoManager()->GetCurrentVersion();
    for (auto _ : state) {
        std::chrono::steady_clock::time_point pressed;
        sheet.scripts.OnDialog(L"Task Information",
                               [&pressed](platform::testing::DialogDriver& dialog) {
                                   pressed = std::chrono::steady_clock::now();
                                   dialog.Press(IDOK);
                               });
        sheet.Controller()->SetStartPage(tipPredecessors);
        sheet.Controller()->SetTargetTask(sheet.workspace.target);
        sheet.Controller()->Show();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count());
    }
    if (sheet.workspace.document.GetUndoManager()->GetCurrentVersion() != version)
        state.SkipWithError("OK without edits made an undo step");
}
BENCHMARK(BM_TaskSheetOkUnchanged)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
