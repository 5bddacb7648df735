/*
 * Turns a view's rows and columns, and a Gantt view's date range, into printed pages. Paginate
 * measures the page, lets a local Pagination shrink the area, choose the scales and cut the
 * strips, then takes the strips over and crosses them in PickPages. The print callbacks run around
 * it: preparing paginates for the application's printer, beginning saves the tool's zoom and cuts
 * again if the job's page differs, ending restores the zoom. A page count of zero is how a failed
 * or refused pagination reaches the print loop, which is then told not to continue.
 */
#include "grid/KTPrintManager.h"

#include "grid/KTPrintView.h"
#include "grid/KTTool.h"

#include "app/KTPrintSettings.h"
#include "app/KTTimeScale.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PrintInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/DialogTypes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr wchar_t kMarginsTooBig[] = L"Margins are too big. You need change margins or paper size.";
constexpr wchar_t kColumnTooWide[] =
    L"Some column is too wide to be printed. You need change column size or use fit mode.";
constexpr wchar_t kRowTooTall[] =
    L"Some row is too tall to be printed. You need change row size or use fit mode.";
constexpr wchar_t kFitNotSuitable[] =
    L"Selected fit mode is not suitable to print. Change fit mode?";

// Through the application, which captions the box with its title and, printing without a
// display, writes the text to stderr and answers with the default button.
int Ask(const wchar_t* text, UINT buttons) {
    return AfxMessageBox(text, buttons);
}

// Comparisons with NaN are false, so a broken length or date would slip through the range tests
// that follow; callers check here first.
bool AllFinite(std::initializer_list<double> values) {
    for (const double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// One pagination's working values: the available area shrinks by the bands and the legend,
// the scale factors come from the fit, the strips are collected here and handed over whole.
class Pagination {
public:
    Pagination(IKTPrintView& view, CKTTool& tool, CKTPrintSettings& settings)
        : view(view), tool(tool), settings(settings) {}

    // The three references are borrowed for the length of one Paginate call.
    IKTPrintView& view;
    CKTTool& tool;
    CKTPrintSettings& settings;
    // Starts as the printable rectangle and must have its final size before Fit and the cuts read
    // it.
    DoubleRect area;
    // Summed height of the fixed rows. They repeat on each row strip, so every strip's height
    // starts from this value instead of zero.
    double header = 0.0;
    // Exactly 1.0 means actual size to the cutting methods, which then break before an overflowing
    // column or row instead of shrinking the strip.
    double scaleX = 1.0;
    double scaleY = 1.0;
    // The chart's date range; empty unless a Gantt view prints a time range.
    bool hasRange = false;
    // The end is exclusive: TakeTimeRange moves it to the whole number after the last date.
    double rangeStart = 0.0;
    double rangeEnd = 0.0;
    CKTTimeScale* timeScale = nullptr;
    int lowerCount = 1;
    // Width of columns still open on the last column strip, where the chart may follow.
    double openWidth = 0.0;
    std::vector<CKTPrintPageInfoH> columns;
    std::vector<CKTPrintPageInfoV> rows;

    // Widths are cut to whole pixels before they become logical, as the printed columns are.
    double ColumnWidth(int column) {
        return tool.DeviceToLogicalX(std::trunc(view.GetPrintColumnWidth(column)));
    }
    double RowHeight(int row) { return tool.DeviceToLogicalY(view.GetPrintRowHeight(row)); }
    double BandHeight(bool large) {
        return tool.DeviceToLogicalY(tool.PointsToPixelsY(view.GetScreenFontHeight(large))) + 4.0;
    }
    // The difference of two offsets does not depend on where the timescale's origin stands. It
    // needs a timescale, which hasRange guarantees.
    double ChartWidth(double start, double end) const {
        return timeScale->DateToOffsetX(end) - timeScale->DateToOffsetX(start);
    }

    bool TakeTimeRange();
    bool Fit();
    bool CutColumns();
    void CutChart();
    bool CutRows();
};

// Returns false just for dates that are not finite. A view without a chart, a timescale or project
// dates gives true with hasRange unset, and its grid still prints.
bool Pagination::TakeTimeRange() {
    if (!view.IsGanttView() || settings.GetRangeMode() == 0)
        return true;
    // Legend mode 1 takes the legend's height from every page, while mode 2 adds a page of its own
    // in Paginate.
    if (settings.GetLegendMode() == 1)
        area.bottom -= view.GetPrintLegendHeight();
    timeScale = view.GetPrintTimeScale();
    if (timeScale == nullptr)
        return true;
    // A count stored below 1 would make every step stand still.
    lowerCount = std::max(1, timeScale->GetBottomCount());
    const int lowerUnit = timeScale->GetBottomUnit();
    double start = 0.0;
    double end = 0.0;
    if (settings.GetRangeMode() == 2) {
        if (!view.GetPrintProjectDates(start, end))
            return true;
        // The range opens one lower timescale step before the project's start. A start that is not
        // finite is left for the check below to reject.
        if (std::isfinite(start))
            timeScale->StepDate(lowerUnit, -lowerCount, start);
        // Everything the chart draws prints whole: a bar's outline, a caption or a deadline
        // mark beyond the project's dates widens the range.
        double first = 0.0;
        double last = 0.0;
        if (view.GetPrintChartDates(first, last) && AllFinite({first, last})) {
            start = std::min(start, first);
            end = std::max(end, last);
        }
    } else {
        start = settings.GetRangeStart();
        end = settings.GetRangeEnd();
    }
    if (!AllFinite({start, end}))
        return false;
    start = std::trunc(start);
    // Adding 1 before truncating keeps the last date inside the range: an end of 100.0 and one of
    // 100.75 both become 101.
    end = std::trunc(end + 1.0);
    timeScale->AlignToUnit(lowerUnit, lowerCount, start);
    hasRange = true;
    rangeStart = start;
    rangeEnd = end;
    return true;
}

// Picks the factors that spread all content over the requested number of pages. With a page 700
// wide, 2 pages and 2800 of columns and chart, scaleX is 2 * 700 / 2800 = 0.5. Returns false if
// the user declines the correction, and pagination then ends without pages.
bool Pagination::Fit() {
    const double width = area.Width();
    const double height = area.Height();
    // Columns and rows without size take no part: the correction divides by the smallest.
    double totalWidth = 0.0;
    double smallestColumn = width;
    double largestColumn = 0.0;
    for (int column = 0, count = view.GetPrintColumnCount(); column < count; ++column) {
        const double w = ColumnWidth(column);
        if (!(w > 0.0))
            continue;
        totalWidth += w;
        smallestColumn = std::min(smallestColumn, w);
        largestColumn = std::max(largestColumn, w);
    }
    if (hasRange && rangeStart < rangeEnd)
        totalWidth += ChartWidth(rangeStart, rangeEnd);
    // A page number of zero or less in the settings counts as one page.
    const int pagesWide = std::max<LONG>(1, settings.GetPagesWide());
    const int pagesTall = std::max<LONG>(1, settings.GetPagesTall());
    double totalHeight = 0.0;
    double smallestRow = height;
    double largestRow = 0.0;
    for (int row = view.GetPrintFixedRowCount(), count = view.GetPrintRowCount(); row < count;
         ++row) {
        const double h = RowHeight(row);
        if (!(h > 0.0))
            continue;
        totalHeight += h;
        smallestRow = std::min(smallestRow, h);
        largestRow = std::max(largestRow, h);
    }
    // Each page down repeats the fixed rows, so they are counted once per page. A height of 1000,
    // 2 pages, a header of 50 and rows of 3900 give 2000 / 4000 = 0.5.
    totalHeight += header * pagesTall;
    scaleX = totalWidth != 0.0 ? pagesWide * width / totalWidth : 1.0;
    scaleY = totalHeight != 0.0 ? pagesTall * height / totalHeight : 1.0;

    // The tool holds pixels per tenth of a millimetre, so ten of them make the one-millimetre
    // minimum for a printed column or row.
    const double millimetreX = 10.0 * tool.pixelsPerTenthMmX;
    const double millimetreY = 10.0 * tool.pixelsPerTenthMmY;
    const bool columnTooSmall = smallestColumn * scaleX < millimetreX;
    const bool columnTooWide = largestColumn * scaleX > width;
    const bool rowTooSmall = smallestRow * scaleY < millimetreY;
    // The header shares the page with the tallest row, so both must fit together.
    const bool rowTooTall = (largestRow + header) * scaleY > height;
    if (!columnTooSmall && !columnTooWide && !rowTooSmall && !rowTooTall)
        return true;
    // Yes is the default button of this box, so a run without a display goes on with the corrected
    // factors.
    if (Ask(kFitNotSuitable, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Being too small is corrected first, and just one correction applies per direction. The page
    // count asked for then no longer holds, because the factor now comes from a single column.
    if (columnTooSmall)
        scaleX = millimetreX / smallestColumn;
    else if (columnTooWide)
        scaleX = width / largestColumn;
    if (rowTooSmall)
        scaleY = millimetreY / smallestRow;
    else if (rowTooTall)
        scaleY = height / (largestRow + header);
    return true;
}

// Collects columns until the page is full. At actual size with a width of 700, columns of 300, 300
// and 300 give a strip of two, and the third opens the next. When fitting at 0.5, columns of 800
// and 800 share one strip, since 1600 * 0.5 passes 700, and its scale drops to 700 / 1600 =
// 0.4375.
bool Pagination::CutColumns() {
    const int count = view.GetPrintColumnCount();
    if (count <= 0)
        return true;
    const double width = area.Width();
    // The exact comparison works because 1.0 is the untouched initial value. A fit that comes out
    // at exactly 1.0 is cut as actual size too.
    const bool actual = scaleX == 1.0;
    double used = 0.0;
    // A strip starts at the first column that takes room in it.
    int first = -1;
    for (int column = 0; column < count; ++column) {
        const double w = ColumnWidth(column);
        if (!(w > 0.0))
            continue;
        if (actual && w > width) {
            Ask(kColumnTooWide, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (first < 0)
            first = column;
        used += w;
        if (actual ? used > width : used * scaleX >= width) {
            CKTPrintPageInfoH strip;
            strip.firstColumn = first;
            if (actual) {
                strip.lastColumn = column - 1;
                strip.width = used - w;
                strip.scale = 1.0;
                first = column;
                used = w;
            } else {
                strip.lastColumn = column;
                strip.width = width;
                strip.scale = width / used;
                first = -1;
                used = 0.0;
            }
            columns.push_back(strip);
        }
    }
    // What is left over forms the last, partly filled strip. If a fitted strip closed on the last
    // visible column, nothing is left and the chart starts on a new page.
    if (used * scaleX > 0.0) {
        CKTPrintPageInfoH strip;
        strip.firstColumn = first;
        strip.lastColumn = count - 1;
        strip.width = used;
        strip.scale = scaleX;
        columns.push_back(strip);
    }
    // A value above zero tells CutChart that the last entry in columns has room beside its
    // columns.
    openWidth = used;
    return true;
}

// Cuts the date range into strips, the first beside any open columns. Each pass moves the
// timescale's origin to the strip's start, so the offset of a date is its distance from there.
// Call it after CutColumns and only with hasRange set, because it uses the timescale unchecked.
void Pagination::CutChart() {
    const double width = area.Width();
    const bool actual = scaleX == 1.0;
    const int lowerUnit = timeScale->GetBottomUnit();
    const double origin = timeScale->GetOrigin();
    double from = rangeStart;
    while (from < rangeEnd) {
        timeScale->SetOriginNoNotify(from);
        double to = from;
        double fitting = from;
        // Steps tick by tick until the page is full, and does not stop at rangeEnd, so the last
        // strip may run past it. With 500 of open columns, a width of 700, scale 0.5 and ticks of
        // 80, it stops at 960, and fitting makes the strip's scale 700 / 1460.
        while ((openWidth + timeScale->DateToOffsetX(to)) * scaleX < width) {
            fitting = to;
            const double before = to;
            timeScale->StepDate(lowerUnit, lowerCount, to);
            // A step that does not move the date forward would keep this loop running forever.
            if (!(to > before))
                break;
        }
        if (actual) {
            to = fitting;
            // A page without columns takes at least one tick, so the walk always advances.
            if (openWidth == 0.0 && !(to > from))
                timeScale->StepDate(lowerUnit, lowerCount, to);
        }
        const double chartWidth = timeScale->DateToOffsetX(to);
        if (openWidth == 0.0) {
            if (!(to > from))
                break;
            CKTPrintPageInfoH strip;
            // A width of 0 marks the page as chart alone, which PickPages tests for; the column
            // numbers mean nothing here.
            strip.firstColumn = 0;
            strip.lastColumn = 0;
            strip.width = 0.0;
            strip.scale = actual ? 1.0 : width / chartWidth;
            strip.chartStart = from;
            strip.chartEnd = to;
            columns.push_back(strip);
        } else {
            // The open strip was the last one pushed, so back() exists. At actual size not even
            // one tick may fit beside the columns; start and end are then equal, the strip stays
            // without a chart, and the next pass begins a fresh page at the same date.
            CKTPrintPageInfoH& shared = columns.back();
            shared.chartStart = from;
            shared.chartEnd = to;
            shared.scale = actual ? 1.0 : width / (openWidth + chartWidth);
            openWidth = 0.0;
        }
        from = to;
    }
    // The origin belongs to the view's timescale and was only borrowed for measuring, so both ways
    // out of the loop lead here.
    timeScale->SetOriginNoNotify(origin);
}

// Works as CutColumns does, with the header counted into each strip. With a header of 20, a height
// of 100 and rows of 30, the third row brings the sum to 110. The first strip then ends at 110 -
// 20 - 30 = 60 with two rows, and the third row starts the next strip with 50 used.
bool Pagination::CutRows() {
    const int fixed = view.GetPrintFixedRowCount();
    const int count = view.GetPrintRowCount();
    if (count <= fixed)
        return true;
    const double height = area.Height();
    const bool actual = scaleY == 1.0;
    double used = header;
    double start = 0.0;
    int first = -1;
    // Moves start on to the strip's end, so offsets below the header run on without gaps as long
    // as strips are appended from top to bottom.
    const auto append = [&](int last, double end, double scale) {
        CKTPrintPageInfoV strip;
        strip.firstRow = first;
        strip.lastRow = last;
        strip.startOffset = start;
        strip.endOffset = end;
        strip.scale = scale;
        rows.push_back(strip);
        start = end;
    };
    for (int row = fixed; row < count; ++row) {
        const double h = RowHeight(row);
        if (!(h > 0.0))
            continue;
        if (actual && h > height) {
            Ask(kRowTooTall, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (first < 0)
            first = row;
        used += h;
        if (!(actual ? used > height : used * scaleY >= height))
            continue;
        if (actual) {
            // A row that fits the page only without the header rows starts the next strip;
            // no strip is made without rows.
            if (used - h > header)
                append(row - 1, start + used - header - h, 1.0);
            first = row;
            used = header + h;
        } else {
            append(row, start + used - header, height / used);
            first = -1;
            used = header;
        }
    }
    if (used > header)
        append(count - 1, start + used - header, scaleY);
    return true;
}

} // namespace

CKTPrintManager::CKTPrintManager(std::function<IKTPrintView*()> activeView)
    : m_activeView(std::move(activeView)) {}

// The pointer stays valid until the next Paginate, which clears the strips.
const CKTPrintPageInfoH* CKTPrintManager::GetColumnStrip(int index) const {
    return index >= 0 && index < static_cast<int>(m_columnStrips.size()) ? &m_columnStrips[index]
                                                                         : nullptr;
}

const CKTPrintPageInfoV* CKTPrintManager::GetRowStrip(int index) const {
    return index >= 0 && index < static_cast<int>(m_rowStrips.size()) ? &m_rowStrips[index]
                                                                      : nullptr;
}

// Pages can be counted outside a print job as well; the active view is then asked for but not
// remembered.
IKTPrintView* CKTPrintManager::FindView() const {
    if (m_view != nullptr)
        return m_view;
    return m_activeView ? m_activeView() : nullptr;
}

void CKTPrintManager::Paginate() {
    IKTPrintView* view = FindView();
    CKTTool* tool = view != nullptr ? view->GetTool() : nullptr;
    CKTPrintSettings* settings = view != nullptr ? view->GetPrintSettings() : nullptr;
    if (tool == nullptr || settings == nullptr)
        return;
    // Everything is emptied before the first check that can fail, so each return below leaves a
    // page count of zero.
    m_pageCount = 0;
    m_columnStripCount = 0;
    m_rowStripCount = 0;
    m_columnStrips.clear();
    m_rowStrips.clear();
    m_pages.clear();

    double paperWidth = 0.0;
    double paperHeight = 0.0;
    settings->GetPaperSize(paperWidth, paperHeight);
    const double left = settings->GetLeftMargin();
    const double top = settings->GetTopMargin();
    const double right = settings->GetRightMargin();
    const double bottom = settings->GetBottomMargin();
    // Unusable paper sizes end quietly, while margins that use up the paper are reported to the
    // user.
    if (paperWidth == 0.0 || paperHeight == 0.0 ||
        !AllFinite({paperWidth, paperHeight, left, top, right, bottom}))
        return;
    if (left + right >= paperWidth || top + bottom >= paperHeight) {
        Ask(kMarginsTooBig, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_printable = DoubleRect{left * tool->pixelsPerTenthMmX, top * tool->pixelsPerTenthMmY,
                             (paperWidth - right) * tool->pixelsPerTenthMmX,
                             (paperHeight - bottom) * tool->pixelsPerTenthMmY};
    Pagination pages(*view, *tool, *settings);
    pages.area = m_printable;
    // The header must be summed before Fit and CutRows read it.
    for (int row = 0, fixed = view->GetPrintFixedRowCount(); row < fixed; ++row)
        pages.header += pages.RowHeight(row);
    // The title page uses the title band too, but only "Every page" takes room from the cells.
    if (settings->GetTitleMode() != 0) {
        m_titleBandHeight = pages.BandHeight(true);
        if (settings->GetTitleMode() == 1)
            pages.area.top += m_titleBandHeight;
    }
    if (settings->GetPrintPageNumbers()) {
        m_pageNumberBandHeight = pages.BandHeight(false);
        pages.area.bottom -= m_pageNumberBandHeight;
    }
    // The order matters: the bands and the legend shrink the area, Fit needs that area and the
    // chart's range, and the chart cut needs the strip CutColumns left open.
    if (!pages.TakeTimeRange())
        return;
    if (settings->GetFitMode() == 1 && !pages.Fit())
        return;
    if (!pages.CutColumns())
        return;
    if (pages.hasRange && pages.rangeStart < pages.rangeEnd)
        pages.CutChart();
    if (!pages.CutRows())
        return;

    m_columnStrips = std::move(pages.columns);
    m_rowStrips = std::move(pages.rows);
    // PickPages loops over these counts, so they are set before it runs.
    m_columnStripCount = static_cast<int>(m_columnStrips.size());
    m_rowStripCount = static_cast<int>(m_rowStrips.size());
    PickPages(*view);
    m_pageCount = static_cast<int>(m_pages.size());
    // Title and legend pages only accompany cut pages: 6 crossings with both make 8 pages, while
    // none stays at 0 and cancels the job.
    if (m_pageCount > 0) {
        if (settings->GetTitleMode() == 2)
            ++m_pageCount;
        if (settings->GetLegendMode() == 2 && view->IsGanttView())
            ++m_pageCount;
    }
}

// Two row strips and three column strips give (0,0), (1,0), (2,0), (0,1), (1,1), (2,1) when no
// page is left out.
void CKTPrintManager::PickPages(IKTPrintView& view) {
    for (int row = 0; row < m_rowStripCount; ++row) {
        for (int column = 0; column < m_columnStripCount; ++column) {
            const CKTPrintPageInfoH& columns = m_columnStrips[column];
            const CKTPrintPageInfoV& rows = m_rowStrips[row];
            // A page with grid columns shows its rows' cells; one of chart alone may show
            // nothing of the plan when its rows' tasks lie at other dates.
            const bool chartAlone = columns.width == 0.0 && columns.chartStart != columns.chartEnd;
            if (chartAlone && view.IsGanttView() &&
                !view.PrintChartShowsPlan(columns.chartStart, columns.chartEnd, rows.startOffset,
                                          rows.endOffset)) {
                continue;
            }
            m_pages.emplace_back(column, row);
        }
    }
    // Dates chosen where the plan shows nothing still print their first page rather than none.
    if (m_pages.empty() && m_rowStripCount > 0 && m_columnStripCount > 0)
        m_pages.emplace_back(0, 0);
}

// Index counts cut pages only, without a title or legend page. On false the two outputs keep their
// values.
bool CKTPrintManager::GetStripPage(int index, int& columnStrip, int& rowStrip) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return false;
    columnStrip = m_pages[index].first;
    rowStrip = m_pages[index].second;
    return true;
}

void CKTPrintManager::OnPreparePrinting(CPrintInfo* info) {
    m_view = nullptr;
    if (info == nullptr)
        return;
    m_view = m_activeView ? m_activeView() : nullptr;
    // Must come before Paginate, which reads the paper size this step stores in the settings.
    if (m_view != nullptr)
        m_view->ApplyPrinterPage();
    Paginate();
    if (m_pageCount > 0)
        info->SetMaxPage(static_cast<UINT>(m_pageCount));
    else
        info->m_bContinuePrinting = FALSE;
}

void CKTPrintManager::OnBeginPrinting(CDC* dc, CPrintInfo* info, CPrintDialog*) {
    if (m_view == nullptr)
        m_view = FindView();
    CKTTool* tool = m_view != nullptr ? m_view->GetTool() : nullptr;
    if (tool == nullptr)
        return;
    // Saved before any early return below, since OnEndPrinting writes these values back whenever
    // it finds a tool.
    m_savedZoomX = tool->zoomX;
    m_savedZoomY = tool->zoomY;
    if (info == nullptr || dc == nullptr)
        return;
    CutForPrintedPage(*dc, *info);
    if (!info->m_bPreview)
        return;
    // The preview draws at the printer's resolution what the page holds in screen pixels.
    const double zoomX = dc->GetDeviceCaps(LOGPIXELSX) / (tool->pixelsPerTenthMmX * 254.0);
    const double zoomY = dc->GetDeviceCaps(LOGPIXELSY) / (tool->pixelsPerTenthMmY * 254.0);
    if (zoomX != tool->zoomX || zoomY != tool->zoomY) {
        tool->zoomX = zoomX;
        tool->zoomY = zoomY;
        tool->UpdateScaleFactors();
    }
}

// Compares the page settings before and after the job's printer has written its own, and
// repaginates only on a difference. The caller has made sure that m_view is set.
void CKTPrintManager::CutForPrintedPage(CDC& printer, CPrintInfo& info) {
    CKTPrintSettings* settings = m_view->GetPrintSettings();
    if (settings == nullptr)
        return;
    const LONG landscape = settings->GetLandscape();
    double width = 0.0;
    double height = 0.0;
    settings->GetPaperSize(width, height);
    m_view->ApplyPrintedPage(printer);
    double printedWidth = 0.0;
    double printedHeight = 0.0;
    settings->GetPaperSize(printedWidth, printedHeight);
    if (settings->GetLandscape() == landscape && printedWidth == width && printedHeight == height)
        return;
    Paginate();
    if (m_pageCount > 0)
        info.SetMaxPage(static_cast<UINT>(m_pageCount));
    // Written in both cases, so a new cut without pages stops the job even though the last page
    // number set earlier remains.
    info.m_bContinuePrinting = m_pageCount > 0 ? TRUE : FALSE;
}

void CKTPrintManager::OnPrepareDC(CDC*, CPrintInfo* info) {
    if (m_pageCount == 0 && info != nullptr)
        info->m_bContinuePrinting = FALSE;
}

bool CKTPrintManager::OnPrint(CDC*, CPrintInfo* info) {
    return info != nullptr && info->m_bContinuePrinting != FALSE;
}

// Puts the zoom saved in OnBeginPrinting back and recalculates the tool's factors from it, then
// forgets the view so that the next job looks up its own.
void CKTPrintManager::OnEndPrinting(CDC*, CPrintInfo*) {
    if (m_view == nullptr)
        m_view = FindView();
    if (CKTTool* tool = m_view != nullptr ? m_view->GetTool() : nullptr) {
        tool->zoomX = m_savedZoomX;
        tool->zoomY = m_savedZoomY;
        tool->UpdateScaleFactors();
    }
    m_view = nullptr;
}
