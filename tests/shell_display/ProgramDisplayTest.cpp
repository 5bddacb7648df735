// The program on a real X server (Xvfb) through the SDL back end, driven by xdotool: a new
// workspace from the start-up dialog, saved with Ctrl+S under a typed name, a second start
// that hands its file to the first, both files in the recent-file list after the end, and the
// second file printed to a PDF by `pellmark --print` on the same display.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "app/KTDocumentCore.h"
#include "platform/base/TextEncoding.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

TEST(ProgramDisplayTest, ANewWorkspaceIsSavedAndASecondStartOpensItsFileInTheFirst) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-display");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    CKTDocumentCore fixture;
    fixture.OnNewDocument();
    ASSERT_TRUE(fixture.OnSaveDocument((folder / "Second.pmk").wstring()));
    const std::vector<std::string> environment = programFolder.Environment(session.Display());

    ChildProcess first({PELLMARK_PROGRAM}, environment, false);
    ASSERT_TRUE(first.Started());
    const pid_t pid = first.Pid();
    // The start-up dialog has the focus on its first button: New; the new workspace's project
    // dialog then takes its proposed values with OK.
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    session.Screenshot("pellmark-startup");
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    ASSERT_TRUE(session.Shows(pid, "^Change Project Properties$"));
    ASSERT_TRUE(session.Keys(pid, {"Return", "ctrl+s"}));
    ASSERT_TRUE(session.Shows(pid, "^Save$"));
    const std::string typed = (folder / "Typed").string();
    ASSERT_TRUE(session.Type(pid, typed));
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    session.Screenshot("pellmark-saved");
    EXPECT_TRUE(std::filesystem::exists(typed + ".pmk"));

    ChildProcess second({PELLMARK_PROGRAM, (folder / "Second.pmk").string()}, environment, false);
    EXPECT_EQ(second.Wait(session.Deadline()).value_or(-1), 0) << "handed over";
    ASSERT_TRUE(session.Shows(pid, "Second"));
    session.Screenshot("pellmark-handed-over");
    // Asked to end by the session, the program ends cleanly at once: the workspace the
    // hand-over opened is not modified by being opened, so nothing asks to save it.
    kill(pid, SIGTERM);
    EXPECT_EQ(first.Wait(session.Deadline()).value_or(-1), 0);

    const std::string registry = ReadRegistry(folder / "config" / "registry.reg");
    const std::size_t list = registry.find("Recent File List]");
    ASSERT_NE(list, std::string::npos) << registry;
    const std::string recent = registry.substr(list, registry.find("\n[", list) - list);
    EXPECT_NE(recent.find(typed + ".pmk"), std::string::npos) << recent;
    EXPECT_NE(recent.find((folder / "Second.pmk").string()), std::string::npos) << recent;

    // Printing from the command line writes the PDF beside the home folder's name and ends.
    std::filesystem::create_directories(folder / "home");
    std::vector<std::string> printing = environment;
    printing.push_back("HOME=" + (folder / "home").string());
    ChildProcess print({PELLMARK_PROGRAM, "--print", (folder / "Second.pmk").string()}, printing,
                       false);
    EXPECT_EQ(print.Wait(session.Deadline()).value_or(-1), 0);
    const std::filesystem::path pdf = folder / "home" / "Second.pmk.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(session.Run({"pdfinfo", pdf.string()}), 0) << "a PDF pdfinfo reads";
    programFolder.Remove();
}

} // namespace
