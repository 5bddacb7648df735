#include "ProjectFixture.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

// A task scheduled from Monday 08:00 to Wednesday 17:00 (three working days) in a workspace of
// 8 hours a day, and a worker and a material that are not assigned yet.
class ResourceCostTest : public ProjectFixture {
protected:
    ResourceCostTest() {
        job = Schedule(AddNamed(Root(), L"Job"), Week(0, 8), 3);
        worker = Resources().CreateResource(false);
        worker->SetStdRate(100);
        material = Resources().CreateResource(false);
        material->SetType(krtMaterial);
        material->SetStdRate(3);
    }

    CKTResourceManager& Resources() { return *kernel->GetResourceManager(); }
    CKTAssignmentManager& Assignments() { return *kernel->GetAssignmentManager(); }

    // Starts the task at `start` and gives it `days` working days.
    CKTTask* Schedule(CKTTask* task, double start, double days) {
        task->SetStartDate(start);
        task->SetDuration(days * kWorkDay, kduDay);
        return task;
    }
    CKTTask* NewTask(double start, double days) { return Schedule(Add(Root()), start, days); }

    CKTTask* job = nullptr;
    CKTResource* worker = nullptr;
    CKTResource* material = nullptr;
};

struct Period {
    const char* what;
    double from;
    double to;
};

} // namespace

TEST_F(ResourceCostTest, FixtureTaskSpansThreeWorkingDays) {
    EXPECT_NEAR(job->GetDesignStartDate(), Week(0, 8), kDateTolerance);
    EXPECT_NEAR(job->GetDesignFinishDate(), Week(2, 17), kDateTolerance);
    EXPECT_NEAR(job->GetDesignDuration(), 3 * kWorkDay, kDateTolerance);
}

// A worker's cost is the working time of the period that the task covers, in the rate unit,
// times rate and units; its work is that time (days of 24 hours) times the units. A material's
// cost and quantity are spread over the task's working time.
TEST_F(ResourceCostTest, CostAndWorkCountTheWorkingTimeOfThePeriod) {
    Assignments().Assign(worker, job, 50);
    Assignments().Assign(material, job, 10);
    struct Case {
        Period period;
        double workerCost;
        double workerWork;
        double materialCost;
        double materialWork;
    } cases[] = {
        {{"Monday", Week(0), Week(1)}, 50, 0.5 * kWorkDay, 10, 10.0 / 3},
        {{"around the task", Week(-1), Week(7)}, 150, 0.5, 30, 10},
        {{"exactly the task", Week(0, 8), Week(2, 17)}, 150, 0.5, 30, 10},
        {{"Tuesday afternoon", Week(1, 13), Week(1, 17)}, 25, 0.5 * kWorkDay / 2, 5, 5.0 / 3},
        {{"lunch break", Week(1, 12), Week(1, 13)}, 0, 0, 0, 0},
        {{"weekend", Week(5), Week(7)}, 0, 0, 0, 0},
        {{"before the task", Week(-3), Week(0, 8)}, 0, 0, 0, 0},
        {{"reversed", Week(2), Week(0)}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Period& p = c.period;
        EXPECT_NEAR(worker->GetCostInPeriod(p.from, p.to), c.workerCost, 1e-9) << p.what;
        EXPECT_NEAR(worker->GetWorkInPeriod(p.from, p.to), c.workerWork, 1e-9) << p.what;
        EXPECT_NEAR(material->GetCostInPeriod(p.from, p.to), c.materialCost, 1e-9) << p.what;
        EXPECT_NEAR(material->GetWorkInPeriod(p.from, p.to), c.materialWork, 1e-9) << p.what;
    }
}

// The rate counts per rate unit; types the kernel does not know are costed as materials and
// work as materials.
TEST_F(ResourceCostTest, RateUnitAndTypeDecideHowTimeIsPriced) {
    Assignments().Assign(worker, job, 100);
    struct Case {
        EKTDurationUnit unit;
        EKTResourceType type;
        double mondayCost;
    } cases[] = {
        {kduHour, krtWorker, 800},                                  // 8 hours at 100
        {kduDay, krtWorker, 100},                                   // 1 day
        {kduWeek, krtWorker, 20},                                   // a fifth of a week
        {kduDay, static_cast<EKTResourceType>(6), 100.0 * 100 / 3}, // a third of the task
    };
    for (const Case& c : cases) {
        worker->SetStdRateUnit(c.unit);
        worker->SetType(c.type);
        EXPECT_NEAR(worker->GetCostInPeriod(Week(0), Week(1)), c.mondayCost, 1e-9) << c.unit;
    }
}

// A milestone has no working time: it costs and works nothing, whatever the period.
TEST_F(ResourceCostTest, MilestoneCostsAndWorksNothing) {
    CKTTask* milestone = NewTask(Week(1, 10), 1);
    ASSERT_TRUE(milestone->SetMilestone(true));
    Assignments().Assign(worker, milestone, 100);
    Assignments().Assign(material, milestone, 100);
    for (CKTResource* resource : {worker, material}) {
        for (const Period& p : {Period{"day", Week(1), Week(2)}, Period{"week", Week(0), Week(7)},
                                Period{"instant", Week(1, 10), Week(1, 10)}}) {
            EXPECT_EQ(resource->GetCostInPeriod(p.from, p.to), 0) << p.what;
            EXPECT_EQ(resource->GetWorkInPeriod(p.from, p.to), 0) << p.what;
        }
    }
}

// By task: only the resource's assignment to that task; by project: its assignments to the
// project's tasks. Anything that is not a kernel task or project answers 0.
TEST_F(ResourceCostTest, CostOfOneTaskOrOneProject) {
    CKTTask* other = NewTask(Week(0, 8), 1);
    CKTProject* elsewhere = Projects().CreateProject();
    CKTTask* outside = Schedule(Add(Root(elsewhere)), Week(0, 8), 1);
    Assignments().Assign(worker, job, 50);
    Assignments().Assign(worker, outside, 100);
    Assignments().Assign(material, other, 10);
    const double from = Week(-1);
    const double to = Week(7);

    EXPECT_NEAR(worker->GetCostInPeriodOfTask(from, to, job), 150, 1e-9);
    EXPECT_NEAR(worker->GetWorkInPeriodOfTask(from, to, job), 0.5, 1e-9);
    EXPECT_EQ(worker->GetCostInPeriodOfTask(from, to, other), 0);
    EXPECT_EQ(worker->GetCostInPeriodOfTask(from, to, nullptr), 0);
    EXPECT_NEAR(worker->GetCostInPeriodOfProject(from, to, project, false), 150, 1e-9);
    EXPECT_NEAR(worker->GetCostInPeriodOfProject(from, to, elsewhere, false), 100, 1e-9);
    EXPECT_NEAR(worker->GetWorkInPeriodOfProject(from, to, elsewhere, true), kWorkDay, 1e-9);
    EXPECT_EQ(worker->GetCostInPeriodOfProject(from, to, nullptr, true), 0);
    EXPECT_NEAR(worker->GetCostInPeriod(from, to), 250, 1e-9);
    EXPECT_NEAR(material->GetCostInPeriodOfProject(from, to, project, true), 30, 1e-9);
}

// The recalculation writes the task's cost from its assignments, and follows every change of
// an assignment or of a resource's rate, unit or type.
TEST_F(ResourceCostTest, TaskCostFollowsAssignmentsAndRates) {
    EXPECT_EQ(job->GetCost(), 0);
    CKTAssignment* assignment = Assignments().Assign(worker, job, 50);
    EXPECT_NEAR(job->GetCost(), 150, 1e-9);
    CKTAssignment* steel = Assignments().Assign(material, job, 10);
    EXPECT_NEAR(job->GetCost(), 180, 1e-9);
    worker->SetStdRate(200);
    EXPECT_NEAR(job->GetCost(), 330, 1e-9);
    worker->SetStdRateUnit(kduHour);
    EXPECT_NEAR(job->GetCost(), 2400 + 30, 1e-9);
    worker->SetType(krtMaterial);
    EXPECT_NEAR(job->GetCost(), 200 * 50 + 30, 1e-9);
    undo.Undo();
    undo.Undo();
    EXPECT_NEAR(job->GetCost(), 330, 1e-9);
    assignment->SetUse(100);
    EXPECT_NEAR(job->GetCost(), 630, 1e-9);
    job->SetDuration(kWorkDay, kduDay);
    EXPECT_NEAR(job->GetCost(), 230, 1e-9);

    // Moving an assignment to another task recalculates both.
    CKTTask* other = NewTask(Week(0, 8), 2);
    steel->SetTask(other);
    EXPECT_NEAR(job->GetCost(), 200, 1e-9);
    EXPECT_NEAR(other->GetCost(), 30, 1e-9);
    steel->SetResource(worker);
    EXPECT_NEAR(other->GetCost(), 200 * 10 * 0.01 * 2, 1e-9);
    Assignments().Unassign(worker, job);
    EXPECT_EQ(job->GetCost(), 0);
    // The phase above adds up its children.
    EXPECT_NEAR(Root()->GetCost(), other->GetCost(), 1e-9);

    // Deleting the resource takes its assignments and their cost away, undo brings them back.
    Resources().DeleteResource(worker);
    EXPECT_EQ(other->GetCost(), 0);
    EXPECT_EQ(Root()->GetCost(), 0);
    undo.Undo();
    EXPECT_NEAR(other->GetCost(), 40, 1e-9);
}

// Two worker assignments of 60 units each: overloaded where both tasks run, not where one does.
// 100 units alone is full capacity, not more.
TEST_F(ResourceCostTest, OverloadIsALoadAboveOneHundredUnits) {
    CKTTask* later = NewTask(Week(1, 8), 3); // Tuesday 08:00 to Thursday 17:00
    Assignments().Assign(worker, job, 60);
    CKTAssignment* second = Assignments().Assign(worker, later, 60);
    struct Case {
        Period period;
        bool overloaded;
    } cases[] = {
        {{"the week", Week(0), Week(7)}, true},  {{"the overlap", Week(1, 9), Week(1, 10)}, true},
        {{"Monday", Week(0), Week(1)}, false},   {{"Thursday", Week(3), Week(4)}, false},
        {{"reversed", Week(7), Week(0)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worker->IsOverloaded(c.period.from, c.period.to), c.overloaded) << c.period.what;
    }
    EXPECT_FALSE(material->IsOverloaded(Week(0), Week(7)));

    Assignments().DeleteAssignment(second);
    for (double units : {100.0, 100.000001}) {
        Assignments().FindAssignment(worker, job)->SetUse(units);
        EXPECT_FALSE(worker->IsOverloaded(Week(0), Week(7))) << units;
    }
    Assignments().FindAssignment(worker, job)->SetUse(100.001);
    EXPECT_TRUE(worker->IsOverloaded(Week(0), Week(7)));
    // A material never is.
    Assignments().Assign(material, job, 500);
    EXPECT_FALSE(material->IsOverloaded(Week(0), Week(7)));
}

// One task ends when the next starts: the two changes fall into one group and cancel.
TEST_F(ResourceCostTest, TouchingTasksDoNotAddUp) {
    CKTTask* next = NewTask(Week(2, 17), 1);
    ASSERT_NEAR(next->GetDesignStartDate(), job->GetDesignFinishDate(), kDateTolerance);
    Assignments().Assign(worker, job, 60);
    Assignments().Assign(worker, next, 60);
    EXPECT_FALSE(worker->IsOverloaded(Week(0), Week(7)));
    std::vector<LoadStep> steps;
    EXPECT_FALSE(worker->GetLoadProfile(steps));
    ASSERT_EQ(steps.size(), 3U);
    EXPECT_EQ(steps[1].load, 60);
    EXPECT_EQ(steps[1].tasks.size(), 1U);
    EXPECT_EQ(steps[1].tasks.count(next), 1U);
}

// The profile runs over the span of every project: consecutive steps from the first change,
// each with the load and the tasks in force, ending with an empty step.
TEST_F(ResourceCostTest, LoadProfileListsConsecutiveSteps) {
    CKTTask* later = NewTask(Week(1, 8), 3); // Tuesday 08:00 to Thursday 17:00
    CKTProject* elsewhere = Projects().CreateProject();
    Schedule(Add(Root(elsewhere)), Week(7, 8), 1); // widens the span to the next Monday
    Assignments().Assign(worker, job, 60);
    Assignments().Assign(worker, later, 50);

    std::vector<LoadStep> steps;
    EXPECT_TRUE(worker->GetLoadProfile(steps));
    struct Expected {
        double from;
        double to;
        double load;
        std::map<IKTTask*, double, KTObjectIdLess> tasks;
    } expected[] = {
        {Week(0, 8), Week(1, 8), 60, {{job, 60}}},
        {Week(1, 8), Week(2, 17), 110, {{job, 60}, {later, 50}}},
        {Week(2, 17), Week(3, 17), 50, {{later, 50}}},
        {Week(3, 17), Week(7, 17), 0, {}},
    };
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i].from, expected[i].from, kDateTolerance) << i;
        EXPECT_NEAR(steps[i].to, expected[i].to, kDateTolerance) << i;
        EXPECT_NEAR(steps[i].load, expected[i].load, 1e-9) << i;
        EXPECT_EQ(steps[i].tasks, expected[i].tasks) << i;
    }

    // Within capacity the profile is the same but answers false.
    Assignments().FindAssignment(worker, later)->SetUse(40);
    EXPECT_FALSE(worker->GetLoadProfile(steps));
    EXPECT_EQ(steps.size(), 4U);
}

TEST_F(ResourceCostTest, LoadProfileOfAMaterialOrAnIdleWorkerIsEmpty) {
    Assignments().Assign(material, job, 500);
    std::vector<LoadStep> steps(2);
    EXPECT_FALSE(material->GetLoadProfile(steps));
    EXPECT_TRUE(steps.empty());
    steps.resize(2);
    EXPECT_FALSE(worker->GetLoadProfile(steps));
    EXPECT_TRUE(steps.empty());
}
