// The Gantt view on a real X server (Xvfb) through the SDL back end, driven with xdotool:
// - the program opens a workspace of one task, the test finds the task's bar on a screenshot
//   by its colour, drags it 56 pixels (two day cells) to the right and saves with Ctrl+S; the
//   saved file holds the task two working days later, at 8:00, with the same duration;
// - a bar grabbed in its middle shows its copy where the bar will land while it is dragged;
// - Zoom Out (Ctrl+-) with the current row on a task far right of the chart keeps the plan's
//   first bar in view, and the saved origin stays before the plan;
// - in a workspace whose weeks start on Monday, a project inserted in the Projects view shows
//   its week lines at the end of each weekend, not in its middle;
// - a workspace of 100,000 tasks opens with the first rows' bars, and Ctrl+End brings the
//   last rows' bars, a week further right, into the chart;
// - in a plan of more rows than the chart keeps drawings for, two rows picked by their numbers
//   and linked with Ctrl+L show the link's arrow at once, after the plan was scrolled to its
//   end and back.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "app/KTDocumentCore.h"
#include "app/KTDocumentProperty.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMonday = 46027.0; // 5 January 2026
// Far from any day the tests run on: a plan's first view starts the day before it.
constexpr double kPlanMonday = 43836.0; // 6 January 2020

// The screen as 8-bit RGB triples, row by row; empty when it could not be taken.
std::vector<std::uint8_t> Screen(DisplaySession& session, const std::filesystem::path& file) {
    if (session.Run({"import", "-window", "root", "-depth", "8", "rgb:" + file.string()}) != 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

bool Bluish(const std::uint8_t* pixel) {
    return pixel[2] > 120 && pixel[2] > pixel[0] + 40 && pixel[2] > pixel[1] + 40;
}

const std::uint8_t* At(const std::vector<std::uint8_t>& screen, int x, int y) {
    return &screen[(static_cast<std::size_t>(y) * kWidth + x) * 3];
}

// The chart's part of the screen: right of the splitter, left of the vertical scroll bar.
constexpr int kChartLeft = kWidth / 2 + 8;
constexpr int kChartRight = kWidth - 24;

// The screen once the program has handled the input sent so far and painted, taken again
// until it shows what the test waits for; empty when it never does.
std::vector<std::uint8_t>
ScreenShowing(DisplaySession& session, pid_t pid, const std::filesystem::path& file,
              const std::function<bool(const std::vector<std::uint8_t>&)>& shows) {
    while (Clock::now() < session.Deadline()) {
        if (!session.Sync(pid))
            break;
        std::vector<std::uint8_t> screen = Screen(session, file);
        if (screen.size() == static_cast<std::size_t>(kWidth) * kHeight * 3 && shows(screen))
            return screen;
    }
    return {};
}

// Whether some bar of the chart crosses screen row y: a bluish run wider than the link
// lines' one pixel and their arrow heads.
bool BarOnRow(const std::vector<std::uint8_t>& screen, int y) {
    int run = 0;
    for (int x = kChartLeft; x < kChartRight; ++x) {
        run = Bluish(At(screen, x, y)) ? run + 1 : 0;
        if (run >= 12)
            return true;
    }
    return false;
}

// Where the first bar on screen row y begins; -1 without one.
int BarLeftOnRow(const std::vector<std::uint8_t>& screen, int y) {
    int run = 0;
    for (int x = kChartLeft; x < kChartRight; ++x) {
        run = Bluish(At(screen, x, y)) ? run + 1 : 0;
        if (run >= 12)
            return x - run + 1;
    }
    return -1;
}

// The middle row of the topmost bar in the chart; -1 without bars.
int TopBarRow(const std::vector<std::uint8_t>& screen) {
    for (int y = 150; y < kHeight - 40; ++y) {
        if (!BarOnRow(screen, y))
            continue;
        int bottom = y;
        while (bottom + 1 < kHeight && BarOnRow(screen, bottom + 1))
            ++bottom;
        return (y + bottom) / 2;
    }
    return -1;
}

// The screen once the opened plan's chart shows a bar; empty when it never does.
std::vector<std::uint8_t> ShowingBars(DisplaySession& session, pid_t pid,
                                      const std::filesystem::path& file) {
    return ScreenShowing(session, pid, file,
                         [](const auto& screen) { return TopBarRow(screen) > 0; });
}

// The chart's week lines (dashed black) below its rows, each with whether the column of days
// just left and just right of it is hatched as non-working time.
struct WeekLine {
    int x;
    bool hatchedBefore;
    bool hatchedAfter;
};

std::vector<WeekLine> WeekLines(const std::vector<std::uint8_t>& screen) {
    constexpr int kTop = kHeight - 340;
    constexpr int kBottom = kHeight - 60;
    const auto count = [&](int left, int right,
                           const std::function<bool(const std::uint8_t*)>& is) {
        int n = 0;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = left; x < right; ++x)
                n += is(At(screen, x, y)) ? 1 : 0;
        return n;
    };
    const auto black = [](const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; };
    // The hatch's dots are the button face's colour.
    const auto hatch = [](const std::uint8_t* p) {
        return p[0] == 212 && p[1] == 208 && p[2] == 200;
    };
    std::vector<WeekLine> lines;
    for (int x = kChartLeft + 12; x < kChartRight - 12; ++x) {
        if (count(x, x + 1, black) < (kBottom - kTop) / 4)
            continue;
        lines.push_back({x, count(x - 10, x - 2, hatch) > 100, count(x + 2, x + 10, hatch) > 100});
    }
    return lines;
}

// A plan whose one task "A" takes `days` days from `monday`, the project's start.
bool SaveTaskA(const std::filesystem::path& plan, double monday, int days) {
    return SavePlan(plan, [&](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(monday);
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, 0);
        task->SetName(L"A");
        task->SetDurationInUnit(days, kduDay);
        task->SetStartDate(monday);
    });
}

// `count` one-day tasks "Task 0", "Task 1" ... under the root, each starting the days after
// the plan's Monday that `daysAfter` gives for its index.
std::vector<CKTTask*> InsertDayTasks(CKTKernel& kernel, CKTTask& root, int count,
                                     const std::function<double(int)>& daysAfter) {
    std::vector<CKTTask*> tasks;
    for (int i = 0; i < count; ++i) {
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, i);
        task->SetName(L"Task " + std::to_wstring(i));
        task->SetDurationInUnit(1, kduDay);
        task->SetStartDate(kPlanMonday + daysAfter(i));
        tasks.push_back(task);
    }
    return tasks;
}

TEST(GanttDisplayTest, ABarDraggedTwoDayCellsRightIsSavedTwoWorkingDaysLater) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "OneTask.pmk";
    ASSERT_TRUE(SaveTaskA(plan, kMonday, 2));
    const std::vector<std::string> environment = programFolder.Environment(session.Display());
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, environment, false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid) && session.WaitForOnlyWindowOf(pid));
    session.Screenshot("gantt-opened");

    // The task's bar: the bluish pixels of the chart (the right half, below the toolbars).
    const std::vector<std::uint8_t> screen = Screen(session, folder / "screen.rgb");
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(kWidth) * kHeight * 3);
    int left = kWidth;
    int right = -1;
    int top = kHeight;
    int bottom = -1;
    for (int y = 150; y < kHeight - 40; ++y) {
        for (int x = kWidth / 2 + 8; x < kWidth - 24; ++x) {
            if (!Bluish(&screen[(static_cast<std::size_t>(y) * kWidth + x) * 3]))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, left) << "no bar found";
    EXPECT_NEAR(right - left, 56, 3) << "Monday and Tuesday, 28 pixels a day";
    const int x = left + 10;
    const int y = (top + bottom) / 2;
    ASSERT_TRUE(session.Drag(pid, x, y, x + 56, y, 4));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+s"}));
    session.Screenshot("gantt-dragged");
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);

    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    CKTTask* task = TaskAt(saved, 0);
    ASSERT_NE(task, nullptr);
    EXPECT_NEAR(task->GetDesignStartDate(), kMonday + 2 + 8.0 / 24, 1e-6) << "Wednesday 8:00";
    EXPECT_NEAR(task->GetDesignDuration(), 16.0 / 24, 1e-6) << "two days of eight hours";
    programFolder.Remove();
}

// A four-day bar grabbed in its middle and moved two day cells: while the button is held its
// copy (the light blue of the drag's look) stands two cells right of the bar, held where it
// was grabbed, not with its left edge at the pointer; let go, the bar lands where the copy
// stood, and the saved task starts two working days later.
TEST(GanttDisplayTest, ABarGrabbedInItsMiddleLandsWhereItsCopyWasShown) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt-grab");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "FourDays.pmk";
    ASSERT_TRUE(SaveTaskA(plan, kMonday, 4));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    const std::filesystem::path shot = folder / "screen.rgb";
    const std::vector<std::uint8_t> opened = ShowingBars(session, pid, shot);
    ASSERT_FALSE(opened.empty()) << "no bar shown";
    // The project's bar is grey: the topmost bluish bar is the task's.
    const int y = TopBarRow(opened);
    const int left = BarLeftOnRow(opened, y);
    ASSERT_GT(left, 0);
    constexpr int kDay = 28;
    // The copy is hatched: its light blue shows on one of the rows around the bar's middle.
    const auto copyLeft = [y](const std::vector<std::uint8_t>& screen) {
        for (int x = kChartLeft; x < kChartRight; ++x)
            for (int dy = -3; dy <= 3; ++dy) {
                const std::uint8_t* p = At(screen, x, y + dy);
                if (p[0] == 128 && p[1] == 128 && p[2] == 255)
                    return x;
            }
        return -1;
    };

    const int grabX = left + 2 * kDay;
    ASSERT_TRUE(session.RunAndSync(
        {"xdotool", "mousemove", std::to_string(grabX), std::to_string(y), "mousedown", "1"}, pid));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(session.RunAndSync(
            {"xdotool", "mousemove", std::to_string(grabX + step * kDay / 2), std::to_string(y)},
            pid));
    const std::vector<std::uint8_t> dragging = Screen(session, shot);
    session.Screenshot("gantt-grab-dragging");
    ASSERT_EQ(dragging.size(), opened.size());
    EXPECT_NEAR(copyLeft(dragging), left + 2 * kDay, 2) << "the copy does not keep its grip";
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mouseup", "1"}, pid));
    const std::vector<std::uint8_t> dropped =
        ScreenShowing(session, pid, shot, [&](const auto& screen) { return copyLeft(screen) < 0; });
    session.Screenshot("gantt-grab-dropped");
    ASSERT_FALSE(dropped.empty()) << "the copy stayed";
    EXPECT_NEAR(BarLeftOnRow(dropped, y), left + 2 * kDay, 2) << "the bar left its copy's place";

    ASSERT_TRUE(session.Keys(pid, {"ctrl+s"}));
    kill(pid, SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    CKTTask* task = TaskAt(saved, 0);
    ASSERT_NE(task, nullptr);
    EXPECT_NEAR(task->GetDesignStartDate(), kMonday + 2 + 8.0 / 24, 1e-6) << "Wednesday 8:00";
    programFolder.Remove();
}

TEST(GanttDisplayTest, ZoomOutKeepsThePlanInViewWhenTheCurrentTaskLiesFarRight) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt-zoom");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "EightWeeks.pmk";
    // Eight tasks of a week each, one after the other: the first view shows the first three.
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kPlanMonday);
        CKTTask* before = nullptr;
        for (int i = 0; i < 8; ++i) {
            CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, i);
            task->SetName(L"T" + std::to_wstring(i + 1));
            task->SetDurationInUnit(5, kduDay);
            if (before == nullptr)
                task->SetStartDate(kPlanMonday);
            else
                kernel.GetLinkManager()->AddLink(before, task, FinishToStart, 0.0, kduDay);
            before = task;
        }
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    const std::filesystem::path shot = folder / "screen.rgb";
    const std::vector<std::uint8_t> opened = ShowingBars(session, program.Pid(), shot);
    ASSERT_FALSE(opened.empty()) << "no bar shown";
    session.Screenshot("gantt-zoom-opened");
    // The first task's row, then the last task's, eight rows of 20 pixels further down.
    const int first = TopBarRow(opened);
    const int last = first + 7 * 20;
    ASSERT_FALSE(BarOnRow(opened, last)) << "the last task lies beyond the chart";
    ASSERT_TRUE(session.Click(program.Pid(), 150, last));
    ASSERT_TRUE(session.Keys(program.Pid(), {"ctrl+minus"}));
    const std::vector<std::uint8_t> zoomed = Screen(session, shot);
    session.Screenshot("gantt-zoom-out");
    ASSERT_EQ(zoomed.size(), opened.size());
    EXPECT_TRUE(BarOnRow(zoomed, first)) << "the first task's bar is still in view";

    const auto written = std::filesystem::last_write_time(plan);
    ASSERT_TRUE(session.Keys(program.Pid(), {"ctrl+s"}));
    ASSERT_NE(std::filesystem::last_write_time(plan), written);
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);

    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    const CKTTimeScale* scale = saved.GetTimeScaleManager()->GetTimeScale(
        saved.GetKernel()->GetProjectManager()->GetProjects().GetCurrent());
    EXPECT_EQ(CKTTimeScale::FindNearestPreset(scale->GetZoom()), 4) << "months over 3 days";
    EXPECT_LE(scale->GetOrigin(), kPlanMonday) << "the chart starts before the plan";
    EXPECT_GE(scale->GetOrigin(), kPlanMonday - 31) << "and not far before it";
    programFolder.Remove();
}

TEST(GanttDisplayTest, AProjectInsertedAfterTheWeekStartWasSetStartsItsWeeksOnIt) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt-weeks");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "Mondays.pmk";
    ASSERT_TRUE(SaveTaskA(plan, kPlanMonday, 2));
    {
        CKTDocumentCore workspace;
        ASSERT_TRUE(workspace.OnOpenDocument(plan.wstring()));
        workspace.GetDocumentProperty()->SetWeekStartDay(1);
        ASSERT_TRUE(workspace.OnSaveDocument(plan.wstring()));
    }
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    const std::filesystem::path shot = folder / "screen.rgb";
    // A week line ends each weekend: hatched days left of it, a working Monday right of it.
    const auto weeksFromMonday = [](const std::vector<std::uint8_t>& screen) {
        const std::vector<WeekLine> lines = WeekLines(screen);
        for (const WeekLine& line : lines)
            if (!line.hatchedBefore || line.hatchedAfter)
                return false;
        return !lines.empty();
    };
    const std::vector<std::uint8_t> first = ShowingBars(session, program.Pid(), shot);
    ASSERT_FALSE(first.empty()) << "no bar shown";
    EXPECT_TRUE(weeksFromMonday(first)) << "the workspace's own project";

    // Projects view, Insert, a name, OK; then the Gantt chart of the new current project.
    ASSERT_TRUE(session.Keys(program.Pid(), {"ctrl+alt+j", "Insert"}));
    ASSERT_TRUE(session.Shows(program.Pid(), "Change Project Properties"));
    ASSERT_TRUE(session.Type(program.Pid(), "Second"));
    ASSERT_TRUE(session.Keys(program.Pid(), {"Return", "ctrl+alt+g"}));
    ASSERT_TRUE(session.Shows(program.Pid(), "Gantt Chart - \"Second\""));
    const std::vector<std::uint8_t> inserted =
        ScreenShowing(session, program.Pid(), shot,
                      [](const auto& screen) { return !WeekLines(screen).empty(); });
    session.Screenshot("gantt-inserted-project");
    ASSERT_FALSE(inserted.empty()) << "no week line shown";
    EXPECT_TRUE(weeksFromMonday(inserted)) << "the inserted project";

    // Saved, it ends without asking.
    ASSERT_TRUE(session.Keys(program.Pid(), {"ctrl+s"}));
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    programFolder.Remove();
}

TEST(GanttDisplayTest, TheLastRowsOfAHundredThousandTasksShowTheirBarsAfterCtrlEnd) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt-large");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "Large.pmk";
    // One-day tasks from the plan's Monday, the last twenty a week later; every tenth task
    // starts with the task 500 rows further on, so arrows cross every screen of rows.
    constexpr int kTasks = 100000;
    constexpr int kLater = 20;
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kPlanMonday);
        const std::vector<CKTTask*> tasks = InsertDayTasks(
            kernel, root, kTasks, [](int i) { return i < kTasks - kLater ? 0.0 : 7.0; });
        for (int i = 0; i + 500 < kTasks; i += 10)
            kernel.GetLinkManager()->AddLink(tasks[i], tasks[i + 500], StartToStart, 0.0, kduDay);
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    const std::filesystem::path shot = folder / "screen.rgb";
    const std::vector<std::uint8_t> opened = ShowingBars(session, program.Pid(), shot);
    ASSERT_FALSE(opened.empty()) << "no bar shown";
    session.Screenshot("gantt-large-opened");
    // The project's bar spans the plan; the first task's row is the next one down.
    const int firstTask = TopBarRow(opened) + 20;
    const int firstLeft = BarLeftOnRow(opened, firstTask);
    ASSERT_GT(firstLeft, 0) << "the first task's bar";

    // The current cell on the first task, then Ctrl+End to the last row: its bar and those
    // above it stand a week (seven cells of 28 pixels) right of the first task's.
    ASSERT_TRUE(session.Click(program.Pid(), 150, firstTask));
    ASSERT_TRUE(session.Keys(program.Pid(), {"ctrl+End"}));
    const auto lastRows = [&](const std::vector<std::uint8_t>& screen) {
        int rows = 0;
        for (int y = 150; y < kHeight - 40; y += 20)
            for (int dy = 0; dy < 20; ++dy)
                if (std::abs(BarLeftOnRow(screen, y + dy) - (firstLeft + 7 * 28)) <= 2) {
                    ++rows;
                    break;
                }
        return rows;
    };
    const std::vector<std::uint8_t> scrolled = ScreenShowing(
        session, program.Pid(), shot, [&](const auto& screen) { return lastRows(screen) >= 5; });
    session.Screenshot("gantt-large-end");
    EXPECT_FALSE(scrolled.empty()) << "the last rows' bars are not shown";
    kill(program.Pid(), SIGTERM);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

TEST(GanttDisplayTest, TwoRowsOfALargePlanLinkedWithCtrlLShowTheirArrowAtOnce) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt-link");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "Unlinked.pmk";
    // More rows than the chart holds every drawing for, none linked yet.
    constexpr int kTasks = 3000;
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kPlanMonday);
        InsertDayTasks(kernel, root, kTasks, [](int) { return 0.0; });
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    const std::filesystem::path shot = folder / "screen.rgb";
    const std::vector<std::uint8_t> opened = ShowingBars(session, pid, shot);
    ASSERT_FALSE(opened.empty()) << "no bar shown";
    // The project's bar is grey: the topmost bluish bar is the first task's.
    const int secondTask = TopBarRow(opened) + 20;
    // An arrow's line is pure blue, which no bar shows.
    const auto arrowPixels = [](const std::vector<std::uint8_t>& screen) {
        int pixels = 0;
        for (int y = 150; y < kHeight - 40; ++y)
            for (int x = kChartLeft; x < kChartRight; ++x) {
                const std::uint8_t* p = At(screen, x, y);
                pixels += p[0] == 0 && p[1] == 0 && p[2] == 255 ? 1 : 0;
            }
        return pixels;
    };
    EXPECT_EQ(arrowPixels(opened), 0);

    // To the plan's end and back, then the second and third tasks picked by their numbers.
    ASSERT_TRUE(session.Click(pid, 150, secondTask));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+End", "ctrl+Home"}));
    constexpr int kNumberX = 29;
    ASSERT_TRUE(session.Click(pid, kNumberX, secondTask));
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "--sync", std::to_string(kNumberX),
                                    std::to_string(secondTask + 20), "keydown", "shift", "click",
                                    "1", "keyup", "shift"},
                                   pid));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+l"}));
    const std::vector<std::uint8_t> linked = ScreenShowing(
        session, pid, shot, [&](const auto& screen) { return arrowPixels(screen) >= 8; });
    session.Screenshot("gantt-large-linked");
    EXPECT_FALSE(linked.empty()) << "the new link's arrow is not shown";
    // The plan is changed and unsaved: an ending asked for would ask about it.
    kill(pid, SIGKILL);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

} // namespace
