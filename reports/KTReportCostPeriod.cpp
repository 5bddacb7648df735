/*
 * Writes one table of cost and base cost per time bucket for the selected projects and, if asked,
 * their tasks. Build computes the buckets, then writes the header and a block per project, and
 * closes with a total row. WriteCostRow asks the task for its amounts bucket by bucket and passes
 * them to WritePair, which makes the two cells. Project rows also add to sum1 and sum2 of the
 * buckets, which ComputePeriods has just created at zero and the total row reads at the end.
 */
#include "reports/KTReportCostPeriod.h"

#include "app/KTFormatManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "reports/KTRParamLevelTasks.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"

namespace {
constexpr int kAllLevels = 4;
}

// The numbers fill ReportIdentity in field order: number, then the key, title, description and
// bitmap ids.
CKTReportCostPeriod::CKTReportCostPeriod() : CKTReportBaseTime({12, 264, 265, 266, 400}) {}

void CKTReportCostPeriod::GetParamKinds(std::vector<int>& kinds) const {
    kinds = {kParamDatePeriod, kParamTimeInterval, kParamLevelTasks, kParamProjects};
}

void CKTReportCostPeriod::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    columns.clear();
}

void CKTReportCostPeriod::WriteCostHeader(IKTRTable* table) {
    // The blank first cell spans two rows, so the second row starts directly under the first
    // bucket.
    WritePeriodHeader(table, 2, 2);
    IKTRTableRow* row = table->AddRow(-1);
    // The loop runs once more than there are buckets, for the whole period: three buckets give
    // four pairs, so eight cells.
    for (std::size_t i = 0; i <= m_periods.size(); ++i) {
        for (int id : {ktrstr::kCost, ktrstr::kBaseCost}) {
            IKTRTableCell* cell = row->AddCell(-1);
            cell->SetAlign(2);
            cell->SetText(Text(id));
            cell->GetTextObject()->SetBold(true);
        }
    }
}

void CKTReportCostPeriod::Build(CKTReportStoreManager* store) {
    m_costTexts.Clear();
    IKTRTable* table = store->GetRoot()->AddTable(-1);
    table->SetBorder(1);
    table->SetCellSpacing(0);
    table->SetCellPadding(2);
    ComputePeriods();
    WriteCostHeader(table);
    auto* levels = Param<IKTRParamLevelTasks>(kParamLevelTasks);
    // Level 0, also taken when the parameter is missing, shows project rows only.
    const int level = levels != nullptr ? levels->GetLevel() : 0;
    if (auto* projects = Param<IKTRParamProjects>(kParamProjects)) {
        for (int i = 0; i < projects->GetCount(); ++i) {
            if (IKTProject* project = FindProject(projects->GetAt(i))) {
                WriteProjectBlock(table, project, level);
            }
        }
    }
    IKTRTableRow* total = table->AddRow(-1);
    IKTRTableCell* label = total->AddCell(-1);
    label->SetText(Text(ktrstr::kTotal));
    label->GetTextObject()->SetBold(true);
    double cost = 0;
    double baseCost = 0;
    for (const ReportPeriod& period : m_periods) {
        WritePair(total, period.sum1, period.sum2, true, true);
        cost += period.sum1;
        baseCost += period.sum2;
    }
    WritePair(total, cost, baseCost, true, true);
}

void CKTReportCostPeriod::WriteProjectBlock(IKTRTable* table, IKTProject* project, int level) {
    IKTTreeItemManager* outline = project->GetTreeItemManager();
    // The project row is bold only when task rows may follow it. Its amounts come from the task at
    // the outline's root.
    WriteCostRow(table, project->GetName(), level != 0, outline->GetRoot()->GetObject(), true);
    if (level == 0) {
        return;
    }
    for (IteratorT<IKTTreeItem*> it = outline->GetItems(nullptr, true); !it.IsDone(); ++it) {
        IKTTreeItem* item = it.GetCurrent();
        // Outline levels count from 0, so a chosen level of 2 keeps the items of levels 0 and 1.
        if (level != kAllLevels && item->GetLevel() >= level) {
            continue;
        }
        std::wstring name;
        for (int i = 0; i <= item->GetLevel(); ++i) {
            name += L"##SPACE## ##SPACE##";
        }
        WriteCostRow(table, name + item->GetObject()->GetName(), false, item->GetObject(), false);
    }
}

void CKTReportCostPeriod::WriteCostRow(IKTRTable* table, const std::wstring& name, bool bold,
                                       IKTTask* task, bool sums) {
    IKTRTableRow* row = table->AddRow(-1);
    IKTRTableCell* first = row->AddCell(-1);
    first->SetText(name);
    first->GetTextObject()->SetBold(bold);
    double cost = 0;
    double baseCost = 0;
    for (ReportPeriod& period : m_periods) {
        const double limit = PeriodLimit(period);
        const bool touches = Touches(task, period.start, limit);
        const double periodCost = touches ? task->GetCostInPeriod(period.start, limit) : 0;
        const double periodBase = touches ? task->GetBaseCostInPeriod(period.start, limit) : 0;
        // Only project rows are summed: a project of 100 with tasks of 60 and 40 adds 100 to the
        // total row, not 200.
        if (sums) {
            period.sum1 += periodCost;
            period.sum2 += periodBase;
        }
        cost += periodCost;
        baseCost += periodBase;
        WritePair(row, periodCost, periodBase, false, false);
    }
    // The row's totals are added up from its buckets, so without buckets they are zero and show as
    // blanks.
    WritePair(row, cost, baseCost, true, false);
}

void CKTReportCostPeriod::WritePair(IKTRTableRow* row, double cost, double baseCost, bool bold,
                                    bool always) {
    CKTFormatManager* format = GetFormatManager();
    for (double amount : {cost, baseCost}) {
        IKTRTableCell* cell = row->AddCell(-1);
        cell->SetAlign(0);
        // Zero amounts are left blank in project and task rows, which keeps a sparse table
        // readable; the total row sets `always` and prints them.
        cell->SetText(always || amount > 0 ? m_costTexts.Get(amount,
                                                             [format](double value) {
                                                                 return format->FormatCost(value);
                                                             })
                                           : L" ");
        cell->GetTextObject()->SetBold(bold);
    }
}
