#include "GanttChartFixture.h"
#include "ImageHost.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTDGanttTaskIface.h"
#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace gantttest {
namespace {

class KTGanttGraphControllerTest : public ::testing::Test {
protected:
    KTGanttGraphControllerTest()
        : plan(document), host(600, 200), manager(&host),
          controller(plan.document.GetUndoManager()) {
        host.Attach(&manager);
        manager.GetSelectionManager();
        manager.GetWYSIWYGManager();
        controller.SetKernel(&plan.kernel);
        controller.SetDrawManager(&manager);
        plan.document.GetGanttListManager()->AttachListener(&controller);
        plan.scale->AddListener(&controller);
        controller.SetProject(plan.project, nullptr);
    }

    IKTDDrawing* Bar(CKTTask* task) {
        CKTGanttGraphItem* item = controller.FindGraphItem(task->GetTreeItem());
        return item != nullptr ? item->GetLayout().bar : nullptr;
    }
    IKTDDrawing* Deadline(CKTTask* task) {
        return controller.FindGraphItem(task->GetTreeItem())->GetLayout().deadline;
    }
    DoubleRect Bounds(IKTDDrawing* drawing) {
        DoubleRect rect;
        return drawing->GetBounds(rect);
    }
    void Mouse(void (CKTDDrawManager::*call)(int, const POINT*), double x, double y) {
        // Mouse points count from one pixel inside the chart's corner.
        const POINT point{static_cast<LONG>(x) + 1, static_cast<LONG>(y) + 1};
        (manager.*call)(0, &point);
    }
    // Presses at the point, moves by (dx, 0) and releases there.
    void Drag(double x, double y, double dx) {
        Mouse(&CKTDDrawManager::OnMouseMove, x, y);
        Mouse(&CKTDDrawManager::OnLButtonDown, x, y);
        Mouse(&CKTDDrawManager::OnMouseMove, x + dx / 2, y);
        Mouse(&CKTDDrawManager::OnMouseMove, x + dx, y);
        Mouse(&CKTDDrawManager::OnLButtonUp, x + dx, y);
    }

    CKTDocumentCore document;
    CChartPlan plan;
    CImageHost host;
    CKTDGanttDrawManager manager;
    CKTGanttGraphController controller;
};

TEST_F(KTGanttGraphControllerTest, BarsCaptionsAndLinksFollowTheHandComputedPlan) {
    // Rows of 20 from y 0: project, A, B, P, C, D, M; bars 10 high in their middle. Day
    // cells are 28 wide from Sunday 0:00. A start at the day's first working hour snaps back
    // to 0:00 and a finish at its last to the next 0:00; any other time stays.
    struct Expected {
        CKTTask* task;
        double left, top, right, bottom;
    } const expected[] = {
        {plan.root, 28, 5, 168, 15},                 // the whole project, Monday to Friday
        {plan.a, 28, 25, 84, 35},                    // Monday 8:00 to Tuesday 17:00
        {plan.b, 28 * (2 + 17.0 / 24), 45, 168, 55}, // from A's finish, Tuesday 17:00, to Friday
        {plan.p, 28, 65, 84, 75},                    // the phase over C and D
        {plan.c, 28, 85, 56, 95},                    // Monday
        {plan.d, 28, 105, 84, 115},                  // Monday and Tuesday
        {plan.m, 23, 125, 33, 135}, // a square around Monday 0:00 (D's start, snapped)
    };
    for (const Expected& row : expected) {
        const std::wstring name = row.task->GetName();
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        ASSERT_NE(Bar(row.task), nullptr);
        const DoubleRect bounds = Bounds(Bar(row.task));
        EXPECT_NEAR(bounds.left, row.left, 1e-6);
        EXPECT_DOUBLE_EQ(bounds.top, row.top);
        EXPECT_DOUBLE_EQ(bounds.right, row.right);
        EXPECT_DOUBLE_EQ(bounds.bottom, row.bottom);
    }
    EXPECT_EQ(Bar(plan.a)->GetType(), dtTask);
    EXPECT_EQ(Bar(plan.p)->GetType(), dtPhase);
    EXPECT_EQ(Bar(plan.m)->GetType(), dtMilestone);
    EXPECT_EQ(Bar(plan.root)->GetType(), dtPhase);
    // Half of B's 24 working hours: Wednesday's 8 and Thursday's first 4, to Thursday 12:00.
    EXPECT_NEAR(dynamic_cast<IKTDGanttTask*>(Bar(plan.b))->GetComplete(),
                28 * 4.5 - 28 * (2 + 17.0 / 24), 1e-6);
    EXPECT_DOUBLE_EQ(dynamic_cast<IKTDGanttTask*>(Bar(plan.a))->GetComplete(), 0.0);
    EXPECT_STREQ(Bar(plan.b)->GetCaptionText(), L"Crew[50.0%]; Paint[2.0]");
    EXPECT_STREQ(Bar(plan.a)->GetCaptionText(), L"");
    // B's deadline, Monday 12 January 0:00: a 10-wide marker around it.
    const DoubleRect deadline = Bounds(Deadline(plan.b));
    EXPECT_DOUBLE_EQ(deadline.left, 28 * 8 - 5);
    EXPECT_DOUBLE_EQ(deadline.right, 28 * 8 + 5);
    EXPECT_DOUBLE_EQ(deadline.top, 45);
    // A to B leaves A's end and enters B's start at the same x: the route detours.
    IKTLink* ab = plan.kernel.GetLinkManager()->FindLink(plan.a, plan.b, FinishToStart);
    auto* arrow = dynamic_cast<CKTDGanttLink*>(controller.FindLinkDrawing(ab));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->CopyPoints().size(), 6u);
    EXPECT_EQ(arrow->GetLinkType(), 1);
}

TEST_F(KTGanttGraphControllerTest, ADraggedBarMovesItsTaskByWholeDaysInOneUndoStep) {
    const double duration = plan.a->GetDesignDuration();
    const int version = plan.Version();
    document.SetModifiedFlag(false);
    Drag(40, 30, 56);
    EXPECT_TRUE(document.IsModified());
    // Two cells later: Wednesday, where the working day starts at 8:00.
    EXPECT_NEAR(plan.a->GetDesignStartDate(), kMonday + 2 + 8.0 / 24, 1e-9);
    EXPECT_NEAR(plan.a->GetDesignDuration(), duration, 1e-9);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.a)).left, 84);
    EXPECT_EQ(plan.Version(), version + 1);
    plan.document.GetUndoManager()->Undo();
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.a)).left, 28);
    EXPECT_FALSE(document.IsModified()) << "the drag undone leaves nothing to save";
}

TEST_F(KTGanttGraphControllerTest, DragsThatChangeNothingPutTheBarBack) {
    const int version = plan.Version();
    const double start = plan.a->GetDesignStartDate();
    document.SetModifiedFlag(false);
    Drag(40, 30, 13); // under half a day
    EXPECT_DOUBLE_EQ(plan.a->GetDesignStartDate(), start);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.a)).left, 28);
    Mouse(&CKTDDrawManager::OnMouseMove, 40, 30);
    Mouse(&CKTDDrawManager::OnLButtonDown, 40, 30);
    Mouse(&CKTDDrawManager::OnMouseMove, 100, 30);
    Mouse(&CKTDDrawManager::OnMouseMove, 900, 30); // out of the chart
    Mouse(&CKTDDrawManager::OnLButtonUp, 900, 30);
    EXPECT_DOUBLE_EQ(plan.a->GetDesignStartDate(), start);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.a)).left, 28);
    EXPECT_EQ(plan.Version(), version);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(KTGanttGraphControllerTest, StretchingAndCompletionDragsChangeWorkAndFraction) {
    auto* bar = dynamic_cast<IKTDGanttTask*>(Bar(plan.b));
    // Stretch B from Friday's end to Wednesday 14th's (Thursday 0:00, x 308): six working
    // days instead of three, so the work done stays and the fraction halves.
    DoubleRect bounds = Bounds(Bar(plan.b));
    const double duration = plan.b->GetDesignDuration();
    bounds.right = 308;
    Bar(plan.b)->PutBounds(bounds);
    manager.Post(std::make_unique<CKTDChangeBoundEvent>(Bar(plan.b), 0, 0, 140, 0), true);
    EXPECT_NEAR(plan.b->GetComplete(), 0.25, 1e-9);
    EXPECT_NEAR(plan.b->GetDesignDuration(), 2 * duration, 1e-9);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.b)).right, 308);
    // The completion handle left of the start gives 0 %, past the end 100 %.
    const struct {
        double width;
        double fraction;
    } drags[] = {{-30, 0.0}, {500, 1.0}};
    for (const auto& drag : drags) {
        bar->SetComplete(drag.width);
        manager.Post(std::make_unique<CKTDChangeCompleteEvent>(Bar(plan.b), drag.width), true);
        EXPECT_NEAR(plan.b->GetComplete(), drag.fraction, 1e-9);
    }
    // Shorter than a day from a mid-day start: the finish is the end of the start's day.
    bounds = Bounds(Bar(plan.b));
    bounds.right = bounds.left + 3;
    Bar(plan.b)->PutBounds(bounds);
    manager.Post(std::make_unique<CKTDChangeBoundEvent>(Bar(plan.b), 0, 0, -200, 0), true);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.b)).right, 28 * 3);
}

TEST_F(KTGanttGraphControllerTest, ADeadlineMarkerSnapsToTheNearestDayBoundary) {
    const DoubleRect marker = Bounds(Deadline(plan.b));
    const double centre = (marker.left + marker.right) / 2;
    // 30 units right: a day and two units, nearer that day's boundary than the next.
    Drag(centre, marker.top + 5, 30);
    EXPECT_NEAR(plan.b->GetDeadline(), kSunday + 9.0, 1e-9);
    EXPECT_DOUBLE_EQ(Bounds(Deadline(plan.b)).left, 28 * 9 - 5);
    // 45 units further: past the middle of the next day, so the one after.
    Drag(28 * 9, marker.top + 5, 45);
    EXPECT_NEAR(plan.b->GetDeadline(), kSunday + 11.0, 1e-9);
}

TEST_F(KTGanttGraphControllerTest, CollapsingAPhaseHidesItsBarsAndArrowsAndMovesTheRowsBelow) {
    CKTGanttListManager& rows = *plan.document.GetGanttListManager();
    IKTLink* cd = plan.kernel.GetLinkManager()->FindLink(plan.c, plan.d, StartToStart);
    rows.SetSubItemsVisible(plan.p->GetTreeItem(), false);
    EXPECT_FALSE(Bar(plan.c)->IsVisible());
    EXPECT_FALSE(Bar(plan.d)->IsVisible());
    EXPECT_FALSE(controller.FindLinkDrawing(cd)->IsVisible());
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.m)).top, 85); // M moved up to row 4
    rows.SetSubItemsVisible(plan.p->GetTreeItem(), true);
    EXPECT_TRUE(Bar(plan.c)->IsVisible());
    EXPECT_TRUE(controller.FindLinkDrawing(cd)->IsVisible());
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.m)).top, 125);
}

// Moves are placed when the change ends, once for all of them: every row below the first moved
// one takes its new place, an item passed over included.
TEST_F(KTGanttGraphControllerTest, MovesInOneChangePlaceEveryRowBelowTheFirstOfThem) {
    {
        CKTUpdateGuard update(plan.kernel);
        plan.m->GetTreeItem()->MoveUp();
        plan.b->GetTreeItem()->MoveUp();
    }
    // B A M P C D under the project's row.
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.b)).top, 25);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.a)).top, 45);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.m)).top, 65);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.c)).top, 105);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.d)).top, 125);
    plan.document.GetUndoManager()->Undo();
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.a)).top, 25);
    EXPECT_DOUBLE_EQ(Bounds(Bar(plan.m)).top, 125);
}

TEST_F(KTGanttGraphControllerTest, KernelChangesUndoAndADeletedProjectReachTheScene) {
    IKTLink* ab = plan.kernel.GetLinkManager()->FindLink(plan.a, plan.b, FinishToStart);
    {
        CKTUpdateGuard update(plan.kernel);
        plan.kernel.GetLinkManager()->DeleteLink(plan.a, plan.b, FinishToStart);
    }
    EXPECT_EQ(controller.FindLinkDrawing(ab), nullptr);
    plan.document.GetUndoManager()->Undo();
    IKTLink* back = plan.kernel.GetLinkManager()->FindLink(plan.a, plan.b, FinishToStart);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(controller.FindLinkDrawing(back), nullptr);
    {
        // Turning A into a phase replaces its bar; its arrow follows the new bar.
        CKTUpdateGuard update(plan.kernel);
        plan.Add(plan.a, L"A1", 1);
    }
    EXPECT_EQ(Bar(plan.a)->GetType(), dtPhase);
    EXPECT_EQ(controller.FindLinkDrawing(back)->GetFromDrawing(), Bar(plan.a));
    {
        CKTUpdateGuard update(plan.kernel);
        plan.kernel.GetProjectManager()->DeleteProject(plan.project);
    }
    EXPECT_FALSE(controller.IsReady());
    EXPECT_TRUE(manager.Drawings().empty());
}

} // namespace
} // namespace gantttest
