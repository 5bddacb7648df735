#pragma once
// Reports with one column per time bucket between the date period's start and finish, the
// buckets being days, weeks, months, quarters, half-years or years.

#include "reports/KTReport.h"

#include <map>
#include <string>
#include <vector>

class IKTRTable;
class IKTTask;

// One time bucket: from its first moment to its last day (midnight of that day).
struct ReportPeriod {
    double start = 0.0;
    double end = 0.0;
    std::wstring label;
    // Totals by object id; -1 stands for all projects together.
    std::map<int, double> values;
    double sum1 = 0.0;
    double sum2 = 0.0;
};

class CKTReportBaseTime : public CKTReport {
public:
    using CKTReport::CKTReport;

    // Rebuilds the buckets from the date period and time interval parameters; none when the
    // start lies after the finish.
    virtual void ComputePeriods();
    // A row: a blank bold cell, one centred bold cell per bucket and "All period".
    virtual void WritePeriodHeader(IKTRTable* table, int colSpan, int rowSpan);

    const std::vector<ReportPeriod>& GetPeriods() const { return m_periods; }
    // The first moment after the bucket's last day.
    static double PeriodLimit(const ReportPeriod& period);
    // Whether the task's schedule meets [from, to). Costs and work of a task lie within its
    // schedule, so the many buckets it does not meet need not be asked about.
    static bool Touches(IKTTask* task, double from, double to);

protected:
    std::vector<ReportPeriod> m_periods;
};
