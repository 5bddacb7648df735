#pragma once
// The recalculation of one task, one strategy per task kind. A plain task is scheduled from the
// two values entered last, on its working-time calendar, no earlier than its predecessor links
// allow; a milestone is pinned to one instant; a phase spans its children and sums their
// durations, costs and weighted completion. Strategies keep no state between runs: the task
// manager hands one the task, runs it and takes the task back.

class CKTKernel;
class CKTTask;
class IKTCalendarMS;

class CKTTaskRecalcStrategy {
public:
    explicit CKTTaskRecalcStrategy(CKTKernel* kernel) : m_kernel(kernel) {}
    CKTTaskRecalcStrategy(const CKTTaskRecalcStrategy&) = delete;
    CKTTaskRecalcStrategy& operator=(const CKTTaskRecalcStrategy&) = delete;
    virtual ~CKTTaskRecalcStrategy() = default;

    virtual void Run() = 0;

    void SetTask(CKTTask* task) { m_task = task; }
    CKTTask* GetTask() const { return m_task; }

protected:
    CKTKernel* GetKernel() const { return m_kernel; }

private:
    CKTTask* m_task = nullptr;
    CKTKernel* m_kernel;
};

// The earliest start and finish a task's predecessor links allow, each with its flag.
struct CKTLinkBounds {
    double start = 0.0;
    bool hasStart = false;
    double finish = 0.0;
    bool hasFinish = false;
};

class CKTTaskRecalcStrategyTM : public CKTTaskRecalcStrategy {
public:
    using CKTTaskRecalcStrategy::CKTTaskRecalcStrategy;

    // Nothing without a task or for a task of another kind; otherwise, inside one bracket,
    // the dates and then the cost.
    void Run() override;
    virtual void RecalcCost() = 0;
    virtual void RecalcDates() = 0;
    virtual bool IsApplicable() = 0;

protected:
    // Fills the bounds and answers whether either is set. The bounds come from the link
    // manager; a workspace without one has none.
    bool GetLinkBounds(CKTLinkBounds& bounds) const;
    // The date `work` of working time after (before) `date` on the calendar. Work that a
    // calendar with working time cannot place runs past the supported dates: the date is
    // answered unchanged and the kernel hears of the overrun.
    double AddWork(const IKTCalendarMS& calendar, double date, double work) const {
        return MoveByWork(calendar, date, work, true);
    }
    double SubtractWork(const IKTCalendarMS& calendar, double date, double work) const {
        return MoveByWork(calendar, date, work, false);
    }

private:
    double MoveByWork(const IKTCalendarMS& calendar, double date, double work, bool forward) const;
};

class CKTTaskRecalcStrategyTask : public CKTTaskRecalcStrategyTM {
public:
    using CKTTaskRecalcStrategyTM::CKTTaskRecalcStrategyTM;

    // The sum of the costs of the task's assignments; 0 without any. Base cost and
    // completion are left alone.
    void RecalcCost() override;
    // Forward from the start, backward from the finish, or between start and finish, as the
    // two values entered last say; link bounds move the result later, never earlier.
    void RecalcDates() override;
    bool IsApplicable() override;
};

class CKTTaskRecalcStrategyMilstone : public CKTTaskRecalcStrategyTask {
public:
    using CKTTaskRecalcStrategyTask::CKTTaskRecalcStrategyTask;

    // The entered start, moved to its link bounds, then to working time unless it is the end
    // of its day's working time; finish equal, duration 0.
    void RecalcDates() override;
    bool IsApplicable() override;
};

class CKTTaskRecalcStrategyPhase : public CKTTaskRecalcStrategyTM {
public:
    using CKTTaskRecalcStrategyTM::CKTTaskRecalcStrategyTM;

    // The sums of the children's costs and base costs, and their completion weighted by
    // design duration (0 when the durations add up to nothing).
    void RecalcCost() override;
    // The earliest child start, the latest child finish, the sum of the children's design
    // durations.
    void RecalcDates() override;
    bool IsApplicable() override;
};
