// The task sheet's controller on a real kernel: what it loads (candidates across outlines,
// assignments, links) and what one apply writes.

#include "DialogFixture.h"

#include "dialogs/KTTaskDlgController.h"

#include "app/KTFormatManager.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

#include "platform/user/DialogTypes.h"

#include <cmath>

namespace {

class TaskDlgControllerTest : public DialogTest {
protected:
    // The outline is a, b and c under the root, b1 and b2 under b, and b2a under b2. That makes
    // seven undo steps, one for the project and one for each task, and the tests that undo by
    // count depend on this order.
    TaskDlgControllerTest() {
        project = AddProject(L"P1");
        a = AddTask(Root(project), L"\U0001F600");
        b = AddTask(Root(project), L"B");
        b1 = AddTask(b, L"B1");
        b2 = AddTask(b, L"B2");
        b2a = AddTask(b2, L"B2a");
        c = AddTask(Root(project), L"\uFFFD");
    }
    CKTTaskDlgController* Controller() {
        return factory.Get<CKTTaskDlgController>(dckTaskInformation);
    }
    CKTTaskDlgDataObject* Data() {
        // The cast relies on the factory's task controller having made this type of data object.
        return static_cast<CKTTaskDlgDataObject*>(Controller()->GetDataObject());
    }
    std::vector<std::wstring> Candidates() {
        std::vector<std::wstring> names;
        for (const auto& task : Data()->GetTasks())
            names.push_back(task->GetName());
        return names;
    }

    IKTProject* project;
    IKTTask *a, *b, *b1, *b2, *b2a, *c;
};

TEST_F(TaskDlgControllerTest, CandidatesLeaveOutTheTaskItsAncestorsAndDescendantsOncePerTask) {
    IKTProject* other = AddProject(L"P2");
    AddTask(Root(other), L"D");
    Kernel()->BeginUpdate();
    // P1 now hangs inside P2's outline, so its tasks can be reached through both projects, while
    // the list may offer each of them once.
    Root(other)->InsertProject(1, project);
    Kernel()->EndUpdate();

    // For b2 the list leaves out b2 itself, its ancestor b and its descendant b2a, so B1, D and
    // the tasks a and c remain.
    Controller()->SetTargetTask(b2);
    // UTF-16 order: a character beyond the basic plane (a surrogate pair) before U+FFFD.
    EXPECT_EQ(Candidates(), (std::vector<std::wstring>{L"B1", L"D", L"\U0001F600", L"\uFFFD"}));
    // The index is the position in the sorted list, where c comes last of four; b is an ancestor
    // and therefore not found.
    EXPECT_EQ(Data()->FindTaskIndex(static_cast<int>(c->GetId())), 3);
    EXPECT_EQ(Data()->FindTaskIndex(static_cast<int>(b->GetId())), -1);
}

TEST_F(TaskDlgControllerTest, OkWithoutEditsWritesNothingAndEditsAreOneStep) {
    Controller()->SetTargetTask(b1);
    const int before = Version();
    // Applying straight after loading must add no version, so a value that did not survive the
    // round trip exactly would show up here as an extra step.
    Controller()->ApplyToKernel();
    EXPECT_EQ(Version(), before) << "the loaded values written back change nothing";

    Data()->SetName(L"Renamed");
    Data()->SetDuration(3.0);
    Data()->SetBaseCost(250.0);
    Controller()->ApplyToKernel();
    EXPECT_EQ(Version(), before + 1);
    EXPECT_EQ(b1->GetName(), L"Renamed");
    EXPECT_DOUBLE_EQ(b1->GetDurationInUnit(), 3.0);
    // One undo has to bring back the name and the cost together, because all three edits were
    // applied in one step.
    Undo()->Undo();
    EXPECT_EQ(b1->GetName(), L"B1");
    EXPECT_DOUBLE_EQ(b1->GetBaseCost(), 0.0);
}

TEST_F(TaskDlgControllerTest, AVanishedTaskComesBackOnlyUnderAParentStillThere) {
    // A second sheet kept on b2a, which the first apply frees for good (its redo goes).
    CKTTaskDlgController other(Kernel(), Undo(), document.GetFormatManager());
    other.SetTargetTask(b2a);
    Controller()->SetTargetTask(b1);
    Data()->SetName(L"Again");
    // The last four fixture steps were b1, b2, b2a and c, so four undos remove them in reverse and
    // leave b without children.
    for (int step = 0; step < 4; ++step)
        Undo()->Undo();
    ASSERT_EQ(b->GetChildCount(), 0) << "b1, b2, b2a and c undone; b stays";
    // The target b1 is gone but its parent b is there, so the task is made again under b with the
    // edited name. This new step drops the redo history, and with it the undone b2a.
    Controller()->ApplyToKernel();
    ASSERT_EQ(b->GetChildCount(), 1);
    EXPECT_EQ(b->GetChild(0)->GetName(), L"Again");

    const int version = Version();
    // For this controller both b2a and its parent b2 are gone, so there is no place to put the
    // task back, and even the version must stay the same.
    other.ApplyToKernel();
    EXPECT_EQ(Version(), version) << "neither b2a nor its parent is there: nothing applied";

    Controller()->SetTargetTask(b->GetChild(0));
    // Undoing everything also removes the parent b, unlike the four undos above, so this apply has
    // nowhere to recreate the task. The version is read afterwards, as the undos have moved it.
    while (Undo()->CanUndo())
        Undo()->Undo();
    const int undone = Version();
    Controller()->ApplyToKernel();
    EXPECT_EQ(Version(), undone) << "the parent was undone too";
}

TEST_F(TaskDlgControllerTest, APhaseTakesNeitherDatesNorDurationNorProgress) {
    Controller()->SetTargetTask(b);
    // b has children and so counts as a phase, whose duration, dates and progress the apply must
    // not take from the data object.
    ASSERT_TRUE(Data()->IsPhase());
    const double duration = b->GetDesignDuration();
    const double start = b->GetDesignStartDate();
    Data()->SetName(L"Phase");
    Data()->SetNote(L"note");
    Data()->SetBaseCost(10.0);
    // These three values are put into the data object directly, so it is the apply that has to
    // leave them out, not disabled controls.
    Data()->SetDuration(40.0);
    Data()->SetStart(start + 30.0);
    Data()->SetComplete(0.5);
    Controller()->ApplyToKernel();
    EXPECT_EQ(b->GetName(), L"Phase");
    EXPECT_EQ(b->GetNote(), L"note");
    EXPECT_DOUBLE_EQ(b->GetDesignDuration(), duration);
    EXPECT_DOUBLE_EQ(b->GetDesignStartDate(), start);
    EXPECT_DOUBLE_EQ(b->GetComplete(), 0.0);
}

TEST_F(TaskDlgControllerTest, AssignAndUnassignThroughTheResourceRows) {
    Kernel()->BeginUpdate();
    IKTResource* ann = Kernel()->GetResourceManager()->CreateResource(false);
    ann->SetName(L"Ann");
    IKTResource* bob = Kernel()->GetResourceManager()->CreateResource(false);
    bob->SetName(L"Bob");
    Kernel()->EndUpdate();
    Controller()->SetTargetTask(b1);
    // There is a row for each resource whether it is assigned or not, in order of creation here,
    // so index 1 is Bob.
    ASSERT_EQ(Data()->GetAssignments().size(), 2u);
    Data()->GetAssignments()[1]->SetAssigned(true);
    Data()->GetAssignments()[1]->SetUnits(50.0);
    Controller()->ApplyToKernel();
    auto assignments = Kernel()->GetAssignmentManager()->GetAssignmentsByTask(b1);
    ASSERT_FALSE(assignments.IsDone());
    EXPECT_EQ(assignments.GetCurrent()->GetResource(), bob);
    EXPECT_DOUBLE_EQ(assignments.GetCurrent()->GetUse(), 50.0);

    // Setting the target again reloads the rows from the kernel, which shows that the assignment
    // was stored and not just kept in the data object.
    Controller()->SetTargetTask(b1);
    EXPECT_TRUE(Data()->GetAssignments()[1]->IsAssigned());
    // The row itself stays in the list; clearing its flag is what makes the apply delete the
    // assignment.
    Data()->GetAssignments()[1]->SetAssigned(false);
    Controller()->ApplyToKernel();
    EXPECT_TRUE(Kernel()->GetAssignmentManager()->GetAssignmentsByTask(b1).IsDone());
}

TEST_F(TaskDlgControllerTest, LinksAreMatchedByIdAndANewLagKeepsItsUnit) {
    ASSERT_EQ(Link(a, b1, FinishToStart), NoError);
    ASSERT_EQ(Link(a, b1, StartToStart), NoError);
    ASSERT_EQ(Link(c, b1, FinishToStart), NoError);
    Controller()->SetTargetTask(b1);
    ASSERT_EQ(Data()->GetLinks().size(), 3u);
    // The rows follow the order of the links: 0 is a finish to start, 1 is a start to start, 2 is
    // c. The first two share both tasks, so the id is needed to see that the right one was changed
    // in place.
    const int kept = Data()->GetLinks()[1]->GetLinkId();
    Data()->GetLinks()[1]->SetLag(3.0);
    Data()->RemoveLinkAt(2);
    Data()->AddLink(static_cast<int>(b2a->GetId()), FinishToStart, 2.0, kduWeek, -1);
    const int before = Version();
    Controller()->ApplyToKernel();
    EXPECT_EQ(Version(), before + 1);
    EXPECT_TRUE(Controller()->GetErrorTexts().empty());
    // Three links were loaded, one is removed and one added, so three remain, all written in a
    // single step.
    EXPECT_EQ(LinksTo(b1), 3);
    IKTLink* lagged = Kernel()->GetLinkManager()->FindLink(a, b1, StartToStart);
    ASSERT_NE(lagged, nullptr);
    EXPECT_EQ(lagged->GetId(), kept) << "changed in place";
    EXPECT_DOUBLE_EQ(lagged->GetLagInUnit(), 3.0);
    EXPECT_NE(Kernel()->GetLinkManager()->FindLink(a, b1, FinishToStart), nullptr);
    EXPECT_EQ(Kernel()->GetLinkManager()->FindLink(c, b1, FinishToStart), nullptr);
    IKTLink* made = Kernel()->GetLinkManager()->FindLink(b2a, b1, FinishToStart);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetLagUnit(), kduWeek);
    EXPECT_DOUBLE_EQ(made->GetLagInUnit(), 2.0) << "two weeks, not two days";
    // The internal lag must equal the calendar's own conversion of two weeks, so the unit has to
    // be used in the calculation and not just stored beside the number.
    EXPECT_DOUBLE_EQ(made->GetLag(),
                     Kernel()->GetCalendarManager()->DurationFromUnit(2.0, kduWeek));
}

TEST_F(TaskDlgControllerTest, ARefusedChangeKeepsTheLinkAndShowsOneBox) {
    ASSERT_EQ(Link(c, b1, FinishToStart), NoError);
    // With b1 already leading to a, making a the predecessor of b1 closes the loop a, b1, a, so
    // the kernel must refuse the change.
    ASSERT_EQ(Link(b1, a, FinishToStart), NoError);
    Kernel()->BeginUpdate();
    // The message quotes the task names, so both get plain ones for the text compared below.
    a->SetName(L"A");
    b1->SetName(L"B");
    Kernel()->EndUpdate();
    Controller()->SetTargetTask(b1);
    // Only links that end at b1 are listed; the one from b1 to a is not among them.
    ASSERT_EQ(Data()->GetLinks().size(), 1u);
    Data()->GetLinks()[0]->SetPredecessorId(static_cast<int>(a->GetId()));
    Data()->GetLinks()[0]->SetType(StartToStart);
    scripts.AnswerMessageBoxes({IDOK});
    Controller()->ApplyToKernel();
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text,
              L"Error link Update operation.\nInfo:\n\tTask From: A\n\tTask To: B\n\tLink Type: "
              L"Start to Start\nError: Cycle link");
    // A refused change must not cost the old link: the one from c stays and is still the only link
    // to b1.
    EXPECT_NE(Kernel()->GetLinkManager()->FindLink(c, b1, FinishToStart), nullptr);
    EXPECT_EQ(LinksTo(b1), 1);
}

} // namespace
