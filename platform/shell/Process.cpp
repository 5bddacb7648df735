// Child processes through posix_spawnp. Children not waited for are reaped later, whenever
// another child is started, so none stays a zombie for long; those answering while the
// message loop goes on are looked at on a timer until they end.

#include "platform/shell/Process.h"

#include "platform/user/User.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::shell {

namespace {

ProcessRunner& InstalledRunner() {
    static ProcessRunner runner;
    return runner;
}

std::vector<pid_t>& Unreaped() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapFinished() {
    auto& pids = Unreaped();
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Reads the child's output until it ends or the time is up; false on time out.
bool Collect(int fd, pid_t pid, int timeoutMs, ProcessResult& result) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool open = true;
    while (true) {
        int status = 0;
        if (!open) {
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                result.finished = true;
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        if (open) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 50))) > 0) {
                char buffer[4096];
                ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0)
                    result.output.append(buffer, static_cast<std::size_t>(n));
                else if (n == 0 || errno != EINTR)
                    open = false;
            }
        } else {
            pollfd none{-1, 0, 0};
            poll(&none, 0, static_cast<int>(std::min<long long>(left, 10)));
        }
    }
}

// Whether no folder of PATH holds anything by this name, so that starting it is sure to fail.
// Checked first because a start that fails still costs a new process, which then tries every
// folder; programs that are only sometimes installed (the printing tools) are asked for often.
bool SurelyNotOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (name.find('/') != std::string::npos || path == nullptr)
        return false;
    const std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry is the current folder.
        const std::string folder = end == start ? "." : folders.substr(start, end - start);
        if (access((folder + "/" + name).c_str(), F_OK) == 0 || errno != ENOENT)
            return false;
        start = end + 1;
    }
    return true;
}

// A program started, and the end of the pipe its output comes from (-1 when not wanted).
struct Started {
    pid_t pid = 0;
    int output = -1;
};

std::optional<Started> Start(const ProcessRequest& request) {
    ReapFinished();
    if (request.argv.empty() || request.argv[0].empty() || SurelyNotOnPath(request.argv[0]))
        return std::nullopt;
    std::vector<char*> argv;
    for (const std::string& argument : request.argv)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (request.wait) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return std::nullopt;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!request.directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.directory.c_str());
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (request.wait)
        close(pipeFds[1]);
    if (error != 0) {
        if (request.wait)
            close(pipeFds[0]);
        return std::nullopt;
    }
    return Started{pid, pipeFds[0]};
}

// A program whose answer comes while the message loop goes on.
struct Answering {
    Started started;
    std::chrono::steady_clock::time_point deadline;
    ProcessResult result;
    bool outputOpen = true;
    ProcessDone done;
};

std::vector<Answering>& AnsweringNow() {
    static std::vector<Answering> running;
    return running;
}

UINT_PTR& AnswerTimer() {
    static UINT_PTR timer = 0;
    return timer;
}

// Takes what the program wrote so far; whether it has ended (or its time is up).
bool Answered(Answering& run) {
    while (run.outputOpen) {
        char buffer[4096];
        const ssize_t n = read(run.started.output, buffer, sizeof buffer);
        if (n > 0) {
            run.result.output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        run.outputOpen = false;
    }
    int status = 0;
    if (!run.outputOpen && waitpid(run.started.pid, &status, WNOHANG) == run.started.pid) {
        run.result.finished = true;
        run.result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    if (std::chrono::steady_clock::now() < run.deadline)
        return false;
    kill(run.started.pid, SIGKILL);
    waitpid(run.started.pid, nullptr, 0);
    return true;
}

void PollAnswers(HWND, UINT, UINT_PTR, DWORD) {
    std::vector<Answering>& running = AnsweringNow();
    // Taken out of the list before anyone is told: a caller told may start another program,
    // or run a message box whose loop polls again.
    std::vector<Answering> ended;
    for (auto it = running.begin(); it != running.end();) {
        if (Answered(*it)) {
            close(it->started.output);
            ended.push_back(std::move(*it));
            it = running.erase(it);
        } else {
            ++it;
        }
    }
    if (running.empty() && AnswerTimer()) {
        KillTimer(nullptr, AnswerTimer());
        AnswerTimer() = 0;
    }
    for (Answering& run : ended)
        run.done(run.result);
}

} // namespace

ProcessResult SpawnProcess(const ProcessRequest& request) {
    ProcessResult result;
    const std::optional<Started> started = Start(request);
    if (!started)
        return result;
    result.started = true;
    if (!request.wait) {
        Unreaped().push_back(started->pid);
        return result;
    }
    if (!Collect(started->output, started->pid, request.timeoutMs, result)) {
        kill(started->pid, SIGKILL);
        waitpid(started->pid, nullptr, 0);
    }
    close(started->output);
    return result;
}

ProcessResult RunProcess(const ProcessRequest& request) {
    const ProcessRunner& runner = InstalledRunner();
    return runner ? runner(request) : SpawnProcess(request);
}

void RunProcessThen(ProcessRequest request, ProcessDone done) {
    request.wait = true;
    if (const ProcessRunner& runner = InstalledRunner()) {
        done(runner(request));
        return;
    }
    const std::optional<Started> started = Start(request);
    if (!started) {
        done(ProcessResult{});
        return;
    }
    fcntl(started->output, F_SETFL, fcntl(started->output, F_GETFL) | O_NONBLOCK);
    Answering run;
    run.started = *started;
    run.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
    run.result.started = true;
    run.done = std::move(done);
    AnsweringNow().push_back(std::move(run));
    // Looked at often enough that an answer is taken as soon as a person could notice.
    constexpr UINT kPollMs = 20;
    if (!AnswerTimer())
        AnswerTimer() = SetTimer(nullptr, 0, kPollMs, PollAnswers);
}

void SetProcessRunner(ProcessRunner runner) {
    InstalledRunner() = std::move(runner);
}

} // namespace platform::shell
