#include "tests/display/DisplaySession.h"

#include <cctype>
#include <cstdlib>

#include <sstream>
#include <thread>

namespace pellmark::testing {

// A long walk (three drags of many steps, each step a tool process) took over a minute on a
// loaded machine; the deadline only bounds a session that never gets its answer.
DisplaySession::DisplaySession(int width, int height, const std::string& windowManager)
    : m_deadline(Clock::now() + std::chrono::seconds(150)) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        m_unavailable = "Xvfb or xdotool is not installed here (./dev installs both)";
        return;
    }
    m_server = std::make_unique<XvfbServer>(width, height, windowManager);
    if (m_server->Display().empty()) {
        m_unavailable = m_server->Failure();
        return;
    }
    // Leaks of the display libraries' caches are theirs, not the program's.
    m_environment = {"DISPLAY=" + m_server->Display(), "PELLMARK_DISPLAY=sdl",
                     "ASAN_OPTIONS=detect_leaks=0"};
}

namespace {

constexpr int kLinesBeforeReady = 16;

} // namespace

bool DisplaySession::Start(const std::string& program, int& x, int& y, std::string& line,
                           const std::vector<std::string>& arguments) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    m_program = std::make_unique<ChildProcess>(command, m_environment, true);
    if (!m_program->Started()) {
        line = "(not started)";
        return false;
    }
    // What the program reports while it restores its bars comes before "ready".
    std::string word;
    for (int skipped = 0; skipped < kLinesBeforeReady && word != "ready"; ++skipped) {
        line = ReadLine();
        if (line == "(nothing)")
            return false;
        std::istringstream words(line);
        words >> word >> x >> y;
    }
    if (word != "ready")
        return false;
    // "ready" comes from a timer; on a busy machine the X server may map the window later,
    // and input before that lands on the root window.
    return WaitForWindowOf(m_program->Pid());
}

std::string DisplaySession::ReadLine() {
    return m_program != nullptr ? m_program->ReadLine(m_deadline).value_or("(nothing)")
                                : "(nothing)";
}

namespace {

// Asked again and again rather than with xdotool's own --sync, which waits without end and
// gives up at once when a window it looks at goes away meanwhile (a splash screen closing).
bool SearchUntil(DisplaySession& session, const std::vector<std::string>& search,
                 Clock::time_point until) {
    do {
        if (session.Run(search) == 0) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < until);
    return false;
}

std::vector<std::string> WindowSearch(const std::string& namePattern) {
    return {"xdotool", "search", "--onlyvisible", "--name", namePattern};
}

} // namespace

bool DisplaySession::WaitForWindow(const std::string& namePattern, Clock::time_point until) {
    return SearchUntil(*this, WindowSearch(namePattern), until);
}

bool DisplaySession::ShowsNoWindow(const std::string& namePattern) {
    return Run(WindowSearch(namePattern)) != 0;
}

bool DisplaySession::WaitForWindowOf(pid_t pid) {
    return SearchUntil(*this, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                       m_deadline) &&
           Sync(pid);
}

bool DisplaySession::WaitForOnlyWindowOf(pid_t pid) {
    for (;;) {
        ChildProcess search({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                            m_environment, true);
        int windows = 0;
        while (search.ReadLine(m_deadline))
            ++windows;
        search.Wait(m_deadline);
        if (windows == 1)
            return Sync(pid);
        if (Clock::now() >= m_deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

int DisplaySession::Run(const std::vector<std::string>& command) {
    ChildProcess tool(command, m_environment, false);
    return tool.Wait(m_deadline).value_or(-1);
}

bool DisplaySession::Sync(pid_t pid) {
    return Channel() && m_sync->Sync(pid, m_deadline);
}

bool DisplaySession::RunAndSync(const std::vector<std::string>& command, pid_t pid) {
    return Run(command) == 0 && Sync(pid);
}

bool DisplaySession::Drag(pid_t pid, int fromX, int fromY, int toX, int toY, int steps) {
    auto move = [&](int x, int y) {
        return RunAndSync({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, pid);
    };
    if (!move(fromX, fromY) || !RunAndSync({"xdotool", "mousedown", "1"}, pid))
        return false;
    for (int step = 1; step <= steps; ++step) {
        if (!move(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps))
            return false;
    }
    return RunAndSync({"xdotool", "mouseup", "1"}, pid);
}

bool DisplaySession::Keys(pid_t pid, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (!HasFocus(pid) || !RunAndSync({"xdotool", "key", key}, pid))
            return false;
    }
    return true;
}

bool DisplaySession::Type(pid_t pid, const std::string& text) {
    return HasFocus(pid) && RunAndSync({"xdotool", "type", "--delay", "20", text}, pid);
}

bool DisplaySession::HasFocus(pid_t pid) {
    return Channel() && m_sync->WaitForFocus(pid, m_deadline);
}

bool DisplaySession::Channel() {
    if (!m_server)
        return false;
    if (!m_sync)
        m_sync = std::make_unique<SyncChannel>(m_server->Display());
    return true;
}

bool DisplaySession::Click(pid_t pid, int x, int y, int button) {
    return RunAndSync({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                       std::to_string(button)},
                      pid);
}

bool DisplaySession::Shows(pid_t pid, const std::string& namePattern) {
    if (!WaitForWindow(namePattern, m_deadline)) {
        std::string name = "missing-";
        for (const char c : namePattern)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        Screenshot(name);
        return false;
    }
    return Sync(pid);
}

void DisplaySession::Screenshot(const std::string& name) {
    if (const char* folder = std::getenv("PELLMARK_SCREENSHOT_DIR")) {
        Run({"import", "-window", "root", std::string(folder) + "/" + name + ".png"});
    }
}

} // namespace pellmark::testing
