#pragma once
// A program of ours on a virtual X server through the SDL back end, for the tests that click
// it for real. The program says "ready X Y" once its window is up; the tools a test runs
// (xdotool) get the same display.

#include "tests/display/ChildProcess.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellmark::testing {

class DisplayProgram {
public:
    DisplayProgram(const std::string& path, const std::string& display);

    bool Started() const { return m_program.Started(); }
    // The point of the "ready" line once the program's window is on the display; nothing
    // otherwise, and `line` tells what came instead.
    std::optional<std::pair<int, int>> WaitUntilReady(std::string& line);
    // A tool with the program's display; its exit status, −1 when it did not end in time.
    int Run(const std::vector<std::string>& command);
    // The program's next line of output, "(nothing)" when none comes in time.
    std::string ReadLine();

private:
    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; every wait ends as soon as its answer comes.
    const Clock::time_point m_deadline = Clock::now() + std::chrono::seconds(60);
    std::vector<std::string> m_environment;
    ChildProcess m_program;
};

} // namespace pellmark::testing
