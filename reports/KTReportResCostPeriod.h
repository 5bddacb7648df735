#pragma once
// "Cash flow on resources": what each resource costs per bucket, with the cost per task below.

#include "reports/KTReportBaseResTask.h"

class CKTReportResCostPeriod : public CKTReportBaseResTask {
public:
    CKTReportResCostPeriod();

protected:
    void WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id, IKTResource* resource,
                           const std::vector<IKTTask*>& tasks) override;
    void WriteTaskCell(ReportPeriod& period, IKTRTableCell* cell, IKTResource* resource,
                       IKTTask* task) override;
    void WriteTotalCell(ReportPeriod& period, int id, IKTRTableCell* cell) override;

private:
    // " " for no cost, else the amount.
    std::wstring CostText(double cost) const;
};
