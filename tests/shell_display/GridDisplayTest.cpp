// The grids of the program on a real X server (Xvfb) through the SDL back end, driven as a
// user drives them with xdotool: rows of the Gantt task grid picked by clicks, Ctrl-clicks and
// Shift-clicks on their numbers show in the selection colour; on the task sheet's Predecessors
// page the Type cell's list shows closed over its cell with its drop arrow, opens on a click on
// the arrow, and the type picked from it is what the saved file holds. Every step waits until
// the program has handled the input and shown the result.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "Screen.h"
#include "app/KTDocumentCore.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "platform/gdi/UserDraw.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMonday = 46027.0; // 5 January 2026

// Places in the main window, from its top left corner: the row numbers of the task grid (row
// 1 is the project's own, 20 pixels a row) and a stretch of the Name column.
constexpr int kNumberX = 29;
constexpr int kFirstRowY = 200;
constexpr int kRowHeight = 20;
constexpr int kNameLeft = 60;
constexpr int kNameRight = 260;
// Places on the task sheet, from its top left corner: the Predecessors tab, the first link's
// Type cell (its middle, its right edge and bottom), the OK button.
constexpr int kPredecessorsX = 172;
constexpr int kPredecessorsY = 44;
constexpr int kTypeX = 259;
constexpr int kTypeY = 102;
constexpr int kTypeRight = 302;
constexpr int kTypeBottom = 111;
constexpr int kOkX = 291;
constexpr int kOkY = 373;

struct Point {
    int x;
    int y;
};

// How many pixels of the rectangle have the system colour.
int Count(const Screen& screen, int left, int top, int right, int bottom, COLORREF colour) {
    return screen.Count(left, top, right, bottom, GetRValue(colour), GetGValue(colour),
                        GetBValue(colour));
}

class GridDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
        m_environment = m_folder.Environment(m_session.Display());
    }
    void TearDown() override { m_folder.Remove(); }

    // The top left corner of the visible window whose name matches, once there is one.
    std::optional<Point> Corner(const std::string& namePattern) {
        if (!m_session.WaitForWindow(namePattern, m_session.Deadline()))
            return std::nullopt;
        ChildProcess tool({"xdotool", "search", "--onlyvisible", "--name", namePattern,
                           "getwindowgeometry", "--shell"},
                          m_environment, true);
        std::optional<int> x;
        std::optional<int> y;
        while (!(x && y)) {
            const std::optional<std::string> line = tool.ReadLine(m_session.Deadline());
            if (!line)
                return std::nullopt;
            if (line->rfind("X=", 0) == 0)
                x = std::stoi(line->substr(2));
            else if (line->rfind("Y=", 0) == 0)
                y = std::stoi(line->substr(2));
        }
        tool.Wait(m_session.Deadline());
        return Point{*x, *y};
    }
    // Moves there and clicks, with the key held or twice over, then waits until the program
    // has handled it.
    bool Click(pid_t pid, Point at, const std::string& held = "", int clicks = 1) {
        if (held.empty() && clicks == 1)
            return m_session.Click(pid, at.x, at.y);
        if (!m_session.HasFocus(pid))
            return false;
        std::vector<std::string> command{"xdotool", "mousemove", "--sync", std::to_string(at.x),
                                         std::to_string(at.y)};
        if (!held.empty())
            command.insert(command.end(), {"keydown", held});
        command.insert(command.end(), {"click", "--repeat", std::to_string(clicks), "1"});
        if (!held.empty())
            command.insert(command.end(), {"keyup", held});
        return m_session.RunAndSync(command, pid);
    }
    // The task grid's rows from 1 to 6 that show mostly in the selection colour.
    std::vector<int> RowsShownSelected(Point main) {
        std::vector<int> rows;
        if (!m_screen.Take())
            return rows;
        const COLORREF selection = ::GetSysColor(COLOR_HIGHLIGHT);
        for (int row = 1; row <= 6; ++row) {
            const int y = main.y + kFirstRowY + kRowHeight * (row - 1);
            const int area = (kNameRight - kNameLeft) * 10;
            if (Count(m_screen, main.x + kNameLeft, y - 5, main.x + kNameRight, y + 5, selection) *
                    2 >
                area)
                rows.push_back(row);
        }
        return rows;
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-grid"};
    std::vector<std::string> m_environment;
    Screen m_screen{m_session, m_folder.Path() / "screen.rgb", kWidth, kHeight};
};

// The type of the one link that ends at B, as the saved file holds it; -1 when none.
int SavedLinkType(const std::filesystem::path& plan) {
    CKTDocumentCore document;
    if (!document.OnOpenDocument(plan.wstring()))
        return -1;
    CKTTask* b = TaskAt(document, 1);
    if (b == nullptr)
        return -1;
    IteratorT<IKTLink*> links = document.GetKernel()->GetLinkManager()->GetLinksTo(b);
    return links.IsDone() ? -1 : static_cast<int>(links.GetCurrent()->GetType());
}

TEST_F(GridDisplayTest, PickedRowsShowSelectedAndTheTypeListOpensOnItsArrow) {
    const std::filesystem::path plan = m_folder.Path() / "FiveTasks.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kMonday);
        std::vector<CKTTask*> tasks;
        for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"}) {
            CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, root.GetChildCount());
            task->SetName(name);
            task->SetDurationInUnit(1, kduDay);
            tasks.push_back(task);
        }
        EXPECT_EQ(kernel.GetLinkManager()->AddLink(tasks[0], tasks[1], FinishToStart, 0, kduDay),
                  NoError);
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, m_environment, false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(m_session.WaitForWindowOf(pid));
    const std::optional<Point> main = Corner("^Pellmark - ");
    ASSERT_TRUE(main);
    const auto number = [&](int row) {
        return Point{main->x + kNumberX, main->y + kFirstRowY + kRowHeight * (row - 1)};
    };

    // Rows 2 to 6 are A to E.
    ASSERT_TRUE(Click(pid, number(2)));
    EXPECT_EQ(RowsShownSelected(*main), (std::vector<int>{2})) << "a click";
    ASSERT_TRUE(Click(pid, number(4), "ctrl"));
    EXPECT_EQ(RowsShownSelected(*main), (std::vector<int>{2, 4})) << "a Ctrl-click";
    ASSERT_TRUE(Click(pid, number(6), "shift"));
    m_session.Screenshot("grid-rows-picked");
    EXPECT_EQ(RowsShownSelected(*main), (std::vector<int>{4, 5, 6})) << "a Shift-click";

    // B's sheet, on its one predecessor.
    ASSERT_TRUE(Click(pid, Point{main->x + kNameLeft + 40, number(3).y}));
    ASSERT_TRUE(m_session.Keys(pid, {"ctrl+i"}));
    ASSERT_TRUE(m_session.Shows(pid, "^Task Information$"));
    const std::optional<Point> sheet = Corner("^Task Information$");
    ASSERT_TRUE(sheet);
    const auto onSheet = [&](int x, int y) { return Point{sheet->x + x, sheet->y + y}; };
    ASSERT_TRUE(Click(pid, onSheet(kPredecessorsX, kPredecessorsY)));
    ASSERT_TRUE(Click(pid, onSheet(kTypeX, kTypeY), "", 2));
    m_session.Screenshot("grid-type-closed");
    ASSERT_TRUE(m_screen.Take());
    const Point right = onSheet(kTypeRight, kTypeY);
    const Point bottom = onSheet(kTypeX, kTypeBottom);
    EXPECT_GT(Count(m_screen, right.x - 14, right.y - 5, right.x - 2, right.y + 5,
                    ::GetSysColor(COLOR_BTNTEXT)),
              0)
        << "the drop arrow";
    EXPECT_EQ(Count(m_screen, bottom.x - 30, bottom.y + 6, bottom.x + 30, bottom.y + 30,
                    ::GetSysColor(COLOR_WINDOW)),
              60 * 24)
        << "the empty grid below the closed list";

    ASSERT_TRUE(Click(pid, onSheet(kTypeRight - 8, kTypeY)));
    m_session.Screenshot("grid-type-open");
    // The open list under the cell: Start to Start, Start to Finish, Finish to Start (the
    // link's type, highlighted), Finish to Finish.
    ASSERT_TRUE(m_screen.Take());
    const int itemHeight = 13;
    EXPECT_GT(Count(m_screen, bottom.x - 40, bottom.y + 2 * itemHeight + 3, bottom.x + 40,
                    bottom.y + 3 * itemHeight, ::GetSysColor(COLOR_HIGHLIGHT)),
              40 * (itemHeight - 3))
        << "the list is open on the link's type";
    ASSERT_TRUE(Click(pid, Point{bottom.x, bottom.y + itemHeight / 2 + 1}));
    ASSERT_TRUE(m_session.Keys(pid, {"Return"}));
    m_session.Screenshot("grid-type-picked");
    ASSERT_TRUE(Click(pid, onSheet(kOkX, kOkY)));
    ASSERT_TRUE(m_session.Keys(pid, {"ctrl+s"}));
    int saved = SavedLinkType(plan);
    while (saved != StartToStart && Clock::now() < m_session.Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        saved = SavedLinkType(plan);
    }
    EXPECT_EQ(saved, StartToStart);
    kill(pid, SIGTERM);
    EXPECT_EQ(program.Wait(m_session.Deadline()).value_or(-1), 0);
}

} // namespace
