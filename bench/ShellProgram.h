#pragma once
// Starts the program as a child process (the program's tests start it the same way) and waits for
// it to report its first paint through PELLMARK_READY_FD; the benchmarks of the program's start
// time it from exec to that line.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace shellbench {

// In a forked child: becomes the program with these arguments (exit 127 when it cannot).
[[noreturn]] inline void ExecProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(PELLMARK_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(PELLMARK_PROGRAM, argv.data());
    _exit(127);
}

// Milliseconds from fork to the "painted" line; negative when the program never reported.
inline double StartToPainted(const std::vector<std::string>& arguments,
                             const std::filesystem::path& config, const std::filesystem::path& run,
                             const char* display) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        setenv("PELLMARK_READY_FD", std::to_string(ready[1]).c_str(), 1);
        setenv("PELLMARK_CONFIG_DIR", config.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        setenv("XDG_DATA_HOME", (run / "data").c_str(), 1);
        setenv("PELLMARK_DISPLAY", display, 1);
        ExecProgram(arguments);
    }
    close(ready[1]);
    std::string line;
    pollfd wait{ready[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        char buffer[64];
        const ssize_t n = read(ready[0], buffer, sizeof(buffer));
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    close(ready[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return line.rfind("painted ", 0) == 0 ? elapsed : -1.0;
}

inline std::filesystem::path FreshFolder(const char* name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("pellmark-bench-" + std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace shellbench
