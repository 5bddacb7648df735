// Workspace Properties on a real X server (Xvfb) through the SDL back end, as a user tries it
// with xdotool: a saved workspace (in a folder with a dot in its name) opened, its properties
// shown and cancelled, then File > Exit ends the program at once. Nothing asks to save a
// workspace nobody changed. Each step waits until the program has handled the keys.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

TEST(WorkspacePropertiesDisplayTest, CancelLeavesTheWorkspaceUnmodifiedSoExitAsksNothing) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder folder("pellmark-properties");
    ASSERT_TRUE(folder.Made());
    const std::filesystem::path plan = folder.Path() / "Plans.2027" / "plan.pmk";
    std::filesystem::create_directories(plan.parent_path());
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
        kernel.GetTaskManager()->InsertChild(&root, 0)->SetName(L"Survey");
    }));

    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, folder.Environment(session.Display()),
                         false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    // The main window captioned with the workspace's name, its folder's dot no part of it.
    ASSERT_TRUE(session.Shows(pid, "^Pellmark - \\[plan - Gantt Chart"));
    session.Screenshot("properties-opened");

    ASSERT_TRUE(session.Keys(pid, {"ctrl+shift+w"}));
    ASSERT_TRUE(session.Shows(pid, "^Workspace properties$"));
    session.Screenshot("properties-shown");
    ASSERT_TRUE(session.Keys(pid, {"Escape"}));
    EXPECT_TRUE(session.ShowsNoWindow("^Workspace properties$")) << "the sheet stayed";
    session.Screenshot("properties-cancelled");

    // File > Exit: a question to save would keep the program running.
    ASSERT_TRUE(session.Keys(pid, {"alt+f"}));
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_EQ(session.Run({"xdotool", "key", "x"}), 0);
    std::optional<int> status = program.Wait(Clock::now() + std::chrono::seconds(20));
    if (!status) {
        session.Screenshot("properties-exit-asked");
        status = program.Wait(session.Deadline());
    }
    EXPECT_EQ(status.value_or(-1), 0);
    folder.Remove();
}

} // namespace
