/*
 * Writes a kernel's projects as MS Project XML and reads such a file back into a kernel. An export
 * starts in WriteFile, which loads the parser library, fixes which projects go out and lends the
 * kernel, project and archive to the Write methods through members that hold just for that call.
 * WriteProject then emits header, calendars, tasks, resources and assignments in that order. The
 * task step must come before the assignments, since it fills m_taskUids and m_writtenTasks, by
 * which assignments find their tasks. An import in ReadFile only joins an archive, a tag table and
 * a serializer, and passes on the project and any error they produce.
 */
#include "exchange/MSProjectXmlArch.h"

#include "app/KTDocumentProperty.h"
#include "app/KTFormatManager.h"
#include "exchange/CurrencyCode.h"
#include "exchange/KTNullAssignment.h"
#include "exchange/MSProjectTags.h"
#include "exchange/MSProjectXmlSerializer.h"
#include "exchange/NewXmlArch.h"
#include "kernel/DateTimeParts.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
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
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace {

// The position in this list is the index into m_entryPoints, so the order counts:
// ResolveEntryPoints takes index 3 to be xmlParseChunk. Its loop bound of 7 must change together
// with this list.
constexpr const char* kEntryPointNames[] = {
    "xmlMemSetup",   "xmlCreatePushParserCtxt", "xmlFreeParserCtxt",         "xmlParseChunk",
    "xmlStopParser", "xmlCleanupParser",        "xmlEncodeEntitiesReentrant"};

// Gives the code for DurationFormat and LagFormat. Days have no case of their own and share the
// default 7 with unknown units.
int DurationFormatOf(EKTDurationUnit unit) {
    switch (unit) {
    case kduMinute:
        return 3;
    case kduHour:
        return 5;
    case kduWeek:
        return 9;
    case kduMonth:
        return 11;
    default:
        return 7;
    }
}

// Rates are numbered apart from durations, so the two functions can't stand in for each other: a
// week is 4 here and 9 in DurationFormatOf. An unknown unit counts as hourly.
int RateFormatOf(EKTDurationUnit unit) {
    switch (unit) {
    case kduMinute:
        return 1;
    case kduHour:
        return 2;
    case kduDay:
        return 3;
    case kduWeek:
        return 4;
    case kduMonth:
        return 5;
    default:
        return 2;
    }
}

// Whole seconds first, so a value a hair below a full hour is not written one second short.
long long Seconds(double days) {
    // A third of a day stored as 0.3333333 gives 28799.997, which rounds to 28800 and so to
    // exactly eight hours. Cutting off the fraction instead would give 7:59:59.
    return std::llround(days * 86400.0);
}

// MS Project's accrual codes: 1 at the start, 2 at the end, 3 prorated.
int AccrueAtOf(EKTCostAccrual accrual) {
    switch (accrual) {
    case kcaStart:
        return 1;
    case kcaFinish:
        return 2;
    default:
        return 3;
    }
}

// Converts toward zero and clamps to the range of int, because casting a double outside that range
// is undefined. The negated comparison also catches NaN, which ends up as INT_MIN. Callers that
// want rounding add 0.5 first.
int Truncated(double value) {
    if (!(value > -2147483648.0)) {
        return INT_MIN;
    }
    return value < 2147483647.0 ? static_cast<int>(value) : INT_MAX;
}

} // namespace

// Looks up all the names even after one is missing, so m_entryPoints holds whatever was found,
// with null for the rest. The return value tells whether the set is complete.
bool CMSProjectXmlArch::CKTLibXmlLoader::ResolveEntryPoints() {
    bool all = true;
    for (int i = 0; i < 7; ++i) {
        // The names are plain ASCII, so widening them character by character gives the right wide
        // string for Resolve.
        const std::wstring name(kEntryPointNames[i],
                                kEntryPointNames[i] + std::strlen(kEntryPointNames[i]));
        m_entryPoints[i] = Resolve(name.c_str());
        all = all && m_entryPoints[i] != nullptr;
    }
    // The address of xmlParseChunk serves as a point inside the library for KeepMapped. An
    // incomplete library is not kept this way.
    if (all) {
        KeepMapped(reinterpret_cast<const void*>(m_entryPoints[3]));
    }
    return all;
}

// Sets up the translation from kernel enums to the numbers in the file. A link or resource type
// absent from these maps is written as 0, which is also the number of FinishToFinish and of
// krtMaterial, so a new enum value needs an entry here.
CMSProjectXmlArch::CMSProjectXmlArch() {
    m_linkTypeMap = {
        {FinishToFinish, 0}, {FinishToStart, 1}, {StartToFinish, 2}, {StartToStart, 3}};
    m_resourceTypeMap = {{krtMaterial, 0}, {krtWorker, 1}};
    m_loader.SetNoThrow(true);
}

CMSProjectXmlArch::~CMSProjectXmlArch() = default;

// Can be called repeatedly, as a loaded library is left alone. WriteFile and ReadFile do not go
// through m_loader; they load through the archive they create, using the same folder.
bool CMSProjectXmlArch::LoadParserLibrary() {
    if (m_loader.IsLoaded()) {
        return true;
    }
    return m_loader.Load(CNewXmlArch::LibraryPath(m_libraryFolder).c_str());
}

// Returns whether the file was written; the error code and text are copied from the archive as
// further detail. A null project asks for all projects of the kernel, while a null formatManager
// merely leaves out the currency elements that depend on it.
bool CMSProjectXmlArch::WriteFile(CKTKernel* kernel, IKTProject* project,
                                  CKTFormatManager* formatManager, const std::wstring& path) {
    m_errorCode = 0;
    m_errorText.clear();
    if (kernel == nullptr || path.empty()) {
        return false;
    }
    CNewXmlArch archive;
    archive.SetLibraryFolder(m_libraryFolder);
    if (!archive.LoadParserLibrary()) {
        m_errorCode = 4;
        return false;
    }
    if (m_logFlag) {
        archive.OpenLog(path);
    }
    // The Write methods reach the kernel, project and archive through these members. The archive
    // is a local of this function, so the members are set back to null before it goes out of
    // scope.
    m_kernel = kernel;
    m_formatManager = formatManager;
    m_project = project;
    m_archive = &archive;
    // Day hours are keyed by calendar pointer, and a calendar may be edited or replaced between
    // two exports. The cached date texts can stay, because they depend on the date value alone.
    m_dayHours.clear();
    m_targetPath = path;
    // The header project supplies title, author and start date, whereas m_project decides which
    // tasks are written. With several projects and none chosen, the first one heads the file and
    // m_project stays null, the sign for "all projects". With exactly one, it is exported as if it
    // had been named, without a summary task for its root.
    IKTProject* headerProject = project;
    if (project == nullptr) {
        IteratorT<IKTProject*> projects = kernel->GetProjectManager()->GetProjects();
        headerProject = projects.GetCurrent();
        if (kernel->GetProjectManager()->GetCount() == 1) {
            m_project = headerProject;
        }
    }
    bool written = false;
    // Without any project nothing is opened, and the function returns false.
    if (headerProject != nullptr) {
        // The whole document goes to the path handed to the callback, not to the target. The
        // callback reports a failed open or flush as false, and closes the archive first so that
        // the file is no longer held open when control returns to the helper.
        written = platform::WriteFileAtomically(
            platform::NativePath(path), [&](const std::filesystem::path& temporary) {
                if (!archive.Open(platform::WidePath(temporary.native()), CNewXmlArch::kWriting,
                                  false)) {
                    return false;
                }
                WriteProject(headerProject);
                const bool flushed = archive.Flush();
                archive.Close();
                return flushed;
            });
    }
    m_errorCode = archive.GetErrorCode();
    m_errorText = archive.GetErrorText();
    m_kernel = nullptr;
    m_project = nullptr;
    m_archive = nullptr;
    archive.CloseLog();
    archive.Close();
    return written;
}

// Formats on the stack; 16 characters are ample for an int, whose longest form has 11 including
// the sign. WritePlainElement gets an explicit length, as the text has no terminating null.
void CMSProjectXmlArch::WriteInt(std::string_view name, int value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    m_archive->WritePlainElement(name, text, static_cast<std::size_t>(end - text));
}

namespace {

// Digits with leading zeros up to the width; printf is the export's slowest part otherwise.
char* PutDigits(char* at, long long value, int width) {
    // Fast path for months, days, hours, minutes and seconds: 7 gives "07" at width 2 and "7" at
    // width 1.
    if (value >= 0 && value < 100 && width <= 2) {
        if (value >= 10 || width == 2) {
            *at++ = static_cast<char>('0' + value / 10);
        }
        *at++ = static_cast<char>('0' + value % 10);
        return at;
    }
    // A four-digit year is split into two halves that take the fast path: 2024 becomes 20 and 24.
    if (value >= 1000 && value < 10000 && width == 4) {
        at = PutDigits(at, value / 100, 2);
        return PutDigits(at, value % 100, 2);
    }
    // Everything else, such as hour counts from 100 up, takes the general route. The width is a
    // minimum, so longer numbers are written in full and the caller's buffer must have room for
    // them.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto length = end - digits; length < width; ++length) {
        *at++ = '0';
    }
    for (const char* d = digits; d != end; ++d) {
        *at++ = *d;
    }
    return at;
}

} // namespace

// Writes a date as year-month-dayThour:minute:second and remembers the text, since the same dates
// recur across tasks and assignments. Rounding to whole seconds comes first, so that values
// differing by floating-point noise share one cache entry and do not show as a second too early.
void CMSProjectXmlArch::WriteDate(std::string_view name, double date) {
    const double rounded = std::round(date * 86400.0) / 86400.0;
    if (const auto known = m_dateTexts.find(rounded); known != m_dateTexts.end()) {
        m_archive->WritePlainElement(name, known->second.text, known->second.length);
        return;
    }
    DateTimeParts parts;
    parts.FromOleDate(rounded);
    char text[64];
    char* at = PutDigits(text, parts.year, 4);
    *at++ = '-';
    at = PutDigits(at, parts.month, 2);
    *at++ = '-';
    at = PutDigits(at, parts.day, 2);
    *at++ = 'T';
    at = PutDigits(at, parts.hour, 2);
    *at++ = ':';
    at = PutDigits(at, parts.minute, 2);
    *at++ = ':';
    at = PutDigits(at, parts.second, 2);
    const auto length = static_cast<std::size_t>(at - text);
    FormattedDate formatted;
    // Non-finite values are kept out of the cache because NaN does not compare equal to itself and
    // cannot serve as a key. Texts longer than the fixed buffer of an entry are written but not
    // remembered.
    if (std::isfinite(rounded) && length <= sizeof formatted.text) {
        // At the limit the whole cache is dropped, which bounds the memory without any bookkeeping
        // about age.
        if (m_dateTexts.size() >= kKeptDates) {
            m_dateTexts.clear();
        }
        std::memcpy(formatted.text, text, length);
        formatted.length = length;
        m_dateTexts.emplace(rounded, formatted);
    }
    m_archive->WritePlainElement(name, text, length);
}

// The value is in days of 24 hours, not working days. So 0.0625 is 5400 seconds and is written as
// PT1H30M0S. Hours are not carried into days: 1.5 becomes PT36H0M0S.
void CMSProjectXmlArch::WriteDuration(std::string_view name, double days) {
    const long long seconds = Seconds(days);
    char text[80] = "PT";
    char* at = PutDigits(text + 2, seconds / 3600, 1);
    *at++ = 'H';
    at = PutDigits(at, seconds % 3600 / 60, 1);
    *at++ = 'M';
    at = PutDigits(at, seconds % 60, 1);
    *at++ = 'S';
    m_archive->WritePlainElement(name, text, static_cast<std::size_t>(at - text));
}

// Takes a time of day as a fraction of 24 hours: 0.3125 is 27000 seconds, hence 07:30:00.
void CMSProjectXmlArch::WriteTime(std::string_view name, double fraction) {
    // The end of a shift that runs to midnight is 00:00:00.
    const long long seconds = Seconds(fraction) % 86400;
    char text[32];
    char* at = PutDigits(text, seconds / 3600, 2);
    *at++ = ':';
    at = PutDigits(at, seconds % 3600 / 60, 2);
    *at++ = ':';
    at = PutDigits(at, seconds % 60, 2);
    m_archive->WritePlainElement(name, text, static_cast<std::size_t>(at - text));
}

// Needs the members set by WriteFile. The header comes from headerProject and the kernel's
// settings, whichever projects are exported below it. Settings held in hours are written in
// minutes, so 8 hours per day become 480.
void CMSProjectXmlArch::WriteProject(IKTProject* headerProject) {
    CNewXmlArch& archive = *m_archive;
    IKTKernelProperty* settings = m_kernel->GetKernelProperty();
    IKTTask* root = headerProject->GetTreeItemManager()->GetRoot()->GetObject();
    archive.BeginElement("Project");
    archive.WriteAttribute("xmlns", CMSProjectXmlSerializer::kNamespace);
    archive.CloseStartTag();
    // The version of the format's readers that know every element written here.
    WriteInt("SaveVersion", kSaveVersion);
    archive.WriteElement("Name", std::wstring(platform::SplitFilePath(m_targetPath).name).c_str());
    archive.WriteElement("Title", headerProject->GetName().c_str());
    archive.WriteElement("Company", headerProject->GetCompany().c_str());
    archive.WriteElement("Author", headerProject->GetAutor().c_str());
    // The start the project shows, which an import takes back as it is.
    WriteDate("StartDate", headerProject->GetStartDate());
    // A summary without tasks has no finish of its own to give.
    WriteDate("FinishDate", root->GetChildCount() > 0 ? root->GetDesignFinishDate()
                                                      : headerProject->GetStartDate());
    const std::wstring symbol =
        m_formatManager != nullptr ? m_formatManager->GetCurrencySymbol() : std::wstring();
    if (m_formatManager != nullptr) {
        WriteInt("CurrencyDigits", static_cast<int>(m_formatManager->GetCurrencyDecimals()));
        archive.WriteElement("CurrencySymbol", symbol.c_str());
    }
    const std::string code = CurrencyCodeFor(symbol);
    archive.WritePlainElement("CurrencyCode", code.data(), code.size());
    if (m_formatManager != nullptr) {
        const long position = m_formatManager->GetCurrencyPosition();
        // A position outside 0 to 3 falls back to 0, and the week start below is treated the same
        // way for values outside 0 to 6.
        WriteInt("CurrencySymbolPosition",
                 position >= 0 && position <= 3 ? static_cast<int>(position) : 0);
    }
    WriteInt("CalendarUID", DefaultCalendarUid());
    WriteInt("MinutesPerDay", static_cast<int>(std::llround(settings->GetHoursPerDay() * 60.0)));
    WriteInt("MinutesPerWeek", static_cast<int>(std::llround(settings->GetHoursPerWeek() * 60.0)));
    WriteInt("DaysPerMonth", static_cast<int>(std::llround(settings->GetDaysPerMonth())));
    if (m_documentProperty != nullptr) {
        const LONG weekStart = m_documentProperty->GetProp()->weekStartDay;
        WriteInt("WeekStartDay",
                 weekStart >= 0 && weekStart <= 6 ? static_cast<int>(weekStart) : 0);
    }
    DateTimeParts today;
    today.SetToday();
    WriteDate("CurrentDate", today.ToOleDate());
    // WriteAssignments looks tasks up in the tables that WriteTasks fills, so the tasks have to be
    // written before the assignments.
    WriteCalendars();
    WriteTasks();
    WriteResources();
    WriteAssignments();
    archive.EndElement("Project");
}

// The result -1 stands for no default calendar. The project header and resources without a
// calendar of their own both use this number.
int CMSProjectXmlArch::DefaultCalendarUid() const {
    IKTCalendarMS* calendar = m_kernel->GetCalendarManager()->GetDefaultCalendar();
    return calendar != nullptr ? calendar->GetId() : -1;
}

// An empty list writes no element at all, not an empty WorkingTimes.
void CMSProjectXmlArch::WriteWorkingTimes(const std::vector<WorkShift>& shifts) {
    if (shifts.empty()) {
        return;
    }
    m_archive->BeginElement("WorkingTimes");
    m_archive->CloseStartTag();
    m_archive->NewLine();
    for (const WorkShift& shift : shifts) {
        m_archive->BeginElement("WorkingTime");
        m_archive->CloseStartTag();
        m_archive->NewLine();
        WriteTime("FromTime", shift.from);
        WriteTime("ToTime", shift.to);
        m_archive->EndElement("WorkingTime");
    }
    m_archive->EndElement("WorkingTimes");
}

// Serves two kinds of entry. A weekday comes with a type from 1 to 7 and a null day; an exception
// comes with type 0 and a pointer to its date, which adds the TimePeriod element. Shifts are
// written only for a working day.
void CMSProjectXmlArch::WriteWeekDay(int dayType, const DayEntry& entry, const double* day) {
    CNewXmlArch& archive = *m_archive;
    archive.BeginElement("WeekDay");
    archive.CloseStartTag();
    archive.NewLine();
    WriteInt("DayType", dayType);
    WriteInt("DayWorking", entry.working ? 1 : 0);
    if (day != nullptr) {
        archive.BeginElement("TimePeriod");
        archive.CloseStartTag();
        archive.NewLine();
        WriteDate("FromDate", *day);
        // The period ends one minute before the next midnight, at 23:59:00 of the same day, so it
        // does not reach into the following date.
        WriteDate("ToDate", *day + 1.0 - 1.0 / 1440.0);
        archive.EndElement("TimePeriod");
    }
    if (entry.working) {
        WriteWorkingTimes(entry.shifts);
    }
    archive.EndElement("WeekDay");
}

namespace {

// Two entries give the same working time: neither works, or both work the same shifts.
bool SameWorkingTime(const DayEntry& one, const DayEntry& other) {
    return one.working == other.working && (!one.working || one.shifts == other.shifts);
}

int WeekdayOfDay(std::int32_t day) {
    // Day 0 was a Saturday.
    const int weekday = static_cast<int>((static_cast<std::int64_t>(day) + 6) % 7);
    // The remainder takes the sign of the dividend in C++, so earlier dates need a shift: day -7
    // gives -1, which becomes 6, a Saturday like day 0.
    return weekday < 0 ? weekday + 7 : weekday;
}

// The weekdays and exception days in which a calendar differs from a base it would derive from.
std::size_t Differences(const CKTCalendarRecord& calendar, const CKTCalendarRecord& base) {
    std::size_t differences = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
        differences +=
            SameWorkingTime(calendar.GetWeek()[weekday], base.GetWeek()[weekday]) ? 0 : 1;
    }
    const auto& own = calendar.GetExceptedDayMap();
    const auto& inherited = base.GetExceptedDayMap();
    auto mine = own.begin();
    auto theirs = inherited.begin();
    // Walks both maps in step, relying on their ascending order by day. A day found in one map
    // alone counts as a difference, a shared day only when its working time differs. With days 10
    // and 12 here, 10 and 15 in the base and equal entries for 10, the result is 2.
    while (mine != own.end() || theirs != inherited.end()) {
        if (theirs == inherited.end() || (mine != own.end() && mine->first < theirs->first)) {
            ++mine;
        } else if (mine == own.end() || theirs->first < mine->first) {
            ++theirs;
        } else {
            differences += SameWorkingTime(mine->second, theirs->second) ? 0 : 1;
            ++mine;
            ++theirs;
            // Skips the increment at the end of the loop, as a shared day has already been counted
            // above.
            continue;
        }
        ++differences;
    }
    return differences;
}

} // namespace

// A null base marks a base calendar, which is written with all seven weekdays and -1 as its base.
// Otherwise the output is the set of entries that turns the base into this calendar.
void CMSProjectXmlArch::WriteCalendar(const CKTCalendarMS& calendar, const CKTCalendarMS* base) {
    CNewXmlArch& archive = *m_archive;
    const CKTCalendarRecord& record = calendar.GetRecord();
    archive.BeginElement("Calendar");
    archive.CloseStartTag();
    archive.NewLine();
    WriteInt("UID", calendar.GetId());
    archive.WriteElement("Name", calendar.GetName().c_str());
    WriteInt("IsBaseCalendar", base == nullptr ? 1 : 0);
    WriteInt("BaseCalendarUID", base != nullptr ? base->GetId() : -1);
    // A derived calendar names the weekdays in which it differs from its base, and every
    // exception day of its own. An exception day of the base that it lacks is its weekday there,
    // which a reader would otherwise take from the base.
    static const std::map<std::int32_t, ExceptedDay> kNone;
    // Both branches are lvalues of the same map type, so the reference binds without copying the
    // map. The empty map is static and lets a base calendar pass through the same code below.
    const auto& inherited = base != nullptr ? base->GetRecord().GetExceptedDayMap() : kNone;
    const auto& own = record.GetExceptedDayMap();
    std::vector<int> weekdays;
    for (int weekday = 0; weekday < 7; ++weekday) {
        if (base == nullptr ||
            !SameWorkingTime(record.GetWeek()[weekday], base->GetRecord().GetWeek()[weekday])) {
            weekdays.push_back(weekday);
        }
    }
    // Finds out whether the base has an exception day this calendar lacks. Without this check, a
    // calendar that equals its base in all weekdays and has no exceptions would write no WeekDays
    // and inherit that day.
    const bool overrides = std::any_of(inherited.begin(), inherited.end(),
                                       [&](const auto& day) { return own.count(day.first) == 0; });
    if (!weekdays.empty() || !own.empty() || overrides) {
        archive.BeginElement("WeekDays");
        archive.CloseStartTag();
        archive.NewLine();
        for (const int weekday : weekdays) {
            // Weekdays are numbered from 0 in the record and from 1 in the file.
            WriteWeekDay(weekday + 1, record.GetWeek()[weekday], nullptr);
        }
        auto mine = own.begin();
        auto theirs = inherited.begin();
        while (mine != own.end() || theirs != inherited.end()) {
            // On a shared day the calendar's own entry wins and the base's is passed over, so no
            // date is written twice. Exceptions come out in ascending order.
            if (mine != own.end() && (theirs == inherited.end() || mine->first <= theirs->first)) {
                if (theirs != inherited.end() && theirs->first == mine->first) {
                    ++theirs;
                }
                const double day = mine->first;
                WriteWeekDay(0, mine->second, &day);
                ++mine;
            } else {
                const double day = theirs->first;
                // This date is an exception in the base alone. The calendar's ordinary weekday
                // entry is written for it, which cancels the inherited exception.
                WriteWeekDay(0, record.GetWeek()[WeekdayOfDay(theirs->first)], &day);
                ++theirs;
            }
        }
        archive.EndElement("WeekDays");
    }
    archive.EndElement("Calendar");
}

// The list of bases must not be empty, since its first element is the fallback. WriteCalendars
// ensures this by making the first calendar a base.
const CKTCalendarMS* CMSProjectXmlArch::ClosestBase(const CKTCalendarMS& calendar,
                                                    const std::vector<const CKTCalendarMS*>& bases,
                                                    std::size_t& budget) const {
    const CKTCalendarRecord& record = calendar.GetRecord();
    const CKTCalendarMS* closest = bases.front();
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const CKTCalendarMS* base : bases) {
        // The cost is the most steps Differences can take: seven weekdays plus the exception days
        // of both calendars. The budget is passed by reference and shared by all calendars of an
        // export, so the total work stays bounded. When it runs short, the best base found so far
        // is returned.
        const std::size_t cost =
            7 + record.GetExceptedDayMap().size() + base->GetRecord().GetExceptedDayMap().size();
        if (cost > budget) {
            break;
        }
        budget -= cost;
        const std::size_t differences = Differences(record, base->GetRecord());
        // The strict comparison lets the earliest base win a tie.
        if (differences < fewest) {
            fewest = differences;
            closest = base;
        }
    }
    return closest;
}

void CMSProjectXmlArch::WriteCalendars() {
    m_archive->BeginElement("Calendars");
    m_archive->CloseStartTag();
    m_archive->NewLine();
    // A calendar no resource uses is a base calendar: the workspace's, and those an import
    // kept of a file's base calendars. A resource's calendar derives from the base it differs
    // from least, which is the one it was read with; the workspace calendar when several do as
    // well, or when comparing every calendar with every base would take too long.
    std::set<const IKTCalendarMS*> resourceCalendars;
    for (IteratorT<IKTResource*> resources = m_kernel->GetResourceManager()->GetResources();
         !resources.IsDone(); resources.Next()) {
        resourceCalendars.insert(resources.GetCurrent()->GetCalendar());
    }
    std::vector<std::pair<const CKTCalendarMS*, bool>> calendars;
    std::vector<const CKTCalendarMS*> bases;
    if (const CKTCalendarManagerMS::CalendarList* list =
            m_kernel->GetCalendarManager()->GetCalendarList()) {
        for (const auto& calendar : *list) {
            // The first calendar in the list counts as a base even when a resource uses it, so
            // there is always one to derive from.
            const bool base = bases.empty() || resourceCalendars.count(calendar.Get()) == 0;
            calendars.emplace_back(calendar.Get(), base);
            if (base) {
                bases.push_back(calendar.Get());
            }
        }
    }
    // Writing starts after the list of bases is complete, because the closest base of a calendar
    // may stand later in the list than the calendar itself.
    std::size_t budget = kBaseSearchBudget;
    for (const auto& [calendar, base] : calendars) {
        WriteCalendar(*calendar, base ? nullptr : ClosestBase(*calendar, bases, budget));
    }
    m_archive->EndElement("Calendars");
}

// Fills m_taskUids in the first pass and writes elements in the second. Both passes must visit the
// same items in the same order, or the numbers in links and assignments would not match the UID
// written with the task.
void CMSProjectXmlArch::WriteTasks() {
    m_writtenTasks.clear();
    m_taskUids.clear();
    std::vector<IKTProject*> projects;
    if (m_project != nullptr) {
        projects.push_back(m_project);
    } else {
        for (IteratorT<IKTProject*> all = m_kernel->GetProjectManager()->GetProjects();
             !all.IsDone(); all.Next()) {
            projects.push_back(all.GetCurrent());
        }
    }
    m_archive->BeginElement("Tasks");
    m_archive->CloseStartTag();
    m_archive->NewLine();
    // The first pass numbers every item, so links can name predecessors written later.
    for (int pass = 0; pass < 2; ++pass) {
        // The count restarts in each pass but runs on across projects. With two projects of two
        // items each, the roots get 1 and 4, and the items 2, 3, 5 and 6.
        int uid = 0;
        int projectNumber = 0;
        for (IKTProject* project : projects) {
            ++projectNumber;
            // When all projects are exported, each root is written as a summary task and its
            // project's number leads the outline numbers. The value -1 means there is no such
            // prefix.
            const int number = m_project == nullptr ? projectNumber : -1;
            IKTTreeItemManager* outline = project->GetTreeItemManager();
            if (m_project == nullptr) {
                WriteTask(outline->GetRoot(), ++uid, number, pass);
            }
            for (IteratorT<IKTTreeItem*> items = outline->GetItems(nullptr, m_includeSubprojects);
                 !items.IsDone(); items.Next()) {
                WriteTask(items.GetCurrent(), ++uid, number, pass);
            }
        }
    }
    m_archive->EndElement("Tasks");
}

// A phase's length is measured as the work between its start and finish on the default calendar,
// not taken from the task. It becomes 0 if there is no such calendar or the calculation fails.
double CMSProjectXmlArch::GetExportDuration(IKTTask* task) const {
    if (task->IsMilestone()) {
        return 0.0;
    }
    if (task->IsPhase()) {
        double work = 0.0;
        IKTCalendarMS* calendar = m_kernel->GetCalendarManager()->GetDefaultCalendar();
        if (calendar != nullptr && calendar->GetWorkBetween(task->GetDesignStartDate(),
                                                            task->GetDesignFinishDate(), work)) {
            return work;
        }
        return 0.0;
    }
    return task->GetDesignDuration();
}

// Collects 1-based positions from the item up to the root, then prints them in reverse. The second
// child of the third top-level item collects 2 and 3 and yields "3.2", or "1.3.2" in project 1.
// The root itself yields its project number, or "0" when there is none.
std::string CMSProjectXmlArch::FormatOutlineNumber(IKTTreeItem* item, int projectNumber) const {
    if (item == nullptr || (item->GetParent() == nullptr && projectNumber < 0)) {
        return "0";
    }
    std::vector<int> positions;
    for (IKTTreeItem* at = item; at != nullptr && at->GetParent() != nullptr;
         at = at->GetParent()) {
        positions.push_back(at->GetIndexInParent() + 1);
    }
    if (projectNumber >= 0) {
        positions.push_back(projectNumber);
    }
    std::string text;
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        if (!text.empty()) {
            text += '.';
        }
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, *position).ptr;
        text.append(digits, end);
    }
    return text;
}

void CMSProjectXmlArch::WriteTask(IKTTreeItem* item, int uid, int projectNumber, int pass) {
    IKTTask* task = item->GetObject();
    if (task == nullptr) {
        return;
    }
    // One task can appear several times in the outline, so m_taskUids keeps a UID for each
    // appearance under the same task id.
    if (pass == 0) {
        m_taskUids.emplace(task->GetId(), uid);
        return;
    }
    // There is one entry per task id, however many copies are written. WriteAssignments uses its
    // task pointer and its assigned mark, and takes the UIDs from m_taskUids.
    m_writtenTasks[task->GetId()] = {task, uid};
    CNewXmlArch& archive = *m_archive;
    archive.BeginElement("Task");
    archive.CloseStartTag();
    archive.NewLine();
    WriteInt("UID", uid);
    WriteInt("ID", uid);
    archive.WriteElement("Name", task->GetName().c_str());
    const bool phase = task->IsPhase();
    const bool milestone = task->IsMilestone();
    WriteInt("Type", phase ? 1 : 0);
    archive.WriteElement("OutlineNumber", FormatOutlineNumber(item, projectNumber).c_str());
    WriteInt("OutlineLevel", item->GetLevel() + 1);
    const double start = task->GetDesignStartDate();
    // A milestone takes its start as its finish, to agree with the zero duration from
    // GetExportDuration.
    const double finish = milestone ? start : task->GetDesignFinishDate();
    WriteDate("Start", start);
    WriteDate("Finish", finish);
    const double duration = GetExportDuration(task);
    WriteDuration("Duration", duration);
    WriteInt("DurationFormat", DurationFormatOf(task->GetDurationUnit()));
    WriteDuration("Work", duration);
    WriteInt("Milestone", milestone ? 1 : 0);
    // The early and late dates repeat the planned ones; no separate slack is calculated.
    WriteDate("EarlyStart", start);
    WriteDate("EarlyFinish", finish);
    WriteDate("LateStart", start);
    WriteDate("LateFinish", finish);
    WriteInt("FixedCostAccrual", 3);
    // Adding 0.5 before truncation rounds to the nearest percent: 0.336 gives 34.1 and so 34.
    WriteInt("PercentComplete", Truncated(task->GetComplete() * 100.0 + 0.5));
    WriteInt("ConstraintType", phase ? 0 : 4);
    // Tasks have no calendars of their own: a reader schedules them on the project's calendar
    // and their resources' calendars.
    WriteInt("CalendarUID", -1);
    if (!phase) {
        WriteDate("ConstraintDate", task->GetStartDate());
    }
    if (task->HasDeadline()) {
        WriteDate("Deadline", task->GetDeadline());
    }
    const std::wstring note = task->GetNote();
    if (!note.empty()) {
        archive.WriteCdataElement("Notes", note.c_str());
    }
    for (IteratorT<IKTLink*> links = m_kernel->GetLinkManager()->GetLinksTo(task); !links.IsDone();
         links.Next()) {
        IKTLink* link = links.GetCurrent();
        // Yields one link for each written copy of the predecessor. If the predecessor is not part
        // of the export, the range is empty and the link is left out.
        const auto [first, last] = m_taskUids.equal_range(link->GetFrom()->GetId());
        for (auto predecessor = first; predecessor != last; ++predecessor) {
            WritePredecessorLink(predecessor->second, link);
        }
    }
    if (task->GetBaseCost() > 0.0) {
        archive.BeginElement("Baseline");
        archive.CloseStartTag();
        archive.NewLine();
        WriteInt("Number", 0);
        // The cost is written in hundredths, rounded and clamped: 12.34 becomes 1234.
        WriteInt("Cost", Truncated(task->GetBaseCost() * 100.0 + 0.5));
        archive.EndElement("Baseline");
    }
    archive.EndElement("Task");
}

// Takes the predecessor's UID separately because the link knows only the task, which may have been
// written under several UIDs.
void CMSProjectXmlArch::WritePredecessorLink(int predecessorUid, IKTLink* link) {
    CNewXmlArch& archive = *m_archive;
    archive.BeginElement("PredecessorLink");
    archive.CloseStartTag();
    archive.NewLine();
    WriteInt("PredecessorUID", predecessorUid);
    const auto type = m_linkTypeMap.find(link->GetType());
    WriteInt("Type", type != m_linkTypeMap.end() ? type->second : 0);
    WriteInt("CrossProject", 0);
    // The lag is written in tenths of a minute, 14400 to a day of 24 hours. Half a day gives 7200.
    // LagFormat names the display unit and does not scale the number.
    WriteInt("LinkLag", static_cast<int>(std::llround(link->GetLag() * 14400.0)));
    WriteInt("LagFormat", DurationFormatOf(link->GetLagUnit()));
    archive.EndElement("PredecessorLink");
}

void CMSProjectXmlArch::WriteResources() {
    CNewXmlArch& archive = *m_archive;
    const IKTKernelProperty* settings = m_kernel->GetKernelProperty();
    archive.BeginElement("Resources");
    archive.CloseStartTag();
    archive.NewLine();
    int number = 0;
    for (IteratorT<IKTResource*> resources = m_kernel->GetResourceManager()->GetResources();
         !resources.IsDone(); resources.Next()) {
        IKTResource* resource = resources.GetCurrent();
        archive.BeginElement("Resource");
        archive.CloseStartTag();
        archive.NewLine();
        WriteInt("UID", resource->GetId());
        // ID is a running number, while UID is the kernel's id, the one assignments refer to.
        WriteInt("ID", ++number);
        archive.WriteElement("Name", resource->GetName().c_str());
        const auto type = m_resourceTypeMap.find(resource->GetType());
        WriteInt("Type", type != m_resourceTypeMap.end() ? type->second : 0);
        archive.WriteElement("EmailAddress", resource->GetEMail().c_str());
        WriteInt("MaxUnits", 1);
        WriteInt("AccrueAt", AccrueAtOf(resource->GetCostAccrual()));
        double rate = resource->GetStdRate();
        if (resource->GetType() != krtWorker) {
            // A material's rate is its price per unit, with the format MS Project gives
            // materials; an overtime rate has no such format, so it keeps the hourly one.
            archive.WriteElement("StandardRate", &rate);
            WriteInt("StandardRateFormat", kMaterialRateFormat);
            WriteInt("OvertimeRateFormat", RateFormatOf(kduHour));
        } else {
            // A worker's rate is converted to a rate per hour, while the format still names the
            // unit it was entered in. With 8 hours a day and 20 days a month, 400 per day and 8000
            // per month both become 50.
            switch (resource->GetStdRateUnit()) {
            case kduMinute:
                rate *= 60.0;
                break;
            case kduDay:
                rate /= settings->GetHoursPerDay();
                break;
            case kduWeek:
                rate /= settings->GetHoursPerWeek();
                break;
            case kduMonth:
                rate /= settings->GetDaysPerMonth() * settings->GetHoursPerDay();
                break;
            default:
                break;
            }
            archive.WriteElement("StandardRate", &rate);
            WriteInt("StandardRateFormat", RateFormatOf(resource->GetStdRateUnit()));
        }
        // A resource without a calendar of its own works on the workspace's.
        IKTCalendarMS* calendar = resource->GetCalendar();
        WriteInt("CalendarUID", calendar != nullptr ? calendar->GetId() : DefaultCalendarUid());
        if (const std::wstring note = resource->GetNote(); !note.empty()) {
            archive.WriteCdataElement("Notes", note.c_str());
        }
        archive.EndElement("Resource");
    }
    archive.EndElement("Resources");
}

void CMSProjectXmlArch::WriteAssignments() {
    m_archive->BeginElement("Assignments");
    m_archive->CloseStartTag();
    m_archive->NewLine();
    IKTAssignmentManager* manager = m_kernel->GetAssignmentManager();
    // Starts from the highest existing id, so that numbers made up for extra copies and
    // placeholders cannot collide with a real assignment. All ids have to be scanned before the
    // first assignment is written.
    m_assignmentCounter = -1;
    for (IteratorT<IKTAssignment*> all = manager->GetAssignments(); !all.IsDone(); all.Next()) {
        m_assignmentCounter = std::max<int>(m_assignmentCounter, all.GetCurrent()->GetId());
    }
    for (IteratorT<IKTAssignment*> all = manager->GetAssignments(); !all.IsDone(); all.Next()) {
        IKTAssignment* assignment = all.GetCurrent();
        IKTTask* task = assignment->GetTask();
        const auto written =
            task != nullptr ? m_writtenTasks.find(task->GetId()) : m_writtenTasks.end();
        // Assignments without a task, or whose task was not exported, are left out.
        if (written == m_writtenTasks.end()) {
            continue;
        }
        written->second.assigned = true;
        // Every written copy of a task gets the assignment under a UID of its own.
        int uid = assignment->GetId();
        const auto [first, last] = m_taskUids.equal_range(task->GetId());
        for (auto taskUid = first; taskUid != last; ++taskUid) {
            WriteAssignment(assignment, uid, taskUid->second);
            uid = ++m_assignmentCounter;
        }
        // The loop draws a number after the last copy too, and this gives it back. With 9 as the
        // highest id, assignment 4 on a task written twice uses 4 and 10; the counter reaches 11
        // and returns to 10.
        --m_assignmentCounter;
    }
    // Tasks without any assignment get a placeholder for each written copy, so they too have an
    // Assignment element. For a milestone, WriteAssignment writes nothing and the number is simply
    // skipped.
    for (const auto& [id, written] : m_writtenTasks) {
        if (written.assigned) {
            continue;
        }
        const auto [first, last] = m_taskUids.equal_range(id);
        for (auto taskUid = first; taskUid != last; ++taskUid) {
            CKTNullAssignment placeholder(++m_assignmentCounter, written.task);
            WriteAssignment(&placeholder, placeholder.GetId(), taskUid->second);
        }
    }
    m_archive->EndElement("Assignments");
}

// Computes a calendar's hours and full-day work once per day and export, because assignments with
// overlapping dates ask for the same days again and again.
const CMSProjectXmlArch::DayHours& CMSProjectXmlArch::HoursOf(IKTCalendarMS* calendar, double day) {
    const auto [known, added] = m_dayHours.try_emplace({calendar, day});
    if (added) {
        DayHours& hours = known->second;
        hours.start = calendar->GetDayStart(day);
        hours.finish = calendar->GetDayFinish(day);
        hours.work = calendar->GetWorkInDay(day, day + hours.start, day + hours.finish, true, true);
    }
    return known->second;
}

// Writes one assignment for one copy of its task. The caller chooses the UID, which may differ
// from the assignment's own id. Milestones are left out entirely.
void CMSProjectXmlArch::WriteAssignment(IKTAssignment* assignment, int uid, int taskUid) {
    IKTTask* task = assignment->GetTask();
    if (task->IsMilestone()) {
        return;
    }
    CNewXmlArch& archive = *m_archive;
    IKTResource* resource = assignment->GetResource();
    const bool worker = resource == nullptr || resource->GetType() == krtWorker;
    // A worker's use is a percentage, so 50 becomes 0.5 units; a material's use is an amount and
    // stays as it is. An assignment without a resource is treated like a worker's.
    const double units = worker ? assignment->GetUse() * 0.01 : assignment->GetUse();
    const double duration = GetExportDuration(task);
    const double start = task->GetDesignStartDate();
    const double finish = task->GetDesignFinishDate();
    const double complete = task->GetComplete();
    archive.BeginElement("Assignment");
    archive.CloseStartTag();
    archive.NewLine();
    WriteInt("UID", uid);
    WriteInt("TaskUID", taskUid);
    WriteInt("ResourceUID", resource != nullptr ? resource->GetId() : kNoResourceUid);
    WriteInt("PercentWorkComplete", Truncated(complete * 100.0 + 0.5));
    WriteDate("ActualStart", start);
    WriteDate("Start", start);
    IKTCalendarMS* calendar = task->GetCalendar();
    if (calendar == nullptr) {
        calendar = m_kernel->GetCalendarManager()->GetDefaultCalendar();
    }
    double workStart = start;
    // A task that is partly done gets the point up to which its work is complete, and the daily
    // data below begins there. Untouched and finished tasks, and those where AddWork fails, are
    // spread from the start.
    if (complete > 0.000001 && complete < 0.999999 && calendar != nullptr) {
        double stop = 0.0;
        if (calendar->AddWork(start, complete * task->GetDesignDuration(), stop)) {
            WriteDate("Stop", stop);
            WriteDate("Resume", stop);
            workStart = stop;
        }
    }
    archive.WriteElement("Units", &units);
    WriteDuration("Work", duration * units);
    const double scheduled = task->GetDesignDuration();
    // A material's amount is spread evenly over the duration; a zero duration would divide by zero
    // and uses the amount itself.
    const double rate = worker ? units : (scheduled > 0.0 ? units / scheduled : units);
    // Steps through calendar days from midnight to midnight, clipping the first and last to the
    // task's own times. Without a calendar there is no daily data.
    for (double day = std::floor(workStart); calendar != nullptr && day < finish; day += 1.0) {
        const DayHours& hours = HoursOf(calendar, day);
        const double periodStart = std::max(day + hours.start, workStart);
        const double periodEnd = std::min(day + hours.finish, finish);
        // Exact comparison works here because max and min return one of their operands unchanged.
        // A full day then takes the cached work instead of asking the calendar again.
        const bool wholeDay = periodStart == day + hours.start && periodEnd == day + hours.finish;
        double value =
            (wholeDay ? hours.work
                      : calendar->GetWorkInDay(day, periodStart, periodEnd, true, true)) *
            rate;
        if (!worker) {
            // WriteDuration multiplies by 24 hours a day, so dividing by 24 makes one unit of
            // material appear as one hour. An amount of 12 over a duration of 2, on a day with 0.5
            // of work, gives 3 and is written as PT3H0M0S.
            value /= 24.0;
        }
        archive.BeginElement("TimephasedData");
        archive.CloseStartTag();
        archive.NewLine();
        WriteInt("Type", 1);
        WriteInt("UID", uid);
        WriteDate("Start", periodStart);
        WriteDate("Finish", periodEnd);
        WriteInt("Unit", 2);
        WriteDuration("Value", value);
        archive.EndElement("TimephasedData");
    }
    archive.EndElement("Assignment");
}

// Unlike the export, this needs a format manager. On any failure it returns false and leaves
// m_importedProject null, so a project from an earlier call is not mistaken for the result.
bool CMSProjectXmlArch::ReadFile(CKTKernel* kernel, CKTFormatManager* formatManager,
                                 const std::wstring& path, CVNProgressInterface* progress) {
    m_errorCode = 0;
    m_errorText.clear();
    m_importedProject = nullptr;
    if (kernel == nullptr || formatManager == nullptr || path.empty()) {
        return false;
    }
    CNewXmlArch archive;
    archive.SetLibraryFolder(m_libraryFolder);
    if (!archive.LoadParserLibrary()) {
        m_errorCode = archive.SetError(4);
        m_errorText = archive.GetErrorText();
        return false;
    }
    archive.Open(path, CNewXmlArch::kReading, m_logFlag);
    CMSProjectXmlSerializer serializer;
    serializer.SetDocumentProperty(m_documentProperty);
    serializer.SetIntoOpenWorkspace(m_intoOpenWorkspace);
    CMSProjectTags tags;
    bool loaded = false;
    // The serializer runs only with a complete tag table; otherwise loaded stays false and the
    // import fails.
    if (tags.RegisterTags()) {
        loaded = serializer.Load(&archive, kernel, formatManager, &tags, progress);
    }
    // Code and text are copied out because the archive ends with this function. They are read
    // after loading, so they cover opening and parsing alike.
    m_errorCode = archive.GetErrorCode();
    m_errorText = archive.GetErrorText();
    if (m_logFlag) {
        archive.CloseLog();
    }
    archive.Close();
    // Both conditions count: an error in the archive fails the import even if Load returned true.
    if (m_errorCode != 0 || !loaded) {
        return false;
    }
    m_importedProject = serializer.GetProject();
    return true;
}
