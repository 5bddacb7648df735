#include "ProjectFixture.h"

#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

class TaskManagerTest : public ProjectFixture {
protected:
    // Moves a design finish far away behind the task manager's back (no event, so nothing
    // recalculates it), to see whether a later change makes the task manager recalculate it.
    void Disturb(std::initializer_list<CKTTask*> tasks) {
        CKTUpdateGuard update(*kernel);
        for (CKTTask* task : tasks) {
            static_cast<CKTTaskProp*>(task->GetCurrentProp())->designFinish = Week(30);
        }
    }

    std::string Names(IteratorT<IKTTask*> it) {
        std::string names;
        for (; !it.IsDone(); ++it) {
            names += (names.empty() ? "" : " ") + Narrow(it.GetCurrent()->GetName());
        }
        return names;
    }
    std::string ChildNames(CKTTask* parent) {
        std::string names;
        for (int i = 0; i < parent->GetChildCount(); ++i) {
            names += (names.empty() ? "" : " ") + Narrow(parent->GetChild(i)->GetName());
        }
        return names;
    }
};

} // namespace

TEST_F(TaskManagerTest, InsertChildClampsThePosition) {
    struct Case {
        int position;
        const char* children;
    } cases[] = {{-3, "X A B"}, {0, "X A B"}, {1, "A X B"}, {2, "A B X"}, {9, "A B X"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CKTTask* parent = Add(Root());
        Build(parent, "A B");
        CKTTask* inserted = Add(parent, c.position);
        ASSERT_NE(inserted, nullptr);
        inserted->SetName(L"X");
        EXPECT_EQ(ChildNames(parent), c.children);
    }
}

TEST_F(TaskManagerTest, NewSubtasksLastOneWorkingDayFromTheProjectOrTheirParent) {
    project->SetStartDate(Week(2, 10));
    CKTTask* top = Add(Root());
    EXPECT_EQ(top->GetStartDate(), Week(2, 10));
    EXPECT_EQ(top->GetDurationUnit(), kduDay);
    EXPECT_EQ(top->GetLastEntered(), tvStart);
    EXPECT_EQ(top->GetPreviousEntered(), tvDuration);
    EXPECT_EQ(Schedule(top), "2024-01-10 10:00 - 2024-01-11 10:00 / 480 min");

    top->SetStartDate(Week(3, 13));
    CKTTask* below = Add(top);
    EXPECT_EQ(below->GetStartDate(), Week(3, 13));
    EXPECT_EQ(Schedule(below), "2024-01-11 13:00 - 2024-01-12 12:00 / 480 min");
    EXPECT_EQ(Schedule(top), Schedule(below));

    // The root task itself is the project's start, entered unchanged.
    EXPECT_EQ(Root()->GetStartDate(), kMonday);
    EXPECT_EQ(Narrow(Root()->GetName()), "Project 1");
}

TEST_F(TaskManagerTest, InsertingUnderAMilestoneClearsItsFlag) {
    CKTTask* milestone = Add(Root());
    milestone->SetMilestone(true);
    heard.Clear();
    Add(milestone);
    EXPECT_EQ(heard.CountFor(keTaskUpdateResetMiletone, milestone), 1);
    EXPECT_FALSE(milestone->GetMilestoneFlag());
    EXPECT_TRUE(milestone->IsPhase());
    // Undo takes the insertion and the cleared flag back together.
    undo.Undo();
    EXPECT_TRUE(milestone->IsMilestone());
}

TEST_F(TaskManagerTest, DeletingAPhaseDeletesItsTasksButNotInsertedProjects) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "P -A --A1 -B C");
    CKTProject* other = Projects().CreateProject();
    std::map<std::string, CKTTask*> q = Build(Root(other), "Q1");
    tasks["A"]->InsertProject(1, other);
    const std::string before = Picture();
    const int count = Tasks().GetTaskCount();
    heard.Clear();

    Root()->DeleteChild(0);

    for (const char* gone : {"P", "A", "A1", "B"}) {
        SCOPED_TRACE(gone);
        EXPECT_TRUE(tasks[gone]->IsDead());
        EXPECT_TRUE(tasks[gone]->GetTreeItem()->IsDead());
        EXPECT_EQ(heard.CountFor(keTaskDel, tasks[gone]), 1);
    }
    EXPECT_EQ(heard.Count(keTaskDel), 4);
    EXPECT_FALSE(q["Q1"]->IsDead());
    EXPECT_FALSE(Root(other)->IsDead());
    EXPECT_EQ(other->GetTreeItemCount(), 0);
    EXPECT_EQ(Tasks().GetTaskCount(), count - 4);
    EXPECT_EQ(Picture(), "C@0#1");
    EXPECT_EQ(Schedule(Root()), Schedule(tasks["C"]));

    undo.Undo();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Tasks().GetTaskCount(), count);
    EXPECT_EQ(other->GetTreeItemCount(), 1);
}

TEST_F(TaskManagerTest, DeletingAnInsertedProjectTakesOnlyItsPlaceOut) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "T -T1");
    CKTProject* other = Projects().CreateProject();
    std::map<std::string, CKTTask*> q = Build(Root(other), "Q1");
    tasks["T"]->InsertProject(0, other);
    ASSERT_EQ(tasks["T"]->GetChild(0), Root(other));

    tasks["T"]->DeleteChild(0);
    EXPECT_FALSE(Root(other)->IsDead());
    EXPECT_FALSE(q["Q1"]->IsDead());
    EXPECT_EQ(Narrow(tasks["T"]->GetChild(0)->GetName()), "T1");
    EXPECT_EQ(Picture(other), "Q1@0#1");
    EXPECT_EQ(Projects().GetCount(), 2);
}

TEST_F(TaskManagerTest, OutOfRangeAndMissingArgumentsChangeNothing) {
    Build(Root(), "A B");
    const std::string before = Picture();
    const int current = undo.GetCurrentVersion();
    heard.Clear();
    Root()->DeleteChild(-1);
    Root()->DeleteChild(2);
    EXPECT_EQ(Root()->GetChild(2), nullptr);
    EXPECT_EQ(Root()->GetChild(-1), nullptr);
    EXPECT_EQ(Tasks().InsertChild(nullptr, 0), nullptr);
    Tasks().DeleteChild(nullptr, 0);
    Tasks().RecalcTask(nullptr);
    Tasks().SetName(nullptr, L"x");
    EXPECT_FALSE(Tasks().SetMilestone(nullptr, true));
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(undo.GetCurrentVersion(), current);
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(TaskManagerTest, TaskWalksVisitTheListInCreationOrderEitherWay) {
    Build(Root(), "A B -C");
    EXPECT_EQ(Names(Tasks().GetTasks(true)), "Project 1 A B C");
    EXPECT_EQ(Names(Tasks().GetTasks(false)), "Project 1 A B C");
    EXPECT_EQ(Names(Tasks().GetTasksReverse(false)), "C B A Project 1");
    Root()->DeleteChild(1);
    EXPECT_EQ(Names(Tasks().GetTasks(false)), "Project 1 A");
    undo.Undo();
    EXPECT_EQ(Names(Tasks().GetTasks(false)), "Project 1 A B C");
}

// Deleting again after undoing a deletion cuts the redo branch as the deletion starts; the
// task list must still lose the deleted tasks, and keep them out after later steps, so no walk
// ever meets a task that a cut of the history destroys.
TEST_F(TaskManagerTest, RedoingADeletionByHandAfterUndoLeavesTheListWithoutTheDeletedTasks) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "A -A1 B");
    undo.SetDepth(3);
    tasks["A"]->Delete();
    undo.Undo();
    tasks["A"]->Delete();
    EXPECT_EQ(Names(Tasks().GetTasks(false)), "Project 1 B");
    // Past the depth the deleted tasks are destroyed.
    for (const char* name : {"C", "D", "E"}) {
        AddNamed(Root(), std::wstring(name, name + 1));
    }
    EXPECT_EQ(Names(Tasks().GetTasks(false)), "Project 1 B C D E");
    EXPECT_EQ(Tasks().GetTaskCount(), 5);
    while (undo.CanUndo()) {
        undo.Undo();
    }
    AddNamed(Root(), L"F");
    EXPECT_EQ(Names(Tasks().GetTasks(false)), "Project 1 B C D F");
}

TEST_F(TaskManagerTest, SettingsAndCalendarChangesRecalculateEveryTaskOnThem) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "A B");
    tasks["B"]->SetDurationInUnit(2.0, kduDay);
    Disturb({tasks["A"], tasks["B"]});
    ASSERT_EQ(DateText(tasks["A"]->GetDesignFinishDate()), "2024-02-07 00:00");

    kernel->GetKernelProperty()->SetHoursPerDay(7.0);
    EXPECT_EQ(Schedule(tasks["A"]), "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min");
    EXPECT_EQ(Schedule(tasks["B"]), "2024-01-08 08:00 - 2024-01-09 17:00 / 960 min");

    Disturb({tasks["A"]});
    Calendar().SetName(L"Renamed");
    EXPECT_EQ(Schedule(tasks["A"]), "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min");
}

TEST_F(TaskManagerTest, DeletedLinkSuccessorsAndAssignmentTasksAreRecalculated) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "P -P1 -P2 T");
    auto disturb = [&] { Disturb({tasks["P1"], tasks["P2"], tasks["T"]}); };
    const std::string settled = Schedule(tasks["P1"]);

    // A deleted link to a phase freed every task in it.
    disturb();
    {
        CKTUpdateGuard update(*kernel);
        kernel->GetKernelEventManager()->FireLinkDel(nullptr, tasks["T"], tasks["P"]);
    }
    EXPECT_EQ(Schedule(tasks["P1"]), settled);
    EXPECT_EQ(Schedule(tasks["P2"]), settled);
    EXPECT_EQ(DateText(tasks["T"]->GetDesignFinishDate()), "2024-02-07 00:00");

    disturb();
    {
        CKTUpdateGuard update(*kernel);
        kernel->GetKernelEventManager()->FireAssignmentDel(nullptr, tasks["T"], nullptr, 100.0);
        kernel->GetKernelEventManager()->FireLinkUpdateTo(nullptr, tasks["P1"], nullptr);
    }
    EXPECT_EQ(Schedule(tasks["T"]), settled);
    EXPECT_EQ(Schedule(tasks["P1"]), settled);
    EXPECT_EQ(DateText(tasks["P2"]->GetDesignFinishDate()), "2024-02-07 00:00");
}

// A phase that follows two tasks of one walk, the first of which also leads to the second:
// the tasks below it start after the later of the two, however the walk came upon it first.
TEST_F(TaskManagerTest, APhaseFollowingTwoMovedTasksStartsItsTasksAfterTheLater) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "A B P -C -D");
    CKTLinkManager* links = kernel->GetLinkManager();
    ASSERT_EQ(links->AddLink(tasks["A"], tasks["P"], FinishToStart, 0.0, kduDay), NoError);
    ASSERT_EQ(links->AddLink(tasks["A"], tasks["B"], FinishToStart, 0.0, kduDay), NoError);
    ASSERT_EQ(links->AddLink(tasks["B"], tasks["P"], FinishToStart, 0.0, kduDay), NoError);

    for (const double days : {3.0, 1.0, 4.0}) {
        tasks["A"]->SetDurationInUnit(days, kduDay);
        const double afterB = tasks["B"]->GetDesignFinishDate();
        for (const char* name : {"C", "D"}) {
            EXPECT_GE(tasks[name]->GetDesignStartDate(), afterB) << name << " at " << days;
            EXPECT_LT(tasks[name]->GetDesignStartDate() - afterB, 1.0) << name << " at " << days;
        }
        EXPECT_EQ(DateText(tasks["P"]->GetDesignStartDate()),
                  DateText(tasks["C"]->GetDesignStartDate()));
    }
}

// The chain of phases settles in as many passes of the kernel bus as it is deep, far below
// the pass limit, and the user interface hears the whole change once.
TEST_F(TaskManagerTest, RecalculationSettlesWithinTheFlushAndTheClientHearsItOnce) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "A -B --C ---D");
    std::vector<std::string> log;
    CRecordingListener kernelSide("K", log);
    CRecordingListener clientSide("C", log);
    KernelBus().AddListener(&kernelSide);
    ClientBus().AddListener(&clientSide);

    tasks["D"]->SetDurationInUnit(3.0, kduDay);

    // D, then C, B, A and the summary task in one walk in dependency order, and a last pass
    // that changes nothing.
    EXPECT_EQ(std::count(log.begin(), log.end(), "K:BatchBegin"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C:BatchBegin"), 1);
    for (const char* name : {"A", "B", "C", "D"}) {
        EXPECT_EQ(Schedule(tasks[name]), "2024-01-08 08:00 - 2024-01-10 17:00 / 1440 min") << name;
    }
    EXPECT_EQ(Schedule(Root()), Schedule(tasks["A"]));
}

TEST_F(TaskManagerTest, ValuesEnteredInABracketReadRecalculatedAndAreRecalculatedOnce) {
    CKTTask* first = Add(Root());
    CKTTask* second = Add(Root());
    kernel->GetLinkManager()->AddLink(first, second, FinishToStart, 0.0, kduDay);
    const std::string alone = [&] {
        first->SetStartDate(Week(2, 8));
        first->SetDurationInUnit(2.0, kduDay);
        return Schedule(first) + " | " + Schedule(second);
    }();
    first->SetStartDate(Week(0, 8));
    first->SetDurationInUnit(1.0, kduDay);

    std::vector<std::string> log;
    CRecordingListener kernelSide("K", log);
    KernelBus().AddListener(&kernelSide);
    {
        CKTUpdateGuard update(*kernel);
        first->SetStartDate(Week(2, 8));
        first->SetDurationInUnit(2.0, kduDay);
        // Read inside the bracket, the task is scheduled from both values.
        EXPECT_EQ(Schedule(first), alone.substr(0, alone.find(" | ")));
        first->SetName(L"renamed");
    }
    EXPECT_EQ(Schedule(first) + " | " + Schedule(second), alone);
    // Each setter would have moved the task's finish; it moved once, as did its successor's
    // and the summary task's.
    EXPECT_EQ(
        std::count(log.begin(), log.end(), "K:" + std::to_string(keTaskUpdateDesignFinishDate)), 3);
    KernelBus().RemoveListener(&kernelSide);
}

TEST_F(TaskManagerTest, ACancelledBracketLeavesNoRecalculationWaiting) {
    CKTTask* task = Add(Root());
    const std::string before = Schedule(task);
    kernel->BeginUpdate();
    task->SetDurationInUnit(4.0, kduDay);
    task->SetStartDate(Week(3, 8));
    kernel->CancelUpdate();
    EXPECT_EQ(kernel->GetUpdateNesting(), 0);

    std::vector<std::string> log;
    CRecordingListener kernelSide("K", log);
    KernelBus().AddListener(&kernelSide);
    EXPECT_EQ(Schedule(task), before);
    EXPECT_EQ(task->GetDurationInUnit(), 1.0);
    // Reading it recalculated nothing and opened no update of its own.
    EXPECT_TRUE(log.empty());
    KernelBus().RemoveListener(&kernelSide);
}

TEST_F(TaskManagerTest, DesignValuesWrittenTogetherAnnounceEachValueThatMovesInOrder) {
    CKTTask* task = Add(Root());
    const double start = task->GetDesignStartDate();
    const double finish = task->GetDesignFinishDate();
    const double days = task->GetDesignDuration();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double start;
        double finish;
        double days;
        std::vector<int> events;
    };
    const std::vector<Case> cases = {
        {"nothing moves", start, finish + 1e-7, days, {}},
        {"the finish alone", start, finish + 1.0, days, {keTaskUpdateDesignFinishDate}},
        {"start and duration",
         start - 1.0,
         finish,
         days + 0.5,
         {keTaskUpdateDesignStartDate, keTaskUpdateDesignDuration}},
        {"all three",
         start + 1.0,
         finish + 2.0,
         days + 1.0,
         {keTaskUpdateDesignStartDate, keTaskUpdateDesignFinishDate, keTaskUpdateDesignDuration}},
        {"a value that is no number", nan, finish + 1.0, days, {keTaskUpdateDesignFinishDate}},
    };
    for (const Case& c : cases) {
        CKTUpdateGuard update(*kernel);
        kernel->GetTaskManager()->SetDesignDates(task, c.start, c.finish, c.days);
        std::vector<int> fired;
        for (const auto& event : KernelBus().GetOpenBatch()) {
            fired.push_back(event->GetType());
        }
        EXPECT_EQ(fired, c.events) << c.name;
        EXPECT_DOUBLE_EQ(task->GetDesignStartDate(), std::isfinite(c.start) ? c.start : start)
            << c.name;
        EXPECT_DOUBLE_EQ(task->GetDesignFinishDate(), c.events.empty() ? finish : c.finish)
            << c.name;
        // Cancelled, so that every case starts from the recalculated values.
        update.Cancel();
    }
}

// The flush leaves a task recalculated inside the bracket alone only for what was announced
// before its recalculation: a change announced after it, in the same batch, still reaches it,
// also from a task whose earlier change it had read already.
TEST_F(TaskManagerTest, ChangesAnnouncedAfterARecalculationInTheBracketStillRecalculate) {
    std::map<std::string, CKTTask*> t = Build(Root(), "A B P -P1 -P2");
    CKTLinkManager& links = *kernel->GetLinkManager();
    ASSERT_EQ(links.AddLink(t["A"], t["B"], FinishToStart, 0.0, kduDay), NoError);
    ASSERT_EQ(links.AddLink(t["B"], t["P1"], FinishToStart, 0.0, kduDay), NoError);
    const std::vector<CKTTask*> order = {t["A"], t["B"], t["P1"], t["P2"], t["P"], Root()};
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a predecessor entered again", [&] { t["A"]->SetDurationInUnit(4.0, kduDay); }},
        {"a child of a phase", [&] { t["P2"]->SetDurationInUnit(6.0, kduDay); }},
        {"a new link",
         [&] { ASSERT_EQ(links.AddLink(t["B"], t["P2"], FinishToStart, 0.5, kduDay), NoError); }},
        {"the calendar", [&] { Calendar().SetWorkingDay(2, false); }},
    };
    double days = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CKTUpdateGuard update(*kernel);
            t["A"]->SetDurationInUnit(days += 0.5, kduDay);
            for (CKTTask* task : order) {
                Tasks().RecalcTask(task);
            }
            c.change();
        }
        std::vector<std::string> settled;
        for (CKTTask* task : order) {
            settled.push_back(Schedule(task));
        }
        // Settled: recalculating every task again, in dependency order, moves none.
        for (std::size_t i = 0; i < order.size(); ++i) {
            Tasks().RecalcTask(order[i]);
            EXPECT_EQ(Schedule(order[i]), settled[i]) << i;
        }
    }
}

// A subtask made with its date and duration has the record, and after the flush the schedule,
// of one made by InsertChild and given them by the setters inside the same bracket.
TEST_F(TaskManagerTest, ASubtaskMadeWithItsValuesEqualsOneGivenThemOneByOne) {
    CKTTask* phase = Add(Root());
    phase->SetStartDate(Week(1, 9));
    // Two equal milestones: a subtask clears its parent's flag, which makes the parent wait.
    CKTTask* milestones[2] = {Add(Root()), Add(Root())};
    for (CKTTask* milestone : milestones) {
        milestone->SetStartDate(Week(3, 11));
        milestone->SetMilestone(true);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Entered = CKTTaskManager::EnteredSchedule;
    struct Case {
        const char* what;
        CKTTask* parent;
        Entered entered;
        // The parent's start is entered again inside the bracket, so that it waits.
        bool parentWaits = false;
        // The parent of the task given its values one by one, when not the same.
        CKTTask* twin = nullptr;
    };
    const Case cases[] = {
        // First, while the default start is still the phase's own.
        {"a start within 1e-6 of the default", phase, {tvStart, Week(1, 9) + 1e-7, 0.25, kduHour}},
        {"a start", phase, {tvStart, Week(2, 10), 2.0, kduDay}},
        {"a finish", phase, {tvFinish, Week(4, 12), 3.0, kduWeek}},
        {"a negative duration", phase, {tvStart, Week(2), -1.0, kduDay}},
        {"directly under the root", Root(), {tvFinish, Week(3, 15), 0.5, kduDay}},
        {"under a waiting parent", phase, {tvStart, Week(5, 8), 1.0, kduMinute}, true},
        {"under a milestone",
         milestones[0],
         {tvStart, Week(4, 14), 2.0, kduDay},
         false,
         milestones[1]},
        {"a date that is no number", phase, {tvFinish, nan, 2.0, kduDay}},
        {"a duration that is no number", phase, {tvStart, Week(2), nan, kduDay}},
    };
    auto record = [](CKTTask* task) {
        char text[160];
        std::snprintf(text, sizeof text, "%.17g %.17g %.17g %d %d %d", task->GetStartDate(),
                      task->GetFinishDate(), task->GetDuration(), task->GetDurationUnit(),
                      task->GetLastEntered(), task->GetPreviousEntered());
        return std::string(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKTTask* oneByOne = nullptr;
        CKTTask* atOnce = nullptr;
        {
            CKTUpdateGuard update(*kernel);
            if (c.parentWaits) {
                c.parent->SetStartDate(c.parent->GetStartDate() + 1.0);
            }
            oneByOne = Add(c.twin != nullptr ? c.twin : c.parent);
            if (c.entered.dateKind == tvFinish) {
                oneByOne->SetFinishDate(c.entered.date);
            } else {
                oneByOne->SetStartDate(c.entered.date);
            }
            oneByOne->SetDuration(c.entered.days, c.entered.unit);
            atOnce = Tasks().InsertChild(c.parent, INT_MAX, c.entered);
            ASSERT_NE(atOnce, nullptr);
            EXPECT_EQ(record(atOnce), record(oneByOne));
            // Read inside the bracket, both are scheduled from their values.
            EXPECT_EQ(Schedule(atOnce), Schedule(oneByOne));
        }
        EXPECT_EQ(record(atOnce), record(oneByOne));
        EXPECT_EQ(Schedule(atOnce), Schedule(oneByOne));
    }
}
