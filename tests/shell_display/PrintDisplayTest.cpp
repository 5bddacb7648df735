// Page setup and print preview on a real X server (Xvfb) through the SDL back end, driven by
// xdotool: a workspace of forty tasks opens in its Gantt view; File > Page Setup..., the
// Legend page with "Title page" and "Legend page" chosen, Preview... shows the title page
// first and the legend page last; the choice is saved with the workspace.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "app/KTDocumentCore.h"
#include "app/KTPrintSettings.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

TEST(PrintDisplayTest, PageSetupWithTitleAndLegendPagesThenPreview) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-print");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
        for (int i = 0; i < 40; ++i)
            kernel.GetTaskManager()->InsertChild(&root, i)->SetName(L"Task " + std::to_wstring(i));
    }));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    ASSERT_TRUE(session.Keys(pid, {"alt+f", "u"}));
    session.Screenshot("pellmark-page-setup");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+Tab", "ctrl+Tab"}));
    // "Title page", then past the title text to "Legend page"; Preview... ends the sheet.
    ASSERT_TRUE(session.Keys(pid, {"Right", "Tab", "Tab", "Right"}));
    session.Screenshot("pellmark-page-setup-legend");
    ASSERT_TRUE(session.Click(pid, 433, 535));
    session.Screenshot("pellmark-preview-first");
    // "Next Page" up to the last page (the button greys there), then "Close" and Ctrl+S.
    for (int page = 0; page < 8; ++page)
        ASSERT_TRUE(session.Click(pid, 146, 40));
    session.Screenshot("pellmark-preview-last");
    ASSERT_TRUE(session.Click(pid, 396, 40));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+s"}));
    session.Screenshot("pellmark-preview-closed");
    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    EXPECT_EQ(saved.GetPrintSettings()->GetTitleMode(), 2);
    EXPECT_EQ(saved.GetPrintSettings()->GetLegendMode(), 2);

    kill(program.Pid(), SIGKILL);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

} // namespace
