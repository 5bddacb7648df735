/*
 * Checks how a project is created, named, dated and deleted through the project manager, and what
 * undo makes of it. The fixture supplies one project to start with, a recorder of kernel events
 * and the undo history, and most tests clear the recorder just before the step whose events they
 * count. Outcomes are read from those counts, from the order of project names and from one-line
 * pictures of the outline. Pointers to deleted projects and tasks are used again after the
 * deletion, since such objects are marked dead and come back to life on undo.
 */
#include "ProjectFixture.h"

#include <gtest/gtest.h>

using namespace kerneltest;

namespace {

class ProjectManagerTest : public ProjectFixture {
protected:
    // Joins the names in walk order with single blanks, so a wrong order shows as well as a
    // missing project; an empty walk gives an empty string.
    std::string Names(IteratorT<IKTProject*> it) {
        std::string names;
        for (; !it.IsDone(); ++it) {
            names += (names.empty() ? "" : " ") + Narrow(it.GetCurrent()->GetName());
        }
        return names;
    }
};

} // namespace

TEST_F(ProjectManagerTest, NewProjectHasItsOutlineSummaryTaskAndDefaultDates) {
    heard.Clear();
    CKTProject* created = Projects().CreateProject();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(heard.Count(keProjectAdd), 1);
    EXPECT_EQ(created->GetStartDate(), kMonday);
    EXPECT_EQ(created->GetFinishDate(), kMonday);
    EXPECT_EQ(created->GetName(), L"Project 2");
    // The fixture's own project holds index 0, hence index 1 and the name "Project 2" here.
    EXPECT_EQ(created->GetIndex(), 1);
    CKTTask* root = created->GetRootTask();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetStartDate(), kMonday);
    EXPECT_TRUE(root->IsProjectRootTask());
    EXPECT_EQ(root->GetProject(), created);
    EXPECT_EQ(created->GetObject(), root);
    EXPECT_EQ(created->GetTreeItemManager()->GetRoot(), created->GetRootItem());
    EXPECT_EQ(created->GetTreeItemManager()->GetProject(), created);
    EXPECT_TRUE(created->IsKindOf(kt_cid_project));
    EXPECT_TRUE(created->IsKindOf(kt_cid_tree_item_object));
    EXPECT_FALSE(created->IsKindOf(kt_cid_task));
    // One undo step must take back the whole creation, summary task included.
    undo.Undo();
    EXPECT_TRUE(created->IsDead());
    EXPECT_EQ(Projects().GetCount(), 1);
}

TEST_F(ProjectManagerTest, NameLivesInTheSummaryTask) {
    heard.Clear();
    project->SetName(L"Plan");
    EXPECT_EQ(project->GetName(), L"Plan");
    EXPECT_EQ(Root()->GetName(), L"Plan");
    EXPECT_EQ(heard.Count(keProjectUpdateName), 1);
    EXPECT_EQ(heard.Count(keTaskUpdateName), 1);

    // Renaming the summary task renames the project, without a project event.
    heard.Clear();
    Root()->SetName(L"Other");
    EXPECT_EQ(project->GetName(), L"Other");
    EXPECT_EQ(heard.Count(keProjectUpdateName), 0);
    // The summary task's name is what a new name is compared with.
    project->SetName(L"Other");
    EXPECT_EQ(heard.Count(keProjectUpdateName), 0);
    // "Plan" was the last name set through the project itself, so an event here shows that no
    // stale copy of it is compared.
    project->SetName(L"Plan");
    EXPECT_EQ(heard.Count(keProjectUpdateName), 1);
}

// The cases run in order on one project and build on each other: "finish again" and "author again"
// are silent only because the case before already set that value. The date tolerance lies between
// 5e-7 and 2e-6 of a day, about 0.04 and 0.17 seconds.
TEST_F(ProjectManagerTest, DatesMoveOnlyBeyondTheToleranceAndTextsOnAnyChange) {
    struct Case {
        const char* what;
        std::function<void()> set;
        CKTKernelEventEnum kind;
        int events;
    } cases[] = {
        {"start by 5e-7", [this] { project->SetStartDate(kMonday + 5e-7); },
         keProjectUpdateStartDate, 0},
        {"start by 2e-6", [this] { project->SetStartDate(kMonday + 2e-6); },
         keProjectUpdateStartDate, 1},
        {"finish", [this] { project->SetFinishDate(kMonday + 3); }, keProjectUpdateFinishDate, 1},
        {"finish again", [this] { project->SetFinishDate(kMonday + 3); }, keProjectUpdateFinishDate,
         0},
        {"author", [this] { project->SetAutor(L"Ann"); }, keProjectUpdateAutor, 1},
        {"author again", [this] { project->SetAutor(L"Ann"); }, keProjectUpdateAutor, 0},
        {"company", [this] { project->SetCompany(L"Acme"); }, keProjectUpdateCompany, 1},
        {"company in other case", [this] { project->SetCompany(L"ACME"); }, keProjectUpdateCompany,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.Clear();
        c.set();
        EXPECT_EQ(heard.Count(c.kind), c.events);
        // The total must match too, so a change may not raise events of another kind alongside its
        // own.
        EXPECT_EQ(static_cast<int>(heard.events.size()), c.events);
    }
    EXPECT_EQ(project->GetAutor(), L"Ann");
    EXPECT_EQ(project->GetCompany(), L"ACME");
    // The summary task keeps its own dates.
    EXPECT_EQ(Root()->GetStartDate(), kMonday);
}

TEST_F(ProjectManagerTest, DeletingByIndexIgnoresBadIndexesAndUndoRestoresThePlace) {
    CKTProject* second = Projects().CreateProject();
    CKTProject* third = Projects().CreateProject();
    std::map<std::string, CKTTask*> tasks = Build(Root(second), "A -A1");
    heard.Clear();
    // With three projects the valid indexes are 0 to 2, so -1 and 3 lie just outside either end.
    Projects().DeleteProjectAt(-1);
    Projects().DeleteProjectAt(3);
    Projects().DeleteProject(nullptr);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(Names(Projects().GetProjects()), "Project 1 Project 2 Project 3");
    EXPECT_EQ(Names(Projects().GetProjectsReverse()), "Project 3 Project 2 Project 1");

    Projects().DeleteProject(second);
    EXPECT_EQ(heard.Count(keProjectDel), 1);
    EXPECT_TRUE(second->IsDead());
    EXPECT_TRUE(second->GetOutline()->IsDead());
    EXPECT_TRUE(tasks["A1"]->IsDead());
    // The dead project answers 2, one past the two that remain, so an index alone does not tell
    // that a project is alive.
    EXPECT_EQ(second->GetIndex(), 2);
    EXPECT_EQ(third->GetIndex(), 1);
    // A second deletion must not add an undo step either, or the single undo below would not bring
    // the project back.
    Projects().DeleteProject(second);
    EXPECT_EQ(Projects().GetCount(), 2);

    undo.Undo();
    EXPECT_EQ(Names(Projects().GetProjects()), "Project 1 Project 2 Project 3");
    EXPECT_EQ(second->GetIndex(), 1);
    EXPECT_FALSE(tasks["A1"]->IsDead());
    EXPECT_EQ(Picture(second), "A@0#1 A1@1#2");

    // A walk stepped past the end stays done.
    IteratorT<IKTProject*> walk = Projects().GetProjects();
    for (int i = 0; i < 5; ++i) {
        ++walk;
    }
    EXPECT_TRUE(walk.IsDone());
}

TEST_F(ProjectManagerTest, DeletingAnInsertedProjectRemovesItWhereverItStands) {
    std::map<std::string, CKTTask*> tasks = Build(Root(), "T");
    CKTProject* other = Projects().CreateProject();
    other->SetName(L"Q");
    Build(Root(other), "Q1");
    tasks["T"]->InsertProject(0, other);
    ASSERT_TRUE(tasks["T"]->IsPhase());

    Projects().DeleteProject(other);
    EXPECT_EQ(Picture(), "T@0#1");
    EXPECT_FALSE(tasks["T"]->IsPhase());
    // The task is a plain one-day task again: 08:00 to 17:00 is nine hours, of which 480 minutes
    // are working time.
    EXPECT_EQ(Schedule(tasks["T"]), "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min");
    undo.Undo();
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q1@2#3");
}
