// Starting programs: a program found in no folder of PATH is reported as not started, without
// a new process; one that is installed runs; one whose answer is wanted answers while the
// message loop goes on.

#include "platform/shell/Process.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::shell::ProcessRequest;
using platform::shell::SpawnProcess;

class PathGuard {
public:
    explicit PathGuard(const std::string& path) : m_old(std::getenv("PATH")) {
        setenv("PATH", path.c_str(), 1);
    }
    ~PathGuard() {
        if (m_old.has_value()) {
            setenv("PATH", m_old->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }

private:
    std::optional<std::string> m_old;
};

ProcessRequest Waiting(std::vector<std::string> argv) {
    ProcessRequest request;
    request.argv = std::move(argv);
    request.wait = true;
    return request;
}

TEST(Process, AProgramIsLookedUpOnEveryFolderOfThePath) {
    const fs::path folder =
        fs::temp_directory_path() / ("pellmark_process_" + std::to_string(::getpid()));
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "bin");
    const fs::path script = folder / "bin" / "pellmark-greeter";
    std::ofstream(script) << "#!/bin/sh\necho hello \"$1\"\n";
    fs::permissions(script, fs::perms::owner_all);
    {
        // Found in the second folder; the empty entry (the current folder) holds nothing.
        PathGuard path(":" + (folder / "empty").string() + ":" + (folder / "bin").string());
        const auto found = SpawnProcess(Waiting({"pellmark-greeter", "you"}));
        EXPECT_TRUE(found.started);
        EXPECT_TRUE(found.finished);
        EXPECT_EQ(found.exitCode, 0);
        EXPECT_EQ(found.output, "hello you\n");
        const auto missing = SpawnProcess(Waiting({"pellmark-no-such-program"}));
        EXPECT_FALSE(missing.started);
        EXPECT_FALSE(missing.finished);
    }
    {
        // Present but not runnable, or named by a path: left to the start itself, which fails
        // (reported by the spawn, or by a child that exits at once where spawning is emulated).
        fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write);
        PathGuard path((folder / "bin").string());
        EXPECT_NE(SpawnProcess(Waiting({"pellmark-greeter"})).exitCode, 0);
    }
    EXPECT_NE(SpawnProcess(Waiting({(folder / "bin" / "missing").string()})).exitCode, 0);
    fs::remove_all(folder);
}

// The desktop's opener may take seconds to answer (xdg-mime): the call returns at once, the
// loop goes on, and the answer comes from the loop once the program has ended. The program
// here answers only once the test writes to the pipe it reads.
TEST(Process, AnAnswerComesFromTheMessageLoopWithoutWaitingForIt) {
    platform::testing::Harness harness;
    const fs::path pipe =
        fs::temp_directory_path() / ("pellmark_answer_" + std::to_string(::getpid()));
    fs::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::optional<platform::shell::ProcessResult> answer;
    platform::shell::RunProcessThen(
        Waiting({"cat", pipe.string()}),
        [&answer](const platform::shell::ProcessResult& result) { answer = result; });
    EXPECT_FALSE(answer.has_value());
    harness.Advance(500);
    EXPECT_FALSE(answer.has_value()) << "answered before the program said anything";

    std::ofstream(pipe) << "text/html\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!answer && std::chrono::steady_clock::now() < deadline)
        harness.Advance(20);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->started);
    EXPECT_TRUE(answer->finished);
    EXPECT_EQ(answer->exitCode, 0);
    EXPECT_EQ(answer->output, "text/html\n");
    fs::remove(pipe);
}

} // namespace
