#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A program started by the test and ended by it, whatever happens to the test.
class Child {
public:
    // `extraEnvironment` entries are NAME=VALUE; with `readOutput` its standard output comes
    // back through ReadLine.
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
          bool readOutput) {
        std::vector<std::string> environment = extra;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const auto name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& x : extra)
                replaced = replaced || x.rfind(name, 0) == 0;
            if (!replaced)
                environment.push_back(entry);
        }
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipe[2] = {-1, -1};
        if (readOutput && ::pipe(pipe) == 0) {
            posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipe[0]);
            posix_spawn_file_actions_addclose(&actions, pipe[1]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (pipe[1] >= 0)
            close(pipe[1]);
        m_output = pipe[0];
    }
    ~Child() {
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }

    // The next line of output, or nothing when none comes before the deadline.
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            const auto end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || m_output < 0)
                return std::nullopt;
            pollfd watch{m_output, POLLIN, 0};
            if (poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char chunk[256];
            const ssize_t got = read(m_output, chunk, sizeof(chunk));
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // The exit status, or nothing when the program is still running at the deadline.
    std::optional<int> Wait(Clock::time_point deadline) {
        while (m_pid > 0 && !m_exited) {
            int status = 0;
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_exited = true;
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (Clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_exited ? std::optional<int>(m_status) : std::nullopt;
    }

    bool Running() { return m_pid > 0 && !m_exited && !Wait(Clock::now()).has_value(); }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_buffer;
    bool m_exited = false;
    int m_status = 0;
};

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = rest.find(':', start);
        const std::string folder = rest.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// A display number no X server uses on this machine.
int FreeDisplay() {
    for (int number = 91; number < 200; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (!std::filesystem::exists(socket) && !std::filesystem::exists(lock))
            return number;
    }
    return -1;
}

TEST(SdlBackend, ARealClickReachesAWindowOnAnXServer) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const int number = FreeDisplay();
    if (number < 0)
        GTEST_SKIP() << "no free X display number for Xvfb on this machine";
    const std::string display = ":" + std::to_string(number);
    Child server({"Xvfb", display, "-screen", "0", "640x480x24", "-nolisten", "tcp"}, {}, false);
    const auto serverDeadline = Clock::now() + std::chrono::seconds(10);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    while (server.Started() && server.Running() && !std::filesystem::exists(socket) &&
           Clock::now() < serverDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!server.Started() || !server.Running() || !std::filesystem::exists(socket))
        GTEST_SKIP() << "Xvfb cannot start on display " << display << " on this machine";

    // The display libraries keep caches for the life of the process; a sanitizer build of
    // the probe does not count those as leaks of ours.
    const std::vector<std::string> environment = {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    Child probe({PELLMARK_CLICK_PROBE}, environment, true);
    ASSERT_TRUE(probe.Started());
    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; the wait ends as soon as the answer comes.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const auto ready = probe.ReadLine(deadline);
    ASSERT_EQ(ready.value_or("(nothing)"), "ready");

    // The frame is at (100, 100) with a one-pixel border; its child at (50, 50) in the frame's
    // client area: the click lands 49, 24 into the child.
    Child click({"xdotool", "mousemove", "200", "175", "click", "1"}, environment, false);
    ASSERT_TRUE(click.Started());
    EXPECT_EQ(click.Wait(deadline).value_or(-1), 0);
    const auto answer = probe.ReadLine(deadline);
    EXPECT_EQ(answer.value_or("(nothing)"), "clicked 49 24");
    EXPECT_EQ(probe.Wait(deadline).value_or(-1), 0);
}

} // namespace
