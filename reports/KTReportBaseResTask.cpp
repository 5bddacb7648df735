/*
 * Computes what each resource's work on its tasks amounts to per time bucket and over the whole
 * range, and lays it out as tables. Build sets up the buckets, the whole range and the assignment
 * index, then calls BuildSection once for all selected projects or once per project. A section
 * collects each resource's covered tasks, and WriteResourceBlock turns them into rows through the
 * overridable cell writers. Those share the `values` map of each bucket: resource cells add to it
 * under the section's id and the total row reads it, so that row must come last.
 */
#include "reports/KTReportBaseResTask.h"

#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "reports/KTRAssignmentIndex.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"

#include <unordered_set>

void CKTReportBaseResTask::GetParamKinds(std::vector<int>& kinds) const {
    kinds = {kParamDatePeriod, kParamTimeInterval, kParamProjects};
}

void CKTReportBaseResTask::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    columns.clear();
}

void CKTReportBaseResTask::InitParams() {
    if (auto* projects = Param<IKTRParamProjects>(kParamProjects)) {
        projects->SetDivideOffered(true);
    }
}

void CKTReportBaseResTask::Build(CKTReportStoreManager* store) {
    ComputePeriods();
    m_wholeRange = ReportPeriod();
    // The end of a bucket is its last day, so the range runs from the first bucket's start to the
    // last bucket's last day; LimitOf adds the day that closes it.
    if (!m_periods.empty()) {
        m_wholeRange.start = m_periods.front().start;
        m_wholeRange.end = m_periods.back().end;
    } else if (auto* dates = Param<IKTRParamDatePeriod>(kParamDatePeriod)) {
        // No buckets: the whole range is empty, from the start to the start.
        m_wholeRange.start = m_wholeRange.end = dates->GetStart();
    }
    auto* projects = Param<IKTRParamProjects>(kParamProjects);
    if (projects == nullptr) {
        return;
    }
    m_assignments = reports::IndexAssignments(GetKernel());
    m_valueTexts.Clear();
    std::vector<IKTProject*> selected;
    for (int i = 0; i < projects->GetCount(); ++i) {
        if (IKTProject* project = FindProject(projects->GetAt(i))) {
            selected.push_back(project);
        }
    }
    // One section covers the projects together, so a task lying in two of them counts once;
    // divided, it shows up in both sections. With no project left, the undivided form still writes
    // its table and the divided one writes nothing.
    if (projects->IsUndivided()) {
        BuildSection(store, nullptr, selected);
        return;
    }
    for (IKTProject* project : selected) {
        IKTRTable* headingTable = store->GetRoot()->AddTable(-1);
        headingTable->SetBorder(0);
        IKTRTableCell* heading = headingTable->AddRow(-1)->AddCell(-1);
        heading->SetText(L"\n" + project->GetName());
        heading->GetTextObject()->SetBold(true);
        BuildSection(store, project, {project});
    }
}

void CKTReportBaseResTask::BuildSection(CKTReportStoreManager* store, IKTProject* project,
                                        const std::vector<IKTProject*>& selected) {
    const int id = project != nullptr ? project->GetId() : -1;
    // Zeroing under this section's own id keeps one project's sums out of the next one's total
    // row.
    for (ReportPeriod& period : m_periods) {
        period.values[id] = 0;
    }
    m_wholeRange.values[id] = 0;

    IKTRTable* table = store->GetRoot()->AddTable(-1);
    table->SetBorder(1);
    table->SetCellSpacing(0);
    table->SetCellPadding(2);
    WritePeriodHeader(table, 1, 1);

    CKTKernel* kernel = GetKernel();
    for (IteratorT<IKTResource*> it = kernel->GetResourceManager()->GetResources(); !it.IsDone();
         ++it) {
        IKTResource* resource = it.GetCurrent();
        std::vector<IKTTask*> tasks;
        // A resource may have several assignments to one task. TaskValue is asked by resource and
        // task, not by assignment, so a repeated task would be counted twice; the set finds
        // repeats while the vector keeps the order of the assignments.
        std::unordered_set<IKTTask*> seen;
        for (IKTAssignment* assignment : m_assignments[resource]) {
            IKTTask* task = assignment->GetTask();
            bool covered = false;
            for (IKTProject* candidate : selected) {
                covered = covered || task->FindTreeItem(candidate) != nullptr;
            }
            if (covered && seen.insert(task).second) {
                tasks.push_back(task);
            }
        }
        // A single project's section leaves out resources with no task in it; the undivided
        // section keeps them, with an empty task list.
        if (project != nullptr && tasks.empty()) {
            continue;
        }
        if (!IncludeResource(resource)) {
            continue;
        }
        WriteResourceBlock(table, id, resource, tasks);
    }
    WriteTotalRow(table, id);
}

void CKTReportBaseResTask::WriteResourceBlock(IKTRTable* table, int id, IKTResource* resource,
                                              const std::vector<IKTTask*>& tasks) {
    IKTRTableRow* row = table->AddRow(-1);
    IKTRTableCell* name = row->AddCell(-1);
    name->SetText(resource->GetName());
    name->GetTextObject()->SetBold(true);
    name->SetWidth(300);
    auto addResourceCell = [&](ReportPeriod& period) {
        IKTRTableCell* cell = row->AddCell(-1);
        cell->GetTextObject()->SetBold(true);
        cell->SetAlign(0);
        WriteResourceCell(period, cell, id, resource, tasks);
        cell->SetWidth(70);
    };
    for (ReportPeriod& period : m_periods) {
        addResourceCell(period);
    }
    // The whole range gets its value from its own calls over all the time, not by adding up the
    // bucket cells.
    addResourceCell(m_wholeRange);

    for (IKTTask* task : tasks) {
        IKTRTableRow* taskRow = table->AddRow(-1);
        IKTRTableCell* taskName = taskRow->AddCell(-1);
        taskName->SetText(L"##SPACE## ##SPACE##" + task->GetName());
        taskName->SetWidth(300);
        for (ReportPeriod& period : m_periods) {
            IKTRTableCell* cell = taskRow->AddCell(-1);
            cell->SetAlign(0);
            WriteTaskCell(period, cell, resource, task);
            cell->SetWidth(70);
        }
        IKTRTableCell* whole = taskRow->AddCell(-1);
        whole->SetAlign(0);
        WriteTaskCell(m_wholeRange, whole, resource, task);
    }
}

void CKTReportBaseResTask::WriteTotalRow(IKTRTable* table, int id) {
    IKTRTableRow* row = table->AddRow(-1);
    IKTRTableCell* label = row->AddCell(-1);
    label->SetText(Text(ktrstr::kTotal));
    label->GetTextObject()->SetBold(true);
    auto addTotalCell = [&](ReportPeriod& period) {
        IKTRTableCell* cell = row->AddCell(-1);
        cell->GetTextObject()->SetBold(true);
        cell->SetAlign(0);
        WriteTotalCell(period, id, cell);
        cell->SetWidth(70);
    };
    for (ReportPeriod& period : m_periods) {
        addTotalCell(period);
    }
    addTotalCell(m_wholeRange);
}

// The reference stays good until the next Build clears the cache, as an unordered_map keeps its
// elements in place when it grows.
const std::wstring& CKTReportBaseResTask::CellValueText(double value) {
    return m_valueTexts.Get(value, [this](double shown) { return ValueText(shown); });
}

// The whole range is recognised by its address, so a copy of m_wholeRange would be taken for a
// bucket. Without buckets PeriodLimit would still give a range one day long: a start of 100 would
// yield [100, 101) instead of the empty [100, 100).
double CKTReportBaseResTask::LimitOf(const ReportPeriod& period) const {
    return &period == &m_wholeRange && m_periods.empty() ? period.start : PeriodLimit(period);
}

void CKTReportBaseResTask::WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id,
                                             IKTResource* resource,
                                             const std::vector<IKTTask*>& tasks) {
    const double limit = LimitOf(period);
    double value = 0;
    for (IKTTask* task : tasks) {
        if (Touches(task, period.start, limit)) {
            value += TaskValue(resource, task, period.start, limit);
        }
    }
    // Only the resource row feeds the total. With tasks worth 3 and 5 the bucket gains 8 here, and
    // the task rows that show 3 and 5 afterwards leave it at 8.
    period.values[id] += value;
    cell->SetText(CellValueText(value));
}

void CKTReportBaseResTask::WriteTaskCell(ReportPeriod& period, IKTRTableCell* cell,
                                         IKTResource* resource, IKTTask* task) {
    const double limit = LimitOf(period);
    cell->SetText(CellValueText(
        Touches(task, period.start, limit) ? TaskValue(resource, task, period.start, limit) : 0));
}

void CKTReportBaseResTask::WriteTotalCell(ReportPeriod& period, int id, IKTRTableCell* cell) {
    cell->SetText(CellValueText(period.values[id]));
}
