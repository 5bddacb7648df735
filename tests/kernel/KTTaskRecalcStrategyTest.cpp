/*
 * Checks how the kernel recalculates design dates, durations, completion and costs after an edit.
 * The tests edit tasks, links and the calendar through the kernel's own setters, then compare
 * design values, often as the text from Schedule(). Week() counts days from Monday 8 January 2024,
 * and a task from Add() starts on that Monday with 8 hours of work, so many expected values rest
 * on those defaults. The order of setter calls is part of the input, because the two kinds of
 * value entered last choose the direction of scheduling. The fixture's undo history serves to
 * check that recalculated values return together with the edit behind them.
 */
#include "ProjectFixture.h"

#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kerneltest;

namespace {

class RecalcTest : public ProjectFixture {};

// Durations in working hours, as the cases are worked out by hand.
double Hours(double hours) {
    // Stored durations are fractions of a 24-hour day, not of a working day: 8 hours become 1/3,
    // which the schedules below show as 480 min.
    return hours / 24.0;
}

} // namespace

// Each case enters values on a new task in the order given (the last two entered choose the
// schedule) and expects the design dates and duration worked out by hand on the workspace
// calendar: Monday to Friday, 08:00 to 12:00 and 13:00 to 17:00.
TEST_F(RecalcTest, PlainTasksFollowTheTwoValuesEnteredLast) {
    struct Case {
        const char* what;
        std::function<void(CKTTask&)> enter;
        const char* schedule;
    } cases[] = {
        {"start on a Saturday moves to Monday's first shift",
         [](CKTTask& t) {
             // The duration goes in before the date, so that start and duration are the last two
             // kinds entered and the task is scheduled forward.
             t.SetDuration(Hours(8), kduDay);
             t.SetStartDate(Week(5, 10));
         },
         "2024-01-15 08:00 - 2024-01-15 17:00 / 480 min"},
        {"Friday 13:00 plus one day runs into Monday noon",
         [](CKTTask& t) {
             t.SetDuration(Hours(8), kduDay);
             // Friday 13:00 to 17:00 takes 240 of the 480 minutes, and Monday 08:00 to 12:00 takes
             // the rest.
             t.SetStartDate(Week(4, 13));
         },
         "2024-01-12 13:00 - 2024-01-15 12:00 / 480 min"},
        {"start in the lunch break waits for the afternoon",
         [](CKTTask& t) {
             t.SetDuration(Hours(4), kduHour);
             t.SetStartDate(Week(0, 12, 30));
         },
         "2024-01-08 13:00 - 2024-01-08 17:00 / 240 min"},
        {"start at a shift's end is working time",
         [](CKTTask& t) {
             t.SetDuration(Hours(4), kduHour);
             // A shift's end counts as working time, so the design start stays at 12:00 instead of
             // moving to 13:00. The four hours of work still run from 13:00 to 17:00.
             t.SetStartDate(Week(0, 12));
         },
         "2024-01-08 12:00 - 2024-01-08 17:00 / 240 min"},
        {"start after the day's last shift moves to the next day",
         [](CKTTask& t) {
             t.SetDuration(Hours(8), kduDay);
             t.SetStartDate(Week(1, 18));
         },
         "2024-01-10 08:00 - 2024-01-10 17:00 / 480 min"},
        {"two weeks of work end on the second Friday",
         [](CKTTask& t) {
             // 80 hours are ten days of 8 hours. The unit is stored beside the duration and does
             // not scale it.
             t.SetDuration(Hours(80), kduWeek);
             t.SetStartDate(Week(0, 8));
         },
         "2024-01-08 08:00 - 2024-01-19 17:00 / 4800 min"},
        {"zero duration on a Sunday lands on Monday's start",
         [](CKTTask& t) {
             // Without work to place, the start still has to move into working time, and the
             // finish goes with it.
             t.SetDuration(0.0, kduDay);
             t.SetStartDate(Week(6, 12));
         },
         "2024-01-15 08:00 - 2024-01-15 08:00 / 0 min"},
        {"backward from a finish at noon",
         [](CKTTask& t) {
             t.SetDuration(Hours(8), kduDay);
             // Replaces the default start as one of the two deciding kinds. Counting back from
             // Wednesday noon uses 240 minutes of that morning and 240 of Tuesday afternoon, which
             // gives Tuesday 13:00.
             t.SetFinishDate(Week(2, 12));
         },
         "2024-01-09 13:00 - 2024-01-10 12:00 / 480 min"},
        {"backward from a Sunday starts from Friday's end",
         [](CKTTask& t) {
             t.SetDuration(Hours(8), kduDay);
             t.SetFinishDate(Week(6, 10));
         },
         "2024-01-12 08:00 - 2024-01-12 17:00 / 480 min"},
        {"backward from before work starts from the day before",
         [](CKTTask& t) {
             t.SetDuration(Hours(8), kduDay);
             t.SetFinishDate(Week(2, 7));
         },
         "2024-01-09 08:00 - 2024-01-09 17:00 / 480 min"},
        {"start and finish give the working time between them",
         [](CKTTask& t) {
             t.SetStartDate(Week(0, 10));
             // Monday gives 120 + 240 minutes from 10:00, Tuesday 240 + 120 up to 15:00, together
             // 720. The default 8 hours no longer count once start and finish decide.
             t.SetFinishDate(Week(1, 15));
         },
         "2024-01-08 10:00 - 2024-01-09 15:00 / 720 min"},
        {"a finish before the start collapses onto the start",
         [](CKTTask& t) {
             t.SetStartDate(Week(2, 10));
             // The result is an empty span at the start, never a negative duration.
             t.SetFinishDate(Week(1, 10));
         },
         "2024-01-10 10:00 - 2024-01-10 10:00 / 0 min"},
        {"start and finish both on a weekend",
         [](CKTTask& t) {
             t.SetStartDate(Week(5, 9));
             // Both dates move to the same Monday 08:00, so no working time lies between them.
             t.SetFinishDate(Week(6, 9));
         },
         "2024-01-15 08:00 - 2024-01-15 08:00 / 0 min"},
        {"duration entered after a finish schedules backward",
         [](CKTTask& t) {
             t.SetFinishDate(Week(3, 17));
             // Finish and duration decide in either order of entry: 16 hours back from Thursday
             // 17:00 is Wednesday 08:00.
             t.SetDuration(Hours(16), kduDay);
         },
         "2024-01-10 08:00 - 2024-01-11 17:00 / 960 min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new task for each case keeps the values entered by one case from choosing the schedule
        // of the next.
        CKTTask* task = Add(Root());
        c.enter(*task);
        EXPECT_EQ(Schedule(task), c.schedule);
    }
}

TEST_F(RecalcTest, MilestonesArePinnedToWorkingTimeOrTheirDaysEnd) {
    struct Case {
        const char* what;
        double entered;
        // Expected for both design dates, since a milestone has no length.
        double pinned;
    } cases[] = {
        {"inside working time", Week(0, 10), Week(0, 10)},
        {"at the day's last shift end", Week(0, 17), Week(0, 17)},
        {"after the day's last shift end", Week(0, 17, 30), Week(1, 8)},
        {"at the end of the morning shift", Week(0, 12), Week(0, 12)},
        {"in the lunch break", Week(0, 12, 30), Week(0, 13)},
        {"before work", Week(0, 6), Week(0, 8)},
        {"on a Saturday", Week(5, 10), Week(7, 8)},
        // A day without working time has no end to stay at, midnight included.
        {"at midnight starting a Saturday", Week(5, 0), Week(7, 8)},
        {"at midnight starting a Monday", Week(7, 0), Week(7, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKTTask* milestone = Add(Root());
        milestone->SetDuration(Hours(8), kduDay);
        // A finish and a duration far from the cases' dates are entered first, so the checks fail
        // if either still influences the milestone.
        milestone->SetFinishDate(Week(20, 12));
        ASSERT_TRUE(milestone->SetMilestone(true));
        milestone->SetStartDate(c.entered);
        EXPECT_EQ(DateText(milestone->GetDesignStartDate()), DateText(c.pinned));
        EXPECT_NEAR(milestone->GetDesignFinishDate(), c.pinned, kDateTolerance);
        EXPECT_EQ(milestone->GetDesignDuration(), 0.0);
        EXPECT_TRUE(milestone->IsMilestone());
    }
}

TEST_F(RecalcTest, ClearingTheMilestoneFlagSchedulesFromTheEnteredValuesAgain) {
    CKTTask* task = Add(Root());
    task->SetStartDate(Week(1, 10));
    task->SetMilestone(true);
    EXPECT_EQ(Schedule(task), "2024-01-09 10:00 - 2024-01-09 10:00 / 0 min");
    task->SetMilestone(false);
    // The 8-hour duration outlasted the time as a milestone: Tuesday 10:00 to 17:00 gives 360
    // minutes and Wednesday 08:00 to 10:00 the other 120.
    EXPECT_EQ(Schedule(task), "2024-01-09 10:00 - 2024-01-10 10:00 / 480 min");
}

TEST_F(RecalcTest, ExceptionDaysRescheduleTheTasksOnTheCalendar) {
    CKTTask* task = Add(Root());
    task->SetDuration(Hours(16), kduDay);
    task->SetStartDate(Week(0, 8));
    ASSERT_EQ(Schedule(task), "2024-01-08 08:00 - 2024-01-09 17:00 / 960 min");

    // Tuesday becomes a day off, so the second 8 hours move to Wednesday while the amount of work
    // stays at 960 minutes.
    Calendar().SetExceptedDay(Week(1), true);
    EXPECT_EQ(Schedule(task), "2024-01-08 08:00 - 2024-01-10 17:00 / 960 min");

    // A working Saturday with one morning shift: Friday 13:00 plus a day ends there.
    Calendar().SetExceptedDay(Week(5), true);
    Calendar().SetExceptedDayWorking(Week(5), true);
    // Shift bounds are fractions of a day, here 09:00 to 13:00. Friday afternoon supplies 240
    // minutes and this shift the other 240.
    Calendar().AddExceptedDayShift(Week(5), 9.0 / 24, 13.0 / 24);
    CKTTask* weekend = Add(Root());
    weekend->SetStartDate(Week(4, 13));
    EXPECT_EQ(Schedule(weekend), "2024-01-12 13:00 - 2024-01-13 13:00 / 480 min");

    // Five steps to take back: the new task's start, its insertion, the Saturday's shift, its
    // working flag and its exception. Tuesday is still off afterwards, and the sixth undo below
    // restores it.
    undo.Undo();
    undo.Undo();
    undo.Undo();
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(Schedule(task), "2024-01-08 08:00 - 2024-01-10 17:00 / 960 min");
    undo.Undo();
    EXPECT_EQ(Schedule(task), "2024-01-08 08:00 - 2024-01-09 17:00 / 960 min");
}

TEST_F(RecalcTest, PhaseSpansItsChildrenAndSumsTheirDesignDurations) {
    CKTTask* phase = Add(Root());
    CKTTask* first = Add(phase);
    CKTTask* second = Add(phase);
    second->SetDuration(Hours(16), kduDay);
    second->SetStartDate(Week(2, 10));
    // 480 + 960 minutes. The second child works 6 hours on Wednesday, 8 on Thursday and 2 on
    // Friday, hence the finish at 10:00.
    EXPECT_EQ(Schedule(phase), "2024-01-08 08:00 - 2024-01-12 10:00 / 1440 min");
    // The span is a different measure: the working time between the design dates.
    EXPECT_NEAR(phase->GetDesignDurationInUnit(kduHour), 34.0, 1e-6);

    // A child scheduled between an entered start and finish adds its design duration.
    first->SetFinishDate(Week(1, 12));
    // Only the finish was entered, so it pairs with the default start: 480 minutes on Monday and
    // 240 on Tuesday morning.
    EXPECT_EQ(Schedule(first), "2024-01-08 08:00 - 2024-01-09 12:00 / 720 min");
    EXPECT_EQ(Schedule(phase), "2024-01-08 08:00 - 2024-01-12 10:00 / 1680 min");

    // A milestone adds nothing, wherever it lies.
    CKTTask* milestone = Add(phase);
    milestone->SetMilestone(true);
    milestone->SetStartDate(Week(14, 10));
    // The milestone moves the phase's finish to 22 January, although the sum stays at 720 + 960.
    EXPECT_EQ(Schedule(phase), "2024-01-08 08:00 - 2024-01-22 10:00 / 1680 min");
    EXPECT_EQ(Schedule(Root()), Schedule(phase));
}

TEST_F(RecalcTest, PhaseCompletionIsWeightedByDesignDuration) {
    struct Case {
        const char* what;
        // Zero hours mark a child that becomes a milestone. For 8 hours done and 24 open the phase
        // gets (8 * 1 + 24 * 0) / 32 = 0.25; a total weight of zero gives 0 instead of a division.
        std::vector<std::pair<double, double>> children; // design hours, completion
        double complete;
    } cases[] = {
        {"durations 1 and 3 days, first done", {{8, 1.0}, {24, 0.0}}, 0.25},
        {"halves of equal tasks", {{8, 0.5}, {8, 1.0}}, 0.75},
        {"only milestones: nothing to weigh", {{0, 1.0}, {0, 0.5}}, 0.0},
        {"a milestone does not count", {{0, 1.0}, {8, 0.5}}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKTTask* phase = Add(Root());
        for (const auto& [hours, complete] : c.children) {
            CKTTask* child = Add(phase);
            if (hours == 0) {
                child->SetMilestone(true);
            } else {
                child->SetDuration(Hours(hours), kduDay);
            }
            child->SetComplete(complete);
        }
        EXPECT_NEAR(phase->GetComplete(), c.complete, 1e-9);
    }
}

TEST_F(RecalcTest, PhaseSumsCostsAndTasksWithoutAssignmentsCostNothing) {
    CKTTask* phase = Add(Root());
    CKTTask* first = Add(phase);
    CKTTask* second = Add(phase);
    first->SetBaseCost(100.0);
    second->SetBaseCost(250.0);
    EXPECT_EQ(phase->GetBaseCost(), 350.0);
    EXPECT_EQ(Root()->GetBaseCost(), 350.0);
    EXPECT_EQ(first->GetCost(), 0.0);
    EXPECT_EQ(phase->GetCost(), 0.0);
    // Recalculating a task leaves its base cost alone.
    first->SetDuration(Hours(16), kduDay);
    EXPECT_EQ(first->GetBaseCost(), 100.0);
}

// A change deep in the outline reaches every containing phase in the same update, and one undo
// takes the whole chain back.
TEST_F(RecalcTest, ChangesTravelUpThePhaseChainAndUndoAsOne) {
    CKTTask* top = Add(Root());
    CKTTask* middle = Add(top);
    CKTTask* leaf = Add(middle);
    // A sibling with the default 8 hours makes the sums of the two phases differ: 2400 for the
    // middle one, 2400 + 480 for the top one.
    Add(top);
    const std::string before = Schedule(top) + "|" + Schedule(Root());

    leaf->SetDuration(Hours(40), kduWeek);
    EXPECT_EQ(Schedule(middle), "2024-01-08 08:00 - 2024-01-12 17:00 / 2400 min");
    EXPECT_EQ(Schedule(top), "2024-01-08 08:00 - 2024-01-12 17:00 / 2880 min");
    EXPECT_EQ(Schedule(Root()), Schedule(top));

    undo.Undo();
    EXPECT_EQ(Schedule(top) + "|" + Schedule(Root()), before);
    undo.Redo();
    EXPECT_EQ(Schedule(top), "2024-01-08 08:00 - 2024-01-12 17:00 / 2880 min");
}

// Each outline change under a phase rolls up into it at once; undo restores the phase as it
// was.
TEST_F(RecalcTest, PhaseRollUpFollowsInsertDeleteIndentAndOutdentAndTheirUndo) {
    // P contains A and B, and C follows as P's sibling, ready to be indented under it.
    std::map<std::string, CKTTask*> tasks = Build(Root(), "P -A -B C");
    tasks["B"]->SetDuration(Hours(16), kduDay);
    tasks["C"]->SetDuration(Hours(24), kduDay);
    tasks["C"]->SetStartDate(Week(2, 8));
    const std::string start = Schedule(tasks["P"]);
    ASSERT_EQ(start, "2024-01-08 08:00 - 2024-01-09 17:00 / 1440 min");
    const std::string rootStart = Schedule(Root());
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* phase;
    } cases[] = {
        {"insert", [&] { Add(tasks["P"], 0)->SetStartDate(Week(-4, 8)); },
         "2024-01-04 08:00 - 2024-01-09 17:00 / 1920 min"},
        {"delete", [&] { tasks["P"]->DeleteChild(1); },
         "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min"},
        {"indent", [&] { tasks["C"]->GetTreeItem()->ShiftRight(); },
         "2024-01-08 08:00 - 2024-01-12 17:00 / 2880 min"},
        {"outdent", [&] { tasks["B"]->GetTreeItem()->ShiftLeft(); },
         "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An act may leave several undo steps, as the insert does with its new task and start
        // date, so the loop below undoes back to this version rather than once.
        const int current = undo.GetCurrentVersion();
        c.act();
        EXPECT_EQ(Schedule(tasks["P"]), c.phase);
        while (undo.GetCurrentVersion() != current) {
            undo.Undo();
        }
        EXPECT_EQ(Schedule(tasks["P"]), start);
        EXPECT_EQ(Schedule(Root()), rootStart);
    }
}

// Work from a date that the calendar cannot place before 31 December 9999 left the date where
// it was (finish = start, a lag of 0). The recalculation tells the kernel: the refusing close
// withdraws the change and says whether a duration or a lag ran past, the plain close keeps it
// as before. A calendar without any working weekday places no work either, which is no
// overrun.
TEST_F(RecalcTest, WorkPastTheSupportedDatesIsAnOverrunTheRefusingCloseWithdraws) {
    DateTimeParts parts;
    parts.year = 9999;
    parts.month = 12;
    parts.day = 1;
    const double december = parts.ToOleDate();
    struct Case {
        const char* what;
        std::function<void(CKTTask&, CKTTask&)> enter;
        EKTDateOverrun overrun;
    } cases[] = {
        {"two months from December 9999",
         [&](CKTTask& t, CKTTask&) {
             t.SetStartDate(december);
             t.SetDuration(Hours(8 * 40), kduDay);
         },
         EKTDateOverrun::Duration},
        {"two months before 1 January 100, scheduled from its finish",
         [&](CKTTask& t, CKTTask&) {
             t.SetDuration(Hours(8 * 40), kduDay);
             t.SetFinishDate(kMinOleDate + 5);
         },
         EKTDateOverrun::Duration},
        {"a lag of two months after a task in December 9999",
         [&](CKTTask& t, CKTTask& next) {
             t.SetStartDate(december);
             // The lag, not a duration, runs past the last date here, and the result must tell the
             // two apart.
             kernel->GetLinkManager()->AddLink(&t, &next, FinishToStart, Hours(8 * 40), kduDay);
         },
         EKTDateOverrun::Lag},
        {"a week from December 9999",
         [&](CKTTask& t, CKTTask&) {
             t.SetStartDate(december);
             t.SetDuration(Hours(40), kduDay);
         },
         EKTDateOverrun::NoOverrun},
        // Last: it leaves the calendar without working time.
        {"two months on a calendar without working weekdays",
         [&](CKTTask& t, CKTTask&) {
             for (int weekday = 0; weekday < 7; ++weekday)
                 Calendar().SetWorkingDay(weekday, false);
             t.SetDuration(Hours(8 * 40), kduDay);
         },
         EKTDateOverrun::NoOverrun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tasks kept by the plain close stay in the project, so later cases also show that an old
        // overrun is not reported for a new change.
        for (const bool refusing : {true, false}) {
            kernel->BeginUpdate();
            CKTTask* task = Add(Root());
            CKTTask* next = Add(Root());
            kernel->EndUpdate();
            // Taken after the two tasks exist, so that the edit alone accounts for any further
            // version.
            const int version = undo.GetCurrentVersion();
            const double finish = task->GetDesignFinishDate();
            kernel->BeginUpdate();
            c.enter(*task, *next);
            if (!refusing) {
                kernel->EndUpdate();
                // The whole edit is one undo step, even where the work ran past the supported
                // dates.
                EXPECT_EQ(undo.GetCurrentVersion(), version + 1);
                continue;
            }
            EXPECT_EQ(kernel->EndUpdateWithinDates(), c.overrun);
            const bool withdrawn = c.overrun != EKTDateOverrun::NoOverrun;
            EXPECT_EQ(undo.GetCurrentVersion(), withdrawn ? version : version + 1);
            if (withdrawn) {
                EXPECT_DOUBLE_EQ(task->GetDesignFinishDate(), finish);
                EXPECT_EQ(kernel->GetLinkManager()->FindLink(task, next, FinishToStart), nullptr);
            }
            // A refusing close ends the update too, whether or not it withdraws the change.
            EXPECT_EQ(kernel->GetUpdateNesting(), 0);
        }
    }
}
