// The program on a real X server (Xvfb) under a window manager, as a user meets it there:
// twm, which puts a frame with a title bar around every window although the program asks for
// none and shows the window below that title bar, and the window manager the suite runs under
// (openbox in its display-openbox pass, the tiling i3, icewm with its taskbar and fluxbox with
// its toolbar in theirs, none in the bare one). Under each, the program starts for the first
// time (a settings folder of the test's own), the maximised main window shows its status bar,
// the start-up dialog says it is a modal dialog of the main window's, shows centred on it and
// takes a click on its button, a click on a grid row selects that row, Alt+F drops the File
// menu right under the menu bar and Alt let go leaves it open, the main window restored from
// maximised keeps a frame's title bar on the screen and, dragged by its caption, ends where the
// pointer is let go, the program's own maximise fills the work area a taskbar leaves, and a
// workspace named in any script names the main window for every window manager.
// The test aims where the screen shows things: at the program's own layout from where the X
// server shows each window.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"
#include "tests/display/ProgramWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
using pellmark::testing::ProgramWindows;
using pellmark::testing::XvfbServer;
using Window = ProgramWindows::Window;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The main window's own border, which a maximised window keeps beyond the screen's edges.
constexpr int kBorder = 4;
// The start-up dialog's "New workspace" button, from the dialog's top-left corner.
constexpr int kNewWorkspaceX = 85;
constexpr int kNewWorkspaceY = 38;
// The File menu's top-left corner, from the maximised main window's as the screen shows it
// (its border beyond the work area is not shown): under its item of the menu bar.
constexpr int kFileMenuX = 28;
constexpr int kFileMenuY = 39;
// The restore box of the maximised main window's caption, from its top-right corner.
constexpr int kRestoreBoxX = 35;
constexpr int kRestoreBoxY = 12;
// How far a dialog's middle may be from its owner's: the program centres it on the owner's
// work area, within what a window manager's frame takes.
constexpr int kCentred = 40;
// What a window manager's frame may take of the work area from a maximised window: its borders
// and title bar.
constexpr int kFrameAllowance = 40;
// The task grid of a workspace's Gantt view, from the main window's top-left corner: the
// middle of the first task's row (below the project's own), the rows' height, and places in
// the Name cell and in a blank part of the Start cell.
constexpr int kFirstTaskY = 220;
constexpr int kRowHeight = 20;
constexpr int kNameCellX = 150;
constexpr int kStartCellX = 275;

std::string Describe(const std::vector<Window>& windows) {
    std::ostringstream text;
    for (const Window& w : windows)
        text << "\"" << w.name << "\" " << w.width << "x" << w.height << "+" << w.left << "+"
             << w.top << "; ";
    return text.str();
}

class WindowManagerDisplayTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string asked = XvfbServer::WindowManagerAsked();
        if (GetParam() == "twm" && !asked.empty())
            GTEST_SKIP() << "twm's run belongs to the pass without a window manager of its own";
        m_session =
            std::make_unique<DisplaySession>(kWidth, kHeight, GetParam() == "twm" ? "twm" : asked);
        if (!m_session->Unavailable().empty())
            GTEST_SKIP() << m_session->Unavailable();
        ASSERT_TRUE(m_folder.Made());
    }
    void TearDown() override { m_folder.Remove(); }
    std::vector<std::string> Environment() const {
        return m_folder.Environment(m_session->Display());
    }
    std::vector<Window> Windows(const ChildProcess& program) const {
        return ProgramWindows::Of(m_session->Display(), program.Pid());
    }
    // Asks again and again until the condition holds of the program's windows; false when
    // it did not by the deadline.
    bool WaitFor(const ChildProcess& program,
                 const std::function<bool(const std::vector<Window>&)>& condition,
                 Clock::time_point until) {
        while (Clock::now() < until) {
            if (condition(Windows(program)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The main window once it is up and settled: a window manager places it after it is up,
    // and the program may then fit it in what the window manager leaves, so it is looked at
    // with the program caught up until two looks find it in the same place. It is to be
    // maximised within the screen (its own border beyond the edges only), so that its status
    // bar shows.
    std::optional<Window> MainWindow(const ChildProcess& program) {
        auto find = [&]() -> std::optional<Window> {
            for (const Window& w : Windows(program)) {
                if (w.name.rfind("Pellmark", 0) == 0)
                    return w;
            }
            return std::nullopt;
        };
        std::optional<Window> main;
        while (!(main = find())) {
            if (Clock::now() >= m_session->Deadline()) {
                ADD_FAILURE() << "no main window";
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (;;) {
            if (!m_session->Sync(program.Pid())) {
                ADD_FAILURE() << "the program does not answer";
                return std::nullopt;
            }
            const std::optional<Window> again = find();
            if (!again) {
                ADD_FAILURE() << "the main window went away";
                return std::nullopt;
            }
            const bool settled = again->left == main->left && again->top == main->top &&
                                 again->width == main->width && again->height == main->height;
            // The latest look is the one kept: the first may have been taken between the
            // program's setting of one of the window's names and the next.
            main = again;
            if (settled)
                break;
        }
        EXPECT_TRUE(main->left >= -kBorder && main->top >= -kBorder &&
                    main->Right() <= kWidth + kBorder && main->Bottom() <= kHeight + kBorder)
            << "the main window reaches beyond the screen: " << Describe(Windows(program));
        return main;
    }
    static std::string Point(int value) { return std::to_string(value); }
    // The work area the window manager announces; the screen when it announces none.
    RECT WorkArea() const {
        const auto work = ProgramWindows::WorkArea(m_session->Display());
        if (!work)
            return RECT{0, 0, kWidth, kHeight};
        return RECT{static_cast<LONG>((*work)[0]), static_cast<LONG>((*work)[1]),
                    static_cast<LONG>((*work)[2]), static_cast<LONG>((*work)[3])};
    }
    // The program started on a workspace with nothing in it, saved as the file named: saved
    // under a plain name first, so that the name's bytes are the test's own.
    std::unique_ptr<ChildProcess> StartOnEmptyPlan(const std::string& file) {
        const std::filesystem::path plain = m_folder.Path() / "plain.pmk";
        if (!SavePlan(plain, [](CKTKernel&, IKTProject&, CKTTask&) {}))
            return nullptr;
        std::filesystem::rename(plain, m_folder.Path() / file);
        auto program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, (m_folder.Path() / file).string()},
            Environment(), false);
        return program->Started() ? std::move(program) : nullptr;
    }
    // The red, green and blue of one pixel of the screen; empty when it could not be read.
    std::vector<unsigned char> ScreenPixel(int x, int y) {
        const std::filesystem::path file = m_folder.Path() / "pixel.rgb";
        if (m_session->Run({"import", "-window", "root", "-crop",
                            "1x1+" + Point(x) + "+" + Point(y), "-depth", "8",
                            "rgb:" + file.string()}) != 0)
            return {};
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>());
    }

    std::unique_ptr<DisplaySession> m_session;
    ProgramFolder m_folder{"pellmark-wm"};
};

TEST_P(WindowManagerDisplayTest, TheStartUpDialogsButtonTakesAClick) {
    ChildProcess program({PELLMARK_PROGRAM}, Environment(), false);
    ASSERT_TRUE(program.Started());
    const std::optional<Window> main = MainWindow(program);
    ASSERT_TRUE(main);
    // The start-up dialog stays out of the taskbar, unlike the splash screen that may still
    // show, and is no popup menu.
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor(
        program,
        [&](const std::vector<Window>& windows) {
            for (const Window& w : windows) {
                if (w.skipsTaskbar && w.id != main->id &&
                    w.type.find("MENU") == std::string::npos &&
                    w.type != "_NET_WM_WINDOW_TYPE_TOOLTIP")
                    dialog = w;
            }
            return dialog.has_value();
        },
        m_session->Deadline()))
        << "no start-up dialog";
    // Aimed at where it is once the program has caught up with what the window manager did.
    ASSERT_TRUE(m_session->Sync(program.Pid()));
    std::optional<Window> owner;
    for (const Window& w : Windows(program)) {
        if (w.id == dialog->id)
            dialog = w;
        else if (w.id == main->id)
            owner = w;
    }
    ASSERT_TRUE(owner);
    m_session->Screenshot("wm-" + GetParam() + "-startup");
    // A dialog of the main window's that holds its input: a tiling window manager floats it
    // over the main window at its own size rather than giving it a tile.
    EXPECT_EQ(dialog->type, "_NET_WM_WINDOW_TYPE_DIALOG");
    EXPECT_EQ(dialog->owner, main->id);
    EXPECT_TRUE(dialog->modal);
    EXPECT_LE(std::abs((dialog->left + dialog->Right()) - (owner->left + owner->Right())) / 2,
              kCentred)
        << Describe(Windows(program));
    EXPECT_LE(std::abs((dialog->top + dialog->Bottom()) - (owner->top + owner->Bottom())) / 2,
              kCentred)
        << Describe(Windows(program));
    // "New workspace", the dialog's first button, goes on to the new project's properties.
    ASSERT_TRUE(m_session->Click(program.Pid(), dialog->left + kNewWorkspaceX,
                                 dialog->top + kNewWorkspaceY));
    EXPECT_TRUE(m_session->Shows(program.Pid(), "^Change Project Properties$"))
        << "the button did not take the click: " << Describe(Windows(program));
}

TEST_P(WindowManagerDisplayTest, AGridRowTakesAClickAndTheFileMenuDropsUnderTheMenuBar) {
    const std::filesystem::path plan = m_folder.Path() / "ThreeTasks.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
        int place = 0;
        for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"})
            kernel.GetTaskManager()->InsertChild(&root, place++)->SetName(name);
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, Environment(), false);
    ASSERT_TRUE(program.Started());
    const std::optional<Window> main = MainWindow(program);
    ASSERT_TRUE(main);
    // A blank spot of each task's Start cell, before and after Beta's name is clicked: only
    // Beta's row turns to the selection's colour.
    auto starts = [&] {
        std::vector<std::vector<unsigned char>> pixels;
        for (int row = 0; row < 3; ++row)
            pixels.push_back(
                ScreenPixel(main->left + kStartCellX, main->top + kFirstTaskY + row * kRowHeight));
        return pixels;
    };
    const auto before = starts();
    ASSERT_EQ(before[0].size(), 3u) << "the screen could not be read";
    ASSERT_TRUE(m_session->Click(program.Pid(), main->left + kNameCellX,
                                 main->top + kFirstTaskY + kRowHeight));
    m_session->Screenshot("wm-" + GetParam() + "-grid-clicked");
    const auto after = starts();
    EXPECT_EQ(after[0], before[0]) << "Alpha's row is not selected";
    EXPECT_NE(after[1], before[1]) << "Beta's row is selected";
    EXPECT_EQ(after[2], before[2]) << "Gamma's row is not selected";

    // The File menu drops right under its item of the menu bar, over the pointer. Alt goes
    // down before F and up after it, as a hand types it; the menu stays when Alt is let go,
    // though twm moved the keyboard to the menu under the pointer and back meanwhile.
    ASSERT_TRUE(m_session->HasFocus(program.Pid()));
    ASSERT_TRUE(m_session->RunAndSync({"xdotool", "keydown", "alt", "key", "f"}, program.Pid()));
    std::optional<Window> frame;
    std::optional<Window> menu;
    const auto look = [&](const std::vector<Window>& windows) {
        frame.reset();
        menu.reset();
        for (const Window& w : windows) {
            if (w.id == main->id)
                frame = w;
            else if (w.type == "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU" && w.owner == main->id)
                menu = w;
        }
        return frame && menu;
    };
    ASSERT_TRUE(WaitFor(program, look, m_session->Deadline())) << "no File menu";
    ASSERT_TRUE(m_session->RunAndSync({"xdotool", "keyup", "alt"}, program.Pid()));
    m_session->Screenshot("wm-" + GetParam() + "-file-menu");
    ASSERT_TRUE(look(Windows(program))) << "letting go of Alt closed the File menu";
    EXPECT_EQ(menu->left - frame->left, kFileMenuX) << Describe(Windows(program));
    EXPECT_EQ(menu->top - frame->top, kFileMenuY) << Describe(Windows(program));
}

TEST_P(WindowManagerDisplayTest, RestoredFromMaximisedTheWindowStaysBelowTheTitleBar) {
    if (GetParam() == "asked" && XvfbServer::WindowManagerAsked() == "i3")
        GTEST_SKIP() << "a tiling window manager keeps the main window in its tile";
    const std::unique_ptr<ChildProcess> started = StartOnEmptyPlan("Empty.pmk");
    ASSERT_TRUE(started);
    ChildProcess& program = *started;
    const std::optional<Window> maximised = MainWindow(program);
    ASSERT_TRUE(maximised);
    // The restore box of the window's own caption (Alt+Space is a window manager's key).
    ASSERT_TRUE(m_session->Click(program.Pid(), maximised->Right() - kRestoreBoxX,
                                 maximised->top + kRestoreBoxY));
    std::optional<Window> restored;
    ASSERT_TRUE(WaitFor(
        program,
        [&](const std::vector<Window>& windows) {
            for (const Window& w : windows) {
                if (w.id == maximised->id && w.width < maximised->width)
                    restored = w;
            }
            return restored.has_value();
        },
        m_session->Deadline()))
        << "not restored: " << Describe(Windows(program));
    ASSERT_TRUE(m_session->Sync(program.Pid()));
    m_session->Screenshot("wm-" + GetParam() + "-restored");
    // A maximised window fits below whatever title bar a window manager adds; restored to
    // the screen's top it stays below it too, so that the bar can still be dragged.
    EXPECT_GE(restored->top, maximised->top) << Describe(Windows(program));
}

// The program's own maximise (the box of its caption) fills the work area the window manager
// announces, and the screen where none is announced. Under icewm it made the main window
// 1928x1062 at 0,0 on a 1920x1080 screen, its far edges, close buttons and status bar under
// the taskbar.
TEST_P(WindowManagerDisplayTest, TheProgramsOwnMaximiseFillsTheWorkArea) {
    const std::unique_ptr<ChildProcess> started = StartOnEmptyPlan("Empty.pmk");
    ASSERT_TRUE(started);
    ChildProcess& program = *started;
    const std::optional<Window> maximised = MainWindow(program);
    ASSERT_TRUE(maximised);
    const RECT work = WorkArea();
    // Restored by its caption's box, then maximised by the same box, wherever the window
    // manager let the restored window be (a tiling one keeps its tile).
    ASSERT_TRUE(m_session->Click(program.Pid(), maximised->Right() - kRestoreBoxX,
                                 maximised->top + kRestoreBoxY));
    const std::optional<Window> restored = MainWindow(program);
    ASSERT_TRUE(restored);
    ASSERT_TRUE(m_session->Click(program.Pid(), restored->Right() - kRestoreBoxX,
                                 restored->top + kRestoreBoxY));
    std::optional<Window> filled;
    const bool fills = WaitFor(
        program,
        [&](const std::vector<Window>& windows) {
            for (const Window& w : windows) {
                if (w.id == maximised->id)
                    filled = w;
            }
            return filled && filled->left >= work.left && filled->top >= work.top &&
                   filled->Right() <= work.right && filled->Bottom() <= work.bottom &&
                   filled->width >= work.right - work.left - kFrameAllowance &&
                   filled->height >= work.bottom - work.top - kFrameAllowance;
        },
        m_session->Deadline());
    m_session->Screenshot("wm-" + GetParam() + "-maximised");
    EXPECT_TRUE(fills) << "work area " << work.left << "," << work.top << "-" << work.right << ","
                       << work.bottom << ": " << Describe(Windows(program));
}

// A workspace named in any script names the main window for every window manager: as UTF-8,
// and in the encoding WM_NAME says it holds. The name was empty, or garbled ("BÃ¼cherei").
TEST_P(WindowManagerDisplayTest, AWorkspaceNamedInAnyScriptNamesTheMainWindow) {
    const std::string name = "B\u00fccherei \u2013 \u6771\u4eac";
    const std::unique_ptr<ChildProcess> started = StartOnEmptyPlan(name + ".pmk");
    ASSERT_TRUE(started);
    const std::optional<Window> main = MainWindow(*started);
    ASSERT_TRUE(main);
    m_session->Screenshot("wm-" + GetParam() + "-title");
    EXPECT_NE(main->name.find(name), std::string::npos) << main->name;
    EXPECT_EQ(main->legacyName, main->name);
    EXPECT_EQ(main->legacyEncoding, "COMPOUND_TEXT");
}

// The main window dragged by its own caption ends where the pointer is let go, moved by as
// much as the pointer moved: dragged a step at a time, and dragged in one quick sweep whose
// motions come faster than the window follows.
TEST_P(WindowManagerDisplayTest, TheMainWindowDraggedByItsCaptionEndsWhereThePointerIsLetGo) {
    if (GetParam() == "asked" && XvfbServer::WindowManagerAsked() == "i3")
        GTEST_SKIP() << "a tiling window manager keeps the main window in its tile";
    const std::unique_ptr<ChildProcess> started = StartOnEmptyPlan("Empty.pmk");
    ASSERT_TRUE(started);
    ChildProcess& program = *started;
    const std::optional<Window> maximised = MainWindow(program);
    ASSERT_TRUE(maximised);
    ASSERT_TRUE(m_session->Click(program.Pid(), maximised->Right() - kRestoreBoxX,
                                 maximised->top + kRestoreBoxY));
    std::optional<Window> main;
    const auto find = [&](const std::vector<Window>& windows) {
        for (const Window& w : windows) {
            if (w.id == maximised->id)
                main = w;
        }
        return main.has_value();
    };
    ASSERT_TRUE(WaitFor(
        program,
        [&](const std::vector<Window>& windows) {
            return find(windows) && main->width < maximised->width;
        },
        m_session->Deadline()))
        << "not restored: " << Describe(Windows(program));
    ASSERT_TRUE(m_session->Sync(program.Pid()));
    ASSERT_TRUE(find(Windows(program)));
    const struct {
        const char* way;
        int dx;
        int dy;
        bool quick;
    } drags[] = {{"a step at a time", 120, 80, false}, {"in one sweep", -90, -50, true}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.way);
        const Window before = *main;
        // On the caption, clear of its icon and its boxes.
        const int x = before.left + 200;
        const int y = before.top + kRestoreBoxY;
        // Press, steps that grow as a hand speeds up (the pointer never rests where the
        // window left it in the step before), release: each handled before the next, or all
        // sent at once.
        constexpr int kSteps = 6;
        std::vector<std::vector<std::string>> parts = {{"mousemove", Point(x), Point(y)},
                                                       {"mousedown", "1"}};
        for (int step = 1; step <= kSteps; ++step) {
            const int done = step * step;
            parts.push_back({"mousemove", Point(x + drag.dx * done / (kSteps * kSteps)),
                             Point(y + drag.dy * done / (kSteps * kSteps))});
        }
        parts.push_back({"mouseup", "1"});
        std::vector<std::string> sweep = {"xdotool"};
        for (const std::vector<std::string>& part : parts) {
            if (drag.quick) {
                sweep.insert(sweep.end(), part.begin(), part.end());
                continue;
            }
            std::vector<std::string> command = {"xdotool"};
            command.insert(command.end(), part.begin(), part.end());
            ASSERT_TRUE(m_session->RunAndSync(command, program.Pid()));
        }
        if (drag.quick) {
            ASSERT_TRUE(m_session->RunAndSync(sweep, program.Pid()));
        }
        const auto moved = [&](const std::vector<Window>& windows) {
            return find(windows) && main->left == before.left + drag.dx &&
                   main->top == before.top + drag.dy;
        };
        EXPECT_TRUE(WaitFor(program, moved, m_session->Deadline()))
            << "from " << before.left << "," << before.top << " to " << main->left << ","
            << main->top;
        m_session->Screenshot("wm-" + GetParam() + "-dragged");
        // The next drag starts from where this one left the window.
        ASSERT_TRUE(m_session->Sync(program.Pid()));
        ASSERT_TRUE(find(Windows(program)));
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerDisplayTest, ::testing::Values("asked", "twm"),
                         [](const auto& info) { return info.param; });

} // namespace
