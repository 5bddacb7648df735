#pragma once
// A program on its own virtual X server through the SDL back end, as the real-display tests
// drive it: the program says "ready X Y" once its window is up, and tools such as xdotool run
// on the same display. Everything waits at most a minute from the session's start: a
// sanitized build on a busy machine can take many seconds, and each wait ends as soon as the
// answer comes.

#include "tests/display/ChildProcess.h"
#include "tests/display/SyncChannel.h"
#include "tests/display/XvfbServer.h"

#include <memory>
#include <string>
#include <vector>

namespace pellmark::testing {

class DisplaySession {
public:
    // On a server of its own, under the window manager asked for (none when empty).
    DisplaySession(int width, int height,
                   const std::string& windowManager = XvfbServer::WindowManagerAsked());

    // Why the session cannot run here (no Xvfb or xdotool, or no server); empty when it can.
    const std::string& Unavailable() const { return m_unavailable; }
    // One more NAME=VALUE for the programs the session starts (a folder of their own, say).
    void AddEnvironment(const std::string& entry) { m_environment.push_back(entry); }
    bool HasEnvironment(const std::string& prefix) const {
        for (const std::string& entry : m_environment) {
            if (entry.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    // Starts the program, waits for its ready line and for its window on the display; the
    // point the line names goes to x and y. False when it did not come, with what came instead
    // in `line`.
    bool Start(const std::string& program, int& x, int& y, std::string& line,
               const std::vector<std::string>& arguments = {});
    // The program's next line of output, "(nothing)" when none comes in time.
    std::string ReadLine();
    // Whether a visible window whose name matches the pattern is on the display by `until`.
    bool WaitForWindow(const std::string& namePattern, Clock::time_point until);
    // Whether no visible window whose name matches the pattern is on the display now: one
    // search, for a window that must have gone already.
    bool ShowsNoWindow(const std::string& namePattern);
    // Whether a visible window of the process is on the display by the session's deadline,
    // with the program caught up.
    bool WaitForWindowOf(pid_t pid);
    // Whether the process shows one window alone by the session's deadline, caught up: its
    // splash screen, which stands over the middle of the main window for a moment at start,
    // has gone.
    bool WaitForOnlyWindowOf(pid_t pid);
    // Runs a tool on the display; its exit status, -1 when it does not end in time.
    int Run(const std::vector<std::string>& command);
    // Whether the program with that pid (on the SDL back end) has handled every input that
    // tools run before this call sent, and shown what it painted, by the session's deadline.
    bool Sync(pid_t pid);
    // Runs the input tool, then syncs with the program: whether both went through.
    bool RunAndSync(const std::vector<std::string>& command, pid_t pid);
    // A drag with the left button as a hand makes it: press at the start, `steps` moves along
    // the line, release at the end, each handled by the program before the next is sent.
    bool Drag(pid_t pid, int fromX, int fromY, int toX, int toY, int steps);
    // Presses the keys (xdotool's names) one after the other, each handled by the program
    // before the next: a key that opens a menu or a dialog has it open for the next one. Each
    // waits until the keyboard's focus is in a window of the program.
    bool Keys(pid_t pid, const std::vector<std::string>& keys);
    // Types the text once the program has the keyboard's focus, and syncs.
    bool Type(pid_t pid, const std::string& text);
    // Whether the keyboard's focus is in a window of the program by the session's deadline.
    bool HasFocus(pid_t pid);
    // Moves the pointer there and clicks the button (1 left, 3 right), then syncs.
    bool Click(pid_t pid, int x, int y, int button = 1);
    // Whether a visible window whose name matches the pattern comes by the session's deadline,
    // with the program caught up once it is there. When it never comes, the screen is kept
    // as a screenshot named after the pattern.
    bool Shows(pid_t pid, const std::string& namePattern);
    // For a person to look at: the screen as it stands, as NAME.png in the folder
    // PELLMARK_SCREENSHOT_DIR names; nothing when it names none.
    void Screenshot(const std::string& name);
    // The display's name (":N") and the started program, for tests that signal it or wait
    // for its exit status.
    const std::string& Display() const { return m_server->Display(); }
    ChildProcess& Program() { return *m_program; }
    Clock::time_point Deadline() const { return m_deadline; }

private:
    // The sync channel, made on first use; false when there is no server.
    bool Channel();

    Clock::time_point m_deadline;
    std::unique_ptr<XvfbServer> m_server;
    std::vector<std::string> m_environment;
    std::unique_ptr<ChildProcess> m_program;
    std::unique_ptr<SyncChannel> m_sync;
    std::string m_unavailable;
};

} // namespace pellmark::testing
