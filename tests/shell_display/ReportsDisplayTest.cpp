// The reports on a real X server (Xvfb) through the SDL back end, driven by xdotool: Ctrl+E,
// "All tasks", Generate, Next, Finish writes the report into the user's data folder and hands
// its path once to the desktop's opener (a recording xdg-open first on PATH).

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

TEST(ReportsDisplayTest, FinishingTheAllTasksWizardWritesTheReportAndOpensItOnce) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-reports-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    for (const char* name : {"config", "run", "data", "bin"})
        std::filesystem::create_directories(folder / name);
    const std::filesystem::path opened = folder / "opened.txt";
    {
        std::ofstream opener(folder / "bin" / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"$#:$*\" >> '" << opened.string() << "'\n";
    }
    std::filesystem::permissions(folder / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::vector<std::string> environment = {
        "DISPLAY=" + session.Display(),
        "PELLMARK_DISPLAY=sdl",
        "ASAN_OPTIONS=detect_leaks=0",
        "PATH=" + (folder / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
        "PELLMARK_CONFIG_DIR=" + (folder / "config").string(),
        "XDG_RUNTIME_DIR=" + (folder / "run").string(),
        "XDG_DATA_HOME=" + (folder / "data").string()};

    ChildProcess program({PELLMARK_PROGRAM}, environment, false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    // New workspace from the start-up dialog, its project's properties accepted; the report
    // list opens on its last group, Home and Down reach "All tasks".
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    ASSERT_TRUE(session.Shows(pid, "^Change Project Properties$"));
    ASSERT_TRUE(session.Keys(pid, {"Return", "ctrl+e"}));
    ASSERT_TRUE(session.Shows(pid, "^Reports$"));
    ASSERT_TRUE(session.Keys(pid, {"Home", "Down"}));
    session.Screenshot("pellmark-reports-list");
    // Generate (the list's default button), Next to the columns page, Finish (its default).
    ASSERT_TRUE(session.Keys(pid, {"Return", "alt+n"}));
    session.Screenshot("pellmark-reports-columns");
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    session.Screenshot("pellmark-reports-finished");

    const std::filesystem::path report =
        folder / "data" / "pellmark" / "reports" / "all_tasks.html";
    EXPECT_TRUE(std::filesystem::is_regular_file(report));
    std::ifstream in(opened);
    std::ostringstream calls;
    calls << in.rdbuf();
    EXPECT_EQ(calls.str(), "1:" + report.string() + "\n");
    kill(program.Pid(), SIGKILL);
    program.Wait(session.Deadline());
    std::filesystem::remove_all(folder);
}

} // namespace
