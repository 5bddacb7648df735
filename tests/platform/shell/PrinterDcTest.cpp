/*
 * Exercises printer device contexts from the caller's side: what they report of the sheet, the
 * order of calls a job accepts, and the PDF that comes out. Tests draw with GDI and GDI+, end the
 * job, and only then examine the file through the PdfPages helpers. A stub process runner stands
 * in for the print system during a job, while the helpers start their tools through SpawnProcess
 * and so are not affected by it. Positions appear in three scales: 600 printer pixels, 96 display
 * units or 20 rendered pixels to the inch.
 */
#include "PdfPages.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace shell = platform::shell;

using shell::testing::PdfFonts;
using shell::testing::PdfImages;
using shell::testing::PdfInfo;
using shell::testing::PdfPage;
using shell::testing::PdfText;
using shell::testing::Scratch;

// A job on a small sheet of the "PDF" printer (4.5 by 3.5 inches, 2700 by 2100 printer
// pixels) written to `pdf`; Page() starts the next page.
class Job {
public:
    explicit Job(const std::filesystem::path& pdf) : m_output(pdf.wstring()) {
        shell::SetProcessRunner(
            [](const shell::ProcessRequest&) { return shell::ProcessResult(); });
        DEVMODEW mode = shell::DefaultDevMode(L"PDF");
        // Paper sizes are in tenths of a millimetre: 1143 is 114.3 mm or 4.5 inches, which is 2700
        // pixels at 600 dpi; 889 is 3.5 inches or 2100 pixels.
        mode.dmPaperWidth = 1143;
        mode.dmPaperLength = 889;
        m_dc = CreateDCW(nullptr, L"PDF", nullptr, &mode);
        DOCINFOW info;
        info.lpszDocName = L"Plan";
        info.lpszOutput = m_output.c_str();
        // False when either the context or the document could not be made. In the second case the
        // context remains, and a test may start another document on it.
        m_started = m_dc && StartDocW(m_dc, &info) > 0;
    }
    // The context goes before the stub runner does, so nothing its deletion sets off can reach a
    // real command.
    ~Job() {
        DeleteDC(m_dc);
        shell::SetProcessRunner({});
    }
    bool Started() const { return m_started; }
    HDC dc() const { return m_dc; }
    // The first call only starts a page; later calls end the open page first, and if that fails no
    // new one is started. m_inPage keeps the outcome of StartPage.
    bool Page() { return (!m_inPage || EndPage(m_dc) > 0) && (m_inPage = StartPage(m_dc) > 0); }
    // Needs an open page: without one EndPage gives SP_ERROR, the test for a positive result fails
    // and EndDoc is not called.
    bool End() { return EndPage(m_dc) > 0 && EndDoc(m_dc) > 0; }

private:
    // DOCINFOW carries only a pointer to the path, so the text is kept here as long as the job.
    std::wstring m_output;
    HDC m_dc = nullptr;
    bool m_started = false;
    bool m_inPage = false;
};

// GDI+ on a printer lays out in display units, a screen pixel (1/96 inch) each.
void FillInches(HDC dc, double left, double top, double width, double height) {
    Gdiplus::Graphics graphics(dc);
    Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
    // One inch is 96 units here and 600 pixels for the GDI calls, so a square at inch 1 covers
    // printer pixels 600 to 1200.
    graphics.FillRectangle(
        &black, static_cast<Gdiplus::REAL>(96 * left), static_cast<Gdiplus::REAL>(96 * top),
        static_cast<Gdiplus::REAL>(96 * width), static_cast<Gdiplus::REAL>(96 * height));
}

// Takes its position in inches, as FillInches does. The length of -1 means the text runs to its
// terminating NUL.
void WriteText(HDC dc, const wchar_t* text, double left, double top) {
    Gdiplus::Graphics graphics(dc);
    Gdiplus::Font font(L"Arial", 12.0f);
    Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
    graphics.DrawString(text, -1, &font,
                        Gdiplus::PointF(static_cast<Gdiplus::REAL>(96 * left),
                                        static_cast<Gdiplus::REAL>(96 * top)),
                        &black);
}

// Letter is 8.5 by 11 inches, so 5100 by 6600 pixels. A4 is 210 by 297 mm: 210 / 25.4 * 600 is
// 4960.6, rounded to 4961, and 297 mm gives 7015.7, rounded to 7016. Landscape swaps the two.
TEST(PrinterDcTest, ReportsTheSheetAt600Dpi) {
    const struct {
        short paper;
        short orientation;
        int width;
        int height;
    } cases[] = {
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 5100, 6600},
        {DMPAPER_A4, DMORIENT_PORTRAIT, 4961, 7016},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 7016, 4961},
    };
    for (const auto& c : cases) {
        DEVMODEW mode = shell::DefaultDevMode(L"PDF");
        mode.dmPaperSize = c.paper;
        mode.dmOrientation = c.orientation;
        HDC dc = CreateDCW(L"WINSPOOL", L"PDF", nullptr, &mode);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        // The printable area is the whole sheet, so the physical size equals the resolution and
        // the offset is zero.
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        // The offset starts at -1 so that a zero afterwards proves Escape wrote it.
        POINT sheet{}, offset{-1, -1};
        EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &sheet), 1);
        EXPECT_EQ(sheet.x, c.width);
        EXPECT_EQ(sheet.y, c.height);
        EXPECT_EQ(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
        EXPECT_EQ(offset.x, 0);
        EXPECT_EQ(offset.y, 0);
        EXPECT_TRUE(DeleteDC(dc));
    }
    EXPECT_EQ(CreateDCW(nullptr, L"No Such Printer", nullptr, nullptr), nullptr);
    // A context that is no printer's answers no printer questions.
    HDC memory = CreateCompatibleDC(nullptr);
    POINT sheet{};
    EXPECT_EQ(Escape(memory, GETPHYSPAGESIZE, 0, nullptr, &sheet), 0);
    DeleteDC(memory);
}

TEST(PrinterDcTest, ThreePageJobWritesThreeLetterPagesWithTheirMarks) {
    shell::SetProcessRunner([](const shell::ProcessRequest&) { return shell::ProcessResult(); });
    const std::filesystem::path pdf = Scratch("three.pdf");
    DEVMODEW mode = shell::DefaultDevMode(L"PDF");
    mode.dmPaperSize = DMPAPER_LETTER;
    HDC dc = CreateDCW(nullptr, L"PDF", nullptr, &mode);
    ASSERT_NE(dc, nullptr);
    DOCINFOW info;
    info.lpszDocName = L"Plan";
    const std::wstring output = pdf.wstring();
    info.lpszOutput = output.c_str();
    ASSERT_GT(StartDocW(dc, &info), 0);
    // A second start on a context with an open document is refused, and the first document carries
    // on undisturbed.
    EXPECT_EQ(StartDocW(dc, &info), SP_ERROR);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        // A one-inch square, one inch further right on every page.
        RECT mark{600 * (page + 1), 1200, 600 * (page + 2), 1800};
        // Page 0 gets x 600 to 1200 and y 1200 to 1800: the second inch across and the third down.
        FillRect(dc, &mark, black);
        ASSERT_GT(EndPage(dc), 0);
    }
    // The loop has ended every page it started, so there is none left to end.
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteObject(black);
    DeleteDC(dc);
    shell::SetProcessRunner({});

    const std::string details = PdfInfo(pdf);
    EXPECT_NE(details.find("Pages:           3"), std::string::npos) << details;
    // A PDF point is 1/72 inch: 8.5 * 72 is 612 and 11 * 72 is 792.
    EXPECT_NE(details.find("612 x 792 pts"), std::string::npos) << details;
    for (int page = 1; page <= 3; ++page) {
        const PdfPage sheet(pdf, page, 20);
        // At 20 dpi the square of page p covers x 20p..20(p+1), y 40..60.
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(sheet.Grey(20 * column + 10, 50) < 128, column == page)
                << "page " << page << ", inch " << column;
        // Five inches down every page is white. A page that could not be rendered reads as -1,
        // which would pass for dark above but fails here.
        EXPECT_GT(sheet.Grey(30, 100), 128);
    }
    std::filesystem::remove(pdf);
}

// Text must stay text and fills must stay shapes as long as no drawing call needs the pixels
// already on the page. The job sits in its own block so that it is ended and its context deleted
// before the file is examined.
TEST(PrinterDcTest, PagesDrawnWithoutReadingPixelsStayVector) {
    const std::filesystem::path pdf = Scratch("vector.pdf");
    {
        Job job(pdf);
        ASSERT_TRUE(job.Started());
        ASSERT_TRUE(job.Page());
        HDC dc = job.dc();
        WriteText(dc, L"Quarterly milestones", 0.5, 0.25);
        FillInches(dc, 1, 1, 1, 1);
        // Copies of the old interface: a hatched fill, a line, a small bitmap.
        HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
        // The band covers inches 3 to 4 across and 2 to 3 down, clear of the square that is probed
        // later.
        RECT band{1800, 1200, 2400, 1800};
        FillRect(dc, &band, hatch);
        DeleteObject(hatch);
        MoveToEx(dc, 0, 2000, nullptr);
        LineTo(dc, 2700, 2000);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 12, 10);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        PatBlt(memory, 0, 0, 12, 10, BLACKNESS);
        BitBlt(dc, 2500, 100, 12, 10, memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a context, so the previous one goes
        // back first.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ASSERT_TRUE(job.End());
    }
    EXPECT_NE(PdfText(pdf).find("Quarterly milestones"), std::string::npos) << PdfText(pdf);
    const std::string fonts = PdfFonts(pdf);
    // WriteText asks for Arial; the font that ends up in the file is the Liberation substitute.
    EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes yes "), std::string::npos) << fonts; // embedded, a subset
    // No picture of the page: only the hatch's tile and the bitmap itself.
    const auto images = PdfImages(pdf);
    // An empty list would let the size checks below pass without looking at anything.
    EXPECT_FALSE(images.empty());
    for (const auto& image : images) {
        EXPECT_LE(image.width, 12);
        EXPECT_LE(image.height, 10);
    }
    // 96 display units make an inch: the square covers inches 1 to 2 (20 to 40 at 20 dpi).
    const PdfPage sheet(pdf, 1, 20);
    // Two points just inside opposite corners are dark, and points just past the right and bottom
    // edges are white, which pins the square's place and size.
    EXPECT_LT(sheet.Grey(22, 22), 128);
    EXPECT_LT(sheet.Grey(38, 38), 128);
    EXPECT_GT(sheet.Grey(42, 30), 128);
    EXPECT_GT(sheet.Grey(30, 42), 128);
    std::filesystem::remove(pdf);
}

// An XOR needs the colours already on the sheet, so the page becomes one picture holding what was
// drawn before and after. The change is confined to that page: the next one is vector again.
TEST(PrinterDcTest, AnXorPenTurnsItsPageIntoPixelsFromThatCallOn) {
    const std::filesystem::path pdf = Scratch("xor.pdf");
    {
        Job job(pdf);
        ASSERT_TRUE(job.Started());
        ASSERT_TRUE(job.Page());
        HDC dc = job.dc();
        // Made before the switch to pixels and used after it, to show that an existing graphics
        // follows its context.
        Gdiplus::Graphics kept(dc);
        WriteText(dc, L"Drawn before", 0.5, 0.25);
        FillInches(dc, 1, 1, 1, 1);
        // White through an XOR pen: inverts the right half of the square and the inch beside.
        HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        // Without an outline, only the white fill takes part in the XOR.
        HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
        SetROP2(dc, R2_XORPEN);
        // Covers 1.5 to 2.5 inches across. The black square ends at 2, so 900 to 1200 turns from
        // black to white and 1200 to 1500 from white to black.
        Rectangle(dc, 900, 600, 1500, 1200);
        // Back to plain copying, so that the drawing below covers the pixels instead of inverting
        // them.
        SetROP2(dc, R2_COPYPEN);
        SelectObject(dc, brush);
        SelectObject(dc, pen);
        // Later drawing lands on the pixels, through a graphics made before as well.
        Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
        // In display units this is inch 3 to 4 across and 1 to 2 down, leaving a white gap after
        // the inverted part.
        kept.FillRectangle(&black, 288.0f, 96.0f, 96.0f, 96.0f);
        ASSERT_TRUE(job.Page());
        WriteText(dc, L"Next page", 0.5, 0.25);
        ASSERT_TRUE(job.End());
    }
    const auto images = PdfImages(pdf);
    // A single image, on page 1 and as large as the whole sheet at 600 dpi, shows that page 2 was
    // not turned into pixels.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].page, 1);
    EXPECT_EQ(images[0].width, 2700);
    EXPECT_EQ(images[0].height, 2100);
    // The words are still visible on page 1 but only as pixels, so pdftotext finds nothing there.
    EXPECT_EQ(PdfText(pdf, 1).find("Drawn before"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 2).find("Next page"), std::string::npos);
    const PdfPage sheet(pdf, 1, 20);
    EXPECT_LT(sheet.Grey(25, 30), 128); // the square's left half, drawn before
    EXPECT_GT(sheet.Grey(35, 30), 128); // its right half, inverted
    EXPECT_LT(sheet.Grey(45, 30), 128); // the white sheet beside it, inverted
    EXPECT_LT(sheet.Grey(70, 30), 128); // the square drawn after
    // x 55 is 2.75 inches, in the gap between the inverted part and the later square, and stays
    // white.
    EXPECT_GT(sheet.Grey(55, 30), 128);
    std::filesystem::remove(pdf);
}

// Each target fails for a different reason: a parent that is a file, a missing parent, a directory
// in the file's place, and a file without write permission. A refusal must neither create folders
// nor touch what is already there.
TEST(PrinterDcTest, AnOutputThatCannotBeMadeStartsNoJobAndCreatesNothing) {
    const std::filesystem::path folder = Scratch("outputs");
    std::filesystem::create_directories(folder / "folder.pdf");
    std::ofstream(folder / "plain") << "x";
    std::ofstream(folder / "locked.pdf") << "old";
    std::filesystem::permissions(folder / "locked.pdf", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read);
    const std::filesystem::path targets[] = {
        folder / "plain" / "plan.pdf", // under a regular file (also for root)
        folder / "missing" / "plan.pdf", folder / "folder.pdf",
        folder / "locked.pdf", // a file no one may write
    };
    for (const auto& target : targets) {
        Job job(target);
        EXPECT_FALSE(job.Started()) << target;
        // The context stays usable for a job that can start.
        const std::wstring good = (folder / "good.pdf").wstring();
        DOCINFOW info;
        info.lpszOutput = good.c_str();
        EXPECT_GT(StartDocW(job.dc(), &info), 0) << target;
        // Aborting drops good.pdf again, so the next target starts from the same state and the
        // check after the loop finds no such file.
        EXPECT_GT(AbortDoc(job.dc()), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "plain" / "plan.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.pdf"));
    std::ifstream locked(folder / "locked.pdf");
    // The old content shows that the refused start did not truncate the file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(locked), {}), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / "good.pdf"));
    std::filesystem::permissions(folder / "locked.pdf", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
}

TEST(PrinterDcTest, CupsPrinterGetsThePdfThroughLp) {
    std::vector<std::vector<std::string>> runs;
    bool fileExisted = false;
    shell::SetProcessRunner([&](const shell::ProcessRequest& request) {
        runs.push_back(request.argv);
        shell::ProcessResult result;
        result.started = result.finished = true;
        result.exitCode = 0;
        if (request.argv == std::vector<std::string>{"lpstat", "-e"})
            result.output = "Office\nLab_2\nnot a name\n";
        // Looked up while the command runs, because the file is expected to be gone once EndDoc
        // returns.
        if (request.argv[0] == "lp")
            fileExisted = std::filesystem::exists(request.argv.back());
        return result;
    });
    // The built-in PDF printer comes first, then the names in the order lpstat gives them; the
    // line with spaces in it is not taken as a name.
    EXPECT_EQ(shell::PrinterNames(), (std::vector<std::wstring>{L"PDF", L"Office", L"Lab_2"}));
    DWORD needed = 0, returned = 0;
    // The usual two steps: a call without a buffer fails but reports the bytes needed, and the
    // second call fills a buffer of that size.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(
        EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &returned));
    ASSERT_EQ(returned, 3u);
    EXPECT_STREQ(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data())[2].pPrinterName, L"Lab_2");

    HDC dc = CreateDCW(L"WINSPOOL", L"Office", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    // No output path is set, so the job goes to the printer and not to a file of the caller's
    // choice.
    DOCINFOW info;
    info.lpszDocName = L"Plan";
    ASSERT_GT(StartDocW(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    // Forgets the questions asked while the context and document were made, leaving only what
    // EndDoc runs.
    runs.clear();
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0][0], "lp");
    EXPECT_EQ(runs[0][1], "-d");
    EXPECT_EQ(runs[0][2], "Office");
    EXPECT_TRUE(fileExisted);
    // The PDF handed to lp is a temporary one and is removed by the end of the job.
    EXPECT_FALSE(std::filesystem::exists(runs[0][3]));
    shell::SetProcessRunner({});
}

TEST(PrinterDcTest, AbortDropsTheFile) {
    shell::SetProcessRunner([](const shell::ProcessRequest&) { return shell::ProcessResult(); });
    const std::filesystem::path pdf = Scratch("aborted.pdf");
    HDC dc = CreateDCW(nullptr, L"PDF", nullptr, nullptr);
    DOCINFOW info;
    const std::wstring output = pdf.wstring();
    info.lpszOutput = output.c_str();
    ASSERT_GT(StartDocW(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // Aborts with a page still open, which needs no EndPage first.
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The abort closed the document, so there is none left to end.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    shell::SetProcessRunner({});
}

} // namespace
