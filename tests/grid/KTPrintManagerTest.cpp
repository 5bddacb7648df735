// Pagination over a fake view: its grid's widths and heights, a tool at 96 dpi, print settings
// and, for the chart, a real timescale. What the page count, the strips and the messages are.

#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTPrintManager.h"
#include "grid/KTPrintView.h"
#include "grid/KTTool.h"

#include "app/KTPrintSettings.h"
#include "app/KTTimeScale.h"
#include "framework/BaseWinApplication.h"
#include "kernel/SUUndoManager.h"

#include "platform/afx/Dc.h"
#include "platform/afx/PrintInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/PrinterDc.h"
#include "platform/user/DialogTypes.h"
#include "platform/user/User.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// The fake tool's screen: 96 dpi for fonts, and half a pixel per tenth of a millimetre so that
// the page's lengths are exact and a millimetre is 5 pixels.
constexpr double kPixelsPerTenth = 0.5;

// Tenths of a millimetre that make `pixels` screen pixels.
double Tenths(double pixels) {
    return pixels / kPixelsPerTenth;
}

class FakeView : public IKTPrintView {
public:
    FakeView() {
        tool.pixelsPerTenthMmX = kPixelsPerTenth;
        tool.pixelsPerTenthMmY = kPixelsPerTenth;
        tool.UpdateScaleFactors();
        // No margins and no bands: the available area is the paper.
        settings.SetLeftMargin(0);
        settings.SetTopMargin(0);
        settings.SetRightMargin(0);
        settings.SetBottomMargin(0);
        settings.SetTitleMode(0);
        settings.SetPrintPageNumbers(false);
        settings.SetLegendMode(0);
        settings.SetRangeMode(0);
        SetAvailable(1000, 400);
    }
    void SetAvailable(double width, double height) {
        settings.SetPaperSize(Tenths(width), Tenths(height));
    }

    CKTTool* GetTool() override { return &tool; }
    CKTPrintSettings* GetPrintSettings() override { return &settings; }
    void ApplyPrinterPage() override { ++pageSetups; }
    // As the document does: the printer's page into the settings.
    void ApplyPrintedPage(CDC& printer) override {
        const CVNPrinterMetrics page = CVNBaseWinApplication::MeasurePrinterPage(printer);
        settings.SetLandscape(page.orientation != DMORIENT_PORTRAIT ? 1 : 0);
        settings.SetPaperSize(page.printableWidth, page.printableHeight);
    }
    int GetPrintRowCount() override { return static_cast<int>(rows.size()); }
    int GetPrintFixedRowCount() override { return fixedRows; }
    double GetPrintRowHeight(int row) override { return rows.at(row); }
    int GetPrintColumnCount() override { return static_cast<int>(columns.size()); }
    double GetPrintColumnWidth(int column) override { return columns.at(column); }
    int GetScreenFontHeight(bool large) override { return large ? 12 : 9; }
    bool IsGanttView() override { return gantt; }
    double GetPrintLegendHeight() override { return legendHeight; }
    CKTTimeScale* GetPrintTimeScale() override { return timeScale; }
    bool GetPrintProjectDates(double& start, double& finish) override {
        start = projectStart;
        finish = projectFinish;
        return true;
    }
    bool GetPrintChartDates(double& first, double& last) override {
        first = chartFirst;
        last = chartLast;
        return chartFirst < chartLast;
    }
    bool PrintChartShowsPlan(double start, double end, double top, double bottom) override {
        return !showsPlan || showsPlan(start, end, top, bottom);
    }

    CKTTool tool{96.0, 96.0};
    CKTPrintSettings settings{nullptr};
    std::vector<double> columns{400, 400, 300};
    // The header row first.
    std::vector<double> rows{40, 100, 100, 100, 100, 100, 100};
    int fixedRows = 1;
    bool gantt = false;
    double legendHeight = 50;
    CKTTimeScale* timeScale = nullptr;
    double projectStart = 0;
    double projectFinish = 0;
    // Where the chart's drawings reach; none while equal.
    double chartFirst = 0;
    double chartLast = 0;
    // What the chart shows of the plan in a part of it (dates, row offsets); all when unset.
    std::function<bool(double, double, double, double)> showsPlan;
    int pageSetups = 0;
};

struct ColumnStrip {
    int first;
    int last;
    double width;
    double scale;
};

struct RowStrip {
    int first;
    int last;
    double start;
    double end;
};

class KTPrintManagerTest : public AfxTest {
protected:
    KTPrintManagerTest() { manager.SetView(&view); }

    std::vector<ColumnStrip> Columns() const {
        std::vector<ColumnStrip> strips;
        for (int i = 0; i < manager.GetColumnStripCount(); ++i) {
            const CKTPrintPageInfoH& strip = *manager.GetColumnStrip(i);
            strips.push_back({strip.firstColumn, strip.lastColumn, strip.width, strip.scale});
        }
        return strips;
    }
    std::vector<RowStrip> Rows() const {
        std::vector<RowStrip> strips;
        for (int i = 0; i < manager.GetRowStripCount(); ++i) {
            const CKTPrintPageInfoV& strip = *manager.GetRowStrip(i);
            strips.push_back({strip.firstRow, strip.lastRow, strip.startOffset, strip.endOffset});
        }
        return strips;
    }
    std::vector<std::wstring> Messages() const {
        std::vector<std::wstring> texts;
        for (const auto& box : scripts.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    FakeView view;
    CKTPrintManager manager;
};

void ExpectColumns(const std::vector<ColumnStrip>& actual, const std::vector<ColumnStrip>& wanted,
                   const std::string& name) {
    ASSERT_EQ(actual.size(), wanted.size()) << name;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(actual[i].first, wanted[i].first) << name << " strip " << i;
        EXPECT_EQ(actual[i].last, wanted[i].last) << name << " strip " << i;
        EXPECT_NEAR(actual[i].width, wanted[i].width, 1e-6) << name << " strip " << i;
        EXPECT_NEAR(actual[i].scale, wanted[i].scale, 1e-9) << name << " strip " << i;
    }
}

TEST_F(KTPrintManagerTest, ColumnsAreCutIntoStripsThatFitTheWidth) {
    struct Case {
        std::string name;
        std::vector<double> widths;
        int pagesWide; // 0: actual size
        std::vector<ColumnStrip> strips;
    };
    const std::vector<Case> cases = {
        {"actual size", {400, 400, 300}, 0, {{0, 1, 800, 1}, {2, 2, 300, 1}}},
        {"fit to one page", {400, 400, 300}, 1, {{0, 2, 1000, 1000.0 / 1100}}},
        // Widths are cut to whole pixels before they count.
        {"fractions cut", {400.9, 600.9, 10}, 0, {{0, 1, 1000, 1}, {2, 2, 10, 1}}},
        // A column not printed (or hidden) takes no room and never starts a strip.
        {"not printed first", {0, 400, 400, 300}, 0, {{1, 2, 800, 1}, {3, 3, 300, 1}}},
        {"not printed inside", {400, 0, 400, 300}, 0, {{0, 2, 800, 1}, {3, 3, 300, 1}}},
        {"fit to two pages",
         {400, 400, 400, 400, 300},
         2,
         {{0, 2, 1000, 1000.0 / 1200}, {3, 4, 700, 2000.0 / 1900}}},
    };
    for (const Case& c : cases) {
        view.columns = c.widths;
        if (c.pagesWide > 0)
            view.settings.SetPagesWide(c.pagesWide);
        else
            view.settings.SetFitMode(0);
        manager.Paginate();
        ExpectColumns(Columns(), c.strips, c.name);
        EXPECT_TRUE(scripts.MessageBoxes().empty()) << c.name;
    }
}

TEST_F(KTPrintManagerTest, HeaderRowsRepeatOnEveryRowStrip) {
    // H = 40 and A = 400 with rows of 100: three rows a strip; a hidden row takes no room.
    view.rows = {40, 100, 100, 0, 100, 100, 100, 100, 100};
    manager.Paginate();
    const std::vector<RowStrip> strips = Rows();
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ(strips[0].first, 1);
    EXPECT_EQ(strips[0].last, 4);
    EXPECT_EQ(strips[0].start, 0);
    EXPECT_EQ(strips[0].end, 300);
    EXPECT_EQ(strips[1].first, 5);
    EXPECT_EQ(strips[1].last, 7);
    EXPECT_EQ(strips[1].start, 300);
    EXPECT_EQ(strips[1].end, 600);
    EXPECT_EQ(strips[2].first, 8);
    EXPECT_EQ(strips[2].last, 8);
    EXPECT_EQ(strips[2].end, 700);
    for (int i = 0; i < manager.GetRowStripCount(); ++i)
        EXPECT_EQ(manager.GetRowStrip(i)->scale, 1.0);
    // Two column strips by three row strips.
    EXPECT_EQ(manager.GetPageCount(), 6);
}

TEST_F(KTPrintManagerTest, ARowThatFitsOnlyWithoutTheHeaderMakesNoEmptyStrip) {
    view.rows = {40, 380, 380};
    manager.Paginate();
    const std::vector<RowStrip> strips = Rows();
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].first, 1);
    EXPECT_EQ(strips[0].last, 1);
    EXPECT_EQ(strips[1].first, 2);
    EXPECT_EQ(strips[1].last, 2);
}

TEST_F(KTPrintManagerTest, TitleAndLegendPagesAreCountedBesideTheStrips) {
    // Two column strips by three row strips, the title and the legend on pages of their own.
    view.rows = {40, 100, 100, 100, 100, 100, 100, 100};
    view.settings.SetTitleMode(2);
    view.settings.SetLegendMode(2);
    manager.Paginate();
    ASSERT_EQ(manager.GetColumnStripCount(), 2);
    ASSERT_EQ(manager.GetRowStripCount(), 3);
    EXPECT_EQ(manager.GetPageCount(), 7);
    view.gantt = true;
    manager.Paginate();
    EXPECT_EQ(manager.GetPageCount(), 8);
    // The title page uses the title band without taking room from the cells: 12 points make
    // 16 pixels, and 4 more.
    EXPECT_DOUBLE_EQ(manager.GetTitleBandHeight(), 20);
    EXPECT_EQ(manager.GetRowStripCount(), 3);
}

TEST_F(KTPrintManagerTest, BandsAndTheLegendTakeRoomFromTheCells) {
    view.settings.SetTitleMode(1);
    view.settings.SetPrintPageNumbers(true);
    view.settings.SetLegendMode(1);
    // Title 20 and page numbers 16 leave 364: header 40 and three rows.
    manager.Paginate();
    EXPECT_DOUBLE_EQ(manager.GetTitleBandHeight(), 20);
    EXPECT_DOUBLE_EQ(manager.GetPageNumberBandHeight(), 16);
    ASSERT_GE(manager.GetRowStripCount(), 1);
    EXPECT_EQ(manager.GetRowStrip(0)->lastRow, 3);
    // The legend's 50 more leave 314: two rows.
    CSUUndoManager undo(5);
    CKTTimeScale scale(&undo);
    view.gantt = true;
    view.timeScale = &scale;
    view.settings.SetRangeStart(46000);
    view.settings.SetRangeEnd(46001);
    manager.Paginate();
    ASSERT_GE(manager.GetRowStripCount(), 1);
    EXPECT_EQ(manager.GetRowStrip(0)->lastRow, 2);
    // The printable rectangle is the paper inside the margins, before any band.
    EXPECT_NEAR(manager.GetPrintableRect().bottom, 400, 1e-9);
}

class KTPrintChartTest : public KTPrintManagerTest {
protected:
    KTPrintChartTest() {
        view.gantt = true;
        view.timeScale = &scale;
        view.settings.SetRangeMode(2);
        scale.SetOriginNoNotify(45000);
        dayWidth = scale.DateToOffsetX(45001);
    }
    CSUUndoManager undo{5};
    CKTTimeScale scale{&undo};
    double dayWidth = 0;
};

TEST_F(KTPrintChartTest, AllBeginsOneTickBeforeTheProjectAndFillsThePagesWithDays) {
    view.columns = {400, 400};
    view.projectStart = 46000.4;
    view.projectFinish = 46030.6;
    manager.Paginate();
    ASSERT_GE(manager.GetColumnStripCount(), 2);
    const CKTPrintPageInfoH& shared = *manager.GetColumnStrip(0);
    // The columns leave 200 of the first page to the chart.
    EXPECT_EQ(shared.lastColumn, 1);
    EXPECT_EQ(shared.chartStart, 45999);
    // Whole days strictly within the 200 left.
    EXPECT_EQ(shared.chartEnd, 45999 + std::ceil(200 / dayWidth) - 1);
    double end = shared.chartEnd;
    for (int i = 1; i < manager.GetColumnStripCount(); ++i) {
        const CKTPrintPageInfoH& strip = *manager.GetColumnStrip(i);
        EXPECT_EQ(strip.width, 0);
        EXPECT_EQ(strip.chartStart, end);
        EXPECT_LE(scale.DateToOffsetX(strip.chartEnd) - scale.DateToOffsetX(strip.chartStart),
                  1000);
        end = strip.chartEnd;
    }
    EXPECT_GE(end, 46031);
    // Measuring moved the origin; it is back and no listener heard of it.
    EXPECT_EQ(scale.GetOrigin(), 45000);
}

TEST_F(KTPrintChartTest, ATickWiderThanThePageStillAdvances) {
    view.columns = {};
    view.SetAvailable(dayWidth / 2, 400);
    view.projectStart = 46000;
    view.projectFinish = 46002;
    manager.Paginate();
    // One tick a page from the day before the start to the day after the finish.
    EXPECT_EQ(manager.GetColumnStripCount(), 4);
}

TEST_F(KTPrintChartTest, FittingTheChartScalesItsStrips) {
    view.columns = {400};
    view.projectStart = 46000;
    view.projectFinish = 46000 + std::ceil(3000 / dayWidth);
    view.settings.SetPagesWide(2);
    view.settings.SetPagesTall(1);
    view.rows = {40, 100, 100};
    manager.Paginate();
    ASSERT_TRUE(scripts.MessageBoxes().empty());
    ASSERT_GE(manager.GetColumnStripCount(), 2);
    for (int i = 0; i < manager.GetColumnStripCount(); ++i) {
        const CKTPrintPageInfoH& strip = *manager.GetColumnStrip(i);
        const double chart =
            scale.DateToOffsetX(strip.chartEnd) - scale.DateToOffsetX(strip.chartStart);
        EXPECT_NEAR((strip.width + chart) * strip.scale, 1000, 1e-6) << i;
    }
}

// The rows of the first row strip have bars in the plan's first days, those of the second in
// its last days: a page of chart alone that shows neither is left out, pages with columns
// stay, and the pages keep their order row strip by row strip. A chart that shows nothing
// anywhere still prints its first page.
TEST_F(KTPrintChartTest, APageOfChartAloneThatShowsNothingOfThePlanIsLeftOut) {
    view.columns = {400};
    view.projectStart = 46000;
    view.projectFinish = 46200;
    view.showsPlan = [](double start, double end, double top, double) {
        const bool firstRows = top < 300;
        return firstRows ? start < 46005 : end > 46195;
    };
    manager.Paginate();
    ASSERT_EQ(manager.GetRowStripCount(), 2);
    ASSERT_GE(manager.GetColumnStripCount(), 4);
    std::vector<std::pair<int, int>> pages;
    for (int page = 0, column = -1, row = -1; manager.GetStripPage(page, column, row); ++page)
        pages.emplace_back(column, row);
    const int last = manager.GetColumnStripCount() - 1;
    const std::vector<std::pair<int, int>> wanted{{0, 0}, {0, 1}, {last, 1}};
    EXPECT_EQ(pages, wanted);
    EXPECT_EQ(manager.GetStripPageCount(), 3);
    EXPECT_EQ(manager.GetPageCount(), 3);

    view.columns = {};
    view.showsPlan = [](double, double, double, double) { return false; };
    manager.Paginate();
    EXPECT_EQ(manager.GetPageCount(), 1);
    int column = -1;
    int row = -1;
    EXPECT_TRUE(manager.GetStripPage(0, column, row));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(0, 0));
}

TEST_F(KTPrintChartTest, AllHoldsEverythingTheChartDraws) {
    struct Case {
        std::string name;
        double first;
        double last;
        // The range the strips cover together.
        double start;
        double end;
    };
    // The project runs from Tuesday 46000.4 to Thursday 46002.5; whole days, the start one
    // tick (a day) before it.
    const std::vector<Case> cases = {
        {"drawings within the project", 46000.3, 46002.6, 45999, 46003},
        {"a caption past the last day", 46000.3, 46003.2, 45999, 46004},
        {"a deadline mark before the start", 45997.6, 46002.6, 45997, 46003},
        {"nothing drawn", 0, 0, 45999, 46003},
    };
    view.columns = {};
    view.projectStart = 46000.4;
    view.projectFinish = 46002.5;
    // Fitted to one page, the strips end where the range does.
    view.settings.SetPagesWide(1);
    view.settings.SetPagesTall(1);
    for (const Case& c : cases) {
        view.chartFirst = c.first;
        view.chartLast = c.last;
        manager.Paginate();
        ASSERT_GE(manager.GetColumnStripCount(), 1) << c.name;
        EXPECT_EQ(manager.GetColumnStrip(0)->chartStart, c.start) << c.name;
        EXPECT_EQ(manager.GetColumnStrip(manager.GetColumnStripCount() - 1)->chartEnd, c.end)
            << c.name;
    }
}

// The pages are cut before the print dialog for the application's printer (A4 portrait here)
// and again for the page the job's printer prints on, turned or on other paper, as the dialog
// left it: in print and in preview.
TEST_F(KTPrintManagerTest, TheJobsPageCutsThePages) {
    struct Case {
        std::string name;
        short paper;
        short orientation;
        bool fit;
        int columnStrips;
        int rowStrips;
        // The page's printable width and height in the tool's units (half a pixel a tenth).
        double width;
        double height;
    };
    const double a4Width = 4961 * 254.0 / 600 * kPixelsPerTenth;
    const double a4Height = 7016 * 254.0 / 600 * kPixelsPerTenth;
    const double letterWidth = 5100 * 254.0 / 600 * kPixelsPerTenth;
    const double letterHeight = 6600 * 254.0 / 600 * kPixelsPerTenth;
    // Columns of 400, 400 and 300; a header of 40 and 27 rows of 100.
    const std::vector<Case> cases = {
        {"A4 portrait", DMPAPER_A4, DMORIENT_PORTRAIT, false, 2, 2, a4Width, a4Height},
        {"A4 landscape", DMPAPER_A4, DMORIENT_LANDSCAPE, false, 1, 3, a4Height, a4Width},
        {"letter portrait", DMPAPER_LETTER, DMORIENT_PORTRAIT, false, 2, 3, letterWidth,
         letterHeight},
        {"letter landscape", DMPAPER_LETTER, DMORIENT_LANDSCAPE, false, 1, 3, letterHeight,
         letterWidth},
        {"A4 landscape fitted", DMPAPER_A4, DMORIENT_LANDSCAPE, true, 1, 1, a4Height, a4Width},
        {"letter portrait fitted", DMPAPER_LETTER, DMORIENT_PORTRAIT, true, 1, 1, letterWidth,
         letterHeight},
    };
    FakeView active;
    active.rows.assign(28, 100);
    active.rows[0] = 40;
    CKTPrintManager pages([&active] { return &active; });
    for (const bool preview : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = c.name + (preview ? " (preview)" : "");
            if (c.fit) {
                active.settings.SetPagesWide(1);
                active.settings.SetPagesTall(1);
            } else {
                active.settings.SetFitMode(0);
            }
            active.settings.SetLandscape(0);
            active.SetAvailable(a4Width, a4Height);
            CPrintInfo info;
            info.m_bPreview = preview ? TRUE : FALSE;
            pages.OnPreparePrinting(&info);
            ASSERT_GT(pages.GetPageCount(), 0) << name;

            DEVMODEW mode = platform::shell::DefaultDevMode(L"PDF");
            mode.dmPaperSize = c.paper;
            mode.dmOrientation = c.orientation;
            CDC printer;
            ASSERT_TRUE(printer.Attach(::CreateDCW(nullptr, L"PDF", nullptr, &mode))) << name;
            pages.OnBeginPrinting(&printer, &info, nullptr);
            EXPECT_EQ(active.settings.GetLandscape(), c.orientation == DMORIENT_LANDSCAPE ? 1 : 0)
                << name;
            EXPECT_EQ(pages.GetColumnStripCount(), c.columnStrips) << name;
            EXPECT_EQ(pages.GetRowStripCount(), c.rowStrips) << name;
            EXPECT_EQ(info.GetMaxPage(), static_cast<UINT>(c.columnStrips * c.rowStrips)) << name;
            EXPECT_TRUE(info.m_bContinuePrinting) << name;
            if (c.fit && pages.GetColumnStripCount() == 1 && pages.GetRowStripCount() == 1) {
                EXPECT_NEAR(pages.GetColumnStrip(0)->scale, c.width / 1100, 1e-3) << name;
                EXPECT_NEAR(pages.GetRowStrip(0)->scale, c.height / 2740, 1e-3) << name;
            }
            pages.OnEndPrinting(&printer, &info);
            ::DeleteDC(printer.Detach());
        }
    }
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(KTPrintManagerTest, WhatCannotBePrintedIsSaidAndPrintsNothing) {
    struct Case {
        std::string name;
        std::function<void(FakeView&)> setUp;
        std::vector<int> answers;
        std::vector<std::wstring> messages;
        bool prints;
    };
    const std::wstring margins = L"Margins are too big. You need change margins or paper size.";
    const std::wstring wide =
        L"Some column is too wide to be printed. You need change column size or use fit mode.";
    const std::wstring tall =
        L"Some row is too tall to be printed. You need change row size or use fit mode.";
    const std::wstring unsuitable = L"Selected fit mode is not suitable to print. Change fit mode?";
    const std::vector<Case> cases = {
        {"margins",
         [](FakeView& v) {
             v.settings.SetPaperSize(2100, 2970);
             v.settings.SetLeftMargin(1200);
             v.settings.SetRightMargin(900);
         },
         {IDOK},
         {margins},
         false},
        {"wide column",
         [](FakeView& v) {
             v.columns = {400, 1001};
         },
         {IDOK},
         {wide},
         false},
        {"tall row",
         [](FakeView& v) {
             v.rows = {40, 100, 401};
         },
         {IDOK},
         {tall},
         false},
        // Forty pages tall would make each row with the header taller than a page.
        {"fit refused",
         [](FakeView& v) { v.settings.SetPagesTall(40); },
         {IDNO},
         {unsuitable},
         false},
        {"fit corrected",
         [](FakeView& v) { v.settings.SetPagesTall(40); },
         {IDYES},
         {unsuitable},
         true},
    };
    for (const Case& c : cases) {
        FakeView fresh;
        c.setUp(fresh);
        CKTPrintManager pages;
        pages.SetView(&fresh);
        const std::size_t before = scripts.MessageBoxes().size();
        scripts.AnswerMessageBoxes(c.answers);
        pages.Paginate();
        const std::vector<std::wstring> all = Messages();
        const std::vector<std::wstring> said(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(said, c.messages) << c.name;
        EXPECT_EQ(pages.GetPageCount() > 0, c.prints) << c.name;
    }
}

TEST_F(KTPrintManagerTest, SettingsThatCannotMakePagesEndAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        view.settings.SetLeftMargin(nan);
        manager.Paginate();
        EXPECT_EQ(manager.GetPageCount(), 0);
    }
    {
        FakeView fresh;
        fresh.settings.SetPagesWide(0);
        fresh.settings.SetPagesTall(0);
        CKTPrintManager pages;
        pages.SetView(&fresh);
        pages.Paginate();
        // Counted as one page either way: the columns fit one page wide, the rows one tall.
        EXPECT_EQ(pages.GetColumnStripCount(), 1);
        EXPECT_EQ(pages.GetRowStripCount(), 1);
    }
    {
        FakeView fresh;
        fresh.settings.SetPaperSize(0, 2100);
        CKTPrintManager pages;
        pages.SetView(&fresh);
        pages.Paginate();
        EXPECT_EQ(pages.GetPageCount(), 0);
    }
    {
        CSUUndoManager undo(5);
        CKTTimeScale scale(&undo);
        FakeView fresh;
        fresh.gantt = true;
        fresh.timeScale = &scale;
        fresh.settings.SetRangeMode(2);
        fresh.projectStart = nan;
        fresh.projectFinish = 46000;
        CKTPrintManager pages;
        pages.SetView(&fresh);
        pages.Paginate();
        EXPECT_EQ(pages.GetPageCount(), 0);
    }
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(KTPrintManagerTest, PreparingFindsTheActiveViewAndStopsAJobWithoutPages) {
    FakeView active;
    CKTPrintManager pages([&active] { return &active; });
    CPrintInfo info;
    pages.OnPreparePrinting(&info);
    EXPECT_EQ(pages.GetView(), &active);
    EXPECT_EQ(active.pageSetups, 1);
    EXPECT_EQ(info.GetMaxPage(), 4u);
    EXPECT_TRUE(pages.OnPrint(nullptr, &info));
    pages.OnEndPrinting(nullptr, &info);
    EXPECT_EQ(pages.GetView(), nullptr);

    active.columns = {1200};
    scripts.AnswerMessageBoxes({IDOK});
    CPrintInfo refused;
    pages.OnPreparePrinting(&refused);
    EXPECT_FALSE(refused.m_bContinuePrinting);
    EXPECT_FALSE(pages.OnPrint(nullptr, &refused));
    EXPECT_FALSE(pages.OnPrint(nullptr, nullptr));
}

TEST_F(KTPrintManagerTest, PrintingKeepsTheZoomAndEndingRestoresIt) {
    view.tool.zoomX = 1.5;
    view.tool.zoomY = 2.0;
    view.tool.UpdateScaleFactors();
    CPrintInfo info;
    manager.OnBeginPrinting(nullptr, &info, nullptr);
    EXPECT_EQ(view.tool.zoomX, 1.5);
    view.tool.zoomX = 3.0;
    view.tool.UpdateScaleFactors();
    manager.OnEndPrinting(nullptr, &info);
    EXPECT_EQ(view.tool.zoomX, 1.5);
    EXPECT_EQ(view.tool.zoomY, 2.0);
    EXPECT_EQ(view.tool.workX, 1.5);
}

TEST_F(KTPrintManagerTest, PreviewDrawsAtThePrintersResolutionUntilItEnds) {
    CDC printer;
    ASSERT_TRUE(printer.Attach(::CreateDCW(nullptr, L"PDF", nullptr, nullptr)));
    const double dpi = printer.GetDeviceCaps(LOGPIXELSX);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    manager.OnBeginPrinting(&printer, &info, nullptr);
    // Page lengths are screen pixels: on the printer's pixels they grow by its resolution over
    // the screen's.
    EXPECT_DOUBLE_EQ(view.tool.zoomX, dpi / (kPixelsPerTenth * 254.0));
    EXPECT_DOUBLE_EQ(view.tool.workY, view.tool.zoomY);
    manager.OnEndPrinting(&printer, &info);
    EXPECT_EQ(view.tool.zoomX, 1.0);
    EXPECT_EQ(view.tool.workX, 1.0);
    ::DeleteDC(printer.Detach());
}

} // namespace
