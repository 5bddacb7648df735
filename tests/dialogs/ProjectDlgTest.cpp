// The project dialog as its user works it: a new project, edits, Cancel, typed dates, and a
// target that an undo removed.

#include "DialogFixture.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTProjectDlgController.h"

#include "kernel/DateTimeParts.h"

#include "platform/user/DialogTypes.h"

#include <cmath>

namespace {

// The scripts find the dialog by this caption, which is the same for a new project and for an
// existing one.
constexpr wchar_t kCaption[] = L"Change Project Properties";

class ProjectDlgTest : public DialogTest {
protected:
    CKTProjectDlgController* Controller() {
        return factory.Get<CKTProjectDlgController>(dckProject);
    }
};

TEST_F(ProjectDlgTest, AnEmptyNameIsRefusedAndANameOfBlanksMakesTheProjectInOneStep) {
    const int before = Version();
    const int projects = ProjectCount();
    // The answer is queued up front because the message box appears while ShowForNew is still
    // running its modal loop.
    scripts.AnswerMessageBoxes({IDOK});
    bool stayedOpen = false;
    scripts.OnDialog(kCaption, [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_NAME), L"");
        dialog.Press(IDOK);
        // Read right after the first OK: the window still existing shows that the empty name was
        // refused without closing the dialog.
        stayedOpen = IsWindow(dialog.Dialog()) != FALSE;
        // Three blanks count as a name: they are accepted and stored untrimmed.
        dialog.SetText(IDC_NAME, L"   ");
        dialog.SetText(IDC_AUTHOR, L"Ann");
        dialog.Press(IDOK);
    });
    Controller()->ShowForNew();
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Empty Project Name");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(ProjectCount(), projects + 1);
    IKTProject* made = Controller()->GetTargetProject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), L"   ");
    EXPECT_EQ(made->GetAutor(), L"Ann");
    // Creating the project, naming it and setting its author must together add one version, so a
    // single undo takes all of it back.
    EXPECT_EQ(Version(), before + 1);
}

TEST_F(ProjectDlgTest, EditsAreOneStepAndOkWithoutEditsOrCancelChangeNothing) {
    IKTProject* project = AddProject(L"Alpha");
    const int start = Version();
    struct Case {
        const wchar_t* name;
        const wchar_t* company;
        int button;
        int steps;
    } cases[] = {
        {nullptr, nullptr, IDOK, 0},
        {L"Beta", L"Acme", IDCANCEL, 0},
        {L"Beta", L"Acme", IDOK, 1},
    };
    // The cases share one project and run in order. The first two leave it as Alpha, so the name
    // check at the top of each script holds, and only the third, with OK after edits, adds a step.
    for (const Case& c : cases) {
        const int before = Version();
        scripts.OnDialog(kCaption, [&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(IDC_NAME), project->GetName());
            if (c.name != nullptr) {
                dialog.SetText(IDC_NAME, c.name);
                dialog.SetText(IDC_COMPANY, c.company);
            }
            dialog.Press(c.button);
        });
        Controller()->SetTargetProject(project);
        Controller()->ShowForEdit();
        EXPECT_EQ(Version(), before + c.steps) << c.button;
    }
    EXPECT_EQ(project->GetName(), L"Beta");
    EXPECT_EQ(project->GetCompany(), L"Acme");
    Undo()->Undo();
    EXPECT_EQ(project->GetName(), L"Alpha") << "one undo restores both fields";
    EXPECT_EQ(project->GetCompany(), L"");
    EXPECT_EQ(Version(), start);
}

TEST_F(ProjectDlgTest, ATypedDateIsTakenOnlyWithinThePickersYears) {
    IKTProject* project = AddProject(L"Alpha");
    const double start = project->GetStartDate();
    // The first text has a five-digit year, the second a month 13 and a day 45; only the third is
    // a date the picker can take. All three go to the same project, so the start read at the end
    // must be 15 March 2025.
    for (const wchar_t* typed : {L"1/1/10000", L"13/45/2024", L"3/15/2025"}) {
        scripts.OnDialog(kCaption, [&](DialogDriver& dialog) {
            SetFocus(dialog.Item(IDC_START_DATE));
            // F2 opens the picker's text for typing, and Deliver lets that happen before the
            // characters come. Return then hands the text to the picker ahead of OK.
            harness.Key(VK_F2);
            dialog.Deliver();
            harness.TypeText(typed);
            harness.Key(VK_RETURN);
            dialog.Deliver();
            dialog.Press(IDOK);
        });
        Controller()->SetTargetProject(project);
        Controller()->ShowForEdit();
    }
    DateTimeParts parts;
    parts.FromOleDate(project->GetStartDate());
    EXPECT_EQ(parts.year, 2025);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 15);
    EXPECT_NE(project->GetStartDate(), start);
}

// A project without tasks shows its root task's own dates on its row: a start typed for it
// moves that task's start too, in the same step; a project with tasks keeps its root task's.
TEST_F(ProjectDlgTest, AProjectWithoutTasksStartsItsOwnRowOnTheTypedStart) {
    IKTProject* empty = AddProject(L"Empty");
    IKTProject* planned = AddProject(L"Planned");
    AddTask(Root(planned), L"A");
    // Read after the task was added, so it is the root's start as it stood just before the dialog.
    const double kept = Root(planned)->GetStartDate();
    for (IKTProject* project : {empty, planned}) {
        const int before = Version();
        scripts.OnDialog(kCaption, [&](DialogDriver& dialog) {
            SetFocus(dialog.Item(IDC_START_DATE));
            harness.Key(VK_F2);
            dialog.Deliver();
            harness.TypeText(L"3/17/2025");
            harness.Key(VK_RETURN);
            dialog.Deliver();
            dialog.Press(IDOK);
        });
        Controller()->SetTargetProject(project);
        Controller()->ShowForEdit();
        EXPECT_EQ(Version(), before + 1);
    }
    // Were the typed day equal to the old start, the check that the planned root kept its start
    // would prove nothing.
    ASSERT_NE(empty->GetStartDate(), kept);
    EXPECT_EQ(Root(empty)->GetStartDate(), empty->GetStartDate());
    // The whole part of an OLE date is the day and the fraction the time, so floor compares the
    // days when the design start carries an hour.
    EXPECT_EQ(std::floor(Root(empty)->GetDesignStartDate()), empty->GetStartDate());
    EXPECT_EQ(Root(planned)->GetStartDate(), kept);
}

TEST_F(ProjectDlgTest, AProjectThatAnUndoRemovedCannotBeEdited) {
    IKTProject* project = AddProject(L"Alpha");
    // AddProject was the last step, so this undo takes the project out of the kernel while the
    // test still holds its pointer; the controller has to notice that the target is gone.
    Undo()->Undo();
    bool opened = false;
    scripts.OnDialog(kCaption, [&](DialogDriver& dialog) {
        opened = true;
        // Should the dialog open after all, Cancel ends its modal loop, so the test fails at the
        // check instead of hanging.
        dialog.Press(IDCANCEL);
    });
    Controller()->SetTargetProject(project);
    Controller()->ShowForEdit();
    EXPECT_FALSE(opened);
}

} // namespace
