// A framework view printed through its document's print manager: the manager paginates, the
// view draws each page with the printer's resolution, and a page the manager skips stays
// blank.

#include "tests/framework/ViewFixture.h"
#include "tests/platform/shell/PdfPages.h"

#include "framework/IVNGraphics.h"
#include "framework/PrintIFace.h"
#include "framework/VNDocument.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PrintInfo.h"
#include "platform/afx/WinApp.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterHandles.h"
#include "platform/shell/Printers.h"
#include "platform/shell/Process.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace framework_testing {
namespace {

using platform::testing::DialogDriver;

// One log shared by the print manager and the view, so calls holds both their entries in the order
// they happened. dpi and fixed gain one entry for each page drawn and run parallel to each other.
struct PageLog {
    std::vector<std::string> calls;
    std::vector<double> dpi;
    std::vector<bool> fixed;
};

// Three pages; the second is left out when asked.
class ThreePages : public CVNPrintIFace {
public:
    explicit ThreePages(PageLog& log) : m_log(log) {}
    bool skipSecond = false;

    void OnPreparePrinting(CPrintInfo* info) override {
        info->SetMaxPage(3);
        m_log.calls.push_back("prepare");
    }
    void OnBeginPrinting(CDC*, CPrintInfo*, CPrintDialog*) override {
        m_log.calls.push_back("begin");
    }
    // Returning false for page 2 keeps the view from being asked to draw it, while the job goes on
    // to page 3. Nothing is logged here, so the page entries come from the view alone.
    bool OnPrint(CDC*, CPrintInfo* info) override { return !(skipSecond && info->m_nCurPage == 2); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_log.calls.push_back("end"); }

private:
    PageLog& m_log;
};

class PrintedPlan : public CVNDocument {
public:
    PageLog* log = nullptr;
    // Dereferences log, so the fixture has to set that pointer before it calls this.
    void CreatePrintManager() override { m_printInterface = std::make_unique<ThreePages>(*log); }
};

class PagesView : public TestView {
public:
    PageLog* log = nullptr;
    void PrintPage(IVNGraphics& g, int page) override {
        log->calls.push_back("page " + std::to_string(page));
        log->dpi.push_back(g.GetDpiY());
        log->fixed.push_back(g.IsFixedDpiMode());
        g.BeginPath();
        g.AddRectangle(100, 100, 300, 300);
        g.FillPath(CVNBrush(CVNBrush::kSolid, RGB(0, 0, 0), RGB(0, 0, 0)));
    }
};

class ViewPrintingTest : public ViewTest {
protected:
    ViewPrintingTest() {
        // Replaces the process runner with one that starts nothing and returns a default result,
        // so that printing launches no outside program during the test.
        platform::shell::SetProcessRunner([](const platform::shell::ProcessRequest&) {
            return platform::shell::ProcessResult();
        });
        home = std::getenv("PELLMARK_CONFIG_DIR");
        // The save dialog proposes a file in the home folder. Pointing HOME at the test's own
        // folder puts Plan.pdf where the test looks for it.
        setenv("HOME", home.c_str(), 1);
        DEVMODEW small = platform::shell::DefaultDevMode(L"PDF");
        // Paper sizes in a DEVMODE are tenths of a millimetre: 1143 is 114.3 mm or 4.5 inches, and
        // 889 is 88.9 mm or 3.5 inches. At 600 dots per inch that makes a sheet of 2700 by 2100
        // dots.
        small.dmPaperWidth = 1143;
        small.dmPaperLength = 889;
        app.SelectPrinter(platform::shell::MakeDevNames(L"PDF", true),
                          platform::shell::MakeDevMode(small));
        pages = new PagesView;
        pages->log = &log;
        pages->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 7);
        document.log = &log;
        // The document is a member of the fixture, so it must not delete itself when its last view
        // is removed.
        document.m_bAutoDelete = FALSE;
        document.AddView(pages);
        document.SetTitle(L"Plan");
        document.CreatePrintManager();
    }
    ~ViewPrintingTest() override {
        // The view leaves the document while both are still alive. The members are destroyed only
        // after this body, so the document is not left holding a pointer to a destroyed view.
        document.RemoveView(pages);
        pages->DestroyWindow();
        platform::shell::SetProcessRunner({});
    }

    CWinApp app{L"Printing"};
    PageLog log;
    PrintedPlan document;
    PagesView* pages = nullptr;
    std::filesystem::path home;
};

TEST_F(ViewPrintingTest, TheManagerPaginatesAndTheViewPrintsEachPage) {
    // Both dialog answers are queued before the command is sent, because SendMessage returns only
    // after the handler has run and the dialogs open in the meantime.
    scripts.OnDialog(L"Print", [](DialogDriver& d) { d.Press(IDOK); });
    // The file printer asks for the file: "Plan.pdf" in the home folder, as proposed.
    scripts.OnDialog(L"Save As", [&](DialogDriver&) { harness.Key(VK_RETURN); });
    pages->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    RunPending();
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"prepare", "begin", "page 1", "page 2", "page 3", "end"}));
    // Printing reads the resolution from the printer itself.
    for (size_t i = 0; i < log.dpi.size(); ++i) {
        EXPECT_DOUBLE_EQ(log.dpi[i], 600.0);
        EXPECT_FALSE(log.fixed[i]);
    }
    const std::filesystem::path pdf = home / "Plan.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(platform::shell::testing::PdfInfo(pdf).find("Pages:           3"), std::string::npos);
    // Removed so that the second print also starts with no Plan.pdf in the folder.
    std::filesystem::remove(pdf);

    // A page the manager refuses is not drawn.
    static_cast<ThreePages*>(document.GetPrintInterface())->skipSecond = true;
    // Only the calls are cleared. dpi and fixed keep the entries of the first print and are not
    // read again in this test.
    log.calls.clear();
    scripts.OnDialog(L"Print", [](DialogDriver& d) { d.Press(IDOK); });
    // The file printer asks for the file: "Plan.pdf" in the home folder, as proposed.
    scripts.OnDialog(L"Save As", [&](DialogDriver&) { harness.Key(VK_RETURN); });
    pages->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    RunPending();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"prepare", "begin", "page 1", "page 3", "end"}));
    std::filesystem::remove(pdf);
}

TEST_F(ViewPrintingTest, PreviewDrawsWithThePrintersResolutionFixed) {
    CDC printer;
    ASSERT_TRUE(printer.Attach(::CreateDCW(L"WINSPOOL", L"PDF", nullptr, nullptr)));
    CPrintInfo info;
    // The preview flag makes the difference here: the graphics report a fixed resolution, where
    // the paper run above reports false, though the value is the printer's 600 in both.
    info.m_bPreview = TRUE;
    info.m_nCurPage = 2;
    pages->OnPrint(&printer, &info);
    ASSERT_EQ(log.fixed.size(), 1u);
    EXPECT_TRUE(log.fixed[0]);
    EXPECT_DOUBLE_EQ(log.dpi[0], 600.0);
    EXPECT_EQ(log.calls.back(), "page 2");
    ::DeleteDC(printer.Detach());
}

} // namespace
} // namespace framework_testing
