// The task information sheet and the workspace properties sheet on a real X server (Xvfb)
// through the SDL back end, driven as a user drives them: a Gantt row is selected, Ctrl+I
// opens the sheet, the duration and a predecessor's lag are changed and OK'd, and one Ctrl+Z
// takes both back; then Workspace Properties changes the currency symbol and the resource
// sheet shows it. The saved files tell what the program did.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMonday = 46027.0; // 5 January 2026

// B's duration in days and the lag of its one predecessor link in days, as the saved file
// holds them; the currency symbol the workspace saved.
struct SavedPlan {
    double duration = -1;
    double lag = -1;
    std::wstring symbol;
};

SavedPlan ReadPlan(const std::filesystem::path& plan) {
    SavedPlan saved;
    CKTDocumentCore document;
    if (!document.OnOpenDocument(plan.wstring()))
        return saved;
    CKTTask* b = TaskAt(document, 1);
    if (b == nullptr)
        return saved;
    saved.duration = b->GetDesignDurationInUnit(kduDay);
    IteratorT<IKTLink*> links = document.GetKernel()->GetLinkManager()->GetLinksTo(b);
    if (!links.IsDone())
        saved.lag = links.GetCurrent()->GetLagInUnit();
    saved.symbol = document.GetFormatManager()->GetCurrencySymbol();
    return saved;
}

// The plan as saved once Ctrl+S has written what `done` expects, or as it stands when the
// session's time is up: a save on a busy machine can take a while to reach the disk.
template <class Done>
SavedPlan SavedWhen(const std::filesystem::path& plan, const DisplaySession& session, Done done) {
    SavedPlan saved = ReadPlan(plan);
    while (!done(saved) && pellmark::testing::Clock::now() < session.Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        saved = ReadPlan(plan);
    }
    return saved;
}

// Waits until a window of that title is on the display.
void WaitForWindow(DisplaySession& session, const std::string& title) {
    ASSERT_TRUE(session.WaitForWindow(title, session.Deadline())) << title;
}

TEST(TaskSheetDisplayTest, OneUndoTakesBackTheSheetsDurationAndLag) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-tasksheet");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "TwoTasks.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kMonday);
        CKTTask* a = kernel.GetTaskManager()->InsertChild(&root, 0);
        a->SetName(L"A");
        a->SetDurationInUnit(2, kduDay);
        CKTTask* b = kernel.GetTaskManager()->InsertChild(&root, 1);
        b->SetName(L"B");
        b->SetDurationInUnit(3, kduDay);
        EXPECT_EQ(kernel.GetLinkManager()->AddLink(a, b, FinishToStart, 0, kduDay), NoError);
        IKTResource* ann = kernel.GetResourceManager()->CreateResource(true);
        ann->SetName(L"Ann");
        ann->SetStdRate(10);
    }));
    const std::vector<std::string> environment =
        programFolder.Environment(session.Display());
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, environment, false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    ASSERT_EQ(session.Run({"xdotool", "sleep", "2"}), 0);
    session.Screenshot("tasksheet-opened");
    // Row 3 of the task grid, task B.
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "150", "236", "click", "1",
                           "sleep", "0.5", "key", "ctrl+i"}),
              0);
    WaitForWindow(session, "^Task Information$");
    session.Screenshot("tasksheet-general");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "470", "302", "click", "--repeat",
                           "2", "1", "key", "ctrl+a", "type", "4 d"}),
              0);
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "471", "228", "click", "1",
                           "sleep", "1"}),
              0);
    session.Screenshot("tasksheet-predecessors");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "643", "286", "click", "1",
                           "sleep", "0.5", "type", "2 d"}),
              0);
    session.Screenshot("tasksheet-lag");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "590", "557", "click", "1",
                           "sleep", "1"}),
              0);
    session.Screenshot("tasksheet-applied");
    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+s"}), 0);
    SavedPlan saved = SavedWhen(plan, session, [](const SavedPlan& p) { return p.lag == 2; });
    EXPECT_DOUBLE_EQ(saved.duration, 4);
    EXPECT_DOUBLE_EQ(saved.lag, 2);

    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+z", "sleep", "1", "key", "ctrl+s"}), 0);
    saved = SavedWhen(plan, session, [](const SavedPlan& p) { return p.lag == 0; });
    session.Screenshot("tasksheet-undone");
    EXPECT_DOUBLE_EQ(saved.duration, 3) << "one undo takes back the duration";
    EXPECT_DOUBLE_EQ(saved.lag, 0) << "and the lag with it";

    // The resource sheet is open when the currency changes, and follows it.
    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+alt+r"}), 0);
    WaitForWindow(session, "Resources\\]$");
    session.Screenshot("tasksheet-resource-sheet-dollars");
    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+shift+w"}), 0);
    WaitForWindow(session, "^Workspace properties$");
    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+a", "type", "EUR"}), 0);
    ASSERT_EQ(session.Run({"xdotool", "key", "Tab", "sleep", "0.5"}), 0);
    session.Screenshot("tasksheet-workspace-properties");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "590", "557", "click", "1",
                           "sleep", "1"}),
              0);
    session.Screenshot("tasksheet-resource-sheet");
    ASSERT_EQ(session.Run({"xdotool", "key", "ctrl+s"}), 0);
    EXPECT_EQ(SavedWhen(plan, session, [](const SavedPlan& p) { return p.symbol == L"EUR"; })
                  .symbol,
              L"EUR");
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    programFolder.Remove();
}

} // namespace
