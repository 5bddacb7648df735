// The program on a real X server (Xvfb) through the SDL back end, driven by xdotool: a new
// workspace from the start-up dialog, saved with Ctrl+S under a typed name, a second start
// that hands its file to the first, and both files in the recent-file list after the end.

#include "app/KTDocumentCore.h"
#include "platform/base/TextEncoding.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

std::string ReadRegistry(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string stored = bytes.str();
    if (stored.size() < 2)
        return std::string();
    return platform::WideToUtf8(platform::Utf16LEToWide(
        reinterpret_cast<const std::uint8_t*>(stored.data()) + 2, stored.size() - 2));
}

TEST(ProgramDisplayTest, ANewWorkspaceIsSavedAndASecondStartOpensItsFileInTheFirst) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-display-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    for (const char* name : {"config", "run", "data"})
        std::filesystem::create_directories(folder / name);
    CKTDocumentCore fixture;
    fixture.OnNewDocument();
    ASSERT_TRUE(fixture.OnSaveDocument((folder / "Second.pmk").wstring()));
    const std::vector<std::string> environment = {"DISPLAY=" + session.Display(),
                                                  "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0",
                                                  "PELLMARK_CONFIG_DIR=" +
                                                      (folder / "config").string(),
                                                  "XDG_RUNTIME_DIR=" + (folder / "run").string(),
                                                  "XDG_DATA_HOME=" + (folder / "data").string()};

    ChildProcess first({PELLMARK_PROGRAM}, environment, false);
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(session.Run({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                           std::to_string(first.Pid())}),
              0);
    // The start-up dialog has the focus on its first button: New. The new workspace then asks
    // for its project's properties; OK keeps the proposed name.
    ASSERT_EQ(session.Run({"xdotool", "sleep", "1.5", "key", "Return", "sleep", "1.5", "key",
                           "Return", "sleep", "1", "key", "ctrl+s", "sleep", "1.5"}),
              0);
    const std::string typed = (folder / "Typed").string();
    ASSERT_EQ(session.Run({"xdotool", "type", "--delay", "30", typed}), 0);
    ASSERT_EQ(session.Run({"xdotool", "key", "Return", "sleep", "1"}), 0);
    session.Screenshot("pellmark-saved");
    EXPECT_TRUE(std::filesystem::exists(typed + ".pmk"));

    ChildProcess second({PELLMARK_PROGRAM, (folder / "Second.pmk").string()}, environment, false);
    EXPECT_EQ(second.Wait(session.Deadline()).value_or(-1), 0) << "handed over";
    ASSERT_EQ(session.Run({"xdotool", "sleep", "1.5"}), 0);
    session.Screenshot("pellmark-handed-over");
    kill(first.Pid(), SIGTERM);
    EXPECT_EQ(first.Wait(session.Deadline()).value_or(-1), 0);

    const std::string registry = ReadRegistry(folder / "config" / "registry.reg");
    const std::size_t list = registry.find("Recent File List]");
    ASSERT_NE(list, std::string::npos) << registry;
    const std::string recent = registry.substr(list, registry.find("\n[", list) - list);
    EXPECT_NE(recent.find(typed + ".pmk"), std::string::npos) << recent;
    EXPECT_NE(recent.find((folder / "Second.pmk").string()), std::string::npos) << recent;
    std::filesystem::remove_all(folder);
}

} // namespace
