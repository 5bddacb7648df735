#include "tests/display/DisplayProgram.h"

#include <sstream>

namespace pellmark::testing {

namespace {

// Leaks of the display libraries' caches are theirs, not the program's.
std::vector<std::string> DisplayEnvironment(const std::string& display) {
    return {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl", "ASAN_OPTIONS=detect_leaks=0"};
}

} // namespace

DisplayProgram::DisplayProgram(const std::string& path, const std::string& display)
    : m_environment(DisplayEnvironment(display)), m_program({path}, m_environment, true) {}

std::optional<std::pair<int, int>> DisplayProgram::WaitUntilReady(std::string& line) {
    line = ReadLine();
    std::istringstream words(line);
    std::string word;
    int x = 0;
    int y = 0;
    words >> word >> x >> y;
    if (word != "ready") {
        return std::nullopt;
    }
    // "ready" comes from a timer; on a busy machine the X server may map the window later, and
    // a click before that lands on the root window.
    if (Run({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
             std::to_string(m_program.Pid())}) != 0) {
        line = "the window never showed on the display";
        return std::nullopt;
    }
    return std::make_pair(x, y);
}

int DisplayProgram::Run(const std::vector<std::string>& command) {
    ChildProcess tool(command, m_environment, false);
    return tool.Wait(m_deadline).value_or(-1);
}

std::string DisplayProgram::ReadLine() {
    return m_program.ReadLine(m_deadline).value_or("(nothing)");
}

} // namespace pellmark::testing
