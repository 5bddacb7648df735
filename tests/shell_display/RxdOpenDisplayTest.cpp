// File > Open on a ".rxd" project file, on a real X server (Xvfb) through the SDL back end, as
// a user works it: the open dialog offers the format, the typed path opens, and the file's
// project shows in its Gantt view.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "tests/display/DisplaySession.h"
#include "tests/exchange/RxdFileGenerator.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

TEST(RxdOpenDisplayTest, FileOpenShowsTheProjectOfAnRxdFile) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-rxd");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "Start.pmk";
    ASSERT_TRUE(SavePlan(
        plan, [](CKTKernel&, IKTProject& project, CKTTask&) { project.SetName(L"Start"); }));
    // The project takes the name of its summary task, the file's root task.
    rxdgen::GenFile content = rxdgen::Plan(6);
    content.root.name = "Harbour Wall";
    const std::filesystem::path rxd = programFolder.Path() / "harbour.rxd";
    {
        const rxdgen::Bytes bytes = rxdgen::Generate(content);
        std::ofstream(rxd, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    ASSERT_TRUE(session.Shows(pid, "Gantt Chart - \"Start\""));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+o"}));
    ASSERT_TRUE(session.Shows(pid, "^Open$"));
    session.Screenshot("rxd-open-dialog");
    ASSERT_TRUE(session.Type(pid, rxd.string()));
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    // The file's project, not "Error while try reading file".
    ASSERT_TRUE(session.Shows(pid, "Gantt Chart - \"Harbour Wall\""));
    session.Screenshot("rxd-opened");

    // The imported workspace is modified, so ending asks to save it; No ends the program,
    // which has then gone before it could answer a sync.
    kill(pid, SIGTERM);
    ASSERT_TRUE(session.Shows(pid, "^Pellmark$"));
    EXPECT_EQ(session.Run({"xdotool", "key", "n"}), 0);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    programFolder.Remove();
}

} // namespace
