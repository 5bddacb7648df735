#include "platform/backend/SdlBackend.h"
#include "platform/base/TextEncoding.h"

#include "tests/display/ChildProcess.h"
#include "tests/display/ProgramWindows.h"
#include "tests/display/SyncChannel.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

// Last: Xlib's macros (None, Bool) would change what the headers above declare.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::OnPath;
using pellmark::testing::SyncChannel;
using pellmark::testing::XvfbServer;

// The red, green and blue of one pixel of the screen; empty when it could not be taken.
std::vector<unsigned char> ScreenPixel(const std::vector<std::string>& environment, int x, int y,
                                       Clock::time_point deadline) {
    const std::string file = ::testing::TempDir() + "pixel.rgb";
    ChildProcess grab({"import", "-window", "root", "-crop",
                       "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8",
                       "rgb:" + file},
                      environment, false);
    if (grab.Wait(deadline).value_or(-1) != 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

TEST(SdlBackend, ARealClickReachesAWindowOnAnXServer) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << server.Failure();
    const std::string& display = server.Display();

    // The display libraries keep caches for the life of the process; a sanitizer build of
    // the probe does not count those as leaks of ours.
    const std::vector<std::string> environment = {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess probe({PELLMARK_CLICK_PROBE}, environment, true);
    ASSERT_TRUE(probe.Started());
    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; the wait ends as soon as the answer comes.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const auto ready = probe.ReadLine(deadline);
    ASSERT_EQ(ready.value_or("(nothing)"), "ready");

    // The probe may say "ready" before the X server has mapped its window; a click before
    // that lands on the root window.
    ChildProcess mapped(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(probe.Pid())},
        environment, false);
    ASSERT_EQ(mapped.Wait(deadline).value_or(-1), 0);

    // The frame is at (100, 100) with a one-pixel border; its child at (50, 50) in the frame's
    // client area: the click lands 49, 24 into the child.
    ChildProcess click({"xdotool", "mousemove", "200", "175", "click", "1"}, environment, false);
    ASSERT_TRUE(click.Started());
    EXPECT_EQ(click.Wait(deadline).value_or(-1), 0);
    const auto answer = probe.ReadLine(deadline);
    EXPECT_EQ(answer.value_or("(nothing)"), "clicked 49 24");
    EXPECT_EQ(probe.Wait(deadline).value_or(-1), 0);
}

// A window manager that lets the first request to map a window go unanswered, as one that is
// still starting (or restarting) may; it maps on every later request.
class ForgetfulWindowManager {
public:
    explicit ForgetfulWindowManager(const std::string& display)
        : m_display(XOpenDisplay(display.c_str())) {
        if (!m_display)
            return;
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask);
        XSync(m_display, False);
        m_thread = std::thread([this] { Run(); });
    }
    ~ForgetfulWindowManager() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display)
            XCloseDisplay(m_display);
    }
    ForgetfulWindowManager(const ForgetfulWindowManager&) = delete;
    ForgetfulWindowManager& operator=(const ForgetfulWindowManager&) = delete;
    bool Running() const { return m_display != nullptr; }
    int Requests() const { return m_requests; }

private:
    void Run() {
        pollfd wait{ConnectionNumber(m_display), POLLIN, 0};
        while (!m_stop) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapRequest && ++m_requests > 1)
                    XMapWindow(m_display, event.xmaprequest.window);
                if (event.type == ConfigureRequest) {
                    const XConfigureRequestEvent& asked = event.xconfigurerequest;
                    XWindowChanges changes{asked.x, asked.y,     asked.width, asked.height,
                                           0,       asked.above, asked.detail};
                    XConfigureWindow(m_display, asked.window,
                                     asked.value_mask & ~(CWBorderWidth | CWSibling | CWStackMode),
                                     &changes);
                }
                XFlush(m_display);
            }
            poll(&wait, 1, 50);
        }
    }

    Display* m_display = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
};

TEST(SdlBackend, AWindowShowsWhenAWindowManagerLetsItsFirstMapRequestGo) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << server.Failure();
    if (!XvfbServer::WindowManagerAsked().empty())
        GTEST_SKIP() << "the test is its own window manager";
    ForgetfulWindowManager manager(server.Display());
    ASSERT_TRUE(manager.Running());
    const std::vector<std::string> environment = {
        "DISPLAY=" + server.Display(), "PELLMARK_DISPLAY=sdl", "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess probe({PELLMARK_CLICK_PROBE}, environment, true);
    ASSERT_TRUE(probe.Started());
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    ASSERT_EQ(probe.ReadLine(deadline).value_or("(nothing)"), "ready")
        << "the program waits for a map that never comes";
    EXPECT_GE(manager.Requests(), 2);
    ChildProcess click({"xdotool", "mousemove", "200", "175", "click", "1"}, environment, false);
    ASSERT_EQ(click.Wait(deadline).value_or(-1), 0);
    EXPECT_EQ(probe.ReadLine(deadline).value_or("(nothing)"), "clicked 49 24");
    EXPECT_EQ(probe.Wait(deadline).value_or(-1), 0);
}

TEST(SdlBackend, ASyncIsAnsweredOnceTheInputBeforeItIsHandledAndShown) {
    if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("import"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed here (./dev installs them)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << server.Failure();
    const std::vector<std::string> environment = {
        "DISPLAY=" + server.Display(), "PELLMARK_DISPLAY=sdl", "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess probe({PELLMARK_CLICK_PROBE}, environment, true);
    ASSERT_TRUE(probe.Started());
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    ASSERT_EQ(probe.ReadLine(deadline).value_or("(nothing)"), "ready");
    ChildProcess mapped(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(probe.Pid())},
        environment, false);
    ASSERT_EQ(mapped.Wait(deadline).value_or(-1), 0);

    // A press on the child makes it take the capture and paint itself green; the answer to a
    // sync sent after the press comes only once that green is on the screen.
    SyncChannel channel(server.Display());
    ChildProcess press({"xdotool", "mousemove", "200", "175", "mousedown", "1"}, environment,
                       false);
    ASSERT_EQ(press.Wait(deadline).value_or(-1), 0);
    ASSERT_TRUE(channel.Sync(probe.Pid(), deadline));
    EXPECT_EQ(ScreenPixel(environment, 200, 175, deadline),
              (std::vector<unsigned char>{0, 128, 0}));
    // Each sync is answered with its own number, also when nothing happened in between.
    ASSERT_TRUE(channel.Sync(probe.Pid(), deadline));

    ChildProcess release({"xdotool", "mouseup", "1"}, environment, false);
    ASSERT_EQ(release.Wait(deadline).value_or(-1), 0);
    EXPECT_EQ(probe.ReadLine(deadline).value_or("(nothing)"), "clicked 49 24");
    EXPECT_EQ(probe.Wait(deadline).value_or(-1), 0);
}

// The SDL back end of this process on the display, opened as the program opens it.
std::unique_ptr<platform::backend::SdlBackend> OpenOn(const std::string& display) {
    const char* before = std::getenv("DISPLAY");
    const std::string saved = before ? before : "";
    setenv("DISPLAY", display.c_str(), 1);
    auto backend = platform::backend::SdlBackend::Open();
    if (before)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    return backend;
}

// The back end of this process on an X server of the test's own, and this process's windows
// there as a window manager reads them.
class SdlBackendWindows : public ::testing::Test {
protected:
    using Window = pellmark::testing::ProgramWindows::Window;

    void SetUp() override {
        if (!OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed here (./dev installs it)";
        m_server = std::make_unique<XvfbServer>(640, 480);
        if (m_server->Display().empty())
            GTEST_SKIP() << m_server->Failure();
        m_backend = OpenOn(m_server->Display());
        ASSERT_NE(m_backend, nullptr);
    }
    // The windows, once `ready` holds of them (or a minute has gone).
    std::vector<Window>
    WindowsOnceThey(const std::function<bool(const std::vector<Window>&)>& ready) {
        std::vector<Window> windows;
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        do
            windows = pellmark::testing::ProgramWindows::Of(m_server->Display(), getpid());
        while (!ready(windows) && Clock::now() < deadline);
        return windows;
    }

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<platform::backend::SdlBackend> m_backend;
};

// What the back end tells window managers of each kind of window, read back from the X server
// as a window manager reads it: a tiling one tiled every window that said nothing.
TEST_F(SdlBackendWindows, EachTellsWindowManagersWhatItIsAndWhoseItIs) {
    using platform::backend::WindowKind;
    using platform::backend::WindowRole;
    using platform::backend::WindowType;
    const struct {
        const char* name;
        WindowKind kind;
        const char* type;
    } rows[] = {
        {"main", {WindowRole::Main, WindowType::Normal}, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {"modal dialog",
         {WindowRole::Secondary, WindowType::Dialog, 1, true},
         "_NET_WM_WINDOW_TYPE_DIALOG"},
        {"dialog", {WindowRole::Secondary, WindowType::Dialog, 1}, "_NET_WM_WINDOW_TYPE_DIALOG"},
        {"floating bar",
         {WindowRole::Secondary, WindowType::Utility, 1},
         "_NET_WM_WINDOW_TYPE_UTILITY"},
        {"context menu",
         {WindowRole::Popup, WindowType::PopupMenu, 1, false, true},
         "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
        {"menu of a bar",
         {WindowRole::Popup, WindowType::DropdownMenu, 1, false, true},
         "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"},
        {"tooltip",
         {WindowRole::Popup, WindowType::Tooltip, 1, false, true},
         "_NET_WM_WINDOW_TYPE_TOOLTIP"},
        {"list",
         {WindowRole::Popup, WindowType::Combo, 1, false, true},
         "_NET_WM_WINDOW_TYPE_COMBO"},
        {"splash", {WindowRole::Passive, WindowType::Splash}, "_NET_WM_WINDOW_TYPE_SPLASH"},
    };
    std::uint64_t id = 0;
    for (const auto& row : rows) {
        ++id;
        m_backend->PlaceWindow(id, RECT{10, 10, 110, 60}, row.kind);
        m_backend->DescribeWindow(id, platform::Utf8ToWide(row.name), {});
    }
    const std::vector<Window> windows = WindowsOnceThey(
        [&](const std::vector<Window>& shown) { return shown.size() == std::size(rows); });
    const auto named = [&](const std::string& name) {
        return std::find_if(windows.begin(), windows.end(),
                            [&](const Window& w) { return w.name == name; });
    };
    ASSERT_NE(named("main"), windows.end());
    const unsigned long main = named("main")->id;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = named(row.name);
        ASSERT_NE(found, windows.end());
        EXPECT_EQ(found->type, row.type);
        EXPECT_EQ(found->owner, row.kind.owner ? main : 0);
        EXPECT_EQ(found->modal, row.kind.modal);
    }
}

// A title in any script reaches window managers whole: as UTF-8 in _NET_WM_NAME, and in
// WM_NAME for those that read only that, in the encoding the property names. Before, a title
// with a character beyond Latin-1 left _NET_WM_NAME empty, and WM_NAME said STRING (Latin-1)
// but held UTF-8 bytes, so "Bücherei" read "BÃ¼cherei".
TEST_F(SdlBackendWindows, ATitleInAnyScriptIsTheWindowsNameForEveryWindowManager) {
    m_backend->PlaceWindow(1, RECT{10, 10, 110, 60}, {});
    const struct {
        const wchar_t* title;
        const char* encoding;
    } rows[] = {
        {L"Pellmark", "STRING"},
        {L"Bücherei-Süd.pmk", "STRING"},
        {L"Bücherei – 東京", "COMPOUND_TEXT"},
        {L"Plan – 2027", "COMPOUND_TEXT"},
        {L"図書館", "COMPOUND_TEXT"},
        {L"Plan \U0001F4C5", "COMPOUND_TEXT"},
        {L"خطة المكتبة", "COMPOUND_TEXT"},
        {L"Cafe\u0301 plan", "COMPOUND_TEXT"},
    };
    for (const auto& row : rows) {
        const std::string utf8 = platform::WideToUtf8(row.title);
        SCOPED_TRACE(utf8);
        m_backend->DescribeWindow(1, row.title, {});
        const std::vector<Window> windows = WindowsOnceThey([&](const std::vector<Window>& shown) {
            // Both names, each set by a request of its own, which a look may come between.
            return shown.size() == 1 && shown.front().name == utf8 &&
                   shown.front().legacyName == utf8;
        });
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows.front().name, utf8);
        EXPECT_EQ(windows.front().legacyName, utf8);
        EXPECT_EQ(windows.front().legacyEncoding, row.encoding);
    }
}

// The server refuses a request of the display library's about a window that has gone (a
// message to it): the program goes on, and its windows still come. Before, Xlib's own
// handling ended the program there, with whatever was unsaved.
TEST_F(SdlBackendWindows, AnErrorOfTheServerDoesNotEndTheProgram) {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    ASSERT_NE(probe, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(probe, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = gone;
    message.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &message);
    XSync(display, False);
    SDL_DestroyWindow(probe);

    m_backend->PlaceWindow(1, RECT{10, 10, 110, 60}, {});
    m_backend->DescribeWindow(1, L"after", {});
    const std::vector<Window> windows =
        WindowsOnceThey([](const std::vector<Window>& shown) { return shown.size() == 1; });
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front().name, "after");
}

// A dialog and a floating toolbar of the main window's show where they ask to go, whichever
// window manager the suite runs under. Under i3 each landed 2 px right of and 18 px below that
// place, and a floating toolbar, which stores where it is, moved down with every start.
TEST_F(SdlBackendWindows, ADialogAndAFloatingBarShowWhereTheyAskToGo) {
    using platform::backend::WindowKind;
    using platform::backend::WindowRole;
    using platform::backend::WindowType;
    const struct {
        const char* name;
        WindowKind kind;
        RECT place;
    } rows[] = {
        {"dialog", {WindowRole::Secondary, WindowType::Dialog, 1, true}, RECT{200, 120, 440, 300}},
        {"floating bar", {WindowRole::Secondary, WindowType::Utility, 1}, RECT{60, 380, 340, 440}},
    };
    m_backend->PlaceWindow(1, RECT{0, 0, 640, 480}, {});
    m_backend->DescribeWindow(1, L"main", {});
    std::uint64_t id = 1;
    for (const auto& row : rows) {
        m_backend->PlaceWindow(++id, row.place, row.kind);
        m_backend->DescribeWindow(id, platform::Utf8ToWide(row.name), {});
    }
    const auto at = [](const std::vector<Window>& windows, const char* name) {
        return std::find_if(windows.begin(), windows.end(),
                            [&](const Window& w) { return w.name == name; });
    };
    const auto inPlace = [&](const std::vector<Window>& windows) {
        return std::all_of(std::begin(rows), std::end(rows), [&](const auto& row) {
            const auto found = at(windows, row.name);
            return found != windows.end() && found->left == row.place.left &&
                   found->top == row.place.top;
        });
    };
    const std::vector<Window> windows = WindowsOnceThey(inPlace);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = at(windows, row.name);
        ASSERT_NE(found, windows.end());
        EXPECT_EQ(found->left, row.place.left);
        EXPECT_EQ(found->top, row.place.top);
    }
}

// The server errors this process is told of while a test watches.
int g_serverErrors = 0;

int CountServerError(Display*, XErrorEvent*) {
    ++g_serverErrors;
    return 0;
}

// A window manager may map a new window inside a frame it has not shown yet, and the server
// refuses the keyboard to a window it does not show: the program does not ask for it there
// (the refusal once ended the program, on a first start under fluxbox). The window is given the
// keyboard once its frame shows.
TEST_F(SdlBackendWindows, AWindowInAFrameNotShownYetIsGivenTheKeyboardOnceItShows) {
    if (!XvfbServer::WindowManagerAsked().empty())
        GTEST_SKIP() << "the test is its own window manager";
    m_backend->PlaceWindow(1, RECT{10, 10, 110, 60}, {});
    const std::vector<Window> shown =
        WindowsOnceThey([](const std::vector<Window>& windows) { return windows.size() == 1; });
    ASSERT_EQ(shown.size(), 1u);
    const std::unique_ptr<Display, int (*)(Display*)> own(XOpenDisplay(m_server->Display().c_str()),
                                                          XCloseDisplay);
    ASSERT_NE(own, nullptr);
    const ::Window frame =
        XCreateSimpleWindow(own.get(), DefaultRootWindow(own.get()), 0, 0, 200, 100, 0, 0, 0);
    // As a window manager does: the window goes back to the root when the test's connection,
    // and the frame with it, goes.
    XAddToSaveSet(own.get(), shown.front().id);
    XReparentWindow(own.get(), shown.front().id, frame, 0, 0);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(own.get(), shown.front().id, &attributes));
    ASSERT_EQ(attributes.map_state, IsUnviewable);

    std::vector<platform::backend::InputEvent> events;
    g_serverErrors = 0;
    const auto previous = XSetErrorHandler(CountServerError);
    m_backend->FocusWindow(1);
    m_backend->Wait(0, events);
    XSetErrorHandler(previous);
    EXPECT_EQ(g_serverErrors, 0) << "the keyboard was asked for a window the screen does not show";
    XMapWindow(own.get(), frame);
    XSync(own.get(), False);
    m_backend->FocusWindow(1);
    ::Window focus = 0;
    int revert = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    do {
        m_backend->Wait(10, events);
        XGetInputFocus(own.get(), &focus, &revert);
    } while (focus != shown.front().id && Clock::now() < deadline);
    EXPECT_EQ(focus, shown.front().id);
}

// Whether the X server has the left button down, asked on a connection of the test's own.
bool ButtonDownOnServer(Display* display) {
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    return (mask & Button1Mask) != 0;
}

// A window closed after its press was read and while its release was on the way: a
// double-click that docks a floating pane, with the second release arriving as the pane's
// window goes. The next click elsewhere is still a press and a release.
TEST(SdlBackend, AClickAfterAWindowClosedUnderItsPressIsAClick) {
    using platform::backend::InputEvent;
    using platform::backend::WindowRole;
    using Kind = InputEvent::Kind;
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << server.Failure();
    const std::vector<std::string> environment = {"DISPLAY=" + server.Display()};
    const std::unique_ptr<Display, int (*)(Display*)> own(XOpenDisplay(server.Display().c_str()),
                                                          XCloseDisplay);
    auto backend = OpenOn(server.Display());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(backend, nullptr);
    backend->PlaceWindow(1, RECT{100, 100, 300, 300}, {.role = WindowRole::Secondary});
    backend->PlaceWindow(2, RECT{400, 100, 500, 200}, {.role = WindowRole::Popup});
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    std::vector<InputEvent> events;
    // Input until a press or release at `x` comes, or the deadline.
    const auto until = [&](Kind kind, LONG x) {
        for (std::size_t seen = 0; Clock::now() < deadline; backend->Wait(50, events)) {
            for (; seen < events.size(); ++seen) {
                if (events[seen].kind == kind && events[seen].point.x == x)
                    return true;
            }
        }
        return false;
    };

    ChildProcess press({"xdotool", "mousemove", "450", "150", "mousedown", "1"}, environment,
                       false);
    ASSERT_EQ(press.Wait(deadline).value_or(-1), 0);
    ASSERT_TRUE(until(Kind::ButtonDown, 450));
    ChildProcess release({"xdotool", "mouseup", "1"}, environment, false);
    ASSERT_EQ(release.Wait(deadline).value_or(-1), 0);
    while (ButtonDownOnServer(own.get()) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The program closes the window before it reads the release.
    backend->RemoveWindow(2);

    events.clear();
    ChildProcess click({"xdotool", "mousemove", "200", "200", "click", "1"}, environment, false);
    ASSERT_EQ(click.Wait(deadline).value_or(-1), 0);
    ASSERT_TRUE(until(Kind::ButtonUp, 200));
    std::vector<std::pair<Kind, LONG>> buttons;
    for (const InputEvent& event : events) {
        if (event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp)
            buttons.emplace_back(event.kind, event.point.x);
    }
    const std::vector<std::pair<Kind, LONG>> expected = {
        {Kind::ButtonUp, 450}, {Kind::ButtonDown, 200}, {Kind::ButtonUp, 200}};
    EXPECT_EQ(buttons, expected);
}

} // namespace
