#pragma once
// Opens the related product's binary project file (".rxd", import only) as one new project:
// its outline of tasks, new resources in the pool, assignments, links, the default calendar's
// working week, then the document's currency format, the project's timescale tiers and its
// Gantt row heights.
//
// The whole file is read and checked before the workspace is touched: every count and length
// must fit the bytes left, tasks nest at most kMaxDepth deep, dates must be ones the program
// works with, and every resource and task a record names must have been declared. What the
// kernel refuses (a link closing a cycle, say) cancels the one kernel update, so a file that
// fails changes nothing, currency settings included.

#include "app/KTFileConverter.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class CKTFormatManager;
class CKTGanttListManager;
class CKTKernel;
class CKTTimeScaleManager;
class IKTProject;
class IKTResource;
class IKTTask;
class RxdByteReader;

class RxdImporter : public IKTFileConverter {
public:
    static constexpr int kMaxDepth = 1000;

    void SetKernel(CKTKernel* kernel) { m_kernel = kernel; }
    void SetFormatManager(CKTFormatManager* formats) { m_formats = formats; }
    void SetGanttListManager(CKTGanttListManager* rows) { m_rows = rows; }
    void SetTimeScaleManager(CKTTimeScaleManager* timeScales) { m_timeScales = timeScales; }

    // True when the file was read whole into the workspace; false without a kernel.
    bool Import(const std::wstring& path);

    bool Import(const std::wstring& path, CKTDocumentCore& document) override;
    // The format is never written.
    bool Export(const std::wstring&, CKTDocumentCore&, const CKTExportChoice&) override {
        return false;
    }

    // Where the sections begin (just behind the marker's version) and the version, searched
    // the way the format's own reader does; false when the header is wrong or no marker with
    // a version from 1 to 6 is found.
    static bool FindSections(std::span<const std::uint8_t> bytes, std::size_t& offset,
                             int& version);

private:
    struct ResourceRecord {
        std::wstring name;
        std::wstring note;
        std::int32_t kind = 0;
        std::int32_t id = 0;
        std::wstring eMail;
        double stdRate = 0.0;
    };
    struct Assignment {
        std::int32_t resource = 0;
        double units = 0.0;
    };
    struct TaskRecord {
        std::int32_t deadlineFlag = 0;
        std::int32_t id = 0;
        std::wstring name;
        std::wstring note;
        double complete = 0.0;
        double deadline = 0.0;
        std::int32_t milestone = 0;
        double baseCost = 0.0;
        double start = 0.0;
        double finish = 0.0;
        std::vector<std::size_t> children;
        std::vector<Assignment> assignments;
        std::int32_t rowHeight = 0;
    };
    struct LinkRecord {
        std::int32_t predecessor = 0;
        std::int32_t successor = 0;
        std::int32_t type = 0;
    };

    // Forgets what an earlier import read: the document keeps one importer for every open.
    void Reset();
    bool ReadFile(std::span<const std::uint8_t> bytes);
    void ReadCalendarSection(RxdByteReader& reader);
    void SkipSettingsSection(RxdByteReader& reader);
    void ReadResources(RxdByteReader& reader);
    void ReadProjectSection(RxdByteReader& reader);
    bool ReadTask(RxdByteReader& reader, int depth);
    void ReadLinks(RxdByteReader& reader);
    std::size_t TaskRecordLeastSize() const;

    bool ApplyToKernel();
    void ApplyCalendar();
    void ApplyTask(std::size_t index, IKTTask* task);
    void ApplyCurrency();
    void ApplyTimeScale();
    void ApplyRowHeights();

    CKTKernel* m_kernel = nullptr;
    CKTFormatManager* m_formats = nullptr;
    CKTGanttListManager* m_rows = nullptr;
    CKTTimeScaleManager* m_timeScales = nullptr;

    // What the file holds, read before anything is applied.
    int m_version = 0;
    std::int32_t m_scale = -1;
    std::vector<std::int32_t> m_dayFlags; // Monday first; empty before version 6
    std::vector<ResourceRecord> m_resources;
    std::wstring m_projectName;
    std::wstring m_company;
    std::wstring m_author;
    std::wstring m_currencySymbol;
    std::int32_t m_currencyPosition = 0;
    std::int32_t m_decimals = 0;
    std::vector<TaskRecord> m_tasks; // [0] is the project's root task
    std::vector<LinkRecord> m_links;

    // While applying: file ids to what they were made into.
    std::map<std::int32_t, IKTResource*> m_resourceById;
    std::map<std::int32_t, IKTTask*> m_taskById;
    std::vector<IKTTask*> m_made; // by task record
    IKTProject* m_project = nullptr;
};
