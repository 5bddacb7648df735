/*
 * Supplies the figures for the base report: a resource's cost on one task within a span of time,
 * and its text.
 */
#include "reports/KTReportResCostPeriod.h"

#include "app/KTFormatManager.h"
#include "kernel/KTResource.h"

CKTReportResCostPeriod::CKTReportResCostPeriod() : CKTReportBaseResTask({15, 299, 300, 301, 404}) {}

double CKTReportResCostPeriod::TaskValue(IKTResource* resource, IKTTask* task, double from,
                                         double to) {
    return resource->GetCostInPeriodOfTask(from, to, task);
}

std::wstring CKTReportResCostPeriod::ValueText(double cost) {
    // Only an exact 0 becomes a space; an amount such as 0.001 still goes to FormatCost.
    return cost == 0 ? L" " : GetFormatManager()->FormatCost(cost);
}
