/*
 * Turns the elements of an MS Project XML file into one new kernel project while the file is
 * parsed. The Build methods take values out of the tags' cells and make tasks, resources and
 * assignments at once, while calendar days and links are held back because they may name elements
 * further on. Maps from UID to object join the parts, so an assignment finds only tasks and
 * resources read before it. Reset opens one update on the kernel and one on the formats; Finalize
 * works off what was held back and closes both. Fail records the first error, which makes Finalize
 * cancel the import.
 */
#include "exchange/MSProjectXmlSerializer.h"

#include "app/KTDocumentProperty.h"
#include "app/KTFormatManager.h"
#include "app/KTStrings.h"
#include "exchange/NewParamCell.h"
#include "exchange/NewXmlArch.h"
#include "exchange/PropT.h"
#include "exchange/TagTable.h"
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
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTValueLimits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>

namespace {

// The fallback goes in before the read, so Get gives it when the cell brings no value. With
// `clear` the cell is emptied as well, and the next element that uses the same tag cannot inherit
// the value.
template <class Prop>
Prop ReadProp(CNewParamCell* cell, bool clear, typename Prop::ValueType fallback = {}) {
    Prop value(fallback);
    value.Read(cell, clear);
    return value;
}

template <class Prop>
Prop ReadProp(CNewXmlArch* archive, const char* name, bool clear,
              typename Prop::ValueType fallback = {}) {
    return ReadProp<Prop>(archive->GetTagCell(name), clear, fallback);
}

// The cell's text as CPropString reads it (up to its first null character) into `text`, whose
// buffer is kept from element to element; false, leaving `text` alone, when the cell holds no
// value. The cell is cleared.
bool ReadText(CNewParamCell* cell, std::wstring& text) {
    if (cell == nullptr) {
        return false;
    }
    const bool hasValue = cell->HasValue();
    if (hasValue) {
        const std::wstring& value = cell->Text();
        // Without a null character find gives npos, and assign then takes the whole text.
        text.assign(value, 0, value.find(L'\0'));
    }
    cell->Clear();
    return hasValue;
}

// One part of an outline number as the C library's wcstol reads it: blanks, a sign, then
// decimal digits; false when no digit follows. Values are held at ±2^40, beyond any position or
// child count, which every use treats as it treats larger ones.
bool ReadOutlinePart(const wchar_t* at, const wchar_t* end, long long& value) {
    constexpr long long kHeld = 1LL << 40;
    while (at != end && std::iswspace(static_cast<wint_t>(*at))) {
        ++at;
    }
    bool negative = false;
    if (at != end && (*at == L'+' || *at == L'-')) {
        negative = *at == L'-';
        ++at;
    }
    if (at == end || *at < L'0' || *at > L'9') {
        return false;
    }
    value = 0;
    for (; at != end && *at >= L'0' && *at <= L'9'; ++at) {
        // The value is held after each digit, not at the end: value * 10 stays below 2^44, so even
        // a very long run of digits cannot overflow.
        value = std::min(value * 10 + (*at - L'0'), kHeld);
    }
    if (negative) {
        value = -value;
    }
    return true;
}

// A text from the file cut to what the program shows of it.
std::wstring Cut(std::wstring text, std::size_t length = KTValueLimits::kMaxNameLength) {
    if (text.size() > length) {
        text.resize(length);
    }
    return text;
}

// NaN fails both comparisons, so callers refuse it together with the values outside the range.
bool InRange(double value, double low, double high) {
    return value >= low && value <= high;
}

void ClearCell(CNewParamCell* cell) {
    if (cell != nullptr) {
        cell->Clear();
    }
}

// The names of CMSProjectXmlSerializer's fields, in their order.
constexpr const char* kFieldNames[] = {"UID",
                                       "ID",
                                       "IsNull",
                                       "Name",
                                       "Notes",
                                       "Start",
                                       "Finish",
                                       "ActualStart",
                                       "ActualDuration",
                                       "ConstraintDate",
                                       "ConstraintType",
                                       "Duration",
                                       "DurationFormat",
                                       "OutlineNumber",
                                       "OutlineLevel",
                                       "Milestone",
                                       "PercentComplete",
                                       "Deadline",
                                       "Manual",
                                       "FixedCostAccrual",
                                       "CalendarUID",
                                       "Number",
                                       "Cost",
                                       "PredecessorUID",
                                       "Type",
                                       "CrossProject",
                                       "LinkLag",
                                       "LagFormat",
                                       "EmailAddress",
                                       "MaxUnits",
                                       "StandardRate",
                                       "StandardRateFormat",
                                       "AccrueAt",
                                       "TaskUID",
                                       "ResourceUID",
                                       "Units",
                                       "IsBaseCalendar",
                                       "BaseCalendarUID",
                                       "DayType",
                                       "DayWorking",
                                       "FromDate",
                                       "ToDate",
                                       "FromTime",
                                       "ToTime"};

// These codes number the units differently from FormatToDurationUnit: 3 is a day here and a minute
// there. Codes not listed, 2 among them, mean an hour.
EKTDurationUnit RateFormatToUnit(int format) {
    switch (format) {
    case 1:
        return kduMinute;
    case 3:
        return kduDay;
    case 4:
        return kduWeek;
    case 5:
        return kduMonth;
    default:
        return kduHour;
    }
}

// Code 1 and unknown codes give finish-to-start, which is also what BuildPredecessorLink falls
// back on for a link without a type.
EKTLinkType LinkTypeFromFile(int type) {
    switch (type) {
    case 0:
        return FinishToFinish;
    case 2:
        return StartToFinish;
    case 3:
        return StartToStart;
    default:
        return FinishToStart;
    }
}

} // namespace

// Serves both task durations and link lags. Each unit has two codes 32 apart, such as 5 and 37 for
// hours. The rest become days, including 7, the callers' fallback, and the percent lag formats 19
// and 20.
EKTDurationUnit CMSProjectXmlSerializer::FormatToDurationUnit(int format) {
    switch (format) {
    case 3:
    case 35:
        return kduMinute;
    case 5:
    case 37:
        return kduHour;
    case 9:
    case 41:
        return kduWeek;
    case 11:
    case 43:
        return kduMonth;
    default:
        return kduDay;
    }
}

// The cast is unchecked: it holds only while the target of the parse is the format manager.
CKTFormatManager* CMSProjectXmlSerializer::FormatManager() const {
    return static_cast<CKTFormatManager*>(GetTarget());
}

// Looks each field's tag up by name once and notes the table and generation the pointers belong
// to, so that Cell needs no search by name for each value it reads.
bool CMSProjectXmlSerializer::FindFieldTags() {
    // Builders run only from the table's handlers, inside the parse of this serializer's
    // table.
    const CTagTable* table = GetTagTable();
    if (table == nullptr) {
        return false;
    }
    // A Field value is the index into the names, so both lists need the same length. Their order
    // is not checked here: a new field must go to the same place in both.
    static_assert(std::size(kFieldNames) == kFieldCount);
    for (std::size_t i = 0; i < m_fieldTags.size(); ++i) {
        m_fieldTags[i] = table->FindTag(kFieldNames[i]);
    }
    m_fieldTable = table;
    m_fieldGeneration = table->GetGeneration();
    return true;
}

// The cached tags are looked up again when the table is another one or its generation has changed.
// Null comes back without a table or for a name the table lacks, so code that uses the cell
// directly has to test it first.
inline CNewParamCell* CMSProjectXmlSerializer::Cell(Field field) {
    const CTagTable* table = GetTagTable();
    if ((table != m_fieldTable || table == nullptr ||
         table->GetGeneration() != m_fieldGeneration) &&
        !FindFieldTags()) {
        return nullptr;
    }
    const CTagItem* tag = m_fieldTags[field];
    return tag != nullptr ? tag->GetCurrentCell() : nullptr;
}

// Clears what the last import left and opens the updates that Finalize closes; the two must be
// called as a pair around the parse.
void CMSProjectXmlSerializer::Reset() {
    CXmlSerializer::Reset();
    m_project = nullptr;
    m_lastByLevel.clear();
    m_tasks.Clear();
    m_resources.clear();
    m_workspaceResources.clear();
    // Filled before anything is read, so only resources the workspace already had can be merged
    // with. Two equal resources within the file stay two.
    for (IteratorT<IKTResource*> resources = GetKernel()->GetResourceManager()->GetResources();
         !resources.IsDone(); resources.Next()) {
        IKTResource* resource = resources.GetCurrent();
        // When several resources share name and type, try_emplace keeps the first one as the
        // target of the merge.
        m_workspaceResources.try_emplace({resource->GetName(), resource->GetType()}, resource);
    }
    m_mergedCalendarUids.clear();
    m_calendars.clear();
    m_calendarEntries.clear();
    m_calendarEntryByUid.clear();
    m_ownedCalendars.clear();
    m_links.clear();
    m_weekDays.clear();
    m_weekDay = {};
    // -1 means that no base calendar has been read yet; BuildCalendar leaves this state with the
    // first one.
    m_baseCalendarState = -1;
    m_fileCalendarName.reset();
    // Two counts are held against one allowance: the days the file's exceptions describe, and the
    // days the built calendars really hold, copies included. BuildWeekDay raises the allowance
    // with each exception it reads.
    m_describedExceptionDays = 0;
    m_heldExceptionDays = 0;
    m_exceptionDaysAllowed = kExceptionDaysAllowance;
    m_weekStartDay = -1;
    m_projectSeen = false;
    // A table made for this import may sit where the last one was.
    m_fieldTable = nullptr;
    // Finalize puts these back by hand after an error, since it cancels the update on the kernel
    // alone.
    CKTFormatManager* format = FormatManager();
    m_savedFormat = {format->GetCurrencyDecimals(), format->GetCurrencyPosition(),
                     format->GetCurrencySymbol()};
    format->BeginUpdate();
    GetKernel()->BeginUpdate();
    m_updateOpen = true;
}

// Works in a fixed order: check the root, build the calendars, drop the merged ones, make the
// links, then let the kernel schedule. Any step may set the archive's error, and the error decides
// at the end whether the import stays.
void CMSProjectXmlSerializer::Finalize(CVNProgressInterface*) {
    // A second call, or one without a Reset before it, must not close updates that are not open.
    if (!m_updateOpen) {
        return;
    }
    m_updateOpen = false;
    CNewXmlArch* archive = GetArchive();
    // A well-formed file of another kind can be parsed to its end without an error, so a missing
    // Project element has to be noticed here.
    if (archive->GetErrorCode() == 0 && !m_projectSeen) {
        archive->ReportError(L"The file is not an MS Project XML file.");
        archive->SetError(8);
    }
    if (archive->GetErrorCode() == 0) {
        // The file is one project even when it names nothing of it: an accepted file always
        // leaves one that exports and saves, never a workspace without the project it opened.
        CurrentProject();
        // Deriving comes before discarding: a calendar may have a merged one as its base and must
        // have copied its hours before that one goes.
        BuildDerivedCalendars();
        DiscardMergedCalendars();
        if (!CreateLinks()) {
            archive->ReportError(ktstr::kLagBeyondDates);
            archive->SetError(8);
        }
    }
    CKTFormatManager* format = FormatManager();
    if (archive->GetErrorCode() != 0) {
        GetKernel()->CancelUpdate();
    } else if (const EKTDateOverrun overrun = GetKernel()->EndUpdateWithinDates();
               overrun != EKTDateOverrun::NoOverrun) {
        // Scheduled, a duration or a chain of lags would run past the supported dates.
        archive->ReportError(ktstr::DateOverrunText(overrun));
        archive->SetError(8);
    }
    // Asked a second time because closing the kernel's update may just have reported a date
    // overrun.
    if (archive->GetErrorCode() != 0) {
        // The project belongs to the import that was given up, so the pointer must not outlive it.
        m_project = nullptr;
        format->SetCurrencyDecimals(m_savedFormat.digits);
        format->SetCurrencyPosition(m_savedFormat.position);
        format->SetCurrencySymbol(m_savedFormat.symbol);
        format->EndUpdate();
        return;
    }
    format->EndUpdate();
    // Held back until the import has succeeded, so a failed one leaves the document's week start
    // as it was.
    if (m_weekStartDay >= 0 && m_documentProperty != nullptr) {
        m_documentProperty->SetWeekStartDay(m_weekStartDay);
    }
    // The name has a value once the file brought a base calendar, even an unnamed one; without
    // such a calendar there is nothing to note.
    if (m_intoOpenWorkspace && m_fileCalendarName.has_value()) {
        const std::wstring workspace =
            GetKernel()->GetCalendarManager()->GetDefaultCalendar()->GetName();
        archive->ReportNote((L"The imported tasks are scheduled on the workspace calendar \"" +
                             workspace + L"\"; the file's calendar \"" + *m_fileCalendarName +
                             L"\" is kept as a calendar of its own.")
                                .c_str());
    }
}

// The first error wins: later calls return at once, so the log names the cause and not what
// followed from it. Fail does return to its caller, which must leave its own work after calling
// it.
void CMSProjectXmlSerializer::Fail(const std::wstring& message) {
    CNewXmlArch* archive = GetArchive();
    if (archive->GetErrorCode() != 0) {
        return;
    }
    archive->ReportError(message.c_str());
    archive->SetError(8);
    archive->StopParsing();
}

// A second Project element, a nested one and one without the expected namespace all fail the
// import. m_projectSeen is set only after these tests, and Finalize relies on it.
void CMSProjectXmlSerializer::OnProjectStart() {
    CNewXmlArch* archive = GetArchive();
    const CNewParamCell* cell = archive->GetTagCell("Project");
    const std::wstring* space = cell != nullptr ? cell->GetAttribute(L"xmlns") : nullptr;
    if (archive->GetElementDepth() != 1 || m_projectSeen || space == nullptr ||
        *space != kNamespace) {
        Fail(L"The file is not an MS Project XML file.");
        return;
    }
    m_projectSeen = true;
}

bool CMSProjectXmlSerializer::ImportsIntoEmptyWorkspace() const {
    // The project this import makes may not exist yet when the header is read.
    const int others =
        GetKernel()->GetProjectManager()->GetCount() - (m_project != nullptr ? 1 : 0);
    // In a new workspace the count is 0, or 1 once m_project exists, so no others remain. With one
    // project already open it is 1 or 2, and the file's settings are then ignored.
    return !m_intoOpenWorkspace && others <= 0;
}

// Made on first need within the update that Reset opened, so cancelling that update covers it too.
// Later calls give the same project.
IKTProject* CMSProjectXmlSerializer::CurrentProject() {
    if (m_project == nullptr) {
        m_project = GetKernel()->GetProjectManager()->CreateProject();
    }
    return m_project;
}

// The order of the branches matters. Author, company, title and dates belong to the new project
// and are always taken; the fields after the test for an empty workspace belong to the workspace
// and are skipped when it holds other projects. The text is read first, to ignore a field without
// a value, and the cell is not cleared because it is read again as a number or a date.
void CMSProjectXmlSerializer::SetProjectField(const char* name) {
    CNewXmlArch* archive = GetArchive();
    const CPropString text = ReadProp<CPropString>(archive, name, false);
    if (!text.IsSet()) {
        return;
    }
    CKTFormatManager* format = FormatManager();
    IKTKernelProperty* settings = GetKernel()->GetKernelProperty();
    const std::string field = name;
    const auto integer = [&] { return ReadProp<CPropInt>(archive, name, false).Get(); };
    if (field == "Author") {
        CurrentProject()->SetAutor(Cut(text.Get()));
    } else if (field == "Company") {
        CurrentProject()->SetCompany(Cut(text.Get()));
    } else if (field == "Title") {
        CurrentProject()->SetName(Cut(text.Get()));
    } else if (field == "StartDate" || field == "FinishDate") {
        const CPropDate date = ReadProp<CPropDate>(archive, name, false);
        if (date.IsSet()) {
            if (field == "StartDate") {
                CurrentProject()->SetStartDate(date.Get());
            } else {
                CurrentProject()->SetFinishDate(date.Get());
            }
        }
    } else if (!ImportsIntoEmptyWorkspace()) {
        // The settings of a workspace that holds other projects stay as they are.
    } else if (field == "CurrencyDigits") {
        // A count the workspace file would refuse on the next open is damage.
        const int digits = integer();
        if (digits < 0 || digits > CKTFormatManager::kMaxCurrencyDecimals) {
            Fail(L"The currency digits lie outside 0 to 5.");
            return;
        }
        format->SetCurrencyDecimals(digits);
    } else if (field == "CurrencySymbol") {
        format->SetCurrencySymbol(Cut(text.Get()));
    } else if (field == "CurrencySymbolPosition") {
        const int position = integer();
        // Unlike the digits, an unknown position does not fail the import but becomes 0.
        format->SetCurrencyPosition(position >= 0 && position <= 3 ? position : 0);
    } else if (field == "DaysPerMonth") {
        // The kernel divides by these: values it cannot use are ignored.
        const int days = integer();
        if (days >= 1 && days <= 31) {
            settings->SetDaysPerMonth(days);
        }
    } else if (field == "MinutesPerDay") {
        const int minutes = integer();
        // From one minute to a full day: 480 minutes are set as 8 hours.
        if (minutes >= 1 && minutes <= 1440) {
            settings->SetHoursPerDay(minutes / 60.0);
        }
    } else if (field == "MinutesPerWeek") {
        const int minutes = integer();
        // The upper bound is seven full days, 7 * 1440 minutes; 2400 minutes are set as 40 hours.
        if (minutes >= 1 && minutes <= 10080) {
            settings->SetHoursPerWeek(minutes / 60.0);
        }
    } else if (field == "WeekStartDay") {
        const int day = integer();
        if (day >= 0 && day <= 6) {
            // Only noted here; Finalize hands it to the document once the import holds.
            m_weekStartDay = day;
        }
    }
}

// The header shares the Name tag with calendars, tasks and resources. Its own name is dropped at
// once, otherwise the next of these that has no name would take it.
void CMSProjectXmlSerializer::OnNameEnd() {
    CNewXmlArch* archive = GetArchive();
    if (archive->GetDepth() == 1) {
        ClearCell(Cell(kName));
    }
}

void CMSProjectXmlSerializer::OnCalendarStart() {
    m_weekDays.clear();
}

void CMSProjectXmlSerializer::OnWeekDayStart() {
    // The shifts of a day arrive before the day itself ends, so BuildWorkingTime needs an empty
    // record to add them to.
    m_weekDay = {};
}

void CMSProjectXmlSerializer::BuildWorkingTime() {
    const CPropTime from = ReadProp<CPropTime>(Cell(kFromTime), true);
    const CPropTime to = ReadProp<CPropTime>(Cell(kToTime), true);
    if (from.IsSet() && to.IsSet()) {
        // A shift that runs to midnight ends at 00:00:00.
        const double end = to.Get() <= 0.0 ? 1.0 : to.Get();
        // Times are fractions of a day: 22:00 to 00:00 is kept as about 0.917 to 1.0, so the end
        // does not lie before the start.
        m_weekDay.shifts.push_back({from.Get(), end});
    }
}

void CMSProjectXmlSerializer::BuildWeekDay() {
    // All four cells are emptied before the first return, so a day that is dropped leaves nothing
    // behind for the next one.
    const CPropInt dayType = ReadProp<CPropInt>(Cell(kDayType), true);
    const CPropInt working = ReadProp<CPropInt>(Cell(kDayWorking), true);
    const CPropDate from = ReadProp<CPropDate>(Cell(kFromDate), true);
    const CPropDate to = ReadProp<CPropDate>(Cell(kToDate), true);
    if (!dayType.IsSet() || !working.IsSet()) {
        return;
    }
    m_weekDay.dayType = dayType.Get();
    m_weekDay.working = working.Get() != 0;
    if (m_weekDay.dayType == 0) {
        if (!from.IsSet() || !to.IsSet()) {
            return;
        }
        // Checked before the days are counted, which bounds both the product below and the loop
        // over days in ApplyCalendarDays.
        if (to.Get() - std::floor(from.Get()) > kMaxExceptionDays) {
            Fail(L"An exception of the calendar spans more than 36600 days.");
            return;
        }
        // Both end days count: 3.3 to 5.7 gives 5 - 3 + 1 = 3 days. An end on an earlier day than
        // the start gives 0.
        const double days = std::max(0.0, std::floor(to.Get()) - std::floor(from.Get()) + 1);
        // A day costs one for itself and one for each shift, as the calendar stores the shifts
        // again for every day. An exception of 10 days with two shifts raises the allowance by 3
        // and the described days by 30.
        const long long weight = 1 + static_cast<long long>(m_weekDay.shifts.size());
        m_exceptionDaysAllowed += weight;
        m_describedExceptionDays += static_cast<long long>(days) * weight;
        if (m_describedExceptionDays > m_exceptionDaysAllowed) {
            Fail(L"The calendars' exceptions cover more days than the file can describe.");
            return;
        }
        m_weekDay.fromDate = from.Get();
        m_weekDay.toDate = to.Get();
    }
    // Day types other than 0 to 7 are kept too, but ApplyCalendarDays passes over them.
    m_weekDays.push_back(m_weekDay);
}

// Makes the calendar at once, so that resources can find it by UID, but keeps its days in an
// entry: the base they build on may come later in the file.
void CMSProjectXmlSerializer::BuildCalendar() {
    const CPropInt uid = ReadProp<CPropInt>(Cell(kUid), true);
    const CPropString name = ReadProp<CPropString>(Cell(kName), true);
    const CPropInt isBase = ReadProp<CPropInt>(Cell(kIsBaseCalendar), true);
    const CPropInt baseUid = ReadProp<CPropInt>(Cell(kBaseCalendarUid), true, -1);
    CKTCalendarManagerMS* manager = GetKernel()->GetCalendarManager();
    CKTCalendarMS* calendar = nullptr;
    // Only the first base calendar counts here, whatever its UID; the state set below makes each
    // later one a calendar of its own.
    const bool firstBase = isBase.Get() != 0 && m_baseCalendarState == -1;
    if (firstBase) {
        m_baseCalendarState = uid.Get() != 0 ? 1 : 0;
        // Set even when the calendar has no name, because Finalize takes the mere presence of a
        // value as the sign that the file had a base calendar.
        m_fileCalendarName = name.IsSet() ? Cut(name.Get()) : std::wstring();
    }
    // The file's first base calendar becomes the workspace calendar of a new workspace only;
    // an open workspace keeps its own and gets the file's beside it.
    if (firstBase && ImportsIntoEmptyWorkspace()) {
        calendar = manager->GetDefaultCalendar();
    } else {
        calendar = manager->CreateCalendar();
    }
    if (calendar == nullptr) {
        return;
    }
    if (uid.IsSet()) {
        m_calendars[uid.Get()] = calendar;
        // The size is taken before the entry is added below, so it is the index that entry gets.
        // When a UID comes twice, both maps point to the later calendar.
        m_calendarEntryByUid[uid.Get()] = m_calendarEntries.size();
    }
    if (name.IsSet()) {
        calendar->SetName(Cut(name.Get()));
    }
    CalendarEntry& entry = m_calendarEntries.emplace_back();
    entry.calendar = calendar;
    // A calendar is no base of itself; 0 and -1 name none.
    entry.baseUid = baseUid.Get() > 0 && baseUid.Get() != uid.Get() ? baseUid.Get() : -1;
    entry.days = std::move(m_weekDays);
    // A vector that was moved from may hold anything valid, so it is emptied explicitly before the
    // next calendar fills it.
    m_weekDays.clear();
}

// The base's working time is copied first and the entry's own days are written over it, so the
// base has to be built already. Without a base, weekdays the file does not mention keep the hours
// the calendar came with.
void CMSProjectXmlSerializer::ApplyCalendarDays(CalendarEntry& entry, const CalendarEntry* base) {
    CKTCalendarMS* calendar = entry.calendar;
    if (base != nullptr) {
        GetKernel()->GetCalendarManager()->CopyWorkingTime(*calendar, *base->calendar);
    } else {
        calendar->ClearExceptedDays();
    }
    for (const WeekDayRecord& record : entry.days) {
        if (record.dayType >= 1 && record.dayType <= 7) {
            // The file's shifts of a weekday replace the calendar's own.
            const int weekday = record.dayType - 1;
            // Day type 1, Sunday, is weekday 0. A day off ends without shifts, even if the file
            // lists some for it.
            calendar->SetWorkingDay(weekday, record.working);
            calendar->ClearShifts(weekday);
            if (record.working) {
                for (const Shift& shift : record.shifts) {
                    calendar->AddShift(weekday, shift.from, shift.to);
                }
            }
        } else if (record.dayType == 0) {
            // Walks whole days: 10.3 to 12.7 visits 10, 11 and 12. Where exceptions overlap, the
            // later one replaces the working flag and the shifts of the earlier.
            for (double day = std::floor(record.fromDate); day <= record.toDate; day += 1.0) {
                calendar->SetExceptedDay(day, true);
                calendar->SetExceptedDayWorking(day, record.working);
                calendar->ClearExceptedDayShifts(day);
                for (const Shift& shift : record.shifts) {
                    calendar->AddExceptedDayShift(day, shift.from, shift.to);
                }
            }
        }
    }
    entry.days.clear();
    // Lets BuildDerivedCalendars stop at this entry and use it as a base, and keeps the days from
    // being applied twice.
    entry.built = true;
    CountExceptionDays(*calendar);
}

// Counts everything the calendar holds, not just what the file said about it. A long chain of
// calendars that each copy the same days therefore uses up the allowance, though each day was
// described only once. The weights match those in BuildWeekDay.
bool CMSProjectXmlSerializer::CountExceptionDays(const CKTCalendarMS& calendar) {
    for (const auto& [day, entry] : calendar.GetRecord().GetExceptedDayMap()) {
        m_heldExceptionDays += 1 + static_cast<long long>(entry.shifts.size());
    }
    if (m_heldExceptionDays > m_exceptionDaysAllowed) {
        Fail(L"The calendars' exceptions cover more days than the file can describe.");
        return false;
    }
    return true;
}

void CMSProjectXmlSerializer::BuildDerivedCalendars() {
    // Each calendar follows its bases down to one that is built, or to the end of the chain;
    // then the chain is built from its far end. A walk that meets itself again has found a
    // loop, and the calendar that closes it is built without a base.
    std::vector<std::size_t> chain;
    // If A derives from B and B from C, the walk from A collects A, B, C and builds C, B, A. Later
    // starts at B or C find them built and have nothing to do.
    for (std::size_t first = 0; first < m_calendarEntries.size(); ++first) {
        chain.clear();
        const CalendarEntry* built = nullptr;
        std::size_t at = first;
        for (;;) {
            CalendarEntry& entry = m_calendarEntries[at];
            if (entry.built) {
                built = chain.empty() ? nullptr : &entry;
                break;
            }
            // If A and B name each other, the walk from A collects A and B and then meets A again.
            // `built` stays null, so B is built without a base and A from B.
            if (entry.visiting) {
                break;
            }
            entry.visiting = true;
            chain.push_back(at);
            const auto base = m_calendarEntryByUid.find(entry.baseUid);
            // A base UID that no calendar of the file carries ends the chain just as having no
            // base does.
            if (base == m_calendarEntryByUid.end()) {
                break;
            }
            at = base->second;
        }
        const CalendarEntry* base = built;
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            CalendarEntry& entry = m_calendarEntries[*link];
            ApplyCalendarDays(entry, base);
            entry.visiting = false;
            // Pointers into the entries stay valid here because none is added while the chains are
            // built.
            base = &entry;
            // Each calendar copies its base's days: once they are more than the file allows,
            // no further copy is made.
            if (GetArchive()->GetErrorCode() != 0) {
                return;
            }
        }
    }
}

// Gives the calendar a resource may take as its own. Null, for a UID that is not positive, is
// unknown or stands for the workspace's default calendar, means that the resource gets none set.
CKTCalendarMS* CMSProjectXmlSerializer::OwnCalendarFor(int calendarUid) {
    const auto named = m_calendars.find(calendarUid);
    CKTCalendarManagerMS* manager = GetKernel()->GetCalendarManager();
    if (calendarUid <= 0 || named == m_calendars.end() ||
        named->second == manager->GetDefaultCalendar()) {
        return nullptr;
    }
    // A calendar of the kernel belongs to one resource and takes its name.
    CKTCalendarMS* calendar = named->second;
    // insert tells whether the calendar was still free. The first resource that names it takes the
    // calendar itself and each later one a copy, so changing the hours of one resource does not
    // change another's.
    if (!m_ownedCalendars.insert(calendar).second) {
        CKTCalendarMS* copy = manager->CreateCalendar();
        if (copy == nullptr) {
            return nullptr;
        }
        manager->CopyWorkingTime(*copy, *calendar);
        calendar = copy;
        m_ownedCalendars.insert(calendar);
        // Copies draw on the same allowance, so many resources that share one calendar full of
        // exceptions cannot multiply its days without limit.
        if (!CountExceptionDays(*copy)) {
            return nullptr;
        }
    }
    return calendar;
}

// A merged resource keeps the workspace's calendar, so the one the file gave it may have no user
// left. It is dropped unless another resource of the file has taken it.
void CMSProjectXmlSerializer::DiscardMergedCalendars() {
    CKTCalendarManagerMS* manager = GetKernel()->GetCalendarManager();
    for (const int uid : m_mergedCalendarUids) {
        const auto named = m_calendars.find(uid);
        if (named != m_calendars.end() && m_ownedCalendars.count(named->second) == 0) {
            // The default calendar stays.
            manager->DiscardCalendar(*named->second);
            // Two merged resources may name the same calendar; without its entry the second cannot
            // discard it again.
            m_calendars.erase(named);
        }
    }
}

// BuildTask asks only whether there is timephased data, not what it says. The first element sets
// the flag, and while it is set the parser is told to skip the following ones.
void CMSProjectXmlSerializer::OnTimephasedDataStart() {
    if (m_hasTimephasedData) {
        GetArchive()->SkipOpenElement("TimephasedData");
    }
    m_hasTimephasedData = true;
}

// Walks the outline from the root by every part but the last, which gives the place among the
// parent's children. For "2.1.3" it goes to the second top task and its first child, and returns
// parentLevel 1 and position 2. Ancestors must already be in the outline.
bool CMSProjectXmlSerializer::ParseOutlineNumber(const std::wstring& number, IKTTask*& parent,
                                                 int& parentLevel, int& position) {
    IKTTreeItem* item = CurrentProject()->GetTreeItemManager()->GetRoot();
    parentLevel = -1;
    std::size_t start = 0;
    int last = 0;
    for (;;) {
        const std::size_t dot = number.find(L'.', start);
        const std::size_t stop = dot == std::wstring::npos ? number.size() : dot;
        long long value = 0;
        // An empty part, as in "1..2" or after a final dot, has no digit and makes the whole
        // number unusable; BuildTask then drops the task.
        if (!ReadOutlinePart(number.data() + start, number.data() + stop, value)) {
            return false;
        }
        if (dot == std::wstring::npos) {
            // Held to 0 to 2^30 so that the value fits an int.
            last = static_cast<int>(value < 0 ? 0 : (value > 1 << 30 ? 1 << 30 : value));
            break;
        }
        // A part that names no existing child is passed over, not refused, so the task hangs on
        // the deepest ancestor found. If task 1 has no children, "1.4.2" is placed under task 1.
        if (value >= 1 && value <= item->GetChildCount()) {
            item = item->GetChild(static_cast<int>(value - 1));
            ++parentLevel;
        }
        start = dot + 1;
    }
    parent = item->GetObject();
    position = last - 1 < 0 ? 0 : last - 1;
    return parent != nullptr;
}

// Levels count from 1, entries of m_lastByLevel from 0: a task of level 3 goes under entry 1. A
// jump is closed up: at level 4 with one entry recorded, k is 1 and the task goes under entry 0.
// Level 1 gives the root.
IKTTask* CMSProjectXmlSerializer::GetParentByLevel(int level, int& parentLevel) {
    const int recorded = static_cast<int>(m_lastByLevel.size());
    const int k = level - 1 < recorded ? level - 1 : recorded;
    if (k < 1) {
        parentLevel = -1;
        return CurrentProject()->GetTreeItemManager()->GetRoot()->GetObject();
    }
    parentLevel = k - 1;
    return m_lastByLevel[static_cast<std::size_t>(k - 1)];
}

// One resize both cuts the deeper levels off and makes room for this one. After a branch three
// deep, a new task at level 1 leaves two entries and is the second.
void CMSProjectXmlSerializer::RememberByLevel(IKTTask* task, int level) {
    // Deeper levels belonged to the previous branch; a later deeper task must not join it.
    m_lastByLevel.resize(static_cast<std::size_t>(level) + 1);
    m_lastByLevel[static_cast<std::size_t>(level)] = task;
}

// Reads and clears the task's cells before the first return, so a task that is dropped hands
// nothing to the next. Then it finds the parent, checks depth and duration, works out the date and
// inserts the task; the remaining fields are set on the finished task.
void CMSProjectXmlSerializer::BuildTask() {
    const CPropInt uid = ReadProp<CPropInt>(Cell(kUid), true);
    const CPropInt isNull = ReadProp<CPropInt>(Cell(kIsNull), true);
    if (!ReadText(Cell(kName), m_taskName)) {
        m_taskName = L"Task";
    }
    if (m_taskName.size() > KTValueLimits::kMaxNameLength) {
        m_taskName.resize(KTValueLimits::kMaxNameLength);
    }
    std::wstring notes;
    const bool hasNotes = ReadNotes(notes);
    const CPropDate start = ReadProp<CPropDate>(Cell(kStart), true);
    const CPropDate actualStart = ReadProp<CPropDate>(Cell(kActualStart), true);
    const CPropDate constraintDate = ReadProp<CPropDate>(Cell(kConstraintDate), true);
    const CPropInt constraintType = ReadProp<CPropInt>(Cell(kConstraintType), true);
    const CPropDuration duration = ReadProp<CPropDuration>(Cell(kDuration), true);
    const CPropInt durationFormat = ReadProp<CPropInt>(Cell(kDurationFormat), true, 7);
    const bool hasOutlineNumber = ReadText(Cell(kOutlineNumber), m_outlineNumber);
    const CPropInt outlineLevel = ReadProp<CPropInt>(Cell(kOutlineLevel), true);
    const CPropInt milestone = ReadProp<CPropInt>(Cell(kMilestone), true);
    const CPropDouble complete = ReadProp<CPropDouble>(Cell(kPercentComplete), true);
    const CPropDate deadline = ReadProp<CPropDate>(Cell(kDeadline), true);
    const CPropInt manual = ReadProp<CPropInt>(Cell(kManual), true);
    // These values are not used, but their tags are shared: a CalendarUID left here would be read
    // by BuildResource as the calendar of a resource that names none.
    for (const Field other : {kId, kFinish, kFixedCostAccrual, kCalendarUid, kActualDuration}) {
        ClearCell(Cell(other));
    }
    IKTProject* project = CurrentProject();
    const double projectStart = project->GetStartDate();
    if (isNull.Get() != 0) {
        return;
    }
    // Levels are counted here rather than asked of the outline: asking between inserts makes
    // the outline renumber itself each time.
    IKTTask* parent = nullptr;
    int parentLevel = -1;
    // Stays -1 for a task without an outline number, which then goes behind its parent's last
    // child.
    int position = -1;
    if (hasOutlineNumber) {
        // An outline number that cannot be read drops the task; the outline level is not tried in
        // its place.
        if (!ParseOutlineNumber(m_outlineNumber, parent, parentLevel, position)) {
            return;
        }
    } else if (outlineLevel.Get() >= 1) {
        parent = GetParentByLevel(outlineLevel.Get(), parentLevel);
    } else {
        parent = project->GetTreeItemManager()->GetRoot()->GetObject();
    }
    // UID 0 is MS Project's summary task for the project itself, so it does not become a task. One
    // without a UID is still made, but no link or assignment can find it.
    if ((uid.IsSet() && uid.Get() == 0) || parent == nullptr) {
        return;
    }
    // Levels count from 0 here, so with the limit of 1000 a parent at level 998 can still take a
    // child and one at 999 cannot.
    if (parentLevel + 1 >= kMaxOutlineLevel) {
        Fail(L"The outline is deeper than 1000 levels.");
        return;
    }
    if (!InRange(duration.Get(), 0.0, KTValueLimits::kMaxDuration)) {
        Fail(ktstr::kDurationBeyondDates);
        return;
    }
    // Tasks scheduled by hand keep the start they show; otherwise a file would start every
    // such task at the project's start.
    CKTTaskManager::EnteredSchedule schedule;
    // A task with timephased data or without a constraint type also takes Start as it is, and its
    // constraint date plays no part.
    if (m_hasTimephasedData || !constraintType.IsSet() || manual.Get() == 1) {
        schedule.date = start.Get();
    } else {
        // The project's start stands in for a missing constraint date, so the header's StartDate
        // has to be read before the tasks.
        const double bound = constraintDate.IsSet() ? constraintDate.Get() : projectStart;
        switch (constraintType.Get()) {
        case 4:
            // The later of the two dates counts; an actual start the file does not give reads as 0
            // and leaves the bound.
            schedule.date = actualStart.Get() > bound ? actualStart.Get() : bound;
            break;
        case 3:
        case 6:
        case 7:
            // For these types the date bounds the finish, so it is entered as the finish and not
            // as the start.
            schedule.dateKind = tvFinish;
            schedule.date = bound;
            break;
        default:
            schedule.date = bound;
            break;
        }
    }
    schedule.days = duration.Get();
    // The duration is already in days; the format only chooses the unit kept with it and converts
    // nothing.
    schedule.unit = FormatToDurationUnit(durationFormat.Get());
    // The task is made with its date and duration, each announced once.
    IKTTask* task = GetKernel()->GetTaskManager()->InsertChild(
        static_cast<CKTTask*>(parent), position < 0 ? parent->GetChildCount() : position, schedule);
    if (task == nullptr) {
        return;
    }
    // Done for tasks placed by outline number as well, so that a later task with only a level
    // finds its parent.
    RememberByLevel(task, parentLevel + 1);
    if (uid.IsSet()) {
        m_tasks.Set(uid.Get(), task);
    }
    task->SetName(m_taskName);
    if (hasNotes) {
        task->SetNote(notes);
    }
    // 45 percent becomes 0.45, and values outside 0 to 100 are held at the nearer end.
    const double fraction = complete.Get() * 0.01;
    task->SetComplete(fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction));
    task->SetMilestone(milestone.Get() != 0);
    // BuildBaseline left the cost here while this task's element was still open.
    if (m_hasBaselineCost) {
        task->SetBaseCost(m_baselineCost);
    }
    if (deadline.IsSet()) {
        task->SetHasDeadline(true);
        task->SetDeadline(deadline.Get());
    }
}

bool CMSProjectXmlSerializer::ReadNotes(std::wstring& notes) {
    CNewParamCell* cell = Cell(kNotes);
    if (cell == nullptr) {
        return false;
    }
    const bool hasNotes = cell->HasCdata() || !cell->Text().empty();
    // CDATA goes before plain text. The text may refer into the cell itself, so the cell is
    // cleared only after the copy is made.
    const std::wstring& text = cell->HasCdata() ? cell->Cdata() : cell->Text();
    notes.clear();
    for (wchar_t c : text) {
        // XML parsers pass line ends on as a single line feed, so each gets a carriage return
        // before it. This comes before the cut, and the added characters count towards the note's
        // length.
        if (c == L'\n') {
            notes += L'\r';
        }
        notes += c;
    }
    notes = Cut(std::move(notes), KTValueLimits::kMaxNoteLength);
    cell->Clear();
    return hasNotes;
}

void CMSProjectXmlSerializer::BuildBaseline() {
    const CPropInt number = ReadProp<CPropInt>(Cell(kNumber), true);
    const CPropInt cost = ReadProp<CPropInt>(Cell(kCost), true);
    // Only baseline 0 is kept. The cells of the others have been cleared above, so their cost does
    // not run into the next one.
    if (number.IsSet() && number.Get() == 0 && cost.IsSet()) {
        if (cost.Get() < 0) {
            Fail(L"A baseline cost lies below 0.");
            return;
        }
        // The file gives the cost in hundredths: 12550 becomes 125.5.
        m_baselineCost = cost.Get() * 0.01;
        m_hasBaselineCost = true;
    }
}

// Only records the link, because its predecessor may stand further on in the file; CreateLinks
// looks both UIDs up after the parse.
void CMSProjectXmlSerializer::BuildPredecessorLink() {
    LinkRecord record;
    record.predecessor = ReadProp<CPropInt>(Cell(kPredecessorUid), true).Get();
    // The enclosing task's UID is still in its cell: the task ends after its links.
    record.successor = ReadProp<CPropInt>(Cell(kUid), false).Get();
    record.type = LinkTypeFromFile(ReadProp<CPropInt>(Cell(kType), true, 1).Get());
    record.lag = ReadProp<CPropDouble>(Cell(kLinkLag), true).Get();
    record.lagFormat = ReadProp<CPropInt>(Cell(kLagFormat), true, 7).Get();
    // Read just to empty the cell; the value changes nothing about the link.
    ReadProp<CPropInt>(Cell(kCrossProject), true);
    m_links.push_back(record);
}

// False means that a lag lies beyond the supported range. Some links may have been made by then,
// but Finalize reports an error and cancels the whole update.
bool CMSProjectXmlSerializer::CreateLinks() {
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    // Percent lags (19, and 20 elapsed) are shares of the predecessor's duration as the links
    // made before them leave it: a file with them makes its links one by one.
    const auto isPercent = [](const LinkRecord& record) {
        return record.lagFormat == 19 || record.lagFormat == 20;
    };
    const bool oneByOne = std::any_of(m_links.begin(), m_links.end(), isPercent);
    std::vector<CKTLinkManager::LinkRequest> requests;
    for (const LinkRecord& record : m_links) {
        IKTTask* from = m_tasks.Find(record.predecessor);
        IKTTask* to = m_tasks.Find(record.successor);
        // A link to a task that was dropped or is not in the file is left out without an error.
        if (from == nullptr || to == nullptr) {
            continue;
        }
        // Plain lags come in tenths of a minute, 14400 to a day: 4800 is a third of a day, or 8
        // hours. With a percent lag of 50, a predecessor of 5 days gives 2.5 days.
        const double lag = isPercent(record) ? from->GetDesignDuration() * record.lag / 100.0
                                             : record.lag / 14400.0;
        if (!InRange(lag, -KTValueLimits::kMaxDuration, KTValueLimits::kMaxDuration)) {
            return false;
        }
        const CKTLinkManager::LinkRequest request{from, to, static_cast<EKTLinkType>(record.type),
                                                  lag, FormatToDurationUnit(record.lagFormat)};
        if (oneByOne) {
            links->AddLink(request.from, request.to, request.type, request.lag, request.lagUnit);
        } else {
            requests.push_back(request);
        }
    }
    // The list is empty when the links were made one by one.
    links->AddLinks(requests);
    return true;
}

// Reads one resource and either maps its UID to an equal one of the workspace or makes a new one.
// As in BuildTask, the cells are cleared before the first return.
void CMSProjectXmlSerializer::BuildResource() {
    const CPropInt uid = ReadProp<CPropInt>(Cell(kUid), true);
    const CPropInt isNull = ReadProp<CPropInt>(Cell(kIsNull), true);
    const CPropString name = ReadProp<CPropString>(Cell(kName), true);
    const CPropInt type = ReadProp<CPropInt>(Cell(kType), true, 1);
    const CPropString email = ReadProp<CPropString>(Cell(kEmailAddress), true);
    const CPropDouble rate = ReadProp<CPropDouble>(Cell(kStandardRate), true);
    const CPropInt rateFormat = ReadProp<CPropInt>(Cell(kStandardRateFormat), true, 2);
    const CPropInt calendarUid = ReadProp<CPropInt>(Cell(kCalendarUid), true, -1);
    const CPropInt accrueAt = ReadProp<CPropInt>(Cell(kAccrueAt), true);
    std::wstring notes;
    const bool hasNotes = ReadNotes(notes);
    for (const Field other : {kId, kMaxUnits}) {
        ClearCell(Cell(other));
    }
    // Without a UID, or with 0, no assignment could name the resource, as BuildAssignment takes
    // positive UIDs only.
    if (!uid.IsSet() || uid.Get() == 0 || isNull.Get() != 0) {
        return;
    }
    CurrentProject();
    // Type 0 is a material; any other value, and a missing type, makes a worker.
    const EKTResourceType kind = type.Get() != 0 ? krtWorker : krtMaterial;
    if (name.IsSet()) {
        // As a paste merges equal resources: the workspace's keeps its own settings and
        // calendar, and takes the file's assignments.
        const auto same = m_workspaceResources.find({name.Get(), kind});
        if (same != m_workspaceResources.end()) {
            m_resources[uid.Get()] = same->second;
            // Lets DiscardMergedCalendars drop the calendar the file gave this resource, which
            // nobody may need now.
            m_mergedCalendarUids.push_back(calendarUid.Get());
            return;
        }
    }
    IKTResource* resource = GetKernel()->GetResourceManager()->CreateResource(false);
    if (resource == nullptr) {
        return;
    }
    if (name.IsSet()) {
        resource->SetName(Cut(name.Get()));
    }
    resource->SetType(kind);
    if (email.IsSet()) {
        resource->SetEMail(Cut(email.Get()));
    }
    if (hasNotes) {
        resource->SetNote(notes);
    }
    // Other codes leave the accrual the new resource came with.
    switch (accrueAt.Get()) {
    case 1:
        resource->SetCostAccrual(kcaStart);
        break;
    case 2:
        resource->SetCostAccrual(kcaFinish);
        break;
    default:
        break;
    }
    const EKTDurationUnit unit = RateFormatToUnit(rateFormat.Get());
    const IKTKernelProperty* settings = GetKernel()->GetKernelProperty();
    // The file's rate is per hour and is turned into one per unit: 10 an hour with the day format
    // and 8 hours a day is stored as 80, with the minute format as 10 / 60. In a new workspace the
    // hours come from the file's header, so it must be read first.
    double value = rate.Get();
    // A material's rate is its price per unit, whatever the format says.
    switch (kind == krtMaterial ? kduHour : unit) {
    case kduMinute:
        value /= 60.0;
        break;
    case kduDay:
        value *= settings->GetHoursPerDay();
        break;
    case kduWeek:
        value *= settings->GetHoursPerWeek();
        break;
    case kduMonth:
        value *= settings->GetDaysPerMonth() * settings->GetHoursPerDay();
        break;
    default:
        break;
    }
    // Tests the converted value, since a rate that fits by the hour may be too large by the month.
    if (!InRange(value, 0.0, KTValueLimits::kMaxAmount)) {
        Fail(L"A standard rate lies outside 0 to 1,000,000,000,000 an hour.");
        return;
    }
    resource->SetStdRate(value);
    // A material's rate has no time unit, so its setting is left alone.
    if (kind == krtWorker) {
        resource->SetStdRateUnit(unit);
    }
    m_resources[uid.Get()] = resource;
    if (CKTCalendarMS* calendar = OwnCalendarFor(calendarUid.Get())) {
        resource->SetCalendar(calendar);
    }
}

// Tasks and resources must have been read before; an assignment whose task or resource is not
// found is left out without an error.
void CMSProjectXmlSerializer::BuildAssignment() {
    const int taskUid = ReadProp<CPropInt>(Cell(kTaskUid), true).Get();
    const int resourceUid = ReadProp<CPropInt>(Cell(kResourceUid), true).Get();
    const double units = ReadProp<CPropDouble>(Cell(kUnits), true, 1.0).Get();
    // Empties the assignment's own UID, so that it cannot pass to a later element without one.
    ReadProp<CPropInt>(Cell(kUid), true);
    // This also drops work without a resource, which is marked by the negative kNoResourceUid.
    if (taskUid <= 0 || resourceUid <= 0) {
        return;
    }
    IKTTask* task = m_tasks.Find(taskUid);
    const auto resource = m_resources.find(resourceUid);
    if (task == nullptr || resource == m_resources.end()) {
        return;
    }
    // Workers are assigned in percent and materials in units: 0.5 becomes 50 for a worker, 2.5 of
    // a material stays 2.5. Missing units count as 1, a worker's full time.
    const double use = resource->second->GetType() == krtWorker ? units * 100.0 : units;
    if (!InRange(use, 0.0, KTValueLimits::kMaxUnits)) {
        Fail(L"An assignment's units lie outside 0 to 1,000,000,000.");
        return;
    }
    GetKernel()->GetAssignmentManager()->Assign(resource->second, task, use);
}
