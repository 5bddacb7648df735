#pragma once
// "Who Does What When...": the hours each worker works per bucket, in red where the worker is
// over-allocated, with the hours per task below.

#include "reports/KTReportBaseResTask.h"

class CKTReport_WhoDoesWhatThen : public CKTReportBaseResTask {
public:
    CKTReport_WhoDoesWhatThen();

protected:
    bool IncludeResource(IKTResource* resource) override;
    void WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id, IKTResource* resource,
                           const std::vector<IKTTask*>& tasks) override;
    void WriteTaskCell(ReportPeriod& period, IKTRTableCell* cell, IKTResource* resource,
                       IKTTask* task) override;
    void WriteTotalCell(ReportPeriod& period, int id, IKTRTableCell* cell) override;

private:
    // " " for no work, else the work in hours.
    std::wstring WorkText(double work) const;
};
