// The session ends (SIGTERM, a log-out) while a dialog is up, on a real X server (Xvfb)
// through the SDL back end: the dialog had disabled the main window, which then could neither
// ask about the workspace nor close, and the program stayed.

#include "ProgramFolder.h"
#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

std::wstring SavedCurrency(const std::filesystem::path& plan) {
    CKTDocumentCore document;
    return document.OnOpenDocument(plan.wstring())
               ? document.GetFormatManager()->GetCurrencySymbol()
               : L"(unreadable)";
}

// The workspace is changed (its currency symbol), then Workspace Properties is opened again
// and the session ends: the sheet goes as cancelled, the program asks whether to save the
// changed workspace as it does without a dialog, saves it on Yes and ends.
TEST(SessionEndDisplayTest, SigtermUnderADialogAsksToSaveTheChangedWorkspaceAndEnds) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder folder("pellmark-session-end");
    ASSERT_TRUE(folder.Made());
    const std::filesystem::path plan = folder.Path() / "plan.pmk";
    {
        CKTDocumentCore document;
        document.OnNewDocument();
        ASSERT_TRUE(document.OnSaveDocument(plan.wstring()));
    }
    const std::wstring before = SavedCurrency(plan);
    ASSERT_NE(before, L"EUR");

    ChildProcess program({PELLMARK_PROGRAM, plan.string()}, folder.Environment(session.Display()),
                         false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.Shows(pid, "plan"));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+shift+w"}));
    ASSERT_TRUE(session.Shows(pid, "^Workspace properties$"));
    ASSERT_TRUE(session.Keys(pid, {"ctrl+a"}));
    ASSERT_TRUE(session.Type(pid, "EUR"));
    ASSERT_TRUE(session.Keys(pid, {"Return", "ctrl+shift+w"}));
    ASSERT_TRUE(session.Shows(pid, "^Workspace properties$"));
    session.Screenshot("session-end-dialog");

    kill(pid, SIGTERM);
    ASSERT_TRUE(session.Shows(pid, "^Pellmark$")) << "no question whether to save";
    session.Screenshot("session-end-question");
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_EQ(session.Run({"xdotool", "key", "y"}), 0);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 0) << "the program stayed";
    EXPECT_EQ(SavedCurrency(plan), L"EUR");
    folder.Remove();
}

} // namespace
