/*
 * Turns a binary project file into kernel objects in two phases. ReadFile first finds the sections
 * and decodes them in their fixed order into plain records, with file ids registered as null
 * entries in the id maps. Import then opens one kernel update in which ApplyToKernel creates the
 * objects and fills those maps, so that assignments and links can be resolved from file ids.
 * Currency, timescale and row heights are applied only after that update has ended, the last two
 * using the project and tasks it made. Each import starts with Reset, since the records and maps
 * are members.
 */
#include "exchange/RxdImporter.h"

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "exchange/RxdByteReader.h"
#include "kernel/DateTimeParts.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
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
#include "kernel/KTTreeItemManager.h"
#include "platform/base/FileBytes.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kBlockSize = 1024;
constexpr std::size_t kOverlap = 4;
// A damaged file cannot make the reader hold more than this.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;
// The least sizes count each string as its 4-byte length alone, so a resource needs at least 28
// bytes. They let Count refuse an impossible record count before a loop starts adding records.
constexpr std::size_t kResourceLeastSize = 4 + 4 + 4 + 4 + 4 + 8;
constexpr std::size_t kStringLeastSize = 4;
constexpr std::size_t kAssignmentSize = 4 + 8;
constexpr std::size_t kLinkSize = 4 + 4 + 4 + 4 + 8;
constexpr double kOneSecond = 1.0 / 86400.0;

bool IsDate(double date) {
    return IsSupportedOleDate(date);
}

// Code 0 and every unknown code become finish-to-start, so an odd link type does not reject the
// file.
EKTLinkType LinkType(std::int32_t code) {
    switch (code) {
    case 1:
        return FinishToFinish;
    case 2:
        return StartToStart;
    case 3:
        return StartToFinish;
    default:
        return FinishToStart;
    }
}

} // namespace

bool RxdImporter::FindSections(std::span<const std::uint8_t> bytes, std::size_t& offset,
                               int& version) {
    RxdByteReader header(bytes);
    const std::int32_t first = header.Int32();
    header.Int32();
    const std::int32_t seven = header.Int32();
    // The size test must come before the memcmp, which reads up to byte 18. The name and its zero
    // byte fill bytes 12 to 19, the end of the 20-byte header.
    if (header.Failed() || bytes.size() < kHeaderSize || first > 37 || seven != 7 ||
        std::memcmp(bytes.data() + 12, "QUILMAP", 7) != 0 || bytes[19] != 0) {
        return false;
    }
    // Blocks of 1024 bytes, each beginning with the last four of the one before; only the
    // first marker of a block counts, and one at the block's very start is passed over.
    for (std::size_t start = kHeaderSize; start + kBlockSize <= bytes.size();
         start += kBlockSize - kOverlap) {
        const std::uint8_t* block = bytes.data() + start;
        for (std::size_t i = 0; i + kOverlap < kBlockSize; ++i) {
            if (std::memcmp(block + i, "PRJP", 4) != 0) {
                continue;
            }
            if (i > 0) {
                RxdByteReader reader(bytes, start + i + 4);
                const std::int32_t found = reader.Int32();
                if (!reader.Failed() && found >= 1 && found <= 6) {
                    offset = reader.Offset();
                    version = found;
                    return true;
                }
            }
            // Reached after any marker that was not accepted, at the block's start or with a
            // version outside 1 to 6; the search goes on in the next block.
            break;
        }
    }
    return false;
}

// Runs first because the sections follow each other without a gap: every field must be consumed,
// wanted or not, or all later ones are read from the wrong place.
void RxdImporter::ReadCalendarSection(RxdByteReader& reader) {
    reader.Skip(static_cast<std::size_t>(reader.Count(1)));
    reader.Skip(2 * 8);
    m_scale = reader.Int32();
    if (m_version >= 6) {
        for (int day = 0; day < 7; ++day) {
            m_dayFlags.push_back(reader.Int32());
        }
    }
}

void RxdImporter::SkipSettingsSection(RxdByteReader& reader) {
    reader.Skip(4 + 1);
    // Files up to version 3 carry 9 more bytes here.
    if (m_version <= 3) {
        reader.Skip(1 + 8);
    }
    reader.Skip(9 * 8);
}

void RxdImporter::ReadResources(RxdByteReader& reader) {
    const std::int32_t count = reader.Count(kResourceLeastSize);
    for (std::int32_t i = 0; i < count && !reader.Failed(); ++i) {
        ResourceRecord& resource = m_resources.emplace_back();
        resource.name = reader.String();
        resource.note = reader.String();
        resource.kind = reader.Int32();
        resource.id = reader.Int32();
        resource.eMail = reader.String();
        resource.stdRate = reader.Double();
        // Marks the id as declared, which ReadTask checks for assignments; ApplyToKernel puts the
        // resource in. If two records share an id, both resources are created and assignments go
        // to the later one.
        m_resourceById[resource.id] = nullptr;
    }
    reader.Skip(2 * 4);
}

void RxdImporter::ReadProjectSection(RxdByteReader& reader) {
    m_projectName = reader.String();
    // Strings read without being stored only move the reader to the next field.
    reader.String();
    m_company = reader.String();
    m_author = reader.String();
    reader.String();
    reader.String();
    m_currencySymbol = reader.String();
    m_currencyPosition = reader.Int32();
    m_decimals = reader.Int32();
    // The count becomes a printing precision: beyond what the program offers it is damage.
    if (m_decimals < 0 || m_decimals > CKTFormatManager::kMaxCurrencyDecimals) {
        reader.Fail();
    }
    for (int list = 0; list < 5 && !reader.Failed(); ++list) {
        const std::int32_t count = reader.Count(kStringLeastSize);
        for (std::int32_t i = 0; i < count && !reader.Failed(); ++i) {
            reader.String();
        }
    }
}

// Must match what ReadTask consumes with empty strings and no children, assignments or trailing
// list: 150 bytes in version 1, 162 from version 2 and 166 from version 4. Too large a value would
// make Count refuse good files.
std::size_t RxdImporter::TaskRecordLeastSize() const {
    std::size_t size = 2 * 4 + 4 + 4 + 2 + kStringLeastSize * 2 + 8 + 8 + 8 + 4 + 8 + 8 + 8 +
                       6 * 8 + 4 + 8 + 4 + 4 + 4;
    if (m_version >= 2) {
        size += 3 * 4;
    }
    if (m_version >= 4) {
        size += 4;
    }
    return size;
}

// Reads one task and, by recursion, its whole subtree, so m_tasks holds each parent before its
// children. The root is depth 0; depth 1000 is accepted and 1001 refused, which also bounds the
// recursion in ApplyTask.
bool RxdImporter::ReadTask(RxdByteReader& reader, int depth) {
    if (depth > kMaxDepth) {
        return false;
    }
    // The record is remembered by index because reading children grows m_tasks and may move its
    // elements; the reference below therefore ends with its block, and a new one is taken after
    // the children.
    const std::size_t index = m_tasks.size();
    m_tasks.emplace_back();
    {
        TaskRecord& task = m_tasks.back();
        reader.Skip(2 * 4);
        task.deadlineFlag = reader.Int32();
        task.id = reader.Int32();
        reader.Skip(2);
        task.name = reader.String();
        task.note = reader.String();
        const double whole = std::trunc(reader.Double());
        const double amount = reader.Double();
        // Completion is the amount over the whole part of the first number, held between 0 and 1:
        // 5.5 and 2.0 give 2 / 5 = 0.4. A first number below 1 truncates to 0 and gives 0 without
        // dividing.
        const double done = whole > 0 ? (amount <= 0.000001 ? 0.0 : amount) / whole : 0.0;
        task.complete = done > 0 ? std::min(done, 1.0) : 0.0; // NaN reads as 0
        task.deadline = reader.Double();
        task.milestone = reader.Int32();
        task.baseCost = reader.Double();
        task.start = reader.Double();
        // Moves a finish stored as a plain date to the last second of that day: 45000.0 becomes
        // 23:59:59 on day 45000.
        task.finish = reader.Double() + 1.0 - kOneSecond;
        reader.Skip(6 * 8 + 4 + 8);
        if (!IsDate(task.deadline) || !IsDate(task.start) || !IsDate(task.finish)) {
            reader.Fail();
        }
        m_taskById[task.id] = nullptr;
    }
    const std::int32_t children = reader.Count(TaskRecordLeastSize());
    for (std::int32_t i = 0; i < children && !reader.Failed(); ++i) {
        // The child's index is the current size, as ReadTask appends its record there; it must be
        // noted before the call.
        m_tasks[index].children.push_back(m_tasks.size());
        if (!ReadTask(reader, depth + 1)) {
            return false;
        }
    }
    TaskRecord& task = m_tasks[index];
    const std::int32_t assignments = reader.Count(kAssignmentSize);
    for (std::int32_t i = 0; i < assignments && !reader.Failed(); ++i) {
        // Braces guarantee that the resource id is read before the units.
        const Assignment assignment{reader.Int32(), reader.Double()};
        if (!m_resourceById.contains(assignment.resource)) {
            reader.Fail();
        }
        task.assignments.push_back(assignment);
    }
    reader.Skip(static_cast<std::size_t>(reader.Count(4)) * 4);
    if (m_version >= 2) {
        reader.Skip(3 * 4);
    }
    if (m_version >= 4) {
        task.rowHeight = reader.Int32();
    }
    return !reader.Failed();
}

void RxdImporter::ReadLinks(RxdByteReader& reader) {
    const std::int32_t count = reader.Count(kLinkSize);
    for (std::int32_t i = 0; i < count && !reader.Failed(); ++i) {
        LinkRecord& link = m_links.emplace_back();
        link.predecessor = reader.Int32();
        link.successor = reader.Int32();
        link.type = reader.Int32();
        reader.Skip(4 + 8);
        // Both ends must be known already, which is why links are read after the whole task tree.
        if (!m_taskById.contains(link.predecessor) || !m_taskById.contains(link.successor)) {
            reader.Fail();
        }
    }
}

void RxdImporter::Reset() {
    m_version = 0;
    m_scale = -1;
    m_dayFlags.clear();
    m_resources.clear();
    m_projectName.clear();
    m_company.clear();
    m_author.clear();
    m_currencySymbol.clear();
    m_currencyPosition = 0;
    m_decimals = 0;
    m_tasks.clear();
    m_links.clear();
    m_resourceById.clear();
    m_taskById.clear();
    m_made.clear();
    m_project = nullptr;
}

bool RxdImporter::ReadFile(std::span<const std::uint8_t> bytes) {
    Reset();
    std::size_t offset = 0;
    if (!FindSections(bytes, offset, m_version)) {
        return false;
    }
    RxdByteReader reader(bytes, offset);
    ReadCalendarSection(reader);
    SkipSettingsSection(reader);
    ReadResources(reader);
    ReadProjectSection(reader);
    // Earlier failures are caught here, before the recursive part starts. Bytes left over after
    // the links are not looked at.
    if (reader.Failed() || !ReadTask(reader, 0)) {
        return false;
    }
    ReadLinks(reader);
    return !reader.Failed();
}

// Day flags exist only from version 6; without them the default calendar is left as it is.
void RxdImporter::ApplyCalendar() {
    IKTCalendarMS* calendar = m_kernel->GetCalendarManager()->GetDefaultCalendar();
    for (std::size_t day = 0; day < m_dayFlags.size(); ++day) {
        // Monday, index 0, becomes weekday 1, Saturday 6, and Sunday, index 6, wraps to 0.
        const int weekday = static_cast<int>((day + 1) % 7); // the file counts from Monday
        // A zero flag means a working day, which then gets exactly two shifts, 8 to 12 and 13 to
        // 17 o'clock, as fractions of a day.
        const bool working = m_dayFlags[day] == 0;
        calendar->SetWorkingDay(weekday, working);
        if (working) {
            calendar->ClearShifts(weekday);
            calendar->AddShift(weekday, 8.0 / 24.0, 12.0 / 24.0);
            calendar->AddShift(weekday, 13.0 / 24.0, 17.0 / 24.0);
        }
    }
}

void RxdImporter::ApplyTask(std::size_t index, IKTTask* task) {
    const TaskRecord& record = m_tasks[index];
    m_taskById[record.id] = task;
    m_made[index] = task;
    task->SetName(record.name);
    task->SetNote(record.note);
    task->SetComplete(record.complete);
    task->SetHasDeadline(record.deadlineFlag > 0);
    task->SetDeadline(record.deadline);
    task->SetMilestone(record.milestone != 0);
    task->SetBaseCost(record.baseCost);
    task->SetStartDate(record.start);
    if (!task->IsMilestone()) {
        task->SetFinishDate(record.finish);
    }
    for (std::size_t child : record.children) {
        // Inserting at the current child count appends, which keeps the children in the file's
        // order.
        ApplyTask(child, task->InsertChild(task->GetChildCount()));
    }
    for (const Assignment& assignment : record.assignments) {
        // Zero, negative and NaN units make no assignment.
        if (assignment.units > 0) {
            m_kernel->GetAssignmentManager()->Assign(m_resourceById[assignment.resource], task,
                                                     assignment.units);
        }
    }
}

// Order matters: ApplyTask needs the resources for its assignments, and links need every task. On
// false or an exception the objects made so far are left for Import to cancel.
bool RxdImporter::ApplyToKernel() {
    ApplyCalendar();
    for (const ResourceRecord& record : m_resources) {
        IKTResource* resource = m_kernel->GetResourceManager()->CreateResource(false);
        resource->SetName(record.name);
        resource->SetNote(record.note);
        resource->SetType(record.kind == 0 ? krtWorker : krtMaterial);
        resource->SetEMail(record.eMail);
        resource->SetStdRate(record.stdRate);
        m_resourceById[record.id] = resource;
    }
    m_made.assign(m_tasks.size(), nullptr);
    m_project = m_kernel->GetProjectManager()->CreateProject();
    m_project->SetName(m_projectName);
    m_project->SetCompany(m_company);
    m_project->SetAutor(m_author);
    // Record 0 fills the root task the new project already has; all other records become its
    // descendants.
    ApplyTask(0, m_project->GetTreeItemManager()->GetRoot()->GetObject());
    for (const LinkRecord& link : m_links) {
        if (m_kernel->GetLinkManager()->AddLink(m_taskById[link.predecessor],
                                                m_taskById[link.successor], LinkType(link.type),
                                                0.0, kduDay) != NoError) {
            return false;
        }
    }
    return true;
}

void RxdImporter::ApplyCurrency() {
    if (m_formats == nullptr) {
        return;
    }
    m_formats->SetCurrencySymbol(m_currencySymbol);
    // The two position codes are swapped between file and program; any other value leaves the
    // current position alone.
    if (m_currencyPosition == 0) {
        m_formats->SetCurrencyPosition(1);
    } else if (m_currencyPosition == 1) {
        m_formats->SetCurrencyPosition(0);
    }
    m_formats->SetCurrencyDecimals(m_decimals);
}

void RxdImporter::ApplyTimeScale() {
    if (m_timeScales == nullptr) {
        return;
    }
    CKTTimeScale* scale = m_timeScales->GetTimeScale(m_project);
    static constexpr DateStepUnit kTiers[][2] = {{dsuWeek, dsuDay},   {dsuMonth, dsuWeek},
                                                 {dsuYear, dsuMonth}, {dsuYear, dsuQuarter},
                                                 {dsuYear, dsuYear},  {dsuYear, dsuYear}};
    // Scale 0 shows weeks over days and 3 years over quarters; a value outside 0 to 5 keeps the
    // present tiers, though the zoom is still updated.
    if (m_scale >= 0 && m_scale < 6) {
        scale->SetTopUnit(kTiers[m_scale][0]);
        scale->SetBottomUnit(kTiers[m_scale][1]);
    }
    scale->UpdateZoom();
}

void RxdImporter::ApplyRowHeights() {
    if (m_rows == nullptr || m_version < 4) {
        return;
    }
    std::map<LONG, std::pair<IKTTreeItem*, std::int32_t>> byTaskId;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        // Every entry of m_made is set by now, since each record but the first is some task's
        // child. The map hands out the rows in ascending kernel id.
        byTaskId[m_made[i]->GetId()] = {m_made[i]->GetTreeItem(), m_tasks[i].rowHeight};
    }
    for (const auto& [id, row] : byTaskId) {
        // The project's own row has no height of its own.
        if (row.first->GetParent() != nullptr && row.second > 0) {
            m_rows->SetItemHeight(row.first, row.second);
        }
    }
}

bool RxdImporter::Import(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    // Tested in this order so that a missing kernel, an unreadable file or a bad record returns
    // before BeginUpdate.
    if (m_kernel == nullptr ||
        platform::ReadFileBytes(platform::NativePath(path), kMaxFileBytes, bytes) !=
            platform::FileReadOutcome::Read ||
        !ReadFile(bytes)) {
        return false;
    }
    m_kernel->BeginUpdate();
    bool applied = false;
    try {
        applied = ApplyToKernel();
    } catch (...) {
        // The update must be closed on this path too; the exception then goes on to the caller.
        m_kernel->CancelUpdate();
        throw;
    }
    if (!applied) {
        m_kernel->CancelUpdate();
        return false;
    }
    m_kernel->EndUpdate();
    ApplyCurrency();
    ApplyTimeScale();
    ApplyRowHeights();
    return true;
}

bool RxdImporter::Import(const std::wstring& path, CKTDocumentCore& document) {
    // Fetched anew for every import, replacing whatever the setters or an earlier document left.
    m_kernel = document.GetKernel();
    m_formats = document.GetFormatManager();
    m_rows = document.GetGanttListManager();
    m_timeScales = document.GetTimeScaleManager();
    return Import(path);
}
