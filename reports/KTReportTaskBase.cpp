/*
 * Writes one table of tasks per chosen project. Build empties the text caches, lets CollectRows
 * fill m_groups with the items that the derived kind selects, and then turns each group into a
 * title row, a header row and one row per item. Sorting is finished during collection, through
 * TaskRowOrder, so the writing half takes the groups as they stand. CollectRows also copies the
 * date period into members before it asks IsTaskSelected, because IsInPeriod reads that copy.
 */
#include "reports/KTReportTaskBase.h"

#include "app/KTFormatManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"
#include "reports/Utf16Order.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>
#include <utility>

namespace {

constexpr double kTolerance = 1e-6;
constexpr int kWidths[] = {40, 220, 70, 90, 90, 60, 90, 100, 100, 200};
// 0 right, 1 left, 2 center.
constexpr int kAligns[] = {0, 1, 0, 2, 2, 0, 2, 0, 0, 1};
constexpr int kColumnCount = 10;
constexpr int kResourceNamesColumn = 9;

IKTTask* TaskOf(IKTTreeItem* item) {
    return item->GetObject();
}

// Appends to what the text already holds, so a cell can pass its half-composed buffer. Three
// resources A, B and C add "A; B; C", and no assignments add nothing.
void AppendResourceNames(std::wstring& names,
                         std::span<const reports::TaskAssignment> assignments) {
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        if (i > 0) {
            names += L"; ";
        }
        names += assignments[i].second->GetResource()->GetName();
    }
}

} // namespace

// Siblings go straight to the key. For the rest, an ancestor precedes its descendants in both
// directions of sorting, and two separate branches are compared by the ancestors where they part,
// which keeps a phase and its contents together.
bool TaskRowOrder::operator()(IKTTreeItem* a, IKTTreeItem* b) const {
    if (a->GetParent() != b->GetParent()) {
        if (b->IsDescendantOf(a)) {
            return true;
        }
        if (a->IsDescendantOf(b)) {
            return false;
        }
        // Neither item holds the other here. With a at level 2 under P1 under P, and b at level 1
        // under Q, a first rises to P1; then both rise, to P and Q, which share a parent and are
        // compared.
        while (a->GetLevel() > b->GetLevel()) {
            a = a->GetParent();
        }
        while (b->GetLevel() > a->GetLevel()) {
            b = b->GetParent();
        }
        while (a->GetParent() != b->GetParent()) {
            a = a->GetParent();
            b = b->GetParent();
        }
    }
    // Descending swaps the arguments instead of negating the result: equal keys then give false
    // both ways, as a strict ordering requires.
    return m_descending ? KeyBefore(b, a) : KeyBefore(a, b);
}

bool TaskRowOrder::KeyBefore(IKTTreeItem* a, IKTTreeItem* b) const {
    IKTTask* x = TaskOf(a);
    IKTTask* y = TaskOf(b);
    switch (m_column) {
    case 1:
        return reports::LessUtf16(x->GetName(), y->GetName());
    case 2:
        return x->GetDesignDuration() < y->GetDesignDuration();
    case 3:
        return x->GetDesignStartDate() < y->GetDesignStartDate();
    case 4:
        return x->GetDesignFinishDate() < y->GetDesignFinishDate();
    case 5:
        return x->GetComplete() < y->GetComplete();
    case 6:
        // Two tasks without a deadline are equivalent.
        if (!x->HasDeadline()) {
            // A task without a deadline ranks below a sibling that has one, so it is listed first
            // when ascending and last when descending.
            return y->HasDeadline();
        }
        return y->HasDeadline() && x->GetDeadline() < y->GetDeadline();
    case 7:
        return x->GetCost() < y->GetCost();
    case 8:
        return x->GetBaseCost() < y->GetBaseCost();
    case 9:
        // Compares the text the cell would show. It is gathered from the assignment manager for
        // both tasks at each comparison, as the index by task is filled only after the rows are
        // collected.
        return reports::LessUtf16(CKTReportTaskBase::ResourceNames(m_kernel, x),
                                  CKTReportTaskBase::ResourceNames(m_kernel, y));
    // Column 0 and unknown columns have no key: siblings all count as equal.
    default:
        return false;
    }
}

void CKTReportTaskBase::GetParamKinds(std::vector<int>& kinds) const {
    kinds.clear();
    if (m_periodic) {
        kinds.push_back(kParamDatePeriod);
    }
    kinds.push_back(kParamProjects);
    kinds.push_back(kParamColums);
}

void CKTReportTaskBase::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    columns.clear();
    columns.reserve(50);
    // The order of these entries sets the column numbers: "#" is 0, kName 1, and so on to
    // kResourceNames at 9. KeyBefore, AppendCellText, kWidths and kAligns count on them.
    columns.push_back({false, L"#"});
    for (int id :
         {ktrstr::kName, ktrstr::kDuration, ktrstr::kStart, ktrstr::kFinish, ktrstr::kComplete,
          ktrstr::kDeadline, ktrstr::kCost, ktrstr::kBaseCost, ktrstr::kResourceNames}) {
        columns.push_back({true, Text(id)});
    }
}

bool CKTReportTaskBase::IsTaskNotStarted(IKTTreeItem* item) {
    return TaskOf(item)->GetComplete() <= kTolerance;
}

bool CKTReportTaskBase::IsTaskInProgress(IKTTreeItem* item) {
    const double complete = TaskOf(item)->GetComplete();
    return complete > kTolerance && complete < 1 - kTolerance;
}

bool CKTReportTaskBase::IsTaskCompleted(IKTTreeItem* item) {
    return TaskOf(item)->GetComplete() >= 1 - kTolerance;
}

bool CKTReportTaskBase::IsTaskInPeriod(IKTTreeItem* item, double start, double finish) {
    IKTTask* task = TaskOf(item);
    // Dates count in days, with the time as the fraction. A period from 100.6 to 102.3 becomes 100
    // up to but not including 103: a task that starts at 102.9 is in, one that starts at 103 or
    // finishes at 100 is out.
    return task->GetDesignStartDate() < std::trunc(finish) + 1 &&
           task->GetDesignFinishDate() > std::trunc(start);
}

std::wstring CKTReportTaskBase::ResourceNames(CKTKernel* kernel, IKTTask* task) {
    std::vector<reports::TaskAssignment> assignments;
    for (IteratorT<IKTAssignment*> it = kernel->GetAssignmentManager()->GetAssignmentsByTask(task);
         !it.IsDone(); ++it) {
        assignments.emplace_back(task, it.GetCurrent());
    }
    std::wstring names;
    AppendResourceNames(names, assignments);
    return names;
}

IKTRParamDatePeriod* CKTReportTaskBase::GetDatePeriodParam() {
    return Param<IKTRParamDatePeriod>(kParamDatePeriod);
}

bool CKTReportTaskBase::IsInPeriod(IKTTreeItem* item) {
    // Without a date period the answer is false, so the kinds that ask for one list no tasks.
    return m_hasPeriod && IsTaskInPeriod(item, m_periodStart, m_periodFinish);
}

void CKTReportTaskBase::CollectRows() {
    m_groups.clear();
    const IKTRParamDatePeriod* period = GetDatePeriodParam();
    m_hasPeriod = period != nullptr;
    m_periodStart = m_hasPeriod ? period->GetStart() : 0;
    m_periodFinish = m_hasPeriod ? period->GetFinish() : 0;
    auto* columns = Param<IKTRParamColums>(kParamColums);
    auto* projects = Param<IKTRParamProjects>(kParamProjects);
    if (columns == nullptr || projects == nullptr) {
        return;
    }
    const int sortColumn = columns->GetSortColumn();
    const TaskRowOrder order(sortColumn, GetKernel(), columns->IsSortDescending());
    for (int i = 0; i < projects->GetCount(); ++i) {
        IKTProject* project = FindProject(projects->GetAt(i));
        if (project == nullptr) {
            continue;
        }
        // The group is made before its items are known, so a project with no selected task still
        // gets its title and header.
        TaskRowGroup& group = m_groups.emplace_back();
        group.project = project;
        for (IteratorT<IKTTreeItem*> it =
                 project->GetTreeItemManager()->GetItems(nullptr, IncludeSubprojects());
             !it.IsDone(); ++it) {
            IKTTreeItem* item = it.GetCurrent();
            if (!IsTaskSelected(item)) {
                continue;
            }
            if (sortColumn >= 0) {
                // Binary search for the place keeps the list sorted after each insertion. A
                // negative sort column skips this and leaves the order in which the tree gives its
                // items.
                group.items.insert(
                    std::lower_bound(group.items.begin(), group.items.end(), item, order), item);
            } else {
                group.items.push_back(item);
            }
        }
    }
}

const std::wstring& CKTReportTaskBase::DateText(double date) {
    CKTFormatManager* format = GetFormatManager();
    return m_dateTexts.Get(date, [format](double value) { return format->FormatDate(value); });
}

const std::wstring& CKTReportTaskBase::CostText(double cost) {
    CKTFormatManager* format = GetFormatManager();
    return m_costTexts.Get(cost, [format](double value) { return format->FormatCost(value); });
}

// The unit picks the cache as well as the format, since the same number reads differently in days
// and in hours. A unit not met before gets an empty cache from operator[].
const std::wstring& CKTReportTaskBase::DurationText(double duration, int unit) {
    CKTFormatManager* format = GetFormatManager();
    return m_durationTexts[unit].Get(duration, [format, unit](double value) {
        return format->FormatDuration(value, static_cast<EKTDurationUnit>(unit));
    });
}

const std::wstring& CKTReportTaskBase::CompleteText(double percent) {
    return m_completeTexts.Get(percent, [this](double value) {
        // Empties the stream's text before writing. The default precision of six digits turns
        // 33.33333333 into "33.3333 %".
        m_completeStream.str(std::wstring());
        m_completeStream << value << L" %";
        return m_completeStream.str();
    });
}

void CKTReportTaskBase::AppendCellText(std::wstring& text, int column, int number,
                                       IKTTreeItem* item) {
    IKTTask* task = TaskOf(item);
    switch (column) {
    case 0:
        text += std::to_wstring(number);
        break;
    case 1:
        // The indent is written level + 1 times: once at level 0, three times at level 2.
        for (int level = item->GetLevel(); level >= 0; --level) {
            text += L"##SPACE## ##SPACE##";
        }
        text += task->GetName();
        break;
    case 2: {
        const EKTDurationUnit unit = task->GetDurationUnit();
        text += DurationText(task->GetDesignDurationInUnit(unit), unit);
        break;
    }
    case 3:
        text += DateText(task->GetDesignStartDate());
        break;
    case 4:
        text += DateText(task->GetDesignFinishDate());
        break;
    case 5:
        text += CompleteText(task->GetComplete() * 100);
        break;
    case 6:
        if (task->HasDeadline()) {
            text += DateText(task->GetDeadline());
        } else {
            text += L"--";
        }
        break;
    case 7:
        text += CostText(task->GetCost());
        break;
    case 8:
        text += CostText(task->GetBaseCost());
        break;
    case kResourceNamesColumn:
        AppendResourceNames(text, reports::AssignmentsOf(m_assignmentsByTask, task));
        break;
    default:
        break;
    }
}

void CKTReportTaskBase::Build(CKTReportStoreManager* store) {
    // The format may have changed since the last run.
    m_dateTexts.Clear();
    m_costTexts.Clear();
    m_completeTexts.Clear();
    m_durationTexts.clear();
    m_assignmentsByTask.clear();
    CollectRows();
    auto* columns = Param<IKTRParamColums>(kParamColums);
    if (columns == nullptr) {
        return;
    }
    const int sortColumn = columns->GetSortColumn();
    std::vector<int> visible;
    for (int i = 0; i < columns->GetColumnCount(); ++i) {
        if (columns->GetColumn(i)->IsVisible()) {
            visible.push_back(i);
        }
    }
    // The assignments are indexed only when a cell will ask for them; AppendCellText reads the
    // index for this column alone.
    if (std::find(visible.begin(), visible.end(), kResourceNamesColumn) != visible.end()) {
        reports::IndexAssignmentsByTask(GetKernel(), m_assignmentsByTask);
    }
    for (const TaskRowGroup& group : m_groups) {
        IKTRTable* table = store->GetRoot()->AddTable(-1);
        table->SetCellSpacing(2);
        IKTRTableCell* title = table->AddRow(-1)->AddCell(-1);
        title->SetColSpan(columns->GetVisibleCount());
        title->SetText(L"  " + group.project->GetName());
        title->GetTextObject()->SetBold(true);

        IKTRTableRow* header = table->AddRow(-1);
        for (int column : visible) {
            IKTRTableCell* cell = header->AddCell(-1);
            cell->SetAlign(2);
            // A column beyond the ten known ones keeps its caption but gets no width here, and its
            // task cells hold just the two padding spaces.
            if (column < kColumnCount) {
                cell->SetWidth(kWidths[column]);
            }
            cell->SetText(columns->GetColumn(column)->GetName());
            cell->GetTextObject()->SetBold(column == sortColumn);
        }
        // Numbers follow the listed order, after sorting, and start again at 1 for each project.
        int number = 0;
        for (IKTTreeItem* item : group.items) {
            ++number;
            IKTRTableRow* row = table->AddRow(-1);
            const bool phase = TaskOf(item)->IsPhase();
            for (int column : visible) {
                IKTRTableCell* cell = row->AddCell(-1);
                if (column < kColumnCount) {
                    cell->SetWidth(kWidths[column]);
                    cell->SetAlign(kAligns[column]);
                }
                // Composed in one buffer kept between cells, then copied at its exact size:
                // growing each cell's own text took several allocations a cell.
                m_cellText.assign(1, L' ');
                AppendCellText(m_cellText, column, number, item);
                m_cellText += L' ';
                cell->SetText(m_cellText);
                cell->GetTextObject()->SetBold(phase);
            }
        }
    }
    m_assignmentsByTask.clear();
}
