#include "PdfPages.h"

#include "platform/gdi/Gdi.h"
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

using shell::testing::PdfInfo;
using shell::testing::PdfPage;
using shell::testing::Scratch;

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
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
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
    EXPECT_EQ(StartDocW(dc, &info), SP_ERROR);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        // A one-inch square, one inch further right on every page.
        RECT mark{600 * (page + 1), 1200, 600 * (page + 2), 1800};
        FillRect(dc, &mark, black);
        ASSERT_GT(EndPage(dc), 0);
    }
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteObject(black);
    DeleteDC(dc);
    shell::SetProcessRunner({});

    const std::string details = PdfInfo(pdf);
    EXPECT_NE(details.find("Pages:           3"), std::string::npos) << details;
    EXPECT_NE(details.find("612 x 792 pts"), std::string::npos) << details;
    for (int page = 1; page <= 3; ++page) {
        const PdfPage sheet(pdf, page, 20);
        // At 20 dpi the square of page p covers x 20p..20(p+1), y 40..60.
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(sheet.Grey(20 * column + 10, 50) < 128, column == page)
                << "page " << page << ", inch " << column;
        EXPECT_GT(sheet.Grey(30, 100), 128);
    }
    std::filesystem::remove(pdf);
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
        if (request.argv[0] == "lp")
            fileExisted = std::filesystem::exists(request.argv.back());
        return result;
    });
    EXPECT_EQ(shell::PrinterNames(), (std::vector<std::wstring>{L"PDF", L"Office", L"Lab_2"}));
    DWORD needed = 0, returned = 0;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(
        EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &returned));
    ASSERT_EQ(returned, 3u);
    EXPECT_STREQ(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data())[2].pPrinterName, L"Lab_2");

    HDC dc = CreateDCW(L"WINSPOOL", L"Office", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOW info;
    info.lpszDocName = L"Plan";
    ASSERT_GT(StartDocW(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    runs.clear();
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0][0], "lp");
    EXPECT_EQ(runs[0][1], "-d");
    EXPECT_EQ(runs[0][2], "Office");
    EXPECT_TRUE(fileExisted);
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
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    shell::SetProcessRunner({});
}

} // namespace
