// The main window's document windows and dialogs on a real X server (Xvfb) through the SDL
// back end, as a user drives them with xdotool: a workspace opens in its Gantt view, Ctrl+Alt+R
// adds the resource sheet, and the Window menu's list brings the other view up, chosen with
// the mouse and then by its number; the frame's caption names the view that came up. Ctrl+P
// opens the Print dialog centred on the main window. Each step waits for what the display
// shows (a window's name, a menu's window, a dialog), never for a fixed time.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTKernel.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The Window menu on the document menu bar.
constexpr int kWindowMenuX = 265;
constexpr int kWindowMenuY = 28;
// Down from the top of that menu (Cascade, Tile, Arrange Icons, a separator): the middle of
// the first window entry.
constexpr int kFirstWindowEntryY = 77;

// The lines a tool on the session's display writes; none when it fails.
std::vector<std::string> Lines(DisplaySession& session, const std::vector<std::string>& command) {
    ChildProcess tool(command, {"DISPLAY=" + session.Display()}, true);
    std::vector<std::string> lines;
    while (std::optional<std::string> line = tool.ReadLine(session.Deadline()))
        lines.push_back(*line);
    if (tool.Wait(session.Deadline()).value_or(-1) != 0)
        lines.clear();
    return lines;
}

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

std::optional<Geometry> GeometryOf(DisplaySession& session, const std::string& window) {
    std::map<std::string, int> values;
    for (const std::string& line :
         Lines(session, {"xdotool", "getwindowgeometry", "--shell", window})) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
    }
    if (values.count("WIDTH") == 0)
        return std::nullopt;
    return Geometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

// The program's visible windows without a name: its open popup menus.
std::vector<std::string> Menus(DisplaySession& session, int pid) {
    std::vector<std::string> menus;
    for (const std::string& window :
         Lines(session, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}))
        if (Lines(session, {"xdotool", "getwindowname", window}) == std::vector<std::string>{""})
            menus.push_back(window);
    return menus;
}

// The program's open menus once there are that many of them; none when the count did not
// come by the deadline.
std::optional<std::vector<std::string>> WaitForMenus(DisplaySession& session, int pid,
                                                     std::size_t count, Clock::time_point until) {
    do {
        std::vector<std::string> menus = Menus(session, pid);
        if (menus.size() == count)
            return menus;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < until);
    return std::nullopt;
}

class FrameWindowsDisplayTest : public ::testing::Test {
protected:
    // The program on a workspace of two tasks, up to its Gantt view.
    void Start() {
        ASSERT_TRUE(m_folder.Made());
        const std::filesystem::path plan = m_folder.Path() / "Garden.pmk";
        ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
            kernel.GetTaskManager()->InsertChild(&root, 0)->SetName(L"Dig");
            kernel.GetTaskManager()->InsertChild(&root, 1)->SetName(L"Sow");
        }));
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, plan.string()},
            m_folder.Environment(m_session.Display()), false);
        ASSERT_TRUE(m_program->Started());
        ASSERT_TRUE(
            m_session.WaitForWindow("^Pellmark - \\[Garden - Gantt Chart", m_session.Deadline()))
            << "no Gantt view";
    }
    void TearDown() override {
        if (m_program != nullptr) {
            kill(m_program->Pid(), SIGKILL);
            m_program->Wait(m_session.Deadline());
        }
        m_folder.Remove();
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-frame-windows"};
    std::unique_ptr<ChildProcess> m_program;
};

TEST_F(FrameWindowsDisplayTest, TheWindowMenuBringsUpTheViewChosenByMouseOrByItsNumber) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_session.KeysUntilWindow({"ctrl+alt+r"}, "^Pellmark - \\[Garden - Resources\\]$"));
    const int pid = m_program->Pid();

    // The mouse: Window, then its first window entry (the Gantt view), second from the end.
    bool chosen = false;
    for (int attempt = 0; attempt < DisplaySession::kAttempts && !chosen; ++attempt) {
        ASSERT_EQ(m_session.Run({"xdotool", "mousemove", "--sync", std::to_string(kWindowMenuX),
                                 std::to_string(kWindowMenuY), "click", "1"}),
                  0);
        const auto menus = WaitForMenus(m_session, pid, 1, m_session.AttemptDeadline(attempt));
        if (!menus)
            continue;
        m_session.Screenshot("frame-windows-menu");
        const std::optional<Geometry> menu = GeometryOf(m_session, menus->front());
        ASSERT_TRUE(menu.has_value());
        ASSERT_EQ(m_session.Run({"xdotool", "mousemove", "--sync",
                                 std::to_string(menu->x + menu->width / 2),
                                 std::to_string(menu->y + kFirstWindowEntryY), "click", "1"}),
                  0);
        chosen = m_session.WaitForWindow("^Pellmark - \\[Garden - Gantt Chart",
                                         m_session.AttemptDeadline(attempt));
    }
    EXPECT_TRUE(chosen) << "the Gantt view did not come up";
    EXPECT_TRUE(WaitForMenus(m_session, pid, 0, m_session.Deadline())) << "the menu stayed";

    // The keyboard: Alt+W, and once the menu shows, the resource sheet's number.
    chosen = false;
    for (int attempt = 0; attempt < DisplaySession::kAttempts && !chosen; ++attempt) {
        if (attempt > 0) {
            ASSERT_EQ(m_session.Run({"xdotool", "key", "Escape", "key", "Escape"}), 0);
        }
        ASSERT_EQ(m_session.Run({"xdotool", "key", "alt+w"}), 0);
        if (!WaitForMenus(m_session, pid, 1, m_session.AttemptDeadline(attempt)))
            continue;
        ASSERT_EQ(m_session.Run({"xdotool", "key", "2"}), 0);
        chosen = m_session.WaitForWindow("^Pellmark - \\[Garden - Resources\\]$",
                                         m_session.AttemptDeadline(attempt));
    }
    EXPECT_TRUE(chosen) << "the resource sheet did not come up";
    m_session.Screenshot("frame-windows-chosen");
}

TEST_F(FrameWindowsDisplayTest, ThePrintDialogOpensCentredOnTheMainWindow) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_session.KeysUntilWindow({"ctrl+p"}, "^Print$"));
    m_session.Screenshot("frame-windows-print");
    const std::vector<std::string> dialogs =
        Lines(m_session, {"xdotool", "search", "--onlyvisible", "--name", "^Print$"});
    const std::vector<std::string> frames =
        Lines(m_session, {"xdotool", "search", "--onlyvisible", "--name", "^Pellmark - "});
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(frames.size(), 1u);
    const std::optional<Geometry> dialog = GeometryOf(m_session, dialogs.front());
    const std::optional<Geometry> frame = GeometryOf(m_session, frames.front());
    ASSERT_TRUE(dialog && frame);
    EXPECT_NEAR(dialog->CentreX(), frame->CentreX(), 1);
    EXPECT_NEAR(dialog->CentreY(), frame->CentreY(), 1);
}

} // namespace
