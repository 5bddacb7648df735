#include "tests/display/XvfbServer.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace pellmark::testing {

namespace {

// Whether a window manager holds the screen: it is the one client that redirects the root
// window's children. Asked without taking that redirection ourselves, which would make a
// window manager starting meanwhile give up.
bool Managed(const std::string& name) {
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    XWindowAttributes attributes{};
    const bool managed = XGetWindowAttributes(display, DefaultRootWindow(display), &attributes) &&
                         (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    XCloseDisplay(display);
    return managed;
}

// twm reads the user's own settings, or its system-wide ones that bind buttons with Alt on
// every window and, without a position a window asks for, wait for a click to place it. The
// tests give it settings of their own: every window goes where it asks (or anywhere, when it
// asks for nowhere) at once, nothing of the program's keys or clicks is taken, and every
// window, a dialog owned by another too, gets its frame with a title bar, for that frame is
// what the tests run under twm for.
constexpr const char* kTwmSettings = "UsePPosition \"on\"\n"
                                     "RandomPlacement\n"
                                     "DecorateTransients\n"
                                     "NoGrabServer\n";

} // namespace

std::string XvfbServer::WindowManagerAsked() {
    const char* name = std::getenv("PELLMARK_TEST_WINDOW_MANAGER");
    return name ? name : "";
}

XvfbServer::XvfbServer(int width, int height, const std::string& windowManager)
    // Without -noreset the server starts over whenever its last client leaves, and refuses
    // whoever connects meanwhile: a tool that ends just before the window manager or the
    // program starts would make that start fail.
    : m_server({"Xvfb", "-displayfd", "1", "-screen", "0",
                std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                "-noreset"},
               {}, true) {
    if (!m_server.Started()) {
        m_failure = "Xvfb does not start here";
        return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    const auto number = m_server.ReadLine(deadline);
    if (!number || number->empty() ||
        number->find_first_not_of("0123456789") != std::string::npos) {
        m_failure = "Xvfb does not start here";
        return;
    }
    const std::string display = ":" + *number;
    if (!windowManager.empty()) {
        if (!OnPath(windowManager.c_str())) {
            m_failure = windowManager + " is not installed here (./dev installs it)";
            return;
        }
        std::vector<std::string> command{windowManager};
        if (windowManager == "twm") {
            const char* tmp = std::getenv("TMPDIR");
            m_settings = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                         ("pellmark-twmrc-" + std::to_string(getpid()) + "-" + *number);
            std::ofstream(m_settings) << kTwmSettings;
            command.insert(command.end(), {"-f", m_settings.string()});
        }
        m_windowManager = std::make_unique<ChildProcess>(
            command, std::vector<std::string>{"DISPLAY=" + display}, false);
        while (!Managed(display)) {
            if (Clock::now() >= deadline || !m_windowManager->Running()) {
                m_failure = windowManager + " does not take the screen";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    m_display = display;
}

XvfbServer::~XvfbServer() {
    m_windowManager.reset();
    if (!m_settings.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_settings, ignored);
    }
}

} // namespace pellmark::testing
