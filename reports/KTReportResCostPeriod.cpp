#include "reports/KTReportResCostPeriod.h"

#include "app/KTFormatManager.h"
#include "kernel/KTResource.h"
#include "reports/KTRTableCell.h"

CKTReportResCostPeriod::CKTReportResCostPeriod() : CKTReportBaseResTask({15, 299, 300, 301, 404}) {}

std::wstring CKTReportResCostPeriod::CostText(double cost) const {
    return cost == 0 ? L" " : GetFormatManager()->FormatCost(cost);
}

void CKTReportResCostPeriod::WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id,
                                               IKTResource* resource,
                                               const std::vector<IKTTask*>& tasks) {
    const double limit = LimitOf(period);
    double cost = 0;
    for (IKTTask* task : tasks) {
        cost += resource->GetCostInPeriodOfTask(period.start, limit, task);
    }
    period.values[id] += cost;
    cell->SetText(CostText(cost));
}

void CKTReportResCostPeriod::WriteTaskCell(ReportPeriod& period, IKTRTableCell* cell,
                                           IKTResource* resource, IKTTask* task) {
    cell->SetText(CostText(resource->GetCostInPeriodOfTask(period.start, LimitOf(period), task)));
}

void CKTReportResCostPeriod::WriteTotalCell(ReportPeriod& period, int id, IKTRTableCell* cell) {
    cell->SetText(CostText(period.values[id]));
}
