#include "ProjectFixture.h"

#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kerneltest;

namespace {

double Hours(double hours) {
    return hours / 24.0;
}

class TaskTest : public ProjectFixture {
protected:
    TaskTest() {
        task = Add(Root());
        heard.Clear();
    }

    // What the last update changed: the events heard and whether it left an undo step.
    struct Outcome {
        int events;
        bool undoable;
    };
    Outcome Do(const std::function<void()>& change) {
        heard.Clear();
        const int current = undo.GetCurrentVersion();
        change();
        return {static_cast<int>(heard.events.size()), undo.GetCurrentVersion() != current};
    }

    CKTTask* task = nullptr;
};

} // namespace

TEST_F(TaskTest, NewTaskTakesTheDefaultsWithoutEventsOrRecalculation) {
    CKTTask* fresh = nullptr;
    {
        CKTUpdateGuard update(*kernel);
        fresh = dynamic_cast<CKTTask*>(Objects().GetObject(kt_cid_task));
    }
    ASSERT_NE(fresh, nullptr);
    // The summary task and the first task took numbers 1 and 2.
    EXPECT_EQ(fresh->GetName(), L"Task 3");
    for (double date : {fresh->GetStartDate(), fresh->GetFinishDate(), fresh->GetDesignStartDate(),
                        fresh->GetDesignFinishDate()}) {
        EXPECT_EQ(date, kMonday);
    }
    EXPECT_EQ(fresh->GetDuration(), 0.0);
    EXPECT_EQ(fresh->GetDurationUnit(), kduDay);
    EXPECT_EQ(fresh->GetLastEntered(), tvStart);
    EXPECT_EQ(fresh->GetPreviousEntered(), tvDuration);
    EXPECT_EQ(fresh->GetKind(), tkTask);
    EXPECT_TRUE(fresh->IsKindOf(kt_cid_task));
    EXPECT_TRUE(fresh->IsKindOf(kt_cid_tree_item_object));
    EXPECT_FALSE(fresh->IsKindOf(kt_cid_project));
    EXPECT_TRUE(heard.events.empty());
}

// Every setter writes, fires its one event and leaves an undo step; the same value again, or
// one within 1e-6 for numbers, does nothing at all.
TEST_F(TaskTest, SettersFireTheirEventOnceAndIgnoreUnchangedValues) {
    struct Case {
        const char* what;
        std::function<void(double)> set;
        CKTKernelEventEnum kind;
        std::function<double()> get;
    } cases[] = {
        {"name", [this](double v) { task->SetName(std::to_wstring(v)); }, keTaskUpdateName,
         [this] { return task->GetName() == std::to_wstring(0.5) ? 0.5 : -1.0; }},
        {"note", [this](double v) { task->SetNote(std::to_wstring(v)); }, keTaskUpdateNote,
         [this] { return task->GetNote() == std::to_wstring(0.5) ? 0.5 : -1.0; }},
        {"complete", [this](double v) { task->SetComplete(v); }, keTaskUpdateComplete,
         [this] { return task->GetComplete(); }},
        {"base cost", [this](double v) { task->SetBaseCost(v); }, keTaskUpdateBaseCost,
         [this] { return task->GetBaseCost(); }},
        {"deadline", [this](double v) { task->SetDeadline(kMonday + v); }, keTaskUpdateDeadline,
         [this] { return task->GetDeadline() - kMonday; }},
        {"start", [this](double v) { task->SetStartDate(kMonday + v); }, keTaskUpdateStartDate,
         [this] { return task->GetStartDate() - kMonday; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome changed = Do([&] { c.set(0.5); });
        EXPECT_EQ(heard.CountFor(c.kind, task), 1);
        EXPECT_TRUE(changed.undoable);
        EXPECT_NEAR(c.get(), 0.5, 1e-9);

        Outcome again = Do([&] { c.set(0.5); });
        EXPECT_EQ(again.events, 0);
        EXPECT_FALSE(again.undoable);

        undo.Undo();
        EXPECT_NE(c.get(), 0.5);
    }
    // Numbers within 1e-6 are the same number; texts differ by any character.
    task->SetComplete(0.25);
    EXPECT_EQ(Do([&] { task->SetComplete(0.25 + 5e-7); }).events, 0);
    EXPECT_TRUE(Do([&] { task->SetComplete(0.25 + 2e-6); }).undoable);
    EXPECT_EQ(heard.CountFor(keTaskUpdateComplete, task), 1);
    EXPECT_EQ(Do([&] { task->SetHasDeadline(true); }).events, 1);
    EXPECT_EQ(heard.Count(keTaskUpdateDeadline), 1);
    EXPECT_EQ(Do([&] { task->SetHasDeadline(true); }).events, 0);
}

// A date edit keeps the task's committed state in a copy that shares its texts; renaming the
// task afterwards, in the same step or a later one, must not reach the texts the history keeps.
TEST_F(TaskTest, TextsComeBackWithUndoAfterEditsThatCopiedTheTask) {
    task->SetName(L"Alpha");
    task->SetNote(L"first");
    task->SetStartDate(kMonday + 1.0);
    {
        CKTUpdateGuard update(*kernel);
        task->SetStartDate(kMonday + 2.0);
        task->SetName(L"Beta");
        task->SetNote(L"");
    }
    task->SetName(L"Gamma");
    const struct {
        const wchar_t* name;
        const wchar_t* note;
        double start;
    } steps[] = {{L"Gamma", L"", 2.0}, {L"Beta", L"", 2.0}, {L"Alpha", L"first", 1.0}};
    for (const auto& step : steps) {
        EXPECT_EQ(task->GetName(), step.name);
        EXPECT_EQ(task->GetNote(), step.note);
        EXPECT_EQ(task->GetStartDate(), kMonday + step.start);
        undo.Undo();
    }
    EXPECT_EQ(task->GetNote(), L"first");
    for (int i = 0; i < 3; ++i) {
        undo.Redo();
    }
    EXPECT_EQ(task->GetName(), L"Gamma");
    EXPECT_EQ(task->GetNote(), L"");
}

TEST_F(TaskTest, EnteredKindsDecideTheScheduleAndAnEqualValueSwitchesOnlyAnotherKind) {
    // Start and duration: forward.
    task->SetStartDate(Week(1, 8));
    EXPECT_EQ(task->GetLastEntered(), tvStart);
    EXPECT_EQ(task->GetPreviousEntered(), tvDuration);
    EXPECT_EQ(Schedule(task), "2024-01-09 08:00 - 2024-01-09 17:00 / 480 min");

    // Start and finish: the duration follows.
    task->SetFinishDate(Week(2, 17));
    EXPECT_EQ(task->GetLastEntered(), tvFinish);
    EXPECT_EQ(task->GetPreviousEntered(), tvStart);
    EXPECT_EQ(Schedule(task), "2024-01-09 08:00 - 2024-01-10 17:00 / 960 min");

    // Finish and duration: backward.
    task->SetDuration(1.0 / 6, kduHour);
    EXPECT_EQ(task->GetLastEntered(), tvDuration);
    EXPECT_EQ(task->GetPreviousEntered(), tvFinish);
    EXPECT_EQ(Schedule(task), "2024-01-10 13:00 - 2024-01-10 17:00 / 240 min");

    // The same duration in the same unit again: nothing at all.
    Outcome same = Do([&] { task->SetDuration(1.0 / 6, kduHour); });
    EXPECT_EQ(same.events, 0);
    EXPECT_FALSE(same.undoable);

    // The same duration in another unit: the unit is written and the task recalculated.
    Outcome unit = Do([&] { task->SetDuration(1.0 / 6, kduDay); });
    EXPECT_EQ(heard.Count(keTaskUpdateDuration), 1);
    EXPECT_TRUE(unit.undoable);
    EXPECT_EQ(task->GetDurationUnit(), kduDay);
    EXPECT_NEAR(task->GetDurationInUnit(), 0.5, 1e-9);

    // Re-entering the stored start while the finish and duration decide switches back to
    // start and duration, with its event, though the value is equal.
    Outcome start = Do([&] { task->SetStartDate(task->GetStartDate()); });
    EXPECT_EQ(heard.Count(keTaskUpdateStartDate), 1);
    EXPECT_TRUE(start.undoable);
    EXPECT_EQ(task->GetLastEntered(), tvStart);
    EXPECT_EQ(task->GetPreviousEntered(), tvDuration);
    EXPECT_EQ(Schedule(task), "2024-01-09 08:00 - 2024-01-09 12:00 / 240 min");

    undo.Undo();
    EXPECT_EQ(task->GetLastEntered(), tvDuration);
    EXPECT_EQ(Schedule(task), "2024-01-10 13:00 - 2024-01-10 17:00 / 240 min");
}

TEST_F(TaskTest, DurationsAreNeverNegativeAndConvertThroughTheUnit) {
    task->SetDuration(-2.0, kduDay);
    EXPECT_EQ(task->GetDuration(), 0.0);
    task->SetDurationInUnit(16.0, kduHour);
    EXPECT_NEAR(task->GetDuration(), 16.0 / 24, 1e-12);
    EXPECT_EQ(task->GetDurationUnit(), kduHour);
    EXPECT_NEAR(task->GetDurationInUnit(), 16.0, 1e-9);
    task->SetDurationInUnit(1.0, kduWeek);
    EXPECT_NEAR(task->GetDesignDurationInUnit(kduDay), 5.0, 1e-9);
}

TEST_F(TaskTest, ValuesThatAreNoNumbersChangeNothing) {
    const std::string before = Schedule(task);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        Outcome outcome = Do([&] {
            task->SetStartDate(bad);
            task->SetFinishDate(bad);
            task->SetDuration(bad, kduDay);
            task->SetComplete(bad);
            task->SetBaseCost(bad);
            task->SetDeadline(bad);
        });
        EXPECT_EQ(outcome.events, 0);
        EXPECT_FALSE(outcome.undoable);
    }
    EXPECT_EQ(Schedule(task), before);
    EXPECT_EQ(task->GetLastEntered(), tvStart);
}

TEST_F(TaskTest, KindFollowsChildrenBeforeTheMilestoneFlag) {
    EXPECT_TRUE(task->SetMilestone(true));
    EXPECT_EQ(heard.Count(keTaskUpdateSetMiletone), 1);
    EXPECT_EQ(task->GetKind(), tkMilestone);
    EXPECT_TRUE(task->SetMilestone(true));
    EXPECT_EQ(heard.Count(keTaskUpdateSetMiletone), 1);

    // A child makes it a phase (inserting clears the flag); a phase refuses the flag.
    CKTTask* child = Add(task);
    EXPECT_EQ(heard.Count(keTaskUpdateResetMiletone), 1);
    EXPECT_TRUE(task->IsPhase());
    EXPECT_FALSE(task->GetMilestoneFlag());
    EXPECT_FALSE(task->SetMilestone(true));
    EXPECT_FALSE(task->GetMilestoneFlag());

    // Its last child gone, it is a task again, scheduled from its own entered values.
    task->DeleteChild(0);
    EXPECT_TRUE(child->IsDead());
    EXPECT_TRUE(task->IsTask());
    EXPECT_EQ(Schedule(task), "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min");

    // Undo brings the child back and with it the phase, then the milestone.
    undo.Undo();
    EXPECT_TRUE(task->IsPhase());
    undo.Undo();
    EXPECT_TRUE(task->IsMilestone());
}

TEST_F(TaskTest, CostInAPeriodIsTheShareOfWorkingTimeInIt) {
    task->SetDuration(Hours(16), kduDay); // Monday and Tuesday
    task->SetBaseCost(320.0);
    struct Case {
        const char* what;
        double from;
        double to;
        double share;
    } cases[] = {
        {"whole span", Week(0), Week(7), 320.0},
        {"Monday morning", Week(0, 8), Week(0, 12), 80.0},
        {"Monday over the night into Tuesday", Week(0, 15), Week(1, 10), 80.0},
        {"before the span", Week(-7), Week(0, 7), 0.0},
        {"after the span", Week(2), Week(3), 0.0},
        {"reversed period", Week(1), Week(0), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(task->GetBaseCostInPeriod(c.from, c.to), c.share, 1e-6);
        EXPECT_EQ(task->GetCostInPeriod(c.from, c.to), 0.0);
    }

    // A milestone has no span to share; a phase adds up the tasks below it.
    CKTTask* milestone = Add(Root());
    milestone->SetBaseCost(50.0);
    milestone->SetMilestone(true);
    EXPECT_EQ(milestone->GetBaseCostInPeriod(Week(-7), Week(7)), 0.0);
    CKTTask* child = Add(task);
    child->SetBaseCost(40.0);
    EXPECT_NEAR(task->GetBaseCostInPeriod(Week(0, 8), Week(0, 12)), 20.0, 1e-6);
}

TEST_F(TaskTest, DeadTasksAnswerNeutrallyAndIgnoreEverySetter) {
    Root()->DeleteChild(0);
    ASSERT_TRUE(task->IsDead());
    Outcome outcome = Do([&] {
        task->SetName(L"ghost");
        task->SetStartDate(Week(3));
        task->SetDuration(1.0, kduDay);
        task->SetComplete(1.0);
        EXPECT_FALSE(task->SetMilestone(true));
        EXPECT_EQ(task->InsertChild(0), nullptr);
        EXPECT_EQ(task->DeleteChild(0), 0);
        task->SetHasDeadline(true);
    });
    EXPECT_EQ(outcome.events, 0);
    EXPECT_FALSE(outcome.undoable);
    EXPECT_EQ(task->GetName(), L"");
    EXPECT_EQ(task->GetDesignStartDate(), 0.0);
    EXPECT_EQ(task->GetChild(0), nullptr);
}

TEST_F(TaskTest, FindTreeItemAnswersTheOwnItemOrTheMirrorInTheProject) {
    CKTProject* other = Projects().CreateProject();
    CKTTask* placed = Add(Root(other));
    EXPECT_EQ(placed->FindTreeItem(other), placed->GetTreeItem());
    EXPECT_EQ(placed->FindTreeItem(project), nullptr);
    EXPECT_EQ(placed->FindTreeItem(nullptr), nullptr);

    ASSERT_NE(task->InsertProject(0, other), nullptr);
    CKTTreeItem* mirror = placed->FindTreeItem(project);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetMaster(), placed->GetTreeItem());
    EXPECT_EQ(mirror->GetManager(), project->GetOutline());
}
