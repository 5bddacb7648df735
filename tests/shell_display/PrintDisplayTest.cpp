// Page setup, printing and print preview on a real X server (Xvfb) through the SDL back end,
// driven by xdotool: a workspace of forty tasks opens in its Gantt view; File > Page Setup...,
// the Legend page with "Title page" and "Legend page" chosen, Preview... shows the title page
// first and the legend page last; the choice is saved with the workspace. Printed landscape
// from the print dialog the first time, the PDF holds every row, the legend and each page's
// number. Printed landscape at 100 %, a plan whose rows lie at two dates far apart gives no
// page without something of the plan, and every label of the timescale whole. The preview
// closes with Escape and gives the bars back whole, and opened from a document window that is
// not maximised it shows its whole toolbar.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "Screen.h"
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
#include <sstream>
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

// Sixty two-day tasks: the first thirty in the first week of 2027, the others thirteen weeks
// later, printed landscape without a legend. Cut at 100 %, the chart needs pages of its own
// beside the grid, and the rows of each half have bars on only some of them.
bool SaveTwoHalves(const std::filesystem::path& plan) {
    const bool saved = SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        constexpr double kMonday = 46391.0; // 4 January 2027
        project.SetStartDate(kMonday);
        for (int i = 0; i < 60; ++i) {
            CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, i);
            task->SetName(L"Task " + std::to_wstring(i));
            task->SetStartDate(kMonday + (i < 30 ? 0 : 91));
            task->SetDurationInUnit(2, kduDay);
        }
    });
    CKTDocumentCore workspace;
    if (!saved || !workspace.OnOpenDocument(plan.wstring()))
        return false;
    workspace.GetPrintSettings()->SetLandscape(1);
    workspace.GetPrintSettings()->SetLegendMode(0);
    return workspace.OnSaveDocument(plan.wstring());
}

// How many pixels of the page, rendered in colour, are the bluish ones of bars and links.
int BluishPixels(const std::filesystem::path& pdf, int page) {
    const std::filesystem::path stem = platform::shell::testing::Scratch("colour");
    platform::shell::testing::Output({"pdftoppm", "-r", "30", "-f", std::to_string(page), "-l",
                                      std::to_string(page), "-singlefile", pdf.string(),
                                      stem.string()});
    std::ifstream in(stem.string() + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int max = 0;
    in >> magic >> width >> height >> max;
    in.get();
    const std::vector<unsigned char> pixels((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    std::filesystem::remove(stem.string() + ".ppm");
    int count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        count += pixels[i + 2] > pixels[i] + 40 && pixels[i + 2] > pixels[i + 1] + 40 ? 1 : 0;
    return count;
}

// The words of a page with their left and right edges in points, as pdftotext places them.
struct PdfWord {
    std::string text;
    double left;
    double right;
};
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf, int page) {
    std::istringstream lines(
        platform::shell::testing::Output({"pdftotext", "-bbox", "-f", std::to_string(page), "-l",
                                          std::to_string(page), pdf.string(), "-"}));
    std::vector<PdfWord> words;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t left = line.find("xMin=\"");
        const std::size_t right = line.find("xMax=\"");
        const std::size_t text = line.find('>');
        const std::size_t end = line.rfind("</word>");
        if (left == std::string::npos || right == std::string::npos || end == std::string::npos)
            continue;
        words.push_back({line.substr(text + 1, end - text - 1), std::stod(line.substr(left + 6)),
                         std::stod(line.substr(right + 6))});
    }
    return words;
}

// Ctrl+P, the keys given in the Print dialog, then OK and the PDF's path typed over the name
// the Save As box proposes (it is selected).
void PrintToPdf(DisplaySession& session, pid_t pid, const std::filesystem::path& pdf,
                const std::vector<std::string>& dialogKeys) {
    ASSERT_TRUE(session.Keys(pid, {"ctrl+p"}));
    ASSERT_TRUE(session.Shows(pid, "^Print$"));
    if (!dialogKeys.empty())
        ASSERT_TRUE(session.Keys(pid, dialogKeys));
    session.Screenshot("pellmark-print-dialog");
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    ASSERT_TRUE(session.Shows(pid, "^Save As$"));
    ASSERT_TRUE(session.Type(pid, pdf.string()));
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    ASSERT_TRUE(std::filesystem::exists(pdf));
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
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(session, pid, pdf, {"alt+l"}));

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

// Printed landscape at 100 % from the print dialog, as a user prints: every page shows
// something of the plan, a task's name or a bar, and no chart page of the rows of one half at
// the dates of the other comes out empty. The timescale's labels are whole on every page:
// a week that began before a page's first day has its label moved in, not cut at the edge.
TEST(PrintDisplayTest, EveryLandscapePageShowsThePlanAndItsLabelsWhole) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-print-halves");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path plan = programFolder.Path() / "Halves.pmk";
    const std::filesystem::path pdf = programFolder.Path() / "Halves.pdf";
    ASSERT_TRUE(SaveTwoHalves(plan));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    ASSERT_NO_FATAL_FAILURE(PrintToPdf(session, pid, pdf, {}));

    CKTDocumentCore saved;
    ASSERT_TRUE(saved.OnOpenDocument(plan.wstring()));
    const CKTPrintSettings& settings = *saved.GetPrintSettings();
    // Tenths of a millimetre to points, a little room for rounding.
    const double left = settings.GetLeftMargin() * 72 / 254 - 0.5;
    const double right = 841.92 - settings.GetRightMargin() * 72 / 254 + 0.5;
    const int pages = platform::shell::testing::PdfPageCount(pdf);
    ASSERT_GT(pages, 1);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = platform::shell::testing::PdfText(pdf, page);
        EXPECT_TRUE(text.find("Task ") != std::string::npos || BluishPixels(pdf, page) > 0)
            << "page " << page << " shows nothing of the plan:\n"
            << text;
        for (const PdfWord& word : PdfWords(pdf, page)) {
            EXPECT_GE(word.left, left) << "page " << page << ": " << word.text;
            EXPECT_LE(word.right, right) << "page " << page << ": " << word.text;
        }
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
    Screen screen(session, programFolder.Path() / "screen.rgb", 1024, 768);
    ASSERT_TRUE(SaveTwoWeeks(plan, true));
    ChildProcess program({PELLMARK_PROGRAM, plan.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    // The pointer rests on the chart, away from anything it would light up.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "700", "600"}, pid));
    ASSERT_TRUE(screen.Take());
    const std::vector<std::uint8_t> bars = screen.Region(0, 20, 1024, 145);
    ASSERT_TRUE(session.Keys(pid, {"alt+f", "v"}));
    session.Screenshot("pellmark-preview-open");
    ASSERT_TRUE(screen.Take());
    EXPECT_NE(screen.Region(0, 20, 1024, 145), bars) << "the preview's toolbar";
    ASSERT_TRUE(session.Keys(pid, {"Escape"}));
    session.Screenshot("pellmark-preview-escaped");
    ASSERT_TRUE(screen.Take());
    EXPECT_EQ(screen.Region(0, 20, 1024, 145), bars);

    // Two pages at a time ("Two Page" on the preview's toolbar), closed; the document window
    // restored (its button at the menu bar's right end); the preview again, from its button
    // on the main toolbar.
    ASSERT_TRUE(session.Keys(pid, {"alt+f", "v"}));
    ASSERT_TRUE(session.Click(pid, 214, 40));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "700", "600"}, pid));
    ASSERT_TRUE(session.Keys(pid, {"Escape"}));
    ASSERT_TRUE(session.Click(pid, 1001, 34));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", "900", "700"}, pid));
    ASSERT_TRUE(session.Click(pid, 190, 55));
    session.Screenshot("pellmark-preview-restored-window");
    // The labels' row: Print, Next Page, One Page, Zoom In and Close in black.
    ASSERT_TRUE(screen.Take());
    EXPECT_GT(Black(screen.Region(10, 44, 430, 58)), 150);
    kill(program.Pid(), SIGKILL);
    program.Wait(session.Deadline());
    programFolder.Remove();
}

} // namespace
