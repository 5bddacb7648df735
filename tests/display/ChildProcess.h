#pragma once
// A program a test starts and ends, whatever happens to the test: its environment is the
// test's with some entries replaced, its output can be read line by line, and when the test is
// done with it it is asked to end (SIGTERM, so an X server removes its socket and lock) and
// killed only when it does not.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pellmark::testing {

using Clock = std::chrono::steady_clock;

class ChildProcess {
public:
    // `extra` entries are NAME=VALUE and replace the test's own; with `readOutput` the
    // program's standard output comes back through ReadLine, otherwise it goes nowhere.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
                 bool readOutput);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // The next line of output, or nothing when none comes before the deadline.
    std::optional<std::string> ReadLine(Clock::time_point deadline);
    // The exit status, or nothing when the program is still running at the deadline.
    std::optional<int> Wait(Clock::time_point deadline);
    bool Running() { return m_pid > 0 && !m_exited && !Wait(Clock::now()).has_value(); }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_buffer;
    bool m_exited = false;
    int m_status = 0;
};

// Whether the program is found on PATH.
bool OnPath(const char* program);

} // namespace pellmark::testing
