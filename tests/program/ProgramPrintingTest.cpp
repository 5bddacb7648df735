// Printing a Gantt view of the program as a user does: Print... with the print dialog, the
// file asked for, and what the PDF holds; the chart of a plan fitted to a page; the preview
// closed with Escape.

#include "tests/platform/shell/PdfPages.h"
#include "tests/program/ProgramFrameTest.h"
#include "tests/shell_display/PlanFile.h"

#include "app/KTPrintSettings.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "framework/VNToolBarManager.h"
#include "gantt/KTGanttView.h"
#include "kernel/KTProject.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/PreviewView.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/testing/DialogDriver.h"
#include "toolkit/bars/RXKMMenuBar.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::shell::testing::Output;
using platform::shell::testing::PdfInfo;
using platform::shell::testing::PdfPageCount;
using platform::shell::testing::PdfText;
using platform::shell::testing::Scratch;
using platform::testing::DialogDriver;

// A word pdftotext found, in points from the page's top left corner.
struct Word {
    std::string text;
    double left;
    double right;
};

std::vector<Word> PdfWords(const std::filesystem::path& pdf) {
    const std::string html = Output({"pdftotext", "-bbox", pdf.string(), "-"});
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    return words;
}

class ProgramPrintingTest : public ProgramFrameTest {
protected:
    ProgramPrintingTest() { ShowMainFrame(); }
    ~ProgramPrintingTest() override {
        CloseMainFrame();
        std::filesystem::remove(pdf);
    }

    // A new workspace with the two weeks' plan; its Gantt view painted.
    CKTGanttView* NewPlan() {
        app.OnFileNew();
        RunPending();
        document = GetActiveKTDocument();
        CKTKernel& kernel = *document->GetKernel();
        {
            CKTUpdateGuard update(kernel);
            IKTProject* project = kernel.GetProjectManager()->GetProjects().GetCurrent();
            FillTwoWeeks(kernel, *project, *static_cast<CKTProject*>(project)->GetRootTask());
        }
        RunPending();
        return dynamic_cast<CKTGanttView*>(GetActiveView());
    }

    // Print... to the PDF printer: `choose` works the print dialog before its OK, the file
    // goes where this test keeps it. What the dialog showed first: landscape or not.
    bool PrintWithDialog(CKTGanttView& view, const std::function<void(DialogDriver&)>& choose) {
        bool landscapeOffered = false;
        scripts.OnDialog(L"Print", [&](DialogDriver& dialog) {
            landscapeOffered = dialog.IsChecked(rad6);
            choose(dialog);
            dialog.Press(IDOK);
        });
        scripts.OnDialog(L"Save As", [&](DialogDriver& dialog) {
            dialog.SetText(edt1, pdf.wstring());
            harness.Key(VK_RETURN);
        });
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        RunPending();
        return landscapeOffered;
    }

    CKTDocument* document = nullptr;
    const std::filesystem::path pdf = Scratch("program.pdf");
};

// The dialog starts from the page setup's orientation; what is chosen there is the page the
// pages are cut for, the first time: every row, the legend and each page's number print.
TEST_F(ProgramPrintingTest, TheDialogStartsFromThePageSetupAndThePagesFitTheChoice) {
    struct Case {
        const char* name;
        bool setUpLandscape;
        bool chosenLandscape;
    };
    const Case cases[] = {
        {"portrait set up, landscape chosen", false, true},
        {"landscape set up, portrait chosen", true, false},
        {"landscape kept", true, true},
    };
    CKTGanttView* view = NewPlan();
    ASSERT_NE(view, nullptr);
    CKTPrintSettings* settings = document->GetPrintSettings();
    for (const Case& c : cases) {
        settings->SetLandscape(c.setUpLandscape ? 1 : 0);
        const bool offered = PrintWithDialog(*view, [&](DialogDriver& dialog) {
            dialog.Check(rad5, !c.chosenLandscape);
            dialog.Check(rad6, c.chosenLandscape);
        });
        EXPECT_EQ(offered, c.setUpLandscape) << c.name;
        ASSERT_TRUE(std::filesystem::exists(pdf)) << c.name;
        EXPECT_NE(PdfInfo(pdf).find(c.chosenLandscape ? "841.92 x 595.32" : "595.32 x 841.92"),
                  std::string::npos)
            << c.name << "\n"
            << PdfInfo(pdf);
        const int pages = PdfPageCount(pdf);
        ASSERT_GT(pages, 0) << c.name;
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find("Done"), std::string::npos) << c.name << ": the last row";
        for (int page = 1; page <= pages; ++page) {
            const std::string sheet = PdfText(pdf, page);
            EXPECT_NE(sheet.find("Milestone"), std::string::npos) << c.name << ": legend " << page;
            EXPECT_NE(sheet.find("Page " + std::to_string(page)), std::string::npos)
                << c.name << ": number " << page;
        }
        // The page setup keeps what was printed.
        EXPECT_EQ(settings->GetLandscape(), c.chosenLandscape ? 1 : 0) << c.name;
        std::filesystem::remove(pdf);
    }
}

// A chart fitted to one page, its captions measured on the screen first: the worker's name and
// the milestone's date right of the last day print whole, on one line, inside the page.
TEST_F(ProgramPrintingTest, AFittedChartPrintsItsLastDayWhole) {
    CKTGanttView* view = NewPlan();
    ASSERT_NE(view, nullptr);
    CKTPrintSettings* settings = document->GetPrintSettings();
    settings->SetPagesWide(1);
    settings->SetPagesTall(1);
    PrintWithDialog(*view, [](DialogDriver& dialog) {
        dialog.Check(rad6, false);
        dialog.Check(rad5, true);
    });
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const std::vector<Word> words = PdfWords(pdf);
    // The chart lies right of the grid's last column.
    double chartLeft = 0;
    for (const Word& word : words)
        if (word.text == "Basecost")
            chartLeft = word.right;
    ASSERT_GT(chartLeft, 0);
    // The printable area ends 10 mm inside the A4 sheet's right edge.
    const double pageRight = (2100 - settings->GetRightMargin()) / 254.0 * 72;
    std::set<std::string> seen;
    for (const Word& word : words) {
        if (word.left < chartLeft)
            continue;
        seen.insert(word.text);
        EXPECT_LE(word.right, pageRight + 0.5) << word.text;
    }
    EXPECT_TRUE(seen.count("Annabel") && seen.count("Worker"));
    EXPECT_TRUE(seen.count("1/13/2027")) << "the milestone's date, whole";
}

// Escape closes the preview as Close does: the view is back, with its menu bar.
TEST_F(ProgramPrintingTest, EscapeClosesThePreview) {
    CKTGanttView* view = NewPlan();
    ASSERT_NE(view, nullptr);
    CFrameWnd* frame = view->GetParentFrame();
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    ASSERT_NE(dynamic_cast<CPreviewView*>(frame->GetActiveView()), nullptr);
    harness.Key(VK_ESCAPE);
    RunPending();
    EXPECT_EQ(frame->GetActiveView(), view);
    auto* menuBar = dynamic_cast<CRXKMMenuBar*>(app.GetToolBarManager()->GetToolBar(4));
    ASSERT_NE(menuBar, nullptr);
    EXPECT_TRUE(menuBar->IsWindowVisible());
}

} // namespace
