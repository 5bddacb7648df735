#include "tests/display/XvfbServer.h"

#include "tests/display/ProgramWindows.h"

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

// Whether the window manager announces a work area less tall than the screen: its taskbar is
// up and has taken its strip.
bool TaskbarUp(const std::string& name, int height) {
    const auto work = ProgramWindows::WorkArea(name);
    return work && (*work)[3] < height;
}

// Each window manager reads the user's own settings, or system-wide ones that start status
// programs, bind the program's keys or wait for a click to place a window. The tests give
// each settings of their own, in a folder of the server's.
//
// twm: every window goes where it asks (or anywhere, when it asks for nowhere) at once,
// nothing of the program's keys or clicks is taken, and every window, a dialog owned by
// another too, gets its frame with a title bar, for that frame is what the tests run under
// twm for.
constexpr const char* kTwmSettings = "UsePPosition \"on\"\n"
                                     "RandomPlacement\n"
                                     "DecorateTransients\n"
                                     "NoGrabServer\n";
// i3: its defaults, which tile every ordinary window, with no bar (a status program would
// start with it).
constexpr const char* kI3Settings = "# i3 config file (v4)\n"
                                    "font pango:DejaVu Sans 8\n";
// icewm: its taskbar at the bottom, taking its strip of the screen, with none of the monitors
// (mail, network, processor) that would start programs or look for a network.
constexpr const char* kIcewmSettings = "ShowTaskBar=1\n"
                                       "TaskBarAtTop=0\n"
                                       "TaskBarAutoHide=0\n"
                                       "TaskBarShowClock=0\n"
                                       "TaskBarShowMailboxStatus=0\n"
                                       "TaskBarShowNetStatus=0\n"
                                       "TaskBarShowCPUStatus=0\n"
                                       "TaskBarShowMEMStatus=0\n"
                                       "TaskBarShowAPMStatus=0\n";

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
        const char* tmp = std::getenv("TMPDIR");
        m_settings = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                     ("pellmark-wm-" + std::to_string(getpid()) + "-" + *number);
        std::filesystem::create_directories(m_settings);
        std::vector<std::string> command{windowManager};
        std::vector<std::string> environment{"DISPLAY=" + display};
        if (windowManager == "twm") {
            std::ofstream(m_settings / "twmrc") << kTwmSettings;
            command.insert(command.end(), {"-f", (m_settings / "twmrc").string()});
        } else if (windowManager == "i3") {
            std::ofstream(m_settings / "config") << kI3Settings;
            command.insert(command.end(), {"-c", (m_settings / "config").string()});
            // Its socket for other programs goes in the folder, and with it when it ends.
            environment.push_back("XDG_RUNTIME_DIR=" + m_settings.string());
        } else if (windowManager == "icewm") {
            std::ofstream(m_settings / "preferences") << kIcewmSettings;
            environment.push_back("ICEWM_PRIVCFG=" + m_settings.string());
        } else if (windowManager == "fluxbox") {
            // Its defaults, with its toolbar at the bottom taking its strip of the screen, in a
            // home of the server's (it writes them there on its first start), but no keys of
            // its own, which would take some of the program's.
            std::filesystem::create_directories(m_settings / ".fluxbox");
            std::ofstream(m_settings / ".fluxbox" / "keys");
            environment.push_back("HOME=" + m_settings.string());
        }
        m_windowManager = std::make_unique<ChildProcess>(command, environment, false);
        // It holds the screen once it redirects the root's children; icewm's taskbar and
        // fluxbox's toolbar, which the tests under them are for, come a moment later.
        const bool taskbar = windowManager == "icewm" || windowManager == "fluxbox";
        while (!Managed(display) || (taskbar && !TaskbarUp(display, height))) {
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
        std::filesystem::remove_all(m_settings, ignored);
    }
}

} // namespace pellmark::testing
