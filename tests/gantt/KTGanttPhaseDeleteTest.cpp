// A linked phase in the middle of a plan deleted through the Gantt view, as a user deletes its
// selected row, then the deletion undone and redone, twice over: each state the workspace goes
// through is, byte for byte, the one the same deletion made on the kernel alone gives, and undo
// gives back the workspace as it was.

#include "bench/GanttPlan.h"
#include "tests/grid/ViewFrame.h"
#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTGanttView.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossSelectManager.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/WinApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gantttest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Tasks a day each, every tenth linked to the task 500 further on; the middle task a phase of
// 400 of them, linked into and out of.
constexpr int kTasks = 3000;
constexpr int kPhaseTasks = 400;

Bytes Saved(CKTDocumentCore& document) {
    CKTKernelMemoryStream stream;
    document.GetKernel()->GetObjectManager()->WriteAll(stream);
    return stream.GetBytes();
}

class KTGanttPhaseDeleteTest : public platform::afx::testing::AfxTest {
protected:
    void SetUp() override {
        FillPlan(document, kTasks, kTasks / 10, kPhaseTasks);
        FillPlan(kernelOnly, kTasks, kTasks / 10, kPhaseTasks);
        frame = new ViewFrame<CKTGanttView>;
        ASSERT_TRUE(frame->Open(document, L"Gantt", CRect(0, 0, 1000, 480)));
        RunPending();
        frame->view->SetProject(Project(document), true);
        frame->Repaint();
        RunPending();
    }
    void TearDown() override {
        frame->Close(document);
        RunPending();
    }
    static IKTProject* Project(CKTDocumentCore& of) {
        return of.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    }
    static CKTTask* Root(CKTDocumentCore& of) {
        return static_cast<CKTProject*>(Project(of))->GetRootTask();
    }
    // The phase's place among the project's tasks.
    static constexpr int kPhaseIndex = kTasks / 2;

    // The phase's row selected as a click selects it, the Delete command, and a paint.
    void DeleteThroughTheView() {
        CKTGanttView& view = *frame->view;
        CKTGridCross* grid = view.GetGrid();
        // Row 1 is the project's.
        const int row = kPhaseIndex + 2;
        grid->EnsureVisible(row, 1);
        grid->SetCurrentCell(row, 1, true);
        grid->GetSelectManager()->AddRange(CKTGridCrossRange{row, 1, row, 1});
        const std::vector<IKTTreeItem*> selected = view.GetSelectedTreeItems();
        ASSERT_EQ(selected.size(), 1u);
        ASSERT_EQ(selected.front()->GetChildCount(), kPhaseTasks);
        view.DeleteItem();
        frame->Repaint();
        RunPending();
        EXPECT_EQ(grid->GetRowCount(), kTasks + 2 - kPhaseTasks - 1);
    }
    // The links the workspace lists, each between tasks alive.
    int ListedLinks() {
        int count = 0;
        for (auto it = document.GetKernel()->GetLinkManager()->GetLinks(); !it.IsDone(); ++it) {
            EXPECT_FALSE(static_cast<CKTTask*>(it.GetCurrent()->GetFrom())->IsDead());
            EXPECT_FALSE(static_cast<CKTTask*>(it.GetCurrent()->GetTo())->IsDead());
            ++count;
        }
        return count;
    }
    void Step(void (CSUUndoManager::*step)()) {
        (document.GetUndoManager()->*step)();
        frame->Repaint();
        RunPending();
    }

    CWinApp app{L"GanttPhaseDelete"};
    ViewDocument document;
    ViewDocument kernelOnly;
    ViewFrame<CKTGanttView>* frame = nullptr;
};

TEST_F(KTGanttPhaseDeleteTest, DeletedUndoneAndRedoneInTheViewAsOnTheKernelAlone) {
    // No part of the open view hears the items' numbers change: the tasks after the phase are
    // numbered when next asked for, and the saves below hold those numbers.
    EXPECT_FALSE(
        document.GetKernel()->GetKernelEventManager()->IsHeardByClients(keTreeItemChangeTreePos));
    const Bytes before = Saved(document);
    ASSERT_EQ(before, Saved(kernelOnly));
    {
        CKTUpdateGuard update(*kernelOnly.GetKernel());
        Root(kernelOnly)->DeleteChild(kPhaseIndex);
    }
    const Bytes deleted = Saved(kernelOnly);
    ASSERT_NE(deleted, before);
    const int links = ListedLinks();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DeleteThroughTheView();
        EXPECT_EQ(Saved(document), deleted);
        // The links into, out of and within the phase went with it.
        EXPECT_LT(ListedLinks(), links - kPhaseTasks / 10);
        Step(&CSUUndoManager::Undo);
        EXPECT_EQ(Saved(document), before);
        EXPECT_EQ(ListedLinks(), links);
        EXPECT_EQ(frame->view->GetGrid()->GetRowCount(), kTasks + 2);
        Step(&CSUUndoManager::Redo);
        EXPECT_EQ(Saved(document), deleted);
        Step(&CSUUndoManager::Undo);
        EXPECT_EQ(Saved(document), before);
    }
}

} // namespace
} // namespace gantttest
