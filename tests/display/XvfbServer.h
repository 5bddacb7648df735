#pragma once
// A virtual X server for one test. The server picks a free display number itself and says
// which once it accepts connections, so tests running side by side never race for a number;
// when the test ends it is asked to end, and removes its socket and lock. A window manager
// runs on it when one is asked for (PELLMARK_TEST_WINDOW_MANAGER names one: "openbox", "twm",
// the tiling "i3", "icewm" with its taskbar, "fluxbox" with its toolbar), with settings of the
// test's own, so the same tests check the program with and without one.

#include "tests/display/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pellmark::testing {

class XvfbServer {
public:
    // The window manager PELLMARK_TEST_WINDOW_MANAGER names; empty for none.
    static std::string WindowManagerAsked();

    XvfbServer(int width, int height, const std::string& windowManager = WindowManagerAsked());
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N" once the server accepts connections (and the window manager, when one was asked
    // for, holds the screen); empty when it could not start.
    const std::string& Display() const { return m_display; }
    // Why the server is not there, for a skipped test.
    const std::string& Failure() const { return m_failure; }

private:
    ChildProcess m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
    std::filesystem::path m_settings; // the window manager's folder of settings, when it has one
    std::string m_display;
    std::string m_failure;
};

} // namespace pellmark::testing
