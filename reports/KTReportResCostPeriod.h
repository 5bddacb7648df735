#pragma once
// "Cash flow on resources": what each resource costs per bucket, with the cost per task below.

#include "reports/KTReportBaseResTask.h"

class CKTReportResCostPeriod : public CKTReportBaseResTask {
public:
    CKTReportResCostPeriod();

protected:
    double TaskValue(IKTResource* resource, IKTTask* task, double from, double to) override;
    // " " for no cost, else the amount.
    std::wstring ValueText(double cost) override;
};
