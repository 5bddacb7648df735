/*
 * Checks which tasks the dependency manager collects above a task and below a phase, on trees the
 * fixture builds from short outline strings. Collected lists are flattened to names in list order,
 * so both order and duplicates count in the comparisons. Inserting one project into others makes
 * the same task stand in several places.
 */
#include "ProjectFixture.h"

#include "kernel/KTDependencyManager.h"

#include <gtest/gtest.h>

using namespace kerneltest;

namespace {

class DependencyTest : public ProjectFixture {
protected:
    // Also checks that the returned count agrees with the list; a null task must give an empty
    // list, hence an empty string.
    std::string Dependents(CKTTask* task) {
        CKTDependencyList list;
        const int count = kernel->GetDependencyManager()->CollectDependents(task, list);
        EXPECT_EQ(count, static_cast<int>(list.size()));
        return Describe(list);
    }
    static std::string Describe(const CKTDependencyList& list) {
        std::string names;
        for (const CKTDependency& entry : list) {
            EXPECT_EQ(entry.type, -1);
            EXPECT_EQ(entry.lag, 0.0);
            names += (names.empty() ? "" : " ") + Narrow(entry.task->GetName());
        }
        return names;
    }
};

} // namespace

TEST_F(DependencyTest, DependentsAreTheTasksAboveEveryPlaceATaskStands) {
    project->SetName(L"P");
    std::map<std::string, CKTTask*> tasks = Build(Root(), "A -A1 B");
    CKTProject* q = Projects().CreateProject();
    q->SetName(L"Q");
    std::map<std::string, CKTTask*> inQ = Build(Root(q), "X");
    CKTProject* r = Projects().CreateProject();
    r->SetName(L"R");
    std::map<std::string, CKTTask*> inR = Build(Root(r), "Y");

    EXPECT_EQ(Dependents(tasks["B"]), "P");
    EXPECT_EQ(Dependents(tasks["A1"]), "A");
    EXPECT_EQ(Dependents(Root()), "");
    EXPECT_EQ(Dependents(nullptr), "");

    // P stands under X in Q and under Y in R: its tasks also have the tasks above those places.
    inQ["X"]->InsertProject(0, project);
    inR["Y"]->InsertProject(0, project);
    EXPECT_EQ(Dependents(Root()), "X Y");
    // A has a parent P in its own project, under X and under Y, so P is collected three times and
    // duplicates are kept.
    EXPECT_EQ(Dependents(tasks["A"]), "P P P");
    EXPECT_EQ(Dependents(tasks["A1"]), "A A A");
}

TEST_F(DependencyTest, TasksBelowAPhaseLeaveOutPhasesAndReachIntoInsertedProjects) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "P -A -B --B1 --B2 -C D");
    CKTProject* q = Projects().CreateProject();
    Build(Root(q), "Q1 -Q11 Q2");
    tasks["C"]->InsertProject(0, q);
    CKTDependencyList below;
    CKTDependencyManager::CollectTasksBelowPhase(tasks["P"], below);
    // B and Q1 have children, so only their children appear; C gives way to the tasks of Q, and D
    // is not below P.
    EXPECT_EQ(Describe(below), "A B1 B2 Q11 Q2");
}
