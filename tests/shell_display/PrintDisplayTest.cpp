// Page setup, printing and print preview on a real X server (Xvfb) through the SDL back end,
// driven by xdotool: a workspace of forty tasks opens in its Gantt view; File > Page Setup...,
// the Legend page with "Title page" and "Legend page" chosen, Preview... shows the title page
// first and the legend page last; the choice is saved with the workspace. Printed landscape
// from the print dialog the first time, the PDF holds every row, the legend and each page's
// number. The preview closes with Escape and gives the bars back whole, and opened from a
// document window that is not maximised it shows its whole toolbar.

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
#include "tests/platform/shell/PdfPages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

// The two weeks' plan with the page setup's orientation.
bool SaveTwoWeeks(const std::filesystem::path& plan, bool landscape) {
    const bool saved = SavePlan(plan, FillTwoWeeks);
    CKTDocumentCore workspace;
    if (!saved || !workspace.OnOpenDocument(plan.wstring()))
        return false;
    workspace.GetPrintSettings()->SetLandscape(landscape ? 1 : 0);
    return workspace.OnSaveDocument(plan.wstring());
}

// The screen's pixels in a rectangle, 8-bit RGB row by row; empty when they could not be taken.
std::vector<std::uint8_t> Pixels(DisplaySession& session, const std::filesystem::path& file, int x,
                                 int y, int width, int height) {
    const std::string area = std::to_string(width) + "x" + std::to_string(height) + "+" +
                             std::to_string(x) + "+" + std::to_string(y);
    if (session.Run({"import", "-window", "root", "-crop", area, "+repage", "-depth", "8",
                     "rgb:" + file.string()}) != 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// Pixels dark enough to be a label's text, not a greyed one's.
int Black(const std::vector<std::uint8_t>& pixels) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        count += pixels[i] < 64 && pixels[i + 1] < 64 && pixels[i + 2] < 64 ? 1 : 0;
    return count;
}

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
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    ASSERT_EQ(session.Run({"xdotool", "sleep", "2", "key", "alt+f", "sleep", "0.5", "key", "u",
                           "sleep", "1.5"}),
              0);
    session.Screenshot("pellmark-page-setup");
    ASSERT_EQ(session.Run(
                  {"xdotool", "key", "ctrl+Tab", "sleep", "0.5", "key", "ctrl+Tab", "sleep", "1"}),
              0);
    // "Title page", then past the title text to "Legend page"; Preview... ends the sheet.
    ASSERT_EQ(session.Run({"xdotool", "key", "Right", "sleep", "0.3", "key", "Tab", "sleep", "0.3",
                           "key", "Tab", "sleep", "0.3", "key", "Right", "sleep", "0.5"}),
              0);
    session.Screenshot("pellmark-page-setup-legend");
    ASSERT_EQ(
        session.Run({"xdotool", "mousemove", "--sync", "433", "535", "click", "1", "sleep", "2"}),
        0);
    session.Screenshot("pellmark-preview-first");
    // "Next Page" up to the last page (the button greys there), then "Close" and Ctrl+S.
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "146", "40", "sleep", "0.3", "click",
                           "--repeat", "8", "--delay", "700", "1", "sleep", "1"}),
              0);
    session.Screenshot("pellmark-preview-last");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", "--sync", "396", "40", "click", "1", "sleep",
                           "1", "key", "ctrl+s", "sleep", "1.5"}),
              0);
    session.Screenshot("pellmark-preview-closed");
    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    EXPECT_EQ(saved.GetPrintSettings()->GetTitleMode(), 2);
    EXPECT_EQ(saved.GetPrintSettings()->GetLegendMode(), 2);

    kill(program.Pid(), SIGKILL);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

// The page setup says portrait; Ctrl+P, Landscape (Alt+L), OK, and the file's name: the PDF's
// pages are landscape and cut for it, the first time.
TEST(PrintDisplayTest, LandscapeChosenInThePrintDialogPrintsWholeLandscapePages) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-print-landscape");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "Plan.pmk";
    const std::filesystem::path pdf = programFolder.Path() / "Landscape.pdf";
    ASSERT_TRUE(SaveTwoWeeks(plan, false));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    ASSERT_TRUE(session.Sync(program.Pid()));
    ASSERT_TRUE(session.KeysUntilWindow({"ctrl+p"}, "^Print$"));
    ASSERT_TRUE(session.Sync(program.Pid()));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "alt+l"}, program.Pid()));
    session.Screenshot("pellmark-print-dialog-landscape");
    ASSERT_TRUE(session.KeysUntilWindow({"Return"}, "^Save As$"));
    ASSERT_TRUE(session.Sync(program.Pid()));
    // The proposed name is selected: the typed path takes its place.
    ASSERT_TRUE(
        session.RunAndSync({"xdotool", "type", "--delay", "20", pdf.string()}, program.Pid()));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "Return"}, program.Pid()));
    ASSERT_TRUE(std::filesystem::exists(pdf));

    using platform::shell::testing::PdfInfo;
    using platform::shell::testing::PdfPageCount;
    using platform::shell::testing::PdfText;
    const std::string info = PdfInfo(pdf);
    EXPECT_NE(info.find("841.92 x 595.32"), std::string::npos) << info;
    const int pages = PdfPageCount(pdf);
    ASSERT_GT(pages, 0) << info;
    EXPECT_NE(PdfText(pdf).find("Done"), std::string::npos) << "the last row";
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PdfText(pdf, page);
        EXPECT_NE(text.find("Milestone"), std::string::npos) << "the legend on page " << page;
        EXPECT_NE(text.find("Page " + std::to_string(page)), std::string::npos) << text;
    }
    kill(program.Pid(), SIGKILL);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

// The bars (menu bar and toolbars, y 20 to 145 of the maximised window) before a preview and
// after Escape closed it are the same pixels. A preview in its two-page mode opened from a
// document window that is not maximised shows every label of its toolbar.
TEST(PrintDisplayTest, EscapeClosesThePreviewAndTheBarsShowWhole) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-preview");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "Plan.pmk";
    const std::filesystem::path screen = programFolder.Path() / "screen.rgb";
    ASSERT_TRUE(SaveTwoWeeks(plan, true));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(session.WaitForWindowOf(program.Pid()));
    const pid_t pid = program.Pid();
    // The pointer rests on the chart, away from anything it would light up.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "700", "600"}, pid));
    const std::vector<std::uint8_t> bars = Pixels(session, screen, 0, 20, 1024, 125);
    ASSERT_FALSE(bars.empty());
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "alt+f"}, pid));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "v"}, pid));
    session.Screenshot("pellmark-preview-open");
    EXPECT_NE(Pixels(session, screen, 0, 20, 1024, 125), bars) << "the preview's toolbar";
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "Escape"}, pid));
    session.Screenshot("pellmark-preview-escaped");
    EXPECT_EQ(Pixels(session, screen, 0, 20, 1024, 125), bars);

    // Two pages at a time ("Two Page" on the preview's toolbar), closed; the document window
    // restored (its button at the menu bar's right end); the preview again.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "alt+f"}, pid));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "key", "v"}, pid));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "214", "40", "click", "1"}, pid));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "700", "600", "key", "Escape"}, pid));
    ASSERT_TRUE(session.RunAndSync(
        {"xdotool", "mousemove", "1001", "34", "click", "1", "mousemove", "900", "700"}, pid));
    // The preview from its toolbar button.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "190", "55", "click", "1"}, pid));
    session.Screenshot("pellmark-preview-restored-window");
    // The labels' row: Print, Next Page, One Page, Zoom In and Close in black.
    EXPECT_GT(Black(Pixels(session, screen, 10, 44, 420, 14)), 150);
    kill(program.Pid(), SIGKILL);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

} // namespace
