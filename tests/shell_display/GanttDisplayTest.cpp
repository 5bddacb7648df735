// The Gantt view on a real X server (Xvfb) through the SDL back end: the program opens a
// workspace of one task, the test finds the task's bar on a screenshot by its colour, drags it
// 56 pixels (two day cells) to the right with xdotool and saves with Ctrl+S; the saved file
// holds the task two working days later, at 8:00, with the same duration.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "app/KTDocumentCore.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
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
#include <iterator>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMonday = 46027.0; // 5 January 2026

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

TEST(GanttDisplayTest, ABarDraggedTwoDayCellsRightIsSavedTwoWorkingDaysLater) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-gantt");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    const std::filesystem::path plan = folder / "OneTask.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kMonday);
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, 0);
        task->SetName(L"A");
        task->SetDurationInUnit(2, kduDay);
        task->SetStartDate(kMonday);
    }));
    const std::vector<std::string> environment = programFolder.Environment(session.Display());
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, environment, false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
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

} // namespace
