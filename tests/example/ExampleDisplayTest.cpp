// The example program on a real X server (Xvfb) through the SDL back end: a right click
// opens its File menu, and the keys that choose its first item open a text.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A program run by the test with more environment, its output read line by line; it is
// killed when the test is done with it.
class Process {
public:
    Process(std::vector<std::string> arguments, const std::vector<std::string>& environment) {
        std::vector<std::string> env = environment;
        for (char** entry = environ; *entry; ++entry)
            env.emplace_back(*entry);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~Process() {
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            if (const auto end = m_text.find('\n'); end != std::string::npos) {
                std::string line = m_text.substr(0, end);
                m_text.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd watch{m_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[256];
            const ssize_t got = read(m_out, chunk, sizeof(chunk));
            if (got <= 0)
                return std::nullopt;
            m_text.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // The exit code once the program ended by the deadline.
    std::optional<int> Wait(Clock::time_point deadline) {
        while (!m_done && m_pid > 0) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_done = true;
                m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (Clock::now() >= deadline) {
                return std::nullopt;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return m_done ? std::optional<int>(m_code) : std::nullopt;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_text;
    bool m_done = false;
    int m_code = 0;
};

bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    int number = 120;
    while (number < 250 && (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                            std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")))
        ++number;
    const std::string display = ":" + std::to_string(number);
    Process server({"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {});
    const auto started = Clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
           Clock::now() < started)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        GTEST_SKIP() << "Xvfb does not start on " << display << " here";

    // Leaks of the display libraries' caches are theirs, not the program's.
    const std::vector<std::string> environment = {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    Process program({PELLMARK_EXAMPLE}, environment);
    ASSERT_TRUE(program.Started());
    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; the wait ends as soon as the answer comes.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const std::string ready = program.ReadLine(deadline).value_or("(nothing)");
    std::istringstream words(ready);
    std::string word;
    int x = 0;
    int y = 0;
    words >> word >> x >> y;
    ASSERT_EQ(word, "ready") << ready;

    auto run = [&](std::vector<std::string> command) {
        Process tool(std::move(command), environment);
        return tool.Wait(deadline).value_or(-1);
    };
    // "ready" comes from a timer; on a busy machine the X server may map the window later, and
    // a click before that lands on the root window.
    ASSERT_EQ(run({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                   std::to_string(program.Pid())}),
              0);
    // The keys reach the menu's own loop, which the click's release starts: input keeps its
    // order, so nothing waits for the menu to show.
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3",
                   "key", "Down", "Return"}),
              0);
    EXPECT_EQ(program.ReadLine(deadline).value_or("(nothing)"), "opened Text1");
}

} // namespace
