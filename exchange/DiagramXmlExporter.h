#pragma once
// The diagram document ("rxx"): every project of the workspace, or one, as a page that shows
// what the Gantt view shows — row numbers and the view's columns with their headers, the
// two-tier timescale, and a chart with non-working-time stripes, top-tier grid lines, bars,
// phases, milestones, deadline marks and a connector for every link between two of its rows.
//
// Page coordinates are the timescale's logical x and the Gantt rows' heights times three. The
// page size is worked out from every page's layout before anything is written, so each value
// is written once and whole. The file goes through the XML archive (so the parser library
// must be present) into the atomic writer: a failed export answers false and leaves the target
// as it was.

#include "exchange/DiagramColumn.h"
#include "platform/base/WinTypes.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CKTDskStoreManager;
class CKTFormatManager;
class CKTGanttListManager;
class CKTKernel;
class CKTTimeScale;
class CKTTimeScaleManager;
class CNewXmlArch;
class IKTProject;
class IKTTask;
class IKTTreeItem;
struct CKTTimeScaleTick;

class DiagramXmlExporter {
public:
    // The layout store and the Gantt rows may be absent: the default columns and row heights
    // are used then.
    DiagramXmlExporter(CKTKernel* kernel, CKTFormatManager* formatManager,
                       CKTTimeScaleManager* timeScales, CKTDskStoreManager* layoutStore,
                       CKTGanttListManager* ganttList);
    DiagramXmlExporter(const DiagramXmlExporter&) = delete;
    DiagramXmlExporter& operator=(const DiagramXmlExporter&) = delete;
    virtual ~DiagramXmlExporter();

    // Where the archive looks for the parser library.
    void SetLibraryFolder(const std::wstring& folder) { m_libraryFolder = folder; }

    // The given project as page 1, or every project in the workspace's order as pages 1, 2,
    // ...; without includeSubprojects the rows of inserted projects are left out. False when
    // a kernel, format manager, timescale manager or path is missing or the file could not
    // be written whole.
    bool Export(const std::wstring& path, IKTProject* project, bool includeSubprojects);

private:
    struct Rect {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
    };
    struct Row {
        IKTTreeItem* item = nullptr;
        double height = 0.0;
    };
    // Everything a page's geometry depends on, known before the page is written.
    struct PageLayout {
        IKTProject* project = nullptr;
        CKTTimeScale* timeScale = nullptr;
        std::vector<DiagramColumn> columns;
        std::vector<Row> rows;
        double tableWidth = 0.0;  // all columns, the row numbers included
        double rowsHeight = 0.0;  // all rows
        double scaleStart = 0.0;  // the start of the top-tier unit holding the project's start
        double headerWidth = 0.0; // the timescale header's and the chart's width
        double chartOffset = 0.0; // page x of the timescale's origin
        double topUnitWidth = 0.0;
    };

    PageLayout LayoutPage(IKTProject* project);
    std::vector<DiagramColumn> BuildColumns(IKTProject* project) const;
    // The extents every page reaches, the margins added.
    void MeasurePages(const std::vector<PageLayout>& pages);

    void WriteDocument(const std::vector<PageLayout>& pages, IKTProject* propertiesProject);
    void WriteDocumentScript();
    void WritePage(const PageLayout& page, int pageId);
    void WriteColumnHeaders(const PageLayout& page);
    void WriteRowNumbers(const PageLayout& page);
    void WriteTaskTable(const PageLayout& page);
    void WriteTaskRow(const PageLayout& page, IKTTask* task, double y1, double y2, int level);
    std::wstring CellText(DiagramColumnKind kind, IKTTask* task) const;
    // The tick lists of the page, built with the timescale's origin moved to the page's start
    // for the time of the building.
    void BuildTicks(const PageLayout& page, std::vector<CKTTimeScaleTick>& top,
                    std::vector<CKTTimeScaleTick>& bottom) const;
    void WriteTimescaleHeader(const PageLayout& page, const std::vector<CKTTimeScaleTick>& top,
                              const std::vector<CKTTimeScaleTick>& bottom);
    void WriteChart(const PageLayout& page, const std::vector<CKTTimeScaleTick>& top,
                    const std::vector<CKTTimeScaleTick>& bottom);
    void WriteChartBackground(const PageLayout& page, const std::vector<CKTTimeScaleTick>& top,
                              const std::vector<CKTTimeScaleTick>& bottom);
    void WriteChartMarks(const PageLayout& page, const std::vector<CKTTimeScaleTick>& top,
                         const std::vector<CKTTimeScaleTick>& bottom);
    void WriteChartItems(const PageLayout& page);
    std::wstring AssignmentLabel(IKTTask* task) const;
    void WriteConnectors();
    std::vector<std::pair<double, double>>
    ComputeLinkPath(const Rect& predecessor, const Rect& successor, int linkType) const;

    // Shapes and their parts.
    void BeginShapeElement(const char* type);
    void BeginShape();
    void BeginGroup(double width, double height, double pinX, double pinY,
                    const std::wstring& label = {});
    void EndGroup();
    void EndShape();
    void BeginContainer(const char* name);
    void WriteNumber(std::string_view name, double value);
    void WriteInteger(std::string_view name, int value);
    void WriteFormula(const char* name, const char* formula);
    void WriteTransform(double width, double height, double pinX, double pinY);
    void WriteRectTransform(double x1, double y1, double x2, double y2);
    using Formula = std::pair<const char*, const char*>;
    // A container of formula elements (name, formula), each with an empty value.
    void WriteFormulas(const char* container, std::initializer_list<Formula> formulas);
    void WriteTextTransform();
    void WriteConnectorTransform();
    void WriteFillFormat(int color, int pattern, int patternColor);
    void WriteLineProperties(int color, int pattern, int weight, int begin, int end);
    void WriteParagraph(int horizontalAlign);
    void WriteCharacter(int font, int style);
    void WriteTextBlock(int verticalAlign, double leftMargin);
    void WriteText(const std::wstring& text);
    void WriteEndPoints(double x1, double y1, double x2, double y2);
    void WriteConnectorEndPoints();
    void WriteConnectInfo(int beginShape, int endShape, int linkType);
    void BeginGeometry(int filled);
    const char* BeginPoint(int index);
    void EndGeometry();
    void WriteFormulaGeometry(int filled, const char* const (*points)[2], int count);
    void WriteRectangleGeometry();
    void WriteDiamondGeometry();
    void WriteTriangleGeometry(bool left);
    void WriteArrowGeometry();
    void WriteLineGeometry();
    void WritePolylineGeometry(const std::vector<std::pair<double, double>>& points);
    void WriteTextBox(const std::wstring& text, double x1, double y1, double x2, double y2,
                      int lineColor, int fillColor, int indent, bool bold,
                      const std::wstring& description = {});
    void WriteTaskBar(double completion, double x1, double y1, double x2, double y2,
                      const std::wstring& label, bool inPhase);
    void WritePhaseShape(double completion, double x1, double y1, double x2, double y2,
                         const std::wstring& label);
    void WriteMilestoneShape(double x1, double y1, double x2, double y2, const std::wstring& label);
    void WriteDeadlineShape(double x1, double y1, double x2, double y2);
    void WriteMarkShape(double x1, double y1, double x2, double y2, const std::wstring& label,
                        bool diamond);
    void WritePlainRectangle(double x1, double y1, double x2, double y2, int fillColor, int pattern,
                             int patternColor, int lineColor, int linePattern);
    void WriteLineShape(double x1, double y1, double x2, double y2);
    void WriteConnector(const std::vector<std::pair<double, double>>& points, LONG predecessor,
                        LONG successor, int linkType);

    CKTKernel* m_kernel;
    CKTFormatManager* m_formatManager;
    CKTTimeScaleManager* m_timeScales;
    CKTDskStoreManager* m_layoutStore;
    CKTGanttListManager* m_ganttList;
    std::wstring m_libraryFolder;
    CNewXmlArch* m_archive = nullptr;
    int m_shapeNumber = 1;
    double m_chartOffset = 0.0;
    Rect m_columnHeaders;
    Rect m_rowNumbers;
    Rect m_taskTable;
    Rect m_timescaleHeader;
    Rect m_chart;
    double m_rowNumberWidth = 100.0;
    double m_barBasis = 50.0;
    double m_leftMargin = 100.0;
    double m_topMargin = 100.0;
    bool m_includeSubprojects = true;
    double m_pageMaxX = 0.0;
    double m_pageMaxY = 0.0;
    std::map<LONG, Rect> m_barRects;
    std::map<LONG, int> m_firstShapes;
    // The text of each formula geometry (its point table) at each depth, for this export.
    using GeometryKey = std::pair<const void*, int>;
    std::map<GeometryKey, std::string> m_geometries;
};
