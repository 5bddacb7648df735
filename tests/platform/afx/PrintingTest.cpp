// A view printing through the class library's print loop to the "PDF" printer, and its print
// preview: the pages that reach the PDF (size and marks where the view drew them), page
// ranges, direct printing, cancelling, and the preview showing the same pages, turning pages,
// zooming and giving the frame its view back.

#include "../shell/PdfPages.h"
#include "AfxFixture.h"
#include "NoteDocument.h"
#include "resources/resource.h"

#include "platform/afx/ControlBar.h"
#include "platform/afx/Dc.h"
#include "platform/afx/DialogBar.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/PreviewView.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/PrintInfo.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/shell/PrinterHandles.h"
#include "platform/shell/Process.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::afx::testing {

constexpr COLORREF kViewColour = RGB(0, 128, 255);

// A document of three pages: page p has a black one-inch square p inches from the left and
// two inches from the top of the sheet, drawn with GDI, and a GDI+ square in the corner.
class PageView : public CView {
    DECLARE_DYNCREATE(PageView)

public:
    // Pages of the document.
    UINT length = 3;
    std::vector<std::string> calls;
    std::vector<UINT> printed;
    CRect drawArea;
    int dpi = 0;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        calls.push_back("prepare");
        pInfo->SetMaxPage(length);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override {
        calls.push_back(pInfo->m_bPreview ? "begin preview" : "begin");
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        printed.push_back(pInfo->m_nCurPage);
        drawArea = pInfo->m_rectDraw;
        dpi = pDC->GetDeviceCaps(LOGPIXELSX);
        const int page = static_cast<int>(pInfo->m_nCurPage);
        pDC->FillSolidRect(dpi * page, 2 * dpi, dpi, dpi, RGB(0, 0, 0));
        // And a square of 100 by 100 GDI+ display units in the corner.
        Gdiplus::Graphics graphics(pDC->m_hDC);
        Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
        graphics.FillRectangle(&black, 0.0f, 0.0f, 100.0f, 100.0f);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }
    void OnDraw(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, kViewColour);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// The frame's message line: a bar along the bottom whose text is the message.
class MessageLine : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, 20); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

IMPLEMENT_DYNCREATE(PageView, CView)
BEGIN_MESSAGE_MAP(PageView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

using shell::testing::PdfInfo;
using shell::testing::PdfPage;

class PrintingTest : public AfxTest {
protected:
    PrintingTest() {
        // No CUPS: "PDF" is the printer, and it writes "<title>.pdf" into the home folder.
        shell::SetProcessRunner(
            [](const shell::ProcessRequest&) { return shell::ProcessResult(); });
        home = std::getenv("PELLMARK_CONFIG_DIR");
        setenv("HOME", home.c_str(), 1);
        char program[] = "pages";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        pageTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(NoteDoc),
                                             RUNTIME_CLASS(NoteFrame), RUNTIME_CLASS(PageView));
        app.AddDocTemplate(pageTemplate);
        doc = pageTemplate->OpenDocumentFile(nullptr);
        doc->SetTitle(L"Plan");
        POSITION pos = doc->GetFirstViewPosition();
        view = dynamic_cast<PageView*>(doc->GetNextView(pos));
        frame = view->GetParentFrame();
        messageLine.m_bAutoDelete = FALSE;
        messageLine.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 100, 20),
                           frame, AFX_IDW_STATUS_BAR);
        frame->RecalcLayout();
        RunPending();
    }
    ~PrintingTest() override {
        app.CloseAllDocuments(TRUE);
        shell::SetProcessRunner({});
    }

    std::filesystem::path Pdf() const { return home / "Plan.pdf"; }
    CPreviewView* Preview() const { return dynamic_cast<CPreviewView*>(frame->GetActiveView()); }
    CDialogBar* PreviewBar() const {
        return dynamic_cast<CDialogBar*>(
            CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_BAR)));
    }
    void PressOnBar(int id) {
        DialogDriver(PreviewBar()->m_hWnd).Press(id);
        RunPending();
    }
    // Where a point of the sheet (in printer pixels) shows on the index-th page of the preview.
    POINT PreviewPoint(UINT index, double sheetX, double sheetY) const {
        const CRect page = Preview()->GetPageRect(index);
        const double scale = static_cast<double>(page.Width()) / sheetWidth;
        return POINT{page.left + static_cast<int>(std::lround(sheetX * scale)),
                     page.top + static_cast<int>(std::lround(sheetY * scale))};
    }
    COLORREF PreviewPixel(UINT index, double sheetX, double sheetY) const {
        return harness.ClientPixel(Preview()->m_hWnd, PreviewPoint(index, sheetX, sheetY));
    }
    // Whether the index-th page shown carries the square of page `page`, and no other.
    void ExpectPreviewShows(UINT index, int page) const {
        // One look at the window for all the probes.
        const HWND preview = Preview()->m_hWnd;
        const HDC dc = ::GetDC(preview);
        for (int inch = 1; inch <= 3; ++inch) {
            const POINT at = PreviewPoint(index, (inch + 0.5) * 600, 2.5 * 600);
            EXPECT_EQ(GetRValue(::GetPixel(dc, at.x, at.y)) < 128, inch == page)
                << "page " << page << " shown " << index << ", inch " << inch;
        }
        ::ReleaseDC(preview, dc);
    }

    NoteApp app;
    MessageLine messageLine;
    std::filesystem::path home;
    CMultiDocTemplate* pageTemplate = nullptr;
    CDocument* doc = nullptr;
    PageView* view = nullptr;
    CFrameWnd* frame = nullptr;
    // An A4 sheet at 600 dpi, the printer's default.
    static constexpr int sheetWidth = 4961;
};

TEST_F(PrintingTest, PrintsThePagesAskedForToThePdfPrinter) {
    struct Case {
        const char* name;
        UINT command;
        // Works the print dialog; null: no dialog is expected.
        std::function<void(DialogDriver&)> dialog;
        std::vector<UINT> pages;
        // Whether the file printer asks for the file (printing with the dialog), and the
        // answer: the proposed file, or cancel.
        bool asks = false;
        bool cancelFile = false;
    };
    const Case cases[] = {
        {"all", ID_FILE_PRINT, [](DialogDriver& d) { d.Press(IDOK); }, {1, 2, 3}, true},
        {"range",
         ID_FILE_PRINT,
         [](DialogDriver& d) {
             d.SetText(edt1, L"2");
             d.SetText(edt2, L"3");
             d.Press(IDOK);
         },
         {2, 3},
         true},
        {"direct", ID_FILE_PRINT_DIRECT, nullptr, {1, 2, 3}},
        {"cancelled", ID_FILE_PRINT, [](DialogDriver& d) { d.Press(IDCANCEL); }, {}},
        {"file cancelled", ID_FILE_PRINT, [](DialogDriver& d) { d.Press(IDOK); }, {}, true, true},
    };
    // A small sheet keeps the pages cheap: 4.5 by 3.5 inches, 2700 by 2100 printer pixels.
    DEVMODEW small = shell::DefaultDevMode(L"PDF");
    small.dmPaperWidth = 1143;
    small.dmPaperLength = 889;
    app.SelectPrinter(shell::MakeDevNames(L"PDF", true), shell::MakeDevMode(small));
    for (const Case& c : cases) {
        view->calls.clear();
        view->printed.clear();
        bool dialogShown = false;
        if (c.dialog)
            scripts.OnDialog(L"Print", [&](DialogDriver& d) {
                dialogShown = true;
                // The dialog offers the document's pages.
                EXPECT_EQ(d.Text(edt2), L"3") << c.name;
                c.dialog(d);
            });
        std::wstring proposed;
        if (c.asks)
            scripts.OnDialog(L"Save As", [&](DialogDriver& d) {
                proposed = d.Text(edt1);
                harness.Key(c.cancelFile ? VK_ESCAPE : VK_RETURN);
            });
        frame->SendMessage(WM_COMMAND, c.command);
        RunPending();
        EXPECT_EQ(dialogShown, c.dialog != nullptr) << c.name;
        // The title with ".pdf", in the home folder for a document never saved.
        EXPECT_EQ(proposed, c.asks ? L"Plan.pdf" : L"") << c.name;
        EXPECT_EQ(view->printed, c.pages) << c.name;
        if (c.pages.empty()) {
            EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare"})) << c.name;
            EXPECT_FALSE(std::filesystem::exists(Pdf())) << c.name;
            continue;
        }
        EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare", "begin", "end"})) << c.name;
        EXPECT_EQ(view->dpi, 600);
        // The whole sheet, in printer pixels.
        EXPECT_EQ(view->drawArea, CRect(0, 0, 2700, 2100)) << c.name;
        ASSERT_TRUE(std::filesystem::exists(Pdf())) << c.name;
        const std::string details = PdfInfo(Pdf());
        EXPECT_NE(details.find("Pages:           " + std::to_string(c.pages.size())),
                  std::string::npos)
            << details;
        EXPECT_NE(details.find("324 x 252 pts"), std::string::npos) << details;
        for (std::size_t sheet = 0; sheet < c.pages.size(); ++sheet) {
            const PdfPage rendered(Pdf(), static_cast<int>(sheet) + 1, 20);
            // At 20 dpi the square of page p covers x 20p..20(p+1), y 40..60.
            for (int inch = 1; inch <= 3; ++inch)
                EXPECT_EQ(rendered.Grey(20 * inch + 10, 50) < 128,
                          inch == static_cast<int>(c.pages[sheet]))
                    << c.name << ": sheet " << sheet + 1 << ", inch " << inch;
            // GDI+ display units on a printer are screen pixels: 100 of them a little over
            // an inch.
            EXPECT_LT(rendered.Grey(15, 15), 128) << c.name;
            EXPECT_GT(rendered.Grey(25, 25), 128) << c.name;
        }
        std::filesystem::remove(Pdf());
    }
}

TEST_F(PrintingTest, ThePdfIsProposedInTheDocumentsFolderAndGoesWhereChosen) {
    view->length = 1;
    const std::filesystem::path folder = home / "plans";
    std::filesystem::create_directories(folder);
    doc->SetPathName((folder / "Week.note").wstring().c_str(), FALSE);
    struct Case {
        const wchar_t* typed; // null: the proposed name
        std::filesystem::path written;
    };
    const Case cases[] = {
        {nullptr, folder / "Week.pdf"},
        {L"Copy for the board", folder / "Copy for the board.pdf"},
    };
    for (const Case& c : cases) {
        scripts.OnDialog(L"Print", [](DialogDriver& d) { d.Press(IDOK); });
        std::wstring proposed;
        scripts.OnDialog(L"Save As", [&](DialogDriver& d) {
            proposed = d.Text(edt1);
            if (c.typed)
                d.SetText(edt1, c.typed);
            harness.Key(VK_RETURN);
        });
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        RunPending();
        EXPECT_EQ(proposed, L"Week.pdf");
        EXPECT_TRUE(std::filesystem::exists(c.written)) << c.written;
        EXPECT_FALSE(std::filesystem::exists(Pdf()));
    }
    std::filesystem::remove_all(folder);
}

TEST_F(PrintingTest, PreviewShowsThePrintedPagesAndTurnsThem) {
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare", "begin preview"}));
    // The view stepped aside for the preview and its bar; the menu went.
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_EQ(preview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    ASSERT_NE(PreviewBar(), nullptr);
    EXPECT_TRUE(PreviewBar()->IsWindowVisible());
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    // The preview lies below the bar.
    CRect bar, pane;
    PreviewBar()->GetWindowRect(&bar);
    preview->GetWindowRect(&pane);
    EXPECT_GE(pane.top, bar.bottom);

    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    ExpectPreviewShows(0, 1);
    // The message line stays and tells which pages show.
    EXPECT_TRUE(messageLine.IsWindowVisible());
    EXPECT_EQ(harness.Text(messageLine.m_hWnd), L"Page 1");
    // GDI+ display units on the preview are printer pixels, as on the screen it stands for
    // (the program scales its preview drawing by the printer's resolution over the screen's).
    EXPECT_EQ(PreviewPixel(0, 50, 50), RGB(0, 0, 0));
    EXPECT_EQ(PreviewPixel(0, 300, 300), RGB(255, 255, 255));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(PreviewBar()->m_hWnd, AFX_ID_PREVIEW_PREV)));

    PressOnBar(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    ExpectPreviewShows(0, 2);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(PreviewBar()->m_hWnd, AFX_ID_PREVIEW_PREV)));

    // Two pages side by side: pages 2 and 3.
    PressOnBar(AFX_ID_PREVIEW_NUMPAGE);
    ASSERT_FALSE(preview->GetPageRect(1).IsRectEmpty());
    EXPECT_GT(preview->GetPageRect(1).left, preview->GetPageRect(0).right);
    ExpectPreviewShows(0, 2);
    ExpectPreviewShows(1, 3);
    EXPECT_EQ(harness.Text(messageLine.m_hWnd), L"Pages 2-3");
    EXPECT_EQ(harness.Text(::GetDlgItem(PreviewBar()->m_hWnd, AFX_ID_PREVIEW_NUMPAGE)),
              L"&One Page");
    // The last page shows: there is no next one.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(PreviewBar()->m_hWnd, AFX_ID_PREVIEW_NEXT)));

    // Zoomed all the way in, one page at its real size: an inch is 96 screen pixels.
    const int fitWidth = preview->GetPageRect(0).Width();
    PressOnBar(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_GT(preview->GetPageRect(0).Width(), fitWidth);
    PressOnBar(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetPageRect(0).Width(), 794);
    EXPECT_TRUE(preview->GetPageRect(1).IsRectEmpty());
    ExpectPreviewShows(0, 2);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(PreviewBar()->m_hWnd, AFX_ID_PREVIEW_ZOOMIN)));
    PressOnBar(AFX_ID_PREVIEW_ZOOMOUT);
    PressOnBar(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetPageRect(0).Width(), fitWidth);

    // Each page was printed once for the preview, whatever was shown how often.
    EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2, 3}));
}

TEST_F(PrintingTest, ClosingThePreviewGivesTheFrameItsViewBack) {
    view->length = 1;
    HMENU menu = ::GetMenu(frame->m_hWnd);
    ASSERT_NE(menu, nullptr);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    ASSERT_NE(Preview(), nullptr);
    PressOnBar(AFX_ID_PREVIEW_CLOSE);

    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), menu);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare", "begin preview", "end"}));
    EXPECT_EQ(harness.Text(messageLine.m_hWnd), L"Ready");
    // The view fills the frame again and paints itself.
    CRect client, pane;
    frame->GetClientRect(&client);
    view->GetClientRect(&pane);
    EXPECT_GT(pane.Height(), client.Height() / 2);
    EXPECT_EQ(harness.ClientPixel(view->m_hWnd, POINT{pane.Width() / 2, pane.Height() / 2}),
              kViewColour);

    // Print from the preview: the preview closes and the print dialog runs, then the file
    // printer asks for its file.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    view->printed.clear();
    scripts.OnDialog(L"Print", [](DialogDriver& d) { d.Press(IDOK); });
    scripts.OnDialog(L"Save As", [&](DialogDriver&) { harness.Key(VK_RETURN); });
    PressOnBar(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(view->printed, (std::vector<UINT>{1}));
    EXPECT_TRUE(std::filesystem::exists(Pdf()));
    std::filesystem::remove(Pdf());
}

TEST_F(PrintingTest, ThePrinterChosenInPrintSetupServesTheNextJobs) {
    view->length = 1;
    // Before any choice the application's printer is the default one.
    PRINTDLGW record;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&record));
    EXPECT_EQ(record.hDevNames, app.m_hDevNames);
    CDC defaults;
    ASSERT_TRUE(app.CreatePrinterDC(defaults));
    EXPECT_EQ(defaults.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_LT(defaults.GetDeviceCaps(HORZRES), defaults.GetDeviceCaps(VERTRES));
    ::DeleteDC(defaults.Detach());

    bool setupHadNoRange = false;
    scripts.OnDialog(L"Print Setup", [&](DialogDriver& d) {
        setupHadNoRange = ::GetDlgItem(d.Dialog(), edt1) == nullptr;
        d.Check(rad5, false);
        d.Check(rad6);
        d.Press(IDOK);
    });
    app.OnFilePrintSetup();
    EXPECT_TRUE(setupHadNoRange);
    CDC chosen;
    ASSERT_TRUE(app.CreatePrinterDC(chosen));
    EXPECT_GT(chosen.GetDeviceCaps(HORZRES), chosen.GetDeviceCaps(VERTRES));
    ::DeleteDC(chosen.Detach());

    // A direct print takes it without asking: the sheet is A4 turned.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    RunPending();
    EXPECT_EQ(view->drawArea, CRect(0, 0, 7016, 4961));
    EXPECT_NE(PdfInfo(Pdf()).find("841.92 x 595.32 pts"), std::string::npos);
    std::filesystem::remove(Pdf());
}

TEST_F(PrintingTest, AJobThatCannotStartTellsTheUserAndPrintsNothing) {
    // The PDF cannot be written where the printer puts it.
    const std::string nowhere = (home / "missing" / "folder").string();
    setenv("HOME", nowhere.c_str(), 1);
    scripts.AnswerMessageBoxes({IDOK});
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    RunPending();
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Could not start print job.");
    EXPECT_TRUE(view->printed.empty());
    // The view still hears that printing is over.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"prepare", "begin", "end"}));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(PrintingTest, AnMdiChildPreviewsInItsOwnFrame) {
    auto* mainFrame = new CMDIFrameWnd;
    ASSERT_TRUE(mainFrame->LoadFrame(IDR_MAINFRAME));
    app.m_pMainWnd = mainFrame;
    mainFrame->ShowWindow(SW_SHOW);
    auto* childTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(NoteDoc),
                                                RUNTIME_CLASS(NoteChild), RUNTIME_CLASS(PageView));
    app.AddDocTemplate(childTemplate);
    CDocument* childDoc = childTemplate->OpenDocumentFile(nullptr);
    RunPending();
    POSITION pos = childDoc->GetFirstViewPosition();
    auto* childView = dynamic_cast<PageView*>(childDoc->GetNextView(pos));
    CFrameWnd* child = childView->GetParentFrame();
    ASSERT_EQ(mainFrame->MDIGetActive(), child);
    const HMENU menu = ::GetMenu(mainFrame->m_hWnd);

    // The command reaches the active child's view through the main frame.
    mainFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    auto* preview = dynamic_cast<CPreviewView*>(child->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParent(), child);
    EXPECT_NE(::GetDlgItem(child->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_FALSE(childView->IsWindowVisible());
    // The main frame keeps its menu; the child never had one of its own.
    EXPECT_EQ(::GetMenu(mainFrame->m_hWnd), menu);

    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    RunPending();
    EXPECT_EQ(child->GetActiveView(), childView);
    EXPECT_TRUE(childView->IsWindowVisible());
    EXPECT_EQ(::GetDlgItem(child->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);

    app.CloseAllDocuments(TRUE);
    app.m_pMainWnd = nullptr;
    mainFrame->DestroyWindow();
}

} // namespace
} // namespace platform::afx::testing
