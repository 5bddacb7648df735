// The main window's document windows and dialogs on a real X server (Xvfb) through the SDL
// back end, as a user drives them with xdotool: a workspace opens in its Gantt view, Ctrl+Alt+R
// adds the resource sheet, and the Window menu's list brings the other view up, chosen with
// the mouse and then by its number; the frame's caption names the view that came up and the
// menu is gone. Ctrl+P opens the Print dialog centred on the main window. Three new workspaces
// are told apart by their numbered titles in the Window menu and in their save questions. A
// letter in an open menu that no item underlines goes by the items' first letters.
// After each input the test syncs with the program, and then looks at what the display shows.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "app/KTDocumentCore.h"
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
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The Window menu on the document menu bar.
constexpr int kWindowMenuX = 265;
constexpr int kWindowMenuY = 28;
// Down from the top of that menu (Cascade, Tile, Arrange Icons, a separator): the middle of
// the first window entry.
constexpr int kFirstWindowEntryY = 77;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

constexpr const char* kGanttCaption = "Pellmark - [Garden - Gantt Chart";

class FrameWindowsDisplayTest : public ::testing::Test {
protected:
    // The program on a workspace of two tasks, up to its Gantt view, settled.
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
        ASSERT_TRUE(m_session.WaitForWindowOf(Pid()));
        // Settled: the splash screen has had its time and the frame alone is shown, with the
        // Gantt view in its caption.
        std::vector<std::string> shown;
        while (pellmark::testing::Clock::now() < m_session.Deadline()) {
            shown = Lines({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Pid())});
            if (shown.size() == 1 && NameOf(shown.front()).rfind(kGanttCaption, 0) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(shown.size(), 1u) << "the frame is not shown alone";
        ASSERT_EQ(NameOf(shown.front()).rfind(kGanttCaption, 0), 0u) << "no Gantt view";
        m_frame = shown.front();
    }
    void TearDown() override {
        if (m_program != nullptr) {
            kill(m_program->Pid(), SIGKILL);
            m_program->Wait(m_session.Deadline());
        }
        m_folder.Remove();
    }
    pid_t Pid() const { return m_program->Pid(); }
    // Runs the input tool and waits until the program has handled what it sent.
    void Input(const std::vector<std::string>& command) {
        ASSERT_TRUE(m_session.RunAndSync(command, Pid())) << command.back();
    }

    // The lines a tool on the session's display writes; none when it fails.
    std::vector<std::string> Lines(const std::vector<std::string>& command) {
        ChildProcess tool(command, {"DISPLAY=" + m_session.Display()}, true);
        std::vector<std::string> lines;
        while (std::optional<std::string> line = tool.ReadLine(m_session.Deadline()))
            lines.push_back(*line);
        if (tool.Wait(m_session.Deadline()).value_or(-1) != 0)
            lines.clear();
        return lines;
    }
    std::string NameOf(const std::string& window) {
        const std::vector<std::string> name = Lines({"xdotool", "getwindowname", window});
        return name.empty() ? std::string("(none)") : name.front();
    }
    std::optional<Geometry> GeometryOf(const std::string& window) {
        std::map<std::string, int> values;
        for (const std::string& line : Lines({"xdotool", "getwindowgeometry", "--shell", window})) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
        }
        if (values.count("WIDTH") == 0)
            return std::nullopt;
        return Geometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }
    // The program's open popup menus: its visible windows without a name.
    std::vector<std::string> Menus() {
        std::vector<std::string> menus;
        for (const std::string& window :
             Lines({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Pid())}))
            if (NameOf(window).empty())
                menus.push_back(window);
        return menus;
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-frame-windows"};
    std::unique_ptr<ChildProcess> m_program;
    std::string m_frame;
};

TEST_F(FrameWindowsDisplayTest, TheWindowMenuBringsUpTheViewChosenByMouseOrByItsNumber) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_session.Keys(Pid(), {"ctrl+alt+r"}));
    ASSERT_EQ(NameOf(m_frame), "Pellmark - [Garden - Resources]");

    // The mouse: Window, then its first window entry, the Gantt view.
    ASSERT_NO_FATAL_FAILURE(Input({"xdotool", "mousemove", "--sync", std::to_string(kWindowMenuX),
                                   std::to_string(kWindowMenuY), "click", "1"}));
    m_session.Screenshot("frame-windows-menu");
    const std::vector<std::string> menus = Menus();
    ASSERT_EQ(menus.size(), 1u) << "no Window menu";
    const std::optional<Geometry> menu = GeometryOf(menus.front());
    ASSERT_TRUE(menu.has_value());
    ASSERT_NO_FATAL_FAILURE(
        Input({"xdotool", "mousemove", "--sync", std::to_string(menu->x + menu->width / 2),
               std::to_string(menu->y + kFirstWindowEntryY), "click", "1"}));
    EXPECT_EQ(NameOf(m_frame).rfind("Pellmark - [Garden - Gantt Chart", 0), 0u) << NameOf(m_frame);
    EXPECT_TRUE(Menus().empty()) << "the menu stayed open";

    // The keyboard: Alt+W, then the resource sheet's number.
    ASSERT_TRUE(m_session.Keys(Pid(), {"alt+w"}));
    ASSERT_EQ(Menus().size(), 1u) << "no Window menu";
    ASSERT_TRUE(m_session.Keys(Pid(), {"2"}));
    EXPECT_EQ(NameOf(m_frame), "Pellmark - [Garden - Resources]");
    EXPECT_TRUE(Menus().empty()) << "the menu stayed open";
    m_session.Screenshot("frame-windows-chosen");
}

TEST_F(FrameWindowsDisplayTest, ThePrintDialogOpensCentredOnTheMainWindow) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_session.Keys(Pid(), {"ctrl+p"}));
    m_session.Screenshot("frame-windows-print");
    const std::vector<std::string> dialogs =
        Lines({"xdotool", "search", "--onlyvisible", "--name", "^Print$"});
    ASSERT_EQ(dialogs.size(), 1u) << "no Print dialog";
    const std::optional<Geometry> dialog = GeometryOf(dialogs.front());
    const std::optional<Geometry> frame = GeometryOf(m_frame);
    ASSERT_TRUE(dialog && frame);
    EXPECT_NEAR(dialog->CentreX(), frame->CentreX(), 1);
    EXPECT_NEAR(dialog->CentreY(), frame->CentreY(), 1);
}

// In an open menu a letter that no item underlines goes by the items' first letters, as the
// system's menus do: View > "T" opens ToolBars, whose "C" chooses Customize...; in the Tasks
// menu, where "Move Up", "Move Down" and "Milestone" begin with M, each M highlights the next
// of them and Enter chooses it: the first task moves below the second.
TEST_F(FrameWindowsDisplayTest, ALetterNoItemUnderlinesGoesByTheItemsFirstLetters) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_session.Keys(Pid(), {"alt+v", "t"}));
    EXPECT_EQ(Menus().size(), 2u) << "ToolBars did not open";
    ASSERT_TRUE(m_session.Keys(Pid(), {"c"}));
    EXPECT_TRUE(m_session.Shows(Pid(), "^Customize$"));
    ASSERT_TRUE(m_session.Keys(Pid(), {"Escape"}));
    ASSERT_TRUE(m_session.ShowsNoWindow("^Customize$"));

    // "Dig", the first task, is the current row.
    ASSERT_NO_FATAL_FAILURE(Input({"xdotool", "mousemove", "--sync", "150", "216", "click", "1"}));
    ASSERT_TRUE(m_session.Keys(Pid(), {"alt+t", "m", "m", "Return", "ctrl+s"}));
    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument((m_folder.Path() / "Garden.pmk").wstring()));
    CKTTask* first = TaskAt(saved, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), L"Sow");
}

// Three new workspaces, each with the project its dialog proposes: the Window menu lists them
// under the titles the framework numbers them by, and each one's save question, answered Yes
// and with the folder typed before the proposed name, saves it under its own title.
TEST_F(FrameWindowsDisplayTest, NewWorkspacesAreToldApartInTheWindowMenuAndWhenSaved) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    m_program = std::make_unique<ChildProcess>(std::vector<std::string>{PELLMARK_PROGRAM},
                                               m_folder.Environment(m_session.Display()), false);
    ASSERT_TRUE(m_program->Started());
    ASSERT_TRUE(m_session.WaitForWindowOf(Pid()));
    // The start-up dialog's first button, New; then Ctrl+N twice, each project's name proposed.
    for (const char* key : {"Return", "ctrl+n", "ctrl+n"}) {
        ASSERT_TRUE(m_session.Keys(Pid(), {key}));
        ASSERT_TRUE(m_session.Shows(Pid(), "^Change Project Properties$")) << key;
        ASSERT_TRUE(m_session.Keys(Pid(), {"Return"}));
    }
    ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark - \\[Untitled3 - "));
    m_session.Screenshot("frame-windows-new-workspaces");
    for (const char* number : {"1", "2"}) {
        ASSERT_TRUE(m_session.Keys(Pid(), {"alt+w", number}));
        EXPECT_TRUE(m_session.Shows(Pid(), std::string("^Pellmark - \\[Untitled") + number + " - "))
            << "the Window menu's entry " << number;
    }
    const std::filesystem::path saved = m_folder.Path() / "saved";
    std::filesystem::create_directories(saved);
    for (int closed = 1; closed <= 3; ++closed) {
        ASSERT_TRUE(m_session.Keys(Pid(), {"ctrl+F4"}));
        ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark$")) << "no save question";
        ASSERT_TRUE(m_session.Keys(Pid(), {"Return"}));
        ASSERT_TRUE(m_session.Shows(Pid(), "^Save$"));
        ASSERT_TRUE(m_session.Keys(Pid(), {"Home"}));
        ASSERT_TRUE(m_session.Type(Pid(), saved.string() + "/"));
        ASSERT_TRUE(m_session.Keys(Pid(), {"Return"}));
        ASSERT_TRUE(m_session.Sync(Pid()));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saved),
                                std::filesystem::directory_iterator()),
                  closed);
    }
    for (const char* name : {"Untitled1.pmk", "Untitled2.pmk", "Untitled3.pmk"})
        EXPECT_TRUE(std::filesystem::exists(saved / name)) << name;
}

} // namespace
