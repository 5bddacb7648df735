// File > Export > "MS Project XML..." on a real X server (Xvfb) through the SDL back end, as a
// user works it: the path dialog, then the options dialog, where one of the workspace's two
// projects is chosen; the file holds that project alone.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTTaskManager.h"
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
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    session.Screenshot("export-opened");
    // File, Export, "MS Project XML...".
    ASSERT_TRUE(session.Keys(pid, {"alt+f"}));
    ASSERT_TRUE(session.Click(pid, 70, 173));
    session.Screenshot("export-submenu");
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "260", "174"}, pid));
    ASSERT_TRUE(session.Click(pid, 285, 193));
    ASSERT_TRUE(session.Shows(pid, "^Export to MSXML$"));
    session.Screenshot("export-path");
    const std::filesystem::path exported = programFolder.Path() / "Beta.xml";
    ASSERT_TRUE(session.Keys(pid, {"ctrl+a"}));
    ASSERT_TRUE(session.Type(pid, exported.string()));
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    // The options: the named project, Beta from the list.
    ASSERT_TRUE(session.Shows(pid, "^Export to XML$"));
    session.Screenshot("export-options");
    ASSERT_TRUE(session.Click(pid, 364, 359));
    ASSERT_TRUE(session.Click(pid, 470, 385));
    session.Screenshot("export-project-list");
    ASSERT_TRUE(session.Click(pid, 390, 416));
    session.Screenshot("export-beta-chosen");
    ASSERT_TRUE(session.Click(pid, 628, 338));
    session.Screenshot("export-written");
    const std::string written = Read(exported);
    EXPECT_NE(written.find("Beta work"), std::string::npos) << written;
    EXPECT_EQ(written.find("Alpha"), std::string::npos) << "only the chosen project";

    // Asked to end, the program ends at once: the workspace, only opened and exported, is not
    // modified, so nothing asks to save it.
    kill(pid, SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    programFolder.Remove();
}

} // namespace
