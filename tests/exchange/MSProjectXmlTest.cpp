// MS Project XML export and import, checked against files read independently: an XPath
// oracle over the same file, xmllint and an outside stylesheet.

#include "app/KTDocumentCore.h"
#include "app/KTDocumentProperty.h"
#include "app/KTExportChoice.h"
#include "app/KTFormatManager.h"
#include "app/KTMessageSink.h"
#include "exchange/MSProjectXmlArch.h"
#include "exchange/MSProjectXmlConverter.h"
#include "framework/ProgressInterface.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/Paths.h"
#include "platform/base/ProcessClock.h"

#include "tests/exchange/PlanItems.h"
#include "tests/exchange/XmlTestTools.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using exchangetest::CommandRun;
using exchangetest::Oracle;
using exchangetest::RunCommand;
using exchangetest::Tasks;

// The folder's name holds the process id and the test's name, so tests that run side by side do
// not share files. An existing folder is accepted, so a repeated call within a test gives the same
// one.
fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() /
                         ("pellmark_mspdi_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    return dir;
}

std::wstring Wide(const fs::path& path) {
    return platform::WidePath(path.string());
}

// Other characters than ASCII become '?', so different letters can turn into the same text. It
// serves for trace messages and for lines compared between two workspaces; where a name must match
// the file exactly, the tests compare wide strings or use Utf8.
std::string Narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) {
        result += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return result;
}

// Written in binary and with the string's own length, so line ends stay as given and zero bytes
// inside the text, as in the "png" case, reach the file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The root's task stands for the project itself; inserting children into it makes the project's
// top-level tasks.
IKTTask* Root(IKTProject* project) {
    return project->GetTreeItemManager()->GetRoot()->GetObject();
}

// The iterator is taken by value, so counting does not move the caller's.
template <class T> int Count(IteratorT<T> iterator) {
    int count = 0;
    for (; !iterator.IsDone(); iterator.Next()) {
        ++count;
    }
    return count;
}

// New and imported projects come last in the manager's list, so this finds the one just made. It
// answers null for a workspace without projects, which callers check where an import might have
// left none.
IKTProject* LastProject(CKTKernel* kernel) {
    IKTProject* last = nullptr;
    for (IteratorT<IKTProject*> projects = kernel->GetProjectManager()->GetProjects();
         !projects.IsDone(); projects.Next()) {
        last = projects.GetCurrent();
    }
    return last;
}

// Two projects: a phase with a task and a milestone joined by a finish-to-start link with
// half a day of lag, a worker at 80 a day with a note and costs at the start, a material, an
// exception day and a note.
void BuildPlan(CKTDocumentCore& document) {
    CKTKernel* kernel = document.GetKernel();
    // This makes the first project, the one LastProject then finds. Without it there would be no
    // project to name.
    document.OnNewDocument();
    IKTProject* first = LastProject(kernel);
    first->SetName(L"Build");
    IKTTask* phase = Root(first)->InsertChild(0);
    phase->SetName(L"Phase");
    IKTTask* work = phase->InsertChild(0);
    work->SetName(L"Walls");
    work->SetStartDate(46083.0); // a Monday
    // Sixteen working hours, two days of eight; the file has to say 57,600 seconds of work and not
    // two full days.
    work->SetDuration(16.0 / 24.0, kduDay);
    // The note holds characters that markup must escape and one outside ASCII, so a fault in
    // escaping or encoding shows in the tests that read it back.
    work->SetNote(L"<&>'\u00e9");
    IKTTask* done = phase->InsertChild(1);
    done->SetName(L"Done");
    done->SetMilestone(true);
    // Half a day is 720 minutes, which the file writes as 7200 tenths of a minute.
    kernel->GetLinkManager()->AddLink(work, done, FinishToStart, 0.5, kduDay);
    IKTProject* second = kernel->GetProjectManager()->CreateProject();
    second->SetName(L"Second");
    IKTTask* other = Root(second)->InsertChild(0);
    other->SetName(L"Other");
    other->SetStartDate(46083.0);
    other->SetDuration(8.0 / 24.0, kduDay);
    IKTResource* worker = kernel->GetResourceManager()->CreateResource(true);
    worker->SetName(L"Worker");
    worker->SetType(krtWorker);
    // At eight hours a day, 80 a day is the 10 an hour that the export test expects.
    worker->SetStdRate(80.0);
    worker->SetStdRateUnit(kduDay);
    worker->SetNote(L"Brings\r\nhis own <tools>");
    worker->SetCostAccrual(kcaStart);
    IKTResource* material = kernel->GetResourceManager()->CreateResource(true);
    material->SetName(L"Sand");
    material->SetType(krtMaterial);
    // The third argument depends on the resource: a percentage of the worker's time here, a number
    // of units for the material on the next line. The round trip test expects 100 and 3 back.
    kernel->GetAssignmentManager()->Assign(worker, work, 100.0);
    kernel->GetAssignmentManager()->Assign(material, work, 3.0);
    // Day 46090 is Monday 9 March 2026, so the exception falls on a weekday, one week after the
    // tasks start.
    kernel->GetCalendarManager()->GetDefaultCalendar()->SetExceptedDay(46090.0, true);
}

// The whole workspace as the kernel stream writes it.
std::vector<std::uint8_t> KernelBytes(CKTKernel& kernel) {
    // Two equal results mean that nothing the stream holds has changed, which covers far more than
    // counts of tasks or links. The failed imports are checked this way; calendars and the
    // currency symbol are compared separately there.
    CKTKernelMemoryStream stream;
    kernel.GetObjectManager()->WriteAll(stream);
    return stream.GetBytes();
}

// The published MSPDI schema's sequence of children for each element the export writes
// children into, in the schema's order; "*" marks those the schema requires. Only the children
// the export may write are listed: any other child is a fault too.
const std::map<std::string, std::vector<std::string>> kSchemaSequences = {
    {"Project",
     {"*SaveVersion",
      "Name",
      "Title",
      "Company",
      "Author",
      "StartDate",
      "FinishDate",
      "CurrencyDigits",
      "CurrencySymbol",
      "*CurrencyCode",
      "CurrencySymbolPosition",
      "CalendarUID",
      "MinutesPerDay",
      "MinutesPerWeek",
      "DaysPerMonth",
      "WeekStartDay",
      "CurrentDate",
      "Calendars",
      "Tasks",
      "Resources",
      "Assignments"}},
    {"Calendars", {"*Calendar"}},
    {"Calendar", {"*UID", "Name", "IsBaseCalendar", "BaseCalendarUID", "WeekDays"}},
    {"WeekDays", {"WeekDay"}},
    {"WeekDay", {"*DayType", "DayWorking", "TimePeriod", "WorkingTimes"}},
    {"TimePeriod", {"FromDate", "ToDate"}},
    {"WorkingTimes", {"WorkingTime"}},
    {"WorkingTime", {"FromTime", "ToTime"}},
    {"Tasks", {"Task"}},
    {"Task",
     {"*UID",
      "ID",
      "Name",
      "Type",
      "OutlineNumber",
      "OutlineLevel",
      "Start",
      "Finish",
      "Duration",
      "DurationFormat",
      "Work",
      "Milestone",
      "EarlyStart",
      "EarlyFinish",
      "LateStart",
      "LateFinish",
      "FixedCostAccrual",
      "PercentComplete",
      "ConstraintType",
      "CalendarUID",
      "ConstraintDate",
      "Deadline",
      "Notes",
      "PredecessorLink",
      "Baseline"}},
    {"PredecessorLink", {"PredecessorUID", "Type", "CrossProject", "LinkLag", "LagFormat"}},
    {"Baseline", {"Number", "Cost"}},
    {"Resources", {"Resource"}},
    {"Resource",
     {"*UID", "ID", "Name", "Type", "EmailAddress", "MaxUnits", "AccrueAt", "StandardRate",
      "StandardRateFormat", "OvertimeRate", "OvertimeRateFormat", "CalendarUID", "Notes"}},
    {"Assignments", {"Assignment"}},
    {"Assignment",
     {"*UID", "TaskUID", "ResourceUID", "PercentWorkComplete", "ActualStart", "Start", "Stop",
      "Resume", "Units", "Work", "TimephasedData"}},
    {"TimephasedData", {"Type", "*UID", "Start", "Finish", "Unit", "Value"}},
};

// Checks a node's children and then goes down into each of them. Elements without an entry in the
// table are not checked themselves, but their children are still visited. The faults are a set, so
// the same mistake in many tasks is listed once.
void CollectSchemaFaults(xmlNodePtr node, std::set<std::string>& faults) {
    const std::string name = reinterpret_cast<const char*>(node->name);
    const auto sequence = kSchemaSequences.find(name);
    // The furthest place in the sequence reached so far. A child may repeat or skip ahead but not
    // go back: in a Task, a UID (place 0) after a Name (place 2) is reported as out of order.
    std::size_t at = 0;
    std::set<std::string> present;
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string childName = reinterpret_cast<const char*>(child->name);
        present.insert(childName);
        if (sequence != kSchemaSequences.end()) {
            const auto& order = sequence->second;
            // Required names carry a leading "*" in the table, so both spellings have to be tried.
            const auto place = std::find_if(order.begin(), order.end(), [&](const std::string& e) {
                return e == childName || e == "*" + childName;
            });
            const auto index = static_cast<std::size_t>(place - order.begin());
            if (place == order.end()) {
                faults.insert(name + " has " + childName);
            } else if (index < at) {
                faults.insert(name + ": " + childName + " out of order");
            }
            at = std::max(at, index);
        }
        CollectSchemaFaults(child, faults);
    }
    if (sequence != kSchemaSequences.end()) {
        // Missing elements can be known only after all the children have been seen, hence the
        // second pass over the sequence.
        for (const std::string& element : sequence->second) {
            if (element[0] == '*' && present.count(element.substr(1)) == 0) {
                faults.insert(name + " lacks " + element.substr(1));
            }
        }
    }
}

// What a file breaks of the schema's sequences and required elements.
std::set<std::string> SchemaFaults(const fs::path& file) {
    std::set<std::string> faults;
    // The flag keeps the parser from fetching anything over the network while it reads.
    xmlDocPtr doc = xmlReadFile(file.string().c_str(), nullptr, XML_PARSE_NONET);
    if (doc == nullptr) {
        // A file that cannot be parsed has to give a fault of its own; an empty set would count as
        // a file without faults.
        return {"not XML"};
    }
    CollectSchemaFaults(xmlDocGetRootElement(doc), faults);
    xmlFreeDoc(doc);
    return faults;
}

class MSProjectXml : public ::testing::Test {
protected:
    void SetUp() override {
        // The fields are year, month, weekday, day, hour: Monday 2 March 2026 at 09:00. The export
        // writes the current date into the file, so the golden file and the check of CurrentDate
        // need a fixed day.
        platform::ProcessClock::Instance().UseVirtual(SYSTEMTIME{2026, 3, 1, 2, 9, 0, 0, 0});
        m_dir = TempDir();
    }
    // The clock is one object for the whole process, so it has to go back to real time or later
    // tests would run on the fixed date.
    void TearDown() override { platform::ProcessClock::Instance().UseReal(); }

    fs::path m_dir;
};

// The file is read twice by means that share nothing with the converter: first directly through
// XPath, then after a stylesheet has turned it into another program's format. The second shows
// that the numbers mean to others what they mean here.
TEST_F(MSProjectXml, ExportIsValidAndReadByAnOutsideStylesheet) {
    CKTDocumentCore document;
    BuildPlan(document);
    const fs::path file = m_dir / "plan.xml";
    MSProjectXmlConverter converter;
    // A null project stands for all projects of the workspace. Each then has a row of its own with
    // its tasks below it, which is why Build is 1, Walls is 1.1.1 and Second is 2.
    ASSERT_TRUE(
        converter.Export(Wide(file), document.GetKernel(), nullptr, document.GetFormatManager()));
    // The converter writes its log beside the file under the extension .xlog; an export that
    // worked leaves none.
    EXPECT_FALSE(fs::exists(m_dir / "plan.xlog"));
    EXPECT_EQ(RunCommand("xmllint --noout " + file.string(), m_dir).status, 0);
    EXPECT_EQ(SchemaFaults(file), std::set<std::string>{});

    const Oracle xml(file);
    ASSERT_TRUE(xml.Valid());
    EXPECT_EQ(xml.String("/p:Project/p:Name"), "plan.xml") << "the file's name, without folders";
    // The clock stands at 09:00, but the current date is written without its time, as midnight.
    EXPECT_EQ(xml.String("/p:Project/p:CurrentDate"), "2026-03-02T00:00:00");
    EXPECT_EQ(xml.Strings("//p:Task/p:Name"),
              (std::vector<std::string>{"Build", "Phase", "Walls", "Done", "Second", "Other"}));
    EXPECT_EQ(xml.Strings("//p:Task/p:OutlineNumber"),
              (std::vector<std::string>{"1", "1.1", "1.1.1", "1.1.2", "2", "2.1"}));
    EXPECT_EQ(xml.String("//p:Task[p:Name='Walls']/p:Notes"), "<&>'\xC3\xA9");
    EXPECT_EQ(xml.String("//p:Task[p:Name='Phase']/p:Type"), "1");
    EXPECT_EQ(xml.Number("count(//p:Task[p:Name='Phase']/p:ConstraintDate)"), 0);
    // A milestone has a duration of zero, written out in full and not left away.
    EXPECT_EQ(xml.String("//p:Task[p:Name='Done']/p:Duration"), "PT0H0M0S");
    EXPECT_EQ(xml.Number("count(//p:Task[p:Name='Walls']/p:DurationFormat)"), 1);
    EXPECT_EQ(xml.String("//p:Task[p:Name='Done']/p:PredecessorLink/p:LinkLag"), "7200");
    EXPECT_EQ(xml.String("//p:Task[p:Name='Done']/p:PredecessorLink/p:Type"), "1");
    EXPECT_EQ(xml.String("//p:Resource[p:Name='Worker']/p:StandardRate"), "10");
    EXPECT_EQ(xml.String("//p:Resource[p:Name='Worker']/p:StandardRateFormat"), "3");
    const std::string doneUid = xml.String("//p:Task[p:Name='Done']/p:UID");
    // Done is a milestone without a resource and gets no assignment at all.
    EXPECT_EQ(xml.Number("count(//p:Assignment[p:TaskUID='" + doneUid + "'])"), 0);
    const std::string otherUid = xml.String("//p:Task[p:Name='Other']/p:UID");
    // Other is an ordinary task without a resource. It gets an assignment to the resource UID
    // -65535 with one unit, so the task's work still has a place in the file.
    EXPECT_EQ(xml.String("//p:Assignment[p:TaskUID='" + otherUid + "']/p:ResourceUID"), "-65535");
    EXPECT_EQ(xml.String("//p:Assignment[p:TaskUID='" + otherUid + "']/p:Units"), "1");
    // The set drops duplicates, so equal sizes mean that no two assignments share a UID; the
    // placeholder assignments are included.
    const auto uids = xml.Strings("//p:Assignment/p:UID");
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    // A WeekDay with DayType 0 is an exception day, and BuildPlan set exactly one.
    EXPECT_EQ(xml.Number("count(//p:Calendar[1]/p:WeekDays/p:WeekDay[p:DayType=0])"), 1);

    // This needs xsltproc and the planner stylesheet at this path on the machine; without them the
    // status is not 0 and the test fails.
    const CommandRun planner = RunCommand(
        "xsltproc /usr/share/planner/stylesheets/msp2planner.xsl " + file.string(), m_dir);
    EXPECT_EQ(planner.status, 0);
    // The stylesheet can complain and still finish with status 0, so its error output has to be
    // empty as well.
    EXPECT_EQ(planner.err, "");
    WriteText(m_dir / "planner.xml", planner.out);
    const Oracle read(m_dir / "planner.xml");
    ASSERT_TRUE(read.Valid());
    // The rows of the two projects, Build and Second, do not come out as tasks, so the tasks
    // directly below them stand at the top level. Phase still holds its two children.
    EXPECT_EQ(read.Strings("//task/@name"),
              (std::vector<std::string>{"Phase", "Walls", "Done", "Other"}));
    EXPECT_EQ(read.String("//task[@name='Walls']/parent::task/@name"), "Phase");
    EXPECT_EQ(read.String("//task[@name='Done']/parent::task/@name"), "Phase");
    EXPECT_EQ(read.Number("count(//task[@name='Other']/parent::task)"), 0);
    // Durations and lags in seconds: days × 86400.
    EXPECT_EQ(read.String("//task[@name='Walls']/@duration"), "57600");
    EXPECT_EQ(read.String("//task[@name='Other']/@duration"), "28800");
    EXPECT_EQ(read.String("//task[@name='Done']/@type"), "milestone");
    const std::string walls = read.String("//task[@name='Walls']/@id");
    EXPECT_EQ(read.String("//task[@name='Done']//predecessor/@predecessor-id"), walls);
    EXPECT_EQ(read.String("//task[@name='Done']//predecessor/@type"), "FS");
    // The 7200 tenths of a minute in the file are read as 43,200 seconds, half of a 24-hour day,
    // which agrees with the lag of 0.5 in BuildPlan.
    EXPECT_EQ(read.String("//task[@name='Done']//predecessor/@lag"), "43200");
    const std::string worker = read.String("//resource[@name='Worker']/@id");
    const std::string sand = read.String("//resource[@name='Sand']/@id");
    EXPECT_EQ(read.String("//allocation[@task-id='" + walls + "' and @resource-id='" + worker +
                          "']/@units"),
              "100");
    // The reader takes units as a share of one, so the three units of sand become 300 percent, as
    // the worker's full use becomes 100.
    EXPECT_EQ(read.String("//allocation[@task-id='" + walls + "' and @resource-id='" + sand +
                          "']/@units"),
              "300");
}

// The whole file, byte for byte: its Name is the file's name, whichever folder it lies in.
TEST_F(MSProjectXml, ExportMatchesTheGoldenFile) {
    CKTDocumentCore document;
    BuildPlan(document);
    // The folder's name has a dot in it, so a search for the file's name or extension that does
    // not stop at the last separator would go wrong here.
    const fs::path file = m_dir / "Plans.2027" / "plan.xml";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(MSProjectXmlConverter().Export(Wide(file), document.GetKernel(), nullptr,
                                               document.GetFormatManager()));
    std::stringstream written;
    // Both files are read in binary, so a difference in line ends alone counts as a difference.
    written << std::ifstream(file, std::ios::binary).rdbuf();
    const std::string text = written.str();
    std::stringstream golden;
    golden << std::ifstream(fs::path(PELLMARK_EXCHANGE_GOLDEN) / "two-projects.xml",
                            std::ios::binary)
                  .rdbuf();
    EXPECT_EQ(text, golden.str());
    // On a mismatch the text just written is stored under the golden file's name in the output
    // folder, where it can be compared with the expected one or taken over after an intended
    // change.
    if (text != golden.str()) {
        std::ofstream(fs::path(PELLMARK_EXCHANGE_GOLDEN_OUT) / "two-projects.xml", std::ios::binary)
            << text;
    }
}

// A material's rate is its price per unit: written as MS Project writes a material's price
// (the material rate format, no conversion to an hourly rate) and read back as the same price,
// which the plan's cost keeps. A worker's rate still goes by the hour.
TEST_F(MSProjectXml, AMaterialKeepsItsPricePerUnit) {
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTKernel* kernel = document.GetKernel();
    IKTTask* pour = Root(LastProject(kernel))->InsertChild(0);
    pour->SetName(L"Pour");
    pour->SetDuration(8.0 / 24, kduDay);
    IKTResource* cement = kernel->GetResourceManager()->CreateResource(true);
    cement->SetName(L"Cement");
    cement->SetType(krtMaterial);
    cement->SetStdRate(400.0);
    cement->SetStdRateUnit(kduDay);
    // Three units at 400 each are the cost of 1200 checked below. The rate's unit is set to days
    // on purpose: for a material it must not lead to a division.
    kernel->GetAssignmentManager()->Assign(cement, pour, 3.0);
    const double cost = pour->GetCost();
    ASSERT_NEAR(cost, 1200.0, 1e-9);
    const fs::path file = m_dir / "cement.xml";
    ASSERT_TRUE(
        MSProjectXmlConverter().Export(Wide(file), kernel, nullptr, document.GetFormatManager()));
    const Oracle xml(file);
    EXPECT_EQ(xml.String("//p:Resource[p:Name='Cement']/p:Type"), "0");
    // A worker's 400 a day would be written as 50 an hour; the material's price stays 400, and
    // format 8 marks it as a price per unit.
    EXPECT_EQ(xml.String("//p:Resource[p:Name='Cement']/p:StandardRate"), "400");
    EXPECT_EQ(xml.String("//p:Resource[p:Name='Cement']/p:StandardRateFormat"), "8");
    EXPECT_EQ(xml.String("//p:Resource[p:Name='Cement']/p:OvertimeRateFormat"), "2");

    CKTDocumentCore again;
    ASSERT_TRUE(MSProjectXmlConverter().Import(Wide(file), again.GetKernel(),
                                               again.GetFormatManager(), nullptr));
    // The workspace has one resource, so the iterator's first element is the cement.
    IKTResource* read = again.GetKernel()->GetResourceManager()->GetResources().GetCurrent();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetType(), krtMaterial);
    EXPECT_EQ(read->GetStdRate(), 400.0);
    EXPECT_NEAR(Tasks(LastProject(again.GetKernel())).front()->GetCost(), cost, 1e-9);
}

// The currency's ISO 4217 code, which the format's readers require: the symbol's own code, a
// well-known symbol's, or "XXX" (no currency); the locale's code when its currency has the
// workspace's symbol, or as the last resort.
TEST_F(MSProjectXml, ExportNamesTheCurrencyByItsCode) {
    // Each call exports a new workspace with the symbol and answers the code found in the file.
    // The same file is overwritten by each call, which works because it is read before the next
    // one. Its check is an EXPECT, so a failure cannot leave the test while the environment is
    // changed further down.
    const auto codeFor = [this](const std::wstring& symbol) {
        CKTDocumentCore document;
        document.OnNewDocument();
        document.GetFormatManager()->SetCurrencySymbol(symbol);
        const fs::path file = m_dir / "currency.xml";
        EXPECT_TRUE(MSProjectXmlConverter().Export(Wide(file), document.GetKernel(), nullptr,
                                                   document.GetFormatManager()));
        return Oracle(file).String("/p:Project/p:CurrencyCode");
    };
    const struct {
        std::wstring symbol;
        // These codes come from the symbol alone. Blanks around a code are ignored, a symbol that
        // is itself a code is taken as it is, and the currency sign and the empty symbol give XXX.
        // The expectations for "$" and for XXX hold as long as the locale of the run names no
        // other currency.
        const char* code;
    } withoutLocale[] = {{L"$", "USD"},   {L"\u20ac", "EUR"}, {L"\u00a3", "GBP"}, {L" CHF ", "CHF"},
                         {L"EUR", "EUR"}, {L"\u00a4", "XXX"}, {L"", "XXX"}};
    for (const auto& c : withoutLocale) {
        EXPECT_EQ(codeFor(c.symbol), c.code) << Narrow(c.symbol);
    }
    // A locale of Canadian dollars, built for the test where the system can build one.
    const fs::path locales = m_dir / "locales";
    fs::create_directories(locales);
    // The locale is built into the test's own folder, so the test does not depend on which locales
    // are installed. Where localedef is missing or fails, the rest is skipped, but the cases above
    // have already been checked.
    if (RunCommand("localedef -i en_CA -f UTF-8 '" + (locales / "en_CA.UTF-8").string() + "'",
                   m_dir)
            .status != 0) {
        GTEST_SKIP() << "no locale could be built";
    }
    // LC_ALL overrides LC_MONETARY, so it has to be out of the way while the test sets the latter.
    // Its value is copied into a string because the pointer from getenv need not stay valid once
    // the environment changes.
    const char* all = std::getenv("LC_ALL");
    const std::string keptAll = all != nullptr ? all : "";
    ::unsetenv("LC_ALL");
    ::setenv("LOCPATH", locales.c_str(), 1);
    ::setenv("LC_MONETARY", "en_CA.UTF-8", 1);
    // The three exports run while the Canadian locale is set, and their results are compared after
    // the environment is back, so a failed check cannot carry the locale into other tests.
    const std::string dollar = codeFor(L"$");
    const std::string euro = codeFor(L"\u20ac");
    const std::string unknown = codeFor(L"\u00a4");
    ::unsetenv("LC_MONETARY");
    ::unsetenv("LOCPATH");
    // LC_ALL is put back only if it was set; an empty value is not the same as none.
    if (all != nullptr) {
        ::setenv("LC_ALL", keptAll.c_str(), 1);
    }
    // The locale's currency also uses "$", so its code wins over the USD expected without it. The
    // euro sign has a code of its own and is not affected, and the currency sign, which has none,
    // now gets the locale's code instead of XXX.
    EXPECT_EQ(dollar, "CAD");
    EXPECT_EQ(euro, "EUR");
    EXPECT_EQ(unknown, "CAD");
}

// k/24 of a day is not exact in binary; split without rounding, 8 hours came out as 7:59:59.
TEST_F(MSProjectXml, ExportWritesWholeHoursForWholeHourDurations) {
    CKTDocumentCore document;
    document.OnNewDocument();
    IKTProject* project = LastProject(document.GetKernel());
    IKTTask* root = Root(project);
    std::vector<std::string> expected;
    // The 400 tasks cover each length from 1 to 100 hours four times, each time with another
    // start. The starts have odd fractions, because a duration worked out as the difference of two
    // dates would pick up their rounding as well.
    for (int i = 0; i < 400; ++i) {
        const int k = i % 100 + 1;
        IKTTask* task = root->InsertChild(i);
        task->SetName(L"T" + std::to_wstring(i));
        task->SetStartDate(40000.0 + i * 3.7 + (i % 7) / 24.0);
        task->SetDuration(k / 24.0, kduHour);
        expected.push_back("PT" + std::to_string(k) + "H0M0S");
    }
    const fs::path file = m_dir / "hours.xml";
    // A single project is exported here, not the whole workspace, so its tasks stand at outline
    // level 1, and the path below selects them by that level.
    ASSERT_TRUE(MSProjectXmlConverter().Export(Wide(file), document.GetKernel(), project,
                                               document.GetFormatManager()));
    EXPECT_EQ(RunCommand("xmllint --noout " + file.string(), m_dir).status, 0);
    const Oracle xml(file);
    EXPECT_EQ(xml.Strings("//p:Task[p:OutlineLevel=1]/p:Duration"), expected);
}

TEST_F(MSProjectXml, RoundTripIntoAnEmptyWorkspaceKeepsThePlan) {
    CKTDocumentCore source;
    BuildPlan(source);
    IKTProject* project = LastProject(source.GetKernel());
    IKTCalendarMS* calendar = source.GetKernel()->GetCalendarManager()->GetDefaultCalendar();
    // Monday's hours are changed to 9 to 13 and 14 to 18, so finding them in the target shows that
    // they came from the file and not from a new workspace's calendar.
    calendar->ClearShifts(1);
    calendar->AddShift(1, 9.0 / 24, 13.0 / 24);
    calendar->AddShift(1, 14.0 / 24, 18.0 / 24);
    IKTProject* first = nullptr;
    for (IteratorT<IKTProject*> p = source.GetKernel()->GetProjectManager()->GetProjects();
         !p.IsDone(); p.Next()) {
        // Keeps the first project and ignores the later ones. It is the one with the link and the
        // assignments, and only this one is exported.
        first = first == nullptr ? p.GetCurrent() : first;
    }
    (void)project;
    const fs::path file = m_dir / "round.xml";
    ASSERT_TRUE(MSProjectXmlConverter().Export(Wide(file), source.GetKernel(), first,
                                               source.GetFormatManager()));

    CKTDocumentCore target;
    MSProjectXmlConverter converter;
    ASSERT_TRUE(
        converter.Import(Wide(file), target.GetKernel(), target.GetFormatManager(), nullptr));
    IKTProject* imported = LastProject(target.GetKernel());
    ASSERT_NE(imported, nullptr);
    // Both lists are in outline order, so the tasks can be compared by position; the sizes are
    // asserted first because the loop indexes both.
    const auto before = Tasks(first);
    const auto after = Tasks(imported);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(Narrow(before[i]->GetName()));
        EXPECT_EQ(after[i]->GetName(), before[i]->GetName());
        EXPECT_EQ(after[i]->GetTreeItem()->GetLevel(), before[i]->GetTreeItem()->GetLevel());
        EXPECT_EQ(after[i]->IsMilestone(), before[i]->IsMilestone());
        EXPECT_EQ(after[i]->GetNote(), before[i]->GetNote());
        // Durations and units are compared for ordinary tasks and milestones, not for phases,
        // which span their children. The tolerance of a millionth of a day is under a tenth of a
        // second, finer than the whole seconds the file can hold.
        if (!before[i]->IsPhase()) {
            EXPECT_NEAR(after[i]->GetDesignDuration(), before[i]->GetDesignDuration(), 1e-6);
            EXPECT_EQ(after[i]->GetDurationUnit(), before[i]->GetDurationUnit());
        }
    }
    EXPECT_EQ(Count(target.GetKernel()->GetLinkManager()->GetLinks()), 1);
    IKTLink* link = target.GetKernel()->GetLinkManager()->GetLinks().GetCurrent();
    EXPECT_NEAR(link->GetLag(), 0.5, 1e-9);
    EXPECT_EQ(link->GetType(), FinishToStart);
    // Two assignments, the worker and the sand on Walls. A third would mean that an assignment
    // without a real resource was read as one.
    EXPECT_EQ(Count(target.GetKernel()->GetAssignmentManager()->GetAssignments()), 2);
    for (IteratorT<IKTAssignment*> a = target.GetKernel()->GetAssignmentManager()->GetAssignments();
         !a.IsDone(); a.Next()) {
        const bool worker = a.GetCurrent()->GetResource()->GetType() == krtWorker;
        // The same field is a percentage for the worker and a number of units for the material,
        // and each must come back on its own scale.
        EXPECT_NEAR(a.GetCurrent()->GetUse(), worker ? 100.0 : 3.0, 1e-9);
    }
    EXPECT_NEAR(imported->GetStartDate(), first->GetStartDate(), 1e-9);
    std::vector<IKTResource*> resources;
    for (IteratorT<IKTResource*> r = source.GetKernel()->GetResourceManager()->GetResources();
         !r.IsDone(); r.Next()) {
        resources.push_back(r.GetCurrent());
    }
    int index = 0;
    for (IteratorT<IKTResource*> r = target.GetKernel()->GetResourceManager()->GetResources();
         !r.IsDone(); r.Next(), ++index) {
        // Stops before the lookup below if the target has more resources than the source; the
        // check after the loop catches the opposite case.
        ASSERT_LT(index, static_cast<int>(resources.size()));
        const IKTResource* was = resources[static_cast<std::size_t>(index)];
        SCOPED_TRACE(Narrow(was->GetName()));
        EXPECT_EQ(r.GetCurrent()->GetName(), was->GetName());
        EXPECT_NEAR(r.GetCurrent()->GetStdRate(), was->GetStdRate(), 1e-9);
        EXPECT_EQ(r.GetCurrent()->GetCostAccrual(), was->GetCostAccrual());
        EXPECT_EQ(r.GetCurrent()->GetNote(), was->GetNote());
    }
    EXPECT_EQ(index, static_cast<int>(resources.size()));
    IKTCalendarMS* read = target.GetKernel()->GetCalendarManager()->GetDefaultCalendar();
    ASSERT_EQ(read->GetShiftCount(1), 2);
    EXPECT_NEAR(read->GetShift(1, 0).from, 9.0 / 24, 1e-9);
    EXPECT_NEAR(read->GetShift(1, 1).to, 18.0 / 24, 1e-9);
    EXPECT_TRUE(read->IsExceptedDay(46090.0));
}

// Encodes each wide character as one code point in one to four bytes. For U+00E9 the first byte is
// 0xC0 | 3 and the second 0x80 | 0x29, which gives C3 A9. The four-byte branch needs a wchar_t
// that holds a whole code point; surrogate pairs are not joined.
std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        const auto c = static_cast<unsigned long>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The oracle's own reading of the format's values.
double FileDuration(const std::string& text) {
    // All three numbers must be there, as in PT16H30M0S, which gives 16/24 + 30/1440 = 0.6875.
    // Text of another form, or an element the file lacks, counts as 0. It is a reading separate
    // from the converter's, so a mistake there is not repeated here.
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    return std::sscanf(text.c_str(), "PT%dH%dM%dS", &hours, &minutes, &seconds) == 3
               ? hours / 24.0 + minutes / 1440.0 + seconds / 86400.0
               : 0.0;
}

double FileDate(const std::string& text) {
    // The struct is used as a mere holder for six numbers: the year is the full year and the month
    // counts from 1, unlike what the C library's own functions expect. It must not be passed to
    // them.
    std::tm parts{};
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6) {
        return 0.0;
    }
    // Days since 1899-12-30 by the civil calendar.
    const int y = parts.tm_year - (parts.tm_mon <= 2 ? 1 : 0);
    // The year is taken to begin in March, which puts the leap day at its end. For 2 March 2026,
    // era is 5, yoe 26, doy 1 and doe 9497; 5 * 146097 + 9497 - 719468 gives 20514 days since
    // 1970.
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int m = parts.tm_mon;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + parts.tm_mday - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = era * 146097L + doe - 719468L; // since 1970-01-01
    // 25569 is 1 January 1970 counted from 1899-12-30, so the 20514 of that example becomes 46083,
    // the day the other tests use for 2 March 2026.
    return days + 25569.0 + parts.tm_hour / 24.0 + parts.tm_min / 1440.0 + parts.tm_sec / 86400.0;
}

// Each unit has two numbers here, 32 apart, such as 5 and 37 for hours. Any other number, and an
// empty text, which atoi reads as 0, means days.
EKTDurationUnit FileUnit(const std::string& format) {
    const int f = std::atoi(format.c_str());
    return f == 3 || f == 35    ? kduMinute
           : f == 5 || f == 37  ? kduHour
           : f == 9 || f == 41  ? kduWeek
           : f == 11 || f == 43 ? kduMonth
                                : kduDay;
}

// A link without a Type counts as finish to start, the same as type 1, and so does an unknown
// number.
EKTLinkType FileLinkType(const std::string& type) {
    const int t = type.empty() ? 1 : std::atoi(type.c_str());
    return t == 0 ? FinishToFinish : t == 2 ? StartToFinish : t == 3 ? StartToStart : FinishToStart;
}

// For each file the expected values are read through XPath and compared with the kernel's objects.
// Tasks and resources are matched by position; links and assignments are then matched through the
// UIDs, which the maps turn into those positions or objects.
TEST_F(MSProjectXml, EveryFixtureImportsAsItsFileSays) {
    int files = 0;
    // What the files hold in all, so the comparisons cannot pass by comparing nothing.
    int allTasks = 0;
    int allLinks = 0;
    int allAssignments = 0;
    int manualStarts = 0;
    for (const auto& entry : fs::directory_iterator(PELLMARK_MSPDI_FIXTURES)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const Oracle xml(entry.path());
        ASSERT_TRUE(xml.Valid());
        CKTDocumentCore document;
        CKTKernel* kernel = document.GetKernel();
        MSProjectXmlConverter converter;
        ASSERT_TRUE(
            converter.Import(Wide(entry.path()), kernel, document.GetFormatManager(), nullptr));
        // The log would lie beside the fixture itself, so a log left in the fixtures' folder also
        // makes this fail.
        EXPECT_FALSE(fs::exists(fs::path(entry.path()).replace_extension(".xlog")));
        IKTProject* project = LastProject(kernel);
        ASSERT_NE(project, nullptr);

        // Tasks: file order is outline order, so the n-th written task is the n-th imported.
        const std::string each = "/p:Project/p:Tasks/p:Task[p:UID!=0 and not(p:IsNull=1)]";
        const int count = static_cast<int>(xml.Number("count(" + each + ")"));
        const std::vector<IKTTask*> tasks = Tasks(project);
        // This has to stop the test, since the loops below index the imported tasks by their
        // position in the file.
        ASSERT_EQ(static_cast<int>(tasks.size()), count);
        std::map<std::string, int> byUid;
        std::map<std::string, int> byNumber;
        for (int i = 0; i < count; ++i) {
            // The second bracket counts from 1 among the tasks that pass the filter, not among all
            // tasks, so it runs in step with the list of imported tasks.
            const std::string at = each + "[" + std::to_string(i + 1) + "]/p:";
            byUid[xml.String(at + "UID")] = i;
            byNumber[xml.String(at + "OutlineNumber")] = i;
        }
        for (int i = 0; i < count; ++i) {
            const std::string at = each + "[" + std::to_string(i + 1) + "]/p:";
            IKTTask* task = tasks[static_cast<std::size_t>(i)];
            SCOPED_TRACE(xml.String(at + "OutlineNumber"));
            const std::string name = xml.String(at + "Name");
            // An empty Name element and a missing one are different cases: the first gives an
            // empty name, the second the name "Task".
            EXPECT_EQ(Utf8(task->GetName()),
                      xml.Number("count(" + at + "Name)") > 0 ? name : "Task");
            const std::string number = xml.String(at + "OutlineNumber");
            // The parent is found by cutting off the last part of the number: for 1.2.3 it is the
            // task numbered 1.2. A number without a dot is a top-level task, marked as -1.
            const std::size_t dot = number.rfind('.');
            const int parent = dot == std::string::npos ? -1 : byNumber[number.substr(0, dot)];
            IKTTreeItem* parentItem = task->GetTreeItem()->GetParent();
            const auto found = std::find(tasks.begin(), tasks.end(), parentItem->GetObject());
            // The parent item of a top-level task belongs to the project's root, which is not in
            // the list, so the search ends at its end and gives -1 as well.
            EXPECT_EQ(found == tasks.end() ? -1 : static_cast<int>(found - tasks.begin()), parent);
            // Duration, unit and milestone flag are compared for tasks without children; the dates
            // and length of a summary task come from what lies below it.
            if (task->GetChildCount() == 0) {
                EXPECT_NEAR(task->GetDuration(), FileDuration(xml.String(at + "Duration")), 1e-6);
                EXPECT_EQ(task->GetDurationUnit(), FileUnit(xml.String(at + "DurationFormat")));
                EXPECT_EQ(task->IsMilestone(), xml.String(at + "Milestone") == "1");
            }
            EXPECT_NEAR(task->GetComplete(), xml.Number(at + "PercentComplete") / 100.0, 1e-9);
            // For manual tasks the file's Start must be taken as it is. Other tasks are scheduled
            // from constraints and links, so their Start in the file is no measure.
            if (xml.String(at + "Manual") == "1" && task->GetChildCount() == 0) {
                ++manualStarts;
                EXPECT_NEAR(task->GetStartDate(), FileDate(xml.String(at + "Start")), 1e-6);
            }
        }

        // Links between imported tasks, with their types.
        int links = 0;
        for (int i = 0; i < count; ++i) {
            const std::string at = each + "[" + std::to_string(i + 1) + "]/p:PredecessorLink";
            const int n = static_cast<int>(xml.Number("count(" + at + ")"));
            for (int k = 1; k <= n; ++k) {
                const std::string link = at + "[" + std::to_string(k) + "]/p:";
                const auto from = byUid.find(xml.String(link + "PredecessorUID"));
                // A predecessor that was not imported, such as the summary task with UID 0, cannot
                // have a link. Skipping it here and comparing the total below requires the import
                // to have left such links out.
                if (from == byUid.end()) {
                    continue;
                }
                ++links;
                EXPECT_NE(kernel->GetLinkManager()->FindLink(
                              tasks[static_cast<std::size_t>(from->second)],
                              tasks[static_cast<std::size_t>(i)],
                              FileLinkType(xml.String(link + "Type"))),
                          nullptr)
                    << link;
            }
        }
        // FindLink shows that each expected link exists; the equal count shows that there are no
        // others.
        EXPECT_EQ(Count(kernel->GetLinkManager()->GetLinks()), links);
        allTasks += count;
        allLinks += links;

        // Resources in order, with their kinds.
        const std::string resource =
            "/p:Project/p:Resources/p:Resource[p:UID!=0 and not(p:IsNull=1)]";
        std::vector<std::string> names;
        std::vector<EKTResourceType> types;
        for (IteratorT<IKTResource*> r = kernel->GetResourceManager()->GetResources(); !r.IsDone();
             r.Next()) {
            names.push_back(Utf8(r.GetCurrent()->GetName()));
            types.push_back(r.GetCurrent()->GetType());
        }
        ASSERT_EQ(static_cast<double>(names.size()), xml.Number("count(" + resource + ")"));
        std::map<std::string, IKTResource*> resources;
        int index = 0;
        for (IteratorT<IKTResource*> r = kernel->GetResourceManager()->GetResources(); !r.IsDone();
             r.Next(), ++index) {
            const std::string at = resource + "[" + std::to_string(index + 1) + "]/p:";
            EXPECT_EQ(names[static_cast<std::size_t>(index)], xml.String(at + "Name"));
            // Type 0 is a material, and any other value or none at all is a worker.
            EXPECT_EQ(types[static_cast<std::size_t>(index)],
                      xml.String(at + "Type") == "0" ? krtMaterial : krtWorker);
            resources[xml.String(at + "UID")] = r.GetCurrent();
        }

        // Assignments of an imported resource to an imported task.
        int assignments = 0;
        const int written =
            static_cast<int>(xml.Number("count(/p:Project/p:Assignments/p:Assignment)"));
        for (int k = 1; k <= written; ++k) {
            const std::string at =
                "/p:Project/p:Assignments/p:Assignment[" + std::to_string(k) + "]/p:";
            const auto task = byUid.find(xml.String(at + "TaskUID"));
            const auto worker = resources.find(xml.String(at + "ResourceUID"));
            // Assignments whose task or resource was not imported are passed over, for example
            // those with a placeholder resource UID. The count after the loop makes sure that the
            // import passed them over too.
            if (task == byUid.end() || worker == resources.end()) {
                continue;
            }
            ++assignments;
            bool assigned = false;
            for (IteratorT<IKTAssignment*> a = kernel->GetAssignmentManager()->GetAssignmentsByTask(
                     tasks[static_cast<std::size_t>(task->second)]);
                 !a.IsDone(); a.Next()) {
                // A task may have several assignments, so all of them are looked through for the
                // one with this resource.
                assigned = assigned || a.GetCurrent()->GetResource() == worker->second;
            }
            EXPECT_TRUE(assigned) << at;
        }
        EXPECT_EQ(Count(kernel->GetAssignmentManager()->GetAssignments()), assignments);
        allAssignments += assignments;

        // The base calendar's weekdays.
        IKTCalendarMS* calendar = kernel->GetCalendarManager()->GetDefaultCalendar();
        const std::string base = "/p:Project/p:Calendars/p:Calendar[p:IsBaseCalendar=1][1]";
        // The file counts the days from 1 for Sunday, the kernel from 0. Days the file does not
        // mention are not compared, as the calendar keeps what it had for them.
        for (int day = 1; day <= 7; ++day) {
            const std::string at =
                base + "/p:WeekDays/p:WeekDay[p:DayType=" + std::to_string(day) + "]/p:DayWorking";
            if (xml.Number("count(" + at + ")") > 0) {
                EXPECT_EQ(calendar->IsWorkingDay(day - 1), xml.String(at) == "1") << day;
            }
        }
    }
    // The exact number catches a wrong or half-filled fixtures folder. When a fixture is added, it
    // has to change here and in the round trip test.
    EXPECT_EQ(files, 18);
    EXPECT_GT(allTasks, 400);
    EXPECT_GT(allLinks, 10);
    EXPECT_GT(allAssignments, 10);
    EXPECT_GT(manualStarts, 10);
}

TEST_F(MSProjectXml, BadInputChangesNothingAndIsLogged) {
    const std::string ns = "http://schemas.microsoft.com/project";
    std::string deep = "<?xml version='1.0'?><Project xmlns='" + ns + "'><Tasks>";
    // Each task lies one level below the one before, which makes an outline 100,000 levels deep
    // although the XML itself stays flat. A recursive walk over such a tree could run out of
    // stack, so the import has to refuse it.
    for (int level = 1; level <= 100000; ++level) {
        deep += "<Task><UID>" + std::to_string(level) + "</UID><OutlineLevel>" +
                std::to_string(level) + "</OutlineLevel></Task>";
    }
    deep += "</Tasks></Project>";
    std::string truncated;
    {
        // The first half of a good export: everything up to the cut is correct, so the reader
        // meets the error only after it has already read much of the plan.
        CKTDocumentCore source;
        BuildPlan(source);
        const fs::path whole = m_dir / "whole.xml";
        ASSERT_TRUE(MSProjectXmlConverter().Export(Wide(whole), source.GetKernel(), nullptr,
                                                   source.GetFormatManager()));
        std::stringstream text;
        text << std::ifstream(whole).rdbuf();
        truncated = text.str().substr(0, text.str().size() / 2);
    }
    // "laughs" is short in the file but h stands for 100,000,000 characters, ten times more with
    // each of the seven steps from a. "nested" has the right element, but not as the root. "png"
    // gives its length of 16 because the bytes contain zeros at which the string would otherwise
    // end. "exception" asks for one exception day per date from the year 100 to 9999, about 3.6
    // million.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"malformed", "<Project xmlns='" + ns + "'><Tasks></Project>"},
        {"truncated", truncated},
        {"laughs", "<?xml version='1.0'?><!DOCTYPE Project [<!ENTITY a 'aaaaaaaaaa'>"
                   "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c "
                   "'&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
                   "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f "
                   "'&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
                   "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'>]><Project xmlns='" +
                       ns + "'><Title>&h;</Title></Project>"},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>"},
        {"namespace", "<Project xmlns='urn:other'><Title>x</Title></Project>"},
        {"nested", "<svg><Project xmlns='" + ns + "'><Title>x</Title></Project></svg>"},
        {"empty", ""},
        {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"deep", deep},
        {"exception", "<Project xmlns='" + ns +
                          "'><Calendars><Calendar><UID>1</UID><IsBaseCalendar>1</IsBaseCalendar>"
                          "<WeekDays><WeekDay><DayType>0</DayType><DayWorking>0</DayWorking>"
                          "<TimePeriod><FromDate>0100-01-01T00:00:00</FromDate><ToDate>9999-12-"
                          "31T23:59:00</ToDate></TimePeriod></WeekDay></WeekDays></Calendar>"
                          "</Calendars></Project>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_dir / (std::string(c.name) + ".xml");
        WriteText(file, c.text);
        CKTDocumentCore document;
        // A filled workspace makes the test meaningful: there is a plan that a failed import could
        // damage.
        BuildPlan(document);
        CKTKernel* kernel = document.GetKernel();
        CKTFormatManager* format = document.GetFormatManager();
        // The symbol differs from the "$" a new document has, so both a value taken from the file
        // and a reset to the default would be noticed.
        format->SetCurrencySymbol(L"EUR");
        const int projects = kernel->GetProjectManager()->GetCount();
        const auto bytesBefore = KernelBytes(*kernel);
        const int calendarsBefore = Count(kernel->GetCalendarManager()->GetCalendars());
        const auto started = std::chrono::steady_clock::now();
        MSProjectXmlConverter converter;
        EXPECT_FALSE(converter.Import(Wide(file), kernel, format, nullptr));
        // The limit is generous for a slow machine but far too short for expanding the entities in
        // full or for work that grows with the square of the input.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        EXPECT_NE(converter.GetErrorCode(), 0);
        EXPECT_EQ(kernel->GetProjectManager()->GetCount(), projects);
        // The whole workspace is compared byte for byte, so the import may not change anything
        // before it knows that the input is good, or it must undo it completely.
        EXPECT_EQ(KernelBytes(*kernel), bytesBefore);
        EXPECT_EQ(Count(kernel->GetCalendarManager()->GetCalendars()), calendarsBefore);
        // Day 40000 lies in 2009, inside the range of the "exception" case, and was not excepted
        // before. It would be marked if part of that range had been applied before the refusal.
        EXPECT_FALSE(kernel->GetCalendarManager()->GetDefaultCalendar()->IsExceptedDay(40000.0));
        EXPECT_EQ(format->GetCurrencySymbol(), L"EUR");
        std::stringstream log;
        log << std::ifstream(m_dir / (std::string(c.name) + ".xlog")).rdbuf();
        // Searching from position 0 backwards can match only at the start, so the log has to begin
        // with "Error". A missing log gives an empty text and fails too.
        EXPECT_EQ(log.str().rfind("Error", 0), 0u) << log.str();
    }
}

TEST_F(MSProjectXml, HarmlessOddInputImports) {
    const std::string ns = "http://schemas.microsoft.com/project";
    // The text that must not turn up in a task's name: the "entity" case points an external entity
    // at this file.
    WriteText(m_dir / "secret.txt", "SECRET");
    std::string nested = "<Project xmlns='" + ns + "'><Tasks><Task><Name>T</Name><X>";
    // The 200 unknown levels are few enough for the parser to accept. The Name after them still
    // lies inside X, so a reader that loses count of the depth would take "wrong" for the task's
    // name.
    for (int i = 0; i < 200; ++i) {
        nested += "<Y>";
    }
    for (int i = 0; i < 200; ++i) {
        nested += "</Y>";
    }
    nested += "<Name>wrong</Name></X></Task></Tasks></Project>";
    std::string deepUnknown = "<Project xmlns='" + ns + "'><Tasks><Task><X>";
    // These elements are not closed. The parser has to give up because of the depth, long before
    // it could reach the end and find the closing tags missing.
    for (int i = 0; i < 100000; ++i) {
        deepUnknown += "<Y>";
    }
    deepUnknown += "</X></Task></Tasks></Project>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"entity", "<?xml version='1.0'?><!DOCTYPE Project [<!ENTITY s SYSTEM 'file://" +
                       (m_dir / "secret.txt").string() + "'>]><Project xmlns='" + ns +
                       "'><Tasks><Task><Name>a&s;b</Name></Task></Tasks></Project>"},
        {"unknown", nested},
        // Deeper than the parser nests: refused by the parser, quickly and without harm.
        {"deepunknown", deepUnknown},
        {"months", "<Project xmlns='" + ns +
                       "'><DaysPerMonth>2147483647</DaysPerMonth>"
                       "<MinutesPerDay>0</MinutesPerDay><Tasks><Task><Name>T</Name></Task></Tasks>"
                       "</Project>"},
        // A project that names nothing of itself is still the file's project.
        {"nothing", "<Project xmlns='" + ns + "'/>"},
        {"text", "<Project xmlns='" + ns + "'>4Tasks></Project>"},
        {"no tasks", "<Project xmlns='" + ns +
                         "'><Tasks></Tasks><CurrencyDigits>2</CurrencyDigits>"
                         "</Project>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_dir / (std::string(c.name) + ".xml");
        WriteText(file, c.text);
        CKTDocumentCore document;
        MSProjectXmlConverter converter;
        const bool imported = converter.Import(Wide(file), document.GetKernel(),
                                               document.GetFormatManager(), nullptr);
        // Whether the "entity" and "deepunknown" cases import is left open; these checks apply
        // whenever an import succeeds. The workspace was empty, so the count of one means that
        // just the file's project was added.
        if (imported) {
            // What was accepted is a project that exports.
            ASSERT_EQ(document.GetKernel()->GetProjectManager()->GetCount(), 1);
            for (IKTTask* task : Tasks(LastProject(document.GetKernel()))) {
                EXPECT_EQ(Narrow(task->GetName()).find("SECRET"), std::string::npos);
                EXPECT_NE(task->GetName(), L"wrong");
            }
            // Accepted input must not lead to a project the program cannot write again. That
            // includes the cases without tasks and the one with extreme values for the settings.
            EXPECT_TRUE(converter.Export(Wide(m_dir / "exported.xml"), document.GetKernel(),
                                         nullptr, document.GetFormatManager()));
        }
        // All the other cases have to import; without this check a refusal would pass unnoticed,
        // since the block above would be skipped.
        if (std::string(c.name) != "entity" && std::string(c.name) != "deepunknown") {
            EXPECT_TRUE(imported);
        }
    }
    // Settings belong to a document's own kernel. The 2147483647 days a month of the "months" case
    // must not show up in a document made afterwards.
    CKTDocumentCore fresh;
    EXPECT_EQ(fresh.GetKernel()->GetKernelProperty()->GetDaysPerMonth(), 20.0);
}

TEST(MSProjectXmlLibrary, MissingEntryPointFailsTheImportWithCode4) {
    const fs::path file = fs::temp_directory_path() / "pellmark_fake_lib.xml";
    // The smallest project that imports, as the "nothing" case shows, so the failure below can
    // come from the library alone.
    WriteText(file, "<Project xmlns='http://schemas.microsoft.com/project'/>");
    CKTDocumentCore document;
    const std::string folder = PELLMARK_FAKE_LIBXML2_DIR;
    // The folder given to the constructor is where the converter looks for the XML library. The
    // one there lacks a function the converter needs, and the import must report that with a code
    // of its own and not go on with part of the library.
    MSProjectXmlConverter converter(std::wstring(folder.begin(), folder.end()));
    EXPECT_FALSE(
        converter.Import(Wide(file), document.GetKernel(), document.GetFormatManager(), nullptr));
    EXPECT_EQ(converter.GetErrorCode(), 4);
}

} // namespace

namespace {

// Stands in for the message box and keeps the texts in order, so a test can check both what was
// said and that nothing else was.
class CKeptMessages : public IKTMessageSink {
public:
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    std::vector<std::wstring> messages;
};

// Goes through the document's own open and save, with the converter registered for the extension
// "xml", and so covers what the direct tests leave out: the messages, the imported flag and the
// plan kept after a failed open.
TEST_F(MSProjectXml, DocumentOpensAndSavesXmlThroughTheConverter) {
    CKTDocumentCore document;
    CKeptMessages sink;
    document.SetMessageSink(&sink);
    MSProjectXmlConverter converter;
    document.SetConverter(L"xml", &converter);
    const fs::path fixture = fs::path(PELLMARK_MSPDI_FIXTURES) / "task-links-project2016-mspdi.xml";
    ASSERT_TRUE(document.OnOpenDocument(Wide(fixture)));
    // The document remembers that its content came from another format.
    EXPECT_TRUE(document.IsImported());
    EXPECT_EQ(document.GetKernel()->GetProjectManager()->GetCount(), 1);
    const int tasks = static_cast<int>(Tasks(LastProject(document.GetKernel())).size());

    WriteText(m_dir / "bad.xml", "<Project xmlns='urn:other'/>");
    EXPECT_FALSE(document.OnOpenDocument(Wide(m_dir / "bad.xml")));
    // The whole list is compared, so this also shows that the successful open before it gave no
    // message.
    EXPECT_EQ(sink.messages, std::vector<std::wstring>{L"Error while try reading file"});
    // The plan opened before is still there, as the file was refused before anything was replaced.
    EXPECT_EQ(static_cast<int>(Tasks(LastProject(document.GetKernel())).size()), tasks);

    const fs::path saved = m_dir / "saved.xml";
    // The answer is false although the file is written: the next lines parse it and open it with
    // all its tasks. The return value therefore does not tell whether an XML file was saved.
    EXPECT_FALSE(document.OnSaveDocument(Wide(saved)));
    EXPECT_EQ(RunCommand("xmllint --noout " + saved.string(), m_dir).status, 0);
    CKTDocumentCore reopened;
    reopened.SetConverter(L"xml", &converter);
    ASSERT_TRUE(reopened.OnOpenDocument(Wide(saved)));
    EXPECT_EQ(static_cast<int>(Tasks(LastProject(reopened.GetKernel())).size()), tasks);
}

} // namespace

namespace {

TEST_F(MSProjectXml, FailedExportLeavesTheTargetAsItWas) {
    CKTDocumentCore document;
    BuildPlan(document);
    const fs::path target = m_dir / "kept.xml";
    WriteText(target, "OLD");
    // Takes away the right to write to the file while the folder stays writable, so an export that
    // replaced the target by a new file would also be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    MSProjectXmlConverter converter;
    EXPECT_FALSE(
        converter.Export(Wide(target), document.GetKernel(), nullptr, document.GetFormatManager()));
    std::stringstream kept;
    kept << std::ifstream(target).rdbuf();
    EXPECT_EQ(kept.str(), "OLD");
    // The target's folder does not exist. The export has to fail and must not create it.
    EXPECT_FALSE(converter.Export(Wide(m_dir / "missing" / "plan.xml"), document.GetKernel(),
                                  nullptr, document.GetFormatManager()));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    CKTDocumentCore empty;
    // A workspace without projects has nothing to write; the export answers false and leaves no
    // empty file behind.
    EXPECT_FALSE(converter.Export(Wide(m_dir / "none.xml"), empty.GetKernel(), nullptr,
                                  empty.GetFormatManager()));
    EXPECT_FALSE(fs::exists(m_dir / "none.xml"));
}

TEST(MSProjectXmlLibrary, FrontObjectBindsItsOwnLibrary) {
    CMSProjectXmlArch real;
    EXPECT_TRUE(real.LoadParserLibrary());
    // The second object loads after the first has succeeded in the same process. It must fail all
    // the same, so the functions found have to be kept for each object and not shared between
    // them.
    CMSProjectXmlArch fake;
    const std::string folder = PELLMARK_FAKE_LIBXML2_DIR;
    fake.SetLibraryFolder(std::wstring(folder.begin(), folder.end()));
    EXPECT_FALSE(fake.LoadParserLibrary());
}

} // namespace

namespace {

// A bar of 1000 that keeps every position it is moved to.
class CRecordingProgress : public CVNProgressInterface {
public:
    int StepIt() override { return m_position; }
    int GetPos() override { return m_position; }
    // Each call is recorded, even one that repeats the position, because the test counts calls as
    // well as positions.
    int SetPos(int position) override {
        positions.push_back(position);
        m_position = position;
        return position;
    }
    int GetRangeMax() override { return 1000; }

    std::vector<int> positions;

private:
    int m_position = 0;
};

TEST_F(MSProjectXml, ImportMovesTheProgressOnceAChunkToTheEnd) {
    const fs::path file =
        fs::path(PELLMARK_MSPDI_FIXTURES) / "task-durations-project2016-mspdi.xml";
    // The file's size less eight bytes, divided by 65,536 and rounded up: adding 65,535 before the
    // division does the rounding. For 200,008 bytes it is 265,535 / 65,536, which gives 4.
    const auto chunks = static_cast<int>((fs::file_size(file) - 8 + 65535) / 65536);
    CKTDocumentCore document;
    CRecordingProgress progress;
    ASSERT_TRUE(MSProjectXmlConverter().Import(Wide(file), document.GetKernel(),
                                               document.GetFormatManager(), &progress));
    ASSERT_FALSE(progress.positions.empty());
    // The bar must end exactly at its maximum and must not run backwards on the way. At least one
    // move for each chunk is asked for; more are allowed, for instance for the work after reading.
    EXPECT_EQ(progress.positions.back(), 1000);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_GE(static_cast<int>(progress.positions.size()), chunks);
}

} // namespace

namespace {

// A calendar's working time as text: each weekday's flag and shifts, then each exception day.
std::string WorkingTime(IKTCalendarMS* calendar) {
    // A resource without a calendar of its own is an ordinary case, so it gets a text that can be
    // compared and searched for.
    if (calendar == nullptr) {
        return "none";
    }
    std::ostringstream text;
    const auto shift = [&](WorkShift s) {
        // Minutes are rounded to whole numbers, so a shift that differs by a tiny fraction gives
        // the same text. A Monday from 9 to 13 and 14 to 18 reads "1W 540-780 840-1080;".
        text << ' ' << std::llround(s.from * 1440) << '-' << std::llround(s.to * 1440);
    };
    for (int day = 0; day < 7; ++day) {
        text << day << (calendar->IsWorkingDay(day) ? 'W' : '-');
        for (int i = 0; i < calendar->GetShiftCount(day); ++i) {
            shift(calendar->GetShift(day, i));
        }
        text << ';';
    }
    for (IteratorT<double> days = calendar->GetExceptedDays(); !days.IsDone(); days.Next()) {
        const double day = days.GetCurrent();
        // Exception days follow the week, named by their day number: "46085-;" is 4 March 2026
        // without work. The derived calendar test searches for exactly this form.
        text << static_cast<long>(day) << (calendar->IsExceptedDayWorking(day) ? 'W' : '-');
        for (int i = 0; i < calendar->GetExceptedDayShiftCount(day); ++i) {
            shift(calendar->GetExceptedDayShift(day, i));
        }
        text << ';';
    }
    return text.str();
}

// What an import took, in terms that do not depend on object ids: tasks in outline order,
// links and assignments by those positions, resources with their calendars, every calendar.
std::vector<std::string> Workspace(CKTKernel& kernel) {
    std::vector<std::string> lines;
    std::map<IKTTask*, std::size_t> taskAt;
    std::map<IKTResource*, std::size_t> resourceAt;
    for (IteratorT<IKTProject*> p = kernel.GetProjectManager()->GetProjects(); !p.IsDone();
         p.Next()) {
        for (IKTTask* task : Tasks(p.GetCurrent())) {
            // The size is read before the new entry is made, since C++17 evaluates the right side
            // of an assignment first. Positions therefore start at 0 and run on over all projects.
            taskAt[task] = taskAt.size();
            std::ostringstream line;
            // Durations and dates are rounded to whole seconds, the finest the file can hold.
            // Differences below that come from the arithmetic and must not make two plans unequal.
            line << "task " << Narrow(task->GetName()) << " level "
                 << task->GetTreeItem()->GetLevel() << " milestone " << task->IsMilestone()
                 << " unit " << task->GetDurationUnit() << " duration "
                 << std::llround(task->GetDesignDuration() * 86400) << " start "
                 << std::llround(task->GetDesignStartDate() * 86400) << " complete "
                 << std::llround(task->GetComplete() * 1000);
            lines.push_back(line.str());
        }
    }
    for (IteratorT<IKTLink*> l = kernel.GetLinkManager()->GetLinks(); !l.IsDone(); l.Next()) {
        IKTLink* link = l.GetCurrent();
        std::ostringstream line;
        // The tasks at both ends are given by position, which the loop above has filled in. Tasks
        // therefore have to be listed before links and assignments.
        line << "link " << taskAt[link->GetFrom()] << ' ' << taskAt[link->GetTo()] << " type "
             << link->GetType() << " lag " << std::llround(link->GetLag() * 86400);
        lines.push_back(line.str());
    }
    for (IteratorT<IKTResource*> r = kernel.GetResourceManager()->GetResources(); !r.IsDone();
         r.Next()) {
        IKTResource* resource = r.GetCurrent();
        resourceAt[resource] = resourceAt.size();
        // The calendar is written out as its working time and not by its name or number, so two
        // resources agree when their hours do.
        lines.push_back("resource " + Narrow(resource->GetName()) + " type " +
                        std::to_string(resource->GetType()) + " rate " +
                        std::to_string(std::llround(resource->GetStdRate() * 1000)) + " per " +
                        std::to_string(resource->GetStdRateUnit()) + " accrual " +
                        std::to_string(resource->GetCostAccrual()) + " note " +
                        Narrow(resource->GetNote()) + " calendar " +
                        WorkingTime(resource->GetCalendar()));
    }
    for (IteratorT<IKTAssignment*> a = kernel.GetAssignmentManager()->GetAssignments(); !a.IsDone();
         a.Next()) {
        std::ostringstream line;
        line << "assignment " << taskAt[a.GetCurrent()->GetTask()] << ' '
             << resourceAt[a.GetCurrent()->GetResource()] << " units "
             << std::llround(a.GetCurrent()->GetUse() * 1000);
        lines.push_back(line.str());
    }
    for (IteratorT<IKTCalendarMS*> c = kernel.GetCalendarManager()->GetCalendars(); !c.IsDone();
         c.Next()) {
        lines.push_back("calendar " + Narrow(c.GetCurrent()->GetName()) + ' ' +
                        WorkingTime(c.GetCurrent()));
    }
    return lines;
}

// For each element name, the pairs of child names one child came before the other in.
using SiblingOrder = std::map<std::string, std::set<std::pair<std::string, std::string>>>;

// Records for each kind of element which child names came before which. Only a name's first
// appearance counts, so the children A, B, A give the one pair A before B and not its reverse.
void CollectOrder(xmlNodePtr node, SiblingOrder& order) {
    std::vector<std::string> seen;
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string name = reinterpret_cast<const char*>(child->name);
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
            for (const std::string& before : seen) {
                order[reinterpret_cast<const char*>(node->name)].insert({before, name});
            }
            seen.push_back(name);
        }
        CollectOrder(child, order);
    }
}

SiblingOrder OrderOf(const fs::path& file) {
    SiblingOrder order;
    // A file that cannot be read gives an empty order, and an empty order has no faults. The tests
    // that use this also check the file by other means.
    if (xmlDocPtr doc = xmlReadFile(file.string().c_str(), nullptr, XML_PARSE_NONET)) {
        CollectOrder(xmlDocGetRootElement(doc), order);
        // The root has no parent, so its name is filed under "/".
        order["/"].insert({"", reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name)});
        xmlFreeDoc(doc);
    }
    return order;
}

// The pairs of the written file that MS Project's own files have the other way round.
std::vector<std::string> OrderFaults(const SiblingOrder& written, const SiblingOrder& model) {
    std::vector<std::string> faults;
    for (const auto& [parent, pairs] : written) {
        const auto known = model.find(parent);
        for (const auto& [first, second] : pairs) {
            // A pair is a fault when the model has it the other way round and nowhere in this
            // order. Pairs the model does not know pass, as do pairs it has both ways, since those
            // elements have no fixed order.
            if (known != model.end() && known->second.count({second, first}) != 0 &&
                known->second.count({first, second}) == 0) {
                faults.push_back(parent + ": " + first + " before " + second);
            }
        }
    }
    return faults;
}

// Joins the orders of all fixtures, because no single file has to contain every element.
SiblingOrder FixtureOrder() {
    SiblingOrder all;
    for (const auto& entry : fs::directory_iterator(PELLMARK_MSPDI_FIXTURES)) {
        if (entry.path().extension() == ".xml") {
            for (const auto& [parent, pairs] : OrderOf(entry.path())) {
                all[parent].insert(pairs.begin(), pairs.end());
            }
        }
    }
    return all;
}

// Each resource's calendar by the resource's name: whether it is a base calendar, and the
// name of the base it derives from; and every base calendar by its name.
std::set<std::string> CalendarBases(const Oracle& xml) {
    std::set<std::string> bases;
    // A missing calendar gives an empty text, so a base calendar without a base of its own comes
    // out as "derives from" with nothing after it.
    const auto named = [&](const std::string& uid, const std::string& field) {
        return xml.String("/p:Project/p:Calendars/p:Calendar[p:UID='" + uid + "']/p:" + field);
    };
    const std::string resources = "/p:Project/p:Resources/p:Resource[p:UID!=0]";
    const auto names = xml.Strings(resources + "/p:Name");
    const auto calendars = xml.Strings(resources + "/p:CalendarUID");
    // Names and calendars are two lists matched by position, which holds when each resource has
    // both elements.
    for (std::size_t i = 0; i < names.size() && i < calendars.size(); ++i) {
        // Goes from the resource's calendar to the UID of its base and from there to the base's
        // name. Names are compared because the export may give the calendars other UIDs than the
        // file had.
        const std::string base = named(calendars[i], "BaseCalendarUID");
        bases.insert("resource " + names[i] + " base " + named(calendars[i], "IsBaseCalendar") +
                     " derives from " + named(base, "Name"));
    }
    for (const std::string& name :
         xml.Strings("/p:Project/p:Calendars/p:Calendar[p:IsBaseCalendar=1]/p:Name")) {
        bases.insert("base calendar " + name);
    }
    return bases;
}

// Each resource of the file by its name, with what the export must carry as MS Project writes
// it: a material's rate (its price per unit, which a worker's hourly rate is not), accrual
// and notes. The workspace has no cost resources: those of the file are read as materials.
std::vector<std::string> ResourceValues(const Oracle& xml, const std::set<std::string>& costs) {
    std::vector<std::string> values;
    const std::string resources = "/p:Project/p:Resources/p:Resource[p:UID!=0]";
    const int count = static_cast<int>(xml.Number("count(" + resources + ")"));
    for (int i = 1; i <= count; ++i) {
        const std::string at = resources + "[" + std::to_string(i) + "]/p:";
        // The written file does not mark cost resources, so their names are handed in from the
        // original. Both files are then judged by the same list, and the price is left out for the
        // same resources.
        const bool material =
            xml.String(at + "Type") == "0" && costs.count(xml.String(at + "Name")) == 0;
        values.push_back(xml.String(at + "Name") + " accrues " + xml.String(at + "AccrueAt") +
                         " notes " + xml.String(at + "Notes") +
                         (material ? " price " + std::to_string(xml.Number(at + "StandardRate")) +
                                         " format " + xml.String(at + "StandardRateFormat")
                                   : ""));
    }
    return values;
}

// Import, export, import again, as the program opens and exports a file: the second import
// takes what the first took, each resource with its calendar, rate and notes, and the week
// start. The written file names only calendars it holds, gives tasks no calendar, derives each
// resource's calendar from the base the file derived it from, keeps the project's start and
// every resource's material price, accrual and notes as the file has them, and lists every
// element in the order of MS Project's own files and of the published schema. An independent
// reader of the format then takes the same working time, rates and dates from the export as
// from the file.
TEST_F(MSProjectXml, EveryFixtureSurvivesARoundTrip) {
    // Built once before the loop, as it reads all the fixtures.
    const SiblingOrder model = FixtureOrder();
    int files = 0;
    int resourceCalendars = 0;
    int materials = 0;
    int weekStarts = 0;
    std::string readerArguments;
    for (const auto& entry : fs::directory_iterator(PELLMARK_MSPDI_FIXTURES)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        MSProjectXmlConverter converter;
        CKTDocumentCore first;
        // These calls take the document itself and not its kernel and format manager, because the
        // week start compared below is kept in the document's properties.
        ASSERT_TRUE(converter.Import(Wide(entry.path()), first));
        const fs::path written = m_dir / entry.path().filename();
        ASSERT_TRUE(converter.Export(Wide(written), first, CKTExportChoice()));
        CKTDocumentCore second;
        ASSERT_TRUE(converter.Import(Wide(written), second));
        const auto before = Workspace(*first.GetKernel());
        // The first import is the measure here, not the file: what one import took must survive
        // writing and reading without change. How far it agrees with the file is checked further
        // down and in the fixture test above.
        EXPECT_EQ(Workspace(*second.GetKernel()), before);
        EXPECT_EQ(second.GetDocumentProperty()->GetProp()->weekStartDay,
                  first.GetDocumentProperty()->GetProp()->weekStartDay);
        resourceCalendars += static_cast<int>(
            std::count_if(before.begin(), before.end(), [](const std::string& line) {
                // Lines of resources that do not end in "calendar none", so resources with a
                // calendar of their own.
                return line.rfind("resource ", 0) == 0 && line.find("calendar none") == line.npos;
            }));

        const Oracle file(entry.path());
        const Oracle xml(written);
        const auto calendars = xml.Strings("/p:Project/p:Calendars/p:Calendar/p:UID");
        const std::set<std::string> known(calendars.begin(), calendars.end());
        for (const char* path : {"/p:Project/p:CalendarUID", "//p:Resource/p:CalendarUID"}) {
            for (const std::string& uid : xml.Strings(path)) {
                // Each calendar that the project or a resource refers to must be defined in the
                // same file.
                EXPECT_EQ(known.count(uid), 1u) << path << " names calendar " << uid;
            }
        }
        // The list of the tasks' calendars must be that of the original, in the same order. Tasks
        // that the import leaves out are taken from the original's side too.
        EXPECT_EQ(xml.Strings("//p:Task/p:CalendarUID"),
                  file.Strings("//p:Task[p:UID!=0 and not(p:IsNull=1)]/p:CalendarUID"));
        EXPECT_EQ(CalendarBases(xml), CalendarBases(file));
        const auto costs = file.Strings("//p:Resource[p:IsCostResource=1]/p:Name");
        const std::set<std::string> costResources(costs.begin(), costs.end());
        EXPECT_EQ(ResourceValues(xml, costResources), ResourceValues(file, costResources));
        EXPECT_EQ(xml.String("/p:Project/p:StartDate"), file.String("/p:Project/p:StartDate"));
        EXPECT_EQ(xml.String("/p:Project/p:WeekStartDay"),
                  file.String("/p:Project/p:WeekStartDay"));
        materials += static_cast<int>(
            file.Number("count(//p:Resource[p:Type=0 and not(p:IsCostResource=1)])"));
        weekStarts += file.String("/p:Project/p:WeekStartDay") != "0" ? 1 : 0;
        EXPECT_EQ(OrderFaults(OrderOf(written), model), std::vector<std::string>{});
        EXPECT_EQ(SchemaFaults(written), std::set<std::string>{});
        // The paths are collected in pairs, original then export, and quoted for the shell. The
        // reader then runs once for all files after the loop.
        readerArguments += " '" + entry.path().string() + "' '" + written.string() + "'";
    }
    // The totals guard against a loop that compares nothing: without fixtures, calendars,
    // materials or week starts, the comparisons above would agree trivially.
    EXPECT_EQ(files, 18);
    EXPECT_GT(resourceCalendars, 60) << "the fixtures' resources have calendars of their own";
    EXPECT_GE(materials, 5);
    EXPECT_GT(weekStarts, 10) << "most of the fixtures' weeks start on Monday";
    const CommandRun reader =
        RunCommand("python3 '" + std::string(PELLMARK_MSPDI_READER) + "'" + readerArguments, m_dir);
    EXPECT_EQ(reader.status, 0) << reader.out << reader.err;
}

// The elements MS Project's files do not show here (notes, deadlines, constraint dates, the
// empty project's dates) in the schema's order, and the file's own name alone.
TEST_F(MSProjectXml, ExportWritesTheElementsInMSProjectsOrder) {
    CKTDocumentCore document;
    BuildPlan(document);
    // The manager's first project is the one with the phase, the link and the assignments.
    IKTProject* first = document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    // Done, the link's successor, with every element the fixtures leave out.
    IKTTask* done = nullptr;
    for (IKTTask* task : Tasks(first)) {
        done = task->GetName() == L"Done" ? task : done;
    }
    ASSERT_NE(done, nullptr);
    // Together with the link BuildPlan makes, these calls give Done a deadline, a baseline cost
    // and notes, so each of the eight names listed below should appear in its element.
    done->SetHasDeadline(true);
    done->SetDeadline(46090.0);
    done->SetBaseCost(12.5);
    done->SetNote(L"last");
    const fs::path file = m_dir / "Plans.2027" / "order.xml";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(MSProjectXmlConverter().Export(Wide(file), document.GetKernel(), nullptr,
                                               document.GetFormatManager()));
    EXPECT_EQ(OrderFaults(OrderOf(file), FixtureOrder()), std::vector<std::string>{});
    const Oracle xml(file);
    EXPECT_EQ(xml.String("/p:Project/p:Name"), "order.xml");
    const std::vector<std::string> names = {"PercentComplete", "ConstraintType", "CalendarUID",
                                            "ConstraintDate",  "Deadline",       "Notes",
                                            "PredecessorLink", "Baseline"};
    std::vector<std::string> children;
    // The file is walked node by node here, because the test needs the sequence of one task's
    // children.
    xmlDocPtr doc = xmlReadFile(file.string().c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    for (xmlNodePtr tasks = xmlDocGetRootElement(doc)->children; tasks != nullptr;
         tasks = tasks->next) {
        if (tasks->type != XML_ELEMENT_NODE || xmlStrcmp(tasks->name, BAD_CAST "Tasks") != 0) {
            continue;
        }
        for (xmlNodePtr each = tasks->children; each != nullptr; each = each->next) {
            if (each->type != XML_ELEMENT_NODE) {
                continue;
            }
            std::vector<std::string> kids;
            bool isDone = false;
            for (xmlNodePtr kid = each->children; kid != nullptr; kid = kid->next) {
                if (kid->type != XML_ELEMENT_NODE) {
                    continue;
                }
                kids.emplace_back(reinterpret_cast<const char*>(kid->name));
                // The text is a copy made by the library and has to be given back with xmlFree,
                // which happens before the next child is read.
                xmlChar* text = xmlNodeGetContent(kid);
                isDone = isDone || (kids.back() == "Name" &&
                                    std::string(reinterpret_cast<char*>(text)) == "Done");
                xmlFree(text);
            }
            if (isDone) {
                // The children are kept only once the whole task has been read, as its Name comes
                // after other elements.
                children = kids;
            }
        }
    }
    xmlFreeDoc(doc);
    std::vector<std::string> tail;
    // Reduces the children to the names in question, so the comparison finds a missing one, a
    // repeated one and a wrong order, while elements such as UID or Start play no part.
    for (const std::string& child : children) {
        if (std::find(names.begin(), names.end(), child) != names.end()) {
            tail.push_back(child);
        }
    }
    EXPECT_EQ(tail, names) << "the last elements of Done";

    // A project without tasks starts when the project does, whatever today is.
    CKTDocumentCore empty;
    empty.OnNewDocument();
    IKTProject* project = LastProject(empty.GetKernel());
    // Day 46100 is 19 March 2026, while the test's clock stands at 2 March. A date taken from
    // today would therefore differ from the one expected.
    project->SetStartDate(46100.0 + 8.0 / 24);
    const fs::path none = m_dir / "empty.xml";
    ASSERT_TRUE(MSProjectXmlConverter().Export(Wide(none), empty.GetKernel(), nullptr,
                                               empty.GetFormatManager()));
    const Oracle emptyXml(none);
    EXPECT_EQ(emptyXml.String("/p:Project/p:StartDate"), "2026-03-19T08:00:00");
    EXPECT_EQ(emptyXml.String("/p:Project/p:FinishDate"), "2026-03-19T08:00:00");
}

// A calendar derived from a base starts from the base's weekdays and exception days and then
// applies its own, whichever comes first in the file; a base the file lacks, or a loop of
// bases, leaves the calendar with its own days.
TEST_F(MSProjectXml, DerivedCalendarsStartFromTheirBase) {
    // Without times the WorkingTimes element is left out altogether, which is how a day off, or a
    // day with its flag alone, is written.
    const auto day = [](int type, int working, const std::string& times) {
        return "<WeekDay><DayType>" + std::to_string(type) + "</DayType><DayWorking>" +
               std::to_string(working) + "</DayWorking>" +
               (times.empty() ? "" : "<WorkingTimes>" + times + "</WorkingTimes>") + "</WeekDay>";
    };
    const auto time = [](const std::string& from, const std::string& to) {
        return "<WorkingTime><FromTime>" + from + ":00</FromTime><ToTime>" + to +
               ":00</ToTime></WorkingTime>";
    };
    // The flag and the base's UID are independent in the file. -1 stands for no base, and 99
    // further down is a UID that no calendar has.
    const auto calendar = [](int uid, const std::string& name, int base, int baseUid,
                             const std::string& days) {
        return "<Calendar><UID>" + std::to_string(uid) + "</UID><Name>" + name +
               "</Name><IsBaseCalendar>" + std::to_string(base) +
               "</IsBaseCalendar><BaseCalendarUID>" + std::to_string(baseUid) +
               "</BaseCalendarUID><WeekDays>" + days + "</WeekDays></Calendar>";
    };
    const std::string standard =
        day(1, 0, "") + day(2, 1, time("08:00", "17:00")) + day(3, 1, time("08:00", "17:00")) +
        day(4, 1, time("08:00", "17:00")) + day(5, 1, time("08:00", "17:00")) +
        day(6, 1, time("08:00", "17:00")) + day(7, 0, "");
    // A night shift is split at midnight: 23:00 to 00:00 belongs to one day, and 00:00 to 03:00
    // and 04:00 to 08:00 to the next. So Monday has one piece, Tuesday to Friday three and
    // Saturday two. The last entry makes 4 March 2026 a day off.
    const std::string night =
        day(1, 0, "") + day(2, 1, time("23:00", "00:00")) +
        day(3, 1, time("00:00", "03:00") + time("04:00", "08:00") + time("23:00", "00:00")) +
        day(4, 1, time("00:00", "03:00") + time("04:00", "08:00") + time("23:00", "00:00")) +
        day(5, 1, time("00:00", "03:00") + time("04:00", "08:00") + time("23:00", "00:00")) +
        day(6, 1, time("00:00", "03:00") + time("04:00", "08:00") + time("23:00", "00:00")) +
        day(7, 1, time("00:00", "03:00") + time("04:00", "08:00")) +
        "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod>"
        "<FromDate>2026-03-04T00:00:00</FromDate><ToDate>2026-03-04T23:59:00</ToDate>"
        "</TimePeriod></WeekDay>";
    const auto resource = [](int uid, const std::string& name, int calendarUid) {
        return "<Resource><UID>" + std::to_string(uid) + "</UID><Name>" + name +
               "</Name><Type>1</Type><CalendarUID>" + std::to_string(calendarUid) +
               "</CalendarUID></Resource>";
    };
    // The derived calendar comes before its base, as UIDs given later may order them.
    const std::string text =
        "<?xml version='1.0'?><Project xmlns='http://schemas.microsoft.com/project'>"
        "<CalendarUID>1</CalendarUID><Calendars>" +
        calendar(1, "Standard", 1, -1, standard) +
        calendar(2, "Second Resource", 0, 3, day(7, 1, time("09:00", "12:00"))) +
        calendar(3, "Night Shift", 1, -1, night) + calendar(4, "Loop A", 0, 5, day(2, 0, "")) +
        calendar(5, "Loop B", 0, 4, "") + calendar(6, "Orphan", 0, 99, day(3, 0, "")) +
        calendar(7, "Own", 0, 7, "") + "</Calendars><Resources>" +
        resource(1, "Second Resource", 2) + resource(2, "Loop A", 4) + resource(3, "Orphan", 6) +
        resource(4, "Own", 7) + resource(5, "Plain", 1) + resource(6, "Night Owl", 3) +
        resource(7, "Late Owl", 3) + "</Resources></Project>";
    const fs::path file = m_dir / "derived.xml";
    WriteText(file, text);
    CKTDocumentCore document;
    CKTKernel* kernel = document.GetKernel();
    // Loop A and Loop B name each other as base and Own names itself. Following bases without
    // noticing this would not end, and the limit turns a very slow import into a failure.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(
        MSProjectXmlConverter().Import(Wide(file), kernel, document.GetFormatManager(), nullptr));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    std::map<std::string, IKTCalendarMS*> byResource;
    for (IteratorT<IKTResource*> r = kernel->GetResourceManager()->GetResources(); !r.IsDone();
         r.Next()) {
        // A resource without a calendar of its own is stored as null, which the check of "Plain"
        // relies on.
        byResource[Narrow(r.GetCurrent()->GetName())] = r.GetCurrent()->GetCalendar();
    }
    // Two resources on one calendar: each has a calendar of its own with its working time.
    IKTCalendarMS* nightShift = byResource["Night Owl"];
    ASSERT_NE(nightShift, nullptr);
    ASSERT_NE(byResource["Late Owl"], nullptr);
    EXPECT_NE(byResource["Late Owl"], nightShift);
    EXPECT_EQ(byResource["Late Owl"]->GetName(), L"Late Owl");
    EXPECT_EQ(WorkingTime(byResource["Late Owl"]), WorkingTime(nightShift));
    const std::string week = WorkingTime(kernel->GetCalendarManager()->GetDefaultCalendar());
    const std::string nights = WorkingTime(nightShift);
    EXPECT_EQ(nights.substr(0, nights.find("1W")), "0-;") << nights;
    // In minutes of the day: Monday works from 23:00 to midnight (1380 to 1440), Tuesday from 0 to
    // 180, from 240 to 480 and again from 1380.
    EXPECT_NE(nights.find("1W 1380-1440;2W 0-180 240-480 1380-1440;"), std::string::npos);
    EXPECT_NE(nights.find("46085-;"), std::string::npos) << "the base's exception day";

    // Night Shift with its own Saturday; its exception day goes along.
    IKTCalendarMS* second = byResource["Second Resource"];
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), L"Second Resource");
    const std::string derived = WorkingTime(second);
    // The position found in the base's text is also used in the derived one. That is right because
    // the next line checks that both texts are equal up to there.
    const std::size_t saturday = nights.find("6W");
    EXPECT_EQ(derived.substr(0, saturday), nights.substr(0, saturday));
    // Saturday has just the calendar's own hours, 9 to 12. The base's two pieces, 0-180 and
    // 240-480, are replaced and not added to.
    EXPECT_EQ(derived.substr(saturday, derived.find(';', saturday) - saturday), "6W 540-720");
    EXPECT_NE(derived.find("46085-;"), std::string::npos);

    // A loop of bases and a missing base: the calendar's own days on the workspace's week.
    for (const char* name : {"Loop A", "Orphan", "Own"}) {
        ASSERT_NE(byResource[name], nullptr) << name;
    }
    // Loop A's own Monday off is kept although its base could not be worked out.
    EXPECT_FALSE(byResource["Loop A"]->IsWorkingDay(1));
    EXPECT_FALSE(byResource["Orphan"]->IsWorkingDay(2));
    // Orphan gives Tuesday alone. Its Monday is a working day because the rest of the week comes
    // from the workspace's calendar when the base is missing.
    EXPECT_TRUE(byResource["Orphan"]->IsWorkingDay(1));
    // The project's calendar is the workspace's own: no resource takes it over.
    EXPECT_EQ(byResource["Plain"], nullptr);
    EXPECT_EQ(WorkingTime(kernel->GetCalendarManager()->GetDefaultCalendar()), week);
    EXPECT_EQ(Narrow(kernel->GetCalendarManager()->GetDefaultCalendar()->GetName()), "Standard");
}

} // namespace
