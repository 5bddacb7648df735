#pragma once
// "Who Does What When...": the hours each worker works per bucket, in red where the worker is
// over-allocated, with the hours per task below.

#include "kernel/KTResource.h"
#include "reports/KTReportBaseResTask.h"

#include <unordered_map>
#include <vector>

class CKTReport_WhoDoesWhatThen : public CKTReportBaseResTask {
public:
    CKTReport_WhoDoesWhatThen();

    void Build(CKTReportStoreManager* store) override;

protected:
    bool IncludeResource(IKTResource* resource) override;
    void WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id, IKTResource* resource,
                           const std::vector<IKTTask*>& tasks) override;
    double TaskValue(IKTResource* resource, IKTTask* task, double from, double to) override;
    // " " for no work, else the work in hours.
    std::wstring ValueText(double work) override;

private:
    bool IsOverloaded(IKTResource* resource, double from, double to);

    std::unordered_map<IKTResource*, std::vector<LoadStep>> m_loads;
};
