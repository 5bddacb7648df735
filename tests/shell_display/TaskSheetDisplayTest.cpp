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

#include <chrono>
#include <csignal>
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
    const std::vector<std::string> environment = programFolder.Environment(session.Display());
    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, environment, false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    session.Screenshot("tasksheet-opened");
    // Row 3 of the task grid, task B.
    ASSERT_TRUE(session.Click(pid, 150, 236));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+i"}));
    ASSERT_TRUE(session.Shows(pid, "^Task Information$"));
    session.Screenshot("tasksheet-general");
    ASSERT_TRUE(session.RunAndSync(
        {"xdotool", "mousemove", "470", "302", "click", "--repeat", "2", "1"}, pid));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+a"}));
    ASSERT_TRUE(session.Type(pid, "4 d"));
    ASSERT_TRUE(session.Click(pid, 471, 228));
    session.Screenshot("tasksheet-predecessors");
    ASSERT_TRUE(session.Click(pid, 643, 286));
    ASSERT_TRUE(session.Type(pid, "2 d"));
    session.Screenshot("tasksheet-lag");
    ASSERT_TRUE(session.Click(pid, 590, 557));
    session.Screenshot("tasksheet-applied");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+s"}));
    SavedPlan saved = SavedWhen(plan, session, [](const SavedPlan& p) { return p.lag == 2; });
    EXPECT_DOUBLE_EQ(saved.duration, 4);
    EXPECT_DOUBLE_EQ(saved.lag, 2);

    ASSERT_TRUE(session.Keys(pid, {"ctrl+z", "ctrl+s"}));
    saved = SavedWhen(plan, session, [](const SavedPlan& p) { return p.lag == 0; });
    session.Screenshot("tasksheet-undone");
    EXPECT_DOUBLE_EQ(saved.duration, 3) << "one undo takes back the duration";
    EXPECT_DOUBLE_EQ(saved.lag, 0) << "and the lag with it";

    // The resource sheet is open when the currency changes, and follows it.
    ASSERT_TRUE(session.Keys(pid, {"ctrl+alt+r"}));
    ASSERT_TRUE(session.Shows(pid, "Resources\\]$"));
    session.Screenshot("tasksheet-resource-sheet-dollars");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+shift+w"}));
    ASSERT_TRUE(session.Shows(pid, "^Workspace properties$"));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+a"}));
    ASSERT_TRUE(session.Type(pid, "EUR"));
    ASSERT_TRUE(session.Keys(pid, {"Tab"}));
    session.Screenshot("tasksheet-workspace-properties");
    ASSERT_TRUE(session.Click(pid, 590, 557));
    session.Screenshot("tasksheet-resource-sheet");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+s"}));
    EXPECT_EQ(
        SavedWhen(plan, session, [](const SavedPlan& p) { return p.symbol == L"EUR"; }).symbol,
        L"EUR");
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
    programFolder.Remove();
}

} // namespace
