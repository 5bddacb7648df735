/*
 * Lists, for each resource, the tasks that take part in load steps above 100 within the chosen
 * period. Build reads the visible columns and the sort order, writes the header, then walks the
 * resources, collecting each one's tasks in sorted order before writing any row for it. Column
 * numbers 0 to 4 mean name, start, finish, units and project throughout, so the default columns,
 * widths, alignments, comparison and cell texts must keep the same order.
 */
#include "reports/KTReportResOverload.h"

#include "app/KTFormatManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"
#include "reports/Utf16Order.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Both arrays are indexed by column number, not by place among the visible columns, so hiding a
// column does not shift the others' settings.
constexpr int kWidths[] = {220, 90, 90, 70, 220};
constexpr int kAligns[] = {1, 2, 2, 0, 1};
constexpr int kColumnCount = 5;
constexpr int kRed = 255;

struct OverloadedTask {
    IKTTask* task = nullptr;
    double value = 0;
};

std::wstring ProjectName(IKTTask* task) {
    // A task without a tree item, or whose outline has no project, gets an empty name, both for
    // sorting and in its cell.
    IKTTreeItem* item = task->GetTreeItem();
    IKTProject* project = item != nullptr ? item->GetTreeItemManager()->GetProject() : nullptr;
    return project != nullptr ? project->GetName() : std::wstring();
}

bool Before(const OverloadedTask& a, const OverloadedTask& b, int column) {
    switch (column) {
    case 0:
        return reports::LessUtf16(a.task->GetName(), b.task->GetName());
    case 1:
        return a.task->GetDesignStartDate() < b.task->GetDesignStartDate();
    case 2:
        return a.task->GetDesignFinishDate() < b.task->GetDesignFinishDate();
    case 3:
        return a.value < b.value;
    case 4:
        return reports::LessUtf16(ProjectName(a.task), ProjectName(b.task));
    default:
        return false;
    }
}

} // namespace

CKTReportResOverload::CKTReportResOverload() : CKTReport({16, 302, 303, 304, 405}) {}

void CKTReportResOverload::GetParamKinds(std::vector<int>& kinds) const {
    kinds = {kParamDatePeriod, kParamColums};
}

void CKTReportResOverload::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    columns.clear();
    for (int id :
         {ktrstr::kName, ktrstr::kStart, ktrstr::kFinish, ktrstr::kUnits, ktrstr::kProjectName}) {
        columns.push_back({true, Text(id)});
    }
}

void CKTReportResOverload::Build(CKTReportStoreManager* store) {
    auto* period = Param<IKTRParamDatePeriod>(kParamDatePeriod);
    auto* columns = Param<IKTRParamColums>(kParamColums);
    if (period == nullptr || columns == nullptr) {
        return;
    }
    std::vector<int> visible;
    // The upper bound keeps each index within the width and alignment arrays, even if the
    // parameter holds more columns.
    for (int i = 0; i < columns->GetColumnCount() && i < kColumnCount; ++i) {
        if (columns->GetColumn(i)->IsVisible()) {
            visible.push_back(i);
        }
    }
    const int sortColumn = columns->GetSortColumn();
    const bool descending = columns->IsSortDescending();
    CKTFormatManager* format = GetFormatManager();
    // The format may have changed since the last run.
    m_dateTexts.Clear();
    m_percentTexts.Clear();
    const auto date = [this, format](double value) -> const std::wstring& {
        return m_dateTexts.Get(value, [format](double shown) { return format->FormatDate(shown); });
    };

    IKTRTable* table = store->GetRoot()->AddTable(-1);
    // The header is written before any resource is examined, so the table appears even when
    // nothing is over-allocated.
    IKTRTableRow* header = table->AddRow(-1);
    for (int column : visible) {
        IKTRTableCell* cell = header->AddCell(-1);
        cell->SetAlign(2);
        cell->SetWidth(kWidths[column]);
        cell->SetText(columns->GetColumn(column)->GetName());
        cell->GetTextObject()->SetBold(column == sortColumn);
    }
    for (IteratorT<IKTResource*> it = GetKernel()->GetResourceManager()->GetResources();
         !it.IsDone(); ++it) {
        IKTResource* resource = it.GetCurrent();
        std::vector<LoadStep> steps;
        if (!resource->GetLoadProfile(steps)) {
            continue;
        }
        std::vector<OverloadedTask> tasks;
        std::unordered_set<IKTTask*> seen;
        for (const LoadStep& step : steps) {
            // A load of exactly 100 is not over-allocation. Both ends of the period are inclusive:
            // for a period of 10 to 20, a step from 20 to 25 counts and one from 21 to 25 does
            // not.
            if (step.load <= 100 || step.from > period->GetFinish() ||
                step.to < period->GetStart()) {
                continue;
            }
            for (const auto& [task, value] : step.tasks) {
                // A task appears once per resource, with the value from its first qualifying step:
                // 60 in one step and 80 in a later one shows 60. Steps skipped above do not mark
                // their tasks as seen.
                if (!seen.insert(task).second) {
                    continue;
                }
                const OverloadedTask entry{task, value};
                // A negative sort column means no sorting, and tasks stay in the order the steps
                // give them. Sorting by a hidden column works too, since the comparison reads the
                // tasks rather than the cells.
                if (sortColumn >= 0) {
                    const auto at = std::lower_bound(
                        tasks.begin(), tasks.end(), entry,
                        [&](const OverloadedTask& a, const OverloadedTask& b) {
                            // Descending order swaps the arguments instead of negating the result;
                            // negation would make equal entries precede each other, which is not a
                            // valid ordering for the search.
                            return descending ? Before(b, a, sortColumn) : Before(a, b, sortColumn);
                        });
                    tasks.insert(at, entry);
                } else {
                    tasks.push_back(entry);
                }
            }
        }
        // Checked before the name row is added, so a resource without qualifying tasks leaves no
        // heading.
        if (tasks.empty()) {
            continue;
        }
        IKTRTableCell* name = table->AddRow(-1)->AddCell(-1);
        // The name runs across all visible columns above the task rows.
        name->SetColSpan(static_cast<int>(visible.size()));
        name->SetText(resource->GetName());
        name->GetTextObject()->SetColor(kRed);
        for (const OverloadedTask& entry : tasks) {
            IKTRTableRow* row = table->AddRow(-1);
            for (int column : visible) {
                std::wstring text;
                switch (column) {
                case 0:
                    text = entry.task->GetName();
                    break;
                case 1:
                    text = date(entry.task->GetDesignStartDate());
                    break;
                case 2:
                    text = date(entry.task->GetDesignFinishDate());
                    break;
                case 3:
                    text = m_percentTexts.Get(entry.value, [format](double shown) {
                        return format->FormatPercent(shown);
                    });
                    break;
                // Only column 4 arrives here, because the visible list stops below kColumnCount.
                default:
                    text = ProjectName(entry.task);
                    break;
                }
                IKTRTableCell* cell = row->AddCell(-1);
                cell->SetAlign(kAligns[column]);
                cell->SetWidth(kWidths[column]);
                // The moved string is this cell's own copy, so the cached date and percent texts
                // stay intact for later rows.
                cell->SetText(std::move(text));
            }
        }
    }
}
