// The chart finds the arrows crossing an area through the links' spans among
// the shown rows, kept in step as rows come and go, and links are made and
// deleted. A seeded random run of row and link changes (phases deleted and
// brought back by undo and redo, tasks inserted, deleted, moved, indented,
// subtasks hidden and shown, links made and removed) asks, after every step,
// which links cross bands of the scene, and the answer must be that of a walk
// over every link in the order they were made, and at the end that of a fresh
// view.

#include "tests/grid/ViewFrame.h"
#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttView.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossSelectManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/WinApp.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gantttest {
namespace {

constexpr double kMonday = 46027.0;
constexpr double kRow = 20.0;

class KTGanttGraphSpansTest : public platform::afx::testing::AfxTest {
protected:
    // Phases of tasks between single tasks, and links between tasks near each
    // other and far apart, each from an earlier task to a later one.
    void SetUp() override {
        document.Core().OnNewDocument();
        kernel = document.GetKernel();
        project = kernel->GetProjectManager()->GetProjects().GetCurrent();
        CKTTask* root = static_cast<CKTProject*>(project)->GetRootTask();
        std::vector<CKTTask*> tasks;
        {
            CKTUpdateGuard update(*kernel);
            project->SetStartDate(kMonday);
            for (int top = 0; top < 12; ++top) {
                CKTTask* parent = kernel->GetTaskManager()->InsertChild(root, top);
                parent->SetName(L"T" + std::to_wstring(top));
                if (top % 2 == 0) {
                    parent->SetDurationInUnit(1, kduDay);
                    parent->SetStartDate(kMonday + top % 5);
                    tasks.push_back(parent);
                    continue;
                }
                for (int child = 0; child < 25; ++child) {
                    CKTTask* task = kernel->GetTaskManager()->InsertChild(parent, child);
                    task->SetName(L"T" + std::to_wstring(top) + L"." + std::to_wstring(child));
                    task->SetDurationInUnit(1, kduDay);
                    task->SetStartDate(kMonday + child % 7);
                    tasks.push_back(task);
                }
            }
            std::mt19937 random(7);
            for (int link = 0; link < 120; ++link) {
                const int count = static_cast<int>(tasks.size());
                const int from = std::uniform_int_distribution<int>(0, count - 2)(random);
                const int reach = link % 3 == 0 ? count - from - 1 : std::min(6, count - from - 1);
                const int to = from + std::uniform_int_distribution<int>(1, reach)(random);
                kernel->GetLinkManager()->AddLink(tasks[from], tasks[to], FinishToStart, 0.0,
                                                  kduDay);
            }
        }
        frame = Open(0);
    }
    void TearDown() override { Close(frame); }

    // A window of a few rows, whose chart keeps the drawings of a few rows only:
    // the arrows of what it shows are found through the spans.
    ViewFrame<CKTGanttView>* Open(int top) {
        auto* opened = new ViewFrame<CKTGanttView>;
        EXPECT_TRUE(opened->Open(document, L"Gantt", CRect(0, top, 1000, top + 200)));
        RunPending();
        opened->view->SetProject(project, false);
        opened->view->GetGraphController()->SetKeptRows(12);
        RunPending();
        return opened;
    }
    void Close(ViewFrame<CKTGanttView>* closing) {
        closing->Close(document);
        RunPending();
    }

    // The links whose ends' rows are both shown and whose band from the upper
    // row's top to the lower row's end meets the area, walking every link.
    std::vector<IKTLink*> LinksThroughByWalk(CKTGanttGraphController& chart,
                                             const DoubleRect& area) {
        std::vector<IKTLink*> links;
        for (auto it = kernel->GetLinkManager()->GetLinks(); !it.IsDone(); ++it) {
            DoubleRect from;
            DoubleRect to;
            bool fromShown = false;
            bool toShown = false;
            if (!chart.GetRowBand(it.GetCurrent()->GetFrom()->GetTreeItem(), from, fromShown) ||
                !chart.GetRowBand(it.GetCurrent()->GetTo()->GetTreeItem(), to, toShown) ||
                !fromShown || !toShown)
                continue;
            if (std::min(from.top, to.top) <= area.bottom &&
                area.top <= std::max(from.bottom, to.bottom))
                links.push_back(it.GetCurrent());
        }
        return links;
    }

    // Bands of the scene: the whole of it, a row's, a few rows', many rows',
    // above and below the rows.
    std::vector<DoubleRect> Bands(std::mt19937& random) {
        const double end = kRow * view().GetGrid()->GetRowCount();
        std::vector<DoubleRect> bands{
            {0, -1e300, 1000, 1e300}, {0, -100, 1000, -50}, {0, end + 50, 1000, end + 100}};
        for (const double rows : {0.0, 1.0, 4.0, 30.0}) {
            const double top = std::uniform_real_distribution<double>(-kRow, end)(random);
            bands.push_back({0, top, 1000, top + rows * kRow});
        }
        return bands;
    }

    void ExpectLinksThroughByWalk(std::mt19937& random, const std::string& step) {
        SCOPED_TRACE(step);
        CKTGanttGraphController& chart = *view().GetGraphController();
        for (const DoubleRect& band : Bands(random))
            ASSERT_EQ(chart.FindLinksThrough(band), LinksThroughByWalk(chart, band))
                << band.top << " to " << band.bottom;
    }

    CKTGanttView& view() { return *frame->view; }

    CWinApp app{L"GanttSpans"};
    ViewDocument document;
    CKTKernel* kernel = nullptr;
    IKTProject* project = nullptr;
    ViewFrame<CKTGanttView>* frame = nullptr;
};

TEST_F(KTGanttGraphSpansTest, ArrowsThroughABandFollowRowAndLinkChangesAsAWalkOverEveryLink) {
    std::mt19937 random(20261218);
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    CKTGridCross* grid = view().GetGrid();
    CSUUndoManager& undo = *document.GetUndoManager();
    void (CKTGanttView::*const commands[])() = {
        &CKTGanttView::InsertItem,  &CKTGanttView::AddSubtask,   &CKTGanttView::DeleteItem,
        &CKTGanttView::MoveTaskUp,  &CKTGanttView::MoveTaskDown, &CKTGanttView::IndentTask,
        &CKTGanttView::OutdentTask, &CKTGanttView::ShowSubtasks, &CKTGanttView::HideSubtasks,
        &CKTGanttView::AppendTask};
    // The rows are shown from the top and from the middle first, so that the
    // spans are found both through the rows above the band and through every
    // link.
    ExpectLinksThroughByWalk(random, "opened");
    grid->EnsureVisible(grid->GetRowCount() / 2, 1);
    RunPending();
    ExpectLinksThroughByWalk(random, "scrolled");
    for (int step = 0; step < 160; ++step) {
        const int rows = grid->GetRowCount();
        const int kind = pick(10);
        std::string what;
        if (kind < 3 && rows > 2) {
            // A phase, when there is one, deleted with its subtasks.
            std::vector<IKTTreeItem*> phases;
            IKTTreeItemManager* items = project->GetTreeItemManager();
            for (auto it = items->GetItems(items->GetRoot(), true); !it.IsDone(); ++it)
                if (it.GetCurrent()->GetChildCount() > 0)
                    phases.push_back(it.GetCurrent());
            if (phases.empty())
                continue;
            IKTTreeItem* phase =
                phases[static_cast<std::size_t>(pick(static_cast<int>(phases.size())))];
            // The project's row is the first.
            const int row = phase->GetTreePos() + 1;
            grid->SetCurrentCell(row, 1, true);
            grid->GetSelectManager()->AddRange(CKTGridCrossRange{row, 1, row, 1});
            ASSERT_EQ(view().GetSelectedTreeItems(), std::vector<IKTTreeItem*>{phase});
            view().DeleteItem();
            what = "deleted the phase on row " + std::to_string(row);
        } else if (kind < 6 && rows > 2) {
            // A command on a row or on the rows from it to the next few.
            const int row = 2 + pick(rows - 2);
            const int last = std::min(rows - 1, row + pick(3));
            grid->SetCurrentCell(row, 1, true);
            grid->GetSelectManager()->AddRange(CKTGridCrossRange{row, 1, last, 1});
            const int command = pick(static_cast<int>(std::size(commands)));
            (view().*commands[command])();
            what = "command " + std::to_string(command) + " on rows " + std::to_string(row) +
                   " to " + std::to_string(last);
        } else if (kind == 6) {
            // A link deleted or made anywhere, most often far from the rows shown.
            std::vector<IKTLink*> links;
            for (auto it = kernel->GetLinkManager()->GetLinks(); !it.IsDone(); ++it)
                links.push_back(it.GetCurrent());
            std::vector<IKTTask*> tasks;
            IKTTreeItemManager* items = project->GetTreeItemManager();
            for (auto it = items->GetItems(items->GetRoot(), true); !it.IsDone(); ++it)
                if (it.GetCurrent()->GetChildCount() == 0)
                    tasks.push_back(it.GetCurrent()->GetObject());
            CKTUpdateGuard update(*kernel);
            if (pick(2) == 0 && !links.empty()) {
                IKTLink* link =
                    links[static_cast<std::size_t>(pick(static_cast<int>(links.size())))];
                kernel->GetLinkManager()->DeleteLink(link->GetFrom(), link->GetTo(),
                                                     static_cast<EKTLinkType>(link->GetType()));
                what = "deleted a link";
            } else if (tasks.size() > 1) {
                const int from = pick(static_cast<int>(tasks.size()) - 1);
                const int to = from + 1 + pick(static_cast<int>(tasks.size()) - from - 1);
                kernel->GetLinkManager()->AddLink(tasks[static_cast<std::size_t>(from)],
                                                  tasks[static_cast<std::size_t>(to)],
                                                  FinishToStart, 0.0, kduDay);
                what = "made a link";
            }
        } else if (kind == 7 && undo.CanUndo()) {
            undo.Undo();
            what = "undo";
        } else if (kind == 8 && undo.CanRedo()) {
            undo.Redo();
            what = "redo";
        } else {
            grid->EnsureVisible(1 + pick(rows - 1), 1);
            what = "scrolled";
        }
        RunPending();
        ExpectLinksThroughByWalk(random, "step " + std::to_string(step) + ": " + what);
    }
    ViewFrame<CKTGanttView>* fresh = Open(300);
    for (const DoubleRect& band : Bands(random))
        EXPECT_EQ(view().GetGraphController()->FindLinksThrough(band),
                  fresh->view->GetGraphController()->FindLinksThrough(band));
    Close(fresh);
}

} // namespace
} // namespace gantttest
