// The task context menu's "Sent EMail To Assigned Resources", on a real X server (Xvfb)
// through the SDL back end, as a user reaches it: a right click on a task whose resource has
// an e-mail address opens the menu, the entry is there and enabled, and choosing it hands the
// address to the desktop's mail program (stand-ins for xdg-mime and xdg-open on the PATH).

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

// The Name cell of the first task (the grid's second row), from the main window's corner.
constexpr int kNameX = 120;
constexpr int kFirstTaskY = 220;

void WriteScript(const std::filesystem::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(TaskMenuMailDisplayTest, TheTaskMenuMailsTheAssignedResources) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-taskmail");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path bin = programFolder.Path() / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path opened = programFolder.Path() / "opened.txt";
    WriteScript(bin / "xdg-mime", "echo mailer.desktop");
    WriteScript(bin / "xdg-open", "printf '%s' \"$1\" > " + opened.string() + ".part && mv " +
                                      opened.string() + ".part " + opened.string());
    const std::filesystem::path plan = programFolder.Path() / "Crew.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetName(L"Crew");
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, 0);
        task->SetName(L"Move crates");
        IKTResource* alex = kernel.GetResourceManager()->CreateResource(true);
        alex->SetName(L"Alex Mover");
        alex->SetEMail(L"alex@example.org");
        kernel.GetAssignmentManager()->Assign(alex, task, 100.0);
    }));
    std::vector<std::string> environment = programFolder.Environment(session.Display());
    const char* path = std::getenv("PATH");
    environment.push_back("PATH=" + bin.string() + ":" + (path != nullptr ? path : "/usr/bin"));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, environment, false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    ASSERT_TRUE(session.Shows(pid, "Gantt Chart - \"Crew\""));
    ASSERT_TRUE(session.Click(pid, kNameX, kFirstTaskY));
    ASSERT_TRUE(session.Click(pid, kNameX, kFirstTaskY, 3));
    session.Screenshot("task-menu");
    // From the bottom: Unlink Tasks, Link Tasks, then the mail entry, above the separator.
    ASSERT_TRUE(session.Keys(pid, {"Up", "Up", "Up"}));
    session.Screenshot("task-menu-mail");
    ASSERT_TRUE(session.Keys(pid, {"Return"}));

    const Clock::time_point until = session.Deadline();
    while (!std::filesystem::exists(opened) && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Read(opened), "mailto:Alex%20Mover%3Calex@example.org%3E");

    kill(pid, SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    programFolder.Remove();
}

} // namespace
