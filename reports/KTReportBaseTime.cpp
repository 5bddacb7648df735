/*
 * Cuts the date period into time buckets and writes the header row that names them. ComputePeriods
 * has to run first, since WritePeriodHeader and the derived reports read the m_periods it fills. A
 * bucket stores its last day, while Touches works with a half-open range, so callers turn `end`
 * into a limit with PeriodLimit.
 */
#include "reports/KTReportBaseTime.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTTask.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamTimeInterval.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStrings.h"

#include <cmath>

namespace {

// An interval outside 0 to 5 falls back to days.
DateStepUnit StepUnit(int interval) {
    constexpr DateStepUnit kUnits[] = {dsuDay, dsuWeek, dsuMonth, dsuQuarter, dsuHalfYear, dsuYear};
    return interval >= 0 && interval <= 5 ? kUnits[interval] : dsuDay;
}

std::wstring ShortDate(double date) {
    std::wstring text;
    FormatOleDate(text, 1, date);
    return text;
}

} // namespace

double CKTReportBaseTime::PeriodLimit(const ReportPeriod& period) {
    double limit = period.end;
    AddDateUnits(dsuDay, 1, limit, 0);
    return limit;
}

bool CKTReportBaseTime::Touches(IKTTask* task, double from, double to) {
    return task->GetDesignFinishDate() >= from && task->GetDesignStartDate() < to;
}

void CKTReportBaseTime::ComputePeriods() {
    m_periods.clear();
    auto* interval = Param<IKTRParamTimeInterval>(kParamTimeInterval);
    auto* dates = Param<IKTRParamDatePeriod>(kParamDatePeriod);
    if (dates == nullptr) {
        return;
    }
    const DateStepUnit unit = StepUnit(interval != nullptr ? interval->GetInterval() : 0);
    const double finish = dates->GetFinish();
    double d = dates->GetStart();
    // With start 10, finish 20 and weekly steps of seven days, the buckets are 10 to 16 and 17 to
    // 20: the second would end at 23 and is cut to the finish.
    while (d <= finish) {
        ReportPeriod& period = m_periods.emplace_back();
        period.start = d;
        const double before = d;
        AddDateUnits(unit, 1, d, 0);
        if (d <= before) {
            // Beyond the dates the program can step: end here rather than loop.
            d = finish + 1;
        }
        if (unit == dsuDay) {
            period.end = period.start;
        } else {
            // If the step failed, d is finish + 1 here and the bucket closes at the finish.
            double end = d;
            AddDateUnits(dsuDay, -1, end, 0);
            period.end = std::min(end, finish);
        }
        const std::wstring start = ShortDate(period.start);
        period.label = period.start == period.end ? start : start + L" - " + ShortDate(period.end);
    }
}

// The row takes one column for the names, colSpan for each bucket and colSpan for the whole
// period; the rows below have to match that.
void CKTReportBaseTime::WritePeriodHeader(IKTRTable* table, int colSpan, int rowSpan) {
    IKTRTableRow* row = table->AddRow(-1);
    IKTRTableCell* first = row->AddCell(-1);
    first->SetText(L" ");
    first->GetTextObject()->SetBold(true);
    first->SetRowSpan(rowSpan);
    auto addCell = [&](const std::wstring& text) {
        IKTRTableCell* cell = row->AddCell(-1);
        cell->SetColSpan(colSpan);
        cell->SetAlign(2);
        cell->SetText(text);
        cell->GetTextObject()->SetBold(true);
    };
    for (const ReportPeriod& period : m_periods) {
        addCell(period.label);
    }
    addCell(Text(ktrstr::kAllPeriod));
}
