#pragma once
// Builds one new project from an MS Project XML file as its elements end: tasks placed by
// outline number or level, links (made at the end, once every task exists), resources,
// assignments, calendars and the project's header fields, all in one kernel update. A
// resource equal to one the workspace holds (same name and type) is taken as that one; a
// calendar derived from another starts from its base's working time. A file that fails
// anywhere leaves nothing: the update is cancelled and the display settings are put back.

#include "exchange/XmlSerializer.h"
#include "kernel/DenseIdMap.h"
#include "kernel/KTDurationUnit.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CKTCalendarMS;
class CKTDocumentProperty;
class CKTFormatManager;
class CNewParamCell;
class CTagItem;
class IKTCalendarMS;
class IKTProject;
class IKTResource;
class IKTTask;

class CMSProjectXmlSerializer : public CXmlSerializer {
public:
    static constexpr int kMaxOutlineLevel = 1000;
    static constexpr double kMaxExceptionDays = 36600;
    // What the calendars an import makes may hold in exception days, each counted once and
    // once more for each of its shifts: a few of the longest ranges, and as much as each
    // exception of the file describes for one day. The days a calendar takes from its base and
    // the copy a resource gets of a calendar another resource has count too, so the days the
    // workspace keeps stay within a multiple of the file's calendar data, however the file
    // repeats it and whatever else fills it.
    static constexpr long long kExceptionDaysAllowance = 4 * 36600;
    static constexpr const wchar_t* kNamespace = L"http://schemas.microsoft.com/project";

    // See CMSProjectXmlArch.
    void SetDocumentProperty(CKTDocumentProperty* property) { m_documentProperty = property; }
    void SetIntoOpenWorkspace(bool into) { m_intoOpenWorkspace = into; }

    bool IsStoring() const override { return false; }
    void Reset() override;
    void Finalize(CVNProgressInterface* progress) override;

    void OnProjectStart();
    void SetProjectField(const char* name);
    // The project's own "Name" (the path it was saved to) is read by nobody and must not
    // become the name of a task without one.
    void OnNameEnd();
    void OnCalendarStart();
    void OnWeekDayStart();
    void BuildWorkingTime();
    void BuildWeekDay();
    void BuildCalendar();
    // Gives every calendar read so far its working time: its base calendar's (once that is
    // built), then its own days. A base the file lacks, or one whose bases lead back to the
    // calendar, is ignored.
    void BuildDerivedCalendars();
    void OnTimephasedDataStart();
    void BuildTask();
    void BuildBaseline();
    void BuildPredecessorLink();
    void BuildResource();
    void BuildAssignment();

    static EKTDurationUnit FormatToDurationUnit(int format);

    // The project the import made; null before the first builder needed one.
    IKTProject* GetProject() const { return m_project; }

private:
    struct LinkRecord {
        int predecessor = 0;
        int successor = 0;
        double lag = 0.0;
        int lagFormat = 7;
        int type = 2;
    };
    struct Shift {
        double from = 0.0;
        double to = 0.0;
    };
    struct WeekDayRecord {
        int dayType = 0;
        double fromDate = 0.0;
        double toDate = 0.0;
        bool working = false;
        std::vector<Shift> shifts;
    };
    // A calendar of the file, made at its end and given its working time once its base is.
    struct CalendarEntry {
        CKTCalendarMS* calendar = nullptr;
        int baseUid = -1;
        std::vector<WeekDayRecord> days;
        bool built = false;
        bool visiting = false;
    };
    struct FormatSettings {
        long digits = 0;
        long position = 0;
        std::wstring symbol;
    };
    // The elements the builders read, each builder several for every object it makes.
    enum Field {
        kUid,
        kId,
        kIsNull,
        kName,
        kNotes,
        kStart,
        kFinish,
        kActualStart,
        kActualDuration,
        kConstraintDate,
        kConstraintType,
        kDuration,
        kDurationFormat,
        kOutlineNumber,
        kOutlineLevel,
        kMilestone,
        kPercentComplete,
        kDeadline,
        kManual,
        kFixedCostAccrual,
        kCalendarUid,
        kNumber,
        kCost,
        kPredecessorUid,
        kType,
        kCrossProject,
        kLinkLag,
        kLagFormat,
        kEmailAddress,
        kMaxUnits,
        kStandardRate,
        kStandardRateFormat,
        kAccrueAt,
        kTaskUid,
        kResourceUid,
        kUnits,
        kIsBaseCalendar,
        kBaseCalendarUid,
        kDayType,
        kDayWorking,
        kFromDate,
        kToDate,
        kFromTime,
        kToTime,
        kFieldCount
    };

    CKTFormatManager* FormatManager() const;
    // The cell an element of the field filled last (builders run only inside the parse). The
    // tags are looked up by name once per table rather than at every read.
    CNewParamCell* Cell(Field field);
    // False when there is no table.
    bool FindFieldTags();
    IKTProject* CurrentProject();
    // Reports the damage, fails the import and stops the parser.
    void Fail(const std::wstring& message);
    // Each answers the parent's kernel level too (-1 for the project's root).
    bool ParseOutlineNumber(const std::wstring& number, IKTTask*& parent, int& parentLevel,
                            int& position);
    IKTTask* GetParentByLevel(int level, int& parentLevel);
    void RememberByLevel(IKTTask* task, int level);
    // False when a lag lies beyond what a plan can hold; nothing is made then.
    bool CreateLinks();
    void ApplyCalendarDays(CalendarEntry& entry, const CalendarEntry* base);
    // The calendar a new resource of the file takes as its own: none for the workspace's
    // calendar, a copy for one another resource of the file took already.
    CKTCalendarMS* OwnCalendarFor(int calendarUid);
    // Drops the calendars only resources taken as workspace resources named.
    void DiscardMergedCalendars();
    // Whether the file's workspace settings are taken: in a new workspace only.
    bool ImportsIntoEmptyWorkspace() const;
    // Counts the exception days the calendar holds against the allowance; false, with the
    // import failed, beyond it.
    bool CountExceptionDays(const CKTCalendarMS& calendar);
    // The notes of the task or resource being built, with the line ends the program keeps;
    // false when it has none.
    bool ReadNotes(std::wstring& notes);

    IKTProject* m_project = nullptr;
    std::vector<IKTTask*> m_lastByLevel;
    // File UIDs to the objects made for them (alive for the whole import).
    CDenseIdMap<IKTTask*> m_tasks;
    // The texts of the task being built, whose buffers serve every task of the file.
    std::wstring m_taskName;
    std::wstring m_outlineNumber;
    std::map<int, IKTResource*> m_resources;
    // The workspace's resources before the import, by name and type: a resource of the file
    // equal to one of them is taken as it.
    std::map<std::pair<std::wstring, int>, IKTResource*> m_workspaceResources;
    std::vector<int> m_mergedCalendarUids;
    std::map<int, CKTCalendarMS*> m_calendars;
    std::vector<CalendarEntry> m_calendarEntries;
    std::map<int, std::size_t> m_calendarEntryByUid;
    std::set<CKTCalendarMS*> m_ownedCalendars;
    std::vector<LinkRecord> m_links;
    std::vector<WeekDayRecord> m_weekDays;
    WeekDayRecord m_weekDay;
    int m_baseCalendarState = -1;
    // The name of the file's first base calendar, for the log of an import into an open
    // workspace; none seen while not set.
    std::optional<std::wstring> m_fileCalendarName;
    // Exception days (weighted by their shifts) the file's exceptions describe, those the
    // calendars made hold, and what the file allows.
    long long m_describedExceptionDays = 0;
    long long m_heldExceptionDays = 0;
    long long m_exceptionDaysAllowed = 0;
    CKTDocumentProperty* m_documentProperty = nullptr;
    bool m_intoOpenWorkspace = false;
    // The file's week start (0 Sunday), taken when the import succeeds; -1 for none.
    int m_weekStartDay = -1;
    bool m_projectSeen = false;
    bool m_updateOpen = false;
    FormatSettings m_savedFormat;
    std::array<CTagItem*, kFieldCount> m_fieldTags{};
    const CTagTable* m_fieldTable = nullptr;
    std::uint64_t m_fieldGeneration = 0;
};
