#pragma once
// Both directions of MS Project XML. The export writes the header, calendars, tasks with their
// predecessor links, resources and assignments with day-by-day work, and replaces the target
// only when the whole file was written. The import builds one new project (see
// CMSProjectXmlSerializer); an error leaves the workspace as it was, with the details in a
// ".xlog" beside the file.

#include "exchange/RXDLLImporter.h"
#include "kernel/KTCalendarRecord.h"

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CKTCalendarMS;
class CKTDocumentProperty;
class CKTFormatManager;
class CKTKernel;
class CNewXmlArch;
class CVNProgressInterface;
class IKTAssignment;
class IKTCalendarMS;
class IKTLink;
class IKTProject;
class IKTTask;
class IKTTreeItem;

class CMSProjectXmlArch {
public:
    // The front object's own binding of the parser library; the archives share theirs.
    class CKTLibXmlLoader : public CRXDLLImporter {
    public:
        bool ResolveEntryPoints() override;

    private:
        FARPROC m_entryPoints[7] = {};
    };

    static constexpr int kNoResourceUid = -65535;
    // The format's version whose readers know every element written, as MS Project 2010 and
    // later write it.
    static constexpr int kSaveVersion = 14;
    // The rate format MS Project gives a material's price per unit.
    static constexpr int kMaterialRateFormat = 8;
    // How many weekdays and exception days an export compares while it looks for the base each
    // resource's calendar derives from.
    static constexpr std::size_t kBaseSearchBudget = std::size_t{1} << 22;

    CMSProjectXmlArch();
    ~CMSProjectXmlArch();

    void SetLibraryFolder(const std::wstring& folder) { m_libraryFolder = folder; }
    void SetIncludeSubprojects(bool include) { m_includeSubprojects = include; }
    void SetLogFlag(bool log) { m_logFlag = log; }
    // The workspace's week start travels with the file: written from these properties, and
    // read into them by an import that makes a new workspace. None by default.
    void SetDocumentProperty(CKTDocumentProperty* property) { m_documentProperty = property; }
    // An import into an open workspace takes none of the file's workspace settings (its base
    // calendar, currency, week start and hours) and says in its log what the imported tasks
    // are scheduled on.
    void SetIntoOpenWorkspace(bool into) { m_intoOpenWorkspace = into; }

    // A null project writes every project.
    bool WriteFile(CKTKernel* kernel, IKTProject* project, CKTFormatManager* formatManager,
                   const std::wstring& path);
    bool ReadFile(CKTKernel* kernel, CKTFormatManager* formatManager, const std::wstring& path,
                  CVNProgressInterface* progress);
    bool LoadParserLibrary();

    // The archive's error code and messages of the last ReadFile or WriteFile.
    int GetErrorCode() const { return m_errorCode; }
    const std::wstring& GetErrorText() const { return m_errorText; }
    // The project the last successful import made.
    IKTProject* GetImportedProject() const { return m_importedProject; }

private:
    struct WrittenTask {
        IKTTask* task = nullptr;
        int uid = 0;
        bool assigned = false;
    };

    void WriteProject(IKTProject* headerProject);
    // The calendar every task is scheduled on; -1 without one.
    int DefaultCalendarUid() const;
    void WriteCalendars();
    // A base calendar without `base`.
    void WriteCalendar(const CKTCalendarMS& calendar, const CKTCalendarMS* base);
    // The base calendar from which the calendar differs least, the first when several do; the
    // comparisons spend the budget, and once it is spent the first base is taken.
    const CKTCalendarMS* ClosestBase(const CKTCalendarMS& calendar,
                                     const std::vector<const CKTCalendarMS*>& bases,
                                     std::size_t& budget) const;
    // A weekday (1 Sunday to 7 Saturday), or with `day` that exception day (type 0).
    void WriteWeekDay(int dayType, const DayEntry& entry, const double* day);
    void WriteWorkingTimes(const std::vector<WorkShift>& shifts);
    void WriteTasks();
    void WriteTask(IKTTreeItem* item, int uid, int projectNumber, int pass);
    void WritePredecessorLink(int predecessorUid, IKTLink* link);
    void WriteResources();
    void WriteAssignments();
    void WriteAssignment(IKTAssignment* assignment, int uid, int taskUid);
    double GetExportDuration(IKTTask* task) const;
    std::string FormatOutlineNumber(IKTTreeItem* item, int projectNumber) const;
    void WriteDate(std::string_view name, double date);
    void WriteDuration(std::string_view name, double days);
    void WriteTime(std::string_view name, double fraction);
    void WriteInt(std::string_view name, int value);

    // The dates written so far and their texts: tasks share their days and hours, and splitting
    // a date is the dearest part of writing one. Forgotten when it grows past kKeptDates.
    struct FormattedDate {
        char text[24] = {};
        std::size_t length = 0;
    };
    static constexpr std::size_t kKeptDates = 1 << 16;
    // The library's hash of a double runs a byte hash; a date's bits spread by one multiply.
    struct DateHash {
        std::size_t operator()(double date) const {
            // 0 and -0 are equal keys, so they hash alike.
            const auto bits = date == 0.0 ? 0 : std::bit_cast<std::uint64_t>(date);
            return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32);
        }
    };
    std::unordered_map<double, FormattedDate, DateHash> m_dateTexts;

    // A day's working hours in a calendar and the work of the whole day, asked for once an
    // export: the assignments of neighbouring tasks go over the same days.
    struct DayHours {
        double start = 0.0;
        double finish = 0.0;
        double work = 0.0;
    };
    const DayHours& HoursOf(IKTCalendarMS* calendar, double day);
    std::map<std::pair<IKTCalendarMS*, double>, DayHours> m_dayHours;

    std::wstring m_libraryFolder;
    bool m_includeSubprojects = true;
    bool m_logFlag = true;
    std::map<int, int> m_linkTypeMap;
    std::map<int, int> m_resourceTypeMap;
    // Task id to the task and the UID it was last written under, in id order.
    std::map<long, WrittenTask> m_writtenTasks;
    std::multimap<long, int> m_taskUids;
    CKTLibXmlLoader m_loader;
    CKTKernel* m_kernel = nullptr;
    IKTProject* m_project = nullptr;
    CKTFormatManager* m_formatManager = nullptr;
    CNewXmlArch* m_archive = nullptr;
    CKTDocumentProperty* m_documentProperty = nullptr;
    bool m_intoOpenWorkspace = false;
    std::wstring m_targetPath;
    // Assignment UIDs: above every assignment id, restarting with each export.
    int m_assignmentCounter = -1;
    int m_errorCode = 0;
    std::wstring m_errorText;
    IKTProject* m_importedProject = nullptr;
};
