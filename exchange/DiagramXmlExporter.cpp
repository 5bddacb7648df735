/*
 * Turns projects into an XML diagram with one page each: a task table on the left, a Gantt chart
 * on the right. Export first lays out the pages, because the page size written ahead of them must
 * cover the largest, then streams the shapes through an archive that writes to a temporary file.
 * Within a page each block stores its rectangle in a member and the next block is placed against
 * it, so the write order is fixed. The chart also records bar rectangles and shape numbers, which
 * the connectors written last look up.
 */
#include "exchange/DiagramXmlExporter.h"

#include "app/KTDskStoreManager.h"
#include "app/KTDskStore_GridViewBase.h"
#include "app/KTFormatManager.h"
#include "app/KTGanttListItem.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "app/KTTimeScaleTick.h"
#include "exchange/NewXmlArch.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <list>
#include <tuple>

namespace {

// Colour, pattern and line codes of the diagram format.
constexpr int kBlackLine = 0;
constexpr int kMarkFill = 2;
constexpr int kProgressFill = 3;
constexpr int kStripeFill = 7;
constexpr int kPhaseFill = 8;
constexpr int kTaskFill = 13;
constexpr int kWhite = 15;
constexpr int kConnectorLine = 120;
constexpr int kCellLine = 250;
constexpr int kHeaderFill = 253;
constexpr int kSolid = 1;
constexpr int kStripePattern = 9;
constexpr int kDottedLine = 8;
constexpr int kNoLine = 0;
constexpr int kArrowHead = 5;

// Page units per logical unit of the timescale and per pixel of the Gantt rows and columns.
constexpr double kScale = 3.0;
// Height of the header band in page units; the timescale header splits it into two tiers of 50.
constexpr double kHeaderHeight = 100.0;
// How far a link runs straight out from a bar before it turns, and how far a detour keeps from the
// middle of the predecessor's bar.
constexpr double kLinkGap = 25.0;

using Points = std::vector<std::pair<double, double>>;

// Outlines as formulas of the shape's own width and height, so one table serves a shape of
// whatever size. The first point is repeated at the end to close the outline. The address of each
// table is also part of the key under which WriteFormulaGeometry keeps the finished text.
const char* const kRectanglePoints[][2] = {{"Width*0", "Height*0"},
                                           {"Width*0", "Height*1"},
                                           {"Width*1", "Height*1"},
                                           {"Width*1", "Height*0"},
                                           {"Width*0", "Height*0"}};
const char* const kDiamondPoints[][2] = {{"Width*0.5", "Height*0"},
                                         {"Width*1", "Height*0.5"},
                                         {"Width*0.5", "Height*1"},
                                         {"Width*0", "Height*0.5"},
                                         {"Width*0.5", "Height*0"}};
const char* const kLeftTrianglePoints[][2] = {{"Width*0", "Height*0"},
                                              {"Width*1", "Height*0"},
                                              {"Width*0", "Height*1"},
                                              {"Width*0", "Height*0"}};
const char* const kRightTrianglePoints[][2] = {{"Width*0", "Height*0"},
                                               {"Width*1", "Height*0"},
                                               {"Width*1", "Height*1"},
                                               {"Width*0", "Height*0"}};
// Points down: the tip is at the bottom centre and the shaft at the top. The last point refers
// back to the first one by name instead of repeating its formulas.
const char* const kArrowPoints[][2] = {
    {"Width*0.5", "Height*1"},  {"Width*0", "Height*0.5"},       {"Width*0.25", "Height*0.5"},
    {"Width*0.25", "Height*0"}, {"Width*0.75", "Height*0"},      {"Width*0.75", "Height*0.5"},
    {"Width*1", "Height*0.5"},  {"Geometry1.X1", "Geometry1.Y1"}};
const char* const kLinePoints[][2] = {{"Width*0", "0"}, {"Width*1", "0"}};

// Takes the number of points from the array's type, which is lost once the table is passed on as a
// pointer.
template <std::size_t N> constexpr int Count(const char* const (&)[N][2]) {
    return static_cast<int>(N);
}

// Steps its own copy of the date, so the caller's date stays as it was and the result can be used
// inside a larger expression.
double StepDate(const CKTTimeScale& scale, double date, int unit, int count) {
    scale.StepDate(unit, count, date);
    return date;
}

// Moves a timescale's origin for a while without telling anyone, and puts it back.
class OriginMove {
public:
    // The old origin is read in the initializer list, before the body overwrites it; reading it
    // later would save the temporary origin.
    OriginMove(CKTTimeScale& scale, double origin) : m_scale(scale), m_origin(scale.GetOrigin()) {
        m_scale.SetOriginNoNotify(origin);
    }
    ~OriginMove() { m_scale.SetOriginNoNotify(m_origin); }
    // A copy would put the origin back a second time, at whatever moment the copy ended.
    OriginMove(const OriginMove&) = delete;
    OriginMove& operator=(const OriginMove&) = delete;

private:
    // Held by reference, so the timescale has to outlive this object.
    CKTTimeScale& m_scale;
    double m_origin;
};

} // namespace

// Only stores the pointers. Export refuses to run without the kernel, the format manager or the
// timescales; the layout store and the Gantt list may be null, and default columns and row heights
// then stand in for them.
DiagramXmlExporter::DiagramXmlExporter(CKTKernel* kernel, CKTFormatManager* formatManager,
                                       CKTTimeScaleManager* timeScales,
                                       CKTDskStoreManager* layoutStore,
                                       CKTGanttListManager* ganttList)
    : m_kernel(kernel), m_formatManager(formatManager), m_timeScales(timeScales),
      m_layoutStore(layoutStore), m_ganttList(ganttList) {}

DiagramXmlExporter::~DiagramXmlExporter() = default;

// The driver

bool DiagramXmlExporter::Export(const std::wstring& path, IKTProject* project,
                                bool includeSubprojects) {
    // Kept in a member because LayoutPage reads it when it collects a project's rows.
    m_includeSubprojects = includeSubprojects;
    m_geometries.clear();
    // Checked before the target path is touched, so a refused export leaves an existing file as it
    // is.
    if (m_kernel == nullptr || m_formatManager == nullptr || m_timeScales == nullptr ||
        path.empty()) {
        return false;
    }
    std::vector<IKTProject*> projects;
    if (project != nullptr) {
        projects.push_back(project);
    } else {
        for (IteratorT<IKTProject*> it = m_kernel->GetProjectManager()->GetProjects(); !it.IsDone();
             it.Next()) {
            projects.push_back(it.GetCurrent());
        }
    }
    std::vector<PageLayout> pages;
    pages.reserve(projects.size());
    // The layouts are complete before anything is written: the document's head holds the page
    // size, which depends on the widest and the tallest page.
    for (IKTProject* each : projects) {
        pages.push_back(LayoutPage(each));
    }
    MeasurePages(pages);

    CNewXmlArch archive;
    archive.SetLibraryFolder(m_libraryFolder);
    // Done before the atomic write begins, so a library that does not load ends the export without
    // a temporary file.
    if (!archive.LoadParserLibrary()) {
        return false;
    }
    // The writing methods reach the archive through this member. It points at a local object, so
    // it is set only for the length of the write and cleared below before that object goes away.
    m_archive = &archive;
    const bool written = platform::WriteFileAtomically(
        platform::NativePath(path), [&](const std::filesystem::path& temporary) {
            if (!archive.Open(platform::WidePath(temporary.native()), CNewXmlArch::kWriting,
                              false)) {
                return false;
            }
            // When several projects are exported, the first one supplies the author and company
            // for the whole document.
            WriteDocument(pages, projects.empty() ? nullptr : projects.front());
            // The result of the flush is kept before closing, since it decides whether the write
            // counts as successful. The archive is closed inside the callback so that it no longer
            // uses the temporary file when the callback returns.
            const bool flushed = archive.Flush();
            archive.Close();
            return flushed;
        });
    archive.Close();
    m_archive = nullptr;
    return written;
}

// Finds one size that fits each page: the widest table plus chart and the tallest header plus
// rows, with a margin on both sides. The two maxima may come from different pages. With a left
// margin of 100, a table of 2000 and a chart of 2166, the width is 100 + 2000 + 2166 + 100 = 4366.
// Without pages only one margin is left in each direction.
void DiagramXmlExporter::MeasurePages(const std::vector<PageLayout>& pages) {
    m_pageMaxX = 0.0;
    m_pageMaxY = 0.0;
    for (const PageLayout& page : pages) {
        m_pageMaxX = std::max(m_pageMaxX, m_leftMargin + page.tableWidth + page.headerWidth);
        m_pageMaxY = std::max(m_pageMaxY, m_topMargin + kHeaderHeight + page.rowsHeight);
    }
    m_pageMaxX += m_leftMargin;
    m_pageMaxY += m_topMargin;
}

// Writes the document from its root element down and relies on MeasurePages having set the page
// size. Each BeginContainer needs an EndElement of the same name, in reverse order.
void DiagramXmlExporter::WriteDocument(const std::vector<PageLayout>& pages,
                                       IKTProject* propertiesProject) {
    BeginContainer("QuillmapDocument");
    WriteDocumentScript();
    BeginContainer("DocumentProperties");
    // Without a project there is nothing to name: both stay empty.
    const std::wstring author = propertiesProject ? propertiesProject->GetAutor() : L"";
    const std::wstring company = propertiesProject ? propertiesProject->GetCompany() : L"";
    m_archive->WriteElement("Author", author.c_str());
    m_archive->WriteElement("Company", company.c_str());
    BeginContainer("PageSettings");
    m_archive->BeginElement("PageSizeType");
    m_archive->WriteAttribute("Type", "Custom");
    // A named variable is needed because the number is handed to WriteAttribute by address.
    const int orientation = 1;
    m_archive->WriteAttribute("Orientation", &orientation);
    m_archive->CloseStartTag();
    m_archive->EndElement("PageSizeType");
    WriteNumber("PageWidth", m_pageMaxX);
    WriteNumber("PageHeight", m_pageMaxY);
    m_archive->EndElement("PageSettings");
    m_archive->EndElement("DocumentProperties");
    BeginContainer("Pages");
    int pageId = 1;
    for (const PageLayout& page : pages) {
        // Page ids count from 1 in the order of the layouts.
        WritePage(page, pageId++);
    }
    m_archive->EndElement("Pages");
    m_archive->EndElement("QuillmapDocument");
}

// States the page size a second time, as two script assignments. Both places read the same two
// members, so they agree as long as neither is given a value of its own.
void DiagramXmlExporter::WriteDocumentScript() {
    BeginContainer("RXBasicScript");
    const std::string width = "thisDoc.PageSizeX = " + CNewXmlArch::FormatDouble(m_pageMaxX);
    const std::string height = "thisDoc.PageSizeY = " + CNewXmlArch::FormatDouble(m_pageMaxY);
    m_archive->WriteValue(width.c_str());
    m_archive->NewLine();
    m_archive->WriteValue(height.c_str());
    m_archive->NewLine();
    m_archive->EndElement("RXBasicScript");
}

// Layout

DiagramXmlExporter::PageLayout DiagramXmlExporter::LayoutPage(IKTProject* project) {
    PageLayout page;
    page.project = project;
    page.columns = BuildColumns(project);
    for (const DiagramColumn& column : page.columns) {
        page.tableWidth += column.width;
    }
    IKTTreeItemManager* tree = project->GetTreeItemManager();
    IKTTreeItem* root = tree->GetRoot();
    for (IteratorT<IKTTreeItem*> it = tree->GetItems(root, m_includeSubprojects); !it.IsDone();
         it.Next()) {
        IKTTreeItem* item = it.GetCurrent();
        // Takes the height the Gantt view has for this row; a row without an entry, or an export
        // without a Gantt list, gets the default height. Both are multiplied by 3 to reach page
        // units.
        const CKTGanttListItem* entry = m_ganttList ? m_ganttList->FindItem(item) : nullptr;
        const double height = kScale * (entry ? entry->height : CKTGanttListItem::kDefaultHeight);
        page.rows.push_back({item, height});
        page.rowsHeight += height;
    }

    CKTTimeScale* scale = m_timeScales->GetTimeScale(project);
    page.timeScale = scale;
    const int unit = scale->GetTopUnit();
    // The root's own task spans the project, so its dates give the ends of the chart.
    IKTTask* summary = root->GetObject();
    page.scaleStart = StepDate(*scale, summary->GetDesignStartDate(), unit, 0);
    // Goes two top-tier units on from the project's finish, which leaves room to the right of the
    // last bars.
    const double scaleFinish = StepDate(*scale, summary->GetDesignFinishDate(), unit, 2);
    const double xStart = scale->DateToOffsetX(page.scaleStart);
    const double xFinish = scale->DateToOffsetX(scaleFinish);
    const double xOrigin = scale->DateToOffsetX(scale->GetOrigin());
    // Three page units for each logical unit between the two dates, plus a fixed extra width. A
    // span of 500 gives 3 * 500 + 666 = 2166.
    page.headerWidth = kScale * (xFinish - xStart) + 666.0;
    // Added to a scaled offset to get a position from the chart's left edge. If the origin lies at
    // offset 0 and the chart starts at offset -40, this is 3 * (0 + 40) = 120, and the start lands
    // at 3 * -40 + 120 = 0.
    page.chartOffset = kScale * (xOrigin - xStart);
    // Width of the first top-tier unit, which WriteTimescaleHeader uses as the measure of a full
    // cell.
    page.topUnitWidth =
        kScale * (scale->DateToOffsetX(StepDate(*scale, page.scaleStart, unit, 1)) - xStart);
    return page;
}

// Uses the project's stored Gantt columns if there is a layout that is not marked as default and
// its columns can be read; otherwise it returns the nine kinds in enum order. In both cases x is
// the running sum of the widths before it. By default the number column starts at 0, the name at
// 100, the start at 500 and the finish at 750, and the table is 2000 wide.
std::vector<DiagramColumn> DiagramXmlExporter::BuildColumns(IKTProject* project) const {
    std::vector<DiagramColumn> columns;
    std::list<CKTDskStore_GridColumn*> stored;
    const CKTDskStore_GanttItem* layout =
        m_layoutStore ? m_layoutStore->FindGanttItem(project->GetId()) : nullptr;
    double x = 0.0;
    if (layout != nullptr && !layout->IsDefault() && layout->GetSortedColumns(stored)) {
        for (const CKTDskStore_GridColumn* record : stored) {
            // Hidden columns take no space. An id outside 0 to 8 is dropped before the cast,
            // because Title and DefaultWidth index their table with it unchecked.
            if (!record->shown || record->columnId < 0 ||
                record->columnId >= DiagramColumn::kKindCount) {
                continue;
            }
            const auto kind = static_cast<DiagramColumnKind>(record->columnId);
            // The row-number column keeps its fixed page width whatever the view stored; the other
            // widths are pixels and are scaled by 3.
            const double width = kind == DiagramColumnKind::kRowNumber
                                     ? DiagramColumn::DefaultWidth(kind)
                                     : kScale * record->width;
            columns.push_back({DiagramColumn::Title(kind), kind, x, width});
            x += width;
        }
        return columns;
    }
    for (int k = 0; k < DiagramColumn::kKindCount; ++k) {
        const auto kind = static_cast<DiagramColumnKind>(k);
        columns.push_back({DiagramColumn::Title(kind), kind, x, DiagramColumn::DefaultWidth(kind)});
        x += columns.back().width;
    }
    return columns;
}

// Pages

void DiagramXmlExporter::WritePage(const PageLayout& page, int pageId) {
    // Both maps describe the current page only. Emptied here, they keep WriteConnectors from
    // joining a bar to one drawn on an earlier page.
    m_barRects.clear();
    m_firstShapes.clear();
    m_chartOffset = page.chartOffset;
    m_archive->BeginElement("Page");
    m_archive->WriteAttribute("ID", &pageId);
    const std::wstring name = page.project->GetName();
    m_archive->WriteAttribute("Name", name.c_str());
    m_archive->CloseStartTag();
    m_archive->NewLine();
    BeginContainer("Shapes");
    WriteColumnHeaders(page);
    WriteRowNumbers(page);
    WriteTaskTable(page);
    std::vector<CKTTimeScaleTick> top;
    std::vector<CKTTimeScaleTick> bottom;
    // The ticks are built once and shared, so the lines in the chart stand exactly under the cell
    // borders of the header.
    BuildTicks(page, top, bottom);
    WriteTimescaleHeader(page, top, bottom);
    WriteChart(page, top, bottom);
    m_archive->EndElement("Shapes");
    m_archive->EndElement("Page");
}

void DiagramXmlExporter::WriteColumnHeaders(const PageLayout& page) {
    const double width = page.tableWidth;
    m_columnHeaders = {m_leftMargin, m_topMargin, m_leftMargin + width,
                       m_topMargin + kHeaderHeight};
    // The group is placed by its centre in page coordinates, while the boxes inside it count from
    // the group's own corner. That is why column.x is used below without the margin.
    BeginGroup(width, kHeaderHeight, m_columnHeaders.left + width / 2,
               m_columnHeaders.top + kHeaderHeight / 2);
    for (const DiagramColumn& column : page.columns) {
        WriteTextBox(column.title, column.x, 0, column.x + column.width, kHeaderHeight, kCellLine,
                     kHeaderFill, -1, false);
    }
    EndGroup();
}

// Draws the numbers as a strip of their own, exactly as tall as the rows together. The numbers are
// positions on this page, starting at 1, and not task ids.
void DiagramXmlExporter::WriteRowNumbers(const PageLayout& page) {
    const double height = page.rowsHeight;
    m_rowNumbers = {m_columnHeaders.left, m_columnHeaders.bottom,
                    m_columnHeaders.left + m_rowNumberWidth, m_columnHeaders.bottom + height};
    BeginGroup(m_rowNumberWidth, height, m_rowNumbers.left + m_rowNumberWidth / 2,
               m_rowNumbers.top + height / 2);
    double y = 0.0;
    int number = 1;
    for (const Row& row : page.rows) {
        WriteTextBox(std::to_wstring(number++), 0, y, m_rowNumberWidth, y + row.height, kCellLine,
                     kHeaderFill, -1, false);
        y += row.height;
    }
    EndGroup();
}

void DiagramXmlExporter::WriteTaskTable(const PageLayout& page) {
    // What remains of the header's width after the number strip, so the table ends flush with the
    // headers above it. With default columns and a strip of 100 this is 2000 - 100 = 1900.
    const double width =
        (m_columnHeaders.right - m_columnHeaders.left) - (m_rowNumbers.right - m_rowNumbers.left);
    const double height = m_rowNumbers.bottom - m_rowNumbers.top;
    m_taskTable = {m_rowNumbers.right, m_rowNumbers.top, m_rowNumbers.right + width,
                   m_rowNumbers.bottom};
    BeginGroup(width, height, m_rowNumbers.right + width / 2, m_rowNumbers.top + height / 2);
    double y = 0.0;
    for (const Row& row : page.rows) {
        // Each row's height is added to y in the same order here, in WriteRowNumbers and in
        // WriteChartItems, which keeps numbers, cells and bars level with one another.
        WriteTaskRow(page, row.item->GetObject(), y, y + row.height, row.item->GetLevel());
        y += row.height;
    }
    EndGroup();
}

void DiagramXmlExporter::WriteTaskRow(const PageLayout& page, IKTTask* task, double y1, double y2,
                                      int level) {
    // Starts at the second column, since the number strip is drawn separately by WriteRowNumbers.
    for (std::size_t i = 1; i < page.columns.size(); ++i) {
        const DiagramColumn& column = page.columns[i];
        // Column positions count from the table's left edge, but this group begins after the
        // number strip, so the strip's width is taken off. With a strip of 100, a name column at
        // 100 starts at 0.
        const double x1 = column.x - m_rowNumberWidth;
        const bool isName = column.kind == DiagramColumnKind::kName;
        // Only the name cell is indented by the task's level and carries its note; the other cells
        // get -1, which means no paragraph settings at all. Phases are bold in each of their
        // cells.
        WriteTextBox(CellText(column.kind, task), x1, y1, x1 + column.width, y2, kCellLine, kWhite,
                     isName ? level : -1, task->IsPhase(),
                     isName ? task->GetNote() : std::wstring());
    }
}

// Formats a cell through the format manager, so dates, durations and costs follow its settings.
// The row number has no text here and falls through to the empty string.
std::wstring DiagramXmlExporter::CellText(DiagramColumnKind kind, IKTTask* task) const {
    switch (kind) {
    case DiagramColumnKind::kName:
        return task->GetName();
    case DiagramColumnKind::kStart:
        return m_formatManager->FormatDate(task->GetDesignStartDate());
    case DiagramColumnKind::kFinish:
        return m_formatManager->FormatDate(task->GetDesignFinishDate());
    case DiagramColumnKind::kDuration: {
        // The same unit is used to convert the duration and to format it; taking two different
        // ones would print a wrong figure.
        const EKTDurationUnit unit = task->GetDurationUnit();
        return m_formatManager->FormatDuration(task->GetDesignDurationInUnit(unit), unit);
    }
    case DiagramColumnKind::kComplete:
        // Completion is held as a fraction and shown as a percentage: 0.25 becomes 25.
        return m_formatManager->FormatPercent(task->GetComplete() * 100.0);
    case DiagramColumnKind::kDeadline:
        return task->HasDeadline() ? m_formatManager->FormatDate(task->GetDeadline()) : L"-";
    case DiagramColumnKind::kCost:
        return m_formatManager->FormatCost(task->GetCost());
    case DiagramColumnKind::kBaseCost:
        return m_formatManager->FormatCost(task->GetBaseCost());
    case DiagramColumnKind::kRowNumber:
        break;
    }
    return {};
}

// Timescale header and chart

void DiagramXmlExporter::BuildTicks(const PageLayout& page, std::vector<CKTTimeScaleTick>& top,
                                    std::vector<CKTTimeScaleTick>& bottom) const {
    CKTTimeScale& scale = *page.timeScale;
    {
        // The origin is moved only within this inner block. When the block ends the old origin is
        // back, which the measuring loop below depends on, as page.chartOffset was computed
        // against that origin.
        const OriginMove move(scale, page.scaleStart);
        // The timescale works in logical units, so the page width is divided by 3 again: 2166
        // becomes 722.
        scale.BuildTicks(top, bottom, page.headerWidth / kScale);
    }
    // Measured again with the origin put back (moving it may align it to the bottom tier):
    // in page units from the chart's left edge.
    for (std::vector<CKTTimeScaleTick>* ticks : {&top, &bottom}) {
        for (CKTTimeScaleTick& tick : *ticks) {
            tick.x = kScale * scale.DateToOffsetX(tick.date) + page.chartOffset;
        }
    }
}

// Draws the two tiers as rows of boxes, the top tier in the upper half and the bottom tier in the
// lower. A cell reaches from one tick to the next and takes the label of the tick on its left, so
// the last tick only closes the cell before it.
void DiagramXmlExporter::WriteTimescaleHeader(const PageLayout& page,
                                              const std::vector<CKTTimeScaleTick>& top,
                                              const std::vector<CKTTimeScaleTick>& bottom) {
    const double width = page.headerWidth;
    const double half = kHeaderHeight / 2;
    m_timescaleHeader = {m_columnHeaders.right, m_columnHeaders.top, m_columnHeaders.right + width,
                         m_columnHeaders.bottom};
    BeginGroup(width, kHeaderHeight, m_timescaleHeader.left + width / 2,
               m_timescaleHeader.top + half);
    const double unitWidth = page.topUnitWidth;
    for (std::size_t i = 1; i < top.size(); ++i) {
        double u = top[i - 1].x;
        double v = top[i].x;
        if (u >= width) {
            break;
        }
        // Noted before clamping, because afterwards a cell that was cut at an edge looks like any
        // other.
        const bool cut = u < 0 || v > width;
        u = std::max(u, 0.0);
        v = std::min(v, width);
        // A cell cut down to a sliver has no room for its label.
        const bool fits = !cut || std::fabs((v - u) - unitWidth) < 0.25 * unitWidth;
        WriteTextBox(fits ? top[i - 1].label : std::wstring(), u, 0, v, half, kCellLine,
                     kHeaderFill, -1, false);
    }
    // If the first bottom tick lies inside the chart, an unlabelled cell fills the space to its
    // left, so the tier has no gap at the start.
    if (!bottom.empty() && bottom.front().x > 0) {
        WriteTextBox({}, 0, half, bottom.front().x, kHeaderHeight, kCellLine, kHeaderFill, -1,
                     false);
    }
    for (std::size_t i = 1; i < bottom.size(); ++i) {
        // This cell ends at or before the left edge, so nothing of it would show.
        if (bottom[i].x <= 0) {
            continue;
        }
        const double u = std::max(bottom[i - 1].x, 0.0);
        // A cell that crosses the right edge is cut off there and left blank.
        const bool beyond = bottom[i].x > width;
        WriteTextBox(beyond ? std::wstring() : bottom[i - 1].label, u, half,
                     beyond ? width : bottom[i].x, kHeaderHeight, kCellLine, kHeaderFill, -1,
                     false);
    }
    EndGroup();
}

// Writes the background first, then the bars, then the links. The links have to come after the
// bars, because WriteChartItems fills the maps they look up, and m_chart has to be set before
// ComputeLinkPath uses its corner.
void DiagramXmlExporter::WriteChart(const PageLayout& page,
                                    const std::vector<CKTTimeScaleTick>& top,
                                    const std::vector<CKTTimeScaleTick>& bottom) {
    m_chart = {m_timescaleHeader.left, m_timescaleHeader.bottom, m_timescaleHeader.right,
               m_rowNumbers.bottom};
    const double width = m_chart.right - m_chart.left;
    const double height = m_chart.bottom - m_chart.top;
    BeginGroup(width, height, m_chart.left + width / 2, m_chart.top + height / 2);
    WriteChartBackground(page, top, bottom);
    WriteChartItems(page);
    WriteConnectors();
    EndGroup();
}

void DiagramXmlExporter::WriteChartBackground(const PageLayout& page,
                                              const std::vector<CKTTimeScaleTick>& top,
                                              const std::vector<CKTTimeScaleTick>& bottom) {
    const double width = m_chart.right - m_chart.left;
    const double height = m_chart.bottom - m_chart.top;
    WritePlainRectangle(0, 0, width, height, kWhite, kSolid, 0, kCellLine, kSolid);
    WriteChartMarks(page, top, bottom);
}

void DiagramXmlExporter::WriteChartMarks(const PageLayout& page,
                                         const std::vector<CKTTimeScaleTick>& top,
                                         const std::vector<CKTTimeScaleTick>& bottom) {
    const double width = m_chart.right - m_chart.left;
    const double height = m_chart.bottom - m_chart.top;
    const int unit = page.timeScale->GetBottomUnit();
    // Non-working time is striped only when the bottom tier shows days, hours or minutes. A page
    // without rows has no height to stripe.
    if (height > 0 && (unit == dsuDay || unit == dsuHour || unit == dsuMinute)) {
        // The bottom ticks already carry page positions, so the runs built from them serve
        // directly as the left and right sides of the stripes.
        for (const auto& [start, end] : page.timeScale->BuildNonWorkingRuns(bottom)) {
            WritePlainRectangle(start, 0, end, height, kStripeFill, kStripePattern, kWhite,
                                kBlackLine, kNoLine);
        }
    }
    for (const CKTTimeScaleTick& tick : top) {
        // Ticks outside the chart are left out; one exactly on either edge still gets its line.
        if (tick.x >= 0 && tick.x <= width) {
            WriteLineShape(tick.x, 0, tick.x, height);
        }
    }
}

// Joins the names of the assigned resources with "; ". A worker at 100 gets the bare name and at
// 50 the name followed by "[50.0%]"; a material shows its quantity, such as "[12.5]", even at 100.
// Other resource types show the name alone. Without resources the result is empty, and WriteText
// then writes nothing.
std::wstring DiagramXmlExporter::AssignmentLabel(IKTTask* task) const {
    std::wstring label;
    for (IteratorT<IKTAssignment*> it =
             m_kernel->GetAssignmentManager()->GetAssignmentsByTask(task);
         !it.IsDone(); it.Next()) {
        const IKTAssignment* assignment = it.GetCurrent();
        const IKTResource* resource = assignment->GetResource();
        if (resource == nullptr) {
            continue;
        }
        if (!label.empty()) {
            label += L"; ";
        }
        label += resource->GetName();
        const double units = assignment->GetUse();
        const EKTResourceType type = resource->GetType();
        const bool worker = type == krtWorker;
        // Compared with a small tolerance, so that a rounding error in a full assignment does not
        // add "[100.0%]".
        if ((worker && std::fabs(units - 100.0) > 1e-6) || type == krtMaterial) {
            wchar_t text[64];
            std::swprintf(text, 64, worker ? L"[%.1f%%]" : L"[%.1f]", units);
            label += text;
        }
    }
    return label;
}

// Draws the mark for each row's task and records where it is and what shape number it got. The
// kind of task decides the shape, and a deadline is added to whichever kind has one.
void DiagramXmlExporter::WriteChartItems(const PageLayout& page) {
    CKTTimeScale& scale = *page.timeScale;
    // Half the bar's height, so a bar is half of m_barBasis tall. It does not grow with the row:
    // in a taller row the bar keeps its size and stays centred.
    const double half = 0.25 * m_barBasis;
    double y = 0.0;
    for (const Row& row : page.rows) {
        IKTTask* task = row.item->GetObject();
        const double xs = scale.DateToOffsetX(scale.SnapStartDate(task->GetDesignStartDate()));
        double xf = scale.DateToOffsetX(scale.SnapFinishDate(task->GetDesignFinishDate()));
        // Keeps very short tasks visible: a bar is at least 2 logical units, or 6 page units,
        // wide. An offset from 10 to 10.5 is drawn from 10 to 12.
        if (xf - xs < 2) {
            xf = xs + 2;
        }
        const double middle = y + row.height / 2;
        const double left = kScale * xs + m_chartOffset;
        const Rect bar = {left, middle - half, kScale * xf + m_chartOffset, middle + half};
        const LONG id = task->GetId();
        // Must be read before the shape is written, because m_shapeNumber holds the number the
        // next shape will take. For bars and phases that is the outer group, so links attach to
        // the whole group and not to a rectangle inside it.
        m_firstShapes[id] = m_shapeNumber;
        if (task->IsTask()) {
            m_barRects[id] = bar;
            WriteTaskBar(task->GetComplete(), bar.left, bar.top, bar.right, bar.bottom,
                         AssignmentLabel(task), false);
        } else if (task->IsPhase()) {
            m_barRects[id] = bar;
            WritePhaseShape(task->GetComplete(), bar.left, bar.top, bar.right, bar.bottom,
                            AssignmentLabel(task));
        } else if (task->IsMilestone()) {
            // A milestone is a point in time, so its mark is a square centred on the start date.
            // The square is also what gets recorded, which lets links meet the diamond's sides
            // instead of a bar that is not drawn.
            const Rect square = {left - half, middle - half, left + half, middle + half};
            m_barRects[id] = square;
            WriteMilestoneShape(square.left, square.top, square.right, square.bottom,
                                m_formatManager->FormatDate(task->GetDesignStartDate()));
        }
        if (task->HasDeadline()) {
            const double x =
                kScale * scale.DateToOffsetX(scale.SnapFinishDate(task->GetDeadline())) +
                m_chartOffset;
            // Centred on the deadline in the task's own row. It is not entered in the maps, so
            // links do not attach to it.
            WriteDeadlineShape(x - half, middle - half, x + half, middle + half);
        }
        y += row.height;
    }
}

// Goes through the links of the whole kernel and keeps those that have both ends on this page. A
// link into another project, or into a subproject that was left out, finds no rectangle and is
// skipped.
void DiagramXmlExporter::WriteConnectors() {
    for (IteratorT<IKTLink*> it = m_kernel->GetLinkManager()->GetLinks(); !it.IsDone(); it.Next()) {
        IKTLink* link = it.GetCurrent();
        const LONG from = link->GetFrom()->GetId();
        const LONG to = link->GetTo()->GetId();
        const auto predecessor = m_barRects.find(from);
        const auto successor = m_barRects.find(to);
        if (predecessor == m_barRects.end() || successor == m_barRects.end()) {
            continue;
        }
        WriteConnector(ComputeLinkPath(predecessor->second, successor->second, link->GetType()),
                       from, to, link->GetType());
    }
}

// Returns the corners of a right-angled path from the predecessor to the successor at the middle
// height of each bar. The link type decides which side of each bar the path touches.
std::vector<std::pair<double, double>> DiagramXmlExporter::ComputeLinkPath(const Rect& predecessor,
                                                                           const Rect& successor,
                                                                           int linkType) const {
    const double a = predecessor.left;
    const double b = predecessor.right;
    const double c = (predecessor.top + predecessor.bottom) / 2;
    const double e = successor.left;
    const double f = successor.right;
    const double g = (successor.top + successor.bottom) / 2;
    // Height of the horizontal stretch used when there is no room between the bars: 25 from the
    // predecessor's middle, towards the successor. When both are at the same height it goes above.
    const double detour = c < g ? c + kLinkGap : c - kLinkGap;
    Points points;
    switch (linkType) {
    case StartToStart: {
        // Both ends are left sides, so the vertical part stands 25 to the left of whichever bar
        // starts first: with starts at 200 and 150 it is at 125.
        const double t = std::min(a, e) - kLinkGap;
        points = {{a, c}, {t, c}, {t, g}, {e, g}};
        break;
    }
    case FinishToFinish: {
        // The mirror image for two right sides: the vertical part stands 25 beyond the later
        // finish.
        const double t = std::max(b, f) + kLinkGap;
        points = {{b, c}, {t, c}, {t, g}, {f, g}};
        break;
    }
    case StartToFinish:
        // The successor's finish has to lie at least 50 to the left of the predecessor's start for
        // one vertical part to serve both; otherwise the path goes around.
        if (a - f >= 2 * kLinkGap) {
            points = {{a, c}, {a - kLinkGap, c}, {a - kLinkGap, g}, {f, g}};
        } else {
            points = {{a, c},
                      {a - kLinkGap, c},
                      {a - kLinkGap, detour},
                      {f + kLinkGap, detour},
                      {f + kLinkGap, g},
                      {f, g}};
        }
        break;
    default: // finish to start
        // A straight step needs room for a gap of 25 at each bar. With a finish at 300 and a start
        // at 400 the path turns once, at 325. With a start at 320 it goes out to 325, along the
        // detour height back to 295, and from there into the successor.
        if (e - b >= 2 * kLinkGap) {
            points = {{b, c}, {b + kLinkGap, c}, {b + kLinkGap, g}, {e, g}};
        } else {
            points = {{b, c},
                      {b + kLinkGap, c},
                      {b + kLinkGap, detour},
                      {e - kLinkGap, detour},
                      {e - kLinkGap, g},
                      {e, g}};
        }
        break;
    }
    // The rectangles count from the chart's corner, while the connector's points are written in
    // page coordinates.
    for (auto& [x, y] : points) {
        x += m_chart.left;
        y += m_chart.top;
    }
    return points;
}

// Shapes

void DiagramXmlExporter::BeginContainer(const char* name) {
    m_archive->BeginElement(name);
    m_archive->CloseStartTag();
    m_archive->NewLine();
}

void DiagramXmlExporter::WriteNumber(std::string_view name, double value) {
    const std::string text = CNewXmlArch::FormatDouble(value);
    m_archive->WritePlainElement(name, text.data(), text.size());
}

void DiagramXmlExporter::WriteInteger(std::string_view name, int value) {
    // The longest int has 11 characters with its sign, so 16 are enough and the conversion cannot
    // run out of room. to_chars adds no closing null, which is why the length is passed along.
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    m_archive->WritePlainElement(name, text, static_cast<std::size_t>(end - text));
}

// Start tag, empty value and end tag on one line.
void DiagramXmlExporter::WriteFormula(const char* name, const char* formula) {
    m_archive->BeginElement(name);
    m_archive->WriteAttribute("F", formula);
    m_archive->CloseStartTag();
    m_archive->EndElement(name);
}

void DiagramXmlExporter::BeginShapeElement(const char* type) {
    // Numbers are taken in writing order and run on from page to page, so an id is not used twice
    // in one document. The increment leaves m_shapeNumber at the next shape's number, which
    // WriteChartItems relies on.
    const int number = m_shapeNumber++;
    m_archive->BeginElement("Shape");
    m_archive->WriteAttribute("Type", type);
    m_archive->WriteAttribute("ID", &number);
    m_archive->WriteAttribute("SubID", &number);
    m_archive->CloseStartTag();
    m_archive->NewLine();
}

void DiagramXmlExporter::BeginShape() {
    BeginShapeElement("Shape");
}

// Opens a group and leaves its inner Shapes element open, so the shapes written next become its
// children until EndGroup. The pin is the group's centre, measured in whatever contains the group.
// The label has to be written before the inner shapes begin.
void DiagramXmlExporter::BeginGroup(double width, double height, double pinX, double pinY,
                                    const std::wstring& label) {
    BeginShapeElement("Group");
    WriteTransform(width, height, pinX, pinY);
    WriteText(label);
    BeginContainer("Shapes");
}

void DiagramXmlExporter::EndGroup() {
    m_archive->EndElement("Shapes");
    EndShape();
}

void DiagramXmlExporter::EndShape() {
    m_archive->EndElement("Shape");
}

// Describes a box by its size and the position of its centre. The local pin is written both as a
// formula and as its current value, half the width and half the height, so the centre remains the
// pin if the shape is resized.
void DiagramXmlExporter::WriteTransform(double width, double height, double pinX, double pinY) {
    BeginContainer("Transform");
    WriteNumber("Width", width);
    WriteNumber("Height", height);
    WriteNumber("GPinX", pinX);
    WriteNumber("GPinY", pinY);
    for (const auto& [name, formula, value] : {std::tuple{"LocPinX", "Width*0.5", width / 2},
                                               std::tuple{"LocPinY", "Height*0.5", height / 2}}) {
        m_archive->BeginElement(name);
        m_archive->WriteAttribute("F", formula);
        m_archive->CloseStartTag();
        m_archive->WriteValue(&value);
        m_archive->EndElement(name);
    }
    m_archive->EndElement("Transform");
}

// Takes corners instead of a centre: from (100, 0) to (400, 100) gives a size of 300 by 100 with
// the pin at (250, 50).
void DiagramXmlExporter::WriteRectTransform(double x1, double y1, double x2, double y2) {
    const double width = x2 - x1;
    const double height = y2 - y1;
    WriteTransform(width, height, x1 + width / 2, y1 + height / 2);
}

void DiagramXmlExporter::WriteFormulas(const char* container,
                                       std::initializer_list<Formula> formulas) {
    BeginContainer(container);
    for (const auto& [name, formula] : formulas) {
        WriteFormula(name, formula);
    }
    m_archive->EndElement(container);
}

// Puts a label beside its shape: the text frame is held by its left edge, 50 units past the
// shape's right side and level with its middle. The frame is 1000 times as wide as the shape,
// which leaves a long label room on one line.
void DiagramXmlExporter::WriteTextTransform() {
    WriteFormulas("Transform", {{"Width", "Width*1000"},
                                {"Height", "Height"},
                                {"GPinX", "Width+50"},
                                {"GPinY", "Height*0.5"},
                                {"LocPinX", "Width*0"},
                                {"LocPinY", "Height*0.5"}});
}

// Derives the connector's box from its two end points, so it follows when they move. The absolute
// value is needed because a link may run to the left or upwards.
void DiagramXmlExporter::WriteConnectorTransform() {
    WriteFormulas("Transform", {{"Width", "_ABS(EndX-BeginX)"},
                                {"Height", "_ABS(EndY-BeginY)"},
                                {"GPinX", "(BeginX+EndX)*0.5"},
                                {"GPinY", "(BeginY+EndY)*0.5"},
                                {"LocPinX", "Width*0.5"},
                                {"LocPinY", "Height*0.5"}});
}

void DiagramXmlExporter::WriteFillFormat(int color, int pattern, int patternColor) {
    BeginContainer("FillFormat");
    BeginContainer("Fill");
    WriteInteger("Color", color);
    WriteInteger("Pattern", pattern);
    WriteInteger("PatColor", patternColor);
    m_archive->EndElement("Fill");
    m_archive->EndElement("FillFormat");
}

void DiagramXmlExporter::WriteLineProperties(int color, int pattern, int weight, int begin,
                                             int end) {
    BeginContainer("LineProperties");
    BeginContainer("LinePen");
    WriteInteger("LinePattern", pattern);
    WriteInteger("LineWeight", weight);
    WriteInteger("LineColor", color);
    m_archive->EndElement("LinePen");
    // A line end of 0 means no decoration, and the element is then left out altogether.
    if (begin != 0) {
        WriteInteger("LineBegin", begin);
    }
    if (end != 0) {
        WriteInteger("LineEnd", end);
    }
    m_archive->EndElement("LineProperties");
}

void DiagramXmlExporter::WriteParagraph(int horizontalAlign) {
    BeginContainer("Paragraph");
    WriteInteger("HAlign", horizontalAlign);
    m_archive->EndElement("Paragraph");
}

void DiagramXmlExporter::WriteCharacter(int font, int style) {
    BeginContainer("Character");
    WriteInteger("Font", font);
    WriteInteger("CharStyle", style);
    m_archive->EndElement("Character");
}

void DiagramXmlExporter::WriteTextBlock(int verticalAlign, double leftMargin) {
    BeginContainer("TextBlock");
    WriteInteger("VAlign", verticalAlign);
    WriteNumber("LeftMargin", leftMargin);
    m_archive->EndElement("TextBlock");
}

// Writes a label that stands beside its shape. An empty text writes no element, so a bar without
// resources and a deadline mark have no Text part.
void DiagramXmlExporter::WriteText(const std::wstring& text) {
    if (text.empty()) {
        return;
    }
    BeginContainer("Text");
    WriteTextTransform();
    WriteParagraph(0);
    m_archive->WriteElement("TheText", text.c_str());
    m_archive->EndElement("Text");
}

void DiagramXmlExporter::WriteEndPoints(double x1, double y1, double x2, double y2) {
    BeginContainer("EndPoints");
    WriteNumber("BeginX", x1);
    WriteNumber("BeginY", y1);
    WriteNumber("EndX", x2);
    WriteNumber("EndY", y2);
    m_archive->EndElement("EndPoints");
}

// The end points are formulas over the connected shapes named in ConnectInfo, not fixed positions,
// so they depend on WriteConnectInfo being written for the same connector.
void DiagramXmlExporter::WriteConnectorEndPoints() {
    WriteFormulas("EndPoints",
                  {{"BeginX", "_CONNECTBEGINX(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)"},
                   {"BeginY", "_CONNECTBEGINY(ConnectObjBegin;ConnectObjEnd;ConnectTypeBegin)"},
                   {"EndX", "_CONNECTENDX(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)"},
                   {"EndY", "_CONNECTENDY(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)"}});
}

void DiagramXmlExporter::WriteConnectInfo(int beginShape, int endShape, int linkType) {
    // The connector starts at the successor: its side there is the link's second letter, the
    // predecessor's side the first.
    const bool successorFinish = linkType == StartToFinish || linkType == FinishToFinish;
    // The codes written below are 1 for a start side and 3 for a finish side. A finish-to-start
    // link therefore gets 1 at its beginning, the successor's start, and 3 at its end, the
    // predecessor's finish.
    const bool predecessorFinish = linkType == FinishToStart || linkType == FinishToFinish;
    BeginContainer("ConnectInfo");
    WriteInteger("ConnectBegin", beginShape);
    WriteInteger("ConnectEnd", endShape);
    WriteInteger("ConnectTypeBegin", successorFinish ? 3 : 1);
    WriteInteger("ConnectTypeEnd", predecessorFinish ? 3 : 1);
    m_archive->EndElement("ConnectInfo");
}

// Opens two nested elements and leaves both open for the points; EndGeometry closes them in
// reverse order.
void DiagramXmlExporter::BeginGeometry(int filled) {
    BeginContainer("Geometries");
    m_archive->BeginElement("Geom");
    const int one = 1;
    m_archive->WriteAttribute("IX", &one);
    m_archive->CloseStartTag();
    m_archive->NewLine();
    WriteInteger("Visible", 1);
    WriteInteger("Filled", filled);
}

// The first point is "Start" 1, the others "LineTo" 2, 3, ...
const char* DiagramXmlExporter::BeginPoint(int index) {
    const char* name = index == 1 ? "Start" : "LineTo";
    m_archive->BeginElement(name);
    m_archive->WriteAttribute("IX", &index);
    m_archive->CloseStartTag();
    m_archive->NewLine();
    // Returned so that the caller can close the point with the same name it was opened with.
    return name;
}

void DiagramXmlExporter::EndGeometry() {
    m_archive->EndElement("Geom");
    m_archive->EndElement("Geometries");
}

void DiagramXmlExporter::WriteFormulaGeometry(int filled, const char* const (*points)[2],
                                              int count) {
    // A geometry of formulas at a given depth is always the same text: made once an export,
    // then copied (a table cell's rectangle is a third of the file).
    const GeometryKey key{points, m_archive->GetDepth()};
    if (const auto found = m_geometries.find(key); found != m_geometries.end()) {
        m_archive->WriteRecorded(found->second);
        return;
    }
    // Everything up to EndRecording is captured, so only this one geometry may be written in
    // between.
    m_archive->BeginRecording();
    BeginGeometry(filled);
    for (int i = 0; i < count; ++i) {
        const char* name = BeginPoint(i + 1);
        WriteFormula("X", points[i][0]);
        WriteFormula("Y", points[i][1]);
        m_archive->EndElement(name);
    }
    EndGeometry();
    m_geometries.emplace(key, m_archive->EndRecording());
}

void DiagramXmlExporter::WriteRectangleGeometry() {
    WriteFormulaGeometry(1, kRectanglePoints, Count(kRectanglePoints));
}

void DiagramXmlExporter::WriteDiamondGeometry() {
    WriteFormulaGeometry(1, kDiamondPoints, Count(kDiamondPoints));
}

void DiagramXmlExporter::WriteTriangleGeometry(bool left) {
    // Left and right are separate tables and so are recorded separately. One count serves both
    // because each has four points, which has to stay true if either is changed.
    WriteFormulaGeometry(1, left ? kLeftTrianglePoints : kRightTrianglePoints,
                         Count(kLeftTrianglePoints));
}

void DiagramXmlExporter::WriteArrowGeometry() {
    WriteFormulaGeometry(1, kArrowPoints, Count(kArrowPoints));
}

void DiagramXmlExporter::WriteLineGeometry() {
    WriteFormulaGeometry(0, kLinePoints, Count(kLinePoints));
}

// Holds actual coordinates that differ from link to link, so it is written afresh each time and
// not kept in m_geometries.
void DiagramXmlExporter::WritePolylineGeometry(const Points& points) {
    BeginGeometry(1);
    int index = 1;
    for (const auto& [x, y] : points) {
        const char* name = BeginPoint(index++);
        WriteNumber("X", x);
        WriteNumber("Y", y);
        m_archive->EndElement(name);
    }
    EndGeometry();
}

// Draws a box with its text inside, used for header and table cells. An indent of -1 writes no
// paragraph settings, 0 writes the paragraph alone, and a higher value adds a left margin of 50
// per level, so level 3 gives 150. The text element is written even for an empty text, and the
// description only when there is one.
void DiagramXmlExporter::WriteTextBox(const std::wstring& text, double x1, double y1, double x2,
                                      double y2, int lineColor, int fillColor, int indent,
                                      bool bold, const std::wstring& description) {
    BeginShape();
    WriteRectTransform(x1, y1, x2, y2);
    WriteFillFormat(fillColor, kSolid, 0);
    WriteLineProperties(lineColor, kSolid, 1, 0, 0);
    WriteRectangleGeometry();
    BeginContainer("Text");
    if (indent != -1) {
        WriteParagraph(0);
    }
    if (bold) {
        WriteCharacter(0, 1);
    }
    if (indent > 0) {
        WriteTextBlock(1, 50.0 * indent);
    }
    m_archive->WriteElement("TheText", text.c_str());
    m_archive->EndElement("Text");
    if (!description.empty()) {
        m_archive->WriteElement("Desc", description.c_str());
    }
    EndShape();
}

void DiagramXmlExporter::WritePlainRectangle(double x1, double y1, double x2, double y2,
                                             int fillColor, int pattern, int patternColor,
                                             int lineColor, int linePattern) {
    BeginShape();
    WriteRectTransform(x1, y1, x2, y2);
    WriteFillFormat(fillColor, pattern, patternColor);
    WriteLineProperties(lineColor, linePattern, 1, 0, 0);
    WriteRectangleGeometry();
    EndShape();
}

// Draws a bar with its completed part on top. With inPhase set, the caller's group is already
// open: no group is added, and the position and label are not used, because the rectangles start
// at the corner of the group around them.
void DiagramXmlExporter::WriteTaskBar(double completion, double x1, double y1, double x2, double y2,
                                      const std::wstring& label, bool inPhase) {
    const double width = x2 - x1;
    const double height = y2 - y1;
    if (!inPhase) {
        // The label is the group's text, so it stands to the right of the bar.
        BeginGroup(width, height, x1 + width / 2, y1 + height / 2, label);
    }
    WritePlainRectangle(0, 0, width, height, inPhase ? kPhaseFill : kTaskFill, kSolid, 0,
                        kBlackLine, kSolid);
    // Written also at 0 % (zero wide), so every bar has its two shapes.
    WritePlainRectangle(0, 0, width * completion, height, kProgressFill, kSolid, 0, kBlackLine,
                        kSolid);
    if (!inPhase) {
        EndGroup();
    }
}

// Builds a phase as a bar over the upper half of its height with a triangle hanging below each
// end. The label belongs to the outer group, and passing it on to WriteTaskBar has no effect
// there.
void DiagramXmlExporter::WritePhaseShape(double completion, double x1, double y1, double x2,
                                         double y2, const std::wstring& label) {
    const double width = x2 - x1;
    const double height = y2 - y1;
    BeginGroup(width, height, x1 + width / 2, y1 + height / 2, label);
    WriteTaskBar(completion, 0, 0, width, height / 2, label, true);
    const double end = height / 2;
    for (const bool left : {true, false}) {
        BeginShape();
        // The triangles fill squares half as high as the phase. For a phase 400 wide and 50 high
        // the side is 25, and the centres are at x 12.5 and 387.5, both at y 37.5.
        WriteTransform(end, end, left ? end / 2 : width - end / 2, height / 2 + end / 2);
        WriteFillFormat(kPhaseFill, kSolid, 0);
        WriteLineProperties(kBlackLine, kSolid, 1, 0, 0);
        WriteTriangleGeometry(left);
        EndShape();
    }
    EndGroup();
}

void DiagramXmlExporter::WriteMilestoneShape(double x1, double y1, double x2, double y2,
                                             const std::wstring& label) {
    WriteMarkShape(x1, y1, x2, y2, label, true);
}

void DiagramXmlExporter::WriteDeadlineShape(double x1, double y1, double x2, double y2) {
    WriteMarkShape(x1, y1, x2, y2, {}, false);
}

// Shared by milestones and deadlines, which have the same fill and outline and differ only in
// outline shape and label. It is a single shape without a group, so its number is the one a link
// to a milestone refers to.
void DiagramXmlExporter::WriteMarkShape(double x1, double y1, double x2, double y2,
                                        const std::wstring& label, bool diamond) {
    BeginShape();
    WriteRectTransform(x1, y1, x2, y2);
    WriteText(label);
    WriteFillFormat(kMarkFill, kSolid, 0);
    WriteLineProperties(kBlackLine, kSolid, 1, 0, 0);
    if (diamond) {
        WriteDiamondGeometry();
    } else {
        WriteArrowGeometry();
    }
    EndShape();
}

void DiagramXmlExporter::WriteLineShape(double x1, double y1, double x2, double y2) {
    BeginShape();
    // The line is a box without height, as long as the distance between its end points and turned
    // to their angle. A tick line from (x, 0) to (x, 600) is 600 long and turned by a quarter
    // circle. Position and length come from the EndPoints element written below, so that part
    // cannot be left out.
    WriteFormulas("Transform", {{"Width", "_HYP(EndX-BeginX;EndY-BeginY)"},
                                {"Height", "0"},
                                {"Angle", "_ATAN2(EndY-BeginY;EndX-BeginX)"},
                                {"GPinX", "(BeginX+EndX)*0.5"},
                                {"GPinY", "(BeginY+EndY)*0.5"},
                                {"LocPinX", "Width*0.5"},
                                {"LocPinY", "Height*0.5"}});
    WriteFillFormat(kWhite, kSolid, 0);
    WriteLineProperties(kBlackLine, kDottedLine, 1, 0, 0);
    WriteLineGeometry();
    WriteEndPoints(x1, y1, x2, y2);
    EndShape();
}

void DiagramXmlExporter::WriteConnector(const Points& points, LONG predecessor, LONG successor,
                                        int linkType) {
    BeginShapeElement("SmartConnector");
    WriteConnectorTransform();
    WriteFillFormat(kWhite, kSolid, 0);
    // The arrow head goes on the beginning of the line because the connector begins at the
    // successor, which is where the arrow has to point.
    WriteLineProperties(kConnectorLine, kSolid, 1, kArrowHead, 0);
    WritePolylineGeometry(points);
    WriteConnectorEndPoints();
    // The successor comes first, to match the direction in which the connector is stored. Both ids
    // are present in the map, because WriteConnectors has found their bars and WriteChartItems
    // enters a shape number whenever it records a bar.
    WriteConnectInfo(m_firstShapes[successor], m_firstShapes[predecessor], linkType);
    EndShape();
}
