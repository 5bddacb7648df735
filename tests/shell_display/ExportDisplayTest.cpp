// File > Export > "MS Project XML..." on a real X server (Xvfb) through the SDL back end, as a
// user works it: the path dialog, then the options dialog, where one of the workspace's two
// projects is chosen; the file holds that project alone.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ExportDisplayTest, MSProjectXmlOfTheChosenProjectHoldsThatProjectAlone) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-export");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "TwoProjects.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetName(L"Alpha");
        kernel.GetTaskManager()->InsertChild(&root, 0)->SetName(L"Alpha work");
        auto* beta = static_cast<CKTProject*>(kernel.GetProjectManager()->CreateProject());
        beta->SetName(L"Beta");
        kernel.GetTaskManager()->InsertChild(beta->GetRootTask(), 0)->SetName(L"Beta work");
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    ASSERT_EQ(session.Run({"xdotool", "sleep", "2"}), 0);
    session.Screenshot("export-opened");
    // File, Export, "MS Project XML...".
    ASSERT_EQ(session.Run({"xdotool", "key", "alt+f", "sleep", "1", "mousemove", "--sync", "70",
                           "173", "click", "1", "sleep", "1"}),
              0);
    session.Screenshot("export-submenu");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "260", "174", "mousemove", "--sync",
                           "285", "193", "click", "1"}),
              0);
    ASSERT_TRUE(session.WaitForWindow("^Export to MSXML$", session.Deadline()));
    ASSERT_EQ(session.Run({"xdotool", "sleep", "1"}), 0);
    session.Screenshot("export-path");
    const std::filesystem::path exported = programFolder.Path() / "Beta.xml";
    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+a", "type", "--delay", "30", exported.string()}),
              0);
    ASSERT_EQ(session.Run({"xdotool", "key", "Return"}), 0);
    // The options: the named project, Beta from the list.
    ASSERT_TRUE(session.WaitForWindow("^Export to XML$", session.Deadline()));
    ASSERT_EQ(session.Run({"xdotool", "sleep", "1"}), 0);
    session.Screenshot("export-options");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "364", "359", "click", "1", "sleep",
                           "0.5", "mousemove", "--sync", "470", "385", "click", "1", "sleep", "1"}),
              0);
    session.Screenshot("export-project-list");
    ASSERT_EQ(
        session.Run({"xdotool", "mousemove", "--sync", "390", "416", "click", "1", "sleep", "0.5"}),
        0);
    session.Screenshot("export-beta-chosen");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "628", "338", "click", "1"}), 0);
    std::string written = Read(exported);
    while (written.find("</Project>") == std::string::npos && Clock::now() < session.Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        written = Read(exported);
    }
    ASSERT_EQ(session.Run({"xdotool", "sleep", "0.5"}), 0);
    session.Screenshot("export-written");
    EXPECT_NE(written.find("Beta work"), std::string::npos) << written;
    EXPECT_EQ(written.find("Alpha"), std::string::npos) << "only the chosen project";

    // Asked to end, the program ends: the workspace, only exported, is not modified. Should it
    // ask all the same, not saving ends it.
    kill(program.Pid(), SIGTERM);
    std::optional<int> code;
    for (int attempt = 0; attempt < 3 && !code; ++attempt) {
        ASSERT_EQ(session.Run({"xdotool", "sleep", "1", "key", "n"}), 0);
        code = program.Wait(attempt < 2 ? Clock::now() + std::chrono::seconds(10)
                                        : session.Deadline());
    }
    EXPECT_EQ(code.value_or(-1), 0);
    programFolder.Remove();
}

} // namespace
