/*
 * Works out the design dates, duration and cost of a single task from its entered values, its
 * calendar and its link bounds, or from its children if it is a phase. Run drives each
 * recalculation and lets the subclass store the dates before the cost; that order matters because
 * a worker's cost is read from the design duration just stored. Plain tasks and milestones ask
 * GetLinkBounds for their limits, and plain tasks walk working time through MoveByWork. Phases
 * take both steps from the totals of their roll-up instead.
 */
#include "kernel/KTTaskRecalcStrategy.h"

#include "kernel/AssignmentAlgFull.h"
#include "kernel/CompareDoubles.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTUpdateGuard.h"

#include <algorithm>
#include <cmath>

namespace {

// Dates count days with the time of day as the fraction, so this is about 0.09 seconds. It is also
// the zero test for a phase's summed duration.
constexpr double kTolerance = 1e-6;

// A date within 1e-6 of its bound meets it and is not moved.
bool Before(double date, double bound) {
    return CompareDoubles(date, bound, kTolerance) < 0;
}

// The output starts at 0.0, so a calendar that writes nothing yields no work.
double WorkBetween(const IKTCalendarMS& calendar, double from, double to) {
    double work = 0.0;
    calendar.GetWorkBetween(from, to, work);
    return work;
}

// Which two of start, finish and duration are held; the third is derived from them.
enum class EScheduleMode { StartDuration, FinishDuration, StartFinish, None };

// The last two entries pick the mode. A duration entered after a finish gives FinishDuration,
// while a duration entered after anything else counts from the start.
EScheduleMode ModeOf(EKTTaskValueKind last, EKTTaskValueKind previous) {
    switch (last) {
    case tvStart:
        return previous == tvFinish ? EScheduleMode::StartFinish : EScheduleMode::StartDuration;
    case tvFinish:
        return previous == tvStart ? EScheduleMode::StartFinish : EScheduleMode::FinishDuration;
    case tvDuration:
        return previous == tvFinish ? EScheduleMode::FinishDuration : EScheduleMode::StartDuration;
    default:
        // RecalcDates then stores the entered values unchanged as the design values.
        return EScheduleMode::None;
    }
}

} // namespace

void CKTTaskRecalcStrategyTM::Run() {
    // The null test has to come first, since the IsApplicable overrides dereference the task.
    if (GetTask() == nullptr || !IsApplicable()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    RecalcDates();
    RecalcCost();
}

bool CKTTaskRecalcStrategyTM::GetLinkBounds(CKTLinkBounds& bounds) const {
    // Both flags are cleared before any early return: the plain task's RecalcDates ignores the
    // answer and reads the flags alone.
    bounds = CKTLinkBounds{};
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (links == nullptr) {
        return false;
    }
    // -1.0 stands for a bound without a value yet.
    bounds.start = -1.0;
    bounds.finish = -1.0;
    return links->GetLinkBounds(bounds.start, bounds.hasStart, bounds.finish, bounds.hasFinish,
                                GetTask());
}

double CKTTaskRecalcStrategyTM::MoveByWork(const IKTCalendarMS& calendar, double date, double work,
                                           bool forward) const {
    // Preset to the given date, so a failed call that leaves the output alone hands that date
    // back.
    double result = date;
    const bool placed =
        forward ? calendar.AddWork(date, work, result) : calendar.SubtractWork(date, work, result);
    // A calendar without a working weekday may fail to place work from any date, so its failure is
    // not reported as an overrun.
    if (!placed && calendar.HasWorkingWeekday()) {
        GetKernel()->NoteDateOverrun(EKTDateOverrun::Duration);
    }
    return result;
}

bool CKTTaskRecalcStrategyTask::IsApplicable() {
    return GetTask()->IsTask();
}

// Adds up the assignments: a worker at rate 100 on a task of 3 rate units plus a material of 50
// gives 350. Milestones inherit this.
void CKTTaskRecalcStrategyTask::RecalcCost() {
    CKTTask& task = *GetTask();
    double cost = 0.0;
    const CKTAssignmentManager* assignments = GetKernel()->GetAssignmentManager();
    // The index holds every assignment that ever named the task: most tasks have none, and
    // need no walk to learn it.
    const std::vector<LONG>* indexed =
        assignments != nullptr ? assignments->GetIndexedIds(&task) : nullptr;
    if (indexed != nullptr && !indexed->empty()) {
        IteratorT<CKTAssignment*> it(
            CAssignmentAlgIndexed::Create<CAssignmentAlgByTask>(*assignments, false, &task));
        for (; !it.IsDone(); ++it) {
            const CKTAssignment* assignment = it.GetCurrent();
            const CKTResource* resource = assignment->GetKernelResource();
            if (resource == nullptr) {
                continue;
            }
            // A worker costs its rate per rate unit of the task's duration, a material its
            // amount once.
            cost += resource->GetType() == krtWorker
                        ? assignment->GetCostRate() *
                              task.GetDesignDurationInUnit(resource->GetStdRateUnit())
                        : assignment->GetCostRate();
        }
    }
    // Stored even when no assignment counted, so a task that lost its last one drops back to 0.
    task.SetCost(cost);
}

void CKTTaskRecalcStrategyTask::RecalcDates() {
    CKTTask& task = *GetTask();
    const IKTCalendarMS* calendar = task.GetCalendar();
    // Without a calendar the earlier design dates stay as they are.
    if (calendar == nullptr) {
        return;
    }
    // The entered values from the record in one read.
    const CKTTaskProp* prop = task.GetProp();
    if (prop == nullptr) {
        return;
    }
    double start = prop->startDate;
    double finish = prop->finishDate;
    double duration = prop->duration;
    const EScheduleMode mode = ModeOf(prop->lastEntered, prop->previousEntered);
    CKTLinkBounds bounds;
    GetLinkBounds(bounds);
    const bool startBound = bounds.hasStart;
    const bool finishBound = bounds.hasFinish;

    switch (mode) {
    case EScheduleMode::StartDuration:
        // Take a start on Monday morning and two full days of work: the finish is Tuesday evening.
        // A finish bound on Wednesday evening then makes the finish Wednesday and pulls the start
        // to Tuesday morning.
        start = calendar->NextWorkingTime(start);
        if (startBound && Before(start, bounds.start)) {
            // The bound may itself fall in non-working time, so it is moved on as well.
            start = calendar->NextWorkingTime(bounds.start);
        }
        finish = AddWork(*calendar, start, duration);
        if (finishBound && Before(finish, bounds.finish)) {
            finish = bounds.finish;
            // Counting back from the later finish keeps the duration. The start can only move
            // later by this, so its own bound stays met.
            start = SubtractWork(*calendar, bounds.finish, duration);
        }
        break;
    case EScheduleMode::FinishDuration:
        finish = calendar->PrevWorkingTime(finish);
        if (finishBound && Before(finish, bounds.finish)) {
            finish = bounds.finish;
        }
        start = SubtractWork(*calendar, finish, duration);
        // Checked after the finish bound because the start is known only now; the finish is then
        // counted forward again to keep the duration.
        if (startBound && Before(start, bounds.start)) {
            start = calendar->NextWorkingTime(bounds.start);
            finish = AddWork(*calendar, start, duration);
        }
        break;
    case EScheduleMode::StartFinish:
        start = calendar->NextWorkingTime(start);
        finish = calendar->PrevWorkingTime(finish);
        // Both dates may lie in one non-working stretch. With a start on Saturday and a finish on
        // Sunday the start moves to Monday and the finish back to Friday; the finish is then
        // raised to Monday and the duration is 0.
        if (finish < start) {
            finish = start;
        }
        duration = WorkBetween(*calendar, start, finish);
        // The duration the entered dates span is kept when a bound moves them; a finish
        // bound decides last.
        if (startBound && Before(start, bounds.start)) {
            start = calendar->NextWorkingTime(bounds.start);
            finish = AddWork(*calendar, start, duration);
        }
        if (finishBound && Before(finish, bounds.finish)) {
            finish = bounds.finish;
            start = SubtractWork(*calendar, bounds.finish, duration);
        }
        break;
    case EScheduleMode::None:
        break;
    }
    task.SetDesignDates(start, finish, duration);
}

bool CKTTaskRecalcStrategyMilstone::IsApplicable() {
    return GetTask()->IsMilestone();
}

void CKTTaskRecalcStrategyMilstone::RecalcDates() {
    CKTTask& task = *GetTask();
    const IKTCalendarMS* calendar = task.GetCalendar();
    if (calendar == nullptr) {
        return;
    }
    double date = task.GetStartDate();
    CKTLinkBounds bounds;
    if (GetLinkBounds(bounds)) {
        if (bounds.hasStart && Before(date, bounds.start)) {
            date = bounds.start;
        }
        // Compares the date already raised by the start bound, so the later bound wins: date 5
        // with bounds 7 and 9 gives 9, and so do bounds 9 and 7.
        if (bounds.hasFinish && Before(date, bounds.finish)) {
            date = bounds.finish;
        }
    }
    // A milestone at the end of its day's working time stays there; any other instant moves to
    // working time. A day without working time has no end to stay at.
    const double timeOfDay = date - std::trunc(date);
    const double dayFinish = calendar->GetDayFinish(date);
    // With a day finish of 0.75, a date of 45000.75 stays and 45000.80 moves on. Dates below zero
    // have a negative fraction and fail the range test.
    const bool atDayFinish = timeOfDay >= 0.0 && timeOfDay <= 1.0 && dayFinish > 0.0 &&
                             CompareDoubles(dayFinish, timeOfDay, kTolerance) == 0;
    if (!atDayFinish) {
        date = calendar->NextWorkingTime(date);
    }
    task.SetDesignDates(date, date, 0.0);
}

bool CKTTaskRecalcStrategyPhase::IsApplicable() {
    return GetTask()->IsPhase();
}

void CKTTaskRecalcStrategyPhase::RecalcDates() {
    CKTTask& phase = *GetTask();
    // The design duration of every child, plain tasks included: their entered duration is
    // stale when they are scheduled between an entered start and finish.
    const CKTRollupTotals& totals = phase.GetRollup().Refresh(phase);
    // With nothing to span, the phase keeps its earlier design dates.
    if (!totals.any) {
        return;
    }
    phase.SetDesignDates(totals.start, totals.finish, totals.duration);
}

void CKTTaskRecalcStrategyPhase::RecalcCost() {
    CKTTask& phase = *GetTask();
    // Taken by value, so the three setters read one set of figures even if one of them leads to
    // another fold.
    const CKTRollupTotals totals = phase.GetRollup().Refresh(phase);
    phase.SetCost(totals.cost);
    phase.SetBaseCost(totals.baseCost);
    // Children of duration 2 at 50 and duration 6 at 100 weigh 700 over 8, which is 87.5. The test
    // also avoids a division by zero.
    phase.SetComplete(CompareDoubles(totals.duration, 0.0, kTolerance) <= 0
                          ? 0.0
                          : totals.weighted / totals.duration);
}
