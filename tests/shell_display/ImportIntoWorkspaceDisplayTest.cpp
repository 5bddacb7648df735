// Workspace > "Import MSProject XML to workspace..." on a real X server (Xvfb) through the SDL
// back end, as a user works it, on a workspace that already has the file's resource: the
// file's project joins the workspace, and the saved workspace holds that resource once, with
// the file's assignment added to its own. The workspace's weeks have a working Saturday, the
// file's calendar has none: the saved workspace calendar still works on Saturdays.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

// The Workspace menu on the menu bar and its last entry, the import.
constexpr int kWorkspaceMenuX = 161;
constexpr int kMenuBarY = 28;
constexpr int kImportX = 245;
constexpr int kImportY = 189;

TEST(ImportIntoWorkspaceDisplayTest, TheFilesResourceThatTheWorkspaceHoldsIsNotAddedAgain) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-import-into");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "Crew.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetName(L"Crew");
        kernel.GetCalendarManager()->GetDefaultCalendar()->SetWorkingDay(6, true);
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, 0);
        task->SetName(L"Move crates");
        IKTResource* alex = kernel.GetResourceManager()->CreateResource(true);
        alex->SetName(L"Alex Mover");
        alex->SetType(krtWorker);
        kernel.GetAssignmentManager()->Assign(alex, task, 100.0);
    }));
    const std::filesystem::path file = programFolder.Path() / "harbour.xml";
    std::ofstream(file) << R"(<?xml version="1.0"?>
<Project xmlns="http://schemas.microsoft.com/project"><Name>harbour.xml</Name><Title>Harbour</Title>
<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>
<IsBaseCalendar>1</IsBaseCalendar><WeekDays><WeekDay><DayType>7</DayType><DayWorking>0</DayWorking>
</WeekDay></WeekDays></Calendar></Calendars>
<Tasks><Task><UID>1</UID><Name>Carry stones</Name><OutlineLevel>1</OutlineLevel></Task></Tasks>
<Resources><Resource><UID>1</UID><Name>Alex Mover</Name><Type>1</Type></Resource></Resources>
<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID>
<Units>1</Units></Assignment></Assignments></Project>)";

    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    ASSERT_TRUE(session.Shows(pid, "Gantt Chart - \"Crew\""));
    ASSERT_TRUE(session.Click(pid, kWorkspaceMenuX, kMenuBarY));
    session.Screenshot("import-into-menu");
    ASSERT_TRUE(session.Click(pid, kImportX, kImportY));
    ASSERT_TRUE(session.Shows(pid, "^Select file for import$"));
    ASSERT_TRUE(session.Type(pid, file.string()));
    // The import runs inside the key's handling, which the sync waits for.
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    session.Screenshot("import-into-done");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+s"}));

    // Saved in place: the program's answer is the file on disk, read once it ends.
    kill(pid, SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0) << "saved, so nothing is asked";
    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    CKTKernel& kernel = *saved.GetKernel();
    EXPECT_EQ(kernel.GetProjectManager()->GetCount(), 2);
    std::vector<IKTResource*> resources;
    for (auto it = kernel.GetResourceManager()->GetResources(); !it.IsDone(); it.Next())
        resources.push_back(it.GetCurrent());
    ASSERT_EQ(resources.size(), 1u) << "one Alex Mover";
    int assignments = 0;
    for (auto it = kernel.GetAssignmentManager()->GetAssignmentsByResource(resources.front());
         !it.IsDone(); it.Next())
        ++assignments;
    EXPECT_EQ(assignments, 2) << "his own task and the file's";
    EXPECT_TRUE(kernel.GetCalendarManager()->GetDefaultCalendar()->IsWorkingDay(6))
        << "Saturday still works";
    programFolder.Remove();
}

} // namespace
