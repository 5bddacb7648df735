/*
 * Lists, for each chosen project and each chosen resource in it, the assignments that touch the
 * date period, with their work split into done and left. Build writes one table for the whole
 * report: a title row per project, then per resource a title row, a header row and numbered
 * assignment rows. Assignments are indexed by resource once per project, then filtered and sorted
 * for each resource. Sort keys and cells both take their amounts from Work.
 */
#include "reports/KTReport_WhoDoesWork.h"

#include "app/KTFormatManager.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "reports/KTRAssignmentIndex.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRParamResources.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"
#include "reports/Utf16Order.h"

#include <algorithm>

namespace {

// Indexed by column number, like kAligns. With all eight columns shown the widths add up to 585,
// the total that Build gives the table.
constexpr int kWidths[] = {25, 220, 40, 60, 60, 60, 60, 60};
constexpr int kAligns[] = {0, 1, 0, 0, 0, 0, 2, 2};
constexpr int kColumnCount = 8;
// As written, the project and resource rows span eight columns whatever is shown.
constexpr int kTitleSpan = 8;
constexpr std::uint32_t kTextSize = 3;

// The task's duration in its own unit times the share of the resource, which is a percentage: 5
// days at 50 give 5 * 50 * 0.01 = 2.5.
double Work(IKTAssignment* assignment) {
    IKTTask* task = assignment->GetTask();
    return task->GetDesignDurationInUnit(task->GetDurationUnit()) * assignment->GetUse() * 0.01;
}

// The sort key of a column; the names compare apart.
double Key(IKTAssignment* assignment, int column) {
    IKTTask* task = assignment->GetTask();
    switch (column) {
    case 2:
        return assignment->GetUse();
    case 3:
        return Work(assignment);
    case 4:
        // Complete is a fraction here: work of 2.5 at 0.4 gives 1 done, and the next column the
        // 1.5 left.
        return Work(assignment) * task->GetComplete();
    case 5:
        return Work(assignment) * (1 - task->GetComplete());
    case 6:
        return task->GetDesignStartDate();
    case 7:
        return task->GetDesignFinishDate();
    default:
        return 0;
    }
}

bool Before(IKTAssignment* a, IKTAssignment* b, int column) {
    if (column == 1) {
        return reports::LessUtf16(a->GetTask()->GetName(), b->GetTask()->GetName());
    }
    // Column 0, unknown columns and a negative number have no key. Any two assignments then
    // compare as equal, and the stable sort keeps the order of the index.
    if (column < 2 || column >= kColumnCount) {
        return false;
    }
    return Key(a, column) < Key(b, column);
}

} // namespace

CKTReport_WhoDoesWork::CKTReport_WhoDoesWork() : CKTReport({11, 240, 241, 242, 254}) {}

void CKTReport_WhoDoesWork::GetParamKinds(std::vector<int>& kinds) const {
    kinds = {kParamProjects, kParamResources, kParamColums, kParamDatePeriod};
}

void CKTReport_WhoDoesWork::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    // The position in this list is the column number that Key, kWidths, kAligns and the switch in
    // Build go by: "#" is 0 and kWhoFinish is 7.
    columns = {{false, L"#"}};
    for (int id : {ktrstr::kWhoTaskName, ktrstr::kWhoUnits, ktrstr::kWhoWork, ktrstr::kWhoActual,
                   ktrstr::kWhoRemaining, ktrstr::kWhoStart, ktrstr::kWhoFinish}) {
        columns.push_back({true, Text(id)});
    }
}

void CKTReport_WhoDoesWork::Build(CKTReportStoreManager* store) {
    auto* projects = Param<IKTRParamProjects>(kParamProjects);
    auto* resources = Param<IKTRParamResources>(kParamResources);
    auto* columns = Param<IKTRParamColums>(kParamColums);
    auto* period = Param<IKTRParamDatePeriod>(kParamDatePeriod);
    // All four parameters are needed; with one missing nothing is written, not even a table.
    if (projects == nullptr || resources == nullptr || columns == nullptr || period == nullptr) {
        return;
    }
    std::vector<int> visible;
    int totalWidth = 0;
    for (int i = 0; i < columns->GetColumnCount(); ++i) {
        if (columns->GetColumn(i)->IsVisible()) {
            visible.push_back(i);
            totalWidth += i < kColumnCount ? kWidths[i] : 0;
        }
    }
    const int sortColumn = columns->GetSortColumn();
    const bool descending = columns->IsSortDescending();
    CKTFormatManager* format = GetFormatManager();
    // Texts from an earlier run may follow a date format that has since been changed.
    m_dateTexts.Clear();
    auto dateText = [&](double date) -> const std::wstring& {
        return m_dateTexts.Get(date, [format](double value) { return format->FormatDate(value); });
    };
    IKTRTable* table = store->GetRoot()->AddTable(-1);
    table->SetWidth(totalWidth);
    auto titleRow = [&](const std::wstring& text) {
        IKTRTableCell* cell = table->AddRow(-1)->AddCell(-1);
        cell->SetColSpan(kTitleSpan);
        cell->SetWidth(totalWidth);
        cell->SetAlign(1);
        cell->SetText(text);
        cell->GetTextObject()->SetBold(true);
    };
    for (int p = 0; p < projects->GetCount(); ++p) {
        IKTProject* project = FindProject(projects->GetAt(p));
        // A project that is not found is passed over whole, title and resources included.
        if (project == nullptr) {
            continue;
        }
        titleRow(project->GetName());
        // The project's assignments: its own tasks and those placed into it.
        reports::AssignmentsByResource byResource = reports::IndexAssignments(
            GetKernel()->GetAssignmentManager()->GetAssignmentsByProject(project, true));
        for (int r = 0; r < resources->GetCount(); ++r) {
            IKTResource* resource = FindResource(resources->GetAt(r));
            if (resource == nullptr) {
                continue;
            }
            titleRow(L"   " + resource->GetName());
            std::vector<IKTAssignment*> assignments;
            for (IKTAssignment* assignment : byResource[resource]) {
                IKTTask* task = assignment->GetTask();
                // Keeps a task whose design dates overlap the period, both ends included: for 10
                // to 12, a task from 8 to 10 stays and one from 13 to 15 goes.
                if (task->GetDesignStartDate() <= period->GetFinish() &&
                    task->GetDesignFinishDate() >= period->GetStart()) {
                    assignments.push_back(assignment);
                }
            }
            std::stable_sort(
                assignments.begin(), assignments.end(), [&](IKTAssignment* a, IKTAssignment* b) {
                    // Swapping the arguments for descending, rather than reversing the sorted
                    // list, leaves equal keys in the same order either way.
                    return descending ? Before(b, a, sortColumn) : Before(a, b, sortColumn);
                });
            IKTRTableRow* header = table->AddRow(-1);
            for (int column : visible) {
                IKTRTableCell* cell = header->AddCell(-1);
                cell->SetAlign(2);
                cell->SetWidth(column < kColumnCount ? kWidths[column] : -1);
                cell->SetText(columns->GetColumn(column)->GetName());
                cell->GetTextObject()->SetSize(kTextSize);
                cell->GetTextObject()->SetBold(column == sortColumn);
            }
            // A resource that is not a worker gets its title and header but no assignment rows.
            if (resource->GetType() != krtWorker) {
                continue;
            }
            // Counted anew for each resource, in sorted order.
            int number = 0;
            for (IKTAssignment* assignment : assignments) {
                ++number;
                IKTTask* task = assignment->GetTask();
                const EKTDurationUnit unit = task->GetDurationUnit();
                const double work = Work(assignment);
                IKTRTableRow* row = table->AddRow(-1);
                for (int column : visible) {
                    std::wstring value;
                    switch (column) {
                    case 0:
                        value = std::to_wstring(number);
                        break;
                    case 1:
                        value = task->GetName();
                        break;
                    case 2:
                        value = format->FormatPercent(assignment->GetUse());
                        break;
                    case 3:
                        // Work is reckoned in the task's duration unit, so it must be formatted
                        // with that same unit.
                        value = format->FormatDuration(work, unit);
                        break;
                    case 4:
                        value = format->FormatDuration(work * task->GetComplete(), unit);
                        break;
                    case 5:
                        value = format->FormatDuration(work * (1 - task->GetComplete()), unit);
                        break;
                    case 6:
                        value = dateText(task->GetDesignStartDate());
                        break;
                    case 7:
                        value = dateText(task->GetDesignFinishDate());
                        break;
                    default:
                        break;
                    }
                    IKTRTableCell* cell = row->AddCell(-1);
                    if (column < kColumnCount) {
                        cell->SetAlign(kAligns[column]);
                        cell->SetWidth(kWidths[column]);
                    }
                    // Wrapping is switched on for the task name alone.
                    cell->SetWrap(column == 1);
                    // An unknown column leaves the value empty, and its cell then holds two
                    // spaces.
                    cell->SetText(L" " + value + L" ");
                    cell->GetTextObject()->SetSize(kTextSize);
                }
            }
        }
    }
}
