#pragma once
// Starts the program as a child process (the program's tests start it the same way) and waits for
// it to report its first paint through PELLMARK_READY_FD; the benchmarks of the program's start
// time it from exec to that line.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace shellbench {

// The strings' characters, then a null: the lists exec and spawn take. The strings must outlive
// the list.
inline std::vector<char*> NullEnded(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (std::string& entry : strings)
        list.push_back(entry.data());
    list.push_back(nullptr);
    return list;
}

// The program's name and its arguments, as its argv.
inline std::vector<std::string> CommandLine(const char* program,
                                            const std::vector<std::string>& arguments) {
    std::vector<std::string> line{program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

// This process's environment with the settings ("NAME=value") in place of any of the same names.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& setting : settings)
            replaced =
                replaced || setting.compare(0, name.size() + 1, std::string(name) + "=") == 0;
        if (!replaced)
            environment.emplace_back(text);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

// The settings that give a started program folders of its own and the display to use.
inline std::vector<std::string> ProgramSettings(const std::filesystem::path& config,
                                                const std::filesystem::path& run,
                                                const char* display) {
    return {"PELLMARK_CONFIG_DIR=" + config.string(), "XDG_RUNTIME_DIR=" + run.string(),
            "XDG_DATA_HOME=" + (run / "data").string(), std::string("PELLMARK_DISPLAY=") + display};
}

// In a forked child: becomes the program with these arguments (exit 127 when it cannot).
[[noreturn]] inline void ExecProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = CommandLine(PELLMARK_PROGRAM, arguments);
    execv(PELLMARK_PROGRAM, NullEnded(command).data());
    _exit(127);
}

// Milliseconds from the start of `program` to the line it writes through PELLMARK_READY_FD,
// which must begin with `word`; negative when it never reported. The child is spawned, not
// forked: a fork write-protects every page of this process, whose large heap would then fault
// page by page in whatever it measures next. `peakKb`, when given, receives the child's peak
// resident size in kilobytes up to the report (it is killed right after), read from the
// process's own memory: its resource usage would count this process's size, which a spawned
// child's start takes over until it runs its program.
inline double StartToReport(const char* program, std::string_view word,
                            const std::vector<std::string>& arguments,
                            const std::filesystem::path& config, const std::filesystem::path& run,
                            const char* display, long* peakKb = nullptr) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1.0;
    std::vector<std::string> settings = ProgramSettings(config, run, display);
    settings.push_back("PELLMARK_READY_FD=" + std::to_string(ready[1]));
    std::vector<std::string> environment = EnvironmentWith(settings);
    std::vector<std::string> command = CommandLine(program, arguments);
    const std::vector<char*> envp = NullEnded(environment);
    const std::vector<char*> argv = NullEnded(command);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        return -1.0;
    }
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
    if (peakKb != nullptr) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string entry; std::getline(status, entry);)
            if (entry.rfind("VmHWM:", 0) == 0)
                *peakKb = std::stol(entry.substr(6));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return line.rfind(std::string(word) + " ", 0) == 0 ? elapsed : -1.0;
}

// Runs the program with the arguments to its end: its exit status (-1 when it could not be
// started or did not end normally) and, in `cpuSeconds`, the processor time it took, user and
// system.
inline int RunToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& config,
                    const std::filesystem::path& run, double& cpuSeconds) {
    std::vector<std::string> environment =
        EnvironmentWith(ProgramSettings(config, run, "headless"));
    std::vector<std::string> command = CommandLine(PELLMARK_PROGRAM, arguments);
    const std::vector<char*> envp = NullEnded(environment);
    const std::vector<char*> argv = NullEnded(command);
    pid_t pid = 0;
    if (posix_spawn(&pid, PELLMARK_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

// Milliseconds from the start of the program to its "painted" line.
inline double StartToPainted(const std::vector<std::string>& arguments,
                             const std::filesystem::path& config, const std::filesystem::path& run,
                             const char* display, long* peakKb = nullptr) {
    return StartToReport(PELLMARK_PROGRAM, "painted", arguments, config, run, display, peakKb);
}

// The processors this process may run on, in order.
inline std::vector<int> AllowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                processors.push_back(cpu);
    return processors;
}

// Moves this process onto `cpu` and lets it run anywhere again: a child started next is placed
// on the processor its parent has just left idle, so it starts there, free to move as any
// process is.
inline void MoveToProcessor(int cpu) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof(one), &one) == 0)
        sched_setaffinity(0, sizeof(allowed), &allowed);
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
