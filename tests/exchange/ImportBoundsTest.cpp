// Hostile files opened as MS Project XML and as outline text: each is refused or read within a
// bound of time and memory that follows from the file's size, and whatever is read saves to a
// workspace file that opens again. Every case runs in a child process whose address space is
// limited, so an input that would exhaust memory fails the case instead of the machine.

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "exchange/MSProjectXmlConverter.h"
#include "exchange/OutlineTextConverter.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/Paths.h"

#include "tests/MemoryLimit.h"
#include "tests/Sanitizers.h"
#include "tests/app/DocumentFixture.h"
#include "tests/exchange/PlanItems.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using exchangetest::Projects;
using exchangetest::Tasks;

namespace fs = std::filesystem;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// The process's time in its own code: what a quadratic step spends, and what a busy machine
// disturbs least.
double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
}

// What a case expects of the opened document, checked in the child; an empty text is success.
using Check = std::function<std::string(CKTDocumentCore&)>;

struct Case {
    std::string name;
    std::string extension;
    std::function<std::string()> make;
    bool accepted;
    double cpuSeconds;
    std::size_t extraBytes;
    Check check;
};

// An MS Project XML file refused for what it holds says why in its log, and does not run out
// of memory on its way to the refusal (or after it).
bool RefusalLogged(const fs::path& file) {
    std::ifstream log(fs::path(file).replace_extension(".xlog"));
    std::string line;
    if (!std::getline(log, line) || line.rfind("Error", 0) != 0) {
        return false;
    }
    do {
        if (line.find("An unknown error") != std::string::npos ||
            line.find("Can't allocate memory") != std::string::npos) {
            return false;
        }
    } while (std::getline(log, line));
    return true;
}

class ImportBounds : public ::testing::Test {
protected:
    // Opens the case's file as the program does, in a child limited to the case's memory;
    // an accepted file is then saved and opened again. True when all of it held.
    bool Holds(const Case& c) const {
        const fs::path file = m_folder.Path(c.name + "." + c.extension);
        {
            const std::string bytes = c.make();
            std::ofstream(file, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        const fs::path saved = m_folder.Path(c.name + ".pmk");
        return RunsWithinMemory(c.extraBytes, [&] {
            const auto fail = [&](const std::string& why) {
                std::fprintf(stderr, "%s: %s\n", c.name.c_str(), why.c_str());
                return false;
            };
            const double start = CpuSeconds();
            MSProjectXmlConverter xml;
            OutlineTextConverter outline;
            CKTDocumentCore document;
            document.SetConverter(L"xml", &xml);
            document.SetConverter(L"txt", &outline);
            const int before = static_cast<int>(Projects(document.GetKernel()).size());
            const bool opened = document.OnOpenDocument(platform::WidePath(file.string()));
            const double took = CpuSeconds() - start;
            const double bound = c.cpuSeconds * kSanitizerSlowdown;
            if (opened != c.accepted) {
                return fail(opened ? "accepted" : "refused");
            }
            if (took > bound) {
                return fail("took " + std::to_string(took) + " s");
            }
            if (!opened) {
                if (c.extension == "xml" && !RefusalLogged(file)) {
                    return fail("refused without a message in its log");
                }
                return static_cast<int>(Projects(document.GetKernel()).size()) == before ||
                       fail("a refused file changed the workspace");
            }
            if (c.check) {
                if (const std::string why = c.check(document); !why.empty()) {
                    return fail(why);
                }
            }
            const std::wstring savedPath = platform::WidePath(saved.string());
            if (!document.OnSaveDocument(savedPath)) {
                return fail("not saved");
            }
            // Opening the saved workspace schedules every task again.
            const double reopenStart = CpuSeconds();
            CKTDocumentCore reopened;
            if (!reopened.OnOpenDocument(savedPath)) {
                return fail("the saved file does not open");
            }
            const double reopenTook = CpuSeconds() - reopenStart;
            return reopenTook <= bound ||
                   fail("reopening took " + std::to_string(reopenTook) + " s");
        });
    }

    apptest::CTestFolder m_folder;
};

const std::string kHead = "<Project xmlns='http://schemas.microsoft.com/project'>";

// A name far longer than any shown is cut to the names' limit, not refused or dropped.
std::string LastTaskNameCut(CKTDocumentCore& document) {
    const std::wstring name = Tasks(Projects(document.GetKernel()).back()).back()->GetName();
    return name.size() <= 512 && name.size() > 0 ? "" : "name of " + std::to_string(name.size());
}

std::string Xml(const std::string& body) {
    return "<?xml version='1.0'?>" + kHead + body + "</Project>";
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::string NumberedTasks(int from, int to, const std::string& inner) {
    std::string out;
    for (int uid = from; uid <= to; ++uid) {
        out += "<Task><UID>" + std::to_string(uid) + "</UID><Name>T" + std::to_string(uid) +
               "</Name>" + inner + "</Task>";
    }
    return out;
}

// 2,000 tasks of 350,000 hours from 3 January 2000 on the calendar, the project's.
std::string LongTasksOver(const std::string& calendar) {
    return Xml("<StartDate>2000-01-03T08:00:00</StartDate><Calendars>" + calendar +
               "</Calendars><Tasks>" +
               NumberedTasks(1, 2000,
                             "<Start>2000-01-03T08:00:00</Start><Duration>PT350000H0M0S</Duration>"
                             "<DurationFormat>5</DurationFormat>") +
               "</Tasks>");
}

Check CountTasks(std::size_t count) {
    return [count](CKTDocumentCore& document) -> std::string {
        const auto projects = Projects(document.GetKernel());
        const std::size_t tasks = projects.empty() ? 0 : Tasks(projects.back()).size();
        return tasks == count ? "" : "tasks: " + std::to_string(tasks);
    };
}

TEST_F(ImportBounds, MsProjectXml) {
    const auto digits = [](const std::string& value) {
        return [value] { return Xml("<CurrencyDigits>" + value + "</CurrencyDigits>"); };
    };
    const std::string entity(64 * 1024, 'x');
    const auto calendar = [](int uid, const std::string& from, const std::string& to,
                             bool working) {
        return "<Calendar><UID>" + std::to_string(uid) +
               "</UID><Name>C</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays><WeekDay>"
               "<DayType>0</DayType><DayWorking>" +
               (working ? "1" : "0") + "</DayWorking><TimePeriod><FromDate>" + from +
               "</FromDate><ToDate>" + to + "</ToDate></TimePeriod>" +
               (working ? "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>"
                          "16:00:00</ToTime></WorkingTime></WorkingTimes>"
                        : "") +
               "</WeekDay></WeekDays></Calendar>";
    };
    const auto value = [](const std::string& element, const std::string& text) {
        return [element, text] {
            return Xml("<Resources><Resource><UID>1</UID><Name>R</Name>"
                       "<StandardRateFormat>2</StandardRateFormat><" +
                       element + ">" + text + "</" + element + "></Resource></Resources><Tasks>" +
                       NumberedTasks(1, 1, "<Duration>PT8H0M0S</Duration>") +
                       "</Tasks><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID>"
                       "<ResourceUID>1</ResourceUID><Units>1</Units></Assignment></Assignments>");
        };
    };
    const auto taskValue = [](const std::string& inner) {
        return [inner] { return Xml("<Tasks>" + NumberedTasks(1, 1, inner) + "</Tasks>"); };
    };
    const Case cases[] = {
        {"digits6", "xml", digits("6"), false, 1, 64 * kMiB, {}},
        {"digits99", "xml", digits("99"), false, 1, 64 * kMiB, {}},
        {"digitsNegative", "xml", digits("-1"), false, 1, 64 * kMiB, {}},
        {"digitsHuge", "xml", digits("100000000"), false, 1, 64 * kMiB, {}},
        {"digits5", "xml", digits("5"), true, 1, 64 * kMiB,
         [](CKTDocumentCore& document) {
             return document.GetFormatManager()->GetCurrencyDecimals() == 5 ? "" : "digits";
         }},
        // One entity of 64 KiB used a thousand times: 64 MB of text from a 68 KB file.
        {"entityUsedOften",
         "xml",
         [&] {
             return "<?xml version='1.0'?><!DOCTYPE Project [<!ENTITY big '" + entity + "'>]>" +
                    kHead + "<Tasks><Task><UID>1</UID><Name>" + Repeat("&big;", 1000) +
                    "</Name></Task></Tasks></Project>";
         },
         false,
         1.5,
         128 * kMiB,
         {}},
        // A few uses of a small entity stay harmless.
        {"entityUsedFewTimes", "xml",
         [] {
             return "<?xml version='1.0'?><!DOCTYPE Project [<!ENTITY co 'Pellmark'>]>" + kHead +
                    "<Tasks><Task><UID>1</UID><Name>&co; &co;</Name></Task></Tasks></Project>";
         },
         true, 1, 64 * kMiB,
         [](CKTDocumentCore& document) -> std::string {
             return Tasks(Projects(document.GetKernel()).back()).back()->GetName() ==
                            L"Pellmark Pellmark"
                        ? ""
                        : "name";
         }},
        // 200 calendars, each with one exception of a hundred years.
        {"manyLongExceptions",
         "xml",
         [&] {
             std::string calendars;
             for (int uid = 1; uid <= 200; ++uid) {
                 calendars += calendar(uid, "2000-01-01T00:00:00", "2100-03-15T23:59:00", false);
             }
             return Xml("<Calendars>" + calendars + "</Calendars>");
         },
         false,
         1.5,
         128 * kMiB,
         {}},
        // Every day of a hundred years an exception, and tasks long enough to cross them all:
        // the working time is found run by run, not day by day.
        {"longTasksOverExceptions", "xml",
         [&] {
             return LongTasksOver(calendar(1, "2000-01-01T00:00:00", "2100-03-15T23:59:00", true));
         },
         true, 2, 256 * kMiB, CountTasks(2000)},
        // Every task a successor of the first: the links are made in time near-linear in them.
        {"fanIn", "xml",
         [] {
             return Xml("<Tasks>" + NumberedTasks(1, 1, "") +
                        NumberedTasks(2, 40001,
                                      "<PredecessorLink><PredecessorUID>1</PredecessorUID>"
                                      "<Type>1</Type></PredecessorLink>") +
                        "</Tasks>");
         },
         true, 4, 512 * kMiB, CountTasks(40001)},
        // A name of 20 MB is cut to what a name can show, not held several times over.
        {"hugeName", "xml",
         [] {
             return Xml("<Tasks><Task><UID>1</UID><Name>" + std::string(20 * kMiB, 'n') +
                        "</Name></Task></Tasks>");
         },
         true, 2, 160 * kMiB, LastTaskNameCut},
        {"rateNegative", "xml", value("StandardRate", "-5"), false, 1, 64 * kMiB, {}},
        {"rateTooHigh", "xml", value("StandardRate", "2e12"), false, 1, 64 * kMiB, {}},
        {"rateAtLimit", "xml", value("StandardRate", "1e12"), true, 1, 64 * kMiB, {}},
        {"unitsTooMany",
         "xml",
         [] {
             return Xml("<Resources><Resource><UID>1</UID><Name>R</Name><Type>0</Type>"
                        "</Resource></Resources><Tasks>" +
                        NumberedTasks(1, 1, "") +
                        "</Tasks><Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID>"
                        "<ResourceUID>1</ResourceUID><Units>2e9</Units></Assignment>"
                        "</Assignments>");
         },
         false,
         1,
         64 * kMiB,
         {}},
        {"baselineCostNegative",
         "xml",
         taskValue("<Baseline><Number>0</Number><Cost>-100</Cost></Baseline>"),
         false,
         1,
         64 * kMiB,
         {}},
        {"durationNegative",
         "xml",
         taskValue("<Duration>PT-8H0M0S</Duration>"),
         false,
         1,
         64 * kMiB,
         {}},
        {"durationPastTheDates",
         "xml",
         taskValue("<Duration>PT999999999H0M0S</Duration>"),
         false,
         1,
         64 * kMiB,
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Holds(c)) << c.name;
    }
}

// A day of the calendars below as the file writes it: days counted from 2000-01-01.
std::string FileDay(int day) {
    int y = 2000;
    int m = 1;
    int d = 1 + day;
    const auto length = [](int year, int month) {
        static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : days[month - 1];
    };
    while (d > length(y, m)) {
        d -= length(y, m);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// Exception days from `first` to `last`, working 08:00 to 16:00 or not working.
std::string Exception(int first, int last, bool working) {
    return "<WeekDay><DayType>0</DayType><DayWorking>" + std::string(working ? "1" : "0") +
           "</DayWorking><TimePeriod><FromDate>" + FileDay(first) + "T00:00:00</FromDate><ToDate>" +
           FileDay(last) + "T23:59:00</ToDate></TimePeriod>" +
           (working ? "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>16:00:00"
                      "</ToTime></WorkingTime></WorkingTimes>"
                    : "") +
           "</WeekDay>";
}

// A base calendar (`base` < 0) or one derived from the calendar `base`.
std::string Calendar(int uid, int base, const std::string& days) {
    return "<Calendar><UID>" + std::to_string(uid) + "</UID><Name>C" + std::to_string(uid) +
           "</Name><IsBaseCalendar>" + (base < 0 ? "1" : "0") + "</IsBaseCalendar>" +
           "<BaseCalendarUID>" + std::to_string(base) + "</BaseCalendarUID><WeekDays>" + days +
           "</WeekDays></Calendar>";
}

// 144,000 exception days in four ranges of 36,000.
std::string FourLongRanges() {
    std::string days;
    for (int range = 0; range < 4; ++range) {
        days += Exception(range * 36000, range * 36000 + 35999, false);
    }
    return days;
}

// Calendars that grow in the workspace beyond what the file describes: copies of a long
// calendar for every calendar derived from it and every resource naming it, and days bought
// with bytes that carry no calendar. Each is refused at once, or read within the file's bound.
TEST_F(ImportBounds, MsProjectXmlCalendars) {
    // Calendars derived from the first; or each from the one before it, the most derived
    // written first, so that one chain of bases leads through them all.
    const auto derived = [](int copies, const std::string& days, bool chained) {
        return [copies, days, chained] {
            std::string calendars;
            for (int uid = 1 + copies; uid >= 2; --uid) {
                const std::string calendar = Calendar(uid, chained ? uid - 1 : 1, "");
                calendars = chained ? calendars + calendar : calendar + calendars;
            }
            return Xml(
                "<Calendars>" +
                (chained ? calendars + Calendar(1, -1, days) : Calendar(1, -1, days) + calendars) +
                "</Calendars>");
        };
    };
    const Case cases[] = {
        // 7 KB: one calendar of 144,000 days and forty derived from it.
        {"derivedCopies", "xml", derived(40, FourLongRanges(), false), false, 1, 96 * kMiB, {}},
        // 2,000 calendars, each derived from the one before.
        {"derivedChain", "xml", derived(2000, FourLongRanges(), true), false, 1, 96 * kMiB, {}},
        // A hundred resources on one calendar of 144,000 days.
        {"resourcesShareACalendar",
         "xml",
         [] {
             std::string resources;
             for (int uid = 1; uid <= 100; ++uid) {
                 resources += "<Resource><UID>" + std::to_string(uid) + "</UID><Name>R" +
                              std::to_string(uid) +
                              "</Name><CalendarUID>2</CalendarUID></Resource>";
             }
             return Xml("<Calendars>" + Calendar(1, -1, "") + Calendar(2, -1, FourLongRanges()) +
                        "</Calendars><Resources>" + resources + "</Resources>");
         },
         false,
         1,
         96 * kMiB,
         {}},
        // An 8 MB comment, then 222 calendars of a hundred years each.
        {"allowanceBoughtWithPadding",
         "xml",
         [] {
             std::string calendars;
             for (int uid = 1; uid <= 222; ++uid) {
                 calendars += Calendar(uid, -1, Exception(0, 36599, false));
             }
             return Xml("<!--" + std::string(8 * kMiB, 'x') + "--><Calendars>" + calendars +
                        "</Calendars>");
         },
         false,
         1,
         160 * kMiB,
         {}},
        // Copies that stay within what a file may hold are read.
        {"fewDerivedCopies",
         "xml",
         derived(40, Exception(0, 999, false), false),
         true,
         1,
         96 * kMiB,
         {}},
        // 36,000 exception days, every other day, working and not in turn, and 2,000 tasks of
        // 350,000 hours across them: the working time is found in time near-linear in both.
        {"alternatingExceptionDays", "xml",
         [] {
             std::string days;
             for (int i = 0; i < 36000; ++i) {
                 days += Exception(2 * i, 2 * i, i % 2 == 0);
             }
             return LongTasksOver(Calendar(1, -1, days));
         },
         true, 2, 256 * kMiB, CountTasks(2000)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Holds(c)) << c.name;
    }
}

TEST_F(ImportBounds, OutlineText) {
    // The tasks below the maps' roots, in outline order.
    const auto names = [](std::vector<std::wstring> expected) -> Check {
        return [expected](CKTDocumentCore& document) -> std::string {
            std::vector<std::wstring> read;
            for (IKTProject* project : Projects(document.GetKernel())) {
                for (IKTTask* task : Tasks(project)) {
                    read.push_back(task->GetName());
                }
            }
            return read == expected ? "" : "names differ (" + std::to_string(read.size()) + ")";
        };
    };
    const auto utf16 = [](bool bigEndian) {
        return [bigEndian] {
            const std::u16string text = u"A\r\n\tB\u00e9\r\n\t\tC\u4e2d\r\n";
            std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
            for (const char16_t unit : text) {
                const char high = static_cast<char>(unit >> 8);
                const char low = static_cast<char>(unit & 0xFF);
                bytes += bigEndian ? std::string{high, low} : std::string{low, high};
            }
            return bytes;
        };
    };
    const Case cases[] = {
        {"manyMaps", "txt", [] { return Repeat(">>New Map\r\nP\r\n\tT\r\n", 20000); }, true, 3,
         512 * kMiB,
         [](CKTDocumentCore& document) -> std::string {
             return Projects(document.GetKernel()).size() == 20001 ? "" : "projects";
         }},
        {"hugeLine", "txt", [] { return "A\r\n\t" + std::string(20 * kMiB, 'b') + "\r\n"; }, true,
         2, 160 * kMiB, LastTaskNameCut},
        {"carriageReturnsOnly", "txt", [] { return std::string("A\r\tB\r\t\tC\r\tD"); }, true, 1,
         64 * kMiB, names({L"B", L"C", L"D"})},
        {"mixedLineEnds", "txt", [] { return std::string("A\r\n\tB\n\t\tC\r\tD\r\n"); }, true, 1,
         64 * kMiB, names({L"B", L"C", L"D"})},
        {"utf16LittleEndian", "txt", utf16(false), true, 1, 64 * kMiB,
         names({L"B\u00e9", L"C\u4e2d"})},
        {"utf16BigEndian", "txt", utf16(true), true, 1, 64 * kMiB, names({L"B\u00e9", L"C\u4e2d"})},
        {"nulInALine",
         "txt",
         [] { return std::string("A\r\n\tB\0C\r\n", 10); },
         false,
         1,
         64 * kMiB,
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Holds(c)) << c.name;
    }
}

} // namespace
