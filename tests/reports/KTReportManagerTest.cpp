// The report manager's catalogue and groups, the outputs, parameters kept between runs, the
// header's parameter table, the time buckets, and a run that cannot write its file.

#include "ReportFixture.h"

#include "reports/KTReportBaseTime.h"
#include "reports/KTReportGroup.h"
#include "reports/Utf16Order.h"

#include <sys/stat.h>

using namespace reporttest;

namespace {

// Drives the report manager and single reports through the fixture and checks value texts, buckets
// and the bytes of written files. Tests that need a plan call BuildF1 first and then
// SelectEverything, which reads the plan to fill the parameters. Parameter values stay on the
// report object, so a later step in a test sees what an earlier one set, while the next test
// starts with a new fixture. Two tests also make a bare manager to see what happens with no
// decoder or no output.
class ReportManagerTest : public ReportFixture {};

TEST_F(ReportManagerTest, GroupsHoldTheCatalogueInOrder) {
    ASSERT_EQ(manager.GetGroupCount(), 4);
    // Indexed by group. Report 1 stands in none of the four lists, yet GetReport(1) must still
    // find it, as the end of this test checks.
    const std::vector<std::vector<int>> numbers = {
        {2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 14}, {12, 15}, {13, 16}};
    const std::vector<std::wstring> names = {L"Current Activities...", L"Assignments...",
                                             L"Costs...", L"Overview..."};
    for (int g = 0; g < 4; ++g) {
        IKTReportGroup* group = manager.GetGroup(g);
        EXPECT_EQ(group->GetName(), names[static_cast<std::size_t>(g)]);
        std::vector<int> listed;
        for (int i = 0; i < group->GetReportCount(); ++i) {
            listed.push_back(group->GetReport(i)->GetNumber());
            // Same pointer, not just the same number: a parameter set on a report reached through
            // its group is seen by code that asks the manager.
            EXPECT_EQ(group->GetReport(i), manager.GetReport(listed.back()));
        }
        EXPECT_EQ(listed, numbers[static_cast<std::size_t>(g)]);
        EXPECT_EQ(group->GetReport(group->GetReportCount()), nullptr);
    }
    // Groups count from 0, so 4 is the first index past the end; reports count from 1 to 16, so 0
    // and 17 are the nearest misses.
    EXPECT_EQ(manager.GetGroup(-1), nullptr);
    EXPECT_EQ(manager.GetGroup(4), nullptr);
    EXPECT_EQ(manager.GetReport(0), nullptr);
    EXPECT_EQ(manager.GetReport(17), nullptr);
    IKTReport* all = manager.GetReport(2);
    EXPECT_EQ(all->GetKey(), L"all_tasks");
    EXPECT_EQ(all->GetTitle(), L"All tasks");
    EXPECT_EQ(all->GetDescription(), L"Show list of all tasks without any filters");
    EXPECT_EQ(manager.GetReport(1)->GetKey(), L"ktr_resource_report");
}

TEST_F(ReportManagerTest, OutputsAreFoundByTheCurrentId) {
    CKTReportManager bare;
    EXPECT_EQ(bare.GetCurrentOutput(), nullptr);
    CKTROutputHTML other;
    // Id 0 stands for no output: even with one registered under it, the current output stays null.
    bare.RegisterOutput(0, &other);
    bare.SetCurrentOutput(0);
    EXPECT_EQ(bare.GetCurrentOutput(), nullptr);
    bare.RegisterOutput(1, &output);
    // A second registration under the same id replaces the first. The outputs are a local and a
    // fixture member, so the manager must not delete them.
    bare.RegisterOutput(1, &other);
    bare.SetCurrentOutput(1);
    EXPECT_EQ(bare.GetCurrentOutput(), &other);
    // Without a decoder the reports have no texts.
    EXPECT_EQ(bare.GetReport(2)->GetKey(), L"");
}

// The parameters a report takes, in its order, and their texts in the header table.
TEST_F(ReportManagerTest, ParametersFollowTheReportAndPersist) {
    BuildF1();
    // The kinds are the numbers FindParam takes: 0 columns, 1 projects, 2 resources, 3 date
    // period, 4 time interval, 5 task level. Report 15 with {3, 4, 1} thus shows period, interval,
    // projects in that order.
    const struct {
        int number;
        std::vector<int> kinds;
    } cases[] = {
        {1, {0, 1, 2, 3}}, {2, {1, 0}},     {3, {3, 1, 0}},  {11, {1, 2, 0, 3}}, {12, {3, 4, 5, 1}},
        {13, {1}},         {14, {3, 4, 1}}, {15, {3, 4, 1}}, {16, {3, 0}},
    };
    for (const auto& c : cases) {
        IKTRParamManager* params = manager.GetReport(c.number)->GetParamManager();
        std::vector<int> kinds;
        for (int i = 0; i < params->GetCount(); ++i) {
            kinds.push_back(params->GetParam(i)->GetKind());
        }
        EXPECT_EQ(kinds, c.kinds) << c.number;
    }
    IKTReport* report = manager.GetReport(15);
    EXPECT_TRUE(Param<IKTRParamProjects>(report, 1)->IsDivideOffered());
    EXPECT_FALSE(Param<IKTRParamProjects>(manager.GetReport(2), 1)->IsDivideOffered());
    // Report 2 takes kinds 1 and 0, so asking for 5 gives null instead of some other parameter.
    EXPECT_EQ(Param<IKTRParamProjects>(manager.GetReport(2), 5), nullptr);

    auto* interval = Param<IKTRParamTimeInterval>(report, 4);
    interval->SetInterval(2);
    EXPECT_EQ(interval->GetValueText(), L"Months");
    // An interval without a name is kept as it is and merely has an empty text; the end of this
    // test reads the 6 back.
    interval->SetInterval(6);
    EXPECT_EQ(interval->GetValueText(), L"");
    auto* level = Param<IKTRParamLevelTasks>(manager.GetReport(12), 5);
    level->SetLevel(4);
    EXPECT_EQ(level->GetValueText(), L"All tasks");

    // A deleted project is left out of the value text without a stray separator.
    auto* projects = Param<IKTRParamProjects>(report, 1);
    kernel->BeginUpdate();
    IKTProject* gone = kernel->GetProjectManager()->CreateProject();
    IKTProject* kept = kernel->GetProjectManager()->CreateProject();
    kept->SetName(L"Kept");
    kernel->EndUpdate();
    // Projects are held by id, not by pointer, so the parameter can outlive a project. The
    // repeated id of the second project is ignored, which leaves a count of 2.
    projects->Add(gone->GetId());
    projects->Add(kept->GetId());
    projects->Add(kept->GetId());
    EXPECT_EQ(projects->GetCount(), 2);
    EXPECT_EQ(projects->IndexOf(12345), -1);
    kernel->BeginUpdate();
    kernel->GetProjectManager()->DeleteProject(gone);
    kernel->EndUpdate();
    EXPECT_EQ(projects->GetValueText(), L"Kept");

    // Columns: hiding one drops it from the text; "#" is not sortable.
    auto* columns = Param<IKTRParamColums>(manager.GetReport(2), 0);
    EXPECT_EQ(columns->GetVisibleCount(), columns->GetColumnCount());
    EXPECT_FALSE(columns->GetColumn(0)->IsSortable());
    // Index 9 is the last of ten columns, so nine names remain in the text.
    columns->GetColumn(9)->SetVisible(false);
    EXPECT_EQ(columns->GetValueText(),
              L"#; Name; Duration; Start; Finish; Complete; Deadline; Cost; Basecost");

    // The same objects answer the next time, values kept.
    EXPECT_EQ(Param<IKTRParamTimeInterval>(manager.GetReport(15), 4), interval);
    EXPECT_EQ(interval->GetInterval(), 6);
}

// Two runs of unchanged data give the same file: the tree is rebuilt, not appended to.
TEST_F(ReportManagerTest, RunningTwiceGivesTheSameFile) {
    BuildF1();
    IKTReport* report = manager.GetReport(2);
    SelectEverything(report);
    const std::string first = RunReport(report);
    EXPECT_EQ(RunReport(report), first);
    // One recorded process start for each run.
    EXPECT_EQ(runs.size(), 2u);
}

// A reports folder that cannot be made: the run answers false, the desktop is not asked, and
// a report written before stays as it was.
TEST_F(ReportManagerTest, RunThatCannotWriteFailsAndOpensNothing) {
    BuildF1();
    IKTReport* report = manager.GetReport(2);
    SelectEverything(report);
    std::filesystem::create_directories(folder);
    const std::filesystem::path blocker = folder / "file";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // run. No folder can be made below a regular file, whatever the user's rights.
    std::ofstream(blocker) << "a regular file";
    output.SetFolder((blocker / "reports").wstring());
    EXPECT_EQ(report->Run({}), IKTReport::RunResult::kNotWritten);
    EXPECT_TRUE(runs.empty());

    output.SetFolder(folder.wstring());
    const std::string good = RunReport(report);
    // Without write permission on the folder no entry can be created, replaced or removed in it,
    // while the old report can still be read.
    chmod(folder.c_str(), 0500);
    // Changes what the report would contain. With unchanged data a rewritten file would equal the
    // old one, and the comparison below would prove nothing.
    phase->SetName(L"Renamed");
    const IKTReport::RunResult rewritten = report->Run({});
    // Given back before the checks, so that the fixture can empty this folder at the next start.
    chmod(folder.c_str(), 0700);
    // Root is not held back by the folder's mode, so the outcome is checked for other users.
    if (getuid() != 0) {
        EXPECT_EQ(rewritten, IKTReport::RunResult::kNotWritten);
        EXPECT_EQ(ReadFile(std::filesystem::path(output.GetPath())), good);
    }
    CKTReportManager noOutput;
    noOutput.SetKernel(kernel);
    EXPECT_EQ(noOutput.GetReport(2)->Run({}), IKTReport::RunResult::kNotWritten);
}

// Needs no plan: the buckets come from the period and interval parameters alone.
TEST_F(ReportManagerTest, BucketsFollowTheInterval) {
    auto* report = dynamic_cast<CKTReportBaseTime*>(manager.GetReport(15));
    auto* period = Param<IKTRParamDatePeriod>(report, 3);
    auto* interval = Param<IKTRParamTimeInterval>(report, 4);
    const auto labels = [&]() {
        // GetPeriods answers the result of the last computation, so it has to be repeated after a
        // parameter changes.
        report->ComputePeriods();
        std::vector<std::string> texts;
        for (const ReportPeriod& p : report->GetPeriods()) {
            texts.push_back(Narrow(p.label));
        }
        return texts;
    };
    // Intervals are 0 days, 1 weeks, 2 months. The first and last buckets are cut to the period:
    // March 15 to May 10 by months starts with 3/15 - 3/31, not 3/1, and ends on 5/10.
    const struct {
        double start;
        double finish;
        int interval;
        std::vector<std::string> labels;
    } cases[] = {
        {Day(2007, 3, 15),
         Day(2007, 5, 10),
         2,
         {"3/15/2007 - 3/31/2007", "4/1/2007 - 4/30/2007", "5/1/2007 - 5/10/2007"}},
        {Day(2007, 3, 15), Day(2007, 3, 15), 0, {"3/15/2007"}},
        {Day(2007, 3, 15, 10), Day(2007, 3, 16), 0, {"3/15/2007", "3/16/2007"}},
        // Weeks start on Sunday.
        {Day(2007, 3, 15),
         Day(2007, 3, 27),
         1,
         {"3/15/2007 - 3/17/2007", "3/18/2007 - 3/24/2007", "3/25/2007 - 3/27/2007"}},
        {Day(2007, 3, 5), Day(2007, 3, 9), 1, {"3/5/2007 - 3/9/2007"}},
        // A begin after the end gives no buckets.
        {Day(2007, 3, 9), Day(2007, 3, 5), 0, {}},
    };
    for (const auto& c : cases) {
        // The ends are set one by one and may cross for a moment: the third case moves the start
        // to 10:00 on 3/15 while the finish is still midnight of that day. The setters must accept
        // this.
        period->SetStart(c.start);
        period->SetFinish(c.finish);
        interval->SetInterval(c.interval);
        EXPECT_EQ(labels(), c.labels) << Narrow(period->GetValueText());
    }
    period->SetStart(Day(2007, 3, 15, 10));
    period->SetFinish(Day(2007, 3, 16));
    interval->SetInterval(0);
    report->ComputePeriods();
    // The first bucket keeps the hour of the period's start; the next one begins at midnight. The
    // finish day has its own bucket even though the period ends at its first moment.
    EXPECT_EQ(report->GetPeriods()[0].start, Day(2007, 3, 15, 10));
    EXPECT_EQ(report->GetPeriods()[1].start, Day(2007, 3, 16));
}

} // namespace

namespace {

// The diagnostic report names what no longer resolves and says how the columns are sorted.
TEST_F(ReportManagerTest, DiagnosticReportListsTheParameterValues) {
    BuildF1();
    IKTReport* report = manager.GetReport(1);
    SelectEverything(report);
    kernel->BeginUpdate();
    IKTProject* gone = kernel->GetProjectManager()->CreateProject();
    kernel->EndUpdate();
    // Added after P and then deleted, so its id stays in the parameter without a project. The
    // report must write its NULL line right after P.
    Param<IKTRParamProjects>(report, 1)->Add(gone->GetId());
    kernel->BeginUpdate();
    kernel->GetProjectManager()->DeleteProject(gone);
    kernel->EndUpdate();
    auto* columns = Param<IKTRParamColums>(report, 0);
    std::string bytes = RunReport(report);
    EXPECT_NE(bytes.find("\tUnsorted<br>\r\n\tDescent: -<br>"), std::string::npos);
    EXPECT_NE(bytes.find("\tP<br>\r\n\tpPrj == NULL!!!<br>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\tMonday, March 5, 2007<br>"), std::string::npos);
    // Column indexes count from 0 and the printed names from 1: sorting by 2 prints Column3, and
    // hiding 1 puts the "-" before Column2.
    columns->SetSortColumn(2);
    columns->SetSortDescending(true);
    columns->GetColumn(1)->SetVisible(false);
    bytes = RunReport(report);
    EXPECT_NE(bytes.find("\t- Column2<br>\r\n\tX Column3<br>\r\n\tX Column4<br>\r\n"
                         "\tSorted by: Column3<br>\r\n\tDescent: X<br>"),
              std::string::npos);
}

} // namespace

TEST(Utf16OrderTest, NamesCompareByUtf16CodeUnits) {
    const struct {
        std::wstring a;
        std::wstring b;
        // Expected sign. A prefix comes first, and case is not folded: "a" (0x61) follows "B"
        // (0x42). U+10000 becomes D800 DC00 and so follows D7FF.
        int order;
    } cases[] = {
        {L"Build", L"Design", -1},
        {L"Design", L"Design", 0},
        {L"Des", L"Design", -1},
        {L"a", L"B", 1},
        // U+1F600 is D83D DE00 in UTF-16, before U+FFFD although its code point is larger.
        {L"\U0001F600", L"\uFFFD", -1},
        {L"\uD7FF", L"\U00010000", -1},
    };
    for (const auto& c : cases) {
        const int order = reports::CompareUtf16(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since its sign is what counts. The next check swaps
        // the arguments, which must turn the order round.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << Narrow(c.a) << " / " << Narrow(c.b);
        EXPECT_EQ(reports::CompareUtf16(c.b, c.a) < 0, c.order > 0);
    }
}
