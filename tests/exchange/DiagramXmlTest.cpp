// The diagram document, read back apart from the writer: XPath over the exported file,
// xmllint over every export and one small golden file.

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"
#include "app/KTDskStore_GridViewBase.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "exchange/DiagramXmlExporter.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"

#include "tests/app/DocumentFixture.h"
#include "tests/exchange/XmlTestTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using apptest::AddTask;
using apptest::RootTask;
using exchangetest::Oracle;
using exchangetest::RunCommand;

// Project starts and the deadline are set from this one value, so the distances between bars do
// not depend on the day of the run.
constexpr double kMonday = 46083.0;

// Edges in the units of the exported file; y grows downwards, so top is the smaller value.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The rectangle a shape's numeric transform places, in its parent's coordinates.
Box BoxOf(const Oracle& xml, const std::string& shape) {
    // The pin is the centre of the shape, so half the size is taken off to reach the top left
    // corner. A shape of 2000 by 100 pinned at (1100, 150) gives the edges 100, 100, 2100, 200.
    const double width = xml.Number(shape + "/Transform/Width");
    const double height = xml.Number(shape + "/Transform/Height");
    const double x = xml.Number(shape + "/Transform/GPinX") - width / 2;
    const double y = xml.Number(shape + "/Transform/GPinY") - height / 2;
    return {x, y, x + width, y + height};
}

// Plan "Bob's plan" (author Ann, company Firm), from Monday:
//   Walls (phase): Bricks (Ann 50 %, Bob 100 %, half done, deadline), Sand (3 of Sand)
//   Roof: Frame: Beams: Nails (four levels deep)
//   Done (milestone), Paint
// Bricks →FS Sand (no lag: a small gap), Sand →FS Roof (two days of lag), Roof →SS Done,
// Bricks →FF Paint. A second project, "Other", with one task.
class DiagramXml : public ::testing::Test {
protected:
    void SetUp() override {
        m_document.OnNewDocument();
        CKTKernel& kernel = *m_document.GetKernel();
        // The guard spans all the edits below and is released when SetUp returns, before a test
        // exports anything.
        CKTUpdateGuard update(kernel);
        m_plan = kernel.GetProjectManager()->GetProjects().GetCurrent();
        m_plan->SetName(L"Bob's plan");
        m_plan->SetAutor(L"Ann");
        m_plan->SetCompany(L"Firm");
        m_plan->SetStartDate(kMonday);
        CKTTask* walls = AddTask(kernel, RootTask(m_plan), L"Walls", 1);
        // Bricks carries progress, a note, a deadline and two resources at once. The tests rely on
        // it being the only task with a note or a deadline.
        m_bricks = AddTask(kernel, walls, L"Bricks", 0.5);
        m_bricks->SetComplete(0.5);
        m_bricks->SetNote(L"red & old");
        m_bricks->SetHasDeadline(true);
        m_bricks->SetDeadline(kMonday + 3);
        m_sand = AddTask(kernel, walls, L"Sand", 0.25);
        CKTTask* roof = AddTask(kernel, RootTask(m_plan), L"Roof", 1);
        // Each call returns the new task, which becomes the parent of the next one. With Roof at
        // level 0, Nails ends up at level 3.
        AddTask(kernel, AddTask(kernel, AddTask(kernel, roof, L"Frame", 1), L"Beams", 1), L"Nails",
                1);
        CKTTask* done = AddTask(kernel, RootTask(m_plan), L"Done", 0);
        done->SetMilestone(true);
        CKTTask* paint = AddTask(kernel, RootTask(m_plan), L"Paint", 1);
        CKTLinkManager& links = *kernel.GetLinkManager();
        // The order of these calls matters: ConnectorsJoinTheLinkedShapes expects the connectors
        // in the same order.
        EXPECT_EQ(links.AddLink(m_bricks, m_sand, FinishToStart, 0.0, kduDay), NoError);
        EXPECT_EQ(links.AddLink(m_sand, roof, FinishToStart, 2.0, kduDay), NoError);
        EXPECT_EQ(links.AddLink(roof, done, StartToStart, 0.0, kduDay), NoError);
        EXPECT_EQ(links.AddLink(m_bricks, paint, FinishToFinish, 0.0, kduDay), NoError);
        IKTResource* ann = kernel.GetResourceManager()->CreateResource(false);
        ann->SetName(L"Ann");
        IKTResource* bob = kernel.GetResourceManager()->CreateResource(false);
        bob->SetName(L"Bob");
        IKTResource* sand = kernel.GetResourceManager()->CreateResource(false);
        sand->SetName(L"Sand");
        // A material is labelled with its amount, "Sand[3.0]", where Ann is labelled with a
        // percentage, "Ann[50.0%]".
        sand->SetType(krtMaterial);
        kernel.GetAssignmentManager()->Assign(ann, m_bricks, 50.0);
        kernel.GetAssignmentManager()->Assign(bob, m_bricks, 100.0);
        kernel.GetAssignmentManager()->Assign(sand, m_sand, 3.0);
        // Created after the plan, so it becomes the second page when all projects are exported.
        m_other = kernel.GetProjectManager()->CreateProject();
        m_other->SetName(L"Other");
        m_other->SetStartDate(kMonday);
        AddTask(kernel, RootTask(m_other), L"Alone", 2);
    }

    // Exports one project, or all of them when project is null, and has xmllint check that the
    // file is well formed. Failures are recorded without stopping the test. A test that exports
    // more than once passes different names, so that one file does not replace another.
    fs::path Export(IKTProject* project, const std::string& name = "plan.rxx",
                    bool includeSubprojects = true) {
        const fs::path path = m_folder.Path(name);
        DiagramXmlExporter exporter(
            m_document.GetKernel(), m_document.GetFormatManager(), m_document.GetTimeScaleManager(),
            m_document.GetDskStoreManager(), m_document.GetGanttListManager());
        EXPECT_TRUE(exporter.Export(path.wstring(), project, includeSubprojects));
        const auto lint = RunCommand("xmllint --noout '" + path.string() + "'", m_folder.Path(""));
        EXPECT_EQ(lint.status, 0) << lint.err;
        return path;
    }
    CKTTimeScale* Scale(IKTProject* project) {
        return m_document.GetTimeScaleManager()->GetTimeScale(project);
    }

    apptest::CTestFolder m_folder;
    // GoogleTest builds a new fixture for each test, so layout, scale and project changes made in
    // one test do not reach the next.
    CKTDocumentCore m_document;
    IKTProject* m_plan = nullptr;
    IKTProject* m_other = nullptr;
    CKTTask* m_bricks = nullptr;
    CKTTask* m_sand = nullptr;
};

// XPath counts from 1. The five shapes of a page are the table header [1], the row numbers [2],
// the table cells [3], the timescale header [4] and the chart [5]. Child shapes are placed
// relative to their group, so their boxes do not start at the page's corner.
const std::string kPage1 = "/QuillmapDocument/Pages/Page[1]/Shapes/Shape";
const std::string kChart = kPage1 + "[5]/Shapes/Shape";

// A null project exports both projects, one page each, in the order they were created.
TEST_F(DiagramXml, DocumentPagesAndShapeNumbers) {
    const Oracle xml(Export(nullptr));
    ASSERT_TRUE(xml.Valid());
    EXPECT_EQ(xml.Strings("//Page/@ID"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(xml.Strings("//Page/@Name"), (std::vector<std::string>{"Bob's plan", "Other"}));
    EXPECT_EQ(xml.String("//DocumentProperties/Author"), "Ann");
    EXPECT_EQ(xml.String("//DocumentProperties/Company"), "Firm");
    EXPECT_EQ(xml.String("//PageSizeType/@Type"), "Custom");
    EXPECT_EQ(xml.Number("count(//Page[1]/Shapes/Shape)"), 5);

    // Every shape, connectors included, numbered 1, 2, 3, ... in document order across pages.
    const std::vector<std::string> ids = xml.Strings("//Shape/@ID");
    // Without a lower bound an empty list would pass the loop below unnoticed.
    ASSERT_GT(ids.size(), 100u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(ids[i], std::to_string(i + 1));
    }
    EXPECT_EQ(xml.Strings("//Shape/@SubID"), ids);

    // The page is as large as the widest and tallest page plus the margins, and the script
    // says the same, whole.
    double right = 0;
    double bottom = 0;
    for (int page = 1; page <= 2; ++page) {
        const std::string shapes =
            "/QuillmapDocument/Pages/Page[" + std::to_string(page) + "]/Shapes/Shape";
        // The timescale header gives the right edge and the chart the bottom edge. The two maxima
        // are taken separately, so they may come from different pages.
        right = std::max(right, BoxOf(xml, shapes + "[4]").right);
        bottom = std::max(bottom, BoxOf(xml, shapes + "[5]").bottom);
    }
    const double width = xml.Number("//PageWidth");
    const double height = xml.Number("//PageHeight");
    // The tables start at 100, and the same 100 is left free on the right and at the bottom.
    EXPECT_DOUBLE_EQ(width, right + 100);
    EXPECT_DOUBLE_EQ(height, bottom + 100);
    std::istringstream script(xml.String("//RXBasicScript"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(script, line)) {
        if (line.find("thisDoc") != std::string::npos) {
            // Cutting at "thisDoc" drops whatever stands before it on the line, such as
            // indentation.
            lines.push_back(line.substr(line.find("thisDoc")));
        }
    }
    // The comparison is between texts, so the script must write the numbers exactly as the page
    // elements do.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"thisDoc.PageSizeX = " + xml.String("//PageWidth"),
                                        "thisDoc.PageSizeY = " + xml.String("//PageHeight")}));

    // One project: page 1 only; shape numbers start again with the next export.
    const Oracle one(Export(m_other, "one.rxx"));
    // "Other" was page 2 above; exported alone it is page 1, so the number counts pages in the
    // file and does not belong to the project.
    EXPECT_EQ(one.Strings("//Page/@ID"), std::vector<std::string>{"1"});
    EXPECT_EQ(one.String("//Page/@Name"), "Other");
    EXPECT_EQ(one.String("(//Shape/@ID)[1]"), "1");
}

TEST_F(DiagramXml, TaskTableShowsTheGanttColumns) {
    const Oracle xml(Export(m_plan));
    // Default columns: a 2000 × 100 header at (100, 100).
    const Box header = BoxOf(xml, kPage1 + "[1]");
    // Exact comparison works here because the expected edges are whole numbers.
    EXPECT_EQ((std::vector<double>{header.left, header.top, header.right, header.bottom}),
              (std::vector<double>{100, 100, 2100, 200}));
    EXPECT_EQ(xml.Strings(kPage1 + "[1]/Shapes/Shape/Text/TheText"),
              (std::vector<std::string>{"#", "Name", "Start", "Finish", "Duration", "Complete",
                                        "Deadline", "Cost", "Basecost"}));
    std::vector<double> lefts;
    for (int i = 1; i <= 9; ++i) {
        lefts.push_back(BoxOf(xml, kPage1 + "[1]/Shapes/Shape[" + std::to_string(i) + "]").left);
    }
    // Relative to the header group, so the first column is at 0. The steps are the default widths:
    // 100, 400, 250, 250, then five of 200 up to the full 2000.
    EXPECT_EQ(lefts, (std::vector<double>{0, 100, 500, 750, 1000, 1200, 1400, 1600, 1800}));

    // Rows: 60 high, numbered; the table's name cells indented by level, phases bold, notes
    // as descriptions.
    EXPECT_EQ(xml.Strings(kPage1 + "[2]/Shapes/Shape/Text/TheText"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The rows begin where the header ends, at 200, and nine of them end at 740.
    EXPECT_EQ(BoxOf(xml, kPage1 + "[2]").bottom, 200 + 9 * 60);
    const std::string table = kPage1 + "[3]/Shapes/Shape";
    // Finds a cell by its text, so it suits only names that occur once in the table.
    const auto cell = [&](const std::string& name) {
        return table + "[Text/TheText='" + name + "']";
    };
    // The "#" column has its own group, which leaves 8 of the 9 columns here. Cells run row by row
    // with the name first, so "position() mod 8 = 2" below picks the Start column.
    EXPECT_EQ(xml.Number("count(" + table + ")"), 9 * 8);
    EXPECT_EQ(xml.Number("count(" + cell("Walls") + "/Text/Paragraph)"), 1); // level 0
    EXPECT_EQ(xml.Number("count(" + cell("Walls") + "/Text/TextBlock)"), 0);
    EXPECT_EQ(xml.Number("count(" + cell("Walls") + "/Text/Character)"), 1);  // a phase
    // The margin is 50 per level, so level 3 gives 150, while level 0 above has no TextBlock at
    // all.
    EXPECT_EQ(xml.Number(cell("Nails") + "/Text/TextBlock/LeftMargin"), 150); // level 3
    EXPECT_EQ(xml.Number("count(" + cell("Nails") + "/Text/Character)"), 0);
    EXPECT_EQ(xml.String(cell("Bricks") + "/Desc"), "red & old");
    EXPECT_EQ(xml.Number("count(" + cell("Sand") + "/Desc)"), 0);
    // Other columns: no paragraph; a missing deadline shows "-".
    EXPECT_EQ(xml.Number("count(" + table + "[position() mod 8 = 2]/Text/Paragraph)"), 0);
    // Nine tasks, and Bricks alone has a deadline, which leaves eight dashes.
    EXPECT_EQ(xml.Number("count(" + table + "/Text[TheText='-'])"), 8);

    // A stored layout with "Cost" hidden: no "Cost", "Basecost" moves left by its width.
    CKTDskStore_GanttItem* layout = m_document.GetDskStoreManager()->GetGanttItem(m_plan->GetId());
    layout->SetDefault(false);
    for (int kind = 0; kind < 9; ++kind) {
        CKTDskStore_GridColumn* column = layout->GetColumn(kind);
        column->position = kind;
        // The layout holds a third of the diagram's widths. The edges expected below are back at
        // full size, so the exporter has to scale them up.
        column->width = DiagramColumn::DefaultWidth(static_cast<DiagramColumnKind>(kind)) / 3;
        // Kinds count from 0 in the order of the header texts, so 7 is "Cost".
        column->shown = kind != 7;
    }
    const Oracle hidden(Export(m_plan, "hidden.rxx"));
    EXPECT_EQ(hidden.Strings(kPage1 + "[1]/Shapes/Shape/Text/TheText"),
              (std::vector<std::string>{"#", "Name", "Start", "Finish", "Duration", "Complete",
                                        "Deadline", "Basecost"}));
    // "Basecost" is now the eighth column and starts at 1600, where "Cost" stood; the header loses
    // the 200 of the hidden column.
    EXPECT_EQ(BoxOf(hidden, kPage1 + "[1]/Shapes/Shape[8]").left, 1600);
    EXPECT_EQ(BoxOf(hidden, kPage1 + "[1]").right, 100 + 1800);
}

TEST_F(DiagramXml, ChartShowsBarsLabelsAndMarks) {
    const Oracle xml(Export(m_plan));
    // A bar is found by its resource label. Bob works at 100 %, which the label leaves out.
    const std::string bricks = kChart + "[Text/TheText='Ann[50.0%]; Bob']";
    ASSERT_EQ(xml.Number("count(" + bricks + ")"), 1);
    EXPECT_EQ(xml.String(bricks + "/@Type"), "Group");
    // Bar and progress fill the group; half done covers half of it.
    const Box bar = BoxOf(xml, bricks);
    EXPECT_DOUBLE_EQ(bar.bottom - bar.top, 25);
    // The first child is the bar and the second the progress on top of it. Phases below use
    // another colour for the bar but the same one for progress.
    EXPECT_EQ(xml.Strings(bricks + "/Shapes/Shape/FillFormat/Fill/Color"),
              (std::vector<std::string>{"13", "3"}));
    // Progress is a share of the bar's own width, here 0.5 as set in SetUp.
    EXPECT_DOUBLE_EQ(xml.Number(bricks + "/Shapes/Shape[2]/Transform/Width"),
                     (bar.right - bar.left) * 0.5);
    // A task not started still has its progress shape, zero wide.
    const std::string sand = kChart + "[Text/TheText='Sand[3.0]']";
    // The shape must be there with zero width, so that the second child is the progress for any
    // ordinary task.
    EXPECT_EQ(xml.String(sand + "/Shapes/Shape[2]/Transform/Width"), "0");
    // Phases (Walls, Roof, Frame, Beams): bar and progress in the upper half, two ends.
    const std::string phases = kChart + "[@Type='Group'][count(Shapes/Shape)=4]";
    EXPECT_EQ(xml.Number("count(" + phases + ")"), 4);
    EXPECT_EQ(xml.Strings("(" + phases + ")[1]/Shapes/Shape/FillFormat/Fill/Color"),
              (std::vector<std::string>{"8", "3", "8", "8"}));
    const Box phase = BoxOf(xml, "(" + phases + ")[1]");
    EXPECT_DOUBLE_EQ(xml.Number("(" + phases + ")[1]/Shapes/Shape[1]/Transform/Height"),
                     (phase.bottom - phase.top) / 2);
    // Milestone: a diamond labelled with its date; the deadline: an arrow.
    EXPECT_EQ(xml.Number("count(" + kChart + "[Geometries/Geom/Start/X/@F='Width*0.5']" +
                         "[Geometries/Geom/Start/Y/@F='Height*0'][Text])"),
              1);
    // No other shape in the chart has a point numbered 8, so this counts the deadline arrows: one,
    // for Bricks.
    EXPECT_EQ(xml.Number("count(" + kChart + "[Geometries/Geom/LineTo[@IX=8]])"), 1);
    // Grid lines at the top-tier ticks, dotted; no stripes while no calendar is bound.
    EXPECT_GT(xml.Number("count(" + kChart + "[LineProperties/LinePen/LinePattern=8])"), 0);
    // Pattern 9 is the fill of the stripes, which the next test looks for once a calendar is
    // bound.
    EXPECT_EQ(xml.Number("count(" + kChart + "[FillFormat/Fill/Pattern=9])"), 0);
    // The timescale header: a week over days, every top cell but cut ones labelled.
    EXPECT_GT(xml.Number("count(" + kPage1 + "[4]/Shapes/Shape)"), 7);
}

TEST_F(DiagramXml, StripesOnlyForDayHourAndMinuteTiers) {
    CKTTimeScale* scale = Scale(m_plan);
    // Stripes need a calendar. Without this line the first three cases would find none.
    scale->SetCalendar(m_document.GetKernel()->GetCalendarManager()->GetDefaultCalendar());
    const struct {
        int top;
        int bottom;
        int count;
        bool stripes;
    } cases[] = {{dsuWeek, dsuDay, 1, true},
                 {dsuDay, dsuHour, 1, true},
                 {dsuDay, dsuMinute, 30, true},
                 {dsuMonth, dsuWeek, 1, false},
                 {dsuYear, dsuMonth, 1, false}};
    for (const auto& c : cases) {
        scale->SetTopUnit(c.top);
        scale->SetBottomUnit(c.bottom);
        scale->SetBottomCount(c.count);
        // Called once after all three settings, so that the zoom is worked out from the complete
        // combination.
        scale->UpdateZoom();
        // The bottom unit differs in each case, so each export gets its own file.
        const Oracle xml(Export(m_plan, "tier" + std::to_string(c.bottom) + ".rxx"));
        const std::string stripes = kChart + "[FillFormat/Fill/Pattern=9]";
        // Comparing two truth values checks both directions: stripes must appear for the fine
        // tiers and be absent for the coarse ones.
        EXPECT_EQ(xml.Number("count(" + stripes + ")") > 0, c.stripes) << c.bottom;
        if (c.stripes) {
            EXPECT_EQ(xml.String(stripes + "/FillFormat/Fill/Color"), "7");
            EXPECT_EQ(xml.String(stripes + "/LineProperties/LinePen/LinePattern"), "0");
        }
    }
    // Unbinds the kernel's calendar, so the scale no longer refers to it when the fixture is torn
    // down.
    scale->SetCalendar(nullptr);
}

TEST_F(DiagramXml, ConnectorsJoinTheLinkedShapes) {
    const Oracle xml(Export(m_plan));
    const std::string connectors = kChart + "[@Type='SmartConnector']";
    // One connector for each link added in SetUp. This asserts because the loop below addresses
    // them by position.
    ASSERT_EQ(xml.Number("count(" + connectors + ")"), 4);
    EXPECT_EQ(xml.Number("count(" + connectors + "/LineProperties/LineBegin[.=5])"), 4);
    // The line has its end mark at the begin only, and a connector begins at the successor, so the
    // mark sits at the dependent task.
    EXPECT_EQ(xml.Number("count(" + connectors + "/LineProperties/LineEnd)"), 0);

    // Shapes in the chart are placed relative to it, while connector points are in page
    // coordinates. The chart's corner is added wherever the two are compared.
    const Box chart = BoxOf(xml, kPage1 + "[5]");
    const struct {
        const char* name;
        int pointCount;
        // The side a connector is attached to: "1" is the left edge (start), "3" the right edge
        // (finish). The begin belongs to the successor, so finish to start reads "1" at the begin
        // and "3" at the end.
        const char* typeBegin;
        const char* typeEnd;
    } expected[] = {{"FS, small gap", 6, "1", "3"},
                    {"FS, two days", 4, "1", "3"},
                    {"SS", 4, "1", "1"},
                    {"FF", 4, "3", "3"}};
    // XPath positions start at 1 and the array at 0, hence the shift.
    for (int i = 1; i <= 4; ++i) {
        const auto& e = expected[i - 1];
        const std::string c = connectors + "[" + std::to_string(i) + "]";
        const std::string begin = xml.String(c + "/ConnectInfo/ConnectBegin");
        const std::string end = xml.String(c + "/ConnectInfo/ConnectEnd");
        EXPECT_EQ(xml.String(c + "/ConnectInfo/ConnectTypeBegin"), e.typeBegin) << e.name;
        EXPECT_EQ(xml.String(c + "/ConnectInfo/ConnectTypeEnd"), e.typeEnd) << e.name;
        // The connector ends at the predecessor and begins at the successor; its points run
        // from the predecessor's side to the successor's, in page coordinates.
        Box from = BoxOf(xml, kChart + "[@ID=" + end + "]");
        Box to = BoxOf(xml, kChart + "[@ID=" + begin + "]");
        // The wildcard takes the start point and the points after it in document order, so front()
        // is the predecessor's end and back() the successor's.
        const std::vector<std::string> xs = xml.Strings(c + "/Geometries/Geom/*/X");
        const std::vector<std::string> ys = xml.Strings(c + "/Geometries/Geom/*/Y");
        // Asserts rather than expects, because front(), back() and the fixed indexes below need
        // the points to exist.
        ASSERT_EQ(static_cast<int>(xs.size()), e.pointCount) << e.name;
        const double fromMiddle = (from.top + from.bottom) / 2 + chart.top;
        const double toMiddle = (to.top + to.bottom) / 2 + chart.top;
        EXPECT_NEAR(std::stod(ys.front()), fromMiddle, 1e-6) << e.name;
        EXPECT_NEAR(std::stod(ys.back()), toMiddle, 1e-6) << e.name;
        // The attachment type decides which edge is compared. For finish to finish both are right
        // edges, for start to start both are left edges.
        const bool fromFinish = e.typeEnd[0] == '3';
        const bool toFinish = e.typeBegin[0] == '3';
        EXPECT_NEAR(std::stod(xs.front()), (fromFinish ? from.right : from.left) + chart.left, 1e-6)
            << e.name;
        EXPECT_NEAR(std::stod(xs.back()), (toFinish ? to.right : to.left) + chart.left, 1e-6)
            << e.name;
        if (e.pointCount == 6) {
            // The detour runs 25 below the predecessor's middle, 25 out from both ends.
            EXPECT_NEAR(std::stod(ys[2]), fromMiddle + 25, 1e-6);
            EXPECT_NEAR(std::stod(xs[1]), from.right + chart.left + 25, 1e-6);
            EXPECT_NEAR(std::stod(xs[4]), to.left + chart.left - 25, 1e-6);
            // This is why the detour exists: going 25 out from both ends takes 50, and the gap
            // between the bars is smaller than that.
            EXPECT_LT(to.left - from.right, 50);
        }
    }

    // Links whose tasks have no shape on the page get no connector.
    const Oracle other(Export(m_other, "other.rxx"));
    // "Other" has a single task and no links.
    EXPECT_EQ(other.Number("count(//Shape[@Type='SmartConnector'])"), 0);
}

TEST_F(DiagramXml, InsertedProjectsAreRowsOnlyWhenIncluded) {
    {
        // The inner block releases the guard before the exports below read the plan.
        CKTUpdateGuard update(*m_document.GetKernel());
        // The child count as position puts the inserted project after the last task.
        RootTask(m_plan)->InsertProject(RootTask(m_plan)->GetTreeItem()->GetChildCount(), m_other);
    }
    const Oracle with(Export(m_plan, "with.rxx", true));
    const Oracle without(Export(m_plan, "without.rxx", false));
    // Nine rows of the plan, one for the inserted project itself and one for its task "Alone".
    EXPECT_EQ(with.Number("count(" + kPage1 + "[2]/Shapes/Shape)"), 11);
    EXPECT_EQ(with.Number("count(" + kPage1 + "[3]/Shapes/Shape[Text/TheText='Alone'])"), 1);
    EXPECT_EQ(without.Number("count(" + kPage1 + "[2]/Shapes/Shape)"), 9);
    EXPECT_EQ(without.Number("count(//Shape[Text/TheText='Alone'])"), 0);
}

TEST_F(DiagramXml, GoldenSmallPlan) {
    // Uses a document of its own, so that changes to the fixture's plan do not alter the golden
    // file.
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    IKTProject* project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    {
        CKTUpdateGuard update(kernel);
        project->SetName(L"Small");
        project->SetStartDate(kMonday);
        AddTask(kernel, RootTask(project), L"Only", 1);
    }
    // The output is compared byte for byte, so the start of the scale must be fixed as well.
    document.GetTimeScaleManager()->GetTimeScale(project)->SetOrigin(kMonday);
    const fs::path path = m_folder.Path("small.rxx");
    // The last two managers are optional: with null the export still succeeds and no stored layout
    // comes into play.
    DiagramXmlExporter exporter(&kernel, document.GetFormatManager(),
                                document.GetTimeScaleManager(), nullptr, nullptr);
    ASSERT_TRUE(exporter.Export(path.wstring(), project, true));
    std::stringstream written;
    written << std::ifstream(path, std::ios::binary).rdbuf();
    std::stringstream golden;
    // A golden file that cannot be opened reads as empty text, so the comparison fails instead of
    // passing silently.
    golden << std::ifstream(fs::path(PELLMARK_EXCHANGE_GOLDEN) / "small.rxx", std::ios::binary)
                  .rdbuf();
    EXPECT_EQ(written.str(), golden.str());
    if (written.str() != golden.str()) {
        // Keeps the differing output in a separate folder, where it can be compared with the
        // golden file without overwriting it.
        std::ofstream(fs::path(PELLMARK_EXCHANGE_GOLDEN_OUT) / "small.rxx", std::ios::binary)
            << written.str();
    }
}

TEST_F(DiagramXml, EmptyWorkspaceAndFailures) {
    // OnNewDocument is not called here, so the document has no project, and the export must still
    // succeed with no pages.
    CKTDocumentCore empty;
    const fs::path path = m_folder.Path("empty.rxx");
    DiagramXmlExporter none(empty.GetKernel(), empty.GetFormatManager(),
                            empty.GetTimeScaleManager(), nullptr, nullptr);
    ASSERT_TRUE(none.Export(path.wstring(), nullptr, true));
    const Oracle xml(path);
    ASSERT_TRUE(xml.Valid());
    // Counted separately, because a missing element would also read as an empty string.
    EXPECT_EQ(xml.Number("count(//DocumentProperties/Author)"), 1);
    EXPECT_EQ(xml.String("//DocumentProperties/Author"), "");
    EXPECT_EQ(xml.String("//DocumentProperties/Company"), "");
    EXPECT_EQ(xml.Number("count(//Page)"), 0);

    // A target that cannot be written stays as it was; missing parts answer false.
    const fs::path kept = m_folder.Path("kept.rxx");
    std::ofstream(kept) << "OLD";
    // Takes away the right to write, while the owner can still read the content back below.
    fs::permissions(kept, fs::perms::owner_read);
    DiagramXmlExporter exporter(m_document.GetKernel(), m_document.GetFormatManager(),
                                m_document.GetTimeScaleManager(), nullptr, nullptr);
    EXPECT_FALSE(exporter.Export(kept.wstring(), m_plan, true));
    // The exporter does not create missing folders, and an empty path below is refused as well.
    EXPECT_FALSE(exporter.Export(m_folder.Path("no/such/dir.rxx").wstring(), m_plan, true));
    EXPECT_FALSE(exporter.Export(L"", m_plan, true));
    std::stringstream old;
    old << std::ifstream(kept).rdbuf();
    // A failed export must not truncate or replace the file that was there.
    EXPECT_EQ(old.str(), "OLD");
    DiagramXmlExporter noKernel(nullptr, m_document.GetFormatManager(),
                                m_document.GetTimeScaleManager(), nullptr, nullptr);
    // The same path was written successfully above, so only the missing kernel can explain the
    // failure.
    EXPECT_FALSE(noKernel.Export(path.wstring(), nullptr, true));
}

} // namespace
