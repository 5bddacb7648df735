// A seeded random run of what a user does to a plan in the Gantt view (task commands on
// random rows, bar drags, undo and redo) leaves the view showing exactly what a fresh view of
// the same workspace shows: the cells, which rows are shown, every bar and marker, every
// arrow's route. The run is made with the chart holding every drawing and again in a window
// of a few rows with the chart keeping the drawings of three rows only, so that drawings are
// dropped and made again as the current row moves.

#include "GanttChartFixture.h"
#include "tests/grid/ViewFrame.h"
#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTDDrawingIface.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTGanttView.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossRow.h"
#include "platform/afx/WinApp.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace gantttest {
namespace {

struct Chart {
    std::size_t keptRows;
    int height;
};

class KTGanttViewOracleTest : public platform::afx::testing::AfxTest,
                              public ::testing::WithParamInterface<Chart> {
protected:
    ViewFrame<CKTGanttView>* Open(int top) {
        auto* frame = new ViewFrame<CKTGanttView>;
        EXPECT_TRUE(frame->Open(document, L"Gantt", CRect(0, top, 1000, top + GetParam().height)));
        RunPending();
        frame->view->SetProject(plan.project, false);
        frame->view->GetGraphController()->SetKeptRows(GetParam().keptRows);
        RunPending();
        return frame;
    }
    bool KeepsEveryDrawing() const {
        return GetParam().keptRows == CKTGanttGraphController::kKeptRows;
    }
    void Close(ViewFrame<CKTGanttView>* frame) {
        frame->Close(document);
        RunPending();
    }

    // What the view shows, as text: a line per grid row (shown or not, its cells) and per
    // outline item (bar type, bounds and shown state, the marker's bounds), and per link
    // arrow its ends' rows and route. A chart that keeps a few rows' drawings is asked for
    // all of them first; it makes none for hidden rows, so a hidden drawing and a missing
    // one read the same there.
    std::string Describe(CKTGanttView& view, IKTProject* project, CKTKernel& kernel) {
        const bool shownOnly = !KeepsEveryDrawing();
        if (shownOnly) {
            constexpr double kEverywhere = 1e300;
            view.GetGraphController()->PrepareScene(
                {-kEverywhere, -kEverywhere, kEverywhere, kEverywhere});
        }
        std::ostringstream out;
        CKTGridCross* grid = view.GetGrid();
        for (int row = 1; row < grid->GetRowCount(); ++row) {
            out << "row " << row << (grid->GetRow(row)->IsVisible() ? " shown" : " hidden");
            for (int column = 0; column < grid->GetColumnCount(); ++column) {
                const std::wstring text = grid->GetCell(row, column)->GetText();
                out << " |" << std::string(text.begin(), text.end());
            }
            out << "\n";
        }
        CKTGanttGraphController& chart = *view.GetGraphController();
        const auto describe = [&](IKTTreeItem* item) {
            CKTGanttGraphItem* graphItem = chart.FindGraphItem(item);
            out << "item " << item->GetTreePos();
            if (graphItem == nullptr) {
                out << " none\n";
                return;
            }
            for (IKTDDrawing* drawing :
                 {graphItem->GetLayout().bar, graphItem->GetLayout().deadline}) {
                if (drawing == nullptr || (shownOnly && !drawing->IsVisible())) {
                    out << " -";
                    continue;
                }
                // A hidden drawing keeps where its row last was: only shown ones have a place.
                out << " " << drawing->GetType() << (drawing->IsVisible() ? "+" : "-");
                if (!drawing->IsVisible())
                    continue;
                DoubleRect bounds;
                drawing->GetBounds(bounds);
                out << " " << bounds.left << "," << bounds.top << "," << bounds.right << ","
                    << bounds.bottom;
            }
            out << "\n";
        };
        IKTTreeItem* root = project->GetTreeItemManager()->GetRoot();
        describe(root);
        for (auto it = project->GetTreeItemManager()->GetItems(root, true); !it.IsDone(); ++it)
            describe(it.GetCurrent());
        for (auto it = kernel.GetLinkManager()->GetLinks(); !it.IsDone(); ++it) {
            auto* arrow = dynamic_cast<CKTDGanttLink*>(chart.FindLinkDrawing(it.GetCurrent()));
            out << "link " << it.GetCurrent()->GetFrom()->GetName().size();
            if (arrow == nullptr || (shownOnly && !arrow->IsVisible())) {
                out << " none\n";
                continue;
            }
            out << " " << arrow->GetLinkType() << (arrow->IsVisible() ? "+" : "-");
            for (const DoublePoint& point : arrow->CopyPoints())
                out << " " << point.x << "," << point.y;
            out << "\n";
        }
        return out.str();
    }

    CWinApp app{L"GanttOracle"};
    ViewDocument document;
    CChartPlan plan{document};
};

TEST_P(KTGanttViewOracleTest, ARandomRunEndsAsAFreshViewOfTheSameWorkspace) {
    ViewFrame<CKTGanttView>* frame = Open(0);
    CKTGanttView& view = *frame->view;
    CKTGridCross* grid = view.GetGrid();
    std::mt19937 random(20260105);
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    void (CKTGanttView::*const commands[])() = {
        &CKTGanttView::InsertItem,   &CKTGanttView::AddSubtask,      &CKTGanttView::AppendTask,
        &CKTGanttView::DeleteItem,   &CKTGanttView::MoveTaskUp,      &CKTGanttView::MoveTaskDown,
        &CKTGanttView::IndentTask,   &CKTGanttView::OutdentTask,     &CKTGanttView::ShowSubtasks,
        &CKTGanttView::HideSubtasks, &CKTGanttView::ToggleMilestone, &CKTGanttView::ToggleDeadline,
        &CKTGanttView::LinkTasks,    &CKTGanttView::UnlinkTasks};
    CSUUndoManager& undo = *document.GetUndoManager();
    for (int step = 0; step < 150; ++step) {
        const int rows = grid->GetRowCount();
        const int kind = pick(10);
        if (kind < 6 && rows > 2) {
            // A command on one row, or on the rows from it to the next.
            const int row = 2 + pick(rows - 2);
            grid->SetCurrentCell(row, 1, true);
            (view.*commands[pick(static_cast<int>(std::size(commands)))])();
        } else if (kind < 8) {
            // A bar dragged by whole and half days.
            IKTTreeItem* root = plan.project->GetTreeItemManager()->GetRoot();
            std::vector<IKTTreeItem*> items;
            for (auto it = plan.project->GetTreeItemManager()->GetItems(root, true); !it.IsDone();
                 ++it)
                items.push_back(it.GetCurrent());
            if (items.empty())
                continue;
            CKTGanttGraphItem* graphItem = view.GetGraphController()->FindGraphItem(
                items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))]);
            IKTDDrawing* bar = graphItem != nullptr ? graphItem->GetLayout().bar : nullptr;
            if (bar == nullptr || bar->GetType() == dtPhase)
                continue;
            DoubleRect bounds;
            bar->GetBounds(bounds);
            const double dx = 14.0 * (pick(9) - 4);
            bounds.Offset(dx, 0);
            bar->PutBounds(bounds);
            view.GetDrawManager()->Post(std::make_unique<CKTDChangeBoundEvent>(bar, dx, 0, 0, 0),
                                        true);
        } else if (kind == 8 && undo.CanUndo()) {
            undo.Undo();
        } else if (kind == 9 && undo.CanRedo()) {
            undo.Redo();
        }
        RunPending();
    }
    ViewFrame<CKTGanttView>* fresh = Open(420);
    EXPECT_EQ(Describe(view, plan.project, plan.kernel),
              Describe(*fresh->view, plan.project, plan.kernel));
    // The drawings of deleted rows and links left the scene with them.
    if (KeepsEveryDrawing()) {
        EXPECT_EQ(view.GetDrawManager()->GetCount(), fresh->view->GetDrawManager()->GetCount());
    }
    Close(fresh);
    Close(frame);
}

INSTANTIATE_TEST_SUITE_P(KeptRows, KTGanttViewOracleTest,
                         ::testing::Values(Chart{CKTGanttGraphController::kKeptRows, 400},
                                           Chart{3, 150}));

} // namespace
} // namespace gantttest
