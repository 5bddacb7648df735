// Starting programs: a program found in no folder of PATH is reported as not started, without
// a new process; one that is installed runs.

#include "platform/shell/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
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

} // namespace
