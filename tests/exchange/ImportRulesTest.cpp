// What the import makes of small files, one rule each: the reader's text, skip and cell rules
// and the builders' handling of links, calendars, settings and stale values.

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "exchange/MSProjectXmlConverter.h"
#include "kernel/IteratorT.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The root carries the namespace as its default, so the elements in a test's body belong to it
// without a prefix. There is no XML declaration, which makes a parser read the bytes as UTF-8; the
// test that writes a raw \xC3\xA9 into a name depends on that.
const std::string kHead = "<Project xmlns='http://schemas.microsoft.com/project'>";

// Imports `body` (inside the root) into the document; answers the new project's tasks in
// outline order.
std::vector<IKTTask*> Import(CKTDocumentCore& document, const std::string& body,
                             bool expectImported = true) {
    // The process id and the test's name keep runs side by side apart. Within one test each call
    // writes the same path again, so a test that loops over cases has just the last case's file on
    // disk. The refusal test below rebuilds this path with the extension .xlog to find the log, so
    // the two must change together.
    const fs::path file =
        fs::temp_directory_path() /
        ("pellmark_rules_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml");
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file before the import opens it; a named stream living on here could leave part
    // of the text in its buffer.
    std::ofstream(file, std::ios::binary) << kHead << body << "</Project>";
    const std::string path = file.string();
    // The path is widened byte by byte, which gives the right wide path for ASCII characters. The
    // null at the end stands for the progress bar, which these tests do without.
    const bool imported =
        MSProjectXmlConverter().Import(std::wstring(path.begin(), path.end()), document.GetKernel(),
                                       document.GetFormatManager(), nullptr);
    // An ASSERT macro returns without a value and cannot be used in a function that has a result,
    // so a wrong answer is recorded here and the call goes on to list whatever the document holds.
    EXPECT_EQ(imported, expectImported);
    std::vector<IKTTask*> tasks;
    // The import adds its project behind those already there, so the last one the manager lists is
    // taken as the new one. After a refused import this is an older project, or null when the
    // workspace had none, and then the answer is an empty list.
    IKTProject* last = nullptr;
    for (IteratorT<IKTProject*> p = document.GetKernel()->GetProjectManager()->GetProjects();
         !p.IsDone(); p.Next()) {
        last = p.GetCurrent();
    }
    if (last != nullptr) {
        // Asking from a null item with true walks the tree through its levels, parents before
        // their children. The project's root item is not among the results, as the exact task
        // counts in the tests below show.
        for (IteratorT<IKTTreeItem*> items = last->GetTreeItemManager()->GetItems(nullptr, true);
             !items.IsDone(); items.Next()) {
            tasks.push_back(items.GetCurrent()->GetObject());
        }
    }
    return tasks;
}

// Wraps the children as they are, with no escaping, so callers can put references such as &#xE00A;
// and nested elements into a task.
std::string Task(const std::string& inner) {
    return "<Task>" + inner + "</Task>";
}

// Eight Task elements go in and five tasks come out. The one with UID 0, the one marked IsNull and
// the one that stands under Resources instead of Tasks are left out, while a task without a name
// is kept.
TEST(MSProjectXmlImportRules, TextAndSkipRules) {
    CKTDocumentCore document;
    const auto tasks = Import(
        document,
        "<Name>project path</Name><Tasks>" +
            Task("<UID>1</UID><Name>a&#xE00A;b</Name><Milestone>1</Milestone>") +
            // No Name and no Milestone of its own: neither the project's Name nor the milestone
            // flag of the task before may leak into it.
            Task("<UID>2</UID><Duration>PT8H0M0S</Duration>") +
            // Unknown elements inside a task are skipped with what they hold.
            Task("<UID>3</UID><Name>kept</Name><ExtendedAttribute><Name>other</Name>"
                 "<DurationFormat>3</DurationFormat></ExtendedAttribute>"
                 "<Duration>PT16H0M0S</Duration>") +
            // Only the first time-phased block counts; its Start is the task's.
            Task("<UID>4</UID><Name>phased</Name><TimephasedData><Start>2026-03-02T08:00:00"
                 "</Start></TimephasedData><TimephasedData><Start>2030-01-01T08:00:00</Start>"
                 "</TimephasedData>") +
            Task("<UID>5</UID><Name>plain</Name><Notes>line1\nline2</Notes>") +
            Task("<UID>0</UID><Name>summary</Name>") +
            Task("<UID>6</UID><IsNull>1</IsNull><Name>null</Name>") + "</Tasks><Resources>" +
            Task("<UID>9</UID><Name>misplaced</Name>") + "</Resources>");
    std::vector<std::wstring> names;
    for (IKTTask* task : tasks) {
        names.push_back(task->GetName());
    }
    // The reference U+E00A in the first name comes back as a line feed, and the task without a
    // Name gets the name "Task". The exact list also proves that neither "project path" nor the
    // "other" of the skipped element reached a task.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a\nb", L"Task", L"kept", L"phased", L"plain"}));
    ASSERT_EQ(tasks.size(), 5u);
    EXPECT_TRUE(tasks[0]->IsMilestone());
    EXPECT_FALSE(tasks[1]->IsMilestone());
    // The 3 inside the ExtendedAttribute means minutes when it is a task's own DurationFormat. The
    // unit staying at days shows that the skipped element's children were not taken for the
    // task's, and the duration after it is still read: 16 hours are 16/24 of a day.
    EXPECT_EQ(tasks[2]->GetDurationUnit(), kduDay);
    EXPECT_NEAR(tasks[2]->GetDuration(), 16.0 / 24, 1e-9);
    // Dates are counted in days with the time as the fraction: 2 March 2026 is day 46083 and 08:00
    // is 8/24. The 2030 date of the second block would give a far larger number.
    EXPECT_NEAR(tasks[3]->GetStartDate(), 46083.0 + 8.0 / 24, 1e-9);
    // The line feed of a note becomes a carriage return and line feed, unlike the one in the name
    // above, which stays a bare line feed.
    EXPECT_EQ(tasks[4]->GetNote(), L"line1\r\nline2");
}

// Text is read eight bytes at a time while it is plain ASCII: a character that is not, at any
// place of a text of any length, and text around elements skipped inside it, still count.
TEST(MSProjectXmlImportRules, TextOfEveryLengthAndAroundSkippedElements) {
    std::string body = "<Tasks>";
    std::vector<std::wstring> expected;
    int uid = 1;
    for (int length = 1; length <= 20; ++length) {
        // With steps of eight bytes, 0 and 7 are the ends of the first step, 8 opens the second
        // and length - 1 is the last character. Places past the end are skipped, and equal places
        // simply give another task: length 8 yields 0, 7 and 7. In all 65 places with two
        // spellings each make 130 tasks, so the UIDs stay below the 900 used further down.
        for (const int at : {0, 7, 8, length - 1}) {
            if (at >= length) {
                continue;
            }
            // The first spelling is two raw bytes outside ASCII, the second a reference of eight
            // ASCII characters that the parser resolves. Both shrink to one wide character, so the
            // expected text keeps its length while the text in the file grows.
            for (const auto& [markup, wide] :
                 {std::pair<std::string, wchar_t>{"\xC3\xA9", L'\u00e9'}, {"&#xE00A;", L'\n'}}) {
                std::string name(static_cast<std::size_t>(length), 'a');
                std::wstring read(static_cast<std::size_t>(length), L'a');
                // The place can serve as a byte index because the name is still plain 'a' at this
                // point. A second replacement in the same string would have to allow for the
                // longer markup.
                name.replace(static_cast<std::size_t>(at), 1, markup);
                read[static_cast<std::size_t>(at)] = wide;
                body += Task("<UID>" + std::to_string(uid++) + "</UID><Name>" + name + "</Name>");
                expected.push_back(read);
            }
        }
    }
    // The text of the unknown element is dropped, and the parts before and after it join into one
    // name.
    body += Task("<UID>900</UID><Name>ab<Unknown>zz</Unknown>cd</Name>");
    expected.push_back(L"abcd");
    // The same holds for an element the import knows: a UID inside a Name adds nothing to the
    // name, and the text after it still belongs to the name.
    body += Task("<UID>901</UID><Name>ab<UID>5</UID>cd</Name>");
    expected.push_back(L"abcd");
    CKTDocumentCore document;
    const auto tasks = Import(document, body + "</Tasks>");
    std::vector<std::wstring> names;
    for (IKTTask* task : tasks) {
        names.push_back(task->GetName());
    }
    EXPECT_EQ(names, expected);
}

// Two ways of placing meet here. OutlineLevel works from the task before, while OutlineNumber
// names the place itself: A2 comes last in the file, yet its 1.2 makes it the second child of the
// first top-level task, so it is listed after A11 and before B.
TEST(MSProjectXmlImportRules, OutlinePlacesTasks) {
    CKTDocumentCore document;
    const auto tasks = Import(
        document, "<Tasks>" + Task("<Name>A</Name><OutlineLevel>1</OutlineLevel>") +
                      Task("<Name>A1</Name><OutlineLevel>2</OutlineLevel>") +
                      Task("<Name>A11</Name><OutlineLevel>3</OutlineLevel>") +
                      Task("<Name>B</Name><OutlineLevel>1</OutlineLevel>") +
                      // A jump of two levels goes under the task just before, not under A1.
                      Task("<Name>B1</Name><OutlineLevel>3</OutlineLevel>") +
                      Task("<Name>A2</Name><OutlineNumber>1.2</OutlineNumber>") + "</Tasks>");
    std::vector<std::pair<std::wstring, std::wstring>> placed;
    for (IKTTask* task : tasks) {
        // A top-level task's parent is the project's root item, the one item without a parent of
        // its own. Such tasks are recorded with an empty parent name, which keeps the name of the
        // root out of the comparison.
        IKTTreeItem* parent = task->GetTreeItem()->GetParent();
        placed.emplace_back(task->GetName(),
                            parent->GetParent() == nullptr ? L"" : parent->GetObject()->GetName());
    }
    EXPECT_EQ(placed, (std::vector<std::pair<std::wstring, std::wstring>>{{L"A", L""},
                                                                          {L"A1", L"A"},
                                                                          {L"A11", L"A1"},
                                                                          {L"A2", L"A"},
                                                                          {L"B", L""},
                                                                          {L"B1", L"B"}}));
}

// Each part of an outline number is read as a C number is (blanks, a sign, digits, anything
// after them ignored); a part without digits drops the task, a step outside the outline stays
// where it is, and the position is clamped.
TEST(MSProjectXmlImportRules, OddOutlineNumbersPlaceTasks) {
    using Placed = std::vector<std::pair<std::wstring, std::wstring>>;
    // The outline before X is A with child A1, then B. " +2.1" goes under B; "1.-3" is clamped to
    // the front of A's children and 5 to their end, as is the number too large for an int. For
    // "-1.2" and "3.1" the first step names no top-level task, so X stays at the top level, in
    // second and in first place. The last three have a part without digits, and X is missing from
    // their lists.
    const struct {
        const char* number;
        Placed placed;
    } cases[] = {
        {" +2.1", {{L"A", L""}, {L"A1", L"A"}, {L"B", L""}, {L"X", L"B"}}},
        {"1.-3", {{L"A", L""}, {L"X", L"A"}, {L"A1", L"A"}, {L"B", L""}}},
        {"1x.5junk", {{L"A", L""}, {L"A1", L"A"}, {L"X", L"A"}, {L"B", L""}}},
        {"1.99999999999999999999", {{L"A", L""}, {L"A1", L"A"}, {L"X", L"A"}, {L"B", L""}}},
        {"-1.2", {{L"A", L""}, {L"A1", L"A"}, {L"X", L""}, {L"B", L""}}},
        {"3.1", {{L"X", L""}, {L"A", L""}, {L"A1", L"A"}, {L"B", L""}}},
        {".1", {{L"A", L""}, {L"A1", L"A"}, {L"B", L""}}},
        {"1..2", {{L"A", L""}, {L"A1", L"A"}, {L"B", L""}}},
        {"1.-", {{L"A", L""}, {L"A1", L"A"}, {L"B", L""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A new document for each case keeps the X of one case out of the outline of the next.
        CKTDocumentCore document;
        const auto tasks =
            Import(document, "<Tasks>" + Task("<Name>A</Name><OutlineNumber>1</OutlineNumber>") +
                                 Task("<Name>A1</Name><OutlineNumber>1.1</OutlineNumber>") +
                                 Task("<Name>B</Name><OutlineNumber>2</OutlineNumber>") +
                                 Task(std::string("<Name>X</Name><OutlineNumber>") + c.number +
                                      "</OutlineNumber>") +
                                 "</Tasks>");
        Placed placed;
        for (IKTTask* task : tasks) {
            IKTTreeItem* parent = task->GetTreeItem()->GetParent();
            placed.emplace_back(task->GetName(), parent->GetParent() == nullptr
                                                     ? L""
                                                     : parent->GetObject()->GetName());
        }
        EXPECT_EQ(placed, c.placed);
    }
}

// LinkLag counts tenths of a minute: 4800 is 480 minutes or 8 hours, a third of a 24-hour day, and
// 14400 is a whole one. With format 19 the number is a percentage of the predecessor's duration
// instead, so 50 is half of it. The format also sets the unit the link keeps.
TEST(MSProjectXmlImportRules, LinkLagsByFormat) {
    const struct {
        const char* lag;
        const char* format;
        double days;
        EKTDurationUnit unit;
    } cases[] = {
        {"4800", "7", 1.0 / 3, kduDay},
        {"50", "19", 0.5, kduDay},
        {"14400", "5", 1.0, kduHour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CKTDocumentCore document;
        const auto tasks = Import(
            document,
            "<Tasks>" + Task("<UID>1</UID><Name>P</Name><Duration>PT24H0M0S</Duration>") +
                Task(std::string("<UID>2</UID><Name>S</Name><PredecessorLink><PredecessorUID>1"
                                 "</PredecessorUID><Type>1</Type><LinkLag>") +
                     c.lag + "</LinkLag><LagFormat>" + c.format +
                     "</LagFormat></PredecessorLink>") +
                "</Tasks>");
        ASSERT_EQ(tasks.size(), 2u);
        IKTLink* link =
            document.GetKernel()->GetLinkManager()->FindLink(tasks[0], tasks[1], FinishToStart);
        ASSERT_NE(link, nullptr);
        // For the percentage the expected lag is worked out from the predecessor's scheduled
        // duration, because that is what the import has to refer to; the 0.5 in the table is not
        // used for that case. The other two cases compare with the table directly.
        const double expected = c.unit == kduDay && std::string(c.format) == "19"
                                    ? tasks[0]->GetDesignDuration() * 0.5
                                    : c.days;
        EXPECT_NEAR(link->GetLag(), expected, 1e-9);
        EXPECT_EQ(link->GetLagUnit(), c.unit);
    }
}

// A link that would close a cycle is left out, in file order, and every other link is made; the
// successors then start after their predecessors.
TEST(MSProjectXmlImportRules, ALinkClosingACycleIsLeftOut) {
    // Builds a finish-to-start link without a lag. The tasks below form the ring A after C, B
    // after A, C after B, with D hanging on C outside the ring.
    const auto link = [](int predecessor) {
        return "<PredecessorLink><PredecessorUID>" + std::to_string(predecessor) +
               "</PredecessorUID><Type>1</Type></PredecessorLink>";
    };
    const std::string day = "<Duration>PT8H0M0S</Duration>";
    CKTDocumentCore document;
    const auto tasks =
        Import(document, "<Tasks>" + Task("<UID>1</UID><Name>A</Name>" + day + link(3)) +
                             Task("<UID>2</UID><Name>B</Name>" + day + link(1)) +
                             Task("<UID>3</UID><Name>C</Name>" + day + link(2)) +
                             Task("<UID>4</UID><Name>D</Name>" + day + link(3)) + "</Tasks>");
    // The checks below index the list by fixed positions, 0 for A up to 3 for D, so a wrong count
    // has to end the test here.
    ASSERT_EQ(tasks.size(), 4u);
    std::vector<std::wstring> links;
    for (IteratorT<IKTLink*> it = document.GetKernel()->GetLinkManager()->GetLinks(); !it.IsDone();
         ++it) {
        links.push_back(it.GetCurrent()->GetFrom()->GetName() + L">" +
                        it.GetCurrent()->GetTo()->GetName());
    }
    // C>A and A>B come first in the file; B>C would close the cycle.
    EXPECT_EQ(links, (std::vector<std::wstring>{L"C>A", L"A>B", L"C>D"}));
    // Both arguments are positions in the task list, not UIDs. The small tolerance allows for
    // rounding, as the dates are sums of fractions of a day.
    const auto after = [&](int successor, int predecessor) {
        return tasks[successor]->GetDesignStartDate() >=
               tasks[predecessor]->GetDesignFinishDate() - 1e-9;
    };
    EXPECT_TRUE(after(0, 2));
    EXPECT_TRUE(after(1, 0));
    EXPECT_TRUE(after(3, 2));
    // B and C have no link, as theirs was the one left out, yet B starts strictly later: it waits
    // for A, which waits for C, and A's eight hours lie between them.
    EXPECT_GT(tasks[1]->GetDesignStartDate(), tasks[2]->GetDesignFinishDate());
}

TEST(MSProjectXmlImportRules, CalendarsMergeAndReplaceShifts) {
    CKTDocumentCore document;
    // DayType counts from 1 for Sunday and the kernel from 0, so 2 is the kernel's day 1 (Monday)
    // and 7 its day 6 (Saturday). Monday gets two shifts; Saturday is marked as working but has no
    // times.
    const std::string weekday =
        "<WeekDays><WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>"
        "<WorkingTime><FromTime>09:00:00</FromTime><ToTime>13:00:00</ToTime></WorkingTime>"
        "<WorkingTime><FromTime>14:00:00</FromTime><ToTime>00:00:00</ToTime></WorkingTime>"
        "</WorkingTimes></WeekDay><WeekDay><DayType>7</DayType><DayWorking>1</DayWorking>"
        "</WeekDay></WeekDays>";
    // A new document already has calendars of its own, so the check at the end counts the
    // difference and does not assume a number.
    const int before = [&] {
        int count = 0;
        for (IteratorT<IKTCalendarMS*> c =
                 document.GetKernel()->GetCalendarManager()->GetCalendars();
             !c.IsDone(); c.Next()) {
            ++count;
        }
        return count;
    }();
    Import(document, "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1"
                     "</IsBaseCalendar>" +
                         weekday +
                         "</Calendar><Calendar><UID>2</UID><Name>Night</Name><IsBaseCalendar>1"
                         "</IsBaseCalendar></Calendar></Calendars>");
    IKTCalendarMS* base = document.GetKernel()->GetCalendarManager()->GetDefaultCalendar();
    EXPECT_EQ(base->GetName(), L"Standard");
    // Exactly two shifts means that the file's shifts took the place of those the default calendar
    // had; adding them would give more.
    ASSERT_EQ(base->GetShiftCount(1), 2);
    EXPECT_NEAR(base->GetShift(1, 0).from, 9.0 / 24, 1e-9);
    // An end of 00:00 is the end of the day, 1.0, and not its beginning. Read as 0 it would put
    // the shift's end before its start at 14:00.
    EXPECT_NEAR(base->GetShift(1, 1).to, 1.0, 1e-9);
    EXPECT_TRUE(base->IsWorkingDay(6));
    EXPECT_EQ(base->GetShiftCount(6), 0);
    int after = 0;
    for (IteratorT<IKTCalendarMS*> c = document.GetKernel()->GetCalendarManager()->GetCalendars();
         !c.IsDone(); c.Next()) {
        ++after;
    }
    // Two calendars were read but one was added: the first base calendar went into the default
    // calendar, which took its name, and Night became a new one.
    EXPECT_EQ(after, before + 1);
}

// The same header goes into two workspaces, one without a project and one with the project
// OnNewDocument makes. Settings belong to the whole workspace, so an import into the second must
// not alter how the project already there is shown and counted.
TEST(MSProjectXmlImportRules, SettingsOnlyForAnEmptyWorkspace) {
    const std::string header = "<CurrencySymbol>EUR</CurrencySymbol><MinutesPerDay>420"
                               "</MinutesPerDay><DaysPerMonth>0</DaysPerMonth><Tasks>" +
                               Task("<Name>T</Name>") + "</Tasks>";
    CKTDocumentCore empty;
    Import(empty, header);
    EXPECT_EQ(empty.GetFormatManager()->GetCurrencySymbol(), L"EUR");
    // The 420 minutes become 7 hours. The zero for DaysPerMonth is not accepted, so the next check
    // finds the workspace's own 20.
    EXPECT_DOUBLE_EQ(empty.GetKernel()->GetKernelProperty()->GetHoursPerDay(), 7.0);
    EXPECT_DOUBLE_EQ(empty.GetKernel()->GetKernelProperty()->GetDaysPerMonth(), 20.0);

    CKTDocumentCore busy;
    busy.OnNewDocument();
    Import(busy, header);
    EXPECT_EQ(busy.GetFormatManager()->GetCurrencySymbol(), L"$");
    EXPECT_DOUBLE_EQ(busy.GetKernel()->GetKernelProperty()->GetHoursPerDay(), 8.0);
    EXPECT_EQ(busy.GetKernel()->GetProjectManager()->GetCount(), 2);
}

// The project starts on 2 March, day 46083. The manual task takes its Start, 4 March (46085),
// although its constraint is 0. The second task has the same Start without the Manual flag and
// begins with the project. The third has constraint 4 and takes its ConstraintDate, 5 March
// (46086).
TEST(MSProjectXmlImportRules, StartsByConstraintOrByHand) {
    CKTDocumentCore document;
    const auto tasks = Import(
        document, "<StartDate>2026-03-02T08:00:00</StartDate><Tasks>" +
                      Task("<Name>manual</Name><Manual>1</Manual><ConstraintType>0"
                           "</ConstraintType><Start>2026-03-04T08:00:00</Start>") +
                      Task("<Name>asap</Name><ConstraintType>0</ConstraintType><Start>"
                           "2026-03-04T08:00:00</Start>") +
                      Task("<Name>snet</Name><ConstraintType>4</ConstraintType><ConstraintDate>"
                           "2026-03-05T08:00:00</ConstraintDate>") +
                      "</Tasks>");
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_NEAR(tasks[0]->GetStartDate(), 46085.0 + 8.0 / 24, 1e-9);
    EXPECT_NEAR(tasks[1]->GetStartDate(), 46083.0 + 8.0 / 24, 1e-9);
    EXPECT_NEAR(tasks[2]->GetStartDate(), 46086.0 + 8.0 / 24, 1e-9);
}

} // namespace

namespace {

// A duration, or a lag (alone or added up along a chain of links), whose dates would run past
// 31 December 9999 was scheduled as if it were 0: a project of one day. Each is refused whole,
// with its own message in the log; what stays within the dates is scheduled as written.
TEST(MSProjectXmlImportRules, DurationsAndLagsPastTheLastDateAreRefused) {
    const std::string start = "<Start>2024-01-01T08:00:00</Start>";
    const auto task = [&](int uid, const std::string& more) {
        return Task("<UID>" + std::to_string(uid) + "</UID><Name>T" + std::to_string(uid) +
                    "</Name>" + start + "<Duration>PT8H0M0S</Duration>" + more);
    };
    // Tasks 1..count, each after the one before with the lag (in days of 24 working hours).
    const auto chain = [&](int count, long long lagDays) {
        // The multiplication below is done in long long because the products leave the range of an
        // int: 700,000 days times 14,400 tenths of a minute is 10,080,000,000.
        std::string tasks = task(1, "");
        for (int uid = 2; uid <= count; ++uid)
            tasks += task(uid, "<PredecessorLink><PredecessorUID>" + std::to_string(uid - 1) +
                                   "</PredecessorUID><Type>1</Type><LinkLag>" +
                                   std::to_string(lagDays * 14400) +
                                   "</LinkLag><LagFormat>7</LagFormat></PredecessorLink>");
        return tasks;
    };
    // A lag day is 24 working hours, three working days of eight hours. So 150,000 days are
    // 450,000 working days, or 630,000 calendar days in weeks of five working days, about 1,725
    // years. Three of them end before the year 7300, five would pass 9999, and 700,000 days pass
    // it alone. No single lag of the five is too long, so the sum along the chain has to be
    // checked.
    const struct {
        const char* what;
        std::string tasks;
        const char* refusal;   // null when the file imports
        double lastStartAfter; // the last task's earliest start then, as an OLE date
    } cases[] = {
        {"16,720,000 hours from 2024",
         Task("<UID>1</UID><Name>Long</Name>" + start + "<Duration>PT16720000H0M0S</Duration>"),
         "A task's duration lies beyond the dates a plan can hold.", 0.0},
        {"a lag of 700,000 days", chain(2, 700000),
         "A link's lag lies beyond the dates a plan can hold.", 0.0},
        {"five lags of 150,000 days one after the other", chain(6, 150000),
         "A link's lag lies beyond the dates a plan can hold.", 0.0},
        // Within the dates: 480 years of work; three lags of 1,700 years each.
        {"1,000,000 hours from 2024",
         Task("<UID>1</UID><Name>Long</Name>" + start + "<Duration>PT1000000H0M0S</Duration>"),
         nullptr, 0.0},
        {"three lags of 150,000 days one after the other", chain(4, 150000), nullptr, 1900000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CKTDocumentCore document;
        // Counted before the import, so that the refusal can be shown to have added no project.
        const int projects = document.GetKernel()->GetProjectManager()->GetCount();
        const auto tasks = Import(document, "<Tasks>" + c.tasks + "</Tasks>", c.refusal == nullptr);
        if (c.refusal != nullptr) {
            EXPECT_EQ(document.GetKernel()->GetProjectManager()->GetCount(), projects);
            // Import wrote the file under this name with the extension .xml, and the converter
            // puts its log beside it. If there were no log, the text would stay empty and the
            // search below would fail.
            const fs::path log =
                fs::temp_directory_path() /
                ("pellmark_rules_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xlog");
            std::stringstream text;
            text << std::ifstream(log).rdbuf();
            EXPECT_NE(text.str().find(c.refusal), std::string::npos) << text.str();
            continue;
        }
        ASSERT_FALSE(tasks.empty());
        IKTTask* last = tasks.back();
        // The chain of three lags must end after day 1,900,000: its lags alone are 1,890,000 days,
        // counted from about day 45,292, the start of 2024. The other accepted case has 0.0 here,
        // and its length is checked below instead.
        EXPECT_GT(last->GetDesignFinishDate(), last->GetDesignStartDate());
        EXPECT_GT(last->GetDesignStartDate(), c.lastStartAfter);
        // A million hours are 125,000 working days, about 175,000 calendar days, well over the
        // 146,000 asked for here. A duration cut down to one day fails this.
        if (tasks.size() == 1) {
            EXPECT_GT(last->GetDesignFinishDate(), last->GetDesignStartDate() + 400 * 365.0);
        }
    }
}

} // namespace
