/*
 * Spawns a program with a merged environment, collects its output through a pipe and reaps it
 * without blocking past a deadline. The constructor leaves a pid and the pipe's read end, or −1
 * for either that it could not get, and the other methods test for these. ReadLine cuts lines from
 * a buffer that outlasts the call, while Wait records the exit once for itself and the destructor.
 */
#include "tests/display/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace pellmark::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& extra, bool readOutput) {
    std::vector<std::string> environment = extra;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its "=", so an extra "DISPLAY=:5" replaces "DISPLAY=:0" but not
        // "DISPLAY_X=1".
        const auto name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || x.rfind(name, 0) == 0;
        if (!replaced)
            environment.push_back(entry);
    }
    // The pointers borrow from the strings, so neither list may change before the spawn.
    // `arguments` must hold at least the program, which becomes argv[0].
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
    // The −1 pair stands for no pipe; if creating one fails, output goes to /dev/null and ReadLine
    // answers nothing.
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
    // The parent must drop its copy of the write end, or reading would never meet the end of
    // output after the program exits.
    if (pipe[1] >= 0)
        close(pipe[1]);
    m_output = pipe[0];
}

ChildProcess::~ChildProcess() {
    // A reaped pid may already belong to another process, so it is not signalled.
    if (m_pid > 0 && !m_exited) {
        kill(m_pid, SIGTERM);
        if (!Wait(Clock::now() + std::chrono::seconds(1))) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    if (m_output >= 0)
        close(m_output);
}

std::optional<std::string> ChildProcess::ReadLine(Clock::time_point deadline) {
    for (;;) {
        // Buffered lines are handed out first, even past the deadline: "a\nb" answers "a" and
        // keeps "b" for the next call.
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
        // A timeout or an interrupted poll goes round again, where the time left is worked out
        // anew.
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[256];
        const ssize_t got = read(m_output, chunk, sizeof(chunk));
        if (got <= 0)
            return std::nullopt;
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

std::optional<int> ChildProcess::Wait(Clock::time_point deadline) {
    while (m_pid > 0 && !m_exited) {
        int status = 0;
        // WNOHANG makes this a check and not a wait, so a deadline of now, as Running passes,
        // looks exactly once.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exited = true;
            // Death by a signal has no exit code and is reported as −1.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_exited ? std::optional<int>(m_status) : std::nullopt;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    const std::string rest = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = rest.find(':', start);
        // With "/usr/bin:/bin" the first colon is at 8, giving "/usr/bin"; the search goes on at
        // 9, finds no colon and takes the rest, "/bin". Empty entries are skipped.
        const std::string folder = rest.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

} // namespace pellmark::testing
